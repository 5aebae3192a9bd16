#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Icons named in the code were missing from the resources: date and time
// parameters showed no icon, drags had no picture and two buttons were
// blank. Every resource the code names must be built into the program.
class TestResources : public QObject
{
    Q_OBJECT

    // Resource paths and bare icon names written in the program's sources, each
    // with the file that names it.
    static QMultiMap<QString, QString> namedResources(const QString& root)
    {
        // ":/..." or "qrc:/..." in code, forms, QML and style sheets; a path
        // ending in "/" is a folder the code adds names to.
        static const QRegularExpression path(
            QStringLiteral("(?:qrc)?:(/[A-Za-z0-9_./-]*[A-Za-z0-9_-])[\"<)']"));
        // A quoted image name without a folder is one of the program's icons.
        static const QRegularExpression icon(
            QStringLiteral("\"([A-Za-z0-9_-]+\\.(?:png|ico|svg|jpg|gif))\""));
        QMultiMap<QString, QString> found;
        QDirIterator files(root,
            { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qml"),
                QStringLiteral("*.css") },
            QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString relative = QDir(root).relativeFilePath(file);
            if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build"))
                || relative.startsWith(QLatin1Char('.')))
                continue;
            QFile source(file);
            if (!source.open(QIODevice::ReadOnly))
                found.insert(QStringLiteral("unreadable"), relative);
            const QString text = QString::fromUtf8(source.readAll());
            for (auto match = path.globalMatch(text); match.hasNext();)
                found.insert(QLatin1Char(':') + match.next().captured(1), relative);
            for (auto match = icon.globalMatch(text); match.hasNext();)
                found.insert(
                    QStringLiteral(":/Icons/Program/Resources/") + match.next().captured(1), relative);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(app);
        Q_INIT_RESOURCE(views);
    }

    void everyNamedResourceExists()
    {
        const QString root = QFileInfo(qEnvironmentVariable("TEST_SOURCE_DIR")).absolutePath();
        const QMultiMap<QString, QString> named = namedResources(root);
        // The scan itself must find what the windows name.
        QVERIFY(named.contains(QStringLiteral(":/Data/Resources/defaultLayout.jsn")));
        QVERIFY(named.contains(QStringLiteral(":/Icons/Program/Resources/play.png")));
        QVERIFY(named.contains(QStringLiteral(":/Icons/Program/Resources/favicon.ico")));
        QStringList missing;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            const bool image
                = QRegularExpression(QStringLiteral("\\.(png|ico|svg|jpg|gif)$")).match(it.key()).hasMatch();
            if (!QFile::exists(it.key()) || (image && QImage(it.key()).isNull()))
                missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
