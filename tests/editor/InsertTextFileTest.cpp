#include "CharSetCommandsFixture.h"

#include "editor/CharSetDialogs.h"
#include "editor/InsertTextFile.h"
#include "platform/Cp1250.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

using namespace orv;
using orvtest::CharSetCommandsTest;

namespace {

const QByteArray kCp852Text = "Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4\r\nkoniec";
const QString kText = QStringLiteral("Zażółć gęślą jaźń\r\nkoniec");

class InsertTextFileTest : public CharSetCommandsTest
{
protected:
    // Answers the format form with the set `name`, after checking that it names `path`.
    static void AnswerFormat(const QString &path, const QString &name)
    {
        orvtest::WhenShown<TextFileFormatDialog>([path, name](TextFileFormatDialog &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Wstaw plik tekstowy"));
            EXPECT_EQ(form.fn->text(), path);
            EXPECT_EQ(form.saveformat->currentIndex(), 0);
            const int index = form.saveformat->findText(name);
            EXPECT_GE(index, 0) << name.toStdString();
            form.saveformat->setCurrentIndex(index);
            form.Command1->click();
        });
    }
};

TEST_F(InsertTextFileTest, BlockAroundTheText)
{
    EXPECT_EQ(TextFileBlock("/x/a.txt", "abc"),
              "\r\n<!-- wstawiony plik : /x/a.txt-->\r\n<PRE>\r\nabc\r\n\r\n</PRE>\r\n<!-- wstawiony plik -->");
}

// "Plik tekstowy": the chosen CP852 file goes in at the caret as a block, its letters read
// right; its folder becomes the current folder.
TEST_F(InsertTextFileTest, Cp852FileIsInsertedFromTheMenu)
{
    ASSERT_TRUE(WriteFile("a.html", "<HTML><BODY></BODY></HTML>"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QDir().mkpath(Path("teksty")));
    ASSERT_TRUE(WriteFile("teksty/notatka.txt", kCp852Text));
    const QString path = Path("teksty/notatka.txt");
    SetCurrentFolder(Path(""));
    const QString before = editor->EditedText->Text();
    const qsizetype at = before.indexOf("<BODY>") + 6;
    editor->EditedText->SetSelStart(at);

    orvtest::Prompts().AnswerFile(path);
    AnswerFormat(path, "CP852");
    Choose("xmn_inserttextfile");

    EXPECT_EQ(editor->EditedText->Text(), QString(before).insert(at, TextFileBlock(path, kText)));
    EXPECT_EQ(CurrentFolder(), Path("teksty/"));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &request = orvtest::Prompts().Calls()[0].file;
    EXPECT_EQ(request.title, QStringLiteral("Wstaw plik tekstowy"));
    EXPECT_EQ(request.folder, Path(""));
    EXPECT_EQ(request.filter, QStringLiteral("Pliki tekstowe (*.TXT)|*.txt|Wszustkie pliki (*.*)|*.*|"));
}

// A file's name cannot end the comment it is written into, nor show as markup in the form: a
// file named "t--><b>wstrzyk<!--.txt" once closed the comment and put <b> into the page.
TEST_F(InsertTextFileTest, TheFileNameStaysInsideItsComment)
{
    ASSERT_TRUE(WriteFile("a.html", "<HTML><BODY></BODY></HTML>"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(WriteFile("t--><b>wstrzyk<!--.txt", "x < y"));
    ASSERT_TRUE(WriteFile("koniec-", "z"));
    struct Case
    {
        QString name;
        QString comment;    // as the block writes it, after "<!-- wstawiony plik : "
        QString contents;
    };
    const std::vector<Case> cases = {
        {"t--><b>wstrzyk<!--.txt", Path("t- -><b>wstrzyk<!- -.txt") + "-->", "x &lt; y"},
        {"koniec-", Path("koniec- ") + "-->", "z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        editor->EditedText->SetText("<BODY>");
        editor->EditedText->SetSelStart(6);
        orvtest::Prompts().AnswerFile(Path(c.name));
        orvtest::WhenShown<TextFileFormatDialog>([&](TextFileFormatDialog &form) {
            EXPECT_EQ(form.fn->textFormat(), Qt::PlainText);
            EXPECT_EQ(form.fn->text(), Path(c.name));
            form.Command1->click();
        });
        Choose("xmn_inserttextfile");
        EXPECT_EQ(editor->EditedText->Text(), "<BODY>\r\n<!-- wstawiony plik : " + c.comment + "\r\n<PRE>\r\n" + c.contents
                                                  + "\r\n\r\n</PRE>\r\n<!-- wstawiony plik -->");
    }
}

// The set chosen decides how the bytes are read; "Win1250" in any case keeps them as they are.
TEST_F(InsertTextFileTest, ContentsAreReadInTheChosenSet)
{
    struct Case
    {
        QByteArray bytes;
        QString set;
    };
    const std::vector<Case> cases = {
        {kCp852Text, "CP852"},
        {kCp852Text, "IBM852"},
        {EncodeCp1250(kText), "Win1250"},
        {EncodeCp1250(kText), "Windows-1250"},
        {"Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1\r\nkoniec", "ISO-8859-2"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFile("t.txt", c.bytes));
        AnswerFormat(Path("t.txt"), c.set);
        EXPECT_EQ(InsertTextFile("t.txt", m_files.Path()), TextFileBlock(Path("t.txt"), kText)) << c.set.toStdString();
    }
    // The folder given is joined to the file's name with or without its final "/".
    QString folder = m_files.Path();
    folder.chop(1);
    AnswerFormat(Path("t.txt"), "ISO-8859-2");
    EXPECT_EQ(InsertTextFile("/elsewhere/t.txt", folder), TextFileBlock(Path("t.txt"), kText));
}

// Cancelling the format form, or closing it, inserts nothing; a missing or refused file is
// reported before anything is asked, inserts nothing and is never created.
TEST_F(InsertTextFileTest, NothingIsInsertedWithoutAFileOrAFormat)
{
    ASSERT_TRUE(WriteFile("a.html", "<HTML></HTML>"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(WriteFile("t.txt", "abc"));
    const QString before = editor->EditedText->Text();

    // Without a folder the file is looked for in the current folder.
    SetCurrentFolder(m_files.Path());
    orvtest::WhenShown<TextFileFormatDialog>([this](TextFileFormatDialog &form) {
        EXPECT_EQ(form.fn->text(), Path("t.txt"));
        form.Command2->click();
    });
    EXPECT_EQ(InsertTextFile("t.txt", ""), "");
    EXPECT_EQ(DialogValue, "*");
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) { form.close(); });
    EXPECT_EQ(AskForTextFileFormat(Path("t.txt")), "cancel");

    orvtest::Prompts().AnswerFile(Path("t.txt"));
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) { form.Command2->click(); });
    Choose("xmn_inserttextfile");
    orvtest::Prompts().AnswerFile(QString());
    Choose("xmn_inserttextfile");
    EXPECT_EQ(editor->EditedText->Text(), before);

    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(InsertTextFile("brak.txt", m_files.Path()), "");
    EXPECT_FALSE(QFile::exists(Path("brak.txt")));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(Path("t.txt"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(InsertTextFile("t.txt", m_files.Path()), "");
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nie można odczytać pliku " + Path("brak.txt") + " !",
                                                         "Nie można odczytać pliku " + Path("t.txt") + " !"}));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// A UTF-8 text file, chosen from the menu and accepted with the format the form offers, reads
// right and stays text: its markup characters become references inside the PRE block, its
// quotes stay.
TEST_F(InsertTextFileTest, AUtf8FileIsOfferedAsUtf8AndNeverBecomesMarkup)
{
    ASSERT_TRUE(WriteFile("a.html", "<HTML><BODY></BODY></HTML>"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(WriteFile("uwagi.txt", QStringLiteral("<tag> & \"cudzysłów\"\r\nżółw").toUtf8()));
    const QString before = editor->EditedText->Text();
    const qsizetype at = before.indexOf("<BODY>") + 6;
    editor->EditedText->SetSelStart(at);

    orvtest::Prompts().AnswerFile(Path("uwagi.txt"));
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) {
        EXPECT_EQ(form.saveformat->currentText(), QStringLiteral("UTF-8"));
        form.Command1->click();
    });
    Choose("xmn_inserttextfile");

    EXPECT_EQ(editor->EditedText->Text(),
              QString(before).insert(at, QStringLiteral("\r\n<!-- wstawiony plik : ") + Path("uwagi.txt")
                                             + QStringLiteral("-->\r\n<PRE>\r\n&lt;tag&gt; &amp; \"cudzysłów\"\r\nżółw"
                                                              "\r\n\r\n</PRE>\r\n<!-- wstawiony plik -->")));
}

// UTF-8 is in the format list, after the sets of CharSets.Def, and chosen at the start only for
// a file whose bytes are UTF-8 with letters beyond ASCII, as opening a page decides.
TEST_F(InsertTextFileTest, TheFormatListOffersUtf8ForAUtf8File)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString offered;
    };
    const QString first = QStringLiteral("Win1250");
    const std::vector<Case> cases = {
        {"UTF-8 with Polish letters", kText.toUtf8(), QStringLiteral("UTF-8")},
        {"ASCII only", "<b> & c", first},
        {"Windows-1250", EncodeCp1250(kText), first},
        {"UTF-8 with one stray byte", kText.toUtf8() + "\xff", first},
        {"empty", "", first},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile("t.txt", c.bytes));
        QStringList formats;
        orvtest::WhenShown<TextFileFormatDialog>([&formats](TextFileFormatDialog &form) {
            for (int i = 0; i < form.saveformat->count(); ++i)
                formats << form.saveformat->itemText(i);
            form.Command1->click();
        });
        InsertTextFile("t.txt", m_files.Path());
        EXPECT_EQ(DialogValue, c.offered);
        EXPECT_EQ(formats.first(), first);
        EXPECT_EQ(formats.last(), QStringLiteral("UTF-8"));
        EXPECT_EQ(formats.count(QStringLiteral("UTF-8")), 1);
    }
}

// Defines the set `name` through "Utwórz nowy" of the format form.
void DefineSet(TextFileFormatDialog &form, const QString &name)
{
    orvtest::WhenShown<CreateCharSet>([name](CreateCharSet &create) {
        create.CharSetName->setEditText(name);
        create.Command2->click();
        create.Command1->click();
    });
    form.Command3->click();
}

// "Utwórz nowy" in the format form: the new set is offered at once.
TEST_F(InsertTextFileTest, FormatFormDefinesANewSet)
{
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) {
        DefineSet(form, "Nowy");
        const int index = form.saveformat->findText("Nowy");
        EXPECT_GE(index, 0);
        form.saveformat->setCurrentIndex(index);
        form.Command1->click();
    });
    EXPECT_EQ(AskForTextFileFormat("x.txt"), "Nowy");

    // A set of CharSets.Def named UTF-8 is offered once, under its own name.
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) {
        DefineSet(form, "utf-8");
        EXPECT_EQ(form.saveformat->findText("UTF-8", Qt::MatchFixedString), form.saveformat->count() - 1);
        EXPECT_EQ(form.saveformat->itemText(form.saveformat->count() - 1), "utf-8");
        form.Command2->click();
    });
    EXPECT_EQ(AskForTextFileFormat("x.txt", true), "cancel");
}

} // namespace
