#include "framework/WindowPicture.h"

#include <QOpenGLWidget>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace WindowPicture {

QPixmap of(QWidget* window)
{
    QPixmap picture(window->size());
    picture.fill(Qt::white);
    QRegion painted(window->rect());
    QList<QOpenGLWidget*> surfaces;
    for (QOpenGLWidget* surface : window->findChildren<QOpenGLWidget*>()) {
        // Data windows of their own are not part of this window's picture.
        if (surface->window() != window || !surface->isVisible())
            continue;
        surfaces << surface;
        painted -= QRect(surface->mapTo(window, QPoint()), surface->size());
    }
    window->render(&picture, QPoint(), painted, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter painter(&picture);
    for (QOpenGLWidget* surface : qAsConst(surfaces)) {
        // The visible region, so that a surface partly hidden by a scrolled
        // area or a splitter covers nothing beside it.
        const QPoint origin = surface->mapTo(window, QPoint());
        painter.setClipRegion(surface->visibleRegion().translated(origin));
        painter.drawImage(origin, surface->grabFramebuffer());
    }
    return picture;
}

} // namespace WindowPicture
