/*
 * Three modal dialogs over the set records of CharSets.Def. CreateCharSet loads a record by its
 * name into 20 slots of character and decimal code, and saves it back. SelectCharSet lists the
 * records and passes the chosen name to DeclareDocumentCharSet. TextFileFormatDialog asks which
 * set a file to insert is written in and leaves the answer in DialogValue. The last two open
 * CreateCharSet nested and refill their list once it closes, so a record just written can be
 * chosen at once.
 */
#include "editor/CharSetDialogs.h"

#include "core/CharSetCodecs.h"
#include "core/CharSetDefs.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/CharSetCommands.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kCharSetsFile = QStringLiteral("CharSets.Def");

// Fills a list of set names from CharSets.Def, emptied first, without the list telling anyone
// that its text changed.
void RefillCharSetList(QComboBox *list)
{
    // With signals blocked, clearing and filling do not fire currentTextChanged. In CreateCharSet
    // that signal would load a record for every intermediate text.
    const QSignalBlocker blocker(list);
    list->clear();
    FillCharSetList(list, kCharSetsFile);
}

// The sets a text file may be written in: those of CharSets.Def, then UTF-8 unless a record
// names it already (in any case).
const QString kUtf8 = QStringLiteral("UTF-8");

void RefillTextFileFormats(QComboBox *list)
{
    RefillCharSetList(list);
    // MatchFixedString compares without case, so a record named "utf-8" keeps a second UTF-8 from
    // being added.
    if (list->findText(kUtf8, Qt::MatchFixedString) < 0) {
        const QSignalBlocker blocker(list);
        list->addItem(kUtf8);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CreateCharSet

CreateCharSet::CreateCharSet(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QString(), QStringLiteral("Utwórz nowy format zapisu"));
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Nazwa")), 0, 0);
    CharSetName = new QComboBox;
    CharSetName->setEditable(true);
    // A typed name stays in the edit text only; the list changes only when the records are
    // reloaded.
    CharSetName->setInsertPolicy(QComboBox::NoInsert);
    head->addWidget(CharSetName, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Opis")), 1, 0);
    CharSetInfo = new QLineEdit;
    CharSetInfo->setMaxLength(100);
    head->addWidget(CharSetInfo, 1, 1);
    layout->addLayout(head);

    auto *frame = new QGroupBox(QStringLiteral("Podaj kody znaków"));
    auto *grid = new QGridLayout(frame);
    // Each code box is for the national letter of its slot; the box says which, whatever the
    // panel beside it shows (it is empty for a new set).
    const std::array<char16_t, CharSetSlotCount> letters = CharSetSlotLetters();
    for (int i = 0; i < CharSetSlotCount; ++i) {
        n[i] = new QPushButton;
        n[i]->setObjectName(QStringLiteral("n%1").arg(i));
        n[i]->setFlat(true);
        n[i]->setFocusPolicy(Qt::NoFocus);
        n[i]->setMinimumWidth(28);
        c[i] = new QLineEdit;
        c[i]->setObjectName(QStringLiteral("c%1").arg(i));
        // Three characters hold a decimal code up to 999.
        c[i]->setMaxLength(3);
        c[i]->setMaximumWidth(48);
        // The dialog watches each code box for focus in and out (eventFilter).
        c[i]->installEventFilter(this);
        SlotLetter[i] = new QLabel(letters[i] ? QString(QChar(letters[i])) : QStringLiteral("–"));
        SlotLetter[i]->setObjectName(QStringLiteral("SlotLetter%1").arg(i));
        SlotLetter[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SlotLetter[i]->setBuddy(c[i]);
        // Slots run down columns of ten, three widgets each: slot 13 goes to row 3, columns 3 to
        // 5.
        const int row = i % 10;
        const int column = (i / 10) * 3;
        grid->addWidget(SlotLetter[i], row, column);
        grid->addWidget(n[i], row, column + 1);
        grid->addWidget(c[i], row, column + 2);
        connect(n[i], &QPushButton::clicked, this, [this, i] { n_Click(i); });
    }
    layout->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Zapi&sz"));
    Command1 = new QPushButton(QStringLiteral("&Zamknij"));
    // Every button takes Enter while it has the focus, the help button too.
    Command3 = NewHelpButton(nullptr, QString(), HelpContext);
    Command3->setAutoDefault(true);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command3);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &CreateCharSet::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &CreateCharSet::Command1_Click);
    connect(CharSetName, &QComboBox::currentTextChanged, this, &CreateCharSet::CharSetName_Change);

    Form_Load();
}

void CreateCharSet::Form_Load()
{
    // The list offers the defined names; the box starts empty, as do the slots.
    RefillCharSetList(CharSetName);
    {
        const QSignalBlocker blocker(CharSetName);
        // Blocked so that emptying the box does not look up a record with an empty name.
        CharSetName->setCurrentIndex(-1);
        CharSetName->clearEditText();
    }
    CenterForm(this);
}

void CreateCharSet::CharSetName_Change()
{
    const CharSetDef def = LoadCharSetDef(kCharSetsFile, CharSetName->currentText());
    // When the lookup's NotFound is -1 the slots keep what they showed, so typing a name letter by
    // letter does not clear them.
    if (def.NotFound == -1)
        return;
    for (int i = 0; i < CharSetSlotCount; ++i) {
        // A space or null character is shown as an empty button.
        n[i]->setText(def.Chars[i] == QChar(u' ') || def.Chars[i].isNull() ? QString() : QString(def.Chars[i]));
        c[i]->setText(CharSetCodeBoxTextFor(def.Codes[i]));
    }
}

void CreateCharSet::n_Click(int index)
{
    const std::optional<QString> answer = Prompts().InputBox(
        QStringLiteral("Zmaina znaku do defioniwania. Wprowadź znak "), QStringLiteral("Zmiana znaku"),
        n[index]->text());
    // A cancelled or empty answer leaves the slot as it was; of a longer answer only the first
    // character is kept.
    if (answer && !answer->isEmpty())
        n[index]->setText(answer->left(1));
}

void CreateCharSet::c_GotFocus(int index)
{
    // After the click that gave the focus has placed the cursor.
    QLineEdit *box = c[index];
    // Deferred to the event loop, so the select-all comes after the click's cursor placement. It
    // is skipped if the focus has moved on meanwhile.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            box->selectAll();
    });
}

void CreateCharSet::c_LostFocus(int index)
{
    // The box's text is normalised by CharSetCodeBoxText and written back only when it differs, so
    // an unchanged box is not set again.
    const QString text = CharSetCodeBoxText(c[index]->text());
    if (text != c[index]->text())
        c[index]->setText(text);
}

void CreateCharSet::Command2_Click()
{
    // A shortcut key saves without taking the focus from the box being typed in: its text
    // counts as if the user had left it.
    const int focused = CodeBoxIndex(focusWidget());
    // CodeBoxIndex gives -1 when the focus is not in a code box, and then nothing is normalised.
    if (focused >= 0)
        c_LostFocus(focused);

    // A name a declaration cannot carry would give a set no document can be saved in.
    const QString name = CharSetName->currentText();
    if (!IsUsableCharSetName(name)) {
        ShowError(UnusableCharSetNameText(name));
        return;
    }
    std::array<QString, CharSetSlotCount> codes;
    std::array<QString, CharSetSlotCount> characters;
    for (int i = 0; i < CharSetSlotCount; ++i) {
        codes[i] = c[i]->text();
        characters[i] = n[i]->text();
    }
    const CharSetDef def = MakeCharSetDef(name, CharSetInfo->text(), codes, characters);
    // The record is written under the dialog's name and text; on failure the message names the
    // program folder's file. The form stays open either way.
    if (!SaveCharSetDef(kCharSetsFile, def))
        ShowError(QStringLiteral("Nie można zapisać pliku ") + ProgramDir + kCharSetsFile + QStringLiteral(" !"));
}

void CreateCharSet::Command1_Click()
{
    accept();
}

int CreateCharSet::CodeBoxIndex(const QObject *object) const
{
    for (int i = 0; i < CharSetSlotCount; ++i)
        if (c[i] == object)
            return i;
    return -1;
}

bool CreateCharSet::eventFilter(QObject *watched, QEvent *event)
{
    const int index = CodeBoxIndex(watched);
    if (index >= 0) {
        if (event->type() == QEvent::FocusIn)
            c_GotFocus(index);
        else if (event->type() == QEvent::FocusOut)
            c_LostFocus(index);
    }
    // Events are never consumed here; the boxes still get every focus event.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// SelectCharSet

SelectCharSet::SelectCharSet(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QString(), QStringLiteral("Ustalanie sposobu kodowania znaków narodowych"));
    auto *frame = new QGroupBox(QStringLiteral("Wybierz format"));
    auto *frameLayout = new QVBoxLayout(frame);
    saveformat = new QComboBox;
    frameLayout->addWidget(saveformat);
    layout->addWidget(frame);

    // The row creates the OK and cancel buttons into Command3 and Command2; only OK is connected
    // here.
    QHBoxLayout *buttons = AddOkCancelRow(this, layout, Command3, Command2,
                                          {.enter = EnterPresses::FocusedOrOk, .okName = QString(),
                                           .cancelName = QString(), .space = RowSpace::None});
    Command1 = new QPushButton(QStringLiteral("&Utwórz nowy"));
    buttons->addWidget(Command1);

    connect(Command3, &QPushButton::clicked, this, &SelectCharSet::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &SelectCharSet::Command1_Click);

    Form_Load();
}

void SelectCharSet::Form_Load()
{
    CenterForm(this);
    RefillCharSetList(saveformat);
    if (saveformat->count() > 0)
        saveformat->setCurrentIndex(0);
}

void SelectCharSet::Command1_Click()
{
    {
        CreateCharSet create(this);
        FormRegistry::RegisterForm(&create);
        create.exec();
    }
    // The list is reloaded after the nested form closes and the first set is selected again, so
    // the earlier choice is not kept.
    RefillCharSetList(saveformat);
    if (saveformat->count() > 0)
        saveformat->setCurrentIndex(0);
}

void SelectCharSet::Command3_Click()
{
    // Without a defined set there is nothing to declare: an empty name would leave a
    // declaration that names no set.
    const QString name = saveformat->currentText();
    // An empty name skips the declaration but still closes the dialog. Any chosen set gets the
    // Other mark alone.
    if (!name.isEmpty()) {
        CharSetChecks marks;
        marks.Other = true;
        DeclareDocumentCharSet(name, marks);
    }
    accept();
}

// ---------------------------------------------------------------------------------------------
// TextFileFormatDialog

TextFileFormatDialog::TextFileFormatDialog(const QString &fileName, bool utf8File, QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QString(), QStringLiteral("Wstaw plik tekstowy"));
    auto *frame = new QGroupBox(QStringLiteral("Wybierz format"));
    auto *frameLayout = new QVBoxLayout(frame);
    auto *question = new QHBoxLayout;
    question->addWidget(new QLabel(QStringLiteral("W jakim formacie zapisany jest plik :")));
    // Plain text format keeps a file name such as "<b>x" from being read as rich text.
    fn = new QLabel(fileName);
    // A file's name is text, never markup: "<b>" in it is shown as typed.
    fn->setTextFormat(Qt::PlainText);
    question->addWidget(fn, 1);
    frameLayout->addLayout(question);
    saveformat = new QComboBox;
    frameLayout->addWidget(saveformat);
    layout->addWidget(frame);

    QHBoxLayout *buttons = AddOkCancelRow(this, layout, Command1, Command2,
                                          {.enter = EnterPresses::FocusedOrOk, .okName = QString(),
                                           .cancelName = QString(), .space = RowSpace::None});
    Command3 = new QPushButton(QStringLiteral("Utwórz &nowy"));
    buttons->addWidget(Command3);

    connect(Command1, &QPushButton::clicked, this, &TextFileFormatDialog::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &TextFileFormatDialog::Command3_Click);

    CenterForm(this);
    RefillTextFileFormats(saveformat);
    // UTF-8 is always in the list after RefillTextFileFormats, so findText finds an index for it.
    // Otherwise the first record is chosen.
    saveformat->setCurrentIndex(utf8File ? saveformat->findText(kUtf8, Qt::MatchFixedString) : 0);
}

void TextFileFormatDialog::Command1_Click()
{
    // The chosen set's name, read by the caller after exec returns.
    DialogValue = saveformat->currentText();
    accept();
}

void TextFileFormatDialog::Command3_Click()
{
    {
        CreateCharSet create(this);
        FormRegistry::RegisterForm(&create);
        create.exec();
    }
    // The list is refilled after the nested form closes, so a new record can be chosen.
    RefillTextFileFormats(saveformat);
}

void TextFileFormatDialog::reject()
{
    // QDialog sends cancel, Esc and the close box through reject, so each leaves "*" as the
    // answer.
    DialogValue = QStringLiteral("*");
    QDialog::reject();
}

} // namespace orv
