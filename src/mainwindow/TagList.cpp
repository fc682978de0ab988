/*
 * Builds the tag-list page: a label, an editable combo of tags, one toolbar with a button per tag
 * list, and an insert button. A list button reloads the combo from that list's file. Insert
 * upper-cases the tag names, saves the text into the current list's file and puts it at the
 * cursor. Every click on the page emits PopupPanelSet(2), and the event filter turns mouse presses
 * and releases into the handlers. LoadAtStart fills the first list and has to run before the combo
 * holds anything.
 */
#include "mainwindow/TagList.h"

#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/TagListText.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>

namespace orv {

namespace {

// The key goes into the action's data, which the Toolbar10 connection reads back to pick the list.
QAction *KeyedButton(QToolBar *toolbar, const QString &key, const QString &hint)
{
    QAction *action = toolbar->addAction(hint);
    action->setData(key);
    action->setToolTip(hint);
    action->setObjectName(key);
    return action;
}

} // namespace

TagListPage::TagListPage(QWidget *parent)
    : QWidget(parent)
{
    // FindTagListPage looks the page up by this name, so renaming it makes the lookup return null.
    setObjectName(QStringLiteral("TagListPage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);

    Label6 = new QLabel(QStringLiteral("Lista znaczników"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);

    tags = new QComboBox(this);
    tags->setObjectName(QStringLiteral("tags"));
    tags->setEditable(true);
    // Typed text is not added to the combo on Enter; the list only grows through the insert
    // button's AddComboTextToList.
    tags->setInsertPolicy(QComboBox::NoInsert);
    tags->setMinimumContentsLength(30);
    tags->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(tags);

    Toolbar10 = new QToolBar(this);
    Toolbar10->setObjectName(QStringLiteral("Toolbar10"));
    Toolbar10->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TagListChoice &choice : TagListChoices())
        KeyedButton(Toolbar10, choice.ButtonKey, choice.Hint);
    layout->addWidget(Toolbar10);

    Toolbar7 = new QToolBar(this);
    Toolbar7->setObjectName(QStringLiteral("Toolbar7"));
    Toolbar7->setToolButtonStyle(Qt::ToolButtonTextOnly);
    KeyedButton(Toolbar7, QStringLiteral("insert"), QStringLiteral("Wstaw znacznik"));
    layout->addWidget(Toolbar7);
    layout->addStretch();

    connect(Toolbar10, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar10_ButtonClick(action->data().toString()); });
    connect(Toolbar7, &QToolBar::actionTriggered, this, [this](QAction *) { Toolbar7_ButtonClick(); });
    connect(tags, &QComboBox::activated, this, [this] { tags_Click(); });

    for (QObject *watched : {static_cast<QObject *>(Label6), static_cast<QObject *>(tags),
                             static_cast<QObject *>(Toolbar10), static_cast<QObject *>(Toolbar7)})
        watched->installEventFilter(this);
    // An editable combo's line edit receives the clicks itself, so without its own filter a click
    // in the text field would never reach tags_Click.
    if (tags->lineEdit())
        tags->lineEdit()->installEventFilter(this);
}

void TagListPage::LoadAtStart()
{
    LoadComboFromList(tags, QStringLiteral("Listy/Tags.lst"));
    CurrentTagList = QStringLiteral("tags1");
}

void TagListPage::tags_Click()
{
    emit PopupPanelSet(2);
}

void TagListPage::Label6_Click()
{
    emit PopupPanelSet(2);
}

void TagListPage::Label6_MouseDown(int)
{
    emit PopupPanelSet(2);
}

void TagListPage::Toolbar10_ButtonClick(const QString &key)
{
    emit PopupPanelSet(2);
    const TagListChoice *choice = TagListChoiceByButton(key);
    // An unknown key, or the list already shown, changes nothing, so the typed text survives a
    // repeated click.
    if (!choice || TagListKey == choice->Key)
        return;
    // The edit text is cleared too, so no text from the old list stays in the field.
    tags->clear();
    tags->setEditText(QString());
    TagListKey = choice->Key;
    LoadComboFromList(tags, choice->ListFile);
}

void TagListPage::Toolbar7_ButtonClick()
{
    emit PopupPanelSet(2);
    // Names are upper-cased as the program writes its tags; values and paths keep their
    // letters, since file names and addresses differ by case.
    const QString text = UpperCaseTagNames(tags->currentText());
    tags->setEditText(text);
    // Only a known current list gets the text saved; this runs before the empty check.
    if (const TagListChoice *choice = TagListChoiceByKey(TagListKey))
        AddComboTextToList(tags, choice->ListFile);
    if (text.isEmpty())
        return;
    // A single undo removes the whole insertion, cursor mark included.
    AsOneUndoStep([&] { InsertWithCursorMark(text); });
}

void TagListPage::Toolbar_MouseDown(int Button, const QPoint &globalPos)
{
    emit PopupPanelSet(2);
    // Only the right button, mapped to 2, opens the menu; any other press just claims the pop-up
    // for this panel.
    if (Button != 2)
        return;
    if (const auto *frame = qobject_cast<const Orvan *>(window()))
        frame->ShowPanelsMenu(globalPos);
}

bool TagListPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (press || release) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Every button but the right one counts as 1, matching the Button == 2 test in
        // Toolbar_MouseDown.
        const int button = mouse->button() == Qt::RightButton ? 2 : 1;
        if (watched == Label6) {
            if (press)
                Label6_MouseDown(button);
            else
                Label6_Click();
        } else if (press && (watched == tags || watched == tags->lineEdit())) {
            tags_Click();
        } else if (press && (watched == Toolbar10 || watched == Toolbar7)) {
            Toolbar_MouseDown(button, mouse->globalPosition().toPoint());
        }
    }
    // The filter never consumes the event, so the widgets still handle the click as usual.
    return QWidget::eventFilter(watched, event);
}

TagListPage *FindTagListPage(const Orvan &window)
{
    // Null when the window holds no such page.
    return window.findChild<TagListPage *>(QStringLiteral("TagListPage"));
}

} // namespace orv
