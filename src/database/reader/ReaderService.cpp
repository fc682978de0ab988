#include "database/reader/ReaderService.h"

#include "database/common/ReaderProtocol.h"
#include "database/reader/Backends.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace orv::dbreader {

namespace {

// A batch holds this many records at most (and stops early past BatchBytes): large enough that a
// table goes over in few answers, small enough that the editor starts on the first records while
// the reader reads the next ones.
constexpr int BatchRecords = 256;

QByteArray ErrorAnswer(const OrvError &error)
{
    QByteArray answer;
    MessageWriter out(answer);
    out << ReaderAnswerError;
    WriteError(out, error);
    return answer;
}

// The size of a table file of `folder` and of the files beside it of the same name and another
// extension (its memo and blob files).
qint64 TableBytes(const QString &folder, const QString &table)
{
    const QString base = QFileInfo(table).completeBaseName();
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            bytes += file.size();
    }
    return bytes;
}

} // namespace

QString MemoryLimitReason()
{
    return QStringLiteral("Odczyt pliku wymaga więcej pamięci, niż może zająć czytnik baz danych (%1 MB).")
        .arg(ReaderMemoryLimit >> 20);
}

QByteArray ReaderService::Answer(const QByteArray &request)
{
    MessageReader in(request);
    quint8 kind = 0;
    in >> kind;

    QByteArray answer;
    MessageWriter out(answer);
    try {
        switch (static_cast<Request>(kind)) {
        case Request::Open:
            Open(in, out);
            break;
        case Request::TableNames:
            TableNames(out);
            break;
        case Request::OpenRecordset:
            OpenRecordset(in, out);
            break;
        case Request::Fetch:
            Fetch(in, out);
            break;
        case Request::CloseRecordset: {
            quint32 number = 0;
            in >> number;
            m_tables.erase(number);
            return {};
        }
        default:
            throw OrvError(QStringLiteral("Nieznane żądanie %1").arg(kind), DbReaderStopped);
        }
    } catch (const OrvError &error) {
        return ErrorAnswer(error);
    } catch (const std::bad_alloc &) {
        // The memory limit of the reader: a damaged file asked for more than any sound one does.
        return ErrorAnswer(OrvError(MemoryLimitReason(), DbReaderStopped));
    }
    return answer;
}

Database &ReaderService::OpenedDatabase()
{
    if (!m_database)
        throw OrvError(QStringLiteral("Baza danych nie jest otwarta"), DbReaderStopped);
    return *m_database;
}

void ReaderService::Open(MessageReader &in, MessageWriter &out)
{
    QString name;
    QString connect;
    in >> name >> connect;
    m_tables.clear();
    m_database.reset();
    const QFileInfo file(name);
    m_name = name;
    m_folder = !file.isFile();
    m_bytesInPlay = m_folder ? 0 : file.size();
    m_database = OpenDatabaseInProcess(name, connect);
    out << ReaderAnswerOk;
}

void ReaderService::TableNames(MessageWriter &out)
{
    const QStringList names = OpenedDatabase().TableNames();
    out << ReaderAnswerOk << names;
}

void ReaderService::OpenRecordset(MessageReader &in, MessageWriter &out)
{
    QString name;
    in >> name;
    if (m_folder)
        m_bytesInPlay = TableBytes(m_name, name);
    OpenTable table;
    std::unique_ptr<Recordset> records = OpenedDatabase().OpenRecordset(name);
    // Every backend walks its records forwards and gives a field's value by its place.
    auto *forward = dynamic_cast<ForwardRecordset *>(records.get());
    if (!forward)
        throw OrvError(QStringLiteral("Nieznany rodzaj tabeli %1").arg(name), DbReaderStopped);
    records.release();
    table.records.reset(forward);
    table.fields = table.records->FieldNames();
    const quint32 number = m_nextTable++;
    out << ReaderAnswerOk << number << table.fields;
    // Only the record the table stands on: a listing of the fields reads no further, as it
    // would in the editor's own process.
    WriteBatch(table, 1, out);
    m_tables.emplace(number, std::move(table));
}

void ReaderService::Fetch(MessageReader &in, MessageWriter &out)
{
    quint32 number = 0;
    in >> number;
    const auto found = m_tables.find(number);
    if (found == m_tables.end())
        throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
    out << ReaderAnswerOk;
    WriteBatch(found->second, BatchRecords, out);
}

void ReaderService::WriteBatch(OpenTable &table, int limit, MessageWriter &out)
{
    int count = 0;
    for (;;) {
        if (table.over) {
            out << BatchEnd << static_cast<quint8>(Tail::Ended);
            return;
        }
        if (table.currentSent) {
            if (count >= limit || out.size() >= BatchBytes) {
                out << BatchEnd << static_cast<quint8>(Tail::More);
                return;
            }
            try {
                table.records->MoveNext();
            } catch (const OrvError &error) {
                table.over = true;
                out << BatchEnd << static_cast<quint8>(Tail::Failed);
                WriteError(out, error);
                return;
            }
            table.currentSent = false;
        }
        if (table.records->AtEnd()) {
            table.over = true;
            continue;
        }
        out << RecordFollows;
        for (qsizetype index = 0; index < table.fields.size(); ++index) {
            try {
                const FieldValue value = table.records->ValueOfField(index);
                out << CellValue;
                WriteValue(out, value);
            } catch (const OrvError &error) {
                out << CellError;
                WriteError(out, error);
            }
        }
        table.currentSent = true;
        ++count;
    }
}

} // namespace orv::dbreader
