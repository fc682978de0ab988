#include "core/AnsiText.h"

#include "core/FileFaults.h"
#include "platform/Cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace orv {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

} // namespace

QString DecodeAnsi(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return DecodeCp1250(bytes);
}

QByteArray EncodeAnsi(const QString &text)
{
    // A text that begins with "ď»ż" would be written as the mark's own bytes and lose them when
    // read back; it goes behind the mark as UTF-8 too.
    if (FitsCp1250(text) && !text.startsWith(QStringLiteral("ď»ż")))
        return EncodeCp1250(text);
    return kUtf8Mark + text.toUtf8();
}

std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (FileRefusal(FileUse::Read, path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, path)) {
        if (error)
            *error = *refusal;
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace orv
