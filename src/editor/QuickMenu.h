#pragma once

#include "editor/FolderLists.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace orv {

class CommandRegistry;
class SortedList;

// The hidden form of the quick formatting menu: loaded once at start-up, never shown, alive for
// the whole run. Its popup `mnm_editpopupfont` is what an editor window shows when the user
// asks for the context menu over selected text: wraps in formatting tags, colours, letter case,
// a number in words, undo and the clipboard. Every item works on the active editor window
// (CurEditor, CurText), whichever window popped the menu up, and every change it makes is one
// step of that window's undo buffer.
//
// The form also carries the tools other code uses: the sorting list GlobalList and the folder
// and file lists DirList and FilList (FilList always lists the folder DirList shows).
class QuickMenuForm : public QWidget
{
    Q_OBJECT

public:
    QuickMenuForm();
    ~QuickMenuForm() override;

    QMenu *mnm_editpopupfont = nullptr;

    // An item of the popup (submenus included) by its name; nullptr for an unknown name.
    QAction *Item(const QString &name) const;
    // Gives an item its command and enables it; an empty command disables it. The items whose
    // commands live in other parts of the program (the frame, font, index, heading and list
    // items) start disabled and get their commands this way.
    void SetItemCommand(const QString &name, std::function<void()> command);
    // The names of every item, submenus included.
    QStringList ItemNames() const;
    // Declares the items in the command registry and takes over the command it gives any of
    // them, now and later, while the registry lives.
    void BindCommands(CommandRegistry &commands);

    // Pops the menu up at a screen position.
    void Popup(const QPoint &at);

    SortedList &GlobalList;
    SubfolderList DirList;
    FileNameList FilList;

    void DirList_Change();
    void Form_Load();

private:
    QMenu *AddSubmenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *AddItem(QMenu *menu, const QString &name, const QString &caption, std::function<void()> command);

    QHash<QString, QAction *> m_items;
    QHash<QAction *, std::function<void()>> m_commands;
};

// The loaded form; the first use loads it.
QuickMenuForm &QuickMenu_();
bool IsQuickMenuLoaded();
// The start-up step: loads the form without showing it.
void LoadQuickMenu();
void UnloadQuickMenu();

} // namespace orv
