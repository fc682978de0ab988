/*
 * Tests the handlers for macro statements: the file and input dialogs, the message box, insert,
 * print, if, for, var and dispose. Each test passes a statement's text to a Do… function and
 * checks its return value. It also checks what the scripted prompts recorded and what the shared
 * Macro() state now holds. The fixture resets Macro() before each test, and LastCall reads the
 * most recent recorded prompt, so a check made after a handler call sees the box that call showed.
 * The insert-file tests make a temporary folder the current folder, so relative names resolve
 * inside it.
 */
#include "automation/MacroFlowStatements.h"
#include "automation/MacroLanguage.h"
#include "automation/MacroStatements.h"
#include "core/DateFormat.h"
#include "core/SharedState.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orv;
using orvtest::U;

namespace {

// Fixture shared by every test here; the insert-file tests derive from it so they keep the same
// reset.
class MacroStatementsTest : public ::testing::Test
{
protected:
    // Each test starts from a reset macro state, so loops, conditions and variables left by an
    // earlier test cannot change the results.
    void SetUp() override { Macro().Reset(); }

    // constLast needs a non-empty list, so this may only be called after the handler under test
    // has shown at least one prompt.
    static const orvtest::ScriptedPrompts::Call &LastCall() { return orvtest::Prompts().Calls().constLast(); }
};

TEST_F(MacroStatementsTest, FileDialogsAskWithTheirDefaultsAndGiveThePathOrNothing)
{
    // An empty answer stands for a cancelled dialog, and the handler then returns an empty string;
    // the statement gives no title or filter, so the defaults are what get checked.
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_EQ(DoMacroFileDialog(QStringLiteral("{opendialog filename=\"a.htm\""), MacroFileDialogMode::Open), QString());
    EXPECT_EQ(LastCall().kind, QStringLiteral("open"));
    EXPECT_EQ(LastCall().file.title, U("Otwórz"));
    EXPECT_EQ(LastCall().file.fileName, QStringLiteral("a.htm"));
    EXPECT_EQ(LastCall().file.filter, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));

    // A chosen path comes back unchanged as the statement's result.
    orvtest::Prompts().AnswerFile(QStringLiteral("/dom/strony/a.htm"));
    EXPECT_EQ(DoMacroFileDialog(QStringLiteral("{opendialog filename=\"a.htm\""), MacroFileDialogMode::Open),
              QStringLiteral("/dom/strony/a.htm"));

    orvtest::Prompts().AnswerFile(QStringLiteral("/dom/b.txt"));
    // initdir, title and filter replace the defaults, and initdir reaches the dialog as its
    // folder.
    EXPECT_EQ(DoMacroFileDialog(QStringLiteral("{savedialog initdir=\"/dom\" title=\"Gdzie?\" filter=\"Tekst|*.txt|\""),
                                MacroFileDialogMode::Save),
              QStringLiteral("/dom/b.txt"));
    EXPECT_EQ(LastCall().kind, QStringLiteral("save"));
    EXPECT_EQ(LastCall().file.title, QStringLiteral("Gdzie?"));
    EXPECT_EQ(LastCall().file.folder, QStringLiteral("/dom"));
    EXPECT_EQ(LastCall().file.filter, QStringLiteral("Tekst|*.txt|"));

    // A save dialog with no title gets a default that differs from the open dialog's.
    orvtest::Prompts().AnswerFile(QString());
    DoMacroFileDialog(QStringLiteral("{savedialog"), MacroFileDialogMode::Save);
    EXPECT_EQ(LastCall().file.title, QStringLiteral("Zapisz"));
}

TEST_F(MacroStatementsTest, InputBoxGivesTheTypedTextOrNothing)
{
    // nullopt is a cancelled input box; with no prompt or title given, the default text and title
    // are shown.
    orvtest::Prompts().AnswerInput(std::nullopt);
    EXPECT_EQ(DoMacroInputBox(QStringLiteral("{inputbox value=\"x\"")), QString());
    EXPECT_EQ(LastCall().text, QStringLiteral("Orvanta Makro"));
    EXPECT_EQ(LastCall().title, QStringLiteral("Orvanta"));

    // Non-ASCII typed text must come back intact.
    orvtest::Prompts().AnswerInput(U("żółw"));
    EXPECT_EQ(DoMacroInputBox(QStringLiteral("{inputbox prompt=\"Nazwa\" title=\"Pytanie\"")), U("żółw"));
    EXPECT_EQ(LastCall().text, QStringLiteral("Nazwa"));
    EXPECT_EQ(LastCall().title, QStringLiteral("Pytanie"));
}

TEST_F(MacroStatementsTest, MessageBoxGivesTheNameOfTheButtonPressed)
{
    // Pairs a scripted button value with the name the handler must return for it.
    struct Case
    {
        int answer;
        const char *name;
    };
    // The values 0 and 8 match no named button and must give an empty name; style 35 must reach
    // the box unchanged.
    const Case cases[] = {{MsgBox::Ok, "Ok"},         {MsgBox::Cancel, "Cancel"}, {MsgBox::Abort, "Abort"},
                          {MsgBox::Retry, "Retry"},   {MsgBox::Ignore, "Ignore"}, {MsgBox::Yes, "Yes"},
                          {MsgBox::No, "No"},         {0, ""},                    {8, ""}};
    for (const Case &c : cases) {
        orvtest::Prompts().AnswerMessage(c.answer);
        EXPECT_EQ(DoMacroMsgBox(QStringLiteral("{msgbox prompt=\"Dalej?\" title=\"Makro\" style=\"35\"")), U(c.name));
        EXPECT_EQ(LastCall().style, 35);
        EXPECT_EQ(LastCall().text, QStringLiteral("Dalej?"));
        EXPECT_EQ(LastCall().title, QStringLiteral("Makro"));
    }

    // No style: OK only, no icon.
    EXPECT_EQ(DoMacroMsgBox(QStringLiteral("{msgbox")), QStringLiteral("Ok"));
    EXPECT_EQ(LastCall().style, MsgBox::OkOnly);
    EXPECT_EQ(LastCall().text, QStringLiteral("Orvanta Makro"));
    EXPECT_EQ(LastCall().title, QStringLiteral("Orvanta"));

    orvtest::Prompts().AnswerMessage(MsgBox::No);
    // Only the leading digits of "4abc" are read, so the style is 4, the value of MsgBox::YesNo.
    EXPECT_EQ(DoMacroMsgBox(QStringLiteral("{msgbox style=\"4abc\"")), QStringLiteral("No"));
    EXPECT_EQ(LastCall().style, MsgBox::YesNo);

    // A style that is no int abandons the statement: no box.
    const qsizetype shown = orvtest::Prompts().Calls().size();
    EXPECT_EQ(DoMacroMsgBox(QStringLiteral("{msgbox style=\"1e12\"")), QString());
    // Comparing against the count taken before the call proves no box was shown; LastCall would
    // still show the previous box. MacroError stays false, so the macro runs on.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), shown);
    EXPECT_FALSE(Macro().MacroError);
}

TEST_F(MacroStatementsTest, InsertWritesTheDateAndTimeByTheirPictures)
{
    // The readings taken before and after the inserts bracket them, and each result must match one
    // of the two.
    const QDateTime before = QDateTime::currentDateTime();
    // With no format, the date uses day.month.year with dots; the type name matches in any letter
    // case.
    const QString date = DoMacroInsert(QStringLiteral("{insert type=\"currentdate\""));
    // In a time picture "mm" means minutes, so it is compared with Qt's "HH:mm".
    const QString time = DoMacroInsert(QStringLiteral("{insert type=\"CurrentTime\" format=\"hh:mm\""));
    // In a date picture "mm" means the month, which Qt writes as "MM".
    const QString longDate = DoMacroInsert(QStringLiteral("{insert type=\"currentdate\" format=\"yyyy-mm-dd\""));
    const QString fullTime = DoMacroInsert(QStringLiteral("{insert type=\"currenttime\""));
    const QDateTime after = QDateTime::currentDateTime();
    // The clock may pass a minute or a day between the two readings.
    EXPECT_TRUE(date == before.toString(QStringLiteral("dd.MM.yyyy")) || date == after.toString(QStringLiteral("dd.MM.yyyy")))
        << date.toStdString();
    EXPECT_TRUE(time == before.toString(QStringLiteral("HH:mm")) || time == after.toString(QStringLiteral("HH:mm")))
        << time.toStdString();
    EXPECT_TRUE(longDate == before.toString(QStringLiteral("yyyy-MM-dd"))
                || longDate == after.toString(QStringLiteral("yyyy-MM-dd")));
    // Only the length of the default time is checked, because its seconds can change between the
    // two readings.
    EXPECT_EQ(fullTime.size(), 8);
    // Valid types must show no message at all.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(MacroStatementsTest, InsertReportsAMissingOrUnknownTypeAndGoesOn)
{
    // A missing TYPE is shown as an error box, and the statement gives an empty result.
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert format=\"x\"")), QString());
    EXPECT_EQ(LastCall().text, QStringLiteral("Wymagany parametr TYPE"));
    EXPECT_EQ(LastCall().title, U("Błąd makro! {INSERT}"));

    // An unknown type is reported with its name upper-cased, under the plain program title rather
    // than the error title.
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"Obrazek\"")), QString());
    EXPECT_EQ(LastCall().text, QStringLiteral("Nieznany typ OBRAZEK"));
    EXPECT_EQ(LastCall().title, QStringLiteral("Orvanta"));
    EXPECT_FALSE(Macro().MacroError);

    // Without an editor window the document has no name.
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"docname\"")), QString());
    // The macro name comes back as stored, and the type name "MACRONAME" matches in any case.
    Macro().MacroName = QStringLiteral("Pogrubienie");
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"MACRONAME\"")), QStringLiteral("Pogrubienie"));
}

// Fixture for insert type="file"; it owns a temporary folder that each test writes its files into.
class MacroInsertFileTest : public MacroStatementsTest
{
protected:
    void SetUp() override
    {
        MacroStatementsTest::SetUp();
        // Relative file names in the statements resolve against this folder, as the test on
        // relative names checks.
        SetCurrentFolder(folder.Path());
    }

    // Builds the frame the handler puts around a file: CRLF line breaks, a comment line with the
    // name as written, then a PRE block whose contents end with an empty line. For example,
    // Block("a.txt", "x") gives "\r\n<!-- wstawiony plik :
    // a.txt-->\r\n<PRE>\r\nx\r\n\r\n</PRE>\r\n<!-- wstawiony plik -->", with no space before the
    // first "-->".
    static QString Block(const QString &name, const QString &contents)
    {
        return QStringLiteral("\r\n<!-- wstawiony plik : ") + name + QStringLiteral("-->\r\n<PRE>\r\n") + contents
               + QStringLiteral("\r\n\r\n</PRE>\r\n<!-- wstawiony plik -->");
    }

    orvtest::TempFolder folder;
};

// "Zażółć gęślą jaźń <a&b>" in CP852 and in Windows-1250.
const QByteArray kCp852Text = orvtest::Bytes({'Z', 'a', 0xBE, 0xA2, 0x88, 0x86, ' ', 'g', 0xA9, 0x98, 'l', 0xA5, ' ', 'j',
                                              'a', 0xAB, 0xE4, ' ', '<', 'a', '&', 'b', '>'});
const QByteArray kCp1250Text = orvtest::Bytes({'Z', 'a', 0xBF, 0xF3, 0xB3, 0xE6, ' ', 'g', 0xEA, 0x9C, 'l', 0xB9, ' ', 'j',
                                               'a', 0x9F, 0xF1, ' ', '<', 'a', '&', 'b', '>'});
// The expected inserted text: both byte sequences must decode to it, with <, & and > written as
// HTML entities.
const char *const kPolishEscaped = "Zażółć gęślą jaźń &lt;a&amp;b&gt;";

TEST_F(MacroInsertFileTest, AFileIsReadInItsCharacterSetAndFramedUnderItsNameAsWritten)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("dos.txt"), kCp852Text));
    ASSERT_TRUE(folder.Write(QStringLiteral("win.txt"), kCp1250Text));

    // The character set name is matched in any letter case.
    for (const char *charSet : {"cp852", "CP852", "Cp852"}) {
        SCOPED_TRACE(charSet);
        EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"file\" filetype=\"text\" filename=\"dos.txt\" charset=\"")
                                + QLatin1String(charSet) + u'"'),
                  Block(QStringLiteral("dos.txt"), U(kPolishEscaped)));
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // The full path as written, filetype html alike; "WIN1250" in any case reads the editor's set.
    const QString path = folder.File(QStringLiteral("win.txt"));
    // With a full path, the frame shows that path as written; filetype "HTML" is read just like
    // "text".
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"file\" filetype=\"HTML\" filename=\"") + path
                            + QStringLiteral("\" charset=\"WIN1250\"")),
              Block(path, U(kPolishEscaped)));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(MacroInsertFileTest, WithoutACharacterSetTheFileIsInsertedUnconvertedAfterAWarning)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("win.txt"), kCp1250Text));
    // The file is in Windows-1250, the set that WIN1250 reads, so it is inserted unconverted and
    // still yields the same escaped text.
    EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"file\" filetype=\"text\" filename=\"win.txt\"")),
              Block(QStringLiteral("win.txt"), U(kPolishEscaped)));
    // A missing CHARSET gives exactly one warning, under a warning title instead of an error
    // title.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {QStringLiteral("Nie zdefiniowany parametr CHARSET")});
    EXPECT_EQ(LastCall().title, U("Ostrzeżenie Makro! {INSERT}"));
}

TEST_F(MacroInsertFileTest, MissingParametersAndOtherFileTypesGiveNothing)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("x.txt"), "x"));
    struct Case
    {
        const char *statement;
        QStringList messages;
    };
    // rtf is neither text nor html, so it gives nothing and no message. The last case lacks
    // FILETYPE too, but only FILENAME is reported. That shows FILENAME is checked first and the
    // checks stop at the first error, after the CHARSET warning.
    const Case cases[] = {
        {R"({insert type="file" filetype="rtf" filename="x.txt" charset="win1250")", {}},
        {R"({insert type="file" filetype="text" charset="win1250")", {QStringLiteral("Nie zdefiniowany parametr FILENAME")}},
        {R"({insert type="file" filename="x.txt" charset="win1250")", {QStringLiteral("Nie zdefiniowany parametr FILETYPE")}},
        {R"({insert type="file")",
         {QStringLiteral("Nie zdefiniowany parametr CHARSET"), QStringLiteral("Nie zdefiniowany parametr FILENAME")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        // Clearing the recorder for each case leaves only that case's messages in Messages.
        orvtest::Prompts().Reset();
        EXPECT_EQ(DoMacroInsert(U(c.statement)), QString());
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        // Only a missing FILENAME or FILETYPE is an error; its title spells "Makro" with a capital
        // M, unlike the title for a missing TYPE.
        if (!c.messages.isEmpty() && c.messages.constLast().contains(QStringLiteral("FILE"))) {
            EXPECT_EQ(LastCall().title, U("Błąd Makro! {INSERT}"));
        }
    }
    // None of these cases sets MacroError, so the macro would go on after each.
    EXPECT_FALSE(Macro().MacroError);
}

TEST_F(MacroInsertFileTest, AFileThatCannotBeReadHasNoContentAndNoMessage)
{
    // Called directly, a missing file or a folder gives the frame with empty contents and no
    // message.
    EXPECT_EQ(ReadMacroInsertFile(QStringLiteral("brak.txt"), QStringLiteral("cp852")), Block(QStringLiteral("brak.txt"), QString()));
    EXPECT_EQ(ReadMacroInsertFile(folder.Path(), QStringLiteral("win1250")), Block(folder.Path(), QString()));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    // Trying to read a missing file must not create it.
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("brak.txt"))));
}

TEST_F(MacroInsertFileTest, OnlyARegularFileIsReadAnythingElseIsAMissingFile)
{
    // A FIFO would hold the macro until someone wrote to it, and a device never ends.
    const QString fifo = folder.File(QStringLiteral("kolejka.txt"));
    // mkfifo creates a named pipe readable only by its owner; opening it for reading would block
    // with no writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder.File(QStringLiteral("zero.txt"));
    // On Unix QFile::link makes a symbolic link, so this name leads to a device that never ends.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // The pipe, the link, the device itself and a missing file all give an empty frame and no
    // message; the test finishing at all shows that nothing blocked on the pipe.
    for (const QString &name : {fifo, zero, QStringLiteral("/dev/zero"), folder.File(QStringLiteral("brak.txt"))}) {
        SCOPED_TRACE(name.toStdString());
        orvtest::Prompts().Reset();
        EXPECT_EQ(DoMacroInsert(QStringLiteral("{insert type=\"file\" filetype=\"text\" filename=\"") + name
                                + QStringLiteral("\" charset=\"win1250\"")),
                  Block(name, QString()));
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    }
}

TEST_F(MacroInsertFileTest, ARelativeNameIsTakenFromTheProgramsCurrentFolder)
{
    // A name with a subfolder in it resolves against the current folder set in SetUp, and the
    // frame keeps the name as given.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("pod")));
    ASSERT_TRUE(folder.Write(QStringLiteral("pod/a.txt"), "abc"));
    EXPECT_EQ(ReadMacroInsertFile(QStringLiteral("pod/a.txt"), QStringLiteral("win1250")),
              Block(QStringLiteral("pod/a.txt"), QStringLiteral("abc")));
}

TEST_F(MacroStatementsTest, PrintFormatsByThePattern)
{
    struct Case
    {
        const char *text;
        const char *format;
        const char *result;
    };
    // 14 December 2026 is a Monday, the 348th day of its year.
    const Case cases[] = {
        {"abc", "", "abc"},
        {"abc", ">", "ABC"},
        // Numbers as a Polish system writes them: the decimal comma, a blank between thousands.
        {"3.14159", "0.00", "3,14"},
        {"1234.5", "#,##0.00", "1 234,50"},
        {"-1234567.891", "#,##0.00", "-1 234 567,89"},
        // Each comma after the last digit of the whole part divides by 1000.
        {"1234567", "#,##0,", "1 235"},
        {"1234567890", "0,,", "1235"},
        {"1234567", "0,.0", "1234,6"},
        // The named formats, in any letter case.
        {"1234.5", "General Number", "1234,5"},
        {"-0.5", "general number", "-0,5"},
        {"1E+16", "General Number", "1E+16"},
        {"1234.5", "Currency", "1 234,50 zł"},
        {"-1234.5", "CURRENCY", "-1 234,50 zł"},
        {"0", "Currency", "0,00 zł"},
        {"1234.5", "Fixed", "1234,50"},
        {"-0.125", "Fixed", "-0,13"},
        {"1234567.891", "Standard", "1 234 567,89"},
        {"0.5", "Standard", "0,50"},
        {"0.5", "Percent", "50,00%"},
        {"12.345", "Percent", "1234,50%"},
        {"1234.5", "Scientific", "1,23E+03"},
        {"-0.00012", "Scientific", "-1,20E-04"},
        {"0", "Yes/No", "Nie"},
        {"-2.5", "yes/no", "Tak"},
        {"0", "True/False", "Fałsz"},
        {"1", "True/False", "Prawda"},
        {"0", "On/Off", "Wyłączone"},
        {"7", "On/Off", "Włączone"},
        {"2026-12-14 21:23:08", "General Date", "14.12.2026 21:23:08"},
        {"14.12.2026", "General Date", "14.12.2026"},       // midnight: the date alone
        {"09:05", "General Date", "09:05:00"},              // a time alone
        {"2026-12-14 21:23:08", "Long Date", "14 grudnia 2026"},
        {"2026-03-05", "long date", "5 marca 2026"},
        {"2026-12-14 21:23:08", "Medium Date", "14-gru-26"},
        {"2026-12-14 21:23:08", "Short Date", "14.12.2026"},
        {"2026-12-14 21:23:08", "Long Time", "21:23:08"},
        {"2026-12-14 21:23:08", "Medium Time", "09:23 PM"},
        {"00:30", "Medium Time", "12:30 AM"},
        {"2026-12-14 21:23:08", "Short Time", "21:23"},
        // A text that the named format cannot read stays as it is.
        {"abc", "Currency", "abc"},
        {"2026-12-14", "Fixed", "2026-12-14"},
        {"1234.5", "Short Date", "1234.5"},
        {"abc", "Yes/No", "abc"},
        // The date and time elements of {print}.
        {"2026-12-14 21:23:08", "c", "14.12.2026 21:23:08"},
        {"2026-12-14 21:23:08", "ddddd", "14.12.2026"},
        {"2026-12-14 21:23:08", "dddd, dddddd", "poniedziałek, 14 grudnia 2026"},
        {"2026-12-14 21:23:08", "ttttt", "21:23:08"},
        {"2026-12-14 21:23:08", "y", "348"},
        {"2024-12-31", "\\dzień y", "dzień 366"},
        {"2026-12-14 21:23:08", "h:nn AMPM", "9:23 PM"},
        {"2026-12-14 08:05:00", "hh:nn ampm", "08:05 AM"},
    };
    // Number formats read with a decimal point and write with a comma. A comma after the last
    // whole digit divides by 1000: with "#,##0,", 1234567 becomes 1234.567 and rounds to "1 235".
    // With "0,,", 1234567890 is divided twice to 1234.56789 and gives "1235". With "0,.0", 1234567
    // becomes 1234.567 and gives "1234,6".
    for (const Case &c : cases) {
        // arg with two strings substitutes %1 and %2 in one pass, so a % inside the text is never
        // read as a marker.
        const QString statement = QStringLiteral("{print text=\"%1\" format=\"%2\"").arg(U(c.text), U(c.format));
        EXPECT_EQ(DoMacroPrint(statement), U(c.result)) << c.text << " / " << c.format;
    }
}

// An empty method acts as equality, and the comparison is case-sensitive. Texts compare character
// by character, so "10" is lower than "9". A method the handler does not know, such as "różne",
// gives false.
TEST_F(MacroStatementsTest, ConditionsCompareByCodePageOrder)
{
    struct Case
    {
        const char *text1;
        const char *text2;
        const char *method;
        bool holds;
    };
    const Case cases[] = {
        {"a", "A", "", false},
        {"a", "a", "", true},
        {"a", "a", "EQUAL", true},
        {"a", "a", "=", true},
        {"b", "a", "bigger", true},
        {"10", "9", ">", false},
        {"10", "9", "<", true},
        {"ab", "abc", "lower", true},
        {"abc", "ab", "lower", false},
        {"ab", "ab", "<=", true},
        {"ab", "ab", "=<", true},
        {"b", "a", ">=", true},
        {"a", "b", "=>", false},
        {"a", "a", "różne", false},
        // Windows-1250 puts "ś" (156) before "ą" (185), and "ą" after "z".
        {"ś", "ą", "<", true},
        {"ą", "z", ">", true},
        // A character the code page lacks comes after all of it ("˙" is its last code).
        {"À", "˙", ">", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text1) + " " + c.method + " " + c.text2);
        // Resetting for each case puts every pushed condition at index 0 of an empty stack.
        Macro().Reset();
        const QString statement = QStringLiteral("{if text1=\"") + U(c.text1) + QStringLiteral("\" text2=\"") + U(c.text2)
                                  + QStringLiteral("\" method=\"") + U(c.method) + u'"';
        // The statement itself always succeeds; the outcome is stored on the stack as 1 when it
        // holds and 2 when it does not.
        ASSERT_TRUE(DoMacroIf(statement));
        EXPECT_EQ(Macro().MacroConditionTop, 1);
        EXPECT_EQ(Macro().MacroConditions[0], c.holds ? 1 : 2);
    }
}

TEST_F(MacroStatementsTest, ALoopIsPushedWithItsRoundedEnds)
{
    // The leading blank and trailing letters of " 7.5abc" are ignored. 2.5 becomes 2 and 7.5
    // becomes 8, which fits rounding halves to the even neighbour; the name is stored lower-cased,
    // and StartPos keeps the position that was passed in.
    ASSERT_TRUE(DoMacroFor(QStringLiteral("{for name=\"Licz\" from=\"2.5\" to=\" 7.5abc\""), 42));
    const MacroLoopSlot &loop = Macro().MacroLoops[0];
    EXPECT_EQ(Macro().MacroLoopTop, 1);
    EXPECT_EQ(loop.Name, QStringLiteral("licz"));
    EXPECT_EQ(loop.Counter, 2);
    EXPECT_EQ(loop.ToValue, 8);
    EXPECT_EQ(loop.StartPos, 42);

    // Outside 32 bits: abandoned without a message.
    EXPECT_FALSE(DoMacroFor(QStringLiteral("{for name=\"x\" from=\"1\" to=\"2147483648\""), 50));
    EXPECT_EQ(Macro().MacroLoopTop, 1);
    EXPECT_FALSE(Macro().MacroError);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    // Both 32-bit limits themselves are accepted.
    EXPECT_TRUE(DoMacroFor(QStringLiteral("{for name=\"x\" from=\"-2147483648\" to=\"2147483647\""), 50));
}

TEST_F(MacroStatementsTest, AVariableTakesItsOwnSlotOrTheFirstFreeOne)
{
    // With no type the variable is text, and "Numeric" makes it a number stored with Type 1.
    // CurMacroVariable counts from 1, so 2 refers to slot index 1.
    EXPECT_EQ(DoMacroVariable(QStringLiteral("{var name=\"A\"")), MacroTarget::VariableText);
    EXPECT_EQ(DoMacroVariable(QStringLiteral("{var name=\"b\" type=\"Numeric\"")), MacroTarget::VariableNumber);
    EXPECT_EQ(Macro().CurMacroVariable, 2);
    EXPECT_EQ(Macro().MacroVariables[1].Type, 1);
    Macro().MacroVariables[0].Value = QStringLiteral("keep");
    // "a" finds the slot declared as "A", so names match in any case, and redeclaring keeps the
    // existing value.
    EXPECT_EQ(DoMacroVariable(QStringLiteral("{var name=\"a\" type=\"text\"")), MacroTarget::VariableText);
    EXPECT_EQ(Macro().CurMacroVariable, 1);
    EXPECT_EQ(Macro().MacroVariables[0].Value, QStringLiteral("keep"));

    // Dispose clears the name, which frees the slot.
    DisposeMacroVariable(QStringLiteral("{dispose name=\"A\""));
    EXPECT_TRUE(Macro().MacroVariables[0].Name.isEmpty());
    // A new name takes the first free slot, here the one just freed.
    EXPECT_EQ(DoMacroVariable(QStringLiteral("{var name=\"c\"")), MacroTarget::VariableText);
    EXPECT_EQ(Macro().CurMacroVariable, 1);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace
