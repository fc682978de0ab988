#include "core/AnsiText.h"

#include "platform/Cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace orv {

namespace {

// True when the bytes hold at least one multi-byte UTF-8 sequence and nothing that is not
// UTF-8. Stops at the first bad byte, which in a Windows-1250 file is its first Polish letter.
bool isNonAsciiUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    bool multiByte = false;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        unsigned int cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multiByte = true;
        p += length;
    }
    return multiByte;
}

} // namespace

QString DecodeAnsi(const QByteArray &bytes)
{
    if (isNonAsciiUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeCp1250(bytes);
}

QByteArray EncodeAnsi(const QString &text)
{
    if (FitsCp1250(text))
        return EncodeCp1250(text);
    return text.toUtf8();
}

std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace orv
