#include "database/reader/workbook/BiffRecordRoles.h"

#include "database/reader/workbook/BiffRecordKinds.h"

#include <array>

namespace orv {

namespace {

// The tables a rule holds for (BiffKindTable): the plain streams of Excel 2.1 to 4.0, the
// workbook streams of Excel 5.0/95 and of Excel 97 and later.
constexpr quint8 OfOld = 0x01;
constexpr quint8 Of5 = 0x02;
constexpr quint8 Of97 = 0x04;
constexpr quint8 Of58 = Of5 | Of97;
constexpr quint8 OfAll = OfOld | Of5 | Of97;

// The parts a rule holds for.
constexpr quint8 AtGlobals = 0x01;
constexpr quint8 AtSheet = 0x02;
constexpr quint8 AtOther = 0x04;
constexpr quint8 Anywhere = AtGlobals | AtSheet | AtOther;

struct RoleRule
{
    quint16 id;
    quint8 tables;
    quint8 parts;
    BiffRole role;
};

constexpr RoleRule Read(quint16 id, quint8 tables, quint8 parts)
{
    return {id, tables, parts, BiffRole::Read};
}

constexpr RoleRule Check(quint16 id, quint8 tables, quint8 parts)
{
    return {id, tables, parts, BiffRole::Check};
}

// Every kind of record that is read or checked, where; every other record anywhere is framed by
// its length.
constexpr RoleRule RoleRules[] = {
    // The framing of the stream, everywhere: the start and end of each part, and the record that
    // says the rest is enciphered.
    Read(BiffBof58, OfAll, Anywhere),
    Read(BiffEof, OfAll, Anywhere),
    Read(BiffFilePass, OfAll, Anywhere),

    // The workbook's own part of Excel 5.0 and later: what values are read with.
    Read(BiffCodePage, Of58, AtGlobals),
    Read(BiffDateMode, Of58, AtGlobals),
    Read(BiffFont, Of58, AtGlobals),
    Read(BiffFormat4, Of58, AtGlobals),
    Read(BiffXf58, Of58, AtGlobals),
    Read(BiffBoundSheet, Of58, AtGlobals),
    Read(BiffSst, Of97, AtGlobals),
    // What the reference reader parses there besides (in the workbook's own part of every
    // version, an Excel 4.0 workbook's included, where it is its to parse).
    Check(0x0017, OfAll, AtGlobals),            // external sheets
    Check(0x0018, Of58, AtGlobals),             // defined name (with its formula)
    Check(0x0023, Of97, AtGlobals),             // external name (after its external book)
    Check(0x005C, OfAll, AtGlobals),            // the user's name
    Check(0x008C, OfAll, AtGlobals | AtSheet),  // country (the same in every record)
    Check(0x008E, OfAll, AtGlobals),            // where an Excel 4.0 workbook's sheets start
    Check(0x008F, Of58, AtGlobals),             // header of an Excel 4.0 workbook's sheet
    Check(0x00FC, OfOld | Of5, AtGlobals),      // shared texts, which only Excel 97 has
    Check(0x01AE, OfAll, AtGlobals),            // external book

    // A worksheet of Excel 5.0 and later that is read: its size, its cells and the texts of its
    // formulas' results.
    Read(BiffDimensions, Of58, AtSheet),
    Read(BiffDimensions2, Of58, AtSheet),
    Read(BiffNumber, Of58, AtSheet),
    Read(BiffRk, Of58, AtSheet),
    Read(BiffMulRk, Of58, AtSheet),
    Read(BiffLabel, Of58, AtSheet),
    Read(BiffRString, Of58, AtSheet),
    Read(BiffLabelSst, Of58, AtSheet),
    Read(BiffBoolErr, Of58, AtSheet),
    Read(BiffBlank, Of58, AtSheet),
    Read(BiffMulBlank, Of58, AtSheet),
    Read(BiffFormula58, Of58, AtSheet),
    Read(BiffFormula3, Of58, AtSheet),
    Read(BiffFormula4, Of58, AtSheet),
    Read(BiffString, Of58, AtSheet),
    {Biff2String, Of58, AtSheet, BiffRole::ReadAsResultText},
    // What the reference reader parses there besides, in a worksheet of every version.
    Check(0x001C, OfAll, AtSheet),              // cell note (Excel 5.0 and older: its text goes on in more)
    Check(0x0041, OfAll, AtSheet),              // panes
    Check(0x0055, OfAll, AtSheet),              // default column width
    Check(0x005D, Of97, AtSheet),               // drawing object
    Check(0x0099, OfAll, AtSheet),              // standard column width
    Check(0x00A0, OfAll, AtSheet),              // zoom
    Check(0x015F, OfAll, AtSheet),              // label ranges
    Check(0x01B6, Of97, AtSheet),               // text of a drawing object (after its object)
    Check(0x01B8, OfAll, AtSheet),              // hyperlink
    Check(0x0221, OfAll, AtSheet),              // array formula
    Check(0x023E, OfAll, AtSheet),              // the sheet's window
    Check(0x04BC, OfAll, AtSheet),              // shared formula
    Check(0x0800, OfAll, AtSheet),              // hyperlink tool tip (after its hyperlink)

    // A plain stream of Excel 2.1 to 4.0 (and a worksheet standing alone), outside its sheets and
    // in them: the records that frame its sheets (an Excel 4.0 workbook's list and sheet headers),
    // its code page, date system, number and cell formats.
    Read(BiffBof2, OfOld, AtGlobals | AtSheet),
    Read(BiffBof3, OfOld, AtGlobals | AtSheet),
    Read(BiffBof4, OfOld, AtGlobals | AtSheet),
    Read(BiffSheetHeader, OfOld, AtGlobals | AtSheet),
    Read(BiffBoundSheet, OfOld, AtGlobals | AtSheet),
    Read(BiffCodePage, OfOld, AtGlobals | AtSheet),
    Read(BiffDateMode, OfOld, AtGlobals | AtSheet),
    Read(BiffFormat23, OfOld, AtGlobals | AtSheet),
    Read(BiffFormat4, OfOld, AtGlobals | AtSheet),
    Read(BiffXf2, OfOld, AtGlobals | AtSheet),
    Read(BiffXf3, OfOld, AtGlobals | AtSheet),
    Read(BiffXf4, OfOld, AtGlobals | AtSheet),
    // In a sheet: its size and its cells of every version the writers of these streams mix.
    Read(BiffDimensions2, OfOld, AtSheet),
    Read(BiffDimensions, OfOld, AtSheet),
    Read(Biff2Integer, OfOld, AtSheet),
    Read(Biff2Number, OfOld, AtSheet),
    Read(Biff2Label, OfOld, AtSheet),
    Read(Biff2BoolErr, OfOld, AtSheet),
    Read(Biff2Formula, OfOld, AtSheet),
    Read(Biff2String, OfOld, AtSheet),
    Read(BiffNumber, OfOld, AtSheet),
    Read(BiffLabel, OfOld, AtSheet),
    Read(BiffBoolErr, OfOld, AtSheet),
    Read(BiffFormula3, OfOld, AtSheet),
    Read(BiffFormula4, OfOld, AtSheet),
    Read(BiffString, OfOld, AtSheet),
    Read(BiffRk, OfOld, AtSheet),
    // What the reference reader parses there besides: in the workbook's own part a cell format
    // under Excel 5.0's id, in a sheet the records of those versions, and the cells of Excel 5.0
    // and later it takes values from in every version (the reader takes none from them here).
    Check(0x00E0, OfOld, AtGlobals),            // cell format
    Check(0x003E, OfOld, AtSheet),              // the sheet's window of Excel 2.1
    Check(0x0044, OfOld, AtSheet),              // cell format of the next cell
    Check(0x0056, OfOld, AtSheet),              // count of built-in number formats
    Check(0x005C, OfOld, AtSheet),              // the user's name
    Check(0x00BD, OfOld, AtSheet),              // numbers in a row
    Check(0x00D6, OfOld, AtSheet),              // rich text cell
    Check(0x00FD, OfOld, AtSheet),              // shared text cell
};

constexpr std::array<std::array<BiffRoleRow, 3>, 3> MakeRoles()
{
    std::array<std::array<BiffRoleRow, 3>, 3> roles{};
    for (const RoleRule &rule : RoleRules) {
        const int slot = BiffKindSlot(rule.id);
        for (int table = 0; table < 3; ++table) {
            for (int part = 0; part < 3; ++part) {
                if ((rule.tables & (1 << table)) && (rule.parts & (1 << part)))
                    roles[table][part][slot] = rule.role;
            }
        }
    }
    return roles;
}

} // namespace

constinit const std::array<std::array<BiffRoleRow, 3>, 3> BiffRoles = MakeRoles();

} // namespace orv
