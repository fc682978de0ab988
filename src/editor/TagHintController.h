#pragma once

#include <QString>

class QWidget;

namespace orv {

class HintList;
class HintPanel;
class OrvEditor;

// The tag hint of one editor window: while the user types a tag, the attribute list (one row
// per attribute, a choice inserts the row) or, when [Hint] ShowList is off, the one-line
// template panel, over the editing control. The window hands it the keys of its control and
// of the list; it decides whether a hint shows, fills it from the tag definitions in force and
// places it at the caret.
//
// It creates the list and the panel as children of the window, which owns them (Qt parent);
// the window and its editing control are only referenced. The window owns the controller and
// outlives it.
class TagHintController
{
public:
    TagHintController(QWidget &window, OrvEditor &text);
    TagHintController(const TagHintController &) = delete;
    TagHintController &operator=(const TagHintController &) = delete;

    HintList *List() const { return m_list; }
    HintPanel *Panel() const { return m_panel; }

    // A key going down in the control. Delete and Backspace change the text around the tag
    // being typed, so the hints are rebuilt at the next key; the down arrow takes the user into
    // a list on show and chooses its next row. True when the key was taken (KeyCode is then 0).
    bool KeyDown(int &KeyCode, int Shift);
    // A character typed in the control: shows, updates or hides the hint of the tag now being
    // typed. Enter and Escape hide the hints.
    void KeyPress(int KeyAscii);
    // A key typed in the list: Enter chooses the selected row, Escape leaves the list without
    // a choice; both give the keyboard back to the control and are taken (KeyAscii is then 0).
    void ListKeyPress(int &KeyAscii);
    // Inserts the list's selected row at the caret of the active editing control, in the tag
    // colour.
    void ChooseRow();
    void Hide();
    // The vertical position, in the control's pixels, for the template panel below the caret's
    // line; Top is left as it is when the caret is below the control.
    void PanelTop(int &Top) const;

private:
    void ShowList(const QString &tag);
    void ShowPanel(const QString &tag);

    QWidget &m_window;
    OrvEditor &m_text;
    HintList *m_list;
    HintPanel *m_panel;
};

} // namespace orv
