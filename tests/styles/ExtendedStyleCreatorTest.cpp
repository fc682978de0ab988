/*
 * Checks the extended style creator at two levels: the free functions that describe its rows,
 * tabs, control names, status texts and unit rule, and the dialog itself driven as a user would
 * drive it. The dialog tests send real key events to the boxes, trigger the toolbar pickers and
 * click the buttons. Scripted prompts answer each file and colour dialog from a queue, which must
 * be filled before the click that asks. The fixture points ProgramDir, TempDir and TempFile at
 * temporary folders, so saving, opening and inserting touch only those. RunCreator opens the
 * dialog through its menu command, for the tests that insert into the editor's text.
 */
#include "styles/ExtendedStyleCreator.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "styles/ExtendedStyleCreatorDialog.h"
#include "styles/StyleCommands.h"
#include "styles/StyleFile.h"
#include "styles/StyleInsertTypeDialog.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "StyleTestFiles.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace orv;
using orvtest::Style15Lines;
using orvtest::StyleOldLines;

// The unit rule looks at the first character's Windows-1250 code only.
TEST(ValueTakesUnit, ByTheFirstCharacter)
{
    // The rule, as the cases spell it out: an empty value or a first character with code below 64
    // keeps the unit, and code 64 or above takes none. A character outside the code page counts as
    // above.
    const struct
    {
        const char *value;
        bool takesUnit;
    } cases[] = {
        {"", true},
        {"12", true},
        {"0.5", true},
        {" 3", true},
        {"\t3", true},
        {"-2", true},
        {"+2", true},
        {".5", true},
        {"?", true},            // code 63, the last that keeps the unit
        {"#12", true},
        {"@x", false},          // code 64, the first that takes none
        {"A", false},
        {"auto", false},
        {"x12", false},
        {"_1", false},
        {"[", false},
        {"`", false},
        {"{", false},
        {"~", false},
        {"\x7f", false},
        {"ąb", false},          // Polish letters lie above 127
        {"Łódź", false},
        {"żółty", false},
        {"Ś", false},
        {"€", false},           // code 128
        {"中", false},          // beyond the code page: a letter all the same
        {"😀", false},
    };
    // The value is passed through UTF-8, so multi-byte characters such as "ą" arrive as one QChar
    // (or a surrogate pair for the emoji).
    for (const auto &c : cases)
        EXPECT_EQ(ValueTakesUnit(QString::fromUtf8(c.value)), c.takesUnit) << c.value;
}

// Every value key of a version 1.5 style has its box on some tab, and every unit key its unit box;
// no box is shown twice.
TEST(ExtendedStyleRows, CoverTheKeySetOnce)
{
    // Each row's key is added, and for a row with a unit also key + "-j". Equality with the key
    // set below then proves that every value and unit key has exactly one box.
    QSet<QString> shown;
    for (const ExtendedStyleRow &row : ExtendedStyleRows()) {
        // A key met a second time means two rows would show the same box.
        EXPECT_FALSE(shown.contains(row.key)) << row.key.toStdString();
        shown.insert(row.key);
        if (row.hasUnit)
            shown.insert(row.key + QStringLiteral("-j"));
        // Every row must point at one of the tabs, so that the tab index can be used directly into
        // ExtendedStyleTabs.
        EXPECT_GE(row.tab, 0);
        EXPECT_LT(row.tab, ExtendedStyleTabs().size());
    }
    QSet<QString> keys;
    for (const StyleKey &key : Style15ValueKeys())
        keys.insert(key.key);
    EXPECT_EQ(shown, keys);
}

// The tabs and the rows on each, in the order they stand.
TEST(ExtendedStyleRows, TabsInOrder)
{
    EXPECT_EQ(ExtendedStyleTabs(), (QStringList{QStringLiteral("Czcionka"), QStringLiteral("Kolor i tło"),
                                                QStringLiteral("Tekst"), QStringLiteral("Marginesy"),
                                                QStringLiteral("Obramowanie"), QStringLiteral("Klasyfikacja")}));
    // One caption list per tab, filled in row order.
    QList<QStringList> captions(ExtendedStyleTabs().size());
    int lastTab = 0;
    for (const ExtendedStyleRow &row : ExtendedStyleRows()) {
        // Tab numbers must never go down from row to row, so the rows of a tab stand together.
        EXPECT_GE(row.tab, lastTab) << "rows grouped by tab";
        lastTab = row.tab;
        captions[row.tab] << row.caption;
    }
    // Captions are the label texts as the dialog shows them, and are compared exactly as written
    // here.
    EXPECT_EQ(captions[0], QStringList({"font-style", "font-variant", "font-weight", "font-size"}));
    EXPECT_EQ(captions[1], QStringList({"color", "background-color", "background-image", "background-repeat",
                                        "background-attach", "background-posito"}));
    EXPECT_EQ(captions[2], QStringList({"letter-spacing", "text-decoration", "vertical-align", "text-transform",
                                        "text-align", "text-indent", "line-height"}));
    EXPECT_EQ(captions[3], QStringList({"margin-top", "margin-right", "margin-bottom", "margin-left", "padding-top",
                                        "padding-right", "padding-bottom", "padding-left"}));
    EXPECT_EQ(captions[4], QStringList({"border-top-width", "border-right-width", "border-bottom-width",
                                        "border-left-width", "border-color", "border-style"}));
    EXPECT_EQ(captions[5], QStringList({"display", "list-style-type"}));
}

// Which unit boxes follow their value, which start disabled, which offer "%".
TEST(ExtendedStyleRows, UnitBoxes)
{
    // follows: the unit box obeys the value's first-character rule. startsDisabled: the box is
    // disabled when the dialog opens. percent: "%" is the only item of its own before the common
    // units.
    const struct
    {
        const char *key;
        bool follows;
        bool startsDisabled;
        bool percent;
    } cases[] = {
        {"font-size", true, true, true},
        {"letter-spacing", true, true, false},
        {"text-indent", true, true, true},
        {"line-height", true, true, true},
        {"margin-top", true, false, true},
        {"margin-right", true, false, true},
        {"margin-bottom", true, false, true},
        {"margin-left", true, false, true},
        {"padding-top", false, false, false},
        {"padding-right", false, false, false},
        {"padding-bottom", false, false, true},
        {"padding-left", false, false, true},
        {"border-top-width", true, false, false},
        {"border-right-width", true, false, false},
        {"border-bottom-width", true, false, false},
        {"border-left-width", true, false, false},
    };
    // The number of unit rows must equal the table size, so the table below covers every unit row
    // and none is left unchecked.
    int units = 0;
    for (const ExtendedStyleRow &row : ExtendedStyleRows())
        units += row.hasUnit ? 1 : 0;
    EXPECT_EQ(units, static_cast<int>(std::size(cases)));
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // ExtendedStyleRows() is called on each side of find_if, so begin and end must come from
        // the same container for the search to be valid.
        const auto row = std::find_if(ExtendedStyleRows().begin(), ExtendedStyleRows().end(),
                                      [&](const ExtendedStyleRow &r) { return r.key == key; });
        ASSERT_NE(row, ExtendedStyleRows().end()) << c.key;
        EXPECT_TRUE(row->hasUnit) << c.key;
        EXPECT_EQ(row->unitFollowsValue, c.follows) << c.key;
        EXPECT_EQ(row->unitStartsDisabled, c.startsDisabled) << c.key;
        // unitItems holds only the extra first item, "%" or nothing. DesignState checks the full
        // list with the common units added.
        EXPECT_EQ(row->unitItems, c.percent ? QStringList{QStringLiteral("%")} : QStringList()) << c.key;
    }
}

TEST(ExtendedStyleCreatorNames, ControlsAndStatus)
{
    const struct
    {
        const char *key;
        const char *control;
    } names[] = {
        {"color", "color_"},
        {"font-size", "font_size"},
        {"font-size-j", "font_size_j"},
        {"background-color", "background_color"},
        {"list-style-type", "list_style_type"},
    };
    // Dashes become underscores, and "color" gains a trailing underscore, as the expected names
    // show.
    for (const auto &n : names)
        EXPECT_EQ(ExtendedStyleControlName(QString::fromLatin1(n.key)), QString::fromLatin1(n.control));

    // Each section gives one status text for reading and one for writing. A section not in the
    // list, such as "Style", gives an empty text for both.
    const struct
    {
        const char *section;
        const char *reading;
        const char *writing;
    } statuses[] = {
        {"Font", "Odczytuję parametry...czcionki", "Zapisuję parametry...czcionki"},
        {"Text", "Odczytuję parametry...tekstu", "Zapisuję parametry...tekstu"},
        {"Color&Background", "Odczytuję parametry...koloru i tła", "Zapisuję parametry...koloru i tła"},
        {"Margin", "Odczytuję parametry...marginesu", "Zapisuję parametry...marginesu"},
        {"Border", "Odczytuję parametry...obramowania", "Zapisuję parametry...obramowania"},
        {"Calssification", "Odczytuję parametry...klasyfikacji", "Zapisuję parametry...klasyfikacji"},
        {"Style", "", ""},
    };
    for (const auto &s : statuses) {
        EXPECT_EQ(StyleSectionStatus(QString::fromLatin1(s.section), true), QString::fromUtf8(s.reading));
        EXPECT_EQ(StyleSectionStatus(QString::fromLatin1(s.section), false), QString::fromUtf8(s.writing));
    }
}

namespace {

// Keys as the window system delivers them to a box: typed characters go to its text field, the
// arrow keys to the box, which moves through its list as a pick.
void SendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    // sendEvent delivers at once, so a test can check the boxes right after the key without
    // running the event loop.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void TypeInto(QComboBox *box, const QString &text)
{
    // Each character goes to the box's line edit as its own press and release, so the change
    // handlers run once per character, as they would for a user typing.
    for (const QChar ch : text) {
        // For ASCII the upper-case code equals Qt's key code: 'a' becomes 0x41, which is
        // Qt::Key_A, and '1' stays 0x31, which is Qt::Key_1. Other characters get key 0 and rely
        // on the event's text alone.
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0;
        SendKey(box->lineEdit(), key, Qt::NoModifier, QString(ch));
    }
}

// Types in front of what the box holds.
void TypeInFront(QComboBox *box, const QString &text)
{
    // Home puts the cursor at the start, so typing "x" into "12" gives "x12".
    SendKey(box->lineEdit(), Qt::Key_Home);
    TypeInto(box, text);
}

void Erase(QComboBox *box)
{
    // Select all, then Delete, empties the box through an edit, so the unit rule runs on the empty
    // value instead of being skipped by a direct setter.
    SendKey(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    SendKey(box->lineEdit(), Qt::Key_Delete);
}

// Picks an item with the arrow keys, as the user moves through the list.
void ArrowToItem(QComboBox *box, const QString &item)
{
    // Home selects the first item, and each Down moves one item on. The loop is bounded by count,
    // so an item that is not there ends the loop and the ASSERT fails. That ASSERT returns only
    // from this helper.
    SendKey(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != item; ++i)
        SendKey(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), item);
}

void Click(QToolBar *picker)
{
    // Triggers the toolbar's first action, as a click on its first button would.
    picker->actions().first()->trigger();
}

class ExtendedStyleCreatorDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Besides the STYLE folder, TempDir and TempFile point at a second temporary folder. The
    // creator's insertion writes its scratch file there, and the tests read it back from TempFile.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_program.Path();
        QDir(ProgramDir).mkpath(QStringLiteral("STYLE"));
        TempDir = m_temp.Path();
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
    }

    QString StylePath(const QString &name) const { return m_program.File(QStringLiteral("STYLE/") + name); }
    void WriteStyle(const QString &name, const QByteArray &bytes) const
    {
        m_program.Write(QStringLiteral("STYLE/") + name, bytes);
    }

    // The creator as its menu item opens it, driven while it is open; false when it did not open.
    bool RunCreator(const std::function<void(ExtendedStyleCreatorDialog &)> &drive)
    {
        // A fresh registry gets the style commands installed. The menu handler is looked up again
        // inside the opener because DriveModal calls that lambda later, with nullptr as the
        // handler's argument.
        CommandRegistry handlers;
        InstallStyleCommands(handlers);
        EXPECT_TRUE(handlers.MenuHandlerOf(QStringLiteral("mn_ExtendedStyleCreator")) != nullptr);
        // Returns what DriveModal returns, so false means the creator never opened and drive did
        // not run.
        return orvtest::DriveModal<ExtendedStyleCreatorDialog>(
            [&] { handlers.MenuHandlerOf(QStringLiteral("mn_ExtendedStyleCreator"))(nullptr); }, drive);
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_temp;
};

// The dialog as it opens: six tabs in order, every box empty, the unit and colour lists added
// once, the first sized properties' unit boxes disabled.
TEST_F(ExtendedStyleCreatorDialogTest, DesignState)
{
    // Made directly, without the menu, since only the state after construction is checked.
    ExtendedStyleCreatorDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rozszerzony Kreator Styli"));
    QStringList tabs;
    for (int i = 0; i < dialog.SSTab1->count(); ++i)
        tabs << dialog.SSTab1->tabText(i);
    EXPECT_EQ(tabs, ExtendedStyleTabs());

    const QStringList units = {"px", "pt", "in", "cm"};
    const QStringList colors = {"Black", "White", "Gray",   "Red",   "Green", "Olive",   "Teal",
                                "Lime",  "Fuchsia", "Navy", "Maroon", "Blue", "Purple", "Brown",
                                "Cyan",  "Magneta", "Yellow", "Aqua", "Silver"};
    // For each named box, its exact item list and whether it is enabled when the dialog opens. The
    // unit boxes of font size, letter spacing, text indent and line height are the ones that start
    // disabled.
    const struct
    {
        const char *control;
        QStringList items;
        bool enabled;
    } boxes[] = {
        {"font_size_j", QStringList{"%"} + units, false},
        {"letter_spacing_j", units, false},
        {"text_indent_j", QStringList{"%"} + units, false},
        {"line_height_j", QStringList{"%"} + units, false},
        {"margin_top_j", QStringList{"%"} + units, true},
        {"margin_right_j", QStringList{"%"} + units, true},
        {"margin_bottom_j", QStringList{"%"} + units, true},
        {"margin_left_j", QStringList{"%"} + units, true},
        {"padding_top_j", units, true},
        {"padding_right_j", units, true},
        {"padding_bottom_j", QStringList{"%"} + units, true},
        {"padding_left_j", QStringList{"%"} + units, true},
        {"border_top_width_j", units, true},
        {"border_right_width_j", units, true},
        {"border_bottom_width_j", units, true},
        {"border_left_width_j", units, true},
        {"color_", colors, true},
        {"background_color", QStringList{"transparent"} + colors, true},
        {"border_color", colors, true},
        {"background_image", {"none"}, true},
        {"margin_left", {"auto"}, true},
        {"border_top_width", {"thin", "medium", "thick"}, true},
    };
    for (const auto &b : boxes) {
        auto *box = dialog.findChild<QComboBox *>(QString::fromLatin1(b.control));
        ASSERT_TRUE(box) << b.control;
        EXPECT_EQ(orvtest::ComboItems(box), b.items) << b.control;
        EXPECT_EQ(box->isEnabled(), b.enabled) << b.control;
    }
    // The colour list's order is fixed: "Magneta" must stand at index 15 exactly as spelled.
    EXPECT_EQ(orvtest::ComboItems(dialog.findChild<QComboBox *>(QStringLiteral("color_"))).indexOf(QStringLiteral("Magneta")), 15);

    // Every value key's box is found through Box, carries the name that ExtendedStyleControlName
    // gives, is editable and starts empty.
    int editable = 0;
    for (const StyleKey &key : Style15ValueKeys()) {
        QComboBox *box = dialog.Box(key.key);
        ASSERT_TRUE(box) << key.key.toStdString();
        EXPECT_EQ(box->objectName(), ExtendedStyleControlName(key.key));
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->currentText(), QString()) << key.key.toStdString();
        ++editable;
    }
    EXPECT_EQ(editable, Style15ValueKeys().size());
    EXPECT_EQ(dialog.font_family->count(), 0);
    // The font picker selects its first screen font, or nothing (-1) when there are none.
    EXPECT_EQ(dialog.Fonty->currentIndex(), dialog.Fonty->count() > 0 ? 0 : -1);

    // These two labels show a caption that differs from their tooltip, and both texts are checked
    // as they stand.
    const auto *attach = dialog.findChild<QLabel *>(QStringLiteral("label_background_attachment"));
    const auto *position = dialog.findChild<QLabel *>(QStringLiteral("label_background_position"));
    ASSERT_TRUE(attach && position);
    EXPECT_EQ(attach->text(), QStringLiteral("background-attach"));
    EXPECT_EQ(attach->toolTip(), QStringLiteral("backgrount-attachment"));
    EXPECT_EQ(position->text(), QStringLiteral("background-posito"));
    EXPECT_EQ(position->toolTip(), QStringLiteral("background-position"));
}

// Typing a value decides its unit box by the first character; the paddings keep theirs.
TEST_F(ExtendedStyleCreatorDialogTest, UnitRuleOnTyping)
{
    const struct
    {
        const char *value;
        const char *typed;
        bool enabled;
        const char *unit;
    } cases[] = {
        {"margin_top", "5", true, "px"},
        {"margin_top", "-5", true, "px"},
        {"margin_top", "+5", true, "px"},
        {"margin_top", ".5", true, "px"},
        {"margin_top", " 5", true, "px"},
        {"margin_top", "?", true, "px"},
        {"margin_top", "@5", false, ""},
        {"margin_top", "_5", false, ""},
        {"margin_top", "auto", false, ""},
        {"margin_top", "ąbc", false, ""},
        {"margin_top", "Źle", false, ""},
        {"margin_top", "ó", false, ""},
        {"border_left_width", "thin", false, ""},
        {"border_left_width", "2", true, "px"},
        {"letter_spacing", "normal", false, ""},
        {"padding_top", "auto", true, "px"},
        {"padding_left", "żółw", true, "px"},
    };
    for (const auto &c : cases) {
        ExtendedStyleCreatorDialog dialog;
        auto *value = dialog.findChild<QComboBox *>(QString::fromLatin1(c.value));
        auto *unit = dialog.findChild<QComboBox *>(QString::fromLatin1(c.value) + QStringLiteral("_j"));
        ASSERT_TRUE(value && unit) << c.value;
        // The unit box is enabled and set to "px" beforehand, so each case shows whether typing
        // the value disabled and cleared it or left it alone.
        unit->setEnabled(true);
        unit->setEditText(QStringLiteral("px"));
        // Typed, not set: only key events run the handler that applies the rule.
        TypeInto(value, QString::fromUtf8(c.typed));
        EXPECT_EQ(value->currentText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(unit->isEnabled(), c.enabled) << c.value << " " << c.typed;
        EXPECT_EQ(unit->currentText(), QString::fromLatin1(c.unit)) << c.value << " " << c.typed;
    }
}

// "12" enables the unit; a letter in front takes the unit away; erasing the value gives the box
// back, empty as the letter left it.
TEST_F(ExtendedStyleCreatorDialogTest, UnitFollowsEachEdit)
{
    // "12" starts with code 49, below 64, so the unit is enabled. After a "pt" pick, typing "x" in
    // front gives "x12", whose code 120 disables the unit and clears it. Erasing gives the empty
    // value, which takes a unit again: the box comes back enabled but stays empty.
    ExtendedStyleCreatorDialog dialog;
    QComboBox *size = dialog.Box(QStringLiteral("font-size"));
    QComboBox *unit = dialog.Box(QStringLiteral("font-size-j"));
    TypeInto(size, QStringLiteral("12"));
    EXPECT_TRUE(unit->isEnabled());
    ArrowToItem(unit, QStringLiteral("pt"));
    TypeInFront(size, QStringLiteral("x"));
    EXPECT_EQ(size->currentText(), QStringLiteral("x12"));
    EXPECT_FALSE(unit->isEnabled());
    EXPECT_EQ(unit->currentText(), QString());
    Erase(size);
    EXPECT_EQ(size->currentText(), QString());
    EXPECT_TRUE(unit->isEnabled());
    EXPECT_EQ(unit->currentText(), QString());
}

// A value picked from the list decides its unit box as a typed one does.
TEST_F(ExtendedStyleCreatorDialogTest, UnitRuleOnPicks)
{
    // Picked values go through ArrowToItem only, with no typing, so they reach the rule through
    // the current-item change.
    const struct
    {
        const char *key;
        const char *item;
        bool enabled;
        const char *unit;
    } cases[] = {
        {"border-top-width", "medium", false, ""},
        {"margin-left", "auto", false, ""},
        {"font-size", "xx-large", false, ""},
        {"font-size", "14", true, "px"},
        {"line-height", "normal", false, ""},
        {"text-indent", "15", true, "px"},
    };
    for (const auto &c : cases) {
        ExtendedStyleCreatorDialog dialog;
        QComboBox *value = dialog.Box(QString::fromLatin1(c.key));
        QComboBox *unit = dialog.Box(QString::fromLatin1(c.key) + QStringLiteral("-j"));
        // The unit is set to "px" first: a keyword pick must clear it, and a number must keep it.
        unit->setEditText(QStringLiteral("px"));
        ArrowToItem(value, QString::fromLatin1(c.item));
        EXPECT_EQ(unit->isEnabled(), c.enabled) << c.key << " " << c.item;
        EXPECT_EQ(unit->currentText(), QString::fromLatin1(c.unit)) << c.key << " " << c.item;
    }
}

// What the program itself puts into the value boxes runs the unit rule as typing does: "&Nowy"
// and opening a file of either key set. A value is set before its unit, so a file's unit stays
// even beside a keyword value.
TEST_F(ExtendedStyleCreatorDialogTest, UnitRuleOnProgrammaticChanges)
{
    // Version 1.5 file: margin-top holds the keyword "auto" with a "px" unit, and margin-left
    // holds a number with "cm".
    WriteStyle(QStringLiteral("v15.stl"),
               Style15Lines({"[Font]", "font-family-count=1", "font-family0=Arial", "font-size=12", "font-size-j=pt",
                             "", "[Margin]", "margin-top=auto", "margin-top-j=px", "margin-left=3", "margin-left-j=cm"}));
    // Old-set file: FontSize is the keyword "large" with "pt", LeftMargin is "auto" with an empty
    // type, and the others are numbers with units.
    WriteStyle(QStringLiteral("old.stl"),
               StyleOldLines({"StyleName=old", "FontFamily=Verdana", "FontSize=large", "FontSizeType=pt",
                              "TextIndent=2", "TextIndentType=in", "LeftMargin=auto", "LeftMarginType=",
                              "RightMargin=1", "RightMarginType=cm"}));
    struct Unit
    {
        const char *key;
        bool enabled;
        const char *text;
    };
    // Builds a driver that queues the file answer before clicking Command4, since the open dialog
    // takes its answer from the queue when it asks.
    const auto open = [this](const char *name) {
        return [this, name](ExtendedStyleCreatorDialog &dialog) {
            orvtest::Prompts().AnswerFile(StylePath(QString::fromLatin1(name)));
            dialog.Command4->click();
        };
    };
    const struct
    {
        const char *name;
        std::function<void(ExtendedStyleCreatorDialog &)> prepare;
        std::function<void(ExtendedStyleCreatorDialog &)> change;
        QList<Unit> units;
    } cases[] = {
        {"new after values",
         [](ExtendedStyleCreatorDialog &dialog) {
             TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
             ArrowToItem(dialog.Box(QStringLiteral("font-size-j")), QStringLiteral("pt"));
             TypeInto(dialog.Box(QStringLiteral("margin-top")), QStringLiteral("auto"));
         },
         [](ExtendedStyleCreatorDialog &dialog) { dialog.Command5->click(); },
         {{"font-size-j", true, ""}, {"margin-top-j", true, ""}}},
        {"version 1.5 file into a fresh dialog", {}, open("v15.stl"),
         {{"font-size-j", true, "pt"},
          {"margin-top-j", false, "px"},
          {"margin-left-j", true, "cm"},
          {"letter-spacing-j", false, ""}}},
        {"old-set file after a keyword",
         [](ExtendedStyleCreatorDialog &dialog) {
             TypeInto(dialog.Box(QStringLiteral("margin-top")), QStringLiteral("auto"));
         },
         open("old.stl"),
         {{"margin-top-j", true, ""},
          {"font-size-j", false, "pt"},
          {"text-indent-j", true, "in"},
          {"margin-left-j", false, ""},
          {"margin-right-j", true, "cm"}}},
    };
    // A new dialog for each case, so one case's boxes cannot carry into the next.
    for (const auto &c : cases) {
        ExtendedStyleCreatorDialog dialog;
        if (c.prepare)
            c.prepare(dialog);
        c.change(dialog);
        for (const Unit &unit : c.units) {
            QComboBox *box = dialog.Box(QString::fromLatin1(unit.key));
            EXPECT_EQ(box->isEnabled(), unit.enabled) << c.name << ": " << unit.key;
            EXPECT_EQ(box->currentText(), QString::fromLatin1(unit.text)) << c.name << ": " << unit.key;
        }
    }
    // Every queued file answer must have been used, which shows that each open really asked for a
    // file.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// A style made in the dialog, saved, emptied and opened again through the dialog's buttons;
// the save and open dialogs start in the style folder with the style files' filter.
TEST_F(ExtendedStyleCreatorDialogTest, SaveAndOpenRoundTrip)
{
    ExtendedStyleCreatorDialog dialog;
    // AddFont adds the picker's current font, so two clicks give two entries of the same family.
    const QString font = dialog.Fonty->currentText();
    dialog.AddFont->click();
    dialog.AddFont->click();
    TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
    ArrowToItem(dialog.Box(QStringLiteral("font-size-j")), QStringLiteral("pt"));
    ArrowToItem(dialog.Box(QStringLiteral("font-weight")), QStringLiteral("bold"));
    ArrowToItem(dialog.Box(QStringLiteral("text-decoration")), QStringLiteral("underline"));
    // The colour answer is queued before triggering the picker. Per the check below, Toolbar2
    // writes it into color as "#FF0000".
    orvtest::Prompts().AnswerColor(QColor(255, 0, 0));
    Click(dialog.Toolbar2);
    ArrowToItem(dialog.Box(QStringLiteral("background-color")), QStringLiteral("transparent"));
    // Toolbar4 fills border-color: (0x12, 0x34, 0xAB) comes out as "#1234AB".
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0xAB));
    Click(dialog.Toolbar4);
    // Toolbar1 asks for an image file and puts the answered path, with its Polish letter, into
    // background-image.
    orvtest::Prompts().AnswerFile(m_program.File(QStringLiteral("tło.gif")));
    Click(dialog.Toolbar1);
    TypeInto(dialog.Box(QStringLiteral("margin-left")), QStringLiteral("auto"));
    TypeInto(dialog.Box(QStringLiteral("padding-top")), QStringLiteral("3"));
    ArrowToItem(dialog.Box(QStringLiteral("padding-top-j")), QStringLiteral("cm"));
    TypeInto(dialog.Box(QStringLiteral("border-style")), QStringLiteral("ridge"));
    ArrowToItem(dialog.Box(QStringLiteral("list-style-type")), QStringLiteral("upper-roman"));
    // A value with Polish letters, a ';' and an '=' must come back unchanged after saving and
    // opening.
    TypeInto(dialog.Box(QStringLiteral("display")), QStringLiteral("Żółty; a=b"));

    const Style15 made = dialog.StyleFromControls();
    EXPECT_EQ(made.fontFamilies, QStringList({font, font}));
    EXPECT_EQ(made.Value(QStringLiteral("color")), QStringLiteral("#FF0000"));
    EXPECT_EQ(made.Value(QStringLiteral("border-color")), QStringLiteral("#1234AB"));
    EXPECT_EQ(made.Value(QStringLiteral("background-image")), m_program.File(QStringLiteral("tło.gif")));

    const QString path = StylePath(QStringLiteral("Nagłówek.stl"));
    orvtest::Prompts().AnswerFile(path);
    // Command3 saves to the queued path, and the file is read back independently of the dialog.
    dialog.Command3->click();
    Style15 saved;
    ASSERT_TRUE(ReadStyle15(path, &saved));
    EXPECT_EQ(saved.fontFamilies, made.fontFamilies);
    EXPECT_EQ(saved.values, made.values);
    EXPECT_EQ(StyleKeySetOf(path), StyleKeySet::Version15);

    // Command5 must empty every value and the family list, so the following open is what refills
    // them.
    dialog.Command5->click();
    EXPECT_EQ(dialog.StyleFromControls().values, Style15::EmptyValues());
    EXPECT_EQ(dialog.font_family->count(), 0);

    orvtest::Prompts().AnswerFile(path);
    dialog.Command4->click();
    EXPECT_EQ(orvtest::ListItems(dialog.font_family), made.fontFamilies);
    EXPECT_EQ(dialog.StyleFromControls().values, made.values);

    // Only the style save and open prompts are checked; the image picker's prompt is skipped by
    // its title. Both must start in the STYLE folder, compared as canonical paths. The filters are
    // passed through QtFileFilter so they are compared in one form.
    const QList<orvtest::ScriptedPrompts::Call> &calls = orvtest::Prompts().Calls();
    QStringList fileDialogs;
    for (const auto &call : calls) {
        if (call.kind != QLatin1String("save") && call.kind != QLatin1String("open"))
            continue;
        if (call.file.title == QLatin1String("Wybierz obrazek"))
            continue;
        fileDialogs << call.kind + u' ' + call.file.title;
        EXPECT_EQ(QDir(call.file.folder).canonicalPath(), QDir(ProgramDir + QStringLiteral("STYLE")).canonicalPath());
        EXPECT_EQ(QtFileFilter(call.file.filter), QtFileFilter(QStringLiteral("Plik stylu (*.stl)|*.stl")));
    }
    EXPECT_EQ(fileDialogs, QStringList({QStringLiteral("save Zapisz styl"), QStringLiteral("open Otwórz styl")}));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// An old-set file opens converted: one family, colours in "#RRGGBB", the other boxes empty.
TEST_F(ExtendedStyleCreatorDialogTest, OpensAnOldSetFile)
{
    // Color=255 comes out as "#FF0000" and 16777215 (0xFFFFFF) as "#FFFFFF", so the number's low
    // byte becomes the red pair.
    WriteStyle(QStringLiteral("old.stl"), StyleOldLines({"StyleName=old", "FontFamily=Verdana", "FontStyle=Italic",
                                                         "Decoration=underline", "Color=255", "BackGround=16777215",
                                                         "BackGroundPicture=a.gif?x=1"}));
    ExtendedStyleCreatorDialog dialog;
    // A value typed before opening must be replaced: opening sets every box, and border-style,
    // absent from the file, ends empty.
    TypeInto(dialog.Box(QStringLiteral("border-style")), QStringLiteral("solid"));
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("old.stl")));
    dialog.Command4->click();
    EXPECT_EQ(orvtest::ListItems(dialog.font_family), QStringList{QStringLiteral("Verdana")});
    const struct
    {
        const char *key;
        const char *text;
    } boxes[] = {
        {"font-style", "Italic"},       {"text-decoration", "underline"}, {"color", "#FF0000"},
        {"background-color", "#FFFFFF"}, {"background-image", "a.gif?x=1"}, {"border-style", ""},
        {"font-size", ""},
    };
    for (const auto &b : boxes)
        EXPECT_EQ(dialog.Box(QString::fromLatin1(b.key))->currentText(), QString::fromLatin1(b.text)) << b.key;
}

// Cancelled file and colour dialogs change nothing.
TEST_F(ExtendedStyleCreatorDialogTest, CancelledPickersChangeNothing)
{
    ExtendedStyleCreatorDialog dialog;
    TypeInto(dialog.Box(QStringLiteral("color")), QStringLiteral("Navy"));
    TypeInto(dialog.Box(QStringLiteral("background-image")), QStringLiteral("a.gif"));
    // A nullopt colour and empty file answers stand for cancelled dialogs: the image picker, open
    // (Command4) and save (Command3).
    orvtest::Prompts().AnswerColor(std::nullopt);
    Click(dialog.Toolbar2);
    orvtest::Prompts().AnswerFile(QString());
    Click(dialog.Toolbar1);
    orvtest::Prompts().AnswerFile(QString());
    dialog.Command4->click();
    orvtest::Prompts().AnswerFile(QString());
    dialog.Command3->click();
    EXPECT_EQ(dialog.Box(QStringLiteral("color"))->currentText(), QStringLiteral("Navy"));
    EXPECT_EQ(dialog.Box(QStringLiteral("background-image"))->currentText(), QStringLiteral("a.gif"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    // A cancelled save must not write any file into the STYLE folder.
    EXPECT_TRUE(QDir(ProgramDir + QStringLiteral("STYLE")).isEmpty());
}

// "Dodaj" adds the chosen screen font again and again; "&Usuń" removes the selected entry only.
TEST_F(ExtendedStyleCreatorDialogTest, FontFamilyList)
{
    ExtendedStyleCreatorDialog dialog;
    // The list checks need at least one screen font in the picker.
    ASSERT_GT(dialog.Fonty->count(), 0) << "the tests need screen fonts";
    const QString first = dialog.Fonty->itemText(0);
    const QString last = dialog.Fonty->itemText(dialog.Fonty->count() - 1);
    dialog.AddFont->click();
    dialog.AddFont->click();
    dialog.Fonty->setCurrentIndex(dialog.Fonty->count() - 1);
    dialog.AddFont->click();
    EXPECT_EQ(orvtest::ListItems(dialog.font_family), QStringList({first, first, last}));

    // With no row selected, "&Usuń" removes nothing.
    dialog.font_family->clearSelection();
    dialog.RemoveFont->click();
    EXPECT_EQ(dialog.font_family->count(), 3);
    // Row 1 of {first, first, last} is the second "first", so {first, last} remains. Row 1 is then
    // "last", leaving {first}.
    dialog.font_family->setCurrentRow(1);
    dialog.RemoveFont->click();
    EXPECT_EQ(orvtest::ListItems(dialog.font_family), QStringList({first, last}));
    dialog.font_family->setCurrentRow(1);
    dialog.RemoveFont->click();
    EXPECT_EQ(orvtest::ListItems(dialog.font_family), QStringList({first}));
}

// "&Wstaw" writes the style to the scratch file, asks for the form and inserts it at the caret,
// then closes the creator; a cancelled form inserts nothing and closes it too.
TEST_F(ExtendedStyleCreatorDialogTest, InsertInEachForm)
{
    const struct
    {
        // Index into the form dialog's typ buttons; -1 presses Command1 instead.
        int form;   // -1: cancelled
        const char *inserted;
    } cases[] = {
        {0, "<STYLE TYPE=\"text/css\">\r\n<!-- {font-size: 12pt;} -->\r\n</STYLE>"},
        {1, "<SPAN STYLE=\"font-size: 12pt;\">\r\n</SPAN>"},
        {2, "STYLE=\"font-size: 12pt;\""},
        {3, "{font-size: 12pt;}"},
        {-1, ""},
    };
    for (const auto &c : cases) {
        Text().SetText(QStringLiteral("<P>ab</P>"));
        // The caret stands after "<P>", at 3, so the insertion must land between "<P>" and "ab".
        Text().SetSelStart(3);
        bool asked = false;
        const bool opened = RunCreator([&](ExtendedStyleCreatorDialog &dialog) {
            TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
            ArrowToItem(dialog.Box(QStringLiteral("font-size-j")), QStringLiteral("pt"));
            // "&Wstaw" (Command2) opens the form dialog as a nested modal dialog, driven while the
            // creator is still open.
            asked = orvtest::DriveModal<StyleInsertTypeDialog>([&] { dialog.Command2->click(); },
                                                              [&](StyleInsertTypeDialog &ask) {
                                                                  if (c.form < 0) {
                                                                      ask.Command1->click();
                                                                      return;
                                                                  }
                                                                  ask.typ[c.form]->click();
                                                                  ask.Command2->click();
                                                              });
            // The creator is closed whether a form was chosen or the form dialog was cancelled.
            EXPECT_FALSE(dialog.isVisible()) << c.form;
        });
        EXPECT_TRUE(opened && asked) << c.form;
        const QString inserted = QString::fromLatin1(c.inserted);
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>") + inserted + QStringLiteral("ab</P>")) << c.form;
        // The caret ends after the inserted text: 3 + its length, or 3 when the form was
        // cancelled.
        EXPECT_EQ(Text().SelStart(), 3 + inserted.size()) << c.form;
        Style15 scratch;
        // The scratch file is written before the form is asked, so it holds font-size 12 even in
        // the cancelled case.
        ASSERT_TRUE(ReadStyle15(TempFile, &scratch));
        EXPECT_EQ(scratch.Value(QStringLiteral("font-size")), QStringLiteral("12"));
    }
}

// Enter in any control inserts the style as "&Wstaw" does; the close box, Esc and "&Anuluj"
// insert and write nothing.
TEST_F(ExtendedStyleCreatorDialogTest, EnterInsertsAndClosingCancels)
{
    enum class Way { EnterInValue, EnterInList, EnterOnButton, Cancel, Esc, CloseBox };
    const struct
    {
        Way way;
        bool inserts;
    } cases[] = {
        {Way::EnterInValue, true}, {Way::EnterInList, true}, {Way::EnterOnButton, true},
        {Way::Cancel, false},      {Way::Esc, false},        {Way::CloseBox, false},
    };
    for (const auto &c : cases) {
        // The text is emptied and the scratch file removed, so each case shows only what it
        // inserted and wrote.
        Text().SetText(QString());
        QFile::remove(TempFile);
        const bool opened = RunCreator([&](ExtendedStyleCreatorDialog &dialog) {
            TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
            ArrowToItem(dialog.Box(QStringLiteral("font-size-j")), QStringLiteral("pt"));
            const auto enter = [&](QWidget *target) {
                // Return opens the form dialog, which is confirmed without picking a form. The
                // expected text below is the STYLE element form.
                orvtest::DriveModal<StyleInsertTypeDialog>([&] { SendKey(target, Qt::Key_Return); },
                                                           [](StyleInsertTypeDialog &ask) { ask.Command2->click(); });
            };
            switch (c.way) {
            case Way::EnterInValue:
                enter(dialog.Box(QStringLiteral("font-size"))->lineEdit());
                break;
            case Way::EnterInList:
                enter(dialog.font_family);
                break;
            case Way::EnterOnButton:
                // Enter on the open button still inserts instead of opening a file.
                enter(dialog.Command4);
                break;
            case Way::Cancel:
                dialog.Command1->click();
                break;
            case Way::Esc:
                // Esc is sent to the value's text field, not to the dialog, as a user's key press
                // would be.
                SendKey(dialog.Box(QStringLiteral("font-size"))->lineEdit(), Qt::Key_Escape);
                break;
            case Way::CloseBox:
                dialog.close();
                break;
            }
            EXPECT_FALSE(dialog.isVisible()) << static_cast<int>(c.way);
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(Text().Text(), c.inserts ? QStringLiteral("<STYLE TYPE=\"text/css\">\r\n<!-- {font-size: 12pt;} -->\r\n"
                                                             "</STYLE>")
                                           : QString())
            << static_cast<int>(c.way);
        // The scratch file exists only when the style was inserted, because every way of closing
        // without inserting writes nothing.
        EXPECT_EQ(QFileInfo::exists(TempFile), c.inserts) << static_cast<int>(c.way);
    }
}

// The name of a saved file is a style's name: one that could lead out of its folder, or that
// holds control characters, is refused and nothing is written.
TEST_F(ExtendedStyleCreatorDialogTest, SaveRefusesNamesThatAreNoPlainNames)
{
    // A backslash, a parent step, a tab, a line break, and a name with nothing before ".stl".
    const char *const names[] = {"a\\b.stl", "..\\wyżej.stl", "tab\there.stl", "nowa\nlinia.stl", ".stl"};
    for (const char *name : names) {
        ExtendedStyleCreatorDialog dialog;
        TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
        // Prompts are reset for each attempt, so Messages holds only this attempt's message.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerFile(StylePath(QString::fromUtf8(name)));
        dialog.Command3->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Nazwa zawiera niedozwolone znaki.")})
            << name;
        EXPECT_TRUE(QDir(ProgramDir + QStringLiteral("STYLE")).isEmpty()) << name;
        EXPECT_TRUE(dialog.Box(QStringLiteral("font-size"))) << name;
    }
    // A plain name with Polish letters, blanks and full stops is saved.
    ExtendedStyleCreatorDialog dialog;
    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("Mój styl v.2.stl")));
    dialog.Command3->click();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(StylePath(QStringLiteral("Mój styl v.2.stl"))));
}

// A UTF-8 style file with a byte that is not UTF-8 in one of its values (written by hand, or by
// another program): opened and saved again unchanged, it keeps that byte, which came back as "?".
TEST_F(ExtendedStyleCreatorDialogTest, AStrayByteOfAUtf8FileSurvivesOpeningAndSaving)
{
    Style15 style;
    style.fontFamilies = {QStringLiteral("Arial"), QStringLiteral("Шрифт")};
    style.SetValue(QStringLiteral("font-size"), QStringLiteral("12"));
    style.SetValue(QStringLiteral("background-image"), QStringLiteral("t@o.gif"));
    // A BOM marks the file as UTF-8. After encoding, each '@' byte is swapped for the lone byte
    // 0xB3, which is not valid UTF-8 on its own.
    QByteArray bytes = "\xEF\xBB\xBF" + Style15FileText(style).toUtf8();
    bytes.replace('@', '\xB3');   // "ł" in Windows-1250: no UTF-8 on its own
    WriteStyle(QStringLiteral("obcy.stl"), bytes);

    ExtendedStyleCreatorDialog dialog;
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("obcy.stl")));
    dialog.Command4->click();
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("zapisany.stl")));
    dialog.Command3->click();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    // The saved file must equal the opened bytes exactly, BOM and stray byte included.
    EXPECT_EQ(m_program.Read(QStringLiteral("STYLE/zapisany.stl")), bytes);
}

// A file that cannot be written or read is reported; a failed open leaves the dialog as it was,
// and a scratch file that cannot be written inserts nothing and keeps the creator open.
TEST_F(ExtendedStyleCreatorDialogTest, FileErrorsAreReported)
{
    orvtest::RefusedFiles refused;
    const QString locked = StylePath(QStringLiteral("zamknięty.stl"));
    WriteStyle(QStringLiteral("zamknięty.stl"), Style15Lines({"[Font]", "font-size=30"}));
    // Reading is refused for the locked file, and writing for the whole STYLE folder.
    refused.RefuseReading(locked);
    refused.RefuseWritingIn(ProgramDir + QStringLiteral("STYLE"));

    ExtendedStyleCreatorDialog dialog;
    TypeInto(dialog.Box(QStringLiteral("font-size")), QStringLiteral("12"));
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("nowy.stl")));
    dialog.Command3->click();
    orvtest::Prompts().AnswerFile(locked);
    dialog.Command4->click();
    const QStringList messages = orvtest::Prompts().Messages();
    // One message for the failed save and one for the failed open, in that order.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Nie można zapisać pliku ") + StylePath(QStringLiteral("nowy.stl"))));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Nie można odczytać pliku ") + locked));
    EXPECT_FALSE(QFileInfo::exists(StylePath(QStringLiteral("nowy.stl"))));
    // The failed open leaves the typed 12 in place.
    EXPECT_EQ(dialog.Box(QStringLiteral("font-size"))->currentText(), QStringLiteral("12"));

    // Now only the scratch file is refused, so "&Wstaw" fails before any form is asked.
    refused.RefuseWriting(TempFile);
    orvtest::Prompts().Reset();
    Text().SetText(QStringLiteral("x"));
    const bool opened = RunCreator([&](ExtendedStyleCreatorDialog &creator) {
        // No form dialog is driven here: the failure shows one message, and the creator stays
        // open.
        creator.Command2->click();
        EXPECT_TRUE(creator.isVisible());
        EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
    });
    EXPECT_TRUE(opened);
    // Nothing was inserted, so the text keeps its "x".
    EXPECT_EQ(Text().Text(), QStringLiteral("x"));
}

} // namespace
