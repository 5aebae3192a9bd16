#include "framework/SimpleWebViewer.h"

#include "framework/TextOnlyBrowser.h"
#include "online/OnlineLog.h"
#include "online/UpdateServer.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QThread>

SimpleWebViewer::SimpleWebViewer(QWidget* parent)
    : QTextBrowser(parent)
{
    // The pages' style sheet ":/Data/Resources/appsManagerHtml.css" comes with the viewer.
    Q_INIT_RESOURCE(framework);
    connect(&loader, &WebResourceLoader::batchFinished, this, &SimpleWebViewer::reload);
    // Links are checked before the desktop opens them; none is followed here.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &SimpleWebViewer::openLink);
}

QVariant SimpleWebViewer::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (!UpdateServer::isWebUrl(url)) {
        // A remote page reaches no local file and no built-in resource, and
        // no page has Qt decode a picture of its own text in this process.
        if (UpdateServer::isWebUrl(source()) || url.scheme() == QLatin1String("data"))
            return TextOnlyBrowser::placeholder(type);
        return QTextBrowser::loadResource(type, name);
    }
    const bool picture = type == QTextDocument::ImageResource;
    QVariant value = loader.resource(url, picture);
    if (!picture) {
        // A page is what the loader kept of it; anything fetched as a picture is none.
        if (value.userType() != QMetaType::QString)
            value.clear();
    } else if (value.userType() == QMetaType::QImage) {
        // A pixmap only where pixmaps may be made. The picture becomes one
        // in place, once the cache no longer holds it: a copy would double
        // its memory for a moment.
        if (thread() == QThread::currentThread()) {
            QImage image = value.value<QImage>();
            value.clear();
            loader.store(url, QVariant());
            value = QPixmap::fromImage(std::move(image));
            loader.store(url, value);
        }
    } else if (value.userType() == QMetaType::QString) {
        // Fetched as a page: it is not decoded here.
        qCDebug(lcOnline).noquote() << "Web viewer: image" << url.toDisplayString()
                                    << "not shown: it was fetched as a page";
        value = QVariant();
        loader.store(url, value);
    }
    return value.isNull() ? TextOnlyBrowser::placeholder(type) : value;
}

void SimpleWebViewer::useDescriptionStyle()
{
    QFile css(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    if (css.open(QIODevice::ReadOnly))
        document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
}

void SimpleWebViewer::setSource(const QUrl& name)
{
    if (name != source())
        loader.clear();
    // Whatever its name says, what is shown is the HTML kept of a page.
    QTextBrowser::setSource(name, QTextDocument::HtmlResource);
}

void SimpleWebViewer::reload()
{
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    QTextBrowser::reload();
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

void SimpleWebViewer::openLink(const QUrl& link)
{
    const QUrl url = source().resolved(link);
    if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment))
        scrollToAnchor(url.fragment());
    else if (UpdateServer::isWebUrl(url))
        QDesktopServices::openUrl(url);
}
