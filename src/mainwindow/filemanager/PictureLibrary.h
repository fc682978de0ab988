#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// What the picture chooser works out without a window: its pictures, its caption, and the
// picture groups kept in the folder "Biblioteka" of the program folder.

// True for the names the chooser lists: "*.gif" and "*.jpg", without regard to case.
bool IsChooserPicture(const QString &fileName);
// The pictures of a folder, by name without regard to case.
QStringList ChooserPictures(const QString &folder);

// The chooser's caption for a previewed picture: "Grafika (120x60  2,93 KB)".
QString PictureCaption(int width, int height, float size);

// The group file of a picture group: the program folder, "Biblioteka/", the name, ".grf".
QString PictureGroupFile(const QString &group);
// Makes a new, empty group file. False when the name is empty, not allowed as a file name (the
// user is told), or the group exists ("Grupa <name> już istnieje !").
bool NewPictureGroup(const QString &group);
// Adds a picture to a group's file: Item<n> is its path and Items the new number n, which is
// returned. The group file is made when it is missing.
int AddPictureToGroup(const QString &group, const QString &picture);
// The group's pictures in the order they were added (Item1 to Item<Items>, those the file
// holds); none for a missing group.
QStringList PictureGroupItems(const QString &group);
// The names of the groups in the library, sorted.
QStringList PictureGroups();

} // namespace orv
