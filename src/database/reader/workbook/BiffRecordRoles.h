#pragma once

#include "database/reader/workbook/BiffRecordKinds.h"

#include <QtGlobal>

#include <array>

// What the reader does with each kind of record where it stands: reads it (takes values, texts,
// formats or the framing of the stream from it, and holds it to its kind, length and fields),
// checks it as the reference reader (xlrd, with its default options) checks it when it opens a
// workbook (BiffRecordChecks.h), or frames it by its length alone, as writers in use write records
// the format's documentation does not know and lengths it does not give. This table alone decides;
// nothing the bytes inside a record look like refuses a workbook. Private to this folder.
namespace orv {

enum class BiffRole : quint8
{
    Frame,
    Check,
    Read,
    // Read where it stands between a formula and the record of its result's text (a text of
    // Excel 2.1's id in a later version), else framed.
    ReadAsResultText,
};

// Where a record stands, as the roles tell places apart: the workbook's own part (in a plain
// stream of Excel 2.1 to 4.0, outside its sheets), the top level of a worksheet that is read, or
// anywhere else (a chart embedded in a sheet, a chart or macro sheet, a part no list names),
// where only the records that frame the stream are read.
enum class BiffPart : quint8
{
    Globals,
    Sheet,
    Other,
};

// The roles by the table of kinds of a version (BiffKindTable), the part and the BiffKindSlot of
// the id, made from the table's rules when the program is compiled: the walk asks for every
// record it frames.
using BiffRoleRow = std::array<BiffRole, 0x0A00>;
extern const std::array<std::array<BiffRoleRow, 3>, 3> BiffRoles;

// The role of a record of kind `id` in `part` of a stream of `version` (2 to 4, or 0 for a
// worksheet standing alone of no version; 5; 8).
inline BiffRole BiffRoleOf(quint16 id, BiffPart part, int version)
{
    const int slot = BiffKindSlot(id);
    return slot < 0 ? BiffRole::Frame : BiffRoles[int(BiffKindTableOf(version))][int(part)][slot];
}

} // namespace orv
