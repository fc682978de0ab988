#include "editor/FileInsertion.h"

#include "core/PathUtils.h"
#include "core/PictureFiles.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/InsertTextFile.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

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

namespace {

// Asks whether to insert a table, list or script list; only an explicit No declines.
bool ConfirmProgramFile(const QString &question, const QString &name)
{
    const int answer =
        Prompts().MessageBox(question + name, MsgBox::YesNo | MsgBox::Question, QStringLiteral("Wstaw plik"));
    return answer != MsgBox::No;
}

// The file as the questions name it. A drop and the file manager name the path as written into
// the document, without its extension, so a file in a subfolder is named with that subfolder;
// the fast-insert list names the file as its entry shows it, a table with its extension.
QString QuestionName(const QString &fullPath, const QString &rel, FileInsertOrigin origin, const QString &kind)
{
    if (origin != FileInsertOrigin::FastInsertList)
        return RemoveFileExt(rel);
    const QString name = GetFileName(fullPath);
    return kind == u"tbl" ? name : RemoveFileExt(name);
}

// Text that the services built goes in at the caret; nothing built (a cancelled question, a
// file that could not be read) leaves the document and the repeat command alone.
void InsertBuilt(const QString &text)
{
    if (!text.isEmpty())
        InsertTag(text, QString());
}

} // namespace

void InsertFileByKind(const QString &fullPath, FileInsertOrigin origin)
{
    if (!CurEditor || !CurText)
        return;
    // Counted before anything is asked: a file the user then declines has still been used.
    if (origin != FileInsertOrigin::FastInsertList)
        FastInsertCounterInForce().AddToFastInsertList(fullPath);

    QString rel = MakeRelativePath(fullPath);
    // The readers look for the file in the folder they are given, under its own name: the
    // file's real folder finds it wherever it lies, also below or outside the document's folder.
    const QString folder = WithSlash(GetFileDir(fullPath));
    const QString kind = GetFileExt(fullPath).toLower();
    const QString asked = QuestionName(fullPath, rel, origin, kind);

    if (kind == u"gif") {
        InsertTag(InsertGifImage(rel, folder), QString());
    } else if (kind == u"jpg") {
        InsertTag(InsertJpegImage(rel, folder), QString());
    } else if (kind == u"mid") {
        EmbedInserterInForce().InsertEmbed(rel, folder);
    } else if (kind == u"txt" || (kind == u"me" && origin != FileInsertOrigin::Drop)) {
        InsertBuilt(InsertTextFile(rel, folder));
    } else if (kind == u"tbl") {
        if (ConfirmProgramFile(QStringLiteral("Wstawić tabelę "), asked))
            ProgramFileInserterInForce().InsertTableFile(fullPath);
    } else if (kind == u"lis") {
        if (ConfirmProgramFile(QStringLiteral("Wstawić listę "), asked))
            ProgramFileInserterInForce().InsertListFile(fullPath);
    } else if (kind == u"jsl") {
        if (ConfirmProgramFile(QStringLiteral("Wstawić skrypt javy (lista) "), asked))
            InsertBuilt(ProgramFileInserterInForce().InsertJavaScriptList(fullPath));
    } else {
        InsertTag(InsertLinkToFile(rel, folder), QStringLiteral("</A>"));
    }
}

} // namespace orv
