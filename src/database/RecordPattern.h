#pragma once

#include <QString>

#include <functional>

namespace orv {

// The record pattern of the style "Blokowy użytkownika": HTML in which "{name}" stands for the
// value of the field `name`. A placeholder runs from a "{" to the first "}" after it; the name
// is every character between them, as written. A "{" with no "}" after it, and a "}" that ends
// no placeholder, are literal text.

// Appends to `text` one record's text: the pattern with every placeholder replaced through
// appendField(text, name), which appends that field's value, followed by CR LF.
void AppendPatternRecord(QString &text, const QString &pattern,
                         const std::function<void(QString &text, const QString &name)> &appendField);

} // namespace orv
