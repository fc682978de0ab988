#include "tags/QuickFormat.h"

#include "tags/ImageCommands.h"
#include "tags/InlineTagCommands.h"
#include "tags/TagToolbars.h"
#include "tags/ToolbarWizards.h"

#include "editor/InsertTag.h"
#include "tags/BodyDialog.h"
#include "platform/Port.h"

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
    if (level < 1 || level > 6)
        return;
    const QString n = QString::number(level);
    InsertTag(QStringLiteral("<H") + n + u'>', QStringLiteral("</H") + n + u'>');
}

void FormatH1() { FormatHeading(1); }
void FormatH2() { FormatHeading(2); }
void FormatH3() { FormatHeading(3); }
void FormatH4() { FormatHeading(4); }
void FormatH5() { FormatHeading(5); }
void FormatH6() { FormatHeading(6); }

void InsertParagraph() { InsertTag(QStringLiteral("<P>"), QStringLiteral("</P>")); }
void InsertNbsp() { InsertTag(QStringLiteral("&nbsp;"), QString()); }

namespace {

std::function<void()> Wrap(const char *before, const char *after)
{
    const QString opening = QString::fromUtf8(before);
    const QString closing = QString::fromUtf8(after);
    return [opening, closing] { InsertTag(opening, closing); };
}

TextToolbarButton B(const char *key, const char *hint, std::function<void()> action = {})
{
    return TextToolbarButton{QString::fromUtf8(key), QString::fromUtf8(hint), std::move(action), QString()};
}

} // namespace

const QList<TextToolbarButton> &TextToolbarButtons(int number)
{
    static const QList<TextToolbarButton> Toolbar1 = {
        B("quickstart", "Szybki start", [] { Port<ToolbarWizards>::InForce().QuickStart(); }),
        B("body", "Znacznik BODY", ShowBodyDialog),
        B("bold", "Czcionka pogrubiona", Wrap("<B>", "</B>")),
        B("italic", "Kursywa", Wrap("<I>", "</I>")),
        B("underline", "Podkreślenie", Wrap("<U>", "</U>")),
        B("strike", "Przekreślenie", FormatStrike),
        B("paragraph", "Nowy paragraf", InsertParagraph),
        B("nbr", "Niełamliwa spacja", InsertNbsp),
        B("anchor", "Wstaw połączenie", mn_anchor_Click),
        B("image", "Wstaw rysunek", mn_image_click),
        B("line", "Wstaw linię", mn_line_click),
        B("center", "Centruj tekst", Wrap("<CENTER>", "</CENTER>")),
        B("right", "Wyrównaj do prawej", Wrap("<P ALIGN=\"RIGHT\">", "</P>")),
        B("justify", "Justuje tekst", Wrap("<P STYLE=\"text-align:justify;\">", "</P>")),
        B("comment", "Wstaw komentarz", mn_coments_Click),
        B("email", "Wstaw adres E-Mail", mn_email_click),
    };
    static const QList<TextToolbarButton> Toolbar2 = {
        B("basefont", "Czcionka podstawowa", InsertBaseFont),
        B("quickfont", "Czcionka chwilowa", InsertFont),
        B("big", "Powiększ rozmiar czcionki o 1", FormatFontBigger),
        B("small", "Zmniejsz rozmiar czcionki o 1", FormatFontSmaller),
        B("pre", "Zachowaj format tekstu", FormatPre),
        B("sub", "Indeks dolny", FormatSub),
        B("sup", "Indeks górny", FormatSup),
        // "s" is the strong font, as its hint says; strike-through is "strike" of the first bar.
        B("s", "Czcionka pogrubiona", FormatStrong),
        B("em", "Kursywa", FormatEmphasis),
        B("tt", "Czcionka o stałej szerokości", FormatTeletype),
        B("h1", "Nagłówek poziomu 1", FormatH1),
        B("h2", "Nagłówek poziomu 2", FormatH2),
        B("h3", "Nagłówek poziomu 3", FormatH3),
        B("h4", "Nagłówek poziomu 4", FormatH4),
        B("h5", "Nagłówek poziomu 5", FormatH5),
        B("h6", "Nagłówek poziomu 6", FormatH6),
    };
    return number == 1 ? Toolbar1 : number == 2 ? Toolbar2 : TagToolbarButtons(number);
}

int TextToolbarPanel(int number)
{
    return number == 1 ? 5 : 2;
}

bool TextToolbarButtonClick(int number, const QString &key)
{
    return ToolbarButtonClick(TextToolbarButtons(number), key);
}

bool ToolbarButtonClick(const QList<TextToolbarButton> &buttons, const QString &key)
{
    if (key.isEmpty())
        return false;   // separators
    for (const TextToolbarButton &button : buttons) {
        if (button.Key == key) {
            if (!button.Action)
                return false;
            const std::function<void()> action = button.Action;
            action();
            return true;
        }
    }
    return false;
}

} // namespace orv
