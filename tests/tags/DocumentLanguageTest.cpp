/*
 * Exercises the document-language command. The command reads the language list from the Languages
 * section of MainIni, sorts it, and preselects the language named in the document's META Language
 * tag. Command3 writes the chosen language back as a META tag. Command1 adds a new language
 * through an input prompt, and Command2 cancels. The fixture writes each configuration into the
 * ini file and runs the command from a fresh CommandRegistry filled by InstallTagCommands. The
 * dialog is driven modally, and the test then checks the document text, the ini keys and the
 * prompts that were recorded.
 */
#include "tags/DocumentLanguage.h"
#include "tags/DocumentLanguageDialog.h"
#include "tags/TagCommands.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The test literals hold non-ASCII letters, so they are read as UTF-8.
QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Returns an empty array when the file cannot be opened, so a byte comparison then fails instead
// of reading nothing silently.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentLanguageTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Encodes the configuration with EncodeAnsi before writing it. The same encoding is used later
    // to compare the file byte for byte.
    void SetConfiguration(const char *languages) { WriteIni(EncodeAnsi(Utf8(languages))); }

    // Runs the menu command and drives its dialog.
    bool RunLanguage(const std::function<void(DocumentLanguageDialog &)> &drive)
    {
        // A fresh registry holds only the tag commands. The handler registered as "xmn_language"
        // is called with nullptr.
        CommandRegistry commands;
        InstallTagCommands(commands);
        return orvtest::DriveModal<DocumentLanguageDialog>(
            [&] { commands.MenuHandlerOf(QStringLiteral("xmn_language"))(nullptr); }, drive);
    }

    // Reads one key back from the Languages section after the dialog has written to it.
    QString Value(const char *key) const { return MainIni.GetSubItemValue(QStringLiteral("Languages"), Utf8(key)); }
};

// Five languages, each with its "f" key. Their configured order differs from their sorted order,
// so the tests can tell the two apart.
const char *const FiveLanguages = "[Languages]\r\nCount=5\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\n"
                                  "Language2=Łotewski\r\nLanguage2f=Łot\r\nLanguage3=English\r\nLanguage3f=Eng\r\n"
                                  "Language4=czeski\r\nLanguage4f=cze\r\nLanguage5=Litewski\r\nLanguage5f=Lit\r\n";

TEST_F(DocumentLanguageTest, TheListIsSortedAndTheDocumentsLanguagePreselected)
{
    struct Case
    {
        const char *name;
        const char *configuration;
        QString document;
        QStringList items;
        int selected;
    };
    // The sorted order compares without regard to case, so "czeski" comes before "English".
    // "Łotewski" falls between "Litewski" and "Polski".
    const QStringList five = {Utf8("czeski"), Utf8("English"), Utf8("Litewski"), Utf8("Łotewski"), Utf8("Polski")};
    const QString head = QStringLiteral("<HTML><HEAD>\r\n <META NAME=\"Language\" CONTENT=\"%1\">\r\n</HEAD></HTML>");
    // Worked case: "Count=3 języki" is read as 3. Language2 is missing, so it becomes an empty
    // item that sorts first. The stated "angielski" then matches "Angielski" at index 1, ignoring
    // case. When two names are equal, the one configured first is chosen.
    const QList<Case> cases = {
        {"no language stated: the alphabetically first", FiveLanguages, QStringLiteral("<HTML></HTML>"), five, 0},
        {"the stated language", FiveLanguages, head.arg(Utf8("Łotewski")), five, 3},
        {"stated in capitals", FiveLanguages, head.arg(Utf8("ŁOTEWSKI")), five, 3},
        {"stated in small letters", FiveLanguages, head.arg(Utf8("polski")), five, 4},
        {"a language that is not configured: item 0", FiveLanguages, head.arg(Utf8("Klingoński")), five, 0},
        {"an empty META value: item 0", FiveLanguages, head.arg(QString()), five, 0},
        {"the META key read without case", FiveLanguages,
         QStringLiteral("<HEAD><META NAME=\"LANGUAGE\" CONTENT=\"English\"></HEAD>"), five, 1},
        {"Count missing: an empty list, nothing selected", "[Languages]\r\nLanguage1=Polski\r\n", head.arg(Utf8("Polski")),
         {}, -1},
        {"no configuration at all", "", QString(), {}, -1},
        {"Count read by its leading number; a missing name is an empty item, first in order",
         "[Languages]\r\nCount=3 języki\r\nLanguage1=Polski\r\nLanguage3=Angielski\r\n", head.arg(Utf8("angielski")),
         {QString(), Utf8("Angielski"), Utf8("Polski")}, 1},
        {"equal names keep their configured order", "[Languages]\r\nCount=2\r\nLanguage1=polski\r\nLanguage2=Polski\r\n",
         head.arg(Utf8("POLSKI")), {Utf8("polski"), Utf8("Polski")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetConfiguration(c.configuration);
        Text().SetText(c.document);
        // The sorted configured list must equal what the dialog shows.
        EXPECT_EQ(SortedLanguages(ConfiguredLanguages(MainIni)), c.items);
        const bool shown = RunLanguage([&](DocumentLanguageDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), Utf8("Wybór języka dokumentu"));
            EXPECT_EQ(dialog.Label1->text(), Utf8("W jakim języku tworzony jest dokument ?"));
            EXPECT_EQ(orvtest::ComboItems(dialog.Language), c.items);
            EXPECT_EQ(dialog.Language->currentIndex(), c.selected);
            // Command2 cancels, and the document is checked unchanged after the dialog closes.
            dialog.Command2->click();
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(Text().Text(), c.document);
    }
}

TEST_F(DocumentLanguageTest, OkWritesTheChosenLanguageAsTheMetaTag)
{
    struct Case
    {
        const char *name;
        const char *configuration;
        QString document;
        int choose;   // -1: leave the preselection
        QString result;
    };
    // A new tag goes on the line after HEAD with a leading space. An existing tag is replaced
    // where it stands. With no choice made, the preselected first sorted item "czeski" is written.
    // An empty list writes CONTENT="".
    const QList<Case> cases = {
        {"a new tag after HEAD", FiveLanguages, QStringLiteral("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>"), 4,
         QStringLiteral("<HTML>\r\n<HEAD>\r\n <META Name=\"Language\" CONTENT=\"Polski\">\r\n</HEAD>\r\n</HTML>")},
        {"the old tag replaced", FiveLanguages,
         QStringLiteral("<HEAD>\r\n<META NAME=\"language\" CONTENT=\"polski\">\r\n</HEAD>"), 1,
         QStringLiteral("<HEAD>\r\n<META Name=\"Language\" CONTENT=\"English\">\r\n</HEAD>")},
        {"the preselected item", FiveLanguages, QStringLiteral("<HEAD>\r\n</HEAD>"), -1,
         QStringLiteral("<HEAD>\r\n <META Name=\"Language\" CONTENT=\"czeski\">\r\n</HEAD>")},
        {"an empty list writes an empty language", "", QStringLiteral("<HEAD>\r\n</HEAD>"), -1,
         QStringLiteral("<HEAD>\r\n <META Name=\"Language\" CONTENT=\"\">\r\n</HEAD>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetConfiguration(c.configuration);
        Text().SetText(c.document);
        ASSERT_TRUE(RunLanguage([&](DocumentLanguageDialog &dialog) {
            if (c.choose >= 0)
                dialog.Language->setCurrentIndex(c.choose);
            // Command3 writes the tag and closes the dialog.
            dialog.Command3->click();
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(Text().Text(), c.result);
    }
}

TEST_F(DocumentLanguageTest, NewWritesTheThreeKeysAndKeepsTheListSortedAndTheSelection)
{
    SetConfiguration("[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\nLanguage2=English\r\n"
                     "Language2f=Eng\r\n");
    Text().SetText(QStringLiteral("<HEAD><META NAME=\"Language\" CONTENT=\"Polski\"></HEAD>"));
    ASSERT_TRUE(RunLanguage([&](DocumentLanguageDialog &dialog) {
        ASSERT_EQ(dialog.Language->currentText(), Utf8("Polski"));
        // The answer has to be queued before the click, because Command1 asks for it at once.
        orvtest::Prompts().AnswerInput(Utf8("Hiszpański"));
        dialog.Command1->click();
        // Stored as typed, with the first three letters as the dictionary extension.
        EXPECT_EQ(Value("Language3"), Utf8("Hiszpański"));
        // Worked example: "Hiszpański" gives "His" from its first three letters, and Count rises
        // from 2 to 3.
        EXPECT_EQ(Value("Language3f"), Utf8("His"));
        EXPECT_EQ(Value("Count"), Utf8("3"));
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).text, Utf8("Jaki język dodać ?"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, Utf8("Dodaj nowy język"));
        // The list is sorted again and the selection stays on the item that was selected before.
        EXPECT_EQ(orvtest::ComboItems(dialog.Language), (QStringList{Utf8("English"), Utf8("Hiszpański"), Utf8("Polski")}));
        EXPECT_EQ(dialog.Language->currentText(), Utf8("Polski"));
        EXPECT_TRUE(dialog.isVisible());
        // A name shorter than three letters is its own extension.
        orvtest::Prompts().AnswerInput(Utf8("Ćw"));
        dialog.Command1->click();
        EXPECT_EQ(Value("Language4"), Utf8("Ćw"));
        EXPECT_EQ(Value("Language4f"), Utf8("Ćw"));
        EXPECT_EQ(Value("Count"), Utf8("4"));
        EXPECT_EQ(orvtest::ComboItems(dialog.Language), (QStringList{Utf8("Ćw"), Utf8("English"), Utf8("Hiszpański"), Utf8("Polski")}));
        EXPECT_EQ(dialog.Language->currentText(), Utf8("Polski"));
        // Cancelled afterwards: the languages stay configured, the document is not touched.
        dialog.Command2->click();
    }));
    // ConfiguredLanguages keeps ini order, so added languages follow in the order they were added.
    EXPECT_EQ(ConfiguredLanguages(MainIni),
              (QStringList{Utf8("Polski"), Utf8("English"), Utf8("Hiszpański"), Utf8("Ćw")}));
    EXPECT_EQ(Text().Text(), QStringLiteral("<HEAD><META NAME=\"Language\" CONTENT=\"Polski\"></HEAD>"));
}

TEST_F(DocumentLanguageTest, NewRefusesAListedNameAndIgnoresAnEmptyAnswer)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer;
        QStringList messages;
    };
    // A name already listed, in any case, is refused with a message. An empty answer or a
    // cancelled prompt ends silently.
    const QList<Case> cases = {
        {"a listed name in other case", Utf8("ENGLISH"), {Utf8("Język ENGLISH jest już w liście.")}},
        {"an empty answer", QString(), {}},
        {"cancelled", std::nullopt, {}},
    };
    const char *const two = "[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\nLanguage2=English\r\n"
                            "Language2f=Eng\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetConfiguration(two);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(RunLanguage([&](DocumentLanguageDialog &dialog) {
            orvtest::Prompts().AnswerInput(c.answer);
            // The message box gets an answer only when a message is expected, so the queue matches
            // the calls.
            if (!c.messages.isEmpty())
                orvtest::Prompts().AnswerMessage(MsgBox::Ok);
            dialog.Command1->click();
            EXPECT_EQ(orvtest::ComboItems(dialog.Language), (QStringList{Utf8("English"), Utf8("Polski")}));
            dialog.Command2->click();
        }));
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        // The ini bytes are unchanged, so nothing at all was written.
        EXPECT_EQ(FileBytes(MainIni.IniPath()), EncodeAnsi(Utf8(two)));
    }
}

TEST_F(DocumentLanguageTest, EscCancelsAndEnterPressesNoButton)
{
    SetConfiguration(FiveLanguages);
    Text().SetText(QStringLiteral("<HEAD>\r\n</HEAD>"));
    ASSERT_TRUE(RunLanguage([&](DocumentLanguageDialog &dialog) {
        dialog.Language->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return in the combo box closes nothing, because no button answers Enter.
        QApplication::sendEvent(dialog.Language, &enter);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape rejects the dialog.
        QApplication::sendEvent(dialog.Language, &esc);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<HEAD>\r\n</HEAD>"));
}

TEST_F(DocumentLanguageTest, WithoutAnEditorWindowTheCommandShowsNothing)
{
    // The editor is discarded and the current-window pointers are cleared, so the command has no
    // window to work on. RunLanguage returns false because no dialog appears.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    SetConfiguration(FiveLanguages);
    EXPECT_FALSE(RunLanguage([](DocumentLanguageDialog &dialog) { dialog.Command3->click(); }));
}

} // namespace
