#include "database/reader/workbook/BiffRecordKinds.h"

#include <algorithm>
#include <array>

namespace orv {

namespace {

constexpr quint16 NoLimit = 0xFFFF;

struct KindRule
{
    quint16 id;
    quint8 tables;
    BiffKind kind;
};

// A kind of one length.
constexpr KindRule Fixed(quint16 id, quint8 tables, quint16 length)
{
    return {id, tables, {length, length, 1, 0}};
}

// A kind of a few lengths, `step` apart.
constexpr KindRule Lengths(quint16 id, quint8 tables, quint16 shortest, quint16 longest, quint8 step = 1, quint8 flags = 0)
{
    return {id, tables, {shortest, longest, step, flags}};
}

// A kind of any length from `shortest` on (in steps of `step`), whose data may go on in CONTINUE
// records.
constexpr KindRule AtLeast(quint16 id, quint8 tables, quint16 shortest, quint8 step = 1, quint8 flags = BiffMayContinue)
{
    return {id, tables, {shortest, NoLimit, step, flags}};
}

// A record of a chart of a variable length, from `shortest` on.
constexpr KindRule Chart(quint16 id, quint16 shortest)
{
    return {id, In58, {shortest, NoLimit, 1, BiffChartOnly | BiffMayContinue}};
}

// A record of a chart of one length (in `tables`: Excel 5.0 and 97 where both have that length).
constexpr KindRule ChartFixed(quint16 id, quint16 length, quint8 tables = In58)
{
    return {id, tables, {length, length, 1, BiffChartOnly}};
}

// A record of the format's later versions (future record types), which carry a header of 4 bytes
// at least.
constexpr KindRule Later(quint16 id, quint16 shortest = 4)
{
    return {id, In97, {shortest, NoLimit, 1, BiffMayContinue}};
}

// Every kind of record the format defines in each of its versions, as its documentation lists
// them (the records of charts and of the later versions' features included), with the lengths
// they have there; a record of Excel 2.1 to 4.0 is a kind of the old streams whatever their
// version, since their writers mix them. A kind whose length the documentation fixes has that
// length; one of variable length has its shortest. Every writer's workbook in the tests is the
// check of this table.
constexpr KindRule KindRules[] = {
    // Excel 2.1's own records.
    Fixed(0x0000, InOld, 8),                    // the sheet's size
    Fixed(0x0001, InOld, 7),                    // blank cell
    Fixed(0x0002, InOld, 9),                    // integer cell
    Fixed(0x0003, InOld, 15),                   // number cell
    AtLeast(0x0004, InOld, 8),                  // text cell
    Fixed(0x0005, InOld, 9),                    // yes/no or error cell
    // A formula: its cell, result and flags at least (ruby-spreadsheet writes no formula after
    // them); Excel 2.1's has 17 bytes or more, but writers of Excel 3.0 and 4.0 streams use its id.
    AtLeast(0x0006, InAll, 16, 1, 0),
    AtLeast(0x0007, InOld, 1),                  // text of a formula's result
    Lengths(0x0008, InOld, 13, 18),             // row
    Fixed(0x0009, InOld, 4),                    // start of a stream
    AtLeast(0x000B, InOld, 8),                  // index of rows
    AtLeast(0x001E, InOld, 1),                  // number format (also Excel 3.0)
    Fixed(0x001F, InOld, 2),                    // count of built-in number formats
    AtLeast(0x0020, InOld, 4),                  // default cell attributes of columns
    AtLeast(0x0021, InOld, 6),                  // array formula
    Fixed(0x0024, InOld, 4),                    // column width
    Fixed(0x0025, InOld, 2),                    // default row height
    AtLeast(0x0032, InOld, 0),                  // font, second part
    AtLeast(0x0036, InOld, 8),                  // table of multiple operations
    AtLeast(0x0037, InOld, 8),                  // the same, second record
    Fixed(0x003E, InOld, 14),                   // the sheet's window
    Fixed(0x0043, InOld, 4),                    // cell format
    Fixed(0x0044, InOld, 2),                    // cell format of the next cell
    Fixed(0x0045, InOld, 2),                    // font colour
    // Excel 2.1 records that writers put into later versions, where xlrd reads them only
    // between a formula and the text of its result.
    AtLeast(0x0007, In58, 1, 1, BiffMayContinue | BiffAfterFormulaOnly),
    AtLeast(0x0021, In58, 6, 1, BiffMayContinue | BiffAfterFormulaOnly),
    AtLeast(0x0036, In58, 8, 1, BiffMayContinue | BiffAfterFormulaOnly),
    AtLeast(0x0037, In58, 8, 1, BiffMayContinue | BiffAfterFormulaOnly),

    // Records of every version.
    Fixed(0x000A, InAll, 0),                    // end of a stream
    Fixed(0x000C, InAll, 2),                    // calculation count
    Fixed(0x000D, InAll, 2),                    // calculation mode
    Fixed(0x000E, InAll, 2),                    // precision
    Fixed(0x000F, InAll, 2),                    // reference mode
    Fixed(0x0010, InAll, 8),                    // iteration delta
    Fixed(0x0011, InAll, 2),                    // iteration
    Fixed(0x0012, InAll, 2),                    // protection
    Fixed(0x0013, InAll, 2),                    // password
    AtLeast(0x0014, InAll, 0),                  // header
    AtLeast(0x0015, InAll, 0),                  // footer
    Fixed(0x0016, InOld | In5, 2),              // count of external sheets
    AtLeast(0x0017, InOld | In5, 1),            // external sheets
    AtLeast(0x0017, In97, 2, 6),
    AtLeast(0x0018, InOld, 5),                  // defined name
    AtLeast(0x0018, In58, 14),
    Fixed(0x0019, InAll, 2),                    // window protection
    AtLeast(0x001A, InOld | In5, 2, 2),         // vertical page breaks
    AtLeast(0x001A, In97, 2, 6),
    AtLeast(0x001B, InOld | In5, 2, 2),         // horizontal page breaks
    AtLeast(0x001B, In97, 2, 6),
    AtLeast(0x001C, InAll, 6),                  // cell note
    AtLeast(0x001D, InAll, 9),                  // selection
    Fixed(0x0022, InAll, 2),                    // date system
    AtLeast(0x0023, InOld, 1),                  // external name
    AtLeast(0x0023, In58, 6),
    Fixed(0x0026, InAll, 8),                    // margins
    Fixed(0x0027, InAll, 8),
    Fixed(0x0028, InAll, 8),
    Fixed(0x0029, InAll, 8),
    Fixed(0x002A, InAll, 2),                    // print headings
    Fixed(0x002B, InAll, 2),                    // print grid lines
    AtLeast(0x002F, InAll, 4),                  // encryption
    AtLeast(0x0031, InOld, 5),                  // font
    AtLeast(0x0031, In5, 15),
    AtLeast(0x0031, In97, 16),
    Fixed(0x0033, InAll, 2),                    // print size of charts
    AtLeast(0x003C, InAll, 0),                  // continuation of the record before
    Lengths(0x003D, InOld, 9, 10),              // window of the workbook
    Fixed(0x003D, In58, 18),
    Fixed(0x0040, InAll, 2),                    // backup
    Lengths(0x0041, InAll, 9, 10),              // panes (the last byte unused)
    Fixed(0x0042, InAll, 2),                    // code page
    AtLeast(0x004D, InAll, 0),                  // printer settings
    AtLeast(0x0050, InAll, 0),                  // consolidation
    AtLeast(0x0051, InAll, 0),                  // consolidation reference
    AtLeast(0x0052, InAll, 0),                  // consolidation name
    Fixed(0x0055, InAll, 2),                    // default column width
    Fixed(0x0056, InOld, 2),                    // count of built-in number formats
    AtLeast(0x0059, InAll, 2),                  // count of external cells
    AtLeast(0x005A, InAll, 4),                  // external cells
    AtLeast(0x005B, InAll, 0),                  // file sharing
    AtLeast(0x005C, InOld | In5, 1),            // the user's name
    Fixed(0x005C, In97, 112),
    AtLeast(0x005D, InAll, 4),                  // drawing object
    Fixed(0x005E, InAll, 2),                    // recalculation needed
    Fixed(0x005F, InAll, 2),                    // recalculation on saving
    Fixed(0x0060, InAll, 0),                    // template
    Fixed(0x0061, InAll, 2),                    // international macro sheet
    Fixed(0x0063, InAll, 2),                    // object protection
    Fixed(0x007D, InAll, 12),                   // column widths
    Fixed(0x007E, InOld, 10),                   // number cell (packed) of an early Excel 3.0
    AtLeast(0x007F, InAll, 8),                  // picture data
    Fixed(0x0080, InAll, 8),                    // outline gutters
    Fixed(0x0081, InAll, 2),                    // sheet options
    Fixed(0x0082, InAll, 2),                    // grid lines set
    Fixed(0x0083, InAll, 2),                    // centred across
    Fixed(0x0084, InAll, 2),                    // centred down
    AtLeast(0x0085, InOld, 1),                  // sheet list (of an Excel 4.0 workbook, names alone)
    AtLeast(0x0085, In58, 8),
    Fixed(0x0086, InAll, 0),                    // write protection
    AtLeast(0x0087, InAll, 0),                  // add-in
    AtLeast(0x0088, InAll, 0),                  // edition globals
    AtLeast(0x0089, InAll, 0),                  // published area
    Fixed(0x008C, InAll, 4),                    // country
    Fixed(0x008D, InAll, 2),                    // hidden objects
    Fixed(0x008E, InOld, 4),                    // where an Excel 4.0 workbook's sheets start
    AtLeast(0x008F, InOld, 5),                  // header of an Excel 4.0 workbook's sheet
    AtLeast(0x0090, InAll, 0),                  // sort
    AtLeast(0x0091, InAll, 0),                  // subscriber
    AtLeast(0x0092, InAll, 2, 4),               // palette
    AtLeast(0x0094, InAll, 0),                  // lotus keys
    AtLeast(0x0095, InAll, 0),                  // lotus graph names
    AtLeast(0x0096, InAll, 0),                  // sound note
    AtLeast(0x0097, InAll, 0),                  // synchronised scrolling
    AtLeast(0x0098, InAll, 0),                  // print of a sheet's name
    Fixed(0x0099, InAll, 2),                    // standard width
    AtLeast(0x009A, InAll, 0),                  // function group name
    Fixed(0x009B, InAll, 0),                    // filter mode
    Fixed(0x009C, InAll, 2),                    // count of function groups
    Fixed(0x009D, InAll, 2),                    // auto filter count
    AtLeast(0x009E, InAll, 0),                  // auto filter
    Fixed(0x00A0, InAll, 4),                    // zoom
    AtLeast(0x00A1, InOld, 12),                 // page setup
    Fixed(0x00A1, In58, 34),
    AtLeast(0x00A9, InAll, 0),                  // coordinates of an object
    Fixed(0x00AB, InAll, 34),                   // column widths by bits
    AtLeast(0x00AE, In58, 0),                   // scenarios
    AtLeast(0x00AF, In58, 0),
    AtLeast(0x00B0, In58, 0),                   // pivot tables: view, fields, items, ...
    AtLeast(0x00B1, In58, 0),
    AtLeast(0x00B2, In58, 0),
    AtLeast(0x00B4, In58, 0),
    AtLeast(0x00B5, In58, 0),
    AtLeast(0x00B6, In58, 0),
    AtLeast(0x00B8, In58, 0),                   // routing slip
    AtLeast(0x00B9, In58, 0),
    AtLeast(0x00BC, In5, 10),                   // shared formula, under its id of Excel 5.0
    AtLeast(0x00BD, In58, 6, 1, 0),             // numbers in a row (packed)
    AtLeast(0x00BE, In58, 6, 1, 0),             // blank cells in a row
    AtLeast(0x00BF, In58, 0),                   // toolbar
    Fixed(0x00C0, In58, 0),
    Fixed(0x00C1, In58, 2),                     // added menus
    AtLeast(0x00C2, In58, 0),                   // menus
    AtLeast(0x00C3, In58, 0),
    AtLeast(0x00C5, In58, 0),                   // pivot tables: data items and caches
    AtLeast(0x00C6, In58, 0),
    AtLeast(0x00C7, In58, 0),
    AtLeast(0x00C8, In58, 0),
    Fixed(0x00C9, In58, 8),
    Fixed(0x00CA, In58, 2),
    Fixed(0x00CB, In58, 2),
    Fixed(0x00CC, In58, 2),
    AtLeast(0x00CD, In58, 2),
    Fixed(0x00CE, In58, 8),
    Fixed(0x00CF, In58, 0),
    AtLeast(0x00D0, In58, 0),
    AtLeast(0x00D1, In58, 0),
    AtLeast(0x00D2, In58, 0),
    Fixed(0x00D3, In58, 0),                     // macro project
    Fixed(0x00D5, In58, 2),                     // pivot cache stream
    AtLeast(0x00D6, In58, 8, 1, 0),             // rich text cell
    AtLeast(0x00D7, In58, 4, 2, 0),             // where the cells of rows start
    AtLeast(0x00D8, In58, 0),                   // pivot tables: groups
    AtLeast(0x00D9, In58, 0),
    Fixed(0x00DA, In58, 2),                     // workbook options
    AtLeast(0x00DC, In58, 0),                   // query parameters
    Fixed(0x00DD, In58, 2),                     // scenario protection
    Fixed(0x00DE, In58, 8),                     // size of an embedded workbook
    AtLeast(0x00DF, In58, 0),                   // description of a pivot view
    Fixed(0x00E0, In5, 16),                     // cell format
    Fixed(0x00E0, In97, 20),
    Fixed(0x00E1, In5, 0),                      // start of the user interface records
    Fixed(0x00E1, In97, 2),
    Fixed(0x00E2, In58, 0),                     // their end
    Fixed(0x00E3, In58, 2),                     // pivot view source
    AtLeast(0x00E5, In58, 2, 8, 0),             // merged cells (Gnumeric's Excel 5.0 too)
    AtLeast(0x00E9, In58, 0),                   // background picture
    AtLeast(0x00EA, In97, 0),                   // tab identifiers of a shared workbook
    AtLeast(0x00EB, In97, 0),                   // drawings of the workbook
    AtLeast(0x00EC, In97, 0),                   // drawing of a sheet
    AtLeast(0x00ED, In97, 0),                   // selected drawings
    AtLeast(0x00EF, In97, 6),                   // phonetic settings
    AtLeast(0x00F0, In97, 0),                   // pivot tables: rules, filters, formats, ...
    AtLeast(0x00F1, In97, 0),
    AtLeast(0x00F2, In97, 0),
    AtLeast(0x00F4, In97, 0),
    AtLeast(0x00F5, In97, 0),
    AtLeast(0x00F6, In97, 0),
    AtLeast(0x00F7, In97, 0),
    AtLeast(0x00F8, In97, 0),
    AtLeast(0x00F9, In97, 0),
    AtLeast(0x00FB, In97, 0),
    AtLeast(0x00FC, In97, 8),                   // shared texts
    Fixed(0x00FD, In97, 10),                    // shared text cell
    AtLeast(0x00FF, In97, 2, 8, 0),             // where the shared texts are
    AtLeast(0x0100, In97, 0),                   // pivot tables
    AtLeast(0x0103, In97, 0),
    AtLeast(0x0122, In97, 0),
    AtLeast(0x013D, In58, 0, 2, 0),             // tab identifiers (SheetJS's Excel 5.0 too)
    AtLeast(0x0137, In97, 0),                   // revision records, as some writers copy them
    AtLeast(0x0138, In97, 0),
    AtLeast(0x013B, In97, 0),
    AtLeast(0x013E, In97, 0),
    AtLeast(0x013F, In97, 0),
    AtLeast(0x0140, In97, 0),
    AtLeast(0x014A, In97, 0),
    AtLeast(0x014B, In97, 0),
    AtLeast(0x014D, In97, 0),
    AtLeast(0x014E, In97, 0),
    AtLeast(0x014F, In97, 0),
    AtLeast(0x0150, In97, 0),
    AtLeast(0x0151, In97, 0),
    AtLeast(0x0152, In97, 0),
    AtLeast(0x0153, In97, 0),
    AtLeast(0x0154, In97, 0),
    AtLeast(0x015F, In97, 0),                   // label ranges
    Fixed(0x0160, In97, 2),                     // natural language formulas
    Fixed(0x0161, In97, 2),                     // double stream file
    Fixed(0x0162, In97, 4),                     // changed by Excel 5.0
    AtLeast(0x0191, In97, 0),                   // shared workbook: users, locks
    AtLeast(0x0192, In97, 0),
    AtLeast(0x0193, In97, 0),
    AtLeast(0x0194, In97, 0),
    AtLeast(0x0195, In97, 0),
    AtLeast(0x0196, In97, 0),
    AtLeast(0x0197, In97, 0),
    AtLeast(0x0198, In97, 0),
    AtLeast(0x01A5, In97, 0),                   // file sharing
    AtLeast(0x01A9, In97, 0),                   // custom views
    AtLeast(0x01AA, In97, 0),
    Fixed(0x01AB, In97, 2),
    AtLeast(0x01AC, In97, 0),
    AtLeast(0x01AD, In97, 0),                   // query table
    AtLeast(0x01AE, In97, 4),                   // supporting workbook
    Fixed(0x01AF, In97, 2),                     // revision protection
    AtLeast(0x01B0, In97, 0),                   // conditional formats
    AtLeast(0x01B1, In97, 0),
    Fixed(0x01B2, In58, 18),                    // data validations (Gnumeric's Excel 5.0 too)
    AtLeast(0x01B5, In97, 0),                   // consolidation
    AtLeast(0x01B6, In97, 18),                  // text of an object
    Fixed(0x01B7, In58, 2),                     // refresh all (Gnumeric's Excel 5.0 too)
    AtLeast(0x01B8, In97, 32),                  // hyperlink
    AtLeast(0x01B9, In97, 0),                   // a name's place for the future
    AtLeast(0x01BA, In58, 3),                   // code name (SheetJS's Excel 5.0 too)
    Fixed(0x01BB, In97, 2),                     // pivot cache field type
    Fixed(0x01BC, In97, 2),                     // revision password
    AtLeast(0x01BD, In97, 0),                   // macros not saved
    AtLeast(0x01BE, In58, 0),                   // data validation (Gnumeric's Excel 5.0 too)
    Fixed(0x01C0, In97, 0),                     // saved by Excel 2000 and later
    Fixed(0x01C1, In97, 8),                     // calculation engine
    AtLeast(0x01C2, In97, 0),                   // enterprise settings

    // Records of Excel 3.0 and later, of the same number in every version.
    Fixed(0x0200, InOld | In5, 10),             // the sheet's size
    Fixed(0x0200, In97, 14),
    Fixed(0x0201, InAll, 6),                    // blank cell
    Fixed(0x0203, InAll, 14),                   // number cell
    AtLeast(0x0204, InAll, 8),                  // text cell
    Fixed(0x0205, InAll, 8),                    // yes/no or error cell
    AtLeast(0x0206, InOld, 16, 1, 0),           // formula of Excel 3.0
    AtLeast(0x0207, InAll, 2),                  // text of a formula's result
    Fixed(0x0208, InAll, 16),                   // row
    Fixed(0x0209, InOld, 6),                    // start of a stream of Excel 3.0
    AtLeast(0x020B, InOld, 8),                  // index of rows
    AtLeast(0x020B, In5, 12, 4, 0),
    AtLeast(0x020B, In97, 16, 4, 0),
    AtLeast(0x0218, InOld, 0),                  // defined name of Excel 3.0 and 4.0
    AtLeast(0x0221, InOld, 10),                 // array formula
    AtLeast(0x0221, In58, 14),
    AtLeast(0x0223, InOld, 0),                  // external name of Excel 3.0 and 4.0
    Fixed(0x0225, InAll, 4),                    // default row height
    AtLeast(0x0231, InOld, 7),                  // font of Excel 3.0 and 4.0
    AtLeast(0x0236, InOld, 12),                 // table of multiple operations
    Fixed(0x0236, In58, 16),
    Fixed(0x023E, InOld | In5, 10),             // the sheet's window
    Lengths(0x023E, In97, 10, 18, 8),           // (of a chart sheet 10 bytes)
    Fixed(0x0243, InOld, 12),                   // cell format of Excel 3.0 (and of 4.0 under 0x0443)
    Fixed(0x027E, InAll, 10),                   // number cell (packed)
    AtLeast(0x0293, InAll, 3),                  // style (a built-in one 4 bytes)
    AtLeast(0x0406, InOld, 16, 1, 0),           // formula of Excel 4.0
    Fixed(0x0409, InOld, 6),                    // start of a stream of Excel 4.0
    AtLeast(0x041E, InOld | In5, 3),            // number format
    AtLeast(0x041E, In97, 5),
    Fixed(0x0443, InOld, 12),                   // cell format of Excel 4.0
    AtLeast(0x0418, In58, 0),                   // a large defined name, and its continuation
    AtLeast(0x043C, In58, 0),
    AtLeast(0x04BC, In58, 10),                  // shared formula
    Lengths(0x0809, InOld, 8, 16, 8),           // start of a worksheet standing alone
    // Start of a stream of Excel 5.0 and later: 8 bytes in Excel 5.0, 16 in Excel 97; the walk
    // reads the version and the kind of stream, its first 4, and writers give it 4 to 20.
    Lengths(0x0809, In58, 4, 20),

    // Records of Excel 97's later versions.
    AtLeast(0x0800, In97, 10),                  // hyperlink tool tip
    AtLeast(0x0801, In97, 0),                   // web publishing
    AtLeast(0x0802, In97, 0),                   // query table: pivot tags
    AtLeast(0x0803, In97, 0),                   // database query
    AtLeast(0x0804, In97, 0),                   // external string
    AtLeast(0x0805, In97, 0),                   // text query
    AtLeast(0x0806, In97, 0),                   // query table settings
    AtLeast(0x0807, In97, 0),
    AtLeast(0x0808, In97, 0),
    AtLeast(0x080A, In97, 0),                   // database connection
    AtLeast(0x080B, In97, 0),                   // web options
    Later(0x080C), Later(0x080D), Later(0x080E), Later(0x080F), Later(0x0810),  // pivot tables
    Later(0x0812, 0),                           // continuation of a later record
    Later(0x0813),                              // real-time data
    Later(0x0850), Later(0x0851), Later(0x0852), Later(0x0853), Later(0x0854), Later(0x0855),
    Later(0x0856), Later(0x0857), Later(0x0858), Later(0x0859), Later(0x085A),  // charts' later parts
    Later(0x0862),                              // sheet settings
    Later(0x0863),                              // workbook settings
    Later(0x0864), Later(0x0865), Later(0x0866),
    Later(0x0867),                              // sheet protection
    Later(0x0868),                              // protected ranges
    Later(0x086A), Later(0x086B), Later(0x086C), Later(0x086D),
    Later(0x0871), Later(0x0872), Later(0x0873), Later(0x0874),
    Later(0x0875, 0),                           // continuation of a later record
    Later(0x0876), Later(0x0877), Later(0x0878), Later(0x0879), Later(0x087A), Later(0x087B),
    Later(0x087C), Later(0x087D), Later(0x087E),
    Later(0x087F, 0),                           // continuation of a later record
    Later(0x0880), Later(0x0881), Later(0x0882), Later(0x0883),
    Later(0x0884), Later(0x0885), Later(0x0886), Later(0x0887), Later(0x0888), Later(0x0889),
    Later(0x088A), Later(0x088B), Later(0x088C), Later(0x088D), Later(0x088E), Later(0x088F),
    Later(0x0890), Later(0x0891), Later(0x0892), Later(0x0893), Later(0x0894), Later(0x0895),
    Later(0x0896), Later(0x0897), Later(0x0898), Later(0x0899), Later(0x089A), Later(0x089B),
    Later(0x089C), Later(0x089D), Later(0x089E), Later(0x089F),
    Later(0x08A1), Later(0x08A2), Later(0x08A3), Later(0x08A4), Later(0x08A5), Later(0x08A6),
    Later(0x08A7),
    Later(0x08D6),                              // (written by Excel 2010 and later)
    Later(0x08C0), Later(0x08C1), Later(0x08C2), Later(0x08C3), Later(0x08C4), Later(0x08C5), Later(0x08C6),
    Later(0x08C7), Later(0x08C8), Later(0x08C9), Later(0x08CA), Later(0x08CB), Later(0x08CC),

    // Records of charts, at the lengths Excel 5.0 and Excel 97 give them (the charts of Excel 3.0
    // and 4.0 files are walked loosely: see KindTables).
    ChartFixed(0x1001, 2),                      // units
    ChartFixed(0x1002, 16),                     // chart
    ChartFixed(0x1003, 8, In5),                 // series
    ChartFixed(0x1003, 12, In97),
    ChartFixed(0x1006, 8),                      // data format
    ChartFixed(0x1007, 10, In5),                // line format
    ChartFixed(0x1007, 12, In97),
    ChartFixed(0x1009, 12, In5),                // marker format
    ChartFixed(0x1009, 20, In97),
    ChartFixed(0x100A, 12, In5),                // area format
    ChartFixed(0x100A, 16, In97),
    ChartFixed(0x100B, 2),                      // pie format
    ChartFixed(0x100C, 2),                      // attached label
    Chart(0x100D, 2),                           // series text
    ChartFixed(0x1014, 20),                     // chart format
    ChartFixed(0x1015, 20),                     // legend
    Chart(0x1016, 2),                           // series list
    ChartFixed(0x1017, 6),                      // bar
    ChartFixed(0x1018, 2),                      // line
    Chart(0x1019, 4),                           // pie (Excel 97: 6 bytes)
    ChartFixed(0x101A, 2),                      // area
    ChartFixed(0x101B, 0, In5),                 // scatter
    ChartFixed(0x101B, 6, In97),
    ChartFixed(0x101C, 2),                      // chart line
    ChartFixed(0x101D, 18),                     // axis
    ChartFixed(0x101E, 26, In5),                // tick
    ChartFixed(0x101E, 30, In97),
    ChartFixed(0x101F, 42),                     // value range
    ChartFixed(0x1020, 8),                      // category range
    ChartFixed(0x1021, 2),                      // axis line format
    ChartFixed(0x1022, 10),                     // chart format link
    ChartFixed(0x1024, 2),                      // default text
    ChartFixed(0x1025, 26, In5),                // text
    ChartFixed(0x1025, 32, In97),
    ChartFixed(0x1026, 2),                      // font index
    ChartFixed(0x1027, 6),                      // object link
    ChartFixed(0x1032, 4),                      // frame
    ChartFixed(0x1033, 0),                      // begin
    ChartFixed(0x1034, 0),                      // end
    ChartFixed(0x1035, 0),                      // plot area
    Chart(0x103A, 14),                          // 3-D
    Chart(0x103C, 2),                           // picture format
    ChartFixed(0x103D, 2),                      // drop bar
    Chart(0x103E, 2),                           // radar
    ChartFixed(0x103F, 2),                      // surface
    Chart(0x1040, 2),                           // filled radar
    ChartFixed(0x1041, 18),                     // axis parent
    ChartFixed(0x1043, 4),                      // legend entry
    Chart(0x1044, 2),                           // sheet properties (Excel 5.0: 2 bytes, 97: 4)
    ChartFixed(0x1045, 2),                      // series to chart group
    ChartFixed(0x1046, 2),                      // axes used
    Chart(0x1048, 8),                           // source link
    ChartFixed(0x104A, 2),                      // series parent
    ChartFixed(0x104B, 28),                     // trend line
    ChartFixed(0x104E, 2),                      // number format index
    ChartFixed(0x104F, 20),                     // position
    Chart(0x1050, 2),                           // text runs
    Chart(0x1051, 8),                           // linked data
    ChartFixed(0x105B, 14),                     // error bars
    // Colours of charts, which Gnumeric writes into the workbook's own part too.
    {0x105C, In58, {2, NoLimit, 1, BiffMayContinue}},
    ChartFixed(0x105D, 2),                      // series format
    ChartFixed(0x105F, 2),                      // 3-D bar shape
    ChartFixed(0x1060, 10),                     // font basis
    Chart(0x1061, 22),                          // bar of pie
    ChartFixed(0x1062, 18),                     // category axis options
    ChartFixed(0x1063, 2),                      // data table
    ChartFixed(0x1064, 8),                      // plot growth
    ChartFixed(0x1065, 2),                      // series index
    Chart(0x1066, 0),                           // gradient and picture fill
    Chart(0x1067, 2),                           // custom bar of pie
    Chart(0x1068, 0),                           // font basis
};

// What writers in use write, in the records the reader takes values from, where the
// documentation gives a kind another length, or gives the version no such kind: each habit with
// its writer, as the corpus of real workbooks shows it (or, for the surpluses of number and size
// records, as earlier reports and xlrd's own notes give it). xlrd and spreadsheet programs read
// all of them. A habit of a kind the version has widens that kind's lengths; one of a kind the
// version has not adds the kind. (The records the reader takes nothing from are framed by their
// length whatever writers give them, and need no habit here.)
struct WriterHabit
{
    quint16 id;
    quint8 tables;
    BiffKind kind;
    const char *writer;
};

constexpr BiffKind LengthsOf(quint16 shortest, quint16 longest, quint8 flags = 0)
{
    return {shortest, longest, 1, flags};
}

constexpr WriterHabit WriterHabits[] = {
    // Lengths other than the documented ones.
    {0x0205, In58, LengthsOf(9, 9), "OpenOffice.org Calc 2.0 and LibreOffice: a yes/no or error cell of 9 bytes"},
    {0x0203, InAll, LengthsOf(15, 18), "writers that pad number cells, with zero bytes or what an earlier record left in their buffer"},
    {0x027E, InAll, LengthsOf(11, 14), "writers that pad packed number cells with zero bytes"},
    {0x0200, In97, LengthsOf(12, 12), "writers of the sheet's size without its two unused bytes"},
    {0x0200, In97, LengthsOf(15, 16), "OpenOffice.org: the sheet's size padded"},
    {0x0200, InOld | In5, LengthsOf(8, 8), "writers of the sheet's size without its two unused bytes"},

    // Kinds the version does not have.
    {0x0000, In5, LengthsOf(10, 10), "Excel 5.0 (builds 2412 and 4413): the sheet's size under Excel 2.1's id"},
    {0x0000, In97, LengthsOf(0, 0), "Crystal Reports: four zero bytes, an empty record, after some records"},
    {0x0206, In58, {16, NoLimit, 1, 0}, "JExcelAPI: formulas it copies, under the ids of Excel 3.0 and 4.0"},
    {0x0406, In58, {16, NoLimit, 1, 0}, "JExcelAPI and Schemasoft's converter: formulas under the id of Excel 4.0"},
};

constexpr int SlotCount = 0x0900 + 0x0100;

// Every id of the tables has a slot.
template <typename Rule, size_t count>
constexpr bool AllHaveSlots(const Rule (&rules)[count])
{
    for (const Rule &rule : rules) {
        if (BiffKindSlot(rule.id) < 0)
            return false;
    }
    return true;
}
static_assert(AllHaveSlots(KindRules) && AllHaveSlots(WriterHabits));

// The slot of an id of the tables (the assertion above: it has one).
size_t SlotOf(quint16 id)
{
    return size_t(std::max(BiffKindSlot(id), 0));
}

struct KindTables
{
    std::array<std::array<const BiffKind *, SlotCount>, 3> kinds{};

    KindTables()
    {
        for (const KindRule &rule : KindRules) {
            for (int table = 0; table < 3; ++table) {
                if (rule.tables & (1 << table))
                    kinds[table][SlotOf(rule.id)] = &rule.kind;
            }
        }
        // The records of charts in Excel 3.0 and 4.0 files are few and not told apart by version:
        // any length from the shortest of the later versions'.
        for (const KindRule &rule : KindRules) {
            const size_t slot = SlotOf(rule.id);
            if ((rule.kind.flags & BiffChartOnly) && !kinds[0][slot]) {
                oldCharts[slot] = {rule.kind.minLength, NoLimit, 1, BiffChartOnly | BiffMayContinue};
                kinds[0][slot] = &oldCharts[slot];
            }
        }
        for (const WriterHabit &habit : WriterHabits) {
            for (int table = 0; table < 3; ++table) {
                if ((habit.tables & (1 << table)) && !kinds[table][SlotOf(habit.id)])
                    kinds[table][SlotOf(habit.id)] = &habit.kind;
            }
        }
    }

    std::array<BiffKind, SlotCount> oldCharts{};
};

const KindTables &Tables()
{
    static const KindTables tables;
    return tables;
}

quint8 TableBit(int version)
{
    return quint8(1 << int(BiffKindTableOf(version)));
}

} // namespace

const BiffKind *const *BiffKindSlots(BiffKindTable table)
{
    return Tables().kinds[int(table)].data();
}

int BiffMaxRecordLength(int version)
{
    return version == 8 ? 8224 : 2080;
}

const char *BiffWriterLength(quint16 id, int length, int version)
{
    const quint8 bit = TableBit(version);
    for (const WriterHabit &habit : WriterHabits) {
        if (habit.id == id && (habit.tables & bit) && habit.kind.Allows(length))
            return habit.writer;
    }
    return nullptr;
}

bool BiffIsValueRecord(quint16 id, BiffKindTable table)
{
    switch (id) {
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
    case 0x0208:  // row
    case BiffFormat4:
        return true;
    case BiffXf58:
        return table != BiffKindTable::Old;
    case Biff2Blank:
    case Biff2Integer:
    case Biff2Number:
    case Biff2Label:
    case Biff2BoolErr:
    case Biff2String:
    case 0x0008:  // row of Excel 2.1
    case BiffFormat23:
    case BiffXf2:
    case BiffXf3:
    case BiffXf4:
        return table == BiffKindTable::Old;
    default:
        return false;
    }
}

bool BiffIsErrorCode(quint8 code)
{
    return code == 0x00 || code == 0x07 || code == 0x0F || code == 0x17 || code == 0x1D || code == 0x24
           || code == 0x2A;
}

bool IsBeforeStringResult(quint16 id)
{
    switch (id) {
    case BiffString:
    case Biff2String:
    case 0x04BC:  // shared formula
    case 0x0221:  // array
    case 0x0021:  // array, under the id of Excel 2.1
    case 0x0236:  // table
    case 0x0037:  // table, its second record
    case 0x0036:  // table, under the id of Excel 2.1
        return true;
    default:
        return false;
    }
}

int BiffStandAloneVersion(quint16 version)
{
    switch (version) {
    case 0x0000:
    case 0x0007:
    case 0x0200:
        return 2;
    case 0x0300:
        return 3;
    case 0x0400:
        return 4;
    default:
        return 0;  // no version such a stream is written in: no worksheet of ours
    }
}

} // namespace orv
