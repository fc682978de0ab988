#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// "&Importuj...": a TAG or RTF document chosen in the open dialog becomes an HTML page in a new
// untitled editor window. The extension decides, in any case: "tag" and "rtf" are imported,
// any other file, a cancelled dialog or an empty result does nothing.
void ImportDocument();

// The page for the file at `path` by its extension; "" for a file of another kind. An RTF
// document's page declares the default save set (DeclaredInDefaultSaveSet), the set its window
// saves it in.
QString ImportedPage(const QString &path);

// Gives "&Importuj..." its handler.
void InstallImportCommands(CommandRegistry &commands);

} // namespace orv
