/*
 * Everyday markup commands, each passing a fixed opening and closing text to InsertTag. Headings
 * build their tags from the level number. TextToolbarPanel maps a toolbar number to a panel
 * number.
 */
#include "tags/QuickFormat.h"

#include "editor/InsertTag.h"

namespace orv {

void FormatStrong() { InsertTag(QStringLiteral("<STRONG>"), QStringLiteral("</STRONG>")); }
void FormatEmphasis() { InsertTag(QStringLiteral("<EM>"), QStringLiteral("</EM>")); }
void FormatTeletype() { InsertTag(QStringLiteral("<TT>"), QStringLiteral("</TT>")); }
void FormatStrike() { InsertTag(QStringLiteral("<STRIKE>"), QStringLiteral("</STRIKE>")); }
void FormatPre() { InsertTag(QStringLiteral("<PRE>"), QStringLiteral("</PRE>")); }
void FormatSub() { InsertTag(QStringLiteral("<SUB>"), QStringLiteral("</SUB>")); }
void FormatSup() { InsertTag(QStringLiteral("<SUP>"), QStringLiteral("</SUP>")); }
void FormatFontBigger() { InsertTag(QStringLiteral("<FONT SIZE=+1>"), QStringLiteral("</FONT>")); }
void FormatFontSmaller() { InsertTag(QStringLiteral("<FONT SIZE=-1>"), QStringLiteral("</FONT>")); }

void FormatHeading(int level)
{
    // A level outside 1 to 6 returns before InsertTag, so the document is left as it was.
    if (level < 1 || level > 6)
        return;
    const QString n = QString::number(level);
    // Level 3 gives "<H3>" before the selection and "</H3>" after it.
    InsertTag(QStringLiteral("<H") + n + u'>', QStringLiteral("</H") + n + u'>');
}

void FormatH1() { FormatHeading(1); }
void FormatH2() { FormatHeading(2); }
void FormatH3() { FormatHeading(3); }
void FormatH4() { FormatHeading(4); }
void FormatH5() { FormatHeading(5); }
void FormatH6() { FormatHeading(6); }

void InsertParagraph() { InsertTag(QStringLiteral("<P>"), QStringLiteral("</P>")); }
// The closing text is empty, so only the entity goes in.
void InsertNbsp() { InsertTag(QStringLiteral("&nbsp;"), QString()); }

int TextToolbarPanel(int number)
{
    // Number 1 gives 5; every other number, 0 and negative ones included, gives 2.
    return number == 1 ? 5 : 2;
}

} // namespace orv
