#include "database/InsertMethodDialog.h"

#include "database/PatternEditing.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace insertmethod {

// The buttons show their tags as text, as the editor's own tag toolbars do.
QString ButtonLabel(const QString &key)
{
    if (key == u"bold")
        return QStringLiteral("B");
    if (key == u"italic")
        return QStringLiteral("I");
    if (key == u"underline")
        return QStringLiteral("U");
    if (key == u"strike")
        return QStringLiteral("S");
    if (key == u"em")
        return QStringLiteral("Em");
    if (key == u"strong")
        return QStringLiteral("St");
    if (key == u"center")
        return QStringLiteral("≡");
    if (key == u"right")
        return QStringLiteral("⇥");
    if (key == u"down")
        return QStringLiteral("A-");
    if (key == u"up")
        return QStringLiteral("A+");
    return key.toUpper();
}

void StyleButton(QAction *action, const QString &key)
{
    QFont font = action->font();
    font.setBold(key == u"bold" || key == u"strong");
    font.setItalic(key == u"italic" || key == u"em");
    font.setUnderline(key == u"underline");
    font.setStrikeOut(key == u"strike");
    action->setFont(font);
}

// Enter, from the main keys or the keypad, with Ctrl and no other modifier.
bool IsCtrlEnter(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Enter with Ctrl, or with Ctrl and Shift: keys that break the line in a pattern.
bool IsEnterWithCtrl(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return modifiers == Qt::ControlModifier;
}

} // namespace insertmethod

InsertMethod::InsertMethod(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace insertmethod;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("InsertMethod"), QStringLiteral("Edytuj sposób wstawienia"));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setMovable(false);
    bool firstGroup = true;
    for (const QList<PatternTag> &group : PatternTagGroups()) {
        if (!firstGroup)
            Toolbar1->addSeparator();
        firstGroup = false;
        for (const PatternTag &tag : group) {
            QAction *action = Toolbar1->addAction(ButtonLabel(tag.key));
            action->setObjectName(tag.key);
            action->setData(tag.key);
            action->setToolTip(tag.toolTip);
            StyleButton(action, tag.key);
        }
    }
    layout->addWidget(Toolbar1);

    auto *row = new QHBoxLayout;
    Pola = new QComboBox(this);
    Pola->setObjectName(QStringLiteral("Pola"));
    Pola->setEditable(false);
    Pola->setToolTip(QStringLiteral("Lista wybranych pól"));
    Pola->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Pola->setMinimumContentsLength(16);
    row->addWidget(Pola);
    row->addStretch();
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Wyczyść"));
    row->addWidget(Command3);
    // No button is the default: Enter belongs to the pattern box.
    OkCancelRow buttons;
    buttons.enter = EnterPresses::Nothing;
    buttons.space = RowSpace::None;
    buttons.cancelRejects = false;
    AddOkCancelButtons(this, row, Command2, Command1, buttons);
    layout->addLayout(row);

    UserEdit = new QPlainTextEdit(this);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    UserEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    UserEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UserEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UserEdit->setTabChangesFocus(true);
    UserEdit->installEventFilter(this);
    UserEdit->setMinimumSize(460, 220);
    layout->addWidget(UserEdit, 1);

    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
    connect(Pola, &QComboBox::activated, this, [this] { Pola_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    adjustSize();
    CenterForm(this);
}

void InsertMethod::FastInsert(const QString &before, const QString &after)
{
    // Positions are worked out over the pattern as it is handed on (CR LF line breaks) and
    // brought back to the box, which keeps one character per line break.
    QTextCursor cursor = UserEdit->textCursor();
    const QString boxText = UserEdit->toPlainText();
    const QString text = ToCrLf(boxText);
    const int start = CrLfPosition(boxText, cursor.selectionStart());
    const int length = CrLfPosition(boxText, cursor.selectionEnd()) - start;
    const PatternInsertion done = FastInsertText(text, start, length, ToCrLf(before), ToCrLf(after));

    cursor.beginEditBlock();
    cursor.setPosition(BoxPosition(done.text, done.beforeAt));
    cursor.insertText(before);
    const int caret = BoxPosition(done.text, done.caret);
    cursor.setPosition(caret);
    cursor.insertText(after);
    cursor.setPosition(caret);
    cursor.endEditBlock();
    UserEdit->setTextCursor(cursor);
    UserEdit->setFocus();
}

void InsertMethod::Form_Activate()
{
    if (Pola->count() > 0) {
        Pola->setCurrentIndex(0);
        Pola_Click();
    }
    UserEdit->clear();
    // Choosing the field gave the box the focus; with no field to choose it takes it all the same.
    UserEdit->setFocus();
}

void InsertMethod::Toolbar1_ButtonClick(const QString &key)
{
    if (const std::optional<PatternTag> tag = PatternTagFor(key))
        FastInsert(tag->before, tag->after);
}

void InsertMethod::Pola_Click()
{
    if (Pola->currentIndex() < 0)
        return;
    FastInsert(FieldPlaceholder(Pola->currentText()), QString());
}

void InsertMethod::useredit_KeyDown(const QKeyEvent &key)
{
    // The line break tag goes in front of the line break the box then makes itself.
    if (insertmethod::IsCtrlEnter(key))
        FastInsert(QStringLiteral("<BR>"), QString());
}

void InsertMethod::Command3_Click()
{
    UserEdit->clear();
}

void InsertMethod::Command2_Click()
{
    DialogValue = ToCrLf(UserEdit->toPlainText());
    accept();
}

void InsertMethod::Command1_Click()
{
    reject();
}

void InsertMethod::reject()
{
    // Every way out but "&Ok" leaves no pattern, whatever an earlier use returned.
    DialogValue.clear();
    QDialog::reject();
}

void InsertMethod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

bool InsertMethod::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != UserEdit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    useredit_KeyDown(key);
    // Enter with Ctrl (and Shift) breaks the line as Enter alone does; Qt's text box would
    // leave the key unused.
    if (insertmethod::IsEnterWithCtrl(key)) {
        UserEdit->textCursor().insertText(QStringLiteral("\n"));
        UserEdit->ensureCursorVisible();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowInsertMethod(QWidget *parent, const QStringList &fields)
{
    InsertMethod dialog(parent);
    dialog.Pola->clear();
    dialog.Pola->addItems(fields);
    dialog.exec();
}

} // namespace orv
