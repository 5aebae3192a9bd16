#pragma once

#include <QQuickWidget>

class QMenu;
class WidgetManager;

// What the two QML windows, the value list and the dial, share: the view
// loaded from the resources and sized to the window, an error box instead of
// a blank window when it cannot be loaded, the hook-up of its root item, the
// menu pair that chooses between the newest values and the values under the
// time cursor, and the focus that a click in the view gives the window.
class QuickViewWidget : public QQuickWidget
{
    Q_OBJECT

public:
    // The view's root item; null until the view is ready.
    QObject* qmlRoot() const { return root; }

protected:
    QuickViewWidget(WidgetManager* owner, QWidget* parent);
    ~QuickViewWidget() override;

    // Loads the view; connectRoot follows once it is ready.
    void loadView(const QString& url);
    // Connects the window to the signals of a newly ready root.
    virtual void connectRoot(QObject* root) = 0;
    // The mode chosen in the menu: true for the newest values.
    virtual void setDisplayLatest(bool latest) = 0;
    // Appends the checkable pair "Latest values" / "Values under cursor".
    void addModeActions(QMenu* menu, bool latest);

    WidgetManager* owner;
    QObject* root = nullptr;

protected slots:
    // From the menu: the sending action's data, not 0 for the newest values.
    void displayLatest();
    // From the view: a click makes this the hub's active window.
    void setFocus();

private slots:
    void onStatusChanged(QQuickWidget::Status status);
};
