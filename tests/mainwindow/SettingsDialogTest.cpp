/*
 * Tests for the configuration dialog, which reads Orvanta.ini into its controls when built, writes
 * every key back on OK (Command2), and writes nothing on Cancel (Command1). Adding a language and
 * the browser buttons are the exceptions: a language reaches the file at once, while browser
 * changes wait for OK. The fixture writes the file into a temporary folder and points MainIni at
 * it, so each test must call UseConfig before it builds the dialog. ApplySettingsTest adds a shown
 * main window and opens the dialog from its menu, so the font, colours, panels and autosave of the
 * file can be checked in the open windows.
 */
#include "mainwindow/settings/SettingsDialog.h"

#include "core/HelpIndex.h"
#include "platform/Port.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Panels.h"
#include "platform/FormRegistry.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

using orvtest::U;

namespace {

// Each test gets a fresh program folder holding a CharSets.Def and a fresh configuration folder;
// both are removed with the fixture.
class SettingsDialogTest : public ::testing::Test
{
protected:
    SettingsDialogTest()
    {
        // The character set records the dialog offers come from this CharSets.Def.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("CharSets.Def")});
        // An empty configuration unless a test calls UseConfig again.
        UseConfig("");
    }

    // Empty text writes an empty file without the byte order mark. MainIni is re-pointed each
    // time, so a dialog built afterwards reads the new file.
    void UseConfig(const QByteArray &text)
    {
        // UTF-8 with its mark, so that the Polish entries read as written.
        m_config.Write(QStringLiteral("Orvanta.ini"), text.isEmpty() ? QByteArray() : "\xEF\xBB\xBF" + text);
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
    }

    // Reads through MainIni, the same object the dialog writes through on OK.
    QString Value(const char *section, const char *key) const
    {
        return MainIni.GetSubItemValue(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    // The raw bytes, for checking that a whole file is left as it was or that an empty key is
    // still written.
    QByteArray File() const { return m_config.Read(QStringLiteral("Orvanta.ini")); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_config;
    // The steps close the settings dialog themselves: one left open is a failure.
    const orvtest::StepsCloseDialogs m_stepsClose;
};

// The values mix "True", "false", "TRUE" and "yes" to test how booleans are read. The font size
// uses a decimal comma, and CommentsColor has only four digits. Current names the first browser,
// so it is loaded in braces.
const char *const FullConfig = "[LayOut]\r\nWindowsManager=True\r\nStatusBar=false\r\nCommandLine=TRUE\r\n"
                               "FileManager=False\r\nSymbols=yes\r\n"
                               "[AutoSave]\r\nAutoSaveActivated=True\r\nAutoSaveTime=7\r\n"
                               "[Colorize]\r\nUseColorize=True\r\nGlobalColor=102030\r\nTagsColor=0000ff\r\n"
                               "LinksColor=800000\r\nCommentsColor=0080\r\n"
                               "[EditorFont]\r\nFontName=Courier\r\nFontSize=8,25\r\nFontBold=True\r\n"
                               "FontItalic=False\r\nFontUnderline=True\r\nFontStrikeThrough=False\r\n"
                               "[Hint]\r\nShow=False\r\nShowList=False\r\nSetupCarret=False\r\nLIExtend=True\r\n"
                               "[Document]\r\nCharSet=ISO-8859-2\r\nCreateBackup=True\r\n"
                               "[Spelling]\r\nIgnoreNumbers=True\r\nIgnoreUpperCase=False\r\n"
                               "[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\nLanguage2=English\r\n"
                               "Language2f=Eng\r\n"
                               "[Import]\r\nExplorer=True\r\nNetscape=False\r\nNetscapePath=/home/u/.netscape\r\n"
                               "[Internet]\r\nProxy=proxy:8080\r\n"
                               "[Browser]\r\nCountItem=2\r\nItem1=/usr/bin/firefox\r\nItem2=Domyślna\r\n"
                               "Current=/usr/bin/firefox\r\n";

// With an empty file every control takes its starting state, and OK then writes each key, empty
// values included.
TEST_F(SettingsDialogTest, AnEmptyFileOpensWithTheStartStatesAndOkWritesEveryKey)
{
    ConfigurationDialog dialog;
    QStringList tabs;
    for (int i = 0; i < dialog.SSTab1->count(); ++i)
        tabs << dialog.SSTab1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("&Widok"), QStringLiteral("Edytor"), QStringLiteral("Dokument"),
                                 QStringLiteral("Pisownia"), U(u"Przeglądarka"), QStringLiteral("Internet"),
                                 U(u"Ułatwienia")}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguracja"));
    EXPECT_TRUE(dialog.ShowHint->isChecked());
    EXPECT_TRUE(dialog.ShowList->isChecked());
    EXPECT_TRUE(dialog.SetupCarret->isChecked());
    EXPECT_TRUE(dialog.ExtendLI->isChecked());
    // SSCheck1 holds the five panel boxes, in the order of the LayOut keys: WindowsManager,
    // StatusBar, CommandLine, FileManager, Symbols.
    for (QCheckBox *box : dialog.SSCheck1)
        EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(dialog.AutoSaveActivated->isChecked());
    // Without a [Browser] section only the default browser is listed, and nothing is marked
    // current.
    EXPECT_EQ(orvtest::ListItems(dialog.Browsers), QStringList{U(u"Domyślna")});
    // No saved set: UTF-8, never an empty choice.
    EXPECT_EQ(dialog.saveformat->currentText(), QStringLiteral("UTF-8"));

    // Command3 is the font button; its font is what OK writes to [EditorFont], and a whole size is
    // written as "12" with no decimals.
    dialog.Command3->setFont(QFont(QStringLiteral("Courier"), 12));
    dialog.Command2->click();
    // Each key OK is expected to write from the empty file; an empty QString means the key is
    // written with no value.
    const struct
    {
        const char *section;
        const char *key;
        QString value;
    } written[] = {
        {"Hint", "Show", QStringLiteral("True")},
        {"Hint", "ShowList", QStringLiteral("True")},
        {"Hint", "SetupCarret", QStringLiteral("True")},
        {"Hint", "LIExtend", QStringLiteral("True")},
        {"LayOut", "WindowsManager", QStringLiteral("False")},
        {"LayOut", "StatusBar", QStringLiteral("False")},
        {"LayOut", "CommandLine", QStringLiteral("False")},
        {"LayOut", "FileManager", QStringLiteral("False")},
        {"LayOut", "Symbols", QStringLiteral("False")},
        {"Document", "CharSet", QStringLiteral("UTF-8")},
        {"Document", "CreateBackup", QStringLiteral("False")},
        {"Spelling", "IgnoreNumbers", QStringLiteral("False")},
        {"Spelling", "IgnoreUpperCase", QStringLiteral("False")},
        {"AutoSave", "AutoSaveActivated", QStringLiteral("False")},
        {"AutoSave", "AutoSaveTime", QString()},
        {"EditorFont", "FontName", QStringLiteral("Courier")},
        {"EditorFont", "FontSize", QStringLiteral("12")},
        {"EditorFont", "FontBold", QStringLiteral("False")},
        {"EditorFont", "FontItalic", QStringLiteral("False")},
        {"EditorFont", "FontUnderline", QStringLiteral("False")},
        {"EditorFont", "FontStrikeThrough", QStringLiteral("False")},
        {"Import", "Explorer", QStringLiteral("False")},
        {"Import", "Netscape", QStringLiteral("False")},
        {"Import", "NetscapePath", QString()},
        {"Colorize", "UseColorize", QStringLiteral("False")},
        {"Colorize", "GlobalColor", QStringLiteral("000000")},
        {"Colorize", "TagsColor", QStringLiteral("000000")},
        {"Colorize", "LinksColor", QStringLiteral("000000")},
        {"Colorize", "CommentsColor", QStringLiteral("000000")},
        {"Internet", "Proxy", QString()},
        {"Browser", "CountItem", QStringLiteral("1")},
        {"Browser", "Item1", U(u"Domyślna")},
        {"Browser", "Current", QString()},
    };
    // The trace names the section and key of a failing row.
    for (const auto &w : written) {
        SCOPED_TRACE(std::string(w.section) + "/" + w.key);
        EXPECT_EQ(Value(w.section, w.key), w.value);
    }
    // Every key is in the file, empty ones too.
    EXPECT_TRUE(File().contains("\r\nAutoSaveTime=\r\n"));
    EXPECT_TRUE(File().contains("\r\nProxy=\r\n"));
    // OK also updates the globals the editor windows read, not only the file.
    EXPECT_TRUE(HintShow);
    EXPECT_TRUE(HintShowList);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Each value of FullConfig appears in its control, and OK writes the same values back, in the
// program's own spelling.
TEST_F(SettingsDialogTest, AFilledFileIsShownAndWrittenBackAsItWas)
{
    UseConfig(FullConfig);
    ConfigurationDialog dialog;
    // "yes" is neither "true" nor "false" in any case, so the Symbols box keeps its unchecked
    // state.
    const bool layout[] = {true, false, true, false, false};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(dialog.SSCheck1[i]->isChecked(), layout[i]) << i;
    EXPECT_FALSE(dialog.ShowHint->isChecked());
    EXPECT_TRUE(dialog.ShowBlock->isChecked());
    EXPECT_FALSE(dialog.SetupCarret->isChecked());
    EXPECT_TRUE(dialog.AutoSaveActivated->isChecked());
    EXPECT_EQ(dialog.AutoSaveTime->text(), QStringLiteral("7"));
    // The dialog reads the size whole; the editor windows take only 8 of it.
    EXPECT_EQ(dialog.Command3->font().pointSizeF(), 8.25);
    EXPECT_EQ(dialog.Command3->font().family(), QStringLiteral("Courier"));
    EXPECT_TRUE(dialog.Command3->font().bold());
    EXPECT_TRUE(dialog.Command3->font().underline());
    // Colours are read with their bytes reversed: "102030" becomes 0x302010, and "0000ff" becomes
    // 0xFF0000.
    EXPECT_EQ(dialog.ButtonColor(dialog.GlobalColor), 0x302010);
    EXPECT_EQ(dialog.ButtonColor(dialog.TagsColor), 0xFF0000);
    // Four digits cannot be read: the button keeps its colour.
    EXPECT_EQ(dialog.ButtonColor(dialog.CommentsColor), 0);
    EXPECT_EQ(dialog.saveformat->currentText(), QStringLiteral("ISO-8859-2"));
    EXPECT_EQ(orvtest::ListItems(dialog.Language), (QStringList{QStringLiteral("Polski"), QStringLiteral("English")}));
    // The current browser from the file is shown in braces.
    EXPECT_EQ(orvtest::ListItems(dialog.Browsers), (QStringList{QStringLiteral("{/usr/bin/firefox}"), U(u"Domyślna")}));
    EXPECT_EQ(dialog.Proxy->text(), QStringLiteral("proxy:8080"));
    EXPECT_EQ(dialog.WhereIsNetscape->text(), QStringLiteral("/home/u/.netscape"));
    EXPECT_TRUE(dialog.ExplorerUse->isChecked());
    EXPECT_TRUE(dialog.CreateBackup->isChecked());
    EXPECT_TRUE(dialog.Ignore[0]->isChecked());

    // OK writes the values back as the dialog holds them.
    dialog.Command2->click();
    EXPECT_EQ(Value("EditorFont", "FontSize"), QStringLiteral("8,25"));
    EXPECT_EQ(Value("Colorize", "GlobalColor"), QStringLiteral("102030"));
    // Hex digits are written in capitals, so "0000ff" comes back as "0000FF".
    EXPECT_EQ(Value("Colorize", "TagsColor"), QStringLiteral("0000FF"));
    // The four-digit colour the button never took is written as the button's own colour, 000000.
    EXPECT_EQ(Value("Colorize", "CommentsColor"), QStringLiteral("000000"));
    EXPECT_EQ(Value("Document", "CharSet"), QStringLiteral("ISO-8859-2"));
    EXPECT_EQ(Value("Hint", "Show"), QStringLiteral("False"));
    EXPECT_EQ(Value("Hint", "ShowList"), QStringLiteral("False"));
    EXPECT_EQ(Value("LayOut", "Symbols"), QStringLiteral("False"));
    EXPECT_EQ(Value("Browser", "Current"), QStringLiteral("/usr/bin/firefox"));
    EXPECT_FALSE(HintShow);
    EXPECT_FALSE(HintShowList);
}

// The shipped configuration names UTF-8, which no record of CharSets.Def does: OK must keep it.
TEST_F(SettingsDialogTest, ASavedSetWithoutARecordIsKeptByOk)
{
    // Neither name has a record in CharSets.Def, yet each must stay selected and survive OK.
    for (const char *saved : {"UTF-8", "KOI8-R"}) {
        SCOPED_TRACE(saved);
        UseConfig(QByteArray("[Document]\r\nCharSet=") + saved + "\r\n");
        ConfigurationDialog dialog;
        EXPECT_EQ(dialog.saveformat->currentText(), QString::fromLatin1(saved));
        // The records are offered as well.
        EXPECT_GE(dialog.saveformat->findText(QStringLiteral("ISO-8859-2")), 0);
        dialog.Command2->click();
        EXPECT_EQ(Value("Document", "CharSet"), QString::fromLatin1(saved));
    }
}

// Cancel leaves the file as it was after the language was added, because a language is written at
// once and not on OK.
TEST_F(SettingsDialogTest, CancelWritesNothingButALanguageAddedStays)
{
    UseConfig(FullConfig);
    ConfigurationDialog dialog;
    // A name listed already, in another case: the message names it as typed.
    orvtest::Prompts().AnswerInput(QStringLiteral("POLSKI"));
    // The queued answer closes the message box shown for the refused name.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    dialog.Command4->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U(u"Język POLSKI jest już w liście.")});
    orvtest::Prompts().AnswerInput(QStringLiteral("Deutsch"));
    // The second prompt gets "Deutsch", which is new and is appended to the list.
    dialog.Command4->click();
    EXPECT_EQ(orvtest::ListItems(dialog.Language).last(), QStringLiteral("Deutsch"));
    // Snapshot of the file with the new language, to compare against after Cancel.
    const QByteArray afterLanguage = File();
    EXPECT_EQ(Value("Languages", "Language3"), QStringLiteral("Deutsch"));
    // The short name is the first three letters, as "Polski" has "Pol" and "Deutsch" gets "Deu".
    EXPECT_EQ(Value("Languages", "Language3f"), QStringLiteral("Deu"));
    EXPECT_EQ(Value("Languages", "Count"), QStringLiteral("3"));

    dialog.SSCheck1[0]->setChecked(false);
    // The next colour dialog answers red; the button sets ColorsChanged as soon as a colour is
    // picked.
    orvtest::Prompts().AnswerColor(QColor(255, 0, 0));
    ColorsChanged = false;
    dialog.TagsColor->click();
    EXPECT_TRUE(ColorsChanged);
    // Command1 is Cancel: the unchecked box and the new colour never reach the file.
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(File(), afterLanguage);
    // Cancel does not reset ColorsChanged.
    EXPECT_TRUE(ColorsChanged);
    // Each queued answer was used, so every prompt the steps expected really appeared.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// On focus-out the box keeps only its leading number, shows a decimal point as a comma, and shows
// "0" when there is no number.
TEST_F(SettingsDialogTest, TheAutosaveBoxKeepsOnlyTheNumberItBeginsWith)
{
    ConfigurationDialog dialog;
    // Shown, so the box can take focus before the focus-out event is sent to it.
    dialog.show();
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"12 minut", "12"}, {"minut", "0"}, {"1.5", "1,5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.AutoSaveTime->setFocus();
        dialog.AutoSaveTime->setText(QString::fromLatin1(c.typed));
        // The focus-out event is sent directly, so the test does not depend on how the window
        // manager moves focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(dialog.AutoSaveTime, &out);
        EXPECT_EQ(dialog.AutoSaveTime->text(), QString::fromLatin1(c.shown));
    }
}

// Command5 adds a program, Command7 makes the selected one current, and Command6 removes the
// selected one; only OK writes the list.
TEST_F(SettingsDialogTest, TheBrowserButtonsEditTheListAndOkWritesIt)
{
    UseConfig(FullConfig);
    ConfigurationDialog dialog;
    // "&Dodaj": a program without an extension, as programs here are.
    orvtest::Prompts().AnswerFile(QStringLiteral("/opt/web/browser"));
    dialog.Command5->click();
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls().first().kind, QStringLiteral("open"));
    // The filter starts with every file, since programs on Linux have no extension to match.
    EXPECT_TRUE(orvtest::Prompts().Calls().first().file.filter.startsWith(QStringLiteral("Programy (wszystkie pliki)|*|")));
    // The new program is appended as row 2 and selected.
    EXPECT_EQ(dialog.Browsers->currentRow(), 2);
    // The same program in capitals, a cancelled dialog: nothing changes.
    orvtest::Prompts().AnswerFile(QStringLiteral("/USR/BIN/FIREFOX"));
    dialog.Command5->click();
    orvtest::Prompts().AnswerFile(QString());
    dialog.Command5->click();
    EXPECT_EQ(orvtest::ListItems(dialog.Browsers),
              (QStringList{QStringLiteral("{/usr/bin/firefox}"), U(u"Domyślna"), QStringLiteral("/opt/web/browser")}));

    dialog.Browsers->setCurrentRow(2);
    // Making row 2 current moves the braces from the first entry to it.
    dialog.Command7->click();
    EXPECT_EQ(orvtest::ListItems(dialog.Browsers),
              (QStringList{QStringLiteral("/usr/bin/firefox"), U(u"Domyślna"), QStringLiteral("{/opt/web/browser}")}));
    dialog.Browsers->setCurrentRow(0);
    // Row 0 is removed: it no longer holds the braces, so the current program stays
    // "/opt/web/browser".
    dialog.Command6->click();
    EXPECT_EQ(orvtest::ListItems(dialog.Browsers), (QStringList{U(u"Domyślna"), QStringLiteral("{/opt/web/browser}")}));
    // Nothing reaches the file before OK.
    EXPECT_EQ(Value("Browser", "Current"), QStringLiteral("/usr/bin/firefox"));
    dialog.Command2->click();
    EXPECT_EQ(Value("Browser", "CountItem"), QStringLiteral("2"));
    EXPECT_EQ(Value("Browser", "Item1"), U(u"Domyślna"));
    EXPECT_EQ(Value("Browser", "Item2"), QStringLiteral("/opt/web/browser"));
    // Current is written from the entry in braces, without them.
    EXPECT_EQ(Value("Browser", "Current"), QStringLiteral("/opt/web/browser"));
}

// FullConfig and a shown main window for every test; the dialog is reached through the window's
// menu.
class ApplySettingsTest : public SettingsDialogTest
{
protected:
    ApplySettingsTest()
    {
        UseConfig(FullConfig);
        m_window = std::make_unique<Orvan>();
        m_window->show();
    }

    ~ApplySettingsTest() override
    {
        // Pending changes are dropped while the window still exists, and only then is the window
        // destroyed.
        orvtest::ForgetChanges();
        m_window.reset();
    }

    // Two marks per panel: whether the panel is visible, and whether its menu item is checked. The
    // order is windows, status bar, toolbar panel, file manager, symbols.
    QString Panels() const
    {
        QString text;
        for (Panel panel : {Panel::WindowsManager, Panel::StatusBar, Panel::ToolbarPanel, Panel::FileManager,
                            Panel::Symbols}) {
            text += m_window->Panels()->PanelVisible(panel) ? u'+' : u'-';
            text += m_window->MenuBar()->Action(PanelsController::MenuItem(panel))->isChecked() ? u'+' : u'-';
        }
        return text;
    }

    std::unique_ptr<Orvan> m_window;
};

// The settings dialog from the menu: every open window follows the new font and colours at
// once, keeps its selection, and the panels and autosave follow the file.
TEST_F(ApplySettingsTest, OkAppliesFontColoursPanelsAndAutosaveToEveryWindow)
{
    // Two document windows, each with its own selection, to show that applying the settings
    // reaches every window and keeps each selection.
    CreateNewDocumentWindow();
    TEditor *first = CurEditor.data();
    CreateNewDocumentWindow();
    TEditor *second = CurEditor.data();
    ASSERT_NE(first, second);
    first->EditedText->SetText(QStringLiteral("<P>jeden</P>"));
    first->EditedText->SetSelStart(3);
    first->EditedText->SetSelLength(5);
    second->EditedText->SetText(QStringLiteral("<B>dwa</B>"));
    second->EditedText->SetSelStart(1);
    second->EditedText->SetSelLength(2);
    // Cleared, so the autosave count starts from zero under the new interval.
    AutoSaveCounter = 0;

    // Queued answers for the font dialog of Command3 and the colour dialog of TagsColor.
    orvtest::Prompts().AnswerFont(QFont(QStringLiteral("Serif"), 14));
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0x56));
    // WhenShown runs the steps once the dialog opens from the menu, and the steps end by pressing
    // OK.
    orvtest::WhenShown<ConfigurationDialog>([](ConfigurationDialog &dialog) {
        dialog.Command3->click();
        dialog.TagsColor->click();
        dialog.SSCheck1[1]->setChecked(true);   // status bar
        dialog.SSCheck1[2]->setChecked(false);  // toolbar panel
        dialog.AutoSaveTime->setText(QStringLiteral("3"));
        dialog.Command2->click();
    });
    // xmn_config is the menu item that opens the settings dialog.
    QAction *item = m_window->MenuBar()->Action(QStringLiteral("xmn_config"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    EXPECT_EQ(Value("EditorFont", "FontName"), QStringLiteral("Serif"));
    EXPECT_EQ(Value("EditorFont", "FontSize"), QStringLiteral("14"));
    // QColor(0x12, 0x34, 0x56) is written as "123456" and held as 0x563412, with its bytes
    // reversed.
    EXPECT_EQ(Value("Colorize", "TagsColor"), QStringLiteral("123456"));
    for (TEditor *editor : {first, second}) {
        EXPECT_EQ(editor->EditedText->Font().family(), QStringLiteral("Serif"));
        EXPECT_EQ(editor->EditedText->Font().pointSizeF(), 14.0);
        // The chosen font replaced the bold one of the file.
        EXPECT_FALSE(editor->EditedText->Font().bold());
        EXPECT_EQ(editor->EditedText->TagColor(), 0x563412);
    }
    EXPECT_EQ(first->EditedText->SelStart(), 3);
    EXPECT_EQ(first->EditedText->SelLength(), 5);
    EXPECT_EQ(second->EditedText->SelStart(), 1);
    EXPECT_EQ(second->EditedText->SelLength(), 2);
    EXPECT_EQ(TagsColorValue, 0x563412);
    // Applying the settings clears the flag the colour button set.
    EXPECT_FALSE(ColorsChanged);
    // Windows, status bar, toolbar panel, file manager, symbols: panel and mark.
    EXPECT_EQ(Panels(), QStringLiteral("++++------"));
    EXPECT_EQ(AutoSaveInterval, 3);
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// Cancel still applies settings, but only those the file holds; the box checked in the dialog is
// ignored.
TEST_F(ApplySettingsTest, CancelAppliesWhatTheFileHolds)
{
    CreateNewDocumentWindow();
    TEditor *editor = CurEditor.data();
    const QByteArray before = File();
    // Zeroed, so reading 7 afterwards proves the settings were applied from the file.
    AutoSaveInterval = 0;
    orvtest::WhenShown<ConfigurationDialog>([](ConfigurationDialog &dialog) {
        // The file manager box is checked and then cancelled, so its panel must stay hidden.
        dialog.SSCheck1[3]->setChecked(true);
        dialog.Command1->click();
    });
    m_window->MenuBar()->Action(QStringLiteral("xmn_config"))->trigger();
    EXPECT_EQ(File(), before);
    // "Symbols=yes" hides the panel; the size 8,25 counts as 8 in the editor.
    EXPECT_EQ(Panels(), QStringLiteral("++--++----"));
    EXPECT_EQ(AutoSaveInterval, 7);
    EXPECT_EQ(editor->EditedText->Font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(editor->EditedText->Font().pointSizeF(), 8.0);
    EXPECT_TRUE(editor->EditedText->Font().underline());
    EXPECT_FALSE(editor->EditedText->SetupCarret());
}

// The interval is the autosave time when activation reads as true in any case, and 0 otherwise or
// when the time cannot be read. With a decimal comma, "3,5" gives 4 and "2,5" gives 2, so a half
// goes to the even number; "1,2,3" is unreadable and gives 0.
TEST_F(ApplySettingsTest, AutosaveIsOffUnlessActivated)
{
    const struct
    {
        const char *activated;
        const char *time;
        int interval;
    } cases[] = {{"True", "5", 5},     {"false", "5", 0}, {"TRUE", "2.5", 2}, {"True", "abc", 0},
                 {"", "5", 0},         // what the autosave box writes, with the decimal comma:
                 {"True", "3,5", 4},   {"True", "2,5", 2}, {"True", "1,2,3", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.activated) + " " + c.time);
        MainIni.SetSubItemValue(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated"), QString::fromLatin1(c.activated));
        MainIni.SetSubItemValue(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime"), QString::fromLatin1(c.time));
        // ApplySettings is called directly with the window's panels, so each case re-reads the two
        // values just set.
        ApplySettings(m_window->Panels());
        EXPECT_EQ(AutoSaveInterval, c.interval);
    }
}

} // namespace

namespace {

// Records each help context asked for, in place of showing help.
class SettingsHelpRecorder : public HelpService
{
public:
    void ShowHelpContext(int context) override { contexts << context; }
    QList<int> contexts;
};

TEST_F(SettingsDialogTest, TheHelpButtonShowsTheSettingsPage)
{
    SettingsHelpRecorder help;
    // Installed before the dialog is built and removed only after the dialog's scope has closed,
    // so the recorder outlives every use of it.
    Port<HelpService>::Install(&help);
    {
        ConfigurationDialog dialog;
        // Command9 is the help button.
        dialog.Command9->click();
    }
    Port<HelpService>::Install(nullptr);
    EXPECT_EQ(help.contexts, QList<int>({ConfigurationDialog::HelpContext}));
}

} // namespace
