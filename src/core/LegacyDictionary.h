#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace orv {

// The older word test of the word-not-found dialog: a bitmap dictionary, one bit per hash value.
// Bit b (0 = least significant) of the byte at offset k stands for the hash value 8k + b; a set
// bit means that some word of the dictionary has that hash. A word whose bit is clear is
// certainly not in the dictionary; a set bit may belong to another word (the bitmap is a filter,
// not a word list).
//
// The bitmap lives in a file of its own, apart from the spelling control's word list and index,
// whose formats have nothing to do with it.

// Number of hash values, hence bits, of a bitmap: 2^24, so a full bitmap is 2 MiB and every
// offset the lookup reads lies below 2^21.
inline constexpr std::uint32_t LegacyDicBits = 1u << 24;

// The hash of a word: 32-bit FNV-1a over the word's UTF-8 bytes (offset basis 2166136261,
// prime 16777619), then 1 + (that value modulo LegacyDicBits - 1). The word is hashed as given
// (callers lower-case it first). The result lies in 1 .. LegacyDicBits - 1: never negative, and
// never 0, which the lookup keeps for "found".
std::uint32_t LegacyDicHash(const QString &word);

// 255 when bit n (0 to 7, 0 = least significant) of `value` is set, else 0.
int BitIsSet(std::uint32_t value, int n);

// Looks the word up in the bitmap file: 0 when the word's bit is set, otherwise the word's hash.
// The file is only read: a missing or unreadable file (or one the FileFaults in force refuse to
// read) finds nothing, and bytes past the end of the file read as 0.
std::uint32_t LegacyDicLookup(const QString &word, const QString &file);

// The text the proposal list holds when the word itself is known.
inline const QString NoProposalText = QStringLiteral("<Brak propozycji>");

// The proposals for a word, in the order found, duplicates included: the word is lower-cased;
// when the bitmap knows it the list is only NoProposalText; otherwise every spelling made by one
// exchange of the two tables below (a letter for its spelling with two letters, a pair of
// letters for the one letter, u and ó for each other, l for ł) that the bitmap knows.
QStringList MakeProposals(const QString &word, const QString &file);

} // namespace orv
