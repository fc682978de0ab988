#pragma once

#include <QWidget>

#include <array>

class QToolButton;

namespace orv {

// The pop-up palette of the sixteen named HTML colours: one row of colour buttons without a
// title bar. What a press on a colour does depends on ColorDialogMode at that moment (1 inserts
// the colour's name at the caret, 2 wraps the selection in a FONT element of that colour, one
// undo step); then the palette closes. Enter, Esc and Space close it without inserting. It is
// not modal: the user may go on working while it is open.
class ColourPalette : public QWidget
{
    Q_OBJECT

public:
    explicit ColourPalette(QWidget *parent = nullptr);

    // The colour buttons from left to right; each carries its colour's name as its "Tag".
    std::array<QToolButton *, 16> XColor{};

    // A press on colour button `index` (0 to 15).
    void XColor_Click(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// The palette that is open now, nullptr when none is.
ColourPalette *OpenColourPalette();
// Sets ColorDialogMode to 1 (insert the name) or 2 (wrap in FONT COLOR) and shows the palette
// without waiting for it; a palette already open comes to the front with the new mode.
void ShowColorNamePalette();
void ShowFontColorPalette();

} // namespace orv
