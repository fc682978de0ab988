// Table files inserted in a real main window, as a user does it: picked in the file manager and
// inserted with "&Wstaw", or dropped on the page. Each insertion is one step of undo.

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/FileInsertion.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "scripts/ScriptListFile.h"
#include "tablewizards/TableFile.h"
#include "tablewizards/TableHtml.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

namespace {

// Keeps the fast-insert list of the user's configuration out of the test.
class NoFastInsertList final : public FastInsertCounter
{
public:
    // Registers itself in its constructor and unregisters in its destructor, so inserted files are
    // never added to the user's list while a test runs.
    NoFastInsertList() { SetFastInsertCounter(this); }
    ~NoFastInsertList() override { SetFastInsertCounter(nullptr); }
    void AddToFastInsertList(const QString &) override {}
};

class ProgramFileInsertionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.show();
        ASSERT_TRUE(m_window.FileManager());
        // Every file shows, whatever its kind.
        m_window.FileManager()->filetypes->setCurrentIndex(5);
        m_window.FileManager()->filetypes_Click();

        // A table whose second body cell holds a nested table of its own folder.
        TableFileContent nested;
        nested.Header = NewTableHeader(1, 2);
        nested.Header.Border = 2;
        nested.ColumnHeaders[1] = TableCellWithText(QStringLiteral("Wewnątrz"));
        nested.Cells[{1, 1}] = TableCellWithText(QStringLiteral("w1"));
        ASSERT_TRUE(WriteTableFile(m_files.File(QStringLiteral("wewn.tbl")), nested));
        TableFileContent outer;
        outer.Header = NewTableHeader(2, 2);
        outer.Header.Border = 1;
        outer.Header.Caption = QStringLiteral("Zewnętrzna");
        outer.ColumnHeaders[1] = TableCellWithText(QStringLiteral("A"));
        outer.ColumnHeaders[2] = TableCellWithText(QStringLiteral("B"));
        // The second body cell refers to wewn.tbl by path, so converting the outer table pulls the
        // nested one into that cell.
        outer.Cells[{2, 1}] = TableCellWithText(QStringLiteral("@//{") + m_files.File(QStringLiteral("wewn.tbl")) + u'}');
        ASSERT_TRUE(WriteTableFile(m_files.File(QStringLiteral("tabela.tbl")), outer));
        // A .tbl name holding plain HTML instead of a table file, for the refusal test.
        ASSERT_TRUE(m_files.Write(QStringLiteral("obca.tbl"), "<TABLE></TABLE>"));

        ASSERT_TRUE(m_files.Write(QStringLiteral("index.html"), "<P>x</P>"));
        // Opening a document gives an editor for the insertions to go into.
        OpenDocument(m_files.File(QStringLiteral("index.html")));
        QCoreApplication::processEvents();
        ASSERT_TRUE(CurEditor);
        m_text = CurEditor->EditedText;
        // The expected inserted text is the same conversion run directly on the file; the asserts
        // below prove the nested table ended up inside a cell.
        m_table = TableFileToHtml(m_files.File(QStringLiteral("tabela.tbl")));
        ASSERT_TRUE(m_table.contains(QStringLiteral("<TD>") + NL + QStringLiteral("<TABLE BORDER=2>")));
        ASSERT_TRUE(m_table.contains(QStringLiteral("<TD>w1</TD>")));
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
    }

    void InsertFromFileManager(const QString &name)
    {
        FileManagerPanel *panel = m_window.FileManager();
        // Listing the folder and then processing events fills FileList before it is searched.
        ASSERT_TRUE(panel->SetFolder(m_files.Path()));
        QCoreApplication::processEvents();
        const QList<QListWidgetItem *> found = panel->FileList->findItems(name, Qt::MatchExactly);
        // Exactly one match, so the insertion cannot act on a different file.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        panel->FileList->setCurrentItem(found.first());
        QAction *insert = m_window.MenuBar()->Action(QStringLiteral("xhmn_insert"));
        // The insert action must be enabled for the selected file, or triggering it would prove
        // nothing.
        ASSERT_TRUE(insert && insert->isEnabled());
        insert->trigger();
        QCoreApplication::processEvents();
    }

    // Drops a local file on the page, as the window system delivers it.
    void Drop(const QString &name)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(m_files.File(name))});
        QWidget *viewport = m_text->findChild<QAbstractScrollArea *>()->viewport();
        // A point just inside the top left of the viewport, so the drop lands on the page.
        const QPointF at(5, 5);
        // The enter event goes first, as the window system sends it, and the drop follows with the
        // same data and action.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QCoreApplication::processEvents();
    }

    // Declared first, so it is constructed before the window and destroyed after it, covering the
    // window's whole life.
    NoFastInsertList m_noFastInsert;
    Orvan m_window;
    orvtest::TempFolder m_files;
    // Owned by the window; taken in SetUp from the editor of index.html.
    OrvEditor *m_text = nullptr;
    QString m_table;
};

TEST_F(ProgramFileInsertionTest, ATableWithANestedTableGoesInFromTheFileManagerAndByDropAsOneUndoStepEach)
{
    const std::function<void()> ways[] = {
        [this] { InsertFromFileManager(QStringLiteral("tabela.tbl")); },
        [this] { Drop(QStringLiteral("tabela.tbl")); },
    };
    for (const auto &insert : ways) {
        orvtest::Prompts().Reset();
        m_text->SetText(QStringLiteral("<P>x</P>"));
        // Caret at 4, just after "<P>x", so the table lands between "x" and "</P>", as the
        // expected text shows.
        m_text->SetSelStart(4);
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        insert();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Wstawić tabelę tabela")});
        EXPECT_EQ(m_text->Text(), QStringLiteral("<P>x") + m_table + QStringLiteral("</P>"));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

        // One undo restores the text before insertion, proving the whole table went in as one
        // step.
        CurEditor->UNDO().DoUndo(m_text);
        EXPECT_EQ(m_text->Text(), QStringLiteral("<P>x</P>"));
    }
}

TEST_F(ProgramFileInsertionTest, AFileThatIsNoTableFileIsRefusedAndNothingGoesIn)
{
    const std::function<void()> ways[] = {
        [this] { InsertFromFileManager(QStringLiteral("obca.tbl")); },
        [this] { Drop(QStringLiteral("obca.tbl")); },
    };
    for (const auto &insert : ways) {
        orvtest::Prompts().Reset();
        m_text->SetText(QStringLiteral("<P>x</P>"));
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        insert();
        // The insert question, then the refusal; the text is left untouched.
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  (QStringList{QStringLiteral("Wstawić tabelę obca"), QStringLiteral("To nie jest plik tabeli!")}));
        EXPECT_EQ(m_text->Text(), QStringLiteral("<P>x</P>"));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }
}

TEST_F(ProgramFileInsertionTest, AScriptListGoesInAsItsNavigationScriptFromTheFileManagerAndByDrop)
{
    const ScriptList list{QStringLiteral("Wybierz stronę..."), QStringLiteral("Idź"),
                          {{QStringLiteral("Główna"), QStringLiteral("index.html")},
                           {QStringLiteral("Kontakt"), QStringLiteral("kontakt.html")}}};
    ASSERT_TRUE(WriteScriptList(m_files.File(QStringLiteral("skoki.jsl")), list));
    // Content that does not match the script list format, under a .jsl name.
    ASSERT_TRUE(m_files.Write(QStringLiteral("obcy.jsl"), "JAVASCRIPT LIS"));
    const QString script = JavaScriptListText(list);
    ASSERT_TRUE(script.contains(QStringLiteral("<option value=\"kontakt.html\">Kontakt")));

    struct Case
    {
        const char *what;
        QString file;
        int answer;
        QStringList messages;
        QString inserted;
    };
    const std::vector<Case> cases = {
        {"a script list", QStringLiteral("skoki.jsl"), MsgBox::Yes, {QStringLiteral("Wstawić skrypt javy (lista) skoki")},
         script},
        {"declined", QStringLiteral("skoki.jsl"), MsgBox::No, {QStringLiteral("Wstawić skrypt javy (lista) skoki")},
         QString()},
        {"a file that is no script list", QStringLiteral("obcy.jsl"), MsgBox::Yes,
         {QStringLiteral("Wstawić skrypt javy (lista) obcy"), QStringLiteral("Wskazany plik nie zawiera opisu skryptu")},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<void()> ways[] = {
            [&] { InsertFromFileManager(c.file); },
            [&] { Drop(c.file); },
        };
        for (const auto &insert : ways) {
            orvtest::Prompts().Reset();
            m_text->SetText(QStringLiteral("<P>x</P>"));
            m_text->SetSelStart(4);
            orvtest::Prompts().AnswerMessage(c.answer);
            insert();
            EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
            EXPECT_EQ(m_text->Text(), QStringLiteral("<P>x") + c.inserted + QStringLiteral("</P>"));
            // Nothing went in, so there is no caret or undo to check.
            if (c.inserted.isEmpty())
                continue;
            // The caret ends just after the inserted script: 4 plus the script's length.
            EXPECT_EQ(m_text->SelStart(), 4 + c.inserted.size());
            CurEditor->UNDO().DoUndo(m_text);
            EXPECT_EQ(m_text->Text(), QStringLiteral("<P>x</P>"));
        }
    }
}

} // namespace
