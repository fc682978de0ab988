#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace orv::dbreader {

class ReaderService;

// How the reader program works for the editor, as the editor's arguments set it.
struct LoopSettings
{
    // The editor stops a reader that says nothing for this long ("--time-ms"), or that works
    // for none of it; a request may also take this much CPU time beyond what its file's size
    // allows, and a reader that takes more is looping in a library on a damaged file.
    int timeMsecs = 5000;
    // Whether the reader says it is alive while it works (a test's reader plays one that hangs).
    bool beats = true;
};

// The settings of the program's arguments; unknown arguments are left to the caller.
LoopSettings LoopSettingsFromArguments(const QStringList &arguments);

// The limits of the process (its memory, no core file, gone with the editor) and the handlers
// that tell the editor why the process ends when a library crashes in it.
void PrepareReaderProcess();

// Answers the requests of the standard input until it ends, on a descriptor of its own (what
// the libraries print on the standard output goes to the standard error). While a request is
// answered a thread tells the editor that the reader is alive and how much CPU time it has
// worked, and gives up for it with the reason when the request has taken more CPU time than its
// file can need. `beforeAnswer` runs before each answer, as part of it. Returns the program's
// exit code.
int ServeRequests(ReaderService &service, const LoopSettings &settings,
                  const std::function<void(const QByteArray &request)> &beforeAnswer = {});

} // namespace orv::dbreader
