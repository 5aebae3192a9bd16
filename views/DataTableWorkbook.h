#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <memory>

#include <quazip.h>
#include <quazipfile.h>

struct DataRow;

// The data table as an Excel workbook (an Office Open XML zip of one
// worksheet), written with the same zip library as the program's backups.
// The header row holds bold texts, kept as texts whatever they begin with;
// each data row holds its time as a fraction of a day in an elapsed-time
// format ([h]:mm:ss.000) and its values as numbers at full precision, empty
// cells left out and infinite ones as the texts "inf" and "-inf". Texts are
// shared strings, where every reader undoes the escape of an underscore,
// which a text that looks like an escape needs. The sheet is streamed row by
// row into a temporary file beside the target, which replaces the target
// only on commit: a failure or a workbook dropped before its commit leaves
// the target as it was and no temporary file behind.
class DataTableWorkbook
{
    Q_DECLARE_TR_FUNCTIONS(DataTableWorkbook)

public:
    explicit DataTableWorkbook(const QString& path);
    ~DataTableWorkbook();

    // Starts the workbook with its header row: the time column's text, then
    // one text per value column. rows is the number of data rows to follow.
    bool begin(const QStringList& header, int rows);
    bool writeRow(const DataRow& row);
    // Ends the sheet and puts the workbook in place of the target.
    bool commit();
    // Why the last call failed.
    const QString& errorString() const { return m_error; }

private:
    bool writePart(const QString& name, const QByteArray& content);
    void startCell(int column, const char* style, bool text);
    // A text cell: the number of the text among the shared strings.
    void writeText(int column, const char* style, const QString& text);
    QByteArray sharedStrings() const;
    bool flush(bool always);
    bool fail();

    QSaveFile m_file;
    QuaZip m_zip;
    std::unique_ptr<QuaZipFile> m_sheet;
    // The sheet's XML collects here and goes to the zip in blocks. Its rows
    // are numbers and fixed markup, written as bytes: an XML writer would
    // escape and convert every one of their millions of cells.
    QByteArray m_block;
    // Column letters by column index, "A" for the first.
    QList<QByteArray> m_columns;
    int m_row = 0;
    // The shared strings in the order of their first use, and their numbers.
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    int m_stringUses = 0;
    QString m_error;
};
