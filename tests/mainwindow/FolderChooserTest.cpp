// The target-folder chooser, driven offscreen through its controls on a temporary folder tree.

#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/filemanager/FolderChooser.h"

#include "core/SharedState.h"
#include "editor/UserPrompts.h"
#include "platform/Prompts.h"

#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// The entry of the folder list that stands for `path`.
QTreeWidgetItem *Entry(QTreeWidget *list, const QString &path)
{
    // Walks every entry of the list depth-first, nested ones included, and returns the first whose
    // path equals `path` exactly, so callers pass the cleaned form that `Root()` gives; it returns
    // nullptr when none matches, which the tests use to tell whether a folder is listed.
    for (QTreeWidgetItemIterator it(list); *it; ++it)
        if (FolderList::EntryPath(*it) == path)
            return *it;
    return nullptr;
}

// Sends a single KeyPress, with no release, straight to the widget; the handler has run by the
// time `sendEvent` returns, so a test can check the result on the next line.
void PressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class FolderChooserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One `mkpath` makes both "alfa" and its sub-folder, whose name is not plain ASCII, so
        // paths with such characters are exercised as well.
        QDir(m_tree.Path()).mkpath(QStringLiteral("alfa/głęboki"));
        QDir(m_tree.Path()).mkpath(QStringLiteral("beta"));
        // The current folder is program-wide and the chooser opens in it, so it is saved and
        // pointed at the tree here, and TearDown puts the old value back for the tests that
        // follow.
        m_oldFolder = CurrentFolder();
        SetCurrentFolder(Root());
        // `DialogValue` is the shared place where the chooser leaves its answer; clearing it keeps
        // a value from another test from satisfying an expectation here.
        DialogValue.clear();
    }
    void TearDown() override
    {
        SetCurrentFolder(m_oldFolder);
        // Uninstalls the form that one test installs, so `AskForFolder` goes back to returning an
        // empty string in later tests.
        SetFolderChooser(nullptr);
        DialogValue.clear();
    }
    QString Root() const { return QDir::cleanPath(m_tree.Path()); }

    orvtest::TempFolder m_tree;
    QString m_oldFolder;
    // The steps close the chooser themselves: one left open is a failure.
    const orvtest::StepsCloseDialogs m_stepsClose;
};

TEST_F(FolderChooserTest, TheFormAndItsStart)
{
    FolderChooserDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wybierz katalog docelowy"));
    EXPECT_EQ(dialog.Command3->text(), QStringLiteral("Utwórz"));
    EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
    EXPECT_EQ(dialog.Dir1->Path(), Root());
    EXPECT_EQ(dialog.Drive(), FileManagerPanel::DriveOf(Root()));
    EXPECT_NE(Entry(dialog.Dir1, Root() + QStringLiteral("/alfa")), nullptr);
    EXPECT_NE(Entry(dialog.Dir1, Root() + QStringLiteral("/beta")), nullptr);

    // Ok at once: the program's current folder, without a final "/".
    DialogValue = QStringLiteral("stale");
    // "stale" was set beforehand so that the next check can only pass if Ok really overwrote
    // `DialogValue`.
    dialog.Command2->click();
    EXPECT_EQ(DialogValue, Root());
}

TEST_F(FolderChooserTest, OkReturnsTheOpenFolderNotOneOnlySelected)
{
    FolderChooserDialog dialog;
    dialog.show();
    // Opening "alfa" (Enter on its entry) moves the list into it.
    QTreeWidgetItem *alfa = Entry(dialog.Dir1, Root() + QStringLiteral("/alfa"));
    ASSERT_NE(alfa, nullptr);
    dialog.Dir1->setCurrentItem(alfa);
    dialog.Dir1->setFocus();
    PressKey(dialog.Dir1, Qt::Key_Return);
    EXPECT_EQ(dialog.Dir1->Path(), Root() + QStringLiteral("/alfa"));
    // A single selection of its sub-folder changes nothing.
    QTreeWidgetItem *deep = Entry(dialog.Dir1, Root() + QStringLiteral("/alfa/głęboki"));
    ASSERT_NE(deep, nullptr);
    dialog.Dir1->setCurrentItem(deep);
    // The list is now inside "alfa" with "głęboki" only current; Ok must still answer with the
    // open folder.
    dialog.Command2->click();
    EXPECT_EQ(DialogValue, Root() + QStringLiteral("/alfa"));
}

TEST_F(FolderChooserTest, ThroughThePortCancelEscAndTheCloseBoxGiveNothing)
{
    // Until the form is installed nothing is chosen.
    DialogValue = QStringLiteral("stale");
    // "stale" stays in `DialogValue`; with no chooser installed, `AskForFolder` returns an empty
    // string.
    EXPECT_EQ(AskForFolder(), QString());

    SetFolderChooser(&TargetFolderChooser());
    // `WhenShown` runs the steps once the modal chooser appears; `AskForFolder` blocks until they
    // close it, and then its return value is checked.
    orvtest::WhenShown<FolderChooserDialog>([this](FolderChooserDialog &dialog) {
        dialog.Dir1->SetPath(Root() + QStringLiteral("/beta"));
        dialog.Command2->click();
    });
    EXPECT_EQ(AskForFolder(), Root() + QStringLiteral("/beta"));

    // Three ways to leave without Ok. Each pass first moves to "alfa" so that a leaked answer
    // would show up as a non-empty result.
    const std::vector<std::function<void(FolderChooserDialog *)>> cancels{
        [](FolderChooserDialog *dialog) { dialog->Command1->click(); },
        [](FolderChooserDialog *dialog) { PressKey(dialog, Qt::Key_Escape); },
        [](FolderChooserDialog *dialog) { dialog->close(); },
    };
    for (const auto &cancel : cancels) {
        orvtest::WhenShown<FolderChooserDialog>([this, cancel](FolderChooserDialog &dialog) {
            dialog.Dir1->SetPath(Root() + QStringLiteral("/alfa"));
            cancel(&dialog);
        });
        EXPECT_EQ(AskForFolder(), QString());
        EXPECT_EQ(DialogValue, QString());
    }
}

TEST_F(FolderChooserTest, CreatesAFolderInTheOpenOneAndStaysThere)
{
    FolderChooserDialog dialog;
    auto &prompts = orvtest::Prompts();

    // The answer is queued for the next input prompt, which the Create button opens to ask for the
    // folder name.
    prompts.AnswerInput(QStringLiteral("nowy"));
    dialog.Command3->click();
    EXPECT_TRUE(QFileInfo(Root() + QStringLiteral("/nowy")).isDir());
    EXPECT_EQ(dialog.Dir1->Path(), Root());
    EXPECT_NE(Entry(dialog.Dir1, Root() + QStringLiteral("/nowy")), nullptr);
    ASSERT_FALSE(prompts.Calls().isEmpty());
    EXPECT_EQ(prompts.Calls().back().text, QStringLiteral("Podaj nazwę katalogu do utworzenia"));
    EXPECT_TRUE(prompts.Messages().isEmpty());

    // Cancelled or empty: nothing made, nothing said.
    prompts.AnswerInput(std::nullopt);
    dialog.Command3->click();
    prompts.AnswerInput(QString());
    dialog.Command3->click();
    EXPECT_TRUE(prompts.Messages().isEmpty());
    // Three folders remain: alfa, beta and nowy. The cancelled prompt and the empty name created
    // nothing.
    EXPECT_EQ(QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);

    // A folder that exists already, or a name that leaves the open folder.
    for (const QString &name : {QStringLiteral("beta"), QStringLiteral("../poza"), QStringLiteral("a/b")}) {
        prompts.Reset();
        // Each bad name raises an error box; its Ok answer is queued first so the modal box can
        // return.
        prompts.AnswerMessage(MsgBox::Ok);
        prompts.AnswerInput(name);
        dialog.Command3->click();
        EXPECT_EQ(prompts.Messages(), QStringList{QStringLiteral("Błąd podczas tworzenia katalogu")})
            << name.toStdString();
    }
    // "../poza" would land beside the tree and "a/b" would create "a" inside it; neither may exist
    // after the refusals.
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/../poza")));
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/a")));
    EXPECT_EQ(dialog.Dir1->Path(), Root());
}

} // namespace
