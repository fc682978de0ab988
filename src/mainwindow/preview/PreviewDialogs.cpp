/*
 * Two small modal dialogs of the preview menu. BrowsersDialog lists the configured browsers by
 * display name. On the first choice it maps the chosen name back to the stored path, hands that
 * path to PreviewInGivenBrowser and closes. Its key handling sits in an event filter on the list,
 * because the list would otherwise take Enter and Esc for itself. AlwaysViewDialog edits the
 * AlwaysViewFile setting shared with the preview code, and OK writes straight into that global.
 */
#include "mainwindow/preview/PreviewDialogs.h"

#include "core/Collation.h"
#include "core/SharedState.h"
#include "editor/UserPrompts.h"
#include "mainwindow/preview/PreviewBrowsers.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

BrowsersDialog::BrowsersDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent(), Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Przeglądarki"));
    setObjectName(QStringLiteral("Browsers"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    layout->addWidget(Lista);

    QStringList names;
    for (const QString &item : ConfiguredBrowsers())
        names << BrowserDisplayName(item);
    SortPolish(names);
    Lista->addItems(names);
    // The list starts with no current row and nothing selected, and the signals are connected only
    // after the fill, so neither filling nor opening previews anything.
    Lista->setCurrentRow(-1);
    Lista->clearSelection();
    Lista->installEventFilter(this);
    // An entry chosen with the mouse or the arrow keys previews at once.
    connect(Lista, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Lista->selectedItems().isEmpty())
            Lista_Click();
    });
    // A click on an entry that is already selected changes no selection, so itemClicked covers it;
    // when both signals fire for one click, m_choosing turns the second call away.
    connect(Lista, &QListWidget::itemClicked, this, [this] { Lista_Click(); });
    resize(260, 200);
}

void BrowsersDialog::Lista_Click()
{
    // m_choosing is never cleared: one dialog previews at most once, since it closes right after.
    if (m_choosing)
        return;
    m_choosing = true;
    const QList<QListWidgetItem *> selected = Lista->selectedItems();
    const QString chosen = selected.isEmpty() ? QString() : selected.first()->text();
    if (!selected.isEmpty()) {
        // The entry text is matched against each stored path's display name, so of two paths with
        // the same display name the first stored one is used.
        for (const QString &item : ConfiguredBrowsers()) {
            if (BrowserDisplayName(item) == chosen) {
                PreviewInGivenBrowser(item);
                break;
            }
        }
    }
    accept();
}

bool BrowsersDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter with nothing selected is swallowed and leaves the dialog open; returning true
            // keeps the key from both the list and the dialog's default handling.
            if (!Lista->selectedItems().isEmpty())
                Lista_Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BrowsersDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc arrives here when the list does not have focus.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

AlwaysViewDialog::AlwaysViewDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Otwieraj do podglądu"));
    setObjectName(QStringLiteral("AlwaysView"));
    auto *layout = new QVBoxLayout(this);

    auto *SSPanel1 = new QLabel(
        QStringLiteral("Często, tworząc dokument oparty na ramkach, mamy problem z podejrzeniem całości naszej "
                       "pracy. Dzieki tej opcji możesz wskazać plik, który będzie zawsze ładowany do podglądu, bez "
                       "względu na dokument aktualnie edytowany. Oznacza to, że możesz wstazać tutaj plik "
                       "zawierający definicję ramek, a zostanie on zładowany, razem z wszystkimi ramkami. Zobaczysz "
                       "je wszystkie"),
        this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setWordWrap(true);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setMargin(6);
    // The text sets the dialog's width; its height follows from the lines the text wraps into.
    SSPanel1->setMinimumWidth(400);
    layout->addWidget(SSPanel1);

    auto *row = new QHBoxLayout;
    auto *SSPanel3 = new QLabel(QStringLiteral("Nazwa pliku"), this);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    row->addWidget(SSPanel3);
    FileName = new QLineEdit(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    SSPanel3->setBuddy(FileName);
    row->addWidget(FileName, 1);
    Toolbar1 = new QToolButton(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    Toolbar1->setAutoRaise(true);
    row->addWidget(Toolbar1);
    layout->addLayout(row);

    // Enter in the text box is OK; no button takes Enter for itself.
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });
    // These connections come after AddOkCancelRow because that call is what sets Command2.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(FileName, &QLineEdit::returnPressed, this, [this] { Command2_Click(); });
    // With SetFixedSize the user cannot resize the dialog; its size follows the layout's size
    // hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AlwaysViewDialog::Toolbar1_ButtonClick()
{
    const QString file = AskForHtmlLink();
    // An empty answer keeps the text already typed.
    if (!file.isEmpty())
        FileName->setText(file);
}

void AlwaysViewDialog::Command2_Click()
{
    // The text is stored unchecked; PreviewTarget later decides whether it is an absolute path, an
    // address or a name relative to the preview file.
    AlwaysViewFile = FileName->text();
    accept();
}

void xmn_htmlview_Click()
{
    // With no parent given, the dialog takes PromptParent() as its parent.
    BrowsersDialog dialog;
    dialog.exec();
}

void mn_view_always_Click()
{
    AlwaysViewDialog dialog;
    dialog.exec();
}

} // namespace orv
