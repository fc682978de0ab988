/*
 * Carries out the macro statements that ask the user or produce text. Each Do* function reads its
 * parameters by name through StatementParam, so "%%" references resolve. It fills in defaults for
 * missing parameters, calls the prompts or formatting helpers, and returns text for the
 * interpreter to collect. Failures show a message and return "". DoMacroInsert dispatches on its
 * type, and "file" goes through InsertFileStatement to ReadMacroInsertFile.
 */
#include "automation/MacroStatements.h"

#include "automation/MacroLanguage.h"
#include "core/AnsiText.h"
#include "core/CharSetCodecs.h"
#include "core/DateFormat.h"
#include "core/Numbers.h"
#include "core/PrintFormat.h"
#include "core/SharedState.h"
#include "editor/InsertTextFile.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

#include <QDateTime>
#include <QDir>

#include <limits>

namespace orv {

namespace {

const QString kStatementBoxTitle = QStringLiteral("Orvanta");
const QString kStatementDefaultPrompt = QStringLiteral("Orvanta Makro");

// A box or dialog asked for without a caption shows the program's name.
QString StatementCaption(const QString &title)
{
    return title.isEmpty() ? kStatementBoxTitle : title;
}

// Parameter names are matched without regard to case, so "filename" also finds "FileName" in the
// statement.
QString StatementParam(const QString &statement, const char *name)
{
    return GetMacroParam(statement, QString::fromLatin1(name));
}

QString PromptOrDefault(const QString &prompt)
{
    return prompt.isEmpty() ? kStatementDefaultPrompt : prompt;
}

// The name of a message box's answer, as macros compare it.
QString MsgBoxAnswerName(int answer)
{
    // Any other answer code gives "", which matches none of the names a macro compares against.
    switch (answer) {
    case MsgBox::Ok:
        return QStringLiteral("Ok");
    case MsgBox::Cancel:
        return QStringLiteral("Cancel");
    case MsgBox::Abort:
        return QStringLiteral("Abort");
    case MsgBox::Retry:
        return QStringLiteral("Retry");
    case MsgBox::Ignore:
        return QStringLiteral("Ignore");
    case MsgBox::Yes:
        return QStringLiteral("Yes");
    case MsgBox::No:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

QString InsertFileStatement(const QString &statement)
{
    const QString fileType = StatementParam(statement, "filetype");
    const QString fileName = StatementParam(statement, "filename");
    QString charSet = StatementParam(statement, "charset");
    // A missing charset is only a warning: the file is read as win1250 and the statement goes on.
    if (charSet.isEmpty()) {
        charSet = QStringLiteral("win1250");
        Prompts().MessageBox(QStringLiteral("Nie zdefiniowany parametr CHARSET"), MsgBox::OkOnly,
                             QStringLiteral("Ostrzeżenie Makro! {INSERT}"));
    }
    // FILENAME is checked before FILETYPE, so with both missing only FILENAME is reported, in a
    // single message.
    const QString missing = fileName.isEmpty() ? QStringLiteral("FILENAME")
                            : fileType.isEmpty() ? QStringLiteral("FILETYPE")
                                                 : QString();
    if (!missing.isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Nie zdefiniowany parametr ") + missing, MsgBox::OkOnly,
                             QStringLiteral("Błąd Makro! {INSERT}"));
        return QString();
    }
    const QString kind = fileType.toLower();
    // Compared in lower case, so "HTML" works too; both kinds are read the same way, and any other
    // file type gives "" without a message.
    if (kind == u"text" || kind == u"html")
        return ReadMacroInsertFile(fileName, charSet);
    return QString();
}

} // namespace

QString DoMacroFileDialog(const QString &statement, MacroFileDialogMode mode)
{
    const bool open = mode == MacroFileDialogMode::Open;
    FileRequest request;
    request.folder = StatementParam(statement, "initdir");
    request.title = StatementParam(statement, "title");
    request.fileName = StatementParam(statement, "filename");
    request.filter = StatementParam(statement, "filter");
    if (request.title.isEmpty())
        request.title = open ? QStringLiteral("Otwórz") : QStringLiteral("Zapisz");
    // With no filter given, the dialog offers every file.
    if (request.filter.isEmpty())
        request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
    return open ? Prompts().OpenFileName(request) : Prompts().SaveFileName(request);
}

QString DoMacroInputBox(const QString &statement)
{
    const QString prompt = PromptOrDefault(StatementParam(statement, "prompt"));
    const QString title = StatementParam(statement, "title");
    const QString value = StatementParam(statement, "value");
    // A cancelled box gives no value and turns into "", the same as an empty typed text, so a
    // macro cannot tell the two apart.
    return Prompts().InputBox(prompt, StatementCaption(title), value).value_or(QString());
}

QString DoMacroMsgBox(const QString &statement)
{
    const QString prompt = PromptOrDefault(StatementParam(statement, "prompt"));
    const QString title = StatementParam(statement, "title");
    // A style text that does not begin with a number counts as 0; a fractional one rounds half to
    // even, e.g. "3.5" gives 4 and "2.5" gives 2.
    const qint64 style = RoundHalfEven(Val(StatementParam(statement, "style")));
    // Checked before the narrowing cast: e.g. "1e12" abandons the statement without showing any
    // box.
    if (style < std::numeric_limits<int>::min() || style > std::numeric_limits<int>::max())
        return QString();
    return MsgBoxAnswerName(Prompts().MessageBox(prompt, static_cast<int>(style), StatementCaption(title)));
}

QString DoMacroInsert(const QString &statement)
{
    const QString type = StatementParam(statement, "type");
    if (type.isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Wymagany parametr TYPE"), MsgBox::OkOnly,
                             QStringLiteral("Błąd makro! {INSERT}"));
        return QString();
    }
    const QString kind = type.toLower();
    // Type names are compared in lower case, so "DocName" works; without an active editor window
    // the result is "".
    if (kind == u"docname")
        return CurEditor ? CurEditor->Caption() : QString();
    if (kind == u"macroname")
        return Macro().MacroName;
    if (kind == u"currentdate" || kind == u"currenttime") {
        const bool date = kind == u"currentdate";
        QString format = StatementParam(statement, "format");
        // The default patterns are used only when no format is given.
        if (format.isEmpty())
            format = date ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("hh:mm:ss");
        return FormatDateTime(QDateTime::currentDateTime(), format, date ? DefaultKind::Date : DefaultKind::Time);
    }
    if (kind == u"file")
        return InsertFileStatement(statement);
    // An unknown type is reported upper-cased under the program's name, and nothing is inserted.
    Prompts().MessageBox(QStringLiteral("Nieznany typ ") + type.toUpper(), MsgBox::OkOnly, kStatementBoxTitle);
    return QString();
}

QString ReadMacroInsertFile(const QString &fileName, const QString &charSet)
{
    // A relative name is found where the program is: in its current folder.
    const QString path = QDir(CurrentFolder()).filePath(fileName);
    // An unreadable file gives empty bytes, so the block is still framed, with empty content.
    const QByteArray bytes = ReadFileBytes(path).value_or(QByteArray());
    // The set name is compared in lower case, so "WIN1250" is also decoded directly; any other
    // name goes to ConvertCharSet.
    const QString contents = charSet.toLower() == u"win1250" ? DecodeCp1250(bytes) : ConvertCharSet(bytes, charSet);
    return TextFileBlock(fileName, contents);
}

QString DoMacroPrint(const QString &statement)
{
    // A missing text or format parameter is passed on as "".
    return FormatForPrint(StatementParam(statement, "text"), StatementParam(statement, "format"));
}

} // namespace orv
