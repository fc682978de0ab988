#include "core/TagDefinitions.h"

#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "core/TextUtils.h"

#include "QtPrinters.h"
#include "TagDefinitionsFixture.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using orvtest::TempFolder;

namespace {

class TagDefinitionsTest : public orvtest::TagDefinitionsFixture
{
};

TEST_F(TagDefinitionsTest, TemplateNamesEveryParameterThatTakesPartInChainOrder)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC")}, {QStringLiteral("ALT")}, {QStringLiteral("ISMAP"), Flag}});
    AddTag(QStringLiteral("DIV"), {{QStringLiteral("CLASS"), Style}});
    AddTag(QStringLiteral("FONT"), {{QString(), Color}, {QStringLiteral("Face"), Font}, {QStringLiteral("COLOR"), Color},
                                    {QStringLiteral("SIZE"), List, {QStringLiteral("1"), QStringLiteral("2")}},
                                    {QStringLiteral("ONCLICK"), Event}, {QStringLiteral("WEIRD"), 9}});
    AddTag(QStringLiteral("P"), {{QString(), Text}});
    AddTag(QStringLiteral("BR"), {});
    struct Case
    {
        QString tag;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("img"), QStringLiteral("<IMG SRC=\"\" ALT=\"\" ISMAP>")},
        {QStringLiteral("Img"), QStringLiteral("<IMG SRC=\"\" ALT=\"\" ISMAP>")},
        // The style mark is not an attribute.
        {QStringLiteral("div"), QString()},
        // A colour without a name adds nothing, a font once, names stay as stored, unknown kinds add nothing.
        {QStringLiteral("font"), QStringLiteral("<FONT Face=\"\" COLOR=\"\" SIZE=\"\" ONCLICK=\"\">")},
        // A text parameter without a name still adds its blank and empty value.
        {QStringLiteral("p"), QStringLiteral("<P =\"\">")},
        {QStringLiteral("br"), QString()},
        {QStringLiteral("unknown"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(PropertiesIO::GetTagTemplate(c.tag), c.expected);
    }
}

TEST_F(TagDefinitionsTest, AttributeListEntriesFollowTheChain)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC"), Text}, {QStringLiteral("ALIGN"), List}, {QStringLiteral("ISMAP"), Flag},
                                   {QStringLiteral("BORDERCOLOR"), Color}, {QStringLiteral("CLASS"), Style},
                                   {QStringLiteral("onClick"), Event}, {QStringLiteral("FACE"), Font},
                                   {QStringLiteral("TARGET"), ListFile}, {QStringLiteral("ODD"), 8}});
    AddTag(QStringLiteral("HR"), {{QStringLiteral("COLOR"), Color}, {QStringLiteral("CLASS"), Style}});

    // In chain order from the file; names keep their case.
    EXPECT_EQ(PropertiesIO::AttributeListEntries(file, QStringLiteral("img")),
              (QStringList {"SRC=\"\"", "ALIGN=\"\"", "ISMAP", "onClick=\"\"", "FACE=\"\"", "TARGET=\"\""}));
}

// The definitions in force for the editor read the program's file when first asked and again
// after it changes. Asking never shows a message, also of a damaged file: the questions come
// while the user types, and a box opened then takes the keys typed after it. What is wrong is
// kept for those who tell the user (the start, F4).
TEST_F(TagDefinitionsTest, ProgramDefinitionsFollowTheFileAndNeverSpeakWhenAsked)
{
    SetTagDefinitionSource(nullptr);
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC")}});
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));
    EXPECT_EQ(GetTagTemplate(QStringLiteral("img")), QStringLiteral("<IMG SRC=\"\">"));
    EXPECT_EQ(TagDefinitionDamageMessage(), QString());

    // A parameter added through the file's operations shows at once.
    ParamRecord alt;
    alt.Name = QStringLiteral("ALT");
    alt.Kind = Text;
    file.AppendParamRecord(alt, 1);
    EXPECT_EQ(GetTagTemplate(QStringLiteral("img")), QStringLiteral("<IMG SRC=\"\" ALT=\"\">"));
    EXPECT_EQ(TagDefinitionsInForce().AttributeRows(QStringLiteral("img")), (QStringList {"ALT=\"\"", "SRC=\"\""}));

    // Another program folder has other definitions (here none).
    TempFolder other;
    ProgramDir = other.Path();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("False"));
    ProgramDir.clear();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("False"));
    ProgramDir = folder.Path();
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));

    // Damaged: the first tag's link leads past the end. IMG, read whole before the link, stays.
    const QByteArray sound = folder.Read(QStringLiteral("Orvanta.tpf"));
    QByteArray damaged = sound;
    damaged.replace(40, 4, QByteArray("\x00\x00\x10\x00", 4));
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), damaged));
    // Another write from outside, of the same size: its time tells it apart, which a write
    // within the same millisecond would not move.
    {
        QFile written(folder.File(QStringLiteral("Orvanta.tpf")));
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        ASSERT_TRUE(written.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(IsDefinedTag(QStringLiteral("b")), QStringLiteral("False"));
    EXPECT_EQ(GetTagTemplate(QStringLiteral("b")), QString());
    EXPECT_EQ(GetTagTemplate(QStringLiteral("img")), QStringLiteral("<IMG SRC=\"\" ALT=\"\">"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    const QString message = TagDefinitionDamageMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Plik definicji znaczników ") + folder.File("Orvanta.tpf")
                                   + QStringLiteral(" jest uszkodzony: odsyłacz prowadzi do pozycji 1048576")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Znaczniki, których nie można z niego odczytać, nie mają podpowiedzi "
                                                "atrybutów ani okna właściwości (F4).")))
        << message.toStdString();

    // Mended, the file is read again. (A file rewritten from outside with the same size is
    // told apart by its time, which may not move within a few milliseconds; the program's own
    // writes, like this append, always count.)
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), sound));
    TagRecord added;
    added.Name = QStringLiteral("B");
    file.AppendTagRecord(added);
    EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), QStringLiteral("True"));
    EXPECT_EQ(TagDefinitionDamageMessage(), QString());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// A file that cannot be read whole is read as far as it goes: every tag whose own records lie
// whole in it is defined, the others are left out, and the damage names the file.
TEST_F(TagDefinitionsTest, WholeReadLeavesOutOnlyWhatCannotBeRead)
{
    AddTag(QStringLiteral("IMG"), {{QStringLiteral("SRC")}, {QStringLiteral("ALIGN"), List, {QStringLiteral("left")}}});
    AddTag(QStringLiteral("B"), {{QStringLiteral("CLASS"), Style}});
    AddTag(QStringLiteral("P"), {{QStringLiteral("ALIGN"), List, {QStringLiteral("left"), QStringLiteral("right")}}});
    AddTag(QStringLiteral("HR"), {{QStringLiteral("NOSHADE"), Flag}});
    const QByteArray sound = folder.Read(QStringLiteral("Orvanta.tpf"));
    const qint32 bAt = file.FindTagRecord(QStringLiteral("b"));
    const qint32 pAt = file.FindTagRecord(QStringLiteral("p"));
    const qint32 pValue = file.GetParamChain(QStringLiteral("p")).front().FirstValue;
    ASSERT_GT(bAt, 0);
    ASSERT_GT(pAt, 0);
    ASSERT_GT(pValue, 0);
    const auto with = [&](qint32 at, qint32 value) {
        QByteArray bytes = sound;
        qToLittleEndian(value, bytes.data() + at - 1);
        return bytes;
    };
    QByteArray binary(40000, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919 + 13) % 251);
    const QString path = folder.File(QStringLiteral("Orvanta.tpf"));

    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList defined;
        QString damage;     // the start of the message; empty for none
    };
    const QString damaged = QStringLiteral("Plik definicji znaczników ") + path + QStringLiteral(" jest uszkodzony: ");
    const std::vector<Case> cases = {
        {"sound", sound, {"img", "b", "p", "hr"}, QString()},
        {"B's parameters lead past the end", with(bAt + 44, 1 << 24), {"img", "p", "hr"},
         damaged + QStringLiteral("odsyłacz prowadzi do pozycji 16777216")},
        {"P's value chain comes back on itself", with(pValue + 128, pValue), {"img", "b", "hr"},
         damaged + QStringLiteral("łańcuch rekordów wraca do pozycji ") + QString::number(pValue)},
        {"the tag chain ends in B", with(bAt + 40, -5), {"img", "b"},
         damaged + QStringLiteral("odsyłacz wskazuje nieprawidłową pozycję -5")},
        {"cut after P's tag record", sound.left(pAt + 100), {"img", "b"},
         damaged + QStringLiteral("rekord na pozycji ")},
        {"binary", binary, {}, damaged},
        {"one line of 100 000 letters", QByteArray(100000, 'x') + '\n', {}, damaged},
        {"empty", QByteArray(), {}, damaged + QStringLiteral("nie zawiera ani jednego znacznika.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), c.bytes));
        const TagDefinitionTable table = file.ReadAllTags();
        QStringList defined;
        for (const char *tag : {"img", "b", "p", "hr"}) {
            if (table.Holds(QString::fromLatin1(tag)))
                defined << QString::fromLatin1(tag);
        }
        EXPECT_EQ(defined, c.defined);
        if (c.damage.isEmpty()) {
            EXPECT_EQ(table.damage, QString());
        } else {
            EXPECT_TRUE(table.damage.startsWith(c.damage)) << table.damage.toStdString();
        }
        if (table.Holds(QStringLiteral("Img"))) {
            EXPECT_EQ(PropertiesIO::AttributeListEntriesOf(table.Params(QStringLiteral("Img"))),
                      (QStringList {"SRC=\"\"", "ALIGN=\"\""}));
        }
    }

    // A missing file defines nothing and is no damage.
    ASSERT_TRUE(QFile::remove(path));
    const TagDefinitionTable missing = file.ReadAllTags();
    EXPECT_TRUE(missing.firstParams.isEmpty());
    EXPECT_EQ(missing.damage, QString());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The memory the process holds now, in bytes.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// Many tags hanging off one long parameter chain, each a few records further along it: the
// whole read once kept every tag's whole chain, tags times chain length records, and a small
// file took the memory of the machine. The table holds where each chain starts; a tag's
// parameters are read when it is asked about.
TEST_F(TagDefinitionsTest, ManyTagsOnOneLongChainCostTheFileNotTagsTimesChain)
{
    constexpr int kTags = 300;
    constexpr int kParams = 12000;
    const qint32 firstParamAt = kTags * TagRecord::Size + 1;
    const auto paramAt = [&](int index) { return firstParamAt + index * ParamRecord::Size; };
    QByteArray bytes;
    for (int i = 0; i < kTags; ++i) {
        TagRecord tag;
        tag.Name = QStringLiteral("T%1").arg(i);
        tag.Next = i + 1 < kTags ? (i + 1) * TagRecord::Size + 1 : 0;
        tag.FirstParam = paramAt(i * 10);
        bytes += tag.ToBytes();
    }
    for (int j = 0; j < kParams; ++j) {
        ParamRecord param;
        param.Name = QStringLiteral("P%1").arg(j);
        param.Kind = Text;
        param.Next = j + 1 < kParams ? paramAt(j + 1) : 0;
        bytes += param.ToBytes();
    }
    ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), bytes));

    const qint64 before = ResidentBytes();
    ASSERT_GT(before, 0);
    const TagDefinitionTable table = file.ReadAllTags();
    const qint64 grown = ResidentBytes() - before;
    // The file is 5 MB; every tag's chain kept would be over 300 MB.
    EXPECT_LT(grown, qint64(64) << 20) << "the table took " << (grown >> 20) << " MB";
    EXPECT_EQ(table.damage, QString());

    for (const int i : {0, 1, 150, kTags - 1}) {
        SCOPED_TRACE(i);
        const std::vector<ParamRecord> params = table.Params(QStringLiteral("t%1").arg(i));
        ASSERT_EQ(params.size(), std::size_t(kParams - i * 10));
        EXPECT_EQ(TrimFixed(params.front().Name), QStringLiteral("P%1").arg(i * 10));
        EXPECT_EQ(TrimFixed(params.back().Name), QStringLiteral("P%1").arg(kParams - 1));
    }
    EXPECT_TRUE(table.Params(QStringLiteral("t%1").arg(kTags)).empty());

    // The program's definitions answer from it too.
    SetTagDefinitionSource(nullptr);
    EXPECT_EQ(IsDefinedTag(QStringLiteral("T7")), QStringLiteral("True"));
    EXPECT_TRUE(GetTagTemplate(QStringLiteral("t299")).startsWith(QStringLiteral("<T299 P2990=\"\" P2991=\"\"")));
}

} // namespace
