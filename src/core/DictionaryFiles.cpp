/*
 * Builds the paths of the dictionary files for the language in use and appends words to the user
 * dictionary. AddToUserDictionary makes the folder when it is missing, reads the existing file
 * whole, adds the new entry and writes all bytes back through WriteFileAtomic.
 */
#include "core/DictionaryFiles.h"

#include "core/AnsiText.h"
#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"

#include <QDir>
#include <QFile>

namespace orv {

QString DictionaryExt;

QString DictionaryFolder()
{
    return ProgramDir + QStringLiteral("SLOWNIKI/");
}

QString UserDictionaryFile()
{
    return DictionaryFolder() + QStringLiteral("orvantau.") + DictionaryExt;
}

QString LegacyDicFile()
{
    return DictionaryFolder() + QStringLiteral("orvantab.") + DictionaryExt;
}

bool AddToUserDictionary(const QString &word)
{
    const QString lower = word.toLower();
    if (lower.isEmpty())
        return false;
    const QString folder = DictionaryFolder();
    const QString file = UserDictionaryFile();
    if (!QDir(folder).exists()) {
        // The installed FileFaults are asked before the folder is made, so a refusal fails here as
        // the system would.
        if (FileRefusal(FileUse::Write, folder) || !QDir().mkpath(folder))
            return false;
    }
    QByteArray bytes;
    if (QFile::exists(file)) {
        // A dictionary that cannot be read is not replaced by one that holds only the new word.
        const auto old = ReadFileBytes(file);
        if (!old)
            return false;
        bytes = *old;
    }
    // Each entry brings its own blanks: appending "kot" to " pies " gives " pies  kot ".
    bytes += ' ' + EncodeCp1250WithReferences(lower) + ' ';
    return WriteFileAtomic(file, bytes);
}

} // namespace orv
