#include "core/LittleEndian.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

using orvtest::Bytes;

TEST(LittleEndian, FieldsReadLeastSignificantByteFirstAndOutsideAsZero)
{
    const QByteArray bytes = Bytes({0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56});
    const struct { qsizetype at; qint16 int16; quint16 uint16; qint32 int32; } cases[] = {
        {0, 0x1234, 0x1234, qint32(0xFFFF1234)},
        {2, -1, 0xFFFF, 0x5678FFFF},
        {4, 0x5678, 0x5678, 0},     // the 32-bit field would end past the bytes
        {5, 0, 0, 0},               // a field cut short reads as 0, not half a field
        {6, 0, 0, 0},
        {-1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(LittleEndianInt16At(bytes, c.at), c.int16);
        EXPECT_EQ(LittleEndianUInt16At(bytes, c.at), c.uint16);
        EXPECT_EQ(LittleEndianInt32At(bytes, c.at), c.int32);
    }
}

TEST(LittleEndian, FieldsAreWrittenLeastSignificantByteFirst)
{
    QByteArray appended("x");
    AppendLittleEndianInt16(appended, -2);
    AppendLittleEndianInt32(appended, 0x01020304);
    EXPECT_EQ(appended, QByteArray("x") + Bytes({0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01}));

    QByteArray record(4, 'a');
    PutLittleEndianInt16At(record, 1, 0x0102);
    EXPECT_EQ(record, Bytes({'a', 0x02, 0x01, 'a'}));
    PutLittleEndianInt16At(record, 3, 0x7777);     // would end past the record: left as it was
    PutLittleEndianInt16At(record, -1, 0x7777);
    EXPECT_EQ(record, Bytes({'a', 0x02, 0x01, 'a'}));

    QByteArray wide(6, 'b');
    PutLittleEndianInt32At(wide, 1, -2);
    EXPECT_EQ(wide, Bytes({'b', 0xFE, 0xFF, 0xFF, 0xFF, 'b'}));
    PutLittleEndianInt32At(wide, 3, 0x01020304);   // would end past the record
    EXPECT_EQ(wide, Bytes({'b', 0xFE, 0xFF, 0xFF, 0xFF, 'b'}));
}
