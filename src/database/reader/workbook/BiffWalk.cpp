#include "database/reader/workbook/BiffWalk.h"

#include "database/reader/workbook/BiffDamage.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordFields.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffRecordChecks.h"
#include "database/reader/workbook/BiffRecordReader.h"
#include "database/reader/workbook/BiffRecordRoles.h"
#include "database/reader/workbook/BiffRecordTrail.h"
#include "database/reader/workbook/BiffSheetNames.h"
#include "database/reader/workbook/BiffSheetParts.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace orv {

namespace {

// The walk of one stream, once: it frames each record where it stands and hands the records it
// reads on to the reading. It references the stream's bytes, which outlive it, and owns the
// reading, the damage found and the trail of the records framed.
class BiffWalk final : private BiffPlace
{
public:
    // `decryptedFilePassAt`: where the FILEPASS record of a workbook stream already decrypted
    // stands, to be passed over; -1 for a stream as its file holds it.
    // `placing`: where the sheets a workbook stream lists start, where an earlier walk found it
    // (DeletionPlacing); else the walk finds it once the workbook's own records are read.
    BiffWalk(const QByteArray &bytes, const QString &standAloneName, qsizetype decryptedFilePassAt = -1,
             std::optional<BiffSheetPlacing> placing = std::nullopt)
        : m_bytes(bytes), m_standAloneName(standAloneName), m_decryptedFilePassAt(decryptedFilePassAt),
          m_reader(m_damage, bytes.size()), m_givenPlacing(std::move(placing))
    {
    }

    // Where the sheets of ruby-spreadsheet's copy from which sheets were deleted start, found only
    // once the walk met a part no entry names, the list's own places standing on other parts: the
    // stream is to be walked again so placed.
    const std::optional<BiffSheetPlacing> &DeletionPlacing() const { return m_deletionPlacing; }

    // A plain stream of Excel 2.1 to 4.0, or a worksheet standing alone, read from its start to
    // its final end record (that of its sheet, or of an Excel 4.0 workbook whose sheets stand
    // inside its own records), as xlrd reads it: its records run one by one to there, each one
    // the reader reads or checks held to its kind (BiffRecordRoles.h) and any other framed by its
    // length, and each sheet of a workbook ends where its header says. What follows the final end record is not read (web
    // applications send a line break after it).
    BiffWorkbook Read()
    {
        m_table = BiffKindTable::Old;
        qsizetype position = 0;
        while (!m_streamEnded && !m_damage.Found() && !m_encrypted) {
            const qsizetype start = position;
            BiffFramed record;
            QList<QByteArray> continues;
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                if (m_reader.SheetOpen())
                    m_damage.Note(QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_reader.SheetName()));
                else
                    m_damage.Note(start + 4 <= m_bytes.size() ? QStringLiteral("urywa się w połowie rekordu")
                                                              : QStringLiteral("urywa się przed swoim końcem"));
                break;
            }
            position = record.next;
            ReadRecord(record, continues);
            NoteRecord(record);
            // A sheet of an Excel 4.0 workbook is as long as its header says: one that ends
            // elsewhere took in records of the next one, or lost some to it.
            if (m_sheetFinished && m_sheetEnd >= 0 && position != m_sheetEnd)
                m_damage.Note(QStringLiteral("arkusz %1 nie kończy się tam, gdzie podaje jego nagłówek").arg(m_finishedName));
            m_sheetFinished = false;
        }
        if (m_damage.Found() && !m_encrypted && !m_reader.UnknownCodePage() && !m_namedForGood)
            m_trail.NameTheLengthThatLedAstray(Runs());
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
        if (!BiffStartRecordAt(m_bytes, 0, BiffStreamGlobals58)) {
            m_damage.Note(QStringLiteral("brak w nim początku skoroszytu"));
            return Outcome();
        }
        // The start record of the workbook's own records gives the version of all its records:
        // Excel 95 saves the sheets of a workbook of version 0x0500 with start records that say
        // 0x0600.
        UseVersion(U16At(m_bytes, 4) >= 0x0600 ? 8 : 5);
        m_table = BiffKindTableOf(m_reader.Version());
        m_kinds = BiffKindSlots(m_table);
        m_inWorkbook = true;
        const qsizetype dataEnd = DataEnd();
        qsizetype position = 0;
        QList<QByteArray> continues;
        // One frame for every record (FrameRecord sets each of its fields but the last CONTINUE
        // record's length): the walk frames every record of the stream.
        BiffFramed record;
        while (!m_damage.Found() && !m_encrypted) {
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
            record.lastContinue = -1;
            continues.clear();
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                m_damage.Note(QStringLiteral("urywa się w połowie rekordu %1").arg(Where()));
                break;
            }
            position = record.next;
            m_lastRecordEnd = position;
            WorkbookRecord(record, continues);
            NoteRecord(record);
        }
        if (!m_damage.Found() && !m_encrypted)
            FinishWalk();
        if (m_damage.Found() && !m_encrypted && !m_reader.UnknownCodePage() && !m_deletedSheetUnknown && !m_namedForGood)
            m_trail.NameTheLengthThatLedAstray(Runs());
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
        workbook.encrypted = m_encrypted;
        workbook.filePassAt = m_filePassAt;
        workbook.unknownCodePage = m_encrypted ? 0 : m_reader.UnknownCodePage();
        workbook.damage = m_encrypted || m_reader.UnknownCodePage() ? QString() : m_damage.Reason();
        if (!m_damage.Found() && !m_encrypted) {
            workbook.sheets = std::move(m_sheets);
            workbook.numberFormats = m_reader.TakeNumberFormats();
        }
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
    // go on in CONTINUE records. Any other record is framed by its length alone (BiffRecordRoles.h),
    // as writers in use write records the documentation does not know and lengths it does not
    // give; one the reference reader parses is checked as it checks it once it is framed.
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
        if (m_strict && !record.kind && IsOldStartRecord(record.id)) {
            m_damage.Note(QStringLiteral("rekord początku arkusza Excela 2.1–4.0 %1").arg(Where()));
            return Frame::Damaged;
        }
        const BiffRole role = RoleOf(record.id);
        record.read = role == BiffRole::Read;
        record.check = role == BiffRole::Check;
        if (record.read) {
            if (!record.kind) {
                m_trail.UnknownKind(record, Runs());
                return Frame::Damaged;
            }
            if (!KindBelongsHere(*record.kind)) {
                m_trail.OutOfPlace(record, Runs());
                return Frame::Damaged;
            }
        }
        if (record.read && !record.kind->Allows(record.length)
            && !BiffWriterLength(record.id, record.length, m_reader.Version())) {
            m_trail.LengthNotOfItsKind(record, Runs());
            return Frame::Damaged;
        }
        qsizetype next = position + 4 + record.length;
        if (next > m_bytes.size())
            return PastTheEnd(record, record.id, record.length);
        while (next + 4 <= m_bytes.size() && U16At(m_bytes, next) == BiffContinue) {
            const quint16 more = U16At(m_bytes, next + 2);
            // Excel goes on with the drawing of a sheet's next object in CONTINUE records right
            // after the end record of a chart embedded before it.
            const bool mayContinue = !record.read || (record.kind->flags & BiffMayContinue)
                                     || (record.id == BiffEof && m_depth >= 2 && m_partIsWorksheet);
            if (!mayContinue) {
                m_damage.WrongLength(record.id, record.length);
                NameThePreviousLeadingHere(record.start);
                return Frame::Damaged;
            }
            // A stream that ends inside a record is damaged as such, whatever is read of it.
            if (next + 4 + more > m_bytes.size())
                return PastTheEnd(record, BiffContinue, more);
            // Only a record that is read or checked reads its CONTINUE records: one framed by its
            // length keeps nothing of them, however many follow it.
            if (record.read || record.check)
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
                                 && Runs().StepAt(record.start + 4 + record.kind->minLength, true).plausible;
        if (kindLeadsOn || (m_reader.Version() >= 5 && length > BiffMaxRecordLength(m_reader.Version()))) {
            m_damage.WrongLength(id, length);
            if (id == record.id)
                NameThePreviousLeadingHere(record.start);
            return Frame::Damaged;
        }
        return Frame::CutOff;
    }

    // Where the walk stands, as the roles of records tell places apart: the workbook's own part
    // (a plain stream's records outside its sheets), the top level of a worksheet that is read, or
    // elsewhere (a chart embedded in a sheet, a sheet that is not read, between parts).
    BiffPart Part() const
    {
        if (m_strict) {
            if (m_depth != 1)
                return BiffPart::Other;
            return m_partGlobals ? BiffPart::Globals : m_reader.SheetOpen() ? BiffPart::Sheet : BiffPart::Other;
        }
        if (m_embedded > 0)
            return BiffPart::Other;
        return m_reader.SheetOpen() ? BiffPart::Sheet : BiffPart::Globals;
    }

    // What the reader does with a record of kind `id` where the walk stands (BiffRecordRoles.h).
    BiffRole RoleOf(quint16 id) const
    {
        const BiffRole role = BiffRoleOf(id, Part(), m_reader.Version());
        if (role == BiffRole::ReadAsResultText)
            return m_reader.AwaitsStringResult() ? BiffRole::Read : BiffRole::Frame;
        return role;
    }

    // The checks of a record the reference reader parses, where it stands: a record awaited at
    // the top level of a worksheet that is read must come next there, and a record of the role
    // Check is checked. False when the record is damaged.
    bool Checked(const BiffFramed &record, const BiffRecordData &data)
    {
        if (m_checks.Awaits() && Part() == BiffPart::Sheet)
            return m_checks.Awaited(record.id, data);
        if (!record.check || m_checks.Check(record.id, data, Part() == BiffPart::Globals))
            return true;
        NameTheFailedRecord(record, data);
        return false;
    }

    // Which record a failed check names, off the walk's path through sound records.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void NameTheFailedRecord(const BiffFramed &record, const BiffRecordData &data)
    {
        // A hyperlink's tool tip repeats its own id first: a head of one that does not is no
        // record of the file but bytes inside another, read as a head where the length of the
        // record before it, damaged, led the walk. A record that stands where it may not lost
        // what it relies on to a length before it, which the trail names when its bytes show
        // it (records held whole, or runs of records past where it landed the walk). Any other
        // record that fails its check is the damaged one, unless the record before it is not of
        // the length its kind or fields give it and records run on from that length, or from
        // within the head, past it: the head is then bytes of the records after that one. A
        // record whose length nothing tells (a drawing) is not judged by what its bytes look like
        // inside.
        if (record.id == BiffHyperlinkTip && data.u16(0) != BiffHyperlinkTip)
            m_trail.NameThePreviousIfUnsure(Runs());
        else if (m_checks.FailedByPlace())
            m_trail.NameTheNearestHoldingRecords(Runs());
        else if (!m_trail.NameThePreviousLeadingTo(record.start, Runs()))
            m_trail.Settle();
    }

    // The head at `at` the walk stopped at may be no record of the file but bytes of the records
    // after the one before it, whose length led the walk there: that one is then named.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void NameThePreviousLeadingHere(qsizetype at)
    {
        m_trail.NameThePreviousLeadingTo(at, Runs());
    }

    // Whether a record of a kind the version defines stands where it may: a record of a chart
    // among a chart's records, a record of Excel 2.1 in a later version only between a formula
    // and the text of its result, a CONTINUE record only after a record it continues, where it is
    // taken in.
    bool KindBelongsHere(const BiffKind &kind) const
    {
        if ((kind.flags & BiffChartOnly) && m_partTypes.value(m_partTypes.size() - 1) != BiffStreamChart)
            return false;
        if ((kind.flags & BiffAfterFormulaOnly) && !m_afterFormula && !m_reader.AwaitsStringResult())
            return false;
        return &kind != m_kinds[BiffKindSlot(BiffContinue)];
    }

    // Remembers the record just read, with whether its reading read it whole by its fields.
    void NoteRecord(const BiffFramed &record)
    {
        m_trail.Note(record, m_reader.TakeRecordFilled());
    }

    // Where the record being read lies, for a reason of damage.
    QString Where() const override
    {
        if (m_reader.SheetOpen())
            return QStringLiteral("w arkuszu %1").arg(m_reader.SheetName());
        if (!m_strict || m_partGlobals)
            return InGlobals();
        if (m_depth == 0)
            return QStringLiteral("po końcu %1").arg(m_partName.isNull() ? QStringLiteral("części ogólnej skoroszytu")
                                                                          : QStringLiteral("arkusza %1").arg(m_partName));
        if (!m_partName.isNull())
            return QStringLiteral("w arkuszu %1").arg(m_partName);
        return QStringLiteral("w części skoroszytu, której nie wymienia spis arkuszy");
    }

    static QString InGlobals() { return QStringLiteral("w części ogólnej skoroszytu"); }

    // The version the records are read and checked in.
    void UseVersion(int version)
    {
        m_reader.UseVersion(version);
        m_checks.UseVersion(m_reader.Version());
    }

    static bool IsOldStartRecord(quint16 id) { return id == BiffBof2 || id == BiffBof3 || id == BiffBof4; }

    // The runs of records in the stream, by the kinds of the version being read.
    BiffRecordRuns Runs() const { return {m_bytes, m_kinds, m_table, m_reader.Version()}; }

    const BiffRecordReader::ListedSheet &Listed(qsizetype index) const { return m_reader.Listed().at(index); }

    // ---- The workbook stream of Excel 5.0 and later: its parts ----

    // At the start of a sheet the list names the walk must stand exactly on its start record.
    bool AtListedStart(qsizetype position)
    {
        // Most records stand before the next sheet's start.
        if (position < m_nextStartAt) {
            m_listedHere = -1;
            return true;
        }
        const bool atStart = AtListedStartOrPast(position);
        m_nextStartAt = m_nextStart < m_starts.size() ? m_starts.at(m_nextStart).first : NoStart;
        return atStart;
    }

    bool AtListedStartOrPast(qsizetype position)
    {
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first < position) {
            m_damage.Note(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku")
                              .arg(Listed(m_starts.at(m_nextStart).second).name));
            return false;
        }
        m_listedHere = -1;
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first == position) {
            const BiffRecordReader::ListedSheet &listed = Listed(m_starts.at(m_nextStart).second);
            if (listed.type == BiffListedWorksheet) {
                if (!BiffStartRecordAt(m_bytes, position, BiffStreamWorksheet)) {
                    NoStartOf(listed.name, position);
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

    // No worksheet's start record where the list says the sheet `name` starts, at `position`,
    // which the walk reached through the records before it. A start record of another kind of
    // part standing there is named: no length led the walk there, its kind is what differs.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void NoStartOf(const QString &name, qsizetype position)
    {
        const quint16 kind = position + 8 <= m_bytes.size() ? U16At(m_bytes, position + 6) : 0;
        if (!BiffStartRecordAt(m_bytes, position, kind)) {
            m_damage.Note(QStringLiteral("brak początku arkusza %1").arg(name));
            return;
        }
        m_damage.Note(QStringLiteral("rekord 0x%1 na początku arkusza %2 podaje inny rodzaj części skoroszytu (0x%3)")
                          .arg(BiffHex(BiffBof58), name, BiffHex(kind)));
        m_namedForGood = true;
    }

    // Between the parts of the stream only a start record may stand; after the last one, only
    // zero bytes. Where the list's entries are the parts in the stream's order, zero bytes may
    // stand before a part too (a writer that adds sheets after the stream it copied puts them
    // after the zeros that pad it): the walk passes over them to the next sheet's start.
    bool AtTopLevel(qsizetype &position)
    {
        if (position + 4 <= m_bytes.size() && U16At(m_bytes, position) == BiffBof58)
            return true;
        if (m_partsInStreamOrder && m_nextStartAt != NoStart && position < m_nextStartAt
            && std::all_of(m_bytes.cbegin() + position, m_bytes.cbegin() + m_nextStartAt, [](char c) { return c == 0; })) {
            position = m_nextStartAt;
            return AtListedStart(position);
        }
        if (m_nextStart >= m_starts.size())
            m_damage.Note(m_partName.isNull()
                              ? QStringLiteral("za ostatnią częścią skoroszytu stoją dane inne niż zera")
                              : QStringLiteral("za arkuszem %1, ostatnią częścią skoroszytu, stoją dane inne niż zera").arg(m_partName));
        else
            m_damage.Note(QStringLiteral("rekordy %1 nie należą do żadnej części skoroszytu").arg(Where()));
        return false;
    }

    // The data end, or the next sheet starts, before the end record of the part being walked.
    void PartCutShort()
    {
        if (m_partGlobals)
            m_damage.Note(QStringLiteral("urywa się przed końcem spisu arkuszy"));
        else if (m_partIsWorksheet)
            m_damage.Note(QStringLiteral("arkusz %1 urywa się przed swoim końcem")
                              .arg(m_partName.isNull() ? QStringLiteral("bez nazwy") : m_partName));
        else if (!m_lastWasEnd)
            m_damage.Note(m_partName.isNull() ? QStringLiteral("ostatnia część skoroszytu urywa się przed swoim końcem")
                                              : QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_partName));
        else
            m_depth = 0;  // a chart sheet of two start records and one end record, ending the stream
    }

    void FinishWalk()
    {
        if (m_nextStart < m_starts.size()) {
            const auto &[start, index] = m_starts.at(m_nextStart);
            if (start >= DataEnd())
                m_damage.Note(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(Listed(index).name));
            else
                m_damage.Note(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku").arg(Listed(index).name));
            return;
        }
        // The worksheets in the order of the list.
        for (qsizetype index = 0; index < m_reader.Listed().size(); ++index) {
            if (Listed(index).type != BiffListedWorksheet)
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
        // more. A record the reader takes nothing from is framed by its length whatever its
        // fields say.
        if (record.read && !record.kind->Fixed()) {
            const std::optional<qsizetype> told = BiffFieldsLength(id, data, m_reader.Version());
            if (told && *told != record.length) {
                m_damage.WrongLength(id, record.length);
                NameThePreviousLeadingHere(record.start);
                return;
            }
        }
        if (!Checked(record, data))
            return;
        // The text of a formula's result follows it before the sheet ends or a chart starts.
        if (m_reader.SheetOpen() && m_depth == 1 && !m_reader.StringResultInPlace(id))
            return;
        if (id == BiffBof58) {
            StartPart(record.start, data);
            // The trail of a part starts with its start record.
            if (m_depth == 1)
                m_trail.StartPart(Where());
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
            if (id == BiffCodePage) {
                m_checks.UseCodePage(data.u16(0));
                m_codePageRecord = data.u16(0);
            }
            m_reader.GlobalsRecord(id, data);
        } else if (m_reader.SheetOpen()) {
            m_reader.Biff58Cell(id, data);
        }
        m_afterFormula = formula;
    }

    // A start record: of the next part of the stream at its top level, else of a chart embedded
    // in a sheet.
    void StartPart(qsizetype start, const BiffRecordData &data)
    {
        const quint16 type = data.u16(2);
        m_reader.ForgetStringResult();
        m_afterFormula = false;
        if (m_depth == 0) {
            const QString previous = m_partName;
            m_depth = 1;
            m_partStart = start;
            m_partTypes = {type};
            m_partGlobals = start == 0;
            m_partIsWorksheet = false;
            m_partName = QString();
            if (m_partGlobals) {
                m_reader.GlobalsStart(data);
                return;
            }
            if (m_listedHere >= 0) {
                const BiffRecordReader::ListedSheet &listed = Listed(m_listedHere);
                m_partName = listed.name;
                m_partIsWorksheet = listed.type == BiffListedWorksheet;
                if (m_partIsWorksheet) {
                    m_listedHereOfSheet = m_listedHere;
                    m_reader.StartSheet(listed.name);
                    m_checks.StartSheet();
                }
            } else if ((type == BiffStreamWorksheet || type == BiffStreamChart || type == BiffStreamMacro)
                       && !DeletedByRubySpreadsheet(start)) {
                // A sheet no entry of the list names: a length damaged upward took its entry in
                // with the records before it, and reading on would lose the sheet unsaid.
                UnlistedSheet(start, previous.isNull() ? QStringLiteral("arkusz za częścią ogólną skoroszytu nie ma wpisu w spisie arkuszy")
                                                       : QStringLiteral("arkusz za arkuszem %1 nie ma wpisu w spisie arkuszy").arg(previous));
            } else {
                // A stream of another kind no list names (some writers put one after a sheet) is
                // walked, not read.
                m_partIsWorksheet = false;
            }
            return;
        }
        if (m_partGlobals) {
            m_damage.Note(QStringLiteral("rekord początku arkusza w części ogólnej skoroszytu"));
            return;
        }
        // A worksheet starts only where the list names it, never inside another part: after a
        // chart sheet of two start records and one end record, a worksheet whose entry a damaged
        // length took in would walk as a chart embedded in it, and be lost unsaid.
        if (type == BiffStreamWorksheet) {
            UnlistedSheet(start, QStringLiteral("arkusz %1 nie ma wpisu w spisie arkuszy").arg(Where()));
            return;
        }
        // A sheet holds charts embedded in it, each a stream of its own, but no stream inside
        // them.
        if (m_partIsWorksheet && m_depth >= 2) {
            m_damage.Note(QStringLiteral("rekord początku wewnątrz osadzonego wykresu %1").arg(Where()));
            return;
        }
        ++m_depth;
        m_partTypes.append(type);
    }

    void EndPart()
    {
        m_reader.ForgetStringResult();
        m_afterFormula = false;
        --m_depth;
        if (!m_partTypes.isEmpty())
            m_partTypes.removeLast();
        if (m_depth > 0)
            return;
        if (m_partGlobals) {
            FinishGlobals();
            m_partGlobals = false;
        } else if (m_reader.SheetOpen() && m_checks.FinishSheet()) {
            // Only a sheet whose number names a cell format past the table is looked at again.
            const bool rewritten = m_reader.NumberPastTheTable() && BiffSheetWrittenByRubySpreadsheet(m_bytes, m_partStart);
            m_readSheets.insert(m_listedHereOfSheet, m_reader.FinishSheet(rewritten));
        }
    }

    // Whether the part at `start`, which no entry names, is a sheet ruby-spreadsheet deleted from
    // its copy, as its own writing explains the parts (BiffSheetParts.h): walked, not read. Where
    // every entry stood on its part that is asked only now, once.
    Q_NEVER_INLINE bool DeletedByRubySpreadsheet(qsizetype start)
    {
        if (!m_partsInStreamOrder && !m_deletedAsked && !m_givenPlacing && m_decryptedFilePassAt < 0) {
            m_deletedAsked = true;
            if (std::optional<BiffSheetPlacing> placing = DeletedSheetsPlacedFromParts(m_bytes, m_globalsEnd, m_reader.Listed())) {
                if (placing->deletedSheetUnknown) {
                    DeletedSheetUnknown();
                } else if (placing->sharedTextsRenumbered) {
                    SharedTextsRenumbered();
                } else if (PlacedAsListed(*placing)) {
                    m_passedOver = placing->passedOver;
                } else {
                    // The walk so far took the list's places: walked again from the start.
                    m_deletionPlacing = std::move(placing);
                    m_deletedSheetUnknown = true;
                    m_damage.Note(QStringLiteral("arkusze kopii stoją gdzie indziej, niż podaje spis arkuszy"));
                }
            }
        }
        return std::binary_search(m_passedOver.cbegin(), m_passedOver.cend(), start);
    }

    // Whether `placing` puts each sheet where its entry in the list says.
    bool PlacedAsListed(const BiffSheetPlacing &placing) const
    {
        for (qsizetype index = 0; index < m_reader.Listed().size(); ++index) {
            if (placing.parts.value(index).start != qsizetype(Listed(index).start))
                return false;
        }
        return true;
    }

    // No length led the walk astray: the list of the gem's copy leaves open which sheet it deleted.
    void DeletedSheetUnknown()
    {
        m_deletedSheetUnknown = true;
        m_damage.Note(QStringLiteral("to kopia, z której usunięto arkusz, ale nie da się ustalić który: "
                                     "spis arkuszy nie wskazuje jednoznacznie, gdzie stoją pozostałe"));
    }

    // No length led the walk astray: the gem's copy after a sheet deleted may name other shared
    // texts in the sheets it copied unchanged (BiffSheetPlacing::sharedTextsRenumbered).
    void SharedTextsRenumbered()
    {
        m_deletedSheetUnknown = true;
        m_damage.Note(QStringLiteral("to kopia, z której usunięto arkusz, a jej teksty wspólne mogły zostać "
                                     "ponumerowane na nowo: komórki arkuszy skopiowanych bez zmian mogą wskazywać inne "
                                     "teksty"));
    }

    // A sheet no entry of the list names, starting at `start`: the record of the workbook's own
    // part that holds its entry is named, else `reason` is noted.
    void UnlistedSheet(qsizetype start, const QString &reason)
    {
        const qsizetype entry = ListEntryOf(start);
        if (entry < 0 || !m_trail.NameTheRecordHolding(entry, m_globalsEnd, InGlobals(), Runs()))
            m_damage.Note(reason);
    }

    // Where the workbook's own records hold the head of a sheet-list entry that gives `start` as
    // its sheet's place (inside a record whose length took it in); -1 when they hold none.
    qsizetype ListEntryOf(qsizetype start) const
    {
        const QByteArrayView globals = QByteArrayView(m_bytes).first(qMin(m_globalsEnd, m_bytes.size()));
        char place[4];
        qToLittleEndian<quint32>(quint32(start), place);
        for (qsizetype at = globals.indexOf(QByteArrayView(place, 4), 4); at >= 4;
             at = globals.indexOf(QByteArrayView(place, 4), at + 1)) {
            if (U16At(m_bytes, at - 4) == BiffBoundSheet)
                return at - 4;
        }
        return -1;
    }

    // The end of the workbook's own records: its code page is known, and where its sheets start.
    // Once a workbook: kept out of the walk's loop of every record, which it would only grow.
    Q_NEVER_INLINE void FinishGlobals()
    {
        m_globalsEnd = m_lastRecordEnd;
        m_reader.FinishGlobals();
        if (m_damage.Found())
            return;
        // A length damaged upward can take in the sheet list with the records before it.
        if (m_reader.Listed().isEmpty()) {
            m_damage.Note(QStringLiteral("nie ma w nim spisu arkuszy"));
            return;
        }
        // Where each sheet starts and what it is called, where the list's places miss or its names
        // are ruby-spreadsheet's (BiffSheetParts.h). A stream decrypted is no copy of the gem's
        // (it writes no FILEPASS), and the start record a grown length took in is decrypted with
        // the data it lies in, out of sight of the checks of the parts: its list is read as it
        // stands.
        const BiffSheetPlacing placing = m_givenPlacing           ? *m_givenPlacing
                                         : m_decryptedFilePassAt >= 0 ? BiffSheetPlacing()
                                                                      : PlaceListedSheets(m_bytes, m_globalsEnd, m_reader.Listed());
        // Nor are a decrypted stream's parts the gem's mark; a copied name of NULs still is.
        const BiffSheetNaming naming = RubySpreadsheetNames(m_reader.Listed(), m_reader.Version(), m_codePageRecord, [&] {
            return m_decryptedFilePassAt < 0 && RubySpreadsheetWroteParts(m_bytes, m_globalsEnd, placing);
        });
        for (qsizetype index = 0; index < placing.parts.size(); ++index) {
            const BiffSheetPart &part = placing.parts[index];
            m_reader.SetListed(index, quint32(part.start), part.chart ? BiffListedChart : BiffListedWorksheet);
        }
        m_partsInStreamOrder = placing.inStreamOrder;
        m_passedOver = placing.passedOver;
        if (placing.deletedSheetUnknown) {
            DeletedSheetUnknown();
            return;
        }
        if (placing.sharedTextsRenumbered) {
            SharedTextsRenumbered();
            return;
        }
        for (qsizetype index = 0; index < naming.names.size(); ++index)
            m_reader.SetListedName(index, naming.names[index]);
        if (naming.damagedName >= 0) {
            m_damage.Note(QStringLiteral("nazwa %1. arkusza ze spisu arkuszy jest uszkodzona").arg(naming.damagedName + 1));
            return;
        }
        for (qsizetype index = 0; index < m_reader.Listed().size(); ++index) {
            const BiffRecordReader::ListedSheet &listed = Listed(index);
            if (listed.name.isEmpty()) {
                m_damage.Note(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
                return;
            }
            if (listed.start >= quint32(m_bytes.size())) {
                m_damage.Note(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(listed.name));
                return;
            }
            if (qsizetype(listed.start) < m_globalsEnd) {
                m_damage.Note(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(listed.name));
                return;
            }
            m_starts.append({qsizetype(listed.start), index});
        }
        std::stable_sort(m_starts.begin(), m_starts.end(),
                         [](const auto &one, const auto &other) { return one.first < other.first; });
        m_nextStartAt = m_starts.isEmpty() ? NoStart : m_starts.constFirst().first;
        // Two worksheets at one place would be one sheet read twice under two names.
        for (qsizetype index = 1; index < m_starts.size(); ++index) {
            const BiffRecordReader::ListedSheet &one = Listed(m_starts.at(index - 1).second);
            const BiffRecordReader::ListedSheet &other = Listed(m_starts.at(index).second);
            if (one.start == other.start && one.type == BiffListedWorksheet && other.type == BiffListedWorksheet) {
                m_damage.Note(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(other.name));
                return;
            }
        }
    }

    // ---- Plain streams: Excel 2.1 to 4.0, and worksheets standing alone ----

    void ReadRecord(const BiffFramed &record, const QList<QByteArray> &continues)
    {
        const quint16 id = record.id;
        const BiffRecordData data(QByteArray::fromRawData(m_bytes.constData() + record.start + 4, record.length), continues);
        if (!Checked(record, data))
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
        if (m_reader.SheetOpen() && !m_reader.StringResultInPlace(id))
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
            if (m_reader.SheetOpen()) {
                if (!m_checks.FinishSheet())
                    return;
                m_finishedName = m_reader.SheetName();
                BiffSheet sheet = m_reader.FinishSheet();
                if (m_sheetIsWorksheet)
                    m_sheets.append(std::move(sheet));
                m_sheetFinished = true;
                // A worksheet standing alone ends with its sheet.
                if (!m_inWorkbook)
                    m_streamEnded = true;
            } else if (m_inWorkbook) {
                // Every sheet of the workbook's list stands in it.
                if (m_sheetHeaders < m_bundleNames.size())
                    m_damage.Note(QStringLiteral("brak arkusza %1 z listy arkuszy skoroszytu").arg(m_bundleNames.at(m_sheetHeaders)));
                m_streamEnded = true;
            }
            return;
        case BiffSheetHeader:
            // An Excel 4.0 workbook's sheet: its length from after this record, and its name,
            // which is the next of the workbook's list.
            m_pendingName = m_reader.Text(id, data.bytes(5, data.u8(4)));
            if (m_inWorkbook && !m_reader.SheetOpen()) {
                if (m_pendingName != m_bundleNames.value(m_sheetHeaders++))
                    m_damage.Note(QStringLiteral("arkusz %1 nie stoi na liście arkuszy skoroszytu").arg(m_pendingName));
                m_sheetEnd = record.start + 4 + data.size() + qsizetype(data.u32(0));
            }
            return;
        case BiffBoundSheet:
            // The list of an Excel 4.0 workbook's sheets holds their names alone.
            if (m_inWorkbook && !m_reader.SheetOpen())
                m_bundleNames.append(m_reader.Text(id, data.bytes(1, data.u8(0))));
            return;
        default:
            break;
        }
        m_reader.PlainRecord(id, data);
    }

    // Between the sheets of an Excel 4.0 workbook stand only their headers, each followed by its
    // sheet's start record, and the workbook's end record: anything else there comes from a
    // header or sheet that a damaged length took in.
    bool BetweenSheetsInPlace(quint16 id)
    {
        const bool afterHeader = m_afterSheetHeader;
        m_afterSheetHeader = id == BiffSheetHeader;
        if (!m_inWorkbook || m_reader.SheetOpen() || m_sheetHeaders == 0)
            return true;
        const bool start = id == BiffBof2 || id == BiffBof3 || id == BiffBof4;
        if (id == BiffSheetHeader ? !afterHeader : id == BiffEof ? !afterHeader : start && afterHeader)
            return true;
        m_damage.Note(QStringLiteral("między arkuszami skoroszytu stoi rekord 0x%1 spoza nich").arg(BiffHex(id)));
        return false;
    }

    void Bof(quint16 id, const BiffRecordData &data)
    {
        m_reader.ForgetStringResult();
        const quint16 stream = data.u16(2);
        if (m_reader.SheetOpen()) {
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
                m_damage.Note(QStringLiteral("rekord początku arkusza Excela 5.0 w arkuszu Excela 2.1–4.0"));
                return;
            }
            UseVersion(qMax(2, BiffStandAloneVersion(data.u16(0))));
            ++m_sheetsStarted;
            m_sheetIsWorksheet = true;
            m_reader.StartSheet(m_standAloneName);
            m_checks.StartSheet();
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
            m_damage.Note(QStringLiteral("rekord początku arkusza nieznanego rodzaju (0x%1)").arg(BiffHex(stream)));
            return;
        }
        UseVersion(version);
        // Number formats and cell formats belong to the sheet that defines them.
        m_reader.ForgetFormats();
        if (version == 4 && stream == BiffStreamGlobals) {
            m_inWorkbook = true;
            return;
        }
        ++m_sheetsStarted;
        m_sheetIsWorksheet = stream == BiffStreamWorksheet;
        m_reader.StartSheet(m_inWorkbook ? m_pendingName : m_standAloneName);
        m_checks.StartSheet();
        m_pendingName.clear();
    }

    const QByteArray &m_bytes;
    QString m_standAloneName;
    // Excel 5.0 and later: what contradicts the workbook's structure is damage.
    bool m_strict = false;
    BiffKindTable m_table = BiffKindTable::Old;
    // The kinds of `m_table` by BiffKindSlot.
    const BiffKind *const *m_kinds = BiffKindSlots(BiffKindTable::Old);
    // The workbook is saved with a password to open, and where its FILEPASS record stands.
    bool m_encrypted = false;
    qsizetype m_filePassAt = -1;
    // The FILEPASS record of a stream decrypted already.
    qsizetype m_decryptedFilePassAt = -1;
    BiffDamage m_damage{*this};
    // The records the walk framed, for naming damage.
    BiffRecordTrail m_trail{m_damage};
    // The damage noted names its record for good: no length led the walk to it.
    bool m_namedForGood = false;
    // Where the part being walked starts.
    qsizetype m_partStart = 0;
    // The reading of the records the walk hands on.
    BiffRecordReader m_reader;
    // The checks of the records the reference reader parses beside those read.
    BiffRecordChecks m_checks{m_damage};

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
    // Where the first sheet not passed yet starts (NoStart for none).
    static constexpr qsizetype NoStart = std::numeric_limits<qsizetype>::max();
    qsizetype m_nextStartAt = NoStart;
    qsizetype m_listedHere = -1;
    // The list's entries are the parts in the stream's order (BiffSheetParts.h).
    bool m_partsInStreamOrder = false;
    qsizetype m_listedHereOfSheet = -1;
    QHash<qsizetype, BiffSheet> m_readSheets;
    // The last record was a formula, which a record of Excel 2.1's array or table may follow.
    bool m_afterFormula = false;

    // Where the workbook's own records end, and the code page its record gives (-1 for none).
    qsizetype m_globalsEnd = 0;
    int m_codePageRecord = -1;
    // The parts of the sheets ruby-spreadsheet deleted from its copy, in the stream's order, and
    // whether they were looked for where every entry stood on its part.
    QList<qsizetype> m_passedOver;
    bool m_deletedAsked = false;
    bool m_deletedSheetUnknown = false;
    std::optional<BiffSheetPlacing> m_givenPlacing;
    std::optional<BiffSheetPlacing> m_deletionPlacing;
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
    // The worksheets read, in the order of the stream (of the list in a workbook of Excel 5.0
    // and later).
    QList<BiffSheet> m_sheets;
    bool m_inWorkbook = false;
    // The sheet being read is a worksheet (a chart or macro sheet is read, and left out).
    bool m_sheetIsWorksheet = false;
    qsizetype m_sheetsStarted = 0;
    QString m_pendingName;
    // A stream embedded in a sheet of a plain stream (a chart) is being skipped, to the next
    // end record.
    int m_embedded = 0;
};

} // namespace

BiffWorkbook WalkWorkbookStream(const QByteArray &stream, qsizetype decryptedFilePassAt)
{
    BiffWalk walk(stream, QString(), decryptedFilePassAt);
    BiffWorkbook workbook = walk.ReadWorkbook();
    if (walk.DeletionPlacing())
        return BiffWalk(stream, QString(), decryptedFilePassAt, walk.DeletionPlacing()).ReadWorkbook();
    return workbook;
}

BiffWorkbook WalkPlainStream(const QByteArray &stream, const QString &standAloneName)
{
    return BiffWalk(stream, standAloneName).Read();
}

} // namespace orv
