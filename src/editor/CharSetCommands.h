#pragma once

#include "core/CharSetConversion.h"

#include <QString>

namespace orv {

class CommandRegistry;

// The commands of the menu "Znaki narodowe": they declare the character set of the active
// document. The text is not converted here; it is written in the declared set when it is saved.

// Sets the active document's META Content-Type to "text/html;CHARSET=" + the name a page
// declares for the set `name` (PageCharSetName), which every other set the head names becomes
// too, gives the active editor window the marks `marks` and shows them. A channel file that
// names its set in its XML declaration alone gets no META (DeclaresSetInXmlAlone): the renamed
// declaration declares it. Nothing without an editor window.
void DeclareDocumentCharSet(const QString &name, const CharSetChecks &marks);

void mn_iso88592_Click();   // "ISO-8859-2"
void mn_win1250_Click();    // "Windows-1250"
void mn_ascii_Click();      // "ASCII", declared by its registered name "US-ASCII"
void mn_unicode_Click();    // "UTF-8"
// Lets the user choose one of the sets of CharSets.Def (SelectCharSet, modal).
void mn_plcharinne_Click();

// Gives the items of "Znaki narodowe" and "Plik tekstowy" their handlers.
void InstallCharSetCommands(CommandRegistry &commands);

} // namespace orv
