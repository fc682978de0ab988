/*
 * Tests the untitled-name helpers, the creation of new document windows and the document counter.
 * GetUntitledHtmlName and GetUntitledCdfName are checked against the captions of live TEditor
 * windows, which the tests create and destroy to take names and free them again.
 * CreateNewDocumentWindow runs inside a TestMainFrame, so each new editor becomes an MDI
 * sub-window and the current editor. The tests share global state, namely CurEditor, CurText,
 * IgnoreChange and DocumentCounter.
 */
#include "editor/Documents.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include "QtPrinters.h"
#include "TestMainFrame.h"
#include "TestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

TEST(UntitledNames, FirstNameNoEditorWindowHas)
{
    struct Case
    {
        const char *what;
        QStringList captions;
        QString html;
        QString cdf;
    };
    // Each case lists the captions of the open editor windows and the next two names expected. The
    // html name takes the lowest free number, with no number for the first, so {"BezTytułu.html",
    // "BezTytułu2.html"} gives BezTytułu1.html. Cdf captions are counted apart from html ones.
    const std::vector<Case> cases = {
        {"no windows", {}, "BezTytułu.html", "BezTytułu.cdf"},
        {"the first name taken", {"BezTytułu.html"}, "BezTytułu1.html", "BezTytułu.cdf"},
        {"an earlier free number is used", {"BezTytułu.html", "BezTytułu2.html"}, "BezTytułu1.html",
         "BezTytułu.cdf"},
        {"the numbers run on", {"BezTytułu1.html", "BezTytułu.html", "BezTytułu2.html"}, "BezTytułu3.html",
         "BezTytułu.cdf"},
        {"channel names", {"BezTytułu.cdf", "BezTytułu1.cdf", "BezTytułu.html"}, "BezTytułu1.html",
         "BezTytułu2.cdf"},
        {"a saved document of that name takes it, whatever its folder",
         {"/home/ala/strony/BezTytułu.html", "C:\\x\\BezTytułu1.html"}, "BezTytułu2.html", "BezTytułu.cdf"},
        {"names compare exactly", {"beztytułu.html", "BezTytułu.HTML", "BezTytulu.html", "xBezTytułu.html"},
         "BezTytułu.html", "BezTytułu.cdf"},
        {"a folder of that name does not count", {"/x/BezTytułu.html/a.html"}, "BezTytułu.html",
         "BezTytułu.cdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The windows live only for one case, so the captions they take are gone before the next
        // case starts.
        std::vector<std::unique_ptr<TEditor>> windows;
        for (const QString &caption : c.captions) {
            windows.push_back(std::make_unique<TEditor>());
            windows.back()->setWindowTitle(caption);
        }
        EXPECT_EQ(GetUntitledHtmlName(), c.html);
        EXPECT_EQ(GetUntitledCdfName(), c.cdf);
    }
}

// Only editor windows count: another form with an untitled caption does not take the name.
TEST(UntitledNames, OtherFormsDoNotCount)
{
    QWidget dialog;
    dialog.setWindowTitle("BezTytułu.html");
    // The dialog is registered under a tag other than the editor's "edytor", so the lookup must
    // skip it even though its caption matches.
    FormRegistry::RegisterForm(&dialog, "dialog");
    EXPECT_EQ(GetUntitledHtmlName(), "BezTytułu.html");
    FormRegistry::UnregisterForm(&dialog);
}

TEST(NewDocumentWindow, IsAnEmptyUntitledWindowInTheFrame)
{
    orvtest::TestMainFrame frame;
    frame.show();
    // These are set beforehand so the checks further down can show that CreateNewDocumentWindow
    // leaves IgnoreChange and DocumentCounter untouched.
    IgnoreChange = true;
    DocumentCounter = 3;

    CreateNewDocumentWindow();
    TEditor *first = CurEditor;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CurText, first->EditedText);
    EXPECT_EQ(first->windowTitle(), "BezTytułu.html");
    EXPECT_EQ(FormRegistry::Tag(first), "edytor");
    EXPECT_EQ(first->EditedText->Text(), "");
    EXPECT_EQ(first->FileType, "");
    EXPECT_EQ(first->NeedToBeSaved, "False");

    const QList<QMdiSubWindow *> children = frame.MdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.front()->widget(), first);
    EXPECT_TRUE(children.front()->isMaximized());
    EXPECT_TRUE(first->isVisible());

    // Left alone.
    EXPECT_TRUE(IgnoreChange);
    EXPECT_EQ(DocumentCounter, 3);

    // The first window still holds BezTytułu.html, so the second takes the next free name.
    CreateNewDocumentWindow();
    EXPECT_NE(CurEditor, first);
    EXPECT_EQ(CurEditor->windowTitle(), "BezTytułu1.html");
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
}

// A closed untitled window gives its name back.
TEST(NewDocumentWindow, NameOfAClosedWindowIsFreeAgain)
{
    orvtest::TestMainFrame frame;
    CreateNewDocumentWindow();
    // QPointer tracks the first editor so it can be deleted on its own while the second window
    // stays open.
    QPointer<TEditor> first = CurEditor.data();
    CreateNewDocumentWindow();
    delete first.data();
    // Only BezTytułu1.html is left open, so the unnumbered name is the lowest free one again.
    EXPECT_EQ(GetUntitledHtmlName(), "BezTytułu.html");
}

TEST(DocumentCounter, CountsUpToThe16BitLimit)
{
    // The test expects the counter to be zero on entry, so two increments give 2.
    IncDocumentCounter();
    IncDocumentCounter();
    EXPECT_EQ(DocumentCounter, 2);

    // Starting one below 32767, the largest signed 16-bit value, one increment reaches the limit.
    // The next one throws OrvError and leaves the counter as it was.
    DocumentCounter = 32766;
    IncDocumentCounter();
    EXPECT_EQ(DocumentCounter, 32767);
    EXPECT_THROW(IncDocumentCounter(), OrvError);
    EXPECT_EQ(DocumentCounter, 32767);
}
