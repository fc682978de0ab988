#include "database/reader/BackendModule.h"

#include "database/common/ForwardRecordset.h"
#include "database/reader/BiffReader.h"
#include "database/reader/CompoundFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <freexl.h>

#include <algorithm>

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

// The library gives dates and times as "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss"; a time
// alone stands on day 0 of the workbook's date system (31 December 1899 or 1 January 1904), as
// in the files we read ourselves.
FieldValue ExcelDateFromText(const char *text, bool dateMode1904)
{
    const QString value = QString::fromLatin1(text).trimmed();
    QDate date = dateMode1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
    QString timePart;
    if (value.size() >= 10 && value[4] == QLatin1Char('-')) {
        date = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
        timePart = value.mid(10).trimmed();
    } else {
        timePart = value;
    }
    if (!date.isValid())
        return FieldValue::fromText(value);
    int msecs = 0;
    if (!timePart.isEmpty()) {
        const QTime time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            return FieldValue::fromText(value);
        msecs = time.msecsSinceStartOfDay();
    }
    return FieldValue::fromDateTime(date, msecs);
}

// A workbook in a compound file (Excel 5.0 and later), read through FreeXL, with the last results
// of its formula cells, which FreeXL leaves empty, read by our own reader.
class FreeXlWorkbook
{
public:
    // The workbook as FreeXL reads it; null when FreeXL gives none, or reads a sheet otherwise
    // than the workbook's stream holds it (`streamSheets`, its worksheets as our own reader reads
    // them): a sheet it does not list, cells outside the rows and columns it gives a sheet, or
    // rows and columns past every cell (from the sheet's own record of its size, which is all
    // FreeXL goes by).
    static std::shared_ptr<FreeXlWorkbook> Open(const QString &path, const QList<BiffSheet> &streamSheets)
    {
        auto workbook = std::shared_ptr<FreeXlWorkbook>(new FreeXlWorkbook);
        // The library also answers success for a workbook it gave up on while reading its
        // records (its limits of size among the reasons), and then leaves no handle.
        if (freexl_open(QFile::encodeName(path).constData(), &workbook->m_handle) != FREEXL_OK || !workbook->m_handle)
            return nullptr;
        unsigned int dateMode = FREEXL_BIFF_DATEMODE_1900;
        if (freexl_get_info(workbook->m_handle, FREEXL_BIFF_DATEMODE, &dateMode) == FREEXL_OK)
            workbook->m_dateMode1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
        const QStringList names = workbook->SheetNames();
        for (const BiffSheet &sheet : streamSheets) {
            const qsizetype index = names.indexOf(sheet.name);
            if (index < 0)
                return nullptr;
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(workbook->m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
                || freexl_worksheet_dimensions(workbook->m_handle, &rows, &columns) != FREEXL_OK
                || rows < unsigned(sheet.cellRows) || columns < sheet.cellColumns
                || rows > unsigned(sheet.usedRows) || columns > sheet.usedColumns)
                return nullptr;
        }
        for (const QString &name : names) {
            const auto sheet = std::find_if(streamSheets.cbegin(), streamSheets.cend(),
                                            [&name](const BiffSheet &s) { return s.name == name; });
            workbook->m_formulaResults.append(sheet != streamSheets.cend() ? *sheet : BiffSheet());
        }
        return workbook;
    }
    ~FreeXlWorkbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreeXlWorkbook(const FreeXlWorkbook &) = delete;
    FreeXlWorkbook &operator=(const FreeXlWorkbook &) = delete;

    QStringList SheetNames() const
    {
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            throw OrvError(QStringLiteral("Nie można odczytać listy arkuszy"), DbNotThisKindOfFile);
        QStringList names;
        for (unsigned int index = 0; index < count; ++index) {
            const char *name = nullptr;
            if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(index), &name) != FREEXL_OK)
                throw OrvError(QStringLiteral("Nie można odczytać listy arkuszy"), DbNotThisKindOfFile);
            names.append(QString::fromUtf8(name ? name : ""));
        }
        return names;
    }

    // Makes the sheet the one the cells are read from; gives its row and column counts.
    void Select(int index, unsigned int &rows, unsigned short &columns) const
    {
        if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
            || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            throw OrvError(QStringLiteral("Nie można odczytać arkusza"), DbNotThisKindOfFile);
    }

    // For each column of the selected sheet (`sheet`, with `rows` and `columns`), whether a
    // row below the first has a cell in it: a formula cell, or one the library gives a value.
    QList<bool> ColumnsWithCells(int sheet, unsigned int rows, unsigned short columns) const
    {
        const QList<int> &lastFormulaRow = m_formulaResults.at(sheet).lastCellRow;
        QList<bool> hasCell(columns, false);
        for (unsigned short column = 0; column < columns; ++column) {
            hasCell[column] = lastFormulaRow.value(column, -1) >= 1;
            for (unsigned int row = 1; row < rows && !hasCell[column]; ++row) {
                FreeXL_CellValue cell;
                hasCell[column] = freexl_get_cell_value(m_handle, row, column, &cell) == FREEXL_OK
                                  && cell.type != FREEXL_CELL_NULL;
            }
        }
        return hasCell;
    }

    FieldValue Cell(int sheet, int row, int column) const
    {
        const FieldValue formula = FormulaResult(sheet, row, column);
        if (formula.kind != FieldValue::Kind::Null)
            return formula;
        unsigned short active = 0;
        if (freexl_get_active_worksheet(m_handle, &active) != FREEXL_OK || active != sheet)
            freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(sheet));
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(m_handle, static_cast<unsigned int>(row), static_cast<unsigned short>(column), &cell)
            != FREEXL_OK)
            return FieldValue::null();
        switch (cell.type) {
        case FREEXL_CELL_INT:
            return FieldValue::fromNumber(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return FieldValue::fromNumber(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return FieldValue::fromText(QString::fromUtf8(cell.value.text_value ? cell.value.text_value : ""));
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return ExcelDateFromText(cell.value.text_value ? cell.value.text_value : "", m_dateMode1904);
        default:
            return FieldValue::null();
        }
    }

private:
    FieldValue FormulaResult(int sheet, int row, int column) const
    {
        if (sheet < 0 || sheet >= m_formulaResults.size())
            return FieldValue::null();
        const QList<QList<FieldValue>> &rows = m_formulaResults.at(sheet).rows;
        if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
            return FieldValue::null();
        return rows.at(row).at(column);
    }

    FreeXlWorkbook() = default;

    const void *m_handle = nullptr;
    bool m_dateMode1904 = false;
    // The formula results of each sheet of SheetNames().
    QList<BiffSheet> m_formulaResults;
};

class FreeXlDatabase : public Database
{
public:
    explicit FreeXlDatabase(std::shared_ptr<FreeXlWorkbook> workbook) : m_workbook(std::move(workbook)) {}

    QStringList TableNames() override { return m_workbook->SheetNames(); }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        const int index = m_workbook->SheetNames().indexOf(name);
        if (index < 0)
            throw OrvError(QStringLiteral("Brak arkusza %1").arg(name), DbNoSuchTable);
        unsigned int rows = 0;
        unsigned short columns = 0;
        m_workbook->Select(index, rows, columns);
        std::shared_ptr<FreeXlWorkbook> workbook = m_workbook;
        return std::make_unique<ExcelSheetRecordset>(
            static_cast<int>(rows), m_workbook->ColumnsWithCells(index, rows, columns),
            [workbook, index](int row, int column) { return workbook->Cell(index, row, column); });
    }

private:
    // Shared with the open recordsets, which read their cells from it.
    std::shared_ptr<FreeXlWorkbook> m_workbook;
};

// A workbook read whole by our own reader: a plain Excel 2.1 to 4.0 stream, or the workbook stream
// of a later version that FreeXL cannot read.
class BiffDatabase : public Database
{
public:
    explicit BiffDatabase(QList<BiffSheet> sheets) : m_sheets(std::make_shared<QList<BiffSheet>>(std::move(sheets))) {}

    QStringList TableNames() override
    {
        QStringList names;
        for (const BiffSheet &sheet : *m_sheets)
            names.append(sheet.name);
        return names;
    }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        for (int index = 0; index < m_sheets->size(); ++index) {
            const BiffSheet &sheet = m_sheets->at(index);
            if (sheet.name != name)
                continue;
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
        throw OrvError(QStringLiteral("Brak arkusza %1").arg(name), DbNoSuchTable);
    }

private:
    std::shared_ptr<QList<BiffSheet>> m_sheets;
};

OrvError DamagedWorkbook(const QString &path, const QString &damage)
{
    return OrvError(QStringLiteral("Plik %1 jest uszkodzony: %2").arg(path, damage), DbNotThisKindOfFile);
}

// A workbook of Excel 5.0 and later: its compound file and its workbook stream are checked first
// (FreeXL reads a damaged one without a word, as a workbook with fewer sheets or a sheet without
// fields), then read through FreeXL, or, where FreeXL gives up (on a workbook with more different
// texts than it takes, among others) or misses cells, by our own reader.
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
        throw DamagedWorkbook(path, stream.damage);
    if (stream.outcome == CompoundStream::Outcome::NoSuchStream)
        throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path), DbNotThisKindOfFile);
    const BiffWorkbook formulas = ReadWorkbookStream(stream.bytes, false);
    if (!formulas.damage.isEmpty())
        throw DamagedWorkbook(path, formulas.damage);
    if (std::shared_ptr<FreeXlWorkbook> workbook = FreeXlWorkbook::Open(path, formulas.sheets))
        return std::make_unique<FreeXlDatabase>(std::move(workbook));
    return std::make_unique<BiffDatabase>(ReadWorkbookStream(stream.bytes, true).sheets);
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
    // Excel 2.1 to 4.0 wrote plain record streams. FreeXL opens a stand-alone worksheet of
    // these but drops formula results, takes error cells for yes/no values and misses Excel 2.1
    // dates, and it cannot open an Excel 4.0 workbook; our own reader reads them all.
    if (!IsPlainBiffStream(head))
        throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path), DbNotThisKindOfFile);
    // A stand-alone worksheet is named after its file, as its window in the spreadsheet was.
    return std::make_unique<BiffDatabase>(ReadPlainBiffStream(file.readAll(), QFileInfo(path).completeBaseName()));
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenExcelDatabase(name).release();
}
