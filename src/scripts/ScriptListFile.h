#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orv {

// One entry of a script list: the name shown in the drop-down list and the address it jumps to.
struct ScriptListRow {
    QString Name;
    QString URL;
};

// A script list ".jsl": a 273-byte header ("JAVASCRIPT LIST", the description, the button caption,
// a signed 16-bit row count) and rows of two 128-byte Windows-1250 fields, blank padded.
struct ScriptList {
    QString Opis;
    QString Tekst;
    QList<ScriptListRow> Rows;
};

// Writes `list` to `path` whole (a shorter list leaves no old rows behind). Texts are cut and
// padded to their fields. False, after reporting with ShowError, when the file cannot be written.
bool WriteScriptList(const QString &path, const ScriptList &list);

// Reads `path`; the texts come back without the blanks around them (a field of nothing but NUL
// bytes is empty; NULs in a text are kept). Nothing when the file cannot be read or has no
// signature (no message here). A negative count reads as none; rows past the end of the file are
// not read.
std::optional<ScriptList> ReadScriptList(const QString &path);

// The navigation script (two SCRIPT blocks, CR LF line ends) for `list`.
QString JavaScriptListText(const ScriptList &list);

// Reads the file at `path` and returns its navigation script; a file without the signature is
// refused with "Wskazany plik nie zawiera opisu skryptu" and gives the empty text.
QString InsertJavaScriptList(const QString &path);

} // namespace orv
