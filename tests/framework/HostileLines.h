#pragma once

#include "framework/MessageBox.h"
#include "tests/framework/Prompts.h"
#include "tests/online/HostileHtml.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QWidget>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

// The short strings of a server (names, versions, file names, reason
// phrases) in the shapes that once ended the program or froze a window when
// a widget laid them out as they came.
namespace hostile {

struct Line
{
    const char* shape;
    QString text;
};

// A picture naming watched (which a rich-text label would read from the
// disk) and as wide as no screen is, 20 tables in each other, 1.6 MB of
// letters, and 600 KB of clusters of 999 marks.
inline QVector<Line> lines(const QString& watched)
{
    return {
        { "picture of a file",
            QStringLiteral("<img width=30000 height=30000 src=\"file://%1\">").arg(watched) },
        { "20 nested tables", nestedTables(20) },
        { "1.6 MB of letters", oneWord(1600 * 1000) },
        { "600 KB of clusters of 999 marks", markClusters(600 * 1000, 999) },
    };
}

// Names of a folder that the transmitter's disk cannot hold: a picture
// naming watched and 120 × 字 (one slash after "file:", so that no name of
// the path is empty, and a name of 372 bytes); the same with "file://", whose
// empty name leads nowhere; a name of 120 characters in 360 bytes, which the
// FAT disk would take and a Linux disk standing in for it does not.
inline QVector<Line> diskNames(const QString& watched)
{
    const QString han(120, QChar(0x5B57));
    return {
        { "picture of a file and 360 bytes",
            QStringLiteral("<img width=30000 height=30000 src=\"file:%1\">").arg(watched) + han },
        { "picture of a file URL and 360 bytes",
            QStringLiteral("<img width=30000 height=30000 src=\"file://%1\">").arg(watched) + han },
        { "120 characters in 360 bytes", han },
    };
}

// Rows of a test: each field in each shape, by its index in shapes (lines()
// or diskNames()).
inline void addLineRows(const QStringList& fields, QVector<Line> (*of)(const QString&) = lines)
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("shape");
    const QVector<Line> shapes = of(QString());
    for (const QString& field : fields) {
        for (int shape = 0; shape < shapes.size(); ++shape)
            QTest::addRow("%s: %s", qPrintable(field), shapes.at(shape).shape) << field << shape;
    }
}

// Whether anything opens a file while it is watched: the kernel tells
// every opening, whoever makes it.
class OpenWatch
{
public:
    explicit OpenWatch(const QString& path)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            watch = inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (fd >= 0)
            close(fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool isWatching() const { return watch >= 0; }
    // True once the file has been opened since the watch began.
    bool opened()
    {
        alignas(inotify_event) char events[4096];
        while (read(fd, events, sizeof events) > 0)
            seen = true;
        return seen;
    }

private:
    int fd = -1;
    int watch = -1;
    bool seen = false;
};

// The windows on the screen, and those that would open (as large as they
// ask to be), larger than the screen, by class and size. A message box sizes
// itself only as it is shown: one that a test answered is shown by the test.
inline QStringList pastTheScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QStringList past;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && window->inherits("QMessageBox"))
            continue;
        const QSize size = window->isVisible() ? window->frameGeometry().size() : window->sizeHint();
        if (size.width() > screen.width() || size.height() > screen.height()) {
            past.append(QStringLiteral("%1 %2 x %3")
                            .arg(QLatin1String(window->metaObject()->className()))
                            .arg(size.width())
                            .arg(size.height()));
        }
    }
    return past;
}

// One row of a sweep through the windows: a file that the row's picture
// names and nothing may open, the windows seen past the screen, and each
// box of prompts shown as the user would see it (built, laid out, shown).
class Sweep
{
public:
    Sweep(Prompts& prompts, int shape, QVector<Line> (*of)(const QString&) = lines)
        : watched(home.filePath(QStringLiteral("secret.png")))
    {
        QFile secret(watched);
        if (secret.open(QIODevice::WriteOnly))
            secret.write("\x89PNG\r\n\x1a\n");
        secret.close();
        text = of(watched).at(shape).text;
        opened = std::make_unique<OpenWatch>(watched);
        prompts.whileAsked = [this](const Prompts::Asked& asked) {
            MessageBox box(QMessageBox::Critical, asked.title, messageText(asked.text, asked.rich));
            box.show();
            QCoreApplication::processEvents();
            const QStringList wide = pastTheScreen();
            if (!wide.isEmpty())
                past += wide.join(QLatin1String(", "))
                    + QStringLiteral(" (\"%1…\")").arg(asked.text.left(120));
        };
    }

    bool isWatching() const { return opened->isWatching(); }
    // Notes the windows now past the screen.
    void look() { past += pastTheScreen(); }
    bool fileOpened() { return opened->opened(); }

    // The row's line in its hostile shape.
    QString text;
    QStringList past;

private:
    QTemporaryDir home;
    const QString watched;
    std::unique_ptr<OpenWatch> opened;
};

} // namespace hostile
