#pragma once

#include "tablewizards/FrameSet.h"
#include "tablewizards/FramesIO.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

class CommandRegistry;
struct FramesWizardState;

// A sketch of the frame set: paints a kept picture, so the drawing survives being covered, and
// reports a mouse press in picture units (twips, TwipsPerPixel to a pixel).
class FramePicture : public QWidget
{
    Q_OBJECT

public:
    FramePicture(int index, int widthPixels, int heightPixels, QWidget *parent = nullptr);

    int Index() const { return m_index; }
    QImage &Image() { return m_image; }
    const QImage &Image() const { return m_image; }
    // The picture's inner size in picture units.
    double ScaleWidth() const { return m_image.width() * TwipsPerPixel; }
    double ScaleHeight() const { return m_image.height() * TwipsPerPixel; }

signals:
    void MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
    QImage m_image;
};

// "Kreator ramek": designs a frame set of 1 to 9 strips (rows or columns of the page) of 1 to 9
// frames each, keeps designs under a name in Listy/<name>.fra and inserts the FRAMESET markup.
//
// The design (FramesWizard()) lives for the whole run; the form's controls start from their
// design values at every opening. The handlers keep the names of the events they answer and
// nest as the controls raise them: a field written by a handler runs its own change handling at
// once. SelectionGuard keeps the four position fields from answering each other's writes, and
// ChangeByUser keeps the counts and the layout options from writing back while a saved design
// is being shown.
//
// What leaving a field stores is stored before any button, tab change, toolbar button or Esc
// acts as well: those need not take the focus from the field.
//
// The position fields row/row_ hold a strip and col/col_ a frame in it, in both layouts; the
// pictures show frame a of strip b, FrameAtCell/CellOfFrame, in the cell the markup writes it to.
class FramesWizardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FramesWizardDialog(QWidget *parent = nullptr);
    ~FramesWizardDialog() override;

    QTabWidget *SSTab1 = nullptr;
    QPushButton *Command3 = nullptr;   // "&Zapisz"
    QPushButton *Command2 = nullptr;   // "&Wstaw"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    std::array<FramePicture *, 3> FrameView{};

    // Tab "Parametry ogólne".
    QGroupBox *SSFrame3 = nullptr;             // "Układ"
    std::array<QRadioButton *, 2> uklad{};     // "Poziomo", "Pionowo"
    std::array<QLabel *, 2> puklad{};          // the two layout pictures
    QLabel *wg = nullptr;
    QLineEdit *Rows = nullptr;
    QLabel *Opis = nullptr;
    std::array<QLineEdit *, 9> Wiersz{};
    std::array<QLabel *, 9> ng{};
    QGroupBox *SSFrame4 = nullptr;             // "Gotowe"
    QComboBox *ReadyFrame = nullptr;
    QToolButton *Toolbar2 = nullptr;           // "Odtwórz definicję ramki"

    // Tab "Kolumny/Wiersze".
    QLineEdit *row = nullptr;
    QLineEdit *col = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QLineEdit *wrozm = nullptr;
    QLineEdit *krozm = nullptr;

    // Tab "Parametry ramek".
    QLineEdit *row_ = nullptr;
    QLineEdit *col_ = nullptr;
    QComboBox *src = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QLineEdit *Name_ = nullptr;
    QLineEdit *marginwidth = nullptr;
    QLineEdit *marginheight = nullptr;
    QComboBox *scrolling = nullptr;
    QLineEdit *framespacing = nullptr;
    QCheckBox *FrameBorder = nullptr;
    QCheckBox *noresize = nullptr;

    // Tab "Jeżeli brak ramek".
    QPlainTextEdit *noframes = nullptr;

    // The text of noframes as the markup and the design take it, line breaks as CR LF.
    QString NoFramesText() const;

    // The design and its file.
    void SaveFrame(qint16 colIndex, qint16 rowIndex);
    void LoadFrame(qint16 colIndex, qint16 rowIndex);
    bool SaveFrameSet(const QString &path);
    // False, with the design as it was, when the file is not a layout the wizard can show.
    bool LoadFrameSet(const QString &path);

    // The captions of the rows and of the columns layout.
    void SetHorizontal();
    void SetVertical();
    void CreateViews();
    // The layout of option `index` (0 rows, 1 columns) for the model, the fields and the views.
    void UseLayout(int index);

    // Event handlers.
    void uklad_Click(int index);
    void puklad_Click(int index);
    void Rows_LostFocus();
    void Wiersz_Click(int index);
    void SSTab1_Click();
    void Row_Change();
    void col_Change();
    void row__Change();
    void col__Change();
    void row_Click();
    void col_Click();
    void row__Click();
    void col__Click();
    void noframes_Change();
    void Toolbar1_ButtonClick();
    void Toolbar2_ButtonClick();
    void Command3_Click();
    void Command2_Click();
    void frameview_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    void Form_Load();
    // Items 1 to 4 of leaving Rows: the count held within 1 to 9, the strips' fields enabled up
    // to it, the preview counts and the design's strip count set.
    void CommitStripCount();
    // The preview counts from Rows and all nine frame counts, the design's too while the user
    // makes the change, and the previews redrawn.
    void TakeFrameCounts();
    // What a field would do on losing the focus.
    void FieldLeft(QObject *field);
    void CommitFocusedField();
    bool IsAttributeField(QObject *field) const;
    // The attribute fields store into the frame the position fields name.
    void StoreSelectedFrame();
    // One of the four position fields changed: held within 1 and its count, copied into its
    // twin, and the frame it names shown.
    void SelectorChanged(QLineEdit *changed, QLineEdit *twin, bool strip, QLineEdit *colField, QLineEdit *rowField);
    void DrawMarker();
    void SetNoFramesText(const QString &text);
    void AddReadyName(const QString &name);

    FramesWizardState &m_model;
    bool m_fillingFrame = false;
};

// The command "Kreator &ramek": shows the wizard modally for the active document and returns to
// the editor when it has closed.
void mn_frameswizard_Click();

// The editor menu's "Kreator &ramek".
void InstallFramesWizardCommands(CommandRegistry &commands);

} // namespace orv
