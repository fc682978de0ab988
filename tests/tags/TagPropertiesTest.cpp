/*
 * Tests reading a tag's text into row values and writing it back, and the F4 properties dialog
 * built on that. ReadPropertyValues turns a tag into one value per definition row.
 * BuildPropertiesTag writes those values in row order, then the style, the class and any
 * attributes the rows don't name. StyleBlockClasses and LinkedStyleSheetPath gather the classes
 * shown on the Style tab. The dialog fixture writes a tag-definition file into a temporary program
 * folder and installs the properties service and a recording DefinedStyles before each test.
 * TearDown removes them in reverse order. The last test drives the definition editor and reads its
 * file back through PropertiesIO.
 */
#include "tags/TagDefinitionEditing.h"
#include "tags/TagDefinitionEditorDialog.h"
#include "tags/TagPropertiesDialog.h"
#include "tags/TagPropertiesValues.h"

#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"
#include "platform/Port.h"
#include "tags/DefinedStyles.h"
#include "tags/TagsPorts.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Rows of a TD as a definition file could give them: four attributes, one event, a style.
PropertyRows TdRows()
{
    PropertyRows rows;
    // Only the caption and kind are set; every other PropertyRow field keeps its default.
    auto row = [](const QString &caption, quint8 kind) {
        PropertyRow r;
        r.Caption = caption;
        r.Kind = kind;
        return r;
    };
    // The order of these rows is the order of PropertyValues::Attributes, so values come back as
    // Width, Bgcolor, Nowrap, Align (see the expectation on reading).
    rows.Attributes = {row(QStringLiteral("Width"), 1), row(QStringLiteral("Bgcolor"), 0),
                       row(QStringLiteral("Nowrap"), 4), row(QStringLiteral("Align"), 2)};
    rows.Events = {row(QStringLiteral("Onclick"), 6)};
    // With HasStyle false, BuildPropertiesTag drops the CLASS attribute (see the "definition
    // without a style" case).
    rows.HasStyle = true;
    return rows;
}

// Reading a tag and building it again, with that same tag as the old text, must give the identical
// text. The written form is: row attributes, then events, then STYLE, then CLASS, then unknown
// attributes as they stood.
TEST(TagPropertiesValuesTest, TagsInTheWrittenFormComeBackByteForByte)
{
    const PropertyRows rows = TdRows();
    const QStringList tags = {
        QStringLiteral("<TD WIDTH=\"50\" BGCOLOR=\"#ff0000\" ONCLICK=\"go()\" CLASS=\"wide\">"),
        QStringLiteral("<TD WIDTH=\"50\" NOWRAP STYLE=\"color: red\" DATA-X=1 title='a b'>"),
        QStringLiteral("<TD BGCOLOR=\"#00FF00\" STYLE=\"color: red\" CLASS=\"c\" FOO>"),
        QStringLiteral("<TD ALIGN=\"Left\" ONCLICK=\"if (a>b) go()\">"),
        QStringLiteral("<TD>"),
    };
    for (const QString &tag : tags) {
        SCOPED_TRACE(tag.toStdString());
        // chopped(1) removes the closing ">", because both functions take the tag without it. The
        // builder writes its own ">", so the result compares against the whole tag.
        const PropertyValues values = ReadPropertyValues(rows, tag.chopped(1));
        EXPECT_EQ(BuildPropertiesTag(QStringLiteral("td"), rows, values, tag.chopped(1)), tag);
    }
}

// Names are matched whatever their case, and spaces around "=" are allowed. Quotes are removed
// from values, but an unquoted "#ABCDEF" keeps its "#". A bare attribute such as nowrap reads as
// "true", and a row absent from the tag reads as "".
TEST(TagPropertiesValuesTest, ReadingKeepsHashesAndGivesTrueForBareAttributes)
{
    const PropertyValues values =
        ReadPropertyValues(TdRows(), QStringLiteral("<td width = '40%' bgcolor=#ABCDEF nowrap onClick=\"x()\" class=Wide"));
    EXPECT_EQ(values.Attributes, QStringList({"40%", "#ABCDEF", "true", ""}));
    EXPECT_EQ(values.Events, QStringList({"x()"}));
    // A class attribute sets UseClass and keeps the class name's own case.
    EXPECT_TRUE(values.UseClass);
    EXPECT_EQ(values.ClassName, QStringLiteral("Wide"));

    // A tag with no attributes gives one empty value per row and no class.
    const PropertyValues none = ReadPropertyValues(TdRows(), QStringLiteral("<TD"));
    EXPECT_FALSE(none.UseClass);
    EXPECT_EQ(none.Attributes, QStringList({"", "", "", ""}));
}

TEST(TagPropertiesValuesTest, RowsClassAndStyleAreWrittenByTheirRules)
{
    const PropertyRows rows = TdRows();
    // The old tag supplies what the rows don't cover. Its STYLE is kept unless StyleCss is set,
    // and "lang=pl" is carried to the end unchanged.
    const QString old = QStringLiteral("<td width=5 nowrap STYLE=\"margin: 0\" class=\"k\" lang=pl");
    struct Case
    {
        const char *what;
        QStringList attributes;
        bool useClass;
        QString className, styleCss, expected;
    };
    // Traces of the rules: "TRUE" on the Nowrap row writes the bare NOWRAP. "False", "false" and
    // "" write nothing, but "0" is a value. UseClass false drops CLASS. A non-empty StyleCss
    // replaces the old STYLE. An empty class name writes no CLASS. A typed quote becomes &quot;.
    const std::vector<Case> cases = {
        {"one row changed", {"7", "", "TRUE", ""}, true, "k", "",
         "<TD WIDTH=\"7\" NOWRAP STYLE=\"margin: 0\" CLASS=\"k\" lang=pl>"},
        {"false and empty drop, 0 is a value", {"0", "False", "false", ""}, true, "k", "",
         "<TD WIDTH=\"0\" STYLE=\"margin: 0\" CLASS=\"k\" lang=pl>"},
        {"definition without a style drops the class, keeps the style", {"5", "", "", ""}, false, "k", "",
         "<TD WIDTH=\"5\" STYLE=\"margin: 0\" lang=pl>"},
        {"a defined style replaces the old one", {"5", "", "", ""}, false, "k", "color: navy;",
         "<TD WIDTH=\"5\" STYLE=\"color: navy;\" lang=pl>"},
        {"an emptied class is not written", {"5", "", "", ""}, true, "", "",
         "<TD WIDTH=\"5\" STYLE=\"margin: 0\" lang=pl>"},
        {"a typed quote stays inside its value", {"5\"", "", "", ""}, true, "k", "",
         "<TD WIDTH=\"5&quot;\" STYLE=\"margin: 0\" CLASS=\"k\" lang=pl>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PropertyValues values;
        values.Attributes = c.attributes;
        // One entry per event row; the empty entry writes no ONCLICK.
        values.Events = {QString()};
        values.UseClass = c.useClass;
        values.ClassName = c.className;
        values.StyleCss = c.styleCss;
        EXPECT_EQ(BuildPropertiesTag(QStringLiteral("td"), rows, values, old), c.expected);
    }
    // A tag that closed itself keeps closing itself.
    PropertyValues values;
    // Four empty values write no row attributes, so only the tag name and the old unknown
    // attribute remain.
    values.Attributes = {QString(), QString(), QString(), QString()};
    // A trailing "/" in the old tag is kept, and the tag is written as " />". The tag name is
    // uppercased, while the unknown attribute keeps its case.
    EXPECT_EQ(BuildPropertiesTag(QStringLiteral("td"), rows, values, QStringLiteral("<td data-a=1 /")),
              QStringLiteral("<TD data-a=1 />"));
}

// The cases show these rules. Only the first <style> block is read, and only when it is closed.
// Text outside it is ignored. The element before the dot must be the tag itself, in any case, so
// "std", "textarea" and a bare ".wide" don't count. A class needs a "{" or "," after it. Classes
// that differ only in case are both listed.
TEST(TagPropertiesValuesTest, StyleBlocksOfferTheClassesOfTheTag)
{
    struct Case
    {
        const char *text;
        QStringList classes;
    };
    const std::vector<Case> cases = {
        {"<style>td.wide {x} TD.Wide{y} p.no {z}</style>", {"wide", "Wide"}},
        {"<STYLE>\r\nTd.left\r\n{a}\r\ntd.a, td.b {c}\r\n</STYLE>", {"left", "a", "b"}},
        {"<style>p.only {}</style>", {}},
        {"<style>std.x {} .wide {} textarea.t {}</style>", {}},
        {"<style>td.x {}</style><style>td.y {}</style>", {"x"}},
        {"td.out {} <style>td.in {}</style>", {"in"}},
        {"<style>td.runs-to-the-end</style>", {}},
        {"<style>td.x {}", {}},
        {"no block td.x {}", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StyleBlockClasses(QString::fromUtf8(c.text), QStringLiteral("TD")), c.classes);
    }
}

// A relative href is resolved against the document's folder "/doc/", so "../x.css" gives "/x.css".
// An absolute path is kept. A URL with a scheme gives "". Only the first LINK counts: an icon link
// before the sheet, or a link without href, gives "".
TEST(TagPropertiesValuesTest, TheFirstLinkedSheetIsFoundBesideTheDocument)
{
    struct Case
    {
        const char *text;
        QString path;
    };
    const std::vector<Case> cases = {
        {"<LINK REL=\"stylesheet\" HREF=\"Style/Main.css\">", "/doc/Style/Main.css"},
        {"<link rel=StyleSheet href='../x.css'>", "/x.css"},
        {"<link rel=\"stylesheet\" href=\"/abs/a.css\">", "/abs/a.css"},
        {"<link rel=\"stylesheet\" href=\"http://example.com/a.css\">", ""},
        {"<link rel=\"icon\" href=\"a.ico\"><link rel=\"stylesheet\" href=\"a.css\">", ""},
        {"<link rel=\"stylesheet\">", ""},
        {"no link", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinkedStyleSheetPath(QString::fromUtf8(c.text), QStringLiteral("/doc/")), c.path);
    }
}

// Records what the properties dialog asks of the style sheets; "&Nowa" saves a style file as
// the creator would.
class RecordingStyles final : public DefinedStyles
{
public:
    // Path of the file NewStyle writes; when empty, NewStyle creates no file and only counts the
    // call.
    QString newStyleFile;
    // Counts NewStyle calls, so a test can check that "&Nowa" asked for exactly one new style.
    int created = 0;
    void NewStyle() override
    {
        ++created;
        if (!newStyleFile.isEmpty()) {
            QFile file(newStyleFile);
            file.open(QIODevice::WriteOnly);
        }
    }
    // Only the style named "Nagłówek" has CSS. Picking it makes the builder replace the tag's
    // STYLE with "color: navy;".
    QString StyleCss(const QString &name) override { return name == u"Nagłówek" ? QStringLiteral("color: navy;") : QString(); }
};

// Editor windows with a tag-definition file in the test's program folder.
class TagPropertiesDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // ProgramDir must point at the temporary folder before the definition file is opened,
        // since its path is built from ProgramDir.
        ProgramDir = folder.Path();
        SetTagPropertiesService(&TagPropertiesDialog());
        Port<DefinedStyles>::Install(&styles);
        const TagDefinitionFile tpf(ProgramDir + QStringLiteral("Orvanta.tpf"));
        // TD rows come out in this order: WIDTH, BGCOLOR, ALIGN, ONCLICK, CLASS. That is why
        // Value_[0] is the Width row in the cancel test.
        ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("TD")));
        AddParam(tpf, QStringLiteral("TD"), QStringLiteral("WIDTH"), ParamKind::Text, {QString()});
        AddParam(tpf, QStringLiteral("TD"), QStringLiteral("BGCOLOR"), ParamKind::Color, {QString()}, 0, -1);
        // The list values are written unsorted and in mixed case. The dialog shows them sorted and
        // capitalised, so "Center" is item 0.
        AddParam(tpf, QStringLiteral("TD"), QStringLiteral("ALIGN"), ParamKind::List,
                 {QStringLiteral("right"), QStringLiteral("left"), QStringLiteral("center")});
        AddParam(tpf, QStringLiteral("TD"), QStringLiteral("ONCLICK"), ParamKind::Event, {});
        AddParam(tpf, QStringLiteral("TD"), QStringLiteral("CLASS"), ParamKind::Style, {});
        ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("IMG")));
        // The test that picks a picture expects the row built from these last two arguments to
        // show its Dialog_ button.
        AddParam(tpf, QStringLiteral("IMG"), QStringLiteral("SRC"), ParamKind::Text, {QString()}, 1, -1);
        AddParam(tpf, QStringLiteral("IMG"), QStringLiteral("WIDTH"), ParamKind::Text, {QString()});
        AddParam(tpf, QStringLiteral("IMG"), QStringLiteral("HEIGHT"), ParamKind::Text, {QString()});
    }

    void TearDown() override
    {
        // Uninstalled before the base TearDown, so no later code reaches the recorder or dialog
        // that die with this fixture.
        Port<DefinedStyles>::Install(nullptr);
        SetTagPropertiesService(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    // A failed ASSERT here only returns from this helper; the calling test goes on to its next
    // line.
    static void AddParam(const TagDefinitionFile &tpf, const QString &tag, const QString &name, ParamKind kind,
                         const QStringList &values, quint8 dialogType = 0, qint16 visible = 0)
    {
        ParamRecord param;
        param.Name = name;
        param.Kind = quint8(kind);
        param.DialogType = dialogType;
        param.DialogVisible = visible;
        ASSERT_TRUE(AddParameterDefinition(tpf, tag, param, values));
    }

    // F4 with the caret at `caret`, the dialog driven while it is open.
    bool PressF4(qsizetype caret, const std::function<void(PropertiesDialog &)> &drive)
    {
        // The caret is placed before the key press, because F4 edits the tag around the caret.
        Caret(editor, caret);
        // DriveModal runs `drive` on the PropertiesDialog that F4 opens. Its result is checked
        // with ASSERT_TRUE (or EXPECT_TRUE) at every call.
        return orvtest::DriveModal<PropertiesDialog>([this] { Key(editor, Qt::Key_F4); }, drive);
    }

    // Looks up a row by the caption the dialog shows, such as "Width" for WIDTH. It returns -1
    // when no row has that caption, which is why some callers assert the result is at least 0
    // first.
    static int Row(PropertiesDialog &dialog, const QString &caption)
    {
        for (int i = 0; i < PropertiesDialog::Rows; ++i) {
            if (dialog.Name_[i]->text() == caption)
                return i;
        }
        return -1;
    }

    orvtest::TempFolder folder;
    RecordingStyles styles;
};

// Only the edited attribute may change. Everything else in the tag, including the ">" inside
// ONCLICK and the lowercase data-x, must stay as it was.
TEST_F(TagPropertiesDialogTest, F4ChangesOnlyTheWidthAndUndoBringsTheOldTagBack)
{
    const QString text = QStringLiteral("<table><tr><TD WIDTH=\"50\" BGCOLOR=\"#FFCC00\" ALIGN=\"Left\" "
                                        "ONCLICK=\"if (a>b) go()\" CLASS=\"wide\" data-x=\"7\">x</TD></tr></table>");
    editor->EditedText->SetText(text);
    ASSERT_TRUE(PressF4(text.indexOf(u"WIDTH"), [&](PropertiesDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Właściwości <TD>"));
        EXPECT_EQ(dialog.SSTab1->tabText(1), QStringLiteral(" Zdarzenia"));
        EXPECT_EQ(dialog.SSTab1->tabText(2), QStringLiteral(" Styl"));
        const int width = Row(dialog, QStringLiteral("Width"));
        ASSERT_GE(width, 0);
        EXPECT_EQ(dialog.Value_[width]->currentText(), QStringLiteral("50"));
        EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Bgcolor"))]->currentText(), QStringLiteral("#FFCC00"));
        const int align = Row(dialog, QStringLiteral("Align"));
        // Item 0 is "Center" although "right" was defined first, because the dialog lists the
        // values sorted and capitalised.
        EXPECT_EQ(dialog.Value_[align]->itemText(0), QStringLiteral("Center"));
        // The ">" inside the quoted event value doesn't end the tag, so the whole script is read.
        EXPECT_EQ(dialog.EvValue_[0]->text(), QStringLiteral("if (a>b) go()"));
        EXPECT_TRUE(dialog.UseClass->isChecked());
        EXPECT_EQ(dialog.ClassList->currentText(), QStringLiteral("wide"));
        dialog.Value_[width]->setEditText(QStringLiteral("75"));
        // Command2 applies the values and writes the tag.
        dialog.Command2->click();
    }));
    QString expected = text;
    expected.replace(QStringLiteral("WIDTH=\"50\""), QStringLiteral("WIDTH=\"75\""));
    EXPECT_EQ(editor->EditedText->Text(), expected);
    // The rewrite is one undo step: a single DoUndo restores the original text.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(editor->EditedText->Text(), text);
}

// A "<" inside a quoted value is text of its tag: F4 anywhere in the A tag edits the A tag, not a
// "P" made of its script, and Return without a change leaves the page as it was ("|" marks the
// caret). A changed value rewrites the A tag alone.
TEST_F(TagPropertiesDialogTest, F4PastABracketInAQuotedValueEditsTheTagItStandsIn)
{
    // Adds P and A to the same definition file that SetUp wrote, so TD and IMG stay defined as
    // well.
    const TagDefinitionFile tpf(ProgramDir + QStringLiteral("Orvanta.tpf"));
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("P")));
    AddParam(tpf, QStringLiteral("P"), QStringLiteral("ALIGN"), ParamKind::Text, {QString()});
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("A")));
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("HREF"), ParamKind::Text, {QString()});
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("TITLE"), ParamKind::Text, {QString()});
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("ONCLICK"), ParamKind::Event, {});
    const QString script = QStringLiteral("if (i<p && ok) go()");
    struct Case
    {
        const char *where;
        QString text;
        QString title;
    };
    // Each case puts the caret after a "<" that stands inside a quoted value. The dialog must
    // still open for A and show its TITLE and ONCLICK as written.
    const std::vector<Case> cases = {
        {"in a value behind the script", "<P>\r\n<A HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"ty|tuł\">link</A>",
         "tytuł"},
        {"right after the script's bracket", "<P>\r\n<A HREF=\"#\" TITLE=\"a<b c=d\" ONCLICK=\"if (i<|p && ok) go()\">link</A>",
         "a<b c=d"},
        {"in the script behind its bracket", "<P>\r\n<A HREF=\"#\" TITLE=\"a<b c=d\" ONCLICK=\"if (i<p |&& ok) go()\">link</A>",
         "a<b c=d"},
        {"in a value after its bracket", "<P>\r\n<A HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"a<b c=|d\">link</A>",
         "a<b c=d"},
        {"in the tag's name", "<P>\r\n<A| HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"a<b c=d\">link</A>",
         "a<b c=d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // The index of "|" is also the caret's index in the text once "|" is removed, since
        // everything before it is unchanged.
        const qsizetype caret = c.text.indexOf(u'|');
        const QString text = QString(c.text).remove(caret, 1);
        editor->EditedText->SetText(text);
        // The undo count taken before F4 shows whether Return without a change added a step.
        const int steps = editor->UNDO().ChangeCount();
        ASSERT_TRUE(PressF4(caret, [&](PropertiesDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Właściwości <A>"));
            EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Title"))]->currentText(), c.title);
            EXPECT_EQ(dialog.EvValue_[0]->text(), script);
            // Return goes to the widget holding focus, or to the dialog when nothing does, as a
            // user's key press would.
            QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            orvtest::PressKey(focus, Qt::Key_Return, QStringLiteral("\r"));
        }));
        EXPECT_EQ(editor->EditedText->Text(), text);
        // No change means no undo step, not just equal text.
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    }

    // A changed value rewrites the A tag alone, in the dialog's written form (events after
    // attributes).
    const QString text = QStringLiteral("<P>\r\n<A HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"tytuł\">link</A>");
    editor->EditedText->SetText(text);
    ASSERT_TRUE(PressF4(text.indexOf(u"tytuł"), [&](PropertiesDialog &dialog) {
        dialog.Value_[Row(dialog, QStringLiteral("Title"))]->setEditText(QStringLiteral("żółw"));
        dialog.Command2->click();
    }));
    // TITLE now comes before ONCLICK, because the builder writes attributes first and events after
    // them.
    EXPECT_EQ(editor->EditedText->Text(),
              QStringLiteral("<P>\r\n<A HREF=\"#\" TITLE=\"żółw\" ONCLICK=\"if (i<p && ok) go()\">link</A>"));
}

// A "<" in the page's text starts no tag that takes in the one behind it: F4 in the IMG or A tag
// behind "x<y" or "Cena < 5 zł" edits that tag, and a changed value rewrites that tag alone.
TEST_F(TagPropertiesDialogTest, F4BehindABracketInTheTextEditsTheTagAtTheCaret)
{
    const TagDefinitionFile tpf(ProgramDir + QStringLiteral("Orvanta.tpf"));
    // ALT is added after SRC, WIDTH and HEIGHT from SetUp. IMG therefore already has a row with
    // the picker button.
    AddParam(tpf, QStringLiteral("IMG"), QStringLiteral("ALT"), ParamKind::Text, {QString()});
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("A")));
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("HREF"), ParamKind::Text, {QString()});
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("TITLE"), ParamKind::Text, {QString()});
    struct Case
    {
        QString text;   // "|" marks the caret
        QString name, row, value, expected;
    };
    // A "<" in plain text ("x<y", "Cena < 5") is followed by text that isn't a tag. The tag at the
    // caret is still the one found and rewritten.
    const std::vector<Case> cases = {
        {"<P>x<y <IMG SRC=\"a.gif\" ALT=\"b|\">", "IMG", "Alt", "b", "<P>x<y <IMG SRC=\"a.gif\" ALT=\"żółw\">"},
        {"<P>Cena < 5 zł <A HREF=\"x.html\" TITLE=\"|t\">", "A", "Title", "t",
         "<P>Cena < 5 zł <A HREF=\"x.html\" TITLE=\"żółw\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const qsizetype caret = c.text.indexOf(u'|');
        editor->EditedText->SetText(QString(c.text).remove(caret, 1));
        ASSERT_TRUE(PressF4(caret, [&](PropertiesDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Właściwości <%1>").arg(c.name));
            QComboBox *value = dialog.Value_[Row(dialog, c.row)];
            EXPECT_EQ(value->currentText(), c.value);
            value->setEditText(QStringLiteral("żółw"));
            dialog.Command2->click();
        }));
        // Only the value inside the tag changes; the text before it, including the stray "<",
        // stays byte for byte.
        EXPECT_EQ(editor->EditedText->Text(), c.expected);
    }
}

// F4 in a tag written in a script's string or in a quoted string of the text edits that tag: the
// "<" of a comparison before it (i<ile, i<p, x<y) starts no tag holding the string. A tag that
// does hold a "<" in a quoted value is still the one edited with the caret behind that value.
// Return without a change leaves the page as it was ("|" marks the caret).
TEST_F(TagPropertiesDialogTest, F4InATagWrittenInAStringEditsThatTag)
{
    const TagDefinitionFile tpf(ProgramDir + QStringLiteral("Orvanta.tpf"));
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("I")));
    AddParam(tpf, QStringLiteral("I"), QStringLiteral("TITLE"), ParamKind::Text, {QString()});
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("P")));
    AddParam(tpf, QStringLiteral("P"), QStringLiteral("ALIGN"), ParamKind::Text, {QString()});
    ASSERT_TRUE(AddDefinedTag(tpf, QStringLiteral("A")));
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("HREF"), ParamKind::Text, {QString()});
    AddParam(tpf, QStringLiteral("A"), QStringLiteral("ONCLICK"), ParamKind::Event, {});
    // IMG, defined in SetUp, gets an ALT row here for the bracket-in-a-value case. TD needs
    // nothing, since SetUp already gave it ALIGN and BGCOLOR.
    AddParam(tpf, QStringLiteral("IMG"), QStringLiteral("ALT"), ParamKind::Text, {QString()});
    struct Case
    {
        const char *where;
        QString text;
        QString name, row, value;
    };
    // The first four cases put a tag inside a string, after a "<" used as a comparison. The last
    // three put the caret after a value that holds a "<". In each case the tag named by the case
    // is the one that must open.
    const std::vector<Case> cases = {
        {"a script's string behind a loop's comparison",
         "<SCRIPT>\r\nfor (i=0;i<ile;i++) {\r\n  wiersz = \"<TD AL|IGN='right' BGCOLOR='#FFFFFF'>\" + i + \"</TD>\";\r\n}"
         "\r\n</SCRIPT>",
         "TD", "Bgcolor", "#FFFFFF"},
        {"a script's string behind a condition", "<SCRIPT>\r\nif (i<p && ok) s = \"<TD AL|IGN='right'>\" + x;\r\n</SCRIPT>",
         "TD", "Align", "right"},
        {"a quoted string in the text", "<P>x<y i z=\"<I TITLE='t|7'>\"</P>", "I", "Title", "t7"},
        {"a quoted string in a comment", "<P>\r\n<!-- x<y i z=\"<I TITLE='t|7'>\" -->", "I", "Title", "t7"},
        {"behind a script in a value", "<P><A ONCLICK=\"if (i<p) x()\" HREF=|\"x.html\">link</A>", "A", "Href",
         "x.html"},
        {"behind a bracket in a value", "<P><IMG ALT=\"a<b c=d\" SRC=\"a|.gif\">", "IMG", "Alt", "a<b c=d"},
        {"behind a tag in a value", "<P><A ONCLICK=\"s = '<TD ALIGN=right>'\" HREF=\"x.|html\">", "A", "Href", "x.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const qsizetype caret = c.text.indexOf(u'|');
        const QString text = QString(c.text).remove(caret, 1);
        editor->EditedText->SetText(text);
        // EXPECT rather than ASSERT, so a case whose dialog fails to open doesn't stop the
        // remaining cases.
        EXPECT_TRUE(PressF4(caret, [&](PropertiesDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Właściwości <%1>").arg(c.name));
            const int row = Row(dialog, c.row);
            ASSERT_GE(row, 0);
            EXPECT_EQ(dialog.Value_[row]->currentText(), c.value);
            QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            orvtest::PressKey(focus, Qt::Key_Return, QStringLiteral("\r"));
        }));
        // Return with nothing changed must leave even the tags inside strings untouched.
        EXPECT_EQ(editor->EditedText->Text(), text);
    }
}

TEST_F(TagPropertiesDialogTest, CancelAndTheCloseBoxLeaveTheDocumentAlone)
{
    const QString text = QStringLiteral("<td width=5 bgcolor=#fff>");
    editor->EditedText->SetText(text);
    // Caret 2 falls inside "td". Value_[0] is the Width row, and Command1 cancels the dialog.
    ASSERT_TRUE(PressF4(2, [](PropertiesDialog &dialog) {
        dialog.Value_[0]->setEditText(QStringLiteral("9"));
        dialog.Command1->click();
    }));
    ASSERT_TRUE(PressF4(2, [](PropertiesDialog &dialog) {
        dialog.Value_[0]->setEditText(QStringLiteral("9"));
        // Closing the window must discard the edit just as Cancel does.
        dialog.close();
    }));
    EXPECT_EQ(editor->EditedText->Text(), text);
}

// A quote typed into a row stays inside its value as &quot;, and F4 on the tag shows it as typed
// again.
TEST_F(TagPropertiesDialogTest, ATypedQuoteStaysInsideItsValue)
{
    editor->EditedText->SetText(QStringLiteral("<td width=5>x</td>\r\n<img src=\"a.gif\">"));
    // The value holds a quote followed by text that would start a new attribute if it were written
    // unescaped.
    const QString width = QStringLiteral("5\" onmouseover=\"y");
    const QString click = QStringLiteral("alert(\"a\")");
    ASSERT_TRUE(PressF4(2, [&](PropertiesDialog &dialog) {
        dialog.Value_[Row(dialog, QStringLiteral("Width"))]->setEditText(width);
        dialog.EvValue_[0]->setText(click);
        dialog.Command2->click();
    }));
    const QString text = editor->EditedText->Text();
    // Both the quote in the attribute and the quotes in the event are written as &quot;. Each
    // value therefore stays within its own quotes, and the text after the tag is untouched.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TD WIDTH=\"5&quot; onmouseover=&quot;y\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" ONCLICK=\"alert(&quot;a&quot;)\">x</td>\r\n<img src=\"a.gif\">")))
        << text.toStdString();
    // Opening the tag again must show the values as typed, with &quot; turned back into quotes.
    ASSERT_TRUE(PressF4(2, [&](PropertiesDialog &dialog) {
        EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Width"))]->currentText(), width);
        EXPECT_EQ(dialog.EvValue_[0]->text(), click);
        dialog.Command2->click();
    }));
    // OK without a change writes the same text again.
    EXPECT_EQ(editor->EditedText->Text(), text);
}

TEST_F(TagPropertiesDialogTest, StyleTabListsClassesAndDefinedStylesAndAttachesOne)
{
    // One .stl file in STYLE gives the single defined style the list shows at first.
    ASSERT_TRUE(QDir().mkpath(ProgramDir + QStringLiteral("STYLE")));
    QFile(ProgramDir + QStringLiteral("STYLE/Nagłówek.stl")).open(QIODevice::WriteOnly);
    // NewStyle writes Akapit.stl, so after "&Nowa" the list holds two styles with Akapit first.
    styles.newStyleFile = ProgramDir + QStringLiteral("STYLE/Akapit.stl");
    orvtest::TempFolder site;
    // The linked sheet holds a STYLE block. Its TD classes join the classes of the page's own
    // block.
    ASSERT_TRUE(site.Write(QStringLiteral("arkusz.css"), "<HTML>\r\n<STYLE>\r\nTD.zewn {color: red}\r\n</STYLE>\r\n</HTML>\r\n"));
    // The window title serves as the document's path, so "arkusz.css" is found in the same folder.
    editor->setWindowTitle(site.File(QStringLiteral("strona.html")));
    const QString text = QStringLiteral("<link rel=\"stylesheet\" href=\"arkusz.css\">\r\n<style>td.lokalna {}</style>\r\n"
                                        "<TD STYLE=\"margin: 0\" CLASS=\"stara\">");
    editor->EditedText->SetText(text);
    ASSERT_TRUE(PressF4(text.indexOf(u"<TD") + 2, [&](PropertiesDialog &dialog) {
        dialog.SSTab1->setCurrentIndex(2);
        QStringList classes;
        for (int i = 0; i < dialog.ClassList->count(); ++i)
            classes << dialog.ClassList->itemText(i);
        // The page's own block comes first, then the linked sheet. The tag's own "stara" is only
        // the current text, not a list item.
        EXPECT_EQ(classes, QStringList({"lokalna", "zewn"}));
        EXPECT_EQ(dialog.ClassList->currentText(), QStringLiteral("stara"));
        EXPECT_EQ(dialog.StyleList->count(), 1);
        // The defined-style list stays disabled until UseDef is checked, and checking it disables
        // the class choice.
        EXPECT_FALSE(dialog.Definition->isEnabled());
        dialog.UseDef->setChecked(true);
        EXPECT_FALSE(dialog.Class->isEnabled());
        dialog.Command3->click();
        EXPECT_EQ(styles.created, 1);
        ASSERT_EQ(dialog.StyleList->count(), 2);
        EXPECT_EQ(dialog.StyleList->itemText(0), QStringLiteral("Akapit"));
        dialog.SSTab1->setCurrentIndex(0);
        // Leaving the Style tab and coming back must not add the classes a second time.
        dialog.SSTab1->setCurrentIndex(2);
        EXPECT_EQ(dialog.ClassList->count(), 2);   // loaded once per opening
        dialog.StyleList->setCurrentText(QStringLiteral("Nagłówek"));
        dialog.Command2->click();
    }));
    // With a defined style chosen, its CSS replaces the old STYLE and no CLASS is written.
    EXPECT_TRUE(editor->EditedText->Text().endsWith(QStringLiteral("<TD STYLE=\"color: navy;\">")))
        << editor->EditedText->Text().toStdString();
}

TEST_F(TagPropertiesDialogTest, PickingAPictureForAnImgFillsItsSize)
{
    // The PNG is made 31 by 17 pixels.
    QImage picture(31, 17, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString gif = folder.File(QStringLiteral("obrazek.gif"));
    const QString png = folder.File(QStringLiteral("obrazek.png"));
    // Qt writes no GIF; a header with the logical screen size is what is measured.
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 13-byte GIF header is enough for the size the dialog reads. The test then expects the
    // width row to read 31 and the height row 17.
    file.write(QByteArray("GIF89a\x1f\x00\x11\x00\x00\x00\x00", 13));
    file.close();
    ASSERT_TRUE(picture.save(png));
    editor->EditedText->SetText(QStringLiteral("<IMG SRC=\"a.gif\">"));
    // File prompts are answered in queue order: the first picker click gets the GIF, the second
    // the PNG.
    orvtest::Prompts().AnswerFile(gif);
    orvtest::Prompts().AnswerFile(png);
    ASSERT_TRUE(PressF4(2, [&](PropertiesDialog &dialog) {
        const int src = Row(dialog, QStringLiteral("Src"));
        ASSERT_TRUE(dialog.Dialog_[src]->isVisibleTo(&dialog));
        dialog.Dialog_[src]->click();
        EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Width"))]->currentText(), QStringLiteral("31"));
        EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Height"))]->currentText(), QStringLiteral("17"));
        EXPECT_TRUE(dialog.Value_[src]->currentText().endsWith(QStringLiteral("obrazek.gif")));
        dialog.Dialog_[src]->click();
        // After the PNG pick, the test expects the width row to read "0".
        EXPECT_EQ(dialog.Value_[Row(dialog, QStringLiteral("Width"))]->currentText(), QStringLiteral("0"));
        // Cancel, so the picks never reach the document.
        dialog.Command1->click();
    }));
}

// A picture picked for SRC whose name holds "&": the value shows it as it would be typed, and
// the tag names that very file, as a browser reads it.
TEST_F(TagPropertiesDialogTest, APickedPictureWithAmpersandsIsNamedByTheTag)
{
    // Each pair gives a file name holding "&" and the form in which the SRC value is expected to
    // show it.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("GIF89a\x1f\x00\x11\x00\x00\x00\x00", 13));
        file.close();
        editor->EditedText->SetText(QStringLiteral("<IMG SRC=\"a.gif\">"));
        // The prompt is answered with the file's full path, so the picked file is the one just
        // written.
        orvtest::Prompts().AnswerFile(file.fileName());
        ASSERT_TRUE(PressF4(2, [&](PropertiesDialog &dialog) {
            const int src = Row(dialog, QStringLiteral("Src"));
            dialog.Dialog_[src]->click();
            EXPECT_TRUE(dialog.Value_[src]->currentText().endsWith(typed)) << dialog.Value_[src]->currentText().toStdString();
            dialog.Command2->click();
        }));
        const QString text = editor->EditedText->Text();
        // The SRC is read after the browser's entity decoding; it must end with the file's real
        // name.
        EXPECT_TRUE(orvtest::StartTagsAsBrowserReadsThem(text, QStringLiteral("img")).value(0).Value(QStringLiteral("src")).value_or(QString()).endsWith(name))
            << text.toStdString();
    }
}

TEST_F(TagPropertiesDialogTest, DefinitionEditorsWriteWhatTheDialogThenShows)
{
    // Input prompts are used in order. "  p  " goes to the first add and becomes P. "Td" goes to
    // the second add, which is refused. The last three are the list values the three AddButton
    // clicks ask for.
    orvtest::Prompts().AnswerInput(QStringLiteral("  p  "));
    orvtest::Prompts().AnswerInput(QStringLiteral("Td"));
    orvtest::Prompts().AnswerInput(QStringLiteral("right"));
    orvtest::Prompts().AnswerInput(QStringLiteral("LEFT"));
    orvtest::Prompts().AnswerInput(QStringLiteral("center"));
    TagDefinitionEditorDialog editorDialog;
    // IMG comes before TD although TD was defined first, so the tag list is shown sorted.
    EXPECT_EQ(editorDialog.Znaczniki->item(0)->text(), QStringLiteral("IMG"));
    EXPECT_FALSE(editorDialog.Command3->isVisibleTo(&editorDialog));
    editorDialog.Command1->click();
    EXPECT_EQ(editorDialog.SelectedTag(), QStringLiteral("P"));
    // A newly added tag starts with no parameters.
    EXPECT_EQ(editorDialog.Parametry->count(), 0);
    editorDialog.Command1->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Znacznik jest już dodany"}));

    // ShowModal replaces showing the parameter dialog; the lambda drives that dialog in place of a
    // user.
    editorDialog.ShowModal = [](QDialog &shown) {
        auto &param = static_cast<ParameterDefinitionDialog &>(shown);
        EXPECT_EQ(param.windowTitle(), QStringLiteral("Parametry znacznika <P>"));
        param.Parametr->setText(QStringLiteral("align"));
        param.Style->setCurrentIndex(2);
        param.AddButton->click();
        param.AddButton->click();
        param.AddButton->click();
        param.Info->setText(QStringLiteral("wyrównanie"));
        // Command4 stores the parameter and clears the fields for the next one, but keeps the
        // Style choice.
        param.Command4->click();
        EXPECT_EQ(param.Style->currentIndex(), 2);
        EXPECT_TRUE(param.Parametr->text().isEmpty());
        EXPECT_EQ(param.DefaultValue->count(), 0);
        param.Parametr->setText(QStringLiteral("title"));
        param.Style->setCurrentIndex(1);
        param.DefaultValue->setEditText(QStringLiteral("Mój Tytuł"));
        // The second parameter uses Style index 1 and gets a default text in place of list values.
        param.Command4->click();
    };
    editorDialog.Command4->click();
    ASSERT_EQ(editorDialog.Parametry->count(), 2);
    EXPECT_EQ(editorDialog.Parametry->item(1)->text(), QStringLiteral("TITLE"));

    // The rows are read again from the definition file, so they show what the editor wrote.
    const PropertyRows rows = PropertiesIO::BuildPropertyRows(QStringLiteral("p"));
    ASSERT_EQ(rows.Attributes.size(), 2u);
    // "right", "LEFT" and "center" come back sorted, with only their first letter uppercase. The
    // help text "wyrównanie" likewise gains a capital.
    EXPECT_EQ(rows.Attributes[0].Values, QStringList({"Center", "Left", "Right"}));
    EXPECT_EQ(rows.Attributes[0].Help, QStringLiteral("Wyrównanie"));
    EXPECT_EQ(rows.Attributes[1].Text, QStringLiteral("Mój Tytuł"));

    // A removed parameter leaves the list at once; the first one of a tag cannot be removed.
    editorDialog.Parametry->setCurrentRow(1);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    editorDialog.Command6->click();
    EXPECT_EQ(editorDialog.Parametry->count(), 1);
    editorDialog.Parametry->setCurrentRow(0);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // Removing row 0 is refused even after Yes. The list keeps one entry and the refusal is shown
    // as a message.
    editorDialog.Command6->click();
    EXPECT_EQ(editorDialog.Parametry->count(), 1);
    EXPECT_TRUE(orvtest::Prompts().Messages().contains(QStringLiteral("Ten parametr nie może zostać usunięty")));

    // The first tag of the file stays listed when its removal is refused; another one goes.
    for (int i = 0; i < editorDialog.Znaczniki->count(); ++i) {
        if (editorDialog.Znaczniki->item(i)->text() == u"TD")
            editorDialog.Znaczniki->setCurrentRow(i);
    }
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // TD, the first tag written to the file, stays listed although Yes was answered.
    editorDialog.Command2->click();
    EXPECT_TRUE(editorDialog.Znaczniki->findItems(QStringLiteral("TD"), Qt::MatchExactly).size() == 1);
    editorDialog.Znaczniki->setCurrentItem(editorDialog.Znaczniki->findItems(QStringLiteral("P"), Qt::MatchExactly).value(0));
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    // Answering No keeps P, so three tags remain: IMG, P and TD.
    editorDialog.Command2->click();
    EXPECT_EQ(editorDialog.Znaczniki->count(), 3);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    editorDialog.Command2->click();
    EXPECT_EQ(editorDialog.Znaczniki->count(), 2);
    // IsDefinedTag answers with the text "False" rather than a bool once P is removed from the
    // file.
    EXPECT_EQ(PropertiesIO::IsDefinedTag(QStringLiteral("p")), QStringLiteral("False"));
}

} // namespace
