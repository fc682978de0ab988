/*
 * Builds the "<Body>" window and carries the active document's BODY start tag through it. The
 * constructor lays out the controls and wires each colour button and preview panel to ChooseColor,
 * then Form_Load finds the tag and reads its values into m_values. A chosen colour changes
 * m_values and is painted by ShowColor, while the picture field and the check box are read only
 * when Values() is called. Command2_Click rebuilds the tag from Values() and the old tag text,
 * then either replaces the tag where it was found or inserts a new BODY element and its end tag as
 * one undo group.
 */
#include "tags/BodyDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Changes one role on the widget's own palette; autoFillBackground is set so that the Window
// colour also shows on a label or frame.
void Paint(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

BodyDialog::BodyDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Body>"));
    setObjectName(QStringLiteral("BODY"));

    auto *SSFrame1 = new QGroupBox(this);
    auto *grid = new QGridLayout(SSFrame1);

    grid->addWidget(new QLabel(QStringLiteral("Tło"), SSFrame1), 0, 0);
    background = new QLineEdit(SSFrame1);
    background->setObjectName(QStringLiteral("background"));
    grid->addWidget(background, 0, 1, 1, 2);
    Toolbar1 = new QToolButton(SSFrame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setText(QStringLiteral("..."));
    Toolbar1->setAutoRaise(true);
    grid->addWidget(Toolbar1, 0, 3);

    watermark = new QCheckBox(QStringLiteral("Rysunek w tle nieruchomy (znak wodny)"), SSFrame1);
    watermark->setObjectName(QStringLiteral("watermark"));
    grid->addWidget(watermark, 1, 0, 1, 4);

    // The three arrays are indexed alike, and i is also the index into BodyAttributes::Colors, so
    // row 0 is BGCOLOR and row 4 is ALINK.
    const char *labels[5] = {"Kolor tła", "Kolor tekstu", "Odnośniki", "Odnośniki odwiedzone", "Odnośniki aktywne"};
    const char *names[5] = {"BGColor", "TextColor", "LinksColor", "VisitedLinks", "ActiveLinks"};
    QPushButton **buttons[5] = {&BGColor, &TextColor, &LinksColor, &VisitedLinks, &ActiveLinks};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), SSFrame1), 2 + i, 0);
        p[i] = new QLabel(SSFrame1);
        p[i]->setObjectName(QStringLiteral("p%1").arg(i));
        p[i]->setFixedSize(24, 18);
        p[i]->setFrameShape(QFrame::Box);
        grid->addWidget(p[i], 2 + i, 1);
        *buttons[i] = new QPushButton(QStringLiteral("..."), SSFrame1);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        grid->addWidget(*buttons[i], 2 + i, 2);
        // i is captured by value, so each button keeps the colour index of its own row.
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    }

    tlo = new QFrame(SSFrame1);
    tlo->setObjectName(QStringLiteral("tlo"));
    tlo->setFrameShape(QFrame::StyledPanel);
    auto *preview = new QVBoxLayout(tlo);
    const char *captions[4] = {"Kolor tekstu", "Odnośniki", "Odnośniki odwiedzone", "Odnośniki aktywne"};
    for (int i = 0; i < 4; ++i) {
        kk[i] = new QLabel(QString::fromUtf8(captions[i]), tlo);
        kk[i]->setObjectName(QStringLiteral("kk%1").arg(i));
        preview->addWidget(kk[i]);
    }
    // The preview spans the five colour rows in the fourth column.
    grid->addWidget(tlo, 2, 3, 5, 1);

    auto *buttonsRow = new QHBoxLayout;
    AddOkCancelButtons(this, buttonsRow, Command2, Command1, {.enter = EnterPresses::FocusedOrOk});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSFrame1);
    layout->addLayout(buttonsRow);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });
    // The preview panels open the chooser of the colour they show.
    tlo->installEventFilter(this);
    for (QLabel *panel : kk)
        panel->installEventFilter(this);

    // Runs last because Form_Load writes into the picture field, the check box and the swatches.
    Form_Load();
}

void BodyDialog::Form_Load()
{
    // Without an editor or text, m_place and m_oldTag stay empty and every control keeps its
    // default.
    if (!IsEditorOpen() || !CurText)
        return;
    const QString text = CurText->Text();
    m_place = FindBodyStartTag(text);
    // No BODY tag: m_values keeps its defaults and m_oldTag stays empty, so "&Ok" inserts a new
    // element.
    if (!m_place)
        return;
    // End is the index of the ">", so the length includes it: Start 10 and End 25 take 16
    // characters.
    m_oldTag = text.mid(m_place->Start, m_place->End - m_place->Start + 1);
    m_values = ReadBodyTag(m_oldTag);
    background->setText(m_values.Background);
    watermark->setChecked(m_values.Watermark);
    for (int i = 0; i < 5; ++i) {
        // A colour kept as read has no numeric value, so its swatch stays unpainted; only swatches
        // are painted here, the preview panels are not.
        if (m_values.Colors[i].Set && m_values.Colors[i].AsRead.isEmpty())
            Paint(p[i], QPalette::Window, ColorOfLong(m_values.Colors[i].Value));
    }
    SkipOnError([&] { CenterForm(this); });
}

BodyAttributes BodyDialog::Values() const
{
    // Starts from m_values, so the colours chosen here and those read from the tag pass through;
    // only the picture and the watermark come from the controls.
    BodyAttributes values = m_values;
    values.Background = background->text();
    values.Watermark = watermark->isChecked();
    return values;
}

void BodyDialog::ShowColor(int index)
{
    // Index 0 fills its swatch, the preview frame and all four preview labels. Indexes 1 to 4
    // change only the text colour of kk[index - 1]; for example, index 2 (LINK) colours kk[1].
    const QColor color = ColorOfLong(m_values.Colors[index].Value);
    Paint(p[index], QPalette::Window, color);
    if (index == 0) {
        Paint(tlo, QPalette::Window, color);
        for (QLabel *panel : kk)
            Paint(panel, QPalette::Window, color);
    } else {
        Paint(kk[index - 1], QPalette::WindowText, color);
    }
}

void BodyDialog::ChooseColor(int index)
{
    if (index < 0 || index > 4)
        return;
    const int color = AskForColor();
    // A result of -1 leaves the colour as it was.
    if (color == -1)
        return;
    // An empty AsRead makes BuildBodyTag write the chosen number instead of a value kept as read.
    m_values.Colors[index] = BodyColor{true, color, QString()};
    ShowColor(index);
}

void BodyDialog::Toolbar1_ButtonClick()
{
    const QString path = AskForGraphicFile(QString());
    if (path.isEmpty() || !IsEditorOpen())
        return;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // tag names that file.
    background->setText(AmpersandsAsReferences(MakeRelativePath(path)));
}

void BodyDialog::Command2_Click()
{
    // With nothing to write into, the dialog closes as cancelled.
    if (!IsEditorOpen() || !CurText || !CurEditor) {
        reject();
        return;
    }
    // The old tag supplies the attributes the dialog does not handle, so they are kept.
    const QString tag = BuildBodyTag(Values(), m_oldTag);
    if (m_place) {
        ReplaceStartTag(m_place->Start + 1, tag);
    } else {
        OrvEditor *text = CurText;
        const QString all = text->Text();
        // The place and the line break follow the document's own layout; with no head end tag or
        // HTML start tag, the element goes at the end of the text.
        const qsizetype offset = NewBodyOffset(all);
        const QString lineBreak = NewBodyLineBreak(all, offset);
        const QString closing = lineBreak + QStringLiteral("</BODY>") + lineBreak;
        // The caret and the selection are taken before the insertion moves them.
        const qsizetype caret = text->SelStart();
        const qsizetype selection = text->SelLength();
        {
            // The group ends with its block, so the insertion is one undo step and the caret is
            // set back after it.
            UndoGroup group(CurEditor->UNDO());
            text->SetSelStart(offset);
            text->SetSelLength(0);
            InsertTag(tag, closing);
        }
        // The caret stays with the character it stood at.
        const qsizetype inserted = tag.size() + closing.size();
        text->SetSelStart(caret >= offset ? caret + inserted : caret);
        // The selection grows only when it spans the place. With offset 100 and 30 characters
        // inserted, caret 80 with length 40 becomes length 70, while length 10 stays 10.
        text->SetSelLength(caret < offset && caret + selection > offset ? selection + inserted : selection);
    }
    accept();
}

bool BodyDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A release on a preview panel opens the chooser for the colour that panel shows and is
    // consumed. tlo maps to index 0 and kk[i] to i + 1, the same mapping ShowColor uses.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == tlo) {
            ChooseColor(0);
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (watched == kk[i]) {
                ChooseColor(i + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowBodyDialog()
{
    if (!IsEditorOpen() || !CurText)
        return;
    // A new dialog on the stack for each call, so the tag is read afresh every time; the editor
    // gets the focus back however the dialog closed.
    BodyDialog dialog;
    dialog.exec();
    ReturnToEditor();
}

} // namespace orv
