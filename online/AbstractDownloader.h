#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QIODevice;
class ReplyRelay;

// One HTTP GET of a fixed address, streamed into the output device of a
// subclass. Reports progress below 100, then either downloaded() or error(), and always
// finished() last. A download that receives nothing for the inactivity
// timeout is aborted; any answer but a 2xx status is a failure, and so is an
// answer larger than the size limit, if one is set. Lives in the thread that creates it
// and needs that thread's event loop.
class AbstractDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int InactivityTimeoutMs = 10000;

    AbstractDownloader(const QUrl& url, QObject* parent = nullptr);
    ~AbstractDownloader() override;

    // Begins the download; a running one is dropped and begun again.
    void start();
    // Aborts a running download; it ends through error() and finished().
    void abort();

    // Whether this run asked the server: not when it ended before, as when its output could not be opened.
    bool requested() const { return relay != nullptr; }
    bool isFinished() const { return finishedFlag; }
    QString getErrorText() const { return errorText; }
    QUrl getUrl() const { return url; }
    // The address as messages show it: one cut line, for a catalogue names it.
    QString shownUrl() const;
    void setInactivityTimeout(int ms) { inactivity.setInterval(ms); }
    // Bytes beyond which an answer is refused; -1 for no limit.
    void setMaxBytes(qint64 bytes) { maxBytes = bytes; }

signals:
    void downloaded();
    void error(QString message);
    void downloadProgress(int value);
    void finished();

protected:
    // Called as each run begins, before anything of it is reported.
    virtual void resetState() { }
    virtual QIODevice* getOutputDevice() = 0;
    virtual QString getOpenErrorText() const = 0;
    // Opens the output device empty for a new run; the error text when it
    // cannot be, else empty.
    virtual QString openOutput();
    // Called when the download fails after the output device was written to.
    virtual void cleanup() { }
    // Called when the body is complete; false makes the download a failure.
    virtual bool finalize() { return true; }

    void reportError(const QString& message);
    // Drops the reply without a signal.
    void releaseReply();

private:
    // Characters kept of Qt's words for a failed reply.
    static constexpr int ErrorCharacters = 600;

    void onNetworkError(const QString& words);
    void onNetworkReplyFinished(bool succeeded, const QVariant& status, const QString& reason);
    void dataReady(const QByteArray& data);
    void onProgress(qint64 received, qint64 total);
    void onAnnouncedLength(const QVariant& length);
    void onInactivity();
    // Whether the reply is neither finished nor failed, so that aborting it ends it.
    bool replyRuns() const;
    // Aborts the reply; its error is then reported with this reason.
    void abortWith(const QString& reason);
    // The reason a reply that ended without a network error still failed.
    QString answerProblem(const QVariant& status, const QString& reason) const;
    void end();

    QUrl url;
    // Where the reply of the current run is made and heard from.
    ReplyRelay* relay = nullptr;
    bool running = false;
    // Counts runs, so that what a dropped relay queued is not heard.
    quint64 runs = 0;
    QTimer inactivity;
    bool finishedFlag = false;
    QString errorText;
    QString abortReason;
    qint64 maxBytes = -1;
};
