#pragma once

namespace orv {

class CommandRegistry;

// Inserting a horizontal rule, a font, a link, an e-mail link and a comment at the caret of the
// active editor window through their dialogs. Without an editor window none of them does
// anything.
void mn_line_click();
void InsertBaseFont();
void InsertFont();
void mn_anchor_Click();
void mn_email_click();
// Wraps the selection in comment marks without asking; without a selection asks for the text.
void mn_coments_Click();

// Gives the items of the editor window's Insert menu their handlers.
void InstallInlineTagCommands(CommandRegistry &commands);

} // namespace orv
