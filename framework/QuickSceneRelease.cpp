/*
 * Empties the view before grabbing a frame, so that the software renderer's last drawing no longer
 * holds the images and can free their textures.
 */
#include "framework/QuickSceneRelease.h"

#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

void releaseQuickScene(QQuickWidget* view)
{
    QQuickWindow* scene = view->quickWindow();
    QSGRendererInterface* renderer = scene ? scene->rendererInterface() : nullptr;
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        return;
    view->setSource(QUrl());
    scene->releaseResources();
    view->grabFramebuffer();
}
