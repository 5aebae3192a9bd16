#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// Icons named in the code were missing from the resources: date and time
// parameters showed no icon, drags had no picture and two buttons were
// blank. Every resource the code names must be in a resource file of the
// program, and the file it stands for must be there and readable.
class TestResources : public QObject
{
    Q_OBJECT

    QString root;

    // The program's source files of the given kinds, relative to the root;
    // the tests and build folders are not the program.
    QStringList sources(const QStringList& patterns) const
    {
        QStringList found;
        QDirIterator files(root, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = QDir(root).relativeFilePath(files.next());
            if (!relative.startsWith(QLatin1String("tests/")) && !relative.startsWith(QLatin1String("build"))
                && !relative.startsWith(QLatin1Char('.')))
                found << relative;
        }
        return found;
    }

    // Every resource path of the resource files, with the file it stands for.
    QMap<QString, QString> resources() const
    {
        QMap<QString, QString> found;
        for (const QString& qrc : sources({ QStringLiteral("*.qrc") })) {
            QFile file(QDir(root).filePath(qrc));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QXmlStreamReader xml(&file);
            QString prefix;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("qresource")) {
                    prefix = xml.attributes().value(QLatin1String("prefix")).toString();
                } else if (xml.name() == QLatin1String("file")) {
                    const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                    const QString path = xml.readElementText();
                    const QString name = QDir::cleanPath(
                        QLatin1Char('/') + prefix + QLatin1Char('/') + (alias.isEmpty() ? path : alias));
                    found.insert(QLatin1Char(':') + name, QFileInfo(file).absoluteDir().filePath(path));
                }
            }
        }
        return found;
    }

    // Resource paths and bare icon names written in the program's sources,
    // each with the file that names it.
    QMultiMap<QString, QString> namedResources() const
    {
        // ":/..." or "qrc:/..." (also "qrc:///...") in code, forms, QML and
        // style sheets, but not the "//..." of another scheme's URL, such as
        // an XML namespace; a path ending in "/" is a folder the code adds
        // names to.
        static const QRegularExpression path(
            QStringLiteral("(?<![A-Za-z])(?:qrc)?:(/[A-Za-z0-9_./-]*[A-Za-z0-9_-])[\"<)']"));
        // A quoted image name without a folder, in a file that names the icon
        // folder, is one of the program's icons.
        static const QRegularExpression icon(
            QStringLiteral("\"([A-Za-z0-9_-]+\\.(?:png|ico|svg|jpg|gif))\""));
        QMultiMap<QString, QString> found;
        for (const QString& relative :
            sources({ QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"),
                QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.css") })) {
            QFile source(QDir(root).filePath(relative));
            if (!source.open(QIODevice::ReadOnly))
                found.insert(QStringLiteral("unreadable"), relative);
            const QString text = QString::fromUtf8(source.readAll());
            for (auto match = path.globalMatch(text); match.hasNext();)
                found.insert(QLatin1Char(':') + QDir::cleanPath(match.next().captured(1)), relative);
            const QString folder = QStringLiteral(":/Icons/Program/Resources/");
            for (auto match = icon.globalMatch(text); text.contains(folder) && match.hasNext();)
                found.insert(folder + match.next().captured(1), relative);
        }
        return found;
    }

private slots:
    void initTestCase() { root = QFileInfo(qEnvironmentVariable("TEST_SOURCE_DIR")).absolutePath(); }

    void everyNamedResourceExists()
    {
        const QMap<QString, QString> built = resources();
        const QMultiMap<QString, QString> named = namedResources();
        // The scans themselves must find what the windows name.
        QVERIFY(built.contains(QStringLiteral(":/Data/Resources/defaultLayout.jsn")));
        QVERIFY(named.contains(QStringLiteral(":/Data/Resources/defaultLayout.jsn")));
        QVERIFY(named.contains(QStringLiteral(":/Icons/Program/Resources/play.png")));
        QVERIFY(named.contains(QStringLiteral(":/Icons/Program/Resources/favicon.ico")));
        static const QRegularExpression image(QStringLiteral("\\.(png|ico|svg|jpg|gif)$"));
        QStringList missing;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            const QString file = built.value(it.key());
            if (file.isEmpty() || !QFile::exists(file)
                || (image.match(file).hasMatch() && QImage(file).isNull()))
                missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
