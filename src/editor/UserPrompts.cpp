/*
 * Dialogs that several subsystems share, and ports to the forms of the main window. The choosers
 * and the viewer pass values through the shared DialogValue: the caller stores the start value,
 * calls the installed object's method and reads the answer back from DialogValue. The methods of
 * the base classes here are the fallbacks: the picture chooser opens the file dialog, the viewer
 * and the MIDI player do nothing, and the folder chooser clears DialogValue.
 */
#include "editor/UserPrompts.h"

#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

using ChooserPort = Port<GraphicFileChooser>;
using ViewerPort = Port<ImageFileViewer>;
using FolderChooserPort = Port<FolderChooser>;
using MidiPort = Port<MidiFilePlayer>;

QString HtmlFileFromDialog()
{
    FileRequest request;
    request.title = QStringLiteral("Otwórz plik HTML");
    request.filter = QStringLiteral("Pliki HTML|*.htm;*.html;*.shtml;*.asp;*.mhtml;*.dhtml");
    return Prompts().OpenFileName(request);
}

} // namespace

void GraphicFileChooser::ChooseGraphicFile()
{
    FileRequest request;
    request.title = QStringLiteral("Wybierz obrazek");
    const QFileInfo start(DialogValue);
    // A start value naming a folder opens in that folder; a file path opens in the folder holding
    // it, so "img/a.gif" opens in "img".
    request.folder = start.isDir() ? start.filePath() : start.path();
    request.filter = QStringLiteral("Obrazki|*.gif;*.jpg;*.jpeg;*.png;*.bmp|Wszystkie pliki|*.*");
    DialogValue = Prompts().OpenFileName(request);
}

GraphicFileChooser &GraphicFileChooserInForce()
{
    return ChooserPort::InForce();
}

void SetGraphicFileChooser(GraphicFileChooser *chooser)
{
    ChooserPort::Install(chooser);
}

void ImageFileViewer::ShowImageFile() {}

ImageFileViewer &ImageFileViewerInForce()
{
    return ViewerPort::InForce();
}

void SetImageFileViewer(ImageFileViewer *viewer)
{
    ViewerPort::Install(viewer);
}

void ViewImageFile(const QString &path)
{
    // The extension comes from the file name only, so a dot in a folder name is no extension.
    const QString ext = QFileInfo(path).suffix().toLower();
    // After lowercasing, "a.JPG" passes; "a.jpeg" and "a.png" are ignored.
    if (ext != QLatin1String("jpg") && ext != QLatin1String("gif"))
        return;
    DialogValue = path;
    ImageFileViewerInForce().ShowImageFile();
}

void MidiFilePlayer::PlayFile(const QString &) {}

MidiFilePlayer &MidiFilePlayerInForce()
{
    return MidiPort::InForce();
}

void SetMidiFilePlayer(MidiFilePlayer *player)
{
    MidiPort::Install(player);
}

void PlayMidiFile(const QString &path)
{
    // Only "mid" passes: "a.midi" is ignored.
    if (QFileInfo(path).suffix().toLower() != QLatin1String("mid"))
        return;
    MidiFilePlayerInForce().PlayFile(path);
}

void FolderChooser::ChooseFolder()
{
    DialogValue.clear();
}

FolderChooser &FolderChooserInForce()
{
    return FolderChooserPort::InForce();
}

void SetFolderChooser(FolderChooser *chooser)
{
    FolderChooserPort::Install(chooser);
}

QString AskForFolder()
{
    // Cleared first, so a chooser that leaves DialogValue untouched reads as a cancel instead of
    // returning an older value.
    DialogValue.clear();
    FolderChooserInForce().ChooseFolder();
    return DialogValue;
}

QString AskForGraphicFile(const QString &path)
{
    DialogValue = path;
    GraphicFileChooserInForce().ChooseGraphicFile();
    return DialogValue;
}

QString AskForGraphicFile2(const QString &path)
{
    return AskForGraphicFile(path);
}

int AskForColor()
{
    const std::optional<QColor> chosen = Prompts().ChooseColor(QColor());
    // An invalid colour counts as a cancel too.
    if (!chosen || !chosen->isValid())
        return -1;
    // Red 255, green 128, blue 0 gives 255 + 32768 = 33023; black gives 0, so only -1 marks a
    // cancel.
    return chosen->red() + 256 * chosen->green() + 65536 * chosen->blue();
}

QString AskForColorHex()
{
    const int color = AskForColor();
    return color < 0 ? QString() : ColorToHex(color);
}

QString AskForHtmlLink()
{
    const QString file = HtmlFileFromDialog();
    if (file.isEmpty())
        return {};
    QString relative;
    // Any exception from MakeRelativePath is caught, whatever its kind.
    try {
        relative = MakeRelativePath(file);
    } catch (...) {
        // No document to be relative to: the path as chosen.
        relative = file;
    }
    return relative;
}

QString AskForHtmlFile()
{
    return HtmlFileFromDialog();
}

void ConfirmDeleteFile(const QString &path)
{
    const int answer = Prompts().MessageBox(QStringLiteral("Usunąć plik ") + path, MsgBox::YesNo | MsgBox::Question,
                                            QStringLiteral("Menadżer plików"));
    // Only an explicit Yes deletes: a dismissed question must never cost the user a file.
    if (answer != MsgBox::Yes)
        return;
    QFile::remove(path);
}

} // namespace orv
