#pragma once

#include <QString>

namespace orv {

// Where the program keeps its files on Linux. All folders are returned with a final "/".

// The configuration folder that holds Orvanta.ini and the registry stand-in:
// $ORVANTA_WINDIR, else ~/.config/orvanta. Created when missing.
QString ConfigDir();

// The user's program folder (what the program calls ProgramDir): $ORVANTA_PROGRAMDIR,
// else ~/.local/share/orvanta. Created when missing; SeedProgramDir fills it.
QString UserProgramDir();

// The program folder as shipped: $ORVANTA_DATADIR, else share/orvanta beside the installed
// executable, else the source tree's data/ folder (a build tree).
QString ShippedDataDir();

// Copies every file of the shipped folder that the user's program folder lacks; files already
// there are never overwritten. The shipped SLOWNIKI (the main dictionaries, read in place) is
// left out. Returns the number of files copied.
int SeedProgramDir(const QString &shippedDir, const QString &programDir);

// Makes the folder (its parent must exist). False when it cannot be made; *reason then gets
// the system's reason.
bool MakeFolder(const QString &path, QString *reason = nullptr);

// The user's private temporary folder: $TMPDIR (else /tmp) + "/orvanta-<uid>", mode 0700.
// When that name is taken by something we do not own, a fresh private folder is made instead.
QString PrivateTempDir();

} // namespace orv
