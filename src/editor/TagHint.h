#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRect>
#include <QSize>

namespace orv {

class OrvEditor;

// The two forms of the tag hint of an editor window, shown over the editing control while a
// tag is being typed. Each remembers in Tag the name of the tag it was last built for, so that
// it is rebuilt only when another tag is typed; emptying Tag makes the next key rebuild it.
// Neither takes the focus from the editing control by itself.

// The attribute list: one row per attribute of the tag; a choice inserts the row's text.
class HintList : public QListWidget
{
    Q_OBJECT

public:
    explicit HintList(QWidget *parent = nullptr);

    QString Tag;

    // The editing control the list belongs to. While the list has the focus, the arrows, page
    // keys, Home and End move its selection; every other key the list does not take (through
    // KeyPress) is typed into the control, which gets the focus back, so that the user types
    // on in the text and the hint follows the tag.
    void SetTypingTarget(QWidget *target);

signals:
    // A key typed while the list has the focus, as its character code (13 for Enter); a handler
    // that sets it to 0 takes the key.
    void KeyPress(int &KeyAscii);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_typingTarget;
};

// The template panel: one line, "<", the tag's name and its parameters, ">".
class HintPanel : public QLabel
{
    Q_OBJECT

public:
    explicit HintPanel(QWidget *parent = nullptr);

    QString Tag;
    // Sets the text and sizes the panel to it, no wider than maxWidth.
    void SetCaption(const QString &caption, int maxWidth);
};

// Pixels between the caret line and a hint placed below or above it.
inline constexpr int HintGap = 2;

// Where the attribute list goes: its top-left corner under the caret's line, at the caret;
// moved left so that it ends inside the area, and above the caret's line when it would reach
// below the area; never above or left of the area. All in the area's coordinates.
QPoint HintListPosition(const QRect &caret, const QSize &list, const QSize &area);

// Sizes the attribute list to its rows (at most eight rows high, no wider or higher than the
// editing control) and places it at the caret of the editing control (HintListPosition).
// The list must be a child of the control's window.
void PlaceHintList(QListWidget *list, const OrvEditor *editor);

// Fills the list with the attribute rows of the tag from the tag definitions in force (the
// list is emptied first), selects the first row and places the list at the caret of the active
// editing control (CurText). An attribute list of an editor window (HintList) that was filled
// for this very tag and has rows stays as it is, rows and place.
void FillAttributeList(QListWidget *list, const QString &tag);

// Places the list at the caret of the active editing control: below the caret's line, or
// above it when the list would reach below the control.
void PlaceAttributeList(QListWidget *list);

} // namespace orv
