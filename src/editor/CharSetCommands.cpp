#include "editor/CharSetCommands.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/CharSetDialogs.h"
#include "editor/Documents.h"
#include "editor/InsertTextFile.h"
#include "editor/MainWindowServices.h"
#include "editor/MetaTagsEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QAction>

namespace orv {

namespace {

CharSetChecks Only(bool CharSetChecks::*mark)
{
    CharSetChecks marks;
    marks.*mark = true;
    return marks;
}

} // namespace

void DeclareDocumentCharSet(const QString &name, const CharSetChecks &marks)
{
    TEditor *editor = CurEditor.data();
    if (!editor)
        return;
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"), QStringLiteral("text/html;CHARSET=") + name);
    editor->CharSetMarks = marks;
    ApplyWindowMenuState(*editor);
}

void mn_iso88592_Click()
{
    DeclareDocumentCharSet(QStringLiteral("ISO-8859-2"), Only(&CharSetChecks::Iso88592));
}

void mn_win1250_Click()
{
    DeclareDocumentCharSet(QStringLiteral("Windows-1250"), Only(&CharSetChecks::Win1250));
}

void mn_ascii_Click()
{
    DeclareDocumentCharSet(QStringLiteral("ASCII"), Only(&CharSetChecks::Ascii));
}

void mn_unicode_Click()
{
    DeclareDocumentCharSet(QStringLiteral("UTF-8"), Only(&CharSetChecks::Unicode));
}

void mn_plcharinne_Click()
{
    if (!CurEditor)
        return;
    {
        SelectCharSet dialog(PromptParent());
        FormRegistry::RegisterForm(&dialog);
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallCharSetCommands(CommandRegistry &commands)
{
    // A check item chosen without an editor window has no mark to change: it takes its mark
    // back.
    auto declaring = [](void (*command)()) {
        return [command](QAction *item) {
            if (!CurEditor) {
                item->setChecked(!item->isChecked());
                return;
            }
            command();
        };
    };
    commands.SetMenuHandler(QStringLiteral("xmn_iso88592"), declaring(mn_iso88592_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_win1250"), declaring(mn_win1250_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_ascii"), declaring(mn_ascii_Click));
    commands.SetMenuHandler(QStringLiteral("mn_unicode"), declaring(mn_unicode_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_plcharinne"), declaring(mn_plcharinne_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_inserttextfile"), [](QAction *) { mn_inserttextfile_Click(); });
}

} // namespace orv
