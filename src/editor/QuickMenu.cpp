/*
 * Builds the quick formatting popup and keeps, for each item, the command run when it is
 * triggered. The constructor adds submenus and items through AddSubmenu and AddItem, which record
 * each action by name in m_items. AddItem connects the trigger to a lookup in m_commands, so
 * SetItemCommand can replace a command later without reconnecting anything. Items built with an
 * empty command start disabled until BindCommands or another caller supplies one. The wrapping
 * helpers act on CurEditor and CurText, and the single form lives in g_form, reached through
 * QuickMenu_ and the load and unload functions.
 */
#include "editor/QuickMenu.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Colorize.h"
#include "editor/EditCommands.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/QuickFormat.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QColor>
#include <QMenu>

namespace orv {
namespace {


// Wraps the selection of the active window; both insertions are one undo step, so one undo
// takes the whole wrap back.
void Wrap(const QString &before, const QString &after)
{
    // Without an active window and control every wrapping item does nothing, so the check lives
    // here once rather than in each item.
    if (!CurEditor || !CurText)
        return;
    InsertTagAsOneStep(before, after);
}

// The lambda holds its own copies of both tags, so it stays usable after the constructor's
// temporary strings are gone.
std::function<void()> WrapIn(const QString &before, const QString &after)
{
    return [before, after] { Wrap(before, after); };
}

// Only the opening tag carries the value; e.g. "Red" gives <FONT COLOR="Red"> before the selection
// and </FONT> after it.
void WrapInColour(const QString &value)
{
    Wrap(FontColorTag(value), QStringLiteral("</FONT>"));
}

// "Inny...": a colour the user picks; nothing when the dialog is cancelled.
void WrapInPickedColour()
{
    if (!CurEditor || !CurText)
        return;
    // The dialog starts on black; an empty optional means the user cancelled.
    const std::optional<QColor> colour = Prompts().ChooseColor(QColor(Qt::black));
    if (!colour)
        return;
    // Packs the channels into one integer with red in the lowest byte; e.g. red 255, green 128,
    // blue 0 gives 255 + 32768 = 33023, which ColorToHex turns into the text after '#'.
    const int value = colour->red() + 256 * colour->green() + 65536 * colour->blue();
    WrapInColour(u'#' + ColorToHex(value));
}

// Puts `replacement` in place of the selection as one undo step, recolours it and selects it.
void ReplaceSelection(TEditor &editor, OrvEditor &text, const QString &replacement, bool keepSelected)
{
    const qsizetype start = text.SelStart();
    // The change is recorded before SetSelText, while SelText and SelLength still describe the old
    // selection; afterwards they would describe the replacement.
    editor.UNDO().AddChange(start, text.SelLength(), replacement, text.SelText(), UndoKind::Replace);
    text.SetSelText(replacement);
    // Colouring runs under SkipOnError, so a failure there leaves the replacement in place and
    // still lets the selection be set below.
    SkipOnError([&] { ColorizeBlock(&text, start, start + replacement.size() + 1); });
    // With keepSelected the replacement ends up selected; otherwise the selection start moves to
    // just after it.
    text.SetSelStart(start);
    if (keepSelected)
        text.SetSelLength(replacement.size());
    else
        text.SetSelStart(start + replacement.size());
}

// The selection in other letters; it stays selected. A selection the change leaves as it was
// records nothing.
// "&Zapisz słownie": the selected number becomes its words.
void SelectedNumberInWords()
{
    TEditor *editor = CurEditor.data();
    OrvEditor *text = CurText.data();
    if (!editor || !text)
        return;
    // A non-empty message is a refusal: it is shown and the selection is left untouched.
    const SelectedAmount amount = SelectedAmountInWords(text->SelText());
    if (!amount.message.isEmpty()) {
        ShowError(amount.message);
        return;
    }
    ReplaceSelection(*editor, *text, amount.words, false);
}

void LinkToSelection()
{
    OrvEditor *text = CurText.data();
    if (!text)
        return;
    // The selected text goes into the HREF value between two Quote characters, and Wrap puts the
    // tags around the same selection.
    Wrap(QStringLiteral("<A HREF=") + Quote + text->SelText() + Quote + u'>', QStringLiteral("</A>"));
}

// The one form instance; it is created on the first Get.
DefaultInstance<QuickMenuForm> g_form;

} // namespace

QuickMenuForm::QuickMenuForm()
    : GlobalList(orv::GlobalList())
{
    setObjectName(QStringLiteral("QuickMenu_"));
    mnm_editpopupfont = new QMenu(this);
    mnm_editpopupfont->setObjectName(QStringLiteral("mnm_editpopupfont"));
    QMenu *top = mnm_editpopupfont;
    // An empty function: SetItemCommand disables every item added with it until a real command is
    // given.
    const std::function<void()> later;   // an item whose command comes from elsewhere

    QMenu *align = AddSubmenu(top, QStringLiteral("mnm_align"), QStringLiteral("&Położenie"));
    AddItem(align, QStringLiteral("mn_edit_center"), QStringLiteral("&Centruj"),
            WrapIn(QStringLiteral("<CENTER>"), QStringLiteral("</CENTER>")));
    AddItem(align, QStringLiteral("mn_edit_right"), QStringLiteral("Do &prawej"),
            WrapIn(QStringLiteral("<P ALIGN=RIGHT>"), QStringLiteral("</P>")));
    AddItem(align, QStringLiteral("mn_edit_left"), QStringLiteral("Do &lewej"),
            WrapIn(QStringLiteral("<P ALIGN=LEFT>"), QStringLiteral("</P>")));
    AddItem(align, QStringLiteral("mn_justify"), QStringLiteral("&Justuj"),
            WrapIn(QStringLiteral("<P STYLE=") + Quote + QStringLiteral("text-align:justify;") + Quote + u'>',
                   QStringLiteral("</P>")));

    QMenu *font = AddSubmenu(top, QStringLiteral("mn_fontedit"), QStringLiteral("C&zcionka"));
    AddItem(font, QStringLiteral("mn_edit_bold"), QStringLiteral("P&ogrubiona"),
            WrapIn(QStringLiteral("<B>"), QStringLiteral("</B>")));
    AddItem(font, QStringLiteral("mn_edit_italic"), QStringLiteral("&Kursywa"),
            WrapIn(QStringLiteral("<I>"), QStringLiteral("</I>")));
    AddItem(font, QStringLiteral("mn_edit_underline"), QStringLiteral("Po&dkreślenie"),
            WrapIn(QStringLiteral("<U>"), QStringLiteral("</U>")));
    AddItem(font, QStringLiteral("mn_edit_strike"), QStringLiteral("&Skreślenie"),
            WrapIn(QStringLiteral("<STRIKE>"), QStringLiteral("</STRIKE>")));
    font->addSeparator();
    AddItem(font, QStringLiteral("mn_edit_big"), QStringLiteral("&Powiększ  o jeden"),
            WrapIn(QStringLiteral("<BIG>"), QStringLiteral("</BIG>")));
    AddItem(font, QStringLiteral("mn_edit_small"), QStringLiteral("&Zmniejsz o jeden"),
            WrapIn(QStringLiteral("<SMALL>"), QStringLiteral("</SMALL>")));
    font->addSeparator();
    AddItem(font, QStringLiteral("mn_edit_font"), QStringLiteral("&Wygląd"), later);
    font->addSeparator();
    AddItem(font, QStringLiteral("mn_edit_pre"), QStringLiteral("Tekst s&formatowany"),
            WrapIn(QStringLiteral("<PRE>"), QStringLiteral("</PRE>")));

    QMenu *colours = AddSubmenu(top, QStringLiteral("mn_color"), QStringLiteral("K&olor"));
    // One item per table entry, in table order. The caption is decoded as UTF-8 because it holds
    // Polish letters, while the name and value are read as Latin-1.
    for (const QuickColour &colour : QuickColours()) {
        const QString value = QString::fromLatin1(colour.value);
        // The value is copied into the lambda, so the item does not depend on the loop variable.
        AddItem(colours, QString::fromLatin1(colour.name), QString::fromUtf8(colour.caption),
                [value] { WrapInColour(value); });
    }
    colours->addSeparator();
    AddItem(colours, QStringLiteral("mn_other"), QStringLiteral("Inny..."), WrapInPickedColour);

    QMenu *index = AddSubmenu(top, QStringLiteral("mn_index"), QStringLiteral("Indeksy"));
    AddItem(index, QStringLiteral("mn_index_down"), QStringLiteral("&Dolny"), later);
    AddItem(index, QStringLiteral("mn_index_up"), QStringLiteral("&Górny"), later);

    QMenu *headers = AddSubmenu(top, QStringLiteral("mn_headers"), QStringLiteral("Nagłówki"));
    // Adds the six items mn_header1 to mn_header6, captioned "Poziom 1" to "Poziom 6".
    for (int level = 1; level <= 6; ++level)
        AddItem(headers, QStringLiteral("mn_header%1").arg(level), QStringLiteral("Poziom %1").arg(level), later);

    QMenu *letters = AddSubmenu(top, QStringLiteral("mnm_letters"), QStringLiteral("&Litery"));
    AddItem(letters, QStringLiteral("mn_lowercase"), QStringLiteral("&małe"), LowerCaseSelection);
    AddItem(letters, QStringLiteral("mn_uppercase"), QStringLiteral("&WIELKIE"), UpperCaseSelection);

    top->addSeparator();
    AddItem(top, QStringLiteral("mn_frame"), QStringLiteral("Obramuj"), later);
    AddItem(top, QStringLiteral("mn_changetoaddress"), QStringLiteral("Zamień na &adres"), LinkToSelection);
    QMenu *lists = AddSubmenu(top, QStringLiteral("mn_listconvert"), QStringLiteral("Konwertuj na listę"));
    AddItem(lists, QStringLiteral("mn_numlist"), QStringLiteral("Numerowaną"), SelectionToOL);
    AddItem(lists, QStringLiteral("mn_ordlist"), QStringLiteral("Nienumerowaną"), SelectionToUL);
    AddItem(top, QStringLiteral("mn_words"), QStringLiteral("Zapisz &słownie"), SelectedNumberInWords);
    top->addSeparator();
    AddItem(top, QStringLiteral("mn_undo2"), QStringLiteral("&Cofnij"), UndoLastChange);
    top->addSeparator();
    AddItem(top, QStringLiteral("mn_selectall2"), QStringLiteral("Zaznacz wszys&tko"), SelectWholeText);
    AddItem(top, QStringLiteral("mn_edit_paste"), QStringLiteral("&Wstaw"), PasteFromClipboard);
    AddItem(top, QStringLiteral("mn_edit_copy"), QStringLiteral("&Kopiuj"), CopySelectionToClipboard);
    AddItem(top, QStringLiteral("mn_edit_cut"), QStringLiteral("W&ytnij"), CutSelection);

    // Every change of folder in DirList moves FilList to the same folder.
    DirList.OnChange = [this] { DirList_Change(); };
    Form_Load();
}

QuickMenuForm::~QuickMenuForm()
{
    // The callback is cleared so DirList cannot call back into a form being destroyed.
    DirList.OnChange = nullptr;
}

QMenu *QuickMenuForm::AddSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(name);
    // The submenu's action gets the name too, so Item(name) finds submenus as actions.
    menu->menuAction()->setObjectName(name);
    // QHash::insert replaces an existing entry, so a repeated name would leave only the last
    // action reachable by name.
    m_items.insert(name, menu->menuAction());
    return menu;
}

QAction *QuickMenuForm::AddItem(QMenu *menu, const QString &name, const QString &caption,
                                std::function<void()> command)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    m_items.insert(name, item);
    // A failing command leaves the document as it is and the program running.
    connect(item, &QAction::triggered, this, [this, item] {
        const std::function<void()> run = m_commands.value(item);
        if (run)
            SkipOnError(run);
    });
    // This must follow the insertion into m_items, because SetItemCommand looks the name up and
    // throws for an unknown one.
    SetItemCommand(name, std::move(command));
    return item;
}

QAction *QuickMenuForm::Item(const QString &name) const
{
    return m_items.value(name);
}

QStringList QuickMenuForm::ItemNames() const
{
    // QHash gives its keys in no particular order.
    return m_items.keys();
}

void QuickMenuForm::BindCommands(CommandRegistry &commands)
{
    // All names are declared before any command is asked for; only names for which the registry
    // already holds a command are taken over here.
    commands.DeclareQuickMenuItems(ItemNames());
    for (const QString &name : ItemNames()) {
        if (const CommandRegistry::Command command = commands.QuickMenuCommand(name))
            SetItemCommand(name, command);
    }
    // Later changes in the registry replace the item's command; an empty command from the registry
    // disables the item.
    connect(&commands, &CommandRegistry::QuickMenuCommandChanged, this,
            [this, &commands](const QString &name) { SetItemCommand(name, commands.QuickMenuCommand(name)); });
}

void QuickMenuForm::SetItemCommand(const QString &name, std::function<void()> command)
{
    QAction *item = Item(name);
    // An unknown name is an error, not something to ignore silently.
    if (!item)
        throw OrvError(QStringLiteral("Brak pozycji menu ") + name);
    // An item is enabled exactly when it has a command.
    item->setEnabled(static_cast<bool>(command));
    if (command) {
        // Commands given from elsewhere wrap through InsertTag, which records each half: on this
        // menu every item is one undo step, as its own wraps are.
        command = [command = std::move(command)] {
            TEditor *editor = CurEditor.data();
            if (!editor) {
                command();
                return;
            }
            // The group is open only while the command runs, because it lives in this scope.
            UndoGroup group(editor->UNDO());
            command();
        };
    }
    // An empty command is stored as well, so a trigger finds it and does nothing.
    m_commands.insert(item, std::move(command));
}

void QuickMenuForm::Popup(const QPoint &at)
{
    mnm_editpopupfont->popup(at);
}

void QuickMenuForm::DirList_Change()
{
    // Keeps FilList on the folder DirList shows.
    FilList.SetPath(DirList.Path());
}

void QuickMenuForm::Form_Load()
{
    CenterForm(this);
}

QuickMenuForm &QuickMenu_()
{
    return g_form.Get();
}

bool IsQuickMenuLoaded()
{
    return g_form.IsLoaded();
}

void LoadQuickMenu()
{
    // Get creates the form on first use; its result is not needed here.
    g_form.Get();
}

void UnloadQuickMenu()
{
    g_form.Unload();
}

} // namespace orv
