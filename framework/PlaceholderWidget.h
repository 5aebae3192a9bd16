#pragma once

#include "core/JsonValue.h"
#include "framework/SerializableWidget.h"

#include <QLabel>

// Temporary seam: stands in for the window kinds whose own windows are built
// later (the device explorer). It shows the kind's title and keeps the layout object
// it was given, writing it back unchanged, so that saving a layout loses
// nothing. It is replaced kind by kind by the real windows.
class PlaceholderWidget : public QLabel, public SerializableWidget
{
    Q_OBJECT

public:
    PlaceholderWidget(int type, QWidget* parent = nullptr);

    int widgetType() const { return type; }

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

private:
    // True when an export leaves the member out: what the real window of this
    // kind binds to the open log.
    bool isDataBound(const char* key) const;

    int type;
    JsonValue stored;
};
