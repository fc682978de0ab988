#include "CharSetCommandsFixture.h"

#include "core/CharSetDefs.h"
#include "core/MetaTags.h"
#include "editor/CharSetDialogs.h"
#include "editor/MetaTagsEditor.h"
#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"
#include "editor/UndoIO.h"
#include "platform/Cp1250.h"

#include "Oracles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>
#include <vector>

using namespace orv;
using orvtest::CharSetCommandsTest;

namespace {

const QByteArray kPlainPage = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>@</BODY>\r\n</HTML>\r\n";

QByteArray PageWithBody(const QByteArray &body)
{
    QByteArray page = kPlainPage;
    return page.replace("@", body);
}

QString Declared(const TEditor *editor)
{
    return GetMetaContentFromText(editor->EditedText->Text(), QStringLiteral("Content-Type"));
}

} // namespace

// Each command of "Znaki narodowe" writes its declaration into the head (replacing the one
// there) and leaves exactly its own mark checked; the text is not converted until it is saved.
TEST_F(CharSetCommandsTest, FixedSetCommandsDeclareAndMark)
{
    struct Case
    {
        QString item;
        QString content;
        bool CharSetChecks::*mark;
    };
    const std::vector<Case> cases = {
        {"xmn_iso88592", "text/html;charset=iso-8859-2", &CharSetChecks::Iso88592},
        {"xmn_win1250", "text/html;charset=windows-1250", &CharSetChecks::Win1250},
        // The set's registered name: "ASCII" is no name of the character-set registry.
        {"xmn_ascii", "text/html;charset=us-ascii", &CharSetChecks::Ascii},
        {"mn_unicode", "text/html;charset=utf-8", &CharSetChecks::Unicode},
    };
    ASSERT_TRUE(WriteFile("a.html", PageWithBody(EncodeCp1250(QStringLiteral("żółw")))));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    const QString body = QStringLiteral("<BODY>żółw</BODY>");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        editor->CharSetMarks.Other = true;   // whatever was checked before goes
        mainWindow.calls.clear();
        Choose(c.item);
        EXPECT_EQ(Declared(editor), c.content);
        EXPECT_EQ(editor->EditedText->Text().count(QStringLiteral("Content-Type")), 1);
        EXPECT_TRUE(editor->EditedText->Text().contains(body));
        EXPECT_EQ(editor->CharSetMarks, Marks(c.mark));
        EXPECT_EQ(mainWindow.Count(QStringLiteral("ApplyWindowMenuState ") + editor->Caption()), 1);
    }
}

// Declaring ISO-8859-2 from the menu and saving writes the letters as ISO-8859-2 bytes under
// that declaration.
TEST_F(CharSetCommandsTest, DeclaredSetIsTheSetTheFileIsSavedIn)
{
    ASSERT_TRUE(WriteFile("a.html", PageWithBody(EncodeCp1250(QStringLiteral("Zażółć gęślą jaźń")))));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    Choose("xmn_iso88592");
    ASSERT_TRUE(SaveDocument());

    const QByteArray saved = ReadFile("a.html");
    EXPECT_TRUE(saved.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">")) << saved.constData();
    // ż ó ł ć ę ś ą ź ń in ISO-8859-2.
    EXPECT_TRUE(saved.contains("<BODY>Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1</BODY>")) << saved.toHex().constData();
}

// An HTML5 declaration before the Content-Type META would still decide the saved set: the
// command renames it too, and one undo gives the head back.
TEST_F(CharSetCommandsTest, EveryDeclarationOfTheHeadNamesTheChosenSet)
{
    const QByteArray page = "<html>\n<head>\n<meta charset=\"utf-8\">\n"
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                            "</head>\n<body>\xc5\xbc\xc3\xb3\xc5\x82w</body>\n</html>\n";
    ASSERT_TRUE(WriteFile("a.html", page));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    const QString opened = editor->EditedText->Text();
    Choose("xmn_iso88592");
    EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("<meta charset=\"ISO-8859-2\">")));
    EXPECT_FALSE(editor->EditedText->Text().contains(QStringLiteral("utf-8"), Qt::CaseInsensitive));
    ASSERT_TRUE(SaveDocument());
    EXPECT_TRUE(ReadFile("a.html").contains("<body>\xbf\xf3\xb3w</body>")) << ReadFile("a.html").toHex().constData();

    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(editor->EditedText->Text(), opened);
}

// A page read as UTF-16 takes the set a command declares for it as a whole page of that set:
// saved without the mark, every letter in that set, never one-byte letters among UTF-16 units.
// A declaration of UTF-16, or of what the page declared when it was read, leaves it UTF-16, and
// so does an undo of the command.
TEST_F(CharSetCommandsTest, AUtf16PageTakesTheDeclaredSetWhole)
{
    const QString page = QString::fromLatin1(kPlainPage).replace(u'@', QStringLiteral("Zażółć gęślą jaźń"));
    const QByteArray little = "\xFF\xFE" + orvtest::RunTool(QStringLiteral("iconv"),
                                                             {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                              QStringLiteral("-t"), QStringLiteral("UTF-16LE")},
                                                             page.toUtf8());
    auto meta = [](const QString &content) {
        return [content] { SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"), content); };
    };
    struct Case
    {
        const char *name;
        std::function<void()> declare;
        QByteArray body;       // the letters as saved; empty: the page stays UTF-16
        QString declared;
    };
    const std::vector<Case> cases = {
        {"ISO-8859-2", [this] { Choose("xmn_iso88592"); }, "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1", "iso-8859-2"},
        {"Windows-1250", [this] { Choose("xmn_win1250"); }, "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1", "windows-1250"},
        {"Unicode, UTF-8", [this] { Choose("mn_unicode"); },
         "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84", "utf-8"},
        {"a new document's tags",
         [] {
             MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("ISO-8859-2"));
             SetNewDocumentMetaTags();
         },
         "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1", "iso-8859-2"},
        {"a new document's tags naming no set",
         [] {
             MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QString());
             SetNewDocumentMetaTags();
         },
         {}, ""},
        {"the META dialog's UTF-16", meta(QStringLiteral("text/html; charset=utf-16")), {}, "utf-16"},
        {"a Content-Type without a set", meta(QStringLiteral("text/html")), {}, ""},
        {"ISO-8859-2, then undone",
         [this] {
             Choose("xmn_iso88592");
             CurEditor->UNDO().DoUndo(CurEditor->EditedText);
         },
         {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile("a.html", little));
        TEditor *editor = Open("a.html");
        ASSERT_TRUE(editor);
        c.declare();
        editor->Form_Activate();
        EXPECT_EQ(editor->CharSetMarks.Unicode, c.body.isEmpty() || c.declared == u"utf-8");
        ASSERT_TRUE(SaveDocument());
        const QByteArray saved = ReadFile("a.html");
        if (c.body.isEmpty()) {
            EXPECT_TRUE(saved.startsWith("\xFF\xFE")) << saved.toHex().constData();
            const QString read = QString::fromUtf8(orvtest::RunTool(
                QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-16"), QStringLiteral("-t"), QStringLiteral("UTF-8")},
                saved));
            EXPECT_EQ(read, editor->EditedText->Text());
        } else {
            EXPECT_FALSE(saved.contains('\0')) << saved.toHex().constData();
            EXPECT_FALSE(saved.startsWith("\xFF\xFE"));
            EXPECT_TRUE(saved.contains("<BODY>" + c.body + "</BODY>")) << saved.constData();
        }
        EXPECT_EQ(DocumentDeclaredCharSet(editor->EditedText->Text()), c.declared);
        orvtest::ForgetChanges();
        Discard(editor);
    }
}

// The older declarations of the head get the same registered name as the new META, so the one
// that decides names the set as every reader knows it.
TEST_F(CharSetCommandsTest, OlderDeclarationsGetTheRegisteredNameToo)
{
    ASSERT_TRUE(WriteFile("a.html", "<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>x</body>\n</html>\n"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    Choose("xmn_ascii");
    const QString text = editor->EditedText->Text();
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"US-ASCII\">"))) << text.toStdString();
    EXPECT_EQ(Declared(editor), QStringLiteral("text/html;charset=us-ascii"));
    EXPECT_EQ(DocumentDeclaredCharSet(text), QStringLiteral("us-ascii"));
}

// A page that declares its set in its XML declaration too: the command renames that set, so the
// XML declaration and the META agree on the set the file is saved in.
TEST_F(CharSetCommandsTest, TheXmlDeclarationNamesTheChosenSetToo)
{
    ASSERT_TRUE(WriteFile("a.html", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>\n<head>\n<title>t</title>\n</head>\n"
                                    "<body>\xc5\xbc\xc3\xb3\xc5\x82w</body>\n</html>\n"));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("<body>żółw</body>")));
    Choose("xmn_iso88592");
    const QString text = editor->EditedText->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"))) << text.toStdString();
    ASSERT_TRUE(SaveDocument());
    const QByteArray saved = ReadFile("a.html");
    EXPECT_TRUE(saved.contains("<body>\xbf\xf3\xb3w</body>")) << saved.toHex().constData();
    EXPECT_EQ(QString::fromUtf8(orvtest::RunTool(QStringLiteral("xmllint"),
                                                 {QStringLiteral("--html"), QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                                  QStringLiteral("string(//body)"), Path("a.html")}))
                  .trimmed(),
              QStringLiteral("żółw"));

    // An XML document with no head for a META: its declaration alone names the set, and the file
    // stays XML.
    ASSERT_TRUE(WriteFile("b.xml", "<?xml version='1.0' encoding='UTF-8'?>\n<CHANNEL><TITLE>\xc5\xbc\xc3\xb3\xc5\x82w</TITLE></CHANNEL>\n"));
    editor = Open("b.xml");
    ASSERT_TRUE(editor);
    Choose("xmn_iso88592");
    EXPECT_EQ(editor->CharSetMarks, Marks(&CharSetChecks::Iso88592));
    ASSERT_TRUE(SaveDocument());
    EXPECT_EQ(ReadFile("b.xml"), "<?xml version='1.0' encoding='ISO-8859-2'?>\n<CHANNEL><TITLE>\xbf\xf3\xb3w</TITLE></CHANNEL>\n");
    EXPECT_EQ(QString::fromUtf8(orvtest::RunTool(QStringLiteral("xmllint"),
                                                 {QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                                  QStringLiteral("string(/CHANNEL/TITLE)"), Path("b.xml")}))
                  .trimmed(),
              QStringLiteral("żółw"));
}

// Without an editor window the items change nothing, and their mark is taken back.
TEST_F(CharSetCommandsTest, WithoutAWindowNothingIsDeclared)
{
    for (const QString name : {"xmn_iso88592", "xmn_win1250", "xmn_ascii", "mn_unicode", "xmn_plcharinne"}) {
        ASSERT_TRUE(registry.MenuHandlerOf(name) != nullptr);
        QAction item;
        item.setCheckable(true);
        item.setChecked(true);   // as the click left it
        registry.MenuHandlerOf(name)(&item);
        EXPECT_FALSE(item.isChecked()) << name.toStdString();
    }
    EXPECT_TRUE(registry.MenuHandlerOf(QStringLiteral("xmn_inserttextfile")) != nullptr);
    EXPECT_TRUE(mainWindow.calls.filter("ApplyWindowMenuState").isEmpty());
}

// "Inne...": the chosen set is declared and "Inne..." is the one mark, also for a name one of
// the fixed items stands for; cancelling changes nothing.
TEST_F(CharSetCommandsTest, OtherSetIsChosenInTheDialog)
{
    ASSERT_TRUE(WriteFile("a.html", PageWithBody("x")));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    const QString before = editor->EditedText->Text();
    editor->CharSetMarks = Marks(&CharSetChecks::Win1250);

    orvtest::WhenShown<SelectCharSet>([](SelectCharSet &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ustalanie sposobu kodowania znaków narodowych"));
        EXPECT_EQ(dialog.saveformat->currentText(), "Win1250");   // the first record
        dialog.Command2->click();
    });
    Choose("xmn_plcharinne");
    EXPECT_EQ(editor->EditedText->Text(), before);
    EXPECT_EQ(editor->CharSetMarks, Marks(&CharSetChecks::Win1250));

    // A record is declared by the set's registered name, which every reader knows.
    const std::vector<std::pair<QString, QString>> records = {
        {"CP852", "cp852"}, {"Win1250", "windows-1250"}, {"ASCII", "us-ascii"}, {"IBM852", "ibm852"}};
    for (const auto &[name, declared] : records) {
        SCOPED_TRACE(name.toStdString());
        orvtest::WhenShown<SelectCharSet>([name](SelectCharSet &dialog) {
            dialog.saveformat->setCurrentIndex(dialog.saveformat->findText(name));
            dialog.Command3->click();
        });
        Choose("xmn_plcharinne");
        EXPECT_EQ(Declared(editor), "text/html;charset=" + declared);
        EXPECT_EQ(editor->CharSetMarks, Marks(&CharSetChecks::Other));
    }
}

// A set of one's own: defined in "Utwórz nowy" of the "Inne..." dialog, offered there at once,
// declared, and the document saved in it.
TEST_F(CharSetCommandsTest, OwnSetIsDefinedAndUsed)
{
    ASSERT_TRUE(WriteFile("a.html", PageWithBody(EncodeCp1250(QStringLiteral("ąła")))));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);

    orvtest::WhenShown<SelectCharSet>([this](SelectCharSet &dialog) {
        orvtest::WhenShown<CreateCharSet>([this](CreateCharSet &create) {
            EXPECT_EQ(create.windowTitle(), QStringLiteral("Utwórz nowy format zapisu"));
            EXPECT_EQ(create.CharSetName->currentText(), "");
            create.CharSetName->setEditText(QStringLiteral("Moj"));
            create.CharSetInfo->setText(QStringLiteral("zestaw próbny"));
            // Slot 5 is ą and slot 9 is ł (as the record Win1250 has them).
            create.c[4]->setText("200");
            orvtest::Prompts().AnswerInput(QStringLiteral("ą"));
            create.n[4]->click();
            create.c[8]->setText(QStringLiteral("É"));   // a character stands for its code, 201
            create.c_LostFocus(8);
            create.Command2->click();
            create.Command1->click();
        });
        dialog.Command1->click();
        const int index = dialog.saveformat->findText(QStringLiteral("Moj"));
        EXPECT_GE(index, 0);
        dialog.saveformat->setCurrentIndex(index);
        dialog.Command3->click();
    });
    Choose("xmn_plcharinne");

    const CharSetDef def = LoadCharSetDef("CharSets.Def", QStringLiteral("Moj"));
    ASSERT_EQ(def.NotFound, 0);
    EXPECT_EQ(def.Codes[4], 200);
    EXPECT_EQ(def.Chars[4], QChar(u'ą'));
    EXPECT_EQ(def.Codes[8], 201);
    EXPECT_EQ(def.Codes[0], 0);
    EXPECT_EQ(def.Description.trimmed(), QStringLiteral("zestaw próbny"));
    EXPECT_EQ(Declared(editor), QStringLiteral("text/html;charset=moj"));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls()[0].text, QStringLiteral("Zmaina znaku do defioniwania. Wprowadź znak "));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].title, QStringLiteral("Zmiana znaku"));

    ASSERT_TRUE(SaveDocument());
    EXPECT_TRUE(ReadFile("a.html").contains("<BODY>\xc8\xc9" "a</BODY>")) << ReadFile("a.html").toHex().constData();
}

// The code boxes of "Utwórz nowy format zapisu", as the user leaves them: a box left empty stays
// empty and is saved as an unused slot, not as the blank; typed input is kept within 32..255.
TEST_F(CharSetCommandsTest, CodeBoxesOfTheSetForm)
{
    CreateCharSet form;
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    struct Case
    {
        int slot;
        QString typed;
        QString left;
    };
    const std::vector<Case> cases = {
        {0, "", ""}, {1, QStringLiteral("ą"), "185"}, {2, "7", "55"}, {3, "12", "32"}, {4, "300", "255"}, {5, "abc", "32"},
    };
    for (const Case &c : cases) {
        form.c[c.slot]->setFocus();
        QCoreApplication::processEvents();
        form.c[c.slot]->setText(c.typed);
        form.c[c.slot + 10]->setFocus();   // leaving the box
        QCoreApplication::processEvents();
        EXPECT_EQ(form.c[c.slot]->text(), c.left) << c.slot;
    }
    form.CharSetName->setEditText("Pola");
    form.Command2_Click();
    const CharSetDef def = LoadCharSetDef("CharSets.Def", "Pola");
    ASSERT_EQ(def.NotFound, 0);
    EXPECT_EQ(def.Codes[0], 0);
    EXPECT_EQ(def.Codes[1], 185);
    EXPECT_EQ(def.Codes[2], 55);
    EXPECT_EQ(def.Codes[3], 32);
    EXPECT_EQ(def.Codes[4], 255);
    EXPECT_EQ(def.Codes[5], 32);
    EXPECT_EQ(def.Codes[19], 0);
    // Nothing the user never touched became a blank: the set converts no blank.
    EXPECT_EQ(std::count(def.Codes.begin(), def.Codes.end(), quint8(32)), 2);
}

// A new set's panels are empty, so each code box has a label beside it that names the letter
// its code is for, in slot order, whatever set the form shows.
TEST_F(CharSetCommandsTest, EachCodeBoxSaysWhichLetterItIsFor)
{
    CreateCharSet form;
    const QString letters = QStringLiteral("ęĘóÓąĄśŚłŁżŻźŹćĆńŃ");
    for (const QString &name : {QString(), QStringLiteral("ISO-8859-2")}) {
        form.CharSetName->setEditText(name);
        for (int i = 0; i < CharSetSlotCount; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(form.SlotLetter[i], nullptr);
            EXPECT_EQ(form.SlotLetter[i]->buddy(), form.c[i]);
            EXPECT_EQ(form.SlotLetter[i]->text(), i < letters.size() ? QString(letters[i]) : QStringLiteral("–"));
        }
    }
    EXPECT_EQ(form.n[0]->text(), QStringLiteral("ę"));
}

// Typing or choosing a defined name fills the slots (unused ones stay empty); the description
// keeps its text. An unknown name leaves the slots as they are.
TEST_F(CharSetCommandsTest, DefinedNameFillsTheSlots)
{
    CreateCharSet form;
    ASSERT_GE(form.CharSetName->findText("ISO-8859-2"), 0);
    EXPECT_EQ(form.CharSetName->count(), CountCharSetDefs("CharSets.Def"));
    form.CharSetInfo->setText("opis");
    form.CharSetName->setEditText("iso-8859-2");
    EXPECT_EQ(form.c[4]->text(), "177");
    EXPECT_EQ(form.n[4]->text(), QStringLiteral("ą"));
    EXPECT_EQ(form.c[19]->text(), "");
    EXPECT_EQ(form.CharSetInfo->text(), "opis");

    form.CharSetName->setEditText("nieznany");
    EXPECT_EQ(form.c[4]->text(), "177");

    form.CharSetName->setCurrentIndex(form.CharSetName->findText("CP852"));
    EXPECT_EQ(form.c[4]->text(), "165");
}

// A name that no declaration could carry is refused with a message; nothing is saved and the
// form stays open with what was typed.
TEST_F(CharSetCommandsTest, UnusableNameIsNotSaved)
{
    const qint16 before = CountCharSetDefs("CharSets.Def");
    CreateCharSet form;
    for (const QString &name : {QString(), QStringLiteral("Mój"), QStringLiteral("mój zestaw")}) {
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        form.CharSetName->setEditText(name);
        form.c[0]->setText("200");
        form.Command2->click();
        EXPECT_EQ(orvtest::Prompts().Messages().last(), UnusableCharSetNameText(name));
        EXPECT_EQ(form.CharSetName->currentText(), name);
        EXPECT_EQ(form.c[0]->text(), "200");
    }
    EXPECT_EQ(CountCharSetDefs("CharSets.Def"), before);
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}
