#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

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

QRect WindowPlacement::availableAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QMargins WindowPlacement::decoration(const QWidget* window)
{
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins own(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    if (!own.isNull())
        return own;
    // Not framed yet: a window manager frames a new window only once it is
    // shown, and then as it framed its parent.
    const QWidget* parent = window->parentWidget();
    return parent ? decoration(parent->window()) : own;
}

void WindowPlacement::keepOnScreen(QWidget* window)
{
    const QRect client = window->geometry();
    const QMargins frame = decoration(window);
    const QRect available = availableAt(client.marginsAdded(frame).topLeft()).marginsRemoved(frame);
    const QRect inside = fitted(client.x(), client.y(), client.width(), client.height(), available);
    if (inside != client)
        window->setGeometry(inside);
}

void WindowPlacement::showInside(QWidget* window)
{
    // Placed before it shows: a window manager takes a position the program
    // gives, while one it chose itself comes too late to be corrected here.
    // The window manager puts its frame around the place given, so the
    // frame, title bar included, is what has to fit on the screen.
    QWidget* parent = window->parentWidget();
    if (parent && !window->testAttribute(Qt::WA_Moved)) {
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        const QMargins frame = decoration(window);
        const QRect over = parent->window()->frameGeometry();
        QRect wanted = QRect(QPoint(), window->size()).marginsAdded(frame);
        wanted.moveCenter(over.center());
        const QRect inside
            = fitted(wanted.x(), wanted.y(), wanted.width(), wanted.height(), availableAt(over.center()));
        window->setGeometry(inside.marginsRemoved(frame));
    }
    window->showNormal();
    keepOnScreen(window);
}
