#include "database/reader/BackendModule.h"

#include "database/common/ForwardRecordset.h"
#include "database/reader/BiffReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>

namespace orv {

namespace {

struct GsfObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfHandle = std::unique_ptr<T, GsfObjectRelease>;

// The bytes of one stream of a compound file (the container of Excel 5.0 and later workbooks),
// found by the first of `names` that the file holds, compared without case. Empty when the file
// is no compound file, is damaged, or holds none of them.
QByteArray ReadCompoundStream(const QString &path, const QStringList &names)
{
    // The library keeps a table of its object types, made once for the whole run.
    static const bool gsfReady = [] {
        gsf_init();
        return true;
    }();
    (void)gsfReady;
    GError *error = nullptr;
    GsfHandle<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    g_clear_error(&error);
    if (!file)
        return {};
    GsfHandle<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
    g_clear_error(&error);
    if (!container)
        return {};
    const int count = gsf_infile_num_children(container.get());
    for (const QString &wanted : names) {
        for (int index = 0; index < count; ++index) {
            const char *name = gsf_infile_name_by_index(container.get(), index);
            if (!name || QString::fromUtf8(name).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            GsfHandle<GsfInput> stream(gsf_infile_child_by_index(container.get(), index));
            if (!stream)
                return {};
            // A stream is made of the file's own sectors: a size past the file's is a damaged
            // directory, not a reason to claim that much memory.
            const gsf_off_t size = gsf_input_size(stream.get());
            if (size <= 0 || size > gsf_input_size(file.get()))
                return {};
            QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8 *>(bytes.data())))
                return {};
            return bytes;
        }
    }
    return {};
}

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
    explicit FreeXlWorkbook(const QString &path)
    {
        const int status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (status != FREEXL_OK) {
            if (m_handle)
                freexl_close(m_handle);
            m_handle = nullptr;
            throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path),
                           status == FREEXL_FILE_NOT_FOUND ? DbCannotOpenFile : DbNotThisKindOfFile);
        }
        unsigned int dateMode = FREEXL_BIFF_DATEMODE_1900;
        if (freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &dateMode) == FREEXL_OK)
            m_dateMode1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
        // Excel 97 and later call the stream "Workbook", Excel 5.0 and 95 "Book".
        const QList<BiffSheet> formulaSheets = ReadWorkbookFormulaResults(
            ReadCompoundStream(path, {QStringLiteral("Workbook"), QStringLiteral("Book")}));
        for (const QString &name : SheetNames()) {
            const auto sheet = std::find_if(formulaSheets.cbegin(), formulaSheets.cend(),
                                            [&name](const BiffSheet &s) { return s.name == name; });
            m_formulaResults.append(sheet != formulaSheets.cend() ? *sheet : BiffSheet());
        }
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

    const void *m_handle = nullptr;
    bool m_dateMode1904 = false;
    // The formula results of each sheet of SheetNames().
    QList<BiffSheet> m_formulaResults;
};

class FreeXlDatabase : public Database
{
public:
    explicit FreeXlDatabase(const QString &path) : m_workbook(std::make_shared<FreeXlWorkbook>(path)) {}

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

// A plain Excel 2.1 to 4.0 stream, read whole by our own reader.
class PlainBiffDatabase : public Database
{
public:
    explicit PlainBiffDatabase(QList<BiffSheet> sheets) : m_sheets(std::make_shared<QList<BiffSheet>>(std::move(sheets))) {}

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

std::unique_ptr<Database> OpenExcelDatabase(const QString &path)
{
    RequireRegularFile(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
    static const QByteArray compoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const QByteArray head = file.peek(8);
    if (head == compoundSignature) {
        file.close();
        return std::make_unique<FreeXlDatabase>(path);
    }
    // Excel 2.1 to 4.0 wrote plain record streams. FreeXL opens a stand-alone worksheet of
    // these but drops formula results, takes error cells for yes/no values and misses Excel 2.1
    // dates, and it cannot open an Excel 4.0 workbook; our own reader reads them all.
    if (!IsPlainBiffStream(head))
        throw OrvError(QStringLiteral("To nie jest skoroszyt programu Excel: %1").arg(path), DbNotThisKindOfFile);
    // A stand-alone worksheet is named after its file, as its window in the spreadsheet was.
    return std::make_unique<PlainBiffDatabase>(ReadPlainBiffStream(file.readAll(), QFileInfo(path).completeBaseName()));
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenExcelDatabase(name).release();
}
