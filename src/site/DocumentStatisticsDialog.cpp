/*
 * Builds the "O dokumencie" dialog and fills it from one CollectDocumentStatistics call made in
 * the constructor. The tree gets one row per file, with its size and three download times. Each of
 * the four group boxes holds headings over five sunken value labels, named by a GroupPanels entry.
 * Filling finds those labels again by object name through Panel, so the names given in Group and
 * the ones read in FillGroup must match. ShowDocumentStatistics runs the dialog modally and hands
 * focus back to the editor once it is destroyed.
 */
#include "site/DocumentStatisticsDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/DocumentStatistics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

namespace docstatsdialog {

// The help context given to NewHelpButton for Command2.
constexpr int HelpContext = 10;

// The names of a group's value panels: count, size, and the times at the three rates.
struct GroupPanels
{
    const char *count;
    const char *size;
    const char *time14400;
    const char *time28800;
    const char *time33600;
};

// All twenty names must differ, because Panel looks a label up by name among every child of the
// dialog; a name shared by two groups would leave one of its labels unfilled.
constexpr GroupPanels DocumentPanels{"doc__", "doc_", "Doc14400", "Doc28800", "Doc33600"};
constexpr GroupPanels PicturePanels{"gra__", "gra_", "Img14400", "Img28800", "Img33600"};
constexpr GroupPanels OtherPanels{"rest__", "rest_", "Rest14400", "Rest28800", "Rest33600"};
constexpr GroupPanels TotalPanels{"all__", "all_", "time14400", "time28800", "time33600"};

// Shared by every group, in the same column order as the names in Group's loop: count, size, then
// the three rates.
const QStringList Headings = {QStringLiteral("Ilość"), QStringLiteral("Rozmiar"), QStringLiteral("14400"),
                              QStringLiteral("28800"), QStringLiteral("33600")};

// Makes one titled box with headings in grid row 0 and empty value labels in row 1. FillGroup sets
// the labels' texts later, finding them by the names set here.
QGroupBox *Group(QWidget *parent, const QString &name, const QString &title, const GroupPanels &panels)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    auto *grid = new QGridLayout(frame);
    // Five names for five columns; the loop bound and Headings both rely on this length.
    const char *names[] = {panels.count, panels.size, panels.time14400, panels.time28800, panels.time33600};
    for (int column = 0; column < 5; ++column) {
        auto *heading = new QLabel(Headings.at(column), frame);
        heading->setAlignment(Qt::AlignCenter);
        auto *value = new QLabel(frame);
        value->setObjectName(QString::fromLatin1(names[column]));
        value->setAlignment(Qt::AlignCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(70);
        grid->addWidget(heading, 0, column);
        grid->addWidget(value, 1, column);
    }
    return frame;
}

// The count panel takes StatisticsCountText, which needs the whole stats to choose between 0 and
// an empty text. The other four take StatisticsSizeTexts of the group's size, in the order size,
// 14400, 28800, 33600. A panel that is not found is skipped.
void FillGroup(const DocumentStatisticsDialog &dialog, const GroupPanels &panels, const DocumentStatistics &stats,
               const StatisticsGroup &group)
{
    const QStringList texts = StatisticsSizeTexts(group.size);
    const char *names[] = {panels.size, panels.time14400, panels.time28800, panels.time33600};
    if (QLabel *count = dialog.Panel(QString::fromLatin1(panels.count)))
        count->setText(StatisticsCountText(stats, group));
    for (int i = 0; i < 4; ++i) {
        if (QLabel *panel = dialog.Panel(QString::fromLatin1(names[i])))
            panel->setText(texts.at(i));
    }
}

} // namespace docstatsdialog

// Without a parent the dialog falls back to PromptParent, so it always has an owner window.
DocumentStatisticsDialog::DocumentStatisticsDialog(const QString &projectFile, QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace docstatsdialog;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("DocInfo"), QStringLiteral("O dokumencie"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setHeaderLabels({QStringLiteral("Zależności"), QStringLiteral("Rozmiar"), QStringLiteral("14400"),
                            QStringLiteral("28800"), QStringLiteral("33600")});
    // Column keys are kept as user data on the header item; Fill likewise stores each row's file
    // name as user data in column 0.
    Lista->headerItem()->setData(0, Qt::UserRole, QStringLiteral("plik"));
    Lista->headerItem()->setData(1, Qt::UserRole, QStringLiteral("size"));
    Lista->setColumnWidth(0, 220);
    Lista->setMinimumSize(560, 180);
    layout->addWidget(Lista, 1);

    auto *groups = new QGridLayout;
    SSFrame1 = Group(this, QStringLiteral("SSFrame1"), QStringLiteral("Dokumenty"), DocumentPanels);
    SSFrame2 = Group(this, QStringLiteral("SSFrame2"), QStringLiteral("Rysunki"), PicturePanels);
    SSFrame4 = Group(this, QStringLiteral("SSFrame4"), QStringLiteral("Pozostałe"), OtherPanels);
    // SSFrame4 goes at row 1, column 0, and SSFrame3 beside it, so the total sits bottom right
    // despite the numbering.
    SSFrame3 = Group(this, QStringLiteral("SSFrame3"), QStringLiteral("Razem"), TotalPanels);
    groups->addWidget(SSFrame1, 0, 0);
    groups->addWidget(SSFrame2, 0, 1);
    groups->addWidget(SSFrame4, 1, 0);
    groups->addWidget(SSFrame3, 1, 1);
    layout->addLayout(groups);

    auto *row = new QHBoxLayout;
    Command2 = NewHelpButton(this, QStringLiteral("Command2"), HelpContext);
    Command1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    row->addWidget(Command2);
    row->addStretch(1);
    row->addWidget(Command1);
    layout->addLayout(row);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Statistics are collected once, here, before the dialog is shown; nothing collects them again
    // later.
    Fill(CollectDocumentStatistics(projectFile));
    CenterForm(this);
}

// findChild searches all descendants, so it reaches labels inside the group boxes. Callers check
// for the null it returns on an unknown name.
QLabel *DocumentStatisticsDialog::Panel(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// Rows keep the order they were collected in, with columns 1 to 4 taking the four texts of
// StatisticsSizeTexts. The whole stats go to each FillGroup call because a count's text depends on
// whether anything was counted at all.
void DocumentStatisticsDialog::Fill(const DocumentStatistics &stats)
{
    using namespace docstatsdialog;
    for (const StatisticsRow &row : stats.rows) {
        auto *item = new QTreeWidgetItem(Lista);
        item->setText(0, row.name);
        item->setData(0, Qt::UserRole, row.name);
        const QStringList texts = StatisticsSizeTexts(row.size);
        for (int i = 0; i < texts.size(); ++i)
            item->setText(i + 1, texts.at(i));
    }
    FillGroup(*this, DocumentPanels, stats, stats.documents);
    FillGroup(*this, PicturePanels, stats, stats.pictures);
    FillGroup(*this, OtherPanels, stats, stats.others);
    FillGroup(*this, TotalPanels, stats, stats.total);
}

void ShowDocumentStatistics()
{
    {
        DocumentStatisticsDialog dialog(DialogValue);
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
