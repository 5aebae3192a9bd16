#include "framework/WindowPicture.h"

#include <QOpenGLWidget>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace WindowPicture {

namespace {

// What the surface's ancestors show of it, in the window's coordinates: a
// surface in a scrolled area reaches past the area's edge, over whatever
// lies beside it (the scroll bars, the status bar).
QRect shownPart(const QWidget* surface, const QWidget* window)
{
    QRect shown(surface->mapTo(window, QPoint()), surface->size());
    for (const QWidget* parent = surface->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window, QPoint()), parent->size());
    return shown & window->rect();
}

} // namespace

QPixmap of(QWidget* window)
{
    QPixmap picture(window->size());
    picture.fill(Qt::white);
    QRegion painted(window->rect());
    QList<QPair<QOpenGLWidget*, QRect>> surfaces;
    for (QOpenGLWidget* surface : window->findChildren<QOpenGLWidget*>()) {
        // Data windows of their own are not part of this window's picture.
        if (surface->window() != window || !surface->isVisible())
            continue;
        const QRect shown = shownPart(surface, window);
        if (shown.isEmpty())
            continue;
        surfaces.append({ surface, shown });
        painted -= shown;
    }
    window->render(&picture, QPoint(), painted, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter painter(&picture);
    for (const auto& [surface, shown] : qAsConst(surfaces)) {
        // Only the shown part, so that a surface partly hidden by a scrolled
        // area or a splitter covers nothing beside it.
        painter.setClipRect(shown);
        painter.drawImage(surface->mapTo(window, QPoint()), surface->grabFramebuffer());
    }
    return picture;
}

} // namespace WindowPicture
