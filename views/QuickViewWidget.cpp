/*
 * Loads a QML view into a widget and ties its root item to the subclass. Loading reports through
 * the status signal: a failure ends in an error box, while a ready view has its root stored and
 * handed to connectRoot. The menu pair and the view's click signal come back as slots, which pass
 * the mode to the subclass and the focus to the widget manager.
 */
#include "views/QuickViewWidget.h"

#include "framework/QuickSceneRelease.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcQuickViews, "voltrim.quickviews")

QuickViewWidget::QuickViewWidget(WidgetManager* owner, QWidget* parent)
    : QQuickWidget(parent)
    , owner(owner)
{
    // The views live in this library's resources, which a static link drops unless named.
    Q_INIT_RESOURCE(views);
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setMinimumSize(200, 100);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The view raises the menu itself.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Connected here, before a subclass can call loadView, because a local source may reach its
    // final status inside setSource.
    connect(this, &QQuickWidget::statusChanged, this, &QuickViewWidget::onStatusChanged);
}

QuickViewWidget::~QuickViewWidget()
{
    // Every closed dial would keep megabytes of images; emptying the scene is no load error.
    disconnect(this, &QQuickWidget::statusChanged, this, &QuickViewWidget::onStatusChanged);
    releaseQuickScene(this);
}

void QuickViewWidget::loadView(const QString& url)
{
    setSource(QUrl(url));
}

void QuickViewWidget::onStatusChanged(QQuickWidget::Status status)
{
    // Null, the status of a view without a source, is reported like an error; with no errors
    // listed the box shows just the heading.
    if (status == QQuickWidget::Null || status == QQuickWidget::Error) {
        RichText details(QString {});
        for (const QQmlError& error : errors()) {
            qCWarning(lcQuickViews).noquote() << error.toString();
            details += RichText(QStringLiteral("<li>%1</li>")).arg(error.toString());
        }
        RichText text
            = RichText(QStringLiteral("<b>%1</b>")).arg(tr("Error encountered while loading graphics"));
        if (!details.isEmpty())
            text += RichText(QStringLiteral("<ul>%1</ul>")).arg(details);
        UserPrompt::critical(this, tr("Display error"), text);
        return;
    }
    if (status != QQuickWidget::Ready)
        return;
    if (root)
        disconnect(root, nullptr, this, nullptr);
    root = rootObject();
    // The signal is declared in QML, unknown to the compiler, so it is connected by name at run
    // time.
    connect(root, SIGNAL(setFocus()), this, SLOT(setFocus()));
    connectRoot(root);
}

void QuickViewWidget::addModeActions(QMenu* menu, bool latest)
{
    QAction* newest = menu->addAction(tr("Latest values"));
    newest->setCheckable(true);
    newest->setChecked(latest);
    newest->setData(1);
    connect(newest, &QAction::triggered, this, &QuickViewWidget::displayLatest);
    QAction* cursor = menu->addAction(tr("Values under cursor"));
    cursor->setCheckable(true);
    cursor->setChecked(!latest);
    cursor->setData(0);
    connect(cursor, &QAction::triggered, this, &QuickViewWidget::displayLatest);
}

void QuickViewWidget::displayLatest()
{
    // Without a sending action, as in a direct call, the mode falls back to the newest values.
    const auto* action = qobject_cast<const QAction*>(sender());
    setDisplayLatest(action ? action->data().toInt() != 0 : true);
    update();
}

void QuickViewWidget::setFocus()
{
    if (owner)
        owner->setActiveWidget(this);
}
