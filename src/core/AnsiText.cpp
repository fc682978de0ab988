#include "core/AnsiText.h"

#include "platform/Cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace orv {

QString DecodeAnsi(const QByteArray &bytes)
{
    bool highBytes = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            highBytes = true;
            break;
        }
    }
    if (highBytes) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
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
