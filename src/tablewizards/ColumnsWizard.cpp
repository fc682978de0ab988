/*
 * Turns the count typed into the columns wizard into a count held between 2 and 9, and turns that
 * count into the table markup the wizard inserts. Every function starts from ClampColumnCount, so
 * the even width, the number of widths set and the number of cells written all come from the same
 * held count. The per-column attributes are read from a ColumnsWizardState that the dialog fills.
 */
#include "tablewizards/ColumnsWizard.h"

#include "core/AlignKeywords.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <cmath>

namespace orv {

double ClampColumnCount(double n)
{
    // Val gives no NaN, but a count must never be one: it would make no table at all.
    if (std::isnan(n) || n < FewestColumns)
        return FewestColumns;
    if (n > MostColumns)
        return MostColumns;
    return n;
}

double ColumnCount(QStringView text)
{
    return ClampColumnCount(Val(text));
}

int WholeColumns(double count)
{
    return static_cast<int>(std::floor(ClampColumnCount(count)));
}

QString EvenColumnWidth(double count)
{
    const double n = ClampColumnCount(count);
    // The width is cut down, not rounded: 9 columns give floor(11.11) = 11, so "11%", and the nine
    // widths add up to 99%, not 100%.
    return NumToStr(static_cast<int>(std::floor(100.0 / n))) + QLatin1Char('%');
}

void SetEvenWidths(ColumnsWizardState &state, double count)
{
    const QString width = EvenColumnWidth(count);
    // Columns past the count keep their stored widths, so they come back unchanged if a larger
    // count is entered later.
    for (int i = 1; i <= WholeColumns(count); ++i)
        state.Column(i).Width = width;
}

QString ColumnsTableText(const ColumnsWizardState &state, double count)
{
    // The table's own width is a fixed literal, so it is quoted directly rather than through
    // QuotedAttributeValue.
    QString text = NL + NL + QStringLiteral("<TABLE WIDTH=") + Quote + QStringLiteral("100%") + Quote +
                   QStringLiteral(">") + NL + QStringLiteral(" <TR>") + NL;
    for (int i = 1; i <= WholeColumns(count); ++i) {
        const ColumnSetting &s = state.Column(i);
        text += QStringLiteral("  <TD");
        if (!s.Width.isEmpty())
            text += QStringLiteral(" WIDTH=") + QuotedAttributeValue(s.Width);
        // -1 is the value SaveCol stores for a checked box; any other value writes no attribute.
        if (s.NoWrap == -1)
            text += QStringLiteral(" NOWRAP");
        if (s.Border == -1)
            text += QStringLiteral(" BORDER=1");
        // A position past the list gives no attribute rather than a word that is not there.
        const QString align = AlignKeyword(CellAlignWords(), s.Align);
        if (!align.isEmpty())
            text += QStringLiteral(" ALIGN=") + Quote + align + Quote;
        text += QStringLiteral(">") + NL;
        // The number in the comment is 1-based, the same as the column numbers in the settings and
        // in the wizard's list.
        text += QStringLiteral("<!-- tutaj kolumna numer ") + NumToStr(i) + QStringLiteral(" -->") + NL;
        text += NL + NL + NL;
        text += QStringLiteral("  </TD>") + NL;
    }
    text += QStringLiteral(" </TR>") + NL + QStringLiteral("</TABLE>");
    return text;
}

} // namespace orv
