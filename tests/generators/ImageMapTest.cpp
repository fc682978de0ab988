/*
 * Tests the image-map maker: the text MapText builds from a list of shapes, where MapPlace puts it
 * in a page, and the modal dialog that loads a picture, turns mouse drags into rectangles and
 * circles, asks an address for each through LinkUrlDialog, and on insert asks a map name, then
 * writes the map to the document or the clipboard. The fixture gives each test a program folder
 * for the address list Listy/HREF.lst and a pictures folder, made current, with a readable GIF, a
 * broken one and a text file. Dialog tests run a command through DriveModal and drive the dialog
 * inside its callback. Answers to name prompts and yes/no messages are queued on orvtest::Prompts
 * before the click that asks them. Globals such as MapName, DialogValue and LinkURLValue are set
 * before a run and read after it.
 */
#include "generators/GeneratorCommands.h"
#include "generators/ImageMap.h"
#include "generators/ImageMapDialog.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/EditPopup.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FolderListWidgets.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>

using namespace orv;

namespace {

// ---- the map text ----

MapArea Rect(float x1, float y1, float x2, float y2, const QString &href, const QString &target = QString())
{
    // Builds a shape from the press point (x1, y1) and the release point (x2, y2), kept in that
    // order; only coordinates and texts are set, so the kind stays MapArea's default, which the
    // map text cases expect to read as RECT.
    MapArea area;
    area.X1 = x1;
    area.Y1 = y1;
    area.X2 = x2;
    area.Y2 = y2;
    area.Href = href;
    area.TargetFrame = target;
    return area;
}

MapArea Circle(float x1, float y1, float x2, float y2, const QString &href, const QString &target = QString())
{
    MapArea area = Rect(x1, y1, x2, y2, href, target);
    area.Kind = ShapeKind::Circle;
    // The press point stays the centre and the release point only fixes the radius. Example: (200,
    // 50) to (218, 74) is 18 and 24 across, so the radius is 30, the third number in the expected
    // COORDS.
    area.Radius = StoredRadius(CircleRadius(x1, y1, x2, y2));
    return area;
}

TEST(ImageMapText, AreasInDrawingOrderWithTheirCoordinatesAndTargets)
{
    // Each case pairs a list of shapes with the AREA lines expected between the MAP start and end
    // tags.
    struct Case
    {
        const char *name;
        QList<MapArea> areas;
        QString areaLines;
    };
    // Each AREA line starts with a space and ends in CR LF, with TARGET last and only when
    // non-empty. The rounding cases expect halves to go to the even integer (2.5 to 2, 3.5 to 4),
    // while 4.6 goes to 5.
    const QList<Case> cases = {
        {"no areas: the start tag and the end tag", {}, QString()},
        {"a rectangle keeps its points as pressed and released",
         {Rect(10, 20, 110, 80, QStringLiteral("a.html"))},
         QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"a.html\" COORDS=\"10,20,110,80\">\r\n")},
        {"dragged backwards, the points stay in drawing order",
         {Rect(110, 80, 10, 20, QStringLiteral("a.html"))},
         QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"a.html\" COORDS=\"110,80,10,20\">\r\n")},
        {"a circle: its centre and its radius",
         {Circle(200, 50, 218, 74, QStringLiteral("http://b.pl/"))},
         QStringLiteral(" <AREA SHAPE=\"CIRC\" HREF=\"http://b.pl/\" COORDS=\"200,50,30\">\r\n")},
        {"a radius of 2.5 rounds to 2", {Circle(10, 10, 12.5f, 10, QStringLiteral("c"))},
         QStringLiteral(" <AREA SHAPE=\"CIRC\" HREF=\"c\" COORDS=\"10,10,2\">\r\n")},
        {"a radius of 3.5 rounds to 4", {Circle(10, 10, 10, 13.5f, QStringLiteral("c"))},
         QStringLiteral(" <AREA SHAPE=\"CIRC\" HREF=\"c\" COORDS=\"10,10,4\">\r\n")},
        {"a radius of 4.6 rounds to 5", {Circle(0, 0, 4.6f, 0, QStringLiteral("c"))},
         QStringLiteral(" <AREA SHAPE=\"CIRC\" HREF=\"c\" COORDS=\"0,0,5\">\r\n")},
        {"fractions are written with a point", {Rect(1.5f, 2.25f, 3, 4, QStringLiteral("d"))},
         QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"d\" COORDS=\"1.5,2.25,3,4\">\r\n")},
        {"targets only where given, in drawing order",
         {Rect(0, 0, 5, 5, QStringLiteral("e.html"), QStringLiteral("_top")), Circle(9, 9, 9, 12, QStringLiteral("f.html")),
          Circle(1, 1, 4, 5, QStringLiteral("g.html"), QStringLiteral("main"))},
         QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"e.html\" COORDS=\"0,0,5,5\" TARGET=\"_top\">\r\n"
                        " <AREA SHAPE=\"CIRC\" HREF=\"f.html\" COORDS=\"9,9,3\">\r\n"
                        " <AREA SHAPE=\"CIRC\" HREF=\"g.html\" COORDS=\"1,1,5\" TARGET=\"main\">\r\n")},
        {"texts go in unchanged but for a quote, written as a reference",
         {Rect(0, 0, 1, 1, QStringLiteral("a b&c\"d"), QStringLiteral("ą"))},
         QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"a b&c&quot;d\" COORDS=\"0,0,1,1\" TARGET=\"ą\">\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // MapText puts a CR LF first, then the MAP start tag with its own CR LF, and ends with an
        // end tag that has no line break after it, so an empty list still yields both tags.
        EXPECT_EQ(MapText(QStringLiteral("Mapa 1"), c.areas),
                  QStringLiteral("\r\n<MAP NAME=\"Mapa 1\">\r\n") + c.areaLines + QStringLiteral("</MAP>"));
    }
}

TEST(ImageMapText, GenerateMapAsksForTheNameAndKeepsIt)
{
    struct Case
    {
        // A typed name, an empty one, or nullopt for a cancelled prompt.
        std::optional<QString> answer;
        QString mapName;
    };
    const QList<MapArea> areas = {Rect(1, 2, 3, 4, QStringLiteral("x"))};
    for (const Case &c : QList<Case>{{QStringLiteral("plan"), QStringLiteral("plan")},
                                     {QString(), QStringLiteral("stara")},
                                     {std::nullopt, QStringLiteral("stara")}}) {
        // MapName is a global that survives between cases, so each case starts from the same old
        // name to show whether GenerateMap overwrites it.
        MapName = QStringLiteral("stara");
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerInput(c.answer);
        const QString map = GenerateMap(areas);
        // Only a non-empty answer yields the map and becomes the new MapName; an empty answer and
        // a cancel both return an empty string and keep the old name.
        EXPECT_EQ(map, c.mapName == u"plan" ? MapText(QStringLiteral("plan"), areas) : QString());
        EXPECT_EQ(MapName, c.mapName);
        // Exactly one prompt per call, whatever the answer.
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).text, QStringLiteral("Podaj nazwę dla mapy"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, QStringLiteral("Kreator map"));
    }
}

TEST(ImageMapText, AnyNumberOfShapesGoesIntoTheMap)
{
    QList<MapArea> areas;
    QString lines;
    // 260 shapes, each one unit wide at x = i; all are expected in drawing order, with no cap on
    // their number.
    for (int i = 0; i < 260; ++i) {
        areas << Rect(i, 0, i + 1, 1, QStringLiteral("p%1.html").arg(i));
        lines += QStringLiteral(" <AREA SHAPE=\"RECT\" HREF=\"p%1.html\" COORDS=\"%1,0,%2,1\">\r\n").arg(i).arg(i + 1);
    }
    EXPECT_EQ(MapText(QStringLiteral("m"), areas), QStringLiteral("\r\n<MAP NAME=\"m\">\r\n") + lines + QStringLiteral("</MAP>"));
}

TEST(ImageMapText, TheMapGoesAfterTheFirstBodyStartTag)
{
    // MapPlace returns the index just past the '>' of the first BODY start tag, matched in any
    // letter case and across attributes or a line break inside the tag. It returns 0 when there is
    // no such tag, when the tag never closes, or on empty text. Example: "<html>" is 6 characters
    // and the BODY tag with its attribute 20 more, so the place is 26.
    for (const auto &[text, place] : QList<std::pair<QString, qsizetype>>{
             {QStringLiteral("<html><BODY bgcolor=\"red\">x</body>"), 26},
             {QStringLiteral("<body>"), 6},
             {QStringLiteral("x<BoDy\r\n>"), 9},
             {QStringLiteral("<html>bez</html>"), 0},
             {QStringLiteral("<body"), 0},
             {QString(), 0}}) {
        EXPECT_EQ(MapPlace(text), place) << text.toStdString();
    }
}

// ---- the dialog ----

// A GIF file of the picture, which may use the first 128 colours of its colour table. (Qt reads
// GIF files but does not write them.) Every code is a literal of 8 bits and a clear code follows
// each 126 of them, so the codes never grow wider.
QByteArray GifFile(const QImage &picture)
{
    // Format_Indexed8 gives a colour table and a palette index per pixel; indices are cut to 7
    // bits below, so only the first 128 table entries reach the file.
    const QImage image = picture.convertToFormat(QImage::Format_Indexed8);
    QByteArray bytes("GIF89a");
    const auto word = [&bytes](int value) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>((value >> 8) & 0xFF));
    };
    // GIF numbers are little-endian 16-bit words, which the word lambda writes low byte first.
    word(image.width());
    word(image.height());
    bytes.append(static_cast<char>(0xF6));   // a global table of 128 colours
    // The two zero bytes after the flags are the background colour index and the pixel aspect
    // ratio of the GIF screen descriptor.
    bytes.append('\0');
    bytes.append('\0');
    for (int i = 0; i < 128; ++i) {
        // Entries past the picture's own colours are filled with black, so the table always holds
        // the 128 entries the flag byte declares.
        const QRgb colour = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        bytes.append(static_cast<char>(qRed(colour)));
        bytes.append(static_cast<char>(qGreen(colour)));
        bytes.append(static_cast<char>(qBlue(colour)));
    }
    // The ',' starts the image descriptor: position (0, 0), the full size, and a zero flag byte
    // for no local colour table.
    bytes.append(',');
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    bytes.append('\0');
    // Under GIF's LZW rules a minimum code size of 7 makes 128 the clear code and 129 the end
    // code, and literals 0 to 127 fit the starting width of 8 bits.
    bytes.append('\x07');
    QByteArray codes;
    codes.append(static_cast<char>(128));
    int sinceClear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // After a clear code, each literal but the first adds a table entry from 130 upward.
            // With 126 literals the entries end at 254, so the next free code never reaches 256,
            // where a decoder would widen codes to 9 bits.
            if (sinceClear == 126) {
                codes.append(static_cast<char>(128));
                sinceClear = 0;
            }
            // Writing indices as whole bytes works only because every code stays 8 bits wide, so
            // the bit stream and the byte stream coincide.
            codes.append(static_cast<char>(image.pixelIndex(x, y) & 0x7F));
            ++sinceClear;
        }
    }
    codes.append(static_cast<char>(129));
    // Image data goes out in sub-blocks of at most 255 bytes, each led by its length. For
    // Picture(), the 19,200 literals, 153 clear codes and the end code make 19,354 bytes: 75 full
    // blocks and one of 229.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        bytes.append(static_cast<char>(block.size()));
        bytes.append(block);
    }
    // A zero-length block ends the image data and ';' ends the file.
    bytes.append('\0');
    bytes.append(';');
    return bytes;
}

// A dark blue picture of 160 by 120 pixels with a grey square in its corner.
QImage Picture()
{
    // Both colours sit at indices 0 and 1, within the 128 that GifFile writes, so the file carries
    // them exactly.
    QImage image(160, 120, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 64));
    image.setColor(1, qRgb(128, 128, 128));
    image.fill(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, 1);
    return image;
}

QRgb Pixel(const MapCanvas *view, int x, int y)
{
    // Alpha is masked off, so the result compares with qRgb values masked the same way, whatever
    // format the view's image has.
    return view->Image().pixel(x, y) & 0xFFFFFF;
}

const QRgb Background = qRgb(0, 0, 64) & 0xFFFFFF;
// Shapes are expected in inverted colours, so on the dark blue background the outline is the
// complement: (0, 0, 64) becomes (255, 255, 191).
const QRgb Inverted = 0xFFFFFF & ~Background;

// Whether the outline passes through (x, y) or a pixel beside it on the same row.
bool OutlineNear(const MapCanvas *view, int x, int y)
{
    // A pixel on either side is accepted, so the checks do not depend on which of two neighbouring
    // columns the outline lands on.
    for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(view, x + dx, y) == Inverted)
            return true;
    return false;
}

void Mouse(QWidget *widget, QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
{
    // A press carries its button in the held-buttons set and a release carries none. The global
    // position is mapped from the widget, so handlers that read either position see the same
    // point.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the event when Mouse returns.
    QApplication::sendEvent(widget, &event);
}

// What the address dialog is given for one shape: an address (none: the close box), a target,
// and how it is closed.
struct Address
{
    // Ok and Enter confirm the dialog, Skip presses its other button and CloseBox closes the
    // window. The tests expect a shape to be kept only when the dialog is confirmed with a
    // non-empty address.
    enum class Close { Ok, Enter, Skip, CloseBox };
    Address(const QString &url, const QString &target = QString(), Close close = Close::Ok)
        : url(url), target(target), close(close)
    {
    }
    QString url;
    QString target;
    Close close;
};

// An editor window with temporary program and pictures folders, plus helpers that click files,
// press tool buttons and draw shapes on the map maker.
class ImageMapTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // HREF.lst is named for the program folder; tests that need listed addresses write it
        // themselves before opening the dialog.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/HREF.lst")});
        // Only obraz.gif is a real picture. zepsuty.GIF starts like a GIF but holds no image, and
        // notatki.txt checks that files that are not pictures stay out of the list.
        ASSERT_TRUE(m_pictures.Write(QStringLiteral("obraz.gif"), GifFile(Picture())));
        ASSERT_TRUE(m_pictures.Write(QStringLiteral("zepsuty.GIF"), "GIF89a to nie jest rysunek"));
        ASSERT_TRUE(m_pictures.Write(QStringLiteral("notatki.txt"), "x"));
        // The menu mode opens its lists on the current folder, so the pictures folder is made
        // current here.
        SetCurrentFolder(m_pictures.Path());
        // The editor's title names a page in the pictures folder; the IMG tags checked later
        // expect SRC to be the bare file name beside it.
        editor->setWindowTitle(m_pictures.File(QStringLiteral("strona.html")));
    }

    QString PicturePath() const { return m_pictures.File(QStringLiteral("obraz.gif")); }

    // Runs a command that shows the map maker and drives it.
    static bool RunMapMaker(const std::function<void()> &command, const std::function<void(ImageMapDialog &)> &drive)
    {
        // DriveModal runs the command, hands the dialog it shows to drive, and returns whether one
        // was shown; the tests wrap it in ASSERT_TRUE.
        return orvtest::DriveModal<ImageMapDialog>(command, drive);
    }
    bool RunMenuCommand(const std::function<void(ImageMapDialog &)> &drive)
    {
        CommandRegistry commands;
        InstallGeneratorCommands(commands);
        // A fresh registry gets the generator commands, and the map-making menu handler is called
        // with a null argument.
        return RunMapMaker([&] { commands.MenuHandlerOf(QStringLiteral("xmn_mapmaking"))(nullptr); }, drive);
    }

    // A click on a file of the dialog's list.
    static void ClickFile(ImageMapDialog &dialog, const QString &name)
    {
        // The match is exact, so names differing only in case stay apart. The assertion ends only
        // this helper, not the test.
        const QList<QListWidgetItem *> items = dialog.FileList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // A press and release at the item's centre, sent to the viewport where the list takes
        // mouse input, select the file as a click would.
        const QPoint at = dialog.FileList->visualItemRect(items.first()).center();
        Mouse(dialog.FileList->viewport(), QEvent::MouseButtonPress, at);
        Mouse(dialog.FileList->viewport(), QEvent::MouseButtonRelease, at);
    }

    static void Button(ImageMapDialog &dialog, const char *key)
    {
        // Tool buttons are found by their data key, not by position or text, so separators or
        // added buttons do not shift them.
        for (QAction *action : dialog.Toolbar1->actions()) {
            if (action->data().toString() == QLatin1String(key)) {
                action->trigger();
                return;
            }
        }
        // ADD_FAILURE lets the test go on, so later checks show what the missing press changed.
        ADD_FAILURE() << "no button " << key;
    }

    // Drags a shape on the drawing area and answers the address dialog.
    static void Draw(ImageMapDialog &dialog, QPointF from, QPointF to, const Address &address)
    {
        // The press goes outside DriveModal because only the release opens the address dialog.
        Mouse(dialog.View, QEvent::MouseButtonPress, from);
        const bool asked = orvtest::DriveModal<LinkUrlDialog>(
            [&] { Mouse(dialog.View, QEvent::MouseButtonRelease, to); },
            [&](LinkUrlDialog &link) {
                EXPECT_EQ(link.windowTitle(), QStringLiteral("Ades URL odnośnika"));
                // setEditText fills the combo's editor without the text having to be one of its
                // items.
                link.URL->setEditText(address.url);
                link.Target->setEditText(address.target);
                switch (address.close) {
                case Address::Close::Ok:
                    link.Command2->click();
                    break;
                case Address::Close::Enter: {
                    // Return goes to the URL combo as a typed Enter would, so the dialog's own
                    // handling of Enter in that field decides the outcome; the circle test expects
                    // it to confirm.
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(link.URL, &enter);
                    break;
                }
                case Address::Close::Skip:
                    link.Command1->click();
                    break;
                case Address::Close::CloseBox:
                    link.close();
                    break;
                }
            });
        // Every drag that ends on the picture must ask for an address; a drag that shows no dialog
        // fails here.
        EXPECT_TRUE(asked);
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_pictures;
};

TEST_F(ImageMapTest, TheMenuModeListsThePicturesOfTheCurrentFolder)
{
    // DialogValue and DialogResult get leftover values before the run; the checks below must hold
    // with them in place.
    DialogValue = QStringLiteral("stara wartość");
    DialogResult = 7;
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator map"));
        EXPECT_EQ(dialog.SSFrame1->title(), QStringLiteral("Pliki"));
        EXPECT_TRUE(dialog.SSFrame1->isEnabled());
        // The lists' Path() has no trailing slash while TempFolder::Path() has one, hence the
        // added '/'.
        EXPECT_EQ(dialog.DirList->Path() + u'/', m_pictures.Path());
        EXPECT_EQ(dialog.FileList->Path() + u'/', m_pictures.Path());
        QStringList files;
        for (int i = 0; i < dialog.FileList->count(); ++i)
            files << dialog.FileList->item(i)->text();
        // notatki.txt is absent and zepsuty.GIF is present: the list keeps picture extensions in
        // any letter case.
        EXPECT_EQ(files, (QStringList{"obraz.gif", "zepsuty.GIF"}));
        EXPECT_EQ(dialog.DriveList->currentData().toString(), DriveOf(m_pictures.Path()));
        QStringList tools;
        for (QAction *action : dialog.Toolbar1->actions())
            tools << (action->isSeparator() ? QStringLiteral("|") : action->data().toString() + u' ' + action->toolTip());
        EXPECT_EQ(tools, (QStringList{QStringLiteral("tbcircle Kształt - okrąg"), QStringLiteral("tbbox Kształt - prostokąt"),
                                      QStringLiteral("|"), QStringLiteral("tbnew Nowa")}));
        EXPECT_EQ(dialog.Direction[0]->text(), QStringLiteral("Wstaw do schowka"));
        EXPECT_EQ(dialog.Direction[1]->text(), QStringLiteral("Wstaw do dokumentu"));
        // Inserting into the document is the preset direction, and rectangles the preset shape.
        EXPECT_TRUE(dialog.Direction[1]->isChecked());
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Wstaw"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(dialog.CurrentKind(), ShapeKind::Rectangle);
        // No picture yet: the drawing area takes no shapes.
        EXPECT_FALSE(dialog.View->HasPicture());
        // With no picture, a press and release at the origin add no shape.
        Mouse(dialog.View, QEvent::MouseButtonPress, QPointF(0, 0));
        Mouse(dialog.View, QEvent::MouseButtonRelease, QPointF(0, 0));
        EXPECT_TRUE(dialog.Areas().isEmpty());

        ClickFile(dialog, QStringLiteral("obraz.gif"));
        EXPECT_EQ(dialog.PicturePath(), PicturePath());
        ASSERT_TRUE(dialog.View->HasPicture());
        // The view takes the picture's own size, 160 by 120.
        EXPECT_EQ(dialog.View->size(), QSize(160, 120));
        EXPECT_EQ(Pixel(dialog.View, 50, 50), Background);
        // The grey corner square shows at (5, 5), so the GIF's colour table was read back exactly.
        EXPECT_EQ(Pixel(dialog.View, 5, 5), qRgb(128, 128, 128) & 0xFFFFFF);
        dialog.Command2->click();
    }));
    // Cancelling leaves the empty document empty.
    EXPECT_EQ(Text().Text(), QString());
}

TEST_F(ImageMapTest, DrawnShapesAreKeptWithTheirAddressesAndSkippedOnesTakenOff)
{
    // One address is listed already, so the check at the end shows that new ones are appended
    // after it.
    ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/HREF.lst"), "http://stary.pl/\r\n"));
    Text().SetText(QStringLiteral("<HTML><BODY BGCOLOR=\"white\">\r\nTekst</BODY></HTML>"));
    // The caret sits just before "</BODY>", to check that text inserted in front of it moves it
    // along.
    Caret(editor, Text().Text().indexOf(QStringLiteral("</BODY>")));
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        ClickFile(dialog, QStringLiteral("obraz.gif"));
        // The picture with no shapes, kept to show at the end that the drawn outlines are still on
        // the view after the insert.
        const QImage clean = dialog.View->Image();

        // A rectangle with an address and a target: drawn in inverted colours.
        Draw(dialog, QPointF(20, 30), QPointF(120, 90), {QStringLiteral("http://nowy.pl/"), QStringLiteral("_top")});
        // The outline crosses the left and right edges at mid-height and the inside stays
        // background: only the outline is drawn.
        EXPECT_TRUE(OutlineNear(dialog.View, 20, 60));
        EXPECT_TRUE(OutlineNear(dialog.View, 120, 60));
        EXPECT_EQ(Pixel(dialog.View, 70, 60), Background);
        const QImage withRectangle = dialog.View->Image();

        // Shapes whose address stays empty are taken off the picture again.
        for (const Address::Close close : {Address::Close::Skip, Address::Close::CloseBox, Address::Close::Ok}) {
            SCOPED_TRACE(static_cast<int>(close));
            // Skip and the close box are given a real address yet keep no shape; Ok is given an
            // empty one. Each time the picture goes back to how it was with just the rectangle.
            Draw(dialog, QPointF(5, 5), QPointF(60, 70), {close == Address::Close::Ok ? QString() : QStringLiteral("x.html"),
                                                          QStringLiteral("_blank"), close});
            EXPECT_EQ(dialog.View->Image(), withRectangle);
            EXPECT_EQ(dialog.Areas().size(), 1);
        }

        // A circle dragged backwards; its address is no web address, so it is not remembered.
        Button(dialog, "tbcircle");
        EXPECT_EQ(dialog.CurrentKind(), ShapeKind::Circle);
        // Pressed at (80, 50) and released at (62, 26): 18 and 24 across give radius 30 round the
        // press point, so the outline crosses row 50 at x 50 and x 110, and the centre stays
        // background.
        Draw(dialog, QPointF(80, 50), QPointF(62, 26), {QStringLiteral("strona2.html"), QString(), Address::Close::Enter});
        EXPECT_TRUE(OutlineNear(dialog.View, 110, 50));
        EXPECT_TRUE(OutlineNear(dialog.View, 50, 50));
        EXPECT_EQ(Pixel(dialog.View, 80, 50), Background);
        // The other button draws rectangles again.
        Button(dialog, "tbbox");
        Draw(dialog, QPointF(150, 110), QPointF(140, 100), {QStringLiteral("HTTP://trzeci.pl/"), QStringLiteral("ramka")});

        ASSERT_EQ(dialog.Areas().size(), 3);
        // The name prompt is answered "plan" and the question about an IMG tag gets No, so only
        // the map is written.
        orvtest::Prompts().AnswerInput(QStringLiteral("plan"));
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Dodać znacznik opisujący ten obrazek")});
        EXPECT_FALSE(dialog.View->Image() == clean);
    }));
    const QString map = QStringLiteral("\r\n<MAP NAME=\"plan\">\r\n"
                                       " <AREA SHAPE=\"RECT\" HREF=\"http://nowy.pl/\" COORDS=\"20,30,120,90\" TARGET=\"_top\">\r\n"
                                       " <AREA SHAPE=\"CIRC\" HREF=\"strona2.html\" COORDS=\"80,50,30\">\r\n"
                                       " <AREA SHAPE=\"RECT\" HREF=\"HTTP://trzeci.pl/\" COORDS=\"150,110,140,100\" TARGET=\"ramka\">\r\n"
                                       "</MAP>");
    // The map goes just past the BODY start tag with a CR LF before and after it, and the
    // document's own CR LF follows.
    EXPECT_EQ(Text().Text(), QStringLiteral("<HTML><BODY BGCOLOR=\"white\">\r\n") + map +
                                 QStringLiteral("\r\n\r\nTekst</BODY></HTML>"));
    // The caret stays after the character it followed.
    EXPECT_EQ(Text().SelStart(), Text().Text().indexOf(QStringLiteral("</BODY>")));
    EXPECT_EQ(MapName, QStringLiteral("plan"));
    // Only web addresses are remembered.
    EXPECT_EQ(m_program.Read(QStringLiteral("Listy/HREF.lst")),
              QByteArray("http://stary.pl/\r\nhttp://nowy.pl/\r\nHTTP://trzeci.pl/\r\n"));
}

TEST_F(ImageMapTest, TheAddressDialogOffersTheRememberedAddressesAndTheTargets)
{
    // The list holds an empty line between two addresses; the combo is expected to show it as an
    // empty item, and the file is expected to be unchanged afterwards.
    ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/HREF.lst"), "http://a.pl/\r\n\r\nhttp://b.pl/\r\n"));
    // Both globals get leftover values, which Skip must clear.
    DialogValue = QStringLiteral("x");
    LinkURLValue = QStringLiteral("y");
    // GetURL is called directly, outside the map maker; Skip makes it return an empty string
    // though an address was typed and a target chosen.
    const bool shown = orvtest::DriveModal<LinkUrlDialog>([] { EXPECT_EQ(GetURL(), QString()); }, [](LinkUrlDialog &link) {
        QStringList urls, targets;
        for (int i = 0; i < link.URL->count(); ++i)
            urls << link.URL->itemText(i);
        for (int i = 0; i < link.Target->count(); ++i)
            targets << link.Target->itemText(i);
        EXPECT_EQ(urls, (QStringList{"http://a.pl/", "", "http://b.pl/"}));
        // The targets are a fixed list of four, not read from a file.
        EXPECT_EQ(targets, (QStringList{"_blank", "_parent", "_self", "_top"}));
        EXPECT_EQ(link.URL->currentText(), QString());
        EXPECT_EQ(link.Target->currentText(), QString());
        EXPECT_EQ(link.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(link.Command1->text(), QStringLiteral("&Pomiń"));
        link.URL->setEditText(QStringLiteral("http://c.pl/"));
        link.Target->setCurrentIndex(1);
        link.Command1->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(DialogValue, QString());
    EXPECT_EQ(LinkURLValue, QString());
    // Skip writes nothing to the list, even for a new web address.
    EXPECT_EQ(m_program.Read(QStringLiteral("Listy/HREF.lst")), QByteArray("http://a.pl/\r\n\r\nhttp://b.pl/\r\n"));
}

TEST_F(ImageMapTest, NewStartsAgainOnTheCleanPictureAndAnotherPictureKeepsTheShapes)
{
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        ClickFile(dialog, QStringLiteral("obraz.gif"));
        const QImage clean = dialog.View->Image();
        Draw(dialog, QPointF(10, 10), QPointF(40, 40), {QStringLiteral("a.html")});
        Draw(dialog, QPointF(50, 50), QPointF(60, 60), {QStringLiteral("b.html")});
        ASSERT_EQ(dialog.Areas().size(), 2);
        // tbnew drops every shape and shows the picture as it was loaded.
        Button(dialog, "tbnew");
        EXPECT_TRUE(dialog.Areas().isEmpty());
        EXPECT_EQ(dialog.View->Image(), clean);

        // Choosing a picture again keeps what was drawn before.
        Draw(dialog, QPointF(10, 10), QPointF(40, 40), {QStringLiteral("c.html")});
        // Loading a picture, even the same file again, leaves the list of shapes as it was.
        ClickFile(dialog, QStringLiteral("obraz.gif"));
        EXPECT_EQ(dialog.Areas().size(), 1);
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), QString());
}

TEST_F(ImageMapTest, APictureThatCannotBeReadIsReportedAndChangesNothing)
{
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        // The message names the file by its full path.
        const QString broken = m_pictures.File(QStringLiteral("zepsuty.GIF"));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // A failed first load leaves no picture and an empty path.
        ClickFile(dialog, QStringLiteral("zepsuty.GIF"));
        EXPECT_FALSE(dialog.View->HasPicture());
        EXPECT_EQ(dialog.PicturePath(), QString());

        ClickFile(dialog, QStringLiteral("obraz.gif"));
        Draw(dialog, QPointF(10, 10), QPointF(40, 40), {QStringLiteral("a.html")});
        const QImage drawn = dialog.View->Image();
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // A failed load after a good one keeps the shown image, its path and the shapes.
        ClickFile(dialog, QStringLiteral("zepsuty.GIF"));
        EXPECT_EQ(dialog.View->Image(), drawn);
        EXPECT_EQ(dialog.PicturePath(), PicturePath());
        EXPECT_EQ(dialog.Areas().size(), 1);

        // Two identical messages, one for each failed click.
        const QStringList expected(2, QStringLiteral("Nie mogę wczytać rysunku ") + broken + u'.');
        EXPECT_EQ(orvtest::Prompts().Messages(), expected);
        dialog.Command2->click();
    }));
}

// A sound picture too large for the memory a picture reader may take was refused with the words
// of a damaged file: it is now said to be too large, with its size, and nothing changes. A
// picture the reader loads is never refused, grey ones included, which hold a byte a pixel
// where the check of the header counts four. The limit is set here, not left to the library's
// default.
TEST_F(ImageMapTest, APictureTooLargeIsSaidToBeTooLarge)
{
    struct LimitInForce
    {
        // The member initializer runs before the constructor body, so before holds the limit in
        // force until the new one is set. The destructor puts it back when the test ends, even
        // after a failed ASSERT returns early.
        const int before = QImageReader::allocationLimit();
        explicit LimitInForce(int megabytes) { QImageReader::setAllocationLimit(megabytes); }
        ~LimitInForce() { QImageReader::setAllocationLimit(before); }
    } limit(16);
    // Pictures are filled grey and written as low-quality JPEG, so the files stay small on disk
    // while their pixel counts are large.
    const auto write = [&](const QString &name, QImage::Format format, QSize size) {
        QImage picture(size, format);
        picture.fill(Qt::gray);
        QImageWriter writer(m_pictures.File(name), "jpeg");
        writer.setQuality(10);
        return writer.write(picture);
    };
    // 24 MB at four bytes a pixel; 12 MB, and 3 MB at one byte a pixel.
    ASSERT_TRUE(write(QStringLiteral("duży.jpg"), QImage::Format_RGB32, QSize(3000, 2000)));
    ASSERT_TRUE(write(QStringLiteral("szary.jpg"), QImage::Format_Grayscale8, QSize(2000, 1500)));
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        ClickFile(dialog, QStringLiteral("obraz.gif"));
        const QImage shown = dialog.View->Image();
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // 3000 x 2000 at four bytes a pixel is 24,000,000 bytes, past the 16 MB limit: a message
        // gives the size, and the view, the path and the shapes stay as they were.
        ClickFile(dialog, QStringLiteral("duży.jpg"));
        EXPECT_EQ(dialog.View->Image(), shown);
        EXPECT_EQ(dialog.PicturePath(), PicturePath());
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Nie mogę wczytać rysunku ") + m_pictures.File(QStringLiteral("duży.jpg"))
                              + QStringLiteral(": jest zbyt duży (3000 x 2000 punktów).")});

        orvtest::Prompts().Reset();
        // 2000 x 1500 grey loads at full size, with no message.
        ClickFile(dialog, QStringLiteral("szary.jpg"));
        EXPECT_EQ(dialog.View->Image().size(), QSize(2000, 1500));
        EXPECT_EQ(dialog.PicturePath(), m_pictures.File(QStringLiteral("szary.jpg")));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
        dialog.Command2->click();
    }));
}

TEST_F(ImageMapTest, AVolumeThatCannotBeReadIsNotReady)
{
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        const QString drive = dialog.DriveList->currentData().toString();
        // A drive entry for a path that does not exist; activated is emitted by hand, as a choice
        // in the list would emit it.
        dialog.DriveList->addItem(QStringLiteral("/nie/ma/takiego/wolumenu"), QStringLiteral("/nie/ma/takiego/wolumenu"));
        dialog.DriveList->setCurrentIndex(dialog.DriveList->count() - 1);
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        emit dialog.DriveList->activated(dialog.DriveList->count() - 1);
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).text, QStringLiteral("Stacja nie jest gotowa"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, QStringLiteral("Menadżer plików"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).style, MsgBox::OkOnly | MsgBox::Exclamation);
        // After the message the drive list goes back to the drive in use, and the folder list
        // stays put.
        EXPECT_EQ(dialog.DriveList->currentData().toString(), drive);
        EXPECT_EQ(dialog.DirList->Path() + u'/', m_pictures.Path());

        // A readable volume shows its root.
        dialog.DriveList->setCurrentIndex(dialog.DriveList->findData(QStringLiteral("/")));
        emit dialog.DriveList->activated(dialog.DriveList->currentIndex());
        EXPECT_EQ(dialog.DirList->Path(), QStringLiteral("/"));
        EXPECT_EQ(dialog.FileList->Path(), QStringLiteral("/"));
        EXPECT_EQ(CurrentFolder(), QStringLiteral("/"));
        dialog.Command2->click();
    }));
}

TEST_F(ImageMapTest, InsertPutsTheMapWhereChosenAndOffersTheImgTagInTheMenuMode)
{
    // Each case gives the document and caret before the run, whether to send the map to the
    // clipboard, the answer to the IMG question, and the expected text with its caret.
    struct Case
    {
        const char *name;
        QString document;
        qsizetype caret;
        bool clipboard;
        int imgAnswer;
        QString result;   // "|" marks the caret afterwards
    };
    const QString map = QStringLiteral("\r\n<MAP NAME=\"m\">\r\n <AREA SHAPE=\"RECT\" HREF=\"a.html\" COORDS=\"1,2,30,40\">\r\n</MAP>");
    // The expected IMG tag gives SRC as the bare name, the picture's size, ALT as the name plus
    // the file size from FormatFileSize, and USEMAP naming the map.
    const QString img =
        QStringLiteral("<IMG SRC=\"obraz.gif\" WIDTH=\"160\" HEIGHT=\"120\" ALT=\"obraz.gif %1\" USEMAP=\"#m\">")
            .arg(FormatFileSize(static_cast<float>(GifFile(Picture()).size())));
    // Case 1: caret 7 in "<body>ab" lies between a and b, past the place 6, so it moves by the CR
    // LF, the map and the CR LF inserted there. Case 4: caret 11 is right after "<P>", where the
    // IMG tag goes, and the caret ends after that tag.
    const QList<Case> cases = {
        {"after the BODY start tag, the caret behind it moving with its text", QStringLiteral("<body>ab"), 7, false,
         MsgBox::No, QStringLiteral("<body>\r\n") + map + QStringLiteral("\r\na|b")},
        {"a caret in front of the place keeps its number", QStringLiteral("x<body>ab"), 1, false, MsgBox::No,
         QStringLiteral("x|<body>\r\n") + map + QStringLiteral("\r\nab")},
        {"no BODY: at the very start", QStringLiteral("tekst"), 5, false, MsgBox::No,
         QStringLiteral("\r\n") + map + QStringLiteral("\r\ntekst|")},
        {"the IMG tag at the caret and the map after BODY", QStringLiteral("<BODY>\r\n<P></P>"), 11, false, MsgBox::Yes,
         QStringLiteral("<BODY>\r\n") + map + QStringLiteral("\r\n\r\n<P>") + img + QStringLiteral("|</P>")},
        {"the clipboard: the document keeps its text", QStringLiteral("<body>ab"), 7, true, MsgBox::No,
         QStringLiteral("<body>a|b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(c.document);
        Caret(editor, c.caret);
        // The clipboard is preset so the check can tell whether the map replaced it.
        QApplication::clipboard()->setText(QStringLiteral("przedtem"));
        orvtest::Prompts().Reset();
        ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
            ClickFile(dialog, QStringLiteral("obraz.gif"));
            Draw(dialog, QPointF(1, 2), QPointF(30, 40), {QStringLiteral("a.html")});
            if (c.clipboard)
                dialog.Direction[0]->click();
            // No name: nothing happens and the dialog stays open.
            orvtest::Prompts().AnswerInput(QString());
            dialog.Command1->click();
            EXPECT_TRUE(dialog.isVisible());
            orvtest::Prompts().AnswerInput(QStringLiteral("m"));
            orvtest::Prompts().AnswerMessage(c.imgAnswer);
            dialog.Command1->click();
            EXPECT_FALSE(dialog.isVisible());
        }));
        const QString expected = QString(c.result).remove(u'|');
        EXPECT_EQ(Text().Text(), expected);
        EXPECT_EQ(Text().SelStart(), c.result.indexOf(u'|'));
        // The clipboard gets the map text alone, without the CR LF that surround it in a document.
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard ? map : QStringLiteral("przedtem"));
        // The question about the IMG tag is asked in every case, clipboard included.
        ASSERT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Dodać znacznik opisujący ten obrazek")});
        EXPECT_EQ(orvtest::Prompts().Calls().last().title, QStringLiteral("Wstaw znacznik"));
        EXPECT_EQ(orvtest::Prompts().Calls().last().style, MsgBox::YesNo | MsgBox::Question);
    }
}

TEST_F(ImageMapTest, FromThePopUpMenuThePictureOfTheTagGetsTheMap)
{
    CommandRegistry commands;
    InstallGeneratorCommands(commands);
    // The pop-up menu's handlers are bound to the registry here; xmn_item3_Click below relies on
    // them to open the map maker.
    BindTagLinks(commands);
    struct Case
    {
        const char *name;
        int attach;
        QString result;
    };
    const QString page = QStringLiteral("<BODY>\r\n<IMG SRC=\"obraz.gif\" BORDER=0>\r\n</BODY>");
    const QString map = QStringLiteral("\r\n<MAP NAME=\"Plan 2\">\r\n <AREA SHAPE=\"CIRC\" HREF=\"http://x.pl/\" "
                                       "COORDS=\"100,50,5\" TARGET=\"_self\">\r\n</MAP>");
    // When attached, USEMAP is added at the end of the existing tag after a space, and the caret
    // is left before its closing '>'; the map still goes after BODY.
    const QList<Case> cases = {
        {"attached: USEMAP in the tag, no second IMG tag, the map after BODY", MsgBox::Yes,
         QStringLiteral("<BODY>\r\n") + map +
             QStringLiteral("\r\n\r\n<IMG SRC=\"obraz.gif\" BORDER=0 USEMAP=\"#Plan 2\"|>\r\n</BODY>")},
        {"not attached: nothing is written and the dialog stays open", MsgBox::No, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(page);
        // The caret sits inside the IMG tag, at SRC, so the pop-up menu is prepared for that
        // picture and offers the map item with its file name.
        Caret(editor, page.indexOf(QStringLiteral("SRC")));
        PrepareEditPopup(*editor);
        ASSERT_TRUE(PreparedEditPopup().ShowImageMap);
        EXPECT_EQ(PreparedEditPopup().ImageMapCaption, QStringLiteral("Utwórz mapę dla obraz.gif"));
        orvtest::Prompts().Reset();
        DialogValue.clear();
        ASSERT_TRUE(RunMapMaker([] { xmn_item3_Click(); }, [&](ImageMapDialog &dialog) {
            // The tag's picture is there at once; the lists are not used.
            EXPECT_FALSE(dialog.SSFrame1->isEnabled());
            EXPECT_EQ(dialog.PicturePath(), PicturePath());
            EXPECT_EQ(dialog.View->size(), QSize(160, 120));
            Button(dialog, "tbcircle");
            // Circle from (100, 50) to (103, 54): 3 and 4 across give radius 5, as in the expected
            // COORDS.
            Draw(dialog, QPointF(100, 50), QPointF(103, 54), {QStringLiteral("http://x.pl/"), QStringLiteral("_self")});
            orvtest::Prompts().AnswerInput(QStringLiteral("Plan 2"));
            orvtest::Prompts().AnswerMessage(c.attach);
            dialog.Command1->click();
            // Yes writes the map and closes the dialog; No writes nothing and leaves it open, so
            // the test closes it with the cancel button.
            EXPECT_EQ(dialog.isVisible(), c.attach == MsgBox::No);
            if (c.attach == MsgBox::No) {
                EXPECT_EQ(Text().Text(), page);
                dialog.Command2->click();
            }
        }));
        // Only the question to attach the map is put: the picture has its tag already.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Przyłączyć mapę do definicji obrazka")});
        EXPECT_EQ(orvtest::Prompts().Calls().last().title, QStringLiteral("Przyłącz mapę"));
        if (c.attach == MsgBox::Yes) {
            EXPECT_EQ(Text().Text(), QString(c.result).remove(u'|'));
            EXPECT_EQ(Text().SelStart(), c.result.indexOf(u'|'));
        } else {
            EXPECT_EQ(Text().Text(), page);
        }
        // The name is kept even when the map is not attached.
        EXPECT_EQ(MapName, QStringLiteral("Plan 2"));
    }
}

// Typed names and addresses with quotes, drawn and attached through the dialog: the map and the
// picture's tag keep every value inside its quotes.
TEST_F(ImageMapTest, TypedQuotesStayInsideTheValuesOfTheMapAndThePicture)
{
    CommandRegistry commands;
    InstallGeneratorCommands(commands);
    BindTagLinks(commands);
    const QString page = QStringLiteral("<BODY>\r\n<IMG SRC=\"obraz.gif\" BORDER=0>\r\n</BODY>");
    // One typed value holds a quoted part inside a name, the other would end the value and open
    // another attribute if its quotes went through as typed; each is used as name, address and
    // target.
    for (const QString &typed : {QStringLiteral("Plan \"2\""), QStringLiteral("x\" onmouseover=\"alert(1)")}) {
        SCOPED_TRACE(typed.toStdString());
        Text().SetText(page);
        Caret(editor, page.indexOf(QStringLiteral("SRC")));
        PrepareEditPopup(*editor);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(RunMapMaker([] { xmn_item3_Click(); }, [&](ImageMapDialog &dialog) {
            Button(dialog, "tbcircle");
            Draw(dialog, QPointF(100, 50), QPointF(103, 54), {typed, typed});
            orvtest::Prompts().AnswerInput(typed);
            orvtest::Prompts().AnswerMessage(MsgBox::Yes);
            dialog.Command1->click();
        }));
        // Tags are read as a browser reads them: the names show no extra attribute appeared, and
        // the values show each came back whole.
        const QList<orvtest::ReadTag> tags = orvtest::StartTagsAsBrowserReadsThem(Text().Text());
        QStringList names;
        for (const orvtest::ReadTag &tag : tags)
            names << tag.name + u':' + tag.AttributeNames();
        EXPECT_EQ(names, (QStringList{QStringLiteral("body:"), QStringLiteral("map:name"),
                                      QStringLiteral("area:shape,href,coords,target"),
                                      QStringLiteral("img:src,border,usemap")}));
        ASSERT_EQ(tags.size(), 4);
        EXPECT_EQ(tags.at(1).Value(QStringLiteral("name")), typed);
        EXPECT_EQ(tags.at(2).Value(QStringLiteral("href")), typed);
        EXPECT_EQ(tags.at(2).Value(QStringLiteral("target")), typed);
        EXPECT_EQ(tags.at(3).Value(QStringLiteral("usemap")), u'#' + typed);
    }
}

// Pictures listed from the folder whose names hold "&": the IMG tag offered for the picture
// names that very file, as a browser reads it, in SRC and ALT.
TEST_F(ImageMapTest, APictureNamedWithAmpersandsIsNamedByItsTag)
{
    const QByteArray picture = GifFile(Picture());
    const QString size = FormatFileSize(static_cast<float>(picture.size()));
    // Each name from AmpersandNames is written as a picture and removed after its run, so the
    // folder holds one such file at a time.
    for (const orvtest::AmpersandName &listed : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        const QString &name = listed.name;
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(m_pictures.Write(name, picture));
        Text().SetText(QStringLiteral("<body>x"));
        Caret(editor, 7);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
            ClickFile(dialog, name);
            Draw(dialog, QPointF(1, 2), QPointF(30, 40), {QStringLiteral("a.html")});
            orvtest::Prompts().AnswerInput(QStringLiteral("m"));
            orvtest::Prompts().AnswerMessage(MsgBox::Yes);
            dialog.Command1->click();
        }));
        // OnlyStartTag asks for a single IMG start tag with these attributes; its values are
        // compared as a browser reads them.
        const orvtest::ReadTag image =
            orvtest::OnlyStartTag(Text().Text(), QStringLiteral("img"), QStringLiteral("src,width,height,alt,usemap"));
        EXPECT_EQ(image.Value(QStringLiteral("src")), name);
        EXPECT_EQ(image.Value(QStringLiteral("alt")), name + u' ' + size);
        QFile::remove(m_pictures.File(name));
    }
}

TEST_F(ImageMapTest, ShapesBeyondAHundredAreKept)
{
    ASSERT_TRUE(RunMenuCommand([&](ImageMapDialog &dialog) {
        ClickFile(dialog, QStringLiteral("obraz.gif"));
        // 105 shapes, each from (i, 1) to (i + 10, 20), one unit apart.
        for (int i = 0; i < 105; ++i)
            Draw(dialog, QPointF(i, 1), QPointF(i + 10, 20), {QStringLiteral("p%1.html").arg(i)});
        ASSERT_EQ(dialog.Areas().size(), 105);
        // The last shape is the 105th drawn: its address and press x match i = 104.
        EXPECT_EQ(dialog.Areas().last().Href, QStringLiteral("p104.html"));
        EXPECT_EQ(dialog.Areas().last().X1, 104.0f);
        // The clipboard direction is chosen, so the count below is read from the clipboard text.
        dialog.Direction[0]->click();
        orvtest::Prompts().AnswerInput(QStringLiteral("duza"));
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        dialog.Command1->click();
    }));
    EXPECT_EQ(QApplication::clipboard()->text().count(QStringLiteral("<AREA ")), 105);
}

} // namespace
