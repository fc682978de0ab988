#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace orv {

class CommandRegistry;

// The coloured frame "Obramowanie": puts a one-cell table with a border of the chosen width and,
// when one was picked, a background colour around the selection of the active document. The
// frame goes in as one undo step. The dialog is made for one use; "&Anuluj", Esc and the close
// box change nothing.
class ColouredFrameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColouredFrameDialog(QWidget *parent = nullptr);

    QLineEdit *Border = nullptr;             // "Grubość ramki"
    QPushButton *TestColor = nullptr;        // "Kolor tła ramki": its face shows the colour
    QPushButton *Command2 = nullptr;         // "&Ok"
    QPushButton *Command1 = nullptr;         // "&Anuluj"

    // Asks for the background colour; a cancelled chooser changes nothing.
    void TestColor_Click();
    // "&Ok": the width field is settled first, as leaving it would, then the frame goes in.
    void Command2_Click();
    // Enter in the width field: the frame goes in with the width as typed.
    void Border_KeyPressEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InsertFrame(const QString &border);
    void ShowFace(int colour);

    // The background colour picked with TestColor (red + 256 green + 65536 blue); none until
    // one was picked, and the face's silver is no choice.
    std::optional<int> m_colour;
};

// Shows the coloured frame modally for the active document and returns when it has closed.
void ShowFrameDialog();

// The editor menu's "&Obramowanie" and the selection pop-up's "Obramuj".
void InstallColouredFrameCommands(CommandRegistry &commands);

} // namespace orv
