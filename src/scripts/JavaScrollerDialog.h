#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace orv {

class SpinButton;

// The size of a scrolling-text window, 1 to 255 each way: the number a text begins with (0 when
// none) limited to that range, written back as a plain number ("0" and "abc" give "1", "300"
// gives "255", "2.5" stays).
QString LimitedScrollSize(const QString &text);
// The size `step` away from the number the text begins with, limited the same way.
QString SteppedScrollSize(const QString &text, int step);

// "Scroll": the width and height of a scrolling-text window, each in a field with a spin button.
// A field selects its text when it gets the focus and keeps its number within 1..255 when it
// loses it; the arrows step by 1 within the same limits. It has no buttons of its own, and its
// values are read by no one.
class JavaScroller : public QDialog
{
    Q_OBJECT
public:
    explicit JavaScroller(QWidget *parent = nullptr);

    SpinButton *SpinButton2 = nullptr;   // the width, with its arrows
    SpinButton *SpinButton1 = nullptr;   // the height, with its arrows
    QLineEdit *Width_ = nullptr;         // design text "400"
    QLineEdit *Height_ = nullptr;        // design text "40"

    void Width__LostFocus();
    void Height__LostFocus();
    void SpinButton2_SpinUp();
    void SpinButton2_SpinDown();
    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace orv
