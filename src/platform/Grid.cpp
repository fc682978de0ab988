/*
 * A table whose fixed rows and columns act as its headers: they are painted in button colours, are
 * never selectable, and cannot become current through keys, clicks or drags. After every size
 * change, every cell gets an item with the right flags and any column alignment. While a
 * structural change runs, m_settling silences Qt's current-cell signals. SettleCurrent then picks
 * a current cell and reports it through OnCurrentCellChanged, which emits RowColChange only when
 * the cell differs from the last one reported. Sizes can be given in twips and are converted with
 * the logical DPI.
 */
#include "platform/Grid.h"

#include "platform/DialogKit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace orv {
namespace {

// A twip is 1/1440 inch: at 96 logical dpi, 1440 twips make 96 pixels and 720 twips make 48.
constexpr double TwipsPerInch = 1440.0;

// Draws the fixed cells in the colours of a header. A cell that holds a picture and no text
// shows the picture where its alignment says, anywhere in the cell (the style would keep it at
// the left edge, beside the text it leaves room for).
class GridDelegate : public QStyledItemDelegate
{
public:
    // The delegate is a child of the grid, so the grid outlives it and m_grid stays valid.
    explicit GridDelegate(Grid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // A cell with text, or one without a picture, is drawn by the style unchanged; only
        // picture-only cells take the path below.
        if (!opt.text.isEmpty() || !(opt.features & QStyleOptionViewItem::HasDecoration)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The pixmap mode follows the cell state, so pictures in disabled or selected cells look
        // the way the style would draw them.
        const QIcon::Mode mode = !(opt.state & QStyle::State_Enabled) ? QIcon::Disabled
            : (opt.state & QStyle::State_Selected)                    ? QIcon::Selected
                                                                      : QIcon::Normal;
        const QPixmap picture = opt.icon.pixmap(opt.decorationSize, painter->device()->devicePixelRatio(), mode);
        // With the picture removed, the style paints the background, selection and focus without
        // keeping a slot for it. The picture is then drawn on top, placed inside the whole cell
        // rectangle.
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        opt.icon = QIcon();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->drawPixmap(QStyle::alignedRect(opt.direction, opt.decorationAlignment, opt.decorationSize, opt.rect), picture);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Pictures follow the text alignment, so SetColAlignment also places the pictures of
        // picture-only cells.
        option->decorationAlignment = option->displayAlignment;
        if (m_grid->IsFixed(index.row(), index.column())) {
            option->backgroundBrush = option->palette.button();
            option->palette.setBrush(QPalette::Text, option->palette.buttonText());
        }
    }

private:
    Grid *m_grid;
};

// The key's character as the form takes it over, or "" for a key that types nothing.
QString TypedText(const QKeyEvent *event)
{
    // Backspace and Enter produce control characters that the printable check below would reject,
    // so they are mapped to "\b" and "\r" first.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return QString();
    // A single non-printable character, such as Tab, Escape or a Ctrl combination, makes the key
    // count as typing nothing, so the view handles it.
    for (const QChar ch : text) {
        if (!ch.isPrint())
            return QString();
    }
    return text;
}

} // namespace

Grid::Grid(QWidget *parent)
    : QTableWidget(parent)
{
    setItemDelegate(new GridDelegate(this));
    // The built-in headers are hidden because the fixed rows and columns take their place.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Nothing is edited in place; typed keys leave the grid through KeyPressed.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // With this off, Tab moves the focus to the next control instead of the next cell.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { OnCurrentCellChanged(row, col); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { emit Clicked(); });
}

// Negative counts are read as 0. The grid only grows here, so that at least one row and one column
// are not fixed: SetFixed(1, 1) on an empty grid makes it 2 × 2.
void Grid::SetFixed(int rows, int cols)
{
    const int wantRow = currentRow();
    const int wantCol = currentColumn();
    m_fixedRows = std::max(rows, 0);
    m_fixedCols = std::max(cols, 0);
    // m_settling stops OnCurrentCellChanged from reporting the moves Qt makes while resizing;
    // SettleCurrent reports once at the end.
    m_settling = true;
    if (rowCount() < m_fixedRows + 1)
        setRowCount(m_fixedRows + 1);
    if (columnCount() < m_fixedCols + 1)
        setColumnCount(m_fixedCols + 1);
    m_settling = false;
    FillCells();
    SettleCurrent(wantRow, wantCol);
}

bool Grid::SetRows(int rows)
{
    // With one fixed row, SetRows(1) is refused because it would leave no row that is not fixed,
    // while SetRows(2) works.
    if (rows < m_fixedRows + 1)
        return false;
    const int wantRow = currentRow();
    const int wantCol = currentColumn();
    m_settling = true;
    setRowCount(rows);
    m_settling = false;
    FillCells();
    SettleCurrent(wantRow, wantCol);
    return true;
}

bool Grid::SetCols(int cols)
{
    if (cols < m_fixedCols + 1)
        return false;
    const int wantRow = currentRow();
    const int wantCol = currentColumn();
    m_settling = true;
    setColumnCount(cols);
    m_settling = false;
    FillCells();
    SettleCurrent(wantRow, wantCol);
    return true;
}

int Grid::AddRow(int at)
{
    // -1 appends. Inserting among the fixed rows, or past the end, returns -1.
    if (at == -1)
        at = rowCount();
    if (at < m_fixedRows || at > rowCount())
        return -1;
    const int wantRow = currentRow();
    const int wantCol = currentColumn();
    m_settling = true;
    insertRow(at);
    m_settling = false;
    FillCells();
    SettleCurrent(wantRow, wantCol);
    return at;
}

bool Grid::RemoveRow(int row)
{
    // Fixed rows cannot be removed, and neither can the last row that is not fixed: with one fixed
    // row and two rows, rowCount() - 1 = 1 <= 1, so the call fails.
    if (row < m_fixedRows || row >= rowCount() || rowCount() - 1 <= m_fixedRows)
        return false;
    const int wantRow = currentRow();
    const int wantCol = currentColumn();
    m_settling = true;
    removeRow(row);
    m_settling = false;
    // FillCells is not needed here because removing a row adds no cells.
    SettleCurrent(wantRow, wantCol);
    return true;
}

bool Grid::SetCurrent(int row, int col)
{
    if (!Contains(row, col))
        return false;
    setCurrentCell(row, col);
    return true;
}

QString Grid::Text(int row, int col) const
{
    const QTableWidgetItem *cell = Contains(row, col) ? item(row, col) : nullptr;
    return cell ? cell->text() : QString();
}

void Grid::SetText(int row, int col, const QString &text)
{
    if (Contains(row, col))
        EnsureItem(row, col)->setText(text);
}

void Grid::SetPicture(int row, int col, const QPixmap &picture)
{
    if (!Contains(row, col))
        return;
    // A null picture clears the decoration, so the delegate goes back to the style's ordinary
    // drawing.
    EnsureItem(row, col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

void Grid::SetPicture(int row, int col, const QIcon &picture)
{
    if (!Contains(row, col))
        return;
    EnsureItem(row, col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

QPixmap Grid::Picture(int row, int col) const
{
    const QTableWidgetItem *cell = Contains(row, col) ? item(row, col) : nullptr;
    if (!cell)
        return QPixmap();
    const QVariant picture = cell->data(Qt::DecorationRole);
    if (picture.typeId() == QMetaType::QPixmap)
        return picture.value<QPixmap>();
    // An icon has no size of its own, so it is rendered at the view's iconSize, or at the style's
    // small-icon size when iconSize is invalid.
    if (picture.typeId() == QMetaType::QIcon) {
        QSize size = iconSize();
        if (!size.isValid()) {
            const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
            size = QSize(side, side);
        }
        return picture.value<QIcon>().pixmap(size);
    }
    return QPixmap();
}

void Grid::SetColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0)
        return;
    // The alignment is remembered even for columns that do not exist yet, and EnsureItem applies
    // it to cells made later, for example by SetCols.
    m_colAlignment.insert(col, alignment);
    if (col >= columnCount())
        return;
    for (int row = 0; row < rowCount(); ++row)
        EnsureItem(row, col)->setTextAlignment(alignment);
}

void Grid::SetRowHeightTwips(int row, int twips)
{
    if (row >= 0 && row < rowCount())
        setRowHeight(row, TwipsToPixelsY(twips));
}

void Grid::SetColWidthTwips(int col, int twips)
{
    SetColWidth(col, TwipsToPixelsX(twips));
}

void Grid::SetColWidth(int col, int pixels)
{
    if (col >= 0 && col < columnCount())
        setColumnWidth(col, std::max(pixels, 0));
}

int Grid::WidthTwips() const
{
    return PixelsToTwipsX(width());
}

int Grid::HeightTwips() const
{
    return PixelsToTwipsY(height());
}

int Grid::TwipsToPixelsX(int twips) const
{
    // The result is rounded. At 96 dpi, 100 twips gives 6.67, rounded to 7 pixels, and 7 pixels
    // give back 105 twips, so a round trip can drift.
    return qRound(twips * logicalDpiX() / TwipsPerInch);
}

int Grid::TwipsToPixelsY(int twips) const
{
    return qRound(twips * logicalDpiY() / TwipsPerInch);
}

int Grid::PixelsToTwipsX(int pixels) const
{
    return qRound(pixels * TwipsPerInch / logicalDpiX());
}

int Grid::PixelsToTwipsY(int pixels) const
{
    return qRound(pixels * TwipsPerInch / logicalDpiY());
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    const QString typed = TypedText(event);
    // Keys that type nothing, such as arrows and Page Down, go to the view for navigation.
    if (typed.isEmpty()) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // Consumed here, so that the view neither searches for the typed text (which would move the
    // current cell) nor passes Enter on to the window's default button.
    event->accept();
    emit KeyPressed(event->key(), typed);
}

void Grid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    if (FocusMovesToAnotherControl(event->reason()))
        emit LostFocus();
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on a fixed cell takes the focus but leaves the current cell and the selection alone.
    // m_fixedPress marks the press for the move and release handlers.
    if (!IsFixed(index)) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    m_fixedPress = true;
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    // A drag must not carry the current cell into the fixed cells.
    if (m_fixedPress || IsFixed(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_fixedPress) {
        QTableWidget::mouseReleaseEvent(event);
        return;
    }
    m_fixedPress = false;
    event->accept();
    // The view's own release is skipped here, so it emits no clicked signal; Clicked is emitted
    // here instead, and only when the release also lands on a fixed cell.
    if (IsFixed(indexAt(event->position().toPoint())))
        emit Clicked();
}

void Grid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The fixed rows and columns carry the numbers the user finds the cells by: whenever the
    // cell fits in view beside them, the grid goes back to its start instead of leaving them
    // scrolled out from an earlier move.
    // A cell already in view is left where it is, so a clicked cell never moves under the
    // pointer.
    const QRect area = viewport()->rect();
    // Only EnsureVisible requests for a cell outside the viewport are adjusted.
    if (index.isValid() && hint == EnsureVisible && !area.contains(visualRect(index))) {
        if (m_fixedCols > 0) {
            int right = 0;
            // Adds up the visible column widths up to and including the target. For widths 40, 60
            // and 80 and a viewport 200 wide, right = 180 fits, so the scroll goes back to the
            // start and the fixed columns show again.
            for (int c = 0; c <= index.column(); ++c)
                right += isColumnHidden(c) ? 0 : columnWidth(c);
            if (right <= area.width())
                horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        }
        if (m_fixedRows > 0) {
            int bottom = 0;
            for (int r = 0; r <= index.row(); ++r)
                bottom += isRowHidden(r) ? 0 : rowHeight(r);
            if (bottom <= area.height())
                verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        }
    }
    QTableWidget::scrollTo(index, hint);
}

QModelIndex Grid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || !IsFixed(target))
        return target;
    // Keys stay among the cells that are not fixed; from a fixed cell made current by code they
    // lead into them.
    const int row = std::max(target.row(), m_fixedRows);
    const int col = std::max(target.column(), m_fixedCols);
    // When the target cell does not exist, the current cell stays where it is.
    if (!Contains(row, col))
        return currentIndex();
    return model()->index(row, col);
}

bool Grid::Contains(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

bool Grid::IsFixed(const QModelIndex &index) const
{
    return index.isValid() && IsFixed(index.row(), index.column());
}

QTableWidgetItem *Grid::EnsureItem(int row, int col)
{
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        const auto alignment = m_colAlignment.constFind(col);
        if (alignment != m_colAlignment.constEnd())
            cell->setTextAlignment(*alignment);
        setItem(row, col, cell);
    }
    // The flags are checked on every call, so cells that stop or start being fixed after SetFixed
    // lose or regain selectability through FillCells.
    const Qt::ItemFlags flags = IsFixed(row, col) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (cell->flags() != flags)
        cell->setFlags(flags);
    return cell;
}

void Grid::FillCells()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = 0; col < columnCount(); ++col)
            EnsureItem(row, col);
    }
}

void Grid::SettleCurrent(int wantRow, int wantCol)
{
    // An empty grid clears the reported cell, so the first cell it gets later is reported again.
    if (rowCount() == 0 || columnCount() == 0) {
        m_reportedRow = -1;
        m_reportedCol = -1;
        return;
    }
    if (currentRow() < 0 || currentColumn() < 0) {
        // When Qt left no current cell, the wanted cell is used, or else the first cell past the
        // fixed ones, clamped into range.
        int row = wantRow < 0 ? m_fixedRows : wantRow;
        int col = wantCol < 0 ? m_fixedCols : wantCol;
        row = std::clamp(row, 0, rowCount() - 1);
        col = std::clamp(col, 0, columnCount() - 1);
        m_settling = true;
        setCurrentCell(row, col);
        m_settling = false;
    }
    // The report is made even when Qt moved the current cell silently during the settled change,
    // for example when insertRow above it shifted its row.
    OnCurrentCellChanged(currentRow(), currentColumn());
}

void Grid::OnCurrentCellChanged(int row, int col)
{
    if (m_settling || row < 0 || col < 0)
        return;
    // The same cell is never reported twice in a row.
    if (row == m_reportedRow && col == m_reportedCol)
        return;
    m_reportedRow = row;
    m_reportedCol = col;
    emit RowColChange(row, col);
}

} // namespace orv
