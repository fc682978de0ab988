#pragma once

#include "generators/ImageMap.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolBar;

namespace orv {

class CommandRegistry;
class FileListBox;
class FolderList;

// The drawing area of the map maker: a picture kept as an image of its own, on which figures are
// drawn in inverting mode (white, exclusive or), so that drawing a figure a second time takes it
// away again. It takes the picture's size and takes the mouse only once a picture is loaded.
class MapCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit MapCanvas(QWidget *parent = nullptr);

    // Loads a picture; nothing changes when it is not Loaded. A picture that cannot be read
    // and whose header gives a size that at four bytes a pixel would take more memory than a
    // picture reader may take (QImageReader::allocationLimit) is TooLarge, any other that
    // cannot be read Unreadable; *size holds the size the header gives.
    enum class Loading { Loaded, Unreadable, TooLarge };
    Loading LoadPicture(const QString &path, QSize *size = nullptr);
    bool HasPicture() const { return !m_image.isNull(); }
    // What is shown: the picture with the figures drawn on it.
    const QImage &Image() const { return m_image; }
    // The outline of a rectangle with corners (x1, y1) and (x2, y2), or of a circle around
    // (x1, y1) through (x2, y2).
    void DrawFigure(ShapeKind kind, float x1, float y1, float x2, float y2);

signals:
    // Any button pressed, and the left button released, at a point of the picture.
    void Pressed(float x, float y);
    void Released(float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

// "Ades URL odnośnika": the address of one shape (with the remembered addresses) and its frame
// target. "&Ok" and Enter in the address leave both in DialogValue and LinkURLValue; "&Pomiń" and
// the close box leave them empty.
class LinkUrlDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LinkUrlDialog(QWidget *parent = nullptr);

    QComboBox *URL = nullptr;
    QComboBox *Target = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Pomiń"

    void Command2_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Kreator map": a GIF or JPEG picture, chosen in the dialog's own volume, folder and file lists
// or given by the IMG tag the editor's pop-up menu was opened over; rectangles and circles drawn
// on it, each with an address; "&Wstaw" names the map and puts it after the document's BODY start
// tag or on the clipboard.
//
// Started with DialogValue holding a picture's path and DialogResult 1 (the IMG-tag mode) the
// picture is loaded at once, the lists are not used, "&Wstaw" offers to attach the map to that
// tag and never inserts another IMG tag. Started with an empty DialogValue (DialogResult 0) the
// user picks the picture, and "&Wstaw" offers an IMG tag for it.
class ImageMapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImageMapDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;          // "Pliki"
    QComboBox *DriveList = nullptr;
    FolderList *DirList = nullptr;
    FileListBox *FileList = nullptr;
    QScrollArea *ViewArea = nullptr;
    MapCanvas *View = nullptr;
    QToolBar *Toolbar1 = nullptr;           // "tbcircle", "tbbox", "tbnew"
    QRadioButton *Direction[2] = {};        // "Wstaw do schowka", "Wstaw do dokumentu"
    QPushButton *Command1 = nullptr;        // "&Wstaw"
    QPushButton *Command2 = nullptr;        // "&Anuluj"

    ShapeKind CurrentKind() const { return m_shapeKind; }
    const QList<MapArea> &Areas() const { return m_areas; }
    // The picture on the drawing area ("" before one is loaded).
    QString PicturePath() const { return m_picturePath; }

    void DriveList_Change();
    void DirList_Change();
    void FileList_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void View_MouseDown(float x, float y);
    void View_MouseUp(float x, float y);
    void Command1_Click();

private:
    void Form_Load();
    void SelectDrive(const QString &drive);
    // Loads a picture onto the drawing area; one that cannot be read is reported and changes
    // nothing.
    bool LoadPicture(const QString &path);

    bool m_tagMode = false;
    ShapeKind m_shapeKind = ShapeKind::Rectangle;
    MapArea m_current;
    QList<MapArea> m_areas;
    QString m_picturePath;
    QButtonGroup *m_direction = nullptr;
};

// Asks for the address and target of one shape with LinkUrlDialog; returns the address ("" when
// skipped), the target left in LinkURLValue.
QString GetURL();

// "Kreator map": the map maker with its own picture lists.
void mn_mapmaking_Click();
// The pop-up menu's "Utwórz mapę dla <plik>": the map maker for the picture of the IMG tag under
// the caret.
void MakeMapForPicture(const QString &picture);

// "Kreator map" of the editor menu and the pop-up menu's image-map item.
void InstallImageMapCommands(CommandRegistry &commands);

} // namespace orv
