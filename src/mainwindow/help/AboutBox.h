#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace orv {

// The About box "O programie": the program's logo, name and version, and its author lines.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;   // the logo
    QLabel *Label1 = nullptr;     // the program's name
    QLabel *Label2 = nullptr;     // "Wersja " and the version
    QLabel *Label3 = nullptr;     // author
    QLabel *Label4 = nullptr;     // e-mail
    QLabel *Label5 = nullptr;     // web address
    QPushButton *Command1 = nullptr; // "&Zamknij"

    // The logo the box shows.
    QImage Logo() const { return m_logo; }

    // Loads the logo (Logo.orv of the program folder when it reads as a picture, else the
    // built-in one), completes the version line and centres the box.
    void Form_Load();
    void Form_Unload();

public slots:
    void Command1_Click();

private:
    QImage m_logo;
};

// The built-in logo, 100 by 152 pixels.
QImage BuiltInLogo();

// The logo for the box: ProgramDir + "Logo.orv" when that file reads as a picture, otherwise
// the built-in one.
QImage AboutLogo();

// Shows the About box modally (the main window's "&O programie"); the box is made anew each
// time and unloaded when it closes, and the focus goes back to the active editor.
void ShowAboutBox();
// "&O programie" of the editor window's menu: ShowAboutBox.
void mn_about_Click();

// The box while it is shown; null otherwise.
AboutBox *ShownAboutBox();

} // namespace orv
