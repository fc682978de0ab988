#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// The text of the macro the short-tag wizard writes: "{ALLBEFORESEL}", the opening text,
// "{ALLAFTERSEL}" and the closing text, each line ended by CR LF. Run, it puts the opening text
// before the selection and the closing text after it.
QString ShortTagMacroText(const QString &startTag, const QString &endTag);

// "Kreator skrótów": writes a macro that puts one text before the cursor (or selection) and
// another after it. "&Ok" asks for the macro's name and writes MAKRO/<name>.mac, then closes;
// an empty name, a refused one, an existing macro ("Makrodefinicja o podanej nazwie już
// istnieje") or a failed write leave the wizard open. "&Anuluj", Esc and the close box close it
// without writing.
class ShortTagWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ShortTagWizard(QWidget *parent = nullptr);

    QLineEdit *StartTag = nullptr;
    QLineEdit *EndTag = nullptr;
    QLabel *Hint = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the wizard modally; afterwards the editor has the focus again.
void ShowShortTagWizard();

} // namespace orv
