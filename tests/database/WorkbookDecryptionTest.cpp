// Workbooks encrypted under the format's built-in password, which spreadsheet programs open
// without asking for one: LibreOffice saves a workbook whose structure is protected so (standard
// RC4), POI a workbook given that password (RC4 CryptoAPI). They are read as Debian's xlrd reads
// them once Debian's msoffcrypto-tool has decrypted them; a FILEPASS record that is damaged, or
// names a password or a kind of encryption other than those, leaves the workbook refused as one
// with a password, never read as other values. (A workbook under a password of its own, and the
// FILEPASS records of Excel 95 and 4.0, are refused in WorkbookHabitsTest.)

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "Oracles.h"
#include "SourceReading.h"
#include "WorkbookReadings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using orvtest::BiffLe16;
using orvtest::BiffLe32;

// The workbooks of tests/database/data/default-password/, made by fixtures/writers/make-all.
QFileInfoList DefaultPasswordWorkbooks()
{
    return QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/default-password")).entryInfoList(QDir::Files, QDir::Name);
}

// The workbook at `path` decrypted under the built-in password by msoffcrypto-tool, written to
// `target` (its FILEPASS record blanked, as xlrd would otherwise refuse it).
void DecryptWithMsoffcrypto(const QString &path, const QString &target)
{
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, msoffcrypto\n"
                                     "with open(sys.argv[1], 'rb') as source, open(sys.argv[2], 'wb') as target:\n"
                                     "    office = msoffcrypto.OfficeFile(source)\n"
                                     "    office.load_key(password='VelvetSweatshop')\n"
                                     "    office.decrypt(target)\n"),
                      path, target});
}

TEST(WorkbookDecryptionTest, WorkbooksUnderTheBuiltInPasswordReadAsXlrdReadsThemDecrypted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QFileInfoList files = DefaultPasswordWorkbooks();
    ASSERT_EQ(files.size(), 3);
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QString path = file.filePath();
        // Encrypted indeed: xlrd alone refuses it.
        EXPECT_FALSE(XlrdReads(path));
        const QString decrypted = dir.filePath(file.fileName());
        DecryptWithMsoffcrypto(path, decrypted);
        QStringList names;
        for (const QJsonValue &sheet : XlrdSheets(decrypted))
            names.append(sheet.toObject()[QLatin1String("name")].toString());
        EXPECT_EQ(names, QStringList({QStringLiteral("Dane"), QStringLiteral("Łąka")}));
        try {
            ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), names, decrypted);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
}

// A workbook stream with its FILEPASS record: where the record starts, and its data.
struct EncryptedStream
{
    QString name;
    QByteArray bytes;
    qsizetype filePassAt = -1;

    QByteArray FilePassData() const
    {
        return bytes.mid(filePassAt + 4, qFromLittleEndian<quint16>(bytes.constData() + filePassAt + 2));
    }
    // The stream with the FILEPASS record's data replaced by `data`, its length with them.
    QByteArray WithFilePassData(const QByteArray &data) const
    {
        const qsizetype end = filePassAt + 4 + FilePassData().size();
        return bytes.left(filePassAt) + BiffLe16(0x002F) + BiffLe16(int(data.size())) + data + bytes.mid(end);
    }
    bool CryptoApi() const { return qFromLittleEndian<quint16>(bytes.constData() + filePassAt + 6) != 1; }
};

QList<EncryptedStream> EncryptedStreams()
{
    QList<EncryptedStream> streams;
    for (const QFileInfo &file : DefaultPasswordWorkbooks()) {
        EncryptedStream stream{file.fileName(), WorkbookStreamOf(file.filePath())};
        for (qsizetype at = 0; at + 4 <= stream.bytes.size();
             at += 4 + qFromLittleEndian<quint16>(stream.bytes.constData() + at + 2)) {
            if (qFromLittleEndian<quint16>(stream.bytes.constData() + at) == 0x002F) {
                stream.filePassAt = at;
                break;
            }
        }
        streams.append(stream);
    }
    return streams;
}

// Reads copies of workbook streams, each written as a bare stream, in this process, with the
// workbook module the build made.
class StreamCopies
{
public:
    StreamCopies()
    {
        EXPECT_TRUE(m_dir.isValid());
        SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    }

    QString Write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("kopia%1.xls").arg(m_count++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    orvtest::ReadingOutcome Read(const QString &path)
    {
        return orvtest::OutcomeOf([&] { return ReadingOf(*OpenDatabaseInProcess(path, QStringLiteral("Excel 5.0;"))); });
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

QString ProtectedMessage(const QString &path)
{
    return QStringLiteral("Skoroszyt %1 jest chroniony hasłem").arg(path);
}

// One change of a FILEPASS record's data, for the kinds of encryption it applies to.
struct FilePassChange
{
    const char *what;
    bool standard;
    bool cryptoApi;
    std::function<void(QByteArray &)> change;
};

void Put32(QByteArray &data, qsizetype at, quint32 value)
{
    data.replace(at, 4, BiffLe32(value));
}

// Where the verifier of a CryptoAPI record starts: after its header, whose size it gives.
qsizetype VerifierAt(const QByteArray &data)
{
    return 14 + qFromLittleEndian<quint32>(data.constData() + 10);
}

// Each names what the built-in password cannot open: another kind of encryption, sizes or
// algorithms out of their range, or a verifier, a salt or a key that the password's key does not
// fit.
const FilePassChange FilePassChanges[] = {
    {"XOR obfuscation", true, true, [](QByteArray &d) { d.replace(0, 2, BiffLe16(0)); }},
    {"an unknown kind of encryption", true, true, [](QByteArray &d) { d.replace(0, 2, BiffLe16(2)); }},
    {"standard RC4 as CryptoAPI", true, false, [](QByteArray &d) { d.replace(2, 4, BiffLe16(2) + BiffLe16(2)); }},
    {"standard RC4 of version 1.2", true, false, [](QByteArray &d) { d.replace(2, 4, BiffLe16(1) + BiffLe16(2)); }},
    {"CryptoAPI as standard RC4", false, true, [](QByteArray &d) { d.replace(2, 4, BiffLe16(1) + BiffLe16(1)); }},
    {"CryptoAPI of version 5.2", false, true, [](QByteArray &d) { d.replace(2, 2, BiffLe16(5)); }},
    {"CryptoAPI of version 4.3", false, true, [](QByteArray &d) { d.replace(4, 2, BiffLe16(3)); }},
    {"a changed salt", true, false, [](QByteArray &d) { d[6] = char(d[6] ^ 0x01); }},
    {"a wrong verifier", true, false, [](QByteArray &d) { d[22] = char(d[22] ^ 0x01); }},
    {"a wrong verifier hash", true, false, [](QByteArray &d) { d[53] = char(d[53] ^ 0x80); }},
    {"a header shorter than its fields", false, true, [](QByteArray &d) { Put32(d, 10, 31); }},
    {"a header past the record", false, true, [](QByteArray &d) { Put32(d, 10, quint32(d.size() - 14 + 1)); }},
    {"a header of 4 GB", false, true, [](QByteArray &d) { Put32(d, 10, 0xFFFFFFFF); }},
    {"a header of 2 GB", false, true, [](QByteArray &d) { Put32(d, 10, 0x80000000); }},
    {"the AES cipher", false, true, [](QByteArray &d) { Put32(d, 22, 0x660E); }},
    {"the MD5 hash", false, true, [](QByteArray &d) { Put32(d, 26, 0x8003); }},
    {"a key of 32 bits", false, true, [](QByteArray &d) { Put32(d, 30, 32); }},
    {"a key of 136 bits", false, true, [](QByteArray &d) { Put32(d, 30, 136); }},
    {"a key of 44 bits", false, true, [](QByteArray &d) { Put32(d, 30, 44); }},
    {"a key of 4 GB", false, true, [](QByteArray &d) { Put32(d, 30, 0xFFFFFFFF); }},
    {"a key of another size", false, true,
     [](QByteArray &d) { Put32(d, 30, qFromLittleEndian<quint32>(d.constData() + 30) == 40 ? 128 : 40); }},
    {"a salt of 15 bytes", false, true, [](QByteArray &d) { Put32(d, VerifierAt(d), 15); }},
    {"a salt of 4 GB", false, true, [](QByteArray &d) { Put32(d, VerifierAt(d), 0xFFFFFFFF); }},
    {"a verifier hash of 16 bytes", false, true, [](QByteArray &d) { Put32(d, VerifierAt(d) + 36, 16); }},
    {"a verifier hash of 4 GB", false, true, [](QByteArray &d) { Put32(d, VerifierAt(d) + 36, 0xFFFFFFFF); }},
    {"a changed salt", false, true, [](QByteArray &d) { d[VerifierAt(d) + 4] = char(d[VerifierAt(d) + 4] ^ 0x01); }},
    {"a wrong verifier", false, true, [](QByteArray &d) { d[VerifierAt(d) + 20] = char(d[VerifierAt(d) + 20] ^ 0x01); }},
    {"a wrong verifier hash", false, true, [](QByteArray &d) { d[VerifierAt(d) + 59] = char(d[VerifierAt(d) + 59] ^ 0x80); }},
};

TEST(WorkbookDecryptionTest, AFilePassRecordTheBuiltInPasswordCannotOpenLeavesTheWorkbookProtected)
{
    StreamCopies copies;
    for (const EncryptedStream &stream : EncryptedStreams()) {
        SCOPED_TRACE(stream.name.toStdString());
        ASSERT_GE(stream.filePassAt, 0);
        // The sound stream reads, as a bare stream too.
        EXPECT_EQ(copies.Read(copies.Write(stream.bytes)).number, 0);
        for (const FilePassChange &change : FilePassChanges) {
            if (!(stream.CryptoApi() ? change.cryptoApi : change.standard))
                continue;
            SCOPED_TRACE(change.what);
            QByteArray data = stream.FilePassData();
            change.change(data);
            const QString path = copies.Write(stream.WithFilePassData(data));
            const orvtest::ReadingOutcome outcome = copies.Read(path);
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile);
            EXPECT_EQ(outcome.message, ProtectedMessage(path));
        }
    }
}

// Every byte of the FILEPASS record's data changed: the copy is refused as protected, or read as
// the sound workbook (a byte the decryption does not use, such as the name of the provider, may
// change). The record cut to every shorter length, the records after it moved up with it, and
// its length changed with the bytes in place, which the decryption meets before anything else.
TEST(WorkbookDecryptionTest, EveryChangeOrCutOfTheFilePassRecordIsRefusedOrReadAsTheSoundWorkbook)
{
    StreamCopies copies;
    for (const EncryptedStream &stream : EncryptedStreams()) {
        SCOPED_TRACE(stream.name.toStdString());
        ASSERT_GE(stream.filePassAt, 0);
        const orvtest::ReadingOutcome sound = copies.Read(copies.Write(stream.bytes));
        ASSERT_EQ(sound.number, 0) << sound.message.toStdString();
        const QByteArray data = stream.FilePassData();
        int readAsSound = 0;
        for (qsizetype at = 0; at < data.size(); ++at) {
            QByteArray changed = data;
            changed[at] = char(changed[at] ^ 0xFF);
            const QString path = copies.Write(stream.WithFilePassData(changed));
            const orvtest::ReadingOutcome outcome = copies.Read(path);
            if (outcome.number == 0) {
                EXPECT_EQ(outcome.lines, sound.lines) << "byte " << at;
                ++readAsSound;
            } else {
                EXPECT_EQ(outcome.message, ProtectedMessage(path)) << "byte " << at;
            }
        }
        // Only the CryptoAPI header's flags, provider and its name are not needed to decrypt.
        EXPECT_EQ(readAsSound > 0, stream.CryptoApi());
        // (Shorter than any encryption's record, 4 bytes, it is a record of a wrong length.)
        for (qsizetype length = 0; length < data.size(); ++length) {
            const QString path = copies.Write(stream.WithFilePassData(data.left(length)));
            const orvtest::ReadingOutcome outcome = copies.Read(path);
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile) << "cut to " << length;
            if (length < 4)
                EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("rekord 0x002F w części ogólnej skoroszytu ma złą długość (%1)").arg(length)))
                    << outcome.message.toStdString();
            else
                EXPECT_EQ(outcome.message, ProtectedMessage(path)) << "cut to " << length;
        }
        // A length changed in place: longer, the record takes in the head of the next one and
        // the decryption runs on out of step with the records; shorter, its data are cut.
        for (const int delta : {-2, -1, 1, 2, 4, 8}) {
            QByteArray bytes = stream.bytes;
            qToLittleEndian<quint16>(quint16(data.size() + delta), bytes.data() + stream.filePassAt + 2);
            const orvtest::ReadingOutcome outcome = copies.Read(copies.Write(bytes));
            EXPECT_EQ(outcome.number, DbNotThisKindOfFile) << "length changed by " << delta;
            EXPECT_TRUE(outcome.lines.isEmpty()) << "length changed by " << delta;
        }
    }
}

} // namespace
} // namespace orv
