// Damaged copies of python3-dbf's tables read by the dBase reader in this process: every byte of
// the header and of the field list (with its end mark) set to every other value, the table cut
// at every length, its memo file cut at every length, and the memo file removed. Each copy is
// refused, or read with python3-dbf's values of the sound table. A copy read with other values is
// one whose file states nothing that tells the damage (a field of another kind that its bytes
// fit): python3-dbf must then read that copy with the same values. The code
// page mark alone is left out of that comparison: a changed mark names another code page, which
// the reader reads the text in by its own table of marks (python3-dbf has other defaults, and
// refuses the marks it does not know), so its rows are held to their number only. Where
// python3-dbf cannot read a kind at all (FoxPro's pictures and objects, Visual FoxPro's blobs), a
// field made one is held to the sound values in the other fields; numbers are compared as numbers.
// Where python3-dbf refuses what the reader reads on purpose, the copy is held to another reading:
// bytes a text's code page leaves undefined read as U+FFFD beside the sound values, and a FoxPro
// table left without memo fields read as python3-dbf reads it without its memo file.

#include "database/reader/Backends.h"

#include "DbfTables.h"
#include "SourceReading.h"
#include "TestSupport.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace orv {
namespace {

// The tables with memo fields, in both code pages.
const QStringList kSweptTables = {
    QStringLiteral("db3_1250"), QStringLiteral("db3_852"), QStringLiteral("fp_1250"),
    QStringLiteral("fp_852"),   QStringLiteral("vfp_1250"), QStringLiteral("vfp_852"),
};

enum class Damage
{
    Byte,        // the byte at `at` of the table set to `value`
    TableCut,    // the table cut to `at` bytes
    MemoCut,     // the memo file cut to `at` bytes
    MemoRemoved, // the memo file removed
};

struct Copy
{
    int table;  // of kSweptTables
    Damage damage;
    qint64 at;
    unsigned char value;
};

struct SoundTable
{
    QByteArray dbf;
    QByteArray memo;
    QString memoExtension;  // ".dbt" or ".fpt"
    qint64 fieldListEnd = 0;  // just past the end mark of the field list
    orvtest::DbfRows rows;
};

std::string Describe(const Copy &copy)
{
    const std::string table = kSweptTables.at(copy.table).toStdString();
    switch (copy.damage) {
    case Damage::Byte:
        return table + ".dbf byte " + std::to_string(copy.at) + " set to " + std::to_string(copy.value);
    case Damage::TableCut:
        return table + ".dbf cut to " + std::to_string(copy.at);
    case Damage::MemoCut:
        return table + " memo cut to " + std::to_string(copy.at);
    case Damage::MemoRemoved:
        return table + " memo removed";
    }
    return table;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Whether ours are python3-dbf's values, the numbers compared as numbers: a double that eight
// bytes of another field make may be one python3-dbf writes with more digits than the import (a
// subnormal one), or none at all, which the import writes as no text.
bool SameValues(const orvtest::DbfRows &ours, const orvtest::DbfRows &python3Dbf)
{
    if (ours.size() != python3Dbf.size())
        return false;
    for (qsizetype row = 0; row < ours.size(); ++row) {
        if (ours[row].size() != python3Dbf[row].size())
            return false;
        for (qsizetype column = 0; column < ours[row].size(); ++column) {
            const QString &mine = ours[row][column];
            const QString &theirs = python3Dbf[row][column];
            if (mine == theirs)
                continue;
            // A text of blanks alone (line breaks and tabs too) is no text to the import.
            if (mine == QLatin1String("<null>") && theirs.trimmed().isEmpty())
                continue;
            bool mineIsNumber = false;
            bool theirsIsNumber = false;
            const double a = mine.toDouble(&mineIsNumber);
            const double b = theirs.toDouble(&theirsIsNumber);
            if (mine == QLatin1String("<null>") && theirsIsNumber && !std::isfinite(b))
                continue;
            if (!mineIsNumber || !theirsIsNumber)
                return false;
            const bool tiny = std::abs(a) < 1e-300 && std::abs(b) < 1e-300;
            if (!tiny && std::abs(a - b) > 1e-12 * std::max(std::abs(a), std::abs(b)))
                return false;
        }
    }
    return true;
}

// Ours: the rows, or nothing when the copy is refused.
std::optional<orvtest::DbfRows> ReadInProcess(const QString &folder, const QString &table)
{
    try {
        const std::unique_ptr<Database> database = OpenDatabaseInProcess(folder, QStringLiteral("FoxPro 3.0;"));
        return orvtest::DbfRowsOf(*database->OpenRecordset(table));
    } catch (const OrvError &) {
        return std::nullopt;
    }
}

TEST(DbfSweepTest, DamagedCopiesAreRefusedOrReadWithPython3DbfsValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString soundFolder = dir.filePath(QStringLiteral("zdrowe"));
    ASSERT_TRUE(QDir().mkpath(soundFolder));
    orvtest::WritePython3DbfTables(soundFolder);
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));

    std::vector<SoundTable> sound;
    QStringList soundPaths;
    for (const QString &table : kSweptTables)
        soundPaths.append(soundFolder + u'/' + table + QStringLiteral(".dbf"));
    const auto soundReadings = orvtest::Python3DbfReadings(soundPaths, dir.filePath(QStringLiteral("zdrowe.txt")));
    for (const QString &table : kSweptTables) {
        SoundTable one;
        one.dbf = orvtest::FileBytes(soundFolder + u'/' + table + QStringLiteral(".dbf"));
        one.memoExtension = table.startsWith(QLatin1String("db3")) ? QStringLiteral(".dbt") : QStringLiteral(".fpt");
        one.memo = orvtest::FileBytes(soundFolder + u'/' + table + one.memoExtension);
        ASSERT_GT(one.memo.size(), 512) << table.toStdString();
        one.fieldListEnd = one.dbf.indexOf('\x0D', 32) + 1;
        ASSERT_EQ((one.fieldListEnd - 33) % 32, 0) << table.toStdString();
        const std::optional<orvtest::DbfRows> python3Dbf = soundReadings.value(soundPaths.at(sound.size()));
        ASSERT_TRUE(python3Dbf && python3Dbf->size() == 3) << table.toStdString();
        one.rows = *python3Dbf;
        // The sound table is read with python3-dbf's values.
        EXPECT_EQ(ReadInProcess(soundFolder, table + QStringLiteral(".dbf")), one.rows) << table.toStdString();
        sound.push_back(one);
    }

    std::vector<Copy> copies;
    for (int table = 0; table < kSweptTables.size(); ++table) {
        const SoundTable &one = sound[size_t(table)];
        for (qint64 at = 0; at < one.fieldListEnd; ++at) {
            for (int value = 0; value < 256; ++value) {
                if (value != static_cast<unsigned char>(one.dbf[at]))
                    copies.push_back({table, Damage::Byte, at, static_cast<unsigned char>(value)});
            }
        }
        for (qint64 at = 0; at < one.dbf.size(); ++at)
            copies.push_back({table, Damage::TableCut, at, 0});
        for (qint64 at = 0; at < one.memo.size(); ++at)
            copies.push_back({table, Damage::MemoCut, at, 0});
        copies.push_back({table, Damage::MemoRemoved, 0, 0});
    }

    // Ours, on every processor, each thread in a folder of its own; the copies read with other
    // values than the sound table's are kept for python3-dbf.
    const QString otherFolder = dir.filePath(QStringLiteral("inne"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    enum class Outcome
    {
        Refused,
        Sound,
        Other,
    };
    std::vector<Outcome> outcomes(copies.size(), Outcome::Refused);
    std::vector<orvtest::DbfRows> otherRows(copies.size());
    std::atomic<bool> unwritten{false};
    const int threads = ProcessorsOfThisProcess();
    for (int thread = 0; thread < threads; ++thread)
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("w%1").arg(thread))));
    OnEveryProcessor(threads, copies.size(), [&](int thread, size_t index) {
        const Copy &copy = copies[index];
        const SoundTable &one = sound[size_t(copy.table)];
        const QString folder = dir.filePath(QStringLiteral("w%1").arg(thread));
        QByteArray dbf = one.dbf;
        QByteArray memo = one.memo;
        switch (copy.damage) {
        case Damage::Byte:
            dbf[copy.at] = static_cast<char>(copy.value);
            break;
        case Damage::TableCut:
            dbf.truncate(copy.at);
            break;
        case Damage::MemoCut:
            memo.truncate(copy.at);
            break;
        case Damage::MemoRemoved:
            break;
        }
        QFile::remove(folder + QStringLiteral("/t.dbt"));
        QFile::remove(folder + QStringLiteral("/t.fpt"));
        if (!WriteFile(folder + QStringLiteral("/t.dbf"), dbf)
            || (copy.damage != Damage::MemoRemoved && !WriteFile(folder + QStringLiteral("/t") + one.memoExtension, memo))) {
            unwritten = true;
            return;
        }
        const std::optional<orvtest::DbfRows> rows = ReadInProcess(folder, QStringLiteral("t.dbf"));
        if (!rows) {
            outcomes[index] = Outcome::Refused;
            return;
        }
        if (*rows == one.rows) {
            outcomes[index] = Outcome::Sound;
            return;
        }
        outcomes[index] = Outcome::Other;
        otherRows[index] = *rows;
        const QString name = otherFolder + QStringLiteral("/k%1").arg(index);
        if (!WriteFile(name + QStringLiteral(".dbf"), dbf)
            || (copy.damage != Damage::MemoRemoved && !WriteFile(name + one.memoExtension, memo)))
            unwritten = true;
    });
    ASSERT_FALSE(unwritten);

    QStringList asked;
    std::vector<size_t> askedIndexes;
    for (size_t index = 0; index < copies.size(); ++index) {
        if (outcomes[index] != Outcome::Other)
            continue;
        const Copy &copy = copies[index];
        if (copy.damage == Damage::Byte && copy.at == 29) {
            // The code page mark: text read in the code page it names, every record there.
            EXPECT_EQ(otherRows[index].size(), 3) << Describe(copy);
            continue;
        }
        asked.append(otherFolder + QStringLiteral("/k%1.dbf").arg(index));
        askedIndexes.push_back(index);
    }
    // python3-dbf refuses a FoxPro table without memo fields that has a memo file beside it, which
    // the reader leaves alone (one left from an earlier table): it is asked about each FoxPro copy
    // without its memo file too.
    const QString aloneFolder = dir.filePath(QStringLiteral("bez_memo"));
    ASSERT_TRUE(QDir().mkpath(aloneFolder));
    QStringList everyAsked = asked;
    for (const size_t index : askedIndexes) {
        if (kSweptTables.at(copies[index].table).startsWith(QLatin1String("db3")))
            continue;
        const QString alone = aloneFolder + QStringLiteral("/k%1.dbf").arg(index);
        ASSERT_TRUE(QFile::copy(otherFolder + QStringLiteral("/k%1.dbf").arg(index), alone));
        everyAsked.append(alone);
    }
    const auto python3Dbf = orvtest::Python3DbfReadings(everyAsked, dir.filePath(QStringLiteral("inne.txt")));
    int differing = 0;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const size_t index = askedIndexes[size_t(i)];
        const Copy &copy = copies[index];
        std::optional<orvtest::DbfRows> expected = python3Dbf.value(asked.at(i));
        if (expected && *expected == otherRows[index])
            continue;
        if (expected && SameValues(otherRows[index], *expected))
            continue;
        const SoundTable &one = sound[size_t(copy.table)];
        // A field made a text whose bytes its code page leaves undefined (the bytes of a date with
        // a time): python3-dbf refuses them, the reader reads each as U+FFFD, as it reads every
        // table's texts. That field holds U+FFFD, the other fields the sound table's values.
        if (!expected && copy.damage == Damage::Byte && copy.at >= 32 && (copy.at - 32) % 32 == 11 && copy.value == 'C'
            && otherRows[index].size() == one.rows.size()) {
            const qsizetype field = (copy.at - 32) / 32;
            bool replaced = false;
            bool others = true;
            for (qsizetype row = 0; row < one.rows.size() && others; ++row) {
                QStringList mine = otherRows[index][row];
                QStringList soundRow = one.rows[row];
                others = field < mine.size() && mine.size() == soundRow.size();
                if (!others)
                    break;
                const QString made = mine.takeAt(field);
                replaced = replaced || made.contains(QChar(0xFFFD));
                soundRow.removeAt(field);
                others = mine == soundRow;
            }
            if (replaced && others)
                continue;
        }
        // A memo field made another kind in a FoxPro table: python3-dbf refuses the memo file
        // beside it, the reader reads the table as python3-dbf reads it without that file. A field
        // made the null flags (kind "0") is the table's bookkeeping, never a value of the reader's;
        // python3-dbf gives it as bytes where its flags do not mark it as the system's field.
        const bool foxPro = !kSweptTables.at(copy.table).startsWith(QLatin1String("db3"));
        if (!expected && foxPro) {
            std::optional<orvtest::DbfRows> alone = python3Dbf.value(aloneFolder + QStringLiteral("/k%1.dbf").arg(index));
            if (alone && copy.damage == Damage::Byte && (copy.at - 32) % 32 == 11 && copy.value == '0') {
                for (QStringList &row : *alone) {
                    if ((copy.at - 32) / 32 < row.size())
                        row.removeAt((copy.at - 32) / 32);
                }
            }
            if (alone && (*alone == otherRows[index] || SameValues(otherRows[index], *alone)))
                continue;
        }
        // python3-dbf fails on every picture or object field of a FoxPro table (a TypeError of its
        // own), and knows no blobs of Visual FoxPro: a field made one is held to the sound values,
        // its own no text.
        const bool visualFoxPro = kSweptTables.at(copy.table).startsWith(QLatin1String("vfp"));
        if (!expected && copy.damage == Damage::Byte && (copy.at - 32) % 32 == 11
            && (((copy.value == 'G' || copy.value == 'P') && foxPro) || (copy.value == 'W' && visualFoxPro))) {
            expected = one.rows;
            for (QStringList &row : *expected)
                row[(copy.at - 32) / 32] = QStringLiteral("<null>");
            if (*expected == otherRows[index])
                continue;
        }
        if (++differing <= 20) {
            ADD_FAILURE() << Describe(copies[index]) << ": read as "
                          << QStringList(otherRows[index].isEmpty() ? QStringList() : otherRows[index].first())
                                 .join(QLatin1Char('|'))
                                 .left(200)
                                 .toStdString()
                          << (expected ? " python3-dbf reads other values" : " python3-dbf refuses it");
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace orv
