/*
 * Builds and runs the label dialog. The constructor makes the widgets, then Form_Load fills the
 * list from PageLabels of the active editor's text, each entry carrying its target offset. OK, or
 * a double click on the list caught by the event filter, runs Command2_Click, which moves the
 * caret to that offset, scrolls it into view and closes. ShowJumpToLabel runs the dialog modally
 * on the stack and gives the focus back to the editor afterwards.
 */
#include "editor/JumpToLabelDialog.h"

#include "core/DialogHelpers.h"
#include "core/EditingText.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

JumpToLabelDialog::JumpToLabelDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Skocz do etykiety"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    m_labels = new QComboBox(frame);
    m_labels->setObjectName(QStringLiteral("Labels"));
    m_labels->setMinimumContentsLength(24);
    // The filter catches double clicks on the list, so a double click jumps just as OK does.
    m_labels->installEventFilter(this);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_labels);

    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(this, buttons, m_ok, m_cancel,
                       {.enter = EnterPresses::FocusedOrOk, .space = RowSpace::BeforeHelp, .help = &m_help,
                        .helpContext = 70016, .helpAt = HelpAt::End});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &JumpToLabelDialog::Command2_Click);

    Form_Load();
}

void JumpToLabelDialog::Form_Load()
{
    CenterForm(this);
    // The busy status stays up while the whole text is scanned for labels.
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));
    if (OrvEditor *text = CurText.data()) {
        for (const PageLabel &label : PageLabels(text->Text()))
            m_labels->addItem(label.name, QVariant::fromValue<qlonglong>(label.target));
    }
    ShowReadyStatus();
    if (m_labels->count() > 0)
        m_labels->setCurrentIndex(0);
}

void JumpToLabelDialog::Command2_Click()
{
    if (OrvEditor *text = CurText.data()) {
        text->SetSelLength(0);
        const int index = m_labels->currentIndex();
        if (index >= 0) {
            text->SetSelStart(m_labels->itemData(index).toLongLong());
            text->EnsureCaretVisible();
        }
    }
    accept();
}

bool JumpToLabelDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labels && event->type() == QEvent::MouseButtonDblClick) {
        Command2_Click();
        // The double click is consumed here; the dialog has already been accepted by
        // Command2_Click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowJumpToLabel()
{
    if (!CurText)
        return;
    {
        // The scope ends the dialog before ReturnToEditor runs.
        JumpToLabelDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
