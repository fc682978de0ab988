#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv {

// The program's own text files (configuration, lists, definitions) are "ANSI" text in
// Windows-1250. On Linux a value may hold characters that code page lacks (a path with
// Cyrillic letters, say); such a file is written whole as UTF-8 instead, so nothing is lost,
// and reading takes a file that is valid UTF-8 with non-ASCII bytes as UTF-8. A Windows-1250
// file with Polish letters is never valid UTF-8, so old files read as they always did.
QString DecodeAnsi(const QByteArray &bytes);
QByteArray EncodeAnsi(const QString &text);

// The whole file as bytes; std::nullopt when it is missing or cannot be read. Never creates it.
std::optional<QByteArray> ReadFileBytes(const QString &path);

// Writes the file whole through a temporary file in the same folder that then replaces it,
// so a failed write leaves the old file as it was. On failure *error gets the system's reason.
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace orv
