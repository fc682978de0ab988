#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// Commands of the editor window's own menu items that work on the active document: linking an
// external style sheet and writing a number in words. Both do nothing without an editor window.

// The tag that links the style sheet at `href`:
// <LINK REL="STYLESHEET" TYPE="text/css" HREF="href">, an "&" and a double quote of the file's
// path `href` written as &amp; and &quot; (QuotedNameValue).
QString StyleSheetLinkTag(const QString &href);

// Where the style-sheet link goes in `text` (a 0-based position): right behind the ">" of the
// HEAD start tag (found without regard to case, attributes and all: <HEAD PROFILE="...">);
// without a HEAD start tag right behind the ">" of the HTML start tag, where a browser starts
// the head it implies; without either at the start of the text. A tag ends at its first ">"
// outside quoted values; a start tag without its ">" counts as missing. "<header>" and
// "<html5>" are other tags.
qsizetype StyleSheetLinkPosition(const QString &text);

// "&Użyj zewnętrznego arkusza": asks for a .css file (open dialog "Użyj zewnętrznego
// arkusza"), makes its path relative to the document's folder ("/" separators) and inserts the
// link at StyleSheetLinkPosition as one undo step. The caret (or the selection) stays with the
// characters it was at. A cancelled dialog changes nothing.
void LinkExternalStyleSheet();

// What "&Zapisz słownie" makes of an answer: the words to insert, or the error to show (one of
// the two is empty; both are empty for an empty answer, which does nothing).
// - 7 or more characters: "Za długa liczba. Maks. 6 cyfr";
// - otherwise the amount read as a number (a text that begins with one) in Polish words
//   (AmountInWords, its fraction dropped; "" for an amount below 1, which inserts nothing);
//   zero, no number or more than six digits give AmountInWords' own message as the error.
struct NumberInWordsResult
{
    QString words;
    QString error;
};
NumberInWordsResult NumberInWords(const QString &answer);

// "&Zapisz słownie": asks for the number ("Zapisz słownie", "Podaj liczbę, którą mam zapisać
// słownie (maks. 6 cyfr)") and inserts its words at the caret through InsertTag. An error is
// shown and the box asks again, holding the answer, until a good answer or Cancel; nothing is
// inserted before.
void WriteNumberInWords();

// Gives the two items their handlers.
void InstallEditorOwnCommands(CommandRegistry &commands);

} // namespace orv
