/*
 * Describes the three tables of the test database as data and hands them to WriteAccessDatabase.
 * Records of the kinds table are either hand-picked extremes or computed from their number, so a
 * test can recompute any later record instead of storing it.
 */
#include "AccessSample.h"

#include <QDateTime>

namespace orvtest {

QString SampleKindsTable()
{
    return QStringLiteral("Rodzaje pól");
}

// For example, record 6: Opis is Null (6 % 3 == 0), Bajt 6, Liczba -958, Długa -11745660, Kwota
// 75.0125, Pojedyncza 1.5, Podwójna 0.75, Data 1990-03-20 06:06, Zgoda yes, and Obraz Null (6 % 5
// != 0). Record 10 has Obraz set to ten bytes of value 10.
QVariantList SampleKindsRecord(int number)
{
    const QVariant null;
    return {
        number,
        QStringLiteral("Wiersz %1 – żółw").arg(number),
        number % 3 == 0 ? null : QVariant(QStringLiteral("Opis wiersza %1").arg(number)),
        number % 256,
        number * 7 - 1000,
        number * 100003 - 12345678,
        number * 12.5 + 0.0125,
        number * 0.25,
        number / 8.0,
        QDateTime(QDate(1990, 1, 1).addDays(number * 13), QTime(number % 24, number % 60)),
        number % 2 == 0,
        number % 5 == 0 ? QVariant(QByteArray(number, char(number))) : null,
    };
}

// Each line is 25 characters: a four-digit number padded with zeros, the text, and CR LF. That
// makes 30000 characters, stored as 30000 bytes in Jet3 and 60000 bytes in Jet4, because memos are
// not compressed.
QString SampleLongMemo()
{
    QString memo;
    for (int line = 1; line <= 1200; ++line)
        memo += QStringLiteral("%1 Zażółć gęślą jaźń.\r\n").arg(line, 4, 10, QLatin1Char('0'));
    return memo;
}

QList<AccessTable> AccessSampleTables()
{
    using T = AccessType;
    const QVariant null;
    const QDate someDay(2021, 12, 2);
    AccessTable dates{
        QStringLiteral("DateTest"),
        {{QStringLiteral("IDCol"), T::Long},
         {QStringLiteral("DateTimeCol"), T::DateTime},
         {QStringLiteral("DateCol"), T::DateTime},
         {QStringLiteral("TimeCol"), T::DateTime},
         {QStringLiteral("LongTextCol"), T::Memo},
         {QStringLiteral("ShortTextCol"), T::Text, 255}},
        {
            {1, someDay, someDay, someDay, QStringLiteral("Hello"), QStringLiteral("Hello")},
            {2, QDate(9999, 1, 1), QDate(9999, 1, 1), QDate(9999, 1, 1), QStringLiteral("Year 9999"),
             QStringLiteral("Year 1999")},
            {3, QDate(1898, 1, 1), QDate(1899, 1, 1), QDate(1900, 1, 1), QStringLiteral("Pre-1900 years"),
             QStringLiteral("Pre-1900 years")},
            {4, QDate(632, 1, 1), QDate(633, 1, 1), QDate(634, 1, 1), QStringLiteral("Pre-1000 years"),
             QStringLiteral("Pre-1000 years")},
            {5, someDay, someDay, someDay, QStringLiteral("Escaped new line \\r\\n in field"),
             QStringLiteral("Escaped new line \\r\\n in field")},
            {6, someDay, someDay, someDay, QStringLiteral("New line\r\nin field"), QStringLiteral("No new line")},
        },
    };

    AccessTable kinds{
        SampleKindsTable(),
        {{QStringLiteral("Nr"), T::Long},
         {QStringLiteral("Nazwa"), T::Text, 60},
         {QStringLiteral("Opis"), T::Memo},
         {QStringLiteral("Bajt"), T::Byte},
         {QStringLiteral("Liczba"), T::Integer},
         {QStringLiteral("Długa"), T::Long},
         {QStringLiteral("Kwota"), T::Currency},
         {QStringLiteral("Pojedyncza"), T::Single},
         {QStringLiteral("Podwójna"), T::Double},
         {QStringLiteral("Data"), T::DateTime},
         {QStringLiteral("Zgoda"), T::YesNo},
         {QStringLiteral("Obraz"), T::OleObject}},
        {},
    };
    // The picture is 3000 bytes. A Jet4 long-value row (4080 bytes) holds it whole, while Jet3
    // rows hold at most 2036, so on Jet3 it becomes a chain of pages.
    QByteArray picture;
    for (int index = 0; index < 3000; ++index)
        picture.append(char(index * 7));
    // Record 2 gives Null for every column after Nr, and Zgoda Null is written as no. Record 3's
    // memo of 1500 characters goes to a single long-value row, and record 4's goes over a chain of
    // them.
    kinds.rows = {
        {1, QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Krótki opis: ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"), 255, -32768,
         qint64(-2147483648LL), 1234567.8901, 1.1f, 3.14159265358979, QDateTime(QDate(1850, 6, 15), QTime(8, 30)), true,
         QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {2, null, null, null, null, null, null, null, null, null, null, null},
        {3, QStringLiteral("Ostatni dzień – 100 €"), QStringLiteral("Długi opis. ").repeated(125), 0, 32767,
         qint64(2147483647), -0.0001, -2.5f, 1.5e300, QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)), false, picture},
        {4, QStringLiteral("Źdźbło"), SampleLongMemo(), 1, -1, 0, 0.5, 0.1f, -0.001, QDate(100, 1, 1), true, null},
    };
    // Records 5 to 250 come from SampleKindsRecord, which keeps every value within its column's
    // range.
    for (int number = 5; number <= kSampleKindsRecords; ++number)
        kinds.rows.append(SampleKindsRecord(number));

    // This table has columns but no records.
    AccessTable empty{
        QStringLiteral("Pusta"),
        {{QStringLiteral("Kod"), T::Text, 10}, {QStringLiteral("Ilość"), T::Integer}},
        {},
    };
    return {dates, kinds, empty};
}

AccessFileLayout WriteAccessSample(const QString &path, JetVersion version)
{
    return WriteAccessDatabase(path, version, AccessSampleTables());
}

} // namespace orvtest
