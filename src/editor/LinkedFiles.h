#pragma once

#include <QString>

namespace orv {

// Tests of a link written in a tag (SRC, HREF, BACKGROUND), taken as written: no separator or
// letter case is converted.

// True when the extension of `link` (lower-cased) is html, htm, shtml, class, cgi or map. A query
// or "#" part after the file name counts as part of the extension.
bool IsLinkedDocument(const QString &link);

// The readable, non-empty file that `link` names: the link itself (a relative link from the
// program's current folder), else the link relative to the folder of the active document.
// Empty when neither is such a file.
QString LinkedFilePath(const QString &link);
// LinkedFilePath for a link written in a page of `folder` ("" for none) instead of the active
// document.
QString LinkedFilePathFrom(const QString &folder, const QString &link);
// True when LinkedFilePath finds a file.
bool LinkedFileExists(const QString &link);

} // namespace orv
