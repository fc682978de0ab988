/*
 * Builds the dialog that inserts a database table's records at the caret, and the menu commands
 * that open it for one source type each. The open button reads the chosen file's table names into
 * Tabele, except for folder kinds, and ReOpenFile then fills Wstaw with the chosen table's fields.
 * The arrow buttons move fields between Pola and Wstaw and reorder Wstaw. "&Wstaw" passes Source()
 * and the Wstaw fields to a generator picked by the style's text. Every handler that reads the
 * file first checks MayRead and holds a Reading guard on m_reading while it runs. The user style
 * can be picked only after the pattern editor has returned a pattern (m_patternHere).
 */
#include "database/InsertDataBaseDialog.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "database/DataSource.h"
#include "database/DatabaseGenerators.h"
#include "database/InsertMethodDialog.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace insertdatabase {

// Serves as both the dialog's title and the open-file dialog's title.
const QString Caption = QStringLiteral("Wstaw bazę danych");
// Must match the text added to Sposob exactly, because SetUserStyleAvailable and Command7_Click
// find the entry by this text.
const QString UserStyle = QStringLiteral("Blokowy użytkownika");

// The open dialog's filter of each source type: its files first, all files second.
QString FilterOf(const QString &connect)
{
    // Keyed by the full connect text, trailing semicolon included; QHash::value returns an empty
    // filter for any text not listed here.
    static const QHash<QString, QString> filters = {
        {QStringLiteral("Access;"), QStringLiteral("Pliki Access (*.mdb)|*.mdb|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("DBase III;"), QStringLiteral("Pliki DBase III(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("DBase IV;"), QStringLiteral("Pliki DBase IV(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("Paradox 3.x;"), QStringLiteral("Pliki Paradox 3.x (*.db)|*.db|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("Paradox 4.x;"), QStringLiteral("Pliki Paradox 4.x (*.db)|*.db|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("FoxPro 2.0;"), QStringLiteral("Pliki FoxPro 2.0(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("FoxPro 2.5;"), QStringLiteral("Pliki FoxPro 2.5(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("FoxPro 2.6;"), QStringLiteral("Pliki FoxPro 2.6(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("FoxPro 3.0;"), QStringLiteral("Pliki FoxPro 3.0(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("Excel 3.0;"), QStringLiteral("Pliki Excel 3.0(*.xls)|*.xls|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("Excel 4.0;"), QStringLiteral("Pliki Excel 4.0(*.xls)|*.xls|Wszystkie pliki (*.*)|*.*|")},
        {QStringLiteral("Excel 5.0;"), QStringLiteral("Pliki Excel 5.0(*.xls)|*.xls|Wszystkie pliki (*.*)|*.*|")},
    };
    return filters.value(connect);
}

// Set while a handler waits for the reader.
class Reading
{
public:
    // Sets the flag when built and clears it when destroyed, so an exception leaving the handler
    // clears it too. Copying is deleted because a copy would clear the shared flag while the first
    // guard is still alive.
    explicit Reading(bool &reading) : m_reading(reading) { m_reading = true; }
    ~Reading() { m_reading = false; }
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

private:
    bool &m_reading;
};

// The fixed width gives ">" and ">>" the same width, so the four move buttons line up as a column.
QPushButton *MoveButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *button = NewPlainButton(parent, name, caption);
    button->setFixedWidth(40);
    return button;
}

// A table's or sheet's name as a list shows it, so that names a user could not tell apart on the
// screen are told apart ("Dane" and "Dane "): a blank at either end shown as "␣", a control
// character (a tab, a line break, which writers put in sheets' names) anywhere as its escape
// ("\t", "\n", "\r", "\x01"; a sheet's name holds no backslash of its own). The name itself is
// kept as read: the table is opened by it.
QString ShownTableName(const QString &name)
{
    // Only spaces count as end blanks. For example, "  Dane\t " gives first = 2 and end = 7,
    // because the tab stops the backward scan. The result is "␣␣Dane\t␣", with the tab written as
    // a backslash and "t".
    qsizetype first = 0;
    while (first < name.size() && name[first] == u' ')
        ++first;
    qsizetype end = name.size();
    while (end > first && name[end - 1] == u' ')
        --end;
    QString shown;
    shown.reserve(name.size());
    // fill with a size also resizes the string, so shown starts as exactly `first` markers. An
    // all-space name gives first = end = size, so every character becomes a marker and the loop
    // and the tail add nothing.
    shown.fill(QChar(0x2423), first);
    for (qsizetype at = first; at < end; ++at) {
        const char16_t code = name[at].unicode();
        if (code == u'\t')
            shown += QLatin1String("\\t");
        else if (code == u'\n')
            shown += QLatin1String("\\n");
        else if (code == u'\r')
            shown += QLatin1String("\\r");
        else if (code < 0x20 || code == 0x7F)
            shown += QLatin1String("\\x") + QString::number(code, 16).rightJustified(2, u'0').toUpper();
        else
            shown += name[at];
    }
    // Marks the trailing spaces, whose count is size − end.
    shown += QString(name.size() - end, QChar(0x2423));
    return shown;
}

} // namespace insertdatabase

// Without a parent, the dialog is owned by PromptParent(). Tag keeps the connect text for the
// filter, the source kind and Source().
InsertDataBaseDialog::InsertDataBaseDialog(const QString &connectText, QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
    , Tag(connectText)
{
    using namespace insertdatabase;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("InsertDataBase"), Caption);

    // The file and the table.
    auto *fileGrid = new QGridLayout;
    auto *nazwaLabel = new QLabel(QStringLiteral("Nazwa"), this);
    Nazwa = new QLineEdit(this);
    Nazwa->setObjectName(QStringLiteral("Nazwa"));
    Nazwa->setMinimumWidth(300);
    nazwaLabel->setBuddy(Nazwa);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The toolbar has only this one action, and the connection below ignores which action fired.
    Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    TL = new QLabel(QStringLiteral("Tabele"), this);
    TL->setObjectName(QStringLiteral("TL"));
    Tabele = new QComboBox(this);
    Tabele->setObjectName(QStringLiteral("Tabele"));
    Tabele->setEditable(false);
    TL->setBuddy(Tabele);
    fileGrid->addWidget(nazwaLabel, 0, 0);
    fileGrid->addWidget(Nazwa, 0, 1);
    fileGrid->addWidget(Toolbar1, 0, 2);
    fileGrid->addWidget(TL, 1, 0);
    fileGrid->addWidget(Tabele, 1, 1);
    layout->addLayout(fileGrid);

    // The fields.
    FrameBaza = new QGroupBox(QStringLiteral("Baza danych"), this);
    FrameBaza->setObjectName(QStringLiteral("FrameBaza"));
    auto *fields = new QGridLayout(FrameBaza);
    Pola = new QListWidget(FrameBaza);
    Pola->setObjectName(QStringLiteral("Pola"));
    Wstaw = new QListWidget(FrameBaza);
    Wstaw->setObjectName(QStringLiteral("Wstaw"));
    auto *polaLabel = new QLabel(QStringLiteral("Pola"), FrameBaza);
    polaLabel->setBuddy(Pola);
    auto *wstawLabel = new QLabel(QStringLiteral("Wstaw"), FrameBaza);
    wstawLabel->setBuddy(Wstaw);
    auto *moves = new QVBoxLayout;
    Command1 = MoveButton(FrameBaza, QStringLiteral("Command1"), QStringLiteral(">"));
    Command2 = MoveButton(FrameBaza, QStringLiteral("Command2"), QStringLiteral(">>"));
    Command3 = MoveButton(FrameBaza, QStringLiteral("Command3"), QStringLiteral("<<"));
    Command4 = MoveButton(FrameBaza, QStringLiteral("Command4"), QStringLiteral("<"));
    moves->addStretch();
    for (QPushButton *button : {Command1, Command2, Command3, Command4})
        moves->addWidget(button);
    moves->addStretch();
    Toolbar2 = new QToolBar(FrameBaza);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setOrientation(Qt::Vertical);
    // The data "up" or "down" is the key that Toolbar2_ButtonClick compares; the tooltips play no
    // part in it.
    QAction *up = Toolbar2->addAction(style()->standardIcon(QStyle::SP_ArrowUp), QString());
    up->setData(QStringLiteral("up"));
    up->setToolTip(QStringLiteral("Pozycja w górę"));
    QAction *down = Toolbar2->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QString());
    down->setData(QStringLiteral("down"));
    down->setToolTip(QStringLiteral("Pozycja w dół"));
    fields->addWidget(polaLabel, 0, 0);
    fields->addWidget(wstawLabel, 0, 2);
    fields->addWidget(Pola, 1, 0);
    fields->addLayout(moves, 1, 1);
    fields->addWidget(Wstaw, 1, 2);
    fields->addWidget(Toolbar2, 1, 3);
    layout->addWidget(FrameBaza);

    // The style.
    FrameSposob = new QGroupBox(QStringLiteral("Sposób wstawienia"), this);
    FrameSposob->setObjectName(QStringLiteral("FrameSposob"));
    auto *styleRow = new QHBoxLayout(FrameSposob);
    Sposob = new QComboBox(FrameSposob);
    Sposob->setObjectName(QStringLiteral("Sposob"));
    Sposob->setEditable(false);
    // AddSorted places each entry by its own order, so the index 0 that Form_Activate selects is
    // the first entry in that order, not necessarily the first listed here.
    for (const char *name : {"Blokowy 1 | Reszta", "Blokowy 2 | Reszta", "Blokowy 3 | Reszta", "Blokowy użytkownika",
                             "Tabela bez nagłówka", "Tabela z nagłówkiem"})
        AddSorted(Sposob, QString::fromUtf8(name));
    Command7 = NewPlainButton(FrameSposob, QStringLiteral("Command7"), QStringLiteral("&Użytkownika"));
    styleRow->addWidget(Sposob, 1);
    styleRow->addWidget(Command7);
    layout->addWidget(FrameSposob);

    // The dialog's own buttons.
    auto *buttons = new QHBoxLayout;
    Command8 = NewHelpButton(this, QStringLiteral("Command8"), 25);
    Command5 = new QPushButton(QStringLiteral("&Wstaw"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setDefault(true);
    Command6 = NewPlainButton(this, QStringLiteral("Command6"), QStringLiteral("&Anuluj"));
    buttons->addWidget(Command8);
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command6);
    layout->addLayout(buttons);

    // The user style stays disabled until the pattern editor returns a pattern (Command7_Click).
    SetUserStyleAvailable(false);

    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction *) { Toolbar1_ButtonClick(); });
    // activated fires only when the user picks an entry, not on setCurrentIndex, so
    // Toolbar1_ButtonClick calls ReOpenFile itself after selecting the first table.
    connect(Tabele, &QComboBox::activated, this, [this](int) { ReOpenFile(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Toolbar2, &QToolBar::actionTriggered, this, [this](QAction *button) { Toolbar2_ButtonClick(button); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Cancel closes the dialog directly; nothing has been inserted yet.
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    CenterForm(this);
    m_readers = std::make_unique<DatabaseReaders>(this);
}

// Defined here rather than in the header, because destroying the std::unique_ptr<DatabaseReaders>
// needs the complete type.
InsertDataBaseDialog::~InsertDataBaseDialog() = default;

void InsertDataBaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_activated limits the automatic call to the first show. Command7_Click calls Form_Activate
    // again itself after the pattern editor closes.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void InsertDataBaseDialog::Form_Activate()
{
    setWindowTitle(windowTitle() + QStringLiteral("   (") + Tag + QStringLiteral(")"));
    // Every kind except Access starts with the table row hidden. Toolbar1_ButtonClick shows Tabele
    // again for a non-folder source once a file has been picked.
    const bool access = Tag == QStringLiteral("Access;");
    TL->setVisible(access);
    Tabele->setVisible(access);
    // Resets the style on each activation. Command7_Click therefore selects the user style only
    // after calling this, or the reset would undo that choice.
    Sposob->setCurrentIndex(0);
}

void InsertDataBaseDialog::SetUserStyleAvailable(bool available)
{
    m_patternHere = available;
    const int row = Sposob->findText(insertdatabase::UserStyle);
    // A disabled item of the combo box's standard model cannot be picked in its popup. If the
    // entry is not found (row −1), nothing changes except m_patternHere.
    if (auto *model = qobject_cast<QStandardItemModel *>(Sposob->model()); model && row >= 0)
        model->item(row)->setEnabled(available);
}

void InsertDataBaseDialog::Toolbar1_ButtonClick()
{
    if (!MayRead())
        return;
    FileRequest request;
    request.title = insertdatabase::Caption;
    request.filter = insertdatabase::FilterOf(Tag);
    const QString path = Prompts().OpenFileName(request);
    // Brings the dialog back to the front after the file dialog closes.
    raise();
    activateWindow();
    // An empty path means the file dialog was cancelled; the previous file, tables and fields stay
    // as they were.
    if (path.isEmpty())
        return;
    // The next file dialog of the program starts where this one ended, as after opening a page.
    SetCurrentFolder(WithSlash(GetFileDir(path)));
    Nazwa->setText(path);
    if (Nazwa->text().isEmpty())
        return;

    // For a folder kind the file itself is the table, so no table list is read and its fields are
    // read at once.
    if (SourceKindOf(Tag) == SourceKind::Folder) {
        Tabele->hide();
        ReOpenFile();
        return;
    }
    Tabele->show();
    Tabele->clear();
    // The fields of the file chosen before go with its tables: an opening that fails, is
    // cancelled or finds no table must not leave them to be inserted from this file.
    Pola->clear();
    Wstaw->clear();
    try {
        const insertdatabase::Reading reading(m_reading);
        // The database is kept only long enough to list its tables; it is released when the try
        // block ends.
        const std::unique_ptr<Database> database = OpenDatabase(path, Tag);
        const QSignalBlocker quiet(Tabele);
        // The combo box shows the escaped name (ShownTableName) but keeps the raw name as item
        // data, because Source() opens the table by that raw name. AddSorted returns the index to
        // attach it to.
        for (const QString &name : database->TableNames())
            Tabele->setItemData(AddSorted(Tabele, insertdatabase::ShownTableName(name)), name);
    } catch (const DatabaseReadingCancelled &) {
        return;
    } catch (const OrvError &error) {
        ShowError(MessageWithReason(QStringLiteral("Błąd podczas otwierania pliku ") + path + QStringLiteral("(")
                                                 + QString::number(error.number()) + QStringLiteral(")"),
                                             error));
        return;
    }
    // With no tables, Pola and Wstaw stay empty, so the check in Command5_Click stops an import
    // from this file.
    if (Tabele->count() > 0) {
        Tabele->setCurrentIndex(0);
        ReOpenFile();
    }
}

// Puts every field of the table into Wstaw in the table's order and leaves Pola empty. On failure
// or cancel, both lists stay empty.
void InsertDataBaseDialog::ReOpenFile()
{
    if (!MayRead())
        return;
    Pola->clear();
    Wstaw->clear();
    try {
        const insertdatabase::Reading reading(m_reading);
        // Opened as the generators open it; the reader stays for them.
        const OpenedSource opened = OpenSourceRecordset(Source());
        for (const QString &name : opened.records->FieldNames())
            Wstaw->addItem(name);
    } catch (const DatabaseReadingCancelled &) {
    } catch (const OrvError &error) {
        ShowError(MessageWithReason(QStringLiteral("Błąd podczas analizowania bazy danych"), error));
    }
}

// Moves the selected field from Pola to the end of Wstaw; an item with empty text is not moved.
// takeItem hands the item over, so it is deleted here.
void InsertDataBaseDialog::Command1_Click()
{
    QListWidgetItem *item = Pola->currentItem();
    if (item && item->isSelected() && !item->text().isEmpty()) {
        Wstaw->addItem(item->text());
        delete Pola->takeItem(Pola->row(item));
    }
    // Clearing the current rows means each move needs a fresh selection, which the isSelected test
    // checks.
    Pola->setCurrentRow(-1);
    Wstaw->setCurrentRow(-1);
}

// Returns the selected field from Wstaw to its sorted place in Pola.
void InsertDataBaseDialog::Command4_Click()
{
    QListWidgetItem *item = Wstaw->currentItem();
    if (item && item->isSelected()) {
        AddSorted(Pola, item->text());
        delete Wstaw->takeItem(Wstaw->row(item));
    }
    Pola->setCurrentRow(-1);
    Wstaw->setCurrentRow(-1);
}

// Appends all of Pola to Wstaw in Pola's order.
void InsertDataBaseDialog::Command2_Click()
{
    for (int i = 0; i < Pola->count(); ++i)
        Wstaw->addItem(Pola->item(i)->text());
    Pola->clear();
    Pola->setCurrentRow(-1);
    Wstaw->setCurrentRow(-1);
}

// Returns all of Wstaw to Pola, each field in its sorted place.
void InsertDataBaseDialog::Command3_Click()
{
    for (int i = 0; i < Wstaw->count(); ++i)
        AddSorted(Pola, Wstaw->item(i)->text());
    Wstaw->clear();
    Pola->setCurrentRow(-1);
    Wstaw->setCurrentRow(-1);
}

// Moves the selected Wstaw field one place up or down. For example, in A B C D E with C selected,
// "down" gives target 3: taking C leaves A B D E, and inserting at 3 gives A B D C E.
void InsertDataBaseDialog::Toolbar2_ButtonClick(QAction *button)
{
    const QString key = button->data().toString();
    QListWidgetItem *item = Wstaw->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = Wstaw->row(item);
    int target = row;
    if (key == QStringLiteral("up") && row > 0)
        target = row - 1;
    else if (key == QStringLiteral("down") && row < Wstaw->count() - 1)
        target = row + 1;
    // At either end, or for an unknown key, target equals row and nothing moves.
    if (target == row)
        return;
    Wstaw->insertItem(target, Wstaw->takeItem(row));
    // Keeps the moved field selected, so repeated clicks go on moving it.
    Wstaw->setCurrentRow(target);
}

// Returns the Wstaw texts in their on-screen order, which is the order the generators write the
// fields in.
QStringList InsertDataBaseDialog::WstawEntries() const
{
    QStringList entries;
    for (int i = 0; i < Wstaw->count(); ++i)
        entries << Wstaw->item(i)->text();
    return entries;
}

DatabaseSource InsertDataBaseDialog::Source() const
{
    // With no table chosen, currentData() is invalid and toString() gives an empty table name.
    return {Tag, Nazwa->text(), Tabele->currentData().toString()};
}

std::optional<QString> InsertDataBaseDialog::GenerateTableFast(bool header) const
{
    return orv::GenerateTableFast(Source(), WstawEntries(), header);
}

std::optional<QString> InsertDataBaseDialog::GenerateBlockFast(int n) const
{
    return orv::GenerateBlockFast(Source(), WstawEntries(), n);
}

std::optional<QString> InsertDataBaseDialog::UserDefinedFast() const
{
    return orv::UserDefinedFast(Source(), DialogValue);
}

void InsertDataBaseDialog::Command5_Click()
{
    if (!MayRead())
        return;
    if (Wstaw->count() == 0) {
        Prompts().MessageBox(QStringLiteral("Proszę o wybranie bazy danych"), MsgBox::OkOnly, QStringLiteral("Orvanta"));
        Nazwa->setFocus();
        return;
    }
    ShowBusyStatus(QStringLiteral("Przetwarzanie bazy danych"));
    const QString style = Sposob->currentText().toLower();
    // text starts as an empty text, not as nothing, so a style that matches no branch below goes
    // on to insert an empty text and close the dialog.
    std::optional<QString> text = QString();
    try {
        const insertdatabase::Reading reading(m_reading);
        // The style is compared in lowercase against fixed names; the user style needs
        // m_patternHere as well.
        if (style == QStringLiteral("tabela z nagłówkiem"))
            text = GenerateTableFast(true);
        else if (style == QStringLiteral("tabela bez nagłówka"))
            text = GenerateTableFast(false);
        else if (style == QStringLiteral("blokowy 1 | reszta"))
            text = GenerateBlockFast(1);
        else if (style == QStringLiteral("blokowy 2 | reszta"))
            text = GenerateBlockFast(2);
        else if (style == QStringLiteral("blokowy 3 | reszta"))
            text = GenerateBlockFast(3);
        else if (style == QStringLiteral("blokowy użytkownika") && m_patternHere)
            text = UserDefinedFast();
    } catch (const DatabaseReadingCancelled &) {
        // Stopped by the user: nothing is inserted, and the dialog stays for another try.
        ShowReadyStatus(QString());
        return;
    }
    // The generator has already shown the reason; only the status bar is reset here.
    if (!text) {
        // Refused, with the reason shown: the document stays as it was, and the dialog for
        // another try.
        ShowReadyStatus(QString());
        return;
    }
    // The whole text goes in as one undo step, and only then is the dialog accepted.
    InsertTagAsOneStep(*text, QString());
    ShowReadyStatus(QString());
    accept();
}

void InsertDataBaseDialog::Command7_Click()
{
    if (!MayRead())
        return;
    if (Wstaw->count() == 0) {
        Prompts().MessageBox(QStringLiteral("Proszę wybrać pola do wstawienia"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        return;
    }
    // The pattern editor leaves its result in DialogValue, which UserDefinedFast later passes to
    // the generator.
    ShowInsertMethod(this, WstawEntries());
    // Form_Activate runs again here because the dialog becomes active once more when the pattern
    // editor closes.
    Form_Activate();
    // Only a pattern returned here may be inserted; a cancel takes the style away again.
    SetUserStyleAvailable(!DialogValue.isEmpty());
    if (m_patternHere)
        Sposob->setCurrentIndex(Sposob->findText(insertdatabase::UserStyle));
}

void ShowInsertDataBase(const QString &connect)
{
    {
        // The inner scope destroys the dialog, and the reader it holds, before ReturnToEditor
        // runs.
        InsertDataBaseDialog dialog(connect);
        dialog.exec();
    }
    ReturnToEditor();
}

// Each command passes one connect text, trailing semicolon included, which must match the keys in
// FilterOf for the open dialog to get its filter.
void mn_access_Click() { ShowInsertDataBase(QStringLiteral("Access;")); }
void mn_dbaseiii_Click() { ShowInsertDataBase(QStringLiteral("DBase III;")); }
void mn_dbasevi_Click() { ShowInsertDataBase(QStringLiteral("DBase IV;")); }
void mn_paradox3_Click() { ShowInsertDataBase(QStringLiteral("Paradox 3.x;")); }
void mn_paradox4_Click() { ShowInsertDataBase(QStringLiteral("Paradox 4.x;")); }
void mn_foxpro20_Click() { ShowInsertDataBase(QStringLiteral("FoxPro 2.0;")); }
void mn_paradox25_Click() { ShowInsertDataBase(QStringLiteral("FoxPro 2.5;")); }
void mn_paradox26_Click() { ShowInsertDataBase(QStringLiteral("FoxPro 2.6;")); }
void mn_paradox30_Click() { ShowInsertDataBase(QStringLiteral("FoxPro 3.0;")); }
void mn_excell30_Click() { ShowInsertDataBase(QStringLiteral("Excel 3.0;")); }
void mn_excel40_Click() { ShowInsertDataBase(QStringLiteral("Excel 4.0;")); }
void mn_excell50_Click() { ShowInsertDataBase(QStringLiteral("Excel 5.0;")); }

} // namespace orv
