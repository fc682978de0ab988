#include "database/reader/workbook/BiffRecordChecks.h"

#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffTexts.h"

#include <QtEndian>

#include <array>

namespace orv {

namespace {

// ---- Texts, as xlrd decodes them ----

// What can be wrong with a text of a record: fields or characters past the record's end, or
// characters of two bytes that are no UTF-16.
enum class TextFault : quint8
{
    None,
    // A field before the characters (their count, options, the count of rich-text runs, the size
    // of the phonetic block) is past the record's end: xlrd stops there with an error of the
    // unpacking, which it passes over in a few places.
    FieldCut,
    // The characters are cut, or their option byte is missing.
    Cut,
    // Characters of two bytes with half of a surrogate pair alone.
    Halves,
};

// Characters of two bytes, `length` bytes of them at `at` as far as the record holds them (xlrd
// decodes what a slice of the record gives): an odd number of bytes is a character cut, and
// halves of surrogate pairs must be paired.
TextFault Utf16At(const QByteArray &bytes, qint64 at, qint64 length)
{
    const qint64 there = at < bytes.size() && length > 0 ? qMin(length, bytes.size() - at) : 0;
    if (there % 2 != 0)
        return TextFault::Cut;
    return Utf16HalvesPaired(bytes.constData() + at, there / 2) ? TextFault::None : TextFault::Halves;
}

// A text of Excel 97 whose `count` characters start with their option byte at `at`, as xlrd's
// unpack_unicode_update_pos reads it: where it ends (after its rich-text runs and phonetic
// block), or what is wrong with it. `fit`: the characters must all be in the record (xlrd takes
// what a slice gives), as they are in every writer's record of the kinds that are checked so.
struct Text8
{
    qint64 end = 0;
    TextFault fault = TextFault::None;
};

Text8 Biff8TextAt(const QByteArray &bytes, qint64 at, qint64 count, bool fit)
{
    Text8 text;
    const qint64 size = bytes.size();
    // An empty text at the record's end needs no option byte.
    if (count == 0 && at >= size) {
        text.end = at;
        return text;
    }
    if (at < 0 || at >= size) {
        text.fault = TextFault::Cut;
        return text;
    }
    const quint8 options = quint8(bytes.at(at++));
    qint64 runs = 0;
    qint64 phonetic = 0;
    if (options & 0x08) {
        if (at + 2 > size) {
            text.fault = TextFault::FieldCut;
            return text;
        }
        runs = qFromLittleEndian<quint16>(bytes.constData() + at);
        at += 2;
    }
    if (options & 0x04) {
        if (at + 4 > size) {
            text.fault = TextFault::FieldCut;
            return text;
        }
        phonetic = qFromLittleEndian<qint32>(bytes.constData() + at);
        at += 4;
    }
    const qint64 characters = count * (options & 0x01 ? 2 : 1);
    if (fit && at + characters > size) {
        text.fault = TextFault::Cut;
        return text;
    }
    if (options & 0x01) {
        text.fault = Utf16At(bytes, at, characters);
        if (text.fault != TextFault::None)
            return text;
    }
    text.end = at + characters + 4 * runs + phonetic;
    return text;
}

// ---- The formula of a defined name, as xlrd walks it ----

// The size of each token of a name's formula in Excel 5.0/95 and in Excel 97, by its number
// with its class folded (0x00-0x1F, then the classed tokens from 0x20): -1 for a token whose
// size its data give, -2 for a number that is no token of the version. xlrd's sizes, but for an
// array's, which is 8 bytes (xlrd counts 9, and steps past the formula's end after one).
constexpr std::array<qint8, 64> TokenSizes5 = {
    -2, 5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -2, -1, -2, -2, 2, 2, 3, 9,
    8, 3, 4, 15, 4, 7, 7, 7, 7, 3, 4, 7, 4, 7, 3, 3, -2, -2, -2, -2, -2, -2, -2, -2, -2, 25, 18, 21, 18, 21, -2, -2};
constexpr std::array<qint8, 64> TokenSizes8 = {
    -2, 5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -2, -2, 2, 2, 3, 9,
    8, 3, 4, 5, 5, 9, 7, 7, 7, 3, 5, 9, 5, 9, 3, 3, -2, -2, -2, -2, -2, -2, -2, -2, -2, 7, 7, 11, 7, 11, -2, -2};

enum class FormulaFault : quint8
{
    None,
    // A token runs past the formula's length.
    Cut,
    // A number that is no token of the version, or a token no name's formula holds (a formula's
    // reference to a shared or array formula, Excel 2.1's sheet tokens, the extended token):
    // xlrd refuses each.
    Token,
};

// Walks the tokens of a name's formula of `length` bytes at `at` as xlrd evaluates it: each must
// be a token of the version that a name's formula holds, and they must end where the formula
// does. (The tokens xlrd refuses in a name although writers put them there, a relative
// reference or a range in memory, pass.)
FormulaFault NameFormulaFault(const QByteArray &bytes, qint64 at, qint64 length, int version)
{
    const std::array<qint8, 64> &sizes = version == 8 ? TokenSizes8 : TokenSizes5;
    const qint64 end = at + length;
    const auto u8 = [&](qint64 where) { return where < bytes.size() ? quint8(bytes.at(where)) : 0; };
    qint64 position = at;
    while (position < end) {
        const quint8 token = u8(position);
        const int number = token & 0x1F;
        const bool classed = token & 0x60;
        const int folded = classed ? number + 32 : number;
        qint64 size = sizes[folded];
        if (size == -2)
            return FormulaFault::Token;
        if (!classed) {
            if (number <= 0x02 || number == 0x18 || number == 0x1A || number == 0x1B)
                return FormulaFault::Token;
            if (number == 0x17) {
                // A text: one byte of its length, then its characters.
                if (position + 2 > end)
                    return FormulaFault::Cut;
                if (version == 8) {
                    const Text8 text = Biff8TextAt(bytes, position + 2, u8(position + 1), true);
                    if (text.fault != TextFault::None)
                        return FormulaFault::Cut;
                    size = text.end - position;
                } else {
                    size = 2 + u8(position + 1);
                }
            } else if (number == 0x19) {
                // An attribute: a choice carries its jumps.
                if (position + 4 > end)
                    return FormulaFault::Cut;
                size = u8(position + 1) == 0x04 ? 6 + 2 * qint64(qFromLittleEndian<quint16>(bytes.constData() + position + 2)) : 4;
            }
        }
        if (size <= 0 || position + size > end)
            return FormulaFault::Cut;
        position += size;
    }
    return FormulaFault::None;
}

// ---- A drawing object's text ----

// How the CONTINUE records after a text object (TXO) hold its characters.
enum class TxoForm : quint8
{
    // As xlrd reads them: each piece an option byte and whole characters of its width.
    Xlrd,
    // A comment of no text as WriteExcel and JExcelAPI write it: a piece of its option byte
    // alone (0 from WriteExcel, 1 from JExcelAPI) before the runs.
    EmptyText,
    // JExcelAPI's text of 4,112 characters and more: one option byte (1), then the characters of
    // two bytes cut into records of 8,224 bytes as they come, a character split between two.
    JExcelApiRaw,
};

// The size of JExcelAPI's records of a long text: its limit of a record's data.
constexpr qint64 JExcelApiPiece = 8224;

// What the walk of a text object's pieces finds: the pieces and runs it states, a piece of the
// wrong length or content (the first so), or too few pieces; `overrun`, more characters than the
// text has (xlrd takes them).
struct TxoPieces
{
    enum Fault : quint8 { None, Unfinished, Length, Content } fault = None;
    int length = 0;
    bool overrun = false;
};

TxoPieces ObjectTextPieces(const QList<QByteArray> &more, qint64 characters, qint64 runBytes, TxoForm form)
{
    TxoPieces found;
    const auto fail = [&found](TxoPieces::Fault fault, qsizetype length = 0) {
        found.fault = fault;
        found.length = int(length);
        return found;
    };
    qsizetype next = 0;
    switch (form) {
    case TxoForm::Xlrd:
        for (qint64 taken = 0; taken < characters;) {
            if (next >= more.size())
                return fail(TxoPieces::Unfinished);
            const QByteArray &piece = more.at(next++);
            if (piece.isEmpty())
                return fail(TxoPieces::Length);
            const quint8 options = quint8(piece.at(0));
            if (options & ~0x01)
                return fail(TxoPieces::Content);
            qint64 count = piece.size() - 1;
            if (options & 0x01) {
                if (count % 2 != 0)
                    return fail(TxoPieces::Length, piece.size());
                count /= 2;
                if (!Utf16HalvesPaired(piece.constData() + 1, count))
                    return fail(TxoPieces::Content);
            }
            taken += count;
            found.overrun = taken > characters;
        }
        break;
    case TxoForm::EmptyText:
        if (characters != 0 || more.isEmpty() || more.first().size() != 1 || (quint8(more.first().at(0)) & ~0x01))
            return fail(TxoPieces::Content);
        next = 1;
        break;
    case TxoForm::JExcelApiRaw: {
        if (more.isEmpty() || more.first().size() != JExcelApiPiece || more.first().at(0) != 0x01)
            return fail(TxoPieces::Content);
        const qint64 total = 1 + 2 * characters;
        QByteArray units;
        for (qint64 taken = 0; taken < total;) {
            if (next >= more.size())
                return fail(TxoPieces::Unfinished);
            const QByteArray &piece = more.at(next++);
            // Every piece but the last fills its record.
            if (piece.size() > total - taken || (piece.size() < total - taken && piece.size() != JExcelApiPiece))
                return fail(TxoPieces::Length, piece.size());
            units += next == 1 ? piece.mid(1) : piece;
            taken += piece.size();
        }
        if (!Utf16HalvesPaired(units.constData(), characters))
            return fail(TxoPieces::Content);
        break;
    }
    }
    for (qint64 taken = 0; taken < runBytes;) {
        if (next >= more.size())
            return fail(TxoPieces::Unfinished);
        const QByteArray &piece = more.at(next++);
        if (piece.size() % 8 != 0)
            return fail(TxoPieces::Length, piece.size());
        taken += piece.size();
    }
    return found;
}

// ---- A hyperlink ----

// SheetJS's link to a place in a file given by a relative path (a target that starts with "."
// and holds a "#"): the flags of a description, a moniker and a text mark (0x1D), its own
// description "SheetJS", then the file's moniker with the place left in its path (the levels up,
// the path's bytes to their zero, 0xFFFF, 0xDEAD, 20 zero bytes and a long path of none), which
// ends the record: no text mark follows.
bool SheetJsLinkToFilePlace(QByteArrayView bytes)
{
    static const QByteArray head = QByteArray::fromHex("1D00000008000000530068006500650074004A0053000000"
                                                       "0303000000000000C000000000000046");
    constexpr qint64 pathAt = 32 + 20 + 16 + 6;
    const qint64 size = bytes.size();
    if (size < pathAt || bytes.sliced(28, head.size()) != head)
        return false;
    const qint64 length = qFromLittleEndian<qint32>(bytes.data() + pathAt - 4);
    if (length < 2 || size != pathAt + length + 28)
        return false;
    const QByteArrayView path = bytes.sliced(pathAt, length);
    static const QByteArray after = QByteArray::fromHex("FFFFADDE") + QByteArray(24, '\0');
    return path.indexOf('\0') == length - 1 && path.contains('#') && bytes.sliced(pathAt + length) == after;
}

} // namespace

// ---- The damage ----

bool BiffRecordChecks::WrongLength(quint16 id, int length)
{
    m_damage.WrongLength(id, length);
    return false;
}

bool BiffRecordChecks::WrongLength(quint16 id, const BiffRecordData &data)
{
    return WrongLength(id, data.size());
}

bool BiffRecordChecks::WrongContent(quint16 id)
{
    m_damage.Note(QStringLiteral("rekord 0x%1 %2 ma złą zawartość").arg(BiffHex(id), m_damage.Where()));
    return false;
}

bool BiffRecordChecks::BadText(quint16 id, bool halves, const BiffRecordData &data)
{
    return halves ? WrongContent(id) : WrongLength(id, data);
}

bool BiffRecordChecks::OutOfPlace(quint16 id)
{
    m_failedByPlace = true;
    m_damage.OutOfPlace(id);
    return false;
}

bool BiffRecordChecks::Unfinished(quint16 id)
{
    m_damage.Note(QStringLiteral("brak dalszego ciągu rekordu 0x%1 %2").arg(BiffHex(id), m_damage.Where()));
    return false;
}

// ---- The walk's calls ----

void BiffRecordChecks::StartSheet()
{
    m_objectSeen = false;
    m_hyperlinkSeen = false;
    m_hyperlinkRange = 0;
    m_awaitedNoteBytes = 0;
}

bool BiffRecordChecks::FinishSheet()
{
    const bool awaiting = m_awaitedNoteBytes > 0;
    m_awaitedNoteBytes = 0;
    return !awaiting || Unfinished(0x001C);
}

bool BiffRecordChecks::Check(quint16 id, const BiffRecordData &data, bool globals)
{
    Q_UNUSED(globals);
    const int size = data.size();
    switch (id) {
    // The workbook's own part.
    case 0x008C:
        return Country(data);
    case 0x0017:
        return ExternalSheets(data);
    case 0x0018:
        return DefinedName(data);
    case 0x0023:
        return ExternalName(data);
    case 0x01AE:
        return ExternalBook(data);
    case 0x005C:
        return UserName(data);
    case 0x008E:  // where the sheets of an Excel 4.0 workbook start
        return size == 4 || WrongLength(id, data);
    case 0x00E0:  // a cell format of Excel 5.0's id in an Excel 4.0 workbook, read by 4.0's layout
        return size >= 12 || WrongLength(id, data);
    // Records of an Excel 4.0 workbook's own part in a later one (xlrd would read a sheet after
    // the header), and the shared texts before Excel 97.
    case 0x008F:
    case 0x00FC:
        return OutOfPlace(id);

    // A worksheet.
    case 0x001C:
        return Note(data);
    case 0x01B8:
        return Hyperlink(data);
    case 0x0800:
        return HyperlinkTip(data);
    case 0x005D:
        return DrawingObject(data);
    case 0x01B6:
        return ObjectText(data);
    case 0x015F:
        return LabelRanges(data);
    case 0x023E:
        return Window(data);
    case 0x0041:  // panes
        return size >= 9 || WrongLength(id, data);
    case 0x0055:  // default column width
    case 0x0099:  // standard column width
    case 0x0056:  // count of built-in number formats (Excel 2.1 to 4.0)
        return size >= 2 || WrongLength(id, data);
    case 0x00A0:  // zoom
        return size == 4 || WrongLength(id, data);
    case 0x0044:  // cell format of the next cell (Excel 2.1)
        return size == 2 || WrongLength(id, data);
    case 0x0221:  // array formula: its range, flags and formula's size
        return size >= 14 || WrongLength(id, data);
    case 0x04BC:  // shared formula: its range and formula's size
        return size >= 10 || WrongLength(id, data);
    case 0x003E:  // the sheet's window of Excel 2.1
        return size >= 13 || WrongLength(id, data);
    // Cells of Excel 5.0 and later that xlrd reads in a stream of Excel 2.1 to 4.0 too, where the
    // reader takes no values from them (and shared texts, which such a stream has none of).
    case 0x00BD:
    case 0x00D6:
    case 0x00FD:
        return OutOfPlace(id);
    default:
        return true;
    }
}

// ---- The workbook's own part ----

// The countries of the user interface and of the system: xlrd holds every such record, in the
// workbook's part and in its sheets, to the first that gives any.
bool BiffRecordChecks::Country(const BiffRecordData &data)
{
    if (data.size() < 4)
        return WrongLength(0x008C, data);
    const quint32 countries = data.u32(0);
    if (m_countries != 0 && countries != m_countries)
        return WrongContent(0x008C);
    m_countries = countries;
    return true;
}

// The sheets formulas refer to. Excel 97: their count, then 6 bytes each, which fill the record
// and the CONTINUE records after it (xlrd reads on into those as the count needs). Excel 5.0
// and earlier: a length and a kind, the name of a sheet of this workbook (kind 3) of that length.
bool BiffRecordChecks::ExternalSheets(const BiffRecordData &data)
{
    if (data.size() < 2)
        return WrongLength(0x0017, data);
    if (m_version == 8) {
        qint64 total = data.size();
        for (const QByteArray &more : data.continues())
            total += more.size();
        if (total != 2 + 6 * qint64(data.u16(0)))
            return WrongLength(0x0017, data);
        return true;
    }
    if (data.u8(1) == 3 && data.size() < 2 + data.u8(0))
        return WrongLength(0x0017, data);
    // A name of Excel 5.0 that is a sheet's own refers to an external sheet of this workbook.
    if (m_externalSheets == 0xFFFF)
        return true;
    ++m_externalSheets;
    if (data.u8(1) == 3) {
        if (!m_ownSheets)
            m_ownSheets = std::make_unique<std::bitset<0x10000>>();
        m_ownSheets->set(m_externalSheets);
    }
    return true;
}

// A name of an external book (Excel 97): its flags, then its text, after the external book it
// belongs to. JExcelAPI's copy of a workbook whose formulas call an add-in's functions drops the
// add-in's external book and writes each function's name after the COUNTRY record, before any
// external book, always in one form: flags 0, the name in UTF-16, then the formula #REF!
// (02 00 1C 17), which ends the record.
bool BiffRecordChecks::ExternalName(const BiffRecordData &data)
{
    if (data.size() < 7)
        return WrongLength(0x0023, data);
    const Text8 name = Biff8TextAt(data.all(), 7, data.u8(6), true);
    if (name.fault != TextFault::None)
        return BadText(0x0023, name.fault == TextFault::Halves, data);
    if (m_externalBooks > 0)
        return true;
    const int length = data.u8(6);
    const bool jexcelApiAddInName = m_countries != 0 && length > 0 && data.size() == 12 + 2 * length
                                    && data.u16(0) == 0 && data.u32(2) == 0 && data.u8(7) == 0x01
                                    && data.all().endsWith(QByteArrayView("\x02\x00\x1C\x17", 4));
    return jexcelApiAddInName || OutOfPlace(0x0023);
}

// An external book: the count of its sheets, then this workbook's or an add-in's mark, or the
// book's address and its sheets' names, which fill the record. Names that go on in a CONTINUE
// record are read as xlrd reads them, as far as the record holds them.
bool BiffRecordChecks::ExternalBook(const BiffRecordData &data)
{
    ++m_externalBooks;
    const QByteArray &bytes = data.all();
    const qint64 size = bytes.size();
    if (size < 2)
        return WrongLength(0x01AE, data);
    if (size >= 4 && ((bytes.at(2) == 0x01 && bytes.at(3) == 0x04) || bytes.startsWith(QByteArrayView("\x01\x00\x01\x3A", 4))))
        return true;
    if (size < 4)
        return WrongLength(0x01AE, data);
    const Text8 address = Biff8TextAt(bytes, 4, data.u16(2), true);
    if (address.fault != TextFault::None)
        return BadText(0x01AE, address.fault == TextFault::Halves, data);
    const int sheets = data.u16(0);
    if (sheets == 0)
        return true;
    const bool whole = data.continues().isEmpty();
    qint64 at = address.end;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (at < 0 || at + 2 > size) {
            if (!whole && at >= 0)
                return true;
            return WrongLength(0x01AE, data);
        }
        const Text8 name = Biff8TextAt(bytes, at + 2, qFromLittleEndian<quint16>(bytes.constData() + at), whole);
        if (name.fault == TextFault::FieldCut && !whole)
            return true;
        if (name.fault != TextFault::None)
            return BadText(0x01AE, name.fault == TextFault::Halves, data);
        at = name.end;
    }
    return !whole || at == size || WrongLength(0x01AE, data);
}

// Gnumeric's defined name in its Excel 5.0/95 copy of an Excel 97 workbook, which keeps the
// code page of UTF-16 (1200): a name of other letters than ASCII's is written in UTF-16, two
// bytes a character, while its length counts the characters (xlrd reads half of it as the name
// and the rest as its formula). The record states the form: it holds the name's 2n bytes and
// the formula and no more (no menu, description, help or status texts), the bytes are no ASCII
// Gnumeric writes, and they are UTF-16 whose halves of pairs are paired. A built-in name (a
// byte of its number) and a name of ASCII are of a byte a character.
bool BiffRecordChecks::GnumericUtf16Name(const BiffRecordData &data) const
{
    if (m_version != 5 || m_codePage != 1200 || (data.u16(0) & 0x0020) || data.u32(10) != 0)
        return false;
    const qint64 characters = data.u8(3);
    if (data.size() != 14 + 2 * characters + data.u16(4))
        return false;
    const QByteArray &bytes = data.all();
    return !BiffTexts::GnumericAscii(QByteArrayView(bytes).sliced(14, 2 * characters))
           && Utf16HalvesPaired(bytes.constData() + 14, characters);
}

// A defined name (Excel 5.0 and later): its 14 bytes of settings and lengths, its name, then,
// unless it is a macro's or binary, its formula, which xlrd evaluates. In Excel 5.0 a sheet's
// own name gives its sheet as an external sheet listed before it.
bool BiffRecordChecks::DefinedName(const BiffRecordData &data)
{
    const QByteArray &bytes = data.all();
    const qint64 size = bytes.size();
    if (size < 14)
        return WrongLength(0x0018, data);
    const quint16 options = data.u16(0);
    const int nameLength = data.u8(3);
    const int formulaLength = data.u16(4);
    qint64 at = 14 + nameLength;
    if (m_version == 8) {
        const Text8 name = Biff8TextAt(bytes, 14, nameLength, true);
        if (name.fault != TextFault::None)
            return BadText(0x0018, name.fault == TextFault::Halves, data);
        at = name.end;
    } else {
        if (GnumericUtf16Name(data))
            at = 14 + 2 * qint64(nameLength);
        else if (at > size)
            return WrongLength(0x0018, data);
        // A sheet's own name of Excel 5.0: the sheet is that of an external sheet before it, one
        // of this workbook (xlrd finds its name there).
        if (const int sheet = data.u16(6); sheet != 0 && (!m_ownSheets || !m_ownSheets->test(sheet)))
            return OutOfPlace(0x0018);
    }
    if (options & 0x1008)
        return true;
    if (at < 0 || at + formulaLength > size)
        return WrongLength(0x0018, data);
    switch (NameFormulaFault(bytes, at, formulaLength, m_version)) {
    case FormulaFault::None:
        return true;
    case FormulaFault::Cut:
        return WrongLength(0x0018, data);
    case FormulaFault::Token:
        return WrongContent(0x0018);
    }
    return true;
}

// The name of the user who saved the workbook. Excel 97: its count of characters, an option
// byte, the characters as far as the record holds them (writers in use write a name of bytes
// alone, whose first two read as a large count); earlier versions: its length in a byte, then
// its characters.
bool BiffRecordChecks::UserName(const BiffRecordData &data)
{
    const int size = data.size();
    if (m_version < 8)
        return (size >= 1 && 1 + data.u8(0) <= size) || WrongLength(0x005C, data);
    if (size < 2)
        return WrongLength(0x005C, data);
    const int count = data.u16(0);
    if (count == 0)
        return true;
    if (size < 3)
        return WrongLength(0x005C, data);
    const quint8 options = data.u8(2);
    if (!(options & 0x01))
        return true;
    const qint64 at = 3 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
    const TextFault fault = Utf16At(data.all(), at, 2 * qint64(count));
    return fault == TextFault::None || BadText(0x005C, fault == TextFault::Halves, data);
}

// ---- A worksheet ----

// A cell's note. Excel 97: its cell, flags and object, the author's name and at most one byte
// after it (writers leave a byte of padding, or none), or two after an empty name. Earlier
// versions: its cell and the length of its text, of which what the record does not hold goes on
// in NOTE records right after it.
bool BiffRecordChecks::Note(const BiffRecordData &data)
{
    const int size = data.size();
    if (m_version < 8) {
        if (size < 6)
            return WrongLength(0x001C, data);
        const int expected = data.u16(4);
        const int here = size - 6;
        if (here > expected)
            return WrongLength(0x001C, data);
        m_awaitedNoteBytes = expected - here;
        return true;
    }
    if (size < 10)
        return WrongLength(0x001C, data);
    const Text8 author = Biff8TextAt(data.all(), 10, data.u16(8), true);
    if (author.fault == TextFault::Halves)
        return WrongContent(0x001C);
    // A writer whose workbooks are met in use (which one, they do not say) leaves two zero bytes
    // after an empty author; xlrd refuses them.
    const qint64 after = size - author.end;
    const bool emptyAuthorPadded = data.u16(8) == 0 && author.end == 11 && size == 13 && data.u16(11) == 0;
    if (author.fault != TextFault::None || (after != 0 && after != 1 && !emptyAuthorPadded))
        return WrongLength(0x001C, data);
    return true;
}

// A record of the rest of a note's text (Excel 5.0 and earlier): a NOTE record of row 0xFFFF whose
// length gives the bytes it holds, no more than are still to come.
bool BiffRecordChecks::Awaited(quint16 id, const BiffRecordData &data)
{
    const int awaited = m_awaitedNoteBytes;
    m_awaitedNoteBytes = 0;
    if (id != 0x001C)
        return Unfinished(0x001C);
    const int size = data.size();
    if (size < 6)
        return WrongLength(0x001C, data);
    if (data.u16(0) != 0xFFFF)
        return Unfinished(0x001C);
    const int here = size - 6;
    if (data.u16(4) != here || here > awaited)
        return WrongLength(0x001C, data);
    m_awaitedNoteBytes = awaited - here;
    return true;
}

// A hyperlink, walked as xlrd walks it: its range of cells, its mark and flags, then, as the
// flags say, its description, target frame, the address (a URL, a file's path, a UNC path) and
// the place in a document, each a count and characters. The record ends with them, or a writer's
// two bytes after them (or what a moniker of another kind holds); xlrd keeps its range for the
// tool tip after it.
bool BiffRecordChecks::Hyperlink(const BiffRecordData &data)
{
    static const QByteArray mark = QByteArray::fromHex("D0C9EA79F9BACE118C8200AA004BA90B");
    static const QByteArray urlMoniker = QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B");
    static const QByteArray fileMoniker = QByteArray::fromHex("0303000000000000C000000000000046");
    const QByteArray &bytes = data.all();
    const qint64 size = bytes.size();
    if (size < 32)
        return WrongLength(0x01B8, data);
    if (QByteArrayView(bytes).sliced(8, 16) != mark || data.u32(24) != 2)
        return WrongContent(0x01B8);
    const quint32 options = data.u32(28);
    // Gnumeric's link into this workbook whose place it did not keep (one it read as a link to
    // a file, or to a place it cannot name, "#Arkusz 2.B3"): the flags of its internal link, a
    // text mark (0x0008), and no text mark. Gnumeric writes those flags as 16 bits into the
    // field of 32, whose upper half keeps what its buffer held there: the last row of the link's
    // range, which it wrote into the record's bytes 2 and 3 from the same buffer. SheetJS's link
    // to a place in a file, whose text mark is announced and missing too.
    const bool gnumericLinkWithoutPlace = size == 32 && data.u16(28) == 0x0008 && data.u16(30) == data.u16(2);
    if (gnumericLinkWithoutPlace || SheetJsLinkToFilePlace(bytes))
        return Hyperlinked(data);
    qint64 at = 32;
    bool halves = false;
    // A moniker of another kind (a composite one, say) is passed over, as xlrd passes it over,
    // and with it the count of the bytes after the fields.
    bool otherMoniker = false;
    // A field of `count` bytes at `at` must be in the record; characters past its end are not.
    const auto fits = [&](qint64 count) { return at >= 0 && at + count <= size; };
    const auto u32At = [&](qint64 where) { return qFromLittleEndian<quint32>(bytes.constData() + where); };
    // A count of characters, then the characters, the last a zero.
    const auto counted = [&]() {
        if (!fits(4))
            return false;
        const qint64 length = 2 * qint64(u32At(at));
        const TextFault fault = Utf16At(bytes, at + 4, length);
        halves = halves || fault == TextFault::Halves;
        at += 4 + length;
        return fault == TextFault::None;
    };
    if ((options & 0x14) && !counted())
        return halves ? WrongContent(0x01B8) : WrongLength(0x01B8, data);
    if ((options & 0x80) && !counted())
        return halves ? WrongContent(0x01B8) : WrongLength(0x01B8, data);
    if ((options & 0x01) && !(options & 0x100)) {
        if (!fits(16))
            return WrongLength(0x01B8, data);
        const QByteArrayView moniker = QByteArrayView(bytes).sliced(at, 16);
        at += 16;
        if (moniker == urlMoniker) {
            // Its bytes: the URL to its zero, and 24 bytes after it or none.
            if (!fits(4))
                return WrongLength(0x01B8, data);
            const qint64 length = u32At(at);
            at += 4;
            const TextFault fault = Utf16At(bytes, at, length);
            if (fault != TextFault::None)
                return BadText(0x01B8, fault == TextFault::Halves, data);
            // The units of UTF-16 before the zero: writers count a character past U+FFFF as its
            // pair of units (xlrd counts it as one, and refuses the bytes after the zero).
            const qint64 units = at < size ? qMin(length, size - at) / 2 : 0;
            qint64 zeroAt = -1;
            for (qint64 unit = 0; unit < units; ++unit) {
                if (qFromLittleEndian<quint16>(bytes.constData() + at + 2 * unit) == 0) {
                    zeroAt = unit;
                    break;
                }
            }
            const qint64 after = length - 2 * (zeroAt + 1);
            if (after != 0 && after != 24)
                return WrongLength(0x01B8, data);
            at += length;
        } else if (moniker == fileMoniker) {
            // The levels up and the short path, 24 bytes, then the size of the long path and it.
            if (!fits(6))
                return WrongLength(0x01B8, data);
            at += 6 + qint64(qFromLittleEndian<qint32>(bytes.constData() + at + 2)) + 24;
            if (!fits(4))
                return WrongLength(0x01B8, data);
            if (qFromLittleEndian<qint32>(bytes.constData() + at) != 0) {
                at += 4;
                if (!fits(4))
                    return WrongLength(0x01B8, data);
                const qint64 length = qFromLittleEndian<qint32>(bytes.constData() + at);
                at += 4 + 2;
                const TextFault fault = length < 0 ? TextFault::Cut : Utf16At(bytes, at, length);
                if (fault != TextFault::None)
                    return BadText(0x01B8, fault == TextFault::Halves, data);
                at += length;
            } else {
                at += 4;
            }
        } else {
            otherMoniker = true;
        }
    } else if ((options & 0x163) == 0x103 && !counted()) {
        return halves ? WrongContent(0x01B8) : WrongLength(0x01B8, data);
    }
    if ((options & 0x08) && !counted())
        return halves ? WrongContent(0x01B8) : WrongLength(0x01B8, data);
    // What follows the fields: writers leave two bytes at most, but a link of a form the
    // reference reader reads no further (a moniker kept as a string, say) goes on in fields of
    // its own.
    const bool parsedForm = ((options & 0x01) && !(options & 0x100)) || (options & 0x163) == 0x103 || (options & 0x16B) == 0x08;
    if (at < 0 || at > size || (size - at > 2 && !otherMoniker && parsedForm))
        return WrongLength(0x01B8, data);
    return Hyperlinked(data);
}

// A hyperlink passed: its range is kept for the tool tip after it.
bool BiffRecordChecks::Hyperlinked(const BiffRecordData &data)
{
    m_hyperlinkSeen = true;
    m_hyperlinkRange = quint64(data.u32(0)) | quint64(data.u32(4)) << 32;
    return true;
}

// The tool tip of the hyperlink before it: its own id, the same range of cells, then its text
// ending in a zero character, which ends the record.
bool BiffRecordChecks::HyperlinkTip(const BiffRecordData &data)
{
    const QByteArray &bytes = data.all();
    const qint64 size = bytes.size();
    if (size < 10)
        return WrongLength(0x0800, data);
    if (data.u16(0) != 0x0800)
        return WrongContent(0x0800);
    if (!m_hyperlinkSeen || (quint64(data.u32(2)) | quint64(data.u32(6)) << 32) != m_hyperlinkRange)
        return OutOfPlace(0x0800);
    if (bytes.at(size - 2) != 0 || bytes.at(size - 1) != 0)
        return WrongLength(0x0800, data);
    const TextFault fault = Utf16At(bytes, 10, size - 12);
    return fault == TextFault::None || BadText(0x0800, fault == TextFault::Halves, data);
}

// A drawing object (Excel 97): its sub-records, each a kind and a length, from the common one
// (kind 0x15, 18 bytes) to the end one (kind 0, with zero bytes at most after it), ending where
// the record ends. The list of a filter's drop-down ends them (xlrd reads no further), and a
// list's length past the record's end is one writers give it. An object of an older form, whose
// first sub-record is another, xlrd passes over.
bool BiffRecordChecks::DrawingObject(const BiffRecordData &data)
{
    m_objectSeen = true;
    const QByteArray &bytes = data.all();
    const qint64 size = bytes.size();
    // (xlrd takes the number of an empty object from nothing, and fails.)
    if (size < 4)
        return WrongLength(0x005D, data);
    if (data.u16(0) != 0x15 || data.u16(2) != 18)
        return true;
    if (size < 10)
        return WrongLength(0x005D, data);
    const bool filter = data.u16(8) & 0x0100;
    qint64 at = 22;
    bool afterList = false;
    while (at < size) {
        if (at + 4 > size)
            return WrongLength(0x005D, data);
        const quint16 kind = qFromLittleEndian<quint16>(bytes.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        if (kind == 0x15)
            return WrongContent(0x005D);
        if (kind == 0x00) {
            for (qint64 index = at; index < size; ++index) {
                if (bytes.at(index) != 0)
                    return WrongLength(0x005D, data);
            }
            return true;
        }
        // A scroll bar's values are read.
        if (kind == 0x0C && at + 18 > size)
            return WrongLength(0x005D, data);
        if (kind == 0x13 && filter)
            return true;
        afterList = kind == 0x13;
        at += 4 + length;
    }
    return at == size || afterList || WrongLength(0x005D, data);
}

// The text of a drawing object (Excel 97), after an object of the sheet: its settings, the
// count of its characters and the bytes of its rich-text runs, the characters in the CONTINUE
// records right after it, each with an option byte, then the runs, 8 bytes each, in the CONTINUE
// records after those. Beside that form, which xlrd reads, the forms writers in use give a
// comment's text (TxoForm), and JExcelAPI's copy of a long one.
bool BiffRecordChecks::ObjectText(const BiffRecordData &data)
{
    if (data.size() < 18)
        return WrongLength(0x01B6, data);
    if (!m_objectSeen)
        return OutOfPlace(0x01B6);
    const QList<QByteArray> &more = data.continues();
    const TxoPieces xlrd = ObjectTextPieces(more, data.u16(10), data.u16(12), TxoForm::Xlrd);
    if (xlrd.fault == TxoPieces::None)
        return true;
    for (const TxoForm form : {TxoForm::EmptyText, TxoForm::JExcelApiRaw}) {
        if (ObjectTextPieces(more, data.u16(10), data.u16(12), form).fault == TxoPieces::None)
            return true;
    }
    // JExcelAPI copies a comment's text object with the two CONTINUE records after it alone, the
    // text's and its runs' as it takes them: of a text longer than a record holds (its first
    // piece fills a record; writers split at 8,218 to 8,224 bytes) the copy keeps the first two
    // pieces, without the rest of the text or the runs. Those pieces are sound, and hold no
    // more characters than the text has.
    if (more.size() == 2 && more.first().size() >= 8218) {
        for (const TxoForm form : {TxoForm::Xlrd, TxoForm::JExcelApiRaw}) {
            const TxoPieces copied = ObjectTextPieces(more, data.u16(10), data.u16(12), form);
            if (copied.fault == TxoPieces::Unfinished && !copied.overrun)
                return true;
        }
    }
    switch (xlrd.fault) {
    case TxoPieces::Unfinished:
        return Unfinished(0x01B6);
    case TxoPieces::Length:
        return WrongLength(BiffContinue, xlrd.length);
    case TxoPieces::Content:
        return WrongContent(BiffContinue);
    case TxoPieces::None:
        break;
    }
    return true;
}

// Ranges of the sheet's labels of rows, then of columns: each a count and 8 bytes a range, which
// fill the record.
bool BiffRecordChecks::LabelRanges(const BiffRecordData &data)
{
    const qint64 size = data.size();
    if (size < 2)
        return WrongLength(0x015F, data);
    const qint64 columns = 2 + 8 * qint64(data.u16(0));
    if (columns + 2 > size || columns + 2 + 8 * qint64(data.u16(int(columns))) != size)
        return WrongLength(0x015F, data);
    return true;
}

// The sheet's window of Excel 3.0 and later: its options, first row and column and the colour
// of its grid (Excel 97's of 14 bytes or more, the earlier ones' of 9 at least). xlrd reads none
// in a stream of Excel 2.1, which has its own.
bool BiffRecordChecks::Window(const BiffRecordData &data)
{
    if (m_version == 8 && data.size() >= 14)
        return true;
    if (m_version < 3)
        return OutOfPlace(0x023E);
    return data.size() >= 9 || WrongLength(0x023E, data);
}

} // namespace orv
