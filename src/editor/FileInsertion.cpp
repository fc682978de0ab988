#include "editor/FileInsertion.h"

#include "platform/Port.h"

namespace orv {

void EmbedInserter::InsertEmbed(const QString &, const QString &) {}
void ProgramFileInserter::InsertTableFile(const QString &) {}
void ProgramFileInserter::InsertListFile(const QString &) {}
QString ProgramFileInserter::InsertJavaScriptList(const QString &)
{
    return {};
}
void FastInsertCounter::AddToFastInsertList(const QString &) {}

EmbedInserter &EmbedInserterInForce()
{
    return Port<EmbedInserter>::InForce();
}

void SetEmbedInserter(EmbedInserter *inserter)
{
    Port<EmbedInserter>::Install(inserter);
}

ProgramFileInserter &ProgramFileInserterInForce()
{
    return Port<ProgramFileInserter>::InForce();
}

void SetProgramFileInserter(ProgramFileInserter *inserter)
{
    Port<ProgramFileInserter>::Install(inserter);
}

FastInsertCounter &FastInsertCounterInForce()
{
    return Port<FastInsertCounter>::InForce();
}

void SetFastInsertCounter(FastInsertCounter *counter)
{
    Port<FastInsertCounter>::Install(counter);
}

// Built by the insertion itself; declared here so callers can be written against it.
void InsertFileByKind(const QString &, FileInsertOrigin) {}

} // namespace orv
