#pragma once

#include <QString>

namespace orv {

// What the dialogs of many subsystems ask the user for: a picture, a colour, an HTML file.
// Each returns when its dialog has closed; a cancelled dialog gives the value stated.

// The picture chooser, started at `path` (DialogValue holds it while the chooser is shown):
// the chosen picture's path, "" when the user cancelled.
QString AskForGraphicFile(const QString &path);
QString AskForGraphicFile2(const QString &path);
// The chosen colour (red + 256 green + 65536 blue), -1 on cancel; black is 0.
int AskForColor();
// The chosen colour as six hexadecimal digits (RRGGBB), "" on cancel.
QString AskForColorHex();
// An HTML file chosen in the open dialog "Otwórz plik HTML": relative to the current document,
// or its full path; "" on cancel.
QString AskForHtmlLink();
QString AskForHtmlFile();

// Asks "Usunąć plik <path>" under "Menadżer plików" and deletes the file only when the user
// answers Yes: No, Esc or the close box keep it. A file that is gone or cannot be deleted is
// left alone without a message.
void ConfirmDeleteFile(const QString &path);

// The picture chooser is a form of the main window, above the editor, so the call is a port
// (platform/Port.h). Until the chooser is installed the open dialog for pictures stands in.
class GraphicFileChooser
{
public:
    virtual ~GraphicFileChooser() = default;
    // Shows the chooser modally with DialogValue holding the start path; leaves the chosen
    // path in DialogValue, or "" when the user cancelled.
    virtual void ChooseGraphicFile();
};

GraphicFileChooser &GraphicFileChooserInForce();
// Installs a chooser (not owned); nullptr restores the open dialog.
void SetGraphicFileChooser(GraphicFileChooser *chooser);

// Shows a GIF or JPEG picture in the picture viewer: only when the path's extension is "jpg"
// or "gif" in any letter case (DialogValue then holds the path); any other file is ignored.
void ViewImageFile(const QString &path);

// The picture viewer is a form of the main window, so the editor reaches it through a port.
// Until it is installed nothing is shown.
class ImageFileViewer
{
public:
    virtual ~ImageFileViewer() = default;
    // Shows the picture named in DialogValue modally.
    virtual void ShowImageFile();
};

ImageFileViewer &ImageFileViewerInForce();
// Installs a viewer (not owned); nullptr restores the one that shows nothing.
void SetImageFileViewer(ImageFileViewer *viewer);

// Plays a MIDI file in the MIDI player window: only when the path's extension is "mid" in any
// letter case; any other file is ignored.
void PlayMidiFile(const QString &path);

// The MIDI player is a window of the main window, so the editor reaches it through a port.
// Until it is installed nothing is played.
class MidiFilePlayer
{
public:
    virtual ~MidiFilePlayer() = default;
    // Shows the player modally, playing the file at `path` until the user closes it.
    virtual void PlayFile(const QString &path);
};

MidiFilePlayer &MidiFilePlayerInForce();
// Installs a player (not owned); nullptr restores the one that plays nothing.
void SetMidiFilePlayer(MidiFilePlayer *player);

// The folder chooser is a form of the main window as well. Until it is installed nothing
// stands in: every choice reads as cancelled.
class FolderChooser
{
public:
    virtual ~FolderChooser() = default;
    // Shows the chooser modally; leaves the chosen folder in DialogValue, or "" when the user
    // cancelled. The default chooses nothing and leaves DialogValue "".
    virtual void ChooseFolder();
};

FolderChooser &FolderChooserInForce();
// Installs a chooser (not owned); nullptr restores the one that chooses nothing.
void SetFolderChooser(FolderChooser *chooser);
// The folder the user picks as a target ("" on cancel), without a final "/" except the root.
QString AskForFolder();

} // namespace orv
