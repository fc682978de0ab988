// ruby-spreadsheet's copies of every writer's workbooks after every edit the gem offers
// (tests/database/data/sweep/ruby-spreadsheet-copies/, remade by make-sweep through
// fixtures/writers/ruby_copies.py): of xlwt's, WriteExcel's, JExcelAPI's, POI's, SheetJS's,
// LibreOffice's and Gnumeric's workbooks of 1, 2, 3, 40 and 100 sheets, of 16, 17 and 20 sheets of
// one size, of sheets named by the table of texts and holding them, unchanged, a cell changed,
// cells cleared, a row's height, a sheet added (empty, with rows, with every text), sheets renamed
// (ASCII, a tab, Polish, CJK, every text) and the gem's copy of its own copy; and of their
// workbooks of 1, 2, 3 and 40 sheets after Row#set_format on number cells
// (ruby-spreadsheet-formats/, ruby_copies.py --set-format), whose cells name a cell format past
// the table the gem copied. Each is read with
// the sheets, names and cells the generator gave the gem (copies.tsv.z), but for the names whose
// bytes fit two readings, which docs/workbook-reader.md lists: those read as it says. And its
// copies after a sheet deleted and a cell changed (sweep/ruby-spreadsheet-deletions/, remade by
// fixtures/writers/ruby_deletions.py).

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "database/reader/workbook/CompoundFile.h"

#include "ExcelOracle.h"
#include "RubySpreadsheetCopies.h"
#include "WorkbookReadings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

struct GemCopyOutcome
{
    QString refusal;
    WorkbookReading ours;
};

// Each copy of `list` (in `folder`) read in this process, on every processor.
std::vector<GemCopyOutcome> ReadEveryCopy(const GivenCopies &list, const QString &folder)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    std::vector<GemCopyOutcome> outcomes(size_t(list.copies.size()));
    OnEveryProcessor(ProcessorsOfThisProcess(), outcomes.size(), [&](int worker, size_t index) {
        GemCopyOutcome &outcome = outcomes[index];
        const QByteArray bytes = RubySpreadsheetCopyBytes(list.copies[qsizetype(index)].file, folder);
        const QString path = dir.filePath(QStringLiteral("%1.xls").arg(worker));
        QFile file(path);
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            outcome.refusal = QStringLiteral("no file");
            return;
        }
        file.close();
        try {
            outcome.ours = ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
        } catch (const OrvError &error) {
            outcome.refusal = error.message();
        }
    });
    return outcomes;
}

// Our reading of `copy` is what the generator gave the gem.
void ExpectReadAsGiven(const GivenCopies &list, const GivenCopy &copy, const GemCopyOutcome &outcome)
{
    EXPECT_EQ(outcome.refusal, QString());
    const WorkbookReading given = list.Reading(copy);
    if (outcome.refusal.isEmpty() && outcome.ours != given) {
        const qsizetype differ = FirstDifference(outcome.ours, given);
        ADD_FAILURE() << "line " << differ << ": ours \"" << outcome.ours.value(differ).toStdString() << "\", given \""
                      << given.value(differ).toStdString() << '"';
    }
}

// Whether a copy was refused as one whose table of shared texts the gem may have numbered anew
// while a sheet it copied unchanged names the old numbers: the bytes do not show them in place.
bool RefusedForTextsTheGemMayHaveRenumbered(const GemCopyOutcome &outcome)
{
    return outcome.refusal.contains(QStringLiteral("teksty wspólne mogły zostać ponumerowane na nowo"));
}

// Each copy is read, in this process on every processor, with every sheet the gem was given, in
// the list's order, under its name (or the reading the docs give of a name of two readings), and
// holding the cells the generator gave it.
TEST(RubySpreadsheetCopiesTest, EveryCopyIsReadWithTheSheetsNamesAndCellsTheGemWasGiven)
{
    const GivenCopies list = ReadGivenCopies();
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetCopiesFolder);
    int twoReadings = 0;
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        const GivenCopy &copy = list.copies[index];
        SCOPED_TRACE(copy.file.toStdString());
        ExpectReadAsGiven(list, copy, outcomes[size_t(index)]);
        for (const GivenSheet &sheet : copy.sheets)
            twoReadings += sheet.read.isNull() ? 0 : 1;
    }
    std::printf("%lld copies, %d names of two readings read as the docs say\n", qlonglong(list.copies.size()),
                twoReadings);
}

// The gem's copies after a sheet deleted (the first, a middle or the last of 2, 3, 40, 100 and
// 200) and a cell changed, of seven writers' workbooks: the deleted sheet's part stays in the
// stream, named by no entry. Where the gem's writing explains each part one way only, every sheet
// it lists is read with its name and cells as given and the deleted one is passed over, the last
// sheet's part too; where it does not, the copy is refused, never read with another sheet's rows:
// a middle or the last sheet deleted after the first changed (the entry after a sheet the gem
// wrote again stands on the next part's start, the deleted sheet's or the next kept one's; the
// copy after the middle one deleted holds a list like the copy after the last one), and a sheet
// deleted among those the gem copied unchanged before the last changed (their entries are placed
// further on by bytes the reader cannot count exactly). The list marks those "refused".
TEST(RubySpreadsheetCopiesTest, CopiesAfterASheetDeletedAreReadWhereTheGemsWritingExplainsThem)
{
    const GivenCopies list = ReadGivenCopies(RubySpreadsheetDeletionsFolder);
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetDeletionsFolder);
    int refused = 0;
    int texts = 0;
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        const GivenCopy &copy = list.copies[index];
        SCOPED_TRACE(copy.file.toStdString());
        const GemCopyOutcome &outcome = outcomes[size_t(index)];
        if (!copy.refused && RefusedForTextsTheGemMayHaveRenumbered(outcome)) {
            ++texts;
            continue;
        }
        if (!copy.refused) {
            ExpectReadAsGiven(list, copy, outcome);
            continue;
        }
        ++refused;
        EXPECT_TRUE(outcome.refusal.contains(QStringLiteral("usunięto arkusz, ale nie da się ustalić który")))
            << outcome.refusal.toStdString();
    }
    // Both sides are held: copies read and copies refused.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused + texts, list.copies.size());
    std::printf("%lld copies, %d refused for the sheet deleted, %d for texts the gem may have renumbered\n",
                qlonglong(list.copies.size()), refused, texts);
}

// The gem's copies after a sheet deleted of sheets holding texts of their own: xlwt's of 3 and 4
// sheets, every writer's of sheets named by the table of texts, the first, a middle or the last
// sheet deleted and a text or a number of a sheet kept changed. The gem writes its table of shared
// texts anew, without the deleted sheet's, and copies the sheets it left unchanged naming the old
// numbers: where that leaves their cells naming other texts or none ("renumbered"), the copy is
// refused, never read with other texts; where the renumbering left their texts in place (the
// deleted sheet's stood after theirs), or they name none, it is read as given.
TEST(RubySpreadsheetCopiesTest, CopiesWhoseSharedTextsTheGemNumberedAnewAreNeverReadWithOtherTexts)
{
    const GivenCopies list = ReadGivenCopies(RubySpreadsheetRenumberedFolder);
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetRenumberedFolder);
    int renumbered = 0;
    int read = 0;
    int openTexts = 0;
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        const GivenCopy &copy = list.copies[index];
        SCOPED_TRACE(copy.file.toStdString());
        const GemCopyOutcome &outcome = outcomes[size_t(index)];
        if (copy.renumbered || copy.refused) {
            // Refused, for the texts or for what else the copy leaves open (which sheet the gem
            // deleted, a text number past the table, an entry past the data).
            EXPECT_NE(outcome.refusal, QString()) << outcome.ours.join(QLatin1Char('|')).left(400).toStdString();
            renumbered += RefusedForTextsTheGemMayHaveRenumbered(outcome) ? 1 : 0;
        } else if (RefusedForTextsTheGemMayHaveRenumbered(outcome)) {
            ++openTexts;
        } else {
            ++read;
            ExpectReadAsGiven(list, copy, outcome);
        }
    }
    // Both sides are held: copies refused for their texts and copies read.
    EXPECT_GT(renumbered, 0);
    EXPECT_GT(read, 0);
    std::printf("%lld copies, %d read, %d whose texts were left in place refused as the bytes do not show it\n",
                qlonglong(list.copies.size()), read, openTexts);
}

// The gem's copies after a sheet deleted whose table of shared texts it numbered anew otherwise
// than the first sheet, copied unchanged, seems to say (fixtures/writers/ruby_renumbered_walk.py):
// its cells stored out of the order the gem walks them in (B1 before A1), and two texts of its
// table alike (the gem reads them as one). Read as they stand, they would show the first sheet's
// texts swapped or another's: each is refused so, never read.
TEST(RubySpreadsheetCopiesTest, CopiesWhoseTextsTheGemNumberedByItsWalkOrOnceAreRefused)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *file;
        const char *wrong;  // the first sheet's texts as the cells name them in the gem's new table
    } cases[] = {
        {"gem-walk-order.xls", "xa|yb"},
        {"gem-merged-texts.xls", "xa|zz"},
    };
    for (const auto &given : cases) {
        SCOPED_TRACE(given.file);
        const QByteArray bytes = RubySpreadsheetCopyBytes(QString::fromLatin1(given.file), RubySpreadsheetRenumberedFolder);
        ASSERT_FALSE(bytes.isEmpty());
        const QString path = dir.filePath(QString::fromLatin1(given.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        try {
            const WorkbookReading ours = ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
            ADD_FAILURE() << "read, the first sheet's texts named in the new table as " << given.wrong << ": "
                          << ours.join(QLatin1Char('|')).toStdString();
        } catch (const OrvError &error) {
            EXPECT_TRUE(RefusedForTextsTheGemMayHaveRenumbered({QString::fromUtf8(error.what()), {}})) << error.what();
        }
    }
}

// The sheet-list entries of a workbook stream: where each BOUNDSHEET record starts (before the
// end of the workbook's own records).
QList<qsizetype> ListEntries(const QByteArray &stream)
{
    QList<qsizetype> entries;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        if (id == 0x0085)
            entries.append(at);
        if (id == 0x000A)
            break;
    }
    return entries;
}

// The lines of each sheet of a reading, by the sheet's place.
QList<QStringList> SheetsOf(const WorkbookReading &reading)
{
    QList<QStringList> sheets;
    for (const QString &line : reading) {
        if (line.startsWith(QLatin1String("arkusz ")))
            sheets.append(QStringList());
        sheets.last().append(line);
    }
    return sheets;
}

// An entry lost (its id changed) from the gem's copies of up to 20 sheets, those after a sheet
// deleted and those of every other edit (with ORV_CANCELLING_ALL=1, of every size, and those after
// a cell's format set too), is no sheet the gem deleted: each such copy is refused,
// or read with every other sheet as given and the lost entry's sheet unlisted only where every
// other entry stands on its sheet's part, as xlrd reads the list. Where its visibility byte is
// damaged as well, so that its record is no entry's, and its place is its sheet's start, that
// place still tells it: refused.
TEST(RubySpreadsheetCopiesTest, AnEntryLostIsNeverReadAsASheetTheGemDeleted)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopia.xls"));
    int read = 0;
    const bool every = qEnvironmentVariableIntValue("ORV_CANCELLING_ALL") == 1;
    QStringList folders = {RubySpreadsheetCopiesFolder, RubySpreadsheetDeletionsFolder};
    if (every)
        folders.append(RubySpreadsheetFormatCopiesFolder);
    for (const QString &folder : std::as_const(folders)) {
        const GivenCopies list = ReadGivenCopies(folder);
        ASSERT_FALSE(list.copies.isEmpty());
        for (const GivenCopy &copy : list.copies) {
            // The copies of 40 to 200 sheets with the sweeps of damage that cancels alone
            // (ORV_CANCELLING_ALL=1): each takes as long as the rest together.
            if (copy.refused || copy.sheets.size() < 2 || (copy.sheets.size() > 20 && !every))
                continue;
            SCOPED_TRACE(copy.file.toStdString());
            const QByteArray bytes = RubySpreadsheetCopyBytes(copy.file, folder);
            const CompoundStream stream = ReadCompoundFileStream(bytes, {QStringLiteral("Workbook")});
            ASSERT_EQ(stream.outcome, CompoundStream::Outcome::Read);
            const QList<QStringList> given = SheetsOf(list.Reading(copy));
            const QList<qsizetype> entries = ListEntries(stream.bytes);
            ASSERT_EQ(entries.size(), copy.sheets.size());
            for (qsizetype lost = 0; lost < entries.size(); ++lost) {
                for (const bool visibilityToo : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("entry %1 lost%2").arg(lost).arg(visibilityToo ? QStringLiteral(", its visibility too") : QString()).toStdString());
                    // The stream written bare, as the reader reads a workbook stream without its
                    // compound file too.
                    QByteArray damaged = stream.bytes;
                    qToLittleEndian<quint16>(0x7EB8, damaged.data() + entries[lost]);
                    const quint32 lostPlace = qFromLittleEndian<quint32>(damaged.constData() + entries[lost] + 4);
                    if (visibilityToo) {
                        // Its record no longer reads as an entry: only its place tells it, where
                        // that is its sheet's start (elsewhere two damages the docs list as read).
                        damaged[entries[lost] + 8] = char(0xFF);
                        if (lostPlace + 4 > quint32(damaged.size()) || qFromLittleEndian<quint16>(damaged.constData() + lostPlace) != 0x0809)
                            continue;
                    }
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    file.write(damaged);
                    file.close();
                    WorkbookReading ours;
                    try {
                        ours = ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
                    } catch (const OrvError &) {
                        continue;
                    }
                    ++read;
                    EXPECT_FALSE(visibilityToo) << "the sheet of an entry its place still tells passed over";
                    for (qsizetype entry = 0; entry < entries.size(); ++entry) {
                        const quint32 place = qFromLittleEndian<quint32>(damaged.constData() + entries[entry] + 4);
                        EXPECT_TRUE(entry == lost
                                    || (place + 4 <= quint32(damaged.size())
                                        && qFromLittleEndian<quint16>(damaged.constData() + place) == 0x0809))
                            << "read as the gem's deletion, entry " << entry << " on no sheet's start";
                    }
                    QList<QStringList> expected = given;
                    expected.removeAt(lost);
                    EXPECT_EQ(SheetsOf(ours), expected);
                }
            }
        }
    }
    std::printf("%d copies with an entry lost read\n", read);
}

// The damages of an entry's body the two-entry family gives, each at its place after the
// record's head: its place, its visibility, its type, its name's length, options and characters.
struct GemEntryBodyDamage
{
    const char *what;
    int at;
    quint8 value;
    bool exclusive;  // `value` xored into the byte; else the byte set to it
};

constexpr GemEntryBodyDamage GemEntryBodyDamages[] = {
    {"visibility 5", 4, 5, false},           {"name length's high bit", 6, 0x80, true},
    {"type 1 (a macro sheet)", 5, 1, false}, {"type 2 (a chart)", 5, 2, false},
    {"name's options", 7, 0x01, true},       {"place's low byte", 0, 0x10, true},
    {"place's second byte", 1, 0x01, true},  {"place's high byte", 3, 0x80, true},
    {"name's first byte", 8, 0x20, true},
};

// Whether the two-entry family runs on every copy of the gem's of 3, 16, 17 and 20 sheets
// (ORV_TWO_ENTRIES_ALL=1), not only on a slice of them: the copies of 3 sheets, those of 16, 17
// and 20 after a middle sheet's cell changed, and the copies after a sheet deleted of 3.
bool GemTwoEntriesAll()
{
    return qEnvironmentVariableIntValue("ORV_TWO_ENTRIES_ALL") == 1;
}

bool GemTwoEntriesCopy(const GivenCopy &copy, bool deletion)
{
    const qsizetype sheets = copy.sheets.size() + (deletion ? 1 : 0);
    const bool sized =
        copy.file.contains(QLatin1String("-sheets-3-")) || copy.file.contains(QLatin1String("-one-size-"));
    if (copy.refused || !sized || sheets > 20)
        return false;
    return GemTwoEntriesAll() || deletion || copy.file.contains(QLatin1String("-sheets-3-"))
           || copy.file.endsWith(QLatin1String("-cell-middle.xls"));
}

// Two damages on the sheet list of the gem's copies of every writer (of 3, 16, 17 and 20 sheets,
// and after a sheet deleted of 3): an entry's id changed (85 00 to 85 10), and the body of an
// entry damaged (its visibility, type, name's length, options or first byte, its place), another
// entry's or its own. The gem writes every entry it keeps whole, one after another, each where its
// arithmetic places its sheet: a copy so damaged is refused, or read with every sheet but the lost
// entry's as given (that one passed over, which the gem's deletion of it would leave), never with
// a sheet's rows under another's name or another sheet passed over; but the last entry's id and
// body damaged together, which read as the gem's copy after it deleted that sheet.
TEST(RubySpreadsheetCopiesTest, TwoDamagedEntriesAreNeverReadWithAnotherSheetsRows)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        QString file;
        QByteArray stream;
        QList<QStringList> given;
        QList<qsizetype> entries;
    };
    QList<Case> cases;
    for (const QString &folder : {RubySpreadsheetCopiesFolder, RubySpreadsheetDeletionsFolder}) {
        const GivenCopies list = ReadGivenCopies(folder);
        ASSERT_FALSE(list.copies.isEmpty());
        for (const GivenCopy &copy : list.copies) {
            if (!GemTwoEntriesCopy(copy, folder == RubySpreadsheetDeletionsFolder))
                continue;
            const CompoundStream stream =
                ReadCompoundFileStream(RubySpreadsheetCopyBytes(copy.file, folder), {QStringLiteral("Workbook")});
            ASSERT_EQ(stream.outcome, CompoundStream::Outcome::Read) << copy.file.toStdString();
            cases.append({copy.file, stream.bytes, SheetsOf(list.Reading(copy)), ListEntries(stream.bytes)});
            ASSERT_EQ(cases.last().entries.size(), copy.sheets.size()) << copy.file.toStdString();
        }
    }
    ASSERT_FALSE(cases.isEmpty());
    // Every damage of every case, by case, lost entry, damaged entry and damage.
    struct Damage
    {
        qsizetype copy;
        qsizetype lost;
        qsizetype damaged;
        qsizetype kind;
    };
    std::vector<Damage> damages;
    for (qsizetype copy = 0; copy < cases.size(); ++copy) {
        const qsizetype entries = cases[copy].entries.size();
        for (qsizetype lost = 0; lost < entries; ++lost) {
            for (qsizetype damaged = 0; damaged < entries; ++damaged) {
                for (qsizetype kind = 0; kind < qsizetype(std::size(GemEntryBodyDamages)); ++kind)
                    damages.push_back({copy, lost, damaged, kind});
            }
        }
    }
    std::vector<QString> faults(damages.size());
    std::vector<char> read(damages.size(), 0);
    OnEveryProcessor(ProcessorsOfThisProcess(), damages.size(), [&](int worker, size_t index) {
        const Damage &damage = damages[index];
        const Case &copy = cases[damage.copy];
        const GemEntryBodyDamage &kind = GemEntryBodyDamages[damage.kind];
        QByteArray damaged = copy.stream;
        damaged[copy.entries[damage.lost] + 1] = char(0x10);
        char &byte = damaged[copy.entries[damage.damaged] + 4 + kind.at];
        byte = kind.exclusive ? char(quint8(byte) ^ kind.value) : char(kind.value);
        if (damaged == copy.stream)
            return;
        const QString path = dir.filePath(QStringLiteral("dwa-%1.xls").arg(worker));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(damaged) != damaged.size()) {
            faults[index] = QStringLiteral("no file");
            return;
        }
        file.close();
        WorkbookReading ours;
        try {
            ours = ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
        } catch (const OrvError &) {
            return;
        }
        read[index] = 1;
        QList<QStringList> expected = copy.given;
        expected.removeAt(damage.lost);
        // The last entry's id and body changed alike leave the list of the gem's copy after that
        // sheet deleted; the rest of its parts are then read as the gem's writing explains them,
        // which docs/workbook-reader.md lists.
        const bool lastEntryAlone = damage.lost == damage.damaged && damage.lost == copy.entries.size() - 1;
        if (SheetsOf(ours) != expected && !lastEntryAlone)
            faults[index] = QStringLiteral("read otherwise: ") + ours.join(QLatin1Char('|')).left(300);
    });
    int reads = 0;
    for (size_t index = 0; index < damages.size(); ++index) {
        reads += read[index];
        const Damage &damage = damages[index];
        EXPECT_EQ(faults[index], QString()) << cases[damage.copy].file.toStdString() << ": entry " << damage.lost
                                            << "'s id, entry " << damage.damaged << "'s "
                                            << GemEntryBodyDamages[damage.kind].what;
    }
    std::printf("%lld copies, %zu damaged, %d read with the lost entry's sheet passed over\n", qlonglong(cases.size()),
                damages.size(), reads);
}

// Row#set_format on a number: the cell names the cell format the gem would have added to the
// table, and is read as the plain number it holds.
TEST(RubySpreadsheetCopiesTest, EveryCopyAfterAFormatGivenToANumberIsReadAsGiven)
{
    const GivenCopies list = ReadGivenCopies(RubySpreadsheetFormatCopiesFolder);
    ASSERT_FALSE(list.copies.isEmpty());
    const std::vector<GemCopyOutcome> outcomes = ReadEveryCopy(list, RubySpreadsheetFormatCopiesFolder);
    for (qsizetype index = 0; index < list.copies.size(); ++index) {
        SCOPED_TRACE(list.copies[index].file.toStdString());
        ExpectReadAsGiven(list, list.copies[index], outcomes[size_t(index)]);
    }
}

// The records of a workbook stream: where each starts and its id.
QList<std::pair<qsizetype, quint16>> HeadsOfStream(const QByteArray &stream)
{
    QList<std::pair<qsizetype, quint16>> records;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2))
        records.append({at, qFromLittleEndian<quint16>(stream.constData() + at)});
    return records;
}

// Why the workbook `stream` is refused, read in this process ("" when it is read).
QString RefusalOf(const QTemporaryDir &dir, const QByteArray &stream)
{
    const QString path = dir.filePath(QStringLiteral("kopia.xls"));
    WriteCompoundWorkbook(path, stream);
    try {
        ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;")));
    } catch (const OrvError &error) {
        return error.message();
    }
    return {};
}

// A number naming a cell format past the table is read so only in a sheet the gem changed, its
// mark there (its outline sizes after its size), in the gem's copy of xlwt's two sheets after
// Row#set_format on a number of the first: read. The mark given an id no reader knows: refused.
// A number of the second sheet (Łąka 2), which the gem copied as it was, given that format: refused. So
// too a number of xlwt's own workbook given it.
TEST(RubySpreadsheetCopiesTest, ANumberPastTheTableIsReadOnlyInASheetTheGemChanged)
{
    SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    LoadBackend(QStringLiteral("Excel 5.0;"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto streamOf = [&](const char *file) {
        const QString path = dir.filePath(QStringLiteral("zrodlo.xls"));
        QFile out(path);
        const QByteArray bytes = RubySpreadsheetCopyBytes(QLatin1String(file), RubySpreadsheetFormatCopiesFolder);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        return WorkbookStreamOf(path);
    };
    const QByteArray copy = streamOf("xlwt-sheets-2-format-first.xls");
    const QByteArray own = streamOf("xlwt-sheets-2-unchanged.xls");
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(RefusalOf(dir, copy), QString());

    // Each sheet's start, the cell formats of the table, the records of each sheet.
    const auto sheetRecords = [](const QByteArray &stream, int sheet) {
        QList<std::pair<qsizetype, quint16>> found;
        int starts = -1;
        for (const auto &[at, id] : HeadsOfStream(stream)) {
            starts += id == 0x0809 ? 1 : 0;
            if (starts == sheet)
                found.append({at, id});
        }
        return found;
    };
    const auto tableSize = [&](const QByteArray &stream) {
        int formats = 0;
        for (const auto &[at, id] : sheetRecords(stream, 0))
            formats += id == 0x00E0 ? 1 : 0;
        return formats;
    };
    const int past = tableSize(copy);
    ASSERT_EQ(tableSize(own), past);
    const QString refusal = QStringLiteral("liczba w arkuszu %1 odwołuje się do nieistniejącego formatu komórki %2");

    // The mark taken away: every outline sizes record after the first sheet's size.
    {
        QByteArray unmarked = copy;
        bool sized = false;
        int marks = 0;
        for (const auto &[at, id] : sheetRecords(copy, 1)) {
            sized = sized || id == 0x0200;
            if (sized && id == 0x0080) {
                qToLittleEndian<quint16>(0x0123, unmarked.data() + at);
                ++marks;
            }
        }
        EXPECT_EQ(marks, 1);
        EXPECT_TRUE(RefusalOf(dir, unmarked).endsWith(refusal.arg(QStringLiteral("Dane")).arg(past)))
            << RefusalOf(dir, unmarked).toStdString();
    }
    // A number of the sheet copied unchanged, and of the writer's own workbook, given the format.
    const auto withNumberPastTheTable = [&](const QByteArray &stream, int sheet) {
        QByteArray changed = stream;
        for (const auto &[at, id] : sheetRecords(stream, sheet)) {
            if (id == 0x027E || id == 0x0203) {
                qToLittleEndian<quint16>(quint16(past), changed.data() + at + 8);
                break;
            }
        }
        return changed;
    };
    for (const auto &[stream, sheet, name] : {std::tuple{copy, 2, QStringLiteral("Łąka 2")},
                                              std::tuple{own, 1, QStringLiteral("Dane")},
                                              std::tuple{own, 2, QStringLiteral("Łąka 2")}}) {
        SCOPED_TRACE(name.toStdString());
        const QString reason = RefusalOf(dir, withNumberPastTheTable(stream, sheet));
        EXPECT_TRUE(reason.endsWith(refusal.arg(name).arg(past))) << reason.toStdString();
    }
}

} // namespace
} // namespace orv
