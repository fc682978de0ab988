#pragma once

#include "database/reader/workbook/BiffDamage.h"
#include "database/reader/workbook/BiffReader.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffTexts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The reading of the records the walk of a workbook's stream hands on (BiffWalk.h), each where it
// stands: the workbook's own records (code page, date system, fonts, number and cell formats, the
// sheet list, the shared texts), and the cells of every version with the texts of their formulas'
// results. Private to this folder.
namespace orv {

// The kinds of sheet an Excel 5.0 or later workbook lists (the others are macro sheets and
// Visual Basic modules).
constexpr quint8 BiffListedWorksheet = 0;
constexpr quint8 BiffListedChart = 2;

// It keeps what the records read so far say (the formats, the texts, the sheet being read) and
// notes the damage it finds in the walk's BiffDamage, which it references, with where the record
// stands; the walk, which owns it, hands it the records the table of roles (BiffRecordRoles.h)
// has it read.
class BiffRecordReader
{
public:
    // A sheet of an Excel 5.0 or later workbook as its list gives it: where its stream starts,
    // what kind of sheet it is, and its name (in Excel 5.0 its bytes, decoded at the end of the
    // workbook's own records).
    struct ListedSheet
    {
        quint32 start = 0;
        quint8 type = 0;
        QString name;
        QByteArray raw;
    };

    // `streamSize`: the length of the stream, which no count its records give can outgrow.
    BiffRecordReader(BiffDamage &damage, qsizetype streamSize) : m_damage(damage), m_streamSize(streamSize) {}

    // The version the records are read in: 2 to 4 (and 0, a worksheet standing alone of no
    // version), 5 or 8.
    int Version() const { return m_version; }
    void UseVersion(int version) { m_version = version; }

    // ---- The workbook stream of Excel 5.0 and later ----

    // The start record of the workbook's own part: Gnumeric's Excel 5.0/95 writer marks it.
    void GlobalsStart(const BiffRecordData &data);
    void GlobalsRecord(quint16 id, const BiffRecordData &data);
    void FinishGlobals();
    const QList<ListedSheet> &Listed() const { return m_listed; }
    // Sets an entry of the list right, where a writer's habit lists a sheet wrongly.
    void SetListed(qsizetype index, quint32 start, quint8 type)
    {
        m_listed[index].start = start;
        m_listed[index].type = type;
    }
    // Reads an entry's name otherwise, where a writer's habit writes it so.
    void SetListedName(qsizetype index, const QString &name) { m_listed[index].name = name; }
    void Biff58Cell(quint16 id, const BiffRecordData &data);

    // ---- Plain streams: Excel 2.1 to 4.0, and worksheets standing alone ----

    void PlainRecord(quint16 id, const BiffRecordData &data);
    void ForgetFormats();

    // ---- Sheets, and the texts of formulas' results ----

    void StartSheet(const QString &name);
    // The sheet read, handed over; `writtenByRubySpreadsheet`: it is an Excel 97 sheet that
    // ruby-spreadsheet wrote again (BiffSheetWrittenByRubySpreadsheet), whose numbers may name a
    // cell format past the table (Number).
    BiffSheet FinishSheet(bool writtenByRubySpreadsheet = false);
    // A number of the sheet being read names a cell format past the table: the sheet is damaged
    // unless ruby-spreadsheet wrote it (FinishSheet).
    bool NumberPastTheTable() const { return !m_numberPastTheTable.isNull(); }
    // A sheet is being read: started, and not finished yet.
    bool SheetOpen() const { return m_inSheet; }
    const QString &SheetName() const { return m_sheet.name; }
    // A formula whose result is a text waits for the record of that text.
    bool AwaitsStringResult() const { return m_pendingString >= 0; }
    void ForgetStringResult() { m_pendingString = -1; }
    bool StringResultInPlace(quint16 id)
    {
        // Asked of every record of a sheet: the common case without a call.
        return m_pendingString < 0 || id == BiffString || id == Biff2String || BeforeStringResult(id);
    }

    // Whether the record just read was read whole by its fields, which fill it exactly; asked
    // once for each record.
    bool TakeRecordFilled()
    {
        const bool filled = m_recordFilled;
        m_recordFilled = false;
        return filled;
    }

    // ---- Texts ----

    void UseCodePage(int codePage);
    // The number formats read, by their numbers, handed over once the stream is read.
    QHash<int, QString> TakeNumberFormats() { return std::move(m_formats); }
    // The code page of the texts when no library here decodes it (0 for one that is known).
    int UnknownCodePage() const { return m_unknownCodePage; }
    // The text `bytes` of the record `id` hold in the workbook's code page; the damage when they
    // hold none (BiffTexts::Decode), naming the record and where it stands.
    QString Text(quint16 id, const QByteArray &bytes) const;

private:
    // A record between a formula and the text of its result: the one record of the formula it
    // shares, or of the array or table it is part of, may stand there.
    bool BeforeStringResult(quint16 id);

    void ChooseCodePage();
    Q_DECL_COLD_FUNCTION void NoteNoText(quint16 id, BiffTexts::Fault fault) const;
    void Font(const BiffRecordData &data);
    void Format8(const BiffRecordData &data);
    void Format5(const BiffRecordData &data);
    void BoundSheet(const BiffRecordData &data);
    void SharedStrings(const BiffRecordData &data);
    bool FormatBeforeCells();
    void Biff2Cell(quint16 id, const BiffRecordData &data);
    void Biff34Cell(quint16 id, const BiffRecordData &data);
    bool OldFormulaOrString(quint16 id, const BiffRecordData &data);
    static std::optional<QByteArray> ContinuedText(const BiffRecordData &data, int at, int length);
    bool BoolErrValue(quint8 value, quint8 isError);
    void Dimensions(const BiffRecordData &data);
    bool InSheet(int row, int column);
    void FormulaResult(int row, int column, const BiffRecordData &data, int at, int xf, int format = -1);
    void StringResult(const QString &text);
    FieldValue Number(double number, int xf);
    FieldValue NumberOutsideTheTable(double number, int xf);
    FieldValue NumberInFormat(double number, int format);
    // What a number format shows of a number: the number itself, a date (and its time) or a time
    // alone.
    enum class Shown : quint8 { Number, Date, Time };
    Shown ShownByFormat(int format) const;
    // Forgets what the formats were worked out to show, once a format is added or taken away.
    void ForgetShown()
    {
        m_xfShown.clear();
        m_formatShown.clear();
    }
    FieldValue ValueShown(double number, Shown shown) const;
    void Put(int row, int column, const FieldValue &value);

    BiffDamage &m_damage;
    qsizetype m_streamSize = 0;
    int m_version = 4;
    // The record being read was read whole by its fields, which fill it exactly.
    bool m_recordFilled = false;
    // The code page of the texts when no library here decodes it.
    int m_unknownCodePage = 0;
    BiffTexts m_texts;
    // Gnumeric's marks in every Excel 5.0/95 stream it writes (see ChooseCodePage): its build and
    // year in the start record of the workbook's own part, and a user's-name record of 31 bytes.
    bool m_gnumericStart = false;
    bool m_gnumericUser = false;
    bool m_dateMode1904 = false;
    // Number formats by their number: in Excel 2.1 to 4.0 their place in the sheet, from
    // Excel 5.0 on the number each record gives; those of Excel 5.0 as their bytes until the
    // workbook's code page is known.
    QHash<int, QString> m_formats;
    QList<std::pair<int, QByteArray>> m_rawFormats;
    QList<int> m_xfFormats;
    // What each cell format shows of a number, worked out at its first number; in Excel 2.1,
    // whose cells name number formats themselves, what each number format shows.
    QList<Shown> m_xfShown;
    QHash<int, Shown> m_formatShown;
    QList<ListedSheet> m_listed;
    QStringList m_sharedStrings;
    BiffSheet m_sheet;
    bool m_inSheet = false;
    // The columns the current sheet says it uses, a hint for the length of its rows.
    int m_sheetColumns = 0;
    bool m_sheetHasCells = false;
    // Why the current sheet is damaged unless it is one ruby-spreadsheet changed: the first of its
    // numbers that names a cell format past the table (null for none).
    QString m_numberPastTheTable;
    int m_pendingString = -1;
    int m_pendingStringColumn = 0;
    // Whether the one record that may stand between a formula and the text of its result has
    // been passed.
    bool m_passedBeforeString = false;
};

} // namespace orv
