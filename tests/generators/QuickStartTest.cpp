/*
 * Tests the quick-start command, which writes an HTML page skeleton into the active editor from a
 * dialog offering document types and a title. The dialog's types come from Listy/DocType.lst in a
 * temporary program folder, and the character set comes from an ini. Each run builds a fresh
 * CommandRegistry, calls the command's menu handler and drives the modal dialog through
 * DriveModal. Skeleton mirrors the exact CR LF layout expected in the editor, and DocTypes reads
 * the list back to see which types were remembered. Further tests cover undo granularity,
 * insertion in front of existing text, the optional BODY dialog (through BodyDialogWatch) and the
 * toolbar route.
 */
#include "generators/QuickStart.h"
#include "generators/QuickStartDialog.h"
#include "generators/GeneratorCommands.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Port.h"
#include "tags/BodyDialog.h"
#include "tags/TagToolbars.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace orv;

namespace {

// The last line of the shipped list, which is the type preselected on a first open.
const QString Transitional = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");

QString Generator()
{
    // Built from VersionText() so the expected text follows the running build rather than a fixed
    // number.
    return QStringLiteral(" <META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta Version") + VersionText() +
           QStringLiteral("\">\r\n");
}

// The page the skeleton makes in an empty document, with the character set "ISO-8859-2".
QString Skeleton(const QString &docType, const QString &title, const QString &charSet = QStringLiteral("ISO-8859-2"))
{
    // Layout the command must reproduce exactly: the doctype, then HTML and HEAD, the Content-Type
    // META before the Generator META (both indented by one space), a TITLE indented by two, and an
    // empty line between the BODY tags, all with CR LF line ends.
    return docType + QStringLiteral("\r\n<HTML>\r\n<HEAD>\r\n") +
           QStringLiteral(" <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=") + charSet +
           QStringLiteral("\">\r\n") + Generator() + QStringLiteral("  <TITLE>") + title +
           QStringLiteral("</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>");
}

// Watches for the BODY dialog while a command runs and closes it; counts how often it came.
class BodyDialogWatch
{
public:
    // The BODY dialog runs its own modal loop, where test code cannot run. This repeating timer
    // fires inside that loop, counts the dialog and rejects it so the loop ends.
    BodyDialogWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Only an active modal BodyDialog is touched; the quick-start dialog itself is left
            // alone.
            if (auto *dialog = qobject_cast<BodyDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    // How many times a BODY dialog was seen and closed.
    int shown = 0;

private:
    // The timer lives as long as the watch, so each watch counts only what happens during its own
    // lifetime.
    QTimer m_timer;
};

class QuickStartTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Only the DocType list is provided in the temporary program folder.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/DocType.lst")});
        // Matches the default character set of Skeleton.
        WriteIni("[Document]\r\nCharSet=ISO-8859-2\r\n");
    }

    QByteArray DocTypes() const { return m_program.Read(QStringLiteral("Listy/DocType.lst")); }
    // Writes raw bytes so tests control line ends and content exactly.
    void SetDocTypes(const QByteArray &lines) { ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/DocType.lst"), lines)); }

    // Runs the menu command and drives its dialog.
    bool RunQuickStart(const std::function<void(QuickStartDialog &)> &drive)
    {
        // A fresh registry per run keeps command state from earlier runs out of the test.
        CommandRegistry commands;
        InstallGeneratorCommands(commands);
        // Calls the menu handler registered as "xmn_quickstart" with nullptr. Returns whether a
        // QuickStartDialog appeared.
        return orvtest::DriveModal<QuickStartDialog>([&] { commands.MenuHandlerOf(QStringLiteral("xmn_quickstart"))(nullptr); },
                                                     drive);
    }

    orvtest::TempFolder m_program;
};

TEST_F(QuickStartTest, TheDialogOpensOnTheLastRememberedTypeWithTheUntitledTitle)
{
    const bool shown = RunQuickStart([&](QuickStartDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Szybki start"));
        // Four shipped types; the last one (index 3, Transitional) is preselected.
        EXPECT_EQ(dialog.doctype->count(), 4);
        EXPECT_EQ(dialog.doctype->itemText(0),
                  QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"));
        EXPECT_EQ(dialog.doctype->itemText(1),
                  QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                 "\"http://www.w3.org/TR/html4/frameset.dtd\">"));
        EXPECT_EQ(dialog.doctype->itemText(2), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"));
        EXPECT_EQ(dialog.doctype->currentIndex(), 3);
        EXPECT_EQ(dialog.doctype->currentText(), Transitional);
        EXPECT_EQ(dialog.tytul->text(), QStringLiteral("Bez tytułu"));
        EXPECT_TRUE(dialog.startbody->isChecked());
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        // The title is selected whole when it gets the focus, so typing replaces it.
        dialog.activateWindow();
        dialog.doctype->setFocus();
        QApplication::processEvents();
        dialog.tytul->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialog.tytul->selectedText(), QStringLiteral("Bez tytułu"));
        dialog.Command1->click();
    });
    ASSERT_TRUE(shown);
    // Cancel writes nothing and records no undo step.
    EXPECT_EQ(Text().Text(), QString());
    EXPECT_EQ(editor->UNDO().ChangeCount(), 0);
}

TEST_F(QuickStartTest, OkWritesTheSkeletonAndRemembersANewDocumentType)
{
    struct Case
    {
        const char *name;
        QByteArray listBefore;
        // The typed type; when none, the preselected last line of the list stays.
        std::optional<QString> typedType;   // none: the preselected last line stays
        QString title;
        QString firstLine;
        QByteArray listAfter;
    };
    // Types are compared with the list regardless of letter case, and a new one is appended with
    // CR LF. An empty type gives an empty first line, so the skeleton starts with CR LF, and is
    // never stored. An empty title gives empty TITLE tags.
    const QList<Case> cases = {
        {"the preselected type and the untitled title", "<!DOCTYPE a>\r\n<!DOCTYPE b>\r\n", std::nullopt,
         QStringLiteral("Bez tytułu"), QStringLiteral("<!DOCTYPE b>"), "<!DOCTYPE a>\r\n<!DOCTYPE b>\r\n"},
        {"a new type is appended", "<!DOCTYPE a>\r\n", QStringLiteral("<!DOCTYPE nowy>"), QStringLiteral("Strona"),
         QStringLiteral("<!DOCTYPE nowy>"), "<!DOCTYPE a>\r\n<!DOCTYPE nowy>\r\n"},
        {"a listed type in other letter case is not appended again", "<!DOCTYPE a>\r\n<!DOCTYPE b>\r\n",
         QStringLiteral("<!doctype A>"), QStringLiteral("Strona"), QStringLiteral("<!doctype A>"),
         "<!DOCTYPE a>\r\n<!DOCTYPE b>\r\n"},
        {"an empty type gives an empty first line and is never remembered", "<!DOCTYPE a>\r\n", QString(),
         QStringLiteral("Strona"), QString(), "<!DOCTYPE a>\r\n"},
        {"an empty title", "<!DOCTYPE a>\r\n", std::nullopt, QString(), QStringLiteral("<!DOCTYPE a>"),
         "<!DOCTYPE a>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own list and empties the document, so the whole text can be compared
        // with Skeleton.
        SetDocTypes(c.listBefore);
        Text().SetText(QString());
        const bool shown = RunQuickStart([&](QuickStartDialog &dialog) {
            if (c.typedType)
                dialog.doctype->setEditText(*c.typedType);
            dialog.tytul->setText(c.title);
            // Unticked so no BODY dialog opens after OK and blocks the test.
            dialog.startbody->setChecked(false);
            dialog.Command2->click();
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(Text().Text(), Skeleton(c.firstLine, c.title));
        EXPECT_EQ(DocTypes(), c.listAfter);
    }
}

TEST_F(QuickStartTest, ANewTypeIsOfferedAndPreselectedTheNextTime)
{
    SetDocTypes("<!DOCTYPE a>\r\n");
    ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) {
        dialog.doctype->setEditText(QStringLiteral("<!DOCTYPE nowy>"));
        dialog.startbody->setChecked(false);
        dialog.Command2->click();
    }));
    ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) {
        // The new type was appended, and since the last line is preselected it is now the current
        // choice.
        EXPECT_EQ(dialog.doctype->count(), 2);
        EXPECT_EQ(dialog.doctype->currentText(), QStringLiteral("<!DOCTYPE nowy>"));
        dialog.Command1->click();
    }));
}

TEST_F(QuickStartTest, EveryPieceAndEveryMetaTagIsItsOwnUndoStep)
{
    ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) {
        dialog.tytul->setText(QStringLiteral("Moja strona"));
        dialog.startbody->setChecked(false);
        dialog.Command2->click();
    }));
    ASSERT_EQ(Text().Text(), Skeleton(Transitional, QStringLiteral("Moja strona")));
    // The skeleton without its META tags, split into the nine pieces that are inserted one by one;
    // with the two META tags that makes 11 undo steps.
    const QStringList pieces = QuickStartPieces(Transitional, QStringLiteral("Moja strona"));
    ASSERT_EQ(pieces.size(), 9);
    EXPECT_EQ(editor->UNDO().ChangeCount(), 11);

    // The META tags go first, the newest (Content-Type) before the Generator.
    editor->UNDO().DoUndo(&Text());
    // After the Content-Type tag is undone, the Generator tag is still there, at the offset right
    // after the first three pieces.
    EXPECT_EQ(Text().Text(), QString(pieces.join(QString())).insert(pieces.mid(0, 3).join(QString()).size(), Generator()));
    editor->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), pieces.join(QString()));
    // Then the pieces, the last first.
    for (qsizetype left = pieces.size() - 1; left >= 0; --left) {
        SCOPED_TRACE(left);
        editor->UNDO().DoUndo(&Text());
        EXPECT_EQ(Text().Text(), pieces.mid(0, left).join(QString()));
    }
    // Every step has been taken back.
    EXPECT_EQ(editor->UNDO().ChangeCount(), 0);
}

TEST_F(QuickStartTest, TheSkeletonGoesBeforeTheTextThereAndTheSelectionIsDropped)
{
    Text().SetText(QStringLiteral("stary tekst"));
    // Caret and selection set inside the old text, before the command runs.
    Caret(editor, 2, 5);
    ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) {
        dialog.doctype->setEditText(QStringLiteral("<!DOCTYPE x>"));
        dialog.startbody->setChecked(false);
        dialog.Command2->click();
    }));
    // The whole skeleton comes in front of the old text, which follows it unchanged.
    EXPECT_EQ(Text().Text(), Skeleton(QStringLiteral("<!DOCTYPE x>"), QStringLiteral("Bez tytułu")) +
                                 QStringLiteral("stary tekst"));
    // The caret stays after "</HTML>", in front of the old text.
    EXPECT_EQ(Text().SelLength(), 0);
    // The caret lands at the start of the old text, just after the skeleton, with no selection.
    EXPECT_EQ(Text().SelStart(), Text().Text().indexOf(QStringLiteral("stary")));
}

TEST_F(QuickStartTest, TheBodyDialogFollowsOnlyWhenAskedFor)
{
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        Text().SetText(QString());
        // Created before the command runs, so its timer is already going when a BODY dialog opens.
        BodyDialogWatch watch;
        ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) {
            dialog.startbody->setChecked(ticked);
            dialog.Command2->click();
        }));
        // Gives the watch's timer a chance to run before the count is checked.
        QApplication::processEvents();
        EXPECT_EQ(watch.shown, ticked ? 1 : 0);
        // The BODY tags are written whether or not the BODY dialog was asked for, and rejecting
        // that dialog leaves them in place.
        EXPECT_TRUE(Text().Text().contains(QStringLiteral("\r\n<BODY>\r\n")));
    }
    // Cancel writes nothing and asks for no BODY.
    Text().SetText(QString());
    BodyDialogWatch watch;
    ASSERT_TRUE(RunQuickStart([&](QuickStartDialog &dialog) { dialog.Command1->click(); }));
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(Text().Text(), QString());
    // Cancel also leaves the shipped list untouched, byte for byte: ANSI-encoded, with CR LF after
    // every line including the last.
    EXPECT_EQ(DocTypes(), EncodeAnsi(QStringLiteral(
                              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
                              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                              "\"http://www.w3.org/TR/html4/frameset.dtd\">\r\n"
                              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n")) +
                              EncodeAnsi(Transitional) + "\r\n");
}

TEST_F(QuickStartTest, TheToolbarButtonOpensTheDialogAndWithoutAWindowNothingOpens)
{
    CommandRegistry commands;
    // Declaring the tag toolbars is what lets PressButton find button "quickstart" on toolbar 1.
    commands.DeclareToolbars(TagToolbars());
    InstallGeneratorCommands(commands);
    const auto TextToolbarButtonClick = [&commands](int number, const QString &key) {
        // Returns whether the press was handled.
        return commands.PressButton(number, key);
    };
    bool clicked = false;
    const bool shown = orvtest::DriveModal<QuickStartDialog>([&] { clicked = TextToolbarButtonClick(1, QStringLiteral("quickstart")); },
                                                             [](QuickStartDialog &dialog) { dialog.Command1->click(); });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(shown);

    // With the editor discarded and both globals cleared there is no window, so neither the menu
    // route nor the toolbar route opens the dialog.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(RunQuickStart([](QuickStartDialog &dialog) { dialog.Command2->click(); }));
    EXPECT_FALSE(orvtest::DriveModal<QuickStartDialog>([&] { TextToolbarButtonClick(1, QStringLiteral("quickstart")); },
                                                       [](QuickStartDialog &dialog) { dialog.Command2->click(); }));
}

} // namespace
