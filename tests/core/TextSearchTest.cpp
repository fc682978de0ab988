#include "core/TextSearch.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

constexpr int Whole = SearchOption::WholeWords;
constexpr int Case = SearchOption::MatchCase;

} // namespace

TEST(TextSearch, LettersOfEveryAlphabetAndDigitsMakeWords)
{
    for (const QChar ch : QStringLiteral("aZąćęłńóśźżĄĆĘŁŃÓŚŹŻ09"))
        EXPECT_TRUE(IsWordCharacter(ch)) << int(ch.unicode());
    for (const QChar ch : QStringLiteral(" .,;:-_!?\"'<>=/&\t\r\n"))
        EXPECT_FALSE(IsWordCharacter(ch)) << int(ch.unicode());
}

TEST(TextSearch, FindsBetweenTwoPositionsWithTheOptions)
{
    const QString polish = QStringLiteral("Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7");
    const struct {
        const char16_t *text;
        const char16_t *what;
        qsizetype start;
        qsizetype end;   // -1: the length of the text
        int options;
        qsizetype found;
    } cases[] = {
        // Overlapping occurrences are found one after another.
        {u"aaaa", u"aa", 0, -1, 0, 0},
        {u"aaaa", u"aa", 1, -1, 0, 1},
        {u"aaaa", u"aa", 2, -1, 0, 2},
        {u"aaaa", u"aa", 3, -1, 0, -1},
        // An occurrence must end by `end`.
        {u"abcabc", u"abc", 1, 5, 0, -1},
        {u"abcabc", u"abc", 1, 6, 0, 3},
        {u"abcabc", u"abc", -5, 99, 0, 0},
        {u"abc", u"abc", 7, -1, 0, -1},
        // Nothing is an empty text's occurrence.
        {u"abc", u"", 0, -1, 0, -1},
        // Capitals and small letters, Polish ones included.
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"gęślą", 0, -1, 0, 7},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"gęślą", 0, -1, Case, 19},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"GĘŚLĄ", 8, -1, 0, 19},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"ZAŻÓŁĆ", 0, -1, 0, 0},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"ZAŻÓŁĆ", 0, -1, Case, -1},
        // Whole words: a Polish letter or a digit continues the word, a hyphen ends it.
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"gęślą", 8, -1, Whole, 27},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"gęślą", 8, -1, Whole | Case, -1},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"jaź", 0, -1, Whole, -1},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"rok", 0, -1, Whole, 42},
        {u"Zażółć Gęślą jaźń; gęśląca GĘŚLĄ, rok2024 rok-7", u"rok", 0, -1, 0, 34},
        {u"ażółć", u"żółć", 0, -1, Whole, -1},
        // An edge that is not a letter or digit needs no word boundary beside it.
        {u"a-b", u"-b", 0, -1, Whole, 1},
        {u"ab.c", u"b.", 0, -1, Whole, -1},
        {u"a b.c", u"b.", 0, -1, Whole, 2},
    };
    EXPECT_EQ(polish.indexOf(u"rok-"), 42);
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const qsizetype end = c.end < 0 ? text.size() : c.end;
        EXPECT_EQ(FindText(text, QString::fromUtf16(c.what), c.start, end, c.options), c.found)
            << QString::fromUtf16(c.what).toStdString() << " in " << text.toStdString() << " from " << c.start
            << " options " << c.options;
    }
}

TEST(TextSearch, ReplaceAllGoesOnBehindEachInsertedText)
{
    const struct {
        const char16_t *text;
        const char16_t *what;
        const char16_t *with;
        qsizetype start;
        int options;
        const char16_t *result;
        int count;
    } cases[] = {
        // A replacement that holds the searched text is not searched again: the run ends.
        {u"a ba a", u"a", u"aa", 0, 0, u"aa baa aa", 3},
        {u"aaa", u"a", u"aa", 0, 0, u"aaaaaa", 3},
        {u"aaa", u"a", u"ba", 0, 0, u"bababa", 3},
        {u"abab", u"ab", u"", 0, 0, u"", 2},
        {u"abab", u"ab", u"", 1, 0, u"ab", 1},
        {u"xyz", u"a", u"b", 0, 0, u"xyz", 0},
        {u"xyz", u"", u"b", 0, 0, u"xyz", 0},
        {u"aa", u"a", u"b", 5, 0, u"aa", 0},
        // Polish letters in any case; whole words only where asked.
        {u"Łódź, łódź i ŁÓDŹ; łódzki", u"łódź", u"Kraków", 0, 0, u"Kraków, Kraków i Kraków; łódzki", 3},
        {u"Łódź, łódź i ŁÓDŹ; łódzki", u"łódz", u"Kraków", 0, Whole, u"Łódź, łódź i ŁÓDŹ; łódzki", 0},
        {u"Łódź, łódź i ŁÓDŹ; łódzki", u"łódź", u"Kraków", 0, Case, u"Łódź, Kraków i ŁÓDŹ; łódzki", 1},
        {u"kot kotek Kot kot2 kot,", u"kot", u"pies", 0, Whole, u"pies kotek pies kot2 pies,", 3},
        // The character before an occurrence is what the earlier replacements left there.
        {u"a.a.", u"a.", u"ab", 0, Whole, u"aba.", 1},
        {u"a.a.", u"a.", u"a.", 0, Whole, u"a.a.", 2},
        {u"x a.a.", u"a.", u"", 0, Whole, u"x ", 2},
        {u"ba.a.", u"a.", u"", 0, Whole, u"ba.", 1},
        {u"a.a.", u"a.", u"", 0, Whole, u"", 2},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString what = QString::fromUtf16(c.what);
        const QString with = QString::fromUtf16(c.with);
        const ReplaceAllResult result = ReplaceAllIn(text, what, with, c.start, c.options);
        QString replaced = text;
        if (result.count > 0)
            replaced.replace(result.from, result.to - result.from, result.replacement);
        EXPECT_EQ(replaced, QString::fromUtf16(c.result)) << (what + QStringLiteral(" -> ") + with + QStringLiteral(" in ") + text).toStdString();
        EXPECT_EQ(result.count, c.count) << (what + QStringLiteral(" -> ") + with + QStringLiteral(" in ") + text).toStdString();
        if (result.count > 0) {
            EXPECT_EQ(replaced.mid(result.lastStart, with.size()), with) << text.toStdString();
            EXPECT_EQ(replaced.mid(result.lastStart + with.size()), text.mid(result.to)) << text.toStdString();
        } else {
            EXPECT_EQ(result.lastStart, -1);
        }
    }
}

TEST(TextSearch, ReplaceAllSpansFromTheFirstToTheLastOccurrence)
{
    const ReplaceAllResult result = ReplaceAllIn(u"x a y a z", u"a", u"bb", 0, 0);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.from, 2);
    EXPECT_EQ(result.to, 7);
    EXPECT_EQ(result.replacement, QStringLiteral("bb y bb"));
    EXPECT_EQ(result.lastStart, 7);
}

// Occurrences are found exactly where the library's own search finds them, in either case
// mode, among characters that fold in unusual ways: the long s and the Kelvin sign fold to
// ASCII letters, sharp s and final sigma fold alone, letters beyond the basic plane fold as
// surrogate pairs, and a lone surrogate half stands for nothing.
TEST(TextSearch, FindsWhereTheLibrarySearchFinds)
{
    const QString text = QStringLiteral("span SPAN Span \u017Fpan spa\u212A \u212Aspa \u00DF SS ss \u03A3\u03C3\u03C2 "
                                        "\U00010400\U00010428 \xD801 \xDC00 x\U00010400 ćĆ \r\nspan");
    const QStringList whats = {QStringLiteral("span"), QStringLiteral("s"), QStringLiteral("S"),
                               QStringLiteral("k"), QStringLiteral("spak"), QStringLiteral("\u03C3"),
                               QStringLiteral("ss"), QStringLiteral("\U00010428"), QStringLiteral("x\U00010428"),
                               QStringLiteral("\xDC00"), QStringLiteral("\xD801"), QStringLiteral("ć ")
                               , QStringLiteral("pan spa\u212A \u212Aspa"), QStringLiteral("\r\ns")};
    for (const QString &what : whats) {
        for (const int options : {0, int(SearchOption::MatchCase)}) {
            const Qt::CaseSensitivity cs = options ? Qt::CaseSensitive : Qt::CaseInsensitive;
            for (const qsizetype end : {text.size(), text.size() - 3, qsizetype(12)}) {
                const QStringView window = QStringView(text).first(end);
                for (qsizetype from = 0; from <= end; ++from)
                    EXPECT_EQ(FindText(text, what, from, end, options), window.indexOf(what, from, cs))
                        << what.toStdString() << " from " << from << " to " << end << " options " << options;
            }
            // A long text, where the library searches a longer text its own way.
            const QString page = text.repeated(20);
            for (qsizetype from = 0, found = 0; found >= 0; from = found + 1) {
                found = page.indexOf(what, from, cs);
                EXPECT_EQ(FindText(page, what, from, page.size(), options), found)
                    << what.toStdString() << " from " << from << " options " << options;
            }
        }
    }
}
