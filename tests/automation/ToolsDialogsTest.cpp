/*
 * Tests for the tools dialog and its add/edit dialog. Each test opens the dialogs as modal windows
 * and acts on them through handlers that are registered before the click that shows them. The
 * fixture keeps a temporary program folder with a "Shell" subfolder that holds one CRLF-separated
 * ".shl" file per tool. It also installs a fake program starter, so a run is recorded instead of
 * started. The tests check the files written, the shortcut tables on disk, the prompts shown and
 * the file filters of the browse dialog.
 */
#include "automation/ToolsDialogs.h"

#include "automation/ExecutableFilter.h"
#include "automation/ShortcutTables.h"
#include "core/SharedState.h"
#include "platform/ProgramStarter.h"

#include "EditorWindowFixture.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace orv;
using orvtest::DriveModal;
using orvtest::U;
using orvtest::WhenShown;

namespace toolsdialogstest {

// Records each start as one string, "program|arg1|arg2…", and returns a fixed process id of 7. The
// third argument is ignored.
class Starter final : public ProgramStarter
{
public:
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &) override
    {
        starts << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return 7;
    }

    QStringList starts;
};

// The names the dialog's file list shows for `folder`, once the file-system model has read it.
QStringList ShownNames(QFileDialog &dialog, const QString &folder, int entries)
{
    // The dialog's list shows the proxy's rows, which come from the file-system model behind it.
    // Both are needed: names are read through the proxy so that the active name filter applies.
    auto *filter = qobject_cast<QSortFilterProxyModel *>(dialog.proxyModel());
    auto *files = filter ? qobject_cast<QFileSystemModel *>(filter->sourceModel()) : nullptr;
    // Returns a marker that can never match an expected list, so a missing model fails the
    // comparison visibly instead of crashing.
    if (!files)
        return {QStringLiteral("<no file model>")};
    const QModelIndex source = files->index(folder);
    // The file-system model reads folders in the background, so events are pumped in 20 ms slices
    // until the source folder has `entries` rows or 10 s have passed. On timeout the test compares
    // whatever was loaded.
    QDeadlineTimer deadline(10000);
    while (files->rowCount(source) < entries && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Rows are counted under the proxy index. Rows rejected by the filter are not counted, even
    // though the source already holds them.
    const QModelIndex shown = filter->mapFromSource(source);
    QStringList names;
    for (int row = 0; row < filter->rowCount(shown); ++row)
        names << filter->index(row, 0, shown).data().toString();
    // Sorted, so the expectations do not depend on the order the model loads entries in.
    names.sort();
    return names;
}

} // namespace toolsdialogstest

class ToolsDialogsTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // Points the program folder at the temporary folder so the dialogs read and write tool
        // files and shortcut tables there.
        ProgramDir = m_program.Path();
        ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("Shell")));
        // Installed after the base setup so every run in a test reaches `starter`. TearDown
        // removes it before the base teardown, while `starter` is still alive.
        Port<ProgramStarter>::Install(&starter);
    }

    void TearDown() override
    {
        Port<ProgramStarter>::Install(nullptr);
        DocumentFilesTest::TearDown();
    }

    void WriteTool(const QString &name, const QByteArray &command, const QByteArray &parameters)
    {
        // The name is stored as Latin-1, so "Mój Tidy" becomes the bytes "M\xF3j Tidy", the same
        // as in the file the dialog itself writes.
        ASSERT_TRUE(m_program.Write(QStringLiteral("Shell/") + name + QStringLiteral(".shl"),
                                    "\r\n[Shell]\r\nName=" + name.toLatin1() + "\r\nCommand=" + command
                                        + "\r\nParameters=" + parameters + "\r\n"));
    }
    QByteArray ToolBytes(const QString &name) const
    {
        return orvtest::FileBytes(m_program.File(QStringLiteral("Shell/") + name + QStringLiteral(".shl")));
    }
    QStringList ShellFiles() const
    {
        // Hidden files are listed too, so a stray file left by the dialog would show up. The sort
        // is case-sensitive: "Beta.shl" comes before "alfa.shl" because 'B' (0x42) is below 'a'
        // (0x61).
        QStringList files = QDir(m_program.File(QStringLiteral("Shell"))).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        return files;
    }
    static ShortcutRecord Binding(int shift, int keyCode, ShortcutKind kind, const char *name)
    {
        return {.Shift = quint8(shift), .KeyCode = qint16(keyCode), .Kind = quint8(kind),
                .Name = QString::fromUtf8(name)};
    }
    // The bytes in the shortcut tables at the place of `record`.
    QByteArray StoredBinding(const ShortcutRecord &record) const
    {
        // Each shift state has its own table file, and each key code has a fixed-size slot in it.
        // For shift 2, key 116 that is "2ShortCuts.def" at offset 116 * Size.
        return m_program.Read(QString::number(record.Shift) + QStringLiteral("ShortCuts.def"))
            .mid(record.KeyCode * ShortcutRecord::Size, ShortcutRecord::Size);
    }
    // Shows "Narzędzia" from the menu and drives it.
    bool DriveTools(const std::function<void(Tools &)> &drive)
    {
        // Opens the dialog the way the menu does and runs `drive` while it is modal. The result
        // tells whether the dialog was shown and closed.
        return DriveModal<Tools>([] { mn_tools_Click(); }, drive);
    }

    orvtest::StepsCloseDialogs closedBySteps;
    orvtest::TempFolder m_program;
    toolsdialogstest::Starter starter;
};

TEST_F(ToolsDialogsTest, TheDialogsShowTheirCaptionsAndHelp)
{
    // The two names differ in case, so the list order, "alfa" before "Beta", can be compared with
    // the case-sensitive file order.
    WriteTool(QStringLiteral("Beta"), "b", "");
    WriteTool(QStringLiteral("alfa"), "a", "");
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        EXPECT_EQ(tools.windowTitle(), U("Narzędzia"));
        QStringList captions;
        // The buttons in order are run, add, edit, delete and cancel. Command6 carries only a help
        // context.
        for (QPushButton *button : {tools.Command2, tools.Command5, tools.Command4, tools.Command3, tools.Command1})
            captions << button->text();
        EXPECT_EQ(captions, QStringList({U("U&ruchom"), U("&Dodaj..."), U("&Edytuj..."), U("&Usuń"), U("&Anuluj")}));
        EXPECT_EQ(tools.Command6->property("helpContext").toInt(), 7017);
        // The list ignores case when it sorts, unlike ShellFiles below, and the first tool is
        // selected on open.
        EXPECT_EQ(orvtest::ListItems(tools.Lista), QStringList({QStringLiteral("alfa"), QStringLiteral("Beta")}));
        EXPECT_EQ(tools.Lista->currentRow(), 0);
        WhenShown<Tools_Add>([](Tools_Add &add) {
            EXPECT_EQ(add.windowTitle(), U("Narzędzia - dodaj"));
            EXPECT_EQ(add.Label1->text(), U("Nazwa narzędzia"));
            EXPECT_EQ(add.Label2->text(), U("Polecenie/plik"));
            EXPECT_EQ(add.Label3->text(), U("Parametry"));
            EXPECT_EQ(add.Command2->text(), U("&Ok"));
            EXPECT_EQ(add.Command1->text(), U("&Anuluj"));
            EXPECT_EQ(add.Command3->property("helpContext").toInt(), 7017);
            // Cancelling the add dialog must not create a tool file, which the last check
            // confirms.
            add.Command1->click();
        });
        tools.Command5->click();
        tools.Command1->click();
    }));
    EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("Beta.shl"), QStringLiteral("alfa.shl")}));
}

TEST_F(ToolsDialogsTest, AddWritesTheToolFileAndListsIt)
{
    WriteTool(QStringLiteral("Inne"), "x", "");
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        WhenShown<Tools_Add>([](Tools_Add &add) {
            EXPECT_TRUE(add.ToolName->isEnabled());
            EXPECT_EQ(add.ToolName->text(), QString());
            orvtest::TypeKeys(add.ToolName, U("Mój Tidy"));
            orvtest::TypeKeys(add.ToolCommand, QStringLiteral("/usr/bin/tidy"));
            // The parameters are stored as typed, with their quotes and placeholder left
            // unexpanded.
            orvtest::TypeKeys(add.ToolsParam, QStringLiteral("-m \"%dfilenamee%\""));
            add.Command2->click();
        });
        tools.Command5->click();
        // The new tool is listed at once, in sorted place, without reopening the dialog.
        EXPECT_EQ(orvtest::ListItems(tools.Lista), QStringList({QStringLiteral("Inne"), U("Mój Tidy")}));
        // Right after an edit, "&Dodaj..." opens an empty dialog again.
        WhenShown<Tools_Add>([](Tools_Add &add) { add.Command1->click(); });
        tools.Command4->click();
        WhenShown<Tools_Add>([](Tools_Add &add) {
            EXPECT_EQ(add.ToolName->text(), QString());
            EXPECT_EQ(add.ToolCommand->text(), QString());
            // The name field is enabled again, although the edit just before disabled it.
            EXPECT_TRUE(add.ToolName->isEnabled());
            add.Command1->click();
        });
        tools.Command5->click();
        tools.Command1->click();
    }));
    EXPECT_EQ(ToolBytes(U("Mój Tidy")),
              QByteArray("\r\n[Shell]\r\nName=M\xF3j Tidy\r\nCommand=/usr/bin/tidy\r\nParameters=-m \"%dfilenamee%\"\r\n"));
    // A successful add shows no message box.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

TEST_F(ToolsDialogsTest, EditChangesCommandAndParametersButNotTheName)
{
    WriteTool(QStringLiteral("Tidy"), "/usr/bin/tidy", "%dfilenamee%");
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        // The edit button works on the selected row, so the tool is selected first.
        orvtest::ClickListItem(tools.Lista, QStringLiteral("Tidy"));
        WhenShown<Tools_Add>([](Tools_Add &add) {
            EXPECT_EQ(add.ToolName->text(), QStringLiteral("Tidy"));
            // The name cannot be changed on edit, because it is the file's name.
            EXPECT_FALSE(add.ToolName->isEnabled());
            EXPECT_EQ(add.ToolCommand->text(), QStringLiteral("/usr/bin/tidy"));
            EXPECT_EQ(add.ToolsParam->text(), QStringLiteral("%dfilenamee%"));
            add.ToolCommand->clear();
            orvtest::TypeKeys(add.ToolCommand, QStringLiteral("/opt/tidy5"));
            // Typing appends to the loaded parameters: "%dfilenamee%" + " -q" gives "%dfilenamee%
            // -q" in the file.
            orvtest::TypeKeys(add.ToolsParam, QStringLiteral(" -q"));
            add.Command2->click();
        });
        tools.Command4->click();
        tools.Command1->click();
    }));
    EXPECT_EQ(ToolBytes(QStringLiteral("Tidy")),
              QByteArray("\r\n[Shell]\r\nName=Tidy\r\nCommand=/opt/tidy5\r\nParameters=%dfilenamee% -q\r\n"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

TEST_F(ToolsDialogsTest, DeleteAsksFirstAndRemovesOnlyOnYes)
{
    WriteTool(QStringLiteral("Alfa"), "a", "");
    WriteTool(QStringLiteral("Beta"), "b", "");
    // Beta's two keys, and keys of Alfa and of a macro of the same name, which stay.
    const QList<ShortcutRecord> betaKeys {Binding(2, 116, ShortcutKind::ExternalTool, "beta"),
                                          Binding(1, 66, ShortcutKind::ExternalTool, "beta")};
    const QList<ShortcutRecord> otherKeys {Binding(4, 65, ShortcutKind::ExternalTool, "alfa"),
                                           Binding(0, 120, ShortcutKind::Macro, "beta")};
    for (const ShortcutRecord &record : betaKeys + otherKeys)
        WriteShortcutRecord(record);

    // Queued answers are taken in order: the first delete gets No, the second gets Yes.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    ASSERT_TRUE(DriveTools([&](Tools &tools) {
        orvtest::ClickListItem(tools.Lista, QStringLiteral("Beta"));
        tools.Command3->click();
        // No: the tool and its keys stay.
        EXPECT_EQ(orvtest::ListItems(tools.Lista), QStringList({QStringLiteral("Alfa"), QStringLiteral("Beta")}));
        EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("Alfa.shl"), QStringLiteral("Beta.shl")}));
        for (const ShortcutRecord &record : betaKeys + otherKeys)
            EXPECT_EQ(StoredBinding(record), record.ToBytes()) << record.Shift << " " << record.KeyCode;
        // Same selection, second prompt, answered Yes.
        tools.Command3->click();
        EXPECT_EQ(orvtest::ListItems(tools.Lista), QStringList({QStringLiteral("Alfa")}));
        // The dialog stays open after a delete.
        EXPECT_TRUE(tools.isVisible());
        tools.Command1->click();
    }));
    EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("Alfa.shl")}));
    // Yes: the tool's keys are free again, in their places; the other keys are kept.
    for (const ShortcutRecord &record : betaKeys)
        EXPECT_EQ(StoredBinding(record), Binding(record.Shift, record.KeyCode, ShortcutKind::Free, "").ToBytes())
            << record.Shift << " " << record.KeyCode;
    for (const ShortcutRecord &record : otherKeys)
        EXPECT_EQ(StoredBinding(record), record.ToBytes()) << record.Shift << " " << record.KeyCode;
    const auto &calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 2);
    for (const auto &call : calls) {
        // Both prompts are identical; the answer alone decides what happens.
        EXPECT_EQ(call.text, U("Usunąć narzędzie Beta ?"));
        EXPECT_EQ(call.title, U("Narzędzia"));
        EXPECT_EQ(call.style, MsgBox::YesNo | MsgBox::Exclamation);
    }
}

// Keys find their tool without regard to letter case: while another tool file answers to the
// name, the keys still start that tool and stay.
TEST_F(ToolsDialogsTest, DeletingAToolKeepsTheKeysAnotherToolOfTheNameAnswers)
{
    WriteTool(QStringLiteral("Beta"), "b", "");
    WriteTool(QStringLiteral("BETA"), "B", "");
    const ShortcutRecord key = Binding(2, 116, ShortcutKind::ExternalTool, "beta");
    WriteShortcutRecord(key);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        orvtest::ClickListItem(tools.Lista, QStringLiteral("Beta"));
        tools.Command3->click();
        tools.Command1->click();
    }));
    // Only the selected file goes; "BETA.shl" still matches "beta", so the key in StoredBinding
    // stays as written.
    EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("BETA.shl")}));
    EXPECT_EQ(StoredBinding(key), key.ToBytes());
}

TEST_F(ToolsDialogsTest, ButtonsDoNothingWithoutASelectedTool)
{
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        // No tool files were written, so nothing is selected.
        EXPECT_EQ(tools.Lista->count(), 0);
        for (QPushButton *button : {tools.Command2, tools.Command4, tools.Command3})
            button->click();
        EXPECT_TRUE(tools.isVisible());
        tools.Command1->click();
    }));
    // None of the three buttons started a program or asked anything.
    EXPECT_TRUE(starter.starts.isEmpty());
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 0);
}

TEST_F(ToolsDialogsTest, RunStartsTheSelectedToolAndCloses)
{
    WriteTool(QStringLiteral("Alfa"), "a", "%filenamee%");
    WriteTool(QStringLiteral("Beta"), "b", "%dfilenamee%");
    // Opens an editor window on this file, whose name fills the "%dfilenamee%" placeholder.
    WindowWith(QString(), QStringLiteral("/strony/a b.html"));
    ASSERT_TRUE(DriveTools([](Tools &tools) {
        orvtest::ClickListItem(tools.Lista, QStringLiteral("Beta"));
        tools.Command2->click();
        // A run closes the dialog.
        EXPECT_FALSE(tools.isVisible());
    }));
    // Only the selected tool ran. The file name with its space is one argument: "b", then
    // "/strony/a b.html".
    EXPECT_EQ(starter.starts, QStringList({QStringLiteral("b|/strony/a b.html")}));
}

TEST_F(ToolsDialogsTest, RefusedNamesKeepTheDialogOpenWithItsInput)
{
    WriteTool(QStringLiteral("Tidy"), "t", "");
    struct Case
    {
        const char *name;
        const char *message;
    };
    const Case cases[] = {
        {"", "Brak nazwy narzędzia"},
        {"../poza", "Nazwa zawiera niedozwolone znaki."},
        {"a/b", "Nazwa zawiera niedozwolone znaki."},
        {"..", "Nazwa zawiera niedozwolone znaki."},
        {"Tidy", "Narzędzie o podanej nazwie jest już zdefiniowane"},
        // Key bindings find tools without regard to case: this would be the same tool to them.
        {"TIDY", "Narzędzie o podanej nazwie jest już zdefiniowane"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so only that case's message is compared.
        orvtest::Prompts().Reset();
        ASSERT_TRUE(DriveTools([&c](Tools &tools) {
            WhenShown<Tools_Add>([&c](Tools_Add &add) {
                orvtest::TypeKeys(add.ToolName, U(c.name));
                orvtest::TypeKeys(add.ToolCommand, QStringLiteral("/bin/prog"));
                add.Command2->click();
                // After the refusal message, Ok leaves the dialog open and keeps what was typed,
                // so the user can correct it.
                EXPECT_TRUE(add.isVisible());
                EXPECT_EQ(add.ToolName->text(), U(c.name));
                EXPECT_EQ(add.ToolCommand->text(), QStringLiteral("/bin/prog"));
                add.Command1->click();
            });
            tools.Command5->click();
            tools.Command1->click();
        }));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U(c.message)}));
        EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("Tidy.shl")}));
        // A refused name never touches the existing tool file.
        EXPECT_EQ(ToolBytes(QStringLiteral("Tidy")), QByteArray("\r\n[Shell]\r\nName=Tidy\r\nCommand=t\r\nParameters=\r\n"));
    }
    // "Shell/" + "../poza" + ".shl" would land in the program folder itself, so the check looks
    // there.
    EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("poza.shl"))));
}

TEST_F(ToolsDialogsTest, BrowseFillsTheCommandAndCancelLeavesIt)
{
    orvtest::TempFolder programs;
    ASSERT_TRUE(programs.Write(QStringLiteral("uruchom"), "#!/bin/sh\n"));
    ASSERT_TRUE(QFile::setPermissions(programs.File(QStringLiteral("uruchom")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString chosen = programs.File(QStringLiteral("uruchom"));
    ASSERT_TRUE(DriveTools([&](Tools &tools) {
        WhenShown<Tools_Add>([&](Tools_Add &add) {
            orvtest::TypeKeys(add.ToolsParam, QStringLiteral("%dfilenamee%"));
            // The command names a file that does not exist; the browse dialog still opens in its
            // folder.
            add.ToolCommand->setText(programs.File(QStringLiteral("stare")));
            WhenShown<QFileDialog>([&](QFileDialog &dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Polecenie"));
                // Canonical paths are compared because the temporary folder's path may pass
                // through symbolic links.
                EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(programs.Path()).canonicalPath());
                dialog.reject();
            });
            // The first toolbar action is the browse button.
            add.Toolbar1->actions().first()->trigger();
            // Rejecting the browse dialog keeps the old command.
            EXPECT_EQ(add.ToolCommand->text(), programs.File(QStringLiteral("stare")));
            WhenShown<QFileDialog>([&](QFileDialog &dialog) {
                dialog.selectFile(chosen);
                static_cast<QDialog &>(dialog).accept();
            });
            add.Toolbar1->actions().first()->trigger();
            // Canonical paths again, since the dialog may return a non-canonical form of the same
            // file.
            EXPECT_EQ(QFileInfo(add.ToolCommand->text()).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
            // The browse button never touches the parameters.
            EXPECT_EQ(add.ToolsParam->text(), QStringLiteral("%dfilenamee%"));
            add.Command1->click();
        });
        tools.Command5->click();
        tools.Command1->click();
    }));
}

TEST_F(ToolsDialogsTest, TheFirstFilterShowsFoldersAndRunnableFilesOnly)
{
    orvtest::TempFolder fixture;
    // With no execute bit set for anyone, a file counts as not runnable for any user.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions runnable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    struct Entry
    {
        const char *name;
        QFile::Permissions permissions;
    };
    // Only the bits count: a name that looks like a program may not be one.
    const Entry files[] = {
        {"skrypt.sh", runnable}, {"program", runnable}, {"tekst.txt", readable},
        {"nie.exe", readable},   {"dane", readable},
    };
    for (const Entry &file : files) {
        // Each file gets its permissions right after it is written, before the dialog reads the
        // folder.
        ASSERT_TRUE(fixture.Write(QString::fromLatin1(file.name), "x"));
        ASSERT_TRUE(QFile::setPermissions(fixture.File(QString::fromLatin1(file.name)), file.permissions));
    }
    ASSERT_TRUE(QDir(fixture.Path()).mkdir(QStringLiteral("katalog")));
    const QString folder = QDir(fixture.Path()).canonicalPath();

    // The dialog is built directly, not through Tools_Add, so its filters can be read without a
    // modal loop.
    std::unique_ptr<QFileDialog> dialog(NewToolCommandDialog(nullptr, folder));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Polecenie"));
    // Without the non-native dialog, the "fileTypeCombo" child looked up below would not exist.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    dialog->show();
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    QStringList labels;
    for (int i = 0; i < types->count(); ++i)
        labels << types->itemText(i);
    EXPECT_EQ(labels, QStringList({QStringLiteral("Pliki wykonywalne"), QStringLiteral("Wszystkiepliki")}));
    // The second filter's text begins with its label and a space, after which its pattern follows.
    EXPECT_EQ(dialog->nameFilters().value(1).left(15), QStringLiteral("Wszystkiepliki "));
    // Six entries is five files plus "katalog". The executable filter keeps folders and files with
    // execute bits, whatever their names: "program" stays and "nie.exe" goes.
    EXPECT_EQ(toolsdialogstest::ShownNames(*dialog, folder, 6),
              QStringList({QStringLiteral("katalog"), QStringLiteral("program"), QStringLiteral("skrypt.sh")}));

    orvtest::PickComboEntry(types, QStringLiteral("Wszystkiepliki"));
    EXPECT_EQ(toolsdialogstest::ShownNames(*dialog, folder, 6),
              QStringList({QStringLiteral("dane"), QStringLiteral("katalog"), QStringLiteral("nie.exe"),
                           QStringLiteral("program"), QStringLiteral("skrypt.sh"), QStringLiteral("tekst.txt")}));
    // Switching back hides the non-runnable files again, so the filter is not a one-time setting.
    orvtest::PickComboEntry(types, QStringLiteral("Pliki wykonywalne"));
    EXPECT_EQ(toolsdialogstest::ShownNames(*dialog, folder, 6),
              QStringList({QStringLiteral("katalog"), QStringLiteral("program"), QStringLiteral("skrypt.sh")}));
    dialog->hide();
}
