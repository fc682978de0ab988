#include "database/reader/workbook/BiffRecordFields.h"

namespace orv {

std::optional<qsizetype> BiffFormulaEnd(const QByteArray &data, qsizetype at, int version)
{
    const auto u8 = [&](qsizetype i) -> int { return i < data.size() ? quint8(data.at(i)) : -1; };
    const auto u16 = [&](qsizetype i) -> int { return i + 1 < data.size() ? quint8(data.at(i)) | quint8(data.at(i + 1)) << 8 : -1; };
    const int size = u16(at);
    if (size < 0)
        return std::nullopt;
    const bool wide = version == 8;
    const qsizetype end = at + 2 + size;
    qsizetype i = at + 2;
    QList<bool> extras;  // for each token with data after the formula: an array (else a list)
    while (i < end) {
        const int token = u8(i++);
        const int base = token < 0x20 ? token : (token & 0x1F) | 0x20;
        int length = -1;
        switch (base) {
        case 0x01: case 0x02: length = 4; break;                      // shared formula, table
        case 0x17: {                                                    // text
            const int count = u8(i);
            if (count < 0)
                return std::nullopt;
            length = wide ? 2 + count * ((u8(i + 1) & 0x01) ? 2 : 1) : 1 + count;
            break;
        }
        case 0x19: {                                                    // attribute
            const int kind = u8(i);
            length = (kind & 0x04) ? 3 + 2 * (u16(i + 1) + 1) : 3;     // a choice: its jumps
            break;
        }
        case 0x1C: case 0x1D: length = 1; break;                        // error, yes/no
        case 0x1E: length = 2; break;                                   // integer
        case 0x1F: length = 8; break;                                   // number
        case 0x20: length = 7; extras.append(true); break;    // array
        case 0x21: length = 2; break;                                   // function
        case 0x22: length = 3; break;                                   // function of a variable count
        case 0x23: length = wide ? 4 : 14; break;                       // name
        case 0x24: case 0x2A: case 0x2C: length = wide ? 4 : 3; break;  // cell references
        case 0x25: case 0x2B: case 0x2D: length = wide ? 8 : 6; break;  // area references
        case 0x26: length = 6; extras.append(false); break;             // reference list
        case 0x27: case 0x28: length = 6; break;
        case 0x29: case 0x2E: case 0x2F: length = 2; break;
        case 0x39: length = wide ? 6 : 24; break;                       // external name
        case 0x3A: case 0x3C: length = wide ? 6 : 17; break;            // 3-D cell references
        case 0x3B: case 0x3D: length = wide ? 10 : 20; break;           // 3-D area references
        default:
            if (base >= 0x03 && base <= 0x16) {
                length = 0;  // operators
                break;
            }
            return std::nullopt;
        }
        if (length < 0)
            return std::nullopt;
        i += length;
    }
    if (i != end)
        return std::nullopt;
    // The data after the formula, in the order of its tokens.
    qsizetype pos = end;
    for (const bool array : std::as_const(extras)) {
        if (!array) {
            const int count = u16(pos);
            if (count < 0)
                return std::nullopt;
            pos += 2 + qsizetype(count) * (wide ? 8 : 6);
            continue;
        }
        const int columns = wide ? u8(pos) + 1 : (u8(pos) == 0 ? 256 : u8(pos));
        const int rows = wide ? u16(pos + 1) + 1 : u16(pos + 1);
        if (u8(pos) < 0 || u16(pos + 1) < 0)
            return std::nullopt;
        pos += 3;
        for (qint64 value = 0; value < qint64(columns) * rows; ++value) {
            const int kind = u8(pos++);
            if (kind == 0x02) {
                if (wide) {
                    const int count = u16(pos);
                    if (count < 0)
                        return std::nullopt;
                    pos += 3 + qsizetype(count) * ((u8(pos + 2) & 0x01) ? 2 : 1);
                } else {
                    pos += 1 + qMax(0, u8(pos));
                }
            } else if (kind == 0x00 || kind == 0x01 || kind == 0x04 || kind == 0x10) {
                pos += 8;
            } else {
                return std::nullopt;
            }
            if (pos > data.size())
                return pos;
        }
    }
    return pos;
}

std::optional<qsizetype> BiffFieldsLength(quint16 id, const BiffRecordData &data, int version)
{
    if (!data.continues().isEmpty())
        return std::nullopt;
    const int size = data.size();
    const bool wide = version == 8;
    // A text of `count` characters at `at`: Excel 97's with its option byte (none for an
    // empty one at the record's end), Excel 5.0's of one byte each.
    const auto textEnds = [&](int at, int count) -> qsizetype {
        if (!wide)
            return at + count;
        if (count == 0 && at == size)
            return at;
        return at + 1 + qsizetype(count) * ((data.u8(at) & 0x01) ? 2 : 1);
    };
    switch (id) {
    case 0x0014:  // header
    case 0x0015:  // footer
        if (size == 0)
            return 0;
        return wide ? (size >= 2 ? textEnds(2, data.u16(0)) : 2) : 1 + data.u8(0);
    case 0x0017:  // external sheets (Excel 97: their count, then 6 bytes each)
        if (!wide)
            return std::nullopt;
        return 2 + 6 * qsizetype(data.u16(0));
    case 0x001A:  // page breaks
    case 0x001B:
        return 2 + (wide ? 6 : 2) * qsizetype(data.u16(0));
    case 0x001D:  // selection: its ranges, 6 bytes each
        return 9 + 6 * qsizetype(data.u16(7));
    case BiffFont:  // the font's name after its 14 bytes of settings
        return wide ? 16 + qsizetype(data.u8(14)) * ((data.u8(15) & 0x01) ? 2 : 1) : 15 + data.u8(14);
    case 0x0092:  // palette: its colours, 4 bytes each
        return 2 + 4 * qsizetype(data.u16(0));
    case 0x00E5:  // merged cells: their ranges, 8 bytes each
        return 2 + 8 * qsizetype(data.u16(0));
    case 0x020B: {  // index: a place for each block of 32 rows the sheet says it has
        // (Microsoft Works, which writes no such blocks, lists fewer.)
        const qint64 first = wide ? data.u32(4) : data.u16(4);
        const qint64 last = wide ? data.u32(8) : data.u16(6);
        const qint64 blocks = last > first ? (last - first + 31) / 32 : 0;
        const int head = wide ? 16 : 12;
        return size >= head && (size - head) / 4 <= blocks && (size - head) % 4 == 0 ? size : head + 4 * blocks;
    }
    case BiffFormula58:  // a formula cell: its formula and the data after it
    case BiffFormula3:
    case BiffFormula4:
    case 0x0221:  // array
    case 0x04BC:  // shared formula
    case 0x00BC: {
        // (A formula cell of ruby-spreadsheet stops after its flags, without a formula.)
        const int at = id == 0x0221 ? 12 : id == 0x04BC || id == 0x00BC ? 8 : 20;
        if (size < at + 2)
            return std::nullopt;
        return BiffFormulaEnd(data.all(), at, version);
    }
    case 0x0293:  // style: a built-in one, or a name
        if (data.u16(0) & 0x8000)
            return 4;
        return wide ? (size >= 4 ? textEnds(4, data.u16(2)) : 4) : 3 + data.u8(2);
    default:
        return std::nullopt;
    }
}

std::optional<qsizetype> BiffFormatLength(const BiffRecordData &data, int version)
{
    if (!data.continues().isEmpty())
        return std::nullopt;
    if (version != 8)
        return data.u8(2) == 0 ? std::nullopt : std::optional<qsizetype>(3 + data.u8(2));
    if (data.u16(2) == 0 || data.size() < 5)
        return std::nullopt;
    return BiffFormat8End(data, data.u16(2), data.u8(4));
}

BiffFill BiffFieldsFill(quint16 id, const BiffRecordData &data, int version)
{
    const std::optional<qsizetype> told = BiffFieldsLength(id, data, version);
    if (!told)
        return BiffFill::NotTold;
    return *told == data.size() ? BiffFill::Whole : BiffFill::Wrong;
}

} // namespace orv
