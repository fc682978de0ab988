/*
 * Runs the list wizard dialog: rows are typed one at a time in an edit box mirrored into a list
 * widget, and tabs set the list's kind, numbering and first number. ListaS_Click and Edit_Change
 * keep the edit box and the selected row in step. Row commands and the "Wierszy" count change the
 * list widget directly. The Ok, save, open and cancel handlers first call SettleFocusedField, so a
 * count or first number still being typed takes effect before they read the controls. Content
 * turns the controls into a ListFileContent for the list-file functions. ListWizardMarkup turns
 * the rows into the HTML that Ok inserts.
 */
#include "generators/ListWizardDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {

namespace {

const QString kFilter = QStringLiteral("Plik listy (*.LIS)|*.LIS|");
const char *const kKindCaptions[4] = {"Numerowana", "Nienumerowana", "Menu", "Katalog"};
const char *const kNumberingCaptions[ListNumberingCount] = {"Małymi literami", "Dużymi literami",
                                                              "Małe liczby rzymskie", "Duże liczby rzymskie",
                                                              "Liczby arabskie"};

// The file name (never a folder) without any ".": such a name gets the list files' extension.
bool NameWithoutDot(const QString &path)
{
    // Only the last path component is checked, so a dot in a folder name does not stop ".lis" from
    // being added.
    return !GetFileName(path).contains(u'.');
}

} // namespace

QString ListWizardCapMessage()
{
    return QStringLiteral("Maksymalna ilość wynosi ") + NumToStr(ListWizardMaxRows);
}

int ListWizardRowCount(const QString &text, bool *capped)
{
    // Takes the whole part of the absolute value: "-12.7" asks for 12 rows.
    const double value = std::floor(std::fabs(Val(text)));
    // Written as a negated "<=", so any value that does not compare as within the limit, a NaN
    // included, is treated as over the cap. For example, "40000" gives 32767 with `capped` set.
    const bool over = !(value <= ListWizardMaxRows);
    if (capped)
        *capped = over;
    return over ? ListWizardMaxRows : static_cast<int>(value);
}

QString ListWizardMarkup(int kind, const QString &letter, const QString &startText, const QStringList &rows)
{
    // The empty rows after the last item typed are the ones left for the next item, not items;
    // a list of nothing but empty rows is the frame the user asked for, row by row.
    qsizetype count = rows.size();
    while (count > 0 && rows.at(count - 1).isEmpty())
        --count;
    if (count == 0)
        count = rows.size();
    QString items;
    for (qsizetype i = 0; i < count; ++i)
        items += QStringLiteral(" <LI>") + rows.at(i) + NL;
    switch (kind) {
    case ListNumbered: {
        QString open = QStringLiteral("<OL TYPE=\"") + letter + u'"';
        if (!startText.isEmpty())
            open += QStringLiteral(" START=") + QuotedAttributeValue(startText);
        // Unlike the other kinds, nothing follows "</OL>".
        return open + u'>' + NL + items + QStringLiteral("</OL>");
    }
    case ListUnnumbered:
        return QStringLiteral("<UL>") + NL + items + QStringLiteral("</UL>") + NL;
    case ListMenu:
        return QStringLiteral("<MENU>") + NL + items + QStringLiteral("</MENU>") + NL;
    case ListDirectory:
        return QStringLiteral("<DIR>") + NL + items + QStringLiteral("</DIR>") + NL;
    // A kind outside 0 to 3 is written as bare items, with no list tags.
    default:
        return items;
    }
}

ListWizardDialog::ListWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorList"), QStringLiteral("Kreator list"));

    auto *page = new QHBoxLayout;
    auto *rowsColumn = new QVBoxLayout;
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    ListaS = new QListWidget(this);
    ListaS->setObjectName(QStringLiteral("ListaS"));
    ListaS->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaS->setSortingEnabled(false);
    rowsColumn->addWidget(Edit);
    rowsColumn->addWidget(ListaS, 1);
    page->addLayout(rowsColumn, 1);

    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *general = new QWidget(SSTab1);
    auto *generalLayout = new QVBoxLayout(general);
    Toolbar1 = new QToolBar(general);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    const struct
    {
        const char *key;
        const char *tip;
        QStyle::StandardPixmap picture;
    } buttons[] = {{"delete", "Usuń aktualny wiersz", QStyle::SP_DialogDiscardButton},
                   {"insert", "Wstaw pusty wiersz", QStyle::SP_FileIcon}};
    for (const auto &b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction *action = Toolbar1->addAction(style()->standardIcon(b.picture), QString::fromUtf8(b.tip));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(b.tip));
        // The key is captured by value, so each action passes its own key to the one shared
        // handler.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    generalLayout->addWidget(Toolbar1);
    auto *rowsLine = new QHBoxLayout;
    Rows = new QLineEdit(QStringLiteral("1"), general);
    Rows->setObjectName(QStringLiteral("Rows"));
    auto *rowsLabel = new QLabel(QStringLiteral("Wierszy"), general);
    rowsLabel->setBuddy(Rows);
    rowsLine->addWidget(rowsLabel);
    rowsLine->addWidget(Rows);
    generalLayout->addLayout(rowsLine);
    auto *kinds = new QGroupBox(QStringLiteral("Typ listy"), general);
    kinds->setObjectName(QStringLiteral("TypFrame"));
    auto *kindsLayout = new QVBoxLayout(kinds);
    m_typ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Typ[i] = new QRadioButton(QString::fromUtf8(kKindCaptions[i]), kinds);
        Typ[i]->setObjectName(QStringLiteral("Typ%1").arg(i));
        m_typ->addButton(Typ[i], i);
        kindsLayout->addWidget(Typ[i]);
    }
    generalLayout->addWidget(kinds);
    generalLayout->addStretch(1);
    SSTab1->addTab(general, QStringLiteral("Ogólne"));

    auto *numbered = new QWidget(SSTab1);
    auto *numberedLayout = new QVBoxLayout(numbered);
    auto *startLine = new QHBoxLayout;
    startwith = new QLineEdit(QStringLiteral("1"), numbered);
    startwith->setObjectName(QStringLiteral("startwith"));
    auto *startLabel = new QLabel(QStringLiteral("Rozpocznij numerowanie od "), numbered);
    startLabel->setBuddy(startwith);
    startLine->addWidget(startLabel);
    startLine->addWidget(startwith);
    numberedLayout->addLayout(startLine);
    auto *numberings = new QGroupBox(QStringLiteral("Typ numerowania"), numbered);
    numberings->setObjectName(QStringLiteral("numFrame"));
    auto *numberingsLayout = new QVBoxLayout(numberings);
    m_num = new QButtonGroup(this);
    for (int i = 0; i < ListNumberingCount; ++i) {
        num[i] = new QRadioButton(QString::fromUtf8(kNumberingCaptions[i]), numberings);
        num[i]->setObjectName(QStringLiteral("num%1").arg(i));
        num[i]->setProperty("tag", ListNumberingLetter(i));
        m_num->addButton(num[i], i);
        numberingsLayout->addWidget(num[i]);
    }
    numberedLayout->addWidget(numberings);
    numberedLayout->addStretch(1);
    SSTab1->addTab(numbered, QStringLiteral("Lista numerowana"));
    page->addWidget(SSTab1);
    layout->addLayout(page, 1);

    // Enter belongs to the row being typed, so no button is the default.
    auto *buttonRow = new QHBoxLayout;
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Zapisz"));
    Command4 = NewPlainButton(this, QStringLiteral("Command4"), QStringLiteral("&Otwórz"));
    buttonRow->addWidget(Command3);
    buttonRow->addWidget(Command4);
    // Command2 is the Ok button and Command1 the cancel button; neither reacts to Enter, so the
    // event filter can use Enter in the edit box.
    AddOkCancelButtons(this, buttonRow, Command2, Command1, {.enter = EnterPresses::Nothing});
    layout->addLayout(buttonRow);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // A selection change and a click both reload the edit box. The click also covers clicking the
    // row that is already selected, which emits no selection change.
    connect(ListaS, &QListWidget::itemSelectionChanged, this, [this] { ListaS_Click(); });
    connect(ListaS, &QListWidget::itemClicked, this, [this] { ListaS_Click(); });
    connect(Edit, &QLineEdit::textChanged, this, [this](const QString &text) { Edit_Change(text); });
    // Enter in the edit box and Insert or Delete in the list are handled through these filters.
    // Leaving the count or the first-number field is also caught here.
    Edit->installEventFilter(this);
    ListaS->installEventFilter(this);
    Rows->installEventFilter(this);
    startwith->installEventFilter(this);

    // The design state: one empty row, selected; a numbered list in Arabic numerals from 1.
    Typ[ListNumbered]->setChecked(true);
    num[4]->setChecked(true);
    ListaS->addItem(QString());
    // SelectRow also loads the empty row's text into the edit box.
    SelectRow(0);

    SkipOnError([&] { CenterForm(this); });
}

int ListWizardDialog::SelectedRow() const
{
    // Only a selected row counts: the list makes a row current when it gets the focus, without
    // the user having chosen it.
    QListWidgetItem *current = ListaS->currentItem();
    return current && current->isSelected() ? ListaS->currentRow() : -1;
}

void ListWizardDialog::SelectRow(int row)
{
    if (row < 0) {
        // Signals are blocked so clearing the selection does not run ListaS_Click.
        const QSignalBlocker blocker(ListaS);
        ListaS->setCurrentRow(-1);
        ListaS->clearSelection();
        return;
    }
    // ClearAndSelect leaves exactly one row selected. ListaS_Click is then called directly, so the
    // edit box is reloaded even when the row was already selected and no selection signal fires.
    // That reload's textChanged reaches Edit_Change, which skips the write because the text is
    // equal.
    ListaS->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    ListaS_Click();
}

void ListWizardDialog::ListaS_Click()
{
    const int row = SelectedRow();
    if (row >= 0)
        Edit->setText(ListaS->item(row)->text());
}

void ListWizardDialog::Edit_Change(const QString &text)
{
    const int row = SelectedRow();
    // With no row selected, typing changes only the edit box and no row.
    if (row < 0)
        return;
    QListWidgetItem *item = ListaS->item(row);
    if (item->text() != text)
        item->setText(text);
}

void ListWizardDialog::ShowRowCount()
{
    Rows->setText(NumToStr(ListaS->count()));
}

bool ListWizardDialog::RoomForARow() const
{
    if (ListaS->count() < ListWizardMaxRows)
        return true;
    ShowReadyStatus(ListWizardCapMessage());
    return false;
}

void ListWizardDialog::EnterInEdit()
{
    const int row = SelectedRow();
    const int count = ListaS->count();
    // Enter moves to the next row while there is one. With no selection it goes back to the first
    // row. Only from the last row, or in an empty list, does it append an empty row. Example: with
    // 3 rows and row 1 selected, Enter selects row 2; pressing it again appends row 3.
    if (row >= 0 && row + 1 < count) {
        SelectRow(row + 1);
        return;
    }
    if (row < 0 && count > 0) {
        SelectRow(0);
        return;
    }
    if (!RoomForARow())
        return;
    ListaS->addItem(QString());
    SelectRow(ListaS->count() - 1);
    ShowRowCount();
}

void ListWizardDialog::InsertRow()
{
    const int row = SelectedRow();
    if (row < 0 || !RoomForARow())
        return;
    // The empty row takes the selected row's index, pushing that row down, and becomes the
    // selection.
    ListaS->insertItem(row, QString());
    SelectRow(row);
}

void ListWizardDialog::DeleteRow()
{
    const int row = SelectedRow();
    if (row >= 0) {
        // Signals are blocked so the list's own reselection after the removal does not load
        // another row into the edit box.
        const QSignalBlocker blocker(ListaS);
        delete ListaS->takeItem(row);
    }
    // The selection is dropped before the edit box is cleared. Otherwise the textChanged from
    // clearing would reach Edit_Change and blank whichever row the list left selected.
    SelectRow(-1);
    Edit->clear();
}

void ListWizardDialog::Toolbar1_ButtonClick(const QString &key)
{
    if (key == u"delete")
        DeleteRow();
    else if (key == u"insert")
        InsertRow();
    // Runs after either key, and after an unknown key as well, so "Wierszy" always shows the
    // current count.
    ShowRowCount();
}

void ListWizardDialog::Rows_LostFocus()
{
    bool capped = false;
    const int wanted = ListWizardRowCount(Rows->text(), &capped);
    if (capped) {
        // Only a capped count rewrites the field; any other text typed there stays as typed.
        Rows->setText(NumToStr(ListWizardMaxRows));
        ShowReadyStatus(ListWizardCapMessage());
    }
    const int count = ListaS->count();
    // An unchanged count leaves the rows and the selection as they were.
    if (wanted == count)
        return;
    {
        const QSignalBlocker blocker(ListaS);
        // Growing appends empty rows at the end, and shrinking removes rows from the end. Example:
        // 3 rows with "5" typed adds two empty rows, while "1" deletes the last two.
        if (wanted > count) {
            QStringList empty;
            empty.reserve(wanted - count);
            for (int i = count; i < wanted; ++i)
                empty << QString();
            ListaS->addItems(empty);
        } else {
            for (int i = count - 1; i >= wanted; --i)
                delete ListaS->takeItem(i);
        }
    }
    // After a resize, the first row is selected and loaded into the edit box, or nothing is
    // selected if the list is empty.
    SelectRow(ListaS->count() > 0 ? 0 : -1);
}

void ListWizardDialog::startwith_LostFocus()
{
    // Rewrites the field as the number its text gives, so Ok uses the same text that Content
    // reads.
    startwith->setText(NumToStr(Val(startwith->text())));
}

void ListWizardDialog::SettleFocusedField()
{
    // A click on a button, Esc or the close box need not take the focus from the field being
    // typed in, so what leaving it would do is done here.
    QWidget *focused = focusWidget();
    if (focused == Rows)
        Rows_LostFocus();
    else if (focused == startwith)
        startwith_LostFocus();
}

ListFileContent ListWizardDialog::Content() const
{
    ListFileContent list;
    // checkedId is -1 when no button is checked; such a kind or numbering is stored as 0.
    list.Kind = std::max(0, m_typ->checkedId());
    list.Numbering = std::max(0, m_num->checkedId());
    const qint64 start = RoundHalfEven(Val(startwith->text()));
    // The start number is clamped to the qint32 limits, so a number too large for the file's
    // signed 32-bit field is stored as the nearest limit.
    list.StartNumber = static_cast<qint32>(
        std::clamp<qint64>(start, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    list.Rows.reserve(ListaS->count());
    for (int i = 0; i < ListaS->count(); ++i)
        list.Rows << ListaS->item(i)->text();
    return list;
}

bool ListWizardDialog::SaveList(const QString &FileName)
{
    const ListFileContent list = Content();
    if (!orv::SaveList(FileName, list))
        return false;
    // The count in the file is the number of rows written; the field says the same.
    ShowRowCount();
    return true;
}

bool ListWizardDialog::LoadList(const QString &FileName)
{
    ListFileContent list;
    if (!orv::LoadList(FileName, list))
        return false;
    // A file holding more rows than the wizard allows keeps only the first ListWizardMaxRows rows,
    // and the status bar says so.
    if (list.Rows.size() > ListWizardMaxRows) {
        list.Rows.resize(ListWizardMaxRows);
        ShowReadyStatus(ListWizardCapMessage());
    }
    Rows->setText(NumToStr(list.Rows.size()));
    {
        const QSignalBlocker blocker(ListaS);
        // The old rows are removed with signals blocked, so no row is loaded into the edit box
        // while the list is rebuilt.
        ListaS->clear();
    }
    // A stored byte with no matching radio button leaves that option as it was, as the header
    // promises.
    if (list.Numbering >= 0 && list.Numbering < ListNumberingCount)
        num[list.Numbering]->setChecked(true);
    if (list.Kind >= 0 && list.Kind < 4)
        Typ[list.Kind]->setChecked(true);
    startwith->setText(NumToStr(list.StartNumber));
    {
        const QSignalBlocker blocker(ListaS);
        ListaS->addItems(list.Rows);
        // The loaded list starts with no row selected.
        ListaS->setCurrentRow(-1);
        ListaS->clearSelection();
    }
    return true;
}

void ListWizardDialog::Command2_Click()
{
    // The fields are settled first, so a count typed in "Wierszy" resizes the list before its rows
    // are read. The first-number text is normalized in the same way.
    SettleFocusedField();
    const int kind = std::max(0, m_typ->checkedId());
    const int numbering = m_num->checkedId();
    // The TYPE letter comes from the "tag" property the constructor gave each numbering button.
    // With nothing checked, the letter is empty.
    const QString letter = numbering >= 0 ? num[numbering]->property("tag").toString() : QString();
    // START uses the field's text as it stands after settling, not Content's clamped StartNumber.
    InsertTagAsOneStep(ListWizardMarkup(kind, letter, startwith->text(), Content().Rows), QString());
    accept();
}

void ListWizardDialog::ShowFile(const QString &path)
{
    ListFilePath = path;
    setWindowTitle(QStringLiteral("Kreator list [") + path + u']');
}

void ListWizardDialog::Command3_Click()
{
    SettleFocusedField();
    FileRequest request;
    request.title = QStringLiteral("Zapisz jako");
    request.filter = kFilter;
    request.fileName = ListFilePath;
    request.confirmOverwrite = true;
    // The open dialog's remembered name is set to the current file even when this save dialog is
    // cancelled.
    m_dialogFileName = ListFilePath;
    QString name = Prompts().SaveFileName(request);
    if (name.isEmpty())
        return;
    // The open dialog remembers the name as chosen, before ".lis" is added.
    m_dialogFileName = name;
    if (NameWithoutDot(name))
        name += QStringLiteral(".lis");
    // The title and ListFilePath change only when the write succeeded.
    if (SaveList(name))
        ShowFile(name);
}

void ListWizardDialog::Command4_Click()
{
    SettleFocusedField();
    FileRequest request;
    request.title = QStringLiteral("Otwórz");
    request.filter = kFilter;
    request.fileName = m_dialogFileName;
    QString name = Prompts().OpenFileName(request);
    if (name.isEmpty())
        return;
    m_dialogFileName = name;
    if (NameWithoutDot(name)) {
        // Saving adds ".lis"; a file given its extension elsewhere may have it in capitals: the
        // file with either is found.
        const QString onDisk = GetPathAsOnDisk(name + QStringLiteral(".lis"));
        // When GetPathAsOnDisk gives a path with no file name, ".LIS" is appended to the typed
        // name instead.
        name = GetFileName(onDisk).isEmpty() ? name + QStringLiteral(".LIS") : onDisk;
    }
    if (LoadList(name))
        ShowFile(name);
}

void ListWizardDialog::reject()
{
    // Esc and the close box also settle the field being typed in, just as the buttons do.
    SettleFocusedField();
    QDialog::reject();
}

bool ListWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed here so it only moves between rows and never reaches the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterInEdit();
            return true;
        }
    } else if (watched == ListaS && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        bool handled = false;
        if (key == Qt::Key_Insert) {
            InsertRow();
            handled = true;
        } else if (key == Qt::Key_Delete) {
            DeleteRow();
            handled = true;
        }
        // Runs for every key pressed in the list, not only Insert and Delete. Other keys then go
        // on to the list as usual.
        ShowRowCount();
        if (handled)
            return true;
    } else if ((watched == Rows || watched == startwith) && event->type() == QEvent::FocusOut
               && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason())) {
        // Only a focus change that FocusMovesToAnotherControl accepts applies the field.
        if (watched == Rows)
            Rows_LostFocus();
        else
            startwith_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void mn_listwizard_Click()
{
    {
        // The dialog lives in an inner scope, so it is destroyed before the focus returns to the
        // editor.
        ListWizardDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
