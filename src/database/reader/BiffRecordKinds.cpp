#include "database/reader/BiffRecordKinds.h"

namespace orv {

int BiffKindLength(quint16 id, int version, bool *valueKind)
{
    int value = -1;
    switch (id) {
    case 0x000A:  // end of a stream
        value = 0;
        break;
    case 0x0022:  // date system
    case 0x0042:  // code page
        value = 2;
        break;
    case 0x0201:  // blank cell
        value = 6;
        break;
    case 0x0205:  // yes/no or error cell
        value = 8;
        break;
    case 0x00FD:  // shared text cell
    case 0x027E:  // packed number cell
        value = 10;
        break;
    case 0x0203:  // number cell
        value = 14;
        break;
    case 0x0208:  // row
        value = 16;
        break;
    case 0x00E0:  // cell format
        value = version == 8 ? 20 : 16;
        break;
    default:
        break;
    }
    if (valueKind)
        *valueKind = value >= 0;
    if (value >= 0)
        return value;
    switch (id) {
    case 0x000C:  // calculation count
    case 0x000D:  // calculation mode
    case 0x000E:  // precision
    case 0x000F:  // reference mode
    case 0x0011:  // iteration
    case 0x0012:  // protection
    case 0x0013:  // password
    case 0x0019:  // window protection
    case 0x002A:  // print headings
    case 0x002B:  // print grid lines
    case 0x0040:  // backup
    case 0x0055:  // default column width
    case 0x005F:  // recalculation on saving
    case 0x0063:  // object protection
    case 0x0081:  // sheet options
    case 0x0082:  // grid lines set
    case 0x0083:  // centred across
    case 0x0084:  // centred down
    case 0x008D:  // hidden objects
    case 0x0099:  // standard width
    case 0x00DD:  // scenario protection
        return 2;
    case 0x00A0:  // zoom
    case 0x0225:  // default row height
        return 4;
    case 0x0010:  // iteration delta
    case 0x0026:  // margins
    case 0x0027:
    case 0x0028:
    case 0x0029:
    case 0x0080:  // outline gutters
        return 8;
    case 0x007D:  // column widths
        return 12;
    case 0x0200:  // the sheet's size
        return version == 8 ? 14 : 10;
    case 0x00A1:  // page setup
        return 34;
    default:
        return -1;
    }
}

int BiffMaxRecordLength(int version)
{
    return version == 8 ? 8224 : 2080;
}

bool BiffLengthFits(quint16 id, int length, int version)
{
    // Streams of Excel 2.1 to 4.0 and worksheets standing alone hold texts longer than that.
    if (version >= 5 && length > BiffMaxRecordLength(version))
        return false;
    switch (id) {
    case BiffEof:
        return length == 0;
    case BiffBof2:
    case BiffBof3:
    case BiffBof4:
    case BiffBof58:
        return length >= 4 && length <= 20;
    default:
        break;
    }
    if (version <= 4) {
        switch (id) {
        case Biff2Integer:
        case Biff2BoolErr:
            return length == 9;
        case BiffXf2:
            return length == 4;
        case 0x0044:  // the cell format of the cells after it, of Excel 2.1
            return length == 2;
        case BiffXf3:
        case BiffXf4:
            return length >= 12;
        case 0x008E:  // where an Excel 4.0 workbook's sheets start
            return length == 4;
        case 0x0225:  // default row height, of 2 bytes in Excel 2.1's way too
            return length >= 2;
        case Biff2Number:
            return length == 15;
        case Biff2Formula:
        case BiffFormula3:
        case BiffFormula4:
            return length >= 16;
        case 0x0000:  // the sheet's size, of Excel 2.1 and of the later versions
        case 0x0200:
            return length == 0 || length >= 8;
        case BiffNumber:
            return length >= 14;
        case BiffRk:
            return length >= 10;
        case BiffBoolErr:
            return length >= 8;
        case BiffCodePage:
        case BiffDateMode:
            return length >= 2;
        default:
            return true;
        }
    }
    switch (id) {
    case BiffLabelSst:
    case 0x00A0:  // zoom
        return length == BiffKindLength(id, version);
    case 0x0200:  // the sheet's size: empty after some records, its unused bytes left out by some
    case 0x0000:  // the same of Excel 2.1, which xlrd reads in every version
        return length == 0 || length >= BiffKindLength(0x0200, version) - 2;
    case 0x007D:  // column widths
        return length >= 10;
    case 0x0225:  // default row height: some writers write it in 2 bytes, as Excel 2.1 did
        return length == 2 || length >= 4;
    case 0x008E:  // where an Excel 4.0 workbook's sheets start, which xlrd reads in any version
        return length == 4;
    // Kinds xlrd reads a few fields of, whatever their length.
    case 0x008C:  // country
        return length >= 4;
    case 0x0041:  // panes
    case 0x023E:  // the sheet's window
        return length >= 9;
    case 0x04BC:  // shared formula
        return length >= 10;
    case 0x0221:  // array
        return length >= 14;
    case 0x01B8:  // hyperlink
        return length >= 32;
    default:
        return length >= BiffKindLength(id, version);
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
