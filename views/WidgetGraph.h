#pragma once

#include "framework/SerializableWidget.h"
#include "telemetry/TelemetryProperties.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"
#include "views/ChartRenderer.h"
#include "views/WidgetGraphProperties.h"

#include <QOpenGLWidget>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <cstdint>

class QMenu;
class QTimer;
class TelemetryVar;
class WidgetManager;

// The time chart: chosen parameters of the open log against log time, one
// curve and value axis per parameter, on an OpenGL surface. It keeps pointers
// into the open log (re-resolved whenever the log's sensors change) and,
// separately, the settings of every configured curve by sensor and parameter,
// so that curves survive a reload of the log.
class WidgetGraph : public QOpenGLWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetGraph(WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    // The chart drawn off screen on a white background, for the image export.
    QPixmap renderPixmap(int width, int height);
    void renderBitmap(QPainter& painter, int width, int height, bool isExport);
    // The largest last sample time of the drawn curves, 0 without any.
    int64_t dataEnd() const { return chart.dataEnd(); }

    // The context menu as customMenuRequested shows it; owned by the caller.
    QMenu* createMenu();

    // What the chart draws: curves, settings, time window, theme and flags.
    ChartRenderer& renderer() { return chart; }
    const ChartRenderer& renderer() const { return chart; }
    bool isFollowing() const { return follow; }
    bool areAxesLocked() const { return axesLocked; }
    WidgetGraphProperties* curveDialog() const { return propertiesDialog; }

signals:
    void mouseOverTimestamp(long timestamp, bool override);
    void unitChanged(TelemetrySimplePair sensorParam, QString convertToUnit);
    void gotFocus();
    void removeTelemetryBeforeTimestamp(long timestamp);
    void removeTelemetryAfterTimestamp(long timestamp);

public slots:
    void addData(const TelemetryVar* sensorValue);
    void sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable);
    void dataUpdated(const QVector<TelemetrySensor>* sensors);
    void removeSensor();
    void sensorProperties();
    void toggleAutoRange();
    void updateProperties(TelemetryProperties p);
    void unlockAxes();
    void setShowMessages(bool status);
    void setShowGrid(bool status);
    void setLogging(bool status);
    void logFileLoaded();
    void resetTimeline();
    void animate();
    void externalTimestampMoved(long timestamp, bool overriden);
    void customMenuRequested(QPoint pos);
    void exportBitmap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void initializeGL() override;
    void paintGL() override;

private:
    // Adds a curve with fresh settings, moving an existing one to the end.
    void addCurve(const TelemetryVar* var);
    void setDefaultRange(TelemetryProperties& p, const TelemetryVar* var) const;
    QColor randomColor() const;
    void updateFollowMode();
    // The index carried by the menu action that sent the signal; nothing for
    // another sender.
    bool senderIndex(int* index) const;
    // The curve named by the sending menu action; null when it names none.
    const TelemetryVar* senderCurve() const;
    const TelemetryDataPackage* openLog() const;
    ChartGeometry geometry() const { return chart.geometry(width(), height()); }
    // The mouse position in the chart, (-1, -1) when it is elsewhere.
    QPoint cursorPosition() const;
    void showAlarmTooltip(const QPoint& pos, const QPoint& globalPos);
    // The value pan and zoom of a curve's axis.
    void panAxis(int k, int dy);
    void zoomAxis(int k, int y, int delta);

    WidgetManager* owner;
    QPointer<WidgetGraphProperties> propertiesDialog;
    ChartRenderer chart;
    QPoint mousePos;
    QPoint pressPos;
    int64_t lastHoverTime = 0;
    int64_t lastTooltipTime = 0;
    int pickedAxis = -1;
    QTimer* animateTimer;
    int64_t lastTick;
    int tickCount = 0;
    bool follow = false;
    bool scrolling = false;
    bool axesLocked = false;
    bool themeChanged = true;
};
