/*
 * Builds the editor's pop-up menu for the tag under the caret and runs its link items.
 * PrepareEditPopup finds the tag, stores it in CurrentTag and CurrentTagPos, and plans the menu
 * with PlanEditPopup. The plan is kept as LastPlan, and ApplyEditPopupPlan shows or hides the
 * items from it. The click handlers read LastPlan later, so they act on the most recently prepared
 * menu, not on the caret's current place. Link items call handlers from a five-slot table indexed
 * by TagLinkAction. An empty slot means its item is never offered.
 */
#include "editor/EditPopup.h"

#include "core/Commands.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagDefinitions.h"
#include "core/TagReaders.h"
#include "editor/LinkedFiles.h"
#include "editor/EditCommands.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "editor/UserPrompts.h"

#include <QAction>
#include <QMenu>

#include <QSet>

#include <array>
#include <memory>
#include <optional>

namespace orv {

namespace {

// Only OpenDocument, JumpToLabel and ViewPicture get built-in handlers. The PlayMidi and ImageMap
// slots stay empty until something sets them. Indexing by the enum value cast to size_t requires
// the enum's values to lie in 0..4.
std::array<TagLinkHandler, 5> StartingLinkHandlers()
{
    std::array<TagLinkHandler, 5> all;
    all[static_cast<size_t>(TagLinkAction::OpenDocument)] = [](const QString &path) { OpenDocument(path); };
    all[static_cast<size_t>(TagLinkAction::JumpToLabel)] = [](const QString &label) { JumpToAnchor(label); };
    all[static_cast<size_t>(TagLinkAction::ViewPicture)] = [](const QString &path) { ViewImageFile(path); };
    return all;
}

std::array<TagLinkHandler, 5> &LinkHandlers()
{
    // Built on first use, then shared by every caller for the rest of the run. ResetEditPopup and
    // ResetTagLinkAction write starting handlers back into it.
    static std::array<TagLinkHandler, 5> handlers = StartingLinkHandlers();
    return handlers;
}

// Holds the plan of the last prepared pop-up. The item handlers act on it, so a click follows the
// tag the menu was opened for.
EditPopupPlan &LastPlan()
{
    static EditPopupPlan plan;
    return plan;
}

// The link of attribute `attribute`, as written, and the file it names when that exists.
struct Link
{
    QString text;
    QString file;
};
Link ReadLink(const QString &tag, const QString &attribute)
{
    Link link;
    link.text = GetTagParamChecked(tag, attribute);
    link.file = LinkedFilePath(link.text);
    return link;
}

// With no handler installed for the action, the plan is left unchanged and the link item stays
// hidden.
void OfferLink(EditPopupPlan &plan, TagLinkAction action, const QString &caption, const QString &target)
{
    if (!HasTagLinkAction(action))
        return;
    plan.ShowLink = true;
    plan.LinkAction = action;
    plan.LinkCaption = caption;
    plan.Target = target;
}

} // namespace

void SetTagLinkAction(TagLinkAction action, TagLinkHandler handler)
{
    LinkHandlers()[static_cast<size_t>(action)] = std::move(handler);
}

bool HasTagLinkAction(TagLinkAction action)
{
    return static_cast<bool>(LinkHandlers()[static_cast<size_t>(action)]);
}

void ResetTagLinkAction(TagLinkAction action)
{
    // Copies just this one slot from a fresh starting table. An action with no built-in handler
    // (PlayMidi, ImageMap) becomes empty again.
    LinkHandlers()[static_cast<size_t>(action)] = StartingLinkHandlers()[static_cast<size_t>(action)];
}

void BindTagLinks(CommandRegistry &commands)
{
    // Records the actions whose handlers came from the registry. It is held by shared_ptr because
    // both connected lambdas outlive this call. When the registry is destroyed, only those slots
    // go back to their starting handlers.
    auto given = std::make_shared<QSet<int>>();
    const auto take = [&commands, given](TagLinkAction action) {
        SetTagLinkAction(action, commands.TagLinkHandler(action));
        given->insert(static_cast<int>(action));
    };
    for (const TagLinkAction action : {TagLinkAction::OpenDocument, TagLinkAction::JumpToLabel, TagLinkAction::ViewPicture,
                                       TagLinkAction::PlayMidi, TagLinkAction::ImageMap}) {
        if (commands.HasTagLink(action))
            take(action);
    }
    // With the registry as context object, this connection ends when the registry is destroyed.
    QObject::connect(&commands, &CommandRegistry::TagLinkChanged, &commands, take);
    QObject::connect(&commands, &QObject::destroyed, [given] {
        for (const int action : std::as_const(*given))
            ResetTagLinkAction(static_cast<TagLinkAction>(action));
    });
}

void ResetEditPopup()
{
    // Restores all five slots and clears the remembered plan.
    LinkHandlers() = StartingLinkHandlers();
    LastPlan() = EditPopupPlan();
}

namespace {

// TITLE and ABSTRACT are channel elements only in a channel document. Their editors write the
// channel's value form, which in a page would put an empty element in front of the page's own
// title, so elsewhere they are not offered.
bool EditPopupEditorFitsDocument(const QString &caption)
{
    if (caption != u"<TITLE>" && caption != u"<ABSTRACT>")
        return true;
    // With no editor window open, TITLE and ABSTRACT are not offered.
    return CurEditor && CurEditor->FileType == u"cdf";
}

} // namespace

EditPopupPlan PlanEditPopup(const QString &tag)
{
    EditPopupPlan plan;
    // The tag is lowercased before its name is read, so every name comparison below is in small
    // letters.
    const QString name = GetTagName(tag.toLower());
    plan.TagNameCaption = TagEditorCaption(name);
    // Offered for a defined tag once there is a properties dialog to show it in.
    plan.ShowProperties = !name.isEmpty() && TagPropertiesInForce().Available()
                          && IsDefinedTag(name) == QStringLiteral("True");
    plan.ShowEdit = HasTagEditor(plan.TagNameCaption) && EditPopupEditorFitsDocument(plan.TagNameCaption);

    if (name == u"embed") {
        const Link link = ReadLink(tag, QStringLiteral("src"));
        // The extension is taken from the lowercased link, so "SONG.MID" counts as a MIDI file.
        if (!link.file.isEmpty() && GetFileExt(link.text.toLower()) == u"mid")
            OfferLink(plan, TagLinkAction::PlayMidi, QStringLiteral("Odtwórz plik ") + GetFileName(link.text), link.file);
    } else if (name == u"img") {
        const Link link = ReadLink(tag, QStringLiteral("src"));
        if (!link.file.isEmpty() && IsImageFileExt(link.text)) {
            OfferLink(plan, TagLinkAction::ViewPicture, QStringLiteral("Podgląd pliku ") + GetFileName(link.text), link.file);
            // The image-map item needs an ImageMap handler but not a ViewPicture one. Both items
            // point at the same file through plan.Target.
            if (HasTagLinkAction(TagLinkAction::ImageMap)) {
                plan.ShowImageMap = true;
                plan.ImageMapCaption = QStringLiteral("Utwórz mapę dla ") + GetFileName(link.text);
                plan.Target = link.file;
            }
        }
    } else if (name == u"a") {
        const QString href = GetTagParamChecked(tag, QStringLiteral("href"));
        // For href "#intro", the label passed on is "intro" and the caption shows "INTRO".
        if (IsLocalAnchor(href)) {
            // A bare "#" names no label to jump to.
            if (href.size() > 1)
                OfferLink(plan, TagLinkAction::JumpToLabel,
                          QStringLiteral("Skocz do etykiety ") + href.mid(1).toUpper(), href.mid(1));
        } else {
            const QString file = LinkedFilePath(href);
            if (!file.isEmpty() && IsLinkedDocument(href))
                OfferLink(plan, TagLinkAction::OpenDocument, QStringLiteral("Otwórz plik ") + GetFileName(href), file);
        }
    } else if (name == u"body") {
        const Link link = ReadLink(tag, QStringLiteral("background"));
        if (!link.file.isEmpty() && IsImageFileExt(link.text))
            OfferLink(plan, TagLinkAction::ViewPicture, QStringLiteral("Podgląd pliku ") + GetFileName(link.text), link.file);
    } else if (name == u"frameset" || name == u"frame" || name == u"iframe") {
        const Link link = ReadLink(tag, QStringLiteral("src"));
        if (!link.file.isEmpty() && IsLinkedDocument(link.text))
            OfferLink(plan, TagLinkAction::OpenDocument, QStringLiteral("Otwórz wskazany plik"), link.file);
    }
    // The tag-name line and its separator appear only with an edit, link or image-map item under
    // them. The properties item alone does not bring them up.
    plan.ShowTagName = plan.ShowEdit || plan.ShowLink || plan.ShowImageMap;
    return plan;
}

void ApplyEditPopupPlan(QMenu *menu, const EditPopupPlan &plan)
{
    if (!menu)
        return;
    // Items are matched by object name. Any other item of the menu keeps its text and visibility.
    for (QAction *action : menu->actions()) {
        const QString item = action->objectName();
        if (item == u"xmn_tagname") {
            action->setText(plan.TagNameCaption);
            action->setVisible(plan.ShowTagName);
        } else if (item == u"xmn_editmenuline") {
            action->setVisible(plan.ShowTagName);
        } else if (item == u"mn_properties") {
            action->setVisible(plan.ShowProperties);
        } else if (item == u"xmn_item") {
            action->setText(QStringLiteral("Edytuj znacznik..."));
            action->setVisible(plan.ShowEdit);
        } else if (item == u"xmn_item2") {
            action->setText(plan.LinkCaption);
            action->setVisible(plan.ShowLink);
        } else if (item == u"xmn_item3") {
            action->setText(plan.ImageMapCaption);
            action->setVisible(plan.ShowImageMap);
        }
    }
}

void PrepareEditPopup(TEditor &window)
{
    OrvEditor *text = window.EditedText;
    if (!text)
        return;
    // The busy status covers the search, because FindTagAtCaret reads the whole text.
    ShowBusyStatus();
    const std::optional<TagAtCaret> found = FindTagAtCaret(text->Text(), text->SelStart());
    ShowReadyStatus();
    if (!found) {
        // With no tag at the caret, an empty plan hides every tag item.
        PrepareGeneralPopup(window);
        return;
    }
    CurrentTagPos = found->Pos;
    CurrentTag = found->Tag;
    LastPlan() = PlanEditPopup(CurrentTag);
    // DialogValue is overwritten only when the plan names a file or label. Otherwise it keeps its
    // earlier value.
    if (!LastPlan().Target.isEmpty())
        DialogValue = LastPlan().Target;
    ApplyEditPopupPlan(window.xmnm_editpopup, LastPlan());
}

void PrepareGeneralPopup(TEditor &window)
{
    LastPlan() = EditPopupPlan();
    ApplyEditPopupPlan(window.xmnm_editpopup, LastPlan());
}

const EditPopupPlan &PreparedEditPopup()
{
    return LastPlan();
}

void xmn_item_Click()
{
    if (!CurEditor || !LastPlan().ShowEdit)
        return;
    EditTagWithCaption(LastPlan().TagNameCaption);
}

void xmn_item2_Click()
{
    // A copy of the plan is used, so anything the handler does to LastPlan cannot change the
    // target it was given.
    const EditPopupPlan plan = LastPlan();
    if (!plan.ShowLink)
        return;
    // The handler is copied as well, so replacing its slot during the call does not affect the
    // running function.
    const TagLinkHandler handler = LinkHandlers()[static_cast<size_t>(plan.LinkAction)];
    if (!handler)
        return;
    // Handlers that read DialogValue instead of their argument find the same target there.
    DialogValue = plan.Target;
    handler(plan.Target);
}

void xmn_item3_Click()
{
    const EditPopupPlan plan = LastPlan();
    if (!plan.ShowImageMap)
        return;
    const TagLinkHandler handler = LinkHandlers()[static_cast<size_t>(TagLinkAction::ImageMap)];
    if (!handler)
        return;
    DialogValue = plan.Target;
    // The image-map handler also finds DialogResult set to 1 alongside the target.
    DialogResult = 1;
    handler(plan.Target);
}

void InstallEditPopupCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("mn_properties"), [](QAction *) { ShowTagProperties(); });
    commands.SetMenuHandler(QStringLiteral("xmn_item"), [](QAction *) { xmn_item_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_item2"), [](QAction *) { xmn_item2_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_item3"), [](QAction *) { xmn_item3_Click(); });
    // Puts the three built-in handlers into the registry too. BindTagLinks, which takes from the
    // registry whatever it holds, then finds these there.
    for (const TagLinkAction action : {TagLinkAction::OpenDocument, TagLinkAction::JumpToLabel, TagLinkAction::ViewPicture})
        commands.SetTagLinkHandler(action, StartingLinkHandlers()[static_cast<size_t>(action)]);
}

} // namespace orv
