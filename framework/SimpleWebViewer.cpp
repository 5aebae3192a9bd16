#include "framework/SimpleWebViewer.h"

#include "online/DownloadLimits.h"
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
        // A remote page reaches no local file and no built-in resource.
        if (UpdateServer::isWebUrl(source()))
            return QStringLiteral("<html></html>");
        return QTextBrowser::loadResource(type, name);
    }
    QVariant value = loader.resource(url);
    if (type == QTextDocument::ImageResource && value.userType() == QMetaType::QByteArray) {
        // Decoded once; a pixmap only where pixmaps may be made.
        QImage image;
        QString reason;
        if (DownloadLimits::decodeImage(value.toByteArray(), &image, &reason)) {
            if (thread() == QThread::currentThread())
                value = QPixmap::fromImage(image);
            else
                value = image;
        } else {
            // Kept as failed, so it is neither decoded nor told again.
            qCDebug(lcOnline).noquote()
                << "Web viewer: image" << url.toDisplayString() << "not shown:" << reason;
            value = QVariant();
        }
        loader.store(url, value);
    }
    return value.isNull() ? QVariant(QStringLiteral("<html></html>")) : value;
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
    QTextBrowser::setSource(name);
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
