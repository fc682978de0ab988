/*
 * Runs the map maker: a canvas that shows a picture, a small dialog that asks for each shape's
 * address, and the dialog that joins them and inserts the result. Canvas presses and releases go
 * to View_MouseDown and View_MouseUp. View_MouseUp draws the figure in inverting mode and asks for
 * the address with GetURL, which hands the address and target back through the shared DialogValue
 * and LinkURLValue. It keeps the shape, or draws it again to erase it when it is skipped. The two
 * entry functions set DialogValue and DialogResult before building the dialog, because Form_Load
 * reads them in the constructor.
 */
#include "generators/ImageMapDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/EditPopup.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/DialogKit.h"
#include "platform/FolderListWidgets.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStorageInfo>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

// --- the drawing area ----------------------------------------------------------------------

MapCanvas::MapCanvas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("View"));
    // The canvas stays 1 x 1 until a picture gives it its size.
    setFixedSize(1, 1);
}

MapCanvas::Loading MapCanvas::LoadPicture(const QString &path, QSize *size)
{
    QImageReader reader(path);
    // The format is taken from the bytes, so a picture with a misleading extension still loads.
    reader.setDecideFormatFromContent(true);
    const QSize stated = reader.size();
    // The header's size is passed back before reading, so a caller gets it even when reading
    // fails.
    if (size)
        *size = stated;
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // The reader refuses a picture whose pixels would take more memory than it may take
        // (QImageReader::allocationLimit), with the same nothing as a damaged file. It weighs
        // the pixels by its own measure, which need not be four bytes each (a grey or indexed
        // picture holds one): the header's size is weighed only once reading failed, at the
        // most a pixel can take, so that nothing the reader loads is refused.
        const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        // Example: with a limit of 256 the cap is 268435456 bytes, and a 10000 x 8000 header
        // weighs 320000000, so it is TooLarge. A limit of 0 or an unreadable header gives
        // Unreadable.
        if (limit > 0 && stated.isValid() && qint64(stated.width()) * stated.height() * 4 > limit)
            return Loading::TooLarge;
        return Loading::Unreadable;
    }
    // A format of its own, so that the figures can be drawn on it with raster operations.
    m_image = picture.convertToFormat(QImage::Format_RGB32);
    // Because the widget is exactly the picture's size, mouse positions are picture pixels and the
    // scroll area scrolls over the rest.
    setFixedSize(m_image.size());
    update();
    return Loading::Loaded;
}

void MapCanvas::DrawFigure(ShapeKind kind, float x1, float y1, float x2, float y2)
{
    if (m_image.isNull())
        return;
    {
        // The painter lives in its own block, so it has finished with m_image before the repaint
        // is asked for.
        QPainter painter(&m_image);
        // Without antialiasing each covered pixel is inverted exactly once, so drawing the same
        // figure again restores it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // White combined by exclusive or inverts every pixel the outline covers, and a second
        // drawing of the same outline inverts them back.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // A width of 0 is a one-pixel cosmetic pen.
        painter.setPen(QPen(QColor(255, 255, 255), 0));
        painter.setBrush(Qt::NoBrush);
        if (kind == ShapeKind::Circle) {
            const double radius = CircleRadius(x1, y1, x2, y2);
            // The unrounded radius is drawn; the erasing call computes the same value, so it
            // covers the same pixels.
            painter.drawEllipse(QPointF(x1, y1), radius, radius);
        } else {
            // Normalising lets a drag up or to the left draw the same rectangle as one down and to
            // the right.
            painter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
        }
    }
    update();
}

void MapCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
}

void MapCanvas::mousePressEvent(QMouseEvent *event)
{
    if (m_image.isNull())
        return;
    const QPointF at = event->position();
    // Any button sets the start point, but only a left release ends a shape. A right-button drag
    // therefore only moves the start point.
    emit Pressed(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void MapCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_image.isNull() || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    emit Released(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// --- the address of a shape -------------------------------------------------------------------

LinkUrlDialog::LinkUrlDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("LinkURL"), QStringLiteral("Ades URL odnośnika"));
    auto *grid = new QGridLayout;
    URL = new QComboBox(this);
    URL->setObjectName(QStringLiteral("URL"));
    URL->setEditable(true);
    // Typed addresses are not added to the list by the combo box itself.
    URL->setInsertPolicy(QComboBox::NoInsert);
    URL->setMinimumContentsLength(30);
    Target = new QComboBox(this);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setEditable(true);
    Target->setInsertPolicy(QComboBox::NoInsert);
    Target->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
    // No target is preselected, so the target stays "" and no TARGET is written unless one is
    // picked or typed.
    Target->setCurrentIndex(-1);
    auto *urlLabel = new QLabel(QStringLiteral("URL"), this);
    urlLabel->setBuddy(URL);
    auto *targetLabel = new QLabel(QStringLiteral("Target"), this);
    targetLabel->setBuddy(Target);
    grid->addWidget(urlLabel, 0, 0);
    grid->addWidget(URL, 0, 1);
    grid->addWidget(targetLabel, 1, 0);
    grid->addWidget(Target, 1, 1);
    layout->addLayout(grid);

    // "&Pomiń" forgets the address as well; Esc only closes.
    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::Nothing, .cancelCaption = QStringLiteral("&Pomiń"),
                    .cancelRejects = false});

    // Command2 carries "&Ok" and Command1 "&Pomiń", in the order AddOkCancelRow was given them.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Enter in the address is "&Ok".
    URL->installEventFilter(this);

    LoadHrefList(URL);
    // After the remembered addresses are loaded, none is selected, so the address starts empty.
    URL->setCurrentIndex(-1);
    URL->setEditText(QString());
}

void LinkUrlDialog::Command2_Click()
{
    // An empty address still accepts the dialog; View_MouseUp then treats the shape as skipped.
    AddToHrefList(URL->currentText());
    DialogValue = URL->currentText();
    // The target goes out through the shared LinkURLValue, which View_MouseUp reads once GetURL
    // returns.
    LinkURLValue = Target->currentText();
    accept();
}

void LinkUrlDialog::Command1_Click()
{
    // Only the address is cleared; GetURL already emptied LinkURLValue before the dialog opened.
    DialogValue.clear();
    reject();
}

bool LinkUrlDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == URL && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Return and the keypad Enter accept. Returning true keeps the key from the combo box
        // and the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString GetURL()
{
    DialogValue.clear();
    // Both are cleared first, because the close box runs neither button's handler and must leave
    // them empty.
    LinkURLValue.clear();
    {
        LinkUrlDialog dialog;
        dialog.exec();
    }
    return DialogValue;
}

// --- the map maker ----------------------------------------------------------------------------

ImageMapDialog::ImageMapDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("MapMaking"), QStringLiteral("Kreator map"));

    SSFrame1 = new QGroupBox(QStringLiteral("Pliki"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *files = new QVBoxLayout(SSFrame1);
    DriveList = new QComboBox(SSFrame1);
    DriveList->setObjectName(QStringLiteral("DriveList"));
    DirList = new FolderList(SSFrame1);
    // The lambda reads CurrentFolder on each call, so it follows later changes made by
    // DirList_Change.
    DirList->RelativeBase = [] { return CurrentFolder(); };
    FileList = new FileListBox(SSFrame1);
    FileList->setSelectionMode(QAbstractItemView::SingleSelection);
    files->addWidget(DriveList);
    files->addWidget(DirList, 1);
    files->addWidget(FileList, 1);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Each button's key is kept in its action's data and reaches Toolbar1_ButtonClick through
    // actionTriggered.
    const auto button = [this](const QString &key, const QString &label, const QString &tip) {
        QAction *action = Toolbar1->addAction(label);
        action->setData(key);
        action->setToolTip(tip);
    };
    button(QStringLiteral("tbcircle"), QStringLiteral("O"), QStringLiteral("Kształt - okrąg"));
    button(QStringLiteral("tbbox"), QStringLiteral("[ ]"), QStringLiteral("Kształt - prostokąt"));
    Toolbar1->addSeparator();
    button(QStringLiteral("tbnew"), QStringLiteral("Nowa"), QString());

    View = new MapCanvas;
    ViewArea = new QScrollArea(this);
    ViewArea->setObjectName(QStringLiteral("ViewArea"));
    ViewArea->setWidget(View);
    ViewArea->setMinimumSize(320, 240);

    auto *right = new QVBoxLayout;
    right->addWidget(Toolbar1);
    right->addWidget(ViewArea, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(SSFrame1);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    Direction[0] = new QRadioButton(QStringLiteral("Wstaw do schowka"), this);
    Direction[1] = new QRadioButton(QStringLiteral("Wstaw do dokumentu"), this);
    m_direction = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        Direction[i]->setObjectName(QStringLiteral("Direction%1").arg(i));
        m_direction->addButton(Direction[i], i);
    }
    // Inserting into the document is the starting choice.
    Direction[1]->setChecked(true);
    auto *row = new QHBoxLayout;
    row->addWidget(Direction[0]);
    row->addWidget(Direction[1]);
    AddOkCancelButtons(this, row, Command1, Command2,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"),
                        .okName = QStringLiteral("Command1"), .cancelName = QStringLiteral("Command2")});
    // No button is the default, yet "&Wstaw" takes Enter while it has the focus.
    Command1->setAutoDefault(true);
    layout->addLayout(row);

    connect(DriveList, &QComboBox::activated, this, [this] { DriveList_Change(); });
    connect(DirList, &FolderList::Change, this, [this] { DirList_Change(); });
    connect(FileList, &QListWidget::itemClicked, this, [this] { FileList_Click(); });
    // Moving through the list with the keys picks pictures as clicks do; a list filled anew does not.
    connect(FileList, &QListWidget::currentItemChanged, this, [this] {
        if (FileList->hasFocus())
            FileList_Click();
    });
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
    connect(View, &MapCanvas::Pressed, this, [this](float x, float y) { View_MouseDown(x, y); });
    connect(View, &MapCanvas::Released, this, [this](float x, float y) { View_MouseUp(x, y); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Form_Load runs last, once every widget it fills exists.
    Form_Load();
}

void ImageMapDialog::Form_Load()
{
    m_shapeKind = ShapeKind::Rectangle;
    // A nonzero DialogResult, as set by MakeMapForPicture, selects the IMG-tag mode.
    m_tagMode = DialogResult != 0;
    // DialogValue is read here once, because GetURL overwrites it with each shape's address.
    const QString picture = DialogValue;
    FileList->SetPattern({QStringLiteral("*.gif"), QStringLiteral("*.jpg")});
    if (!picture.isEmpty()) {
        // The picture comes from the document: the lists have nothing to choose.
        SSFrame1->setEnabled(false);
        LoadPicture(picture);
    } else {
        for (const QString &volume : MountedVolumes())
            DriveList->addItem(volume, volume);
        // When the current folder cannot be shown, the root is used instead.
        if (!DirList->SetPath(CurrentFolder()))
            DirList->SetPath(QStringLiteral("/"));
        // The volume list shows the volume of the folder actually shown.
        SelectDrive(DriveOf(DirList->Path()));
    }
    m_areas.clear();
    CenterForm(this);
}

void ImageMapDialog::SelectDrive(const QString &drive)
{
    int index = DriveList->findData(drive);
    if (index < 0) {
        // A drive that is not among the mounted volumes is appended, so the list can still show
        // it.
        DriveList->addItem(drive, drive);
        index = DriveList->count() - 1;
    }
    DriveList->setCurrentIndex(index);
}

void ImageMapDialog::DriveList_Change()
{
    const QString drive = DriveList->currentData().toString();
    // The checks short-circuit, so SetPath is tried only on a drive that can be entered and is
    // ready. On any failure the list goes back to the drive of the folder still shown.
    if (drive.isEmpty() || !CanEnterFolder(drive) || !QStorageInfo(drive).isReady() || !DirList->SetPath(drive)) {
        QApplication::beep();
        Prompts().MessageBox(QStringLiteral("Stacja nie jest gotowa"), MsgBox::OkOnly | MsgBox::Exclamation,
                             QStringLiteral("Menadżer plików"));
        SelectDrive(DriveOf(DirList->Path()));
    }
}

void ImageMapDialog::DirList_Change()
{
    FileList->SetPath(DirList->Path());
    // The shared current folder, with its trailing slash, follows the folder shown, so the next
    // opening starts there.
    SetCurrentFolder(WithSlash(DirList->Path()));
}

void ImageMapDialog::FileList_Click()
{
    // A click that leaves no file selected loads nothing.
    if (FileList->FileName().isEmpty())
        return;
    // The shapes drawn so far stay; they go into the same map.
    LoadPicture(FileList->FullPath());
}

bool ImageMapDialog::LoadPicture(const QString &path)
{
    QSize size;
    switch (View->LoadPicture(path, &size)) {
    case MapCanvas::Loading::Loaded:
        break;
    case MapCanvas::Loading::TooLarge:
        // The size in the message is the header's, as LoadPicture passed it back.
        ShowError(QStringLiteral("Nie mogę wczytać rysunku %1: jest zbyt duży (%2 x %3 punktów).")
                      .arg(path)
                      .arg(size.width())
                      .arg(size.height()));
        return false;
    case MapCanvas::Loading::Unreadable:
        ShowError(QStringLiteral("Nie mogę wczytać rysunku ") + path + u'.');
        return false;
    }
    // The path is recorded only after a successful load, so "tbnew" reloads the last picture that
    // loaded.
    m_picturePath = path;
    ViewArea->widget()->adjustSize();
    return true;
}

void ImageMapDialog::Toolbar1_ButtonClick(const QString &key)
{
    if (key == u"tbcircle") {
        m_shapeKind = ShapeKind::Circle;
    } else if (key == u"tbbox") {
        m_shapeKind = ShapeKind::Rectangle;
    } else if (key == u"tbnew") {
        // The picture shown, loaded again without the figures; the shapes are forgotten.
        if (!m_picturePath.isEmpty())
            LoadPicture(m_picturePath);
        m_areas.clear();
    }
}

void ImageMapDialog::View_MouseDown(float x, float y)
{
    // Both points start at the press, so the shape is complete even if the release lands at the
    // same spot.
    m_current.X1 = m_current.X2 = x;
    m_current.Y1 = m_current.Y2 = y;
}

void ImageMapDialog::View_MouseUp(float x, float y)
{
    m_current.X2 = x;
    m_current.Y2 = y;
    // The figure is drawn before the address is asked for, so it shows while the address dialog is
    // open.
    View->DrawFigure(m_shapeKind, m_current.X1, m_current.Y1, m_current.X2, m_current.Y2);
    const QString address = GetURL();
    if (address.isEmpty()) {
        // A shape without an address is taken off the picture again.
        View->DrawFigure(m_shapeKind, m_current.X1, m_current.Y1, m_current.X2, m_current.Y2);
        return;
    }
    // The copy takes the two points; the rest is set below.
    MapArea area = m_current;
    area.Href = address;
    area.TargetFrame = LinkURLValue;
    area.Kind = m_shapeKind;
    // Example: press (10, 10), release (13, 14) stores Radius 5, written as COORDS "10,10,5".
    area.Radius = m_shapeKind == ShapeKind::Circle
                      ? StoredRadius(CircleRadius(area.X1, area.Y1, area.X2, area.Y2))
                      : 0;
    m_areas.append(area);
}

void ImageMapDialog::Command1_Click()
{
    const QString map = GenerateMap(m_areas);
    // An unnamed map leaves the dialog open with its shapes kept.
    if (map.isEmpty())
        return;
    // Any document change needs an open editor with a current text.
    const bool editorOpen = IsEditorOpen() && CurText;
    if (m_tagMode) {
        // Answering No returns before anything is inserted, and the dialog stays open.
        if (Prompts().MessageBox(QStringLiteral("Przyłączyć mapę do definicji obrazka"),
                                 MsgBox::YesNo | MsgBox::Question, QStringLiteral("Przyłącz mapę")) != MsgBox::Yes)
            return;
        // The tag under the caret: its ">" is the first one from the character before the caret.
        if (editorOpen) {
            // Example: caret at 20, so the search starts at 19 and a caret right after the tag's
            // ">" still finds it. The caret is then set before that ">", so USEMAP goes inside the
            // tag.
            const qsizetype from = std::max<qsizetype>(0, CurText->SelStart() - 1);
            const qsizetype end = CurText->Text().indexOf(u'>', from);
            if (end >= 0) {
                CurText->SetSelStart(end);
                InsertTag(QStringLiteral(" USEMAP=") + QuotedAttributeValue(u'#' + MapName), QString());
            }
        }
        // The picture has its tag already: no second one is offered, which would land inside it.
    } else if (Prompts().MessageBox(QStringLiteral("Dodać znacznik opisujący ten obrazek"),
                                    MsgBox::YesNo | MsgBox::Question, QStringLiteral("Wstaw znacznik")) == MsgBox::Yes &&
               editorOpen && !m_picturePath.isEmpty()) {
        try {
            const QString relative = MakeRelativePath(m_picturePath);
            // The file's size in bytes, formatted for the ALT text.
            const QString size = FormatFileSize(static_cast<float>(QFileInfo(m_picturePath).size()));
            // The size is the loaded image's; the drawn figures do not change it.
            InsertTag(MapImageTag(relative, View->Image().width(), View->Image().height(), size, MapName), QString());
        } catch (const OrvError &) {
            // Without the document's path there is no tag to write; the map still goes in.
        }
    }
    // With the clipboard chosen the document is left alone. Otherwise the map goes in only when an
    // editor is open, yet the dialog closes in both cases.
    if (Direction[0]->isChecked()) {
        QApplication::clipboard()->setText(map);
    } else if (editorOpen) {
        // The caret stays after the character it followed (the map may go in before it).
        InsertBlockAt(MapPlace(CurText->Text()), NL + map + NL);
    }
    accept();
}

void mn_mapmaking_Click()
{
    DialogValue.clear();
    // Both are set before the dialog is built, because its constructor reads them.
    DialogResult = 0;
    {
        ImageMapDialog dialog;
        dialog.exec();
    }
    // The editor gets the focus back however the dialog was closed.
    ReturnToEditor();
}

void MakeMapForPicture(const QString &picture)
{
    DialogValue = picture;
    // A DialogResult of 1 makes Form_Load load this picture and switch off the file lists.
    DialogResult = 1;
    {
        ImageMapDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallImageMapCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_mapmaking"), [](QAction *) { mn_mapmaking_Click(); });
    // The pop-up menu's image-map item passes the picture of the IMG tag to MakeMapForPicture.
    commands.SetTagLinkHandler(TagLinkAction::ImageMap, [](const QString &picture) { MakeMapForPicture(picture); });
}

} // namespace orv
