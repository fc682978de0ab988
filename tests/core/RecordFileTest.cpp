#include "core/RecordFile.h"

#include "platform/OrvError.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QByteArray RecordFileRecord(char fill) { return QByteArray(4, fill); }

} // namespace

TEST(RecordFile, RecordsAreReadAndWrittenInPlaceAndAGapIsFilled)
{
    orvtest::TempFolder folder;
    // Two whole records and half of a third.
    ASSERT_TRUE(folder.Write(QStringLiteral("list.dat"), "aaaabbbbcc"));
    const QString path = folder.File(QStringLiteral("list.dat"));
    {
        RecordFile file(path, 4, RecordFile::Mode::Read);
        EXPECT_EQ(file.Count(), 3);
        EXPECT_EQ(file.Read(1), QByteArray("bbbb"));
        EXPECT_EQ(file.Read(2), QByteArray("cc\0\0", 4));   // cut short: the rest reads as 0
        EXPECT_EQ(file.Read(3), QByteArray());
        EXPECT_EQ(file.Read(-1), QByteArray());
    }
    {
        RecordFile file(path, 4, RecordFile::Mode::ReadWrite);
        file.Write(0, RecordFileRecord('x'), [](qint64) { return QByteArray("????"); });
        // Past the end: the record cut short and the one after it are made whole first.
        file.Write(4, RecordFileRecord('y'), [](qint64 i) { return QByteArray(4, char('0' + i)); });
    }
    EXPECT_EQ(orvtest::FileBytes(path), QByteArray("xxxxbbbb2222" "3333" "yyyy"));
}

TEST(RecordFile, AFileThatCannotBeOpenedIsReported)
{
    orvtest::TempFolder folder;
    EXPECT_THROW(RecordFile(folder.File(QStringLiteral("none.dat")), 4, RecordFile::Mode::Read), OrvError);
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("folder.dat")));
    EXPECT_THROW(RecordFile(folder.File(QStringLiteral("folder.dat")), 4, RecordFile::Mode::ReadWrite), OrvError);
}
