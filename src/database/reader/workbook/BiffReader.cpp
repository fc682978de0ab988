#include "database/reader/workbook/BiffReader.h"

#include "database/reader/workbook/BiffDecryption.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordFields.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffTexts.h"
#include "database/reader/workbook/BiffValues.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace orv {

namespace {

enum : quint16
{
    BiffStreamGlobals = 0x0100,
    BiffStreamGlobals58 = 0x0005,
    BiffStreamWorksheet = 0x0010,
    BiffStreamChart = 0x0020,
    BiffStreamMacro = 0x0040,
};

// The kind of sheet an Excel 5.0 or later workbook lists (the others are charts and macros).
constexpr quint8 BiffListedWorksheet = 0;

class BiffStreamReader
{
public:
    // `decryptedFilePassAt`: where the FILEPASS record of a workbook stream already decrypted
    // stands, to be passed over; -1 for a stream as its file holds it.
    BiffStreamReader(const QByteArray &bytes, const QString &standAloneName, qsizetype decryptedFilePassAt = -1)
        : m_bytes(bytes), m_standAloneName(standAloneName), m_decryptedFilePassAt(decryptedFilePassAt)
    {
    }

    // A plain stream of Excel 2.1 to 4.0, or a worksheet standing alone, read from its start to
    // its final end record (that of its sheet, or of an Excel 4.0 workbook whose sheets stand
    // inside its own records), as xlrd reads it: its records run one by one to there, each of a
    // kind those versions define and of a length its kind allows, and each sheet of a workbook
    // ends where its header says. What follows the final end record is not read (web
    // applications send a line break after it).
    BiffWorkbook Read()
    {
        m_table = BiffKindTable::Old;
        qsizetype position = 0;
        while (!m_streamEnded && m_damage.isEmpty() && !m_encrypted) {
            const qsizetype start = position;
            BiffFramed record;
            QList<QByteArray> continues;
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                if (m_inSheet)
                    Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_sheet.name));
                else
                    Damage(start + 4 <= m_bytes.size() ? QStringLiteral("urywa się w połowie rekordu")
                                                       : QStringLiteral("urywa się przed swoim końcem"));
                break;
            }
            position = record.next;
            ReadRecord(record, continues);
            NoteRecord(record);
            // A sheet of an Excel 4.0 workbook is as long as its header says: one that ends
            // elsewhere took in records of the next one, or lost some to it.
            if (m_sheetFinished && m_sheetEnd >= 0 && position != m_sheetEnd)
                Damage(QStringLiteral("arkusz %1 nie kończy się tam, gdzie podaje jego nagłówek").arg(m_finishedName));
            m_sheetFinished = false;
        }
        if (!m_damage.isEmpty() && !m_encrypted && !m_unknownCodePage)
            NameTheLengthThatLedAstray();
        return Outcome();
    }

    // The workbook stream of Excel 5.0 and later, walked once from its start to the end of its
    // data: each record framed by its length, checked against the kinds of the workbook's version
    // and read where it belongs. The parts of the stream (the workbook's own records, then each
    // sheet) run one after another, each from its start record to its end record; the walk must
    // pass exactly through the start of every sheet the list names. Only zero bytes follow the
    // last part.
    BiffWorkbook ReadWorkbook()
    {
        m_strict = true;
        if (!IsStartRecord(0, BiffStreamGlobals58)) {
            Damage(QStringLiteral("brak w nim początku skoroszytu"));
            return Outcome();
        }
        // The start record of the workbook's own records gives the version of all its records:
        // Excel 95 saves the sheets of a workbook of version 0x0500 with start records that say
        // 0x0600.
        m_version = U16At(m_bytes, 4) >= 0x0600 ? 8 : 5;
        m_table = BiffKindTableOf(m_version);
        m_kinds = BiffKindSlots(m_table);
        m_inWorkbook = true;
        const qsizetype dataEnd = DataEnd();
        qsizetype position = 0;
        QList<QByteArray> continues;
        while (m_damage.isEmpty() && !m_encrypted) {
            if (m_depth == 0 && position >= dataEnd)
                break;
            // Inside a part the data end before its end record: the stream was cut short, or a
            // length took in the rest of it.
            if (m_depth > 0 && position >= dataEnd) {
                PartCutShort();
                break;
            }
            if (!AtListedStart(position))
                break;
            if (m_depth == 0 && !AtTopLevel(position))
                break;
            BiffFramed record;
            continues.clear();
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                Damage(QStringLiteral("urywa się w połowie rekordu %1").arg(Where()));
                break;
            }
            position = record.next;
            m_lastRecordEnd = position;
            WorkbookRecord(record, continues);
            NoteRecord(record);
        }
        if (m_damage.isEmpty() && !m_encrypted)
            FinishWalk();
        if (!m_damage.isEmpty() && !m_encrypted && !m_unknownCodePage)
            NameTheLengthThatLedAstray();
        return Outcome();
    }

private:
    enum class Frame
    {
        Read,
        CutOff,   // the data end before the record does
        Damaged,  // the record is of no kind, or of a length its kind never has
    };

    BiffWorkbook Outcome()
    {
        BiffWorkbook workbook;
        workbook.unusual = m_unusual;
        workbook.encrypted = m_encrypted;
        workbook.filePassAt = m_filePassAt;
        workbook.unknownCodePage = m_encrypted ? 0 : m_unknownCodePage;
        workbook.damage = m_encrypted || m_unknownCodePage ? QString() : m_damage;
        if (m_damage.isEmpty() && !m_encrypted)
            workbook.sheets = std::move(m_sheets);
        return workbook;
    }

    // Where the stream's data end: zero bytes after the last record are none (writers pad a
    // stream so).
    qsizetype DataEnd() const
    {
        qsizetype end = m_bytes.size();
        while (end > 0 && m_bytes.at(end - 1) == 0)
            --end;
        return end;
    }

    // Frames the record at `position` with the CONTINUE records after it. A record the reader
    // takes something from where it stands must be of a kind the stream's version defines, in a
    // place it may stand, of a length that kind allows, and only a kind of a variable length may
    // go on in CONTINUE records. Any other record is framed by its length alone, as writers in use
    // write records the documentation does not know and lengths it does not give: such a record
    // is damaged only when its bytes hide records of values that its length swallows or misses
    // (HidesRecords).
    Frame FrameRecord(qsizetype position, BiffFramed &record, QList<QByteArray> &continues)
    {
        if (position + 4 > m_bytes.size())
            return Frame::CutOff;
        record.start = position;
        record.id = U16At(m_bytes, position);
        record.length = U16At(m_bytes, position + 2);
        const int slot = BiffKindSlot(record.id);
        record.kind = slot >= 0 ? m_kinds[slot] : nullptr;
        // The version of a workbook of Excel 5.0 and later holds for all its records: xlrd reads
        // an older start record in it as a stream embedded in the sheet, and skips its cells.
        if (m_strict && IsOldStartRecord(record.id)) {
            Damage(QStringLiteral("rekord początku arkusza Excela 2.1–4.0 %1").arg(Where()));
            return Frame::Damaged;
        }
        record.read = ReadsRecord(record.id);
        if (record.read) {
            if (!record.kind) {
                UnknownKind(record);
                return Frame::Damaged;
            }
            if (!KindBelongsHere(*record.kind)) {
                OutOfPlace(record);
                return Frame::Damaged;
            }
        }
        bool fits = record.kind && record.kind->Allows(record.length);
        if (!fits && record.kind) {
            fits = BiffWriterLength(record.id, record.length, m_version) != nullptr;
            record.habitLength = fits;
        }
        if (record.read && !fits) {
            LengthNotOfItsKind(record);
            return Frame::Damaged;
        }
        record.unusual = !record.read && (!fits || !KindBelongsHere(*record.kind));
        record.documented = record.kind && record.kind->Fixed() ? record.kind->minLength : -1;
        qsizetype next = position + 4 + record.length;
        if (next > m_bytes.size())
            return PastTheEnd(record, record.id, record.length);
        // Excel goes on with the drawing of a sheet's next object in CONTINUE records right after
        // the end record of a chart embedded before it.
        const bool mayContinue = !record.read || (record.kind->flags & BiffMayContinue)
                                 || (record.id == BiffEof && m_depth >= 2 && m_partIsWorksheet);
        while (next + 4 <= m_bytes.size() && U16At(m_bytes, next) == BiffContinue) {
            const quint16 more = U16At(m_bytes, next + 2);
            if (!mayContinue) {
                WrongLength(record.id, record.length, Where());
                return Frame::Damaged;
            }
            // A stream that ends inside a record is damaged as such, whatever is read of it.
            if (next + 4 + more > m_bytes.size())
                return PastTheEnd(record, BiffContinue, more);
            continues.append(QByteArray::fromRawData(m_bytes.constData() + next + 4, more));
            record.lastContinue = more;
            next += 4 + more;
        }
        record.next = next;
        return Frame::Read;
    }

    // A record that ends past the stream's end: the stream was cut short, unless the record is
    // longer than any record of the version, whose length is then the damage.
    Frame PastTheEnd(const BiffFramed &record, quint16 id, int length)
    {
        // A record of a kind of one length followed there by a record: its length is the damage.
        const bool kindLeadsOn = id == record.id && record.kind && record.kind->Fixed()
                                 && StepAt(record.start + 4 + record.kind->minLength, true).plausible;
        if (kindLeadsOn || (m_version >= 5 && length > BiffMaxRecordLength(m_version))) {
            WrongLength(id, length, Where());
            return Frame::Damaged;
        }
        return Frame::CutOff;
    }

    // Whether the reader takes something from a record of kind `id` where the walk stands: the
    // start and end records, which frame the parts; in the workbook's own part the password
    // record, the code page, the date system, fonts, number and cell formats, the sheet list and
    // the shared texts; in a worksheet that is read its cells, the texts of formulas' results and
    // its size. A plain stream's own records besides.
    bool ReadsRecord(quint16 id) const
    {
        if (id == BiffBof58 || id == BiffEof || id == BiffFilePass)
            return true;
        if (!m_strict)
            return m_embedded == 0 && ReadsPlainRecord(id);
        if (m_depth != 1)
            return false;
        if (m_partGlobals) {
            switch (id) {
            case BiffCodePage:
            case BiffDateMode:
            case BiffFont:
            case BiffFormat4:
            case BiffXf58:
            case BiffBoundSheet:
                return true;
            case BiffSst:
                return m_version == 8;
            default:
                return false;
            }
        }
        if (!m_inSheet)
            return false;
        switch (id) {
        case BiffDimensions:
        case BiffDimensions2:
        case BiffNumber:
        case BiffRk:
        case BiffMulRk:
        case BiffLabel:
        case BiffRString:
        case BiffLabelSst:
        case BiffBoolErr:
        case BiffBlank:
        case BiffMulBlank:
        case BiffFormula58:
        case BiffFormula3:
        case BiffFormula4:
        case BiffString:
            return true;
        case Biff2String:
            return m_pendingString >= 0;
        default:
            return false;
        }
    }

    // The records a plain stream of Excel 2.1 to 4.0 is read by (besides its start and end
    // records): its code page, date system, number and cell formats, an Excel 4.0 workbook's list
    // and sheet headers, a sheet's size and its cells.
    bool ReadsPlainRecord(quint16 id) const
    {
        switch (id) {
        case BiffBof2:
        case BiffBof3:
        case BiffBof4:
        case BiffCodePage:
        case BiffDateMode:
        case BiffFormat23:
        case BiffFormat4:
        case BiffXf2:
        case BiffXf3:
        case BiffXf4:
        case BiffSheetHeader:
        case BiffBoundSheet:
            return true;
        default:
            break;
        }
        if (!m_inSheet)
            return false;
        switch (id) {
        case BiffDimensions2:
        case BiffDimensions:
        case Biff2Integer:
        case Biff2Number:
        case Biff2Label:
        case Biff2BoolErr:
        case Biff2Formula:
        case Biff2String:
        case BiffNumber:
        case BiffLabel:
        case BiffBoolErr:
        case BiffFormula3:
        case BiffFormula4:
        case BiffString:
        case BiffRk:
            return true;
        default:
            return false;
        }
    }

    // Whether a record of a kind the table has, of a length that kind allows, starts at `at`.
    bool RecordHeadAt(qsizetype at) const
    {
        if (at + 4 > m_bytes.size())
            return false;
        const int slot = BiffKindSlot(U16At(m_bytes, at));
        const quint16 length = U16At(m_bytes, at + 2);
        return slot >= 0 && m_kinds[slot] && m_kinds[slot]->Allows(length) && at + 4 + length <= m_bytes.size();
    }

    // Whether a record of a kind the version defines stands where it may: a record of a chart
    // among a chart's records, a record of Excel 2.1 in a later version only between a formula
    // and the text of its result, a CONTINUE record only after a record it continues, where it is
    // taken in.
    bool KindBelongsHere(const BiffKind &kind) const
    {
        if ((kind.flags & BiffChartOnly) && m_partTypes.value(m_partTypes.size() - 1) != BiffStreamChart)
            return false;
        if ((kind.flags & BiffAfterFormulaOnly) && !m_afterFormula && m_pendingString < 0)
            return false;
        return &kind != m_kinds[BiffKindSlot(BiffContinue)];
    }

    // Which record a refusal names. When the record before the one the walk stopped at is of a
    // length that its kind does not fix, or that only a writer's habit explains, or whose reading
    // did not show it whole, that length is the likely damage: the walk through it landed in the
    // middle of the next record, and read some of its bytes as a head. A head of no kind, or out
    // of its place, so names the record before it; a head of a known kind with a length it never
    // has names itself when its kind's own length leads to the head of a next record, as the
    // records of a sound stream do.

    // The walk met a record of no kind.
    void UnknownKind(const BiffFramed &record)
    {
        if (m_hasPrevious && !m_previousSure) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        Damage(QStringLiteral("rekord 0x%1 %2 jest nieznanego rodzaju").arg(Hex(record.id), Where()));
    }

    // A record of a known kind where it may not stand.
    void OutOfPlace(const BiffFramed &record)
    {
        if (m_hasPrevious && !m_previousSure) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        if (record.kind->flags & BiffChartOnly)
            Damage(QStringLiteral("rekord wykresu 0x%1 stoi poza wykresem %2").arg(Hex(record.id), Where()));
        else
            Damage(QStringLiteral("rekord 0x%1 %2 stoi nie na swoim miejscu").arg(Hex(record.id), Where()));
    }

    // A record of a known kind of a length that kind never has.
    void LengthNotOfItsKind(const BiffFramed &record)
    {
        if (m_hasPrevious && !m_previousSure && !RecordHeadAt(record.start + 4 + record.kind->minLength)) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        WrongLength(record.id, record.length, Where());
    }

    // Remembers the record just read for UnknownKind: whether its length is sure.
    // Of a record with CONTINUE records, the last of them, whose length ends it.
    void NoteRecord(const BiffFramed &record)
    {
        m_hasPrevious = true;
        m_previousId = record.lastContinue >= 0 ? quint16(BiffContinue) : record.id;
        m_previousLength = record.lastContinue >= 0 ? record.lastContinue : record.length;
        // A start record's length varies with its writer, and the walk never meets it but where
        // a part starts.
        m_previousSure = m_recordFilled || (record.id == BiffBof58 && record.lastContinue < 0)
                         || (record.lastContinue < 0 && !record.habitLength && !record.unusual && record.kind
                             && record.kind->Fixed() && record.length == record.kind->minLength);
        m_recordFilled = false;
        if (m_strict && record.id == BiffBof58 && m_depth == 1) {
            m_recentCount = 0;
            m_partWhere = Where();
        }
        BiffFramed &recent = m_recent[size_t(m_recentCount++ % qsizetype(m_recent.size()))];
        recent = record;
        recent.sure = m_previousSure;
    }

    // After damage: the earliest of the last records of the part whose length, by the records
    // its bytes hide, led the walk astray is named, rather than what the walk met after it. A run
    // of records of values goes on from where its kind or fields say it ends, or from inside it,
    // past where its length landed the walk. A record read whole by its fields, or of its kind's
    // one length, is sure.
    void NameTheLengthThatLedAstray()
    {
        const qsizetype kept = qMin<qsizetype>(m_recentCount, qsizetype(m_recent.size()));
        for (qsizetype back = kept; back > 0; --back) {
            const BiffFramed &record = m_recent[size_t((m_recentCount - back) % qsizetype(m_recent.size()))];
            if (record.sure || record.id == BiffBof58 || record.id == BiffEof)
                continue;
            if (LeadsAstray(record)) {
                const QString where = m_strict && !m_partWhere.isNull() ? m_partWhere : Where();
                m_damage = QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)").arg(Hex(record.id), where).arg(record.length);
                return;
            }
        }
    }

    bool LeadsAstray(const BiffFramed &record) const
    {
        bool landed = false;
        const qsizetype body = record.start + 4;
        if (record.documented >= 0 && body + record.documented != record.next)
            return RunGoesOn(body + record.documented, record.next, landed, true) && !landed;
        for (qsizetype at = body + (MayBeEmpty(record) ? 0 : 1); at < record.next; ++at) {
            if (RunGoesOn(at, record.next, landed, true) && !landed)
                return true;
        }
        return false;
    }

    // ---- Records outside the documentation ----

    // A record framed by its length alone that is of no kind the version defines, or of a length
    // its kind or fields never give: writers in use write such records, and their surplus hides
    // nothing. Its length is damaged when its bytes hide a run of records of values that it
    // swallows (a run that starts inside it and ends exactly where it ends), or that goes on past
    // where its length lands (a run from where its kind's own length ends, through the records
    // after it, while the walk from where its length lands meets no such records). The damage is
    // named; a sound one is noted for the survey of what writers write.
    bool UnusualRecordSound(const BiffFramed &record)
    {
        if (SwallowsRun(record) || MissesRun(record)) {
            WrongLength(record.id, record.length, Where());
            return false;
        }
        m_unusual.append({record.id, record.length, Where()});
        return true;
    }

    // One record as a run of records meets it, if it is of a kind the version defines at a length
    // that kind allows: where the next starts, whether it holds values, whether it ends a part.
    struct RunStep
    {
        bool plausible = false;
        qsizetype next = 0;
        bool values = false;
        bool end = false;
    };

    // `afterRecord`: the run has met a record before this one, which a CONTINUE record may go on
    // with. Crystal Reports' empty record, four zero bytes, is none: a run of zero bytes is no run
    // of records.
    RunStep StepAt(qsizetype at, bool afterRecord) const
    {
        RunStep step;
        if (at < 0 || at + 4 > m_bytes.size())
            return step;
        const quint16 id = U16At(m_bytes, at);
        const quint16 length = U16At(m_bytes, at + 2);
        const int slot = BiffKindSlot(id);
        const BiffKind *kind = slot >= 0 ? m_kinds[slot] : nullptr;
        if (!kind || (id == BiffContinue && !afterRecord) || (id == 0 && length == 0)
            || at + 4 + length > m_bytes.size()
            || !(kind->Allows(length) || BiffWriterLength(id, length, m_version)))
            return step;
        step.plausible = true;
        step.next = at + 4 + length;
        // A cell past the columns is no cell of a sound stream.
        step.values = BiffIsValueRecord(id, m_table)
                      && (id == BiffFormat4 || id == BiffFormat23 || id == BiffXf58 || id == BiffXf2 || id == BiffXf3
                          || id == BiffXf4 || U16At(m_bytes, at + 6) < BiffMaxColumns);
        step.end = id == BiffEof;
        return step;
    }

    // A kind that may have no data of its own hides records from its first byte on; any other,
    // and a record of no known kind, from its second.
    static bool MayBeEmpty(const BiffFramed &record) { return record.kind && record.kind->minLength == 0; }

    // Whether a run of records holding values starts inside the record's bytes and ends exactly
    // where its length does: records its length took in.
    bool SwallowsRun(const BiffFramed &record) const
    {
        const qsizetype body = record.start + 4;
        const qsizetype end = body + record.length;
        if (record.length < 4)
            return false;
        // From the end backwards: whether a run from each place lands on the end, and holds
        // values.
        std::vector<quint8> lands(size_t(record.length) + 1, 0);
        constexpr quint8 Lands = 1, Values = 2;
        lands[size_t(record.length)] = Lands;
        const bool fromFirst = MayBeEmpty(record);
        for (qsizetype at = end - 4; at >= body + (fromFirst ? 0 : 1); --at) {
            const RunStep step = StepAt(at, at > body);
            if (!step.plausible || step.next > end)
                continue;
            const quint8 after = lands[size_t(step.next - body)];
            if (after & Lands)
                lands[size_t(at - body)] = quint8(Lands | (after & Values) | (step.values ? Values : 0));
        }
        for (qsizetype at = body + (fromFirst ? 0 : 1); at < end; ++at) {
            if (lands[size_t(at - body)] == (Lands | Values))
                return true;
        }
        return false;
    }

    // Follows the records that start at `from`: true when they run plausibly to an end record,
    // or through 64 records, with a record of values among them. `landedOn`: whether the run
    // stood on `place`.
    // `anyRecords`: a run of any records (of a chart, say) will do, when only the naming of
    // damage hangs on it.
    bool RunGoesOn(qsizetype from, qsizetype place, bool &landedOn, bool anyRecords = false) const
    {
        bool values = false;
        landedOn = false;
        qsizetype at = from;
        int count = 0;
        for (; count < 64; ++count) {
            if (at == place)
                landedOn = true;
            const RunStep step = StepAt(at, count > 0);
            if (!step.plausible)
                return false;
            values = values || step.values;
            if (step.end)
                break;
            at = step.next;
        }
        return values || (anyRecords && count >= 2);
    }

    // Whether a run of records of values goes on from where the record's kind or fields say it
    // ends, passing over where its length lands the walk; or, for a record whose kind or fields
    // say nothing of its length, from a place inside it while from where its length lands none
    // goes on. Its length, grown or cut, lands the walk inside other records.
    bool MissesRun(const BiffFramed &record) const
    {
        bool landed = false;
        const qsizetype body = record.start + 4;
        if (record.documented >= 0) {
            const qsizetype end = body + record.documented;
            if (end != record.next && RunGoesOn(end, record.next, landed) && !landed)
                return true;
        }
        if (RunGoesOn(record.next, -1, landed))
            return false;
        for (qsizetype at = body + (MayBeEmpty(record) ? 0 : 1); at < record.next; ++at) {
            if (RunGoesOn(at, record.next, landed) && !landed)
                return true;
        }
        return false;
    }

    static QString Hex(quint16 id) { return QString::number(id, 16).rightJustified(4, u'0').toUpper(); }

    void WrongLength(quint16 id, int length, const QString &where)
    {
        Damage(QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)").arg(Hex(id), where).arg(length));
    }

    // Whether a start record of Excel 5.0 or later for a stream of `kind` stands at `at`.
    bool IsStartRecord(qsizetype at, quint16 kind) const
    {
        const quint16 length = U16At(m_bytes, at + 2);
        return at + 4 + 4 <= m_bytes.size() && U16At(m_bytes, at) == BiffBof58 && length >= 4
               && length <= 20 && at + 4 + length <= m_bytes.size() && U16At(m_bytes, at + 6) == kind;
    }

    // Where the record being read lies, for a reason of damage.
    QString Where() const
    {
        if (m_inSheet)
            return QStringLiteral("w arkuszu %1").arg(m_sheet.name);
        if (!m_strict || m_partGlobals)
            return QStringLiteral("w części ogólnej skoroszytu");
        if (m_depth == 0)
            return QStringLiteral("po końcu %1").arg(m_partName.isNull() ? QStringLiteral("części ogólnej skoroszytu")
                                                                          : QStringLiteral("arkusza %1").arg(m_partName));
        if (!m_partName.isNull())
            return QStringLiteral("w arkuszu %1").arg(m_partName);
        return QStringLiteral("w części skoroszytu, której nie wymienia spis arkuszy");
    }

    // Notes the first damage found; the reading stops with it.
    void Damage(const QString &reason)
    {
        if (m_damage.isEmpty())
            m_damage = reason;
    }

    static bool IsOldStartRecord(quint16 id) { return id == BiffBof2 || id == BiffBof3 || id == BiffBof4; }

    // ---- The workbook stream of Excel 5.0 and later ----

    // At the start of a sheet the list names the walk must stand exactly on its start record.
    bool AtListedStart(qsizetype position)
    {
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first < position) {
            Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku")
                       .arg(m_listed.at(m_starts.at(m_nextStart).second).name));
            return false;
        }
        m_listedHere = -1;
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first == position) {
            const ListedSheet &listed = m_listed.at(m_starts.at(m_nextStart).second);
            if (listed.type == BiffListedWorksheet) {
                if (!IsStartRecord(position, BiffStreamWorksheet)) {
                    Damage(QStringLiteral("brak początku arkusza %1").arg(listed.name));
                    return false;
                }
                m_listedHere = m_starts.at(m_nextStart).second;
            } else if (m_listedHere < 0) {
                m_listedHere = m_starts.at(m_nextStart).second;
            }
            ++m_nextStart;
        }
        if (m_listedHere >= 0 && m_depth > 0) {
            // A chart sheet of some writers has two start records and one end record; any other
            // part must have ended before the next one starts.
            if (m_partGlobals || m_partIsWorksheet) {
                PartCutShort();
                return false;
            }
            m_depth = 0;
            m_partTypes.clear();
        }
        return true;
    }

    // Between the parts of the stream only a start record may stand; after the last one, only
    // zero bytes.
    bool AtTopLevel(qsizetype position)
    {
        if (position + 4 <= m_bytes.size() && U16At(m_bytes, position) == BiffBof58)
            return true;
        if (m_nextStart >= m_starts.size())
            Damage(m_partName.isNull()
                       ? QStringLiteral("za ostatnią częścią skoroszytu stoją dane inne niż zera")
                       : QStringLiteral("za arkuszem %1, ostatnią częścią skoroszytu, stoją dane inne niż zera").arg(m_partName));
        else
            Damage(QStringLiteral("rekordy %1 nie należą do żadnej części skoroszytu").arg(Where()));
        return false;
    }

    // The data end, or the next sheet starts, before the end record of the part being walked.
    void PartCutShort()
    {
        if (m_partGlobals)
            Damage(QStringLiteral("urywa się przed końcem spisu arkuszy"));
        else if (m_partIsWorksheet)
            Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem")
                       .arg(m_partName.isNull() ? QStringLiteral("bez nazwy") : m_partName));
        else if (!m_lastWasEnd)
            Damage(m_partName.isNull() ? QStringLiteral("ostatnia część skoroszytu urywa się przed swoim końcem")
                                       : QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_partName));
        else
            m_depth = 0;  // a chart sheet of two start records and one end record, ending the stream
    }

    void FinishWalk()
    {
        if (m_nextStart < m_starts.size()) {
            const auto &[start, index] = m_starts.at(m_nextStart);
            if (start >= DataEnd())
                Damage(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(m_listed.at(index).name));
            else
                Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku").arg(m_listed.at(index).name));
            return;
        }
        // The worksheets in the order of the list.
        for (qsizetype index = 0; index < m_listed.size(); ++index) {
            if (m_listed.at(index).type != BiffListedWorksheet)
                continue;
            auto read = m_readSheets.find(index);
            if (read != m_readSheets.end())
                m_sheets.append(std::move(*read));
        }
    }

    void WorkbookRecord(BiffFramed &record, const QList<QByteArray> &continues)
    {
        const quint16 id = record.id;
        const BiffRecordData data(QByteArray::fromRawData(m_bytes.constData() + record.start + 4, record.length), continues);
        m_lastWasEnd = id == BiffEof;
        // A kind of a fixed length is framed exactly already: only the fields of the others tell
        // more. A record the reader takes nothing from whose fields do not fill it is framed by
        // its length all the same, unless it hides records.
        if (record.kind && !record.kind->Fixed()) {
            const std::optional<qsizetype> told = BiffFieldsLength(id, data, m_version);
            if (told && *told == record.length) {
                m_recordFilled = true;
            } else if (told) {
                if (record.read) {
                    WrongLength(id, record.length, Where());
                    return;
                }
                record.unusual = true;
                record.documented = *told;
            }
        }
        if ((record.unusual || record.habitLength) && !UnusualRecordSound(record))
            return;
        // The text of a formula's result follows it before the sheet ends or a chart starts.
        if (m_inSheet && m_depth == 1 && !StringResultInPlace(id))
            return;
        if (id == BiffBof58) {
            StartPart(record.start, data);
            return;
        }
        if (id == BiffEof) {
            EndPart();
            return;
        }
        const bool formula = id == BiffFormula58 || id == BiffFormula3 || id == BiffFormula4;
        if (m_depth != 1) {
            m_afterFormula = formula;
            return;  // the records of a chart embedded in a sheet
        }
        if (m_partGlobals) {
            // A workbook saved with a password to open: the data of its records are enciphered
            // (unless this is the stream decrypted).
            if (id == BiffFilePass) {
                if (record.start != m_decryptedFilePassAt) {
                    m_encrypted = true;
                    m_filePassAt = record.start;
                }
                return;
            }
            GlobalsRecord(id, data);
        } else if (m_inSheet) {
            Biff58Cell(id, data);
        }
        m_afterFormula = formula;
    }

    // A start record: of the next part of the stream at its top level, else of a chart embedded
    // in a sheet.
    void StartPart(qsizetype start, const BiffRecordData &data)
    {
        const quint16 type = data.u16(2);
        m_pendingString = -1;
        m_afterFormula = false;
        if (m_depth == 0) {
            m_depth = 1;
            m_partTypes = {type};
            m_partGlobals = start == 0;
            m_partIsWorksheet = false;
            m_partName = QString();
            if (m_partGlobals)
                return;
            if (m_listedHere >= 0) {
                const ListedSheet &listed = m_listed.at(m_listedHere);
                m_partName = listed.name;
                m_partIsWorksheet = listed.type == BiffListedWorksheet;
                if (m_partIsWorksheet)
                    StartSheet(true, listed.name);
            } else {
                // A stream no list names (some writers put one after a sheet) is walked, not read.
                m_partIsWorksheet = type == BiffStreamWorksheet;
            }
            return;
        }
        if (m_partGlobals) {
            Damage(QStringLiteral("rekord początku arkusza w części ogólnej skoroszytu"));
            return;
        }
        // A sheet holds charts embedded in it, each a stream of its own, but no stream inside
        // them.
        if (m_partIsWorksheet && m_depth >= 2) {
            Damage(QStringLiteral("rekord początku wewnątrz osadzonego wykresu %1").arg(Where()));
            return;
        }
        ++m_depth;
        m_partTypes.append(type);
    }

    void EndPart()
    {
        m_pendingString = -1;
        m_afterFormula = false;
        --m_depth;
        if (!m_partTypes.isEmpty())
            m_partTypes.removeLast();
        if (m_depth > 0)
            return;
        if (m_partGlobals) {
            FinishGlobals();
            m_partGlobals = false;
        } else if (m_inSheet) {
            m_inSheet = false;
            m_readSheets.insert(m_listedHereOfSheet, std::move(m_sheet));
            m_sheet = BiffSheet();
        }
    }

    // The end of the workbook's own records: its code page is known, and where its sheets start.
    void FinishGlobals()
    {
        m_globalsEnd = m_lastRecordEnd;
        ChooseCodePage();
        if (!m_damage.isEmpty())
            return;
        for (const auto &[number, raw] : std::as_const(m_rawFormats))
            m_formats.insert(number, Text(raw));
        m_rawFormats.clear();
        for (ListedSheet &listed : m_listed) {
            if (!listed.raw.isNull())
                listed.name = Text(listed.raw);
        }
        // A length damaged upward can take in the sheet list with the records before it.
        if (m_listed.isEmpty()) {
            Damage(QStringLiteral("nie ma w nim spisu arkuszy"));
            return;
        }
        for (qsizetype index = 0; index < m_listed.size(); ++index) {
            const ListedSheet &listed = m_listed.at(index);
            if (listed.name.isEmpty()) {
                Damage(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
                return;
            }
            if (listed.start >= quint32(m_bytes.size())) {
                Damage(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(listed.name));
                return;
            }
            if (qsizetype(listed.start) < m_globalsEnd) {
                Damage(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(listed.name));
                return;
            }
            m_starts.append({qsizetype(listed.start), index});
        }
        std::stable_sort(m_starts.begin(), m_starts.end(),
                         [](const auto &one, const auto &other) { return one.first < other.first; });
        // Two worksheets at one place would be one sheet read twice under two names.
        for (qsizetype index = 1; index < m_starts.size(); ++index) {
            const ListedSheet &one = m_listed.at(m_starts.at(index - 1).second);
            const ListedSheet &other = m_listed.at(m_starts.at(index).second);
            if (one.start == other.start && one.type == BiffListedWorksheet && other.type == BiffListedWorksheet) {
                Damage(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(other.name));
                return;
            }
        }
    }

    // The code page the texts of an Excel 5.0 workbook are in (Excel 97's are in Unicode).
    void ChooseCodePage()
    {
        if (m_version < 8)
            UseCodePage(m_texts.Chosen());
    }

    // A formula whose result is a text is followed by the record of that text, after one record
    // of the formula it shares or of the array or table it is part of, if any.
    bool StringResultInPlace(quint16 id)
    {
        if (m_pendingString < 0 || id == BiffString || id == Biff2String)
            return true;
        if (m_passedBeforeString || !IsBeforeStringResult(id)) {
            Damage(QStringLiteral("brak tekstu wyniku formuły %1").arg(Where()));
            return false;
        }
        m_passedBeforeString = true;
        return true;
    }

    // The records of the workbook's own part that values are read with.
    void GlobalsRecord(quint16 id, const BiffRecordData &data)
    {
        switch (id) {
        case BiffCodePage:
            // Texts of Excel 97 are in Unicode, whatever the record says.
            m_texts.CodePageRecord(data.u16(0));
            return;
        case BiffDateMode:
            if (data.u16(0) > 1)
                Damage(QStringLiteral("nieznany system dat %1").arg(Where()));
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFont:
            Font(data);
            return;
        case BiffFormat4:
            if (m_version == 8)
                Format8(data);
            else
                Format5(data);
            m_xfDates.clear();
            return;
        case BiffXf58:
            m_xfFormats.append(data.u16(2));
            m_xfDates.clear();
            return;
        case BiffBoundSheet:
            BoundSheet(data);
            return;
        case BiffSst:
            if (m_version == 8)
                SharedStrings(data);
            return;
        default:
            return;
        }
    }

    // A font of an Excel 5.0 workbook: the character set it names, which gives the code page of
    // a workbook without a code-page record.
    void Font(const BiffRecordData &data)
    {
        if (m_version == 5)
            m_texts.FontCharSet(data.u8(12));
    }

    // A number format of Excel 97: its number, then its text, which fills the record.
    void Format8(const BiffRecordData &data)
    {
        BiffRun run(data, 2);
        const quint16 count = run.U16();
        const QString format = run.Biff8String(count);
        if (!run.Whole())
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_recordFilled = true;
        m_formats.insert(data.u16(0), format);
    }

    // A number format of Excel 5.0: its number, then its text of a byte's length, which fills
    // the record. Its text is decoded once the workbook's code page is known.
    void Format5(const BiffRecordData &data)
    {
        if (data.size() != 3 + data.u8(2) || !data.continues().isEmpty())
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_recordFilled = true;
        m_rawFormats.append({data.u16(0), data.bytes(3, data.u8(2))});
    }

    // An entry of the sheet list of Excel 5.0 and later: where the sheet's stream starts, its
    // visibility and kind, its name, which fills the record.
    void BoundSheet(const BiffRecordData &data)
    {
        ListedSheet listed;
        listed.start = data.u32(0);
        listed.type = data.u8(5);
        bool whole = false;
        if (m_version == 8) {
            BiffRun run(data, 7);
            listed.name = run.Biff8String(data.u8(6));
            whole = run.Whole();
        } else {
            listed.raw = data.bytes(7, data.u8(6));
            listed.raw.detach();
            whole = data.size() == 7 + data.u8(6) && data.continues().isEmpty();
        }
        if (data.size() < 8 || !whole || data.u8(6) == 0)
            Damage(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
        else if (listed.type != 0 && listed.type != 1 && listed.type != 2 && listed.type != 6)
            Damage(QStringLiteral("arkusz %1 jest nieznanego rodzaju").arg(m_version == 8 ? listed.name : Text(listed.raw)));
        m_recordFilled = true;
        m_listed.append(listed);
    }

    // ---- Plain streams: Excel 2.1 to 4.0, and worksheets standing alone ----

    void ReadRecord(const BiffFramed &record, const QList<QByteArray> &continues)
    {
        const quint16 id = record.id;
        const BiffRecordData data(QByteArray::fromRawData(m_bytes.constData() + record.start + 4, record.length), continues);
        if ((record.unusual || record.habitLength) && !UnusualRecordSound(record))
            return;
        // A chart or other object embedded in a sheet is a stream of its own inside the sheet's,
        // from its start record to the next end record, as xlrd skips it.
        if (m_embedded > 0) {
            if (id == BiffEof) {
                m_embedded = 0;
                m_partTypes.removeLast();
            }
            return;
        }
        // A workbook saved with a password to open: the data of its records are enciphered.
        if (id == BiffFilePass) {
            m_encrypted = true;
            return;
        }
        if (m_inSheet && !StringResultInPlace(id))
            return;
        if (!BetweenSheetsInPlace(id))
            return;
        switch (id) {
        case BiffBof2:
        case BiffBof3:
        case BiffBof4:
        case BiffBof58:
            Bof(id, data);
            return;
        case BiffEof:
            if (m_inSheet) {
                m_finishedName = m_sheet.name;
                FinishSheet();
                m_sheetFinished = true;
                // A worksheet standing alone ends with its sheet.
                if (!m_inWorkbook)
                    m_streamEnded = true;
            } else if (m_inWorkbook) {
                // Every sheet of the workbook's list stands in it.
                if (m_sheetHeaders < m_bundleNames.size())
                    Damage(QStringLiteral("brak arkusza %1 z listy arkuszy skoroszytu").arg(m_bundleNames.at(m_sheetHeaders)));
                m_streamEnded = true;
            }
            return;
        case BiffCodePage:
            UseCodePage(data.u16(0));
            return;
        case BiffDateMode:
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFormat23:
            if (!FormatBeforeCells())
                return;
            m_formats.insert(m_formats.size(), Text(data.bytes(1, data.u8(0))));
            m_xfDates.clear();
            return;
        case BiffFormat4:
            if (!FormatBeforeCells())
                return;
            m_formats.insert(m_formats.size(), Text(data.bytes(3, data.u8(2))));
            m_xfDates.clear();
            return;
        case BiffXf3:
        case BiffXf4:
            if (!FormatBeforeCells())
                return;
            m_xfFormats.append(data.u8(1));
            m_xfDates.clear();
            return;
        case BiffXf2:
            if (!FormatBeforeCells())
                return;
            // Excel 2.1: the number format in the low bits of its third byte.
            if (m_version == 2)
                m_xfFormats.append(data.u8(2) & 0x3F);
            m_xfDates.clear();
            return;
        case BiffSheetHeader:
            // An Excel 4.0 workbook's sheet: its length from after this record, and its name,
            // which is the next of the workbook's list.
            m_pendingName = Text(data.bytes(5, data.u8(4)));
            if (m_inWorkbook && !m_inSheet) {
                if (m_pendingName != m_bundleNames.value(m_sheetHeaders++))
                    Damage(QStringLiteral("arkusz %1 nie stoi na liście arkuszy skoroszytu").arg(m_pendingName));
                m_sheetEnd = record.start + 4 + data.size() + qsizetype(data.u32(0));
            }
            return;
        case BiffBoundSheet:
            // The list of an Excel 4.0 workbook's sheets holds their names alone.
            if (m_inWorkbook && !m_inSheet)
                m_bundleNames.append(Text(data.bytes(1, data.u8(0))));
            return;
        default:
            break;
        }
        if (!m_inSheet)
            return;
        if (id == BiffDimensions2 || id == BiffDimensions) {
            Dimensions(data);
            return;
        }
        // The plain cells of Excel 2.1 and those of 3.0 and 4.0 have ids of their own, and
        // writers of each version put in cells of the other (a stream of version 3.0 or 4.0
        // with the cells of 2.1, one of 2.1 with those of 3.0). A formula and the text of its
        // result are laid out as the stream's version lays them out, whichever id they have.
        if (!OldFormulaOrString(id, data)) {
            Biff2Cell(id, data);
            Biff34Cell(id, data);
        }
    }

    // Between the sheets of an Excel 4.0 workbook stand only their headers, each followed by its
    // sheet's start record, and the workbook's end record: anything else there comes from a
    // header or sheet that a damaged length took in.
    bool BetweenSheetsInPlace(quint16 id)
    {
        const bool afterHeader = m_afterSheetHeader;
        m_afterSheetHeader = id == BiffSheetHeader;
        if (!m_inWorkbook || m_inSheet || m_sheetHeaders == 0)
            return true;
        const bool start = id == BiffBof2 || id == BiffBof3 || id == BiffBof4;
        if (id == BiffSheetHeader ? !afterHeader : id == BiffEof ? !afterHeader : start && afterHeader)
            return true;
        Damage(QStringLiteral("między arkuszami skoroszytu stoi rekord 0x%1 spoza nich").arg(Hex(id)));
        return false;
    }

    // Number formats and cell formats stand before the cells of their sheet: one after them
    // comes from damage (an id changed by a bit), and would leave the cell it was out.
    bool FormatBeforeCells()
    {
        if (m_inSheet && m_sheetHasCells) {
            Damage(QStringLiteral("format stoi po komórkach %1").arg(Where()));
            return false;
        }
        return true;
    }

    void Bof(quint16 id, const BiffRecordData &data)
    {
        m_pendingString = -1;
        const quint16 stream = data.u16(2);
        if (m_inSheet) {
            m_embedded = 1;
            m_partTypes.append(stream);
            return;
        }
        m_partTypes = {stream};
        if (id == BiffBof58) {
            // A worksheet stream on its own, as web applications write it: its records are those
            // of the version its start record gives, some of them with their own ids of
            // Excel 2.1 to 4.0.
            if (m_inWorkbook || m_sheetsStarted > 0) {
                Damage(QStringLiteral("rekord początku arkusza Excela 5.0 w arkuszu Excela 2.1–4.0"));
                return;
            }
            m_version = qMax(2, BiffStandAloneVersion(data.u16(0)));
            ++m_sheetsStarted;
            StartSheet(true, m_standAloneName);
            return;
        }
        const int version = id == BiffBof2 ? 2 : id == BiffBof3 ? 3 : 4;
        // A stream of Excel 2.1 to 4.0 starts with a worksheet, or with an Excel 4.0 workbook's
        // own records; inside the workbook stand worksheets, charts and macro sheets.
        const bool first = !m_inWorkbook && m_sheetsStarted == 0;
        const bool known = first ? stream == BiffStreamWorksheet || (version == 4 && stream == BiffStreamGlobals)
                                 : m_inWorkbook && (stream == BiffStreamWorksheet || stream == BiffStreamChart
                                                    || stream == BiffStreamMacro);
        if (!known) {
            Damage(QStringLiteral("rekord początku arkusza nieznanego rodzaju (0x%1)").arg(Hex(stream)));
            return;
        }
        m_version = version;
        // Number formats and cell formats belong to the sheet that defines them.
        m_formats.clear();
        m_xfFormats.clear();
        m_xfDates.clear();
        if (version == 4 && stream == BiffStreamGlobals) {
            m_inWorkbook = true;
            return;
        }
        ++m_sheetsStarted;
        StartSheet(stream == BiffStreamWorksheet, m_inWorkbook ? m_pendingName : m_standAloneName);
        m_pendingName.clear();
    }

    // ---- Sheets and their cells ----

    void StartSheet(bool isWorksheet, const QString &name)
    {
        m_inSheet = true;
        m_sheetIsWorksheet = isWorksheet;
        m_sheet = BiffSheet();
        m_sheet.name = name;
        m_sheetColumns = 0;
        m_sheetHasCells = false;
        m_listedHereOfSheet = m_listedHere;
    }

    void FinishSheet()
    {
        m_inSheet = false;
        if (m_sheetIsWorksheet)
            m_sheets.append(std::move(m_sheet));
        m_sheet = BiffSheet();
    }

    void Biff34Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        const int xf = data.u16(4);
        switch (id) {
        case BiffNumber:
            Put(row, column, Number(data.f64(6), xf));
            break;
        case BiffRk:
            Put(row, column, Number(BiffRkNumber(data.u32(6)), xf));
            break;
        case BiffLabel: {
            // A text longer than a record holds goes on in CONTINUE records, byte for byte.
            const std::optional<QByteArray> bytes = ContinuedText(data, 8, data.u16(6));
            if (!bytes) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(Text(*bytes)));
            break;
        }
        case BiffBoolErr:
            if (BoolErrValue(data.u8(6), data.u8(7)))
                Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6)));
            break;
        default:
            break;
        }
    }

    // The bytes of a text of `length` one-byte characters at `at` of a record, with those that go
    // on in its CONTINUE records; none unless they fill the record and its continuations exactly.
    static std::optional<QByteArray> ContinuedText(const BiffRecordData &data, int at, int length)
    {
        if (data.size() < at)
            return std::nullopt;
        QByteArray bytes = data.bytes(at, length);
        qsizetype total = data.size() - at;
        for (const QByteArray &more : data.continues()) {
            bytes += more;
            total += more.size();
        }
        if (total != length)
            return std::nullopt;
        return bytes;
    }

    // A yes/no value is 0 or 1, an error one of the error codes.
    bool BoolErrValue(quint8 value, quint8 isError)
    {
        if (isError > 1 || (isError ? !BiffIsErrorCode(value) : value > 1)) {
            Damage(QStringLiteral("nieznana wartość komórki %1").arg(Where()));
            return false;
        }
        return true;
    }

    // Excel 2.1 to 4.0: a formula under the id of any of these versions, or the text of a
    // formula's result, read by the stream's version; false for any other record.
    bool OldFormulaOrString(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        switch (id) {
        case Biff2Formula:
        case BiffFormula3:
        case BiffFormula4:
            // Excel 2.1 has three attribute bytes where the later versions have a cell format;
            // the second of them holds the number format itself.
            if (m_version == 2)
                FormulaResult(row, column, data, 7, -1, data.u8(5) & 0x3F);
            else
                FormulaResult(row, column, data, 6, data.u16(4));
            return true;
        case Biff2String:
        case BiffString:
            if (m_version == 2)
                StringResult(Text(data.bytes(1, data.u8(0))));
            else
                StringResult(Text(data.bytes(2, data.u16(0))));
            return true;
        default:
            return false;
        }
    }

    // Excel 5.0 and later: every cell, each checked against what the workbook and the sheet
    // say of themselves.
    void Biff58Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        switch (id) {
        case BiffDimensions:
        case BiffDimensions2:
            Dimensions(data);
            break;
        case BiffFormula58:
        case BiffFormula3:
        case BiffFormula4:
            // The ids of Excel 3.0 and 4.0 still serve: a workbook changed by some writers holds
            // every formula they copied under them.
            if (!InSheet(row, column))
                break;
            // The cell, its result and flags, then the formula's size and the formula. Some
            // writers give only the result, with no formula after the flags.
            if (data.size() < 16 || (data.size() >= 22 && data.size() < 22 + data.u16(20))) {
                Damage(QStringLiteral("długość formuły nie zgadza się z jej rekordem %1").arg(Where()));
                break;
            }
            FormulaResult(row, column, data, 6, data.u16(4));
            break;
        case BiffString:
        case Biff2String: {
            // The text of a formula's result, under its id of Excel 3.0 and later or that of
            // Excel 2.1, read by the workbook's version either way.
            if (id == Biff2String && m_pendingString < 0)
                break;
            QString text;
            bool whole = false;
            if (m_version == 8) {
                BiffRun run(data, 2);
                // An empty text needs no option byte.
                if (data.u16(0) == 0 && data.size() == 2 && data.continues().isEmpty()) {
                    whole = true;
                } else {
                    text = run.Characters(data.u16(0), run.U8());
                    whole = run.Whole();
                }
            } else {
                text = Text(data.bytes(2, data.u16(0)));
                whole = data.size() == 2 + data.u16(0) && data.continues().isEmpty();
            }
            if (m_pendingString >= 0 && !whole) {
                Damage(QStringLiteral("długość tekstu wyniku formuły nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = whole;
            StringResult(text);
            break;
        }
        case BiffNumber:
            if (InSheet(row, column))
                Put(row, column, Number(data.f64(6), data.u16(4)));
            break;
        case BiffRk:
            if (InSheet(row, column))
                Put(row, column, Number(BiffRkNumber(data.u32(6)), data.u16(4)));
            break;
        case BiffBoolErr:
            if (InSheet(row, column) && BoolErrValue(data.u8(6), data.u8(7)))
                Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6)));
            break;
        case BiffLabel:
        case BiffRString: {
            if (!InSheet(row, column))
                break;
            QString text;
            bool whole = false;
            if (m_version == 8) {
                BiffRun run(data, 8);
                // An empty text needs no option byte: writers leave it out.
                if (id == BiffLabel && data.u16(6) == 0 && data.size() == 8 && data.continues().isEmpty()) {
                    whole = true;
                } else {
                    text = run.Biff8String(data.u16(6));
                    // Rich text: the count of its runs and the runs.
                    if (id == BiffRString)
                        run.Skip(4 * qint64(run.U16()));
                    whole = run.Whole();
                }
            } else if (id == BiffLabel) {
                // A text longer than a record holds goes on in CONTINUE records, byte for byte.
                const std::optional<QByteArray> bytes = ContinuedText(data, 8, data.u16(6));
                whole = bytes.has_value();
                if (whole)
                    text = Text(*bytes);
            } else {
                const int length = data.u16(6);
                text = Text(data.bytes(8, length));
                const int runs = 1 + 2 * data.u8(8 + length);
                whole = data.size() == 8 + length + runs;
            }
            if (!whole) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(text));
            break;
        }
        case BiffLabelSst: {
            if (!InSheet(row, column))
                break;
            const quint32 index = data.u32(6);
            if (index >= quint32(m_sharedStrings.size())) {
                Damage(QStringLiteral("komórka %1 odwołuje się do nieistniejącego tekstu wspólnego").arg(Where()));
                break;
            }
            Put(row, column, FieldValue::fromText(m_sharedStrings.at(index)));
            break;
        }
        case BiffBlank:
            InSheet(row, column);
            break;
        case BiffMulBlank:
        case BiffMulRk: {
            // The first column, a cell format (and a packed number) for each column, the last
            // column.
            const int width = id == BiffMulRk ? 6 : 2;
            const int count = (data.size() - 6) / width;
            const int last = data.u16(data.size() - 2);
            if (data.size() < 6 + width || (data.size() - 6) % width != 0 || last != column + count - 1) {
                Damage(QStringLiteral("długość rekordu komórek nie zgadza się z ich liczbą %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            for (int index = 0; index < count && m_damage.isEmpty(); ++index) {
                const int at = 4 + index * width;
                if (InSheet(row, column + index) && id == BiffMulRk)
                    Put(row, column + index, Number(BiffRkNumber(data.u32(at + 2)), data.u16(at)));
            }
            break;
        }
        default:
            break;
        }
    }

    // The rows and columns the sheet says its cells use: the first and one past the last, and
    // two bytes that are not used, which some writers leave out. Crystal Reports' empty record of
    // Excel 2.1's id says nothing. It is only a hint, used to size the rows: writers in use get it
    // wrong (counted from 1, the last column rather than one past it, or smaller than their
    // cells), so a cell is read wherever it lies. It stands before the cells: one after them
    // (xlrd then forgets the rows read before it) comes from damage.
    void Dimensions(const BiffRecordData &data)
    {
        if (data.size() == 0)
            return;
        if (!m_sheet.rows.isEmpty()) {
            Damage(QStringLiteral("rozmiar arkusza stoi po jego komórkach %1").arg(Where()));
            return;
        }
        m_sheetColumns = qMin<int>(data.u16(m_version == 8 ? 10 : 6), BiffMaxColumns);
    }

    // Whether a cell at `row` and `column` lies within the rows and columns of the stream's
    // version (Excel 97 has 65,536 rows, the versions before it 16,384); the damage when not.
    // (A text or yes/no value in a cell format past the workbook's table of them reads in the
    // general format, as spreadsheet programs and xlrd read it; a number there is checked where
    // it is read.)
    bool InSheet(int row, int column)
    {
        if (column >= BiffMaxColumns) {
            Damage(QStringLiteral("komórka %1 leży poza kolumnami arkusza").arg(Where()));
            return false;
        }
        if (row >= (m_version == 8 ? 65536 : 16384)) {
            Damage(QStringLiteral("komórka %1 leży poza wierszami arkusza").arg(Where()));
            return false;
        }
        return true;
    }

    // The texts the cells of an Excel 97 workbook share: their total use and their number, then
    // each, to the end of the record and its continuations.
    void SharedStrings(const BiffRecordData &data)
    {
        BiffRun run(data, 8);
        const quint32 count = data.u32(4);
        // Each takes three bytes at least: a damaged count must not claim the memory.
        m_sharedStrings.reserve(qMin<qsizetype>(count, m_bytes.size() / 3));
        for (quint32 index = 0; index < count && !run.Short(); ++index) {
            const quint16 characters = run.U16();
            m_sharedStrings.append(run.Biff8String(characters));
        }
        if (data.size() < 8 || !run.Whole())
            Damage(QStringLiteral("spis tekstów wspólnych nie zgadza się ze swoim rekordem"));
        m_recordFilled = true;
    }

    void Biff2Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        // The second attribute byte holds the number format itself.
        const int format = data.u8(5) & 0x3F;
        switch (id) {
        case Biff2Integer:
            Put(row, column, NumberInFormat(data.u16(7), format));
            break;
        case Biff2Number:
            Put(row, column, NumberInFormat(data.f64(7), format));
            break;
        case Biff2Label:
            if (data.size() != 8 + data.u8(7)) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u8(7)))));
            break;
        case Biff2BoolErr:
            if (BoolErrValue(data.u8(7), data.u8(8)))
                Put(row, column, data.u8(8) ? FieldValue::null() : FieldValue::fromNumber(data.u8(7)));
            break;
        default:
            break;
        }
    }

    // A formula's last result, in the cell format `xf` (or, in Excel 2.1, the number format
    // `format`): a number, or a mark for text (in the string record that follows), a yes/no
    // value, an error, nothing, or (from Excel 97 on) an empty text.
    void FormulaResult(int row, int column, const BiffRecordData &data, int at, int xf, int format = -1)
    {
        if (data.u16(at + 6) != 0xFFFF) {
            Put(row, column, xf >= 0 ? Number(data.f64(at), xf) : NumberInFormat(data.f64(at), format));
            return;
        }
        const quint8 kind = data.u8(at);
        const quint8 value = data.u8(at + 2);
        if (kind > 3 || (kind == 1 && value > 1) || (kind == 2 && !BiffIsErrorCode(value))) {
            Damage(QStringLiteral("nieznany wynik formuły %1").arg(Where()));
            return;
        }
        switch (kind) {
        case 0:
            m_pendingString = row;
            m_pendingStringColumn = column;
            m_passedBeforeString = false;
            Put(row, column, FieldValue::null());
            break;
        case 1:
            Put(row, column, FieldValue::fromNumber(value ? 1 : 0));
            break;
        case 3:
            Put(row, column, FieldValue::fromText(QString()));
            break;
        default:
            Put(row, column, FieldValue::null());
            break;
        }
    }

    void StringResult(const QString &text)
    {
        if (m_pendingString < 0)
            return;
        Put(m_pendingString, m_pendingStringColumn, FieldValue::fromText(text));
        m_pendingString = -1;
    }

    // A number in the cell format `xf`: a date and time when the format's number format shows
    // one. A workbook holds no number that is none (NaN) or infinite, nor a number in a cell
    // format past its table of them: whether such a number is a date cannot be known (a text or
    // a yes/no value reads the same in any format, and is read).
    FieldValue Number(double number, int xf)
    {
        if (!std::isfinite(number)) {
            Damage(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(Where()));
            return FieldValue::null();
        }
        // Without a table of cell formats only the first is known, as xlrd knows it.
        if (xf >= std::max<qsizetype>(m_xfFormats.size(), 1)) {
            Damage(QStringLiteral("liczba %1 odwołuje się do nieistniejącego formatu komórki %2").arg(Where()).arg(xf));
            return FieldValue::null();
        }
        if (xf < 0 || xf >= m_xfFormats.size())
            return FieldValue::fromNumber(number);
        if (m_xfDates.size() != m_xfFormats.size()) {
            m_xfDates.resize(m_xfFormats.size());
            for (qsizetype index = 0; index < m_xfFormats.size(); ++index)
                m_xfDates[index] = IsDateFormat(m_xfFormats.at(index));
        }
        return m_xfDates.at(xf) ? ExcelDayNumberValue(number, m_dateMode1904) : FieldValue::fromNumber(number);
    }

    // A number of Excel 2.1 in the number format `format`.
    FieldValue NumberInFormat(double number, int format)
    {
        if (!std::isfinite(number)) {
            Damage(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(Where()));
            return FieldValue::null();
        }
        return IsDateFormat(format) ? ExcelDayNumberValue(number, m_dateMode1904) : FieldValue::fromNumber(number);
    }

    // Whether the number format `format` shows a date: the workbook's own format of that number,
    // else (Excel 5.0 and later) the built-in one.
    bool IsDateFormat(int format) const
    {
        const auto defined = m_formats.constFind(format);
        if (defined != m_formats.cend())
            return BiffIsDateFormat(*defined);
        return m_version >= 5 && BiffIsBuiltInDateFormat(format);
    }

    // ---- Texts ----

    // Takes the code page texts are decoded in: a code page no library here knows is said, never
    // read as another.
    void UseCodePage(int codePage)
    {
        // The reading stops as it does at damage, but the workbook is not damaged.
        if (!m_texts.Use(codePage, m_version) && m_damage.isEmpty()) {
            m_unknownCodePage = codePage;
            Damage(QStringLiteral("nieznana strona kodowa"));
        }
    }

    QString Text(const QByteArray &bytes) const { return m_texts.Decode(bytes); }

    void Put(int row, int column, const FieldValue &value)
    {
        // A cell past the version's rows or columns comes from a damaged file.
        if (!InSheet(row, column))
            return;
        m_sheetHasCells = true;
        if (m_sheet.rows.size() <= row)
            m_sheet.rows.resize(row + 1);
        QList<FieldValue> &cells = m_sheet.rows[row];
        if (cells.size() <= column) {
            // A row takes the sheet's columns at once rather than growing cell by cell (but no
            // more than a few past its first cell: a damaged sheet must not claim the memory).
            if (cells.isEmpty() && m_sheetColumns > 0)
                cells.reserve(qBound(column + 1, m_sheetColumns, column + 16));
            cells.resize(column + 1);
        }
        cells[column] = value;
        if (m_sheet.lastCellRow.size() <= column)
            m_sheet.lastCellRow.resize(column + 1, -1);
        m_sheet.lastCellRow[column] = qMax(m_sheet.lastCellRow[column], row);
    }

    // A sheet of an Excel 5.0 or later workbook as its list gives it: where its stream starts,
    // what kind of sheet it is, its name (in Excel 5.0 its bytes, decoded at the end of the
    // workbook's own records).
    struct ListedSheet
    {
        quint32 start = 0;
        quint8 type = 0;
        QString name;
        QByteArray raw;
    };

    const QByteArray &m_bytes;
    QString m_standAloneName;
    // Excel 5.0 and later: what contradicts the workbook's structure is damage.
    bool m_strict = false;
    BiffKindTable m_table = BiffKindTable::Old;
    // The kinds of `m_table` by BiffKindSlot.
    const BiffKind *const *m_kinds = BiffKindSlots(BiffKindTable::Old);
    QString m_damage;
    // The code page of the texts when no library here decodes it.
    int m_unknownCodePage = 0;
    // The workbook is saved with a password to open, and where its FILEPASS record stands.
    bool m_encrypted = false;
    qsizetype m_filePassAt = -1;
    // The FILEPASS record of a stream decrypted already.
    qsizetype m_decryptedFilePassAt = -1;

    // The records outside the documentation the walk framed by their length.
    QList<BiffUnusualRecord> m_unusual;
    // The last records the walk framed in the part being walked (a ring), and where that part
    // stands, for naming the record whose length led the walk astray.
    std::array<BiffFramed, 32> m_recent;
    qsizetype m_recentCount = 0;
    QString m_partWhere;
    // The record before the one being framed, for naming the damaged record.
    bool m_hasPrevious = false;
    quint16 m_previousId = 0;
    quint16 m_previousLength = 0;
    bool m_previousSure = false;
    // The record being read was read whole by its fields, which fill it exactly.
    bool m_recordFilled = false;
    qsizetype m_lastRecordEnd = 0;

    // The walk of a workbook stream: how many start records of the part being walked are open
    // (0 between parts), their stream types, whether the part is the workbook's own records or
    // a worksheet, its name from the list, and whether the last record was an end record.
    int m_depth = 0;
    QList<quint16> m_partTypes;
    bool m_partGlobals = false;
    bool m_partIsWorksheet = false;
    QString m_partName;
    bool m_lastWasEnd = false;
    // The list's sheets by where they start, the first not passed yet, and the sheet (its place
    // in the list) whose start the walk stands on.
    QList<std::pair<qsizetype, qsizetype>> m_starts;
    qsizetype m_nextStart = 0;
    qsizetype m_listedHere = -1;
    qsizetype m_listedHereOfSheet = -1;
    QHash<qsizetype, BiffSheet> m_readSheets;
    // The last record was a formula, which a record of Excel 2.1's array or table may follow.
    bool m_afterFormula = false;

    // Where the workbook's own records end.
    qsizetype m_globalsEnd = 0;
    // A plain stream: its final end record has been read.
    bool m_streamEnded = false;
    // An Excel 4.0 workbook: the names of its list, the sheet headers read, where the current
    // sheet ends by its header, and whether a sheet (of that name) has just ended.
    QStringList m_bundleNames;
    qsizetype m_sheetHeaders = 0;
    qsizetype m_sheetEnd = -1;
    bool m_sheetFinished = false;
    QString m_finishedName;
    bool m_afterSheetHeader = false;
    QList<ListedSheet> m_listed;
    QStringList m_sharedStrings;
    QList<BiffSheet> m_sheets;
    BiffSheet m_sheet;
    // The columns the current sheet says it uses, a hint for the length of its rows.
    int m_sheetColumns = 0;
    bool m_sheetHasCells = false;
    bool m_inSheet = false;
    bool m_inWorkbook = false;
    bool m_sheetIsWorksheet = false;
    qsizetype m_sheetsStarted = 0;
    int m_version = 4;
    BiffTexts m_texts;
    bool m_dateMode1904 = false;
    // Number formats by their number: in Excel 2.1 to 4.0 their place in the sheet, from
    // Excel 5.0 on the number each record gives; those of Excel 5.0 as their bytes until the
    // workbook's code page is known.
    QHash<int, QString> m_formats;
    QList<std::pair<int, QByteArray>> m_rawFormats;
    QList<int> m_xfFormats;
    // Whether each cell format shows dates, worked out at its first number.
    QList<bool> m_xfDates;
    QString m_pendingName;
    // A stream embedded in a sheet of a plain stream (a chart) is being skipped, to the next
    // end record.
    int m_embedded = 0;
    int m_pendingString = -1;
    int m_pendingStringColumn = 0;
    // Whether the one record that may stand between a formula and the text of its result has
    // been passed.
    bool m_passedBeforeString = false;
};

} // namespace

BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream)
{
    BiffWorkbook workbook = BiffStreamReader(workbookStream, QString()).ReadWorkbook();
    if (!workbook.encrypted)
        return workbook;
    // Encrypted under the built-in password, the workbook is read decrypted, as spreadsheet
    // programs open it; under any other it stays unread.
    const std::optional<QByteArray> decrypted = DecryptWorkbookWithDefaultPassword(workbookStream, workbook.filePassAt);
    if (!decrypted)
        return workbook;
    return BiffStreamReader(*decrypted, QString(), workbook.filePassAt).ReadWorkbook();
}

bool IsPlainBiffStream(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return false;
    const quint16 id = U16At(bytes, 0);
    if (id == BiffBof58)
        return bytes.size() >= 8 && U16At(bytes, 6) == BiffStreamWorksheet
               && BiffStandAloneVersion(U16At(bytes, 4)) != 0;
    if (id != BiffBof2 && id != BiffBof3 && id != BiffBof4)
        return false;
    // A chart or a macro sheet of those versions is a file of its own, and no worksheet.
    const quint16 stream = bytes.size() >= 8 ? U16At(bytes, 6) : 0;
    return stream != BiffStreamChart && stream != BiffStreamMacro;
}

bool IsBareWorkbookStream(const QByteArray &bytes)
{
    const quint16 version = bytes.size() >= 8 ? U16At(bytes, 4) : 0;
    return bytes.size() >= 8 && U16At(bytes, 0) == BiffBof58
           && U16At(bytes, 6) == BiffStreamGlobals58 && (version == 0x0500 || version == 0x0600);
}

BiffWorkbook ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName)
{
    if (!IsPlainBiffStream(bytes))
        throw OrvError(QStringLiteral("To nie jest arkusz programu Excel"), DbNotThisKindOfFile);
    return BiffStreamReader(bytes, standAloneName).Read();
}

} // namespace orv
