/*
 * Turns a text file the user picks into a preformatted block in the active document. The menu
 * handler asks for the file, makes its folder current and hands name and folder to InsertTextFile.
 * InsertTextFile reads the bytes, asks through a modal dialog which character set they are in,
 * converts them to the editor's text and wraps them with TextFileBlock. The block then goes in
 * through InsertTag. The format dialog answers through the shared DialogValue.
 */
#include "editor/InsertTextFile.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/CharSetDialogs.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

namespace orv {

QString TextFileBlock(const QString &path, const QString &contents)
{
    return NL + QStringLiteral("<!-- wstawiony plik : ") + CommentBody(path) + QStringLiteral("-->") + NL + QStringLiteral("<PRE>") + NL
           + EscapeHtmlText(contents) + NL + NL + QStringLiteral("</PRE>") + NL + QStringLiteral("<!-- wstawiony plik -->");
}

QString AskForTextFileFormat(const QString &name, bool utf8File)
{
    // A sentinel: the dialog writes its choice into DialogValue, so a value still "*" afterwards
    // means the dialog closed without a choice.
    DialogValue = QStringLiteral("*");
    {
        // The scope ends the dialog before the focus goes back to the editor.
        TextFileFormatDialog dialog(name, utf8File, PromptParent());
        FormRegistry::RegisterForm(&dialog, name);
        dialog.exec();
    }
    ReturnToEditor();
    return DialogValue == u"*" ? QStringLiteral("cancel") : DialogValue;
}

QString InsertTextFile(const QString &fileName, const QString &folder)
{
    // Without a folder the name is found where the program is: in its current folder.
    const QString path = WithSlash(folder.isEmpty() ? CurrentFolder() : folder) + GetFileName(fileName);
    // Read first: the user is not asked about a file that cannot be inserted.
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !"));
        return QString();
    }
    const QString format = AskForTextFileFormat(path, IsMultiByteUtf8(*bytes));
    if (format == u"cancel")
        return QString();
    return TextFileBlock(path, ConvertCharSet(*bytes, format, QStringLiteral("Win1250")));
}

void mn_inserttextfile_Click()
{
    if (!CurEditor)
        return;
    FileRequest request;
    request.title = QStringLiteral("Wstaw plik tekstowy");
    request.folder = CurrentFolder();
    request.filter = QStringLiteral("Pliki tekstowe (*.TXT)|*.txt|Wszustkie pliki (*.*)|*.*|");
    const QString chosen = Prompts().OpenFileName(request);
    // A path without a file name, such as one ending in a folder, is dropped here.
    if (chosen.isEmpty() || GetFileName(chosen).isEmpty())
        return;
    const QString folder = WithSlash(GetFileDir(chosen));
    SetCurrentFolder(folder);
    const QString block = InsertTextFile(chosen, folder);
    if (!block.isEmpty())
        InsertTag(block, QString());
}

} // namespace orv
