/*
 * Describes the macro toolbar and the file chores behind its buttons. Macros live as <name>.mac
 * files in the MAKRO folder under ProgramDir, and SavedMacroPath builds such a path.
 * SavedMacroNames lists the saved macros. CreateNewMacro asks for a name through AskMacroName and
 * writes a new file holding only a line break. EditMacro opens a macro in the editor, and
 * RunMacroNamed hands one to RunMacro; both ignore an empty name.
 */
#include "automation/MacroToolbar.h"

#include "automation/MacroInterpreter.h"
#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

#include <QDir>

#include <optional>

namespace orv {

namespace {

const QString MacroExtension = QStringLiteral(".mac");

ToolbarButton MacroButton(const char *key, const char *description, const char *label, const char *hint = nullptr)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    button.Description = QString::fromUtf8(description);
    button.Label = QString::fromUtf8(label);
    // With a null hint, Hint keeps its default value.
    if (hint)
        button.Hint = QString::fromUtf8(hint);
    return button;
}

QString MacroFolder()
{
    // Joined directly onto ProgramDir, in the same way ReadMacroKeyFile builds the path of a key
    // file.
    return ProgramDir + QStringLiteral("MAKRO/");
}

} // namespace

const ToolbarData &MacroToolbar()
{
    static const ToolbarData toolbar = {
        MacroToolbarNumber, QString(), QString(),
        {
            MacroButton("run", "Uruchom makro", "Uruchom"),
            MacroButton("new", "Nowe makro", "Nowe"),
            MacroButton("open", "Edytuj makro", "Edytuj"),
            MacroButton("param", "Skróty klawiszowe", "Skróty"),
            ToolbarButton(),
            // The description keeps its old spelling: it is the name the button is known by.
            MacroButton("creator", "Kreator znacznikow", "Kreator", "Kreator znaczników"),
        }};
    return toolbar;
}

QString SavedMacroPath(const QString &name)
{
    // E.g. "test" gives ProgramDir + "MAKRO/test.mac"; the name is not checked here.
    return MacroFolder() + name + MacroExtension;
}

QStringList SavedMacroNames()
{
    return SavedFileNames(ProgramDir + QStringLiteral("MAKRO"), MacroExtension);
}

QString AskMacroName(const QString &prompt, const QString &title)
{
    QString offered;
    // Cancel or an empty answer gives ""; a rejected name is offered again in the box so it can be
    // corrected rather than retyped.
    for (;;) {
        const std::optional<QString> answer = Prompts().InputBox(prompt, title, offered);
        if (!answer || answer->isEmpty())
            return QString();
        if (CheckNameAllowed(*answer))
            return *answer;
        offered = *answer;
    }
}

bool WriteMacroFile(const QString &path, const QString &text)
{
    // Creates the folder when it is missing; the result is ignored, and a failure shows up in the
    // write that follows.
    QDir().mkpath(MacroFolder());
    QString error;
    if (WriteFileAtomic(path, EncodeCp1250WithReferences(text), &error))
        return true;
    // On failure the message shows the path and the writer's error text on a second line.
    ShowError(QStringLiteral("Nie można utworzyć pliku ") + path + QStringLiteral(" !") + NL + error);
    return false;
}

QString CreateNewMacro()
{
    const QString title = QStringLiteral("Makro");
    const QString name = AskMacroName(QStringLiteral("Podaj nazwę dla makra"), title);
    if (name.isEmpty())
        return QString();
    const QString path = SavedMacroPath(name);
    // An existing file is never overwritten: the name is refused with a message.
    if (FileExists(path)) {
        Prompts().MessageBox(QStringLiteral("Makro o podanej nazwie już istnieje !"), MsgBox::OkOnly, title);
        return QString();
    }
    // A new macro's file holds just NL; a failed write has already shown its error.
    if (!WriteMacroFile(path, NL))
        return QString();
    // The name is returned only when the file was written; cancel and every failure give "".
    return name;
}

void EditMacro(const QString &name)
{
    if (!name.isEmpty())
        OpenDocument(SavedMacroPath(name));
}

void RunMacroNamed(const QString &name)
{
    if (!name.isEmpty())
        RunMacro(name);
}

} // namespace orv
