#pragma once

#include "core/PictureFiles.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace orv {

// The thumbnail gallery: a page holding a table of small pictures, each of which may be a link
// to its full-size picture. The wizard that fills it is GalleryDialog; this is its page.

// The largest gallery: rows and pictures in a row.
constexpr int GalleryMaxRows = 100;
constexpr int GalleryMaxCols = 30;

// One cell of the gallery.
struct GalleryCell
{
    QString ThumbPath;       // the thumbnail's address as it goes into the page; "" for an empty cell
    PictureInfo ThumbInfo;   // read when the thumbnail is chosen with the browse button
    QString FullPath;        // the full-size picture the thumbnail links to
    PictureInfo FullInfo;    // read when the full picture is chosen; never written into the page
    QString TargetName;      // the window or frame the link opens in; "" for none
};

// The cells of a gallery, rows 1 to GalleryMaxRows and columns 1 to GalleryMaxCols, counted from
// 1 as the page counts them. A place outside the table reads as an empty cell and takes no
// writes.
class GalleryCells
{
public:
    GalleryCell &At(int row, int col);
    const GalleryCell &At(int row, int col) const;
    static bool Contains(int row, int col);

    // Empties the thumbnail address of every cell; the other fields stay.
    void ClearThumbPaths();

private:
    std::array<std::array<GalleryCell, GalleryMaxCols + 1>, GalleryMaxRows + 1> m_cells{};
    GalleryCell m_outside;
};

// The wizard's cell table, kept while the program runs: each opening of the wizard empties the
// thumbnail addresses, and the full pictures and targets of an earlier gallery show again in
// their cells.
GalleryCells &GalleryCellTable();

// The table rows of the page for `rows` rows of `cols` cells (their numbers as typed; a fraction
// counts its whole rows, and the table never goes beyond its largest size). An empty cell is
// "<TD></TD>"; a thumbnail is an IMAGE element with its height, width and an ALT text of its
// address and file size, linked to its full picture (and target) when `isLink` is set and the
// cell has one. Every line ends in CR LF.
QString GenSetupCols(const GalleryCells &cells, double rows, double cols, bool isLink);

// The whole page: HTML with an empty HEAD, the heading "Moja galeria", a rule, two breaks and
// the table. Every line ends in CR LF.
QString DoGenerate(const GalleryCells &cells, double rows, double cols, bool isLink);

// Writes the page file whole; an existing file is replaced only whole, so a failed write keeps
// it. False, after the message "Błąd podczas tworzenia pliku !", when the file could not be
// written.
bool WriteGalleryPage(const QString &path, const QString &page);

// Opens the written page in a new editor window named by its path and declares there its
// character set (the [Document] Charset of the main configuration) and the program in META
// tags. A window that already shows the path is only brought forward and left as it is.
void OpenGalleryPage(const QString &path);

// The gallery's counts: the number a count field's text begins with.
double GalleryCount(const QString &text);
// What leaving a count field leaves in it: a count below 1 becomes "1"; any other text stays.
QString SettleGalleryCount(const QString &text);
// The arrows of a count field: one up, at most `max`; one down, at least 1.
QString StepGalleryCountUp(const QString &text, int max);
QString StepGalleryCountDown(const QString &text);
} // namespace orv
