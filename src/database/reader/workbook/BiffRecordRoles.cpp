#include "database/reader/workbook/BiffRecordRoles.h"

#include "database/reader/workbook/BiffRecordKinds.h"

#include <array>

namespace orv {

namespace {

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
    Read(BiffBof58, InAll, Anywhere),
    Read(BiffEof, InAll, Anywhere),
    Read(BiffFilePass, InAll, Anywhere),

    // The workbook's own part of Excel 5.0 and later: what values are read with.
    Read(BiffCodePage, In58, AtGlobals),
    Read(BiffDateMode, In58, AtGlobals),
    Read(BiffFont, In58, AtGlobals),
    Read(BiffFormat4, In58, AtGlobals),
    Read(BiffXf58, In58, AtGlobals),
    Read(BiffBoundSheet, In58, AtGlobals),
    Read(BiffSst, In97, AtGlobals),
    // What the reference reader parses there besides (in the workbook's own part of every
    // version, an Excel 4.0 workbook's included, where it is its to parse).
    Check(0x0017, InAll, AtGlobals),            // external sheets
    Check(0x0018, In58, AtGlobals),             // defined name (with its formula)
    Check(0x0023, In97, AtGlobals),             // external name (after its external book)
    Check(0x005C, InAll, AtGlobals),            // the user's name
    Check(0x008C, InAll, AtGlobals | AtSheet),  // country (the same in every record)
    Check(0x008E, InAll, AtGlobals),            // where an Excel 4.0 workbook's sheets start
    Check(0x008F, In58, AtGlobals),             // header of an Excel 4.0 workbook's sheet
    Check(0x00FC, InOld | In5, AtGlobals),      // shared texts, which only Excel 97 has
    Check(0x01AE, InAll, AtGlobals),            // external book

    // A worksheet of Excel 5.0 and later that is read: its size, its cells and the texts of its
    // formulas' results.
    Read(BiffDimensions, In58, AtSheet),
    Read(BiffDimensions2, In58, AtSheet),
    Read(BiffNumber, In58, AtSheet),
    Read(BiffRk, In58, AtSheet),
    Read(BiffMulRk, In58, AtSheet),
    Read(BiffLabel, In58, AtSheet),
    Read(BiffRString, In58, AtSheet),
    Read(BiffLabelSst, In58, AtSheet),
    Read(BiffBoolErr, In58, AtSheet),
    Read(BiffBlank, In58, AtSheet),
    Read(BiffMulBlank, In58, AtSheet),
    Read(BiffFormula58, In58, AtSheet),
    Read(BiffFormula3, In58, AtSheet),
    Read(BiffFormula4, In58, AtSheet),
    Read(BiffString, In58, AtSheet),
    {Biff2String, In58, AtSheet, BiffRole::ReadAsResultText},
    // What the reference reader parses there besides, in a worksheet of every version.
    Check(0x001C, InAll, AtSheet),              // cell note (Excel 5.0 and older: its text goes on in more)
    Check(0x0041, InAll, AtSheet),              // panes
    Check(0x0055, InAll, AtSheet),              // default column width
    Check(0x005D, In97, AtSheet),               // drawing object
    Check(0x0099, InAll, AtSheet),              // standard column width
    Check(0x00A0, InAll, AtSheet),              // zoom
    Check(0x015F, InAll, AtSheet),              // label ranges
    Check(0x01B6, In97, AtSheet),               // text of a drawing object (after its object)
    Check(0x01B8, InAll, AtSheet),              // hyperlink
    Check(0x0221, InAll, AtSheet),              // array formula
    Check(0x023E, InAll, AtSheet),              // the sheet's window
    Check(0x04BC, InAll, AtSheet),              // shared formula
    Check(0x0800, InAll, AtSheet),              // hyperlink tool tip (after its hyperlink)

    // A plain stream of Excel 2.1 to 4.0 (and a worksheet standing alone), outside its sheets and
    // in them: the records that frame its sheets (an Excel 4.0 workbook's list and sheet headers),
    // its code page, date system, number and cell formats.
    Read(BiffBof2, InOld, AtGlobals | AtSheet),
    Read(BiffBof3, InOld, AtGlobals | AtSheet),
    Read(BiffBof4, InOld, AtGlobals | AtSheet),
    Read(BiffSheetHeader, InOld, AtGlobals | AtSheet),
    Read(BiffBoundSheet, InOld, AtGlobals | AtSheet),
    Read(BiffCodePage, InOld, AtGlobals | AtSheet),
    Read(BiffDateMode, InOld, AtGlobals | AtSheet),
    Read(BiffFormat23, InOld, AtGlobals | AtSheet),
    Read(BiffFormat4, InOld, AtGlobals | AtSheet),
    Read(BiffXf2, InOld, AtGlobals | AtSheet),
    Read(BiffXf3, InOld, AtGlobals | AtSheet),
    Read(BiffXf4, InOld, AtGlobals | AtSheet),
    // In a sheet: its size and its cells of every version the writers of these streams mix.
    Read(BiffDimensions2, InOld, AtSheet),
    Read(BiffDimensions, InOld, AtSheet),
    Read(Biff2Integer, InOld, AtSheet),
    Read(Biff2Number, InOld, AtSheet),
    Read(Biff2Label, InOld, AtSheet),
    Read(Biff2BoolErr, InOld, AtSheet),
    Read(Biff2Formula, InOld, AtSheet),
    Read(Biff2String, InOld, AtSheet),
    Read(BiffNumber, InOld, AtSheet),
    Read(BiffLabel, InOld, AtSheet),
    Read(BiffBoolErr, InOld, AtSheet),
    Read(BiffFormula3, InOld, AtSheet),
    Read(BiffFormula4, InOld, AtSheet),
    Read(BiffString, InOld, AtSheet),
    Read(BiffRk, InOld, AtSheet),
    // What the reference reader parses there besides: in the workbook's own part a cell format
    // under Excel 5.0's id, in a sheet the records of those versions, and the cells of Excel 5.0
    // and later it takes values from in every version (the reader takes none from them here).
    Check(0x00E0, InOld, AtGlobals),            // cell format
    Check(0x003E, InOld, AtSheet),              // the sheet's window of Excel 2.1
    Check(0x0044, InOld, AtSheet),              // cell format of the next cell
    Check(0x0056, InOld, AtSheet),              // count of built-in number formats
    Check(0x005C, InOld, AtSheet),              // the user's name
    Check(0x00BD, InOld, AtSheet),              // numbers in a row
    Check(0x00D6, InOld, AtSheet),              // rich text cell
    Check(0x00FD, InOld, AtSheet),              // shared text cell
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
