#pragma once

#include "core/Commands.h"

#include <QString>

#include <functional>

class QMenu;

namespace orv {

class TEditor;

// The editor window's context menu over the tag under the caret: which tag items it offers
// (the tag's name, "Edytuj znacznik...", open, jump, preview, play, image map) and what they do.
// An item is offered only when it would act: the edit item when the tag's editor is in the index
// (editor/TagEditorIndex.h), the link items when the linked file exists and the action that
// serves it has been installed.

// What the second and third tag items do with the file or label they were prepared with
// (TagLinkAction, core/Commands.h). The handlers come through the command registry, which
// hands them on here; opening a document, jumping to a label and showing a picture
// (ViewImageFile) are in force from the start, so that the menu works before the main window
// has given its links.
using TagLinkHandler = std::function<void(const QString &target)>;
// Puts the handler of an action in force (an empty one takes it out).
void SetTagLinkAction(TagLinkAction action, TagLinkHandler handler);
bool HasTagLinkAction(TagLinkAction action);
// Puts back what an action does from the start (nothing for those that come with windows).
void ResetTagLinkAction(TagLinkAction action);
// The link items take over the handlers the command registry holds, now and later; when the
// registry goes, the actions it gave are put back as they were from the start.
void BindTagLinks(CommandRegistry &commands);
// Back to the start: only opening a document, the jump and the picture viewer installed, no
// menu prepared.
void ResetEditPopup();

// The tag items of one context menu.
struct EditPopupPlan
{
    QString TagNameCaption;       // "<" + the name in upper case + ">"
    bool ShowTagName = false;     // the name item and the separator below it
    bool ShowProperties = false;  // "&Właściwości...": the tag is defined in the tag-definition file
    bool ShowEdit = false;        // "Edytuj znacznik..."
    bool ShowLink = false;        // the second item: open, jump, preview or play
    bool ShowImageMap = false;    // the third item: an image map for the picture
    QString LinkCaption;
    QString ImageMapCaption;
    TagLinkAction LinkAction = TagLinkAction::OpenDocument;
    QString Target;               // the file or label both items act on
};

// The items for a tag text found under the caret ("<IMG SRC=a.gif", up to, not including, its
// ">"). Links are tested as written, against the program's current folder and the active
// document's folder.
EditPopupPlan PlanEditPopup(const QString &tag);

// Shows and captions the tag items of `menu` (found by their names) as `plan` says; the general
// items are left alone.
void ApplyEditPopupPlan(QMenu *menu, const EditPopupPlan &plan);

// Gets `window`'s context menu ready for the caret: records the tag under the caret in
// CurrentTag and CurrentTagPos and offers its items; without a tag end after the caret only the
// general items are offered and the recorded tag stays as it was.
void PrepareEditPopup(TEditor &window);
// Offers only the general items (nothing refers to a tag).
void PrepareGeneralPopup(TEditor &window);

// The plan of the last prepared menu, which the tag items act on.
const EditPopupPlan &PreparedEditPopup();

// "Edytuj znacznik...": the editor of the prepared tag name, with CurrentTag and CurrentTagPos.
void xmn_item_Click();
// The second item: opens, jumps to, shows or plays its prepared target.
void xmn_item2_Click();
// The third item: the image map for the prepared picture (DialogResult 1: the picture comes
// from the tag under the caret).
void xmn_item3_Click();

// Gives the tag items of the context menu their handlers, and the links the editor serves
// itself.
void InstallEditPopupCommands(CommandRegistry &commands);

} // namespace orv
