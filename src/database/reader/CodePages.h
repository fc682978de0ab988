#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Text of a database file in the code page its file names (a DBF's language byte, Paradox's
// code page, Excel's code-page record), given as the Windows code-page number: 1250 and 852
// through the program's own tables, other numbers through the system's iconv, and 0 (no mark)
// or a number nobody knows as Windows-1250.
QString DecodeCodePage(const QByteArray &bytes, int codePage);

} // namespace orv
