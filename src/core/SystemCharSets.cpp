/*
 * Wraps a character set that iconv converts, in one of two forms. Find looks each name up once,
 * lower-cased and under a mutex, and caches the result, a null result included. Examine probes
 * every byte value through an iconv decoder and refuses sets whose ASCII bytes read otherwise,
 * except backslash, tilde and control codes other than blanks. A set in which every byte decodes
 * on its own gets a byte-to-character table and a unit-to-byte table, and Decode and Encode then
 * only index them. Any other set keeps no tables: each call opens a fresh iconv handle and
 * converts in a loop, copying by hand the bytes and characters iconv stops on.
 */
#include "core/SystemCharSets.h"

#include "core/IconvHandle.h"
#include "core/StandardCharSets.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace orv {

// Built only for sets in which every byte value decodes on its own; Decode and Encode of such a
// set never touch iconv again.
struct SystemCharSet::Tables
{
    std::array<char16_t, 256> chars {};     // the character of each byte, or its escape
    // 0x10000 entries cover every possible UTF-16 unit, so Encode indexes the table with no range
    // check.
    std::array<qint16, 0x10000> bytes {};   // the byte of each UTF-16 unit, -1 for none
};

namespace {

// A name that may be handed to iconv: iconv reads "" and a few others as the locale's set and
// takes "//" as options, and a declared name is neither.
bool IsPlainSetName(const QString &name)
{
    if (name.isEmpty() || name.size() > 40)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The allowed characters leave out '/', so no "//" option suffix can get through.
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_' || u == u'.' || u == u':' || u == u'+' || u == u'(' || u == u')';
        if (!ok)
            return false;
    }
    const QString lower = name.toLower();
    // These two names pass the character check but are among the names iconv reads specially; the
    // comparison ignores case.
    return lower != u"char" && lower != u"wchar_t";
}

std::shared_ptr<const SystemCharSet> Examine(const QString &name)
{
    if (!IsPlainSetName(name))
        return nullptr;
    const QByteArray setName = name.toLatin1();
    // Both directions must open here; for a multi-byte set, Decode and Encode reopen them by the
    // same name on each call.
    Iconv decoder("UTF-16LE", setName.constData());
    Iconv encoder(setName.constData(), "UTF-16LE");
    if (!decoder.Valid() || !encoder.Valid())
        return nullptr;

    auto tables = std::make_unique<SystemCharSet::Tables>();
    bool singleByte = true;
    // A byte that decodes to one character fills its slot; a high byte iconv rejects gets its
    // escape; anything else, such as a lead byte of a longer sequence, marks the set as
    // multi-byte.
    for (int b = 0; b < 256; ++b) {
        char16_t ch = 0;
        const Iconv::Probe probe = decoder.ProbeByte(static_cast<unsigned char>(b), &ch);
        if (b < 0x80) {
            // In a set that reads 0x5C as another sign, same is false for '\' but free lets it
            // pass; if 'A' (0x41) read differently, the set would be refused.
            const bool same = probe == Iconv::Probe::Character && ch == b;
            // Control codes other than blanks may differ too: the shifts of ISO-2022 sets.
            const bool free = b == '\\' || b == '~' || (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f');
            if (!same && !free)
                return nullptr;
        }
        if (probe == Iconv::Probe::Character)
            tables->chars[b] = ch;
        else if (probe == Iconv::Probe::Invalid && b >= 0x80)
            tables->chars[b] = ByteEscape(static_cast<unsigned char>(b));
        else
            singleByte = false;
    }
    // The set is still cached and usable, only without tables, so each conversion goes through
    // iconv.
    if (!singleByte)
        return std::make_shared<SystemCharSet>(name, false, nullptr);

    // -1 marks the units no byte produces; Encode writes those as references.
    tables->bytes.fill(-1);
    for (int b = 0x80; b < 0x100; ++b)
        tables->bytes[ByteEscape(static_cast<unsigned char>(b))] = static_cast<qint16>(b);
    // A character that two bytes read is written as the lower one, as iconv writes it.
    for (int b = 255; b >= 0; --b) {
        // Escapes are skipped here because their entries were set just above. If bytes 0x90 and
        // 0xB0 read one character, 0xB0 is entered first and 0x90 then overwrites it.
        if (EscapedByte(tables->chars[b]) < 0)
            tables->bytes[tables->chars[b]] = static_cast<qint16>(b);
    }
    return std::make_shared<SystemCharSet>(name, true, std::move(tables));
}

void AppendReference(QByteArray &out, char32_t codePoint)
{
    // 16 bytes hold "&#", up to seven digits (the largest code point is 1114111), ";" and the
    // terminator.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(codePoint));
    out.append(buffer, length);
}

} // namespace

SystemCharSet::SystemCharSet(const QString &name, bool singleByte, std::unique_ptr<Tables> tables)
    : m_name(name), m_singleByte(singleByte), m_tables(std::move(tables))
{
}

SystemCharSet::~SystemCharSet() = default;

// Names that differ only in case share one entry. An unknown name is cached as null, so it is
// probed once. The lock is held across Examine, so two threads asking for the same new name do not
// both probe it.
std::shared_ptr<const SystemCharSet> SystemCharSet::Find(const QString &name)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const SystemCharSet>> found;
    const QString key = name.toLower();
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = found.find(key);
    if (it != found.end())
        return it->second;
    std::shared_ptr<const SystemCharSet> set = Examine(key);
    found.emplace(key, set);
    return set;
}

QString SystemCharSet::Decode(QByteArrayView bytes, int *invalidBytes) const
{
    int invalid = 0;
    QString text;
    if (m_singleByte) {
        // The table gives exactly one UTF-16 unit per byte, so the string is sized up front and
        // written in place.
        text.resize(bytes.size());
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char16_t ch = m_tables->chars[static_cast<unsigned char>(bytes[i])];
            out[i] = ch;
            // Each escape unit produced counts its byte as invalid.
            invalid += EscapedByte(ch) >= 0;
        }
    } else {
        // A fresh converter starts each decode in the set's initial state.
        Iconv decoder("UTF-16LE", m_name.toLatin1().constData());
        // Room for one unit a byte; a sequence that gives more is rare, and the room then grows.
        std::vector<char16_t> buffer(static_cast<size_t>(bytes.size()) + 16);
        size_t used = 0;
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        auto put = [&](char16_t ch) {
            if (used == buffer.size())
                buffer.resize(buffer.size() * 2);
            buffer[used++] = ch;
        };
        while (decoder.Valid()) {
            char *out = reinterpret_cast<char *>(buffer.data() + used);
            size_t outLeft = (buffer.size() - used) * sizeof(char16_t);
            // Once the input is used up, a call with null input lets the converter finish its
            // output; the loop ends when that call succeeds.
            const size_t result = inLeft == 0 ? decoder.Convert(nullptr, nullptr, &out, &outLeft)
                                              : decoder.Convert(&in, &inLeft, &out, &outLeft);
            const int error = errno;
            // used is recomputed from where iconv left out, so the units written before an error
            // are kept.
            used = static_cast<size_t>(reinterpret_cast<char16_t *>(out) - buffer.data());
            if (result != static_cast<size_t>(-1)) {
                if (inLeft == 0)
                    break;
                continue;
            }
            // The buffer doubles and conversion resumes where it stopped; out is taken afresh at
            // the top of the loop because the resize may move the buffer.
            if (error == E2BIG) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            // A byte the set does not allow here (EILSEQ), or a sequence cut off by the end of
            // the file (EINVAL): each of its bytes is kept as itself.
            const size_t count = error == EILSEQ ? 1 : inLeft;
            for (size_t k = 0; k < count; ++k) {
                const auto byte = static_cast<unsigned char>(in[k]);
                // Bytes under 0x80 go through as the same code unit and are not counted as
                // invalid.
                if (byte >= 0x80) {
                    put(ByteEscape(byte));
                    ++invalid;
                } else {
                    put(char16_t(byte));
                }
            }
            in += count;
            inLeft -= count;
            // The reset returns the converter to its initial state, so the bytes after a bad
            // sequence are read as if from a fresh start.
            decoder.Reset();
        }
        text = QString(reinterpret_cast<const QChar *>(buffer.data()), static_cast<qsizetype>(used));
    }
    if (invalidBytes)
        *invalidBytes = invalid;
    return text;
}

QByteArray SystemCharSet::Encode(QStringView text, int *referencesWritten) const
{
    int references = 0;
    QByteArray bytes;
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    if (m_singleByte) {
        bytes.reserve(size);
        for (qsizetype i = 0; i < size; ++i) {
            // Every unit indexes the table directly, escapes included, so an escaped byte is
            // written back as the byte it came from.
            const qint16 code = m_tables->bytes[units[i]];
            if (code >= 0) {
                bytes.append(static_cast<char>(code));
                continue;
            }
            char32_t cp = units[i];
            // A surrogate pair that no byte holds becomes one reference for the whole code point:
            // U+1F600 gives "&#128512;". A lone surrogate gives a reference to its own unit.
            if (QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                cp = QChar::surrogateToUcs4(units[i], units[i + 1]);
                ++i;
            }
            AppendReference(bytes, cp);
            ++references;
        }
    } else {
        Iconv encoder(m_name.toLatin1().constData(), "UTF-16LE");
        // Two bytes per unit plus some slack; room grows the buffer when a set needs more.
        std::vector<char> buffer(static_cast<size_t>(size) * 2 + 16);
        size_t used = 0;
        char *in = reinterpret_cast<char *>(const_cast<char16_t *>(units));
        size_t inLeft = static_cast<size_t>(size) * sizeof(char16_t);
        // Grows the buffer to double its size, or to exactly what is needed if that is more.
        auto room = [&](size_t needed) {
            if (buffer.size() - used < needed)
                buffer.resize(std::max(buffer.size() * 2, used + needed));
        };
        // Writes bytes of our own between iconv's: the target back in its initial state first,
        // so that a stateful set reads them as ASCII.
        auto putRaw = [&](const QByteArray &raw) {
            room(64 + static_cast<size_t>(raw.size()));   // a way back to the initial state is a few bytes
            char *out = buffer.data() + used;
            size_t outLeft = buffer.size() - used;
            encoder.Reset(&out, &outLeft);
            used = static_cast<size_t>(out - buffer.data());
            // Room is checked again because the reset may have used part of the 64 bytes.
            room(static_cast<size_t>(raw.size()));
            std::memcpy(buffer.data() + used, raw.constData(), static_cast<size_t>(raw.size()));
            used += static_cast<size_t>(raw.size());
        };
        while (encoder.Valid()) {
            char *out = buffer.data() + used;
            size_t outLeft = buffer.size() - used;
            const size_t result = inLeft == 0 ? encoder.Convert(nullptr, nullptr, &out, &outLeft)
                                              : encoder.Convert(&in, &inLeft, &out, &outLeft);
            const int error = errno;
            used = static_cast<size_t>(out - buffer.data());
            if (result != static_cast<size_t>(-1)) {
                if (inLeft == 0)
                    break;
                continue;
            }
            if (error == E2BIG) {
                // Asking for as much again as the buffer holds at least doubles it.
                room(buffer.size());
                continue;
            }
            // A character the set cannot hold (EILSEQ), or a lone surrogate at the end (EINVAL).
            const qsizetype i = static_cast<qsizetype>(reinterpret_cast<const char16_t *>(in) - units);
            const char16_t ch = units[i];
            qsizetype taken = 1;
            QByteArray raw;
            // An escape in the text is written back as its original raw byte, not as a reference,
            // so a decode followed by an encode keeps invalid bytes.
            if (EscapedByte(ch) >= 0) {
                raw.append(static_cast<char>(EscapedByte(ch)));
            } else {
                char32_t cp = ch;
                if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                    cp = QChar::surrogateToUcs4(ch, units[i + 1]);
                    taken = 2;
                }
                AppendReference(raw, cp);
                ++references;
            }
            putRaw(raw);
            in += taken * static_cast<qsizetype>(sizeof(char16_t));
            inLeft -= static_cast<size_t>(taken) * sizeof(char16_t);
        }
        bytes = QByteArray(buffer.data(), static_cast<qsizetype>(used));
    }
    if (referencesWritten)
        *referencesWritten = references;
    return bytes;
}

} // namespace orv
