// The editor window's context menu over the tag under the caret: the items it offers by tag kind,
// what they act on, and that nothing is offered that would do nothing or act on an earlier tag.

#include "editor/EditPopup.h"
#include "editor/LinkedFiles.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "editor/UserPrompts.h"
#include "core/TagDefinitions.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The tag items of the window's context menu, named as the menu tree names them, with one
// general item below them.
struct TagMenu
{
    // The menu that the editor window is given as its context menu. After each right click the
    // test reads which of its items are visible.
    QMenu menu;
    TagMenu()
    {
        // The items are built in menu order under the object names the popup code looks them up
        // by. xmn_editmenuline is a separator, and the others start with empty captions, so any
        // caption shown was set when the menu was prepared.
        for (const char *name : {"xmn_tagname", "xmn_editmenuline", "mn_properties", "xmn_item", "xmn_item2",
                                 "xmn_item3", "xmn_close1"}) {
            QAction *action = QString::fromLatin1(name) == u"xmn_editmenuline" ? menu.addSeparator()
                                                                                : menu.addAction(QString());
            action->setObjectName(QString::fromLatin1(name));
        }
    }
    QAction *Item(const char *name) const
    {
        for (QAction *action : menu.actions())
            if (action->objectName() == QString::fromLatin1(name))
                return action;
        // No item has that name.
        return nullptr;
    }
    // The visible items, each as "name caption" (separators by name alone).
    QStringList Shown() const
    {
        QStringList shown;
        for (QAction *action : menu.actions()) {
            if (!action->isVisible())
                continue;
            // Separators carry no caption, so only their name is listed. An item with an empty
            // caption lists as its name plus a trailing space, as in "xmn_close1 ".
            shown << (action->isSeparator() ? action->objectName() : action->objectName() + u' ' + action->text());
        }
        return shown;
    }
};

class EditPopupTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // The folder gets a picture, a page, a MIDI file and an empty page. Links in doc.html,
        // which sits in this same folder, are resolved against these files.
        QDir(m_docs.Path()).mkpath(QStringLiteral("pic"));
        m_docs.Write(QStringLiteral("pic/a.gif"), "GIF89a");
        m_docs.Write(QStringLiteral("x.html"), "<p>x");
        m_docs.Write(QStringLiteral("m.mid"), "MThd");
        m_docs.Write(QStringLiteral("empty.html"), "");
    }

    // A window on a document in the test's folder, with the test's menu as its context menu.
    TEditor *WindowWith(const QString &text)
    {
        // Because the document sits in m_docs, relative links resolve there.
        TEditor *editor = EditorWindowTest::WindowWith(text, m_docs.File(QStringLiteral("doc.html")));
        // Pointing xmnm_editpopup at the test's menu makes the popup preparation show and hide
        // that menu's items.
        editor->xmnm_editpopup = &m_popup.menu;
        return editor;
    }

    // A right click (or the context-menu key) with the caret at the "|" of `marked`, which is
    // not part of the text.
    void RightClickAt(TEditor *editor, const QString &marked)
    {
        // The caret is the index of the marker. The marker is removed from the text at that index,
        // so "ab|c" gives the text "abc" with the caret at 2.
        const qsizetype caret = marked.indexOf(u'|');
        ASSERT_GE(caret, 0);
        editor->EditedText->SetText(QString(marked).remove(caret, 1));
        editor->EditedText->SetSelStart(caret);
        editor->EditedText->SetSelLength(0);
        // This press prepares and pops up the menu. It is hidden straight away so that only the
        // visibility of its items is left to inspect.
        editor->EditedText_OnMouseDown(7, 0, 0, 0);
        m_popup.menu.hide();
    }

    // Gives the absolute path of a file in the documents folder, which is the form that
    // DialogValue and the link actions receive.
    QString Doc(const QString &name) const { return m_docs.File(name); }

    orvtest::TempFolder m_docs;
    TagMenu m_popup;
};

TEST_F(EditPopupTest, ItemsByTagKind)
{
    QStringList played, viewed, jumped, mapped;
    // Each link action records its argument, so the clicks further down can be checked against the
    // target the menu was prepared with.
    SetTagLinkAction(TagLinkAction::PlayMidi, [&](const QString &t) { played << t; });
    SetTagLinkAction(TagLinkAction::ViewPicture, [&](const QString &t) { viewed << t; });
    SetTagLinkAction(TagLinkAction::JumpToLabel, [&](const QString &t) { jumped << t; });
    SetTagLinkAction(TagLinkAction::ImageMap, [&](const QString &t) { mapped << t; });
    // These captions get editors so their tags offer the edit item. P and TABLE get none, so they
    // show only the general item.
    for (const char *caption : {"<IMG>", "<A>", "<EMBED>", "<FRAME>", "<BODY>", "<HR>"})
        ASSERT_TRUE(RegisterTagEditor(QString::fromLatin1(caption), [](QString &, qsizetype &) {}));

    struct Case
    {
        const char *name;
        QString marked;
        QStringList shown;
        QString target;   // DialogValue afterwards ("" when the item is not offered)
    };
    const QString gif = Doc(QStringLiteral("pic/a.gif"));
    // A link to an existing, non-empty file sets DialogValue to its absolute path, and a link to a
    // label sets it to the name after "#". A missing file, an empty file or a bare "#" leaves it
    // empty and hides the link item. The onclick case shows that a ">" inside quotes does not end
    // the tag.
    const std::vector<Case> cases = {
        {"a picture that exists, its link written with \"/\"", "<img sr|c=\"pic/a.gif\" alt=x>",
         {"xmn_tagname <IMG>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Podgląd pliku a.gif",
          "xmn_item3 Utwórz mapę dla a.gif", "xmn_close1 "},
         gif},
        {"a missing picture: edit only", "<img src=pic/b.gif|>",
         {"xmn_tagname <IMG>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_close1 "}, ""},
        {"a label in the document", "<a href=\"#Top\"|>",
         {"xmn_tagname <A>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Skocz do etykiety TOP",
          "xmn_close1 "},
         "Top"},
        {"a bare \"#\" names no label", "<a href=\"#\"|>",
         {"xmn_tagname <A>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_close1 "}, ""},
        {"a document that exists", "<A HREF=x.html>li|nk</A>",
         {"xmn_tagname <A>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Otwórz plik x.html",
          "xmn_close1 "},
         Doc(QStringLiteral("x.html"))},
        {"an empty document counts as missing", "<a href=empty.html|>",
         {"xmn_tagname <A>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_close1 "}, ""},
        {"a bracket in a quoted value before the link", "<a onclick=\"a|>b\" href=\"x.html\">t</a>",
         {"xmn_tagname <A>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Otwórz plik x.html",
          "xmn_close1 "},
         Doc(QStringLiteral("x.html"))},
        {"a MIDI file", "<embed src=m.mid |loop=true>",
         {"xmn_tagname <EMBED>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Odtwórz plik m.mid",
          "xmn_close1 "},
         Doc(QStringLiteral("m.mid"))},
        {"a frame's document", "<frame name=a src=\"x.html\"|>",
         {"xmn_tagname <FRAME>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Otwórz wskazany plik",
          "xmn_close1 "},
         Doc(QStringLiteral("x.html"))},
        {"a body's background", "<body background=pic/a.gif|>",
         {"xmn_tagname <BODY>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_item2 Podgląd pliku a.gif",
          "xmn_close1 "},
         gif},
        {"a tag with an editor and no link", "<hr| size=2>",
         {"xmn_tagname <HR>", "xmn_editmenuline", "xmn_item Edytuj znacznik...", "xmn_close1 "}, ""},
        {"a tag without an editor: general items only", "<p| class=x>", {"xmn_close1 "}, ""},
        {"a tag whose editor is not written yet", "<table| border=1>", {"xmn_close1 "}, ""},
        {"a closing tag", "</a|>", {"xmn_close1 "}, ""},
        {"a comment", "<!-- a|b -->", {"xmn_close1 "}, ""},
    };
    // One window serves every case, because RightClickAt replaces its whole text each time.
    TEditor *editor = WindowWith(QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // DialogValue is cleared so that a case offering no link item shows an empty value rather
        // than the previous case's target.
        DialogValue.clear();
        RightClickAt(editor, c.marked);
        EXPECT_EQ(m_popup.Shown(), c.shown);
        EXPECT_EQ(DialogValue, c.target);
    }

    // The link items act on what their menu was prepared with.
    RightClickAt(editor, QStringLiteral("<img src=\"pic/a.gif\"|>"));
    // Each click acts on the target of the last preparation. The test also expects the map click
    // to leave DialogResult at 1.
    xmn_item2_Click();
    xmn_item3_Click();
    EXPECT_EQ(viewed, QStringList{gif});
    EXPECT_EQ(mapped, QStringList{gif});
    EXPECT_EQ(DialogResult, 1);
    RightClickAt(editor, QStringLiteral("<a href=#Top|>"));
    xmn_item2_Click();
    EXPECT_EQ(jumped, QStringList{QStringLiteral("Top")});
    RightClickAt(editor, QStringLiteral("<embed src=m.mid|>"));
    xmn_item2_Click();
    EXPECT_EQ(played, QStringList{Doc(QStringLiteral("m.mid"))});
}

TEST_F(EditPopupTest, LinkItemsWhoseActionIsNotThereAreNotOffered)
{
    // The picture viewer is there from the start; taken out, its items go with it.
    SetTagLinkAction(TagLinkAction::ViewPicture, {});
    TEditor *editor = WindowWith(QString());
    for (const QString &marked : {QStringLiteral("<img src=pic/a.gif|>"), QStringLiteral("<embed src=m.mid|>"),
                                  QStringLiteral("<body background=pic/a.gif|>")}) {
        SCOPED_TRACE(marked.toStdString());
        RightClickAt(editor, marked);
        EXPECT_EQ(m_popup.Shown(), QStringList{QStringLiteral("xmn_close1 ")});
        xmn_item2_Click();
        xmn_item3_Click();
    }
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<body background=pic/a.gif>"));
}

// A picture's item is there from the start and shows the picture in the viewer; its image map
// waits for the map's maker.
TEST_F(EditPopupTest, APictureIsShownInTheViewerFromTheStart)
{
    // The viewer records DialogValue each time it is asked to show, so the test can see which file
    // each click displayed.
    struct Viewer final : ImageFileViewer
    {
        QStringList shown;
        void ShowImageFile() override { shown << DialogValue; }
    } viewer;
    // Installing a viewer makes ViewPicture available, while ImageMap stays unavailable, so
    // xmn_item3 stays hidden.
    SetImageFileViewer(&viewer);
    EXPECT_TRUE(HasTagLinkAction(TagLinkAction::ViewPicture));
    EXPECT_FALSE(HasTagLinkAction(TagLinkAction::ImageMap));
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<IMG>"), [](QString &, qsizetype &) {}));
    TEditor *editor = WindowWith(QString());
    for (const QString &marked : {QStringLiteral("<img src=\"pic/a.gif\"|>"), QStringLiteral("<body background=pic/a.gif|>")}) {
        SCOPED_TRACE(marked.toStdString());
        RightClickAt(editor, marked);
        EXPECT_TRUE(m_popup.Shown().contains(QStringLiteral("xmn_item2 Podgląd pliku a.gif")));
        EXPECT_FALSE(m_popup.Item("xmn_item3")->isVisible());
        xmn_item2_Click();
    }
    // The two clicks, one from the IMG tag and one from the BODY background, both show the same
    // file.
    EXPECT_EQ(viewer.shown, QStringList(2, Doc(QStringLiteral("pic/a.gif"))));
    SetImageFileViewer(nullptr);
}

// The jump is there from the start: the caret lands behind the tag that names the label.
TEST_F(EditPopupTest, ALinkToALabelJumpsThere)
{
    TEditor *editor = WindowWith(QString());
    // The label is written "Dol" in the link and "dol" at the anchor, so the jump matches names
    // regardless of case. The caption shows the label in capitals.
    RightClickAt(editor, QStringLiteral("<a href=\"#Dol\"|>w dół</a><p>tekst</p><a name=\"dol\">koniec</a>"));
    EXPECT_TRUE(m_popup.Shown().contains(QStringLiteral("xmn_item2 Skocz do etykiety DOL")));
    xmn_item2_Click();
    const QString text = editor->EditedText->Text();
    // The caret lands just after the ">" of the anchor tag, at the start of "koniec", with nothing
    // selected.
    EXPECT_EQ(editor->EditedText->SelStart(), text.indexOf(QStringLiteral("koniec")));
    EXPECT_EQ(editor->EditedText->SelLength(), 0);
}

TEST_F(EditPopupTest, EditItemCallsTheEditorOfTheTagUnderTheCaret)
{
    QStringList calls;
    // The editor receives CurrentTag and CurrentTagPos themselves by reference, so it can change
    // the recorded tag in place.
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<A>"), [&](QString &tag, qsizetype &pos) {
        calls << QStringLiteral("A %1 %2").arg(tag).arg(pos);
        // The editor gets the recorded tag itself.
        EXPECT_EQ(&tag, &CurrentTag);
        EXPECT_EQ(&pos, &CurrentTagPos);
    }));
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<TD>"), [&](QString &tag, qsizetype &pos) {
        calls << QStringLiteral("TD %1 %2").arg(tag).arg(pos);
    }));
    TEditor *editor = WindowWith(QString());

    // The recorded tag runs from "<" up to, but not including, the ">" that ends it, and it skips
    // a ">" inside quotes. CurrentTagPos is one past the index of "<": the "<" at index 2 in
    // "ab<a" gives 3, and the one at index 4 in "<tr><TD" gives 5.
    RightClickAt(editor, QStringLiteral("ab<a href=\"x.html\" onclick=\"a>b\">li|nk</a>"));
    xmn_item_Click();
    RightClickAt(editor, QStringLiteral("<tr><TD wi|dth=5></td>"));
    xmn_item_Click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("A <a href=\"x.html\" onclick=\"a>b\" 3"),
                                  QStringLiteral("TD <TD width=5 5")}));

    // A caption whose editor is not in the index does nothing.
    calls.clear();
    // TR has no registered editor here, so the edit click calls nothing.
    RightClickAt(editor, QStringLiteral("<tr| align=left>"));
    xmn_item_Click();
    EXPECT_TRUE(calls.isEmpty());
}

// TITLE and ABSTRACT have editors of the channel documents only: a page's TITLE offers none.
// The other channel elements are no page's elements and are offered in any document.
TEST_F(EditPopupTest, TitleAndAbstractEditorsAreOfferedOnlyInChannelDocuments)
{
    int calls = 0;
    // One counter is shared by all three editors, so it shows whether the edit click reached any
    // of them.
    for (const char *caption : {"<TITLE>", "<ABSTRACT>", "<AUTHOR>"})
        ASSERT_TRUE(RegisterTagEditor(QString::fromLatin1(caption), [&](QString &, qsizetype &) { ++calls; }));
    TEditor *editor = WindowWith(QString());
    struct Case
    {
        const char *fileType;
        const char *marked;
        bool offered;
    };
    // TITLE and ABSTRACT are offered only when FileType is "cdf", and an empty FileType does not
    // count as cdf. AUTHOR is offered whatever the type.
    const Case cases[] = {
        {"html", "<ti|tle>Strona</title>", false}, {"html", "<ABS|TRACT VALUE=\"a\"/>", false},
        {"", "<TITLE| VALUE=\"a\"/>", false},     {"html", "<AUTHOR| VALUE=\"a\"/>", true},
        {"cdf", "<ti|tle>Kanał</title>", true},     {"cdf", "<ABSTRACT| VALUE=\"a\"/>", true},
        {"cdf", "<AUTHOR| VALUE=\"a\"/>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " " + c.marked);
        editor->FileType = QString::fromLatin1(c.fileType);
        calls = 0;
        RightClickAt(editor, QString::fromUtf8(c.marked));
        // ShowEdit holds the decision of the last preparation, and the edit click that follows
        // must match it.
        EXPECT_EQ(PreparedEditPopup().ShowEdit, c.offered);
        xmn_item_Click();
        EXPECT_EQ(calls, c.offered ? 1 : 0);
    }
    // Registering empty editors removes these three entries again, so no later test finds them in
    // the index.
    for (const char *caption : {"<TITLE>", "<ABSTRACT>", "<AUTHOR>"})
        RegisterTagEditor(QString::fromLatin1(caption), TagEditor());
}

TEST_F(EditPopupTest, NoItemActsOnAnEarlierTag)
{
    QStringList calls;
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<A>"), [&](QString &tag, qsizetype &) { calls << tag; }));
    TEditor *editor = WindowWith(QString());
    RightClickAt(editor, QStringLiteral("<a href=x.html|>link</a> tail"));
    ASSERT_TRUE(m_popup.Item("xmn_item")->isVisible());
    // The item is forced visible to show that the next preparation, which finds no tag, hides it
    // again.
    m_popup.Item("mn_properties")->setVisible(true);   // as a defined tag would leave it

    // No ">" after the caret: general items only, the recorded tag kept as it was.
    RightClickAt(editor, QStringLiteral("<a href=x.html>link</a> ta|il"));
    EXPECT_EQ(m_popup.Shown(), QStringList{QStringLiteral("xmn_close1 ")});
    EXPECT_EQ(CurrentTag, QStringLiteral("<a href=x.html"));
    xmn_item_Click();
    xmn_item2_Click();

    // Over a selection no tag is recorded and no tag item is offered.
    RightClickAt(editor, QStringLiteral("<a href=x.html|>link</a> tail"));
    // A four-character selection is set and CurrentTag is overwritten with a marker. This shows
    // that the preparation neither records a tag nor offers one while something is selected.
    editor->EditedText->SetSelStart(16);
    editor->EditedText->SetSelLength(4);
    CurrentTag = QStringLiteral("kept");
    editor->EditedText_OnMouseDown(7, 0, 0, 0);
    m_popup.menu.hide();
    EXPECT_EQ(m_popup.Shown(), QStringList{QStringLiteral("xmn_close1 ")});
    EXPECT_EQ(CurrentTag, QStringLiteral("kept"));
    xmn_item_Click();
    EXPECT_TRUE(calls.isEmpty());

    // Another button changes nothing of the menu.
    RightClickAt(editor, QStringLiteral("<a href=x.html|>link</a> tail"));
    const QStringList shown = m_popup.Shown();
    // A press with button 1 after a prepared menu leaves the visibility of every item as it was.
    editor->EditedText_OnMouseDown(1, 0, 0, 0);
    EXPECT_EQ(m_popup.Shown(), shown);
}

TEST(TagEditorIndex, OnlyKnownCaptionsJoinAndAnEmptyEditorLeaves)
{
    // Only the bracketed, upper-case form joins the index, and TagEditorCaption turns "hr" into
    // that form. Registering an empty TagEditor removes the entry, after which EditTagWithCaption
    // returns false.
    EXPECT_FALSE(RegisterTagEditor(QStringLiteral("<hr>"), [](QString &, qsizetype &) {}));
    EXPECT_FALSE(RegisterTagEditor(QStringLiteral("HR"), [](QString &, qsizetype &) {}));
    EXPECT_FALSE(HasTagEditor(QStringLiteral("<hr>")));
    int calls = 0;
    EXPECT_TRUE(RegisterTagEditor(QStringLiteral("<HR>"), [&](QString &, qsizetype &) { ++calls; }));
    EXPECT_TRUE(HasTagEditor(TagEditorCaption(QStringLiteral("hr"))));
    EXPECT_TRUE(EditTagWithCaption(QStringLiteral("<HR>")));
    EXPECT_FALSE(EditTagWithCaption(QStringLiteral("<FONT>")));
    EXPECT_TRUE(RegisterTagEditor(QStringLiteral("<HR>"), TagEditor()));
    EXPECT_FALSE(EditTagWithCaption(QStringLiteral("<HR>")));
    // Only the one click made while the editor was registered reached it.
    EXPECT_EQ(calls, 1);
    // Every caption left in the index keeps the bracketed, upper-case form.
    for (const QString &caption : TagEditorCaptions())
        EXPECT_TRUE(caption.startsWith(u'<') && caption.endsWith(u'>') && caption == caption.toUpper()) << caption.toStdString();
}

TEST(LinkedFiles, DocumentsByExtension)
{
    // The extension decides. Page extensions, class, cgi and map count as documents. A fragment or
    // query after the extension, no extension at all, or a dot only in a folder name does not
    // count.
    const std::vector<std::pair<QString, bool>> cases = {
        {"a.html", true}, {"a.HTM", true}, {"dir/a.shtml", true}, {"a.class", true}, {"a.cgi", true},
        {"a.map", true}, {"a.gif", false}, {"a.html#top", false}, {"a.html?x=1", false}, {"a", false},
        {"my.dir/page", false},
    };
    for (const auto &[link, expected] : cases) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_EQ(IsLinkedDocument(link), expected);
    }
}

TEST_F(EditPopupTest, LinkedFilesAsWritten)
{
    WindowWith(QString());
    orvtest::TempFolder current;
    current.Write(QStringLiteral("here.html"), "x");
    const QString oldFolder = CurrentFolder();
    // The current folder is swapped for the test folder and restored afterwards. here.html exists
    // only there, so it shows that a link can be found in the current folder.
    SetCurrentFolder(current.Path());
    struct Case
    {
        QString link;
        QString file;
    };
    // A link is found next to the document or in the current folder, taken exactly as written. An
    // empty file or a folder does not count, and an absolute path is used as it stands.
    const std::vector<Case> cases = {
        {"x.html", Doc(QStringLiteral("x.html"))},
        {"pic/a.gif", Doc(QStringLiteral("pic/a.gif"))},
        {"pic\\a.gif", ""},                    // no separator conversion
        {"PIC/A.GIF", ""},                     // no case conversion
        {"empty.html", ""},                    // nothing to read
        {"pic", ""},                           // a folder
        {"here.html", current.File(QStringLiteral("here.html"))},
        {Doc(QStringLiteral("m.mid")), Doc(QStringLiteral("m.mid"))},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // cleanPath is applied to both sides so that separators and dot segments cannot make equal
        // paths compare unequal.
        EXPECT_EQ(QDir::cleanPath(LinkedFilePath(c.link)), QDir::cleanPath(c.file));
        EXPECT_EQ(LinkedFileExists(c.link), !c.file.isEmpty());
    }
    SetCurrentFolder(oldFolder);

    // An untitled document has no folder to look in.
    CurEditor->setWindowTitle(QStringLiteral("BezTytułu.html"));
    EXPECT_FALSE(LinkedFileExists(QStringLiteral("x.html")));
}

// F4 finds the tag as the context menu does; without a tag end after the caret it pops the menu
// up with the general items only.
TEST_F(EditPopupTest, F4FindsTheSameTag)
{
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<A>"), [](QString &, qsizetype &) {}));
    TEditor *editor = WindowWith(QStringLiteral("x<a onclick=\"a>b\" href=y>link</a>"));
    // The caret at 14 sits just before the ">" inside the quotes. The tag found still runs to the
    // ">" after href=y, and CurrentTagPos 2 is one past the "<" at index 1.
    editor->EditedText->SetSelStart(14);
    Key(editor, Qt::Key_F4);
    EXPECT_EQ(CurrentTag, QStringLiteral("<a onclick=\"a>b\" href=y"));
    EXPECT_EQ(CurrentTagPos, 2);

    RightClickAt(editor, QStringLiteral("<a href=y|>link</a> tail"));
    ASSERT_TRUE(m_popup.Item("xmn_item")->isVisible());
    // With the caret at the end there is no ">" after it, so F4 shows the menu with the general
    // item only and CurrentTag keeps the previous tag.
    editor->EditedText->SetSelStart(editor->EditedText->Text().size());
    Key(editor, Qt::Key_F4);
    m_popup.menu.hide();
    EXPECT_EQ(m_popup.Shown(), QStringList{QStringLiteral("xmn_close1 ")});
    EXPECT_EQ(CurrentTag, QStringLiteral("<a href=y"));
}

// A defined tag shows the properties item only once there is a properties dialog.
TEST_F(EditPopupTest, ThePropertiesItemWaitsForItsDialog)
{
    struct Definitions final : TagDefinitionSource
    {
        // Only "hr" has parameters in this source, so P gets no properties item even once the
        // dialog is there.
        bool HasParameters(const QString &tagName) const override { return tagName.compare(u"hr", Qt::CaseInsensitive) == 0; }
    } definitions;
    struct Dialog final : TagPropertiesService
    {
        bool Available() const override { return true; }
    } dialog;
    SetTagDefinitionSource(&definitions);
    TEditor *editor = WindowWith(QString());
    RightClickAt(editor, QStringLiteral("<hr| size=2>"));
    // Definitions alone are not enough: without a properties service the item stays hidden.
    EXPECT_FALSE(m_popup.Item("mn_properties")->isVisible());
    SetTagPropertiesService(&dialog);
    RightClickAt(editor, QStringLiteral("<hr| size=2>"));
    EXPECT_TRUE(m_popup.Item("mn_properties")->isVisible());
    RightClickAt(editor, QStringLiteral("<p| class=x>"));
    EXPECT_FALSE(m_popup.Item("mn_properties")->isVisible());
    // Both services are reset so that later tests start without them.
    SetTagPropertiesService(nullptr);
    SetTagDefinitionSource(nullptr);
}

} // namespace
