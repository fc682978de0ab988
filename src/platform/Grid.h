#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QTableWidget>

namespace orv {

// A grid of text cells for the wizards that show a table to fill in cell by cell. Its first
// rows and columns may be fixed: read-only cells in the look of a header that carry numbers or
// titles, written by code. The headers of the table view itself stay hidden, because the fixed
// cells take their place and, unlike headers, can become the current cell.
//
// No cell is edited in place. A character typed while the grid has the focus is reported through
// KeyPressed and consumed, so that the form can take the typing over (into a text box of its
// own); the arrows, Home, End and the page keys move the current cell as usual, and Tab leaves
// the grid.
//
// Code can make any cell current. The user's clicks, drags and keys stay among the cells that are
// not fixed: a click on a fixed cell only takes the focus and reports Clicked.
//
// The grid always has a current cell while it has cells: growing from none makes the first cell
// below and right of the fixed ones current (or the last fixed cell, when there is no other), and
// shrinking moves the current cell to the nearest cell that stays. RowColChange is raised once
// for every change of the current cell, whether the user or code made it.
//
// Sizes in twips (1440 to the inch) are converted with the grid's logical DPI: the horizontal
// one for widths, the vertical one for heights, rounded to whole pixels.
class Grid : public QTableWidget
{
    Q_OBJECT

public:
    explicit Grid(QWidget *parent = nullptr);

    // Brings a cell into view; the fixed rows and columns come back with it whenever it fits
    // beside them.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // The number of fixed rows and columns at the top and the left. The grid grows so that at
    // least one row and one column lie below and right of them.
    void SetFixed(int rows, int cols);
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }

    // The counts, fixed cells included. Cells that stay keep their texts and pictures; new cells
    // are empty. A count that would leave no row (column) beside the fixed ones is refused
    // (false, nothing changes).
    bool SetRows(int rows);
    bool SetCols(int cols);
    int Rows() const { return rowCount(); }
    int Cols() const { return columnCount(); }

    // Inserts an empty row before `at` (at the end when `at` is -1 or the row count); a fixed
    // row cannot be pushed down. Returns the new row's index, or -1 when refused.
    int AddRow(int at = -1);
    // Removes a row. Refused (false) for a fixed row, a row that does not exist, and the last row
    // below the fixed ones.
    bool RemoveRow(int row);

    // The current cell (-1 while the grid has no cells). Any cell can become current, fixed
    // ones included; SetCurrent refuses (false) a cell outside the grid.
    int Row() const { return currentRow(); }
    int Col() const { return currentColumn(); }
    bool SetCurrent(int row, int col);
    bool IsFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Texts and pictures of any cell, fixed ones included; outside the grid nothing is set and
    // nothing is read. A null picture removes the cell's picture. A pixmap is drawn at its own
    // size, an icon at the grid's icon size; the picture is aligned as the cell's text is.
    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString &text);
    void SetPicture(int row, int col, const QPixmap &picture);
    void SetPicture(int row, int col, const QIcon &picture);
    QPixmap Picture(int row, int col) const;
    // The alignment of the texts and pictures of one column, fixed cells included.
    void SetColAlignment(int col, Qt::Alignment alignment);

    // Sizes. A pixel width is the width of the column on screen.
    void SetRowHeightTwips(int row, int twips);
    void SetColWidthTwips(int col, int twips);
    void SetColWidth(int col, int pixels);
    // The grid's own outer size, for columns and rows set as a share of it.
    int WidthTwips() const;
    int HeightTwips() const;

    int TwipsToPixelsX(int twips) const;
    int TwipsToPixelsY(int twips) const;
    int PixelsToTwipsX(int pixels) const;
    int PixelsToTwipsY(int pixels) const;

signals:
    // The current cell has changed, by the user or by code.
    void RowColChange(int row, int col);
    // The grid was clicked with the mouse, on any cell (after RowColChange when the click moved
    // the current cell); Row() and Col() tell the current cell.
    void Clicked();
    // The focus went to another control of the same window (not when the window itself loses
    // the focus, nor for a popup menu).
    void LostFocus();
    // A key that types a character was pressed while the grid had the focus: a printable
    // character (text holds it), Backspace (text "\b") or Enter (text "\r", also from the
    // keypad). The grid does nothing else with it.
    void KeyPressed(int key, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    bool Contains(int row, int col) const;
    bool IsFixed(const QModelIndex &index) const;
    QTableWidgetItem *EnsureItem(int row, int col);
    // Gives every cell an item with the flags and alignment of its place.
    void FillCells();
    // Makes sure a cell is current while there are cells (the nearest to the one wanted, when
    // the current cell went away), and raises RowColChange once when the current cell differs
    // from the last one reported.
    void SettleCurrent(int wantRow, int wantCol);
    void OnCurrentCellChanged(int row, int col);

    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_reportedRow = -1;
    int m_reportedCol = -1;
    // Set while the counts change, when the table view moves the current cell on its own.
    bool m_settling = false;
    // A mouse button went down on a fixed cell.
    bool m_fixedPress = false;
    QHash<int, Qt::Alignment> m_colAlignment;
};

} // namespace orv
