#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

class QAbstractButton;
class QListWidget;
class QPushButton;

namespace orv {

// The special-characters panel UnderChars along the main window: the list Chars of accented
// characters and the six user-symbol buttons Chars2_0 .. Chars2_5. A double click on a
// character, or a click on a button, inserts the character's text from the table file
// Listy/CharSet.lst of the program folder into the active document. A right click on a button
// lets the user pick that button's character from the list.
//
// The buttons carry the object names "Chars2_0" .. "Chars2_5": start-up labels them from
// [UserSymbols] and shut-down saves their captions back there. A caption "&&" shows and stands
// for the ampersand.
//
// The panel owns its list and buttons and references nothing of the main window: the text goes
// into the active document (CurText), and what its clicks mean for the main window (the panel a
// pop-up belongs to, the panel menu) it reports by signals.
class SpecialCharsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SpecialCharsPanel(QWidget *parent = nullptr);

    QListWidget *Chars = nullptr;
    std::array<QPushButton *, 6> Chars2{};

    // True while a user-symbol button waits for its new character, and the index of that button.
    bool SymbolChoiceMode = false;
    int SymbolChoiceButton = 0;

    // The Windows-1250 codes the list offers, in its order: 193 to 255 without 215 and 247.
    static QList<int> OfferedCodes();
    // ProgramDir followed by "Listy/CharSet.lst".
    static QString EntityListFile();
    // The text inserted for a Windows-1250 code: [Def] of the table file, read anew each time;
    // empty when the file, the section or the key is missing.
    static QString EntityText(int code);
    // Inserts the text for a character into the active document (nothing without an editor
    // window). A character that Windows-1250 cannot hold has no entry and inserts nothing.
    static void InsertCharacterText(QChar character);

    // Fills Chars with the offered characters (emptied first).
    void FillChars();

    // Ends a pending symbol choice.
    void Chars_Click();
    // Ends a pending symbol choice, or else inserts the text for the chosen character.
    void Chars_DblClick();
    // Inserts the text for the button's character; an empty caption or a control character
    // inserts nothing.
    void Chars2_Click(int Index);
    // A right press starts a symbol choice for the button (unless one is pending); any other
    // press shows the ready status, and a pending choice stays pending.
    void Chars2_MouseDown(int Index, Qt::MouseButton Button);
    // Tells the main window that the panel pop-up is now this panel's (PopupPanelSet(4)); a
    // right press asks for the pop-up "xmnm_panels" at globalPos.
    void UnderChars_MouseDown(Qt::MouseButton Button, const QPoint &globalPos);

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FinishSymbolChoice();
};

} // namespace orv
