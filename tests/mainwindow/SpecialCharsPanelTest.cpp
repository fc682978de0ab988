/*
 * Tests the special-characters panel: a list of Windows-1250 letters and six user-symbol buttons
 * that put entity text from Listy/CharSet.lst into the current editor. The fixture points the
 * program folder at a copy of the shipped list and gives it a configuration of its own, then
 * builds and shows the Orvan window. Tests drive it with real mouse events through MouseClick and
 * ListMouse. A right click on a button starts a symbol choice, and the next list click ends it by
 * relabelling that button; a double click on the list inserts text. The last test starts the
 * program fully and checks that the buttons are labelled from [UserSymbols] and saved at unload.
 */
#include "mainwindow/panels/SpecialCharsPanel.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Lifecycle.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"
#include "platform/Cp1250.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "ForgetChanges.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace orv;

namespace {

// Codes are cast to unsigned char, so any int outside 0..255 wraps modulo 256 before the
// Windows-1250 lookup.
QChar CharOf(int code)
{
    return Cp1250Char(static_cast<unsigned char>(code));
}

// pos is in widget coordinates and the global point is derived from it; a release reports no
// buttons held, and every other event type reports the one button.
void SendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    const QPoint global = widget->mapToGlobal(pos);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Any negative x, not only the default, sends the click to the widget's centre.
void MouseClick(QWidget *widget, Qt::MouseButton button, QPoint pos = QPoint(-1, -1))
{
    if (pos.x() < 0)
        pos = widget->rect().center();
    SendMouse(widget, QEvent::MouseButtonPress, pos, button);
    SendMouse(widget, QEvent::MouseButtonRelease, pos, button);
}

// Each mouse action on the list goes to the entry of a Windows-1250 code, as the user makes it.
class ListMouse
{
public:
    explicit ListMouse(QListWidget *list)
        : m_list(list)
    {
    }

    // Looks the code's character up among the item texts and expects exactly one match; the item
    // is scrolled into view first so that its rectangle lies in the viewport. When nothing
    // matches, the expectation fails and the top-left point is returned.
    QPoint PointOf(int code) const
    {
        const QList<QListWidgetItem *> items = m_list->findItems(QString(CharOf(code)), Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << code;
        if (items.isEmpty())
            return {};
        m_list->scrollToItem(items.front());
        return m_list->visualItemRect(items.front()).center();
    }
    // Sent to the viewport, the widget that receives the list's mouse events.
    void Click(int code) const { MouseClick(m_list->viewport(), Qt::LeftButton, PointOf(code)); }
    // What the platform reports for a double click: a click, then the double click.
    void DoubleClick(int code) const
    {
        const QPoint pos = PointOf(code);
        QWidget *viewport = m_list->viewport();
        SendMouse(viewport, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }

private:
    // Not owned; the list belongs to the panel.
    QListWidget *m_list;
};

// A main window with the panel along its bottom, a program folder holding the shipped files and
// a configuration of its own.
class SpecialCharsTest : public ::testing::Test
{
protected:
    // Order matters: the program folder, configuration and temp folder are set before the Orvan
    // window is built so that it reads them; the window is shown and events are run so the panel
    // has its layout before tests compute click points.
    SpecialCharsTest()
    {
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/CharSet.lst")});
        m_config.Write(QStringLiteral("Orvanta.ini"), "[ProgramAccess]\r\nStartPath=\r\n");
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
        TempDir = m_temp.Path();
        m_frame = std::make_unique<Orvan>();
        panel = m_frame->UnderChars;
        m_frame->show();
        QApplication::processEvents();
    }

    ~SpecialCharsTest() override
    {
        orvtest::ForgetChanges();
        m_frame.reset();
    }

    // Empty when there is no current editor, so it can be called before any window exists.
    QString DocumentText() const { return CurText ? CurText->Text() : QString(); }
    // Needs a current editor; the tests call CreateNewDocumentWindow first.
    void ClearDocument() const
    {
        CurText->SetText(QString());
        CurText->SetSelStart(0);
    }
    // Replaces the list in the program folder; an ASSERT inside this void helper ends only the
    // helper, not the test.
    void WriteList(const QByteArray &bytes) const
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/CharSet.lst"), bytes));
    }
    // Finds the button by object name, e.g. "Chars2_3", independently of the panel's array, so
    // tests can compare the two.
    QPushButton *Button(int index) const { return m_frame->findChild<QPushButton *>(QStringLiteral("Chars2_") + QString::number(index)); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_config;
    orvtest::TempFolder m_temp;
    std::unique_ptr<Orvan> m_frame;
    SpecialCharsPanel *panel = nullptr;
};

// HTML 4's names for the characters of Windows-1250 that have one, by Unicode number.
const std::map<int, QString> &Html4Names()
{
    // The ten entries listed by number, plus the whole 192..255 block, built once on the first
    // call.
    static const std::map<int, QString> names = [] {
        std::map<int, QString> n = {{34, "quot"}, {38, "amp"}, {60, "lt"}, {62, "gt"}, {167, "sect"}, {169, "copy"},
                                    {174, "reg"}, {176, "deg"}, {8364, "euro"}, {8482, "trade"}};
        const char *const latin1[] = {
            "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc",
            "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde",
            "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave",
            "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml",
            "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml",
            "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
        // The 64 names fill Unicode 192..255 in array order: i = 1 gives 193 "Aacute", and i = 23
        // gives 215 "times".
        for (int i = 0; i < 64; ++i)
            n[192 + i] = QString::fromLatin1(latin1[i]);
        return n;
    }();
    return names;
}

TEST_F(SpecialCharsTest, TheListOffersCodes193To255Without215And247)
{
    // 193..255 is 63 codes; dropping 215 and 247 leaves the 61 that the count check below expects.
    QList<int> expected;
    for (int code = 193; code <= 255; ++code)
        if (code != 215 && code != 247)
            expected << code;
    EXPECT_EQ(SpecialCharsPanel::OfferedCodes(), expected);

    QStringList shown;
    for (int row = 0; row < panel->Chars->count(); ++row)
        shown << panel->Chars->item(row)->text();
    // Á Â Ă Ä Ĺ Ć Ç Č É Ę Ë Ě Í Î Ď Đ Ń Ň Ó Ô Ő Ö (no ×) Ř Ů Ú Ű Ü Ý Ţ ß ... (no ÷) ... ţ ˙
    EXPECT_EQ(shown.join(QString()), QStringLiteral("ÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ˙"));
    EXPECT_EQ(panel->Chars->count(), 61);
    EXPECT_EQ(panel->Chars->font().family(), QStringLiteral("Courier New"));

    // Filling again gives the same list, not a doubled one.
    panel->FillChars();
    // A second FillChars still leaves 61 entries, so it replaces the list rather than appending to
    // it.
    EXPECT_EQ(panel->Chars->count(), 61);
}

TEST_F(SpecialCharsTest, ButtonsCarryTheirNamesAndDesignCaptions)
{
    QStringList captions;
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Button(i), nullptr) << i;
        EXPECT_EQ(Button(i), panel->Chars2[i]);
        captions << Button(i)->text();
    }
    // "&&" is the stored caption; Qt shows it as a single ampersand, because a lone & marks a
    // shortcut letter.
    EXPECT_EQ(captions, (QStringList{"©", "®", "\"", "&&", "<", ">"}));
    EXPECT_EQ(panel->objectName(), QStringLiteral("UnderChars"));
}

// The shipped table: the whole file, a named entity where HTML 4 has one, else the Unicode
// number; every offered code, the shipped user symbols and the buttons' design symbols.
TEST_F(SpecialCharsTest, TheShippedTableCoversEveryOfferedCharacterAndTheDefaultSymbols)
{
    // The ten codes with fixed entries, in the file's order, followed by every offered code.
    QList<int> codes = {34, 38, 60, 62, 128, 153, 167, 169, 174, 176};
    codes += SpecialCharsPanel::OfferedCodes();
    QByteArray expected = "[Def]\r\n";
    for (int code : codes) {
        // Each line is "code=text", keyed by the Windows-1250 code, with the entity for its
        // Unicode number: 193 gives "193=&Aacute;", and 234, which HTML 4 does not name, gives
        // "234=&#281;".
        const int unicode = CharOf(code).unicode();
        const auto named = Html4Names().find(unicode);
        const QString text = named != Html4Names().end() ? QLatin1Char('&') + named->second + QLatin1Char(';')
                                                         : QStringLiteral("&#") + QString::number(unicode) + QLatin1Char(';');
        expected += QByteArray::number(code) + '=' + text.toLatin1() + "\r\n";
    }
    // value_or turns a missing file into an empty array, so the comparison fails instead of the
    // test stopping.
    const QByteArray shipped = ReadFileBytes(QStringLiteral(ORV_SOURCE_DATA_DIR "/Listy/CharSet.lst")).value_or(QByteArray());
    EXPECT_EQ(shipped, expected);

    // Through the program's own reader, as seeded into the program folder.
    const std::vector<std::pair<int, QString>> spot = {
        {193, "&Aacute;"}, {243, "&oacute;"}, {185, ""}, {165, ""}, {234, "&#281;"}, {169, "&copy;"},
        {174, "&reg;"},    {153, "&trade;"},  {167, "&sect;"}, {176, "&deg;"}, {128, "&euro;"}, {38, "&amp;"}};
    // 185 and 165 are neither offered nor among the fixed codes, so the file has no key for them
    // and the reader returns an empty string.
    for (const auto &[code, text] : spot) {
        SCOPED_TRACE(code);
        EXPECT_EQ(SpecialCharsPanel::EntityText(code), text);
    }
    // The user symbols the shipped configuration gives the buttons all have their entry.
    INIFile shippedIni;
    shippedIni.Init(QStringLiteral(ORV_SOURCE_DATA_DIR "/Orvanta.ini"));
    // Symbol0 to Symbol5 of the shipped configuration: each must be set, and its first character
    // must map to a code that the table has an entry for.
    for (int i = 0; i <= 5; ++i) {
        const QString symbol = shippedIni.GetSubItemValue(QStringLiteral("UserSymbols"), QStringLiteral("Symbol") + QString::number(i));
        SCOPED_TRACE(symbol.toStdString());
        ASSERT_FALSE(symbol.isEmpty());
        EXPECT_FALSE(SpecialCharsPanel::EntityText(Cp1250Code(symbol.front())).isEmpty());
    }
}

TEST_F(SpecialCharsTest, ADoubleClickInsertsTheTextTheTableHolds)
{
    struct Case
    {
        const char *what;
        // nullopt removes the list file; an empty array restores the shipped one; any other bytes
        // are written as the list.
        std::optional<QByteArray> file;   // nullopt: no file
        int code;
        QString inserted;
    };
    // The first case shows the value is inserted verbatim, trailing blank and tag included, so
    // nothing trims or escapes it.
    const std::vector<Case> cases = {
        {"the value exactly, blanks and markup included", QByteArray("[Def]\r\n225=&aacute; <b> \r\n"), 225, "&aacute; <b> "},
        {"a value in Windows-1250", QByteArray("[Def]\r\n233=\xe9\xb9\r\n"), 233, "éą"},
        {"keys match the decimal code only", QByteArray("[Def]\r\n0225=x\r\n 225=y\r\n225=z\r\n"), 225, "z"},
        {"a code without a key", QByteArray("[Def]\r\n225=&aacute;\r\n"), 233, ""},
        {"another section's key", QByteArray("[Inne]\r\n225=&aacute;\r\n"), 225, ""},
        {"no file", std::nullopt, 225, ""},
        {"the shipped file", QByteArray(), 230, "&#263;"},
    };
    CreateNewDocumentWindow();
    ListMouse list(panel->Chars);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.file)
            QFile::remove(SpecialCharsPanel::EntityListFile());
        else if (!c.file->isEmpty())
            WriteList(*c.file);
        else
            orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/CharSet.lst")});
        // The document is "ab" with the caret at 1, so the inserted text must land between a and b
        // and nothing else may change.
        ClearDocument();
        CurText->SetText(QStringLiteral("ab"));
        CurText->SetSelStart(1);
        list.DoubleClick(c.code);
        EXPECT_EQ(DocumentText(), QStringLiteral("a") + c.inserted + QStringLiteral("b"));
        // A double click outside a choice must not start one.
        EXPECT_FALSE(panel->SymbolChoiceMode);
        // The removed file is put back so that later cases read a list again.
        if (!c.file)
            orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/CharSet.lst")});
    }
    // A single click inserts nothing.
    ClearDocument();
    // Outside a choice a single click on the list inserts nothing.
    list.Click(225);
    EXPECT_EQ(DocumentText(), QString());
}

TEST_F(SpecialCharsTest, AButtonInsertsTheTextForItsFirstCharacter)
{
    struct Case
    {
        QString caption;
        QString inserted;
    };
    const std::vector<Case> cases = {
        {"&&", "&amp;"},     // the doubled ampersand stands for the ampersand, code 38
        {"©", "&copy;"},     {"€", "&euro;"},  {"™", "&trade;"},
        {"", ""},            // an empty caption inserts nothing
        {"\t", ""},          // nor does a control character
        {"→", ""},           // nor a character Windows-1250 cannot hold
        {"óx", "&oacute;"},  // only the first character counts
        {"a", ""},           // a code without a key
    };
    CreateNewDocumentWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        ClearDocument();
        // Only button 2's caption changes from case to case; the click then inserts the entity for
        // the caption's first character.
        Button(2)->setText(c.caption);
        MouseClick(Button(2), Qt::LeftButton);
        EXPECT_EQ(DocumentText(), c.inserted);
        // The status stays "Gotowy" whatever the caption, and after the loop no case has raised a
        // prompt, not even an empty or unmappable caption.
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(SpecialCharsTest, ARightClickLetsTheUserPickTheButtonsSymbolFromTheList)
{
    CreateNewDocumentWindow();
    ListMouse list(panel->Chars);
    // The answer is queued before the right click that asks the question.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);

    // A right click on button 3 starts the choice: one OkOnly prompt, and the panel records button
    // 3 as the target.
    MouseClick(Button(3), Qt::RightButton);
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &call = orvtest::Prompts().Calls().front();
    EXPECT_EQ(call.text, QStringLiteral("Który symbol z listy symboli który ma zastąpić wskazany?"));
    EXPECT_EQ(call.title, QStringLiteral("Orvanta"));
    EXPECT_EQ(call.style, MsgBox::OkOnly);
    EXPECT_TRUE(panel->SymbolChoiceMode);
    EXPECT_EQ(panel->SymbolChoiceButton, 3);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Wskaż symbol..."));
    EXPECT_EQ(MousePointer(), 11);

    // A second right click asks nothing and keeps the first target.
    MouseClick(Button(1), Qt::RightButton);
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(panel->SymbolChoiceButton, 3);

    // The choice survives a click on a button, which inserts as ever.
    MouseClick(Button(0), Qt::LeftButton);
    EXPECT_EQ(DocumentText(), QStringLiteral("&copy;"));
    EXPECT_TRUE(panel->SymbolChoiceMode);

    ClearDocument();
    // A list click during the choice relabels button 3 with the clicked character, ends the
    // choice, restores the status and pointer, and inserts nothing.
    list.Click(233);
    EXPECT_EQ(Button(3)->text(), QStringLiteral("é"));
    EXPECT_FALSE(panel->SymbolChoiceMode);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(MousePointer(), 0);
    EXPECT_EQ(DocumentText(), QString());
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << Button(i)->text();
    // Only the target button changed; the others keep their design captions.
    EXPECT_EQ(captions, (QStringList{"©", "®", "\"", "é", "<", ">"}));

    // The new symbol inserts its own text.
    MouseClick(Button(3), Qt::LeftButton);
    EXPECT_EQ(DocumentText(), QStringLiteral("&eacute;"));
}

// The platform reports the click first: it ends the choice, and the double click then inserts.
TEST_F(SpecialCharsTest, ADoubleClickDuringAChoiceEndsItAndThenInserts)
{
    CreateNewDocumentWindow();
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    MouseClick(Button(2), Qt::RightButton);
    // The click the platform reports first ends the choice by relabelling button 2; the double
    // click that follows comes outside a choice, so it inserts.
    ListMouse(panel->Chars).DoubleClick(225);
    EXPECT_EQ(Button(2)->text(), QStringLiteral("á"));
    EXPECT_FALSE(panel->SymbolChoiceMode);
    EXPECT_EQ(DocumentText(), QStringLiteral("&aacute;"));

    // Called on its own while a choice is pending, the double click only ends it.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    MouseClick(Button(4), Qt::RightButton);
    ClearDocument();
    // Row 0 holds the first offered code, 193, whose character becomes button 4's caption.
    panel->Chars->setCurrentRow(0);
    // Called directly, without the click that would normally precede it.
    panel->Chars_DblClick();
    EXPECT_EQ(Button(4)->text(), QStringLiteral("Á"));
    EXPECT_FALSE(panel->SymbolChoiceMode);
    EXPECT_EQ(DocumentText(), QString());
}

TEST_F(SpecialCharsTest, WithoutAnEditorWindowNothingIsInsertedButAChoiceStillEnds)
{
    // No editor window exists here, because this test never creates one.
    ASSERT_EQ(CurEditor, nullptr);
    ListMouse list(panel->Chars);
    // Neither this double click nor the button click below may insert anything or fail when there
    // is no editor.
    list.DoubleClick(225);
    MouseClick(Button(0), Qt::LeftButton);

    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    // The choice needs no editor: the list click still relabels button 5 and ends the choice.
    MouseClick(Button(5), Qt::RightButton);
    list.Click(250);
    EXPECT_EQ(Button(5)->text(), QStringLiteral("ú"));
    EXPECT_FALSE(panel->SymbolChoiceMode);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

TEST_F(SpecialCharsTest, APressOnThePanelClaimsThePanelPopupAndARightOneShowsIt)
{
    QList<int> claimed;
    // Every PopupPanelSet value is recorded, so the test can count which presses claimed the panel
    // pop-up.
    QObject::connect(panel, &SpecialCharsPanel::PopupPanelSet, [&](int value) { claimed << value; });
    QMenu *popup = m_frame->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_NE(popup, nullptr);
    // A point at the left edge, halfway down, which the assertion checks belongs to no child, so
    // the press reaches the panel itself.
    const QPoint background(0, panel->height() / 2);
    ASSERT_EQ(panel->childAt(background), nullptr);

    // A left press claims the pop-up with 4 but shows nothing.
    MouseClick(panel, Qt::LeftButton, background);
    EXPECT_EQ(claimed, QList<int>{4});
    EXPECT_FALSE(popup->isVisible());

    // A right press claims it again and shows the panels menu, which is closed afterwards so it
    // cannot cover later clicks.
    MouseClick(panel, Qt::RightButton, background);
    EXPECT_EQ(claimed, (QList<int>{4, 4}));
    EXPECT_TRUE(popup->isVisible());
    popup->close();

    // Presses on the list and the buttons are theirs.
    MouseClick(Button(0), Qt::LeftButton);
    // The button's own press emits nothing, so the count stays at 2.
    EXPECT_EQ(claimed.size(), 2);
}

// A right press on a user-symbol button belongs to the button: the panel pop-up would cover the
// list and swallow the click that picks the symbol.
TEST_F(SpecialCharsTest, ARightPressOnAButtonOpensNoPanelPopup)
{
    QList<int> claimed;
    QObject::connect(panel, &SpecialCharsPanel::PopupPanelSet, [&](int value) { claimed << value; });
    QMenu *popup = m_frame->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_NE(popup, nullptr);

    struct Case {
        const char *what;
        QEvent::Type type;
        int button;
    };
    const std::vector<Case> cases = {
        {"press that starts a choice", QEvent::MouseButtonPress, 3},
        {"press while the choice is pending", QEvent::MouseButtonPress, 1},
        {"double click", QEvent::MouseButtonDblClick, 5},
        {"middle press", QEvent::MouseButtonPress, 0},
    };
    // One answer is queued; only the first case starts a choice and asks, as the prompt count
    // after the loop confirms.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Button 0 is pressed with the middle button; every other case uses the right button.
        const Qt::MouseButton mouse = c.type == QEvent::MouseButtonPress && c.button == 0 ? Qt::MiddleButton : Qt::RightButton;
        SendMouse(Button(c.button), c.type, Button(c.button)->rect().center(), mouse);
        SendMouse(Button(c.button), QEvent::MouseButtonRelease, Button(c.button)->rect().center(), mouse);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_TRUE(claimed.isEmpty());
        // Closing after each case keeps a pop-up shown by one case from affecting the next case's
        // visibility check.
        popup->close();
    }
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
    // The pending choice and its target, button 3, survive the later presses and the double click.
    EXPECT_EQ(panel->SymbolChoiceButton, 3);

    // The choice is still waiting for the list.
    ListMouse(panel->Chars).Click(233);
    EXPECT_EQ(Button(3)->text(), QStringLiteral("é"));
}

TEST_F(SpecialCharsTest, SaveAsReferencesTogglesOnlyTheActiveWindowsMark)
{
    QAction *item = m_frame->MenuBar()->Action(QStringLiteral("xmn_symbols"));
    ASSERT_NE(item, nullptr);
    item->trigger();   // no editor window: nothing happens
    EXPECT_FALSE(item->isChecked());

    CreateNewDocumentWindow();
    // Two windows, so the test can show that only the active one, the second, gets the mark.
    TEditor *first = CurEditor;
    CreateNewDocumentWindow();
    TEditor *second = CurEditor;
    ASSERT_NE(first, second);

    // The action's check state follows the active window's mark, and the first window stays
    // unmarked.
    item->trigger();
    EXPECT_TRUE(second->SymbolsChecked);
    EXPECT_FALSE(first->SymbolsChecked);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(second->SymbolsChecked);
    EXPECT_FALSE(item->isChecked());
}

// Start-up labels the buttons from [UserSymbols]; a symbol the user picked is saved at the end.
TEST(SpecialCharsStartUp, ButtonsAreLabelledFromTheConfigurationAndSavedAtTheEnd)
{
    orvtest::TempFolder shipped;
    const orvtest::StartFolders folders(shipped.Path());
    // Symbol0 to Symbol4 are set and Symbol5 is absent; the same text goes into both the
    // configuration folder and the folder treated as shipped.
    const QByteArray ini = "[Setup]\r\nInstallation=ok\r\n[ProgramAccess]\r\nProgramPath=" + folders.program.Path().toUtf8()
        + "\r\nStartPath=\r\n[UserSymbols]\r\nSymbol0=&&\r\nSymbol1=\xa9\r\nSymbol2=\x80\r\nSymbol3=\xea\r\nSymbol4=<\r\n";
    ASSERT_TRUE(folders.config.Write(QStringLiteral("Orvanta.ini"), ini));
    ASSERT_TRUE(shipped.Write(QStringLiteral("Orvanta.ini"), ini));
    // Seeds the program folder with the shipped files that start-up reads.
    orvtest::UseAsProgramDir(folders.program, {QStringLiteral("CharSets.Def"), QStringLiteral("Listy/CharSet.lst"),
                                               QStringLiteral("Listy/Tags.lst"), QStringLiteral("Orvanta.ini"),
                                               QStringLiteral("STYLE")});

    {
        // The window lives only in this block, so it is destroyed before the saved configuration
        // is read below.
        Orvan window;
        SpecialCharsPanel *panel = window.UnderChars;
        // Loads the configuration, which labels the buttons from [UserSymbols] and leaves a
        // document window open, as the CurText assertion below requires.
        MDIForm_Load(window, {});

        QStringList captions;
        for (QPushButton *button : panel->Chars2)
            captions << button->text();
        // A missing key gives an empty caption, not the design one.
        EXPECT_EQ(captions, (QStringList{"&&", "©", "€", "ę", "<", ""}));
        EXPECT_FALSE(panel->SymbolChoiceMode);

        ASSERT_NE(CurText, nullptr);
        // Button 0's caption "&&" inserts "&amp;" and button 3's caption inserts a numeric entity,
        // showing that the captions came from the configuration.
        MouseClick(panel->Chars2[0], Qt::LeftButton);
        MouseClick(panel->Chars2[3], Qt::LeftButton);
        EXPECT_EQ(CurText->Text(), QStringLiteral("&amp;&#281;"));
        // Both change marks are cleared so the document counts as unchanged at unload.
        CurText->SetTextModified(false);
        CurEditor->NeedToBeSaved = QStringLiteral("False");

        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // Button 5, blank so far, gets the picked character; this is the change that must be
        // saved.
        MouseClick(panel->Chars2[5], Qt::RightButton);
        ListMouse(panel->Chars).Click(233);

        // The unload asks one question, answered Yes; cancel must stay false for the unload to
        // finish and write the configuration.
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        bool cancel = false;
        MDIForm_Unload(cancel);
        EXPECT_FALSE(cancel);
    }
    INIFile saved;
    saved.Init(folders.config.File(QStringLiteral("Orvanta.ini")));
    QStringList symbols;
    // Reads Symbol0 to Symbol5 back from the configuration folder's file, where the unload wrote
    // them.
    for (int i = 0; i <= 5; ++i)
        symbols << saved.GetSubItemValue(QStringLiteral("UserSymbols"), QStringLiteral("Symbol") + QString::number(i));
    EXPECT_EQ(symbols, (QStringList{"&&", "©", "€", "ę", "<", "é"}));
    // The raw bytes show Symbol5 written as a single Windows-1250 byte between CRLF line ends, not
    // as UTF-8.
    EXPECT_TRUE(folders.config.Read(QStringLiteral("Orvanta.ini")).contains("\r\nSymbol5=\xe9\r\n"));
}

} // namespace
