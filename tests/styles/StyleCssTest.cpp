#include "styles/StyleCss.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "styles/StyleFile.h"

#include "EditorWindowFixture.h"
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

class StyleCssTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramDir = m_folder.Path();
        ASSERT_TRUE(QDir().mkpath(m_folder.File(QStringLiteral("STYLE"))));
    }

    // Writes STYLE/<name>.stl and gives its path.
    QString Style(const QString &name, const QByteArray &bytes)
    {
        const QString path = StyleFilePath(name);
        EXPECT_TRUE(m_folder.Write(QStringLiteral("STYLE/") + name + QStringLiteral(".stl"), bytes));
        return path;
    }

    QString Folder() const { return m_folder.Path(); }

private:
    orvtest::TempFolder m_folder;
};

struct CssCase
{
    const char *what;
    QByteArray file;
    QString css;
};

TEST_F(StyleCssTest, StyleFilesLieInTheStyleFolderOfTheProgramFolder)
{
    EXPECT_EQ(StyleFilePath(QStringLiteral("Nagłówek")), Folder() + QStringLiteral("STYLE/Nagłówek.stl"));
}

// The declarations of the version 1.5 key set: fixed order, empty values left out, units glued to
// their values, the family list and the background picture in forms of their own.
TEST_F(StyleCssTest, Version15DeclarationsFollowTheirFixedOrder)
{
    const QList<CssCase> cases = {
        {"the file's own order does not count",
         Style15Lines({"[Font]", "font-size=12", "font-size-j=pt", "font-weight=bold", "", "[Margin]",
                       "margin-left=5", "margin-left-j=px"}),
         "font-weight: bold;font-size: 12pt;margin-left: 5px;"},
        {"two families", Style15Lines({"[Font]", "font-family-count=2", "font-family0=Arial", "font-family1=Times New Roman"}),
         "font-family: Arial,Times New Roman;"},
        {"families without their foundries",
         Style15Lines({"[Font]", "font-family-count=2", "font-family0=C059 [UKWN]", "font-family1=Nimbus Sans [URW]"}),
         "font-family: C059,Nimbus Sans;"},
        {"a missing family leaves an empty place",
         Style15Lines({"[Font]", "font-family-count=3", "font-family0=Arial", "font-family2=Courier"}),
         "font-family: Arial,,Courier;"},
        {"one empty family", Style15Lines({"[Font]", "font-family-count=1", "font-family0="}), "font-family: ;"},
        {"a count of 0", Style15Lines({"[Font]", "font-family-count=0", "font-family0=Arial"}), ""},
        {"an empty count", Style15Lines({"[Font]", "font-family-count=", "font-family0=Arial"}), ""},
        {"no count", Style15Lines({"[Font]", "font-family0=Arial"}), ""},
        {"a count without a number", Style15Lines({"[Font]", "font-family-count=dwa", "font-family0=Arial"}), ""},
        {"a negative count", Style15Lines({"[Font]", "font-family-count=-2", "font-family0=Arial"}), ""},
        {"a count below 1", Style15Lines({"[Font]", "font-family-count=0.5", "font-family0=Arial"}), ""},
        {"a fractional count reads its whole part",
         Style15Lines({"[Font]", "font-family-count=2.9", "font-family0=A", "font-family1=B", "font-family2=C"}),
         "font-family: A,B;"},
        {"a count above the names stored", Style15Lines({"[Font]", "font-family-count=3", "font-family0=Arial"}),
         "font-family: Arial,,;"},
        {"font-family1 is not read inside font-family10",
         Style15Lines({"[Font]", "font-family-count=2", "font-family0=A", "font-family10=J", "font-family1=B"}),
         "font-family: A,B;"},
        {"a unit in place 17", Style15Lines({"[Text]", "text-indent=2", "text-indent-j=cm"}), "text-indent: 2cm;"},
        {"an empty unit",
         Style15Lines({"[Text]", "text-indent=2", "text-indent-j=cm", "line-height=1.5", "line-height-j="}),
         "text-indent: 2cm;line-height: 1.5;"},
        {"a missing unit", Style15Lines({"[Font]", "font-size=12"}), "font-size: 12;"},
        {"a unit without its value", Style15Lines({"[Font]", "font-size=", "font-size-j=pt"}), ""},
        {"the background picture", Style15Lines({"[Color&Background]", "background-image=tlo.gif"}),
         "background-image: url(tlo.gif);"},
        {"the picture none is wrapped too", Style15Lines({"[Color&Background]", "background-image=none"}),
         "background-image: url(none);"},
        {"a picture address with a query", Style15Lines({"[Color&Background]", "background-image=tlo.php?a=1&b=2"}),
         "background-image: url(tlo.php?a=1&b=2);"},
        {"classification at the very end",
         Style15Lines({"[Calssification]", "display=block", "list-style-type=square", "", "[Font]", "font-size=12"}),
         "font-size: 12;display: block;list-style-type: square;"},
        {"classification under any other name is not read",
         Style15Lines({"[Classification]", "display=block", "list-style-type=square"}), ""},
        {"padding-left after padding-bottom",
         Style15Lines({"[Margin]", "padding-left=3", "padding-left-j=px", "padding-bottom=2", "padding-bottom-j=px"}),
         "padding-bottom: 2px;padding-left: 3px;"},
        {"a leading blank is kept", Style15Lines({"[Font]", "font-weight= bold"}), "font-weight:  bold;"},
        {"a value of blanks is a value", Style15Lines({"[Text]", "text-align=  "}), "text-align:   ;"},
        {"colours are copied as stored",
         Style15Lines({"[Color&Background]", "color=#FF0000", "background-color=transparent", "", "[Border]",
                       "border-color=Magneta"}),
         "color: #FF0000;background-color: transparent;border-color: Magneta;"},
        {"sections and keys in any letter case", Style15Lines({"[FONT]", "Font-Size=12", "FONT-SIZE-J=px"}),
         "font-size: 12px;"},
        {"a missing color is not answered by background-color",
         Style15Lines({"[Color&Background]", "background-color=red"}), "background-color: red;"},
        {"a missing border-color is not answered by another key",
         Style15Lines({"[Border]", "xborder-color=red", "border-style=solid"}), "border-style: solid;"},
        {"a value holding [ hides no key after it",
         Style15Lines({"[Color&Background]", "color=red", "background-image=a[1].gif", "background-repeat=no-repeat"}),
         "color: red;background-image: url(a[1].gif);background-repeat: no-repeat;"},
        {"a key is found only at the start of its line",
         Style15Lines({"[Font]", "font-size=12 font-weight=bold", "x font-style=italic"}), "font-size: 12 font-weight=bold;"},
        {"a file without values", Style15Lines({}), ""},
        {"margins, paddings and border widths go top, right, bottom, left",
         Style15Lines({"[Margin]", "margin-top=1", "margin-bottom=2", "margin-left=3", "margin-right=4", "padding-top=5",
                       "padding-bottom=6", "padding-left=7", "padding-right=8", "", "[Border]", "border-top-width=thin",
                       "border-bottom-width=medium", "border-left-width=thick", "border-right-width=1",
                       "border-right-width-j=px"}),
         "margin-top: 1;margin-right: 4;margin-bottom: 2;margin-left: 3;padding-top: 5;padding-right: 8;"
         "padding-bottom: 6;padding-left: 7;border-top-width: thin;border-right-width: 1px;"
         "border-bottom-width: medium;border-left-width: thick;"},
    };
    for (const CssCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Style(QStringLiteral("styl"), c.file);
        const StyleCssResult result = StyleCss15FromFile(path);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.keySet, StyleKeySet::Version15);
        EXPECT_EQ(result.css, c.css);
        EXPECT_EQ(GetStyle15Css(QStringLiteral("styl")), c.css);
        const StyleCssResult chosen = StyleCssFromFile(path);
        EXPECT_EQ(chosen.keySet, StyleKeySet::Version15);
        EXPECT_EQ(chosen.css, c.css);
    }
}

TEST_F(StyleCssTest, AWholeVersion15StyleGivesEveryDeclarationInItsPlace)
{
    Style15 style;
    style.fontFamilies = {QStringLiteral("Verdana"), QStringLiteral("Arial")};
    const QList<StyleKey> &keys = Style15ValueKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        style.values[i] = keys[i].key.endsWith(QStringLiteral("-j")) ? QStringLiteral("px") : QString::number(i);
    const QString path = StyleFilePath(QStringLiteral("caly"));
    ASSERT_TRUE(WriteStyle15(path, style));

    EXPECT_EQ(StyleCss15FromFile(path).css,
              "font-family: Verdana,Arial;font-style: 2;font-variant: 3;font-weight: 4;font-size: 0px;"
              "color: 15;background-color: 16;background-image: url(17);background-repeat: 18;"
              "background-attachment: 19;background-position: 20;letter-spacing: 5px;text-decoration: 7;"
              "vertical-align: 8;text-transform: 9;text-align: 10;text-indent: 11px;line-height: 13px;"
              "margin-top: 21px;margin-right: 27px;margin-bottom: 23px;margin-left: 25px;padding-top: 29px;"
              "padding-right: 35px;padding-bottom: 31px;padding-left: 33px;border-top-width: 37px;"
              "border-right-width: 43px;border-bottom-width: 39px;border-left-width: 41px;border-color: 45;"
              "border-style: 46;display: 47;list-style-type: 48;");
}

TEST_F(StyleCssTest, AFamilyCountAboveAThousandReadsAThousandPlaces)
{
    const QString path = Style(QStringLiteral("duzo"), Style15Lines({"[Font]", "font-family-count=100000", "font-family0=A"}));
    const QString css = StyleCss15FromFile(path).css;
    EXPECT_EQ(css, QStringLiteral("font-family: A") + QString(999, u',') + u';');
}

// The old key set: font family, colour and background always there, the colour and background
// declarations after one blank, colours from packed numbers.
TEST_F(StyleCssTest, OldSetDeclarationsFollowTheirFixedOrder)
{
    const QString empty = QStringLiteral("font-family: ; color: #000000; background: #000000;");
    const QList<CssCase> cases = {
        {"the worked example",
         StyleOldLines({"FontFamily=Arial", "FontWeight=bold", "FontSize=12", "FontSizeType=pt", "TextAlign=center",
                        "Color=255", "BackGround=16777215", "BackGroundPicture="}),
         "font-family: Arial;font-weight: bold;font-size: 12pt;text-align: center; color: #FF0000; background: #FFFFFF;"},
        {"a file without values", StyleOldLines({}), empty},
        {"an empty file", QByteArray(), empty},
        {"a size without its unit", StyleOldLines({"FontSize=12"}), "font-family: ;font-size: 12; color: #000000; background: #000000;"},
        {"a weight of one blank", StyleOldLines({"FontWeight= "}), "font-family: ;font-weight:  ; color: #000000; background: #000000;"},
        {"green", StyleOldLines({"Color=65280"}), "font-family: ; color: #00FF00; background: #000000;"},
        {"blue is the high byte", StyleOldLines({"Color=16711680"}), "font-family: ; color: #0000FF; background: #000000;"},
        {"only the low 24 bits count", StyleOldLines({"Color=16777471", "BackGround=4294967295"}),
         "font-family: ; color: #FF0000; background: #FFFFFF;"},
        {"a negative colour counts by its size", StyleOldLines({"Color=-255"}), "font-family: ; color: #FF0000; background: #000000;"},
        {"a colour is rounded", StyleOldLines({"Color=254.6"}), "font-family: ; color: #FF0000; background: #000000;"},
        {"a colour without a number is black", StyleOldLines({"Color=czerwony", "BackGround=#FFFFFF"}), empty},
        {"every key with its unit",
         StyleOldLines({"StyleName=Wszystko", "FontFamily=Times New Roman", "FontWeight=normal", "FontStyle=Italic",
                        "FontSize=10", "FontSizeType=pt", "Leading=1", "LeadingType=cm", "Decoration=underline",
                        "TextAlign=right", "TextIndent=2", "TextIndentType=in", "LeftMargin=3", "LeftMarginType=px",
                        "RightMargin=4", "RightMarginType=cm", "Color=8421504", "BackGround=12632256",
                        "BackGroundPicture="}),
         "font-family: Times New Roman;font-weight: normal;font-style: Italic;font-size: 10pt;line-height: 1cm;"
         "text-decoration: underline;text-align: right;text-indent: 2in;margin-left: 3px;margin-right: 4cm;"
         " color: #808080; background: #C0C0C0;"},
        {"units without their values", StyleOldLines({"FontSizeType=pt", "LeadingType=pt", "TextIndentType=cm"}), empty},
        {"the file's own order does not count",
         StyleOldLines({"Color=255", "TextAlign=left", "FontWeight=bold", "FontFamily=Arial"}),
         "font-family: Arial;font-weight: bold;text-align: left; color: #FF0000; background: #000000;"},
        {"a family with its foundry in brackets is written as a browser knows it",
         StyleOldLines({"FontFamily=C059 [UKWN]"}), "font-family: C059; color: #000000; background: #000000;"},
        {"brackets that are the whole name stay", StyleOldLines({"FontFamily=[Moja]"}),
         "font-family: [Moja]; color: #000000; background: #000000;"},
        {"keys in any letter case", StyleLines({"", "[style]", "fontfamily=Arial", "COLOR=255"}),
         "font-family: Arial; color: #FF0000; background: #000000;"},
        {"a missing Color is not answered by another key", StyleOldLines({"TextColor=255"}), empty},
        {"the version key of another set is not read", StyleOldLines({"Version=1.50", "FontSize=12"}),
         "font-family: ;font-size: 12; color: #000000; background: #000000;"},
    };
    for (const CssCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Style(QStringLiteral("stary"), c.file);
        const StyleCssResult result = StyleCssOldFromFile(path);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.keySet, StyleKeySet::Old);
        EXPECT_EQ(result.css, c.css);
        EXPECT_EQ(GetStyleOldCss(QStringLiteral("stary")), c.css);
        const StyleCssResult chosen = StyleCssFromFile(path);
        EXPECT_EQ(chosen.keySet, StyleKeySet::Old);
        EXPECT_EQ(chosen.css, c.css);
    }
}

// Only a version key of exactly "1.5" makes a file a version 1.5 file.
TEST_F(StyleCssTest, TheVersionKeyChoosesTheGenerator)
{
    const QString old15 = QStringLiteral("font-family: ;font-size: 12; color: #000000; background: #000000;");
    const QString css15 = QStringLiteral("font-size: 12;");
    struct VersionCase
    {
        const char *what;
        QStringList styleLines;
        StyleKeySet keySet;
    };
    const QList<VersionCase> cases = {
        {"exactly 1.5", {"Version=1.5"}, StyleKeySet::Version15},
        {"the key in lower case", {"version=1.5"}, StyleKeySet::Version15},
        {"1.50", {"Version=1.50"}, StyleKeySet::Old},
        {"a blank before", {"Version= 1.5"}, StyleKeySet::Old},
        {"a blank after", {"Version=1.5 "}, StyleKeySet::Old},
        {"empty", {"Version="}, StyleKeySet::Old},
        {"missing", {}, StyleKeySet::Old},
    };
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = {QString(), QStringLiteral("[Style]")};
        lines += c.styleLines;
        lines += {QStringLiteral("FontSize=12"), QString(), QStringLiteral("[Font]"), QStringLiteral("font-size=12")};
        const QString path = Style(QStringLiteral("wersja"), StyleLines(lines));
        EXPECT_EQ(StyleKeySetOf(path), c.keySet);
        const StyleCssResult result = StyleCssFromFile(path);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.keySet, c.keySet);
        EXPECT_EQ(result.css, c.keySet == StyleKeySet::Version15 ? css15 : old15);
    }

    // The version key of another section does not count.
    const QString elsewhere = Style(QStringLiteral("inna"), StyleLines({"", "[Font]", "Version=1.5", "font-size=12"}));
    EXPECT_EQ(StyleKeySetOf(elsewhere), StyleKeySet::Old);
}

// Reading never creates a file: a missing style reads as a style without values.
TEST_F(StyleCssTest, AMissingStyleReadsAsAStyleWithoutValuesAndIsNotCreated)
{
    const QString path = StyleFilePath(QStringLiteral("brak"));
    const StyleCssResult chosen = StyleCssFromFile(path);
    EXPECT_TRUE(chosen.ok);
    EXPECT_EQ(chosen.keySet, StyleKeySet::Old);
    EXPECT_EQ(chosen.css, "font-family: ; color: #000000; background: #000000;");
    EXPECT_TRUE(chosen.error.isEmpty());
    EXPECT_EQ(StyleCss15FromFile(path).css, "");
    EXPECT_TRUE(StyleCss15FromFile(path).ok);
    EXPECT_EQ(GetStyleOldCss(QStringLiteral("brak")), "font-family: ; color: #000000; background: #000000;");
    EXPECT_EQ(GetStyle15Css(QStringLiteral("brak")), "");
    EXPECT_EQ(GetStyleOldCss(QString()), "font-family: ; color: #000000; background: #000000;");
    EXPECT_EQ(StyleKeySetOf(path), StyleKeySet::Old);

    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(StyleFilePath(QString())));
    EXPECT_TRUE(QDir(Folder() + QStringLiteral("STYLE")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // Nor is a missing folder made.
    ProgramDir = Folder() + QStringLiteral("nowy/");
    EXPECT_EQ(GetStyleOldCss(QStringLiteral("brak")), "font-family: ; color: #000000; background: #000000;");
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("nowy")));
}

// A style file that is there but cannot be read gives its reason instead of a style.
TEST_F(StyleCssTest, AnUnreadableStyleGivesTheReasonAndNoDeclarations)
{
    const QString old = Style(QStringLiteral("stary"), StyleOldLines({"FontFamily=Arial", "Color=255"}));
    const QString v15 = Style(QStringLiteral("nowy"), Style15Lines({"[Font]", "font-size=12"}));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(old);
    refused.RefuseReading(v15, EIO);

    for (const QString &path : {old, v15}) {
        SCOPED_TRACE(path.toStdString());
        const QString reason = SystemErrorText(path == old ? EACCES : EIO);
        for (const StyleCssResult &result : {StyleCssFromFile(path), StyleCssOldFromFile(path), StyleCss15FromFile(path)}) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.css, "");
            EXPECT_EQ(result.error, reason);
        }
    }
    EXPECT_EQ(GetStyleOldCss(QStringLiteral("stary")), "");
    EXPECT_EQ(GetStyle15Css(QStringLiteral("nowy")), "");
    EXPECT_EQ(GetStyleOldCss(QStringLiteral("nowy")), "");
}

TEST_F(StyleCssTest, AFolderInPlaceOfAStyleFileCannotBeRead)
{
    ASSERT_TRUE(QDir().mkpath(StyleFilePath(QStringLiteral("katalog"))));
    const StyleCssResult result = StyleCssFromFile(StyleFilePath(QStringLiteral("katalog")));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.css, "");
    EXPECT_EQ(GetStyleOldCss(QStringLiteral("katalog")), "");
}

// The old set's background picture is linked from the current folder while no editor window is
// open.
TEST_F(StyleCssTest, OldSetPictureIsLinkedFromTheCurrentFolderWithoutAnEditorWindow)
{
    ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("strona/obrazki")));
    ASSERT_TRUE(QFile(Folder() + QStringLiteral("strona/obrazki/tlo.gif")).open(QIODevice::WriteOnly));
    SetCurrentFolder(Folder() + QStringLiteral("strona/"));

    const QString path = Style(QStringLiteral("tlo"),
                               StyleOldLines({"BackGround=255", "BackGroundPicture=" + Folder() + "strona/obrazki/tlo.gif"}));
    EXPECT_EQ(StyleCssOldFromFile(path).css, "font-family: ; color: #000000; background: URL(obrazki/tlo.gif);");
}

} // namespace

// The old set's background picture as the active document sees it.
class StyleCssPictureTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_folder.Path();
        ASSERT_TRUE(QDir().mkpath(m_folder.File(QStringLiteral("STYLE"))));
        ASSERT_TRUE(QDir().mkpath(m_folder.File(QStringLiteral("strona/obrazki"))));
        ASSERT_TRUE(m_folder.Write(QStringLiteral("strona/obrazki/Tlo.gif"), "GIF89a"));
        ASSERT_TRUE(m_folder.Write(QStringLiteral("strona/tlo2.gif"), "GIF89a"));
        editor->setWindowTitle(m_folder.File(QStringLiteral("strona/index.html")));
    }

    QString Css(const QString &picture)
    {
        const QString path = StyleFilePath(QStringLiteral("tlo"));
        EXPECT_TRUE(m_folder.Write(QStringLiteral("STYLE/tlo.stl"),
                                   StyleOldLines({"Color=255", "BackGround=16777215", "BackGroundPicture=" + picture})));
        return StyleCssOldFromFile(path).css;
    }

    orvtest::TempFolder m_folder;
};

TEST_F(StyleCssPictureTest, APictureReplacesTheBackgroundColourAndIsLinkedFromTheDocument)
{
    const QString base = m_folder.Path();
    struct PictureCase
    {
        const char *what;
        QString picture;
        QString link;
    };
    const QList<PictureCase> cases = {
        {"in a folder below the document's", base + "strona/obrazki/Tlo.gif", "obrazki/Tlo.gif"},
        {"in the document's folder", base + "strona/tlo2.gif", "tlo2.gif"},
        {"written with backslashes", QString(base + "strona/tlo2.gif").replace(u'/', u'\\'), "tlo2.gif"},
        {"outside the document's folder", base + "STYLE/tlo.stl", base + "STYLE/tlo.stl"},
        {"an address", "http://example.com/obrazy/tlo.gif", "http://example.com/obrazy/tlo.gif"},
        {"a picture that is not on disk", "C:\\Obrazy\\tlo.gif", "C:/Obrazy/tlo.gif"},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Css(c.picture), "font-family: ; color: #FF0000; background: URL(" + c.link + ");");
    }
}

// The samples shipped in the program folder: one in each key set, reaching a fresh program folder.
TEST(StyleSamplesTest, AFreshProgramFolderHoldsOneSampleStyleOfEachKeySet)
{
    orvtest::TempFolder folder;
    orvtest::UseAsProgramDir(folder, {QStringLiteral("STYLE")});

    const QString heading = StyleFilePath(QStringLiteral("Naglowek"));
    const QString note = StyleFilePath(QStringLiteral("Notatka"));
    ASSERT_TRUE(QFileInfo(heading).isFile());
    ASSERT_TRUE(QFileInfo(note).isFile());
    EXPECT_EQ(StyleKeySetOf(heading), StyleKeySet::Version15);
    EXPECT_EQ(StyleKeySetOf(note), StyleKeySet::Old);

    EXPECT_EQ(StyleCssFromFile(heading).css,
              "font-family: Verdana,Arial;font-style: normal;font-variant: small-caps;font-weight: bold;font-size: 18pt;"
              "color: Navy;background-color: transparent;letter-spacing: 2px;text-decoration: none;text-align: center;"
              "margin-bottom: 6px;padding-bottom: 4px;border-top-width: 0px;border-right-width: 0px;"
              "border-bottom-width: 2px;border-left-width: 0px;border-color: Navy;border-style: solid;display: block;");
    EXPECT_EQ(StyleCssFromFile(note).css,
              "font-family: Arial;font-weight: normal;font-style: Italic;font-size: 10pt;line-height: 14pt;"
              "text-align: left;margin-left: 10px;margin-right: 10px; color: #333333; background: #FFFFCC;");

    // Each holds only the keys of its set, laid out as the program writes them.
    Style15 style15;
    ASSERT_TRUE(ReadStyle15(heading, &style15));
    EXPECT_EQ(folder.Read(QStringLiteral("STYLE/Naglowek.stl")), EncodeAnsi(Style15FileText(style15)));
    StyleOld styleOld;
    ASSERT_TRUE(ReadStyleOld(note, &styleOld));
    EXPECT_EQ(folder.Read(QStringLiteral("STYLE/Notatka.stl")), EncodeAnsi(StyleOldFileText(styleOld)));
}
