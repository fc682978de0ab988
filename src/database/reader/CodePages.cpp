#include "database/reader/CodePages.h"

#include "core/IconvHandle.h"
#include "core/StandardCharSets.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

namespace orv {

namespace {

constexpr char16_t Replacement = 0xFFFD;

using detail::ByteTable;

// Where a code page's table comes from.
enum class Kind
{
    IconvBytes,     // a single-byte set of iconv, read into a table of 256 characters
    IcuBytes,       // the same from ICU, through Qt
    IconvSequences, // a set of sequences (the Far East), decoded by iconv text by text
    Utf7,           // the same, with the end of the text checked (Utf7EndsInsideACharacter)
    Utf8,
    Utf16Le,
};

struct Source
{
    int codePage;
    Kind kind;
    const char *name;   // iconv's or ICU's name of the set
};

// Every code page read here, each from the library whose table is that set's own, as Windows
// and Python's codecs read it (the tests compare each with Python). Not here, as no library of
// the system holds their tables: the Mac sets of the Far East, Arabic, Hebrew, Thai, Romanian and
// Croatian (10001-10005, 10008, 10010, 10021, 10082). Mac Icelandic (10079) is Mac Roman with six
// letters of its own (see Find): glibc's MAC-IS is an older table, which reads Ý, ý, Ð and ð as
// †, ‡, Đ and đ, and ICU has none.
constexpr Source Sources[] = {
    {367, Kind::IconvBytes, "ASCII"},
    {437, Kind::IconvBytes, "CP437"},
    // glibc has no Arabic DOS set: ICU's IBM table, with ASCII below 0x80 (see Find).
    {720, Kind::IcuBytes, "windows-720"},
    {737, Kind::IconvBytes, "CP737"},
    {775, Kind::IconvBytes, "CP775"},
    {850, Kind::IconvBytes, "CP850"},
    {852, Kind::IconvBytes, "CP852"},
    {855, Kind::IconvBytes, "CP855"},
    {857, Kind::IconvBytes, "CP857"},
    {858, Kind::IconvBytes, "CP858"},
    {860, Kind::IconvBytes, "CP860"},
    {861, Kind::IconvBytes, "CP861"},
    {862, Kind::IconvBytes, "CP862"},
    {863, Kind::IconvBytes, "CP863"},
    {864, Kind::IconvBytes, "CP864"},
    {865, Kind::IconvBytes, "CP865"},
    {866, Kind::IconvBytes, "CP866"},
    {869, Kind::IconvBytes, "CP869"},
    {874, Kind::IconvBytes, "CP874"},
    {932, Kind::IconvSequences, "CP932"},
    {936, Kind::IconvSequences, "CP936"},
    {949, Kind::IconvSequences, "CP949"},
    {950, Kind::IconvSequences, "CP950"},
    {1200, Kind::Utf16Le, nullptr},
    // ICU's Windows tables read the bytes these sets leave undefined as control codes; glibc's
    // leave them undefined. glibc's converters of 1255 and 1258 join a letter and the accent
    // after it into one character, which Windows does not; read byte by byte into a table, they
    // do not either.
    {1250, Kind::IconvBytes, "CP1250"},
    {1251, Kind::IconvBytes, "CP1251"},
    {1252, Kind::IconvBytes, "CP1252"},
    {1253, Kind::IconvBytes, "CP1253"},
    {1254, Kind::IconvBytes, "CP1254"},
    {1255, Kind::IconvBytes, "CP1255"},
    {1256, Kind::IconvBytes, "CP1256"},
    {1257, Kind::IconvBytes, "CP1257"},
    {1258, Kind::IconvBytes, "CP1258"},
    {1361, Kind::IconvSequences, "JOHAB"},
    // The Mac sets as Apple's tables give them now (the euro sign, U+2206 for the increment):
    // ICU's. glibc's MACINTOSH and MAC-CYRILLIC are older versions of them.
    {10000, Kind::IcuBytes, "windows-10000"},
    {10006, Kind::IcuBytes, "windows-10006"},
    {10007, Kind::IcuBytes, "windows-10007"},
    // Apple's Ukrainian set, made before the euro: ¤ at 0xFF where the later Cyrillic set has €.
    {10017, Kind::IconvBytes, "MAC-UK"},
    {10029, Kind::IcuBytes, "windows-10029"},
    {10079, Kind::IcuBytes, "windows-10000"},
    {10081, Kind::IcuBytes, "windows-10081"},
    {65000, Kind::Utf7, "UTF-7"},
    {65001, Kind::Utf8, nullptr},
};

const char *NativeUtf16()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// The character of each byte read alone; nothing when the set is no single-byte set.
std::optional<ByteTable> IconvTable(const char *name)
{
    Iconv decoder(NativeUtf16(), name);
    if (!decoder.Valid())
        return std::nullopt;
    ByteTable table {};
    for (int b = 0; b < 256; ++b) {
        char16_t character = 0;
        switch (decoder.ProbeByte(static_cast<unsigned char>(b), &character)) {
        case Iconv::Probe::Character:
            table[b] = character;
            break;
        case Iconv::Probe::Invalid:
            table[b] = Replacement;
            break;
        case Iconv::Probe::Other:
            return std::nullopt;   // no single-byte set
        }
    }
    return table;
}

std::optional<ByteTable> IcuTable(const char *name)
{
    ByteTable table {};
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return std::nullopt;
        const char byte = static_cast<char>(b);
        const QString text = decoder.decode(QByteArrayView(&byte, 1));
        if (decoder.hasError() || text.size() != 1 || text.at(0).isSurrogate())
            table[b] = Replacement;
        else
            table[b] = text.at(0).unicode();
    }
    return table;
}

// UTF-8 as the Unicode standard has a decoder read it: each longest start of a sequence that
// cannot be completed is one U+FFFD (so "\xE2\x82a" reads as "\uFFFDa").
QString DecodeUtf8(QByteArrayView bytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    // Never more units than bytes: four bytes make a surrogate pair.
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out[used++] = lead;
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;    // no overlong forms
            else if (lead == 0xED)
                high = 0x9F;   // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;   // nothing past U+10FFFF
        } else {
            out[used++] = Replacement;
            ++i;
            continue;
        }
        int taken = 1;
        for (; taken < length && i + taken < size; ++taken) {
            const unsigned char next = in[i + taken];
            if (next < low || next > high)
                break;
            cp = (cp << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (taken < length) {
            out[used++] = Replacement;
        } else if (cp > 0xFFFF) {
            out[used++] = QChar::highSurrogate(cp);
            out[used++] = QChar::lowSurrogate(cp);
        } else {
            out[used++] = char16_t(cp);
        }
        i += taken;
    }
    text.truncate(used);
    return text;
}

// UTF-16 in little-endian order; a surrogate without its other half, and an odd byte at the
// end, read as U+FFFD.
QString DecodeUtf16Le(QByteArrayView bytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    auto unit = [&](qsizetype k) { return char16_t(in[2 * k] | (in[2 * k + 1] << 8)); };
    QString text;
    text.reserve(units + 1);
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t u = unit(k);
        if (QChar::isHighSurrogate(u) && k + 1 < units && QChar::isLowSurrogate(unit(k + 1))) {
            text.append(QChar(u));
            text.append(QChar(unit(k + 1)));
            ++k;
        } else {
            text.append(QChar::isSurrogate(u) ? QChar(Replacement) : QChar(u));
        }
    }
    if (bytes.size() % 2 != 0)
        text.append(Replacement);
    return text;
}

// The text of a set of sequences; *cutOff tells whether a sequence cut off by its end was
// replaced.
QString DecodeSequences(Iconv &decoder, QByteArrayView bytes, bool *cutOff)
{
    decoder.Reset();
    // Room for one unit a byte, which none of these sets passes; the room grows should a text
    // need more.
    std::vector<char16_t> buffer(static_cast<size_t>(bytes.size()) + 16);
    size_t used = 0;
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    bool flushed = false;
    while (!flushed) {
        char *out = reinterpret_cast<char *>(buffer.data() + used);
        size_t outLeft = (buffer.size() - used) * sizeof(char16_t);
        // Once the bytes are taken, what the state still holds is written out.
        flushed = inLeft == 0;
        const size_t result = flushed ? decoder.Reset(&out, &outLeft) : decoder.Convert(&in, &inLeft, &out, &outLeft);
        const int error = errno;
        used = static_cast<size_t>(reinterpret_cast<char16_t *>(out) - buffer.data());
        if (result != static_cast<size_t>(-1))
            continue;
        if (error == E2BIG) {
            flushed = false;
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (used == buffer.size())
            buffer.resize(buffer.size() * 2);
        buffer[used++] = Replacement;
        if (flushed || error != EILSEQ) {
            *cutOff = true;   // a sequence cut off by the end of the text
            break;
        }
        // A byte the set does not allow here: the decoding goes on from the next one, which may
        // start a sequence of its own.
        ++in;
        --inLeft;
        decoder.Reset();
    }
    return QString(reinterpret_cast<const QChar *>(buffer.data()), static_cast<qsizetype>(used));
}

// Whether a UTF-7 text ends inside a shift, with bits of a character that the end cut off:
// glibc's decoder drops them without a word.
bool Utf7EndsInsideACharacter(QByteArrayView bytes)
{
    bool shifted = false;
    int bits = 0;   // of the character the shift is in
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!shifted) {
            if (c == '+' && i + 1 < bytes.size() && bytes[i + 1] == '-') {
                ++i;   // "+-" is "+"
            } else if (c == '+') {
                shifted = true;
                bits = 0;
            }
            continue;
        }
        const bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!base64)
            shifted = false;
        else
            bits = (bits + 6) % 16;
    }
    return shifted && bits >= 6;
}

} // namespace

struct CodePageDecoder::State
{
    Kind kind = Kind::IconvBytes;
    ByteTable table {};                 // the single-byte sets
    std::unique_ptr<Iconv> sequences;   // IconvSequences, Utf7: one handle, one text at a time
    std::mutex mutex;
};

CodePageDecoder::CodePageDecoder(int codePage, std::unique_ptr<State> state)
    : m_codePage(codePage), m_state(std::move(state))
{
}

CodePageDecoder::~CodePageDecoder() = default;

const CodePageDecoder *CodePageDecoder::Find(int codePage)
{
    if (codePage == 0x8000)
        codePage = 10000;
    else if (codePage == 0x8001)
        codePage = 1252;

    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageDecoder>> found;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = found.find(codePage); it != found.end())
        return it->second.get();

    std::unique_ptr<CodePageDecoder> decoder;
    for (const Source &source : Sources) {
        if (source.codePage != codePage)
            continue;
        auto state = std::make_unique<State>();
        state->kind = source.kind;
        bool present = true;
        switch (source.kind) {
        case Kind::IconvBytes:
        case Kind::IcuBytes: {
            const auto table = source.kind == Kind::IconvBytes ? IconvTable(source.name) : IcuTable(source.name);
            present = table.has_value();
            if (present)
                state->table = *table;
            // ICU's tables of IBM's PC sets rotate the control codes 0x1A, 0x1C and 0x7F as
            // IBM's PC data does; Windows reads ASCII below 0x80 in all of these sets.
            if (present && source.kind == Kind::IcuBytes) {
                for (int b = 0; b < 0x80; ++b)
                    state->table[b] = char16_t(b);
            }
            // Mac Icelandic puts its letters where Mac Roman has six signs, as Apple's table of it
            // gives them.
            if (present && codePage == 10079) {
                for (const auto &[byte, letter] : {std::pair{0xA0, u'Ý'}, {0xDC, u'Ð'}, {0xDD, u'ð'}, {0xDE, u'Þ'},
                                                   {0xDF, u'þ'}, {0xE0, u'ý'}})
                    state->table[byte] = letter;
            }
            break;
        }
        case Kind::IconvSequences:
        case Kind::Utf7:
            state->sequences = std::make_unique<Iconv>(NativeUtf16(), source.name);
            present = state->sequences->Valid();
            break;
        case Kind::Utf8:
        case Kind::Utf16Le:
            break;
        }
        if (present)
            decoder.reset(new CodePageDecoder(codePage, std::move(state)));
        break;
    }
    const CodePageDecoder *result = decoder.get();
    found.emplace(codePage, std::move(decoder));
    return result;
}

QString CodePageDecoder::Decode(QByteArrayView bytes) const
{
    State &state = *m_state;
    switch (state.kind) {
    case Kind::IconvBytes:
    case Kind::IcuBytes:
        return detail::DecodeTable(bytes, state.table, nullptr);
    case Kind::Utf8:
        return DecodeUtf8(bytes);
    case Kind::Utf16Le:
        return DecodeUtf16Le(bytes);
    case Kind::IconvSequences:
    case Kind::Utf7:
        break;
    }

    const std::lock_guard<std::mutex> lock(state.mutex);
    bool cutOff = false;
    QString text = DecodeSequences(*state.sequences, bytes, &cutOff);
    if (state.kind == Kind::Utf7 && !cutOff && Utf7EndsInsideACharacter(bytes))
        text.append(Replacement);
    return text;
}

QString DecodeCodePage(const QByteArray &bytes, int codePage)
{
    const CodePageDecoder *decoder = codePage != 0 ? CodePageDecoder::Find(codePage) : nullptr;
    if (!decoder)
        decoder = CodePageDecoder::Find(1250);
    // Every iconv of the C libraries the program is built on knows 1250; the program's own table
    // stands in for one that does not.
    return decoder ? decoder->Decode(bytes) : DecodeByteSet(bytes, ByteSet::Windows1250);
}

std::optional<int> WindowsCodePageOfCharSet(int charSet)
{
    switch (charSet) {
    case 77: return 10000;    // MAC
    case 128: return 932;     // SHIFTJIS
    case 129: return 949;     // HANGUL
    case 130: return 1361;    // JOHAB
    case 134: return 936;     // GB2312
    case 136: return 950;     // BIG5
    case 161: return 1253;    // GREEK
    case 162: return 1254;    // TURKISH
    case 163: return 1258;    // VIETNAMESE
    case 177: return 1255;    // HEBREW
    case 178: return 1256;    // ARABIC
    case 186: return 1257;    // BALTIC
    case 204: return 1251;    // RUSSIAN
    case 222: return 874;     // THAI
    case 238: return 1250;    // EASTEUROPE
    default: return std::nullopt;
    }
}

} // namespace orv
