#include "database/RecordPattern.h"

namespace orv {

void AppendPatternRecord(QString &text, const QString &pattern,
                         const std::function<void(QString &text, const QString &name)> &appendField)
{
    qsizetype scan = 0;
    while (scan < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), scan);
        if (open < 0)
            break;
        // A brace that nothing closes starts no placeholder: the rest is literal text.
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        text += QStringView(pattern).mid(scan, open - scan);
        appendField(text, pattern.mid(open + 1, close - open - 1));
        scan = close + 1;
    }
    text += QStringView(pattern).mid(scan);
    text += QStringLiteral("\r\n");
}

} // namespace orv
