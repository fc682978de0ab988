#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv {

// The program's own text files (configuration, lists, definitions) are "ANSI" text in
// Windows-1250. On Linux a value may hold characters that code page lacks (a path with
// Cyrillic letters, say); such a file is written whole as UTF-8 behind a byte-order mark
// instead, so nothing is lost. Only a file that starts with that mark is read as UTF-8: the
// bytes of some Polish capitals (Ó followed by Ł) happen to form valid UTF-8 too.
QString DecodeAnsi(const QByteArray &bytes);
QByteArray EncodeAnsi(const QString &text);

// The whole file as bytes; std::nullopt when it is missing or cannot be read. Never creates it.
std::optional<QByteArray> ReadFileBytes(const QString &path);

// Writes the file whole through a temporary file in the same folder that then replaces it,
// so a failed write leaves the old file as it was. On failure *error gets the system's reason.
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace orv
