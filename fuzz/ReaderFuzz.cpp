// Fuzzing of the database readers as they run in the reader program: the bytes become a file of
// the kind named by ORV_FUZZ_KIND (access, excel, paradox, dbase; dbase-memo: a table and its memo
// file, the table's length in the first two bytes, little-endian), and the reader's service
// answers the requests an import makes of it: open, table names, and every record of every table.
// A crash inside libmdb, pxlib or shapelib is what the reader process contains (the editor gets an
// error); one in our own code is a fault to mend. The backend's module is the one the build made,
// loaded before the first input so that its paths count from the start.

#include "database/common/ReaderProtocol.h"
#include "database/reader/Backends.h"
#include "database/reader/ReaderService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

using namespace orv::dbreader;

struct Kind
{
    QString connect;
    QString fileName;
    bool folder;
    bool withMemo = false;  // the input is a table and its memo file
};

const Kind &FuzzKind()
{
    static const Kind kind = [] {
        const QByteArray name = qgetenv("ORV_FUZZ_KIND");
        if (name == "excel")
            return Kind{QStringLiteral("Excel 5.0;"), QStringLiteral("f.xls"), false};
        if (name == "paradox")
            return Kind{QStringLiteral("Paradox 4.x;"), QStringLiteral("f.db"), true};
        if (name == "dbase")
            return Kind{QStringLiteral("FoxPro 3.0;"), QStringLiteral("f.dbf"), true};
        if (name == "dbase-memo")
            return Kind{QStringLiteral("FoxPro 3.0;"), QStringLiteral("f.dbf"), true, true};
        return Kind{QStringLiteral("Access;"), QStringLiteral("f.mdb"), false};
    }();
    return kind;
}

const QString &ScratchFolder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/orv-fuzz-%1").arg(getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// True when the answer `rest` streams is not an error; `rest` then stands after its status.
bool Ok(MessageReader &rest)
{
    quint8 status = 1;
    rest >> status;
    return status == ReaderAnswerOk;
}

// Skips the records of a batch; true when the table has more.
bool SkipBatch(MessageReader &in, qsizetype fields)
{
    for (;;) {
        quint8 mark = 0;
        in >> mark;
        if (mark != RecordFollows)
            break;
        for (qsizetype i = 0; i < fields; ++i) {
            quint8 cell = 0;
            in >> cell;
            if (cell == CellError) {
                (void)ReadError(in);
            } else {
                orv::FieldValue value;
                if (!ReadValue(in, value))
                    abort();  // the reader wrote what the editor cannot read
            }
        }
    }
    quint8 tail = 0;
    in >> tail;
    if (!in.ok())
        abort();
    return static_cast<Tail>(tail) == Tail::More;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    orv::SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    try {
        orv::LoadBackend(FuzzKind().connect);
    } catch (const orv::OrvError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Kind &kind = FuzzKind();
    const QString path = ScratchFolder() + u'/' + kind.fileName;
    const auto write = [](const QString &to, const uint8_t *bytes, size_t count) {
        QFile file(to);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(bytes), static_cast<qint64>(count));
    };
    if (kind.withMemo) {
        // The memo file under both names a table looks for, a dBase one's and a FoxPro one's.
        const size_t table = size < 2 ? 0 : qMin<size_t>(size - 2, data[0] | data[1] << 8);
        write(path, data + qMin<size_t>(size, 2), table);
        const size_t memoAt = qMin<size_t>(size, 2 + table);
        write(ScratchFolder() + QStringLiteral("/f.dbt"), data + memoAt, size - memoAt);
        write(ScratchFolder() + QStringLiteral("/f.fpt"), data + memoAt, size - memoAt);
    } else {
        write(path, data, size);
    }
    ReaderService service;
    const QByteArray opened = service.Answer(MakeRequest(Request::Open, kind.folder ? ScratchFolder() : path, kind.connect));
    MessageReader openedIn(opened);
    if (!Ok(openedIn))
        return 0;
    QStringList tables{kind.fileName};
    if (!kind.folder) {
        const QByteArray names = service.Answer(MakeRequest(Request::TableNames));
        MessageReader in(names);
        if (!Ok(in))
            return 0;
        in >> tables;
    }
    for (const QString &table : tables) {
        const QByteArray answer = service.Answer(MakeRequest(Request::OpenRecordset, table));
        MessageReader in(answer);
        if (!Ok(in))
            continue;
        quint32 number = 0;
        QStringList fields;
        in >> number >> fields;
        bool more = SkipBatch(in, fields.size());
        while (more) {
            const QByteArray batch = service.Answer(MakeRequest(Request::Fetch, number));
            MessageReader batchIn(batch);
            if (!Ok(batchIn))
                break;
            more = SkipBatch(batchIn, fields.size());
        }
        service.Answer(MakeRequest(Request::CloseRecordset, number));
    }
    return 0;
}
