#include "spellcheck/SpellcheckCommands.h"

#include "core/Commands.h"
#include "core/PathUtils.h"
#include "spellcheck/SpellingControl.h"
#include "spellcheck/SpellingHost.h"

#include <QPointer>

namespace orv {

namespace spelling_commands {

struct MainSpellingControl
{
    QPointer<QObject> object;
    OrvDicControl *control = nullptr;
    QPointer<SpellingHost> host;
    QString error;
};

MainSpellingControl &MainControl()
{
    static MainSpellingControl control;
    return control;
}

} // namespace spelling_commands

void SetSpellcheckCommands(CommandRegistry &commands, SpellingHost *host)
{
    if (!host) {
        commands.SetMenuHandler(QStringLiteral("xmn_checkspeeling"), CommandRegistry::MenuHandler());
        commands.SetButtonCommand(QStringLiteral("spelling"), CommandRegistry::Command());
        return;
    }
    const QPointer<SpellingHost> guarded = host;
    const auto check = [guarded] {
        if (guarded)
            guarded->mn_checkspeeling_Click();
    };
    commands.SetMenuHandler(QStringLiteral("xmn_checkspeeling"), [check](QAction *) { check(); });
    commands.SetButtonCommand(QStringLiteral("spelling"), check);
}

void InstallSpellcheckCommands(CommandRegistry &commands, QObject &frame)
{
    spelling_commands::MainSpellingControl &main = spelling_commands::MainControl();
    main = spelling_commands::MainSpellingControl();
    SetSpellcheckCommands(commands, nullptr);
    // Made before the control, the host goes before it when the window closes: the library
    // then simply stays loaded to the end.
    auto *host = new OrvDicHost(Registry::DefaultPath(), &frame);
    if (!host->EnsureRegistered(OrvDicLibraryFile())) {
        main.error = host->LastError();
        return;
    }
    const QString classId = QString::fromLatin1(orvdic::ClassId);
    OrvDicControl *control = host->CreateControl(classId, &frame);
    // A library registered by another build that is still there but does not work (it does not
    // load, or makes no control) gives way to the program's own, once.
    const QString own = OrvDicLibraryFile();
    if (!control && !own.isEmpty() && !IsSameFile(host->RegisteredLibrary(classId), own) && host->Register(own))
        control = host->CreateControl(classId, &frame);
    if (!control) {
        main.error = host->LastError();
        return;
    }
    main.object = control->Object();
    main.control = control;
    main.host = new SpellingHost(*control, &frame);
    SetSpellcheckCommands(commands, main.host);
}

OrvDicControl *SpellingControl()
{
    const spelling_commands::MainSpellingControl &main = spelling_commands::MainControl();
    return main.object ? main.control : nullptr;
}

SpellingHost *SpellingControlHost()
{
    const spelling_commands::MainSpellingControl &main = spelling_commands::MainControl();
    return main.object ? main.host.data() : nullptr;
}

void mn_checkspeeling_Click()
{
    if (SpellingHost *host = SpellingControlHost())
        host->mn_checkspeeling_Click();
}

QString SpellingControlError()
{
    return spelling_commands::MainControl().error;
}

} // namespace orv
