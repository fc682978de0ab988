/*
 * Builds the bitmap files the older dictionary lookup reads: each word sets the bit of its
 * orv::LegacyDicHash.
 */
#include "LegacyDicFixture.h"

#include "core/AnsiText.h"
#include "core/LegacyDictionary.h"

#include <cstdint>

namespace orvtest {

QByteArray LegacyDicBitmap(const QStringList &words)
{
    QByteArray bitmap;
    for (const QString &word : words) {
        const std::uint32_t hash = orv::LegacyDicHash(word);
        // Hash 19 sets bit 3 of byte 2; the array grows only to the highest byte needed.
        const qsizetype offset = static_cast<qsizetype>(hash / 8);
        if (bitmap.size() <= offset)
            bitmap.append(offset + 1 - bitmap.size(), '\0');
        bitmap[offset] = static_cast<char>(static_cast<unsigned char>(bitmap[offset]) | (1u << (hash % 8)));
    }
    return bitmap;
}

bool WriteLegacyDicBitmap(const QStringList &words, const QString &file, QString *error)
{
    return orv::WriteFileAtomic(file, LegacyDicBitmap(words), error);
}

} // namespace orvtest
