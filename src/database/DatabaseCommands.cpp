/*
 * Binds each item of the database-insert submenu, found by its item name, to the click handler
 * that opens the import dialog for that kind of file.
 */
#include "database/DatabaseCommands.h"

#include "core/Commands.h"
#include "database/InsertDataBaseDialog.h"

namespace orv {

void InstallDatabaseCommands(CommandRegistry &commands)
{
    // The submenu "&Wstaw bazę danych": the import dialog for each kind of database file.
    const struct
    {
        const char *item;
        void (*command)();
    } items[] = {
        {"xmn_access", mn_access_Click},       {"xmn_dbaseiii", mn_dbaseiii_Click},
        {"xmn_dbasevi", mn_dbasevi_Click},     {"xmn_paradox3", mn_paradox3_Click},
        {"xmn_paradox4", mn_paradox4_Click},   {"xmn_foxpro20", mn_foxpro20_Click},
        {"xmn_paradox25", mn_paradox25_Click}, {"xmn_paradox26", mn_paradox26_Click},
        {"xmn_paradox30", mn_paradox30_Click}, {"xmn_excell30", mn_excell30_Click},
        {"xmn_excel40", mn_excel40_Click},     {"xmn_excell50", mn_excell50_Click},
    };
    for (const auto &entry : items) {
        void (*command)() = entry.command;
        // The pointer is captured by value because the table is local and goes when this function
        // returns; the triggering QAction is ignored.
        commands.SetMenuHandler(QString::fromLatin1(entry.item), [command](QAction *) { command(); });
    }
}

} // namespace orv
