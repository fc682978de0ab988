/*
 * Drives the IMG and EMBED dialogs through insertion, from the menu, the toolbar or the embed
 * inserter, and through rewriting an existing tag, checking the text, caret and undo steps they
 * leave. The fixture swaps in ScriptedPictureChooser so the IMG browse button reads a prepared
 * path instead of asking the user. It unloads both dialogs before and after each test, because the
 * tests show the dialogs remember fields between uses. Windows are opened on strona.html in the
 * test folder, so chosen files come out relative to it. EMBED browsing goes through the shared
 * prompt queue answered with AnswerFile.
 */
#include "tags/EmbedCommands.h"
#include "tags/EmbedDialog.h"
#include "tags/ImageCommands.h"
#include "tags/ImageDialog.h"
#include "tags/TagToolbars.h"
#include "tags/TagEditors.h"
#include "tags/TagsPorts.h"

#include "core/SharedState.h"
#include "editor/FileInsertion.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"
#include "editor/UserPrompts.h"

#include "EditorWindowFixture.h"
#include "DialogButtons.h"
#include "Oracles.h"
#include "PictureBytes.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using orvtest::DriveModal;
using orvtest::ExifJpeg;
using orvtest::Gif;
using orvtest::WhenShown;

// The picture chooser as the user answers it: the path it leaves in DialogValue.
class ScriptedPictureChooser : public GraphicFileChooser
{
public:
    // Empty plays a cancelled chooser, which leaves the dialog's fields as they were.
    QString answer;
    // Counts the calls, so a test can check that one browse click asked exactly once.
    int shown = 0;
    void ChooseGraphicFile() override
    {
        ++shown;
        // The dialog reads the chosen path from the shared DialogValue, as it would after a real
        // chooser.
        DialogValue = answer;
    }
};

using Editor = void (*)(QString &, qsizetype &);

class ImageEmbedDialogsTest : public orvtest::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // Installed before the dialogs are unloaded, so any dialog built during the test uses the
        // scripted chooser.
        SetGraphicFileChooser(&chooser);
        UnloadImageDialog();
        UnloadEmbedDialog();
    }

    void TearDown() override
    {
        UnloadImageDialog();
        UnloadEmbedDialog();
        // Reset only after the dialogs are unloaded, so none is left holding the fixture's
        // chooser.
        SetGraphicFileChooser(nullptr);
        DocumentWindowTest::TearDown();
    }

    // A window on the document `strona.html` of the test's folder (whose name holds a dot).
    TEditor *WindowWith(const QString &text)
    {
        // All windows in these tests share this one document path; only the text differs.
        return DocumentWindowTest::WindowWith(text, File(QStringLiteral("strona.html")));
    }

    ScriptedPictureChooser chooser;
};

TEST_F(ImageEmbedDialogsTest, APictureChosenFromASubfolderIsInsertedWithItsSize)
{
    // The temporary folder's path must contain a dot, so working out relative paths is tested on a
    // dotted folder.
    ASSERT_TRUE(orvtest::TempFolder().Path().contains(u'.'));
    const QString picture = File(QStringLiteral("obrazki/logo.gif"));
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("obrazki"))));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 120 by 60 GIF, the size expected to land in the width and height fields.
    file.write(Gif(120, 60));
    file.close();
    chooser.answer = picture;

    WindowWith(QStringLiteral("ab"));
    CurText->SetSelStart(1);
    EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [](ImageDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grafika"));
        EXPECT_EQ(d.Wyrownanie->currentText(), QStringLiteral("TOP"));
        EXPECT_EQ(d.ramka->text(), QStringLiteral("0"));
        d.Toolbar1->click();
        // The picture lies in a subfolder of the document's folder, so the source is written
        // relative to it.
        EXPECT_EQ(d.Source->text(), QStringLiteral("obrazki/logo.gif"));
        EXPECT_EQ(d.szerokosc->text(), QStringLiteral("120"));
        EXPECT_EQ(d.Wysokosc->text(), QStringLiteral("60"));
        d.Alt->setText(QStringLiteral("Logo"));
        Ok(d);
    }));
    EXPECT_EQ(chooser.shown, 1);
    // Numbers are written unquoted and SRC and ALT quoted. The tag is followed by "\r\n\n", put in
    // front of "b".
    EXPECT_EQ(Text(), QStringLiteral("a<IMG SRC=\"obrazki/logo.gif\" ALT=\"Logo\" WIDTH=120 HEIGHT=60 BORDER=0 ALIGN=TOP>\r\n\nb"));
    // The caret stays in front of the tag.
    EXPECT_EQ(CurText->SelStart(), 1);

    // The quick-start toolbar's button opens the same dialog, as it was left; with a selection the
    // tag goes behind it and the selected text stays.
    CurText->SetText(QStringLiteral("xyz"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(2);
    bool driven = false;
    // The dialog opens from a toolbar button rather than DriveModal, so the step is queued for
    // when it shows.
    WhenShown<ImageDialog>([](ImageDialog &d) {
        // The Alt text from the previous insertion is still there, as the same dialog is reused.
        EXPECT_EQ(d.Alt->text(), QStringLiteral("Logo"));
        d.usemap->setText(QStringLiteral("mapa"));
        d.ismap->setChecked(true);
        // Item 0 writes no ALIGN, which is why the tag below has none.
        d.Wyrownanie->setCurrentIndex(0);
        Ok(d);
        // Confirming adds the "#" in front of a map name typed without one.
        EXPECT_EQ(d.usemap->text(), QStringLiteral("#mapa"));
    }, &driven);
    CommandRegistry commands;
    commands.DeclareToolbars(TagToolbars());
    InstallTagToolbarCommands(commands);
    EXPECT_TRUE(commands.PressButton(1, QStringLiteral("image")));
    EXPECT_TRUE(driven);
    // The selected "xy" stays, and the tag goes in after it at 2, with ISMAP last.
    EXPECT_EQ(Text(), QStringLiteral("xy<IMG SRC=\"obrazki/logo.gif\" ALT=\"Logo\" USEMAP=\"#mapa\" WIDTH=120 HEIGHT=60 BORDER=0 ISMAP>\r\n\nz"));
}

TEST_F(ImageEmbedDialogsTest, ThePictureSizeIsTakenOnlyWhenItCanBeRead)
{
    // A folder with a dot and a file name without one, an Exif JPEG, one whose size cannot be
    // found, and a file of another kind.
    const orvtest::TempFolder pictures;
    // The .JPG extension is in upper case, and its size is still read.
    ASSERT_TRUE(pictures.Write(QStringLiteral("moje.obrazki/foto.JPG"), ExifJpeg(640, 480)));
    // Only four bytes, too short to hold a size.
    ASSERT_TRUE(pictures.Write(QStringLiteral("moje.obrazki/zepsuty.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4)));
    // GIF bytes under a name without an extension: the size is not taken.
    ASSERT_TRUE(pictures.Write(QStringLiteral("moje.obrazki/rysunek"), Gif(5, 5)));
    // GIF bytes under a .png name: the size is not taken either.
    ASSERT_TRUE(pictures.Write(QStringLiteral("moje.obrazki/rys.png"), Gif(5, 5)));
    const struct { const char *name; const char *width; const char *height; } cases[] = {
        {"moje.obrazki/foto.JPG", "640", "480"},
        {"moje.obrazki/zepsuty.jpg", "33", "44"},
        {"moje.obrazki/rysunek", "33", "44"},
        {"moje.obrazki/rys.png", "33", "44"},
    };
    WindowWith(QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answer = pictures.File(QString::fromUtf8(c.name));
        EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [&](ImageDialog &d) {
            // Values are set first, so a size that is not read shows up as the 33 and 44 left
            // unchanged.
            d.szerokosc->setText(QStringLiteral("33"));
            d.Wysokosc->setText(QStringLiteral("44"));
            d.Toolbar1->click();
            // Outside the document's folder: the full path.
            EXPECT_EQ(d.Source->text(), chooser.answer);
            EXPECT_EQ(d.szerokosc->text(), QString::fromUtf8(c.width));
            EXPECT_EQ(d.Wysokosc->text(), QString::fromUtf8(c.height));
            Cancel(d);
        }));
    }
    // A cancelled chooser changes nothing.
    chooser.answer.clear();
    EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [](ImageDialog &d) {
        d.Source->setText(QStringLiteral("x.gif"));
        d.szerokosc->setText(QStringLiteral("1"));
        d.Toolbar1->click();
        EXPECT_EQ(d.Source->text(), QStringLiteral("x.gif"));
        EXPECT_EQ(d.szerokosc->text(), QStringLiteral("1"));
        Cancel(d);
    }));
    EXPECT_EQ(Text(), QString());
    // An unreadable or mismatched picture shows no message to the user.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A file chosen by a browse button whose name holds "&": the field shows it as it would be
// typed, and the tag names that very file, as a browser reads it.
TEST_F(ImageEmbedDialogsTest, ChosenNamesWithAmpersandsAreNamedByTheTag)
{
    WindowWith(QString());
    for (const orvtest::AmpersandName &c : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(c.name.toStdString());
        QFile file(File(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Gif(12, 6));
        file.close();

        CurText->SetText(QString());
        // The IMG dialog gets its answer through the scripted chooser.
        chooser.answer = file.fileName();
        EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [&](ImageDialog &d) {
            d.Toolbar1->click();
            EXPECT_EQ(d.Source->text(), c.typed);
            Ok(d);
        }));
        // The first IMG tag, as a browser reads it, names the file on disk, not the escaped form
        // the field shows.
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(Text(), QStringLiteral("img")).value(0).Value(QStringLiteral("src")),
                  c.name);

        CurText->SetText(QString());
        // The EMBED dialog's browse button asks through the prompt queue instead of the picture
        // chooser.
        orvtest::Prompts().AnswerFile(file.fileName());
        EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QString()); }, [&](EmbedDialog &d) {
            d.Toolbar2->click();
            EXPECT_EQ(d.Source->text(), c.typed);
            Ok(d);
        }));
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(Text(), QStringLiteral("embed")).value(0).Value(QStringLiteral("src")),
                  c.name);
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(ImageEmbedDialogsTest, EditingAnImgTagStartsFromItsOwnValuesAndKeepsWhatTheDialogDoesNotHandle)
{
    WindowWith(QString());
    // An insertion leaves an alignment, a border, a text and a map in the dialog...
    EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [](ImageDialog &d) {
        d.Source->setText(QStringLiteral("stary.gif"));
        d.Alt->setText(QStringLiteral("stary"));
        d.usemap->setText(QStringLiteral("#m"));
        d.ramka->setText(QStringLiteral("3"));
        d.Wyrownanie->setCurrentText(QStringLiteral("LEFT"));
        d.ismap->setChecked(true);
        Ok(d);
    }));

    // ...which an edit of a tag without them does not bring in; the tag's unknown attributes stay.
    const QString document = QStringLiteral("x<img src=\"a.gif\" width=5 class=\"c\" onclick=\"w(1>0)\" id=i1>y\r\nz");
    // Position 2 is inside the img tag, as "x" takes position 0.
    TEditor *window = WindowWith(document);
    EXPECT_TRUE(Edit<ImageDialog>(EditImgTag, 2, [](ImageDialog &d) {
        EXPECT_EQ(d.Source->text(), QStringLiteral("a.gif"));
        EXPECT_EQ(d.szerokosc->text(), QStringLiteral("5"));
        EXPECT_TRUE(d.Alt->text().isEmpty());
        // A rewrite starts from the tag's own values only, so the remembered border, alt,
        // alignment and map are empty.
        EXPECT_TRUE(d.ramka->text().isEmpty());
        EXPECT_TRUE(d.Wyrownanie->currentText().isEmpty());
        EXPECT_FALSE(d.ismap->isChecked());
        Ok(d);
    }));
    // No line break behind the rewritten tag, the caret in front of it.
    EXPECT_EQ(Text(), QStringLiteral("x<IMG SRC=\"a.gif\" WIDTH=5 class=\"c\" onclick=\"w(1>0)\" id=i1>y\r\nz"));
    // The caret is left in front of the tag, at 1.
    EXPECT_EQ(CurText->SelStart(), 1);
    // One undo step brings the old tag back.
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);

    // Changing one field changes that attribute only; an alignment the list lacks stays.
    CurText->SetText(QStringLiteral("<IMG SRC=\"b.gif\" ALT=\"Opis\" USEMAP=\"#m\" ALIGN=texttop ISMAP style=\"a:b\">"));
    EXPECT_TRUE(Edit<ImageDialog>(EditImgTag, 1, [](ImageDialog &d) {
        // An alignment missing from the list is shown and written as it was typed.
        EXPECT_EQ(d.Wyrownanie->currentText(), QStringLiteral("texttop"));
        EXPECT_EQ(d.usemap->text(), QStringLiteral("#m"));
        EXPECT_TRUE(d.ismap->isChecked());
        d.hspace->setText(QStringLiteral("4"));
        Ok(d);
    }));
    // HSPACE goes in at its fixed place before ALIGN, and style stays last.
    EXPECT_EQ(Text(), QStringLiteral("<IMG SRC=\"b.gif\" ALT=\"Opis\" USEMAP=\"#m\" HSPACE=4 ALIGN=texttop ISMAP style=\"a:b\">"));

    // Picking another alignment replaces it.
    EXPECT_TRUE(Edit<ImageDialog>(EditImgTag, 1, [](ImageDialog &d) {
        d.Wyrownanie->setCurrentText(QStringLiteral("MIDDLE"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<IMG SRC=\"b.gif\" ALT=\"Opis\" USEMAP=\"#m\" HSPACE=4 ALIGN=MIDDLE ISMAP style=\"a:b\">"));
}

// The IMG starts at 0 and is 26 characters long, so the EMBED starts at 26 and 27 is inside it.
TEST_F(ImageEmbedDialogsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    const QString document = QStringLiteral("<img src=a.gif align=left><embed src=\"m.mid\" autostart>");
    TEditor *window = WindowWith(document);
    const int steps = window->UNDO().ChangeCount();
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(Edit<ImageDialog>(EditImgTag, 1, [&](ImageDialog &d) {
            d.Alt->setText(QStringLiteral("nowy"));
            way(d);
        }));
        EXPECT_TRUE(Edit<EmbedDialog>(EditEmbedTag, 27, [&](EmbedDialog &d) {
            d.szerokosc->setText(QStringLiteral("9"));
            way(d);
        }));
        EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [&](ImageDialog &d) { way(d); }));
        EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QStringLiteral("x.mid")); }, [&](EmbedDialog &d) { way(d); }));
        EXPECT_EQ(Text(), document);
        EXPECT_EQ(window->UNDO().ChangeCount(), steps);
    }
    // OK with an empty source is a cancel too.
    EXPECT_TRUE(DriveModal<ImageDialog>(mn_image_click, [](ImageDialog &d) { Ok(d); }));
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QString()); }, [](EmbedDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), document);
}

TEST_F(ImageEmbedDialogsTest, AFileForTheDocumentIsEmbeddedThroughTheDialog)
{
    // Installs the dialog as the inserter in force, the one EmbedInserterInForce returns below.
    SetEmbedInserter(&EmbedInsertionDialog());
    WindowWith(QStringLiteral("ab"));
    CurText->SetSelStart(1);
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { EmbedInserterInForce().InsertEmbed(QStringLiteral("muzyka\\utwor.mid"), QStringLiteral("/x/")); },
                                 [](EmbedDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Embed"));
        EXPECT_EQ(d.Source->text(), QStringLiteral("muzyka\\utwor.mid"));
        EXPECT_TRUE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
        EXPECT_TRUE(d.midi[0]->isChecked());
        EXPECT_FALSE(d.midi[1]->isChecked());
        EXPECT_EQ(d.Wyrownanie->currentText(), QStringLiteral("TOP"));
        Ok(d);
    }));
    // The backslash in the path is written as "/". The MIDI page's first option writes
    // AUTOSTART=True LOOP=False.
    EXPECT_EQ(Text(), QStringLiteral("a<EMBED SRC=\"muzyka/utwor.mid\" BORDER=0 ALIGN=TOP AUTOSTART=True LOOP=False>\r\nb"));
    EXPECT_EQ(CurText->SelStart(), 1);

    // A file whose name holds "&": the field shows it as it would be typed, the tag names the file.
    CurText->SetText(QString());
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { EmbedInserterInForce().InsertEmbed(QStringLiteral("R&amp;B.mid"), QStringLiteral("/x/")); },
                                        [](EmbedDialog &d) {
        // The field shows "&" as "&amp;", so the tag names the literal file "R&amp;B.mid" once a
        // browser reads it.
        EXPECT_EQ(d.Source->text(), QStringLiteral("R&amp;amp;B.mid"));
        Ok(d);
    }));
    EXPECT_EQ(orvtest::OnlyStartTag(Text(), QStringLiteral("embed"), QStringLiteral("src,border,align,autostart,loop"))
                  .Value(QStringLiteral("src")),
              QStringLiteral("R&amp;B.mid"));

    // The next use keeps all but the source; a file of another kind gets no MIDI options, and the
    // MIDI page cannot be chosen for it, nor for a name whose only dot is in a folder.
    CurText->SetText(QString());
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QStringLiteral("moje.pliki/utwor")); }, [](EmbedDialog &d) {
        // The only dot is in the folder name, so there is no extension and the MIDI page stays
        // disabled, as it does for .avi.
        EXPECT_FALSE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
        d.Source->setText(QStringLiteral("film.avi"));
        EXPECT_FALSE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
        d.szerokosc->setText(QStringLiteral("320"));
        d.ramka->clear();
        d.Wyrownanie->setCurrentText(QStringLiteral("RIGHT"));
        Ok(d);
    }));
    // The cleared border writes no BORDER. A file that is not MIDI gets no AUTOSTART or LOOP.
    EXPECT_EQ(Text(), QStringLiteral("<EMBED SRC=\"film.avi\" WIDTH=320 ALIGN=RIGHT>\r\n"));

    // Browsing: the open dialog "Otwórz" for any file; the chosen file relative to the document.
    CurText->SetText(QString());
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("dźwięki"))));
    QFile sound(File(QStringLiteral("dźwięki/pętla.mid")));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    orvtest::Prompts().AnswerFile(sound.fileName());
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QString()); }, [](EmbedDialog &d) {
        // The width of 320 is remembered from the previous use.
        EXPECT_EQ(d.szerokosc->text(), QStringLiteral("320"));
        d.Toolbar2->click();
        // The chosen file lies under the document's folder, so it is written relative to it.
        EXPECT_EQ(d.Source->text(), QStringLiteral("dźwięki/pętla.mid"));
        EXPECT_TRUE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
        d.Tab1->setCurrentIndex(EmbedDialog::MidiPage);
        d.midi[1]->click();
        Ok(d);
    }));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls().front().text, QStringLiteral("Otwórz"));
    // The single prompt has its own title and an all-files filter.
    EXPECT_EQ(orvtest::Prompts().Calls().front().file.filter, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));
    EXPECT_EQ(Text(), QStringLiteral("<EMBED SRC=\"dźwięki/pętla.mid\" WIDTH=320 ALIGN=RIGHT AUTOSTART=True LOOP=True>\r\n"));
}

TEST_F(ImageEmbedDialogsTest, EditingAnEmbedTagStartsFromItsOwnValuesAndAddsNoLineBreaks)
{
    WindowWith(QString());
    // This insertion leaves LEFT and 99 in the dialog's memory, which the edits below must not
    // show.
    EXPECT_TRUE(DriveModal<EmbedDialog>([] { InsertEmbed(QStringLiteral("a.wav")); }, [](EmbedDialog &d) {
        d.Wyrownanie->setCurrentText(QStringLiteral("LEFT"));
        d.Wysokosc->setText(QStringLiteral("99"));
        Ok(d);
    }));

    // autostart is given without a value, and hidden and volume are attributes the dialog does not
    // handle.
    const QString document = QStringLiteral("<embed src=muzyka/utwor.mid autostart hidden=true volume=50>\r\ntekst");
    TEditor *window = WindowWith(document);
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(Edit<EmbedDialog>(EditEmbedTag, 1, [](EmbedDialog &d) {
            EXPECT_EQ(d.Source->text(), QStringLiteral("muzyka/utwor.mid"));
            EXPECT_TRUE(d.Wyrownanie->currentText().isEmpty());
            EXPECT_TRUE(d.Wysokosc->text().isEmpty());
            EXPECT_TRUE(d.ramka->text().isEmpty());
            // A valueless autostart loads as the first MIDI option.
            EXPECT_TRUE(d.midi[0]->isChecked());
            EXPECT_FALSE(d.midi[1]->isChecked());
            EXPECT_TRUE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
            Ok(d);
        }));
    }
    // Rewritten twice: one tag, no line breaks piled up behind it.
    EXPECT_EQ(Text(), QStringLiteral("<EMBED SRC=\"muzyka/utwor.mid\" AUTOSTART=True LOOP=False hidden=true volume=50>\r\ntekst"));
    // Two rewrites make two undo steps, so two undos restore the original. The rewritten tag ends
    // with the unknown attributes and no added CRLF.
    EXPECT_EQ(CurText->SelStart(), 0);
    window->UNDO().DoUndo(window->EditedText);
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);

    // For a file that is not MIDI the dialog writes no AUTOSTART or LOOP, so those of the tag stay.
    CurText->SetText(QStringLiteral("<EMBED SRC=\"film.avi\" AUTOSTART=true ALIGN=absbottom>"));
    EXPECT_TRUE(Edit<EmbedDialog>(EditEmbedTag, 1, [](EmbedDialog &d) {
        EXPECT_FALSE(d.Tab1->isTabEnabled(EmbedDialog::MidiPage));
        // absbottom is shown and written in upper case. By contrast, the IMG list kept "texttop"
        // as typed.
        EXPECT_EQ(d.Wyrownanie->currentText(), QStringLiteral("ABSBOTTOM"));
        d.ramka->setText(QStringLiteral("1"));
        Ok(d);
    }));
    // AUTOSTART=true stays as the tag had it, after the new BORDER=1.
    EXPECT_EQ(Text(), QStringLiteral("<EMBED SRC=\"film.avi\" BORDER=1 ALIGN=ABSBOTTOM AUTOSTART=true>"));
}

TEST_F(ImageEmbedDialogsTest, TheContextMenuReachesBothEditors)
{
    InstallTagEditors();
    EXPECT_TRUE(HasTagEditor(QStringLiteral("<IMG>")));
    EXPECT_TRUE(HasTagEditor(QStringLiteral("<EMBED>")));
    WindowWith(QStringLiteral("<img src=a.gif><embed src=b.mid>"));
    CurrentTag = QStringLiteral("<img src=a.gif");
    CurrentTagPos = 1;
    bool driven = false;
    WhenShown<ImageDialog>([](ImageDialog &d) { Ok(d); }, &driven);
    EXPECT_TRUE(EditTagWithCaption(QStringLiteral("<IMG>")));
    EXPECT_TRUE(driven);
    CurrentTag = QStringLiteral("<embed src=b.mid");
    // indexOf gives the "<" of the embed tag, and + 1 puts the position inside it.
    CurrentTagPos = Text().indexOf(QStringLiteral("<embed")) + 1;
    WhenShown<EmbedDialog>([](EmbedDialog &d) { Ok(d); }, &driven);
    EXPECT_TRUE(EditTagWithCaption(QStringLiteral("<EMBED>")));
    EXPECT_TRUE(driven);
    // The .mid source without autostart writes AUTOSTART=False LOOP=False.
    EXPECT_EQ(Text(), QStringLiteral("<IMG SRC=\"a.gif\"><EMBED SRC=\"b.mid\" AUTOSTART=False LOOP=False>"));
    ClearTagEditors();
}

TEST_F(ImageEmbedDialogsTest, WithoutAnEditorWindowNothingOpens)
{
    // With both cleared there is no current editor window or text.
    CurEditor = nullptr;
    CurText = nullptr;
    bool shown = false;
    // Any modal dialog that does show up is recorded and rejected, so the calls below cannot
    // block.
    QTimer::singleShot(0, [&shown] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            modal->reject();
        }
    });
    mn_image_click();
    InsertEmbed(QStringLiteral("a.mid"));
    QString tag = QStringLiteral("<IMG SRC=a.gif");
    qsizetype pos = 1;
    EditImgTag(tag, pos);
    EditEmbedTag(tag, pos);
    // Runs the timer if none of the calls opened a loop, so a shown dialog would have been caught.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

} // namespace
