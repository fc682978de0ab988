/*
 * Checks the simple style creator at two levels: first the plain functions that map between the
 * dialog's field values, the old-set style record and the preview state, then the modal dialog
 * itself, driven through its widgets. The fixture points ProgramDir and TempFile at temporary
 * folders, creates STYLE and installs a listener on SavedStyleNamesPort so that saves and deletes
 * can be counted. Each dialog test opens the creator through Creator and works on it inside a
 * lambda. Colour, message and file answers are queued on orvtest::Prompts before the click that
 * asks for them. Expected records start from FreshRecord and override only what the test changed.
 */
#include "styles/SimpleStyleCreator.h"
#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/ExtendedStyleCreatorDialog.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "styles/SavedStyleNamesPort.h"
#include "styles/StyleCss.h"
#include "styles/StyleFile.h"
#include "styles/StyleInsertTypeDialog.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "StyleTestFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// What the save writes for a fresh dialog (or one just cleared) named `name`, with the font
// `family`.
StyleOld FreshRecord(const QString &name, const QString &family)
{
    // Every field an untouched dialog writes. fontStyle is set to an empty value rather than left
    // out, because the style list starts on its empty item, and item 0 writes an empty value while
    // -1 writes nothing. Color 0 and BackGround 16777215 (0xFFFFFF) are the black and white the
    // two colour samples start with.
    StyleOld style;
    style.styleName = name;
    style.fontFamily = family;
    style.fontWeight = QStringLiteral("normal");
    style.fontStyle = QString();
    // The size 8 in points is the same 8 the preview returns to after clearing.
    style.fontSize = QStringLiteral("8");
    style.fontSizeType = QStringLiteral("pt");
    // The line height box starts at 8, but a line height nobody set is not written.
    style.leading = QString();
    style.leadingType = QStringLiteral("pt");
    style.decoration = QStringLiteral("none");
    style.textIndentType = QStringLiteral("pt");
    style.leftMarginType = QStringLiteral("pt");
    style.rightMarginType = QStringLiteral("pt");
    style.color = QStringLiteral("0");
    style.backGround = QStringLiteral("16777215");
    return style;
}

void ExpectSameRecord(const StyleOld &actual, const StyleOld &expected)
{
    // Comparing the text a save would write checks exactly the keys and values that reach the
    // file, and a mismatch prints both texts whole.
    EXPECT_EQ(StyleOldFileText(actual), StyleOldFileText(expected));
}

// Counts the calls of the port.
class NamesListener : public SavedStyleNamesListener
{
public:
    // Tests expect one change per new name saved and per style deleted. Overwriting a listed name,
    // a refused name and a failed file operation add none.
    void SavedStyleNamesChanged() override { ++changes; }
    int changes = 0;
};

// Fixture for the dialog tests. Each test gets its own program folder, with an empty STYLE, and
// its own scratch folder.
class SimpleStyleCreatorTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Redirects the program folder and the scratch file, so the style files and the insert's
        // scratch file land in folders the test owns and removes.
        ProgramDir = m_program.Path();
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
        // Saves need STYLE to exist. One test removes it on purpose to see the save fail.
        ASSERT_TRUE(QDir(ProgramDir).mkpath(QStringLiteral("STYLE")));
        // The listener counts notifications from the port for the whole test.
        SavedStyleNamesPort::Install(&listener);
    }

    void TearDown() override
    {
        // Uninstalled before the base teardown, so the port holds no pointer to the listener
        // member once the fixture goes away.
        SavedStyleNamesPort::Install(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    // Style files are named by the style name plus ".stl" directly under STYLE. This is also the
    // path the out-of-folder names would reach if they were not refused.
    QString StylePath(const QString &name) const { return m_program.File(QStringLiteral("STYLE/") + name + ".stl"); }
    void WriteStyle(const QString &name, const QByteArray &bytes) const
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("STYLE/") + name + ".stl", bytes));
    }
    // EXPECT rather than ASSERT: a failed read still returns the default record, and the
    // comparison that follows then shows every missing value.
    StyleOld ReadBack(const QString &name) const
    {
        StyleOld style;
        EXPECT_TRUE(ReadStyleOld(StylePath(name), &style));
        return style;
    }

    // Runs the creator as the menu opens it and drives it; false when it was not shown.
    static bool Creator(const std::function<void(SimpleStyleCreatorDialog &)> &drive, bool insertAvailable = true)
    {
        // DriveModal runs the opener, hands the shown dialog to drive, and reports false when no
        // dialog appeared. insertAvailable decides whether the insert button Command8 is enabled
        // for this one opening.
        return orvtest::DriveModal<SimpleStyleCreatorDialog>([&] { ShowSimpleStyleCreator(insertAvailable); }, drive);
    }

    // Empty when the system lists no font families, so the dialog tests assert it is non-empty
    // first.
    static QString FirstFont() { return QFontDatabase::families().value(0); }

    // Declared before the folders but only used between Install and the uninstall in TearDown.
    NamesListener listener;
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_temp;
};

// --- without a window ---------------------------------------------------------------------

// The units of the five unit boxes and their codes both ways; any other text chooses "Punkty".
TEST(SimpleStyleCreatorLogic, UnitItemsAndCodes)
{
    // The five unit boxes share these four items. The field order of units is size, line height,
    // indent, left margin, right margin, as the next test's record shows.
    EXPECT_EQ(SimpleStyleUnitItems(), QStringList({"Punkty", "Cale", "Centymetry", "Pixele"}));
    const struct
    {
        int item;
        const char *code;
    } codes[] = {{0, "pt"}, {1, "in"}, {2, "cm"}, {3, "px"}, {-1, ""}};
    for (const auto &c : codes)
        EXPECT_EQ(SimpleStyleUnitCode(c.item), QString::fromLatin1(c.code)) << c.item;

    const struct
    {
        const char *unit;
        int item;
    } units[] = {{"pt", 0}, {"in", 1}, {"CM", 2}, {"Px", 3}, {"", 0}, {"em", 0}, {" cm", 0}};
    for (const auto &c : units)
        EXPECT_EQ(SimpleStyleUnitItem(QString::fromLatin1(c.unit)), c.item) << c.unit;
}

// The record a save writes: the three chosen-only keys are left out when nothing is chosen;
// "Kursywa" of the style list is "Italic", the alignments their CSS words.
TEST(SimpleStyleCreatorLogic, TheFieldsMakeTheOldSetRecord)
{
    // Every field is set to a non-default value, so each key of the record can be traced to one
    // field.
    SimpleStyleFields fields;
    fields.name = QStringLiteral("Tytuł");
    fields.fontFamily = QStringLiteral("DejaVu Serif");
    // Weight 1 is "bold", style 1 is "Italic", decoration 3 is "underline" and alignment 2 is
    // "center".
    fields.weight = 1;
    fields.italic = 1;
    fields.size = QStringLiteral("14pt");
    fields.leading = QStringLiteral("20");
    // Traced through the unit order: 3 gives px for the size, 2 cm for the line height, 1 in for
    // the indent, 0 pt for the left margin and 3 px for the right margin.
    fields.units = {3, 2, 1, 0, 3};
    fields.decoration = 3;
    fields.alignment = 2;
    fields.indent = QStringLiteral("5");
    fields.leftMargin = QStringLiteral("1");
    fields.rightMargin = QStringLiteral("2");
    fields.color = 255;
    // The colours are written as decimal numbers: 0x00FF00 is 65280.
    fields.backColor = 0x00FF00;
    // The picture name passes through unchanged, non-ASCII letters and "?" included.
    fields.picture = QStringLiteral("tło.gif?a=b");

    StyleOld expected;
    expected.styleName = QStringLiteral("Tytuł");
    expected.fontFamily = QStringLiteral("DejaVu Serif");
    expected.fontWeight = QStringLiteral("bold");
    expected.fontStyle = QStringLiteral("Italic");
    expected.fontSize = QStringLiteral("14pt");
    // The size text "14pt" is written as typed, even though its unit box says px. The size text is
    // not parsed on the way to the record.
    expected.fontSizeType = QStringLiteral("px");
    expected.leading = QStringLiteral("20");
    expected.leadingType = QStringLiteral("cm");
    expected.decoration = QStringLiteral("underline");
    expected.textAlign = QStringLiteral("center");
    expected.textIndent = QStringLiteral("5");
    expected.textIndentType = QStringLiteral("in");
    expected.leftMargin = QStringLiteral("1");
    expected.leftMarginType = QStringLiteral("pt");
    expected.rightMargin = QStringLiteral("2");
    expected.rightMarginType = QStringLiteral("px");
    expected.color = QStringLiteral("255");
    expected.backGround = QStringLiteral("65280");
    expected.backGroundPicture = QStringLiteral("tło.gif?a=b");
    ExpectSameRecord(StyleOldFromFields(fields), expected);

    // Nothing chosen in the weight, style, decoration and alignment lists.
    fields.weight = fields.italic = fields.decoration = fields.alignment = -1;
    // Only the size unit is unchosen here; the other four stay on "Punkty".
    fields.units = {-1, 0, 0, 0, 0};
    const StyleOld unchosen = StyleOldFromFields(fields);
    EXPECT_FALSE(unchosen.fontWeight);
    EXPECT_FALSE(unchosen.fontStyle);
    EXPECT_FALSE(unchosen.decoration);
    EXPECT_EQ(unchosen.textAlign, QString());
    EXPECT_EQ(unchosen.fontSizeType, QString());
    // The empty style item and the empty alignment item.
    fields.italic = 0;
    fields.alignment = 0;
    // Item 0 of the style list is present but empty, unlike -1 above.
    EXPECT_EQ(StyleOldFromFields(fields).fontStyle, std::optional<QString>(QString()));
    EXPECT_EQ(StyleOldFromFields(fields).textAlign, QString());
}

// Opening a saved record changes the fields as the lists allow: values of any letter case, an
// unknown value keeps the list's choice, a missing style is the empty item, a missing unit
// "Punkty", a colour its low 24 bits; every text is set.
TEST(SimpleStyleCreatorLogic, ARecordSetsTheFields)
{
    // The start values differ from what any record would set, so each case shows whether a field
    // was changed or kept.
    SimpleStyleFields start;
    start.weight = 1;
    start.italic = 1;
    start.decoration = 2;
    start.alignment = 3;
    start.units = {1, 1, 1, 1, 1};
    // A missing indent replaces this text with an empty one, which proves that texts are set even
    // from absent keys.
    start.indent = QStringLiteral("stare");

    struct Case
    {
        const char *what;
        std::function<void(StyleOld &)> record;
        std::function<void(SimpleStyleFields &)> expected;
    };
    // Each case fills a record and then edits a copy of start into what ApplyStyleOld must
    // produce.
    const Case cases[] = {
        {"nothing in the file",
         [](StyleOld &) {},
         [](SimpleStyleFields &f) {
             // With an empty record the weight (1), decoration (2) and alignment (3) keep their
             // choices. The style list goes to its empty item, and every unit goes to "Punkty".
             f.italic = 0;
             f.units = {0, 0, 0, 0, 0};
             f.size = f.leading = f.indent = QString();
             f.backColor = 0;
         }},
        {"known values in capitals",
         [](StyleOld &s) {
             s.fontWeight = QStringLiteral("NORMAL");
             s.fontStyle = QStringLiteral("Italic");
             s.decoration = QStringLiteral("Line-Through");
             s.textAlign = QStringLiteral("Left");
             s.fontSizeType = QStringLiteral("CM");
             s.rightMarginType = QStringLiteral("px");
         },
         [](SimpleStyleFields &f) {
             f.weight = 0;
             f.italic = 1;
             f.decoration = 2;
             f.alignment = 1;
             // "CM" as the size unit gives item 2, and "px" as the right margin unit gives 3. The
             // other three units are missing and fall back to 0.
             f.units = {2, 0, 0, 0, 3};
             f.size = f.leading = f.indent = QString();
             f.backColor = 0;
         }},
        {"unknown values keep the choices",
         [](StyleOld &s) {
             // None of these words is in its list, so the expected fields keep weight 1, italic 1,
             // decoration 2 and alignment 3 from start.
             s.fontWeight = QStringLiteral("bolder");
             s.fontStyle = QStringLiteral("oblique");
             s.decoration = QStringLiteral("overline");
             s.textAlign = QStringLiteral("justify");
         },
         [](SimpleStyleFields &f) {
             f.units = {0, 0, 0, 0, 0};
             f.size = f.leading = f.indent = QString();
             f.backColor = 0;
         }},
        {"empty values",
         [](StyleOld &s) {
             // Empty values behave as unknown words, except for the style, whose list has an empty
             // item to match.
             s.fontWeight = QString();
             s.fontStyle = QString();
             s.decoration = QString();
             s.textAlign = QString();
         },
         [](SimpleStyleFields &f) {
             f.italic = 0;
             f.units = {0, 0, 0, 0, 0};
             f.size = f.leading = f.indent = QString();
             f.backColor = 0;
         }},
        {"texts and colours",
         [](StyleOld &s) {
             // A family that is not among the screen fonts is still copied as text.
             s.fontFamily = QStringLiteral("Brak takiej");
             s.fontSize = QStringLiteral("12");
             s.leading = QStringLiteral("3");
             s.textIndent = QStringLiteral("4");
             s.leftMargin = QStringLiteral("5");
             s.rightMargin = QStringLiteral("6");
             // The fraction of "255.4" is dropped, giving 255. For 16777472 only the low 24 bits
             // remain, giving 256.
             s.color = QStringLiteral("255.4");
             s.backGround = QStringLiteral("16777472");   // 2^24 + 256
             s.backGroundPicture = QStringLiteral("a.gif");
             // The record's name does not reach the fields: no case changes the expected name.
             s.styleName = QStringLiteral("Inna");
         },
         [](SimpleStyleFields &f) {
             f.italic = 0;
             f.units = {0, 0, 0, 0, 0};
             f.fontFamily = QStringLiteral("Brak takiej");
             f.size = QStringLiteral("12");
             f.leading = QStringLiteral("3");
             f.indent = QStringLiteral("4");
             f.leftMargin = QStringLiteral("5");
             f.rightMargin = QStringLiteral("6");
             f.color = 255;
             f.backColor = 256;
             f.picture = QStringLiteral("a.gif");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StyleOld record;
        c.record(record);
        SimpleStyleFields fields = start;
        ApplyStyleOld(record, &fields);
        SimpleStyleFields expected = start;
        // The family is always set from the record, so it is empty unless a case sets one.
        expected.fontFamily.clear();
        c.expected(expected);
        EXPECT_EQ(fields.name, expected.name);
        EXPECT_EQ(fields.fontFamily, expected.fontFamily);
        EXPECT_EQ(fields.weight, expected.weight);
        EXPECT_EQ(fields.italic, expected.italic);
        EXPECT_EQ(fields.decoration, expected.decoration);
        EXPECT_EQ(fields.alignment, expected.alignment);
        EXPECT_EQ(fields.units, expected.units);
        EXPECT_EQ(fields.size, expected.size);
        EXPECT_EQ(fields.leading, expected.leading);
        EXPECT_EQ(fields.indent, expected.indent);
        EXPECT_EQ(fields.leftMargin, expected.leftMargin);
        EXPECT_EQ(fields.rightMargin, expected.rightMargin);
        EXPECT_EQ(fields.color, expected.color);
        EXPECT_EQ(fields.backColor, expected.backColor);
        EXPECT_EQ(fields.picture, expected.picture);
    }
}

// The preview's reactions: the decoration list sets italic too, the size is the number the
// text starts with when the panel takes it.
TEST(SimpleStyleCreatorLogic, ThePreviewFollowsEachChoice)
{
    const struct
    {
        int decoration;
        bool italic, underline, strikeOut;
    } decorations[] = {{0, false, false, false}, {1, true, false, false}, {2, false, false, true}, {3, false, true, false}};
    for (const auto &c : decorations) {
        SimpleStylePreview preview;
        preview.italic = preview.underline = preview.strikeOut = true;
        PreviewDecoration(preview, c.decoration);
        EXPECT_EQ(preview.italic, c.italic) << c.decoration;
        EXPECT_EQ(preview.underline, c.underline) << c.decoration;
        EXPECT_EQ(preview.strikeOut, c.strikeOut) << c.decoration;
    }

    const struct
    {
        int alignment;
        Qt::Alignment expected;
    } alignments[] = {{0, Qt::AlignLeft}, {1, Qt::AlignLeft}, {2, Qt::AlignHCenter}, {3, Qt::AlignRight}};
    for (const auto &c : alignments) {
        SimpleStylePreview preview;
        PreviewAlignment(preview, c.alignment);
        EXPECT_EQ(preview.alignment, c.expected | Qt::AlignVCenter) << c.alignment;
    }

    const struct
    {
        const char *text;
        double size;   // 9 = kept
    } sizes[] = {{"14", 14}, {"14pt", 14}, {"10.5", 10.5}, {"", 9}, {"pt", 9}, {"0", 9}, {"-3", 9}, {"1001", 9},
                 {"1000", 1000}};
    for (const auto &c : sizes) {
        SimpleStylePreview preview;
        preview.size = 9;
        EXPECT_EQ(PreviewSize(preview, QString::fromLatin1(c.text)), c.size != 9) << c.text;
        EXPECT_EQ(preview.size, c.size) << c.text;
    }

    SimpleStylePreview preview;
    // Item 1 of the weight list and of the style list turn bold and italic on; item 0 turns them
    // off.
    PreviewWeight(preview, 1);
    PreviewItalic(preview, 1);
    EXPECT_TRUE(preview.bold && preview.italic);
    PreviewWeight(preview, 0);
    PreviewItalic(preview, 0);
    EXPECT_FALSE(preview.bold || preview.italic);
}

// --- the dialog ---------------------------------------------------------------------------

// A fresh dialog: every screen font once, the saved styles without ".stl" (no folder, no other
// file), the fields at their start, the preview in the first font, plain and left aligned.
TEST_F(SimpleStyleCreatorTest, OpeningListsFontsAndStylesAndStartsThePreview)
{
    // The folder holds two styles named in mixed case, a folder whose name ends in ".stl", and a
    // text file. Only the two styles may be listed.
    WriteStyle(QStringLiteral("Beta"), orvtest::StyleOldLines({}));
    WriteStyle(QStringLiteral("alfa"), orvtest::StyleOldLines({}));
    ASSERT_TRUE(QDir(ProgramDir).mkpath(QStringLiteral("STYLE/Katalog.stl")));
    ASSERT_TRUE(m_program.Write(QStringLiteral("STYLE/notatka.txt"), "x"));
    ASSERT_FALSE(FirstFont().isEmpty()) << "the tests need screen fonts";

    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Style"));
        EXPECT_EQ(orvtest::ComboItems(d.czcionki), QFontDatabase::families());
        // removeDuplicates returns how many items it dropped, so 0 means no family is listed
        // twice.
        EXPECT_EQ(orvtest::ComboItems(d.czcionki).removeDuplicates(), 0);
        // The names are sorted without regard to letter case, so "alfa" comes before "Beta".
        EXPECT_EQ(orvtest::ComboItems(d.name_), QStringList({"alfa", "Beta"}));
        EXPECT_EQ(d.name_->currentText(), QString());
        EXPECT_EQ(orvtest::ComboItems(d.szerokosc), QStringList({"Normalna", "Pogrubiona"}));
        EXPECT_EQ(orvtest::ComboItems(d.styl), QStringList({"", "Kursywa"}));
        EXPECT_EQ(orvtest::ComboItems(d.wyglad), QStringList({"Brak", "Kursywa", "Przekreślenie", "Podkreślenie"}));
        EXPECT_EQ(orvtest::ComboItems(d.polozenie), QStringList({"", "Do lewej", "Centruj", "Do prawej"}));
        // Creator's default leaves the insert button available.
        EXPECT_TRUE(d.Command8->isEnabled());

        // A fresh dialog saves exactly FreshRecord, with no name and the first screen font.
        ExpectSameRecord(StyleOldFromFields(d.Fields()), FreshRecord(QString(), FirstFont()));
        // The line height shows its starting 8 but counts only once the user types one.
        EXPECT_EQ(d.wysokoscwiersza->text(), QStringLiteral("8"));
        d.wysokoscwiersza->selectAll();
        // Typing into the line height makes it count. The clear button Command6 then returns it to
        // the state of not having been set.
        orvtest::TypeKeys(d.wysokoscwiersza, QStringLiteral("12"));
        EXPECT_EQ(d.Fields().leading, QStringLiteral("12"));
        d.Command6->click();
        EXPECT_EQ(d.Fields().leading, QString());
        EXPECT_EQ(d.tester->text(), QStringLiteral("AaBb..Śś"));
        EXPECT_EQ(d.tester->font().family(), FirstFont());
        EXPECT_FALSE(d.tester->font().bold() || d.tester->font().italic() || d.tester->font().underline() ||
                     d.tester->font().strikeOut());
        EXPECT_EQ(d.tester->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // The samples: black text on white.
        EXPECT_EQ(d.kolor->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(d.kolortla->palette().color(QPalette::Window), QColor(Qt::white));
    }));
    // Once the dialog has closed, the status panel shows "Gotowy" again.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

// Each choice shows in the preview at once; a size the panel refuses keeps the last one, while
// the text stays as typed; the colour buttons colour the samples and the preview, a cancelled
// colour dialog changes nothing.
TEST_F(SimpleStyleCreatorTest, ThePreviewFollowsTheControls)
{
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        QLabel *t = d.tester;
        // Only checked when a second family exists to switch to.
        if (d.czcionki->count() > 1) {
            d.czcionki->setCurrentIndex(1);
            EXPECT_EQ(t->font().family(), d.czcionki->itemText(1));
        }
        d.szerokosc->setCurrentIndex(1);
        EXPECT_TRUE(t->font().bold());
        d.szerokosc->setCurrentIndex(0);
        EXPECT_FALSE(t->font().bold());

        struct Step
        {
            QComboBox *list;
            int item;
            bool italic, underline, strikeOut;
        };
        // Read in order: the list changed last decides italic. Strike-out through wyglad removes
        // the italic set through styl, and wyglad 1 brings it back.
        const Step steps[] = {
            {d.styl, 1, true, false, false},   {d.wyglad, 2, false, false, true}, {d.wyglad, 3, false, true, false},
            {d.wyglad, 1, true, false, false}, {d.styl, 0, false, false, false},  {d.wyglad, 0, false, false, false},
        };
        for (const Step &s : steps) {
            s.list->setCurrentIndex(s.item);
            EXPECT_EQ(t->font().italic(), s.italic) << s.list->objectName().toStdString() << s.item;
            EXPECT_EQ(t->font().underline(), s.underline) << s.list->objectName().toStdString() << s.item;
            EXPECT_EQ(t->font().strikeOut(), s.strikeOut) << s.list->objectName().toStdString() << s.item;
        }

        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // This order moves away from each previous alignment, so every step must change the
        // preview.
        for (int item : {2, 3, 1, 0}) {
            d.polozenie->setCurrentIndex(item);
            EXPECT_EQ(t->alignment(), alignments[item] | Qt::AlignVCenter) << item;
        }

        d.rozmiar->setFocus();
        d.rozmiar->selectAll();
        // Typed key by key, as a user would. The preview takes 14 from "14pt" while the box keeps
        // the text as typed.
        orvtest::TypeKeys(d.rozmiar, QStringLiteral("14pt"));
        EXPECT_EQ(t->font().pointSizeF(), 14);
        EXPECT_EQ(d.rozmiar->text(), QStringLiteral("14pt"));
        // Each refused text leaves the preview at 14. "5000" is refused because it is above 1000.
        for (const char *refused : {"", "x", "0", "5000"}) {
            d.rozmiar->setText(QString::fromLatin1(refused));
            EXPECT_EQ(t->font().pointSizeF(), 14) << refused;
        }
        d.rozmiar->setText(QStringLiteral("20"));
        EXPECT_EQ(t->font().pointSizeF(), 20);

        // Each answer is used by the next colour dialog: Command4 picks the text colour and
        // Command5 the background colour.
        orvtest::Prompts().AnswerColor(QColor(255, 0, 0));
        d.Command4->click();
        orvtest::Prompts().AnswerColor(QColor(0, 0, 255));
        d.Command5->click();
        EXPECT_EQ(d.kolor->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(d.kolortla->palette().color(QPalette::Window), QColor(0, 0, 255));
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(t->palette().color(QPalette::Window), QColor(0, 0, 255));
        // No colour, which stands for a cancelled dialog, leaves the sample and the preview red.
        orvtest::Prompts().AnswerColor(std::nullopt);
        d.Command4->click();
        EXPECT_EQ(d.kolor->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // Clearing puts the lists and texts back but keeps the indent, the name and the
        // preview's colours.
        d.name_->setEditText(QStringLiteral("Mój"));
        d.wciecie->setText(QStringLiteral("7"));
        d.lewymarg->setText(QStringLiteral("1"));
        // The left margin, the picture, the units and the weight set here are all reset by the
        // clear, since the expected record is FreshRecord with only the indent added.
        d.BackGround->setText(QStringLiteral("a.gif"));
        for (QComboBox *unit : d.rozmiar_)
            unit->setCurrentIndex(2);
        d.szerokosc->setCurrentIndex(1);
        d.Command6->click();
        StyleOld expected = FreshRecord(QStringLiteral("Mój"), FirstFont());
        expected.textIndent = QStringLiteral("7");
        ExpectSameRecord(StyleOldFromFields(d.Fields()), expected);
        EXPECT_FALSE(t->font().bold());
        // The preview size returns to 8 and its bold goes off, yet its text colour stays red while
        // the sample goes back to black.
        EXPECT_EQ(t->font().pointSizeF(), 8);
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(d.kolor->palette().color(QPalette::Window), QColor(Qt::black));
    }));
}

// Saving through the widgets writes the old-set file that reads back as the record of the
// fields; a new name joins the name list and the listeners are told; a name already listed is
// overwritten only after "Yes".
TEST_F(SimpleStyleCreatorTest, SavingWritesTheStyleFile)
{
    // An existing style, to be overwritten later in this test.
    WriteStyle(QStringLiteral("Stary"), orvtest::StyleOldLines({"FontSize=3"}));
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.name_->setEditText(QStringLiteral("Nagłówek"));
        d.szerokosc->setCurrentIndex(1);
        d.styl->setCurrentIndex(1);
        d.rozmiar->setText(QStringLiteral("18"));
        // The size unit is set to item 3 (px), and rozmiar_[2], the indent unit, to item 2 (cm).
        d.rozmiar_[0]->setCurrentIndex(3);
        d.wyglad->setCurrentIndex(3);
        d.polozenie->setCurrentIndex(2);
        d.wciecie->setText(QStringLiteral("2"));
        d.rozmiar_[2]->setCurrentIndex(2);
        orvtest::Prompts().AnswerColor(QColor(0, 128, 0));
        d.Command4->click();
        d.Command1->click();

        StyleOld expected = FreshRecord(QStringLiteral("Nagłówek"), FirstFont());
        expected.fontWeight = QStringLiteral("bold");
        expected.fontStyle = QStringLiteral("Italic");
        expected.fontSize = QStringLiteral("18");
        expected.fontSizeType = QStringLiteral("px");
        expected.decoration = QStringLiteral("underline");
        expected.textAlign = QStringLiteral("center");
        expected.textIndent = QStringLiteral("2");
        expected.textIndentType = QStringLiteral("cm");
        // Green 128 sits in the second byte: 128 * 256 = 32768. The low byte holds red, as
        // BackGround=255 opening as a red sample shows later.
        expected.color = QString::number(128 * 256);
        ExpectSameRecord(ReadBack(QStringLiteral("Nagłówek")), expected);
        // The file is written in the old key set, which the extended creator can also open.
        EXPECT_EQ(StyleKeySetOf(StylePath(QStringLiteral("Nagłówek"))), StyleKeySet::Old);
        // The new name is inserted in sorted place, and the listener is told once.
        EXPECT_EQ(orvtest::ComboItems(d.name_), QStringList({"Nagłówek", "Stary"}));
        EXPECT_EQ(listener.changes, 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

        // A listed name, in any letter case: asked first; No writes nothing.
        d.name_->setEditText(QStringLiteral("STARY"));
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        d.Command1->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nadpisać styl STARY ?"}));
        EXPECT_EQ(orvtest::Prompts().Calls().last().title, QStringLiteral("Styl"));
        EXPECT_EQ(orvtest::Prompts().Calls().last().style, MsgBox::YesNo | MsgBox::Question);
        EXPECT_FALSE(QFile::exists(StylePath(QStringLiteral("STARY"))));
        d.name_->setEditText(QStringLiteral("Stary"));
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        // With Yes the existing file is replaced, so FontSize 3 becomes 18. The list and the
        // listener count stay the same because the name was already listed.
        d.Command1->click();
        EXPECT_EQ(ReadBack(QStringLiteral("Stary")).fontSize, QStringLiteral("18"));
        EXPECT_EQ(orvtest::ComboItems(d.name_), QStringList({"Nagłówek", "Stary"}));
        EXPECT_EQ(listener.changes, 1);

        // No name: asked for one, nothing written.
        orvtest::Prompts().Reset();
        // An empty name only prompts for one. The dialog stays open and nothing is written.
        d.name_->setEditText(QString());
        d.Command1->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Wprowadź nazwę dla stylu"}));
        EXPECT_TRUE(d.isVisible());
    }));
    // After the dialog closes, STYLE holds exactly the two saved files.
    EXPECT_EQ(QDir(m_program.File(QStringLiteral("STYLE"))).entryList(QDir::Files, QDir::Name),
              QStringList({"Nagłówek.stl", "Stary.stl"}));
}

// Picking a saved name opens it into the fields (typing one does not); a name without a file
// and a style of the extended set are refused with their messages and the fields stay.
TEST_F(SimpleStyleCreatorTest, TypingASavedNameAndEnterOpensNothing)
{
    WriteStyle(QStringLiteral("Zielony"), orvtest::StyleOldLines({"StyleName=Zielony", "FontSize=16"}));
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.wciecie->setText(QStringLiteral("9"));
        d.name_->setFocus();
        d.name_->lineEdit()->clear();
        d.name_->lineEdit()->insert(QStringLiteral("Zielony"));
        // Enter is sent straight to the combo's line edit, as a user pressing it after typing
        // would.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(d.name_->lineEdit(), &enter);
        // The fields being edited stay: the typed name will be saved over, not opened.
        EXPECT_EQ(d.wciecie->text(), QStringLiteral("9"));
        EXPECT_EQ(d.name_->currentText(), QStringLiteral("Zielony"));
        EXPECT_TRUE(d.isVisible());
    }));
}

TEST_F(SimpleStyleCreatorTest, PickingANameOpensTheStyle)
{
    WriteStyle(QStringLiteral("Zielony"),
               orvtest::StyleOldLines({"StyleName=Zielony", "FontWeight=bold", "FontSize=16", "FontSizeType=cm",
                                       "Decoration=line-through", "TextAlign=right", "LeftMargin=4",
                                       "LeftMarginType=in", "Color=65280", "BackGround=255",
                                       "BackGroundPicture=t.gif"}));
    WriteStyle(QStringLiteral("Rozszerzony"), orvtest::Style15Lines({"[Font]", "font-size=12"}));
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.wciecie->setText(QStringLiteral("9"));
        const int entry = d.name_->findText(QStringLiteral("Zielony"));
        ASSERT_GE(entry, 0);
        d.name_->setCurrentIndex(entry);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so
        // the pick is completed by emitting it here.
        emit d.name_->activated(entry);

        // Opening replaces the indent 9 typed before with the file's empty indent, since the
        // expected record has no indent.
        StyleOld expected = FreshRecord(QStringLiteral("Zielony"), FirstFont());
        expected.fontWeight = QStringLiteral("bold");
        expected.fontSize = QStringLiteral("16");
        expected.fontSizeType = QStringLiteral("cm");
        expected.decoration = QStringLiteral("line-through");
        expected.textAlign = QStringLiteral("right");
        expected.leftMargin = QStringLiteral("4");
        expected.leftMarginType = QStringLiteral("in");
        expected.leading.clear();
        expected.color = QStringLiteral("65280");
        expected.backGround = QStringLiteral("255");
        expected.backGroundPicture = QStringLiteral("t.gif");
        ExpectSameRecord(StyleOldFromFields(d.Fields()), expected);
        EXPECT_TRUE(d.tester->font().bold());
        EXPECT_TRUE(d.tester->font().strikeOut());
        EXPECT_EQ(d.tester->font().pointSizeF(), 16);
        // The samples take the colours; the preview keeps its own.
        EXPECT_EQ(d.kolor->palette().color(QPalette::Window), QColor(0, 255, 0));
        EXPECT_EQ(d.kolortla->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

        // Snapshot to prove that a refused open changes nothing but the typed name.
        const SimpleStyleFields before = d.Fields();
        const struct
        {
            const char *name;
            QString message;
        } refused[] = {
            {"Brak", QStringLiteral("Styl Brak nie istnieje !")},
            {"", QStringLiteral("Styl  nie istnieje !")},
            {"Rozszerzony", QStringLiteral("Plik zawiera opis stylu rozszerzonego. Nie mogę go otworzyć. Użyj "
                                           "kreatora rozszerzonego")},
        };
        for (const auto &c : refused) {
            orvtest::Prompts().Reset();
            d.name_->setEditText(QString::fromUtf8(c.name));
            // Command2 opens the typed name, in contrast to picking from the list.
            d.Command2->click();
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({c.message})) << c.name;
            ExpectSameRecord(StyleOldFromFields(d.Fields()),
                             StyleOldFromFields([&] {
                                 SimpleStyleFields f = before;
                                 f.name = QString::fromUtf8(c.name);
                                 return f;
                             }()));
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        }
    }));
}

// "&Usuń" asks first; a deleted style leaves the list (picked or typed) and is confirmed; a name
// without a file deletes nothing and says nothing more.
TEST_F(SimpleStyleCreatorTest, DeletingRemovesTheStyleFile)
{
    WriteStyle(QStringLiteral("Jeden"), orvtest::StyleOldLines({}));
    WriteStyle(QStringLiteral("Dwa"), orvtest::StyleOldLines({}));
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.name_->setEditText(QStringLiteral("Jeden"));
        // With No the file stays, and only the confirmation appears.
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        d.Command3->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Usunąć definicję stylu Jeden?"}));
        // The delete confirmation is titled "Style", while the overwrite question above uses
        // "Styl".
        EXPECT_EQ(orvtest::Prompts().Calls().last().title, QStringLiteral("Style"));
        EXPECT_TRUE(QFile::exists(StylePath(QStringLiteral("Jeden"))));

        // "Jeden" is typed and "Dwa" picked from the list. Both ways delete the file, drop the
        // name from the list and confirm with "Styl usunięty".
        for (const char *name : {"Jeden", "Dwa"}) {
            orvtest::Prompts().Reset();
            const int entry = d.name_->findText(QString::fromLatin1(name));
            if (QByteArray(name) == "Dwa")
                d.name_->setCurrentIndex(entry);
            else
                d.name_->setEditText(QString::fromLatin1(name));
            orvtest::Prompts().AnswerMessage(MsgBox::Yes);
            d.Command3->click();
            EXPECT_EQ(orvtest::Prompts().Messages(),
                      QStringList({QStringLiteral("Usunąć definicję stylu ") + name + "?", "Styl usunięty"}));
            EXPECT_FALSE(QFile::exists(StylePath(QString::fromLatin1(name))));
            EXPECT_EQ(d.name_->findText(QString::fromLatin1(name)), -1);
        }
        // Each of the two deletions told the listener once.
        EXPECT_EQ(listener.changes, 2);

        orvtest::Prompts().Reset();
        // A name without a file is still asked about. After Yes nothing more is said and no one is
        // told.
        d.name_->setEditText(QStringLiteral("Brak"));
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        d.Command3->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Usunąć definicję stylu Brak?"}));
        EXPECT_EQ(listener.changes, 2);
    }));
}

// A name that would lead out of the folder STYLE is refused by the save, the open and the delete
// before any file is touched, and the dialog stays open.
TEST_F(SimpleStyleCreatorTest, NamesLeadingOutOfTheStyleFolderAreRefused)
{
    // A style file outside the folder, where "../Obcy" would lead.
    const QByteArray outside = orvtest::StyleOldLines({"FontSize=99"});
    // Written to the program folder, the parent of STYLE.
    ASSERT_TRUE(m_program.Write(QStringLiteral("Obcy.stl"), outside));
    // A parent step, both kinds of separator, the bare parent name and a control character.
    const QString names[] = {QStringLiteral("../Obcy"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                             QStringLiteral(".."), QStringLiteral("x\tz")};
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        for (const QString &name : names) {
            // The save (Command1), open (Command2) and delete (Command3) buttons each refuse every
            // name with the same message.
            for (QPushButton *button : {d.Command1, d.Command2, d.Command3}) {
                SCOPED_TRACE((name + u' ' + button->text()).toStdString());
                orvtest::Prompts().Reset();
                d.name_->setEditText(name);
                button->click();
                EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nazwa zawiera niedozwolone znaki."}));
                // If the outside file had been opened, its FontSize 99 would show in the size box.
                EXPECT_NE(d.rozmiar->text(), QStringLiteral("99"));
                EXPECT_TRUE(d.isVisible());
            }
        }
    }));
    // The outside file is unchanged, STYLE got no file, and no notification was sent.
    EXPECT_EQ(m_program.Read(QStringLiteral("Obcy.stl")), outside);
    EXPECT_TRUE(QDir(m_program.File(QStringLiteral("STYLE"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(listener.changes, 0);
}

// Files that cannot be read, written or deleted are reported, and nothing is said or listed as
// done afterwards.
TEST_F(SimpleStyleCreatorTest, FileErrorsAreReportedWithoutSuccess)
{
    WriteStyle(QStringLiteral("Zamknięty"), orvtest::StyleOldLines({"FontSize=30"}));
    // The style file is made unreadable and unwritable, and new files in STYLE are refused, so
    // every operation below fails at the file.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(StylePath(QStringLiteral("Zamknięty")));
    refused.RefuseWriting(StylePath(QStringLiteral("Zamknięty")));
    refused.RefuseWritingIn(m_program.File(QStringLiteral("STYLE")));

    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        struct Case
        {
            const char *what;
            QString name;
            QPushButton *button;
            // Answers queued for the confirmations that come before the file operation.
            QList<int> answers;
            QString first;   // the message before the error, if any
        };
        const Case cases[] = {
            {"save of a new style", QStringLiteral("Nowy"), d.Command1, {}, QString()},
            {"save over a refused file", QStringLiteral("Zamknięty"), d.Command1, {MsgBox::Yes},
             QStringLiteral("Nadpisać styl Zamknięty ?")},
            {"open of a refused file", QStringLiteral("Zamknięty"), d.Command2, {}, QString()},
            {"delete of a refused file", QStringLiteral("Zamknięty"), d.Command3, {MsgBox::Yes},
             QStringLiteral("Usunąć definicję stylu Zamknięty?")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            orvtest::Prompts().Reset();
            for (int answer : c.answers)
                orvtest::Prompts().AnswerMessage(answer);
            d.name_->setEditText(c.name);
            c.button->click();
            const QStringList messages = orvtest::Prompts().Messages();
            // One message for the error alone, or two when a confirmation came first. An overwrite
            // or delete answered Yes thus reaches the file and fails there.
            ASSERT_EQ(messages.size(), c.first.isEmpty() ? 1 : 2) << messages.join(u'|').toStdString();
            if (!c.first.isEmpty()) {
                EXPECT_EQ(messages.first(), c.first);
            }
            // Every error message starts with "Nie można", names the style, and is shown as
            // critical with OK only.
            EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Nie można "))) << messages.last().toStdString();
            EXPECT_TRUE(messages.last().contains(c.name));
            EXPECT_EQ(orvtest::Prompts().Calls().last().style, MsgBox::OkOnly | MsgBox::Critical);
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        }
        // The failed save did not list "Nowy", and the failed open did not load FontSize 30.
        EXPECT_EQ(orvtest::ComboItems(d.name_), QStringList({"Zamknięty"}));
        EXPECT_NE(d.rozmiar->text(), QStringLiteral("30"));
    }));
    EXPECT_EQ(listener.changes, 0);
    // The refused delete left the file in place, and the refused save created no new one.
    EXPECT_TRUE(QFile::exists(StylePath(QStringLiteral("Zamknięty"))));
    EXPECT_FALSE(QFile::exists(StylePath(QStringLiteral("Nowy"))));
}

// Without the folder STYLE a save is reported as well.
TEST_F(SimpleStyleCreatorTest, ASaveWithoutTheStyleFolderIsReported)
{
    // Without STYLE, even a save under a fresh name fails at the file.
    ASSERT_TRUE(QDir(m_program.File(QStringLiteral("STYLE"))).removeRecursively());
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.name_->setEditText(QStringLiteral("Nowy"));
        d.Command1->click();
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(QStringLiteral("Nie można zapisać pliku ")));
        // A failed save adds nothing to the empty name list.
        EXPECT_TRUE(orvtest::ComboItems(d.name_).isEmpty());
    }));
    EXPECT_EQ(listener.changes, 0);
}

// "&Wstaw" writes the fields to the scratch file as the save would (no name needed), asks for
// the form and inserts it at the caret; the dialog closes whatever was answered. A caller can
// make it unavailable for one opening.
TEST_F(SimpleStyleCreatorTest, InsertPutsTheStyleIntoTheDocument)
{
    struct Case
    {
        const char *what;
        int option;   // -1: the question cancelled
    };
    const QString family = FirstFont();
    // The options are button indices of the question's typ list: 3 inserts a rule body and 2 a
    // STYLE attribute.
    const Case cases[] = {{"rule body", 3}, {"attribute", 2}, {"cancelled", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The caret is placed at 3, between "<P>" and "</P>", where the insertion must land.
        Text().SetText(QStringLiteral("<P></P>"));
        Text().SetSelStart(3);
        bool asked = false;
        ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
            d.szerokosc->setCurrentIndex(1);
            d.styl->setCurrentIndex(1);
            // The insert button opens a second modal question. Command1 cancels it, while picking
            // a typ button and then Command2 confirms.
            asked = orvtest::DriveModal<StyleInsertTypeDialog>([&] { d.Command8->click(); },
                                                               [&](StyleInsertTypeDialog &question) {
                                                                   if (c.option < 0) {
                                                                       question.Command1->click();
                                                                       return;
                                                                   }
                                                                   question.typ[c.option]->click();
                                                                   question.Command2->click();
                                                               });
            // The creator is closed after the question, answered or cancelled.
            EXPECT_FALSE(d.isVisible());
        }));
        EXPECT_TRUE(asked);
        // The scratch file is the save's record, without a name.
        StyleOld written;
        // The scratch file is written before the question is asked, so it holds the record even
        // when the question is cancelled.
        ASSERT_TRUE(ReadStyleOld(TempFile, &written));
        StyleOld expected = FreshRecord(QString(), family);
        expected.fontWeight = QStringLiteral("bold");
        expected.fontStyle = QStringLiteral("Italic");
        ExpectSameRecord(written, expected);

        // The expected insertion is built from the same conversion of the scratch file to CSS
        // text.
        const QString inserted = StyleCssOldFromFile(TempFile).css;
        EXPECT_TRUE(inserted.contains(QStringLiteral("font-weight: bold")));
        QString expectedText = QStringLiteral("<P></P>");
        // A rule body is wrapped as "{ … }", an attribute as STYLE="…"; after a cancel the
        // document stays "<P></P>".
        if (c.option == 3)
            expectedText = "<P>{ " + inserted + " }</P>";
        else if (c.option == 2)
            expectedText = "<P>STYLE=\"" + inserted + "\"</P>";
        EXPECT_EQ(Text().Text(), expectedText);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }

    // Unavailable for one opening; the next opening offers it again.
    ASSERT_TRUE(Creator([](SimpleStyleCreatorDialog &d) { EXPECT_FALSE(d.Command8->isEnabled()); }, false));
    ASSERT_TRUE(Creator([](SimpleStyleCreatorDialog &d) { EXPECT_TRUE(d.Command8->isEnabled()); }));
}

// A style of the old set saved here opens in the extended creator with the same values.
TEST_F(SimpleStyleCreatorTest, ASavedStyleOpensInTheExtendedCreator)
{
    ASSERT_TRUE(Creator([&](SimpleStyleCreatorDialog &d) {
        d.name_->setEditText(QStringLiteral("Wspólny"));
        d.szerokosc->setCurrentIndex(1);
        d.rozmiar->setText(QStringLiteral("18"));
        orvtest::Prompts().AnswerColor(QColor(0, 128, 0));
        d.Command4->click();
        // Saves bold, size 18 and text colour (0, 128, 0) under a name with a non-ASCII letter.
        d.Command1->click();
    }));
    ExtendedStyleCreatorDialog extended;
    // The extended creator's open button Command4 asks for a file and gets the saved path.
    orvtest::Prompts().AnswerFile(StylePath(QStringLiteral("Wspólny")));
    extended.Command4->click();
    EXPECT_EQ(extended.Box(QStringLiteral("font-weight"))->currentText(), QStringLiteral("bold"));
    EXPECT_EQ(extended.Box(QStringLiteral("font-size"))->currentText(), QStringLiteral("18"));
    // The stored 32768 comes back in the extended creator as the CSS colour #008000.
    EXPECT_EQ(extended.Box(QStringLiteral("color"))->currentText(), QStringLiteral("#008000"));
}

} // namespace
