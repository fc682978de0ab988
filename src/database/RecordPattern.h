#pragma once

#include <QString>

#include <functional>

namespace orv {

// The record pattern of the style "Blokowy użytkownika": HTML in which "{name}" stands for the
// value of the field `name`. A placeholder runs from a "{" to the first "}" after it; the name
// is every character between them, as written. A "{" with no "}" after it, and a "}" that ends
// no placeholder, are literal text.

// Where a placeholder stands in the pattern's markup, as a browser reads it: what a value put
// there must not hold as it is.
enum class PatternPlace
{
    Text,         // between tags, in a comment, in the text of SCRIPT, STYLE, TITLE and the like
    QuotedValue,  // inside an attribute value quoted with either quote (HREF="{Adres}")
    InTag,        // inside a tag outside quotes: an unquoted value (SRC={Plik}), where a blank,
                  // "=" or a quote would end it and start attributes of the value's own, or the
                  // place of a name
};

// Appends to `text` one record's text: the pattern with every placeholder replaced through
// appendField(text, name, place), which appends that field's value written for its place,
// followed by CR LF. A value that leaves an unquoted attribute value empty (SRC={Plik} with
// nothing in Plik) is followed by "" there, so that the blank after it does not make the next
// attribute of the tag its value.
void AppendPatternRecord(QString &text, const QString &pattern,
                         const std::function<void(QString &text, const QString &name, PatternPlace place)> &appendField);

} // namespace orv
