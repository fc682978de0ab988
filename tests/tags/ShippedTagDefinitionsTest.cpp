/*
 * Checks the shipped tag definition file from the source data folder. It must match byte for byte
 * what the generating script writes. It must also match a file rebuilt record by record with the
 * program's own append operations. The file must define exactly the HTML 4.01 elements, with
 * parameters whose kind, dialog fields, help text, values and list files agree with each other.
 * The tests also check the tag templates built from the definitions and the single-byte encoding
 * of the help text. The tests that read rows or templates point the global ProgramDir at the data
 * folder first.
 */
#include "tags/PropertyRows.h"

#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "core/TagDefinitions.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orv;
using orvtest::TempFolder;

namespace {

// The build supplies the folder as a string literal, joined here by literal concatenation. The
// trailing slash lets the file and list names be appended directly.
const QString kDataDir = QStringLiteral(ORV_SOURCE_DATA_DIR "/");
const QString kShipped = kDataDir + QStringLiteral("Orvanta.tpf");

// A file that cannot be opened gives empty bytes, so the byte comparisons fail instead of
// throwing.
QByteArray shippedBytes()
{
    QFile file(kShipped);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tags of the file in chain order.
QStringList tagNames(const TagDefinitionFile &file)
{
    QStringList names;
    // Tag records are linked from record 1 through Next, and a Next of 0 ends the chain. Names are
    // trimmed because the record fields are fixed-width.
    for (qint32 t = 1; t != 0;) {
        const TagRecord tag = file.GetTagRecord(t);
        names << TrimFixed(tag.Name);
        t = tag.Next;
    }
    return names;
}

// Every element of HTML 4.01, strict, transitional and frameset.
const QStringList kHtml401Elements = {
    "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT", "BDO", "BIG", "BLOCKQUOTE",
    "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP", "DD", "DEL", "DFN", "DIR",
    "DIV", "DL", "DT", "EM", "FIELDSET", "FONT", "FORM", "FRAME", "FRAMESET", "H1", "H2", "H3", "H4", "H5",
    "H6", "HEAD", "HR", "HTML", "I", "IFRAME", "IMG", "INPUT", "INS", "ISINDEX", "KBD", "LABEL", "LEGEND", "LI",
    "LINK", "MAP", "MENU", "META", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL", "OPTGROUP", "OPTION", "P", "PARAM",
    "PRE", "Q", "S", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPAN", "STRIKE", "STRONG", "STYLE", "SUB", "SUP",
    "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT", "U", "UL", "VAR",
};

// The committed file is what the tool makes of the table: a hand edit of either shows here.
TEST(ShippedTagDefinitions, AreWhatTheToolMakesOfTheTable)
{
    // The script runs as a separate Python 3 process and may take up to 60 seconds. A non-zero
    // exit fails with the script's error output. The two files are then compared whole.
    const QString python = orvtest::Python3();
    TempFolder out;
    QProcess tool;
    tool.start(python, {QStringLiteral(ORV_TEST_SOURCE_DIR "/../tools/make-tpf"), out.File(QStringLiteral("Orvanta.tpf"))});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QByteArray made = out.Read(QStringLiteral("Orvanta.tpf"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made == shippedBytes()) << "data/Orvanta.tpf differs from what tools/make-tpf writes";
}

// The tool lays the records out as the program's own operations would write them: appending
// every tag, parameter and value in chain order to an empty file gives the same bytes.
TEST(ShippedTagDefinitions, AreLaidOutAsTheAppendOperationsWriteThem)
{
    // The rebuilt file starts empty in a temporary folder. Tags, then each tag's parameters, then
    // each parameter's values are appended in chain order, so record numbers and links come out as
    // in the shipped file only if the layout is the same.
    const TagDefinitionFile shipped(kShipped);
    TempFolder folder;
    const TagDefinitionFile rebuilt(folder.File(QStringLiteral("Orvanta.tpf")));
    for (qint32 t = 1; t != 0;) {
        TagRecord tag = shipped.GetTagRecord(t);
        const qint32 next = tag.Next;
        tag.FirstParam = 0;     // a new tag starts without parameters; appending them links them
        // The new tag's record number links the parameters appended next, and the new parameter's
        // record number links its values.
        const qint32 newTag = rebuilt.AppendTagRecord(tag);
        for (ParamRecord param : shipped.GetParamChain(TrimFixed(tag.Name))) {
            const std::vector<ValueRecord> values = shipped.GetValueChain(param.FirstValue);
            const qint32 newParam = rebuilt.AppendParamRecord(param, newTag);
            for (ValueRecord value : values)
                rebuilt.AppendValueRecord(value, newParam);
        }
        t = next;
    }
    EXPECT_TRUE(folder.Read(QStringLiteral("Orvanta.tpf")) == shippedBytes());
}

TEST(ShippedTagDefinitions, DefineEveryElementWithSoundParameters)
{
    ProgramDir = kDataDir;
    const TagDefinitionFile file(kShipped);
    const QStringList names = tagNames(file);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QStringList expected = kHtml401Elements;
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted, so a missing, extra or duplicated element fails, whatever the chain
    // order.
    EXPECT_EQ(sorted, expected);

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The check returns the text "True", not a bool.
        EXPECT_EQ(file.IsDefinedTag(name.toLower()), QStringLiteral("True"));
        int attributes = 0;
        int events = 0;
        bool takesStyle = false;
        for (const ParamRecord &param : file.GetParamChain(name)) {
            const QString paramName = TrimFixed(param.Name);
            SCOPED_TRACE(paramName.toStdString());
            EXPECT_EQ(paramName, paramName.toUpper());
            EXPECT_FALSE(paramName.isEmpty());
            // Kinds run from 0 to 7, dialog types from 0 to 3, and DialogVisible is stored as 0 or
            // -1. The help may not be empty.
            EXPECT_LE(param.Kind, 7);
            EXPECT_LE(param.DialogType, 3);
            EXPECT_TRUE(param.DialogVisible == 0 || param.DialogVisible == -1);
            EXPECT_FALSE(TrimFixed(param.Info).isEmpty());
            // The dialog shows the help lower-cased but for its first letter: two words that differ
            // only in case ("a" and "A") would read the same there.
            static const QRegularExpression nonWord(QStringLiteral("\\W+"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
            QSet<QString> words;
            // The first letter is skipped, as the dialog keeps it. Help holding both "a" and "A"
            // fails, because the upper-case word's lower-case form is also present.
            for (const QString &word : TrimFixed(param.Info).mid(1).split(nonWord, Qt::SkipEmptyParts))
                words.insert(word);
            for (const QString &word : words)
                EXPECT_TRUE(word == word.toLower() || !words.contains(word.toLower()))
                    << "help text relies on letter case: " << TrimFixed(param.Info).toStdString();
            const std::vector<ValueRecord> values = file.GetValueChain(param.FirstValue);
            // Kinds 0 and 1 need exactly one stored value and kind 2 at least one. Kind 3 takes
            // its values from a CRLF list file in the list folder and stores none. Every other
            // kind stores none.
            switch (param.Kind) {
            case 0:
                EXPECT_EQ(param.DialogVisible, -1) << "a colour row has the colour picker";
                EXPECT_EQ(param.DialogType, 0);
                EXPECT_EQ(values.size(), 1u);
                break;
            case 1:
                EXPECT_EQ(values.size(), 1u);
                break;
            case 2:
                EXPECT_FALSE(values.empty());
                break;
            case 3: {
                const QString list = TrimFixed(param.ListName);
                QFile lines(kDataDir + QStringLiteral("Listy/") + list + QStringLiteral(".lst"));
                ASSERT_TRUE(lines.open(QIODevice::ReadOnly)) << list.toStdString();
                const QByteArray bytes = lines.readAll();
                EXPECT_FALSE(bytes.isEmpty());
                EXPECT_TRUE(bytes.endsWith("\r\n"));
                EXPECT_FALSE(bytes.contains("\r\n\r\n")) << "an empty line would end the list";
                // Every line feed must belong to a CRLF pair, so no line ends in a bare LF.
                EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
                EXPECT_TRUE(values.empty());
                break;
            }
            default:
                EXPECT_TRUE(values.empty());
            }
            // Kinds up to 5 count as attribute rows, 6 as event rows, and 7 turns on the style
            // tab.
            attributes += param.Kind <= 5;
            events += param.Kind == 6;
            takesStyle = takesStyle || param.Kind == 7;
        }
        // The tag-properties dialog reaches at least the first ten of each.
        const PropertyRows rows = PropertiesIO::BuildPropertyRows(file, name);
        EXPECT_GE(int(rows.Attributes.size()), std::min(attributes, 10));
        EXPECT_GE(int(rows.Events.size()), std::min(events, 10));
        EXPECT_EQ(rows.HasStyle, takesStyle) << "the style tab of the dialog";
    }
}

// The expected templates show each parameter in chain order. Valued ones appear as NAME="", and
// some names, such as SELECTED and ISMAP, stand bare. A tag that is not defined gives an empty
// string.
TEST(ShippedTagDefinitions, GiveTheTemplatesOfTheirTags)
{
    ProgramDir = kDataDir;
    struct Case
    {
        QString tag;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"br", "<BR CLEAR=\"\" ID=\"\" TITLE=\"\">"},
        {"title", "<TITLE LANG=\"\" DIR=\"\">"},
        {"html", "<HTML LANG=\"\" DIR=\"\" VERSION=\"\">"},
        {"option", "<OPTION VALUE=\"\" SELECTED DISABLED LABEL=\"\" ONCLICK=\"\" ONDBLCLICK=\"\" ONMOUSEOVER=\"\" "
                   "ONMOUSEOUT=\"\" ONMOUSEDOWN=\"\" ONMOUSEUP=\"\" ONMOUSEMOVE=\"\" ONKEYPRESS=\"\" ONKEYDOWN=\"\" "
                   "ONKEYUP=\"\" ID=\"\" TITLE=\"\" LANG=\"\" DIR=\"\">"},
        {"img", "<IMG SRC=\"\" ALT=\"\" WIDTH=\"\" HEIGHT=\"\" BORDER=\"\" ALIGN=\"\" HSPACE=\"\" VSPACE=\"\" "
                "USEMAP=\"\" ONCLICK=\"\" ONDBLCLICK=\"\" ONMOUSEOVER=\"\" ONMOUSEOUT=\"\" ONMOUSEDOWN=\"\" "
                "ONMOUSEUP=\"\" ONMOUSEMOVE=\"\" ONKEYPRESS=\"\" ONKEYDOWN=\"\" ONKEYUP=\"\" ISMAP TITLE=\"\" "
                "NAME=\"\" LONGDESC=\"\" ID=\"\" LANG=\"\" DIR=\"\">"},
        {"basefont", "<BASEFONT SIZE=\"\" COLOR=\"\" FACE=\"\" ID=\"\">"},
        {"no-such-tag", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(PropertiesIO::GetTagTemplate(c.tag), c.expected);
    }
}

TEST(ShippedTagDefinitions, HelpTextsAreWindows1250)
{
    // Polish help reads back as written: the first parameter of BODY.
    const TagDefinitionFile file(kShipped);
    const std::vector<ParamRecord> body = file.GetParamChain(QStringLiteral("body"));
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(TrimFixed(body.front().Info), QStringLiteral("Kolor tła strony"));
    // The raw record bytes are checked as well, not only the decoded string. The 17 bytes from 180
    // hold the help one byte per letter, followed by a space, so the Polish letter takes a single
    // byte there.
    EXPECT_EQ(body.front().ToBytes().mid(180, 17), QByteArray("Kolor t\xB3" "a strony "));
}

} // namespace
