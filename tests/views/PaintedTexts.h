#pragma once

// A paint device that keeps the texts painted on it, each with the rectangle
// its glyphs take, and draws nothing else: what a window's painting routine
// wrote, and where, read without looking at pixels.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QScreen>
#include <QTextItem>
#include <QVector>

struct PaintedText
{
    QString text;
    QRect rect; // from its baseline's start: its advance, the font's ascent and descent
};

class PaintedTexts : public QPaintDevice
{
public:
    explicit PaintedTexts(const QSize& size)
        : size(size)
        , engine(this)
    {
    }
    ~PaintedTexts() override = default;

    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }

    QVector<PaintedText> texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The screen's, so that the texts measure as the window's own metrics do.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return size.width() * 254 / (10 * dpi);
        case PdmHeightMM:
            return size.height() * 254 / (10 * dpi);
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintedTexts* device)
            : QPaintEngine(AllFeatures)
            , device(device)
        {
        }

        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF& point, const QTextItem& item) override
        {
            const QFontMetrics metrics(item.font());
            const QPoint start = transform.map(point).toPoint();
            device->texts.append({ item.text(),
                QRect(start.x(), start.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                    metrics.height()) });
        }
        Type type() const override { return User; }

    private:
        PaintedTexts* device;
        QTransform transform;
    };

    QSize size;
    Engine engine;
};
