// The picture viewer, shown offscreen with pictures written by the test.

#include "mainwindow/filemanager/PictureViewer.h"

#include "core/SharedState.h"
#include "editor/UserPrompts.h"
#include "platform/Port.h"

#include "QtPrinters.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::SendKeyPress;

namespace {

// Writes a solid blue JPEG of the given size into the folder and returns its path; a failed save
// counts as a test failure, but the path is still returned.
QString WriteJpeg(const orvtest::TempFolder &folder, const QString &name, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = folder.File(name);
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
}

// Sends a single press with no release straight to the widget; the point is in the widget's own
// coordinates, and the global position is mapped from it.
void MousePressAt(QWidget *target, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(PictureViewer, ShowsThePictureAtItsSizeBelowAThinStrip)
{
    orvtest::TempFolder folder;
    const QString path = WriteJpeg(folder, QStringLiteral("kot.JPG"), 40, 30);
    PictureViewer viewer(path);
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Podgląd plików graficznych"));
    ASSERT_FALSE(viewer.PicView()->pixmap().isNull());
    EXPECT_EQ(viewer.PicView()->pixmap().size(), QSize(40, 30));
    // The picture starts 5 pixels down, below the strip that the right-button press at y=2 hits in
    // the closing test.
    EXPECT_EQ(viewer.PicView()->pos(), QPoint(0, 5));
    EXPECT_EQ(viewer.PicView()->size(), viewer.size());
    EXPECT_TRUE(viewer.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(viewer.PicView()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // The picture follows the window's size.
    viewer.resize(300, 200);
    EXPECT_EQ(viewer.PicView()->size(), QSize(300, 200));
}

TEST(PictureViewer, ClosingKeysAndClicks)
{
    orvtest::TempFolder folder;
    const QString path = WriteJpeg(folder, QStringLiteral("a.jpg"), 20, 20);
    // Each case gets a fresh viewer, so one closing action cannot affect the next; `closes` tells
    // whether the window must be hidden afterwards.
    struct Case { std::function<void(PictureViewer &)> act; bool closes; const char *what; } cases[] = {
        {[](PictureViewer &v) { SendKeyPress(&v, Qt::Key_Space); }, true, "Space"},
        {[](PictureViewer &v) { SendKeyPress(&v, Qt::Key_Return); }, true, "Enter"},
        {[](PictureViewer &v) { SendKeyPress(&v, Qt::Key_Escape); }, true, "Esc"},
        {[](PictureViewer &v) { SendKeyPress(&v, Qt::Key_A); }, false, "A"},
        {[](PictureViewer &v) { MousePressAt(&v, Qt::LeftButton, v.PicView()->geometry().topLeft() + QPoint(3, 3)); }, true, "picture"},
        {[](PictureViewer &v) { MousePressAt(&v, Qt::RightButton, QPoint(3, 2)); }, true, "strip"},
        {[](PictureViewer &v) { v.close(); }, true, "close box"},
    };
    for (const Case &c : cases) {
        PictureViewer viewer(path);
        viewer.show();
        c.act(viewer);
        EXPECT_EQ(viewer.isVisible(), !c.closes) << c.what;
    }
}

TEST(PictureViewer, AnUnknownFormatGivesTheMessageAndAnEmptyWindow)
{
    orvtest::TempFolder folder;
    // Plain text under a picture extension makes loading fail, and the viewer must report it
    // exactly once. It must still open with no picture and still close on Space.
    folder.Write(QStringLiteral("zly.gif"), "to nie jest obrazek");
    PictureViewer viewer(folder.File(QStringLiteral("zly.gif")));
    viewer.show();
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Messages().first(), QStringLiteral("Wskazany plik zapisany jest w nieznanym formacie !"));
    EXPECT_TRUE(viewer.PicView()->pixmap().isNull());
    EXPECT_TRUE(viewer.isVisible());
    SendKeyPress(&viewer, Qt::Key_Space);
    EXPECT_FALSE(viewer.isVisible());
}

TEST(PictureViewer, ViewImageFileShowsItModally)
{
    orvtest::TempFolder folder;
    const QString path = WriteJpeg(folder, QStringLiteral("pies.JPG"), 16, 12);
    // Installs the viewer form that ViewImageFile opens. It is reset to null afterwards so that
    // later tests do not use it.
    SetImageFileViewer(&PictureViewerFormInForce());
    QString caption;
    QSize shown;
    // Esc must close the viewer: left open, it is a failure.
    const orvtest::StepsCloseDialogs stepsClose;
    // Runs while the modal viewer is open: it records the caption and picture size, then closes
    // the viewer with Esc so that ViewImageFile can return.
    orvtest::WhenShown<PictureViewer>([&](PictureViewer &viewer) {
        caption = viewer.windowTitle();
        shown = viewer.PicView()->pixmap().size();
        SendKeyPress(&viewer, Qt::Key_Escape);
    });
    ViewImageFile(path);
    SetImageFileViewer(nullptr);
    EXPECT_EQ(caption, QStringLiteral("Podgląd plików graficznych"));
    EXPECT_EQ(shown, QSize(16, 12));
    // ViewImageFile leaves the viewed path in DialogValue.
    EXPECT_EQ(DialogValue, path);
}
