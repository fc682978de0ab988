#pragma once

#include <QString>

namespace orv {

// The dictionaries of the document language in use live in the folder SLOWNIKI of the program
// folder, named after their kind and ending in the language's file extension (DictionaryExt).

// The file extension of the dictionaries of the language in use ("pol", "ang"); set by whoever
// starts a spelling check. Empty at start.
extern QString DictionaryExt;

// ProgramDir + "SLOWNIKI/".
QString DictionaryFolder();

// The user dictionary of the language: "orvantau." + DictionaryExt. It holds the words the user
// added, each in lower case between two blanks, Windows-1250, no line breaks, as the spelling
// control reads it (so two entries meet in two blanks).
QString UserDictionaryFile();

// The bitmap dictionary of the word-not-found dialog: "orvantab." + DictionaryExt. It is kept
// apart from the spelling control's word list ("orvantas."), whose format is another.
QString LegacyDicFile();

// Appends the word, in lower case, to the user dictionary of the language in use; the file and
// the folder are made when missing, and the file is written whole through a temporary file, so
// a failure leaves it as it was. An empty word is not added. A failure is not shown (the caller
// goes on with the check either way); the result says whether the word was added.
bool AddToUserDictionary(const QString &word);

} // namespace orv
