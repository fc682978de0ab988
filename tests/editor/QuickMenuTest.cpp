// The quick formatting menu as the user meets it: text selected in a real editor window, the
// context-menu request, and the menu's own items chosen.

#include "editor/QuickMenu.h"

#include "EditorWindowFixture.h"

#include "core/ListFiles.h"
#include "editor/QuickFormat.h"
#include "editor/UndoIO.h"
#include "platform/FormRegistry.h"
#include "platform/KeyCodes.h"
#include "platform/OrvError.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>

#include <vector>

using namespace orv;

namespace {

// Each test starts with a new editor window that is CurEditor and whose EditedText is CurText, the
// globals the menu items act on; the asserts end the test early if NewWindow did not make it
// current.
class QuickMenuTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        editor = NewWindow();
        ASSERT_EQ(CurEditor.data(), editor);
        ASSERT_EQ(CurText.data(), editor->EditedText);
    }

    void TearDown() override
    {
        // The menu comes from QuickMenu_() rather than from this fixture, so it is hidden after
        // each test; if it stayed open, the next test's visibility checks would pass or fail for
        // the wrong reason.
        QuickMenu_().mnm_editpopupfont->hide();
        EditorWindowTest::TearDown();
    }

    // The text with the selection [start, start + length).
    void Select(const QString &text, qsizetype start, qsizetype length)
    {
        // SetText replaces the whole text before Caret places the selection, so start and length
        // index the new text; for "ma" in "Ala ma kota" they are 4 and 2.
        editor->EditedText->SetText(text);
        Caret(editor, start, length);
    }
    void SelectWord(const QString &text, const QString &word)
    {
        // indexOf finds the first occurrence, so the word must appear first where the selection is
        // meant; a word that is not found gives a start of -1.
        Select(text, text.indexOf(word), word.size());
    }

    // Chooses an item of the menu as a click on it does.
    static void Choose(const QString &name)
    {
        // The test fails when the item is missing or disabled, rather than the trigger quietly
        // doing nothing; trigger() runs the item's command as a click would, without showing the
        // menu.
        QAction *item = QuickMenu_().Item(name);
        ASSERT_TRUE(item) << name.toStdString();
        ASSERT_TRUE(item->isEnabled()) << name.toStdString();
        item->trigger();
    }

    QString Text() const { return editor->EditedText->Text(); }
    // Counts the undo steps recorded so far; tests compare it before and after an item to show
    // that a change adds exactly one step, or none when nothing changed.
    int Steps() { return editor->UNDO().ChangeCount(); }

    TEditor *editor = nullptr;
};

// A right click over selected text, and the context-menu key, show the quick menu; the
// selection stays. Without a selection the window's own menu comes instead.
TEST_F(QuickMenuTest, SelectionRequestShowsTheQuickMenu)
{
    // A plain menu is set as the window's edit popup so the test can see whether it, rather than
    // the quick menu, was shown; it is cleared at the end because it lives on this test's stack.
    QMenu editMenu;
    editor->xmnm_editpopup = &editMenu;
    QMenu *quick = QuickMenu_().mnm_editpopupfont;

    SelectWord(QStringLiteral("Ala ma kota"), QStringLiteral("ma"));
    // The right click goes to the viewport of the editor's scroll area, where a real click lands,
    // not to the scroll area itself.
    auto *view = qobject_cast<QAbstractScrollArea *>(KeyTarget(editor));
    ASSERT_TRUE(view);
    QWidget *target = view->viewport();
    const QPoint at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_FALSE(editMenu.isVisible());
    // The selection of "ma" is still at 4 with length 2 after the click.
    EXPECT_EQ(editor->EditedText->SelStart(), 4);
    EXPECT_EQ(editor->EditedText->SelLength(), 2);
    quick->hide();

    // The context-menu key and Shift+F10 on the control, and the key as the window gets it,
    // are the same request.
    Key(editor, Qt::Key_Menu);
    EXPECT_TRUE(quick->isVisible());
    quick->hide();
    Key(editor, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(quick->isVisible());
    quick->hide();
    // VK::Apps with no shift, given to the window's key handler, must open the same menu as the
    // key sent to the control.
    int key = VK::Apps;
    int shift = 0;
    editor->Form_KeyDown(key, shift);
    EXPECT_TRUE(quick->isVisible());
    quick->hide();
    EXPECT_EQ(editor->EditedText->SelStart(), 4);
    EXPECT_EQ(editor->EditedText->SelLength(), 2);
    EXPECT_EQ(Text(), QStringLiteral("Ala ma kota"));

    // With only a caret at 4 there is no selection, so the mouse-down below makes a request
    // without one.
    Caret(editor, 4);
    editor->EditedText_OnMouseDown(7, 0, 0, 0);
    EXPECT_FALSE(quick->isVisible());
    EXPECT_TRUE(editMenu.isVisible());
    editMenu.hide();

    // Other buttons show no menu.
    Caret(editor, 4, 2);
    editor->EditedText_OnMouseDown(1, 0, 0, 0);
    EXPECT_FALSE(quick->isVisible());
    editor->xmnm_editpopup = nullptr;
}

// Every wrap and colour puts its tags around the selection, and one "&Cofnij" takes the whole
// wrap back.
TEST_F(QuickMenuTest, WrapsAndColoursAreOneUndoStepEach)
{
    struct Case
    {
        QString item;
        QString before;
        QString after;
    };
    // Each case is an item name and the tags it must put around the selected word; the colour
    // items are added below from QuickColours().
    std::vector<Case> cases = {
        {"mn_edit_center", "<CENTER>", "</CENTER>"},
        {"mn_edit_right", "<P ALIGN=RIGHT>", "</P>"},
        {"mn_edit_left", "<P ALIGN=LEFT>", "</P>"},
        {"mn_justify", "<P STYLE=\"text-align:justify;\">", "</P>"},
        {"mn_edit_bold", "<B>", "</B>"},
        {"mn_edit_italic", "<I>", "</I>"},
        {"mn_edit_underline", "<U>", "</U>"},
        {"mn_edit_strike", "<STRIKE>", "</STRIKE>"},
        {"mn_edit_big", "<BIG>", "</BIG>"},
        {"mn_edit_small", "<SMALL>", "</SMALL>"},
        {"mn_edit_pre", "<PRE>", "</PRE>"},
        {"mn_changetoaddress", "<A HREF=\"index.html\">", "</A>"},
    };
    // The colour names follow the order of QuickColours(), whose entries give the item names:
    // entry i must write colours[i] into the FONT tag, so both lists keep the same order, and
    // QuickColours() must hold at least these 17 entries.
    const QStringList colours = {"Black", "White", "Gray", "Red", "Green", "Olive", "Lime", "Fuchsia", "Navy",
                                 "Maroon", "Blue", "Purple", "Brown", "Magenta", "Yellow", "Aqua", "Silver"};
    for (int i = 0; i < colours.size(); ++i)
        cases.push_back({QString::fromLatin1(QuickColours()[static_cast<size_t>(i)].name),
                         "<FONT COLOR=\"" + colours[i] + "\">", "</FONT>"});

    // The selected word comes after a CR LF and Polish letters, so the checks show offsets stay in
    // characters and the break is untouched; for mn_changetoaddress the selected text also becomes
    // the HREF.
    const QString original = QStringLiteral("Zażółć\r\nindex.html gęślą");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        SelectWord(original, QStringLiteral("index.html"));
        // Every item must add exactly one step, and a single mn_undo2 must remove both tags
        // together.
        const int steps = Steps();
        Choose(c.item);
        EXPECT_EQ(Text(), "Zażółć\r\n" + c.before + "index.html" + c.after + " gęślą");
        EXPECT_EQ(Steps(), steps + 1);
        Choose(QStringLiteral("mn_undo2"));
        EXPECT_EQ(Text(), original);
    }
}

// "Inny..." wraps in the colour the user picks, as #RRGGBB; a cancelled choice changes nothing.
TEST_F(QuickMenuTest, OtherColourUsesThePickedColour)
{
    SelectWord(QStringLiteral("a red b"), QStringLiteral("red"));
    // The colour dialog's answer is queued in advance: 0xFF, 0x80, 0x0A gives #FF800A, upper-case
    // hex with two digits a channel, so 0x0A keeps its leading zero.
    orvtest::Prompts().AnswerColor(QColor(0xFF, 0x80, 0x0A));
    Choose(QStringLiteral("mn_other"));
    EXPECT_EQ(Text(), QStringLiteral("a <FONT COLOR=\"#FF800A\">red</FONT> b"));

    SelectWord(QStringLiteral("a red b"), QStringLiteral("red"));
    const int steps = Steps();
    // A null answer is a cancelled dialog: the text is unchanged and no undo step is recorded;
    // AllAnswered shows that both queued answers were taken, so both choices really asked.
    orvtest::Prompts().AnswerColor(std::nullopt);
    Choose(QStringLiteral("mn_other"));
    EXPECT_EQ(Text(), QStringLiteral("a red b"));
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// The letters change in place, Polish ones included; the selection stays on the changed text and
// one undo gives the old letters back. A selection already in that case records nothing.
TEST_F(QuickMenuTest, LetterCaseChangesTheSelectionAndIsUndoable)
{
    struct Case
    {
        QString item;
        QString selected;
        QString changed;
    };
    // The third case expects ß to stay as it is in upper case, so the changed text is exactly as
    // long as the selection.
    const std::vector<Case> cases = {
        {"mn_lowercase", "ZAŻÓŁĆ <B>Gęślą</B>", "zażółć <b>gęślą</b>"},
        {"mn_uppercase", "zażółć <b>gęślą</b>", "ZAŻÓŁĆ <B>GĘŚLĄ</B>"},
        {"mn_uppercase", "Straße", "STRAßE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        const QString original = "x " + c.selected + " y";
        SelectWord(original, c.selected);
        Choose(c.item);
        EXPECT_EQ(Text(), "x " + c.changed + " y");
        // The selection starts after "x ", at 2, and covers the changed text, whose length comes
        // from the expected text.
        EXPECT_EQ(editor->EditedText->SelStart(), 2);
        EXPECT_EQ(editor->EditedText->SelLength(), c.changed.size());
        Choose(QStringLiteral("mn_undo2"));
        EXPECT_EQ(Text(), original);
    }

    // Lower-casing text that is already lower case leaves the undo count as it was, so no empty
    // step is recorded.
    SelectWord(QStringLiteral("x abc y"), QStringLiteral("abc"));
    const int steps = Steps();
    Choose(QStringLiteral("mn_lowercase"));
    EXPECT_EQ(Text(), QStringLiteral("x abc y"));
    EXPECT_EQ(Steps(), steps);
}

// A selected number becomes its words, undoably; what is no number, or too long, is refused
// with a message and changes nothing.
TEST_F(QuickMenuTest, NumberInWordsReplacesOrRefuses)
{
    struct Case
    {
        QString selected;
        QString words;     // empty: refused
        QString message;
    };
    // The cases show the reading: "12abc" and "12.5" both give "dwanaście", so what follows the
    // leading digits is ignored; " 4 5" gives forty-five; seven digits, or 999999.5, are too long;
    // and 0, 0.5 and letters count as no number.
    const std::vector<Case> cases = {
        {"123", "sto dwadzieścia trzy", ""},
        {"12abc", "dwanaście", ""},
        {"12.5", "dwanaście", ""},
        {" 4 5", "czterdzieści pięć", ""},
        {"-7", "minus siedem", ""},
        {"1234567", "", NumberTooLongMessage},
        {"999999.5", "", NumberTooLongMessage},
        {"abc", "", NotANumberMessage},
        {"0", "", NotANumberMessage},
        {"0.5", "", NotANumberMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected.toStdString());
        orvtest::Prompts().Reset();
        // A refused case queues an OK answer for its message box before the item runs; resetting
        // the prompts first keeps Messages() down to this case's message.
        if (!c.message.isEmpty())
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        const QString original = "Kwota: " + c.selected + ".";
        // The selection starts after "Kwota: ", at 7, and covers exactly the selected text, spaces
        // and sign included.
        Select(original, 7, c.selected.size());
        const int steps = Steps();
        Choose(QStringLiteral("mn_words"));
        if (c.message.isEmpty()) {
            EXPECT_EQ(Text(), "Kwota: " + c.words + ".");
            EXPECT_EQ(Steps(), steps + 1);
            EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
            // The undo returns the text to the original, which the check after the branch requires
            // on both paths.
            Choose(QStringLiteral("mn_undo2"));
        } else {
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{c.message});
            EXPECT_EQ(Steps(), steps);
        }
        EXPECT_EQ(Text(), original);
    }
}

// Copy, cut and paste are the editor's own clipboard commands: cut puts the selection on the
// clipboard before removing it, and undo brings it back; paste replaces the selection.
TEST_F(QuickMenuTest, ClipboardItemsAndSelectAll)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is set to "old" first, so the checks show that copy and cut really wrote the
    // selection, its CR LF included.
    clipboard->setText(QStringLiteral("old"));

    SelectWord(QStringLiteral("one two\r\nthree"), QStringLiteral("two\r\nthree"));
    Choose(QStringLiteral("mn_edit_copy"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("two\r\nthree"));
    EXPECT_EQ(Text(), QStringLiteral("one two\r\nthree"));

    clipboard->setText(QStringLiteral("old"));
    // Cut reuses the selection that copy left in place, "two\r\nthree" from 4.
    Choose(QStringLiteral("mn_edit_cut"));
    EXPECT_EQ(Text(), QStringLiteral("one "));
    EXPECT_EQ(clipboard->text(), QStringLiteral("two\r\nthree"));
    Choose(QStringLiteral("mn_undo2"));
    EXPECT_EQ(Text(), QStringLiteral("one two\r\nthree"));

    SelectWord(QStringLiteral("one two"), QStringLiteral("one"));
    clipboard->setText(QStringLiteral("jeden"));
    Choose(QStringLiteral("mn_edit_paste"));
    EXPECT_EQ(Text(), QStringLiteral("jeden two"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("jeden"));
    Choose(QStringLiteral("mn_undo2"));
    EXPECT_EQ(Text(), QStringLiteral("one two"));

    SelectWord(QStringLiteral("one two"), QStringLiteral("two"));
    // Select all covers the whole 7-character text from 0, whatever was selected before.
    Choose(QStringLiteral("mn_selectall2"));
    EXPECT_EQ(editor->EditedText->SelStart(), 0);
    EXPECT_EQ(editor->EditedText->SelLength(), 7);
}

// The items work on the active window, whichever window popped the menu up.
TEST_F(QuickMenuTest, ItemsWorkOnTheActiveWindow)
{
    SelectWord(QStringLiteral("first"), QStringLiteral("first"));
    TEditor *second = NewWindow(QStringLiteral("drugi.html"));
    ASSERT_EQ(CurEditor.data(), second);
    second->EditedText->SetText(QStringLiteral("second"));
    Caret(second, 0, 6);
    // The first window keeps its selection, but the item acts on the current second window:
    // "second" is wrapped and "first" stays as it was.
    Choose(QStringLiteral("mn_edit_bold"));
    EXPECT_EQ(second->EditedText->Text(), QStringLiteral("<B>second</B>"));
    EXPECT_EQ(Text(), QStringLiteral("first"));
}

// The menu's captions in their order, and the items whose commands come from other parts of the
// program: present, disabled until given a command.
TEST(QuickMenuForm, CaptionsAndItemsWaitingForTheirCommands)
{
    QuickMenuForm &form = QuickMenu_();
    // With no window open the form already exists, is loaded in the registry, and is hidden.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(FormRegistry::IsLoaded(&form));

    // Separators appear as "-", so the grouping is checked along with the order of the captions.
    auto captions = [](const QMenu *menu) {
        QStringList texts;
        for (const QAction *item : menu->actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    };
    auto submenu = [&](const QString &name) { return form.Item(name)->menu(); };
    EXPECT_EQ(captions(form.mnm_editpopupfont),
              (QStringList{"&Położenie", "C&zcionka", "K&olor", "Indeksy", "Nagłówki", "&Litery", "-", "Obramuj",
                           "Zamień na &adres", "Konwertuj na listę", "Zapisz &słownie", "-", "&Cofnij", "-",
                           "Zaznacz wszys&tko", "&Wstaw", "&Kopiuj", "W&ytnij"}));
    EXPECT_EQ(captions(submenu("mnm_align")), (QStringList{"&Centruj", "Do &prawej", "Do &lewej", "&Justuj"}));
    EXPECT_EQ(captions(submenu("mn_fontedit")),
              (QStringList{"P&ogrubiona", "&Kursywa", "Po&dkreślenie", "&Skreślenie", "-", "&Powiększ  o jeden",
                           "&Zmniejsz o jeden", "-", "&Wygląd", "-", "Tekst s&formatowany"}));
    EXPECT_EQ(captions(submenu("mn_color")),
              (QStringList{"&Czarny", "&Biały", "&Szary", "C&zerwony", "C&iemnozielony", "&Oliwkowy", "Zie&lony",
                           "&Amarant", "&Granatowy", "&Kasztanowy", "&Niebieski", "&Purpurowy", "B&rązowy",
                           "Karmaz&ynowy", "Żół&ty", "&Mlecznoniebieski", "Sr&ebrny", "-", "Inny..."}));
    EXPECT_EQ(captions(submenu("mn_index")), (QStringList{"&Dolny", "&Górny"}));
    EXPECT_EQ(captions(submenu("mn_headers")),
              (QStringList{"Poziom 1", "Poziom 2", "Poziom 3", "Poziom 4", "Poziom 5", "Poziom 6"}));
    EXPECT_EQ(captions(submenu("mnm_letters")), (QStringList{"&małe", "&WIELKIE"}));
    EXPECT_EQ(captions(submenu("mn_listconvert")), (QStringList{"Numerowaną", "Nienumerowaną"}));

    // These items have no command of their own, and they stay disabled until SetItemCommand gives
    // them one.
    const QStringList waiting = {"mn_edit_font", "mn_index_down", "mn_index_up", "mn_header1", "mn_header2",
                                 "mn_header3",   "mn_header4",    "mn_header5",  "mn_header6", "mn_frame"};
    for (const QString &name : waiting)
        EXPECT_FALSE(form.Item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(form.Item(QStringLiteral("mn_edit_bold"))->isEnabled());
    EXPECT_TRUE(form.Item(QStringLiteral("mn_numlist"))->isEnabled());
    EXPECT_TRUE(form.Item(QStringLiteral("mn_ordlist"))->isEnabled());

    int runs = 0;
    // Setting a command enables the item and a trigger runs it once; setting nullptr disables the
    // item again; a name with no item throws OrvError instead of being ignored.
    form.SetItemCommand(QStringLiteral("mn_frame"), [&runs] { ++runs; });
    EXPECT_TRUE(form.Item(QStringLiteral("mn_frame"))->isEnabled());
    form.Item(QStringLiteral("mn_frame"))->trigger();
    EXPECT_EQ(runs, 1);
    form.SetItemCommand(QStringLiteral("mn_frame"), nullptr);
    EXPECT_FALSE(form.Item(QStringLiteral("mn_frame"))->isEnabled());
    EXPECT_THROW(form.SetItemCommand(QStringLiteral("mn_nothing"), [] {}), OrvError);

    // The form's sorting list is the one SortList uses.
    EXPECT_EQ(&form.GlobalList, &GlobalList());
}

// Without an editor window the items do nothing.
TEST(QuickMenuForm, ItemsWithoutAnEditorWindowDoNothing)
{
    ASSERT_TRUE(CurText.isNull());
    // With CurText null, each item must return without acting or asking: Calls() stays empty, so
    // not even mn_other opened its colour dialog.
    for (const char *name : {"mn_edit_bold", "mn_red", "mn_lowercase", "mn_uppercase", "mn_words", "mn_undo2",
                             "mn_selectall2", "mn_changetoaddress", "mn_other"})
        QuickMenu_().Item(QString::fromLatin1(name))->trigger();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(QuickMenuTest, SelectedLinesBecomeAList)
{
    SelectWord(QStringLiteral("x\r\njeden\r\ndwa\r\ny"), QStringLiteral("jeden\r\ndwa"));
    Choose(QStringLiteral("mn_numlist"));
    // Each selected line becomes an LI indented by one space inside OL, with CR LF between the
    // lines, and the break before "y" is kept; one undo brings back the plain lines.
    EXPECT_EQ(Text(), QStringLiteral("x\r\n<OL>\r\n <LI>jeden\r\n <LI>dwa\r\n</OL>\r\ny"));
    Choose(QStringLiteral("mn_undo2"));
    EXPECT_EQ(Text(), QStringLiteral("x\r\njeden\r\ndwa\r\ny"));
}

} // namespace
