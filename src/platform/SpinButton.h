#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orv {

// A number box with two arrows: a line edit that takes any text (counts, fractions, words
// alike) and, beside it, an up and a down arrow. The widget only reports what the user asked
// for; it keeps no value, steps nothing, clamps nothing and validates nothing. The dialog that
// uses it reads the box, decides on the step and its limits, and writes the result back.
//
// An arrow reports once per click and again while it is held down. The arrows never take the
// keyboard focus, so the text being typed stays where it is. The Up and Down keys in the line
// edit report the same as the arrows (with the key consumed), so the box can be stepped
// without the mouse.
class SpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit SpinButton(const QString &text = QString(), QWidget *parent = nullptr);

    QLineEdit *LineEdit() const { return m_edit; }
    QToolButton *UpArrow() const { return m_up; }
    QToolButton *DownArrow() const { return m_down; }

    QString Text() const;
    void SetText(const QString &text);

signals:
    void SpinUp();
    void SpinDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};

} // namespace orv
