// The page "&Szybkie" of the started program: the fast-insert list loaded at start, files dropped
// on a document or inserted from the file manager counted into it, and a double click on an
// entry inserting that file.

#include "core/SharedState.h"
#include "editor/FileInsertion.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/panels/FastInsertPage.h"
#include "mainwindow/panels/PanelsLeftPanel.h"

#include "PictureBytes.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A record of the list file, built by hand for an ASCII path.
QByteArray FastInsertPanelRecord(const QString &path, int count)
{
    QByteArray bytes = path.toLatin1();
    bytes.append(128 - bytes.size(), ' ');
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((count >> shift) & 0xFF));
    return bytes;
}

class FastInsertPanelTest : public orvtest::StartedProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<P></P>"));
        ASSERT_TRUE(site.Write(QStringLiteral("img/logo.gif"), orvtest::Gif(20, 10)));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), "<P>s</P>"));
        ASSERT_TRUE(site.Write(QStringLiteral("img/foto.gif"), orvtest::Gif(4, 3)));
        ASSERT_TRUE(folders.program.Write(QStringLiteral("Listy/FastIns.Lst"),
                                          FastInsertPanelRecord(site.File(QStringLiteral("strona.html")), 2)
                                              + FastInsertPanelRecord(site.File(QStringLiteral("zniknal.gif")), 40)
                                              + FastInsertPanelRecord(site.File(QStringLiteral("img/logo.gif")), 5)));
        StartProgram();
        OpenDocument(site.File(QStringLiteral("index.html")));
        QCoreApplication::processEvents();
        TakeEditor();
        list = window->Menadzerplikow->FastInsertList;
    }

    QStringList Entries() const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    QByteArray ListFile() const { return folders.program.Read(QStringLiteral("Listy/FastIns.Lst")); }

    void Drop(const QString &path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QWidget *viewport = editor->EditedText->findChild<QAbstractScrollArea *>()->viewport();
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QCoreApplication::processEvents();
    }

    void DoubleClick(const QString &entry)
    {
        const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list->scrollToItem(found.first());
        const QPoint at = list->visualItemRect(found.first()).center();
        QWidget *viewport = list->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
        QCoreApplication::processEvents();
    }

    orvtest::TempFolder site;
    QListWidget *list = nullptr;
};

// At start the list shows the files that exist, most used first, the first one selected; the
// page counts every insertion of the program.
TEST_F(FastInsertPanelTest, TheListIsLoadedAtStart)
{
    EXPECT_EQ(Entries(), (QStringList{"005.logo.gif", "002.strona.html"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(&FastInsertCounterInForce(), window->Menadzerplikow->FastInsert);
}

// A file dropped on the document and one inserted with the file manager's "&Wstaw" are counted:
// a new file gets its entry at the end, a listed one its new count and the list its order.
TEST_F(FastInsertPanelTest, DroppedAndFileManagerInsertedFilesAreCounted)
{
    const QString foto = site.File(QStringLiteral("img/foto.gif"));
    editor->EditedText->SetText(QString());
    Drop(foto);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<IMG SRC=\"img/foto.gif\" WIDTH=4 HEIGHT=3 ALT=\"foto.gif %1 B\">")
                                              .arg(orvtest::Gif(4, 3).size()));
    EXPECT_EQ(Entries(), (QStringList{"005.logo.gif", "002.strona.html", "001.foto.gif"}));

    FileManagerPanel *files = window->FileManager();
    ASSERT_TRUE(files->SetFolder(site.Path()));
    QCoreApplication::processEvents();
    const QList<QListWidgetItem *> found = files->FileList->findItems(QStringLiteral("strona.html"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    files->FileList->setCurrentItem(found.first());
    QAction *insert = window->MenuBar()->Action(QStringLiteral("xhmn_insert"));
    ASSERT_TRUE(insert && insert->isEnabled());
    insert->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(editor->EditedText->Text().endsWith(QStringLiteral("<A HREF=\"strona.html\"></A>")))
        << editor->EditedText->Text().toStdString();
    EXPECT_EQ(Entries(), (QStringList{"005.logo.gif", "003.strona.html", "001.foto.gif"}));
    EXPECT_EQ(ListFile(), FastInsertPanelRecord(site.File(QStringLiteral("strona.html")), 3)
                              + FastInsertPanelRecord(site.File(QStringLiteral("zniknal.gif")), 40)
                              + FastInsertPanelRecord(site.File(QStringLiteral("img/logo.gif")), 5)
                              + FastInsertPanelRecord(foto, 1));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// A double click on an entry inserts its file into the active document and counts it once.
TEST_F(FastInsertPanelTest, ADoubleClickInsertsTheChosenEntry)
{
    editor->EditedText->SetText(QString());
    DoubleClick(QStringLiteral("002.strona.html"));

    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<A HREF=\"strona.html\"></A>"));
    EXPECT_EQ(Entries(), (QStringList{"005.logo.gif", "003.strona.html"}));
    EXPECT_EQ(ListFile(), FastInsertPanelRecord(site.File(QStringLiteral("strona.html")), 3)
                              + FastInsertPanelRecord(site.File(QStringLiteral("zniknal.gif")), 40)
                              + FastInsertPanelRecord(site.File(QStringLiteral("img/logo.gif")), 5));
}

} // namespace
