/*
 * Holds the table and cell alignment keyword lists as function-local static constants, built once
 * on first call. AlignKeyword and AlignKeywordIndex convert between a stored 1-based index and its
 * word, either way.
 */
#include "core/AlignKeywords.h"

namespace orv {

const QStringList &TableAlignWords()
{
    static const QStringList words = {QStringLiteral("JUSTIFY"), QStringLiteral("BLEEDLEFT"),
                                      QStringLiteral("BLEEDRIGHT"), QStringLiteral("CENTER"),
                                      QStringLiteral("FLOAT"), QStringLiteral("LEFT"), QStringLiteral("RIGHT")};
    return words;
}

const QStringList &TableVAlignWords()
{
    static const QStringList words = {QStringLiteral("BOTTOM"), QStringLiteral("TOP")};
    return words;
}

const QStringList &CaptionAlignWords()
{
    static const QStringList words = {QStringLiteral("TOP"), QStringLiteral("BOTTOM"), QStringLiteral("LEFT"),
                                      QStringLiteral("RIGHT"), QStringLiteral("CENTER")};
    return words;
}

const QStringList &CellVAlignWords()
{
    static const QStringList words = {QStringLiteral("BOTTOM"), QStringLiteral("TOP"), QStringLiteral("MIDDLE"),
                                      QStringLiteral("BASELINE")};
    return words;
}

const QStringList &CellAlignWords()
{
    static const QStringList words = {QStringLiteral("CENTER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT")};
    return words;
}

QString AlignKeyword(const QStringList &words, int index)
{
    // Index 0 falls here too and gives an empty string; for example, index 3 of CellAlignWords
    // gives RIGHT.
    if (index < 1 || index > words.size())
        return QString();
    return words[index - 1];
}

int AlignKeywordIndex(const QStringList &words, const QString &value)
{
    if (value.isEmpty())
        return 0;
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].compare(value, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    // Reached only when no word matched. In a list without MIDDLE, indexOf gives -1, so the result
    // is 0. In CellVAlignWords, "center" gives 2 + 1 = 3.
    if (value.compare(QStringLiteral("center"), Qt::CaseInsensitive) == 0)
        return static_cast<int>(words.indexOf(QStringLiteral("MIDDLE"))) + 1;
    return 0;
}

} // namespace orv
