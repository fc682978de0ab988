/*
 * Exercises the style file layer: writing and reading version 1.5 styles (a family list plus 49
 * keyed values in seven sections) and old-set styles (up to nineteen keys in one Style section),
 * and converting an old-set file into version 1.5 values. Each test either writes through the
 * functions under test or lays down hand-built lines with the StyleTestFiles helpers in its own
 * temporary folder. It then compares raw bytes, decoded text or the structures read back. Error
 * cases use RefusedFiles to make reads or writes fail, then check the system error text and that
 * the earlier file bytes survive.
 */
#include "styles/StyleFile.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "StyleTestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::Style15Lines;
using orvtest::StyleLines;
using orvtest::StyleOldLines;

namespace {

// Fixture that gives every test its own temporary folder, so file names such as styl.stl can
// repeat across tests.
class StyleFileTest : public ::testing::Test
{
protected:
    // Full path of a file in the temporary folder; the functions under test take paths, while Read
    // and Write below take bare names.
    QString Path(const QString &name) const { return m_folder.File(name); }
    QByteArray Read(const QString &name) const { return m_folder.Read(name); }
    // Writes raw bytes straight to the folder, bypassing the style writer, to lay down hand-built
    // files.
    bool Write(const QString &name, const QByteArray &bytes) const { return m_folder.Write(name, bytes); }

private:
    // gtest builds a new fixture for each test, so each test gets a fresh folder.
    orvtest::TempFolder m_folder;
};

// A style with a value in every key, as the extended creator holds it.
Style15 FullStyle15()
{
    Style15 style;
    style.fontFamilies = {QStringLiteral("Verdana"), QStringLiteral("Arial")};
    // Every value key gets a value, some with an empty unit such as line-height-j, so the layout
    // test below sees every row filled in table order.
    const QList<std::pair<const char *, const char *>> values = {
        {"font-size", "12"},           {"font-size-j", "pt"},           {"font-style", "italic"},
        {"font-variant", "small-caps"}, {"font-weight", "bold"},        {"letter-spacing", "2"},
        {"letter-spacing-j", "px"},    {"text-decoration", "underline"}, {"vertical-align", "sub"},
        {"text-transform", "uppercase"}, {"text-align", "center"},      {"text-indent", "5"},
        {"text-indent-j", "cm"},       {"line-height", "normal"},       {"line-height-j", ""},
        {"color", "Navy"},             {"background-color", "#FFFFCC"}, {"background-image", "tlo.gif"},
        {"background-repeat", "repeat-x"}, {"background-attachment", "fixed"}, {"background-position", "top left"},
        {"margin-top", "1"},           {"margin-top-j", "px"},          {"margin-bottom", "2"},
        {"margin-bottom-j", "pt"},     {"margin-left", "auto"},         {"margin-left-j", ""},
        {"margin-right", "4"},         {"margin-right-j", "%"},         {"padding-top", "5"},
        {"padding-top-j", "px"},       {"padding-bottom", "6"},         {"padding-bottom-j", "in"},
        {"padding-left", "7"},         {"padding-left-j", "cm"},        {"padding-right", "8"},
        {"padding-right-j", "px"},     {"border-top-width", "thin"},    {"border-top-width-j", ""},
        {"border-bottom-width", "3"},  {"border-bottom-width-j", "px"}, {"border-left-width", "medium"},
        {"border-left-width-j", ""},   {"border-right-width", "thick"}, {"border-right-width-j", ""},
        {"border-color", "Red"},       {"border-style", "groove"},      {"display", "block"},
        {"list-style-type", "square"},
    };
    // SetValue returns false for a key outside the version 1.5 set, so a typo in the table fails
    // here with the key named in the message.
    for (const auto &[key, value] : values)
        EXPECT_TRUE(style.SetValue(QString::fromLatin1(key), QString::fromLatin1(value))) << key;
    return style;
}

// The version 1.5 set: 52 rows in their order, every key every time.
TEST_F(StyleFileTest, AFreshVersion15SaveIsTheWholeFileInItsLayout)
{
    // The full style must give exactly these bytes: a leading CRLF, sections in fixed order with a
    // blank line before each later one, the count before families numbered from 0, and an empty
    // unit written as a bare "key=".
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("styl.stl")), FullStyle15()));
    EXPECT_EQ(Read(QStringLiteral("styl.stl")),
              QByteArray("\r\n"
                         "[Style]\r\n"
                         "Version=1.5\r\n"
                         "\r\n"
                         "[Font]\r\n"
                         "font-family-count=2\r\n"
                         "font-family0=Verdana\r\n"
                         "font-family1=Arial\r\n"
                         "font-size=12\r\n"
                         "font-size-j=pt\r\n"
                         "font-style=italic\r\n"
                         "font-variant=small-caps\r\n"
                         "font-weight=bold\r\n"
                         "\r\n"
                         "[Text]\r\n"
                         "letter-spacing=2\r\n"
                         "letter-spacing-j=px\r\n"
                         "text-decoration=underline\r\n"
                         "vertical-align=sub\r\n"
                         "text-transform=uppercase\r\n"
                         "text-align=center\r\n"
                         "text-indent=5\r\n"
                         "text-indent-j=cm\r\n"
                         "line-height=normal\r\n"
                         "line-height-j=\r\n"
                         "\r\n"
                         "[Color&Background]\r\n"
                         "color=Navy\r\n"
                         "background-color=#FFFFCC\r\n"
                         "background-image=tlo.gif\r\n"
                         "background-repeat=repeat-x\r\n"
                         "background-attachment=fixed\r\n"
                         "background-position=top left\r\n"
                         "\r\n"
                         "[Margin]\r\n"
                         "margin-top=1\r\n"
                         "margin-top-j=px\r\n"
                         "margin-bottom=2\r\n"
                         "margin-bottom-j=pt\r\n"
                         "margin-left=auto\r\n"
                         "margin-left-j=\r\n"
                         "margin-right=4\r\n"
                         "margin-right-j=%\r\n"
                         "padding-top=5\r\n"
                         "padding-top-j=px\r\n"
                         "padding-bottom=6\r\n"
                         "padding-bottom-j=in\r\n"
                         "padding-left=7\r\n"
                         "padding-left-j=cm\r\n"
                         "padding-right=8\r\n"
                         "padding-right-j=px\r\n"
                         "\r\n"
                         "[Border]\r\n"
                         "border-top-width=thin\r\n"
                         "border-top-width-j=\r\n"
                         "border-bottom-width=3\r\n"
                         "border-bottom-width-j=px\r\n"
                         "border-left-width=medium\r\n"
                         "border-left-width-j=\r\n"
                         "border-right-width=thick\r\n"
                         "border-right-width-j=\r\n"
                         "border-color=Red\r\n"
                         "border-style=groove\r\n"
                         "\r\n"
                         "[Calssification]\r\n"
                         "display=block\r\n"
                         "list-style-type=square\r\n"));
}

TEST_F(StyleFileTest, AnEmptyVersion15StyleStillWritesEveryKey)
{
    // A default Style15 has no families and only empty values, yet the writer still emits the
    // count and every value key.
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("pusty.stl")), Style15()));
    const QString text = DecodeCp1250(Read(QStringLiteral("pusty.stl")));
    // With no families the count reads 0 and font-size follows it at once.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n[Style]\r\nVersion=1.5\r\n\r\n[Font]\r\nfont-family-count=0\r\nfont-size=\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("font-family0")));
    // Version, the count and the 49 value keys, one line each.
    EXPECT_EQ(text.count(u'='), 51);
    // The first section [Style] follows only the single leading CRLF, so it is not counted; the
    // six later sections each are.
    EXPECT_EQ(text.count(QStringLiteral("\r\n\r\n[")), 6);

    Style15 back;
    // Reading the empty file must give back the default value map, so writing empty values loses
    // nothing.
    ASSERT_TRUE(ReadStyle15(Path(QStringLiteral("pusty.stl")), &back));
    EXPECT_TRUE(back.fontFamilies.isEmpty());
    EXPECT_EQ(back.values, Style15::EmptyValues());
}

TEST_F(StyleFileTest, TheVersion15KeySetHasItsRowsAndSections)
{
    // The key table is the shared source of row order and sections: 49 entries, with font-size
    // first and list-style-type last.
    const QList<StyleKey> &keys = Style15ValueKeys();
    ASSERT_EQ(keys.size(), 49);   // with Version, the count and the family list: 52 rows
    EXPECT_EQ(keys.front().key, "font-size");
    EXPECT_EQ(keys.back().key, "list-style-type");
    EXPECT_EQ(keys.back().section, "Calssification");
    // Builds the section order by appending a key's section whenever it differs from the last one
    // seen, starting from the two sections that come before the value keys.
    QStringList sections = {QStringLiteral("Style"), QStringLiteral("Font")};
    for (const StyleKey &key : keys)
        if (sections.back() != key.section)
            sections.append(key.section);
    // "Calssification" is spelt so in every file ever written.
    EXPECT_EQ(sections, QStringList({"Style", "Font", "Text", "Color&Background", "Margin", "Border", "Calssification"}));

    Style15 style;
    // font-family is not a value key, since families live in their own list, and key matching is
    // case-sensitive, so both calls are refused and leave the values untouched.
    EXPECT_FALSE(style.SetValue(QStringLiteral("font-family"), QStringLiteral("Arial")));
    EXPECT_FALSE(style.SetValue(QStringLiteral("Font-Size"), QStringLiteral("12")));
    EXPECT_EQ(style.values, Style15::EmptyValues());
    EXPECT_TRUE(style.SetValue(QStringLiteral("font-size"), QStringLiteral("12")));
    EXPECT_EQ(style.Value(QStringLiteral("font-size")), "12");
    // Value on an unknown key gives an empty string rather than failing.
    EXPECT_EQ(style.Value(QStringLiteral("nieznany")), "");
}

TEST_F(StyleFileTest, Version15ValuesReadBackAsSaved)
{
    Style15 style = FullStyle15();
    style.fontFamilies.clear();
    // Twelve families check that numbering past one digit, font-family10 and font-family11,
    // round-trips.
    for (int i = 0; i < 12; ++i)
        style.fontFamilies.append(QStringLiteral("Czcionka %1").arg(i));
    // Values as the controls held them: blanks kept, "=" and "[" inside, Polish letters.
    style.SetValue(QStringLiteral("font-weight"), QStringLiteral(" bold "));
    style.SetValue(QStringLiteral("background-image"), QStringLiteral("obraz.php?id=1&x=[2]"));
    style.SetValue(QStringLiteral("background-repeat"), QStringLiteral("[no-repeat"));
    style.SetValue(QStringLiteral("color"), QStringLiteral("żółty"));
    // The round trip shows that the writer adds no quoting and that the reader takes everything
    // after the key's "=" untrimmed; a value holding "=" or starting with "[" is not taken for a
    // new key or section.
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("styl.stl")), style));

    Style15 back;
    ASSERT_TRUE(ReadStyle15(Path(QStringLiteral("styl.stl")), &back));
    EXPECT_EQ(back.fontFamilies, style.fontFamilies);
    EXPECT_EQ(back.values, style.values);
    // Detecting the key set from the file's content gives Version15 here.
    EXPECT_EQ(StyleKeySetOf(Path(QStringLiteral("styl.stl"))), StyleKeySet::Version15);
    // Windows-1250 bytes.
    EXPECT_TRUE(Read(QStringLiteral("styl.stl")).contains(EncodeCp1250(u"color=żółty\r\n")));

    Style15 viaEither;
    // ReadStyleAs15 reads a version 1.5 file directly and gives the same values as ReadStyle15.
    ASSERT_TRUE(ReadStyleAs15(Path(QStringLiteral("styl.stl")), &viaEither));
    EXPECT_EQ(viaEither.values, style.values);
}

TEST_F(StyleFileTest, AValueWindows1250LacksIsKeptInAUtf8File)
{
    Style15 style;
    // Cyrillic letters have no Windows-1250 code, so the writer has to switch to UTF-8.
    style.fontFamilies = {QStringLiteral("Шрифт")};
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("utf.stl")), style));
    // The UTF-8 file starts with the three-byte byte order mark before the usual leading CRLF, and
    // the reader must accept it to get the family back.
    EXPECT_TRUE(Read(QStringLiteral("utf.stl")).startsWith("\xEF\xBB\xBF\r\n[Style]\r\n"));
    Style15 back;
    ASSERT_TRUE(ReadStyle15(Path(QStringLiteral("utf.stl")), &back));
    EXPECT_EQ(back.fontFamilies, style.fontFamilies);
    EXPECT_EQ(StyleKeySetOf(Path(QStringLiteral("utf.stl"))), StyleKeySet::Version15);
}

// The old set: nineteen keys in section Style, the three chosen ones only when chosen.
TEST_F(StyleFileTest, AnOldSetSaveIsTheWholeFileInItsLayout)
{
    // Every field is set, including all three optional ones, so all nineteen keys appear.
    StyleOld style;
    style.styleName = QStringLiteral("Notatka");
    style.fontFamily = QStringLiteral("Arial");
    style.fontWeight = QStringLiteral("bold");
    style.fontStyle = QStringLiteral("Italic");
    style.fontSize = QStringLiteral("12");
    style.fontSizeType = QStringLiteral("pt");
    style.leading = QStringLiteral("14");
    style.leadingType = QStringLiteral("px");
    style.decoration = QStringLiteral("underline");
    style.textAlign = QStringLiteral("center");
    style.textIndent = QStringLiteral("1");
    style.textIndentType = QStringLiteral("cm");
    style.leftMargin = QStringLiteral("2");
    style.leftMarginType = QStringLiteral("in");
    style.rightMargin = QStringLiteral("3");
    style.rightMarginType = QStringLiteral("");
    // StyleOldColorValue stores a colour number as its decimal text, as the Color line below
    // shows.
    style.color = StyleOldColorValue(255);
    style.backGround = StyleOldColorValue(16777215);
    style.backGroundPicture = QStringLiteral("C:/obrazy/tlo.gif");
    ASSERT_TRUE(WriteStyleOld(Path(QStringLiteral("stary.stl")), style));
    // An old-set file has one [Style] section, no Version line and a fixed key order.
    EXPECT_EQ(Read(QStringLiteral("stary.stl")), QByteArray("\r\n"
                                                              "[Style]\r\n"
                                                              "StyleName=Notatka\r\n"
                                                              "FontFamily=Arial\r\n"
                                                              "FontWeight=bold\r\n"
                                                              "FontStyle=Italic\r\n"
                                                              "FontSize=12\r\n"
                                                              "FontSizeType=pt\r\n"
                                                              "Leading=14\r\n"
                                                              "LeadingType=px\r\n"
                                                              "Decoration=underline\r\n"
                                                              "TextAlign=center\r\n"
                                                              "TextIndent=1\r\n"
                                                              "TextIndentType=cm\r\n"
                                                              "LeftMargin=2\r\n"
                                                              "LeftMarginType=in\r\n"
                                                              "RightMargin=3\r\n"
                                                              "RightMarginType=\r\n"
                                                              "Color=255\r\n"
                                                              "BackGround=16777215\r\n"
                                                              "BackGroundPicture=C:/obrazy/tlo.gif\r\n"));

    StyleOld back;
    ASSERT_TRUE(ReadStyleOld(Path(QStringLiteral("stary.stl")), &back));
    EXPECT_EQ(back.styleName, style.styleName);
    EXPECT_EQ(back.fontWeight, style.fontWeight);
    EXPECT_EQ(back.fontStyle, style.fontStyle);
    EXPECT_EQ(back.decoration, style.decoration);
    EXPECT_EQ(back.rightMarginType, "");
    EXPECT_EQ(back.backGroundPicture, style.backGroundPicture);
    // Rendering the read-back style with StyleOldFileText and encoding it gives the file's bytes
    // again, so reading loses nothing the writer put there.
    EXPECT_EQ(Read(QStringLiteral("stary.stl")), EncodeAnsi(StyleOldFileText(back)));
}

TEST_F(StyleFileTest, OldSetKeysNotChosenAreNotWritten)
{
    StyleOld style;
    style.styleName = QStringLiteral("x");
    // fontWeight, fontStyle and decoration are optionals: an engaged empty string is written as
    // "FontStyle=", while a disengaged one writes no line at all.
    style.fontStyle = QString();   // the empty item chosen
    ASSERT_TRUE(WriteStyleOld(Path(QStringLiteral("x.stl")), style));
    const QByteArray bytes = Read(QStringLiteral("x.stl"));
    // Seventeen lines: the sixteen always-written keys, all empty apart from StyleName, plus
    // FontStyle; FontWeight and Decoration are absent.
    EXPECT_EQ(bytes, QByteArray("\r\n[Style]\r\nStyleName=x\r\nFontFamily=\r\nFontStyle=\r\nFontSize=\r\nFontSizeType=\r\n"
                                "Leading=\r\nLeadingType=\r\nTextAlign=\r\nTextIndent=\r\nTextIndentType=\r\n"
                                "LeftMargin=\r\nLeftMarginType=\r\nRightMargin=\r\nRightMarginType=\r\nColor=\r\n"
                                "BackGround=\r\nBackGroundPicture=\r\n"));

    StyleOld back;
    ASSERT_TRUE(ReadStyleOld(Path(QStringLiteral("x.stl")), &back));
    // A missing line reads back as nullopt and an empty one as an engaged empty string, keeping
    // the difference the writer made.
    EXPECT_EQ(back.fontWeight, std::nullopt);
    EXPECT_EQ(back.fontStyle, std::optional<QString>(QString()));
    EXPECT_EQ(back.decoration, std::nullopt);
}

// A save writes the whole file afresh: nothing of an earlier save stays behind.
TEST_F(StyleFileTest, ASaveLeavesNothingOfAnEarlierSave)
{
    const QString path = Path(QStringLiteral("styl.stl"));
    ASSERT_TRUE(WriteStyle15(path, FullStyle15()));

    // An old-set save over a version 1.5 file reads back as the old set.
    StyleOld old;
    old.styleName = QStringLiteral("styl");
    old.fontFamily = QStringLiteral("Tahoma");
    old.color = StyleOldColorValue(65280);
    // Writing the old set over a version 1.5 file replaces it whole, so the detected key set
    // switches to Old.
    ASSERT_TRUE(WriteStyleOld(path, old));
    EXPECT_EQ(StyleKeySetOf(path), StyleKeySet::Old);
    EXPECT_EQ(Read(QStringLiteral("styl.stl")), EncodeAnsi(StyleOldFileText(old)));
    const QByteArray oldBytes = Read(QStringLiteral("styl.stl"));
    EXPECT_FALSE(oldBytes.contains("Version"));
    EXPECT_FALSE(oldBytes.contains("[Font]"));
    StyleOld back;
    ASSERT_TRUE(ReadStyleOld(path, &back));
    EXPECT_EQ(back.fontFamily, "Tahoma");
    // Colours read back as the decimal text StyleOldColorValue stored.
    EXPECT_EQ(back.color, "65280");

    // A version 1.5 save over an old-set file keeps none of the old keys.
    Style15 style = FullStyle15();
    ASSERT_TRUE(WriteStyle15(path, style));
    EXPECT_FALSE(Read(QStringLiteral("styl.stl")).contains("StyleName"));

    // Fewer families the second time: the higher family keys go.
    style.fontFamilies = {QStringLiteral("Georgia")};
    // With one family instead of two, font-family1 from the previous save must vanish and
    // font-size must follow font-family0 directly.
    ASSERT_TRUE(WriteStyle15(path, style));
    const QByteArray bytes = Read(QStringLiteral("styl.stl"));
    EXPECT_TRUE(bytes.contains("font-family-count=1\r\nfont-family0=Georgia\r\nfont-size=12\r\n"));
    EXPECT_FALSE(bytes.contains("font-family1"));
    // Style15FileText is the text the writer encodes, so the file bytes match its encoded form.
    EXPECT_EQ(bytes, EncodeAnsi(Style15FileText(style)));
}

TEST_F(StyleFileTest, FamilyCountsAreReadWithinBounds)
{
    // Each case pairs a count text with the list length the reader must produce.
    struct CountCase
    {
        const char *count;
        qsizetype families;
    };
    // The count is read from the number at the start of the text, with blanks before it skipped
    // and anything after it ignored. Fractions truncate ("3.7" gives 3, "0.9" gives 0). Negatives
    // and non-numbers give 0. Anything above 1000, "1e300" included, is clamped to 1000.
    const QList<CountCase> cases = {{"2", 2}, {"", 0}, {"abc", 0}, {"-1", 0}, {"0.9", 0}, {"1", 1},
                                    {"3.7", 3}, {" 2", 2}, {"2x", 2}, {"1000", 1000}, {"1001", 1000}, {"1e300", 1000}};
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.count);
        // The file stores only two names, so any count above two must pad the list.
        ASSERT_TRUE(Write(QStringLiteral("n.stl"), Style15Lines({"[Font]", QStringLiteral("font-family-count=") + c.count,
                                                                  "font-family0=A", "font-family1=B"})));
        Style15 style;
        ASSERT_TRUE(ReadStyle15(Path(QStringLiteral("n.stl")), &style));
        // With a count of 1000 the list has 1000 entries: "A", "B", then 998 empty strings.
        ASSERT_EQ(style.fontFamilies.size(), c.families);
        // The names stored, then empty places.
        for (qsizetype i = 0; i < c.families; ++i)
            ASSERT_EQ(style.fontFamilies[i], i == 0 ? "A" : i == 1 ? "B" : "") << i;
    }
}

// An old-set file in version 1.5 values, as the extended creator shows it.
TEST_F(StyleFileTest, AnOldSetFileReadsAsVersion15Values)
{
    // Hand-built old-set file that leaves out FontWeight and BackGround.
    ASSERT_TRUE(Write(QStringLiteral("stary.stl"),
                      StyleOldLines({"StyleName=Stary", "FontFamily=Arial", "FontStyle=Italic", "FontSize=12",
                                     "FontSizeType=pt", "Leading=2", "LeadingType=cm", "Decoration=underline",
                                     "TextAlign=center", "TextIndent=3", "TextIndentType=cm", "LeftMargin=4",
                                     "LeftMarginType=px", "RightMargin=5", "RightMarginType=in", "Color=255",
                                     "BackGroundPicture=tlo.gif"})));
    Style15 style;
    // ReadStyleAs15 sees the old set and maps each old key onto its version 1.5 counterpart;
    // StyleName has none, so no value carries it.
    ASSERT_TRUE(ReadStyleAs15(Path(QStringLiteral("stary.stl")), &style));
    EXPECT_EQ(style.fontFamilies, QStringList{"Arial"});
    Style15 expected;
    expected.fontFamilies = {QStringLiteral("Arial")};
    // Leading and LeadingType become line-height and its unit, and Color 255 becomes #FF0000. The
    // missing BackGround still yields #000000, because an empty colour converts to 000000.
    const QList<std::pair<const char *, const char *>> values = {
        {"font-size", "12"},         {"font-size-j", "pt"},      {"font-style", "Italic"},  {"text-decoration", "underline"},
        {"text-align", "center"},    {"text-indent", "3"},       {"text-indent-j", "cm"},   {"line-height", "2"},
        {"line-height-j", "cm"},     {"color", "#FF0000"},       {"background-color", "#000000"},
        {"background-image", "tlo.gif"}, {"margin-left", "4"},   {"margin-left-j", "px"},   {"margin-right", "5"},
        {"margin-right-j", "in"},
    };
    for (const auto &[key, value] : values)
        expected.SetValue(QString::fromLatin1(key), QString::fromLatin1(value));
    EXPECT_EQ(style.values, expected.values);

    // Colours as "#" and six hexadecimal digits; a file without values gives one empty family.
    struct ColourCase
    {
        QStringList lines;
        const char *color;
        const char *background;
    };
    // Only the low 24 bits of the number count, and the lowest byte gives the first two hex
    // digits. So 255 gives #FF0000, 16711680 gives #0000FF, and 33554687, which is 2×16777216+255,
    // also gives #FF0000.
    const QList<ColourCase> colours = {
        {{"Color=255", "BackGround=16777215"}, "#FF0000", "#FFFFFF"},
        {{"Color=65280", "BackGround=16711680"}, "#00FF00", "#0000FF"},
        {{}, "#000000", "#000000"},
        {{"Color=33554687"}, "#FF0000", "#000000"},
    };
    for (const ColourCase &c : colours) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        ASSERT_TRUE(Write(QStringLiteral("kolor.stl"), StyleOldLines(c.lines)));
        ASSERT_TRUE(ReadStyleAs15(Path(QStringLiteral("kolor.stl")), &style));
        EXPECT_EQ(style.Value(QStringLiteral("color")), c.color);
        EXPECT_EQ(style.Value(QStringLiteral("background-color")), c.background);
        // Even with no FontFamily line, the converted list has one entry, an empty name.
        EXPECT_EQ(style.fontFamilies, QStringList{QString()});
    }
}

TEST_F(StyleFileTest, OldSetColoursConvert)
{
    // StyleOldColorHex turns the decimal colour number into six hex digits, lowest byte first: 255
    // is FF0000, 65280 is 00FF00, and 255×65536 is 0000FF.
    EXPECT_EQ(StyleOldColorHex(QStringLiteral("255")), "FF0000");
    EXPECT_EQ(StyleOldColorHex(QStringLiteral("65280")), "00FF00");
    EXPECT_EQ(StyleOldColorHex(QString::number(255 * 65536)), "0000FF");
    // Empty text counts as 0, and 16777216 gives 000000 because only the low 24 bits are kept.
    EXPECT_EQ(StyleOldColorHex(QStringLiteral("")), "000000");
    EXPECT_EQ(StyleOldColorHex(QStringLiteral("16777216")), "000000");
    // A number too large for qint64 gives the same result as qint64's maximum, so parsing
    // saturates rather than failing.
    EXPECT_EQ(StyleOldColorHex(QStringLiteral("99999999999999999999")), StyleOldColorHex(QString::number(std::numeric_limits<qint64>::max())));
    // StyleOldColorNumber truncates a fractional colour.
    EXPECT_EQ(StyleOldColorNumber(QStringLiteral("12.5")), 12);
    EXPECT_EQ(StyleOldColorValue(16777215), "16777215");
}

// A missing file reads as a style without values and is not created.
TEST_F(StyleFileTest, AMissingFileReadsEmptyAndIsNotCreated)
{
    const QString path = Path(QStringLiteral("brak.stl"));
    QString error;
    // A file that does not exist counts as readable with no error, because reading it yields an
    // empty style.
    EXPECT_TRUE(CanReadStyleFile(path, &error));
    Style15 style15;
    EXPECT_TRUE(ReadStyle15(path, &style15, &error));
    EXPECT_TRUE(style15.fontFamilies.isEmpty());
    StyleOld old;
    // The preset fontWeight shows that a read resets the structure instead of keeping earlier
    // fields.
    old.fontWeight = QStringLiteral("bold");
    EXPECT_TRUE(ReadStyleOld(path, &old, &error));
    EXPECT_EQ(old.fontWeight, std::nullopt);
    EXPECT_TRUE(ReadStyleAs15(path, &style15, &error));
    // Converting a missing file goes through the old set, so it gets the single empty family seen
    // in the colour cases.
    EXPECT_EQ(style15.fontFamilies, QStringList{QString()});
    // With no content to inspect, the key set falls back to Old.
    EXPECT_EQ(StyleKeySetOf(path), StyleKeySet::Old);
    EXPECT_TRUE(error.isEmpty());
    // None of the reads creates the file.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(StyleFileTest, AnUnreadableFileGivesItsReason)
{
    ASSERT_TRUE(Write(QStringLiteral("styl.stl"), Style15Lines({"[Font]", "font-family-count=1", "font-family0=Arial"})));
    const QString path = Path(QStringLiteral("styl.stl"));
    // While RefusedFiles is in scope, the path fails to open for reading.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(path);

    QString error;
    EXPECT_FALSE(CanReadStyleFile(path, &error));
    // The error is the system's text for EACCES, so the caller gets the operating system's reason.
    EXPECT_EQ(error, SystemErrorText(EACCES));
    Style15 style15;
    style15.fontFamilies = {QStringLiteral("x")};
    error.clear();
    EXPECT_FALSE(ReadStyle15(path, &style15, &error));
    EXPECT_EQ(error, SystemErrorText(EACCES));
    // A failed read still clears the target: the family set before the call is gone.
    EXPECT_TRUE(style15.fontFamilies.isEmpty());
    StyleOld old;
    error.clear();
    EXPECT_FALSE(ReadStyleOld(path, &old, &error));
    EXPECT_EQ(error, SystemErrorText(EACCES));
    error.clear();
    EXPECT_FALSE(ReadStyleAs15(path, &style15, &error));
    EXPECT_EQ(error, SystemErrorText(EACCES));
}

TEST_F(StyleFileTest, AFailedSaveLeavesTheOldFileAndGivesItsReason)
{
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("styl.stl")), FullStyle15()));
    const QByteArray before = Read(QStringLiteral("styl.stl"));
    StyleOld old;
    old.styleName = QStringLiteral("styl");
    {
        orvtest::RefusedFiles refused;
        // When the open is refused, the error is EACCES and the file must keep its earlier bytes.
        refused.RefuseWriting(Path(QStringLiteral("styl.stl")));
        QString error;
        EXPECT_FALSE(WriteStyleOld(Path(QStringLiteral("styl.stl")), old, &error));
        EXPECT_EQ(error, SystemErrorText(EACCES));
        EXPECT_EQ(Read(QStringLiteral("styl.stl")), before);
    }
    {
        orvtest::RefusedFiles refused;
        // FailWriting makes the write itself fail with ENOSPC. The old bytes still being there
        // shows that the failed save neither truncated nor partly replaced the file.
        refused.FailWriting(Path(QStringLiteral("styl.stl")));
        QString error;
        EXPECT_FALSE(WriteStyle15(Path(QStringLiteral("styl.stl")), Style15(), &error));
        EXPECT_EQ(error, SystemErrorText(ENOSPC));
        EXPECT_EQ(Read(QStringLiteral("styl.stl")), before);
    }
    // A folder that is not there.
    QString error;
    // A path inside a folder that does not exist must fail; only a non-empty error text is
    // required.
    EXPECT_FALSE(WriteStyle15(Path(QStringLiteral("brak/styl.stl")), Style15(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(StyleFileTest, AValueWithALineBreakIsNotWritten)
{
    ASSERT_TRUE(WriteStyle15(Path(QStringLiteral("styl.stl")), FullStyle15()));
    const QByteArray before = Read(QStringLiteral("styl.stl"));

    Style15 family = FullStyle15();
    // A CR or LF in any written value would start a new line in the file, so "[Style]" and
    // "Version=2" here would read as a section and a key.
    family.fontFamilies.append(QStringLiteral("Arial\r\n[Style]"));
    Style15 value = FullStyle15();
    value.SetValue(QStringLiteral("color"), QStringLiteral("red\nVersion=2"));
    StyleOld old;
    old.decoration = QStringLiteral("none\r");
    StyleOld oldName;
    oldName.styleName = QStringLiteral("a\nb");

    QString error;
    EXPECT_FALSE(WriteStyle15(Path(QStringLiteral("styl.stl")), family, &error));
    // The writer refuses the whole save with this fixed message rather than dropping the bad
    // character.
    EXPECT_EQ(error, "Wartość stylu nie mieści się w jednym wierszu pliku.");
    EXPECT_FALSE(WriteStyle15(Path(QStringLiteral("styl.stl")), value));
    EXPECT_FALSE(WriteStyleOld(Path(QStringLiteral("styl.stl")), old));
    EXPECT_FALSE(WriteStyleOld(Path(QStringLiteral("styl.stl")), oldName));
    // None of the four refused saves touched the file, so it still holds the bytes of the first
    // save.
    EXPECT_EQ(Read(QStringLiteral("styl.stl")), before);
}

} // namespace
