/*
 * Runs the "Objekty" browser. It has four single-selection lists: the object names from
 * ObjectNames and, for the chosen object, its properties, methods and events from ObjectMembers.
 * Choosing an object refills the member lists and sets m_curObject, and choosing a member sets
 * m_curMember. A double click or "&Wstaw" inserts object.member through InsertTag and accepts. The
 * Insert key reaches eventFilter and adds an object file or a member. One instance lives in the
 * DefaultInstance that Instance() holds, and ShowObjectBrowser unloads it only when closeEvent has
 * set g_unloadRequested during exec.
 */
#include "scripts/ObjectBrowserDialog.h"

#include "core/Collation.h"
#include "core/ListFiles.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The three member kinds in the order their lists stand; loops over kKinds reach each member list
// exactly once.
constexpr ObjectMemberKind kKinds[] = {ObjectMemberKind::Properties, ObjectMemberKind::Methods,
                                       ObjectMemberKind::Events};

const QString kTitle = QStringLiteral("Orvanta");

// The InputBox prompt for a new member of the kind; Events falls through the switch, so every
// value returns a text.
QString Prompt(ObjectMemberKind kind)
{
    switch (kind) {
    case ObjectMemberKind::Properties:
        return QStringLiteral("Podaj nazwę parametru");
    case ObjectMemberKind::Methods:
        return QStringLiteral("Podaj nazwę metody");
    case ObjectMemberKind::Events:
        break;
    }
    return QStringLiteral("Podaj nazwę zdarzenia");
}

// The text of the first selected item, or an empty string when nothing is selected; with
// SingleSelection at most one item is selected.
QString SelectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Whether the close box asked the dialog to go (as opposed to its buttons and Esc, which hide it).
bool g_unloadRequested = false;

// A function-local static, made on the first call; ObjectBrowser, UnloadObjectBrowser and
// IsObjectBrowserLoaded all go through this one holder.
DefaultInstance<ObjectBrowserDialog> &Instance()
{
    static DefaultInstance<ObjectBrowserDialog> instance;
    return instance;
}

// Makes a captioned frame holding one list and hands the list back through the reference, so the
// caller's member pointer is set by the time the frame is laid out.
QGroupBox *Frame(QWidget *parent, const QString &name, const QString &caption, QListWidget *&list,
                 const QString &listName)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto *layout = new QVBoxLayout(frame);
    list = new QListWidget(frame);
    list->setObjectName(listName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(list);
    return frame;
}

} // namespace

ObjectBrowserDialog::ObjectBrowserDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("JavaCode"), QStringLiteral("Objekty"));
    auto *lists = new QHBoxLayout;
    SSFrame1 = Frame(this, QStringLiteral("SSFrame1"), QStringLiteral("Objekty"), Objects, QStringLiteral("Objects"));
    SSFrame2 = Frame(this, QStringLiteral("SSFrame2"), QStringLiteral("Parametry"), Properties,
                     QStringLiteral("Properties"));
    SSFrame3 = Frame(this, QStringLiteral("SSFrame3"), QStringLiteral("Metody"), Methods, QStringLiteral("Methods"));
    SSFrame4 = Frame(this, QStringLiteral("SSFrame4"), QStringLiteral("Zdarzenia"), Events, QStringLiteral("Events"));
    for (QGroupBox *frame : {SSFrame1, SSFrame2, SSFrame3, SSFrame4})
        lists->addWidget(frame);
    layout->addLayout(lists);

    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw")});
    resize(640, 320);

    // "&Wstaw" inserts whatever m_curObject and m_curMember hold; before any member is chosen the
    // text is the object name followed by "." alone.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // A choice by the mouse (also of the item already chosen) or by the arrow keys alike; a
    // list that only gets the focus, or is emptied, chooses nothing.
    const auto objectChosen = [this] {
        if (!Objects->selectedItems().isEmpty())
            Objects_Click();
    };
    connect(Objects, &QListWidget::itemSelectionChanged, this, objectChosen);
    // itemClicked is connected as well because clicking the item that is already selected changes
    // no selection; both routes first check that something is selected.
    connect(Objects, &QListWidget::itemClicked, this, objectChosen);
    Objects->installEventFilter(this);
    // Each member list gets its own lambdas capturing its kind and list, so one set of handlers
    // serves all three.
    for (ObjectMemberKind kind : kKinds) {
        QListWidget *list = MemberList(kind);
        const auto memberChosen = [this, kind, list] {
            if (!list->selectedItems().isEmpty())
                Member_Click(kind);
        };
        connect(list, &QListWidget::itemSelectionChanged, this, memberChosen);
        connect(list, &QListWidget::itemClicked, this, memberChosen);
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, kind](QListWidgetItem *item) { Member_DblClick(kind, item); });
        // Every list's key events pass through eventFilter, which acts only on Insert.
        list->installEventFilter(this);
    }

    // Form_Load runs after the connections, so selecting row 0 fires itemSelectionChanged and
    // fills the member lists for the first object.
    Form_Load();
}

QListWidget *ObjectBrowserDialog::MemberList(ObjectMemberKind kind) const
{
    switch (kind) {
    case ObjectMemberKind::Properties:
        return Properties;
    case ObjectMemberKind::Methods:
        return Methods;
    case ObjectMemberKind::Events:
        break;
    }
    return Events;
}

void ObjectBrowserDialog::Form_Load()
{
    // A failure to centre the form is skipped, so the lists still load.
    SkipOnError([&] { CenterForm(this); });
    // A missing or unreadable folder gives an empty list.
    QStringList names = ObjectNames();
    // ObjectNames returns the names in listing order, so they are sorted in Polish order here.
    SortPolish(names);
    Objects->addItems(names);
    if (Objects->count() > 0)
        Objects->setCurrentRow(0);
}

void ObjectBrowserDialog::ClearMembers()
{
    for (ObjectMemberKind kind : kKinds)
        MemberList(kind)->clear();
}

void ObjectBrowserDialog::Objects_Click()
{
    // The object is read from the selection rather than from a clicked item, so mouse and arrow
    // keys give the same result.
    m_curObject = SelectedText(Objects);
    // The member lists are cleared before refilling, so no members of the previous object remain.
    ClearMembers();
    setWindowTitle(QStringLiteral("Objekty [") + m_curObject + QStringLiteral("]"));
    for (ObjectMemberKind kind : kKinds) {
        // Each kind is read from the object's file separately and sorted before it is shown.
        QStringList members = ObjectMembers(m_curObject, kind);
        SortPolish(members);
        MemberList(kind)->addItems(members);
    }
}

void ObjectBrowserDialog::Objects_KeyDown(int keyCode)
{
    if (keyCode != Qt::Key_Insert)
        return;
    const std::optional<QString> answer = Prompts().InputBox(QStringLiteral("Podaj nazwę objektu"), kTitle, QString());
    // A cancelled box gives no value, and an empty answer is treated the same way: nothing is
    // created.
    if (!answer || answer->isEmpty())
        return;
    const QString name = *answer;
    // When CheckNameAllowed rejects the name, nothing is created.
    if (!CheckNameAllowed(name))
        return;
    // An existing file is reported rather than overwritten, so a name already in the list is never
    // added twice.
    if (FileExists(ObjectFilePath(name))) {
        Prompts().MessageBox(QStringLiteral("Objekt już istnieje !"), MsgBox::OkOnly, kTitle);
        return;
    }
    // On a failed write CreateObjectFile has already reported the error, so the list stays
    // unchanged.
    if (!CreateObjectFile(name))
        return;
    // The new object has no members yet, so the member lists are only cleared and the title and
    // m_curObject are set directly instead of through Objects_Click.
    AddSorted(Objects, name);
    ClearMembers();
    setWindowTitle(QStringLiteral("Objekty [") + name + QStringLiteral("]"));
    m_curObject = name;
    // A further Insert adds a property to the new object.
    Properties->setFocus(Qt::OtherFocusReason);
}

void ObjectBrowserDialog::Member_Click(ObjectMemberKind kind)
{
    m_curMember = SelectedText(MemberList(kind));
}

// The kind is not used; the item's own text is inserted rather than m_curMember.
void ObjectBrowserDialog::Member_DblClick(ObjectMemberKind, QListWidgetItem *item)
{
    if (!item)
        return;
    InsertTag(m_curObject + u'.' + item->text(), QString());
    accept();
}

void ObjectBrowserDialog::Member_KeyDown(ObjectMemberKind kind, int keyCode)
{
    // With no current object there is no file to add the member to.
    if (keyCode != Qt::Key_Insert || m_curObject.isEmpty())
        return;
    const std::optional<QString> answer = Prompts().InputBox(Prompt(kind), kTitle, QString());
    if (!answer || answer->isEmpty())
        return;
    // The list gains the member only when the file write succeeded; on failure AddObjectMember has
    // already reported it.
    if (AddObjectMember(m_curObject, kind, *answer))
        AddSorted(MemberList(kind), *answer);
}

void ObjectBrowserDialog::Command2_Click()
{
    // The stored choices are used, so the last object and member chosen are inserted even after
    // other lists have been clicked.
    InsertTag(m_curObject + u'.' + m_curMember, QString());
    accept();
}

bool ObjectBrowserDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only Insert key presses are intercepted; other keys, and every other event, go to QDialog.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == Objects) {
            Objects_KeyDown(key);
            // Returning true keeps the list itself from also handling the Insert key.
            return true;
        }
        for (ObjectMemberKind kind : kKinds) {
            if (watched == MemberList(kind)) {
                Member_KeyDown(kind, key);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only a real close, such as the close box, reaches closeEvent; accept and reject only hide the
// dialog, so the flag marks a close as opposed to those.
void ObjectBrowserDialog::closeEvent(QCloseEvent *event)
{
    g_unloadRequested = true;
    QDialog::closeEvent(event);
}

void ShowObjectBrowser()
{
    // The flag is cleared before exec so that only a close during this showing counts, and cleared
    // again afterwards so that it never carries over to the next opening.
    g_unloadRequested = false;
    // The instance is made here when it is missing, so after an unload this showing reads the
    // folder afresh.
    ObjectBrowser().exec();
    if (g_unloadRequested)
        UnloadObjectBrowser();
    g_unloadRequested = false;
    // The editor gets the focus back only after the dialog has gone, or been unloaded.
    ReturnToEditor();
}

ObjectBrowserDialog &ObjectBrowser()
{
    return Instance().Get();
}

void UnloadObjectBrowser()
{
    Instance().Unload();
}

bool IsObjectBrowserLoaded()
{
    return Instance().IsLoaded();
}

} // namespace orv
