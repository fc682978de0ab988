/*
 * Builds the thumbnail gallery page as text. DoGenerate puts fixed opening lines, a heading, a
 * rule and two breaks around the table rows that GenSetupCols makes. GenSetupCols walks the cell
 * table row by row and turns each cell into TD lines through CellLines and ImageElement.
 * GalleryCells keeps the cells in a fixed array indexed from 1, and GalleryCellTable hands out the
 * one table the wizard fills. The page is saved with WriteGalleryPage and opened afterwards with
 * OpenGalleryPage. The count helpers work on a count field's text through Val.
 */
#include "generators/Gallery.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/CreatedPages.h"
#include "editor/MainWindowServices.h"
#include "editor/OpenDocument.h"
#include "platform/OrvError.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// The IMAGE element of a thumbnail, up to its closing ">". A thumbnail whose size could not be
// read (a typed address, a picture of another kind) gets no HEIGHT and WIDTH, which would be 0
// and hide it, and its ALT names no file size.
QString ImageElement(const GalleryCell &cell)
{
    const PictureInfo &info = cell.ThumbInfo;
    QString element = QStringLiteral("<IMAGE SRC=") + QuotedAttributeValue(cell.ThumbPath);
    // Both sizes must be known: a picture with one of them 0 gets neither attribute.
    if (info.Width > 0 && info.Height > 0)
        element += QStringLiteral(" HEIGHT=") + NumToStr(info.Height) + QStringLiteral(" WIDTH=") + NumToStr(info.Width);
    QString alt = cell.ThumbPath;
    // A size of 0 means it was not read, and the ALT is then the address alone.
    if (info.FileSize > 0)
        alt += u' ' + FormatFileSize(info.FileSize);
    return element + QStringLiteral(" BORDER=0 ALT=") + QuotedAttributeValue(alt) + u'>';
}

QString CellLines(const GalleryCell &cell, bool isLink)
{
    // No thumbnail gives an empty cell even when a full picture is stored, so a full picture
    // without a thumbnail never reaches the page.
    if (cell.ThumbPath.isEmpty())
        return QStringLiteral("<TD></TD>") + NL;
    // A link needs both the switch and a full path; a cell with only a thumbnail takes the plain
    // form below even when isLink is set.
    if (isLink && !cell.FullPath.isEmpty()) {
        QString anchor = QStringLiteral("<TD><A HREF=") + QuotedAttributeValue(cell.FullPath);
        if (!cell.TargetName.isEmpty())
            anchor += QStringLiteral(" TARGET=") + QuotedAttributeValue(cell.TargetName);
        return anchor + u'>' + NL + ImageElement(cell) + NL + QStringLiteral("</A></TD>") + NL;
    }
    return QStringLiteral("<TD>") + ImageElement(cell) + QStringLiteral("</TD>") + NL;
}

} // namespace

GalleryCell &GalleryCells::At(int row, int col)
{
    // Writes outside the table land in m_outside, which is reset on every such call, so they never
    // reach the table and the next read outside starts empty.
    if (!Contains(row, col)) {
        m_outside = GalleryCell{};
        return m_outside;
    }
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const GalleryCell &GalleryCells::At(int row, int col) const
{
    static const GalleryCell empty;
    if (!Contains(row, col))
        return empty;
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

bool GalleryCells::Contains(int row, int col)
{
    // The array has a row 0 and a column 0, but they are never used, so places run from 1 to the
    // largest size as the page counts them.
    return row >= 1 && row <= GalleryMaxRows && col >= 1 && col <= GalleryMaxCols;
}

void GalleryCells::ClearThumbPaths()
{
    for (auto &row : m_cells)
        for (GalleryCell &cell : row)
            cell.ThumbPath.clear();
}

GalleryCells &GalleryCellTable()
{
    // A function-local static: one table for the whole run, made on the first call.
    static GalleryCells cells;
    return cells;
}

QString GenSetupCols(const GalleryCells &cells, double rows, double cols, bool isLink)
{
    // Rows (and cells) 1, 2, ... as long as they do not exceed the count, never more than the
    // table holds.
    const int rowCount = WholeSteps(rows, GalleryMaxRows);
    const int colCount = WholeSteps(cols, GalleryMaxCols);
    QString text;
    for (int r = 1; r <= rowCount; ++r) {
        text += QStringLiteral("<TR>") + NL;
        // Cells are read by their 1-based place; the dialog maps its grid's 0-based position onto
        // this by adding one.
        for (int c = 1; c <= colCount; ++c)
            text += CellLines(cells.At(r, c), isLink);
        text += QStringLiteral("</TR>") + NL;
    }
    return text;
}

QString DoGenerate(const GalleryCells &cells, double rows, double cols, bool isLink)
{
    QString page;
    const auto line = [&page](const QString &text) { page += text + NL; };
    line(QStringLiteral("<HTML>"));
    line(QStringLiteral("<HEAD>"));
    line(QStringLiteral("</HEAD>"));
    line(QStringLiteral("<BODY>"));
    line(QStringLiteral("<H1 ALIGN=CENTER><FONT COLOR=") + Quote + QStringLiteral("#FF0000") + Quote
         + QStringLiteral(">Moja galeria</FONT></H1>"));
    line(QStringLiteral("<HR SIZE=2>"));
    line(QStringLiteral("<BR>"));
    line(QStringLiteral("<BR>"));
    line(QStringLiteral("<TABLE WIDTH=") + Quote + QStringLiteral("100%") + Quote + u'>');
    // GenSetupCols ends each of its lines itself, so its text is appended as it is rather than
    // through line.
    page += GenSetupCols(cells, rows, cols, isLink);
    line(QStringLiteral("</TABLE>"));
    line(QStringLiteral("</BODY>"));
    line(QStringLiteral("</HTML>"));
    return page;
}

bool WriteGalleryPage(const QString &path, const QString &page)
{
    // An empty path fails without trying to write and shows the same message; the page gets one
    // more line end after its last line.
    if (path.isEmpty() || !WriteCreatedPage(path, page + NL)) {
        ShowError(QStringLiteral("Błąd podczas tworzenia pliku !"));
        return false;
    }
    return true;
}

void OpenGalleryPage(const QString &path)
{
    // The page is on disk by now: whatever fails from here on is passed over.
    bool opened = false;
    // The META tags go only into a window that opened, so they are skipped when opening fails.
    SkipOnError([&] { opened = OpenFileAsNewDocument(path, path, NewDocumentFile::Named) != nullptr; });
    if (opened)
        SkipOnError([] { SetNewDocumentMetaTags(); });
    // The windows manager is refreshed whether or not the page opened.
    SkipOnError([] { RefreshWindowsManager(); });
}

double GalleryCount(const QString &text)
{
    return Val(text);
}

QString SettleGalleryCount(const QString &text)
{
    // Only counts below 1 are replaced: "0" and "-3" become "1", and "2.5" stays "2.5".
    return GalleryCount(text) < 1 ? QStringLiteral("1") : text;
}

QString StepGalleryCountUp(const QString &text, int max)
{
    // For example, "99" with max 100 gives 100, and "100" stays at 100.
    return NumToStr(std::min(GalleryCount(text) + 1, static_cast<double>(max)));
}

QString StepGalleryCountDown(const QString &text)
{
    // Both "1" and "0.5" step down to 1, because the floor applies after subtracting one.
    return NumToStr(std::max(GalleryCount(text) - 1, 1.0));
}

} // namespace orv
