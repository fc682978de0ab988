#pragma once

// Bitmap dictionaries for the tests of the older word test: the program only reads them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvtest {

// The bitmap of a word list, with the bits of orv::LegacyDicHash. Trailing zero bytes are left
// out (the lookup reads past the end as 0), so a small list makes a small file.
QByteArray LegacyDicBitmap(const QStringList &words);

// Writes the bitmap of the word list to `file` whole; false with *error set when it cannot be
// written.
bool WriteLegacyDicBitmap(const QStringList &words, const QString &file, QString *error = nullptr);

} // namespace orvtest
