#pragma once

#include "database/reader/workbook/BiffDamage.h"
#include "database/reader/workbook/BiffRecordData.h"

#include <QtGlobal>

#include <bitset>
#include <memory>

// The checks of the records the reader takes no values from but that the reference reader (xlrd,
// with its default options) parses when it opens a workbook: each is held at least as strictly as
// that reader holds it (a field that must fit its record, a list whose count must fill it, a text
// of its stated length, sub-records that must end where the record ends, the order the records
// rely on), never more strictly than a sound writer's record needs. A record that fails is damage
// named in the walk's BiffDamage; a length grown or cut so that a record swallows or loses the
// cells after it fails here. Which kinds are checked is said by the table of roles
// (BiffRecordRoles.h). What they keep of the records before is a few numbers whatever the size
// of the workbook, and in Excel 5.0 which of its external sheets are its own, 8 KB at most.
// Private to this folder.
namespace orv {

class BiffRecordChecks
{
public:
    explicit BiffRecordChecks(BiffDamage &damage) : m_damage(damage) {}

    // The version the records are in: 2 to 4 (a plain stream), 5 or 8.
    void UseVersion(int version) { m_version = version; }
    // The code page the workbook's code-page record names (Excel 5.0 and later).
    void UseCodePage(int codePage) { m_codePage = codePage; }

    // A worksheet that is read starts: what the checks keep of a sheet's records (its drawing
    // objects, its hyperlinks, a note of Excel 5.0 whose text goes on) starts anew.
    void StartSheet();

    // Whether the next record at the top level of a worksheet that is read must be a particular
    // one (the rest of a note's text of Excel 5.0 and earlier, in NOTE records after it). Asked of
    // every such record: inline and cheap.
    bool Awaits() const { return m_awaitedNoteBytes > 0; }
    // The record after one that awaits another: true when it is the record awaited and sound (it
    // is then checked whole), false with the damage noted when it is not.
    bool Awaited(quint16 id, const BiffRecordData &data);

    // Checks a record of a kind the table of roles gives the role Check, in the workbook's own part
    // (`globals`) or at the top level of a worksheet that is read: its data with the CONTINUE
    // records after it. False, with the damage noted (naming the record), when it fails.
    bool Check(quint16 id, const BiffRecordData &data, bool globals);

    // The end of a worksheet that is read: false, with the damage noted, when a record it awaits
    // has not come.
    bool FinishSheet();
    // Whether the record that failed stands where it may not (after the records it relies on
    // were lost, say), rather than failing by its own length or bytes.
    bool FailedByPlace() const { return m_failedByPlace; }

private:
    // The record's length, or a field's, does not fit what its fields say; its bytes hold what
    // no writer writes there; it stands where it may not; the records that go on with it are
    // missing. Each notes the damage and gives false.
    bool WrongLength(quint16 id, int length);
    bool WrongLength(quint16 id, const BiffRecordData &data);
    bool WrongContent(quint16 id);
    // A text of the record that fails: half of a UTF-16 pair alone is a fault of its content,
    // any other (characters or fields past the record's end) of its length.
    bool BadText(quint16 id, bool halves, const BiffRecordData &data);
    bool OutOfPlace(quint16 id);
    bool Unfinished(quint16 id);

    // The workbook's own part.
    bool Country(const BiffRecordData &data);
    bool ExternalSheets(const BiffRecordData &data);
    bool ExternalName(const BiffRecordData &data);
    bool ExternalBook(const BiffRecordData &data);
    bool DefinedName(const BiffRecordData &data);
    bool GnumericUtf16Name(const BiffRecordData &data) const;
    bool UserName(const BiffRecordData &data);
    // A worksheet.
    bool Note(const BiffRecordData &data);
    bool Hyperlink(const BiffRecordData &data);
    bool Hyperlinked(const BiffRecordData &data);
    bool HyperlinkTip(const BiffRecordData &data);
    bool DrawingObject(const BiffRecordData &data);
    bool ObjectText(const BiffRecordData &data);
    bool LabelRanges(const BiffRecordData &data);
    bool Window(const BiffRecordData &data);

    BiffDamage &m_damage;
    int m_version = 8;
    int m_codePage = 0;

    // The workbook: the external books listed so far, the country its records give (0 for none
    // yet; xlrd holds every later one to it), and in Excel 5.0 the external sheets listed so
    // far and which of them are sheets of this workbook, by their number from 1 (kept once a
    // name may refer to one: the numbers of a name go no further).
    int m_externalBooks = 0;
    quint32 m_countries = 0;
    int m_externalSheets = 0;
    std::unique_ptr<std::bitset<0x10000>> m_ownSheets;

    // The worksheet being read: whether a drawing object came (the text of an object belongs to
    // one before it), the range of the last hyperlink (that of its tool tip, which follows it),
    // and, in Excel 5.0 and earlier, the bytes of a note's text still to come in the NOTE records
    // after it.
    bool m_objectSeen = false;
    bool m_hyperlinkSeen = false;
    quint64 m_hyperlinkRange = 0;
    int m_awaitedNoteBytes = 0;
    bool m_failedByPlace = false;
};

} // namespace orv
