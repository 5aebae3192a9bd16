#pragma once

// Reading back an Excel workbook (an .xlsx zip) as spreadsheet programs read
// it, with unzip and, where it is installed, Python's zip module.

#include "tests/core/PythonProgram.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QXmlStreamReader>

// A zip file's members as unzip extracts them, all in one run, into a
// temporary folder of their own. Starting a program from a test built with
// AddressSanitizer takes a fifth of a second or more on a busy machine, so a
// workbook is unpacked once however many of its members a test reads.
class UnzippedFile
{
public:
    explicit UnzippedFile(const QString& path)
    {
        if (!m_folder.isValid())
            return;
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-qq"), path, QStringLiteral("-d"), m_folder.path() });
        m_extracted = unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit
            && unzip.exitCode() == 0;
    }

    // One member; empty when it is missing, its name climbs out of the
    // folder or unzip could not read the file.
    QByteArray member(const QString& name) const
    {
        const QString folder = m_folder.path() + QLatin1Char('/');
        QFile file(QDir::cleanPath(folder + name));
        return m_extracted && file.fileName().startsWith(folder) && file.open(QIODevice::ReadOnly)
            ? file.readAll()
            : QByteArray();
    }

private:
    QTemporaryDir m_folder;
    bool m_extracted = false;
};

// One member of a zip file as unzip extracts it; empty when it is missing.
inline QByteArray zipMember(const QString& path, const QString& member)
{
    return UnzippedFile(path).member(member);
}

// The members of a zip file with the length and CRC-32 of each, as unzip
// lists them ("1234 89abcdef"); empty when unzip cannot read the file.
inline QMap<QString, QString> zipChecksums(const QString& path)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-v"), path });
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return {};
    // Member lines: length, method, size, ratio, date, time, CRC-32, name.
    static const QRegularExpression member(
        QStringLiteral("^\\s*(\\d+)\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\S+\\s+([0-9a-f]{8})\\s+(.+)$"));
    QMap<QString, QString> members;
    for (const QString& line : QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = member.match(line);
        if (match.hasMatch())
            members.insert(match.captured(3), match.captured(1) + QLatin1Char(' ') + match.captured(2));
    }
    return members;
}

// Whether unzip finds every member of the file intact (checksums included)
// and, where python3 is installed, a second reader, Python's zip module, reads
// every member as well-formed XML. report gets what they said.
inline bool workbookIntact(const QString& path, QString* report)
{
    QProcess unzip;
    unzip.setProcessChannelMode(QProcess::MergedChannels);
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-t"), path });
    const bool finished = unzip.waitForFinished(30000);
    *report = QString::fromUtf8(unzip.readAll());
    if (!finished || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return false;
    const QString python = pythonProgram();
    if (python.isEmpty())
        return true;
    QProcess parse;
    parse.setProcessChannelMode(QProcess::MergedChannels);
    parse.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile, xml.etree.ElementTree as tree\n"
                           "book = zipfile.ZipFile(sys.argv[1])\n"
                           "assert book.testzip() is None\n"
                           "for name in book.namelist(): tree.fromstring(book.read(name))\n"),
            path });
    const bool parsed = parse.waitForFinished(30000);
    *report += QString::fromUtf8(parse.readAll());
    return parsed && parse.exitStatus() == QProcess::NormalExit && parse.exitCode() == 0;
}

struct SheetCell
{
    QString type; // the t attribute: "inlineStr" or "s" for a text, empty for a number
    QString text; // a text as a spreadsheet program shows it, or a number's <v>
    bool formula = false;
    int style = 0;

    bool isText() const { return type == QLatin1String("inlineStr") || type == QLatin1String("s"); }
};

// How a reader takes the escapes "_xHHHH_" in a shared string.
enum class Escapes
{
    // openpyxl drops every "x005F_" (which turns the escaped underscore
    // "_x005F_" back into "_") and leaves every other escape as it stands.
    OpenPyXl,
    // Excel turns every escape into its character.
    Excel
};

// A stored text as a spreadsheet program reads it: the escapes of a shared
// string as the reader takes them (an inline string's stay as they stand),
// and whitespace at the ends only where the text asks to be kept as it is,
// which Excel heeds.
inline QString spreadsheetText(const QString& stored, bool preserve, bool shared, Escapes escapes)
{
    QString text;
    if (!shared) {
        text = stored;
    } else if (escapes == Escapes::OpenPyXl) {
        text = stored;
        text.remove(QStringLiteral("x005F_"));
    } else {
        static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
        int from = 0;
        for (QRegularExpressionMatchIterator it = escape.globalMatch(stored); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            text += stored.mid(from, match.capturedStart() - from);
            text += QChar(ushort(match.captured(1).toUInt(nullptr, 16)));
            from = match.capturedEnd();
        }
        text += stored.mid(from);
    }
    return preserve ? text : text.trimmed();
}

// The text of the <t> element the reader stands on.
inline QString readText(QXmlStreamReader& xml, bool shared, Escapes escapes)
{
    const bool preserve = xml.attributes().value(QLatin1String("xml:space")) == QLatin1String("preserve");
    return spreadsheetText(xml.readElementText(), preserve, shared, escapes);
}

// The shared strings' part as a reader finds it, through the workbook's
// relationships; empty when the workbook has none.
inline QString sharedStringsPart(const UnzippedFile& book)
{
    QXmlStreamReader xml(book.member(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
            return QStringLiteral("xl/") + xml.attributes().value(QLatin1String("Target")).toString();
    }
    return QString();
}

// The content type the package declares for a part ("/xl/workbook.xml").
inline QString contentTypeOf(const UnzippedFile& book, const QString& part)
{
    QXmlStreamReader xml(book.member(QStringLiteral("[Content_Types].xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Override")
            && xml.attributes().value(QLatin1String("PartName")) == part)
            return xml.attributes().value(QLatin1String("ContentType")).toString();
    }
    return QString();
}

// The cells of the first worksheet by reference ("A1"), shared strings
// looked up, as the reader shows them. A sheet that is not well-formed XML in
// UTF-8 gives the single cell "error" with the reason.
inline QMap<QString, SheetCell> sheetCells(const UnzippedFile& book, Escapes escapes = Escapes::OpenPyXl)
{
    QStringList shared;
    const QString sharedPart = sharedStringsPart(book);
    QXmlStreamReader strings(sharedPart.isEmpty() ? QByteArray() : book.member(sharedPart));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared.append(QString());
        else if (strings.isStartElement() && strings.name() == QLatin1String("t") && !shared.isEmpty())
            shared.last() += readText(strings, true, escapes);
    }
    const QByteArray sheet = book.member(QStringLiteral("xl/worksheets/sheet1.xml"));
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(sheet.constData(), sheet.size(), &state);
    if (state.invalidChars > 0)
        return { { QStringLiteral("error"), SheetCell { QString(), QStringLiteral("not UTF-8") } } };
    QMap<QString, SheetCell> cells;
    QXmlStreamReader xml(sheet);
    QString reference;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            reference = xml.attributes().value(QLatin1String("r")).toString();
            cells[reference].type = xml.attributes().value(QLatin1String("t")).toString();
            cells[reference].style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.name() == QLatin1String("t")) {
            cells[reference].text = readText(xml, false, escapes);
        } else if (xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            cells[reference].text
                = cells[reference].type == QLatin1String("s") ? shared.value(value.toInt()) : value;
        } else if (xml.name() == QLatin1String("f")) {
            cells[reference].formula = true;
        }
    }
    if (xml.hasError() || sheet.isEmpty())
        return { { QStringLiteral("error"), SheetCell { QString(), xml.errorString() } } };
    return cells;
}

inline QMap<QString, SheetCell> sheetCells(const QString& path, Escapes escapes = Escapes::OpenPyXl)
{
    return sheetCells(UnzippedFile(path), escapes);
}
