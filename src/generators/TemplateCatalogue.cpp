#include "generators/TemplateCatalogue.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"

#include <QDir>
#include <QSet>

#include <cmath>
#include <limits>

namespace orv {

namespace {

const QString ItemsKey = QStringLiteral("Items");
const QString CreatorMark = QStringLiteral("(Kreator)");

INIFile Catalog()
{
    INIFile ini;
    ini.Init(TemplateCatalogPath());
    return ini;
}

QString ItemKey(qint64 number)
{
    return QStringLiteral("Item") + NumToStr(number);
}

// No section can list more entries than the catalogue has lines, so a damaged "Items" value
// (say 999999999) costs no more than one pass over the lines. A line ends at CR LF, at a bare
// LF or at a bare CR, as the catalogue's reader takes them.
qint64 LinesInCatalog()
{
    const auto bytes = ReadFileBytes(TemplateCatalogPath());
    if (!bytes)
        return 0;
    qint64 lines = 1;
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const char ch = bytes->at(i);
        if (ch == '\n' || (ch == '\r' && (i + 1 == bytes->size() || bytes->at(i + 1) != '\n')))
            ++lines;
    }
    return lines;
}

// The number of entries of a section: its "Items", unless that is more than the catalogue can
// hold. Such a count is damaged, and the entries are then up to the last ItemN key present, so
// that entries added after the damage (numbered on from the keys) are listed.
qint64 SectionEntryCount(const QString &section)
{
    const qint64 declared = CatalogItemCount(section);
    const qint64 lines = LinesInCatalog();
    if (declared <= lines)
        return declared;
    INIFile ini = Catalog();
    // No value holds a line break: this tells a missing key from an empty one.
    const QString missing = QStringLiteral("\n");
    ini.SetError(missing);
    qint64 last = 0;
    for (qint64 i = 1; i <= lines; ++i)
        if (ini.GetSubItemValue(section, ItemKey(i)) != missing)
            last = i;
    return last;
}

// The entries Item1 to Item<n> of a section, as they are stored (missing ones read empty).
QStringList SectionEntries(const QString &section)
{
    const INIFile ini = Catalog();
    const qint64 count = SectionEntryCount(section);
    QStringList entries;
    for (qint64 i = 1; i <= count; ++i)
        entries.append(ini.GetSubItemValue(section, ItemKey(i)));
    return entries;
}

} // namespace

const std::array<TemplateCategory, 7> &TemplateCategories()
{
    static const std::array<TemplateCategory, 7> categories = {{
        {QStringLiteral("Standardowe"), QStringLiteral("lvStandard"), QStringLiteral("Standard")},
        {QStringLiteral("Tabele"), QStringLiteral("lvTable"), QStringLiteral("Table")},
        {QStringLiteral("Listy"), QStringLiteral("lvList"), QStringLiteral("List")},
        {QStringLiteral("Formularze"), QStringLiteral("lvForm"), QStringLiteral("Form")},
        {QStringLiteral("Galerie"), QStringLiteral("lvGallery"), QStringLiteral("Gallery")},
        {QStringLiteral("Inne"), QStringLiteral("lvOther"), QStringLiteral("Other")},
        {QStringLiteral("Informacyjne"), QStringLiteral("lvInfo"), QStringLiteral("Info")},
    }};
    return categories;
}

QString TemplateFolder()
{
    return ProgramDir + QStringLiteral("SZABLONY/");
}

QString TemplateCatalogPath()
{
    return TemplateFolder() + QStringLiteral("Szablony.ini");
}

QString EmptyTemplateText()
{
    return NL;
}

QString GalleryCreatorText()
{
    return QStringLiteral("Galeria miniaturek ") + NL + CreatorMark;
}

int CatalogItemCount(const QString &section)
{
    const double value = Val(Catalog().GetSubItemValue(section, ItemsKey));
    if (!(value >= 1))
        return 0;
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max() - 1;
    return static_cast<int>(std::floor(value));
}

TemplateItem TemplateItemFor(const QString &entry)
{
    TemplateItem item;
    item.key = entry;
    item.text = RemoveFileExt(GetFileName(entry));
    if (IsQuestionnaireEntry(entry)) {
        item.text += QLatin1Char(' ') + CreatorMark;
        item.icon = QStringLiteral("creator");
    } else {
        item.icon = QStringLiteral("doc");
    }
    return item;
}

QList<TemplateItem> ReadTemplateSection(const QString &section)
{
    QList<TemplateItem> items;
    QSet<QString> keys;
    for (const QString &entry : SectionEntries(section)) {
        if (entry.isEmpty())
            continue;
        if (keys.contains(entry))
            break;
        keys.insert(entry);
        items.append(TemplateItemFor(entry));
    }
    return items;
}

bool SectionHasEntry(const QString &section, const QString &entry)
{
    return SectionEntries(section).contains(entry);
}

bool AppendTemplateEntry(const QString &section, const QString &entry, QString *error)
{
    INIFile ini = Catalog();
    const qint64 next = SectionEntryCount(section) + 1;
    if (ini.SetSubItemValue(section, ItemKey(next), entry) && ini.SetSubItemValue(section, ItemsKey, NumToStr(next)))
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

bool IsCreatorText(const QString &text)
{
    return text.contains(CreatorMark);
}

bool IsQuestionnaireEntry(const QString &entry)
{
    const QString name = GetFileName(entry);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("frm");
}

QString TemplateFullPath(const QString &entry)
{
    if (!entry.isEmpty()) {
        const QString asGiven = QDir::isAbsolutePath(entry) ? entry : CurrentFolder() + entry;
        if (FileExists(asGiven))
            return asGiven;
    }
    return TemplateFolder() + entry;
}

QString FindDefinitionFile(const QString &entry)
{
    const QString path = TemplateFullPath(entry);
    return FileExists(path) ? path : QString();
}

bool WriteEmptyTemplate(const QString &path, QString *error)
{
    QDir().mkpath(GetFileDir(path));
    return WriteFileAtomic(path, EncodeAnsi(EmptyTemplateText()), error);
}

} // namespace orv
