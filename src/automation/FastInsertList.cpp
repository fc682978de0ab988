#include "automation/FastInsertList.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/LittleEndian.h"
#include "core/PathUtils.h"
#include "core/RecordFile.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/FileInsertion.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>

#include <deque>
#include <functional>
#include <limits>
#include <optional>

namespace orv {

namespace {

constexpr int FastInsertRecordSize = 132;
constexpr int FastInsertPathSize = 128;

struct FastInsertRecord
{
    qint64 index = 0;
    QByteArray bytes;   // as read, so a rewrite changes nothing but the count
    QString path;       // without its padding
    qint32 useCount = 0;
};

FastInsertRecord FastInsertRecordAt(RecordFile &file, qint64 index)
{
    FastInsertRecord record;
    record.index = index;
    record.bytes = file.Read(index);
    record.path = TrimFixed(DecodeCp1250(QByteArrayView(record.bytes).first(FastInsertPathSize)));
    record.useCount = LittleEndianInt32At(record.bytes, FastInsertPathSize);
    return record;
}

QByteArray FastInsertRecordBytes(const QString &path, qint32 useCount)
{
    QByteArray bytes = EncodeCp1250(path);
    bytes.append(FastInsertPathSize - bytes.size(), ' ');
    AppendLittleEndianInt32(bytes, useCount);
    return bytes;
}

// Whether the record can hold the path so that it names the file again when read back: every
// character in the code page, within the field, and no blank at either end (a read trims them).
bool FastInsertRecordable(const QString &path)
{
    return !path.isEmpty() && path.size() <= FastInsertPathSize && FitsCp1250(path)
        && !path.startsWith(u' ') && !path.endsWith(u' ');
}

// The path as records are compared: either separator, any letter case.
QString FastInsertKey(QString path)
{
    return path.replace(u'\\', u'/').toLower();
}

QString FastInsertEntry(qint64 useCount, const QString &path)
{
    return QString::number(useCount).rightJustified(3, u'0') + u'.' + GetFileName(path);
}

// The file is opened by one call at a time. No window events run while a call reads its
// records, but an error box shown on the way runs them, and a count or a double click that
// arrives then waits in line until the call in progress and those before it have finished.
bool &FastInsertBusy()
{
    static bool busy = false;
    return busy;
}

std::deque<std::function<void()>> &FastInsertWaiting()
{
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

void FastInsertInTurn(std::function<void()> work)
{
    if (FastInsertBusy()) {
        FastInsertWaiting().push_back(std::move(work));
        return;
    }
    struct Turn
    {
        Turn() { FastInsertBusy() = true; }
        ~Turn() { FastInsertBusy() = false; }
    } turn;
    work();
    while (!FastInsertWaiting().empty()) {
        const std::function<void()> next = std::move(FastInsertWaiting().front());
        FastInsertWaiting().pop_front();
        next();
    }
}

// Runs a step that works on the file; its failure is told to the user and ends the step.
template <typename Step>
void FastInsertReportingErrors(Step step)
{
    try {
        step();
    } catch (const OrvError &error) {
        ShowError(error.message());
    }
}

// The first record that `matches`, read from the first record on.
template <typename Match>
std::optional<FastInsertRecord> FastInsertFind(RecordFile &file, Match matches)
{
    const qint64 count = file.Count();
    for (qint64 index = 0; index < count; ++index) {
        FastInsertRecord record = FastInsertRecordAt(file, index);
        if (matches(record))
            return record;
    }
    return std::nullopt;
}

void FastInsertCount(const QString &fullPath, QListWidget *list)
{
    const QString path = FastInsertListPath();
    QDir().mkpath(GetFileDir(path));
    RecordFile file(path, FastInsertRecordSize, RecordFile::Mode::ReadWrite);
    const QString key = FastInsertKey(fullPath);
    const std::optional<FastInsertRecord> found =
        FastInsertFind(file, [&key](const FastInsertRecord &record) { return FastInsertKey(record.path) == key; });

    if (!found) {
        // After the last record; a record the file ends inside is made blank first.
        file.Write(file.Count(), FastInsertRecordBytes(fullPath, 1),
                   [](qint64) { return FastInsertRecordBytes(QString(), 0); });
        if (list)
            list->addItem(FastInsertEntry(1, fullPath));
        return;
    }

    const qint32 count = found->useCount == std::numeric_limits<qint32>::max() ? found->useCount
                                                                                 : found->useCount + 1;
    QByteArray bytes = found->bytes;
    PutLittleEndianInt32At(bytes, FastInsertPathSize, count);
    file.Write(found->index, bytes, [](qint64) { return FastInsertRecordBytes(QString(), 0); });
    if (!list)
        return;
    // The entry of this record, if the list shows it: the whole text, so that "xa.gif" is never
    // taken for "a.gif".
    const QString oldEntry = FastInsertEntry(found->useCount, found->path);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(oldEntry, Qt::CaseInsensitive) == 0) {
            delete list->takeItem(row);
            list->addItem(FastInsertEntry(count, found->path));
            break;
        }
    }
    SortList(list, false);
}

// The path of the record an entry shows: the first whose entry text is the entry's, in any
// letter case, so counts of four digits and more are found as well as shorter ones.
std::optional<QString> FastInsertRecordOf(const QString &entry)
{
    RecordFile file(FastInsertListPath(), FastInsertRecordSize, RecordFile::Mode::Read);
    const std::optional<FastInsertRecord> found = FastInsertFind(file, [&entry](const FastInsertRecord &record) {
        return !GetFileName(record.path).isEmpty()
            && FastInsertEntry(record.useCount, record.path).compare(entry, Qt::CaseInsensitive) == 0;
    });
    if (!found)
        return std::nullopt;
    return found->path;
}

} // namespace

QString FastInsertListPath()
{
    return ProgramDir + QStringLiteral("Listy/FastIns.Lst");
}

void LoadFastInsertList(QListWidget *list)
{
    if (!list)
        return;
    const QString path = FastInsertListPath();
    // Nothing inserted yet: the first count makes the file.
    if (!QFileInfo::exists(path))
        return;
    FastInsertInTurn([path, list = QPointer<QListWidget>(list)] {
        FastInsertReportingErrors([&] {
            RecordFile file(path, FastInsertRecordSize, RecordFile::Mode::Read);
            const qint64 count = file.Count();
            for (qint64 index = 0; index < count; ++index) {
                const FastInsertRecord record = FastInsertRecordAt(file, index);
                if (list && !GetFileName(record.path).isEmpty() && FileExists(record.path))
                    list->addItem(FastInsertEntry(record.useCount, record.path));
            }
        });
        if (!list)
            return;
        SortList(list, false);
        if (list->count() > 0)
            list->setCurrentRow(0);
    });
}

void AddToFastInsertList(const QString &fullPath, QListWidget *list)
{
    if (!FastInsertRecordable(fullPath))
        return;
    FastInsertInTurn([fullPath, list = QPointer<QListWidget>(list)] {
        FastInsertReportingErrors([&] { FastInsertCount(fullPath, list); });
    });
}

void InsertFastInsertItem(QListWidget *list)
{
    if (!list || !list->currentItem())
        return;
    // The entry chosen now, also when the insertion has to wait for another one.
    const QString entry = list->currentItem()->text();
    FastInsertInTurn([entry, list = QPointer<QListWidget>(list)] {
        if (!CurEditor || !CurText)
            return;
        std::optional<QString> path;
        FastInsertReportingErrors([&] { path = FastInsertRecordOf(entry); });
        if (!path)
            return;
        if (!FileExists(*path)) {
            ShowError(QStringLiteral("Plik ") + *path + QStringLiteral(" nie istnieje !"));
            return;
        }
        FastInsertReportingErrors([&] { FastInsertCount(*path, list); });
        InsertFileByKind(*path, FileInsertOrigin::FastInsertList);
    });
}

} // namespace orv
