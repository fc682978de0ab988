#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// What the picture chooser works out without a window: its pictures and its caption.

// True for the names the chooser lists: "*.gif" and "*.jpg", without regard to case.
bool IsChooserPicture(const QString &fileName);
// The pictures of a folder, by name without regard to case.
QStringList ChooserPictures(const QString &folder);

// The chooser's caption for a previewed picture: "Grafika (120x60  2,93 KB)".
QString PictureCaption(int width, int height, float size);

} // namespace orv
