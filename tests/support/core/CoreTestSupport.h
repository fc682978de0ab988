#pragma once

// Test support that needs the core library: a program folder for a test, and refused files.

#include "TestSupport.h"
#include "core/FileFaults.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <optional>
#include <utility>

namespace orvtest {

// The program's own "ANSI" bytes (Windows-1250) of UTF-8 text.
QByteArray Ansi(const char *utf8);

// The shipped Orvanta.ini, as it stands in data/.
inline const QString ShippedIni = QStringLiteral(ORV_SOURCE_DATA_DIR "/Orvanta.ini");

// Makes the folder the program folder (orv::ProgramDir), holding the shipped files a test reads:
// `shipped` names them as they stand in data/ ("Listy/HREF.lst", "CharSets.Def"), and a folder
// ("OBJEKTY") brings all it holds. The shipped folders are always there, as they are in a user's
// program folder; what a test does not name is missing. A file the folder holds already is kept,
// as the first start keeps it.
void UseAsProgramDir(const TempFolder &folder, const QStringList &shipped);

// Files that the system refuses to read or write while the object lives, with the reason the
// program gives for `error` (as a file opened or created there reports it), and writes that
// fail part-way (a full disk). A file mode cannot stand in for this: the superuser, who runs
// the tests in CI, may read and write any file; nor can a disk be filled on demand.
class RefusedFiles final : public orv::FileFaults
{
public:
    RefusedFiles();
    ~RefusedFiles() override;
    RefusedFiles(const RefusedFiles &) = delete;
    RefusedFiles &operator=(const RefusedFiles &) = delete;

    void RefuseReading(const QString &path, int error = EACCES);
    void RefuseWriting(const QString &path, int error = EACCES);
    // No file can be created or replaced directly in `folder`, as in a read-only folder.
    void RefuseWritingIn(const QString &folder, int error = EACCES);
    // Writing the bytes of `path` fails with `error` once its temporary file is made, as it
    // does on a full disk.
    void FailWriting(const QString &path, int error = ENOSPC);
    // How many times the bytes of `path` were written (each write one replacement of the file),
    // failed writes included.
    int Writes(const QString &path) const { return m_writes.value(QDir::cleanPath(path)); }

    std::optional<QString> Refusal(orv::FileUse use, const QString &path) override;
    int WriteFailure(const QString &path) override;

private:
    struct Rule
    {
        orv::FileUse use;
        QString path;   // a file, or a folder for every file directly in it
        bool folder;
        int error;
    };
    QList<Rule> m_rules;
    QList<std::pair<QString, int>> m_failures;   // path, error
    QHash<QString, int> m_writes;
    orv::FileFaults *m_previous;
};

} // namespace orvtest
