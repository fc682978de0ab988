/*
 * Maps registry keys onto sections of one INI file held in m_ini. SectionName turns a root and a
 * key path into the section name, and StoredValueName maps value names. Each free function builds
 * a Registry on the default path for a single call.
 */
#include "core/Registry.h"

#include "platform/Folders.h"

namespace orv {

namespace {

const QString DefaultValueName = QStringLiteral("@");

QString StoredValueName(const QString &valueName)
{
    return valueName.isEmpty() ? DefaultValueName : valueName;
}

} // namespace

Registry::Registry()
    : Registry(DefaultPath())
{
}

Registry::Registry(const QString &path)
{
    m_ini.Init(path);
}

QString Registry::DefaultPath()
{
    return ConfigDir() + QStringLiteral("registry.ini");
}

QString Registry::SectionName(const QString &root, const QString &key)
{
    QString path = key;
    // Example: root R with key "/CLSID/{id}/" becomes "R\CLSID\{id}", while an empty or all-slash
    // path gives R alone.
    path.replace(u'/', u'\\');
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path.isEmpty() ? root : root + u'\\' + path;
}

bool Registry::SetRegString(const QString &root, const QString &key, const QString &valueName, const QString &value)
{
    // The file's key line ends its name at the first "=": such a name would read back as
    // another value's line.
    if (valueName.contains(u'='))
        return false;
    return m_ini.SetSubItemValue(SectionName(root, key), StoredValueName(valueName), value);
}

QString Registry::GetRegString(const QString &root, const QString &key, const QString &valueName) const
{
    return m_ini.GetSubItemValue(SectionName(root, key), StoredValueName(valueName));
}

bool Registry::DeleteRegKey(const QString &root, const QString &key)
{
    const QString section = SectionName(root, key);
    // A root is no key of its own: it cannot go.
    if (section == root)
        return false;
    return m_ini.RemoveItems([&section](QStringView item) {
        if (!item.startsWith(section, Qt::CaseInsensitive))
            return false;
        // The character right after the matched prefix must be "\" or absent. So with section
        // "R\App", "R\App\Sub" goes but "R\Apps" stays.
        return item.size() == section.size() || item[section.size()] == u'\\';
    });
}

bool SetRegString(const QString &root, const QString &key, const QString &valueName, const QString &value)
{
    // A fresh Registry is built on DefaultPath for each call, so nothing is kept between calls.
    return Registry().SetRegString(root, key, valueName, value);
}

QString GetRegString(const QString &root, const QString &key, const QString &valueName)
{
    return Registry().GetRegString(root, key, valueName);
}

bool DeleteRegKey(const QString &root, const QString &key)
{
    return Registry().DeleteRegKey(root, key);
}

} // namespace orv
