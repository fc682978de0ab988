#pragma once

#include "core/StandardCharSets.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

namespace orv {

// The character sets' codecs: bytes in a set to the editor's text and back.
// UTF-8 is decoded and encoded in full; the standard sets (Windows-1250, ISO-8859-2, CP852)
// use their full tables (StandardCharSets.h); ASCII is the 7-bit set; any other set of
// CharSets.Def converts its 20 slots (those whose code and letter lie outside ASCII) and reads the
// other bytes as Windows-1250, except a byte that Windows-1250 reads as one of the set's letters,
// which is no character of the set. A name that is no standard set and that no CharSets.Def
// record holds, but that the system's iconv knows, goes through iconv (SystemCharSets.h).
// Invalid bytes and characters a set cannot hold are kept as StandardCharSets.h describes.

// The national letter each of the 20 slots of a CharSets.Def record stands for, as the
// "Win1250" record gives them (0 for a slot that no letter uses).
std::array<char16_t, 20> CharSetSlotLetters();

// What a conversion says while it works ("Konwersja pliku..."), for a caller that shows it.
using ConversionProgress = std::function<void(const QString &text)>;

// Bytes in set fromSet to text (toSet "Win1250"), as inserted files and macros need it. The
// standard names and their aliases ("Win1250", "Windows-1250", "cp1250", "ISO-8859-2", "latin2",
// "CP852", "IBM852", "ASCII", "us-ascii", "utf-8", any case) need no record; another name is read
// through its CharSets.Def record, a name without a record that iconv knows through iconv, and
// any other name as Windows-1250. *invalidBytes counts the bytes kept as escapes.
QString ConvertCharSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet = QStringLiteral("Win1250"),
                       int *invalidBytes = nullptr);
// Text to bytes in set toSet (fromSet "Win1250"), the names resolved as above;
// *referencesWritten counts the characters written as "&#N;" because toSet cannot hold them.
QByteArray ConvertCharSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten = nullptr);

// Full UTF-8, with invalid bytes kept as escapes and written back as the same bytes, showing
// the conversion in the status bar (DecodeUtf8Exact and EncodeUtf8Exact show nothing).
QString ConvertUnicodeText(const QByteArray &utf8, int *invalidBytes = nullptr);
QByteArray ConvertUnicodeText(const QString &text);

// For the other character-set files of core (the declaration scan, the references and the
// document conversions), not for callers.
namespace detail {

// The file of the sets the user defines (in ProgramDir), and the name of the editor's own set,
// whose record there says which letter each slot stands for.
inline const QString kDefFile = QStringLiteral("CharSets.Def");
inline const QString kWin1250 = QStringLiteral("Win1250");

enum class SetKind { Windows1250, Iso88592, Cp852, Ascii, Utf8, UserDefined, System };

// The standard set a name stands for (compared without case, outer blanks ignored);
// UserDefined for any other name.
SetKind KindOfName(const QString &name);
// Whether the name is a standard set's name in the character-set registry (compared as
// KindOfName compares), which every reader of pages knows.
bool IsRegisteredName(const QString &name);

// A usable slot of a set: a code in the set and the letter it stands for, both outside ASCII.
// A slot with an ASCII code or letter takes no part: it would change the ASCII part that every
// set shares, in which a page declares its set, so the page could no longer be read and written
// as itself (a code of "<" would turn the declaration's own tag into letters).
struct NationalSlot
{
    char16_t letter;
    quint8 code;
};

// The usable slots of the CharSets.Def record named setName; none without such a record.
std::vector<NationalSlot> NationalSlotsOf(const QString &setName);
// The national letters that references stand for in a set the system converts: those of the
// editor's own set, as no record describes the system's set (codes 0).
std::vector<NationalSlot> SystemNationals();

// The conversions of ConvertCharSet, their status texts told to `progress` instead of the status
// bar (which is not set ready at the end).
QString DecodeSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet, int *invalidBytes,
                  const ConversionProgress &progress);
QByteArray EncodeSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten,
                     const ConversionProgress &progress);
// Full UTF-8 as ConvertUnicodeText, its status text told to `progress`.
QString DecodeUnicode(QByteArrayView utf8, int *invalidBytes, const ConversionProgress &progress);
QByteArray EncodeUnicode(QStringView text, int *referencesWritten, const ConversionProgress &progress);
// Windows-1250 with escapes written back as their bytes, without status texts.
QByteArray EncodeWin1250Exact(QStringView text, int *referencesWritten);

// Tells `progress` the text, when the caller gave one.
inline void Tell(const ConversionProgress &progress, const QString &text)
{
    if (progress)
        progress(text);
}

// Shows each text as the busy status of the status bar.
const ConversionProgress &StatusBarProgress();

} // namespace detail

} // namespace orv
