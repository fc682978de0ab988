#include "tags/ColourPalette.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/OrvError.h"
#include "tags/ColouredFrameBuilder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

namespace orv {

namespace {

// The palette's measures in pixels (15 twips to the pixel): the window 2415 x 330 twips, each
// button 165 x 315 twips, their left edges 150 twips apart.
constexpr int PaletteWidth = 161;
constexpr int PaletteHeight = 22;
constexpr int ButtonWidth = 11;
constexpr int ButtonHeight = 21;
constexpr int ButtonStep = 10;

QPointer<ColourPalette> g_palette;

void ShowPalette(int mode)
{
    ColorDialogMode = mode;
    if (!g_palette) {
        g_palette = new ColourPalette;
        g_palette->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_palette->show();
    g_palette->raise();
    g_palette->activateWindow();
    g_palette->setFocus();
}

} // namespace

ColourPalette::ColourPalette(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ColorsSel"));
    setFixedSize(PaletteWidth, PaletteHeight);
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    // The keys belong to the palette, not to a button: Space closes, it never presses a colour.
    setFocusPolicy(Qt::StrongFocus);

    for (int i = 0; i < PaletteColourCount; ++i) {
        const PaletteColour &colour = PaletteColours()[static_cast<size_t>(i)];
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("XColor_%1").arg(i));
        button->setProperty("Tag", QString::fromLatin1(colour.Name));
        button->setToolTip(QString::fromLatin1(colour.Name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(i * ButtonStep, 0, ButtonWidth, ButtonHeight);
        button->setStyleSheet(QStringLiteral("QToolButton { background-color: #%1; border: 1px outset #808080; }")
                                  .arg(ColorToHex(colour.Face)));
        // The press itself chooses; releasing does nothing more.
        connect(button, &QToolButton::pressed, this, [this, i] { XColor_Click(i); });
        XColor[static_cast<size_t>(i)] = button;
    }
    SkipOnError([&] { CenterForm(this); });
}

void ColourPalette::XColor_Click(int index)
{
    if (index < 0 || index >= PaletteColourCount)
        return;
    const QString name = XColor[static_cast<size_t>(index)]->property("Tag").toString();
    if (const std::optional<WrapTexts> texts = PaletteInsertion(ColorDialogMode, name))
        InsertTagAsOneStep(texts->Opening, texts->Closing);
    close();
}

void ColourPalette::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ColourPalette::changeEvent(QEvent *event)
{
    // Another window of the program became active: the editor takes the keys again, and the
    // palette stays open for the next colour.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ReturnToEditor();
    QWidget::changeEvent(event);
}

ColourPalette *OpenColourPalette()
{
    return g_palette.data();
}

void ShowColorNamePalette()
{
    ShowPalette(1);
}

void ShowFontColorPalette()
{
    ShowPalette(2);
}

} // namespace orv
