#include "app/WidgetRSS.h"

#include "core/AppConfig.h"
#include "framework/JsonTree.h"
#include "framework/TextOnlyBrowser.h"
#include "online/DownloadLimits.h"
#include "online/ServerTextReader.h"
#include "online/UpdateServer.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>

#include <utility>

Q_LOGGING_CATEGORY(lcNews, "voltrim.news")

namespace {

// An item's blocks each take the colour of its row: the layout gives a
// block's colour to the first block inside it alone.
const char formatCss[]
    = "a {color: #fa0103; }h1 {font-size:16px;color:#eeeeee}.odd {background-color:#eeeeee}"
      ".odd p, .odd li {background-color:#eeeeee} .title {font-weight:bold}";

} // namespace

WidgetRSS::WidgetRSS(QWidget* parent)
    : QWidget(parent)
{
    browser = new TextOnlyBrowser(this);
    // The browser is the document's parent: the document asks its parent for
    // what its text names, and the browser loads none of it.
    document = new QTextDocument(browser);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(browser);

    document->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")),
        QString::fromLatin1(formatCss));
    showPlaceholder(QString());

    setMinimumSize(350, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    connect(browser, &QTextBrowser::anchorClicked, this, &WidgetRSS::itemActivated);
    QTimer::singleShot(500, this, &WidgetRSS::fetch);
}

ErrorCode WidgetRSS::loadJson(const JsonObject* object)
{
    return Error::Ok;
}

void WidgetRSS::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "RSS");
    json.endObject();
}

QUrl WidgetRSS::feedAddress()
{
    if (qEnvironmentVariableIsSet("VOLTRIM_NEWS_FEED"))
        return QUrl(qEnvironmentVariable("VOLTRIM_NEWS_FEED").trimmed());
    return QUrl(tr("http://localhost/en/rss/"));
}

QUrl WidgetRSS::redirectTarget(const QUrl& from, const QUrl& location, int redirectsSoFar)
{
    if (redirectsSoFar >= MaxRedirects || !location.isValid() || location.isEmpty())
        return QUrl();
    const QUrl target = from.resolved(location);
    if (!UpdateServer::isWebUrl(target))
        return QUrl();
    if (from.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))
        return QUrl();
    return target;
}

void WidgetRSS::showPlaceholder(const QString& notice)
{
    document->setHtml(
        tr("<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body><table "
           "width=\"100%\"><tr><td></td> <td width=\"300\"><table><h1 "
           "align=\"center\">%1</h1></table></td><td></td></tr></body></html>")
            .arg(tr("ZARN RSS")));
    if (!notice.isEmpty()) {
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        // The notice may name what a server sent: plain text, bounded as a news item's is.
        end.insertHtml(QStringLiteral("<div align=\"center\">%1</div>")
                           .arg(ServerText::read({ notice, false, ServerText::NewsText }).html));
    }
    browser->setDocument(document);
}

void WidgetRSS::showFailure(const QString& reason)
{
    qCWarning(lcNews).noquote() << "News not read:" << reason;
    showPlaceholder(tr("The news could not be read. %1").arg(reason));
}

QString WidgetRSS::failureOf(const QNetworkReply* answer) const
{
    if (!refusal.isEmpty())
        return refusal;
    const QString address = answer->url().toDisplayString();
    const QVariant status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        return tr("The server at %1 answered %2 %3.")
            .arg(address, QString::number(status.toInt()),
                answer->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    return tr("Asking %1 failed: %2.").arg(address, answer->errorString());
}

void WidgetRSS::fetch()
{
    const QUrl url = feedAddress();
    if (url.isEmpty())
        return;
    // A feed fetched again is read as the feed, with its own pictures, and
    // what is read of the one before is no longer wanted.
    feedLoaded = false;
    AppConfig::instance().serverText->drop(this);
    images.clear();
    redirects = 0;
    get(url);
}

void WidgetRSS::get(const QUrl& url)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));
    dropReply();
    refusal.clear();

    QNetworkRequest request(url);
    // Redirects are followed here, one checked step at a time.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply = AppConfig::instance().network->get(request);
    // A reply still running dies with the window.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, &WidgetRSS::readyRead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &WidgetRSS::metaDataChanged);
    connect(reply, &QNetworkReply::errorOccurred, this, &WidgetRSS::error);
    // An answer past the limit is aborted, which ends the chain as any error does.
    const auto refuse = [this, asked = reply](const QString& message) {
        qCWarning(lcNews).noquote() << message;
        if (asked == reply)
            refusal = message;
    };
    DownloadLimits::limitReply(reply, url.toDisplayString(), refuse);
    if (feedLoaded)
        return;
    // The feed is taken a piece at a time as it comes: taken whole at its end,
    // a feed of many megabytes held the window while it was copied. What is
    // taken counts against the limit of an answer.
    feedPieces.clear();
    feedBytes = 0;
    connect(reply, &QNetworkReply::readyRead, this,
        [this, asked = reply, refuse, source = url.toDisplayString()] {
            if (asked != reply)
                return;
            feedPieces.append(asked->readAll());
            feedBytes += feedPieces.last().size();
            if (DownloadLimits::exceeds(feedBytes, -1)) {
                refuse(DownloadLimits::sizeRefusal(source));
                asked->abort();
            }
        });
}

void WidgetRSS::dropReply()
{
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    reply = nullptr;
}

void WidgetRSS::finished(QNetworkReply* reply) { }

void WidgetRSS::metaDataChanged()
{
    if (!reply)
        return;
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty())
        return;
    const QUrl target = redirectTarget(reply->url(), location, redirects);
    if (target.isEmpty()) {
        qCWarning(lcNews) << "Redirect not followed:" << reply->url().toDisplayString() << "->"
                          << location.toDisplayString();
        // The answer ends as the redirect it is; this says why it ends there.
        refusal = redirects >= MaxRedirects
            ? tr("The server at %1 sent the news on more than %2 times.")
                  .arg(reply->url().toDisplayString(), QString::number(MaxRedirects))
            : tr("The server at %1 sent the news on to %2, an address the reader does not follow.")
                  .arg(reply->url().toDisplayString(), location.toDisplayString());
        return;
    }
    ++redirects;
    get(target);
}

void WidgetRSS::readyRead()
{
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        if (!feedLoaded)
            showFailure(failureOf(reply));
        return;
    }
    if (!feedLoaded) {
        readFeed(reply);
        feedLoaded = true;
        return;
    }
    const QByteArray bytes = reply->readAll();
    // The next thumbnail is fetched once this one is shown or refused.
    DownloadLimits::decodeImageLater(
        bytes, this, [this, url = imageUrl](QImage image, const QString& reason, bool) {
            if (image.isNull())
                qCWarning(lcNews).noquote() << "Thumbnail" << url.toDisplayString() << "not shown:" << reason;
            else
                image = image.scaled(80, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            document->addResource(QTextDocument::ImageResource, url, image);
            // Lays the page out again so that the picture takes its place.
            document->markContentsDirty(0, document->characterCount());
            browser->setDocument(document);
            loadNextImage();
        });
}

WidgetRSS::Feed WidgetRSS::parseFeed(const QList<QByteArray>& pieces)
{
    Feed feed;
    QXmlStreamReader xml;
    QString currentTag;
    Item item;
    int next = 0;
    while (feed.items.size() < MaxItems) {
        if (xml.atEnd()) {
            // The feed is read a piece at a time, as it came, which takes
            // no more memory than the pieces.
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || next == pieces.size())
                break;
            xml.addData(pieces.at(next++));
            continue;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("item")) {
                item = Item();
                appendLink(&item.link, xml.attributes().value(QStringLiteral("rss:about")));
            }
            currentTag = xml.name().toString();
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            if (currentTag == QLatin1String("title"))
                item.title += xml.text();
            else if (currentTag == QLatin1String("link"))
                appendLink(&item.link, xml.text());
            else if (currentTag == QLatin1String("description"))
                item.description += xml.text();
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("item")) {
            item.link = item.link.trimmed();
            if (item.link.size() > MaxLinkLength || !UpdateServer::isWebUrl(QUrl(item.link)))
                item.link.clear();
            feed.items.append(item);
            item = Item();
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        feed.error = xml.errorString();
        feed.errorLine = xml.lineNumber();
    }
    return feed;
}

void WidgetRSS::appendLink(QString* link, QStringRef piece)
{
    // Past the longest address, one character more tells that it is too long.
    if (link->isEmpty())
        piece = piece.trimmed();
    if (link->size() <= MaxLinkLength)
        link->append(piece.left(MaxLinkLength + 1 - link->size()));
}

void WidgetRSS::readFeed(QNetworkReply* answer)
{
    const QString address = answer->url().toDisplayString();
    feedPieces.append(answer->readAll());
    const bool queued = AppConfig::instance().serverText->run(
        this, [this, pieces = std::exchange(feedPieces, {}), address] {
            const Feed feed = parseFeed(pieces);
            return std::function<void()>([this, feed, address] { showFeed(feed, address); });
        });
    if (!queued)
        showFailure(ServerTextReader::refusal());
}

void WidgetRSS::showFeed(const Feed& feed, const QString& address)
{
    if (!feed.error.isEmpty())
        qCWarning(lcNews, "XML ERROR:%lld: %s", feed.errorLine, qUtf8Printable(feed.error));
    if (feed.items.isEmpty()) {
        if (!feed.error.isEmpty()) {
            showFailure(tr("The answer from %1 is not a news feed. Line %3: %2")
                            .arg(address, feed.error, QString::number(feed.errorLine)));
        } else {
            showPlaceholder(tr("The news feed at %1 holds no news.").arg(address));
        }
        return;
    }

    // The titles are text, the texts HTML; both are read off the window's
    // thread, and the page is shown once they are.
    QVector<ServerText::Request> texts;
    for (const Item& item : feed.items) {
        texts.append({ item.title, false, ServerText::NewsTitle });
        texts.append({ item.description, true, ServerText::NewsText });
    }
    AppConfig::instance().serverText->read(this, texts,
        [this, items = feed.items](const QVector<ServerText::Shown>& shown) { showItems(items, shown); });
}

void WidgetRSS::showItems(const QVector<Item>& items, const QVector<ServerText::Shown>& shown)
{
    QStringList rows;
    for (int i = 0; i < items.size(); ++i) {
        const ServerText::Shown& text = shown.at(2 * i + 1);
        // The thumbnail is the first picture of the item's text.
        QString imageCell;
        if (UpdateServer::isWebUrl(QUrl(text.firstPicture))) {
            images.append(text.firstPicture);
            imageCell = QStringLiteral("<p><img src=\"%1\" align=\"right\"></p>")
                            .arg(text.firstPicture.toHtmlEscaped());
        }
        const QString href = items.at(i).link.toHtmlEscaped();
        const QString rowClass = i % 2 == 0 ? QStringLiteral("odd") : QStringLiteral("even");
        // All five at once, so that text from the feed is never scanned for
        // further placeholders.
        rows.append(tr("<div class=\"%3\"><div class=\"title\">%1</div>%5%4<p align=\"right\"><a "
                       "href=\"%2\">Detail</a></p></div>")
                        .arg(shown.at(2 * i).html, href, rowClass, text.html, imageCell));
    }
    // The items lie one below the other, in no table: a table lays its
    // cells out several times over.
    document->setHtml(
        tr("<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body>%1"
           "</body></html>")
            .arg(rows.join(QLatin1Char(' '))));
    browser->setDocument(document);
    loadNextImage();
}

void WidgetRSS::loadNextImage()
{
    if (images.isEmpty())
        return;
    const QString next = images.takeFirst();
    if (next.isEmpty())
        return;
    qCDebug(lcNews, "Loading Image: %s", qUtf8Printable(next));
    imageUrl = QUrl(next);
    redirects = 0;
    get(imageUrl);
}

void WidgetRSS::itemActivated(QUrl url)
{
    if (!UpdateServer::isWebUrl(url)) {
        qCWarning(lcNews) << "Link not opened:" << url.toDisplayString();
        return;
    }
    QDesktopServices::openUrl(url);
}

void WidgetRSS::error(QNetworkReply::NetworkError code)
{
    qCWarning(lcNews, "error retrieving RSS feed");
    // A thumbnail that fails leaves the news as they are.
    if (reply && !feedLoaded)
        showFailure(failureOf(reply));
    dropReply();
}
