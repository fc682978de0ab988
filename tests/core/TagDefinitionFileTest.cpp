/*
 * Checks how tag definitions are stored and linked in one binary file. Tags, parameters and values
 * are fixed-size records written in little-endian, with text fields padded in Windows-1250. Every
 * link is a 1-based byte position in the file, and 0 ends a chain. The tag chain starts at
 * position 1; each tag's FirstParam leads to its parameter chain, and each parameter's FirstValue
 * leads to its value chain. Appends write at the end of the file and link from the current end of
 * the chain. Deletions only unlink, and damaged links raise OrvError without the file being
 * written.
 */
#include "core/TagDefinitionFile.h"

#include "core/SharedState.h"
#include "platform/OrvError.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;
using orvtest::TempFolder;

namespace {

// Gives the four little-endian bytes of a link, so tests can write the expected bytes by hand or
// patch a link inside a file image.
QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A field as the file holds it: the given Windows-1250 bytes, then blanks.
QByteArray padded(const QByteArray &bytes, int width)
{
    // For example, "SRC" at width 40 becomes the 3 letters followed by 37 blanks. This is how
    // every text field of a record is expected to look.
    return bytes + QByteArray(width - bytes.size(), ' ');
}

TagRecord makeTag(const QString &name)
{
    TagRecord tag;
    tag.Name = name;
    return tag;
}

// The kind defaults to 1, so callers that only care about chain shape need not pick one.
ParamRecord makeParam(const QString &name, quint8 kind = 1)
{
    ParamRecord param;
    param.Name = name;
    param.Kind = kind;
    return param;
}

// --- records ------------------------------------------------------------------------------

TEST(TagDefinitionRecords, AreWrittenFieldByFieldInLittleEndian)
{
    // FirstParam is -2 so the expected bytes show how a negative link is laid out: FE FF FF FF.
    TagRecord tag;
    tag.Name = QStringLiteral("Żółw");
    tag.Next = 0x01020304;
    tag.FirstParam = -2;

    // FirstValue is set to the largest qint32 and DialogVisible to -1, so the expected bytes show
    // both ends of the signed range.
    ParamRecord param;
    param.Name = QStringLiteral("SRC");
    param.Next = 89;
    param.FirstValue = 0x7fffffff;
    param.Kind = 3;
    param.DialogType = 2;
    param.DialogVisible = -1;
    param.ListName = QStringLiteral("Targets");
    param.Info = QStringLiteral("Znak ✓ i €");

    ValueRecord value;
    value.Text = QStringLiteral("_blank");
    value.Next = 1234;

    struct Case
    {
        const char *what;
        QByteArray written;
        QByteArray expected;
    };
    // Each expected image lists the fields in file order: the name padded to 40, then Next, then
    // the first-child link. A tag ends in 40 zero bytes, giving 40+4+4+40 = 88. A parameter's kind
    // byte, dialog type byte and a two-byte DialogVisible of -1 (FF FF) share one 4-byte slot,
    // followed by ListName padded to 128 and Info padded to 255, giving 435. A value is 128 bytes
    // of text plus Next, giving 132.
    const std::vector<Case> cases = {
        {"tag", tag.ToBytes(),
         padded("\xAF\xF3\xB3w", 40) + QByteArray("\x04\x03\x02\x01", 4) + QByteArray("\xFE\xFF\xFF\xFF", 4)
             + QByteArray(40, '\0')},
        {"parameter: a character the code page lacks becomes a reference", param.ToBytes(),
         padded("SRC", 40) + le32(89) + QByteArray("\xFF\xFF\xFF\x7F", 4) + QByteArray("\x03\x02\xFF\xFF", 4)
             + padded("Targets", 128) + padded("Znak &#10003; i \x80", 255)},
        {"value", value.ToBytes(), padded("_blank", 128) + QByteArray("\xD2\x04\x00\x00", 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.written, c.expected);
    }
    // These sizes are what make the positions in the chain tests work: tags take 88 bytes, so the
    // second tag lands at 89.
    EXPECT_EQ(cases[0].written.size(), TagRecord::Size);
    EXPECT_EQ(cases[1].written.size(), ParamRecord::Size);
    EXPECT_EQ(cases[2].written.size(), ValueRecord::Size);
}

TEST(TagDefinitionRecords, FieldsAreCutBetweenCharactersNeverInsideAReference)
{
    // With 38 letters, 2 bytes remain of the 40. The 8-byte reference "&#10003;" cannot fit in
    // them, so it is dropped whole and the gap is filled with blanks.
    const QString a38(38, QLatin1Char('A'));
    struct Case
    {
        const char *what;
        QString text;
        QByteArray expected;
    };
    // "a reference that fits" is 32 letters plus an 8-byte reference, exactly 40 bytes. The emoji
    // is a surrogate pair in QString but becomes a single decimal reference, giving 11 bytes
    // padded to 40.
    const std::vector<Case> cases = {
        {"fits exactly", QString(40, QLatin1Char('B')), QByteArray(40, 'B')},
        {"one character too many", QString(41, QLatin1Char('B')), QByteArray(40, 'B')},
        {"a reference that does not fit is left out whole", a38 + QStringLiteral("✓"), padded(QByteArray(38, 'A'), 40)},
        {"a reference that fits", QString(32, QLatin1Char('A')) + QStringLiteral("✓"),
         QByteArray(32, 'A') + "&#10003;"},
        {"a character beyond the BMP is one reference", QStringLiteral("x😀y"), padded("x&#128512;y", 40)},
        {"empty", QString(), QByteArray(40, ' ')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeFixedField(c.text, 40), c.expected);
    }
}

// Any bytes at all, NUL fields, odd kinds and the bytes Windows-1250 leaves undefined
// included, come back unchanged from a record read and written again.
TEST(TagDefinitionRecords, ReadAndWrittenBackKeepEveryByte)
{
    // A fixed seed makes all 50 rounds the same on every run, so a failing round can be replayed.
    QRandomGenerator random(20040501);
    auto randomBytes = [&](int size) {
        QByteArray bytes(size, '\0');
        for (char &c : bytes)
            c = static_cast<char>(random.bounded(256));
        return bytes;
    };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const QByteArray tag = randomBytes(TagRecord::Size);
        const QByteArray param = randomBytes(ParamRecord::Size);
        const QByteArray value = randomBytes(ValueRecord::Size);
        EXPECT_EQ(TagRecord::FromBytes(tag).ToBytes(), tag);
        EXPECT_EQ(ParamRecord::FromBytes(param).ToBytes(), param);
        EXPECT_EQ(ValueRecord::FromBytes(value).ToBytes(), value);
    }
    // An all-NUL parameter record must also survive a read and rewrite unchanged, and must not be
    // turned into blanks.
    const QByteArray neverWritten(ParamRecord::Size, '\0');
    EXPECT_EQ(ParamRecord::FromBytes(neverWritten).ToBytes(), neverWritten);
}

// --- chains -------------------------------------------------------------------------------

class TagDefinitionFileTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder, so the file starts out missing until a test writes
    // it.
    TempFolder folder;
    TagDefinitionFile file {folder.File(QStringLiteral("Orvanta.tpf"))};

    // Both helpers go straight to the file on disk, which lets tests compare raw bytes apart from
    // the TagDefinitionFile under test.
    QByteArray Bytes() const { return folder.Read(QStringLiteral("Orvanta.tpf")); }
    void SetBytes(const QByteArray &bytes) const { ASSERT_TRUE(folder.Write(QStringLiteral("Orvanta.tpf"), bytes)); }
    bool Exists() const { return QFileInfo::exists(file.Path()); }

    // The chains as text: "A: a1 a2 | B: b1", each parameter with its values in brackets.
    QString Dump() const
    {
        QStringList tags;
        // An empty file has no tag at position 1, so reading it would fail. It is shown as an
        // empty string instead.
        if (QFileInfo(file.Path()).size() == 0)
            return {};
        // Walks the tag chain from position 1, each tag's parameter chain from FirstParam, and
        // each value chain from FirstValue. Every walk stops at a link of 0.
        for (qint32 t = 1; t != 0;) {
            const TagRecord tag = file.GetTagRecord(t);
            QString text = tag.Name.trimmed() + QLatin1Char(':');
            // Stored names are padded with blanks, so each name is trimmed before it goes into the
            // text.
            for (qint32 p = tag.FirstParam; p != 0;) {
                const ParamRecord param = file.GetParamRecord(p);
                text += QLatin1Char(' ') + param.Name.trimmed();
                QStringList values;
                for (qint32 v = param.FirstValue; v != 0;) {
                    const ValueRecord value = file.GetValueRecord(v);
                    values << value.Text.trimmed();
                    v = value.Next;
                }
                if (!values.isEmpty())
                    text += QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
                p = param.Next;
            }
            tags << text;
            t = tag.Next;
        }
        return tags.join(QStringLiteral(" | "));
    }

    // A: a1 a2 a3 | B: b1 b2 | C: c1 | D:   (D without parameters)
    void BuildSample()
    {
        // With the record sizes of 88 and 435, the sample places A at 1, a1 at 89, a2 at 524, a3
        // at 959 and B at 1394. The same positions are worked out in the name test.
        const std::vector<std::pair<QString, QStringList>> sample = {
            {QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}},
            {QStringLiteral("B"), {QStringLiteral("b1"), QStringLiteral("b2")}},
            {QStringLiteral("C"), {QStringLiteral("c1")}},
            {QStringLiteral("D"), {}},
        };
        for (const auto &[name, params] : sample) {
            TagRecord tag = makeTag(name);
            const qint32 t = file.AppendTagRecord(tag);
            for (const QString &p : params) {
                ParamRecord param = makeParam(p);
                file.AppendParamRecord(param, t);
            }
        }
        ASSERT_EQ(Dump(), QStringLiteral("A: a1 a2 a3 | B: b1 b2 | C: c1 | D:"));
    }
};

TEST_F(TagDefinitionFileTest, AppendsLinkEachRecordAtTheEndOfItsChain)
{
    TagRecord first = makeTag(QStringLiteral("IMG"));
    // Append must overwrite whatever link the caller left, here 55, because a new record is always
    // the end of its chain.
    first.Next = 55;   // whatever the caller left there
    // An append returns the file size plus one. The empty file gives 1, and after one 88-byte tag
    // the next position is 89.
    EXPECT_EQ(file.AppendTagRecord(first), 1);
    EXPECT_EQ(first.Next, 0);
    TagRecord second = makeTag(QStringLiteral("A"));
    // Two tags take 2 × 88 bytes, so the first parameter lands at 177.
    EXPECT_EQ(file.AppendTagRecord(second), 89);

    ParamRecord src = makeParam(QStringLiteral("SRC"));
    src.Next = 7;
    src.FirstValue = 9;
    // The caller's record is passed by reference and comes back with both links cleared. This is
    // how the expected image below can reuse it.
    EXPECT_EQ(file.AppendParamRecord(src, 1), 177);
    EXPECT_EQ(src.Next, 0);
    EXPECT_EQ(src.FirstValue, 0);
    ParamRecord align = makeParam(QStringLiteral("ALIGN"), 2);
    // 177 + 435 = 612. IMG's parameter chain now runs SRC then ALIGN, because SRC's Next is
    // rewritten in place.
    EXPECT_EQ(file.AppendParamRecord(align, 1), 612);
    ValueRecord top;
    top.Text = QStringLiteral("top");
    // The link passed is ALIGN's position, 612, so top becomes ALIGN's FirstValue. 612 + 435 =
    // 1047.
    EXPECT_EQ(file.AppendValueRecord(top, 612), 1047);
    ValueRecord left;
    left.Text = QStringLiteral("left");
    left.Next = 3;
    // 1047 + 132 = 1179, and top's Next is patched to point here.
    EXPECT_EQ(file.AppendValueRecord(left, 612), 1179);
    EXPECT_EQ(left.Next, 0);
    ParamRecord href = makeParam(QStringLiteral("HREF"));
    EXPECT_EQ(file.AppendParamRecord(href, 89), 1311);

    // The whole file: records in the order they were appended, links as the chains grew.
    auto tagAt = [](TagRecord tag, qint32 next, qint32 firstParam) {
        tag.Next = next;
        tag.FirstParam = firstParam;
        return tag.ToBytes();
    };
    auto paramAt = [](ParamRecord param, qint32 next, qint32 firstValue) {
        param.Next = next;
        param.FirstValue = firstValue;
        return param.ToBytes();
    };
    auto valueAt = [](ValueRecord value, qint32 next) {
        value.Next = next;
        return value.ToBytes();
    };
    // Records lie in the order they were appended, not grouped by chain. For example, HREF at 1311
    // sits after IMG's values even though it belongs to the second tag.
    const QByteArray expected = tagAt(first, 89, 177) + tagAt(second, 0, 1311) + paramAt(src, 612, 0)
        + paramAt(align, 0, 1047) + valueAt(top, 1179) + valueAt(left, 0) + paramAt(href, 0, 0);
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(Dump(), QStringLiteral("IMG: SRC ALIGN[top,left] | A: HREF"));
}

TEST_F(TagDefinitionFileTest, NamesAreFoundWithoutRegardToCaseButAsGiven)
{
    BuildSample();
    struct Case
    {
        QString name;
        qint32 tagOffset;
        bool hasParams;
        QString defined;
    };
    // 1 + 88 + 3 × 435 = 1394: A and its three parameters come before B.
    const qint32 b = 1 + TagRecord::Size + 3 * ParamRecord::Size;
    // 1394 + 88 + 870 + 88 + 435 = 2875, skipping B, its two parameters, C and c1.
    const qint32 d = b + TagRecord::Size + 2 * ParamRecord::Size + TagRecord::Size + ParamRecord::Size;
    const std::vector<Case> cases = {
        {QStringLiteral("A"), 1, true, QStringLiteral("True")},
        {QStringLiteral("a"), 1, true, QStringLiteral("True")},
        {QStringLiteral("b"), b, true, QStringLiteral("True")},
        {QStringLiteral(" b"), 0, false, QStringLiteral("False")},
        {QStringLiteral("b "), 0, false, QStringLiteral("False")},
        {QStringLiteral("D"), d, false, QStringLiteral("False")},    // in the file, without parameters
        {QStringLiteral("zz"), 0, false, QStringLiteral("False")},
        {QString(), 0, false, QStringLiteral("False")},
        {QStringLiteral("   "), 0, false, QStringLiteral("False")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(file.FindTagRecord(c.name), c.tagOffset);
        // D is found at 2875 but has no parameters. IsDefinedTag answers "False" for it, the same
        // as for unknown names: "True" comes only with a nonzero first parameter.
        EXPECT_EQ(file.GetTagFirstParam(c.name) != 0, c.hasParams);
        EXPECT_EQ(file.IsDefinedTag(c.name), c.defined);
    }
    // A name stored padded and in another case is found by the trimmed, lower-cased name.
    TagRecord mixed = makeTag(QStringLiteral("  TaBle  "));
    // The stored name carries blanks and mixed case. Lookup trims the stored name and ignores
    // case, but the query " b" above shows the asked name itself is not trimmed.
    const qint32 t = file.AppendTagRecord(mixed);
    ParamRecord p = makeParam(QStringLiteral("WIDTH"));
    file.AppendParamRecord(p, t);
    EXPECT_EQ(file.FindTagRecord(QStringLiteral("table")), t);
    EXPECT_EQ(file.IsDefinedTag(QStringLiteral("TABLE")), QStringLiteral("True"));
}

TEST_F(TagDefinitionFileTest, DeletionsUnlinkOnlyAndNeverTheHeadOfAChain)
{
    struct Case
    {
        const char *what;
        std::function<void(const TagDefinitionFile &)> remove;
        QString chains;
        QString message;
    };
    const QString untouched = QStringLiteral("A: a1 a2 a3 | B: b1 b2 | C: c1 | D:");
    // Queries in another case, like "A2", still find the stored a2. Refusals leave the chains
    // untouched and leave exactly one prompt. Unknown tags or parameters leave no prompt and
    // change nothing.
    const std::vector<Case> cases = {
        {"a tag in the middle", [](auto &f) { f.DeleteTagRecord(QStringLiteral("b")); },
         QStringLiteral("A: a1 a2 a3 | C: c1 | D:"), {}},
        {"the last tag", [](auto &f) { f.DeleteTagRecord(QStringLiteral("D")); },
         QStringLiteral("A: a1 a2 a3 | B: b1 b2 | C: c1"), {}},
        {"the first tag is refused", [](auto &f) { f.DeleteTagRecord(QStringLiteral("a")); }, untouched,
         QStringLiteral("Ten znacznik nie może zostać usunięty")},
        {"an unknown tag", [](auto &f) { f.DeleteTagRecord(QStringLiteral("X")); }, untouched, {}},
        {"a parameter in the middle",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("A"), QStringLiteral("A2")); },
         QStringLiteral("A: a1 a3 | B: b1 b2 | C: c1 | D:"), {}},
        {"the last parameter of the first tag",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("a"), QStringLiteral("a3")); },
         QStringLiteral("A: a1 a2 | B: b1 b2 | C: c1 | D:"), {}},
        {"the last parameter of another tag",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("B"), QStringLiteral("b2")); },
         QStringLiteral("A: a1 a2 a3 | B: b1 | C: c1 | D:"), {}},
        {"the first parameter is refused",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("B"), QStringLiteral("b1")); }, untouched,
         QStringLiteral("Ten parametr nie może zostać usunięty")},
        {"the only parameter is refused",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("C"), QStringLiteral("c1")); }, untouched,
         QStringLiteral("Ten parametr nie może zostać usunięty")},
        {"an unknown parameter", [](auto &f) { f.DeleteParamRecord(QStringLiteral("A"), QStringLiteral("zz")); },
         untouched, {}},
        {"a parameter of a tag without parameters",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("D"), QStringLiteral("a1")); }, untouched, {}},
        {"a parameter of an unknown tag",
         [](auto &f) { f.DeleteParamRecord(QStringLiteral("X"), QStringLiteral("a2")); }, untouched, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts are collected across the run, so they are cleared for each case so that only
        // this removal's message is compared.
        orvtest::Prompts().Reset();
        // Each case starts from an empty file so the sample is built at the same positions every
        // time.
        SetBytes({});
        BuildSample();
        const qint64 length = Bytes().size();
        c.remove(file);
        EXPECT_EQ(Dump(), c.chains);
        // The length stays the same because deletion only rewrites a link in the record before it;
        // the unlinked record stays in the file.
        EXPECT_EQ(Bytes().size(), length);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
}

// Appends after deletions link from the chain as it is now: an unlinked record stays in the
// file but is never the end of a chain again.
TEST_F(TagDefinitionFileTest, AppendsAfterDeletionsLinkFromTheChainAsItIsNow)
{
    using Step = std::function<void(const TagDefinitionFile &)>;
    // Steps look tags up by name at run time, so they act on the chain as the earlier steps left
    // it.
    auto appendTag = [](const QString &name) {
        return Step([name](auto &f) {
            TagRecord tag = makeTag(name);
            f.AppendTagRecord(tag);
        });
    };
    auto appendParam = [](const QString &tag, const QString &name) {
        return Step([tag, name](auto &f) {
            ParamRecord param = makeParam(name);
            f.AppendParamRecord(param, f.FindTagRecord(tag));
        });
    };
    auto deleteTag = [](const QString &tag) { return Step([tag](auto &f) { f.DeleteTagRecord(tag); }); };
    auto deleteParam = [](const QString &tag, const QString &name) {
        return Step([tag, name](auto &f) { f.DeleteParamRecord(tag, name); });
    };
    struct Case
    {
        const char *what;
        std::vector<Step> steps;
        QString chains;
    };
    // In the third case, C's old record is still in the file, but the new C is appended after D.
    // The lookup and Dump both follow the chain and reach the new one.
    const std::vector<Case> cases = {
        {"a tag after the last tag was deleted", {deleteTag("D"), appendTag("E")},
         QStringLiteral("A: a1 a2 a3 | B: b1 b2 | C: c1 | E:")},
        {"a tag after the middle tags were deleted", {deleteTag("B"), deleteTag("C"), appendTag("E")},
         QStringLiteral("A: a1 a2 a3 | D: | E:")},
        {"a deleted name appended again is a new tag", {deleteTag("C"), appendTag("C"), appendParam("C", "new")},
         QStringLiteral("A: a1 a2 a3 | B: b1 b2 | D: | C: new")},
        {"a parameter after the last parameter was deleted", {deleteParam("A", "a3"), appendParam("A", "a4")},
         QStringLiteral("A: a1 a2 a4 | B: b1 b2 | C: c1 | D:")},
        {"a parameter after a middle one was deleted", {deleteParam("A", "a2"), appendParam("A", "a4")},
         QStringLiteral("A: a1 a3 a4 | B: b1 b2 | C: c1 | D:")},
        {"the first parameter of a tag that had none", {appendParam("D", "d1"), appendParam("D", "d2"),
                                                        deleteParam("D", "d2"), appendParam("D", "d3")},
         QStringLiteral("A: a1 a2 a3 | B: b1 b2 | C: c1 | D: d1 d3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes({});
        BuildSample();
        for (const Step &step : c.steps)
            step(file);
        EXPECT_EQ(Dump(), c.chains);
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(TagDefinitionFileTest, ReadingAMissingFileFindsNothingAndCreatesNothing)
{
    // Every read on a missing file answers "nothing found" instead of failing. The same goes for
    // both deletions.
    EXPECT_EQ(file.FindTagRecord(QStringLiteral("IMG")), 0);
    EXPECT_EQ(file.GetTagFirstParam(QStringLiteral("IMG")), 0);
    EXPECT_EQ(file.IsDefinedTag(QStringLiteral("IMG")), QStringLiteral("False"));
    EXPECT_TRUE(file.GetParamChain(QStringLiteral("IMG")).empty());
    file.DeleteTagRecord(QStringLiteral("IMG"));
    file.DeleteParamRecord(QStringLiteral("IMG"), QStringLiteral("SRC"));
    // None of the calls above may create the file. Only an append does, as the next test shows.
    EXPECT_FALSE(Exists());

    // An empty file holds no tag either; the first append is the head of the chain.
    SetBytes({});
    // An existing but empty file also holds no tag, and the append that follows writes only its
    // own 88 bytes, starting at position 1.
    EXPECT_EQ(file.FindTagRecord(QStringLiteral("IMG")), 0);
    TagRecord tag = makeTag(QStringLiteral("IMG"));
    EXPECT_EQ(file.AppendTagRecord(tag), 1);
    EXPECT_EQ(Bytes(), tag.ToBytes());
}

TEST_F(TagDefinitionFileTest, AppendCreatesAMissingFile)
{
    TagRecord tag = makeTag(QStringLiteral("P"));
    // The first append on a missing file creates it and becomes the head of the tag chain at
    // position 1.
    EXPECT_EQ(file.AppendTagRecord(tag), 1);
    EXPECT_TRUE(Exists());
    EXPECT_EQ(Dump(), QStringLiteral("P:"));
}

// A damaged file is refused with a message instead of reading outside the file or walking a
// chain forever; an append to it writes nothing.
TEST_F(TagDefinitionFileTest, DamagedFilesAreRefused)
{
    // T1: p1 p2[v1,v2] | T2: q1
    auto build = [&] {
        // The positions noted on the right follow from the sizes of 88, 435 and 132. The setLink
        // cases below patch these records.
        SetBytes({});
        TagRecord t1 = makeTag(QStringLiteral("T1"));
        file.AppendTagRecord(t1);                                    // 1
        ParamRecord p1 = makeParam(QStringLiteral("p1"));
        file.AppendParamRecord(p1, 1);                               // 89
        ParamRecord p2 = makeParam(QStringLiteral("p2"), 2);
        file.AppendParamRecord(p2, 1);                               // 524
        ValueRecord v1, v2;
        file.AppendValueRecord(v1, 524);                             // 959
        file.AppendValueRecord(v2, 524);                             // 1091
        TagRecord t2 = makeTag(QStringLiteral("T2"));
        file.AppendTagRecord(t2);                                    // 1223
        ParamRecord q1 = makeParam(QStringLiteral("q1"));
        file.AppendParamRecord(q1, 1223);                            // 1311
        return Bytes();
    };
    const QByteArray sound = build();
    // The last record, q1, starts at 1311, so the file is 1310 + 435 = 1745 bytes long.
    ASSERT_EQ(sound.size(), 1310 + ParamRecord::Size);

    // Positions are 1-based, so the byte index is the position minus one plus the field's offset
    // inside the record.
    auto setLink = [](QByteArray bytes, qint32 recordOffset, int fieldOffset, qint32 value) {
        bytes.replace(recordOffset - 1 + fieldOffset, 4, le32(value));
        return bytes;
    };
    // Next sits 40 bytes into tag and parameter records, and the first-child link sits 4 bytes
    // after it. A value's Next follows its 128 text bytes.
    const int next = 40, firstLink = 44, valueNext = 128;
    using Operation = std::function<void(const TagDefinitionFile &)>;
    const Operation findUnknown = [](auto &f) { f.FindTagRecord(QStringLiteral("none")); };
    const Operation appendTag = [](auto &f) {
        TagRecord t = makeTag(QStringLiteral("NEW"));
        f.AppendTagRecord(t);
    };
    const Operation paramsOfT1 = [](auto &f) { f.GetParamChain(QStringLiteral("T1")); };
    const Operation appendParamToT1 = [](auto &f) {
        ParamRecord p = makeParam(QStringLiteral("NEW"));
        f.AppendParamRecord(p, 1);
    };
    // Deleting a name that is not in the chain makes the delete walk the whole parameter chain, so
    // it meets the damage wherever it lies.
    const Operation deleteLastParam = [](auto &f) { f.DeleteParamRecord(QStringLiteral("T1"), QStringLiteral("none")); };
    // 959 is v1, the first value of p2, so the walk starts at the head of the value chain.
    const Operation valuesOfP2 = [](auto &f) { f.GetValueChain(959); };
    const Operation appendValueToP2 = [](auto &f) {
        ValueRecord v;
        f.AppendValueRecord(v, 524);
    };

    struct Case
    {
        const char *what;
        QByteArray bytes;
        std::vector<Operation> operations;
        const char *reason;
    };
    // Each case pairs patched bytes with the operations that must walk through the damage and with
    // a fragment of the expected reason. For example, sound.size() - 20 points to a record that
    // would start only 20 bytes before the end of the file.
    const std::vector<Case> cases = {
        {"file shorter than its first record", sound.left(50), {findUnknown, appendTag}, "niepełny"},
        {"tag link beyond the end", setLink(sound, 1, next, 99999), {findUnknown, appendTag}, "poza koniec"},
        {"negative tag link", setLink(sound, 1, next, -3), {findUnknown, appendTag}, "nieprawidłową pozycję"},
        {"tag link to a record the file ends inside", setLink(sound, 1223, next, sound.size() - 20),
         {findUnknown, appendTag}, "niepełny"},
        {"tag chain back to its head", setLink(sound, 1223, next, 1), {findUnknown, appendTag}, "wraca"},
        {"tag linked to itself", setLink(sound, 1, next, 1), {findUnknown, appendTag}, "wraca"},
        {"first parameter beyond the end", setLink(sound, 1, firstLink, 5000000),
         {paramsOfT1, appendParamToT1, deleteLastParam}, "poza koniec"},
        {"parameter chain loops", setLink(sound, 524, next, 89), {paramsOfT1, appendParamToT1, deleteLastParam},
         "wraca"},
        {"value chain loops", setLink(sound, 1091, valueNext, 959), {valuesOfP2, appendValueToP2}, "wraca"},
        {"value link beyond the end", setLink(sound, 959, valueNext, 70000), {valuesOfP2, appendValueToP2},
         "poza koniec"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.operations.size(); ++i) {
            SCOPED_TRACE(i);
            // The damaged bytes are written again before each operation, so one operation's
            // outcome cannot affect the next.
            SetBytes(c.bytes);
            try {
                c.operations[i](file);
                ADD_FAILURE() << "not refused";
            } catch (const OrvError &error) {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("Plik definicji znaczników ") + file.Path()
                                                       + QStringLiteral(" jest uszkodzony: ")))
                    << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.message().toStdString();
            }
            // Whether the operation failed or not, the file must keep exactly the damaged bytes.
            // Appends in particular must write nothing.
            EXPECT_EQ(Bytes(), c.bytes);
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(TagDefinitionFileTest, ProgramOperationsUseTheFileInTheProgramFolder)
{
    // ProgramDir is a shared setting. The PropertiesIO calls below use the same file name in that
    // folder, which is why the fixture's Dump sees what they wrote.
    ProgramDir = folder.Path();
    TagRecord tag = makeTag(QStringLiteral("HR"));
    // These calls go through the program folder instead of the fixture's object, yet return the
    // same positions: the tag at 1 and WIDTH at 89.
    EXPECT_EQ(PropertiesIO::AppendTagRecord(tag), 1);
    ParamRecord width = makeParam(QStringLiteral("WIDTH"));
    EXPECT_EQ(PropertiesIO::AppendParamRecord(width, 1), 89);
    EXPECT_EQ(PropertiesIO::IsDefinedTag(QStringLiteral("hr")), QStringLiteral("True"));
    EXPECT_EQ(PropertiesIO::FindTagRecord(QStringLiteral("hr")), 1);
    EXPECT_EQ(PropertiesIO::GetTagFirstParam(QStringLiteral("hr")), 89);
    EXPECT_EQ(PropertiesIO::GetParamRecord(89).Name.trimmed(), QStringLiteral("WIDTH"));
    EXPECT_EQ(Dump(), QStringLiteral("HR: WIDTH"));
}

} // namespace
