#include "tags/QuickFormatCommands.h"

#include "core/Commands.h"
#include "tags/MetaVariablesDialog.h"
#include "tags/QuickFormat.h"

#include <array>

namespace orv {

void InstallQuickFormatCommands(CommandRegistry &commands)
{
    // "&Ustaw zmienne" (menu "&Polecenia"): the META variables dialog.
    commands.SetMenuHandler(QStringLiteral("xmn_ustawzmienne"), [](QAction *) { mn_ustawzmienne_Click(); });

    // The selection pop-up's indexes and headings wrap the selection as the font toolbar does.
    commands.SetQuickMenuCommand(QStringLiteral("mn_index_down"), FormatSub);
    commands.SetQuickMenuCommand(QStringLiteral("mn_index_up"), FormatSup);
    const std::array<void (*)(), 6> headings = {FormatH1, FormatH2, FormatH3, FormatH4, FormatH5, FormatH6};
    for (int level = 1; level <= 6; ++level)
        commands.SetQuickMenuCommand(QStringLiteral("mn_header%1").arg(level), headings[static_cast<size_t>(level - 1)]);
}

} // namespace orv
