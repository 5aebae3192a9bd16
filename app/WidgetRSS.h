#pragma once

#include "framework/SerializableWidget.h"
#include "online/ServerText.h"

#include <QList>
#include <QNetworkReply>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <QWidget>

class QTextBrowser;
class QTextDocument;

// The news window: fetches the news feed shortly after it is created, shows
// its first five items as rich text with a thumbnail each, and opens a
// clicked link in the desktop's web browser. The feed is read, and the items'
// titles and texts are kept as ServerText keeps them, off the window's thread
// (ServerTextReader); a feed fetched again drops the reading of the one
// before. Only http and https addresses are followed, fetched or opened. When
// no news come, the page says why under its title.
class WidgetRSS : public QWidget, public SerializableWidget
{
    Q_OBJECT

public:
    static constexpr int MaxItems = 5;
    // Redirects followed for one request before it is given up.
    static constexpr int MaxRedirects = 5;
    // Characters of an item's link: a longer one is no address that an item
    // links to, and the item is shown without it.
    static constexpr int MaxLinkLength = 2048;

    explicit WidgetRSS(QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    // The feed address: the environment variable VOLTRIM_NEWS_FEED when it is
    // set (empty means no feed), else the translatable built-in address.
    static QUrl feedAddress();
    // Where a redirect from the given address leads (a relative location is
    // resolved against it); an empty address when it must not be followed:
    // not http(s), from https down to http, or past MaxRedirects.
    static QUrl redirectTarget(const QUrl& from, const QUrl& location, int redirectsSoFar);

public slots:
    void fetch();
    void finished(QNetworkReply* reply);
    void readyRead();
    void metaDataChanged();
    void itemActivated(QUrl url);
    void error(QNetworkReply::NetworkError code);

private:
    void get(const QUrl& url);
    // The page without news, with a line under its title when notice is not empty.
    void showPlaceholder(const QString& notice);
    void showFailure(const QString& reason);
    // Why answer brought no feed.
    QString failureOf(const QNetworkReply* answer) const;
    struct Item
    {
        QString title;
        // A web address, checked where the feed is read; empty for none.
        QString link;
        QString description;
    };
    // What a feed's XML holds: its first items, and why it is no feed.
    struct Feed
    {
        QVector<Item> items;
        QString error;
        qint64 errorLine = 0;
    };
    static Feed parseFeed(const QList<QByteArray>& pieces);
    // Adds a piece of an item's link as the feed is read, which keeps no
    // more of it than tells that it is longer than MaxLinkLength: a feed's
    // link of megabytes is neither held nor handed to the window.
    static void appendLink(QString* link, QStringRef piece);
    // Reads the feed of answer off the window's thread, then the items' texts.
    void readFeed(QNetworkReply* answer);
    void showFeed(const Feed& feed, const QString& address);
    // The page of the items, with what is shown of each one's title and
    // text, in that order.
    void showItems(const QVector<Item>& items, const QVector<ServerText::Shown>& shown);
    void loadNextImage();
    void dropReply();

    QTextBrowser* browser = nullptr;
    QTextDocument* document = nullptr;
    QNetworkReply* reply = nullptr;
    QStringList images;
    bool feedLoaded = false;
    // Why the current answer was refused before its end; empty when it was not.
    QString refusal;
    // Redirects followed for the current request, and the address of the
    // thumbnail being fetched (its resource name, even after a redirect).
    int redirects = 0;
    QUrl imageUrl;
    // The feed as it has come so far, and its size.
    QList<QByteArray> feedPieces;
    qint64 feedBytes = 0;
};
