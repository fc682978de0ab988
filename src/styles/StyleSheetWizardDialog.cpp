/*
 * Runs the style-sheet wizard: the tag box, class field and style list write into the current row
 * of a two-column table, whose first row holds titles. The buttons add, remove or clear rows, save
 * the rules as a ".css" file, or insert them as a STYLE block after the active document's
 * "<head>". Each rule's declarations are read from its saved style only when saving or inserting,
 * through StyleSheetRules. The toolbar opens the style creator and then reloads the style list.
 */
#include "styles/StyleSheetWizardDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/DialogKit.h"
#include "platform/Grid.h"
#include "platform/Prompts.h"
#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/StyleCommands.h"
#include "styles/StyleSheetWizard.h"
#include "tags/TagDialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// The table's width when the wizard opens, in pixels; the columns share it.
constexpr int TableWidth = 420;

} // namespace

StyleSheetWizardDialog::StyleSheetWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout =
        BeginDialog(this, QStringLiteral("KreatorArkusza"), QStringLiteral("Kreator arkusza styli"));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction *newStyle = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Nowy styl"));
    newStyle->setObjectName(QStringLiteral("new"));
    newStyle->setData(QStringLiteral("new"));
    newStyle->setToolTip(QStringLiteral("Nowy styl"));
    layout->addWidget(Toolbar1);

    auto *fields = new QGridLayout;
    UseForTag = new QComboBox(this);
    UseForTag->setObjectName(QStringLiteral("UseForTag"));
    UseForTag->setEditable(true);
    // Typed text is never added to the list of tags.
    UseForTag->setInsertPolicy(QComboBox::NoInsert);
    UseForTag->addItems(StyleSheetTagNames());
    // What is typed goes into the rule as typed; only a pick from the list writes a tag alone.
    PicksOnlyFromTheList(UseForTag);
    Class = NewSelectingField(this, QStringLiteral("Class"));
    StyleList = new QComboBox(this);
    StyleList->setObjectName(QStringLiteral("StyleList"));
    const auto addField = [&](int row, const QString &label, QWidget *field) {
        auto *caption = new QLabel(label, this);
        caption->setBuddy(field);
        fields->addWidget(caption, row, 0);
        fields->addWidget(field, row, 1);
    };
    addField(0, QStringLiteral("Znacznik"), UseForTag);
    addField(1, QStringLiteral("Klasa"), Class);
    addField(2, QStringLiteral("Użyj stylu"), StyleList);
    layout->addLayout(fields);

    auto *table = new QHBoxLayout;
    Base = new Grid(this);
    Base->setObjectName(QStringLiteral("Base"));
    Base->setMinimumWidth(TableWidth);
    Base->resize(TableWidth, 200);
    table->addWidget(Base);
    auto *rowButtons = new QVBoxLayout;
    const auto button = [&](QBoxLayout *row, QPushButton *&target, const char *name, const QString &caption) {
        target = NewPlainButton(this, QString::fromLatin1(name), caption);
        row->addWidget(target);
    };
    button(rowButtons, Command4, "Command4", QStringLiteral("&Dodaj pozycję"));
    button(rowButtons, Command2, "Command2", QStringLiteral("&Usuń pozycję"));
    button(rowButtons, Command1, "Command1", QStringLiteral("W&yczyść arkusz"));
    rowButtons->addStretch();
    table->addLayout(rowButtons);
    layout->addLayout(table);

    auto *buttons = new QHBoxLayout;
    button(buttons, Command3, "Command3", QStringLiteral("&Zapisz akusz"));
    // Enter triggers nothing, so a half-typed tag or class never inserts the sheet by accident.
    AddOkCancelButtons(this, buttons, Command6, Command5,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"),
                        .okName = QStringLiteral("Command6"), .cancelCaption = QStringLiteral("Z&amknij"),
                        .cancelName = QStringLiteral("Command5")});
    layout->addLayout(buttons);

    // Loading: the wizard keeps the place the window system gives it.
    UseForTag->setCurrentIndex(-1);
    // The tag box starts empty; setEditText does not raise textEdited, so nothing is written into
    // the table yet.
    UseForTag->setEditText(QString());
    LoadStyles();
    // The first row, which SetUpTable titles, stays fixed; Rows() and WriteCell start at
    // FixedRows(), so they leave it out.
    Base->SetFixed(1, 0);
    Base->SetCols(2);
    SetUpTable();

    // textEdited fires only for typing, while activated below covers picks from the list.
    connect(UseForTag->lineEdit(), &QLineEdit::textEdited, this, [this] { UseForTag_Change(); });
    connect(UseForTag, &QComboBox::activated, this, [this](int item) { UseForTag_Click(item); });
    // textChanged fires for changes made in code as well as for typing.
    connect(Class, &QLineEdit::textChanged, this, [this] { Class_Change(); });
    connect(StyleList, &QComboBox::activated, this, [this] { StyleList_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction *) { Toolbar1_ButtonClick(); });
}

void StyleSheetWizardDialog::LoadStyles()
{
    // The current index of -1 leaves no style chosen, so the list does not suggest one for the
    // current row.
    ShowBusyStatus(QStringLiteral("Wczytuję listę zdefiniowanych styli"));
    StyleList->clear();
    StyleList->addItems(SavedStyleNames());
    StyleList->setCurrentIndex(-1);
    ShowReadyStatus();
}

QList<QStringList> StyleSheetWizardDialog::Rows() const
{
    QList<QStringList> rows;
    // Empty rows are included as well; StyleSheetRules drops those without a selector.
    for (int row = Base->FixedRows(); row < Base->Rows(); ++row)
        rows.append({Base->Text(row, 0), Base->Text(row, 1)});
    return rows;
}

void StyleSheetWizardDialog::SetUpTable()
{
    SetColumnWidths();
    // This gives the title row plus two empty rule rows.
    Base->SetRows(3);
    Base->SetText(0, 0, QStringLiteral("Znacznik"));
    Base->SetText(0, 1, QStringLiteral("Styl"));
    // A tag, class or style chosen before a row is clicked goes into the first rule.
    Base->SetCurrent(1, 0);
}

void StyleSheetWizardDialog::SetColumnWidths()
{
    // A table 6000 twips wide gives columns of 1990 and 4000 twips.
    const int width = Base->WidthTwips();
    Base->SetColWidthTwips(0, width / 3 - 10);
    Base->SetColWidthTwips(1, width * 2 / 3);
}

void StyleSheetWizardDialog::WriteCell(int col, const QString &text)
{
    // The row comes from the table's current cell; making the written cell current keeps later
    // writes on the same row.
    const int row = Base->Row();
    // The header's titles are not the rules' to change.
    if (row < Base->FixedRows())
        return;
    Base->SetCurrent(row, col);
    Base->SetText(row, col, text);
}

void StyleSheetWizardDialog::Command1_Click()
{
    // The table shrinks to the title row and one rule row, whose cells are emptied, before
    // SetUpTable restores it to two rule rows with the first one current.
    Base->SetRows(2);
    Base->SetText(1, 0, QString());
    Base->SetText(1, 1, QString());
    SetUpTable();
}

void StyleSheetWizardDialog::Command2_Click()
{
    // The last rule row stays: the table refuses to remove it.
    Base->RemoveRow(Base->Row());
}

void StyleSheetWizardDialog::Command3_Click()
{
    FileRequest request;
    request.title = QStringLiteral("Zapisz arkusz styli");
    // The filter is written as description and pattern, each followed by "|".
    request.filter = QStringLiteral("Plik stylu (*.CSS)|*.css|");
    request.confirmOverwrite = true;
    const QString path = Prompts().SaveFileName(request);
    // An empty path means the save prompt was cancelled.
    if (path.isEmpty())
        return;
    ShowBusyStatus(QStringLiteral("Zapisuję arkusz styli..."));
    QString error;
    // Building the rules reads every named style, so an unreadable style file is reported here as
    // well as a failed write.
    if (!WriteStyleSheetFile(path, StyleSheetRules(Rows()), &error))
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
    // Writing walks the rules: the last one is current afterwards, on its style when it has a
    // selector.
    const int last = Base->Rows() - 1;
    // This is skipped when only the title row is left.
    if (last >= 1)
        Base->SetCurrent(last, Base->Text(last, 0).isEmpty() ? 0 : 1);
    ShowReadyStatus();
}

void StyleSheetWizardDialog::Command4_Click()
{
    const int row = Base->AddRow();
    // A negative row means no row was added; otherwise the new row takes the current column, or
    // the first column when none is current.
    if (row >= 0)
        Base->SetCurrent(row, Base->Col() < 0 ? 0 : Base->Col());
}

void StyleSheetWizardDialog::Command6_Click()
{
    // Without an open editor nothing is inserted, but the wizard still closes.
    if (CurText && IsEditorOpen()) {
        const QString block = StyleSheetBlock(StyleSheetRules(Rows()));
        InsertBlockAt(StyleSheetInsertPosition(CurText->Text()), block);
    }
    accept();
}

void StyleSheetWizardDialog::Toolbar1_ButtonClick()
{
    ShowSimpleStyleCreator(false);
    // The list is reloaded so that a style just saved in the creator can be chosen, which also
    // clears the list's current choice.
    LoadStyles();
}

void StyleSheetWizardDialog::UseForTag_Change()
{
    WriteCell(0, StyleSheetSelector(UseForTag->currentText(), Class->text()));
}

void StyleSheetWizardDialog::UseForTag_Click(int item)
{
    // Picking "DIV" while the class field holds "x" writes just "DIV".
    WriteCell(0, UseForTag->itemText(item));
}

void StyleSheetWizardDialog::Class_Change()
{
    // currentText is the picked or typed tag, so typing class "x" after picking "DIV" writes
    // "DIV.x".
    WriteCell(0, StyleSheetSelector(UseForTag->currentText(), Class->text()));
}

void StyleSheetWizardDialog::StyleList_Click()
{
    // Only the style's name is stored; its declarations are read when saving or inserting.
    WriteCell(1, StyleList->currentText());
}

void ShowStyleSheetWizard()
{
    {
        // The inner scope destroys the wizard before ReturnToEditor runs.
        StyleSheetWizardDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallSimpleStyleCommands(CommandRegistry &commands)
{
    // The style creator is opened here with its default argument, unlike the toolbar button, which
    // passes false.
    commands.SetMenuHandler(QStringLiteral("mn_stylecreator"), [](QAction *) { ShowSimpleStyleCreator(); });
    commands.SetMenuHandler(QStringLiteral("mn_stylesheet"), [](QAction *) { ShowStyleSheetWizard(); });
}

} // namespace orv
