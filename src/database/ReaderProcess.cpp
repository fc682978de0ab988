// The editor's side of the database engine: OpenDatabase starts the reader program
// (reader/ReaderMain.cpp) and its Database and Recordset ask it for what they give.

#include "database/DataSource.h"

#include "database/ReaderWaitWindow.h"
#include "database/common/ForwardRecordset.h"
#include "database/common/ReaderProtocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

#include <deque>
#include <map>
#include <optional>
#include <set>

namespace orv {

const char *DatabaseReadingCancelled::what() const noexcept
{
    return "the reading of a database was cancelled";
}

class ReaderConnection;

// When a file last changed, as far as its folder tells: a file kept open by a reader is read
// again when it has changed since.
struct FileStamp
{
    QDateTime modified;
    qint64 size = -1;
    bool operator==(const FileStamp &) const = default;
};

struct DatabaseReaders::State
{
    QPointer<QWidget> window;
    std::unique_ptr<QProcess> spare;
    // The reader of the database opened last, for its next opening.
    std::shared_ptr<ReaderConnection> kept;
    QString keptKey;
    FileStamp keptStamp;
    State *outer = nullptr;  // the one in force before this one
};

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

DatabaseReaders::State *&ReadersInForce()
{
    static DatabaseReaders::State *state = nullptr;
    return state;
}

// A reader at work says so several times within this time even on a busy machine; one silent
// for longer hangs. One that says it is alive but does not work for as long is held in a system
// call (opening a FIFO, reading a file of a network file system that hangs).
constexpr int DefaultSilenceMsecs = 5000;
// Less CPU time than this within that time is no work: a reading that waits for a disk, however
// slow, spends more; one held in a system call spends none.
constexpr double LeastWorkMsecs = 1.0;
// A wait shorter than this shows no window.
constexpr int WindowDelayMsecs = 500;

int SilenceMsecs()
{
    return ReaderSettings().silenceMsecs > 0 ? ReaderSettings().silenceMsecs : DefaultSilenceMsecs;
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

QStringList ReaderArguments()
{
    return QStringList{QStringLiteral("--time-ms"), QString::number(SilenceMsecs())} + ReaderSettings().arguments;
}

std::unique_ptr<QProcess> StartReader()
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(ReaderProgram());
    process->setArguments(ReaderArguments());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::ReadWrite);
    return process;
}

void StopReader(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(SilenceMsecs());
    }
}

// The spare reader of the readers in force, when it is one of these settings; else a new one.
std::unique_ptr<QProcess> TakeReader()
{
    if (DatabaseReaders::State *readers = ReadersInForce(); readers && readers->spare) {
        std::unique_ptr<QProcess> spare = std::move(readers->spare);
        if (spare->state() != QProcess::NotRunning && spare->program() == ReaderProgram()
            && spare->arguments() == ReaderArguments())
            return spare;
        StopReader(spare.get());
    }
    return StartReader();
}

QString SecondsText(int msecs)
{
    QString text = QString::number(msecs / 1000.0, 'f', msecs % 1000 == 0 ? 0 : 1);
    return text.replace(u'.', u',');
}

} // namespace

// One reader process and the talk with it, shared by a database and the recordsets read from
// it; the process ends with the last of them. Once the reader has failed (crashed, stopped for
// saying nothing too long, or answered what cannot be read) every further call fails the same
// way; once the user has stopped it every further call is cancelled.
class ReaderConnection
{
public:
    explicit ReaderConnection(const QString &file) : m_file(file), m_process(TakeReader())
    {
        if (!m_process->waitForStarted(SilenceMsecs()))
            Fail(QStringLiteral("Nie można uruchomić czytnika baz danych %1.").arg(m_process->program()));
    }
    ~ReaderConnection() { StopReader(m_process.get()); }
    ReaderConnection(const ReaderConnection &) = delete;
    ReaderConnection &operator=(const ReaderConnection &) = delete;

    // Neither failed nor stopped by the user.
    bool Usable() const { return !m_failure && !m_cancelled; }
    // The process still runs: a kept reader that ended while it waited (killed from outside,
    // say) is not handed to the next opening, which starts a reader of its own instead.
    bool Running() const { return m_process->state() == QProcess::Running; }

    // Sends a request; Receive takes its answer by the number returned.
    quint64 Send(const QByteArray &request)
    {
        ThrowUnlessUsable();
        m_process->write(dbreader::Frame(request));
        // QProcess writes only when the event loop runs next; a request sent ahead would wait
        // there while the editor works through the records it has, and the reader would idle.
        m_process->waitForBytesWritten(0);
        return ++m_sent;
    }
    // Sends a request that has no answer.
    void Post(const QByteArray &request)
    {
        if (Usable())
            m_process->write(dbreader::Frame(request));
    }
    // The answer to request `ticket`, after its status: a stream on what the request asks for.
    // Throws the reader's error, DbReaderStopped when the reader failed, or
    // DatabaseReadingCancelled.
    QByteArray Receive(quint64 ticket)
    {
        QByteArray frame;
        if (const auto early = m_early.find(ticket); early != m_early.end()) {
            frame = std::move(early->second);
            m_early.erase(early);
        } else {
            for (;;) {
                QByteArray next = NextAnswer();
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
            dbreader::MessageReader in(frame.sliced(1));
            const OrvError error = dbreader::ReadError(in);
            if (!in.ok())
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
    [[noreturn]] void Garbled() { Fail(QStringLiteral("Czytnik baz danych odpowiedział nieczytelnie.")); }

private:
    void ThrowUnlessUsable() const
    {
        if (m_cancelled)
            throw DatabaseReadingCancelled();
        if (m_failure)
            throw *m_failure;
    }

    // The next whole frame of the input, if one is there.
    std::optional<QByteArray> TakeFrame()
    {
        if (m_input.size() < 4)
            return std::nullopt;
        const quint32 size = qFromBigEndian<quint32>(m_input.constData());
        if (size > dbreader::MaxFrameSize)
            Garbled();
        if (m_input.size() - 4 < qsizetype(size))
            return std::nullopt;
        QByteArray frame = m_input.mid(4, size);
        m_input.remove(0, 4 + qsizetype(size));
        return frame;
    }

    // The next answer of the reader. It is waited for as long as the reader says it is alive and
    // works, the program's windows painting meanwhile; a wait that lasts shows the window that
    // lets the user stop the reader.
    QByteArray NextAnswer()
    {
        ThrowUnlessUsable();
        QDeadlineTimer silence(SilenceMsecs());
        QDeadlineTimer idle(SilenceMsecs());
        QElapsedTimer waited;
        waited.start();
        DatabaseReaders::State *readers = ReadersInForce();
        const bool mayShowWindow = readers && readers->window;
        std::unique_ptr<ReaderWaitWindow> window;
        for (;;) {
            const QByteArray arrived = m_process->readAllStandardOutput();
            if (!arrived.isEmpty()) {
                m_input += arrived;
                silence.setRemainingTime(SilenceMsecs());
            }
            while (std::optional<QByteArray> frame = TakeFrame()) {
                const quint8 kind = frame->isEmpty() ? dbreader::ReaderAnswerOk : static_cast<quint8>(frame->at(0));
                if (kind == dbreader::ReaderBeat) {
                    dbreader::MessageReader in(frame->sliced(1));
                    double worked = 0;
                    in >> worked;
                    if (!in.ok())
                        Garbled();
                    if (worked >= m_workedMsecs + LeastWorkMsecs) {
                        m_workedMsecs = worked;
                        idle.setRemainingTime(SilenceMsecs());
                    }
                    continue;
                }
                if (kind == dbreader::ReaderGivingUp) {
                    dbreader::MessageReader in(frame->sliced(1));
                    const OrvError reason = dbreader::ReadError(in);
                    if (!in.ok())
                        Garbled();
                    Fail(reason.message());
                }
                return *frame;
            }
            if (m_process->state() == QProcess::NotRunning)
                Fail(QStringLiteral("Czytnik baz danych przerwał pracę."));
            if (window && window->Cancelled())
                Cancel();
            if (silence.hasExpired()) {
                // What came while the editor itself was kept from looking is no silence.
                if (m_process->waitForReadyRead(0))
                    continue;
                Fail(QStringLiteral("Czytnik baz danych nie dawał znaku życia przez %1 s i został zatrzymany.")
                         .arg(SecondsText(SilenceMsecs())));
            }
            if (idle.hasExpired()) {
                if (m_process->waitForReadyRead(0))
                    continue;
                Fail(QStringLiteral("Czytnik baz danych czekał na plik przez %1 s bez postępu i został zatrzymany.")
                         .arg(SecondsText(SilenceMsecs())));
            }
            qint64 msecs = qMin(silence.remainingTime(), idle.remainingTime());
            if (mayShowWindow && !window) {
                const qint64 untilWindow = WindowDelayMsecs - waited.elapsed();
                if (untilWindow <= 0 && readers->window) {
                    window = std::make_unique<ReaderWaitWindow>(readers->window, m_file);
                    window->show();
                } else {
                    msecs = qMin(msecs, untilWindow);
                }
            }
            WaitForOutput(static_cast<int>(qMax<qint64>(1, msecs)), window.get());
        }
    }

    // Runs the program's events until the reader writes or ends, `msecs` are over, or the user
    // stops the reading in `window`. Without the window input waits (nothing may start another
    // reading meanwhile); with it the window, modal, takes the input.
    void WaitForOutput(int msecs, ReaderWaitWindow *window)
    {
        if (!QCoreApplication::instance()) {
            m_process->waitForReadyRead(msecs);
            return;
        }
        QEventLoop loop;
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(m_process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        if (window)
            QObject::connect(window, &ReaderWaitWindow::cancelled, &loop, &QEventLoop::quit);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(msecs);
        loop.exec(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }

    [[noreturn]] void Fail(const QString &reason)
    {
        StopReader(m_process.get());
        m_failure = OrvError(reason, DbReaderStopped);
        throw *m_failure;
    }

    [[noreturn]] void Cancel()
    {
        StopReader(m_process.get());
        m_cancelled = true;
        throw DatabaseReadingCancelled();
    }

    QString m_file;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_input;
    quint64 m_sent = 0;
    quint64 m_received = 0;
    std::map<quint64, QByteArray> m_early;  // answers read while waiting for a later one
    std::set<quint64> m_forgotten;
    std::optional<OrvError> m_failure;
    bool m_cancelled = false;
    // The CPU time of the reader's work when its beats last showed that it worked.
    double m_workedMsecs = -LeastWorkMsecs;
};

namespace {

// The records of one table as the reader sends them, a batch at a time. While the editor works
// through one batch, the reader reads the next ones.
class ReaderRecordset final : public ForwardRecordset
{
    static constexpr size_t FetchesAhead = 2;

public:
    ReaderRecordset(std::shared_ptr<ReaderConnection> connection, quint32 number, QStringList fields,
                    dbreader::MessageReader &firstBatch)
        : m_connection(std::move(connection)), m_number(number)
    {
        m_fieldNames = std::move(fields);
        ReadBatch(firstBatch);
    }
    ~ReaderRecordset() override
    {
        for (const quint64 ticket : m_ahead)
            m_connection->Forget(ticket);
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
        if (m_ahead.empty())
            m_ahead.push_back(m_connection->Send(dbreader::MakeRequest(dbreader::Request::Fetch, m_number)));
        const quint64 ticket = m_ahead.front();
        m_ahead.pop_front();
        dbreader::MessageReader in(m_connection->Receive(ticket));
        ReadBatch(in);
        // Two requests stay ahead of the batch the editor works through: the reader has the next
        // one at hand as soon as it has sent a batch, and never waits for the editor to ask.
        while (m_tail == dbreader::Tail::More && m_ahead.size() < FetchesAhead)
            m_ahead.push_back(m_connection->Send(dbreader::MakeRequest(dbreader::Request::Fetch, m_number)));
    }

    void ReadBatch(dbreader::MessageReader &in)
    {
        for (;;) {
            quint8 mark = 0;
            in >> mark;
            if (mark == dbreader::BatchEnd)
                break;
            if (mark != dbreader::RecordFollows || !in.ok())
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
        if (!in.ok())
            m_connection->Garbled();
    }

    std::shared_ptr<ReaderConnection> m_connection;
    quint32 m_number;
    QList<Record> m_records;
    qsizetype m_position = 0;
    dbreader::Tail m_tail = dbreader::Tail::Ended;
    std::optional<OrvError> m_failure;
    std::deque<quint64> m_ahead;  // the requests for the next batches, already sent
};

class ReaderDatabase final : public Database
{
public:
    explicit ReaderDatabase(std::shared_ptr<ReaderConnection> connection) : m_connection(std::move(connection)) {}

    QStringList TableNames() override
    {
        dbreader::MessageReader in(m_connection->Call(dbreader::MakeRequest(dbreader::Request::TableNames)));
        QStringList names;
        in >> names;
        if (!in.ok())
            m_connection->Garbled();
        return names;
    }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        dbreader::MessageReader in(m_connection->Call(dbreader::MakeRequest(dbreader::Request::OpenRecordset, name)));
        quint32 number = 0;
        QStringList fields;
        in >> number >> fields;
        if (!in.ok())
            m_connection->Garbled();
        return std::make_unique<ReaderRecordset>(m_connection, number, std::move(fields), in);
    }

private:
    std::shared_ptr<ReaderConnection> m_connection;
};

// What names one database for the readers kept: its kind and name (an Access file opens with
// "Access;" and without a connect text alike).
QString DatabaseKey(const QString &name, const QString &connect)
{
    return (connect.isEmpty() ? QStringLiteral("Access;") : connect) + u'\n' + name;
}

FileStamp StampOf(const QString &name)
{
    const QFileInfo file(name);
    if (!file.isFile())
        return {};
    return {file.lastModified(), file.size()};
}

} // namespace

DatabaseReaders::DatabaseReaders(QWidget *window) : m_state(std::make_unique<State>())
{
    m_state->window = window;
    m_state->outer = ReadersInForce();
    ReadersInForce() = m_state.get();
    // The file's reader takes a moment to start: it starts while the user chooses the file.
    if (!InstalledOpener())
        m_state->spare = StartReader();
}

DatabaseReaders::~DatabaseReaders()
{
    if (ReadersInForce() == m_state.get())
        ReadersInForce() = m_state->outer;
    if (m_state->spare)
        StopReader(m_state->spare.get());
}

void SetDatabaseOpener(DatabaseOpener opener)
{
    InstalledOpener() = std::move(opener);
}

void SetDatabaseReaderSettings(const DatabaseReaderSettings &settings)
{
    ReaderSettings() = settings;
}

QString MessageWithReason(const QString &message, const OrvError &error)
{
    return error.message().isEmpty() ? message : message + u'\n' + error.message();
}

std::unique_ptr<Database> OpenDatabase(const QString &name, const QString &connect)
{
    if (InstalledOpener())
        return InstalledOpener()(name, connect);
    DatabaseReaders::State *readers = ReadersInForce();
    const QString key = DatabaseKey(name, connect);
    const FileStamp stamp = StampOf(name);
    if (readers && readers->kept && readers->kept->Usable() && readers->kept->Running() && readers->keptKey == key
        && readers->keptStamp == stamp)
        return std::make_unique<ReaderDatabase>(readers->kept);
    auto connection = std::make_shared<ReaderConnection>(name);
    connection->Call(dbreader::MakeRequest(dbreader::Request::Open, name, connect));
    if (readers) {
        readers->kept = connection;
        readers->keptKey = key;
        readers->keptStamp = stamp;
    }
    return std::make_unique<ReaderDatabase>(std::move(connection));
}

} // namespace orv
