#pragma once

#include <QList>
#include <QStringList>
#include <QString>

namespace orv {

// Plain text logic behind the editing commands: case changes, lists made of lines, the word
// that the address completion looks at, and the labels (name= attributes) of a page. Nothing
// here touches an editor; positions are 0-based offsets into the exact text (a CR LF counts
// two).

// Lower or upper case one character at a time (a letter outside the basic plane, written as
// two UTF-16 units, as one), so that the text keeps its length and every position in it:
// "ß" stays one letter in upper case. Polish letters map to their pairs (ą <-> Ą, ż <-> Ż, ...).
QString LowerCasePerCharacter(const QString &text);
QString UpperCasePerCharacter(const QString &text);

// The list that the selected lines become: `openTag` and a line break, then " <LI>" and the line
// for each line that is not empty once its blanks at both ends are removed (tabs stay), each
// followed by a line break, then `closeTag` without a line break after it. Lines end at CR LF, a
// lone CR or a lone LF; the line break written is the first one the text uses (CR LF when it
// has none).
QString LinesToList(const QString &lines, const QString &openTag, const QString &closeTag);

// The characters that end an address word: ; blank , ( ) { } ? " [ ] ! # $ % ^ & * _ - = + < >
// CR and LF. Letters, digits, ".", ":" and "/" belong to a word.
bool IsAddressDelimiter(QChar ch);

// The word around a caret that the address completion completes: it begins after the last
// delimiter before the caret and ends before the first delimiter at or after the character
// just before the caret (so a caret inside a word takes the whole word). Empty (start == end)
// when the caret follows a delimiter or the start of the text.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype end = 0;   // one past the last character
    qsizetype length() const { return end - start; }
};
TextSpan AddressWordAt(const QString &text, qsizetype caret);

// The rest of the first address in `lines` that begins, compared without regard to case, with
// `typed` or with "http://" and `typed`, as written in the list; "" when no line matches, when
// `typed` is empty, or when the matching line is the typed text itself. A typed text that
// begins with "mailto" is compared without its first seven characters ("mailto:").
QString CompleteAddressFrom(const QString &typed, const QStringList &lines);
// The same over the remembered addresses: the lines of Listy/HREF.lst, then those of
// Listy/EMAIL.lst in the program folder (a missing list has none).
QString CompleteAddress(const QString &typed);

// A label of a page: the value of a name= attribute and the position just behind the ">" that
// ends its tag (where the caret goes to jump there).
struct PageLabel
{
    QString name;
    qsizetype target = 0;
};

// The labels after the first "body" of the text (none when it has no "body"), in text order:
// every "name=" (without regard to case, in any tag, also as the end of a longer attribute
// name) whose tag gives a value for the attribute name, read from the 100 characters that start
// two before it. A name= without a ">" after it, or without a value, gives no label.
QList<PageLabel> PageLabels(const QString &text);

// The position just behind the ">" of the tag whose name= value equals `name` without regard to
// case (the first such tag anywhere in the text); -1 when none matches.
qsizetype AnchorTarget(const QString &text, const QString &name);

} // namespace orv
