#pragma once

class QQuickWidget;

// Qt's software scene graph frees the textures of removed images only at its
// next frame, and never when a view goes away: every closed view would keep
// its images. Emptying the view's scene and drawing it once releases them,
// once Qt's shared image cache has let go of the images it keeps for reuse
// (those of Qt's own controls among them); with any other renderer this does
// nothing. For a view about to be deleted.
void releaseQuickScene(QQuickWidget* view);
