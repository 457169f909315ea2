#include "ui/fixed_cells.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

namespace {
// How near to a column border (in pixels) a press starts resizing it.
constexpr int kBorderReach = 2;

// Wheel events are left out because eventFilter forwards them to the grid, whereas mouse events on
// the fixed cells are swallowed.
bool isMouseEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}
} // namespace

// The grid is the parent, so this object goes when the grid does. With no fixed rows or columns no
// overlay is made, and only the column dragging remains.
FixedCells::FixedCells(QTableView* grid, int rows, int columns, ColumnSizing sizing)
    : QObject(grid), m_grid(grid), m_rows(rows), m_columns(columns), m_sizing(sizing) {
    if (m_rows > 0 || m_columns > 0) {
        // Item scrolling would park a row or column under the fixed cells.
        m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    if (m_rows > 0)
        m_top = makeOverlay();
    if (m_columns > 0)
        m_left = makeOverlay();
    // The top strip scrolls sideways and the left strip up and down, so neither can hold the cells
    // where they cross; a third view that never scrolls covers them.
    if (m_rows > 0 && m_columns > 0)
        m_corner = makeOverlay();

    const auto resync = [this] {
        syncSections();
        place();
    };
    for (QHeaderView* header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, resync);
        connect(header, &QHeaderView::sectionCountChanged, this, resync);
    }
    for (QScrollBar* bar : {m_grid->horizontalScrollBar(), m_grid->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &FixedCells::syncScroll);
        connect(bar, &QScrollBar::rangeChanged, this, &FixedCells::syncScroll);
    }
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is down, and the resize cursor would not
    // appear on hovering over a border.
    m_grid->viewport()->setMouseTracking(true);
    // The grid may already have its model and sizes, for which no signal will come.
    resync();
}

QTableView* FixedCells::makeOverlay() {
    auto* view = new QTableView(m_grid->viewport());
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAutoScroll(false);
    view->viewport()->installEventFilter(this);
    view->viewport()->setMouseTracking(true);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FixedCells::syncScroll);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &FixedCells::syncScroll);
    view->show();
    return view;
}

// The overlays show the grid's model in the grid's column widths and row heights.
void FixedCells::syncSections() {
    QAbstractItemModel* model = m_grid->model();
    if (m_grid->selectionModel() != m_selectionModel) {
        m_selectionModel = m_grid->selectionModel();
        if (m_selectionModel)
            connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &FixedCells::keepClear);
    }
    const QHeaderView* columns = m_grid->horizontalHeader();
    const QHeaderView* rows = m_grid->verticalHeader();
    for (QTableView* view : {m_top, m_left, m_corner}) {
        if (!view)
            continue;
        if (view->model() != model)
            view->setModel(model);
        if (!model)
            continue;
        view->setItemDelegate(m_grid->itemDelegate());
        // The standard fixed look: the grid's button face under every cell
        // that has no background of its own, with the grid's text colours.
        QPalette look = m_grid->palette();
        look.setBrush(QPalette::Base, look.button());
        view->setPalette(look);
        view->setFont(m_grid->font()); // a style sheet of its own stops inheriting it
        view->setShowGrid(m_grid->showGrid());
        view->setGridStyle(m_grid->gridStyle());
        view->setWordWrap(m_grid->wordWrap());
        view->horizontalHeader()->setMinimumSectionSize(columns->minimumSectionSize());
        view->verticalHeader()->setMinimumSectionSize(rows->minimumSectionSize());
        view->verticalHeader()->setDefaultSectionSize(rows->defaultSectionSize());
        for (int column = 0; column < model->columnCount(); ++column) {
            view->setColumnHidden(column, m_grid->isColumnHidden(column));
            view->setColumnWidth(column, columns->sectionSize(column));
        }
        // Only the label column runs the grid's length; the heading views
        // show their fixed rows alone.
        const int shownRows = view == m_left ? model->rowCount() : qMin(m_rows, model->rowCount());
        for (int row = 0; row < shownRows; ++row)
            if (rows->sectionSize(row) != rows->defaultSectionSize())
                view->setRowHeight(row, rows->sectionSize(row));
    }
}

// Adds up the heights in use: two fixed rows of 20 pixels give 40. If the model has just one row
// the result is 20, and without a model it is 0.
int FixedCells::fixedHeight() const {
    int height = 0;
    const int count = m_grid->model() ? qMin(m_rows, m_grid->model()->rowCount()) : 0;
    for (int row = 0; row < count; ++row)
        height += m_grid->rowHeight(row);
    return height;
}

int FixedCells::fixedWidth() const {
    int width = 0;
    const int count = m_grid->model() ? qMin(m_columns, m_grid->model()->columnCount()) : 0;
    for (int column = 0; column < count; ++column)
        width += m_grid->columnWidth(column);
    return width;
}

void FixedCells::place() {
    const int height = fixedHeight();
    const int width = fixedWidth();
    // Only the corner is sized here, as its size does not depend on scrolling; syncScroll sizes
    // the two strips.
    if (m_corner) {
        m_corner->resize(width, height);
        m_corner->raise();
    }
    syncScroll();
}

// The heading row follows the figures sideways, the label column up and
// down, each no longer than the cells it shows, so the grid's own colour
// shows past them. The viewport's scroll also carries its children along,
// so the overlays are put back at its edges each time.
void FixedCells::syncScroll() {
    const QSize area = m_grid->viewport()->size();
    if (m_top) {
        const int scrolled = m_grid->horizontalScrollBar()->value();
        // The strip ends with the last cell or the viewport, whichever comes first. In a viewport
        // 400 wide, columns totalling 240 give a strip of 240; columns totalling 900, scrolled by
        // 300, leave 600, which is cut to 400.
        const int cellsEnd = m_grid->horizontalHeader()->length() - scrolled;
        m_top->setGeometry(0, 0, qMin(area.width(), cellsEnd), fixedHeight());
        // Set after the geometry, because the range that limits this value depends on the strip's
        // size.
        m_top->horizontalScrollBar()->setValue(scrolled);
    }
    if (m_left) {
        const int scrolled = m_grid->verticalScrollBar()->value();
        const int cellsEnd = m_grid->verticalHeader()->length() - scrolled;
        m_left->setGeometry(0, 0, fixedWidth(), qMin(area.height(), cellsEnd));
        m_left->verticalScrollBar()->setValue(scrolled);
    }
    if (m_corner)
        m_corner->move(0, 0);
}

// A current cell the keys moved under the fixed cells is scrolled out from under them.
void FixedCells::keepClear(const QModelIndex& current) {
    if (!current.isValid())
        return;
    const QRect cell = m_grid->visualRect(current);
    // A cell in a fixed row is shown by the overlay and needs no scrolling. For others, with 40
    // pixels of fixed rows and a cell top at 15, the bar goes back by 25 and the cell lands at 40.
    // This relies on per-pixel scrolling, where bar units are pixels.
    if (current.row() >= m_rows && cell.top() < fixedHeight()) {
        QScrollBar* bar = m_grid->verticalScrollBar();
        bar->setValue(bar->value() - (fixedHeight() - cell.top()));
    }
    if (current.column() >= m_columns && cell.left() < fixedWidth()) {
        QScrollBar* bar = m_grid->horizontalScrollBar();
        bar->setValue(bar->value() - (fixedWidth() - cell.left()));
    }
}

QTableView* FixedCells::viewOf(const QObject* viewport) const {
    if (viewport == m_grid->viewport())
        return m_grid;
    for (QTableView* view : {m_top, m_left, m_corner})
        if (view && viewport == view->viewport())
            return view;
    return nullptr;
}

bool FixedCells::sizes(const QObject* viewport) const {
    switch (m_sizing) {
    case ColumnSizing::None:
        return false;
    case ColumnSizing::InFixedRows:
        return (m_top && viewport == m_top->viewport()) ||
               (m_corner && viewport == m_corner->viewport());
    case ColumnSizing::Anywhere:
        return true;
    }
    return false;
}

// The column whose right border lies within reach of x, or -1.
int FixedCells::borderAt(const QTableView* view, int x) const {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return -1;
    // Searched from the right, so the later column wins when two borders are in reach: with
    // borders at 100 and 103, a press at 101 takes the column ending at 103.
    for (int column = model->columnCount() - 1; column >= 0; --column) {
        if (view->isColumnHidden(column) || view->columnWidth(column) == 0)
            continue;
        const int right = view->columnViewportPosition(column) + view->columnWidth(column);
        if (qAbs(x - right) <= kBorderReach)
            return column;
    }
    return -1;
}

// A press on a border starts a resize that follows the mouse until release.
bool FixedCells::handleSizing(QTableView* view, QEvent* event) {
    // The cast holds only for mouse events; eventFilter checks isMouseEvent before calling.
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* viewport = view->viewport();
    const int x = qRound(mouse->position().x());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // -1 stands for no drag in progress, which is also what a press away from the borders
        // leaves here.
        m_dragColumn = borderAt(view, x);
        if (m_dragColumn < 0)
            return false;
        // Global coordinates keep the distance right whichever viewport reports the later moves.
        m_dragStartX = qRound(mouse->globalPosition().x());
        m_dragStartWidth = m_grid->columnWidth(m_dragColumn);
        return true;
    case QEvent::MouseMove:
        if (m_dragColumn >= 0) {
            const int moved = qRound(mouse->globalPosition().x()) - m_dragStartX;
            // Worked out from the starting width, so rounding does not add up over many moves.
            // From a width of 80, moving 30 pixels left gives 50 and moving 100 left stops at 0.
            // The grid's sectionResized signal then brings the overlays along.
            m_grid->setColumnWidth(m_dragColumn, qMax(0, m_dragStartWidth + moved));
            return true;
        }
        if (borderAt(view, x) >= 0)
            viewport->setCursor(Qt::SplitHCursor);
        else
            viewport->unsetCursor();
        // Hovering only changes the cursor; the move itself is not consumed here.
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dragColumn < 0)
            return false;
        m_dragColumn = -1;
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click arrives as this event. Consuming it on a border keeps
        // it from acting on the cell beside it, for example by opening an editor.
        return borderAt(view, x) >= 0;
    default:
        return false;
    }
}

bool FixedCells::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Destroy) // sent while the views die: some are gone already
        return false;
    if (watched == m_grid) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::LayoutRequest)
            place();
        else if (event->type() == QEvent::PaletteChange)
            syncSections();
        return false;
    }
    QTableView* view = viewOf(watched);
    if (!view)
        return false;
    if (event->type() == QEvent::Resize && view == m_grid) {
        place();
        return false;
    }
    if (isMouseEvent(event->type()) && sizes(watched) && handleSizing(view, event))
        return true;
    if (view == m_grid)
        return false;
    // Fixed cells take no clicks; the wheel scrolls the grid beneath them.
    if (isMouseEvent(event->type()))
        return true;
    if (event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(m_grid->viewport(), event);
        return true;
    }
    return false;
}
