#include "styles/StyleSheetWizard.h"
#include "styles/StyleSheetWizardDialog.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Grid.h"
#include "styles/SimpleStyleCreatorDialog.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "StyleTestFiles.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Two saved styles whose declarations are known exactly, and what a style without a file gives.
using orvtest::EmptyOldCss;
using orvtest::Style15Css;
using orvtest::Style15File;
using orvtest::StyleOldCss;
using orvtest::StyleOldFile;

const QString StartTag = QStringLiteral("<STYLE TYPE=\"text/css\">");

void Backspaces(QWidget *field, int count)
{
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }
}

// Picks an item of a list as the user does.
void SelectItem(QComboBox *list, const QString &text)
{
    const int item = list->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    list->setCurrentIndex(item);
    emit list->activated(item);
}

// The table below its header, row by row.
QList<QStringList> Table(const StyleSheetWizardDialog &d)
{
    return d.Rows();
}

class StyleSheetWizardTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_program.Path();
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
        ASSERT_TRUE(QDir(ProgramDir).mkpath(QStringLiteral("STYLE")));
        ASSERT_TRUE(m_program.Write(QStringLiteral("STYLE/Nowy.stl"), Style15File));
        ASSERT_TRUE(m_program.Write(QStringLiteral("STYLE/Prosty.stl"), StyleOldFile));
    }

    static bool Wizard(const std::function<void(StyleSheetWizardDialog &)> &drive)
    {
        return orvtest::DriveModal<StyleSheetWizardDialog>([] { ShowStyleSheetWizard(); }, drive);
    }

    // Fills the table with the rules given as (selector, style) pairs, adding rows as needed.
    static void Fill(StyleSheetWizardDialog &d, const QList<QStringList> &rules)
    {
        for (qsizetype i = 0; i < rules.size(); ++i) {
            if (i >= 2)
                d.Command4->click();
            else
                d.Base->SetCurrent(static_cast<int>(i) + 1, 0);
            d.UseForTag->setEditText(QString());
            d.Class->clear();
            orvtest::TypeKeys(d.UseForTag->lineEdit(), rules[i][0]);
            if (!rules[i][1].isEmpty())
                SelectItem(d.StyleList, rules[i][1]);
        }
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_temp;
    orvtest::TempFolder m_out;
};

// --- without a window ---------------------------------------------------------------------

TEST(StyleSheetWizardLogic, TagNamesAndSelectors)
{
    const QStringList &names = StyleSheetTagNames();
    EXPECT_EQ(names.size(), 64);
    EXPECT_EQ(names.first(), QStringLiteral("A"));
    EXPECT_EQ(names.last(), QStringLiteral("XMP"));
    EXPECT_EQ(names.mid(26, 6), QStringList({"H1", "H2", "H3", "H4", "H5", "H6"}));
    EXPECT_EQ(names.indexOf(QStringLiteral("MARQUEE")), 43);
    EXPECT_EQ(names.indexOf(QStringLiteral("WBR")), 62);

    const struct
    {
        const char *tag, *cssClass, *selector;
    } selectors[] = {{"H1", "", "H1"}, {"H1", "x", "H1.x"}, {"", "note", ".note"}, {"", "", ""}, {"p", "a b", "p.a b"}};
    for (const auto &c : selectors)
        EXPECT_EQ(StyleSheetSelector(QString::fromLatin1(c.tag), QString::fromLatin1(c.cssClass)),
                  QString::fromLatin1(c.selector));
}

// The file and the block for a sheet of two rules and of none, character for character; the
// rule lines are the same in both.
TEST(StyleSheetWizardLogic, TheFileAndTheBlock)
{
    const QList<StyleSheetRule> two = {{QStringLiteral("H1.x"), QStringLiteral("font-size: 12pt;")},
                                       {QStringLiteral(".note"), QString()}};
    EXPECT_EQ(StyleSheetRuleLine(two[0]), QStringLiteral(" H1.x {font-size: 12pt;}"));
    EXPECT_EQ(StyleSheetRuleLine(two[1]), QStringLiteral(" .note {}"));

    const struct
    {
        const char *what;
        QList<StyleSheetRule> rules;
        QString file;
        QString block;
    } cases[] = {
        {"two rules", two,
         "<HTML>\r\n" + StartTag + "\r\n H1.x {font-size: 12pt;}\r\n .note {}\r\n</STYLE>\r\n</HTML>\r\n",
         "\r\n" + StartTag + "\r\n H1.x {font-size: 12pt;}\r\n .note {}\r\n</STYLE>\r\n"},
        {"no rule", {}, "<HTML>\r\n" + StartTag + "\r\n</STYLE>\r\n</HTML>\r\n", "\r\n" + StartTag + "\r\n</STYLE>\r\n"},
    };
    orvtest::TempFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StyleSheetFileText(c.rules), c.file);
        EXPECT_EQ(StyleSheetBlock(c.rules), c.block);
        const QString path = folder.File(QStringLiteral("arkusz.css"));
        ASSERT_TRUE(WriteStyleSheetFile(path, c.rules));
        EXPECT_EQ(folder.Read(QStringLiteral("arkusz.css")), c.file.toLatin1());
    }

    // Polish letters are one Windows-1250 byte each.
    orvtest::TempFolder polish;
    ASSERT_TRUE(WriteStyleSheetFile(polish.File(QStringLiteral("p.css")), {{QStringLiteral("P.żółw"), QString()}}));
    EXPECT_TRUE(polish.Read(QStringLiteral("p.css")).contains(QByteArray(" P.\xBF\xF3\xB3w {}\r\n")));
}

// The block goes directly after the first "<head>" in any letter case; a head tag with
// attributes is not one; without it the block goes to the start.
TEST(StyleSheetWizardLogic, WhereTheBlockGoes)
{
    const struct
    {
        const char *text;
        qsizetype position;
    } cases[] = {
        {"<html>\r\n<head>\r\n<title>", 14}, {"<HTML><HEAD><TITLE>", 12}, {"<HeAd>", 6},
        {"<head lang=pl><title>", 0},        {"<P>bez nagłówka</P>", 0}, {"", 0},
        {"<body><head></head><head>", 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StyleSheetInsertPosition(QString::fromUtf8(c.text)), c.position) << c.text;
}

// The rules read from the rows: rows without a selector are left out whatever their style; a
// style without a file gives the declarations of a style without values.
TEST_F(StyleSheetWizardTest, RulesTakeTheDeclarationsOfTheirStyles)
{
    const QList<StyleSheetRule> rules = StyleSheetRules({{"H1", "Nowy"}, {"", "Prosty"}, {"P", "Prosty"}, {"B", ""},
                                                         {"I", "Brak"}});
    ASSERT_EQ(rules.size(), 4);
    const QString expected[][2] = {{"H1", Style15Css}, {"P", StyleOldCss}, {"B", EmptyOldCss}, {"I", EmptyOldCss}};
    for (qsizetype i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(rules[i].selector, expected[i][0]);
        EXPECT_EQ(rules[i].css, expected[i][1]);
    }
    EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("STYLE/Brak.stl"))));
    EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("STYLE/.stl"))));
}

// --- the dialog ---------------------------------------------------------------------------

// The wizard opens with the header and two empty rule rows, the first rule row current, the tag
// names and the saved styles offered and nothing chosen.
TEST_F(StyleSheetWizardTest, OpeningSetsUpTheTable)
{
    ASSERT_TRUE(Wizard([](StyleSheetWizardDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kreator arkusza styli"));
        EXPECT_EQ(orvtest::ComboItems(d.UseForTag), StyleSheetTagNames());
        EXPECT_EQ(d.UseForTag->currentText(), QString());
        EXPECT_EQ(orvtest::ComboItems(d.StyleList), QStringList({"Nowy", "Prosty"}));
        EXPECT_EQ(d.StyleList->currentIndex(), -1);
        EXPECT_EQ(d.Base->FixedRows(), 1);
        EXPECT_EQ(d.Base->FixedCols(), 0);
        EXPECT_EQ(d.Base->Cols(), 2);
        EXPECT_EQ(d.Base->Rows(), 3);
        EXPECT_EQ(d.Base->Text(0, 0), QStringLiteral("Znacznik"));
        EXPECT_EQ(d.Base->Text(0, 1), QStringLiteral("Styl"));
        EXPECT_EQ(Table(d), QList<QStringList>({{"", ""}, {"", ""}}));
        EXPECT_EQ(d.Base->Row(), 1);
        QAction *newStyle = d.Toolbar1->actions().value(0);
        ASSERT_TRUE(newStyle);
        EXPECT_EQ(newStyle->data().toString(), QStringLiteral("new"));
        EXPECT_EQ(newStyle->toolTip(), QStringLiteral("Nowy styl"));

        // A choice made before any row was clicked lands in the first rule.
        SelectItem(d.UseForTag, QStringLiteral("H2"));
        SelectItem(d.StyleList, QStringLiteral("Nowy"));
        EXPECT_EQ(Table(d), QList<QStringList>({{"H2", "Nowy"}, {"", ""}}));
        EXPECT_EQ(d.Base->Text(0, 0), QStringLiteral("Znacznik"));
        EXPECT_EQ(d.Base->Text(0, 1), QStringLiteral("Styl"));
    }));
}

// The tag, class and style boxes write into the current row: a picked tag alone, a typed tag or
// class with the class after a full stop.
TEST_F(StyleSheetWizardTest, TheBoxesWriteTheCurrentRow)
{
    ASSERT_TRUE(Wizard([](StyleSheetWizardDialog &d) {
        QLineEdit *tag = d.UseForTag->lineEdit();
        struct Step
        {
            const char *what;
            std::function<void()> act;
            const char *cell;
        };
        const Step steps[] = {
            {"pick H1", [&] { SelectItem(d.UseForTag, QStringLiteral("H1")); }, "H1"},
            {"type x as the class", [&] { orvtest::TypeKeys(d.Class, QStringLiteral("x")); }, "H1.x"},
            {"empty the class", [&] { Backspaces(d.Class, 1); }, "H1"},
            {"type the class y", [&] { orvtest::TypeKeys(d.Class, QStringLiteral("y")); }, "H1.y"},
            {"pick B with the class there", [&] { SelectItem(d.UseForTag, QStringLiteral("B")); }, "B"},
            {"type more of the tag", [&] { orvtest::TypeKeys(tag, QStringLiteral("IG")); }, "BIG.y"},
            {"empty the tag", [&] { Backspaces(tag, 3); }, ".y"},
            {"a class alone", [&] { orvtest::TypeKeys(d.Class, QStringLiteral("z")); }, ".yz"},
        };
        d.Base->SetCurrent(2, 1);
        for (const Step &s : steps) {
            SCOPED_TRACE(s.what);
            tag->setFocus();
            s.act();
            EXPECT_EQ(d.Base->Text(2, 0), QString::fromLatin1(s.cell));
            EXPECT_EQ(d.Base->Row(), 2);
        }
        SelectItem(d.StyleList, QStringLiteral("Prosty"));
        EXPECT_EQ(Table(d), QList<QStringList>({{"", ""}, {".yz", "Prosty"}}));
        EXPECT_EQ(d.Base->Col(), 1);
    }));
}

// Rows are added at the end and become current; the current row is removed, except the last
// rule row; clearing leaves the header and two empty rows with the first rule row current.
TEST_F(StyleSheetWizardTest, RowButtonsAndClearing)
{
    ASSERT_TRUE(Wizard([this](StyleSheetWizardDialog &d) {
        Fill(d, {{"A", "Nowy"}, {"B", ""}, {"C", "Prosty"}, {"D", ""}, {"E", "Nowy"}});
        EXPECT_EQ(d.Base->Rows(), 6);
        EXPECT_EQ(d.Base->Row(), 5);

        d.Base->SetCurrent(2, 0);
        d.Command2->click();
        EXPECT_EQ(Table(d), QList<QStringList>({{"A", "Nowy"}, {"C", "Prosty"}, {"D", ""}, {"E", "Nowy"}}));

        d.Command1->click();
        EXPECT_EQ(d.Base->Rows(), 3);
        EXPECT_EQ(Table(d), QList<QStringList>({{"", ""}, {"", ""}}));
        EXPECT_EQ(d.Base->Text(0, 0), QStringLiteral("Znacznik"));
        EXPECT_EQ(d.Base->Text(0, 1), QStringLiteral("Styl"));
        EXPECT_EQ(d.Base->Row(), 1);
        SelectItem(d.UseForTag, QStringLiteral("UL"));
        EXPECT_EQ(Table(d), QList<QStringList>({{"UL", ""}, {"", ""}}));

        // The last rule row stays.
        d.Command2->click();
        EXPECT_EQ(d.Base->Rows(), 2);
        d.Command2->click();
        EXPECT_EQ(d.Base->Rows(), 2);
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        EXPECT_TRUE(d.isVisible());
    }));
}

// "&Zapisz akusz" writes the rules through the save dialog; rows without a selector are left
// out; the wizard stays open. Cancelling the dialog writes nothing.
TEST_F(StyleSheetWizardTest, SavingWritesTheCssFile)
{
    const QString path = m_out.File(QStringLiteral("arkusz.css"));
    const struct
    {
        const char *what;
        QList<QStringList> rows;
        QByteArray bytes;
    } cases[] = {
        {"two rules and a row without a selector",
         {{"H1.x", "Nowy"}, {"", "Nowy"}, {"P", "Prosty"}},
         "<HTML>\r\n<STYLE TYPE=\"text/css\">\r\n H1.x {font-size: 12pt;}\r\n P {" + StyleOldCss.toLatin1() +
             "}\r\n</STYLE>\r\n</HTML>\r\n"},
        {"no rule", {}, "<HTML>\r\n<STYLE TYPE=\"text/css\">\r\n</STYLE>\r\n</HTML>\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(Wizard([&](StyleSheetWizardDialog &d) {
            Fill(d, c.rows);
            orvtest::Prompts().AnswerFile(path);
            d.Command3->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        }));
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const auto &request = orvtest::Prompts().Calls().first().file;
        EXPECT_EQ(request.title, QStringLiteral("Zapisz arkusz styli"));
        EXPECT_EQ(request.filter, QStringLiteral("Plik stylu (*.CSS)|*.css|"));
        EXPECT_EQ(m_out.Read(QStringLiteral("arkusz.css")), c.bytes);
    }

    orvtest::Prompts().Reset();
    ASSERT_TRUE(Wizard([&](StyleSheetWizardDialog &d) {
        Fill(d, {{"B", "Nowy"}});
        orvtest::Prompts().AnswerFile(QString());
        d.Command3->click();
    }));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_FALSE(m_out.Read(QStringLiteral("arkusz.css")).contains("B {"));
}

// A ".css" that cannot be written is reported; the file there stays as it was.
TEST_F(StyleSheetWizardTest, AFileThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(m_out.Write(QStringLiteral("stary.css"), "stary"));
    orvtest::RefusedFiles refused;
    refused.RefuseWriting(m_out.File(QStringLiteral("stary.css")));
    ASSERT_TRUE(Wizard([&](StyleSheetWizardDialog &d) {
        Fill(d, {{"H1", "Nowy"}});
        orvtest::Prompts().AnswerFile(m_out.File(QStringLiteral("stary.css")));
        d.Command3->click();
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith("Nie można zapisać pliku " +
                                                                    m_out.File(QStringLiteral("stary.css"))));
        EXPECT_EQ(orvtest::Prompts().Calls().last().style, MsgBox::OkOnly | MsgBox::Critical);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_TRUE(d.isVisible());
    }));
    EXPECT_EQ(m_out.Read(QStringLiteral("stary.css")), QByteArray("stary"));
}

// "&Wstaw" puts the block directly after "<head>" (any letter case), or at the start of a text
// without one, as one undo step; the caret stays after the character it followed; the wizard
// closes.
TEST_F(StyleSheetWizardTest, InsertPutsTheBlockIntoTheHead)
{
    const QString twoRules = " H1 {font-size: 12pt;}\r\n P.x {" + StyleOldCss + "}\r\n";
    const struct
    {
        const char *what;
        QString text;
        qsizetype caret;
        QList<QStringList> rows;
        QString expected;
        qsizetype caretAfter;   // -1: moved on by the block
    } cases[] = {
        {"two rules after the head tag", "<html>\r\n<HEAD>\r\n<title>t</title>", 30, {{"H1", "Nowy"}, {"P.x", "Prosty"}},
         "<html>\r\n<HEAD>\r\n" + StartTag + "\r\n" + twoRules + "</STYLE>\r\n\r\n<title>t</title>", -1},
        {"no rule, caret in front", "<html><head></head>", 0, {},
         "<html><head>\r\n" + StartTag + "\r\n</STYLE>\r\n</head>", 0},
        {"two rules, no head", "<P>tekst</P>", 3, {{"H1", "Nowy"}, {"P.x", "Prosty"}},
         "\r\n" + StartTag + "\r\n" + twoRules + "</STYLE>\r\n<P>tekst</P>", -1},
        {"no rule, no head", "<P>", 0, {}, "\r\n" + StartTag + "\r\n</STYLE>\r\n<P>", 0},
        {"a head tag with attributes is not one", "<head lang=pl>", 14, {{"H1", "Nowy"}},
         "\r\n" + StartTag + "\r\n H1 {font-size: 12pt;}\r\n</STYLE>\r\n<head lang=pl>", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Text().SetText(c.text);
        Text().SetSelStart(c.caret);
        ASSERT_TRUE(Wizard([&](StyleSheetWizardDialog &d) {
            Fill(d, c.rows);
            d.Command6->click();
            EXPECT_FALSE(d.isVisible());
        }));
        EXPECT_EQ(Text().Text(), c.expected);
        const qsizetype moved = c.expected.size() - c.text.size();
        EXPECT_EQ(Text().SelStart(), c.caretAfter < 0 ? c.caret + moved : c.caretAfter);
        editor->UNDO().DoUndo(&Text());
        EXPECT_EQ(Text().Text(), c.text);
    }
}

// The new-style button opens the simple creator without "&Wstaw"; a style saved there is offered
// afterwards, and the rules in the table stay.
TEST_F(StyleSheetWizardTest, TheNewStyleButtonOpensTheCreatorAndReadsTheStylesAgain)
{
    ASSERT_TRUE(Wizard([this](StyleSheetWizardDialog &d) {
        Fill(d, {{"H1", "Nowy"}, {"P", "Prosty"}});
        bool created = orvtest::DriveModal<SimpleStyleCreatorDialog>(
            [&] { d.Toolbar1->actions().value(0)->trigger(); },
            [](SimpleStyleCreatorDialog &creator) {
                EXPECT_FALSE(creator.Command8->isEnabled());
                creator.name_->setEditText(QStringLiteral("Świeży"));
                creator.Command1->click();
                creator.Command7->click();
            });
        EXPECT_TRUE(created);
        EXPECT_EQ(orvtest::ComboItems(d.StyleList), QStringList({"Nowy", "Prosty", "Świeży"}));
        EXPECT_EQ(d.StyleList->currentIndex(), -1);
        EXPECT_EQ(Table(d), QList<QStringList>({{"H1", "Nowy"}, {"P", "Prosty"}}));
        EXPECT_TRUE(d.isVisible());
    }));
    EXPECT_TRUE(QFile::exists(m_program.File(QStringLiteral("STYLE/Świeży.stl"))));
}

} // namespace
