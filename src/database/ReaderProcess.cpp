// The editor's side of the database engine: OpenDatabase starts the reader program
// (reader/ReaderMain.cpp) and its Database and Recordset ask it for what they give.

#include "database/DataSource.h"
#include "database/common/ForwardRecordset.h"
#include "database/common/ReaderProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QtEndian>

#include <map>
#include <optional>
#include <set>

namespace orv {

namespace {

DatabaseOpener &InstalledOpener()
{
    static DatabaseOpener opener;
    return opener;
}

DatabaseReaderSettings &ReaderSettings()
{
    static DatabaseReaderSettings settings;
    return settings;
}

// Long enough for a batch of records of any sound file on a busy machine; a reader still
// silent after it is looping.
constexpr int DefaultAnswerMsecs = 5000;

int AnswerMsecs()
{
    return ReaderSettings().answerMsecs > 0 ? ReaderSettings().answerMsecs : DefaultAnswerMsecs;
}

// Installed, the reader is found from the program's own folder, whatever the prefix; a program
// run from its build tree takes the reader built beside it, and only then, so that an installed
// program never starts a reader of some other build.
QString ReaderProgram()
{
    if (!ReaderSettings().program.isEmpty())
        return ReaderSettings().program;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString installed = programFolder + QStringLiteral("/" ORV_DBREADER_INSTALLED);
    if (QFileInfo(installed).isFile())
        return installed;
    const QString buildTree = QFileInfo(QStringLiteral(ORV_BUILD_TREE)).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    if (!buildTree.isEmpty() && (program == buildTree || program.startsWith(buildTree + u'/')))
        return QStringLiteral(ORV_DBREADER_BUILT);
    return installed;
}

// Readers started ahead for the next databases: starting the program costs more than reading
// most tables, so they start while the user is still choosing, two of them, as the import
// dialog opens a file twice in a row (its tables, then the fields of the first). Each database
// gets a process of its own, never one that has read another file.
constexpr int SpareCount = 2;

QList<QPointer<QProcess>> &SpareReaders()
{
    static QList<QPointer<QProcess>> spares;
    return spares;
}

void StopReader(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(AnswerMsecs());
    }
}

void DropSpareReaders()
{
    for (const QPointer<QProcess> &spare : std::exchange(SpareReaders(), {})) {
        if (spare) {
            StopReader(spare.data());
            delete spare.data();
        }
    }
}

QProcess *StartReader(QObject *parent)
{
    auto *process = new QProcess(parent);
    process->setProgram(ReaderProgram());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::ReadWrite);
    return process;
}

// Starts readers until the spares are there; they belong to the application and end with it.
void TopUpSpareReaders()
{
    QList<QPointer<QProcess>> &spares = SpareReaders();
    spares.removeIf([](const QPointer<QProcess> &spare) { return spare.isNull(); });
    if (!QCoreApplication::instance())
        return;
    [[maybe_unused]] static const QMetaObject::Connection quitting =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &DropSpareReaders);
    while (spares.size() < SpareCount)
        spares.append(StartReader(QCoreApplication::instance()));
}

std::unique_ptr<QProcess> TakeReader()
{
    std::unique_ptr<QProcess> process;
    QList<QPointer<QProcess>> &spares = SpareReaders();
    while (!process && !spares.isEmpty()) {
        process.reset(spares.takeFirst().data());
        if (process && (process->state() == QProcess::NotRunning || process->program() != ReaderProgram())) {
            StopReader(process.get());
            process.reset();
        }
    }
    if (process)
        process->setParent(nullptr);
    else
        process.reset(StartReader(nullptr));
    TopUpSpareReaders();
    return process;
}

// One reader process and the talk with it, shared by a database and the recordsets read from
// it; the process ends with the last of them. Once the reader has failed (crashed, stopped for
// taking too long, or answered what cannot be read) every further call fails the same way.
class ReaderConnection
{
public:
    explicit ReaderConnection(const QString &file) : m_file(file), m_process(TakeReader())
    {
        if (!m_process->waitForStarted(AnswerMsecs()))
            Fail(QStringLiteral("Nie można uruchomić czytnika baz danych %1").arg(m_process->program()));
    }
    ~ReaderConnection() { StopReader(m_process.get()); }
    ReaderConnection(const ReaderConnection &) = delete;
    ReaderConnection &operator=(const ReaderConnection &) = delete;

    // Sends a request; Receive takes its answer by the number returned.
    quint64 Send(const QByteArray &request)
    {
        if (m_failure)
            throw *m_failure;
        m_process->write(dbreader::Frame(request));
        return ++m_sent;
    }
    // Sends a request that has no answer.
    void Post(const QByteArray &request)
    {
        if (!m_failure)
            m_process->write(dbreader::Frame(request));
    }
    // The answer to request `ticket`, after its status: a stream on what the request asks for.
    // Throws the reader's error, or DbReaderStopped when the reader failed.
    QByteArray Receive(quint64 ticket)
    {
        QByteArray frame;
        if (const auto early = m_early.find(ticket); early != m_early.end()) {
            frame = std::move(early->second);
            m_early.erase(early);
        } else {
            for (;;) {
                QByteArray next = NextFrame();
                const quint64 number = ++m_received;
                if (number == ticket) {
                    frame = std::move(next);
                    break;
                }
                if (!m_forgotten.erase(number))
                    m_early.emplace(number, std::move(next));
            }
        }
        if (frame.isEmpty())
            Garbled();
        if (static_cast<quint8>(frame.at(0)) == dbreader::ReaderAnswerError) {
            QDataStream in(frame.sliced(1));
            in.setVersion(dbreader::StreamVersion());
            const OrvError error = dbreader::ReadError(in);
            if (in.status() != QDataStream::Ok)
                Garbled();
            throw error;
        }
        if (static_cast<quint8>(frame.at(0)) != dbreader::ReaderAnswerOk)
            Garbled();
        return frame.sliced(1);
    }
    QByteArray Call(const QByteArray &request) { return Receive(Send(request)); }
    // The answer to request `ticket` is not wanted.
    void Forget(quint64 ticket)
    {
        if (!m_early.erase(ticket) && ticket > m_received)
            m_forgotten.insert(ticket);
    }
    [[noreturn]] void Garbled() { Fail(QStringLiteral("Nieczytelna odpowiedź czytnika pliku %1").arg(m_file)); }

private:
    QByteArray NextFrame()
    {
        if (m_failure)
            throw *m_failure;
        const QDeadlineTimer deadline(AnswerMsecs());
        for (;;) {
            m_input += m_process->readAllStandardOutput();
            if (m_input.size() >= 4) {
                const quint32 size = qFromBigEndian<quint32>(m_input.constData());
                if (size > dbreader::MaxFrameSize)
                    Garbled();
                if (m_input.size() - 4 >= qsizetype(size)) {
                    QByteArray frame = m_input.mid(4, size);
                    m_input.remove(0, 4 + qsizetype(size));
                    return frame;
                }
            }
            if (m_process->state() == QProcess::NotRunning)
                Fail(QStringLiteral("Czytnik pliku %1 przerwał pracę").arg(m_file));
            if (deadline.hasExpired())
                Fail(QStringLiteral("Czytnik pliku %1 nie odpowiedział w czasie").arg(m_file));
            m_process->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        }
    }

    [[noreturn]] void Fail(const QString &message)
    {
        StopReader(m_process.get());
        m_failure = OrvError(message, DbReaderStopped);
        throw *m_failure;
    }

    QString m_file;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_input;
    quint64 m_sent = 0;
    quint64 m_received = 0;
    std::map<quint64, QByteArray> m_early;  // answers read while waiting for a later one
    std::set<quint64> m_forgotten;
    std::optional<OrvError> m_failure;
};

// The records of one table as the reader sends them, a batch at a time. While the editor works
// through one batch, the reader reads the next.
class ReaderRecordset final : public ForwardRecordset
{
public:
    ReaderRecordset(std::shared_ptr<ReaderConnection> connection, quint32 number, QStringList fields, QDataStream &firstBatch)
        : m_connection(std::move(connection)), m_number(number)
    {
        m_fieldNames = std::move(fields);
        ReadBatch(firstBatch);
    }
    ~ReaderRecordset() override
    {
        if (m_ahead)
            m_connection->Forget(*m_ahead);
        m_connection->Post(dbreader::MakeRequest(dbreader::Request::CloseRecordset, m_number));
    }
    ReaderRecordset(const ReaderRecordset &) = delete;
    ReaderRecordset &operator=(const ReaderRecordset &) = delete;

    bool AtEnd() const override { return m_position >= m_records.size(); }

private:
    struct Record
    {
        QList<FieldValue> values;
        std::map<qsizetype, OrvError> errors;  // the fields that could not be read
    };

    void NextRecord() override
    {
        if (++m_position < m_records.size())
            return;
        m_records.clear();
        m_position = 0;
        while (m_records.isEmpty() && m_tail == dbreader::Tail::More)
            TakeBatch();
        if (m_records.isEmpty() && m_tail == dbreader::Tail::Failed) {
            m_tail = dbreader::Tail::Ended;
            throw *m_failure;
        }
    }

    FieldValue ValueAt(qsizetype index) const override
    {
        const Record &record = m_records.at(m_position);
        if (const auto error = record.errors.find(index); error != record.errors.end())
            throw error->second;
        return record.values.at(index);
    }

    void TakeBatch()
    {
        const quint64 ticket = m_ahead ? *m_ahead : m_connection->Send(dbreader::MakeRequest(dbreader::Request::Fetch, m_number));
        m_ahead.reset();
        QDataStream in(m_connection->Receive(ticket));
        in.setVersion(dbreader::StreamVersion());
        ReadBatch(in);
        if (m_tail == dbreader::Tail::More)
            m_ahead = m_connection->Send(dbreader::MakeRequest(dbreader::Request::Fetch, m_number));
    }

    void ReadBatch(QDataStream &in)
    {
        for (;;) {
            quint8 mark = 0;
            in >> mark;
            if (mark == dbreader::BatchEnd)
                break;
            if (mark != dbreader::RecordFollows || in.status() != QDataStream::Ok)
                m_connection->Garbled();
            Record record;
            record.values.reserve(m_fieldNames.size());
            for (qsizetype index = 0; index < m_fieldNames.size(); ++index) {
                quint8 cell = 0;
                in >> cell;
                FieldValue value;
                if (cell == dbreader::CellError)
                    record.errors.emplace(index, dbreader::ReadError(in));
                else if (cell != dbreader::CellValue || !dbreader::ReadValue(in, value))
                    m_connection->Garbled();
                record.values.append(std::move(value));
            }
            m_records.append(std::move(record));
        }
        quint8 tail = 0;
        in >> tail;
        m_tail = static_cast<dbreader::Tail>(tail);
        if (m_tail == dbreader::Tail::Failed)
            m_failure = dbreader::ReadError(in);
        else if (m_tail != dbreader::Tail::More && m_tail != dbreader::Tail::Ended)
            m_connection->Garbled();
        if (in.status() != QDataStream::Ok)
            m_connection->Garbled();
    }

    std::shared_ptr<ReaderConnection> m_connection;
    quint32 m_number;
    QList<Record> m_records;
    qsizetype m_position = 0;
    dbreader::Tail m_tail = dbreader::Tail::Ended;
    std::optional<OrvError> m_failure;
    std::optional<quint64> m_ahead;  // the request for the next batch, already sent
};

class ReaderDatabase final : public Database
{
public:
    explicit ReaderDatabase(std::shared_ptr<ReaderConnection> connection) : m_connection(std::move(connection)) {}

    QStringList TableNames() override
    {
        QDataStream in(m_connection->Call(dbreader::MakeRequest(dbreader::Request::TableNames)));
        in.setVersion(dbreader::StreamVersion());
        QStringList names;
        in >> names;
        if (in.status() != QDataStream::Ok)
            m_connection->Garbled();
        return names;
    }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        QDataStream in(m_connection->Call(dbreader::MakeRequest(dbreader::Request::OpenRecordset, name)));
        in.setVersion(dbreader::StreamVersion());
        quint32 number = 0;
        QStringList fields;
        in >> number >> fields;
        if (in.status() != QDataStream::Ok)
            m_connection->Garbled();
        return std::make_unique<ReaderRecordset>(m_connection, number, std::move(fields), in);
    }

private:
    std::shared_ptr<ReaderConnection> m_connection;
};

} // namespace

void SetDatabaseOpener(DatabaseOpener opener)
{
    InstalledOpener() = std::move(opener);
}

void SetDatabaseReaderSettings(const DatabaseReaderSettings &settings)
{
    ReaderSettings() = settings;
    DropSpareReaders();
}

void PrepareDatabaseReaders()
{
    if (!InstalledOpener())
        TopUpSpareReaders();
}

std::unique_ptr<Database> OpenDatabase(const QString &name, const QString &connect)
{
    if (InstalledOpener())
        return InstalledOpener()(name, connect);
    auto connection = std::make_shared<ReaderConnection>(name);
    connection->Call(dbreader::MakeRequest(dbreader::Request::Open, name, connect));
    return std::make_unique<ReaderDatabase>(std::move(connection));
}

} // namespace orv
