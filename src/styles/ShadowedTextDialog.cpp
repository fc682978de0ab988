/*
 * Builds and runs the shadowed-text dialog: a text field, an editable font-size list, two
 * clickable colour boxes and bold and italic checks. The colour boxes are plain labels with no
 * click signal of their own. The dialog's event filter turns a mouse release on either box into a
 * colour pick, which updates both the swatch and the stored hex text. The insert button gathers
 * the fields into a ShadowedTextInput and numbers the effect from the active document's text. It
 * passes both to MakeShadowedText and inserts the resulting DIVs and two rules before closing the
 * dialog.
 */
#include "styles/ShadowedTextDialog.h"

#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "styles/ShadowedText.h"
#include "styles/StyleInsertion.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// A caption label with a raised panel frame, parented to the dialog so that Qt deletes it along
// with the dialog.
QLabel *NewPanel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// A sunken, clickable-looking label painted in the given colour. Clicks on it reach the dialog
// only through the event filter that the constructor installs; the minimum size keeps the swatch
// visible even though the label holds no text.
QLabel *NewColorBox(QWidget *parent, const QString &name, const QString &colorText)
{
    auto *box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setMinimumSize(48, 20);
    box->setCursor(Qt::PointingHandCursor);
    PaintSwatch(box, HexToColor(colorText));
    return box;
}

} // namespace

ShadowedTextDialog::ShadowedTextDialog(QWidget *parent)
    : QDialog(parent)
{
    // A default ShadowedTextInput supplies the starting colours and font size, so the dialog opens
    // showing the same values MakeShadowedText would get from a fresh input.
    const ShadowedTextInput start;
    m_mainColor = start.mainColor;
    // The shadow box shows the very colour that is written until another one is picked.
    m_shadowColor = start.shadowColor;

    // BeginDialog gives back the vertical layout that every other row and the button row are added
    // to.
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("ShadowedText"), QStringLiteral("Napis z cieniem"));
    auto *grid = new QGridLayout;

    SSPanel3 = NewPanel(this, QStringLiteral("SSPanel3"), QStringLiteral("Napis"));
    Tekst = NewSelectingField(this, QStringLiteral("Tekst"));
    grid->addWidget(SSPanel3, 0, 0);
    // The text field spans columns 1 and 2, so it reaches across the column that the "px" label
    // uses below it.
    grid->addWidget(Tekst, 0, 1, 1, 2);

    SSPanel4 = NewPanel(this, QStringLiteral("SSPanel4"), QStringLiteral("Rozmiar czcionki"));
    Font_Size = new QComboBox(this);
    Font_Size->setObjectName(QStringLiteral("Font_Size"));
    // Editable with NoInsert: any size can be typed, but a typed value is not added to the items;
    // Command2_Click later reads whatever text is shown, without checking it.
    Font_Size->setEditable(true);
    Font_Size->setInsertPolicy(QComboBox::NoInsert);
    Font_Size->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                         QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24"),
                         QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")});
    // setEditText shows the starting size even when it is not one of the twelve items.
    Font_Size->setEditText(start.fontSize);
    Label1 = new QLabel(QStringLiteral("px"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(SSPanel4, 1, 0);
    grid->addWidget(Font_Size, 1, 1);
    grid->addWidget(Label1, 1, 2);

    SSPanel1 = NewPanel(this, QStringLiteral("SSPanel1"), QStringLiteral("Kolor napisu"));
    MainColor = NewColorBox(this, QStringLiteral("MainColor"), m_mainColor);
    grid->addWidget(SSPanel1, 2, 0);
    grid->addWidget(MainColor, 2, 1);

    SSPanel2 = NewPanel(this, QStringLiteral("SSPanel2"), QStringLiteral("Kolor cienia"));
    Shadow = NewColorBox(this, QStringLiteral("Shadow"), m_shadowColor);
    grid->addWidget(SSPanel2, 3, 0);
    grid->addWidget(Shadow, 3, 1);
    // Only the field column stretches, so the captions keep their width when the dialog grows.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    Bold = new QCheckBox(QStringLiteral("Czcionka pogrubiona"), this);
    Bold->setObjectName(QStringLiteral("Bold"));
    Italic = new QCheckBox(QStringLiteral("Kursywa"), this);
    Italic->setObjectName(QStringLiteral("Italic"));
    layout->addWidget(Bold);
    layout->addWidget(Italic);

    // This call creates Command2 (insert) and Command1 (cancel); the connect at the end of the
    // constructor needs Command2 to exist. With EnterPresses::Nothing, pressing Enter in the text
    // field does not insert.
    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw")});

    // Both boxes must exist before the filter is installed; without it, clicking a box would do
    // nothing.
    MainColor->installEventFilter(this);
    Shadow->installEventFilter(this);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// A release, not a press, starts the pick. Returning true stops the label from handling the event
// further, and every other event or widget goes on to QDialog's filter.
bool ShadowedTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == MainColor) {
            MainColor_Click();
            return true;
        }
        if (watched == Shadow) {
            Shadow_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The colour text is passed by reference, so one helper serves both boxes. An empty answer from
// AskForColorHex leaves both the stored text and the swatch as they were.
void ShadowedTextDialog::PickColor(QLabel *box, QString &colorText)
{
    const QString picked = AskForColorHex();
    if (picked.isEmpty())
        return;
    colorText = picked;
    PaintSwatch(box, HexToColor(picked));
}

void ShadowedTextDialog::MainColor_Click()
{
    PickColor(MainColor, m_mainColor);
}

void ShadowedTextDialog::Shadow_Click()
{
    PickColor(Shadow, m_shadowColor);
}

void ShadowedTextDialog::Command2_Click()
{
    // fontSize is the combo's current text, whether it was picked from the list or typed.
    ShadowedTextInput input;
    input.text = Tekst->text();
    input.fontSize = Font_Size->currentText();
    input.mainColor = m_mainColor;
    input.shadowColor = m_shadowColor;
    input.bold = Bold->isChecked();
    input.italic = Italic->isChecked();
    // With no active document (CurText null), the effect number is computed from an empty text.
    const QString document = CurText ? CurText->Text() : QString();
    const ShadowedTextParts parts = MakeShadowedText(input, ShadowEffectNumber(document));

    // The DIVs at the caret, then the rules into the style sheet, the shadow's first; the caret
    // keeps following the DIVs however the sheet grows in front of it.
    AsOneUndoStep([&] {
        InsertTag(parts.divs, QString());
        InsertStyleIntoHead(parts.shadowRule);
        InsertStyleIntoHead(parts.textRule);
    });
    // accept() runs only after the insertion; Cancel closes without building anything.
    accept();
}

// The dialog lives on the stack inside the lambda, so it is destroyed before ReturnToEditor runs.
void mn_ShadowedText_Click()
{
    SkipOnError([] {
        ShadowedTextDialog dialog(PromptParent());
        dialog.exec();
    });
    ReturnToEditor();
}

} // namespace orv
