/*
 * Tests the two text-formatting toolbars of the tag folder by pressing their buttons through a
 * command registry set up the way the main window holds it. Each press acts on the global current
 * editor. The editor-window fixture opens a window with the given text, and TextWith sets its
 * selection before the press. The tests check that a tag pair wraps a selection or is inserted
 * around the caret. They also check that keys must match exactly, that the button lists and hints
 * come in a fixed order, and that presses with no editor window change nothing.
 */
#include "tags/QuickFormat.h"
#include "tags/TagToolbars.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The tag folder's toolbars with the commands it gives them, as the main window holds them.
CommandRegistry &TagToolbarCommands()
{
    // The registry is built once per process, on first use, and never freed, so every test here
    // presses buttons on the same registry.
    static CommandRegistry *commands = [] {
        auto *registry = new CommandRegistry;
        registry->DeclareToolbars(TagToolbars());
        InstallTagToolbarCommands(*registry);
        return registry;
    }();
    return *commands;
}

// A click on a button of a text toolbar: false when nothing ran.
bool TextToolbarButtonClick(int number, const QString &key)
{
    // A true result means only that a command ran. Whether it changed text is checked against the
    // editor.
    return TagToolbarCommands().PressButton(number, key);
}

// The buttons of a toolbar in their order; none for a toolbar the tag folder has not.
QList<ToolbarButton> TextToolbarButtons(int number)
{
    // A null toolbar, as for number 99, gives an empty list instead of a crash.
    const ToolbarData *toolbar = TagToolbarCommands().Toolbar(number);
    return toolbar ? toolbar->Buttons : QList<ToolbarButton>();
}

} // namespace

class QuickFormatTest : public orvtest::EditorWindowTest
{
protected:
    // The selection start is set before the length. The returned editor is what each press acts
    // on.
    OrvEditor *TextWith(const QString &text, qsizetype selStart, qsizetype selLength)
    {
        TEditor *editor = WindowWith(text);
        editor->EditedText->SetSelStart(selStart);
        editor->EditedText->SetSelLength(selLength);
        return editor->EditedText;
    }
};

// Each case runs twice on a fresh window. The first run has "bc" selected in "abcd". The second
// has an empty selection at 1 in "ad". "nbr" inserts its entity before the selection, with no
// closing part.
TEST_F(QuickFormatTest, EveryTextButtonWrapsTheSelectionOrInsertsAtTheCaret)
{
    const struct
    {
        int toolbar;
        const char *key;
        const char *wrapped;   // "a[bc]d" with "bc" selected
        const char *atCaret;   // "ad" with the caret between the letters; | marks the caret after
    } cases[] = {
        {1, "bold", "a<B>bc</B>d", "a<B>|</B>d"},
        {1, "italic", "a<I>bc</I>d", "a<I>|</I>d"},
        {1, "underline", "a<U>bc</U>d", "a<U>|</U>d"},
        {1, "strike", "a<STRIKE>bc</STRIKE>d", "a<STRIKE>|</STRIKE>d"},
        {1, "paragraph", "a<P>bc</P>d", "a<P>|</P>d"},
        {1, "nbr", "a&nbsp;bcd", "a&nbsp;|d"},
        {1, "center", "a<CENTER>bc</CENTER>d", "a<CENTER>|</CENTER>d"},
        {1, "right", "a<P ALIGN=\"RIGHT\">bc</P>d", "a<P ALIGN=\"RIGHT\">|</P>d"},
        {1, "justify", "a<P STYLE=\"text-align:justify;\">bc</P>d", "a<P STYLE=\"text-align:justify;\">|</P>d"},
        {2, "big", "a<FONT SIZE=+1>bc</FONT>d", "a<FONT SIZE=+1>|</FONT>d"},
        {2, "small", "a<FONT SIZE=-1>bc</FONT>d", "a<FONT SIZE=-1>|</FONT>d"},
        {2, "pre", "a<PRE>bc</PRE>d", "a<PRE>|</PRE>d"},
        {2, "sub", "a<SUB>bc</SUB>d", "a<SUB>|</SUB>d"},
        {2, "sup", "a<SUP>bc</SUP>d", "a<SUP>|</SUP>d"},
        {2, "s", "a<STRONG>bc</STRONG>d", "a<STRONG>|</STRONG>d"},
        {2, "em", "a<EM>bc</EM>d", "a<EM>|</EM>d"},
        {2, "tt", "a<TT>bc</TT>d", "a<TT>|</TT>d"},
        {2, "h1", "a<H1>bc</H1>d", "a<H1>|</H1>d"},
        {2, "h2", "a<H2>bc</H2>d", "a<H2>|</H2>d"},
        {2, "h3", "a<H3>bc</H3>d", "a<H3>|</H3>d"},
        {2, "h4", "a<H4>bc</H4>d", "a<H4>|</H4>d"},
        {2, "h5", "a<H5>bc</H5>d", "a<H5>|</H5>d"},
        {2, "h6", "a<H6>bc</H6>d", "a<H6>|</H6>d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        OrvEditor *text = TextWith(QStringLiteral("abcd"), 1, 2);
        EXPECT_TRUE(TextToolbarButtonClick(c.toolbar, QString::fromLatin1(c.key)));
        EXPECT_EQ(text->Text(), QString::fromUtf8(c.wrapped));

        text = TextWith(QStringLiteral("ad"), 1, 0);
        EXPECT_TRUE(TextToolbarButtonClick(c.toolbar, QString::fromLatin1(c.key)));
        const QString expected = QString::fromUtf8(c.atCaret);
        // The '|' marks where the caret must end up. For "a<B>|</B>d" the text must be "a<B></B>d"
        // and the caret at 4, between the tags.
        EXPECT_EQ(text->Text(), QString(expected).remove(u'|'));
        EXPECT_EQ(text->SelStart(), expected.indexOf(u'|'));
    }
}

TEST_F(QuickFormatTest, KeysCompareExactlyAndButtonsWithoutACommandDoNothing)
{
    OrvEditor *text = TextWith(QStringLiteral("abcd"), 1, 2);
    for (const auto &[toolbar, key] : std::initializer_list<std::pair<int, const char *>>{
             {1, "Bold"}, {1, "h1"}, {2, "bold"}, {3, "bold"}}) {
        EXPECT_FALSE(TextToolbarButtonClick(toolbar, QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(text->Text(), QStringLiteral("abcd"));
}

TEST_F(QuickFormatTest, TheToolbarsHoldTheirButtonsInOrderWithTheirHints)
{
    QStringList first, second;
    for (const ToolbarButton &button : TextToolbarButtons(1))
        first << button.Key + u'=' + button.Description;
    for (const ToolbarButton &button : TextToolbarButtons(2))
        second << button.Key + u'=' + button.Description;
    // The raw strings fix both the order of the buttons and their hint text. Toolbar 1 holds
    // buttons with no wrapping command here, such as "anchor" and "image", so order and command
    // set differ.
    EXPECT_EQ(first.join(u'\n'), QStringLiteral(R"(quickstart=Szybki start
body=Znacznik BODY
bold=Czcionka pogrubiona
italic=Kursywa
underline=Podkreślenie
strike=Przekreślenie
paragraph=Nowy paragraf
nbr=Niełamliwa spacja
anchor=Wstaw połączenie
image=Wstaw rysunek
line=Wstaw linię
center=Centruj tekst
right=Wyrównaj do prawej
justify=Justuje tekst
comment=Wstaw komentarz
email=Wstaw adres E-Mail)"));
    EXPECT_EQ(second.join(u'\n'), QStringLiteral(R"(basefont=Czcionka podstawowa
quickfont=Czcionka chwilowa
big=Powiększ rozmiar czcionki o 1
small=Zmniejsz rozmiar czcionki o 1
pre=Zachowaj format tekstu
sub=Indeks dolny
sup=Indeks górny
s=Czcionka pogrubiona
em=Kursywa
tt=Czcionka o stałej szerokości
h1=Nagłówek poziomu 1
h2=Nagłówek poziomu 2
h3=Nagłówek poziomu 3
h4=Nagłówek poziomu 4
h5=Nagłówek poziomu 5
h6=Nagłówek poziomu 6)"));
    EXPECT_TRUE(TextToolbarButtons(99).isEmpty());
    // Both toolbars map to fixed panels of the window.
    EXPECT_EQ(TextToolbarPanel(1), 5);
    EXPECT_EQ(TextToolbarPanel(2), 2);
}

// With no current editor or text, the commands still report that they ran. The test passes only if
// they return without touching either null pointer.
TEST(QuickFormat, WithoutAnEditorWindowTheButtonsWriteNothing)
{
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_TRUE(TextToolbarButtonClick(1, QStringLiteral("bold")));
    EXPECT_TRUE(TextToolbarButtonClick(2, QStringLiteral("h1")));
}
