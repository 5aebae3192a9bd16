#include "views/DataTableWorkbook.h"

#include "core/FileError.h"
#include "views/DataRow.h"

#include <QXmlStreamWriter>
#include <cerrno>
#include <charconv>
#include <cmath>

#include <quazipnewinfo.h>

namespace {

const QString Main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString Relationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString DocumentRelationships
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString ContentTypes = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString OfficeTypes = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");

// Cell styles of styles.xml: 0 plain, 1 bold, 2 elapsed time.
constexpr const char* BoldStyle = "1";
constexpr const char* TimeStyle = "2";
// The sheet's XML is handed to the zip in blocks of about this size.
constexpr qint64 WriteBlock = 1 << 20;
// Bytes of one cell at most: "<c r="XFD1048576" s="2"><v>" and "</v></c>"
// around the longest shortest form of a double.
constexpr qint64 CellBytes = 64;
constexpr qint64 RowBytes = 32;

// "A", "B", ... "Z", "AA", ... for column 0, 1, ...
QByteArray columnName(int column)
{
    QByteArray name;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(char('A' + (rest - 1) % 26));
    return name;
}

// Whether the character at i is one that XML cannot carry: a control
// character other than tab, line feed and carriage return, a surrogate
// outside a pair, U+FFFE or U+FFFF.
bool needsEscape(const QString& text, int i)
{
    const QChar c = text.at(i);
    const ushort code = c.unicode();
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Whether the underscore at i would start "_xHHHH_" in the written text: the
// underscore that closes it is either one of the text's own or the first
// character of the next character's escape.
bool startsEscape(const QString& text, int i)
{
    if (i + 6 >= text.size() || text.at(i + 1) != QLatin1Char('x'))
        return false;
    for (int d = i + 2; d < i + 6; ++d) {
        if (!isHexDigit(text.at(d)))
            return false;
    }
    return text.at(i + 6) == QLatin1Char('_') || needsEscape(text, i + 6);
}

void appendEscape(QString& out, ushort code)
{
    out += QStringLiteral("_x");
    out += QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    out += QLatin1Char('_');
}

// A text as a sheet keeps it: characters that XML cannot carry become
// "_xHHHH_", and an underscore that would start such an escape in the written
// text is escaped itself as "_x005F_"; both in one pass, so that readers,
// which undo the escapes from left to right, get the text back exactly.
// Readers that undo only the escaped underscore (openpyxl) show the others as
// they stand, so nothing XML can carry is escaped.
QString sheetText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (needsEscape(text, i))
            appendEscape(out, text.at(i).unicode());
        else if (text.at(i) == QLatin1Char('_') && startsEscape(text, i))
            appendEscape(out, '_');
        else
            out += text.at(i);
    }
    return out;
}

// Writes a sheet text as XML characters. A carriage return goes as a
// character reference: XML readers turn a bare one, alone or before a line
// feed, into a line feed, but keep the one a reference names.
void writeSheetText(QXmlStreamWriter& xml, const QString& kept)
{
    const QStringList lines = kept.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(lines.at(i));
    }
}

// Appends a number in its shortest form that reads back as the same value.
template<typename Number> void appendNumber(QByteArray& bytes, Number value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value);
    bytes.append(text, int(end.ptr - text));
}

template<typename Write> QByteArray xmlDocument(Write write)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    write(xml);
    xml.writeEndDocument();
    return bytes;
}

void writeRelationship(QXmlStreamWriter& xml, const QString& id, const QString& type, const QString& target)
{
    xml.writeStartElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), id);
    xml.writeAttribute(QStringLiteral("Type"), DocumentRelationships + QLatin1Char('/') + type);
    xml.writeAttribute(QStringLiteral("Target"), target);
    xml.writeEndElement();
}

void writeOverride(QXmlStreamWriter& xml, const QString& part, const QString& type)
{
    xml.writeStartElement(QStringLiteral("Override"));
    xml.writeAttribute(QStringLiteral("PartName"), part);
    xml.writeAttribute(QStringLiteral("ContentType"), OfficeTypes + type);
    xml.writeEndElement();
}

void writeEmptyWithAttributes(
    QXmlStreamWriter& xml, const QString& name, const QXmlStreamAttributes& attributes)
{
    xml.writeStartElement(name);
    xml.writeAttributes(attributes);
    xml.writeEndElement();
}

QXmlStreamAttributes attributes(std::initializer_list<std::pair<const char*, QString>> list)
{
    QXmlStreamAttributes result;
    for (const auto& [name, value] : list)
        result.append(QString::fromLatin1(name), value);
    return result;
}

QByteArray contentTypes()
{
    return xmlDocument([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(ContentTypes);
        xml.writeStartElement(ContentTypes, QStringLiteral("Types"));
        writeEmptyWithAttributes(xml, QStringLiteral("Default"),
            attributes({ { "Extension", QStringLiteral("rels") },
                { "ContentType",
                    QStringLiteral("application/vnd.openxmlformats-package.relationships+xml") } }));
        writeEmptyWithAttributes(xml, QStringLiteral("Default"),
            attributes({ { "Extension", QStringLiteral("xml") },
                { "ContentType", QStringLiteral("application/xml") } }));
        writeOverride(xml, QStringLiteral("/xl/workbook.xml"), QStringLiteral("sheet.main+xml"));
        writeOverride(xml, QStringLiteral("/xl/worksheets/sheet1.xml"), QStringLiteral("worksheet+xml"));
        writeOverride(xml, QStringLiteral("/xl/styles.xml"), QStringLiteral("styles+xml"));
        writeOverride(xml, QStringLiteral("/xl/sharedStrings.xml"), QStringLiteral("sharedStrings+xml"));
        xml.writeEndElement();
    });
}

QByteArray packageRelationships()
{
    return xmlDocument([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(Relationships);
        xml.writeStartElement(Relationships, QStringLiteral("Relationships"));
        writeRelationship(
            xml, QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
        xml.writeEndElement();
    });
}

QByteArray workbook()
{
    return xmlDocument([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(Main);
        xml.writeNamespace(DocumentRelationships, QStringLiteral("r"));
        xml.writeStartElement(Main, QStringLiteral("workbook"));
        xml.writeStartElement(QStringLiteral("sheets"));
        xml.writeStartElement(QStringLiteral("sheet"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Sheet1"));
        xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        xml.writeAttribute(DocumentRelationships, QStringLiteral("id"), QStringLiteral("rId1"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray workbookRelationships()
{
    return xmlDocument([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(Relationships);
        xml.writeStartElement(Relationships, QStringLiteral("Relationships"));
        writeRelationship(xml, QStringLiteral("rId1"), QStringLiteral("worksheet"),
            QStringLiteral("worksheets/sheet1.xml"));
        writeRelationship(
            xml, QStringLiteral("rId2"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
        writeRelationship(xml, QStringLiteral("rId3"), QStringLiteral("sharedStrings"),
            QStringLiteral("sharedStrings.xml"));
        xml.writeEndElement();
    });
}

void writeFont(QXmlStreamWriter& xml, bool bold)
{
    xml.writeStartElement(QStringLiteral("font"));
    if (bold)
        xml.writeEmptyElement(QStringLiteral("b"));
    writeEmptyWithAttributes(xml, QStringLiteral("sz"), attributes({ { "val", QStringLiteral("11") } }));
    writeEmptyWithAttributes(
        xml, QStringLiteral("name"), attributes({ { "val", QStringLiteral("Calibri") } }));
    writeEmptyWithAttributes(xml, QStringLiteral("family"), attributes({ { "val", QStringLiteral("2") } }));
    xml.writeEndElement();
}

void writeFill(QXmlStreamWriter& xml, const QString& pattern)
{
    xml.writeStartElement(QStringLiteral("fill"));
    writeEmptyWithAttributes(xml, QStringLiteral("patternFill"), attributes({ { "patternType", pattern } }));
    xml.writeEndElement();
}

void writeCellFormat(QXmlStreamWriter& xml, int numberFormat, int font)
{
    QXmlStreamAttributes format = attributes({ { "numFmtId", QString::number(numberFormat) },
        { "fontId", QString::number(font) }, { "fillId", QStringLiteral("0") },
        { "borderId", QStringLiteral("0") }, { "xfId", QStringLiteral("0") } });
    if (font != 0)
        format.append(QStringLiteral("applyFont"), QStringLiteral("1"));
    if (numberFormat != 0)
        format.append(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    writeEmptyWithAttributes(xml, QStringLiteral("xf"), format);
}

// Fonts plain and bold, the two fills every workbook has, one empty border,
// and the cell formats of the styles above.
QByteArray styles()
{
    return xmlDocument([](QXmlStreamWriter& xml) {
        const QString count = QStringLiteral("count");
        xml.writeDefaultNamespace(Main);
        xml.writeStartElement(Main, QStringLiteral("styleSheet"));
        xml.writeStartElement(QStringLiteral("numFmts"));
        xml.writeAttribute(count, QStringLiteral("1"));
        writeEmptyWithAttributes(xml, QStringLiteral("numFmt"),
            attributes({ { "numFmtId", QStringLiteral("164") },
                { "formatCode", QStringLiteral("[h]:mm:ss.000") } }));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("fonts"));
        xml.writeAttribute(count, QStringLiteral("2"));
        writeFont(xml, false);
        writeFont(xml, true);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("fills"));
        xml.writeAttribute(count, QStringLiteral("2"));
        writeFill(xml, QStringLiteral("none"));
        writeFill(xml, QStringLiteral("gray125"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("borders"));
        xml.writeAttribute(count, QStringLiteral("1"));
        xml.writeStartElement(QStringLiteral("border"));
        for (const char* side : { "left", "right", "top", "bottom", "diagonal" })
            xml.writeEmptyElement(QString::fromLatin1(side));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellStyleXfs"));
        xml.writeAttribute(count, QStringLiteral("1"));
        writeEmptyWithAttributes(xml, QStringLiteral("xf"),
            attributes({ { "numFmtId", QStringLiteral("0") }, { "fontId", QStringLiteral("0") },
                { "fillId", QStringLiteral("0") }, { "borderId", QStringLiteral("0") } }));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellXfs"));
        xml.writeAttribute(count, QStringLiteral("3"));
        writeCellFormat(xml, 0, 0);
        writeCellFormat(xml, 0, 1);
        writeCellFormat(xml, 164, 0);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellStyles"));
        xml.writeAttribute(count, QStringLiteral("1"));
        writeEmptyWithAttributes(xml, QStringLiteral("cellStyle"),
            attributes({ { "name", QStringLiteral("Normal") }, { "xfId", QStringLiteral("0") },
                { "builtinId", QStringLiteral("0") } }));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

} // namespace

DataTableWorkbook::DataTableWorkbook(const QString& path)
    : m_file(path)
    , m_zip(&m_file)
{
    // The zip is closed before the file: the file's commit decides.
    m_zip.setAutoClose(false);
    // Sizes go back into each member's local header (the file can seek)
    // rather than into a descriptor after the data, which some readers skip.
    m_zip.setDataDescriptorWritingEnabled(false);
}

DataTableWorkbook::~DataTableWorkbook()
{
    // Without a commit the temporary file goes with the object; cancelled
    // first, it takes no more writes while the zip closes.
    m_file.cancelWriting();
    m_sheet.reset();
    m_zip.close();
}

bool DataTableWorkbook::fail()
{
    // errno is cleared before each write, so a set one is this failure's.
    if (m_error.isEmpty()) {
        if (errno != 0 || m_file.error() != QFileDevice::NoError)
            m_error = fileErrorText(m_file);
        else
            m_error = tr("The workbook could not be written (zip error %1).").arg(m_zip.getZipError());
    }
    return false;
}

bool DataTableWorkbook::writePart(const QString& name, const QByteArray& content)
{
    QuaZipFile part(&m_zip);
    errno = 0;
    if (!part.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || part.write(content) != content.size())
        return fail();
    part.close();
    return part.getZipError() == ZIP_OK || fail();
}

bool DataTableWorkbook::begin(const QStringList& header, int rows)
{
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly) || !m_zip.open(QuaZip::mdCreate))
        return fail();
    if (!writePart(QStringLiteral("[Content_Types].xml"), contentTypes())
        || !writePart(QStringLiteral("_rels/.rels"), packageRelationships())
        || !writePart(QStringLiteral("xl/workbook.xml"), workbook())
        || !writePart(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships())
        || !writePart(QStringLiteral("xl/styles.xml"), styles()))
        return false;

    // A zip member past 4 GiB needs the zip64 format, which older readers
    // refuse: only a sheet that could grow that large gets it. The header's
    // texts are in the shared strings; the sheet holds their numbers.
    const qint64 bound = RowBytes + 1024 // the declaration and the closing tags
        + qint64(rows + 1) * (RowBytes + CellBytes * header.size());
    m_zip.setZip64Enabled(bound >= 0xFFFFFFFFLL);
    m_sheet = std::make_unique<QuaZipFile>(&m_zip);
    errno = 0;
    // The sheet is most of the work: compressed at zlib's fastest level, it
    // takes a third of the default level's time for a quarter more bytes.
    if (!m_sheet->open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("xl/worksheets/sheet1.xml")),
            nullptr, 0, Z_DEFLATED, Z_BEST_SPEED))
        return fail();

    for (int c = 0; c < header.size(); ++c)
        m_columns.append(columnName(c));
    {
        // The worksheet up to its open sheetData element, which the rows
        // fill as bytes.
        QXmlStreamWriter xml(&m_block);
        xml.writeStartDocument(QStringLiteral("1.0"), true);
        xml.writeDefaultNamespace(Main);
        xml.writeStartElement(Main, QStringLiteral("worksheet"));
        xml.writeEmptyElement(QStringLiteral("dimension"));
        xml.writeAttribute(QStringLiteral("ref"),
            QStringLiteral("A1:%1%2").arg(QString::fromLatin1(m_columns.constLast())).arg(rows + 1));
        xml.writeStartElement(QStringLiteral("sheetData"));
        // Characters, even none, end the open start tag.
        xml.writeCharacters(QString());
    }
    m_row = 1;
    m_block += "<row r=\"1\">";
    for (int c = 0; c < header.size(); ++c)
        writeText(c, BoldStyle, header.at(c));
    m_block += "</row>";
    return flush(false);
}

void DataTableWorkbook::startCell(int column, const char* style, bool text)
{
    m_block += "<c r=\"";
    m_block += m_columns.at(column);
    appendNumber(m_block, m_row);
    if (style) {
        m_block += "\" s=\"";
        m_block += style;
    }
    if (text)
        m_block += "\" t=\"s";
    m_block += "\"><v>";
}

void DataTableWorkbook::writeText(int column, const char* style, const QString& text)
{
    const auto found = m_stringIndex.constFind(text);
    const int index = found != m_stringIndex.constEnd() ? found.value() : int(m_strings.size());
    if (index == m_strings.size()) {
        m_strings.append(text);
        m_stringIndex.insert(text, index);
    }
    ++m_stringUses;
    startCell(column, style, true);
    appendNumber(m_block, index);
    m_block += "</v></c>";
}

QByteArray DataTableWorkbook::sharedStrings() const
{
    return xmlDocument([this](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(Main);
        xml.writeStartElement(Main, QStringLiteral("sst"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(m_stringUses));
        xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(m_strings.size()));
        for (const QString& text : m_strings) {
            const QString kept = sheetText(text);
            xml.writeStartElement(QStringLiteral("si"));
            xml.writeStartElement(QStringLiteral("t"));
            if (kept != kept.trimmed())
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            writeSheetText(xml, kept);
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

bool DataTableWorkbook::writeRow(const DataRow& row)
{
    ++m_row;
    m_block += "<row r=\"";
    appendNumber(m_block, m_row);
    m_block += "\">";
    startCell(0, TimeStyle, false);
    appendNumber(m_block, double(row.time) / 86400000.0);
    m_block += "</v></c>";
    const int columns = std::min(int(row.values.size()), int(m_columns.size()) - 1);
    for (int c = 0; c < columns; ++c) {
        const double value = row.values.at(c);
        // A missing value has no cell. An infinite one, which a sheet cannot
        // hold as a number, is the text the table and the CSV file show.
        if (std::isnan(value))
            continue;
        if (std::isinf(value)) {
            writeText(c + 1, nullptr, value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
            continue;
        }
        startCell(c + 1, nullptr, false);
        appendNumber(m_block, value);
        m_block += "</v></c>";
    }
    m_block += "</row>";
    return flush(false);
}

bool DataTableWorkbook::flush(bool always)
{
    if (m_block.size() < WriteBlock && !always)
        return true;
    errno = 0;
    if (m_sheet->write(m_block) != m_block.size())
        return fail();
    m_block.clear();
    return true;
}

bool DataTableWorkbook::commit()
{
    m_block += "</sheetData></worksheet>";
    if (!flush(true))
        return false;
    m_sheet->close();
    if (m_sheet->getZipError() != ZIP_OK)
        return fail();
    m_sheet.reset();
    if (!writePart(QStringLiteral("xl/sharedStrings.xml"), sharedStrings()))
        return false;
    errno = 0;
    m_zip.close();
    if (m_zip.getZipError() != ZIP_OK)
        return fail();
    errno = 0;
    return m_file.commit() || fail();
}
