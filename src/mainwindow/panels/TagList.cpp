/*
 * Builds the tag-list page of the toolbar panel and describes its two toolbars as data. The
 * constructor builds Toolbar10 and Toolbar7 from the command registry's data, gives the registry
 * one command per button, then joins the toolbars to it, so pressed buttons come back as
 * Toolbar10_ButtonClick or Toolbar7_ButtonClick. The event filter turns mouse presses on the
 * label, combo and toolbars into PopupPanelSet(2) and, for a right press on a toolbar,
 * PanelsMenuRequested. Toolbar10 swaps the list file shown in the combo and records it in
 * TagListKey; Toolbar7 reads that key to know which file remembers the inserted text.
 */
#include "mainwindow/panels/TagList.h"

#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "core/Commands.h"
#include "mainwindow/panels/TagListText.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>

namespace orv {

namespace {

// A text-only toolbar whose actions carry their button key in data() and objectName, with the
// description as both caption and tool tip. With null data, when the registry has no toolbar of
// that number, it stays empty and unnamed.
QToolBar *KeyedToolbar(QWidget *parent, const ToolbarData *data)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!data)
        return toolbar;
    // Number 10 gives "Toolbar10".
    toolbar->setObjectName(QStringLiteral("Toolbar%1").arg(data->Number));
    for (const ToolbarButton &button : data->Buttons) {
        QAction *action = toolbar->addAction(button.Description);
        action->setData(button.Key);
        action->setToolTip(button.Description);
        action->setObjectName(button.Key);
    }
    return toolbar;
}

ToolbarButton Button(const QString &key, const QString &description)
{
    ToolbarButton button;
    button.Key = key;
    button.Description = description;
    return button;
}

} // namespace

const QList<ToolbarData> &TagListToolbars()
{
    // Built once, on the first call. The list holds Toolbar7 first, then Toolbar10, whose buttons
    // follow TagListChoices: five lists give five buttons keyed tags1, attrib, cold, asp and user.
    static const QList<ToolbarData> toolbars = [] {
        ToolbarData lists{10, QString(), QString(), {}};
        for (const TagListChoice &choice : TagListChoices())
            lists.Buttons << Button(choice.ButtonKey, choice.Hint);
        return QList<ToolbarData>{
            ToolbarData{7, QString(), QString(), {Button(QStringLiteral("insert"), QStringLiteral("Wstaw znacznik"))}},
            lists};
    }();
    return toolbars;
}

TagListPage::TagListPage(CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TagListPage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);

    Label6 = new QLabel(QStringLiteral("Lista znaczników"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);

    tags = new QComboBox(this);
    tags->setObjectName(QStringLiteral("tags"));
    tags->setEditable(true);
    tags->setInsertPolicy(QComboBox::NoInsert);
    tags->setMinimumContentsLength(30);
    tags->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(tags);

    // commands.Toolbar may return null; KeyedToolbar then gives an empty toolbar.
    Toolbar10 = KeyedToolbar(this, commands.Toolbar(10));
    layout->addWidget(Toolbar10);
    Toolbar7 = KeyedToolbar(this, commands.Toolbar(7));
    layout->addWidget(Toolbar7);
    layout->addStretch();

    // The key is captured by value, so each button reports its own key: "cold" reaches
    // Toolbar10_ButtonClick as "cold".
    for (const TagListChoice &choice : TagListChoices()) {
        const QString key = choice.ButtonKey;
        commands.SetButtonCommand(10, key, [this, key] { Toolbar10_ButtonClick(key); });
    }
    commands.SetButtonCommand(7, QStringLiteral("insert"), [this] { Toolbar7_ButtonClick(); });
    // Commands are set before the toolbars join the registry.
    commands.JoinToolbar(10, Toolbar10);
    commands.JoinToolbar(7, Toolbar7);
    connect(tags, &QComboBox::activated, this, [this] { tags_Click(); });

    // The editable combo's line edit receives presses itself, so it is watched as well as the
    // combo.
    for (QObject *watched : {static_cast<QObject *>(Label6), static_cast<QObject *>(tags),
                             static_cast<QObject *>(Toolbar10), static_cast<QObject *>(Toolbar7)})
        watched->installEventFilter(this);
    if (tags->lineEdit())
        tags->lineEdit()->installEventFilter(this);
}

void TagListPage::LoadAtStart()
{
    // TagListKey is left empty, so Toolbar7 remembers nothing until a Toolbar10 button is pressed,
    // even though Listy/Tags.lst is already shown.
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
    // Unknown key or the list already shown: no reload. Pressing "cold" sets TagListKey to "cf"
    // and loads Listy/CF.lst; pressing it again changes nothing. The first press of "tags1" still
    // reloads, since TagListKey starts empty.
    if (!choice || TagListKey == choice->Key)
        return;
    // The old entries and the typed text are cleared so that neither outlives the list switch.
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
    // The combo is given the upper-cased text before AddComboTextToList is called with it.
    tags->setEditText(text);
    if (const TagListChoice *choice = TagListChoiceByKey(TagListKey))
        AddComboTextToList(tags, choice->ListFile);
    // An empty text still passes through the list step above but inserts nothing.
    if (text.isEmpty())
        return;
    AsOneUndoStep([&] { InsertWithCursorMark(text); });
}

void TagListPage::Toolbar_MouseDown(int Button, const QPoint &globalPos)
{
    emit PopupPanelSet(2);
    // The event filter maps the right mouse button to 2 and every other button to 1.
    if (Button == 2)
        emit PanelsMenuRequested(globalPos);
}

bool TagListPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Only Label6 treats a release as a click; the combo and the toolbars act on the press alone.
    // The event is never consumed: the base filter's result is returned, so the widgets still get
    // their own clicks.
    if (press || release) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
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
    return QWidget::eventFilter(watched, event);
}

TagListPage *FindTagListPage(const QMainWindow &window)
{
    // Found by the object name the constructor sets, searching the window's children recursively.
    return window.findChild<TagListPage *>(QStringLiteral("TagListPage"));
}

} // namespace orv
