#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class DeviceSettings;
class QObject;
struct DevPageItem;

// The half of the configuration window that turns the loaded page of a
// device definition into the views of its scene, one view per item in item
// order, and answers the views' questions about the definition: which items
// show, and what the expressions in their texts say. It reads only values
// already held in the definition, so the views may ask as often as they like.
class MorlinkPageBuilder
{
    Q_DECLARE_TR_FUNCTIONS(WidgetMorlinkConfig)

public:
    explicit MorlinkPageBuilder(DeviceSettings& settings);

    // Adds the page to the scene's root and, on the page's first visit, the
    // view of every item. Nothing without a root.
    void buildPage(QObject* root, int pageId) const;

    // The root function that makes the view of an item type.
    static const char* rootFunction(int itemType);
    // The properties of the item's view.
    QVariantMap itemProperties(const DevPageItem& item) const;
    // The choices of a list item: maps of "text" and "value".
    QVariantList listChoices(const DevPageItem& item) const;

    bool isComponentVisible(int index) const;
    // The value of an expression; 0 for an empty or a broken one.
    int parseExpr(const QString& expr) const;
    // The text with every "{expression}" replaced by its value: digits after
    // the "}" give the decimals, and an "x" after them asks for that many
    // hexadecimal digits instead.
    QString parseExprLabel(const QString& expr) const;

private:
    DeviceSettings& settings;
};
