#pragma once

#include "tags/ImageTag.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orv {

// "Grafika": the attributes of a picture. OK hides it; Anuluj, Esc and the close box empty the
// source (the cancel mark) and hide it. Kept hidden with its contents between uses.
class ImageDialog : public QDialog
{
    Q_OBJECT
public:
    ImageDialog();

    static constexpr int HelpContext = 21;

    QTabWidget *SSTab1 = nullptr;
    QLineEdit *Source = nullptr;
    QToolButton *Toolbar1 = nullptr;   // browse for the picture
    QLineEdit *Alt = nullptr;
    QLineEdit *usemap = nullptr;
    QCheckBox *ismap = nullptr;
    QLineEdit *szerokosc = nullptr;
    QLineEdit *Wysokosc = nullptr;
    QLineEdit *ramka = nullptr;
    QComboBox *Wyrownanie = nullptr;
    QLineEdit *vspace = nullptr;
    QLineEdit *hspace = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command3 = nullptr;   // help

    // The source is empty: the user cancelled.
    bool IsCancelled() const;
    ImageFields Fields() const;
    // Every field, the alignment included, from `fields`: nothing of an earlier use stays.
    void SetFields(const ImageFields &fields);

    // The picture chooser: the chosen picture's path relative to the document goes into the
    // source, and a GIF or JPEG picture whose size can be read sets the width and height.
    // Cancelling the chooser changes nothing.
    void Toolbar1_ButtonClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The picture and embed dialogs' alignment list: selects the entry for `align` (as
// PictureAlignFromTag gives it); an alignment the list lacks is shown, and written back, as an
// extra entry at the end, which the next selection takes away again.
void SelectPictureAlign(QComboBox *list, const QString &align);

// The one instance of the dialog: made on first use, kept hidden with its contents.
ImageDialog &ImageForm();
// Unloads it; the next use makes it afresh, as loaded.
void UnloadImageDialog();

} // namespace orv
