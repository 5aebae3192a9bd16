#pragma once

#include "online/WebResourceLoader.h"

#include <QTextBrowser>

// Shows the HTML description pages of firmware updates and Lua apps that live
// on the update server. Pages and images are fetched by the viewer itself, a
// few at a time, cached by address, and the page is drawn again, at the same
// scroll position, each time a batch has come back. Only the update server's
// own pages and images are fetched; links open in the desktop's browser, and
// only web links.
class SimpleWebViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit SimpleWebViewer(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // Styles the pages with the program's own style sheet for description pages.
    void useDescriptionStyle();

public slots:
    // Going to another page fetches everything again; the same page uses the cache.
    void setSource(const QUrl& name) override;
    void reload() override;

private:
    void openLink(const QUrl& link);

    WebResourceLoader loader;
};
