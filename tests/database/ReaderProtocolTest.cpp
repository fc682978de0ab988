/*
 * Sends values, requests and errors through the database reader's message format and back.
 * MessageWriter, WriteValue, MakeRequest and WriteError write; MessageReader, ReadValue, ReadError
 * and the stream operators read. Reads must come in the order of the writes. A reader given cut or
 * inconsistent bytes must report failure through ok(), and later reads must give zeroed or empty
 * results.
 */
#include "database/common/ReaderProtocol.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv::dbreader {
namespace {

// Appends the values one after another, in list order, to one byte array.
QByteArray Written(const QList<FieldValue> &values)
{
    QByteArray bytes;
    MessageWriter out(bytes);
    for (const FieldValue &value : values)
        WriteValue(out, value);
    return bytes;
}

// Also compares whether the text is null, so a null QString and an empty one must stay distinct
// after the trip; both are among the cases.
void ExpectSameValue(const FieldValue &read, const FieldValue &written)
{
    EXPECT_EQ(read.kind, written.kind);
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.text.isNull(), written.text.isNull());
    EXPECT_EQ(read.number, written.number);
    EXPECT_EQ(read.date, written.date);
    EXPECT_EQ(read.msecsOfDay, written.msecsOfDay);
    EXPECT_EQ(read.yes, written.yes);
}

TEST(ReaderProtocolTest, EveryKindOfValueComesBackAsItWent)
{
    const QList<FieldValue> values{
        FieldValue::null(),
        FieldValue::binary(),
        FieldValue::fromText(QStringLiteral("Zażółć gęślą jaźń\r\n\t\u0001 \U0001F600")),
        FieldValue::fromText(QString()),
        FieldValue::fromText(QStringLiteral("")),
        FieldValue::fromNumber(-1234.5678),
        FieldValue::fromNumber(std::numeric_limits<double>::max()),
        FieldValue::fromNumber(-0.0),
        FieldValue::fromDateTime(QDate(632, 1, 1)),
        FieldValue::fromDateTime(QDate(9999, 12, 31), 86399000),
        FieldValue::fromDateTime(QDate(), 5),
        FieldValue::fromTime((6 * 3600 + 30 * 60) * 1000),
        FieldValue::fromTime(0),
        FieldValue::fromYesNo(true),
        FieldValue::fromYesNo(false),
    };
    MessageReader in(Written(values));
    for (const FieldValue &written : values) {
        FieldValue read;
        ASSERT_TRUE(ReadValue(in, read));
        ExpectSameValue(read, written);
    }
    // Seeded with 7 so that reading 0 shows a read past the end zeroes its target.
    quint8 past = 7;
    in >> past;
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(past, 0);
}

TEST(ReaderProtocolTest, RequestsErrorsAndListsComeBackAsTheyWent)
{
    const QStringList fields{QStringLiteral("Nr"), QString(), QStringLiteral("Miejscowość")};
    // 4000000000 is above the signed 32-bit range, so this checks that the unsigned field keeps
    // it. The error and the extra values are then appended to the same bytes.
    QByteArray bytes = MakeRequest(Request::OpenRecordset, QStringLiteral("Rodzaje pól"), quint32(4000000000u), fields);
    {
        // The writer lives in its own block, so it is gone before the reader is built over the
        // bytes.
        MessageWriter out(bytes);
        WriteError(out, OrvError(QStringLiteral("Brak pola Ąę"), DbNoSuchField));
        out << qint32(-5) << true;
    }
    MessageReader in(bytes);
    quint8 kind = 0;
    QString name;
    quint32 number = 0;
    QStringList list;
    in >> kind >> name >> number >> list;
    EXPECT_EQ(kind, quint8(Request::OpenRecordset));
    EXPECT_EQ(name, QStringLiteral("Rodzaje pól"));
    EXPECT_EQ(number, 4000000000u);
    EXPECT_EQ(list, fields);
    // A null entry in the list must come back null, not empty.
    EXPECT_TRUE(list.at(1).isNull());
    const OrvError error = ReadError(in);
    EXPECT_EQ(error.message(), QStringLiteral("Brak pola Ąę"));
    EXPECT_EQ(error.number(), DbNoSuchField);
    qint32 negative = 0;
    bool yes = false;
    in >> negative >> yes;
    EXPECT_EQ(negative, -5);
    EXPECT_TRUE(yes);
    EXPECT_TRUE(in.ok());
}

// A message cut short anywhere reads as garbled, never past its end, and stays garbled.
TEST(ReaderProtocolTest, AMessageCutShortFailsWherePartsAreMissing)
{
    const QByteArray whole = Written({FieldValue::fromText(QStringLiteral("Łódź")),
                                      FieldValue::fromDateTime(QDate(2001, 2, 3), 1000),
                                      FieldValue::fromNumber(2.5)});
    // Every prefix shorter than the whole message, down to empty, must fail one of the three
    // reads; && stops at the first failure. Seeding after with 9 shows that later reads give zero.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        MessageReader in(whole.left(size));
        FieldValue value;
        const bool all = ReadValue(in, value) && ReadValue(in, value) && ReadValue(in, value);
        EXPECT_FALSE(all) << size;
        EXPECT_FALSE(in.ok()) << size;
        quint32 after = 9;
        in >> after;
        EXPECT_EQ(after, 0u) << size;
    }
}

TEST(ReaderProtocolTest, LengthsAndCountsBeyondTheMessageFail)
{
    QByteArray text;
    // A length of 1000 followed by only two bytes must fail rather than read past the end, and it
    // clears the target instead of keeping "kept?".
    MessageWriter(text) << quint32(1000) << quint8('a') << quint8(0);
    MessageReader textIn(text);
    QString read = QStringLiteral("kept?");
    textIn >> read;
    EXPECT_FALSE(textIn.ok());
    EXPECT_TRUE(read.isNull());

    QByteArray list;
    // A count of 0x7fffffff with one string behind it must fail and leave the list empty, dropping
    // "old".
    MessageWriter(list) << quint32(0x7fffffff) << QStringLiteral("x");
    MessageReader listIn(list);
    QStringList texts{QStringLiteral("old")};
    listIn >> texts;
    EXPECT_FALSE(listIn.ok());
    EXPECT_TRUE(texts.isEmpty());

    QByteArray kind;
    // 200 is not a kind the writer produces, so ReadValue refuses it.
    MessageWriter(kind) << quint8(200);
    MessageReader kindIn(kind);
    FieldValue value;
    EXPECT_FALSE(ReadValue(kindIn, value));
}

} // namespace
} // namespace orv::dbreader
