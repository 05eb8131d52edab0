/*
 * Draws and runs a grid whose cells lie in one vector, row after row, cell (r, c) at r * cols_ +
 * c, with the sizes, alignments, merge flags and pictures in vectors of their own kept to the same
 * shape. The View base takes Qt's events and passes them on to the grid: keys and clicks become
 * userMoveTo, which sets the current cell, scrolls it into view and then raises the change events.
 * Drawing, hit testing and scrolling share visibleRows and visibleCols, which start from topRow_
 * and leftCol_. Rows may be owed to a filler that runs when they are first needed, so code that
 * moves cells about fills them first. Big cell blocks are handed from one grid to the next through
 * a shared store.
 */
#include "platform/forms/FlexGrid.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/forms/Controls.h"

namespace platform::forms {

namespace flexgrid_detail {

constexpr int kDefaultColWidth = 960;   // twips
// Rows without a height of their own are stored as -1 and read as this height by RowHeight and
// rowHeightPx.
constexpr int kDefaultRowHeight = 240;  // twips

View::View(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and movedAt would miss
    // the plain hovering.
    viewport()->setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The painter works on the viewport, so the coordinates are those of visibleRows and visibleCols,
// with (0, 0) inside the frame.
void View::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    paintCells(p, e->rect());
}

// A new size changes how many rows and columns fit, and with them the furthest scroll position and
// the bars' ranges.
void View::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    layoutChanged();
}

// The current cell's mark follows the focus: the cells are drawn on the viewport, which the scroll
// area's own repaint on a focus change leaves as it was.
void View::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void View::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// A key that navigate does not take is ignored, so that Qt offers it to the parent widget;
// accepting it here would keep it from the form.
void View::keyPressEvent(QKeyEvent* e) {
    if (navigate(e))
        e->accept();
    else
        e->ignore();
}

void View::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressedAt(e->position().toPoint());
}

// Qt sends this event in place of the second press of a double click, so the cell is chosen here
// as a press would choose it.
void View::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressedAt(e->position().toPoint());
}

void View::mouseMoveEvent(QMouseEvent* e) { movedAt(e); }

// The pixel offsets are of no use: the bars count rows and columns, and scrolledByBars reads their
// values.
void View::scrollContentsBy(int, int) { scrolledByBars(); }

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

// Dots are dropped as thousands separators and the comma is read as the decimal sign: "1.234,5"
// becomes "1234.5" and passes, "1,2,3" becomes "1.2.3" and fails. Dots are dropped wherever they
// stand, so this only answers whether a text looks like a number, which is all that qtAlignment
// asks of it. An empty text is no number.
bool isNumber(const QString& t) {
    bool ok = false;
    QString s = t.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.toDouble(&ok);
    return ok && !s.isEmpty();
}

// The most fonts of figures a grid keeps found (a few screenfuls of cells).
constexpr qsizetype kFuentesGuardadas = 2048;

// The margins a cell keeps around its text, in pixels.
constexpr QMargins kMargenTexto(2, 0, 3, 1);

// General alignment centres headings, puts numbers at the right and other texts at the left. The
// other values count down the three vertical places within each horizontal one: 7 gives h[2] and
// v[1], right and centred vertically. A value outside 0 to 8 is drawn as left and centred.
Qt::Alignment qtAlignment(int a, const QString& text, bool fixed) {
    if (a == flexAlignGeneral)
        return fixed ? Qt::AlignCenter : (isNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (a < 0 || a > 8) a = flexAlignLeftCenter;
    return h[a / 3] | v[a % 3];
}

}  // namespace flexgrid_detail

using flexgrid_detail::kDefaultColWidth;
using flexgrid_detail::kDefaultRowHeight;
using flexgrid_detail::kFuentesGuardadas;

FlexGrid::FlexGrid(QWidget* parent) : Control<flexgrid_detail::View>(parent) {
    setTakesEnter(true);
    setRows(2);
    setCols(2);
}

// The cells go to the shared store, so the next large grid can take over their memory instead of
// allocating it.
FlexGrid::~FlexGrid() { guardarBloque(std::move(cells_)); }

// --- the blocks of cells ---

namespace flexgrid_detail {
// A block smaller than this is quick to make again; of the others the largest are kept, a few and not
// more memory than a window of some tens of thousands of rows holds.
constexpr size_t kBloqueMinimo = 256 * 1024;          // bytes
// Measured by capacity times the size of a cell; what the cells' texts hold is not counted, and
// guardarBloque has emptied them by then.
constexpr size_t kGuardadoMaximo = 48 * 1024 * 1024;  // bytes, all blocks kept together
constexpr size_t kBloquesGuardados = 4;
}  // namespace flexgrid_detail

namespace {
// One store for all grids of the program, made at first use. It has no lock, so grids must be
// made, resized and destroyed on one thread, as Qt demands of widgets anyway.
template <class Cell>
std::vector<std::vector<Cell>>& bloquesLibres() {
    static std::vector<std::vector<Cell>> libres;
    return libres;
}
}  // namespace

// Returns an empty vector with room for at least n cells. The tightest kept block that is large
// enough is taken: with 5000, 20000 and 8000 kept and 6000 asked, the one of 8000 goes and the
// 20000 stays for a larger grid. Callers still have to resize it or insert into it.
std::vector<FlexGrid::Cell> FlexGrid::bloqueDeCeldas(size_t n) {
    auto& libres = bloquesLibres<Cell>();
    auto mejor = libres.end();
    for (auto it = libres.begin(); it != libres.end(); ++it)
        if (it->capacity() >= n && (mejor == libres.end() || it->capacity() < mejor->capacity())) mejor = it;
    std::vector<Cell> bloque;
    if (mejor != libres.end()) {
        bloque = std::move(*mejor);
        // The block was moved out just before, so erasing its entry frees no cells.
        libres.erase(mejor);
    } else {
        bloque.reserve(n);
    }
    return bloque;
}

void FlexGrid::guardarBloque(std::vector<Cell>&& bloque) {
    using namespace flexgrid_detail;
    // The move leaves the caller's vector empty; callers then give cells_ a new block or are being
    // destroyed. A block below the minimum is freed as b goes out of scope.
    std::vector<Cell> b = std::move(bloque);
    if (b.capacity() * sizeof(Cell) < kBloqueMinimo) return;
    // Clearing destroys the cells and their texts but keeps the capacity, so a reused block never
    // shows an earlier grid's contents.
    b.clear();
    auto& libres = bloquesLibres<Cell>();
    // One block is added per call, so one removal is enough to get back under the count, while the
    // memory limit may need several. A block that alone exceeds the memory limit is the largest,
    // so it goes first.
    libres.push_back(std::move(b));
    const auto bytes = [&libres] {
        size_t t = 0;
        for (const auto& l : libres) t += l.capacity() * sizeof(Cell);
        return t;
    };
    const auto menor = [](const auto& x, const auto& y) { return x.capacity() < y.capacity(); };
    // Past the count the smallest goes; past the memory, the largest.
    if (libres.size() > kBloquesGuardados)
        libres.erase(std::min_element(libres.begin(), libres.end(), menor));
    while (!libres.empty() && bytes() > kGuardadoMaximo)
        libres.erase(std::max_element(libres.begin(), libres.end(), menor));
}

// `n` counts cells, not rows. With 1000 cells held in a full block, a request for 1010 asks for a
// block of 1500. Moving to the new block invalidates every reference to a cell, so none may be
// held across a change of shape.
void FlexGrid::reservarCeldas(size_t n) {
    if (n <= cells_.capacity()) return;
    // Grown by half again at least, so rows added one by one are not copied each time.
    std::vector<Cell> bloque = bloqueDeCeldas(std::max(n, cells_.size() + cells_.size() / 2));
    bloque.insert(bloque.end(), std::make_move_iterator(cells_.begin()),
                  std::make_move_iterator(cells_.end()));
    guardarBloque(std::move(cells_));
    cells_ = std::move(bloque);
}

// --- shape ---

void FlexGrid::setRows(int n) { cambiarFilas(n, false); }

// Resizes all that is kept per row. rows_ must keep its old value until the owed rows have been
// counted off and soloFijas taken, since both look at the shape before the change. With `vacias`,
// the added rows are marked as emptied ones are.
void FlexGrid::cambiarFilas(int n, bool vacias) {
    if (n < 0) throw std::out_of_range("Invalid Row value");
    reservarCeldas(size_t(n) * size_t(cols_));
    const size_t antes = cells_.size();
    cells_.resize(size_t(n) * size_t(cols_));
    // An emptied cell differs from a new one only in that its number is read from its text.
    if (vacias)
        for (size_t i = antes; i < cells_.size(); ++i) cells_[i].porLeer = true;
    // pictures_ is either empty or exactly as long as cells_; setCellPictureAt and pictureAt rely
    // on that.
    if (!pictures_.empty()) pictures_.resize(cells_.size());
    if (porLlenarCuenta_)
        for (int r = n; r < rows_; ++r) porLlenarCuenta_ -= porLlenar_[size_t(r)];
    // Rows cut off while still owed were taken off the count just above, before their marks go;
    // added rows are owed nothing.
    if (!porLlenar_.empty()) porLlenar_.resize(size_t(n), 0);
    cambiada_.resize(size_t(n), 0);
    if (n != rows_) filaCambiada(-1);
    const bool soloFijas = rows_ <= fixedRows_;
    rows_ = n;
    rowHeight_.resize(size_t(n), -1);
    mergeRow_.resize(size_t(n), 0);
    if (fixedRows_ > n) fixedRows_ = n;
    // In a grid without rows the current row stays 0 although no such row exists, and the checked
    // cell accessors throw there.
    const int last = std::max(0, n - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    // A grid that held only its headings keeps its current cell there; once rows of data come, the
    // current cell goes to the first of them, as setFixedRows puts it (the focus lands on data).
    if (soloFijas && n > fixedRows_) {
        row_ = std::max(row_, fixedRows_);
        rowSel_ = std::max(rowSel_, fixedRows_);
    }
    if (topRow_ > fixedRows_) topRow_ = std::max(fixedRows_, std::min(topRow_, maxTopRow()));
    changed();
}

// Changing the column count changes the place of almost every cell: from 3 columns to 5, cell (2,
// 1) moves from index 7 to index 11. The cells are therefore moved one by one into a new block,
// and the pictures in the same way. Rows owed to the filler are filled first, while the old shape
// still holds.
void FlexGrid::setCols(int n) {
    if (n < 0) throw std::out_of_range("Invalid Col value");
    if (n != cols_) {
        llenarFilas();
        filaCambiada(-1);
        // Each row keeps the cells of the columns it keeps.
        std::vector<Cell> cells = bloqueDeCeldas(size_t(rows_) * size_t(n));
        // Cells of added columns are the default ones made here; those of dropped columns stay
        // behind in the old block.
        cells.resize(size_t(rows_) * size_t(n));
        const int kept = std::min(cols_, n);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < kept; ++c)
                cells[size_t(r) * size_t(n) + size_t(c)] =
                    std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
        guardarBloque(std::move(cells_));
        cells_ = std::move(cells);
        if (!pictures_.empty()) {
            std::vector<std::shared_ptr<const QPixmap>> pictures(cells_.size());
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < kept; ++c)
                    pictures[size_t(r) * size_t(n) + size_t(c)] =
                        std::move(pictures_[size_t(r) * size_t(cols_) + size_t(c)]);
            pictures_ = std::move(pictures);
        }
    }
    // Taken before cols_ changes: a grid that had only heading columns gets its current cell moved
    // to the first data column once there is one.
    const bool soloFijas = cols_ <= fixedCols_;
    cols_ = n;
    colWidth_.resize(size_t(n), kDefaultColWidth);
    colAlign_.resize(size_t(n), flexAlignGeneral);
    mergeCol_.resize(size_t(n), 0);
    textoEntero_.resize(size_t(n), 0);
    if (fixedCols_ > n) fixedCols_ = n;
    const int last = std::max(0, n - 1);
    col_ = std::min(col_, last);
    colSel_ = std::min(colSel_, last);
    if (soloFijas && n > fixedCols_) {
        col_ = std::max(col_, fixedCols_);
        colSel_ = std::max(colSel_, fixedCols_);
    }
    leftCol_ = std::max(fixedCols_, std::min(leftCol_, maxLeftCol()));
    changed();
}

// A count equal to Rows() is allowed and makes the whole grid headings; the current cell then
// stays where it is. Otherwise it is pushed below the headings: with row_ at 0, setFixedRows(1)
// moves it to row 1. topRow_ can never be less than the number of fixed rows.
void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > Rows()) throw std::out_of_range("Invalid Row value");
    fixedRows_ = n;
    if (n < Rows()) {
        row_ = std::max(row_, n);
        rowSel_ = std::max(rowSel_, n);
    }
    topRow_ = std::max(n, std::min(topRow_, maxTopRow()));
    changed();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > Cols()) throw std::out_of_range("Invalid Col value");
    fixedCols_ = n;
    if (n < Cols()) {
        col_ = std::max(col_, n);
        colSel_ = std::max(colSel_, n);
    }
    leftCol_ = std::max(n, std::min(leftCol_, maxLeftCol()));
    changed();
}

void FlexGrid::checkRow(int r) const {
    if (r < 0 || r >= Rows()) throw std::out_of_range("Invalid Row value");
}
void FlexGrid::checkCol(int c) const {
    if (c < 0 || c >= Cols()) throw std::out_of_range("Invalid Col value");
}

const FlexGrid::Cell& FlexGrid::cell(int r, int c) const {
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols()) throw std::out_of_range("Subscript out of range");
    return at(r, c);
}
// An owed row is filled before the reference is handed out; a value written first would be
// overwritten when the filler ran later. The reference lasts only until the grid's shape changes.
FlexGrid::Cell& FlexGrid::cell(int r, int c) {
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols()) throw std::out_of_range("Subscript out of range");
    if (porLlenarCuenta_ && porLlenar_[size_t(r)]) llenarBloque(r);
    return cells_[size_t(r) * size_t(cols_) + size_t(c)];
}

// --- rows filled when first looked at ---

namespace flexgrid_detail {
// The rows filled together: a screenful and more, so a scroll fills few blocks.
constexpr int kFilasPorBloque = 64;
}  // namespace flexgrid_detail

// Rows from `desde` up to but not including `hasta`, clipped to the grid, are owed to `llenar`,
// which is called later with such half-open runs. An empty range or an empty function changes
// nothing, and an earlier filler stays in place. What the filler captures must live as long as
// rows are owed.
void FlexGrid::setFilasPorLlenar(int desde, int hasta, LlenadorFilas llenar) {
    desde = std::max(desde, 0);
    hasta = std::min(hasta, rows_);
    if (desde >= hasta || !llenar) return;
    llenarFilas();  // rows still owed to another filler get theirs first
    porLlenar_.assign(size_t(rows_), 0);
    std::fill(porLlenar_.begin() + desde, porLlenar_.begin() + hasta, char(1));
    // The count equals the number of marks set in porLlenar_. Whatever clears a mark lowers it
    // too, so a zero lets every access skip the look at the marks.
    porLlenarCuenta_ = hasta - desde;
    llenador_ = std::move(llenar);
}

// Fills the first unbroken run of owed rows from r on and returns the row after it, or `hasta`
// when none is owed. With rows 3 to 9 owed, a call with (0, 64) runs the filler once as (3, 10)
// and returns 10. The marks are cleared before the filler runs, because its own writes go through
// cell() and would otherwise start the fill again.
int FlexGrid::llenarTramo(int r, int hasta) const {
    while (r < hasta && !porLlenar_[size_t(r)]) ++r;
    int fin = r;
    while (fin < hasta && porLlenar_[size_t(fin)]) {
        porLlenar_[size_t(fin)] = 0;
        ++fin;
    }
    if (fin == r) return fin;
    porLlenarCuenta_ -= fin - r;
    // The filler's writes are the rows as loaded, no change of them; the filler stays while it runs
    // (a filler that looks at a row of its run finds it filled already).
    const LlenadorFilas llenar = llenador_;
    // The former value is put back rather than false, so that a fill started inside another one
    // leaves the outer one still marked as filling.
    const bool antes = llenando_;
    llenando_ = true;
    llenar(r, fin);
    llenando_ = antes;
    return fin;
}

// Called when a row still owed is touched. The block starts at a multiple of kFilasPorBloque: row
// 130 gives 128, block 2.
void FlexGrid::llenarBloque(int r) const {
    using flexgrid_detail::kFilasPorBloque;
    const int desde = r - r % kFilasPorBloque;
    // Rows read one after the other (a rule going down the grid) take larger blocks as they go on.
    // Rows read one after the other (a rule going down the grid) take larger blocks as they go on,
    // and after a few blocks every row left is filled at once: the rule reads them all.
    const int bloque = desde / kFilasPorBloque;
    // After a fill of rows 0 to 63, row 64 opens the next block and doubles the size, filling 64
    // to 191; row 192 fills 192 to 447; row 448 would make the factor 8, so all that is left is
    // filled. A jump to any other block sets the factor back to 1.
    bloquesSeguidos_ = bloque == ultimoBloque_ + 1 ? bloquesSeguidos_ * 2 : 1;
    if (bloquesSeguidos_ > 4) {
        const_cast<FlexGrid*>(this)->llenarFilas();
        return;
    }
    const int hasta = std::min(rows_, desde + kFilasPorBloque * bloquesSeguidos_);
    ultimoBloque_ = (hasta - 1) / kFilasPorBloque;
    // The owed rows of a block may lie in several runs, with rows emptied or filled between them,
    // hence the loop.
    for (int f = desde; f < hasta && porLlenarCuenta_;) f = llenarTramo(f, hasta);
}

// Only the rows listed are reset, which is cheaper than clearing the whole vector. A listed row
// may have been cut off since, so its number is tested against the size.
void FlexGrid::olvidarFilasCambiadas() {
    for (int r : filasCambiadas_)
        if (size_t(r) < cambiada_.size()) cambiada_[size_t(r)] = 0;
    filasCambiadas_.clear();
}

// Afterwards no row is owed. Operations that reorder cells call this first, since the filler knows
// its rows by number.
void FlexGrid::llenarFilas() {
    for (int f = 0; f < rows_ && porLlenarCuenta_;) f = llenarTramo(f, rows_);
}

// --- current cell and selection ---

void FlexGrid::setRow(int r) {
    // Moving the current cell shrinks the selection to that cell, so a range is set by Row and Col
    // first and by RowSel and ColSel after them. RowColChange and SelChange come from userMoveTo,
    // not from here.
    checkRow(r);
    row_ = rowSel_ = r;
    colSel_ = col_;
    showCurrentCell();
    viewport()->update();
}
void FlexGrid::setCol(int c) {
    checkCol(c);
    col_ = colSel_ = c;
    rowSel_ = row_;
    showCurrentCell();
    viewport()->update();
}
// Sets the far end of the selection only; the current cell stays and nothing scrolls.
void FlexGrid::setRowSel(int r) {
    checkRow(r);
    rowSel_ = r;
    viewport()->update();
}
void FlexGrid::setColSel(int c) {
    checkCol(c);
    colSel_ = c;
    viewport()->update();
}

// --- cells ---

const QString& FlexGrid::textOf(const Cell& cl) const {
    // A number set without a text is written out at the first reading and kept, so rows nobody
    // looks at cost no formatting. With no writer set, the shortest form that reads back as the
    // same number is used, with a point: 1234.5 gives "1234.5".
    if (cl.porEscribir) {
        cl.text = escritor_ ? escritor_(cl.numero)
                            : QString::number(cl.numero, 'f', QLocale::FloatingPointShortest);
        cl.porEscribir = false;
    }
    return cl.text;
}

QString FlexGrid::Text() const { return textOf(cell(row_, col_)); }
void FlexGrid::setText(const QString& t) { setTextMatrix(row_, col_, t); }
QString FlexGrid::TextMatrix(int r, int c) const { return textOf(cell(r, c)); }
void FlexGrid::setTextMatrix(int r, int c, const QString& t) {
    // Comparing through textOf writes a pending text first. An equal text leaves the number and
    // the changed marks alone, but CeldaPorCodigo is still told that code wrote the cell.
    Cell& cl = cell(r, c);
    // The text the cell shows already: its number, if any, is still the one that text shows.
    if (textOf(cl) == t) {
        if (CeldaPorCodigo) CeldaPorCodigo(r, c);
        return;
    }
    cl.text = t;
    cl.porEscribir = false;
    cl.conNumero = false;
    // The number is no longer known: whoever needs it must read it from the text and may store it
    // with setNumeroMatrix, which clears this flag.
    cl.porLeer = true;
    celdaCambiada(r);
    if (CeldaPorCodigo) CeldaPorCodigo(r, c);
}
// Text and number are stored as given, with no check that they agree. CeldaPorCodigo is not called
// here, unlike in the version without a number.
void FlexGrid::setTextMatrix(int r, int c, const QString& t, double numero) {
    Cell& cl = cell(r, c);
    cl.text = t;
    cl.porEscribir = false;
    cl.numero = numero;
    cl.conNumero = true;
    cl.porLeer = false;
    celdaCambiada(r);
}
// Leaves the text to be written by textOf when it is first read, with the writer in place at that
// time.
void FlexGrid::setNumeroConTexto(int r, int c, double numero) {
    Cell& cl = cell(r, c);
    cl.text.clear();
    cl.porEscribir = true;
    cl.numero = numero;
    cl.conNumero = true;
    cl.porLeer = false;
    celdaCambiada(r);
}
void FlexGrid::vaciarFilas(int desde) {
    vaciarTramo(desde, rows_);
    celdaCambiada(-1);
}
// Sets the row count to n and leaves every row from `desde` on empty. Going from 10 rows to 15
// with `desde` 3, rows 10 to 14 are added already marked as emptied and only rows 3 to 9 have to
// be cleared. CeldaPorCodigo is then called for the added cells, as vaciarTramo calls it for the
// others.
void FlexGrid::setRowsVacias(int n, int desde) {
    const int antes = rows_;
    if (desde > antes) {
        // Rows added above `desde` stay as setRows makes them.
        setRows(n);
        vaciarFilas(desde);
        return;
    }
    cambiarFilas(n, true);
    vaciarTramo(desde, std::min(antes, rows_));
    if (CeldaPorCodigo)
        for (int r = antes; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) CeldaPorCodigo(r, c);
    celdaCambiada(-1);
}
void FlexGrid::vaciarTramo(int desde, int hasta) {
    for (int r = std::max(desde, 0); r < hasta; ++r) {
        // A row about to be emptied need not be filled first: its mark is dropped and the filler
        // is never asked for it. For the same reason the cells are reached directly below, as
        // cell() would run the filler. Pictures stay as they are.
        if (porLlenarCuenta_ && porLlenar_[size_t(r)]) {
            porLlenar_[size_t(r)] = 0;
            --porLlenarCuenta_;
        }
        for (int c = 0; c < cols_; ++c) {
            Cell& cl = cells_[size_t(r) * size_t(cols_) + size_t(c)];
            cl.text.clear();
            cl.porEscribir = false;
            cl.conNumero = false;
            cl.porLeer = true;
            if (CeldaPorCodigo) CeldaPorCodigo(r, c);
        }
    }
}
// No value means that no number is stored; NumeroPorLeer tells whether the text still has to be
// read for one.
std::optional<double> FlexGrid::NumeroMatrix(int r, int c) const {
    const Cell& cl = cell(r, c);
    return cl.conNumero ? std::optional(cl.numero) : std::nullopt;
}
void FlexGrid::setNumeroMatrix(int r, int c, std::optional<double> numero) {
    Cell& cl = cell(r, c);
    // This must come before the number changes: a text still pending would otherwise be written
    // from the new number.
    textOf(cl);  // the text stays what the number it had made it
    const bool igual = cl.conNumero == numero.has_value() && (!numero || cl.numero == *numero);
    cl.numero = numero.value_or(0.0);
    cl.conNumero = numero.has_value();
    // Cleared for an empty `numero` too, which records that the text was read and holds no number,
    // so it is not read again.
    cl.porLeer = false;
    if (!llenando_ && !igual) filaCambiada(r);
}
bool FlexGrid::NumeroPorLeer(int r, int c) const { return cell(r, c).porLeer; }
QPixmap FlexGrid::CellPicture() const { return CellPictureAt(row_, col_); }
void FlexGrid::setCellPicture(const QPixmap& p) { setCellPictureAt(row_, col_, p); }
QPixmap FlexGrid::CellPictureAt(int r, int c) const {
    cell(r, c);
    const auto* picture = pictureAt(r, c);
    return picture ? *picture : QPixmap();
}
void FlexGrid::setCellPictureAt(int r, int c, const QPixmap& p) {
    // Called for its effects: it checks the range and fills an owed row, so a later fill cannot
    // replace the picture set here.
    cell(r, c);
    // pictures_ stays empty until the first picture is set, so a grid without pictures pays
    // nothing for them. Taking a picture away in such a grid has nothing to do.
    if (p.isNull() && pictures_.empty()) return;
    if (pictures_.empty()) pictures_.resize(cells_.size());
    pictures_[size_t(r) * size_t(cols_) + size_t(c)] =
        p.isNull() ? nullptr : std::make_shared<const QPixmap>(p);
    if (!llenando_) filaCambiada(r);
    viewport()->update();
}
const QPixmap* FlexGrid::pictureAt(int r, int c) const {
    return pictures_.empty() ? nullptr : pictures_[size_t(r) * size_t(cols_) + size_t(c)].get();
}

// Empties the cells and pictures and gives up the rows still owed without running the filler. The
// shape, sizes, alignments, merge flags and current cell are kept.
void FlexGrid::Clear() {
    std::fill(porLlenar_.begin(), porLlenar_.end(), char(0));
    porLlenarCuenta_ = 0;
    filaCambiada(-1);
    for (auto& c : cells_) c = Cell{};
    pictures_.clear();
    viewport()->update();
}

// Takes one row out and puts it in at `hasta`, the rows between moving by one. With rows A B C D
// E, moving 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E. The current cell keeps its
// row number, not its contents.
void FlexGrid::moverFila(int desde, int hasta) {
    checkRow(desde);
    checkRow(hasta);
    if (desde == hasta) return;
    // The owed marks are not rotated with the rows, so none may be left set.
    llenarFilas();
    filaCambiada(-1);
    auto mover = [desde, hasta](auto& v) {
        const auto a = v.begin() + desde, b = v.begin() + hasta;
        if (desde < hasta)
            std::rotate(a, a + 1, b + 1);
        else
            std::rotate(b, a, a + 1);
    };
    // The cells move a row's width at a time.
    const auto fila = [this](int r) { return cells_.begin() + std::ptrdiff_t(r) * cols_; };
    if (desde < hasta)
        std::rotate(fila(desde), fila(desde + 1), fila(hasta + 1));
    else
        std::rotate(fila(hasta), fila(desde), fila(desde + 1));
    if (!pictures_.empty()) {
        const auto filaP = [this](int r) { return pictures_.begin() + std::ptrdiff_t(r) * cols_; };
        if (desde < hasta)
            std::rotate(filaP(desde), filaP(desde + 1), filaP(hasta + 1));
        else
            std::rotate(filaP(hasta), filaP(desde), filaP(desde + 1));
    }
    mover(rowHeight_);
    mover(mergeRow_);
    changed();
}

// --- columns and rows ---

int FlexGrid::ColWidth(int c) const {
    checkCol(c);
    return colWidth_[size_t(c)];
}
// A negative width means the default one, and column -1 means all columns. Width 0 hides a column:
// it is not drawn, and the arrow keys step over it.
void FlexGrid::setColWidth(int c, int twips) {
    if (twips < 0) twips = kDefaultColWidth;
    if (c == -1)
        std::fill(colWidth_.begin(), colWidth_.end(), twips);
    else {
        checkCol(c);
        colWidth_[size_t(c)] = twips;
    }
    changed();
}
// The inverse of the test in fuenteTexto: a text 50.2 pixels wide takes 51, plus margins of 2 and
// 3 and one to spare, 57 in all. Less its margins that column has 52 pixels, just enough for 51 +
// 1, so a figure keeps its design font. The answer is in twips.
int FlexGrid::AnchoParaTexto(const QString& texto) const {
    const QMargins& m = flexgrid_detail::kMargenTexto;
    const int px = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(texto))) + m.left() + m.right() + 1;
    return toTwips(px);
}
// In pixels, unlike AnchoParaTexto. The bar's size hint is used, so its room can be set aside
// before the bar is on screen.
int FlexGrid::AnchoInterior(bool conBarraVertical) const {
    return width() - 2 * frameWidth() - (conBarraVertical ? verticalScrollBar()->sizeHint().width() : 0);
}
int FlexGrid::RowHeight(int r) const {
    checkRow(r);
    const int h = rowHeight_[size_t(r)];
    return h < 0 ? kDefaultRowHeight : h;
}
// Row -1 sets all rows; a negative height puts a row back to the default.
void FlexGrid::setRowHeight(int r, int twips) {
    if (r == -1)
        std::fill(rowHeight_.begin(), rowHeight_.end(), twips);
    else {
        checkRow(r);
        rowHeight_[size_t(r)] = twips;
    }
    changed();
}
int FlexGrid::ColAlignment(int c) const {
    checkCol(c);
    return colAlign_[size_t(c)];
}
void FlexGrid::setColAlignment(int c, int alignment) {
    if (c == -1)
        std::fill(colAlign_.begin(), colAlign_.end(), alignment);
    else {
        checkCol(c);
        colAlign_[size_t(c)] = alignment;
    }
    viewport()->update();
}

// In twips from the grid's left inner edge, with scrolling counted in. With one fixed column, all
// columns 500 wide and leftCol_ at 3, column 4 is at 1000, while column 1, scrolled out, is at 500
// - 500 - 500 = -500. RowPos works the same way for rows.
int FlexGrid::ColPos(int c) const {
    checkCol(c);
    int x = 0;
    if (c < fixedCols_ || c >= leftCol_) {
        const int from = c < fixedCols_ ? 0 : leftCol_;
        if (c >= fixedCols_)
            for (int i = 0; i < fixedCols_; ++i) x += colWidth_[size_t(i)];
        for (int i = from; i < c; ++i) x += colWidth_[size_t(i)];
    } else {
        for (int i = 0; i < fixedCols_; ++i) x += colWidth_[size_t(i)];
        for (int i = c; i < leftCol_; ++i) x -= colWidth_[size_t(i)];
    }
    return x;
}

int FlexGrid::RowPos(int r) const {
    checkRow(r);
    int y = 0;
    if (r < fixedRows_ || r >= topRow_) {
        if (r >= fixedRows_)
            for (int i = 0; i < fixedRows_; ++i) y += RowHeight(i);
        for (int i = r < fixedRows_ ? 0 : topRow_; i < r; ++i) y += RowHeight(i);
    } else {
        for (int i = 0; i < fixedRows_; ++i) y += RowHeight(i);
        for (int i = r; i < topRow_; ++i) y -= RowHeight(i);
    }
    return y;
}

void FlexGrid::setHighLight(int h) {
    highLight_ = h;
    viewport()->update();
}
void FlexGrid::setMergeCells(int m) {
    mergeCells_ = m;
    viewport()->update();
}
bool FlexGrid::MergeRow(int r) const {
    checkRow(r);
    return mergeRow_[size_t(r)];
}
void FlexGrid::setMergeRow(int r, bool b) {
    checkRow(r);
    mergeRow_[size_t(r)] = b;
    viewport()->update();
}
bool FlexGrid::MergeCol(int c) const {
    checkCol(c);
    return mergeCol_[size_t(c)];
}
void FlexGrid::setMergeCol(int c, bool b) {
    checkCol(c);
    mergeCol_[size_t(c)] = b;
    viewport()->update();
}
bool FlexGrid::ColTextoEntero(int c) const {
    checkCol(c);
    return textoEntero_[size_t(c)];
}
void FlexGrid::setColTextoEntero(int c, bool b) {
    checkCol(c);
    textoEntero_[size_t(c)] = b;
    viewport()->update();
}
void FlexGrid::setWordWrap(bool b) {
    wordWrap_ = b;
    viewport()->update();
}

// --- geometry ---

int FlexGrid::rowHeightPx(int r) const {
    const int h = rowHeight_[size_t(r)];
    return toPixels(h < 0 ? kDefaultRowHeight : h);
}

int FlexGrid::fixedHeightPx() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += rowHeightPx(r);
    return h;
}

int FlexGrid::fixedWidthPx() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += toPixels(colWidth_[size_t(c)]);
    return w;
}

// The first row to show when the grid is scrolled to its end, found by counting back from the last
// row while whole rows fit. With 11 rows of 20 pixels, one of them fixed, and 100 pixels of room,
// rows 6 to 10 fit and the answer is 6. A last row taller than the room is still the answer, so it
// can be reached.
int FlexGrid::maxTopRow() const {
    const int room = viewport()->height() - fixedHeightPx();
    int used = 0, top = Rows();
    while (top > fixedRows_ && used + rowHeightPx(top - 1) <= room) used += rowHeightPx(--top);
    return std::max(fixedRows_, std::min(top, Rows() - 1));
}

int FlexGrid::maxLeftCol() const {
    const int room = viewport()->width() - fixedWidthPx();
    int used = 0, left = Cols();
    while (left > fixedCols_ && used + toPixels(colWidth_[size_t(left - 1)]) <= room)
        used += toPixels(colWidth_[size_t(--left)]);
    return std::max(fixedCols_, std::min(left, Cols() - 1));
}

// The rows on screen with their pixel positions: the fixed ones, then those from topRow_ on. The
// last one may be cut by the lower edge, and a row of height 0 is listed with size 0, which
// RowIsVisible counts as not visible.
std::vector<FlexGrid::Span> FlexGrid::visibleRows() const {
    std::vector<Span> out;
    const int h = viewport()->height();
    int y = 0;
    for (int r = 0; r < fixedRows_ && y < h; ++r) {
        out.push_back({r, y, rowHeightPx(r)});
        y += rowHeightPx(r);
    }
    for (int r = topRow_; r < Rows() && y < h; ++r) {
        out.push_back({r, y, rowHeightPx(r)});
        y += rowHeightPx(r);
    }
    return out;
}

std::vector<FlexGrid::Span> FlexGrid::visibleCols() const {
    std::vector<Span> out;
    const int w = viewport()->width();
    int x = 0;
    auto add = [&](int c) {
        const int cw = toPixels(colWidth_[size_t(c)]);
        out.push_back({c, x, cw});
        x += cw;
    };
    for (int c = 0; c < fixedCols_ && x < w; ++c) add(c);
    for (int c = leftCol_; c < Cols() && x < w; ++c) add(c);
    return out;
}

int FlexGrid::TopRow() const { return topRow_; }
int FlexGrid::LeftCol() const { return leftCol_; }

// Clamped so that the last rows fill the view instead of leaving blank room under them; a request
// for a later row is met as far as that allows.
void FlexGrid::setTopRow(int r) {
    checkRow(r);
    const int t = std::max(fixedRows_, std::min(r, maxTopRow()));
    if (t == topRow_) return;
    topRow_ = t;
    scrolled();
}

void FlexGrid::setLeftCol(int c) {
    checkCol(c);
    const int l = std::max(fixedCols_, std::min(c, maxLeftCol()));
    if (l == leftCol_) return;
    leftCol_ = l;
    scrolled();
}

bool FlexGrid::RowIsVisible(int r) const {
    checkRow(r);
    for (const Span& s : visibleRows())
        if (s.index == r) return s.size > 0;
    return false;
}

bool FlexGrid::ColIsVisible(int c) const {
    checkCol(c);
    for (const Span& s : visibleCols())
        if (s.index == c) return s.size > 0;
    return false;
}

// Answers {-1, -1} for a point beyond the cells. Spans are half-open, so a point on a border
// belongs to one cell only and a hidden row or column is never hit.
std::pair<int, int> FlexGrid::cellAt(const QPoint& pos) const {
    int row = -1, col = -1;
    for (const Span& s : visibleRows())
        if (pos.y() >= s.pos && pos.y() < s.pos + s.size) row = s.index;
    for (const Span& s : visibleCols())
        if (pos.x() >= s.pos && pos.x() < s.pos + s.size) col = s.index;
    if (row < 0 || col < 0) return {-1, -1};
    return {row, col};
}

// The rectangle is empty when the cell is scrolled out or beyond the view; showCurrentCell relies
// on that.
QRect FlexGrid::cellRect(int r, int c) const {
    QRect out;
    for (const Span& rs : visibleRows())
        if (rs.index == r)
            for (const Span& cs : visibleCols())
                if (cs.index == c) out = QRect(cs.pos, rs.pos, cs.size, rs.size);
    return out;
}

int FlexGrid::anchoTextoCelda(int c) const {
    checkCol(c);
    const auto& m = flexgrid_detail::kMargenTexto;
    return std::max(0, toPixels(colWidth_[size_t(c)]) - m.left() - m.right());
}

QFont FlexGrid::fuenteCelda(int r, int c) const {
    checkRow(r);
    checkCol(c);
    const QFont base = viewport()->font();
    return fuenteTexto(textOf(at(r, c)), anchoTextoCelda(c), base, QFontMetricsF(base),
                       textoEntero_[size_t(c)]);
}

QFont FlexGrid::fuenteTexto(const QString& t, int ancho, const QFont& base, const QFontMetricsF& fm,
                            bool entero) const {
    // Measured only for a figure, or in a column drawn whole: the text of every other cell is drawn as
    // it comes. One pixel to spare, as a box keeps.
    const bool cifra = FuenteQueCabe::esCifra(t);
    if (!(cifra || entero) || std::ceil(fm.horizontalAdvance(t)) + 1 <= ancho) return base;
    if (!(base == fuentesDe_ && base.stretch() == fuentesDe_.stretch()) ||
        fuentes_.size() >= kFuentesGuardadas) {
        // The fonts kept belong to one design font. Another base font makes them all useless, and
        // the size limit keeps the store from growing without end; either way it starts afresh.
        fuentes_.clear();
        fuentesDe_ = base;
    }
    // The width is part of the key, since the same text needs different fonts in columns of
    // different widths.
    const QString clave = QString::number(ancho) + u'|' + t;
    auto it = fuentes_.constFind(clave);
    // A figure may be condensed further than words, which stay legible as a caption's do. A text is
    // measured either as a figure or as words, never both: the key stays one.
    if (it == fuentes_.cend())
        it = fuentes_.insert(clave,
                             cifra ? FuenteQueCabe::para(base, t, ancho)
                                   : FuenteQueCabe::para(base, t, ancho, FuenteQueCabe::kEstrechoLineas));
    return *it;
}

QFont FlexGrid::fuenteLineas(const QString& t, QSize room, const QFont& base, const QFontMetricsF& fm) const {
    // One line that fits is the common case: measured without laying the text out.
    if (std::ceil(fm.horizontalAdvance(t)) <= room.width() && std::ceil(fm.height()) <= room.height())
        return base;
    if (!(base == fuentesDe_ && base.stretch() == fuentesDe_.stretch()) ||
        fuentes_.size() >= kFuentesGuardadas) {
        fuentes_.clear();
        fuentesDe_ = base;
    }
    // Apart from the figures' keys, which start with a digit.
    const QString clave =
        u'L' + QString::number(room.width()) + u'x' + QString::number(room.height()) + u'|' + t;
    auto it = fuentes_.constFind(clave);
    if (it == fuentes_.cend()) it = fuentes_.insert(clave, FuenteQueCabe::paraLineas(base, t, room));
    return *it;
}

// From then on the follower takes this grid's left column whenever scrolled() runs; its rows are
// its own.
void FlexGrid::addScrollFollower(FlexGrid& follower) { followers_.push_back(&follower); }

void FlexGrid::changed() {
    viewport()->update();
    // The scroll bars follow once the caller's batch of changes is done.
    if (!barsPending_) {
        barsPending_ = true;
        // A delay of 0 runs this when control is back in the event loop, so a hundred setColWidth
        // calls update the bars once. The grid is the timer's context object: if it is destroyed
        // first, the call is dropped.
        QTimer::singleShot(0, this, [this] {
            barsPending_ = false;
            updateScrollBars();
        });
    }
}

// The bars count rows and columns, not pixels, and 0 stands for the first one after the fixed
// ones. With one fixed row and maxTopRow() at 6, the range is 0 to 5, and topRow_ 4 sits at 3.
void FlexGrid::updateScrollBars() {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // Setting ranges and values makes Qt call back into scrolledByBars, which would read one bar
    // before the other is set; the flag stops it. The old value is put back because calls can
    // nest: a bar that appears resizes the viewport, which leads here again through layoutChanged.
    const bool was = syncingBars_;
    syncingBars_ = true;
    v->setRange(0, std::max(0, maxTopRow() - fixedRows_));
    v->setPageStep(std::max(1, static_cast<int>(visibleRows().size()) - fixedRows_));
    v->setValue(topRow_ - fixedRows_);
    h->setRange(0, std::max(0, maxLeftCol() - fixedCols_));
    h->setPageStep(std::max(1, static_cast<int>(visibleCols().size()) - fixedCols_));
    h->setValue(leftCol_ - fixedCols_);
    syncingBars_ = was;
}

// A larger view may have room for more rows than remain below topRow_, so the position is pulled
// back to the furthest one allowed.
void FlexGrid::layoutChanged() {
    topRow_ = std::max(fixedRows_, std::min(topRow_, maxTopRow()));
    leftCol_ = std::max(fixedCols_, std::min(leftCol_, maxLeftCol()));
    updateScrollBars();
}

void FlexGrid::scrolled() {
    updateScrollBars();
    for (auto& f : followers_)
        if (f) {
            // Set directly and not through setLeftCol, so the follower is not held to its own
            // maxLeftCol and stays level with this grid; it is only kept inside its own columns.
            f->leftCol_ = std::max(f->fixedCols_, std::min(leftCol_, f->Cols() - 1));
            f->viewport()->update();
        }
    viewport()->update();
}

void FlexGrid::scrolledByBars() {
    // Only a movement of the bars by the user, or by code that sets their values, gets past this
    // line.
    if (syncingBars_) return;
    const int t = fixedRows_ + verticalScrollBar()->value();
    const int l = fixedCols_ + horizontalScrollBar()->value();
    if (t == topRow_ && l == leftCol_) return;
    topRow_ = std::min(t, std::max(fixedRows_, Rows() - 1));
    leftCol_ = std::min(l, std::max(fixedCols_, Cols() - 1));
    scrolled();
}

// --- the user's moves ---

void FlexGrid::ensureVisible(int r, int c) {
    // Fixed rows and columns are on screen at any scroll position, so a cell there scrolls nothing
    // along that axis.
    if (r >= fixedRows_) {
        if (r < topRow_)
            topRow_ = r;
        else {
            // Scroll down until the whole row fits below the fixed rows.
            const int room = viewport()->height() - fixedHeightPx();
            // With 100 pixels of room, rows of 20, topRow_ at 2 and r at 8, seven rows need 140;
            // dropping rows 2 and 3 leaves 100 and topRow_ at 4. The walk stops at r itself, so a
            // row taller than the room shows from its top.
            int used = 0;
            for (int i = topRow_; i <= r; ++i) used += rowHeightPx(i);
            while (used > room && topRow_ < r) used -= rowHeightPx(topRow_++);
        }
    }
    if (c >= fixedCols_) {
        if (c < leftCol_)
            leftCol_ = c;
        else {
            const int room = viewport()->width() - fixedWidthPx();
            int used = 0;
            for (int i = leftCol_; i <= c; ++i) used += toPixels(colWidth_[size_t(i)]);
            while (used > room && leftCol_ < c) used -= toPixels(colWidth_[size_t(leftCol_++)]);
        }
    }
    scrolled();
}

namespace {

// How far a bar moves so that [desde, hasta) of a view `largo` long shows: as little as it takes, and
// from its start when it is longer than the view.
int pasoHasta(int desde, int hasta, int largo) {
    // In a view 100 long, a stretch from 90 to 130 moves by 30, one from -20 to 10 by -20, and one
    // from 10 to 150, which is too long, by 10 so that its start shows.
    int d = 0;
    if (hasta > largo) d = hasta - largo;
    if (desde - d < 0) d = desde;
    return d;
}

// The caption of a frame with the frame's corner before it, in the frame's own coordinates; empty for
// a frame without one.
QRect tituloDe(const QGroupBox& marco) {
    if (marco.title().isEmpty()) return {};
    // The caption's place depends on the widget style, so the style is asked with options that
    // describe this frame.
    QStyleOptionGroupBox opt;
    opt.initFrom(&marco);
    opt.text = marco.title();
    opt.lineWidth = 1;
    opt.textAlignment = marco.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (marco.isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect etiqueta =
        marco.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &marco);
    // From the frame's corner: the line drawn around the caption shows with it.
    return QRect(QPoint(0, 0), etiqueta.bottomRight());
}

// How far the area moves, along each axis, to show a cell of a grid inside a frame (all in the view's
// coordinates; an empty frame or caption for none).
QPoint pasoConMarco(const QRect& vista, const QRect& marco, const QRect& titulo, const QRect& celda) {
    // Each axis decides for itself, so the whole frame may fit in height while only its caption
    // and the cell fit in width. Ends are half-open, which is why 1 is added to right() and
    // bottom() in the calls; for an empty frame start and end then coincide and the first test
    // fails.
    const auto eje = [](int vistaDesde, int largo, int marcoDesde, int marcoHasta, int tituloDesde,
                        int tituloHasta, bool conTitulo, int celdaDesde, int celdaHasta) {
        int desde = celdaDesde, hasta = celdaHasta;
        // In a view 300 long, a frame of 280 is shown whole. With a frame of 500 and its caption
        // at 0 to 20, a cell at 250 to 270 still shows together with the caption; a cell at 400 to
        // 420 would need 420, so it is shown alone.
        if (marcoHasta > marcoDesde && marcoHasta - marcoDesde <= largo) {
            desde = marcoDesde;
            hasta = marcoHasta;
        } else if (conTitulo &&
                   std::max(tituloHasta, celdaHasta) - std::min(tituloDesde, celdaDesde) <= largo) {
            desde = std::min(tituloDesde, celdaDesde);
            hasta = std::max(tituloHasta, celdaHasta);
        }
        return pasoHasta(desde - vistaDesde, hasta - vistaDesde, largo);
    };
    const bool conTitulo = !titulo.isEmpty();
    return {eje(vista.left(), vista.width(), marco.left(), marco.right() + 1, titulo.left(),
                titulo.right() + 1, conTitulo, celda.left(), celda.right() + 1),
            eje(vista.top(), vista.height(), marco.top(), marco.bottom() + 1, titulo.top(),
                titulo.bottom() + 1, conTitulo, celda.top(), celda.bottom() + 1)};
}

}  // namespace

// The cell being edited is on screen whoever moved to it (the user, or the worksheet's Enter that
// moves on to the next cell): the grid scrolls it into view, and so does every scrolling area the grid
// lies in (a window whose content scrolls sideways under its buttons, the main window's area around a
// section). A grid inside a frame is read under the frame's caption: the area shows the whole frame
// where the view holds it, else its caption together with the cell, and only else the cell alone, so
// the caption is not cut off beside the grid. A hidden grid is laid out when shown: it keeps its place
// until then.
void FlexGrid::showCurrentCell() {
    if (!isVisible()) return;
    ensureVisible(row_, col_);
    // Taken after ensureVisible, which may have moved the cell. The rectangle is empty for a
    // hidden column or when the view has no room, and then there is nothing to show.
    const QRect cell = cellRect(row_, col_);
    if (cell.isEmpty()) return;
    // Goes from the nearest area outwards and maps the cell anew for each one, so the movement of
    // an inner area is already counted when the outer one is placed.
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        // The grid must lie in the area's scrolled content; a widget beside the viewport would not
        // move with its bars.
        if (!area || !area->viewport()->isAncestorOf(this)) continue;
        QWidget* vista = area->viewport();
        // The frame nearest the grid inside this area.
        const QGroupBox* marco = nullptr;
        for (QWidget* m = parentWidget(); m && m != vista; m = m->parentWidget())
            if ((marco = qobject_cast<QGroupBox*>(m))) break;
        const QRect celda(viewport()->mapTo(vista, cell.topLeft()), cell.size());
        QRect rectMarco, titulo;
        if (marco) {
            rectMarco = QRect(marco->mapTo(vista, QPoint(0, 0)), marco->size());
            if (const QRect t = tituloDe(*marco); !t.isEmpty()) titulo = t.translated(rectMarco.topLeft());
        }
        const QPoint d = pasoConMarco(vista->rect(), rectMarco, titulo, celda);
        // A bar holds the value within its range, so a step past the end stops at the end.
        if (d.x() != 0) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + d.x());
        if (d.y() != 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + d.y());
    }
}

// All four positions are set and the cell scrolled into view before any event is raised, so a
// handler finds the grid already at the new cell. Both comparisons are made against the old
// position beforehand. RowColChange comes before SelChange, and a move to the same cell raises
// neither.
void FlexGrid::userMoveTo(int r, int c, int rs, int cs) {
    const bool cellChanged = r != row_ || c != col_;
    const bool selChanged = cellChanged || rs != rowSel_ || cs != colSel_;
    row_ = r;
    col_ = c;
    rowSel_ = rs;
    colSel_ = cs;
    showCurrentCell();
    if (cellChanged) raiseEvent(RowColChange);
    if (selChanged) raiseEvent(SelChange);
}

bool FlexGrid::navigate(QKeyEvent* e) {
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_) return false;
    const int firstRow = fixedRows_, lastRow = Rows() - 1;
    auto visibleCol = [this](int c) { return colWidth_[size_t(c)] > 0; };
    // The range is narrowed to the outermost columns with a width, so Home, End and the arrows do
    // not stop on a hidden one at either edge.
    int firstCol = fixedCols_, lastCol = Cols() - 1;
    while (firstCol < lastCol && !visibleCol(firstCol)) ++firstCol;
    while (lastCol > firstCol && !visibleCol(lastCol)) --lastCol;
    int r = row_, c = col_;
    // A page is one row less than the data rows on screen, so a row of the old page stays in
    // sight: 12 rows visible with 1 fixed make a page of 10.
    const int page = std::max(1, static_cast<int>(visibleRows().size()) - fixedRows_ - 1);
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_Up:
            r = std::max(firstRow, r - 1);
            break;
        case Qt::Key_Down:
            r = std::min(lastRow, r + 1);
            break;
        case Qt::Key_PageUp:
            r = std::max(firstRow, r - page);
            break;
        case Qt::Key_PageDown:
            r = std::min(lastRow, r + page);
            break;
        case Qt::Key_Left:
            // Steps over hidden columns; the step may pass the edge by one, which the max after it
            // puts right.
            do --c;
            while (c > firstCol && !visibleCol(c));
            c = std::max(firstCol, c);
            break;
        case Qt::Key_Right:
            do ++c;
            while (c < lastCol && !visibleCol(c));
            c = std::min(lastCol, c);
            break;
        case Qt::Key_Home:
            c = firstCol;
            if (ctrl) r = firstRow;
            break;
        case Qt::Key_End:
            c = lastCol;
            if (ctrl) r = lastRow;
            break;
        default:
            return false;
    }
    // Needed for keys that change one axis only: with the current cell in the headings or in a
    // hidden column at the edge, Down would otherwise leave it in that column.
    r = std::clamp(r, firstRow, lastRow);
    c = std::clamp(c, firstCol, lastCol);
    userMoveTo(r, c, r, c);
    return true;
}

// A point outside gives -1, which is below the number of fixed rows even when that is 0, so one
// test covers both cases.
void FlexGrid::pressedAt(const QPoint& pos) {
    const auto [r, c] = cellAt(pos);
    if (r < fixedRows_ || c < fixedCols_) return;  // fixed cells (and outside) select nothing
    userMoveTo(r, c, r, c);
}

// Qt sends press, release, double click, release. The mark set here lets mouseReleaseEvent tell
// that last release from an ordinary one.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    afterDoubleClick_ = true;
    Control<flexgrid_detail::View>::mouseDoubleClickEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (!afterDoubleClick_) return Control<flexgrid_detail::View>::mouseReleaseEvent(e);
    afterDoubleClick_ = false;
    // The base's release handling runs with Click empty, so the second release of a double click
    // does not raise Click again. The explicit null is needed because a moved-from std::function
    // may still hold something.
    auto click = std::move(Click);
    Click = nullptr;
    Control<flexgrid_detail::View>::mouseReleaseEvent(e);
    Click = std::move(click);
}

void FlexGrid::movedAt(QMouseEvent* e) {
    const QPointF p = e->position();
    raiseEvent(MouseMove, flexgrid_detail::buttonsOf(e->buttons()), shiftOf(e->modifiers()),
               float(p.x() * TwipsPerPixel), float(p.y() * TwipsPerPixel));
}

// --- drawing ---

void FlexGrid::paintCells(QPainter& p, const QRect& exposed) {
    const QPalette pal = palette();
    const QColor fixedBg = pal.color(QPalette::Button);
    const QColor dataBg = pal.color(QPalette::Base);
    const QColor selBg = pal.color(QPalette::Highlight);
    const QColor selFg = pal.color(QPalette::HighlightedText);
    const QColor text = pal.color(QPalette::Text);
    const QColor fixedLine = pal.color(QPalette::Dark);
    const QColor dataLine(192, 192, 192);
    // Fills the exposed area first, so what lies beyond the last row and column is covered too;
    // the cells are painted over it.
    p.fillRect(exposed, pal.color(QPalette::Dark).lighter(150));

    const auto rows = visibleRows();
    const auto cols = visibleCols();
    const size_t nr = rows.size(), nc = cols.size();
    if (!nr || !nc) return;

    // Merged blocks: vertical runs first, then equal neighbours across rows with the same vertical run.
    std::vector<int> vstart(nr * nc), vend(nr * nc), hstart(nr * nc), hend(nr * nc);
    auto at = [nc](size_t i, size_t j) { return i * nc + j; };
    // Headings and data never merge with each other. This also keeps apart the last fixed row and
    // topRow_, which are neighbours on screen but not always in the grid.
    auto sameRegion = [](int a, int b, int fixedCount) { return (a < fixedCount) == (b < fixedCount); };
    const bool merging = mergeCells_ != flexMergeNever;
    for (size_t j = 0; j < nc; ++j) {
        const int c = cols[j].index;
        for (size_t i = 0; i < nr; ++i) {
            const int r = rows[i].index;
            const bool link = merging && i > 0 && mergeCol_[size_t(c)] &&
                              sameRegion(r, rows[i - 1].index, fixedRows_) &&
                              !textOf(FlexGrid::at(r, c)).isEmpty() &&
                              textOf(FlexGrid::at(r, c)) == textOf(FlexGrid::at(rows[i - 1].index, c));
            // The four vectors hold places on screen, not row or column numbers. A column showing
            // A, A, B gives vstart 0, 0, 2 and, after the backward pass, vend 1, 1, 2. Empty cells
            // never join a run.
            vstart[at(i, j)] = link ? vstart[at(i - 1, j)] : int(i);
        }
        for (size_t i = nr; i-- > 0;)
            vend[at(i, j)] =
                (i + 1 < nr && vstart[at(i + 1, j)] == vstart[at(i, j)]) ? vend[at(i + 1, j)] : int(i);
    }
    for (size_t i = 0; i < nr; ++i) {
        const int r = rows[i].index;
        for (size_t j = 0; j < nc; ++j) {
            const int c = cols[j].index;
            bool link = false;
            // Two neighbours join only if both start their vertical runs in this row and end them
            // in the same one, so that each merged block is a rectangle.
            if (merging && j > 0 && mergeRow_[size_t(r)] && vstart[at(i, j)] == int(i) &&
                vstart[at(i, j - 1)] == int(i) && vend[at(i, j)] == vend[at(i, j - 1)] &&
                sameRegion(c, cols[j - 1].index, fixedCols_)) {
                const QString& a = textOf(FlexGrid::at(r, c));
                link = !a.isEmpty() && a == textOf(FlexGrid::at(r, cols[j - 1].index));
            }
            hstart[at(i, j)] = link ? hstart[at(i, j - 1)] : int(j);
        }
        for (size_t j = nc; j-- > 0;)
            hend[at(i, j)] =
                (j + 1 < nc && hstart[at(i, j + 1)] == hstart[at(i, j)]) ? hend[at(i, j + 1)] : int(j);
    }

    // The selection may have been drawn out in any direction from the current cell, so its corners
    // are put in order first.
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    const bool showSel =
        highLight_ == flexHighlightAlways || (highLight_ == flexHighlightWithFocus && hasFocus());
    const int flags = wordWrap_ ? int(Qt::TextWordWrap) : 0;
    // Taken before any cell sets its own font: this is the design font each cell is fitted from,
    // and one set of metrics serves them all.
    const QFont fuente = p.font();
    const QFontMetricsF medida(fuente);

    for (size_t i = 0; i < nr; ++i)
        for (size_t j = 0; j < nc; ++j) {
            // Only the first cell of a merged block is drawn, over the whole block; colours,
            // picture, text and alignment are that cell's.
            if (vstart[at(i, j)] != int(i) || hstart[at(i, j)] != int(j)) continue;
            const size_t ie = size_t(vend[at(i, j)]), je = size_t(hend[at(i, j)]);
            const QRect rect(cols[j].pos, rows[i].pos, cols[je].pos + cols[je].size - cols[j].pos,
                             rows[ie].pos + rows[ie].size - rows[i].pos);
            if (rect.isEmpty() || !rect.intersects(exposed)) continue;
            const int r = rows[i].index, c = cols[j].index;
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            // The current cell keeps the plain background inside a selection, so the user can tell
            // it from the rest.
            const bool selected =
                !fixed && showSel && r >= r0 && r <= r1 && c >= c0 && c <= c1 && !(r == row_ && c == col_);
            p.fillRect(rect, fixed ? fixedBg : selected ? selBg : dataBg);
            const Cell& cl = FlexGrid::at(r, c);
            const QRect inner = rect.marginsRemoved(flexgrid_detail::kMargenTexto);
            p.save();
            // Leaves out the last pixel at the right and the bottom, where the grid lines go once
            // the clip is lifted by restore().
            p.setClipRect(rect.adjusted(0, 0, -1, -1));
            if (const QPixmap* dibujo = pictureAt(r, c)) {
                // A cell with a picture (the row marks) shows the picture, centred.
                const QPixmap& picture = *dibujo;
                QSize s =
                    picture.size().scaled(rect.size().shrunkBy(QMargins(1, 1, 1, 1)), Qt::KeepAspectRatio);
                // A picture that already fits keeps its own size: pictures are shrunk to the cell
                // but never enlarged.
                if (picture.width() <= rect.width() - 2 && picture.height() <= rect.height() - 2)
                    s = picture.size();
                p.drawPixmap(QRect(QPoint(rect.center().x() - s.width() / 2 + 1,
                                          rect.center().y() - s.height() / 2 + 1),
                                   s),
                             picture);
            } else if (const QString& t = textOf(cl); !t.isEmpty()) {
                p.setPen(selected ? selFg : text);
                // A wrapped text (a title over several columns) needing more lines than its cell
                // holds is drawn smaller rather than cut at the cell's top and foot; a figure, and a
                // column drawn whole, keep to one line.
                p.setFont(wordWrap_ && !textoEntero_[size_t(c)] && !FuenteQueCabe::esCifra(t)
                              ? fuenteLineas(t, inner.size(), fuente, medida)
                              : fuenteTexto(t, inner.width(), fuente, medida, textoEntero_[size_t(c)]));
                p.drawText(inner, int(flexgrid_detail::qtAlignment(colAlign_[size_t(c)], t, fixed)) | flags,
                           t);
            }
            p.restore();
            p.setPen(fixed ? fixedLine : dataLine);
            p.drawLine(rect.topRight(), rect.bottomRight());
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
            if (r == row_ && c == col_ && hasFocus()) {
                QPen pen(text, 1, Qt::DotLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect.adjusted(0, 0, -2, -2));
            }
        }
}

void layTitleGridOver(FlexGrid& title, FlexGrid& data) {
    // setParent hides the widget it moves, one reason for the show() at the end.
    if (title.parentWidget() != data.parentWidget()) title.setParent(data.parentWidget());
    // The title is only as high as its fixed rows and its frame, and covers that much of the top
    // of the data grid. Both grids start at the same left edge with the same width, but column
    // widths are not copied: the headings line up only while both have the same ones.
    int height = 0;
    for (int r = 0; r < title.FixedRows(); ++r) height += toPixels(title.RowHeight(r));
    const int frame = title.frameWidth() * 2;
    // The title scrolls only as a follower, and bars of its own would take the little height it
    // has.
    title.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title.Move(data.Left(), data.Top(), data.Width(), toTwips(height + frame));
    // Neither Tab nor a click gives the title the focus, which stays with the data grid.
    title.setTabStop(false);
    title.setFocusPolicy(Qt::NoFocus);
    title.setHighLight(flexHighlightNever);
    title.raise();
    title.show();
    data.addScrollFollower(title);
}

}  // namespace platform::forms
