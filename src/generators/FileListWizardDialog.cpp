/*
 * Builds and runs the file-list wizard, a two-tab window. The first tab edits the extensions to
 * look for, and the second holds the entry list that is written into the page. m_extensions is the
 * source of the extension list widget, and every change to it is sorted and redrawn through
 * ShowExtensions. Leaving the first tab runs ProcessCurrentDoc, which collects the active
 * document's file references for those extensions into the outline panel, with records where a
 * name is written differently. Command2_Click writes the panel's items, with their records, as an
 * OL or UL list at the caret in one step.
 */
#include "generators/FileListWizardDialog.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "generators/FileListWizard.h"
#include "generators/OutlinePanel.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// Caption of the input prompts behind the "+" button and the toolbar's text button.
const QString kTitle = QStringLiteral("Kreator wykazu");
// Milliseconds between two counts shown while the references are collected.
constexpr qint64 kCountInterval = 50;

} // namespace

FileListWizardDialog::FileListWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("SpecialListWizard"), QStringLiteral("Kreator wykazu plików"));

    Wizard = new QTabWidget(this);
    ShowEveryTab(Wizard);
    Wizard->setObjectName(QStringLiteral("Wizard"));

    // "Parametry wykazu": which files to look for.
    auto *parameters = new QWidget(Wizard);
    auto *parametersLayout = new QVBoxLayout(parameters);
    SSFrame1 = new QGroupBox(QStringLiteral("Uwzględnij pliki typu"), parameters);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *frameLayout = new QHBoxLayout(SSFrame1);
    auto *extensionsColumn = new QVBoxLayout;
    Lista = new QListWidget(SSFrame1);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    extensionsColumn->addWidget(Lista, 1);
    auto *plusMinus = new QHBoxLayout;
    // "+" prompts for an extension to add (Command3_Click); "-" removes the selected one
    // (Command4_Click).
    Command3 = NewPlainButton(SSFrame1, QStringLiteral("Command3"), QStringLiteral("+"));
    Command4 = NewPlainButton(SSFrame1, QStringLiteral("Command4"), QStringLiteral("-"));
    plusMinus->addWidget(Command3);
    plusMinus->addWidget(Command4);
    extensionsColumn->addLayout(plusMinus);
    frameLayout->addLayout(extensionsColumn, 1);
    auto *kinds = new QVBoxLayout;
    m_fileType = new QButtonGroup(this);
    const char *const kindCaptions[4] = {"Pliki graficzne", "Pliki HTML", "Pliki binarne", "Tylko użytkownika"};
    for (int i = 0; i < 4; ++i) {
        FileType[i] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), SSFrame1);
        FileType[i]->setObjectName(QStringLiteral("FileType%1").arg(i));
        // The id is cast to FileListKind in filetype_Click: 0 pictures, 1 pages, 2 downloads, 3
        // user only, which has no extensions of its own.
        m_fileType->addButton(FileType[i], i);
        kinds->addWidget(FileType[i]);
    }
    kinds->addStretch(1);
    frameLayout->addLayout(kinds);
    parametersLayout->addWidget(SSFrame1, 1);
    auto *parametersButtons = new QHBoxLayout;
    Command1 = NewPlainButton(parameters, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    parametersButtons->addStretch();
    parametersButtons->addWidget(Command1);
    parametersLayout->addLayout(parametersButtons);
    Wizard->addTab(parameters, QStringLiteral("Parametry wykazu"));

    // "Układ wykazu": the entries and how they are written.
    auto *outline = new QWidget(Wizard);
    auto *outlineLayout = new QVBoxLayout(outline);
    // Besides the movement and remove keys, this panel has new, text, asc and desc. Only new and
    // text are connected in this dialog; the rest are left to the panel.
    Panel = new OutlinePanel({{QStringLiteral("up"), QStringLiteral("Przesuń do góry")},
                              {QStringLiteral("down"), QStringLiteral("Przesuń do dołu")},
                              {QStringLiteral("left"), QStringLiteral("Tytuł wyższego poziomu")},
                              {QStringLiteral("right"), QStringLiteral("Tytuł niższego poziomy")},
                              {QString(), QString()},
                              {QStringLiteral("remove"), QStringLiteral("Usuń pozycję")},
                              {QString(), QString()},
                              {QStringLiteral("new"), QStringLiteral("Wstaw pustą linię")},
                              {QStringLiteral("text"), QStringLiteral("Wstaw tekst (np. nagłówek)")},
                              {QString(), QString()},
                              {QStringLiteral("asc"), QStringLiteral("Sortuj rosnąco")},
                              {QStringLiteral("desc"), QStringLiteral("Sortuj malejąco")}},
                             outline);
    Panel->HideTitleEditing();
    // The rename gives it an object name distinct from the extension list "Lista" on the first
    // tab.
    Panel->Lista()->setObjectName(QStringLiteral("Lista2"));
    outlineLayout->addWidget(Panel, 1);
    SSFrame3 = new QGroupBox(QStringLiteral("Generuj jako"), outline);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    auto *genLayout = new QVBoxLayout(SSFrame3);
    m_genType = new QButtonGroup(this);
    const char *const genCaptions[2] = {"Lista numerowana", "Lista nienumerowana"};
    for (int i = 0; i < 2; ++i) {
        GenType[i] = new QRadioButton(QString::fromUtf8(genCaptions[i]), SSFrame3);
        GenType[i]->setObjectName(QStringLiteral("GenType%1").arg(i));
        // Command2_Click writes UL for id 1 and OL for any other id.
        m_genType->addButton(GenType[i], i);
        genLayout->addWidget(GenType[i]);
    }
    outlineLayout->addWidget(SSFrame3);
    AddOkCancelRow(this, outlineLayout, Command2, Command5,
                   {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"),
                    .cancelName = QStringLiteral("Command5")});
    Wizard->addTab(outline, QStringLiteral("Układ wykazu"));
    layout->addWidget(Wizard, 1);

    // The buttons the outline panel has no operation for.
    for (QAction *action : Panel->Toolbar1()->actions()) {
        const QString key = action->data().toString();
        if (key == u"new" || key == u"text")
            connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    connect(m_fileType, &QButtonGroup::idClicked, this, [this](int id) { filetype_Click(id); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Opening: pictures, a numbered list, and the layout page in front with nothing in it yet.
    FileType[0]->setChecked(true);
    // setChecked does not emit idClicked, so the picture extensions are loaded by calling the
    // handler directly.
    filetype_Click(0);
    GenType[0]->setChecked(true);
    // Both the tab and m_currentTab are set before currentChanged is connected, so opening on the
    // layout page collects nothing and the entry list starts empty.
    Wizard->setCurrentIndex(1);
    m_currentTab = 1;
    connect(Wizard, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged gives only the new index, so the previous tab is kept here. Going from
        // tab 0 to 1 calls Wizard_Click(0), which collects; going from 1 to 0 does nothing.
        const int previous = m_currentTab;
        m_currentTab = index;
        Wizard_Click(previous);
    });
}

QListWidget *FileListWizardDialog::Lista2() const
{
    return Panel->Lista();
}

void FileListWizardDialog::ShowExtensions()
{
    Lista->clear();
    Lista->addItems(m_extensions);
}

void FileListWizardDialog::filetype_Click(int index)
{
    // The ids assigned to the four kind buttons are 0 to 3; any other index leaves the extensions
    // as they are.
    if (index < 0 || index > 3)
        return;
    // This replaces the whole set, including extensions added with "+". For user only the set
    // becomes empty, and collecting then finds nothing until extensions are added.
    m_extensions = SortedExtensions(FileKindExtensions(static_cast<FileListKind>(index)));
    ShowExtensions();
}

void FileListWizardDialog::Command3_Click()
{
    const std::optional<QString> answer = Prompts().InputBox(
        QStringLiteral("Podaj rozszerzenie plików, które mają być uwzględniane (np 'arj')"), kTitle, QString());
    // Cancelling or giving an empty answer adds nothing. The answer is kept as typed, so adding a
    // duplicate lists that extension twice.
    if (!answer || answer->isEmpty())
        return;
    m_extensions << *answer;
    // Sorting again keeps the rows of Lista in the order of m_extensions, which Command4_Click
    // relies on when it removes by row.
    m_extensions = SortedExtensions(m_extensions);
    ShowExtensions();
}

void FileListWizardDialog::Command4_Click()
{
    QListWidgetItem *current = Lista->currentItem();
    // A current item that is not selected removes nothing. The current row indexes m_extensions
    // because Lista was filled from it in order.
    if (!current || !current->isSelected())
        return;
    m_extensions.removeAt(Lista->currentRow());
    ShowExtensions();
}

void FileListWizardDialog::Wizard_Click(int previousTab)
{
    // Only leaving the parameters tab collects. Each time it does, the entry list is set afresh
    // from the document, and entries arranged or typed before are not kept.
    if (previousTab == 0)
        ProcessCurrentDoc();
}

void FileListWizardDialog::ProcessCurrentDoc()
{
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));
    FileReferences references;
    SkipOnError([&] {
        // With no active document the text is empty and holds no "body", so nothing is found.
        const QString text = CurText ? CurText->Text() : QString();
        // The count is shown at most every 50 ms: each status change repaints at once, which
        // would cost far more than finding a match.
        QElapsedTimer sinceShown;
        sinceShown.start();
        // The callback receives the running match count, repeated matches included. With matches
        // at 10, 60 and 70 ms, only the count at 60 ms is shown: the timer restarts there, and 70
        // ms falls inside the next 50 ms.
        references = CollectFileReferences(text, m_extensions, [&sinceShown](int found) {
            if (!sinceShown.hasExpired(kCountInterval))
                return;
            ShowBusyStatus(QStringLiteral("Znalezione pliki...") + NumToStr(found));
            sinceShown.restart();
        });
    });
    // Each name is shown as the page spells it; where one is written otherwise, each entry keeps
    // how it is written in its record.
    if (references.Written.isEmpty()) {
        Panel->List().SetItems(references.Names);
    } else {
        // The records run in step with Names: the written form as Target, the name as Title, and
        // the level counted from the name.
        QVector<OutlineEntry> records;
        records.reserve(references.Names.size());
        for (qsizetype i = 0; i < references.Names.size(); ++i)
            records.append({references.Written.at(i), references.Names.at(i), CountLevel(references.Names.at(i))});
        Panel->List().SetItems(references.Names, records);
    }
    Panel->Refresh();
    ShowReadyStatus(QString());
}

void FileListWizardDialog::AddEntry(const QString &text)
{
    // A new last entry; the selected one stays selected.
    QStringList items = Panel->List().Items();
    items << text;
    // A list without records stays without them. Otherwise the new line gets a record whose Target
    // equals its Title, which FileListText writes whole.
    if (Panel->List().Entries().isEmpty()) {
        Panel->List().SetItems(items);
    } else {
        // A typed line is written as typed.
        QVector<OutlineEntry> records = Panel->List().Entries();
        records.append({text, text, CountLevel(text)});
        Panel->List().SetItems(items, records);
    }
    // The new row is added to the widget directly, and no Refresh is called here.
    Lista2()->addItem(text);
}

void FileListWizardDialog::Toolbar1_ButtonClick(const QString &key)
{
    if (key != u"new" && key != u"text") {
        Panel->Toolbar1_ButtonClick(key);
        return;
    }
    // Like every operation of the entry list, these need a selected entry.
    if (Panel->SelectedRow() < 0)
        return;
    if (key == u"new") {
        // A blank line is stored as an entry of one blank.
        AddEntry(QStringLiteral(" "));
        return;
    }
    const std::optional<QString> answer = Prompts().InputBox(QStringLiteral("Podaj tekst do wstawienia"), kTitle, QString());
    // Cancelling or giving an empty answer adds no entry.
    if (answer && !answer->isEmpty())
        AddEntry(*answer);
}

void FileListWizardDialog::Command2_Click()
{
    // If no button is checked, checkedId is -1 and the list is written as OL.
    const QString tag = m_genType->checkedId() == 1 ? QStringLiteral("UL") : QStringLiteral("OL");
    // The items go in their arranged order, each with its record in step.
    InsertTagAsOneStep(FileListText(tag, Panel->List().Items(), Panel->List().Entries()), QString());
    accept();
}

void mn_splistwizard_Click()
{
    {
        // The block destroys the dialog before ReturnToEditor runs.
        FileListWizardDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
