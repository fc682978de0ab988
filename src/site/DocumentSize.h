#pragma once

#include <QtGlobal>

namespace orv {

// The weight of the page in the active editor window as a visitor loads it: the length of its
// text in the editor plus the sizes of the local files it refers to (pictures, linked pages,
// backgrounds, scripts), each file once. A reference is counted by the file its link names as a
// browser reads it (ScanReferences, LinkedLocalFile, MetFiles), so "./pic.gif",
// "img/../pic.gif", "pic.gif?v=2", "pic.gif#x" and, with no other file of that name in other
// letter case, "PIC.GIF" repeat "pic.gif"; a link to the page itself is not counted. At most
// 100 files are counted. 0 with no editor window; an untitled page counts its text alone.
// Shows "Analiza dokumentu..." while it works.
qint64 GetDocumentTotalSize();

} // namespace orv
