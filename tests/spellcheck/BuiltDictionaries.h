#pragma once

// What the tests of the built dictionaries share: the files the build made, the counts the
// tool wrote beside them, and the rules of the words (the code page's case map and the word
// characters), written here on their own so that the tests do not take them from the tool.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace orvtest::dicts {

// A file of the build's SLOWNIKI folder, whole ("" when missing).
QByteArray ReadBuiltFile(const QString &name);

// What follows "<name> " on the line of counts-<ext>.txt that starts so ("" when none).
QByteArray CountsValue(const QString &ext, QByteArrayView name);

// A Windows-1250 byte in lower or upper case: the byte of the character's case when that is
// one character the code page holds, else the byte itself.
unsigned char LowerByte(unsigned char byte);
unsigned char UpperByte(unsigned char byte);

// a-z, 0-9 and ą ę ó ś ł ż ź ć ń (bytes of lowered words).
bool IsLoweredWordByte(unsigned char byte);

// A line of a word list (UTF-8) as the dictionary holds it: Windows-1250, lowered; none when
// the code page cannot hold it, it has a character that is no word character, or it is
// shorter than two characters.
std::optional<QByteArray> DictionaryForm(QByteArrayView line);

// The index key of a lowered word: a blank, its first two characters in upper case, a blank.
QByteArray KeyOf(QByteArrayView word);

} // namespace orvtest::dicts
