#pragma once

#include "core/IniFile.h"

#include <QString>

namespace orv {

// The program's registry: string values under keys, kept in one INI file ("registry.ini" in
// the configuration folder). A key is named by its root ("HKEY_CLASSES_ROOT",
// "HKEY_CURRENT_USER", ...) and its path below the root ("htmlfile\shell\Orvanta"); the pair
// is the file's section "<root>\<path>". "/" in a path counts as "\", and a "\" at either end
// of the path is dropped. Key paths and value names are matched without regard to letter case.
// The empty value name is the key's default value; it is stored under the name "@".
// Like the INI files, every call reads the file anew, so any object on the same file sees
// what another one wrote.
class Registry
{
public:
    // The registry of the running user: ConfigDir() + "registry.ini".
    Registry();
    explicit Registry(const QString &path);

    static QString DefaultPath();
    QString Path() const { return m_ini.IniPath(); }

    // Writes the value, creating the key when it is missing. False, with nothing written, when
    // the file cannot be written, or for a value name, path or value that would break the
    // file's lines (a line break, a value name holding "=" or starting with "[").
    bool SetRegString(const QString &root, const QString &key, const QString &valueName, const QString &value);
    // The value; "" when the key or the value is missing.
    QString GetRegString(const QString &root, const QString &key, const QString &valueName) const;
    // Removes the key with its values and every key below it ("CLSID\{id}" takes
    // "CLSID\{id}\InprocServer32" along, but not "CLSID\{id}x"). A key that is not there is
    // already gone: true. False for a root itself (an empty key path), and when the file could not
    // be rewritten; it then stays as it was.
    bool DeleteRegKey(const QString &root, const QString &key);

    static QString SectionName(const QString &root, const QString &key);

private:
    INIFile m_ini;
};

// The same operations on the running user's registry.
bool SetRegString(const QString &root, const QString &key, const QString &valueName, const QString &value);
QString GetRegString(const QString &root, const QString &key, const QString &valueName);
bool DeleteRegKey(const QString &root, const QString &key);

} // namespace orv
