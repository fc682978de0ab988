#pragma once

#include <QString>

namespace orv {

// Style files ("STYLE/<name>.stl" in the program folder) come in two key sets; a file is in the
// version 1.5 set when its key Version of section Style is exactly "1.5", else in the old set.
enum class StyleKeySet { Old, Version15 };

// The CSS declarations of a style, run together, or why the style file could not be read.
// A missing file is read as a style without values (never created); a file that exists but
// cannot be read gives ok false with the system's reason.
struct StyleCssResult
{
    bool ok = true;
    StyleKeySet keySet = StyleKeySet::Old;
    QString css;
    QString error;
};

// The file of the saved style `name`.
QString StyleFilePath(const QString &name);

StyleCssResult StyleCss15FromFile(const QString &path);
StyleCssResult StyleCssOldFromFile(const QString &path);
// By the file's key set.
StyleCssResult StyleCssFromFile(const QString &path);

// The declarations of the saved style `name` (empty when it cannot be read).
QString GetStyle15Css(const QString &name);
QString GetStyleOldCss(const QString &name);

} // namespace orv
