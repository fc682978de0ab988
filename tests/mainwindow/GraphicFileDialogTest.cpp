// The picture chooser and its picture groups, driven offscreen through the form's controls.

#include "mainwindow/filemanager/GraphicFileDialog.h"
#include "mainwindow/filemanager/PictureLibrary.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "editor/UserPrompts.h"

#include "QtPrinters.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// A picture of the given size, written in the format given (Qt writes no GIF, so a GIF is
// put together here: two colours, every pixel the first one).
void WritePicture(const QString &path, int width, int height, const char *format)
{
    // For formats other than GIF, QImage writes a red picture of the given size; the early return
    // skips the hand-built GIF.
    if (QByteArray(format) != "GIF") {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, format));
        return;
    }
    QByteArray gif("GIF89a");
    // Appends a 16-bit value low byte first, e.g. a width of 12 gives the bytes 12 and 0.
    auto word = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    word(width);
    word(height);
    gif.append(char(0x80)).append(char(0)).append(char(0));
    gif.append(QByteArray::fromHex("ff0000ffffff"));
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append(char(0)).append(char(2));
    // Three-bit codes: a clear code before every two pixels keeps the code size from growing.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs 3-bit codes least significant bit first. Whole bytes are moved to `data` as soon as 8
    // bits gather, e.g. after three codes count is 9, one byte goes out and 1 bit is left.
    auto put = [&](quint32 code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int pixels = width * height;
    // Each step writes a clear code, one pixel and, if one is left, a second pixel. With 12x6 = 72
    // pixels that is 36 steps of 9 bits, 324 bits in all, before the final code.
    for (int i = 0; i < pixels; i += 2) {
        put(4);
        put(0);
        if (i + 1 < pixels)
            put(0);
    }
    put(5);
    // The leftover bits, fewer than 8, are padded into one last byte. For 12x6 that is 327 bits,
    // i.e. 41 bytes.
    if (count > 0)
        data.append(char(bits & 0xFF));
    // The data is split into sub-blocks of at most 255 bytes, each preceded by its length; 41
    // bytes make a single block.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(char(0x3B));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
}

// Asserts that exactly one row has that name, then makes it both current and selected, as the
// dialog's code may react to either one.
void Select(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

class GraphicFileDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has a 12x6 GIF, an upper-case .JPG, a .jpeg, a text file and a sub-folder, so
        // the listing tests see what is left out as well as what is shown.
        WritePicture(m_pictures.File(QStringLiteral("a.gif")), 12, 6, "GIF");
        WritePicture(m_pictures.File(QStringLiteral("b.JPG")), 4, 4, "JPG");
        WritePicture(m_pictures.File(QStringLiteral("c.jpeg")), 4, 4, "JPG");
        m_pictures.Write(QStringLiteral("d.txt"), "x");
        QDir(m_pictures.Path()).mkpath(QStringLiteral("sub"));
        m_oldFolder = CurrentFolder();
        // `GraphicFileDir` is the shared start folder that the dialog reads when it opens and
        // writes back on Open; it is cleared so each test sets it itself.
        GraphicFileDir.clear();
        DialogValue.clear();
    }
    void TearDown() override
    {
        SetCurrentFolder(m_oldFolder);
        SetGraphicFileChooser(nullptr);
        GraphicFileDir.clear();
    }
    QString Folder() const { return QDir::cleanPath(m_pictures.Path()); }

    orvtest::TempFolder m_pictures;
    QString m_oldFolder;
    // The steps close the dialog themselves: one left open is a failure.
    const orvtest::StepsCloseDialogs m_stepsClose;
};

TEST(PictureLibrary, PicturesTheChooserLists)
{
    // Only the .gif and .jpg endings count, in any letter case; ".jpeg", a bare "gif" and a ".gif"
    // buried inside a name are all rejected.
    const std::vector<std::pair<QString, bool>> cases = {
        {"a.gif", true}, {"a.GIF", true}, {"b.jpg", true}, {"b.Jpg", true}, {"c.jpeg", false},
        {"d.png", false}, {"gif", false}, {"a.gif.txt", false},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(IsChooserPicture(name), expected);
    }
    // Only the fixed start, "Grafika (120x60" followed by two spaces, and the closing bracket are
    // checked; the middle depends on how the size number is formatted.
    EXPECT_EQ(PictureCaption(120, 60, 3000.0f).left(17), QStringLiteral("Grafika (120x60  "));
    EXPECT_TRUE(PictureCaption(120, 60, 3000.0f).endsWith(u')'));
}

TEST_F(GraphicFileDialogTest, OpensOnlyASelectedPicture)
{
    GraphicFileDir = Folder();
    GraphicFileDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wstaw grafikę"));
    EXPECT_EQ(dialog.Folder(), Folder());
    // c.jpeg, d.txt and the folder "sub" are left out of the file list; the folder appears in the
    // folder list instead.
    EXPECT_EQ(orvtest::ListItems(dialog.FileList), (QStringList{QStringLiteral("a.gif"), QStringLiteral("b.JPG")}));
    EXPECT_TRUE(orvtest::ListItems(dialog.DirList).contains(QStringLiteral("sub")));

    // No picture selected: "&Otwórz" is off, and a click reaching it anyway returns nothing.
    EXPECT_FALSE(dialog.Command1->isEnabled());
    DialogValue = QStringLiteral("untouched");
    // The slot is called directly, getting round the disabled button, to show it does nothing on
    // its own when no picture is selected.
    dialog.Command1_Click();
    EXPECT_EQ(DialogValue, QStringLiteral("untouched"));
    EXPECT_EQ(dialog.result(), 0);

    Select(dialog.FileList, QStringLiteral("a.gif"));
    EXPECT_TRUE(dialog.Command1->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Grafika (12x6  "))) << dialog.windowTitle().toStdString();
    EXPECT_FALSE(dialog.View->pixmap().isNull());

    // Cleared so that the next check shows Open writes the picture's folder back to
    // `GraphicFileDir`.
    GraphicFileDir.clear();
    dialog.Command1->click();
    EXPECT_EQ(DialogValue, Folder() + QStringLiteral("/a.gif"));
    EXPECT_EQ(GraphicFileDir, Folder());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A click of the mouse makes the row current before it selects it; the picture must still be
// shown and "&Otwórz" offered.
TEST_F(GraphicFileDialogTest, AClickedPictureIsShownAndCanBeOpened)
{
    GraphicFileDir = Folder();
    GraphicFileDialog dialog;
    // Showing the dialog and processing events lays out the list, so `visualItemRect` gives a real
    // place to click.
    dialog.show();
    QCoreApplication::processEvents();
    const QList<QListWidgetItem *> found = dialog.FileList->findItems(QStringLiteral("b.JPG"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QWidget *viewport = dialog.FileList->viewport();
    const QPointF at = dialog.FileList->visualItemRect(found.first()).center();
    // Item views take mouse input on their viewport, so the press and release go there, with
    // positions in the viewport's coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    EXPECT_TRUE(dialog.Command1->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Grafika (4x4  "))) << dialog.windowTitle().toStdString();
    EXPECT_FALSE(dialog.View->pixmap().isNull());
}

TEST_F(GraphicFileDialogTest, FoldersAndCancel)
{
    // `GraphicFileDir` is empty (cleared in SetUp), so the dialog starts in the program's current
    // folder.
    SetCurrentFolder(Folder());
    GraphicFileDialog dialog;
    EXPECT_EQ(dialog.Folder(), Folder());
    dialog.DirList_Change(QStringLiteral("sub"));
    EXPECT_EQ(dialog.Folder(), Folder() + QStringLiteral("/sub"));
    // Moving in the dialog also moves the program's current folder, which is why TearDown restores
    // it.
    EXPECT_EQ(QDir::cleanPath(CurrentFolder()), Folder() + QStringLiteral("/sub"));
    EXPECT_TRUE(orvtest::ListItems(dialog.FileList).isEmpty());
    dialog.DirList_Change(QStringLiteral(".."));
    EXPECT_EQ(dialog.Folder(), Folder());

    // Cancel must clear `DialogValue` and must not write the folder back, so "/kept" survives.
    GraphicFileDir = QStringLiteral("/kept");
    DialogValue = QStringLiteral("x");
    dialog.Command2->click();
    EXPECT_EQ(DialogValue, QString());
    EXPECT_EQ(GraphicFileDir, QStringLiteral("/kept"));
}

TEST_F(GraphicFileDialogTest, StartsWithAPictureToPreviewWithoutMovingTheLists)
{
    const QString elsewhere = QDir::cleanPath(QDir::tempPath());
    SetCurrentFolder(elsewhere);
    // A picture path already in `DialogValue` is previewed on opening, while the lists stay in the
    // current folder, elsewhere.
    DialogValue = m_pictures.File(QStringLiteral("b.JPG"));
    GraphicFileDialog dialog;
    EXPECT_EQ(dialog.Folder(), elsewhere);
    EXPECT_FALSE(dialog.View->pixmap().isNull());
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Grafika (4x4  ")));
}

TEST_F(GraphicFileDialogTest, ThroughThePromptsTheCloseBoxIsCancel)
{
    // Installs the form that `AskForGraphicFile` shows; TearDown uninstalls it again.
    SetGraphicFileChooser(&PictureChooserForm());
    GraphicFileDir = Folder();

    orvtest::WhenShown<GraphicFileDialog>([](GraphicFileDialog &dialog) {
        Select(dialog.FileList, QStringLiteral("b.JPG"));
        dialog.Command1->click();
    });
    EXPECT_EQ(AskForGraphicFile(QString()), Folder() + QStringLiteral("/b.JPG"));

    orvtest::WhenShown<GraphicFileDialog>([](GraphicFileDialog &dialog) {
        Select(dialog.FileList, QStringLiteral("a.gif"));
        dialog.close();
    });
    // Closing the window after a selection counts as Cancel: an empty result and an empty
    // `DialogValue`.
    EXPECT_EQ(AskForGraphicFile(QString()), QString());
    EXPECT_EQ(DialogValue, QString());
}

TEST_F(GraphicFileDialogTest, FileMenuRenamesDeletesAndCopies)
{
    GraphicFileDir = Folder();
    GraphicFileDialog dialog;
    // Renaming to the same name in another letter case, or cancelling, does nothing.
    Select(dialog.FileList, QStringLiteral("a.gif"));
    // "A.GIF" differs only in letter case, and the second prompt is cancelled; the list must stay
    // as it was.
    orvtest::Prompts().AnswerInput(QStringLiteral("A.GIF"));
    dialog.mn_rename_Click();
    orvtest::Prompts().AnswerInput(std::nullopt);
    dialog.mn_rename_Click();
    EXPECT_EQ(orvtest::ListItems(dialog.FileList), (QStringList{QStringLiteral("a.gif"), QStringLiteral("b.JPG")}));

    Select(dialog.FileList, QStringLiteral("a.gif"));
    orvtest::Prompts().AnswerInput(QStringLiteral("z.gif"));
    dialog.mn_rename_Click();
    // The list comes back sorted, so the renamed z.gif now follows b.JPG.
    EXPECT_EQ(orvtest::ListItems(dialog.FileList), (QStringList{QStringLiteral("b.JPG"), QStringLiteral("z.gif")}));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // A copy onto itself is refused; another name copies.
    Select(dialog.FileList, QStringLiteral("z.gif"));
    // `AnswerFile` queues the path that the copy's file prompt returns; here it is the selected
    // file itself.
    orvtest::Prompts().AnswerFile(m_pictures.File(QStringLiteral("z.gif")));
    dialog.mn_copy_Click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Nie mogę kopiować na samego siebie")});
    orvtest::Prompts().AnswerFile(m_pictures.File(QStringLiteral("sub/kopia.gif")));
    dialog.mn_copy_Click();
    EXPECT_EQ(m_pictures.Read(QStringLiteral("sub/kopia.gif")), m_pictures.Read(QStringLiteral("z.gif")));

    // Deleting asks first; No keeps the file.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    dialog.mn_delete_Click();
    EXPECT_TRUE(QFile::exists(m_pictures.File(QStringLiteral("z.gif"))));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    dialog.mn_delete_Click();
    EXPECT_FALSE(QFile::exists(m_pictures.File(QStringLiteral("z.gif"))));
    // `mid(1)` skips the earlier refusal of the copy; both delete attempts asked the same
    // question, one answered No and one Yes.
    EXPECT_EQ(orvtest::Prompts().Messages().mid(1),
              (QStringList{QStringLiteral("Usunąc plik z.gif"), QStringLiteral("Usunąc plik z.gif")}));
    // The list is read from disk again; the copy went into "sub", so only b.JPG is left at the
    // top.
    dialog.mn_refresh_Click();
    EXPECT_EQ(orvtest::ListItems(dialog.FileList), QStringList{QStringLiteral("b.JPG")});
}

} // namespace
