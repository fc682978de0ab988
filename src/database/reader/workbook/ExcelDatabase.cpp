#include "database/reader/BackendModule.h"

#include "database/common/ForwardRecordset.h"
#include "database/reader/workbook/BiffReader.h"
#include "database/reader/workbook/CompoundFile.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// A sheet read as a table: its first row names the fields, every row below it is a record.
class ExcelSheetRecordset final : public ForwardRecordset
{
public:
    // `cell` gives the value at a row and column (both from 0) of the sheet; `columnHasCell`
    // tells for each column whether a row below the first has a cell in it.
    ExcelSheetRecordset(int rowCount, const QList<bool> &columnHasCell,
                        std::function<FieldValue(int row, int column)> cell)
        : m_rowCount(rowCount), m_cell(std::move(cell))
    {
        for (int column = 0; column < columnHasCell.size(); ++column) {
            QString name = rowCount > 0 ? FieldValueText(m_cell(0, column)) : QString();
            // A column without a heading is a field, named by its place, only when it has a
            // cell below the heading row: one cell far out in a sheet must not turn the empty
            // columns before it into fields of every record.
            if (name.isEmpty()) {
                if (!columnHasCell.at(column))
                    continue;
                name = QStringLiteral("F%1").arg(column + 1);
            }
            m_fieldNames.append(name);
            m_columns.append(column);
        }
        m_row = 1;
    }

    bool AtEnd() const override { return m_row >= m_rowCount; }

private:
    void NextRecord() override { ++m_row; }
    FieldValue ValueAt(qsizetype field) const override { return m_cell(m_row, m_columns.at(field)); }

    int m_rowCount = 0;
    int m_row = 0;
    // The sheet's column of each field.
    QList<int> m_columns;
    std::function<FieldValue(int, int)> m_cell;
};

// A workbook read whole by the program's own reader, its sheets kept for the recordsets. Each
// sheet is listed and opened under a name of its own, made once: sheets of one name would
// otherwise all open the first of them.
class BiffDatabase : public Database
{
public:
    explicit BiffDatabase(QList<BiffSheet> sheets) : m_sheets(std::make_shared<QList<BiffSheet>>(std::move(sheets)))
    {
        QStringList names;
        for (const BiffSheet &sheet : *m_sheets)
            names.append(sheet.name);
        m_names = DistinctSheetNames(names);
    }

    QStringList TableNames() override { return m_names; }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        const qsizetype index = m_names.indexOf(name);
        if (index < 0)
            throw OrvError(QStringLiteral("Brak arkusza %1").arg(name), DbNoSuchTable);
        const BiffSheet &sheet = m_sheets->at(index);
        QList<bool> columnHasCell;
        for (const int lastRow : sheet.lastCellRow)
            columnHasCell.append(lastRow >= 1);
        std::shared_ptr<QList<BiffSheet>> sheets = m_sheets;
        return std::make_unique<ExcelSheetRecordset>(
            static_cast<int>(sheet.rows.size()), columnHasCell, [sheets, index](int row, int column) {
                const QList<FieldValue> &cells = sheets->at(index).rows.at(row);
                return column < cells.size() ? cells.at(column) : FieldValue::null();
            });
    }

private:
    std::shared_ptr<QList<BiffSheet>> m_sheets;
    // The name each sheet is listed and opened under, by its place.
    QStringList m_names;
};

// The sheets of a workbook read, or why it is not read.
std::unique_ptr<Database> WorkbookDatabase(const QString &path, BiffWorkbook workbook)
{
    // Its cells cannot be read without the password, and a wrong one is nothing to try here.
    if (workbook.encrypted)
        throw OrvError(QStringLiteral("Skoroszyt %1 jest chroniony hasłem").arg(path), DbNotThisKindOfFile);
    // Read in another set its texts would be other texts.
    if (workbook.unknownCodePage != 0)
        throw OrvError(QStringLiteral("Skoroszyt %1 ma teksty w stronie kodowej %2, której program nie zna")
                           .arg(path)
                           .arg(workbook.unknownCodePage),
                       DbNotThisKindOfFile);
    if (!workbook.damage.isEmpty())
        throw OrvError(QStringLiteral("Plik %1 jest uszkodzony: %2").arg(path, workbook.damage), DbNotThisKindOfFile);
    return std::make_unique<BiffDatabase>(std::move(workbook.sheets));
}

// A workbook of Excel 5.0 and later: its compound file and its workbook stream are read once,
// strictly; a damaged one is refused with the reason.
std::unique_ptr<Database> OpenCompoundWorkbook(const QString &path, QFile &file)
{
    CompoundStream stream;
    {
        // Mapped rather than read: a workbook may be large, and its stream is copied out anyway.
        const qint64 size = file.size();
        uchar *mapped = file.map(0, size);
        const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size)
                                        : file.readAll();
        // Excel 97 and later call the stream "Workbook", Excel 5.0 and 95 "Book".
        stream = ReadCompoundFileStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")});
        if (mapped)
            file.unmap(mapped);
        file.close();
    }
    if (stream.outcome == CompoundStream::Outcome::Damaged)
        throw OrvError(QStringLiteral("Plik %1 jest uszkodzony: %2").arg(path, stream.damage), DbNotThisKindOfFile);
    if (stream.outcome == CompoundStream::Outcome::NoSuchStream)
        throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path), DbNotThisKindOfFile);
    return WorkbookDatabase(path, ReadWorkbookStream(stream.bytes));
}

std::unique_ptr<Database> OpenExcelDatabase(const QString &path)
{
    RequireRegularFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
    const QByteArray head = file.peek(8);
    if (IsCompoundFile(head))
        return OpenCompoundWorkbook(path, file);
    if (IsBareWorkbookStream(head))
        return WorkbookDatabase(path, ReadWorkbookStream(file.readAll()));
    // Excel 2.1 to 4.0 wrote plain record streams, and web applications send a worksheet of the
    // later versions so.
    if (!IsPlainBiffStream(head))
        throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path), DbNotThisKindOfFile);
    // A stand-alone worksheet is named after its file, as its window in the spreadsheet was.
    return WorkbookDatabase(path, ReadPlainBiffStream(file.readAll(), QFileInfo(path).completeBaseName()));
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenExcelDatabase(name).release();
}
