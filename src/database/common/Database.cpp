#include "database/common/Database.h"

#include "core/Numbers.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTime>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace orv {

FieldValue FieldValue::fromText(const QString &text)
{
    FieldValue value;
    value.kind = Kind::Text;
    value.text = text;
    return value;
}

FieldValue FieldValue::fromNumber(double number)
{
    FieldValue value;
    value.kind = Kind::Number;
    value.number = number;
    return value;
}

FieldValue FieldValue::fromSingle(float number)
{
    return fromNumber(NumToStr(number).toDouble());
}

FieldValue FieldValue::fromTime(int msecsOfDay)
{
    FieldValue value;
    value.kind = Kind::Time;
    value.msecsOfDay = msecsOfDay;
    return value;
}

FieldValue FieldValue::fromDateTime(const QDate &date, int msecsOfDay)
{
    FieldValue value;
    value.kind = Kind::DateTime;
    value.date = date;
    value.msecsOfDay = msecsOfDay;
    return value;
}

FieldValue FieldValue::fromYesNo(bool yes)
{
    FieldValue value;
    value.kind = Kind::YesNo;
    value.yes = yes;
    return value;
}

FieldValue FieldValue::binary()
{
    FieldValue value;
    value.kind = Kind::Binary;
    return value;
}

namespace {

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Writes `number` as `digits` decimal digits at `at`, and moves past them.
void PutDigits(QChar *&at, int number, int digits)
{
    for (int place = digits - 1; place >= 0; --place) {
        at[place] = QChar(u'0' + number % 10);
        number /= 10;
    }
    at += digits;
}

// hh:nn:ss of the `seconds` into a day.
void PutTime(QChar *&at, int seconds)
{
    PutDigits(at, seconds / 3600, 2);
    *at++ = u':';
    PutDigits(at, seconds / 60 % 60, 2);
    *at++ = u':';
    PutDigits(at, seconds % 60, 2);
}

QString DateTimeText(const QDate &date, int msecsOfDay)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    const int seconds = msecsOfDay / 1000;
    if (year < 0 || year > 9999) {
        QString text = QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(TwoDigits(month), TwoDigits(day));
        if (msecsOfDay > 0)
            text += QStringLiteral(" %1:%2:%3")
                        .arg(TwoDigits(seconds / 3600), TwoDigits(seconds / 60 % 60), TwoDigits(seconds % 60));
        return text;
    }
    // Digit by digit: an import writes a date for every record, and a pattern's arguments cost
    // more than the digits.
    QString text(msecsOfDay > 0 ? 19 : 10, Qt::Uninitialized);
    QChar *at = text.data();
    PutDigits(at, year, 4);
    *at++ = u'-';
    PutDigits(at, month, 2);
    *at++ = u'-';
    PutDigits(at, day, 2);
    if (msecsOfDay > 0) {
        *at++ = u' ';
        PutTime(at, seconds);
    }
    return text;
}

QString TimeText(int msecsOfDay)
{
    QString text(8, Qt::Uninitialized);
    QChar *at = text.data();
    PutTime(at, msecsOfDay / 1000);
    return text;
}

} // namespace

QString FieldValueText(const FieldValue &value)
{
    switch (value.kind) {
    case FieldValue::Kind::Null:
    case FieldValue::Kind::Binary:
        return {};
    case FieldValue::Kind::Text:
        return value.text;
    case FieldValue::Kind::Number:
        return NumToStr(value.number);
    case FieldValue::Kind::YesNo:
        return value.yes ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case FieldValue::Kind::DateTime:
        return value.date.isValid() ? DateTimeText(value.date, value.msecsOfDay) : QString();
    case FieldValue::Kind::Time:
        return TimeText(value.msecsOfDay);
    }
    return {};
}

FieldValue DateTimeFromDayCount(double days)
{
    // A count outside the years 1 to 9999 (a damaged file, or a number that was never a date)
    // has no date; it is checked while still a double, since converting a far larger one to an
    // integer is undefined.
    static const QDate base(1899, 12, 30);
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay() - base.toJulianDay();
    static const qint64 lastDay = QDate(9999, 12, 31).toJulianDay() - base.toJulianDay();
    if (!std::isfinite(days))
        return FieldValue::null();
    // The whole part counts days from the base (towards the past when negative); the fraction
    // is always the part of the day gone, whatever the sign.
    const double whole = std::trunc(days);
    if (whole < double(firstDay) || whole > double(lastDay))
        return FieldValue::null();
    double fraction = std::fabs(days - whole);
    qint64 dayNumber = static_cast<qint64>(whole);
    qint64 seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {
        // Rounded up to midnight: the next day on the forward side of the count.
        seconds = 0;
        dayNumber += days < 0 ? -1 : 1;
    }
    if (dayNumber < firstDay || dayNumber > lastDay)
        return FieldValue::null();
    return FieldValue::fromDateTime(base.addDays(dayNumber), static_cast<int>(seconds * 1000));
}

namespace {

// A name as the lookup of a field compares it: each character by its simple case folding, as
// QString::compare without regard to case folds it.
QString LookupKey(const QString &name)
{
    QList<uint> codes = name.toUcs4();
    for (uint &code : codes)
        code = QChar::toCaseFolded(char32_t(code));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
}

// A name as it stands, for the names that are found by their exact text.
QString ExactKey(const QString &name)
{
    return name;
}

// What numbers a repeated name: " (n)".
QString NumberSuffix(int number)
{
    return QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
}

// The numbers taken of one name in any case: "Dane (2)" and "DANE (3)" take 2 and 3 of "dane".
struct NameNumbers
{
    QSet<int> taken;
    // Where the search for a free number went on past a taken number: every number from the one
    // passed up to that one was taken when it was recorded, and stays so. Names that differ in case
    // alone share their numbers, so without it each would walk again over every number the others
    // took, and many such names would cost the square of their count.
    QHash<int, int> goneOnAt;
};

// The name `key` (a lookup key) numbers, and its number, where it is a numbered name as
// NumberSuffix writes it ("dane (2)": "dane" and 2); else nothing.
std::optional<std::pair<QString, int>> NumberedName(const QString &key)
{
    // By hand, from the end: the digits between " (" and ")" (no sign, no blank), as
    // QString::number writes them (no leading zero), within an int.
    const qsizetype close = key.size() - 1;
    if (close < 0 || key[close] != u')')
        return std::nullopt;
    qsizetype first = close;
    while (first > 0 && key[first - 1] >= u'0' && key[first - 1] <= u'9')
        --first;
    if (first == close || first < 2 || key[first - 1] != u'(' || key[first - 2] != u' ' || key[first] == u'0'
        || close - first > 10)
        return std::nullopt;
    qint64 number = 0;
    for (qsizetype at = first; at < close; ++at)
        number = number * 10 + (key[at].unicode() - u'0');
    if (number > std::numeric_limits<int>::max())
        return std::nullopt;
    return std::pair{key.left(first - 2), int(number)};
}

// The names made distinct: the first of each name, as `key` tells names apart, keeps it; each later
// one is its own name followed by " (n)", n its occurrence, raised while the numbered name is that
// of any name or of a name numbered before it, without regard to case (a numbered name must not
// pass for a name the file gives in another case).
QStringList NumberRepeatedNames(const QStringList &names, QString (*key)(const QString &))
{
    // Each name as `key` tells it: how often it came, and the numbers of its lookup key.
    struct Repeats
    {
        int seen = 0;
        // Its entry in `numberSets`, -1 before its first repeat.
        qsizetype numbers = -1;
    };
    QHash<QString, Repeats> repeats;
    bool repeated = false;
    for (const QString &name : names)
        repeated = repeats[key(name)].seen++ > 0 || repeated;
    if (!repeated)
        return names;
    // Every first name of its kind keeps it, also one that stands behind a repeated name whose
    // numbered form it is: a numbered name goes round every name of the list.
    // The numbers of each lookup key: its entry in numberSets, which keeps each entry where it
    // is found by its index, not by an address (a list moves its entries as it grows).
    QHash<QString, qsizetype> numberIndex;
    QList<NameNumbers> numberSets;
    const auto numbersOf = [&](const QString &lookupKey) {
        auto it = numberIndex.constFind(lookupKey);
        if (it == numberIndex.cend()) {
            it = numberIndex.insert(lookupKey, numberSets.size());
            numberSets.emplaceBack();
        }
        return *it;
    };
    for (const QString &name : names) {
        if (const auto numbered = NumberedName(LookupKey(name)))
            numberSets[numbersOf(numbered->first)].taken.insert(numbered->second);
    }
    for (auto it = repeats.begin(); it != repeats.end(); ++it)
        it->seen = 0;
    QStringList distinct = names;
    QList<int> passed;
    for (QString &name : distinct) {
        Repeats &repeat = repeats[key(name)];
        int number = ++repeat.seen;
        if (number == 1)
            continue;
        if (repeat.numbers < 0)
            repeat.numbers = numbersOf(LookupKey(name));
        NameNumbers &taken = numberSets[repeat.numbers];
        passed.clear();
        while (taken.taken.contains(number)) {
            passed.append(number);
            number = taken.goneOnAt.value(number, number + 1);
        }
        for (const int passedNumber : std::as_const(passed))
            taken.goneOnAt.insert(passedNumber, number + 1);
        taken.goneOnAt.insert(number, number + 1);
        taken.taken.insert(number);
        name += NumberSuffix(number);
    }
    return distinct;
}

} // namespace

QStringList DistinctFieldNames(const QStringList &names)
{
    return NumberRepeatedNames(names, LookupKey);
}

QStringList DistinctSheetNames(const QStringList &names)
{
    return NumberRepeatedNames(names, ExactKey);
}

SourceKind SourceKindOf(const QString &connect)
{
    if (connect == QLatin1String("Access;"))
        return SourceKind::Access;
    if (connect.contains(QLatin1String("Excel")))
        return SourceKind::Excel;
    return SourceKind::Folder;
}

void RequireRegularFile(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode))
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
    if (!S_ISREG(status.st_mode))
        throw OrvError(QStringLiteral("Plik %1 nie jest zwykłym plikiem").arg(path), DbCannotOpenFile);
}

QString TableFileInFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String("..") || name == QLatin1String("."))
        throw OrvError(QStringLiteral("Brak tabeli %1").arg(name), DbNoSuchTable);
    const QString path = folder + QLatin1Char('/') + name;
    RequireRegularFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
    return path;
}

} // namespace orv
