// The main dictionaries the build made from the word lists, read as the control reads them:
// the index, the groups it points at, and the counts the tool printed.

#include "BuiltDictionaries.h"

#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace orvtest::dicts;

namespace {

struct BuiltGroup
{
    QByteArray key;
    qint32 start;
    qint32 end;
};

void checkBuiltLanguage(const QString &ext)
{
    const QByteArray index = ReadBuiltFile(QStringLiteral("orvantai.") + ext);
    const QByteArray words = ReadBuiltFile(QStringLiteral("orvantas.") + ext);
    ASSERT_EQ(index.size(), 8400);
    ASSERT_FALSE(CountsValue(ext, "words").isEmpty()) << "the tool wrote its counts";

    std::vector<BuiltGroup> groups;
    QSet<QByteArray> keys;
    const QByteArray unused = QByteArray("    ") + QByteArray(8, '\0');
    for (int record = 0; record < 700; ++record) {
        const QByteArray bytes = index.mid(record * 12, 12);
        if (bytes.startsWith("    ")) {
            EXPECT_EQ(bytes, unused) << "record " << record << ": a record without a group is blanks and zeros";
            continue;
        }
        const BuiltGroup group{bytes.left(4), qFromLittleEndian<qint32>(bytes.constData() + 4),
                               qFromLittleEndian<qint32>(bytes.constData() + 8)};
        EXPECT_TRUE(group.key[0] == ' ' && group.key[1] != ' ' && group.key[2] != ' ' && group.key[3] == ' ')
            << "record " << record;
        EXPECT_FALSE(keys.contains(group.key)) << "key repeats: " << group.key.toStdString();
        keys.insert(group.key);
        groups.push_back(group);
    }

    qint64 wordCount = 0;
    const BuiltGroup *largest = nullptr;
    qint64 largestWords = 0;
    for (const BuiltGroup &group : groups) {
        SCOPED_TRACE(group.key.toStdString());
        ASSERT_TRUE(group.start >= 0 && group.end > group.start && group.end + 1 < words.size());
        ASSERT_EQ(words[group.start], ' ');
        ASSERT_EQ(words[group.end + 1], ' ');
        // Between the framing blanks: words separated by one blank each, sorted by their bytes,
        // lowered, made of word characters, two characters at least, of the group's key.
        QByteArrayView previous;
        qint64 inGroup = 0;
        qsizetype from = group.start + 1;
        while (from <= group.end) {
            qsizetype to = words.indexOf(' ', from);
            const QByteArrayView word(words.constData() + from, to - from);
            ASSERT_GE(word.size(), 2) << "at byte " << from;
            ASSERT_EQ(KeyOf(word), group.key) << "at byte " << from;
            for (char ch : word)
                ASSERT_TRUE(IsLoweredWordByte(static_cast<unsigned char>(ch))) << "at byte " << from;
            ASSERT_TRUE(previous.isNull() || previous < word) << "unsorted or repeated at byte " << from;
            previous = word;
            ++inGroup;
            from = to + 1;
        }
        wordCount += inGroup;
        if (inGroup > largestWords) {
            largestWords = inGroup;
            largest = &group;
        }
    }

    // The printed counts tell what the files hold.
    const qint64 leftOutWords = CountsValue(ext, "words left out").toLongLong();
    const qint64 leftOutGroups = CountsValue(ext, "groups left out").toLongLong();
    EXPECT_EQ(wordCount, CountsValue(ext, "words").toLongLong() - leftOutWords);
    EXPECT_EQ(qint64(groups.size()), CountsValue(ext, "groups").toLongLong() - leftOutGroups);
    EXPECT_LE(groups.size(), 700u);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(CountsValue(ext, "largest group"),
              largest->key.mid(1, 2) + ' ' + QByteArray::number(largestWords) + " words " +
                  QByteArray::number(largest->end - largest->start + 2) + " bytes");

    // Nothing else stands in the word file: the groups cover it end to end.
    std::sort(groups.begin(), groups.end(), [](const BuiltGroup &a, const BuiltGroup &b) { return a.start < b.start; });
    qint32 next = 0;
    for (const BuiltGroup &group : groups) {
        EXPECT_EQ(group.start, next) << group.key.toStdString();
        next = group.end + 1;
    }
    EXPECT_EQ(next, words.size() - 1);
}

} // namespace

TEST(BuiltDictionaries, PolishAndEnglishFilesHoldWhatTheToolCounted)
{
    for (const QString &ext : {QStringLiteral("pol"), QStringLiteral("ang")}) {
        SCOPED_TRACE(ext.toStdString());
        checkBuiltLanguage(ext);
    }
}
