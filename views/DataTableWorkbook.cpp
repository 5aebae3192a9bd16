#include "views/DataTableWorkbook.h"

#include "core/FileError.h"
#include "views/DataRow.h"

#include <QRegularExpression>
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

// A text as a sheet keeps it: characters that XML cannot carry, and carriage
// returns, which XML readers turn into line feeds, become "_xHHHH_"; an
// underscore that would start such an escape is escaped itself. Spreadsheet
// programs read these back as the characters.
QString sheetText(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString kept = text;
    kept.replace(escapeLike, QStringLiteral("_x005F_"));
    QString out;
    out.reserve(kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        const QChar c = kept.at(i);
        const ushort code = c.unicode();
        const bool pair = c.isHighSurrogate() && i + 1 < kept.size() && kept.at(i + 1).isLowSurrogate();
        if (pair) {
            out += c;
            out += kept.at(++i);
        } else if ((code < 0x20 && code != '\t' && code != '\n') || c.isSurrogate() || code == 0xFFFE
            || code == 0xFFFF) {
            out += QStringLiteral("_x")
                + QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_');
        } else {
            out += c;
        }
    }
    return out;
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
    // refuse: only a sheet that could grow that large gets it.
    qint64 bound = RowBytes + 1024; // the header row, the declaration and the closing tags
    for (const QString& text : header)
        bound += CellBytes + text.size() * qint64(sizeof("_x0000_"));
    bound += qint64(rows) * (RowBytes + CellBytes * header.size());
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
    // The worksheet up to the end of the header row, whose texts come from
    // logs and are escaped by the XML writer; the element stays open for the rows.
    QXmlStreamWriter xml(&m_block);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(Main);
    xml.writeStartElement(Main, QStringLiteral("worksheet"));
    xml.writeEmptyElement(QStringLiteral("dimension"));
    xml.writeAttribute(QStringLiteral("ref"),
        QStringLiteral("A1:%1%2").arg(QString::fromLatin1(m_columns.constLast())).arg(rows + 1));
    xml.writeStartElement(QStringLiteral("sheetData"));
    xml.writeStartElement(QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("r"), QStringLiteral("1"));
    for (int c = 0; c < header.size(); ++c) {
        const QString text = sheetText(header.at(c));
        xml.writeStartElement(QStringLiteral("c"));
        xml.writeAttribute(QStringLiteral("r"), QString::fromLatin1(m_columns.at(c)) + QLatin1Char('1'));
        xml.writeAttribute(QStringLiteral("s"), QLatin1String(BoldStyle));
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        xml.writeStartElement(QStringLiteral("is"));
        xml.writeStartElement(QStringLiteral("t"));
        if (text != text.trimmed())
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(text);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    m_row = 1;
    return flush(false);
}

void DataTableWorkbook::startCell(int column, const char* style)
{
    m_block += "<c r=\"";
    m_block += m_columns.at(column);
    appendNumber(m_block, m_row);
    if (style) {
        m_block += "\" s=\"";
        m_block += style;
    }
    m_block += "\"><v>";
}

bool DataTableWorkbook::writeRow(const DataRow& row)
{
    ++m_row;
    m_block += "<row r=\"";
    appendNumber(m_block, m_row);
    m_block += "\">";
    startCell(0, TimeStyle);
    appendNumber(m_block, double(row.time) / 86400000.0);
    m_block += "</v></c>";
    const int columns = std::min(int(row.values.size()), int(m_columns.size()) - 1);
    for (int c = 0; c < columns; ++c) {
        const double value = row.values.at(c);
        // A sheet has no cell for a missing value, nor for an infinite one.
        if (!std::isfinite(value))
            continue;
        startCell(c + 1, nullptr);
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
    errno = 0;
    m_zip.close();
    if (m_zip.getZipError() != ZIP_OK)
        return fail();
    errno = 0;
    return m_file.commit() || fail();
}
