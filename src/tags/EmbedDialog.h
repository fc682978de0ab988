#pragma once

#include "core/PictureFiles.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orv {

// "Embed": the attributes of an embedded file, with AUTOSTART and LOOP on the page "&MIDI",
// which can be chosen only while the source is a MIDI file. OK hides it; Anuluj, Esc and the
// close box empty the source (the cancel mark) and hide it. Kept hidden with its contents
// between uses.
class EmbedDialog : public QDialog
{
    Q_OBJECT
public:
    EmbedDialog();

    static constexpr int MidiPage = 1;

    QTabWidget *Tab1 = nullptr;
    QLineEdit *Source = nullptr;
    QToolButton *Toolbar2 = nullptr;   // browse for the file
    QLineEdit *szerokosc = nullptr;
    QLineEdit *Wysokosc = nullptr;
    QLineEdit *ramka = nullptr;
    QComboBox *Wyrownanie = nullptr;
    QList<QCheckBox *> midi;           // 0 "&AutoStart", 1 "&Pętla"
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    bool IsCancelled() const;
    EmbedFields Fields() const;
    // Every field, the alignment included, from `fields`; the source last, so that the page
    // "&MIDI" follows it.
    void SetFields(const EmbedFields &fields);

    // The open dialog "Otwórz" for any file, preset with the file chosen last: the chosen file's
    // path relative to the document goes into the source. Cancelling changes nothing.
    void Toolbar2_ButtonClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Source_Change();

    QString m_lastChosen;
};

// The one instance of the dialog: made on first use, kept hidden with its contents.
EmbedDialog &EmbedForm();
// Unloads it; the next use makes it afresh, as loaded.
void UnloadEmbedDialog();

} // namespace orv
