#include "app/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace {

// Cascaded windows step a title bar's height apart, and at least this far,
// so that the title of the window below stays in sight also where the
// title bar is thin or not known yet.
constexpr int minimumStep = 24;

// Qt keeps a widget's frame as it was at the window's last move or resize,
// which may have come before the window manager framed it; the window's
// handle asks the windowing system.
QMargins ownFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect frameOf(const QWidget* window)
{
    return window->geometry().marginsAdded(ownFrame(window));
}

// The windows a window manager frames, unlike menus and tooltips.
bool isFramed(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The client area moved and shrunk so that it lies, frame included, in the
// available area of the screens it lies on.
void fitOnScreen(QWidget* window, const QRect& client, const QMargins& frame)
{
    const QRect available
        = WindowPlacement::availableAround(client.marginsAdded(frame)).marginsRemoved(frame);
    const QRect inside
        = WindowPlacement::fitted(client.x(), client.y(), client.width(), client.height(), available);
    if (inside != window->geometry())
        window->setGeometry(inside);
}

} // namespace

QRect WindowPlacement::fitted(qint64 x, qint64 y, qint64 width, qint64 height, const QRect& available)
{
    const qint64 w = qBound<qint64>(1, width, available.width());
    const qint64 h = qBound<qint64>(1, height, available.height());
    const qint64 left = qBound<qint64>(available.left(), x, available.left() + available.width() - w);
    const qint64 top = qBound<qint64>(available.top(), y, available.top() + available.height() - h);
    return QRect(int(left), int(top), int(w), int(h));
}

QRect WindowPlacement::firstStart(const QRect& available)
{
    QRect window(0, 0, available.width() * 4 / 5, available.height() * 4 / 5);
    window.moveCenter(available.center());
    return window;
}

QRect WindowPlacement::cascaded(
    const QRect& wanted, const QVector<QPoint>& taken, int step, const QRect& available)
{
    const auto isFree = [&](const QRect& spot) {
        return std::none_of(taken.begin(), taken.end(),
            [&](const QPoint& corner) { return (corner - spot.topLeft()).manhattanLength() < step; });
    };
    // One spot more than there are windows finds a free one in the open; where
    // the screen runs out the spots crowd together, and the search goes on
    // from the corner.
    for (const QPoint& origin : { wanted.topLeft(), available.topLeft() }) {
        for (qint64 i = 0; i <= taken.size(); ++i) {
            const QRect spot = fitted(
                origin.x() + i * step, origin.y() + i * step, wanted.width(), wanted.height(), available);
            if (isFree(spot))
                return spot;
        }
    }
    return fitted(wanted.x(), wanted.y(), wanted.width(), wanted.height(), available);
}

QRect WindowPlacement::freeSpot(const QSize& frame, const QRect& keepClear, const QVector<QRect>& others,
    int titleHeight, const QPoint& wanted, const QRect& available)
{
    // The places worth a look: the wanted one, the area's edges, and against
    // each edge of the others and of what is kept clear, on either side.
    QVector<qint64> xs { wanted.x(), available.left(), qint64(available.right()) - frame.width() + 1 };
    QVector<qint64> ys { wanted.y(), available.top(), qint64(available.bottom()) - frame.height() + 1 };
    QVector<QRect> edges = others;
    if (!keepClear.isEmpty())
        edges.append(keepClear);
    for (const QRect& edge : qAsConst(edges)) {
        xs << edge.left() << qint64(edge.left()) - frame.width() << qint64(edge.right()) + 1;
        ys << edge.top() << qint64(edge.top()) - frame.height() << qint64(edge.bottom()) + 1;
    }
    struct Score
    {
        bool overMenus;
        int titlesHidden;
        qint64 overlap;
        qint64 distance;
        bool operator<(const Score& other) const
        {
            return std::tie(overMenus, titlesHidden, overlap, distance)
                < std::tie(other.overMenus, other.titlesHidden, other.overlap, other.distance);
        }
    };
    QRect best;
    Score bestScore {};
    for (const qint64 x : qAsConst(xs)) {
        for (const qint64 y : qAsConst(ys)) {
            const QRect spot = fitted(x, y, frame.width(), frame.height(), available);
            Score score { spot.intersects(keepClear), 0, 0, (spot.topLeft() - wanted).manhattanLength() };
            for (const QRect& other : others) {
                const QRect shared = spot.intersected(other);
                score.overlap += qint64(shared.width()) * shared.height();
                const QRect title(other.topLeft(), QSize(other.width(), qMin(titleHeight, other.height())));
                score.titlesHidden += spot.contains(title) ? 1 : 0;
            }
            if (best.isNull() || score < bestScore) {
                best = spot;
                bestScore = score;
            }
        }
    }
    return best;
}

QRect WindowPlacement::availableAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QRect WindowPlacement::spanned(const QRect& frame, const QVector<QRect>& areas)
{
    QRect around;
    for (const QRect& area : areas) {
        if (area.intersects(frame))
            around |= area;
    }
    return around;
}

QRect WindowPlacement::availableAround(const QRect& frame)
{
    QVector<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    const QRect around = spanned(frame, areas);
    return around.isEmpty() ? availableAt(frame.center()) : around;
}

QMargins WindowPlacement::decoration(const QWidget* window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull())
        return own;
    // Not framed yet: a window manager frames a new window only once it is
    // shown, and then as it framed its parent and the program's other windows.
    for (const QWidget* parent = window->parentWidget(); parent; parent = parent->window()->parentWidget()) {
        const QMargins frame = ownFrame(parent->window());
        if (!frame.isNull())
            return frame;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != window && isFramed(other) && !ownFrame(other).isNull())
            return ownFrame(other);
    }
    return own;
}

void WindowPlacement::keepOnScreen(QWidget* window)
{
    fitOnScreen(window, window->geometry(), decoration(window));
}

void WindowPlacement::showInside(QWidget* window)
{
    // Placed before it shows: a window manager takes a position the program
    // gives, while one it chose itself comes too late to be corrected here.
    // The window manager puts its frame around the place given, so the
    // frame, title bar included, is what has to fit on the screen.
    WindowPlacement* placement = of(window);
    QWidget* parent = window->parentWidget();
    if (parent && !window->testAttribute(Qt::WA_Moved)) {
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        const QMargins frame = decoration(window);
        const QRect over = frameOf(parent->window());
        QRect wanted = QRect(QPoint(), window->size()).marginsAdded(frame);
        wanted.moveCenter(over.center());
        QVector<QPoint> corners;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* other : windows) {
            if (other != window && isFramed(other))
                corners.append(frameOf(other).topLeft());
        }
        const QRect inside
            = cascaded(wanted, corners, qMax(frame.top(), minimumStep), availableAt(over.center()));
        window->setGeometry(inside.marginsRemoved(frame));
        placement->assumed = frame;
        placement->centred = true;
    }
    window->showNormal();
    placement->frameKnown(decoration(window));
}

void WindowPlacement::showFloating(QWidget* window)
{
    QWidget* parent = window->parentWidget();
    const auto* main = parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
    const QWidget* menus = main ? main->menuWidget() : nullptr;
    if (!menus || !menus->isVisible() || window->testAttribute(Qt::WA_Moved)) {
        showInside(window);
        return;
    }
    WindowPlacement* placement = of(window);
    const QMargins frame = decoration(window);
    const QRect over = frameOf(main);
    const QRect available = availableAt(over.center());
    const QRect keepClear(menus->mapToGlobal(QPoint()), menus->size());
    QSize size = window->size();
    const int room = qMax(keepClear.top() - available.top(), available.bottom() - keepClear.bottom())
        - frame.top() - frame.bottom();
    if (size.height() > room)
        size.setHeight(qMax(room, qMax(window->minimumHeight(), window->minimumSizeHint().height())));
    const QSize framed = QRect(QPoint(), size).marginsAdded(frame).size();
    QVector<QRect> others;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != window && other != main && isFramed(other))
            others.append(frameOf(other));
    }
    QRect middle(QPoint(), framed);
    middle.moveCenter(over.center());
    const QPoint wanted(middle.left(), keepClear.bottom() + 1);
    const QRect spot = freeSpot(framed, keepClear, others, qMax(frame.top(), minimumStep), wanted, available);
    window->setGeometry(spot.marginsRemoved(frame));
    placement->assumed = frame;
    placement->centred = false;
    window->showNormal();
    placement->frameKnown(decoration(window));
}

void WindowPlacement::keepWatching(QWidget* window)
{
    of(window);
}

WindowPlacement::WindowPlacement(QWidget* window)
    : QObject(window)
    , window(window)
{
    window->installEventFilter(this);
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(this);
}

WindowPlacement* WindowPlacement::of(QWidget* window)
{
    auto* placement = window->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly);
    return placement ? placement : new WindowPlacement(window);
}

void WindowPlacement::frameKnown(const QMargins& frame)
{
    const QRect client = window->geometry();
    QRect wanted = client.marginsAdded(frame);
    if (centred)
        wanted.moveCenter(client.marginsAdded(assumed).center());
    assumed = frame;
    fitOnScreen(window, wanted.marginsRemoved(frame), frame);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window) {
        if (event->type() == QEvent::Show) {
            // The window's handle exists from its first show on.
            if (QWindow* handle = window->windowHandle())
                handle->installEventFilter(this);
        } else if (event->type() == QEvent::Resize && !event->spontaneous() && window->isVisible()
            && window->windowState() == Qt::WindowNoState) {
            // A window that the program grew, to its content's new minimum
            // size or to any size it gave, may reach past the screen's edge
            // now. The window manager reports a user's resize, which may
            // stretch the window over two screens or past the edge on purpose,
            // and that one stays as the user made it. Moved once the resize is
            // done.
            const auto* resize = static_cast<const QResizeEvent*>(event);
            const bool taller = resize->size().height() > resize->oldSize().height();
            const bool wider = resize->size().width() > resize->oldSize().width();
            if (taller || wider)
                QMetaObject::invokeMethod(
                    this, [this] { keepOnScreen(window); }, Qt::QueuedConnection);
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager reports the frame some time after the window
        // shows, in no fixed order with these events; until then the window
        // has none.
        if (window->windowState() == Qt::WindowNoState) {
            const QMargins frame = ownFrame(window);
            if (!frame.isNull() && frame != assumed)
                frameKnown(frame);
        }
        break;
    default:
        break;
    }
    return false;
}
