#pragma once

#include <QString>

namespace orv {

// The TABLE markup of a table file (TableFile.h): a line break first, so that the table starts
// on a line of its own, the TABLE tag with its attributes, the caption, the header row (TH cells
// when the first row is a header row), the body rows, and "</TABLE>" with no line break after
// it. Every row has a cell in every column, whatever spans stand above it; nothing typed into a
// cell or the caption is escaped. Only BORDER is written without quotation marks.
//
// A cell whose text is "@//{", a path and "}" holds the markup of the table file at that path,
// at the same indentation as a table of its own; a relative path is taken from the folder of
// the table file that names it. Such a cell stays empty when no path stands between the markers,
// when the file is missing or is no table file, and when the file is one already being expanded
// on the way to this cell (a table that names itself, directly or through other tables). One
// generation reads each table file once, however many cells, at whatever levels, name it.
//
// Damaged or foreign files are clipped: at most 20 columns and 101 rows are written, and an
// alignment index past the end of its keyword list writes no attribute.

// The markup of the table file at `path`; "" when it is missing or is no table file. Errors of
// the file system, and a damaged file, raise an OrvError (TableFile.h) from any level.
QString TableFileToHtml(const QString &path);

// Inserts the markup of the table file at `path` at the caret of the active editor window, as
// one undo step, with the status "Wstawianie tabeli..." while it is built and "Gotowy" after.
// A missing file or one that is no table file gives the message "To nie jest plik tabeli!"; an
// error of the file system gives the error with the system's reason; neither inserts anything.
void InsertTableFile(const QString &path);

} // namespace orv
