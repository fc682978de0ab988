#include "tags/DocumentLanguage.h"

#include "core/Collation.h"
#include "core/IniFile.h"
#include "core/Numbers.h"

namespace orv {

namespace {

const QString Section = QStringLiteral("Languages");

// The number Count starts with. Counts beyond any real list (a damaged file) are not walked.
qint64 LanguageCount(const INIFile &ini)
{
    const double count = Val(ini.GetSubItemValue(Section, QStringLiteral("Count")));
    constexpr double Most = 10000;
    return count < 1 ? 0 : static_cast<qint64>(count > Most ? Most : count);
}

QString NameKey(qint64 number)
{
    return QStringLiteral("Language") + QString::number(number);
}

} // namespace

QStringList ConfiguredLanguages(const INIFile &ini)
{
    QStringList names;
    const qint64 count = LanguageCount(ini);
    for (qint64 i = 1; i <= count; ++i)
        names << ini.GetSubItemValue(Section, NameKey(i));
    return names;
}

void AddConfiguredLanguage(INIFile &ini, const QString &name)
{
    const qint64 number = LanguageCount(ini) + 1;
    // A failed write is not reported: the list shows what the file holds the next time.
    ini.SetSubItemValue(Section, NameKey(number), name);
    ini.SetSubItemValue(Section, NameKey(number) + u'f', name.left(3));
    ini.SetSubItemValue(Section, QStringLiteral("Count"), QString::number(number));
}

QStringList SortedLanguages(QStringList languages)
{
    SortPolish(languages);
    return languages;
}

int PreselectedLanguage(const QStringList &sortedLanguages, const QString &documentLanguage)
{
    if (sortedLanguages.isEmpty())
        return -1;
    const QString wanted = documentLanguage.toLower();
    if (!wanted.isEmpty()) {
        for (int i = 0; i < sortedLanguages.size(); ++i) {
            if (sortedLanguages.at(i).toLower() == wanted)
                return i;
        }
    }
    return 0;
}

} // namespace orv
