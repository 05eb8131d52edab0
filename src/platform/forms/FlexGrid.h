#pragma once
// The flex grid the worksheets keep their rows in, under the grid control's member names. Rows and
// columns count from 0; the first FixedRows rows and FixedCols columns are the fixed (header) cells,
// which never scroll. Widths and heights are twips.
//
// The current cell is (Row, Col); the selection runs from there to (RowSel, ColSel). As with the
// original control, setting Row or Col from code resets RowSel and ColSel to the current cell, so
// code that moves to another cell and back leaves a one-cell selection on the cell it came back to.
// Moves made by code raise no event; a user's click or navigation key moves the cell and raises
// RowColChange (the cell changed) and SelChange (the selection changed). Either way the current cell
// is scrolled into view, in the grid and in any scrolling area around it. The grid never edits its cells
// itself: typing reaches KeyPress only.
//
// A two-row header is a title grid laid over the data grid's header rows (layTitleGridOver).
#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Control.h"

class QFontMetricsF;

namespace platform::forms {

// Cell alignments (ColAlignment): 7 is right, vertically centred, the worksheets' amount columns.
enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // text left, numbers right
};
enum FlexHighLight : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
// Merging of neighbouring cells with equal text, in the rows and columns whose MergeRow/MergeCol is set.
// The restricted modes merge as the free one does.
enum FlexMerge : int {
    flexMergeNever = 0,
    flexMergeFree = 1,
    flexMergeRestrictRows = 2,
    flexMergeRestrictColumns = 3,
    flexMergeRestrictAll = 4
};

namespace flexgrid_detail {
// The scroll area the grid draws on; the grid supplies drawing, keys and mouse.
class View : public QAbstractScrollArea {
public:
    explicit View(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

    virtual void paintCells(QPainter& p, const QRect& exposed) = 0;
    virtual void layoutChanged() = 0;
    virtual bool navigate(QKeyEvent* e) = 0;
    virtual void pressedAt(const QPoint& viewportPos) = 0;
    virtual void movedAt(QMouseEvent* e) = 0;
    virtual void scrolledByBars() = 0;
};
}  // namespace flexgrid_detail

class FlexGrid : public Control<flexgrid_detail::View> {
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Events besides ControlBase's Click, DblClick and KeyPress.
    std::function<void()> SelChange, RowColChange;
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    // Raised after code wrote a cell's text without its number (setTextMatrix, setText): whoever
    // keeps numbers behind the cells hears of a text it did not write itself.
    std::function<void(int r, int c)> CeldaPorCodigo;

    // Shape. Rows and Cols keep the existing cells; FixedRows < Rows and FixedCols < Cols unless 0.
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setRows(int n);
    void setCols(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);

    // The current cell and the selection. Out-of-range values throw std::out_of_range.
    int Row() const { return row_; }
    int Col() const { return col_; }
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void setRow(int r);
    void setCol(int c);
    void setRowSel(int r);
    void setColSel(int c);

    // Scrolling: the first scrolling row and column on screen (clamped to what can scroll).
    int TopRow() const;
    int LeftCol() const;
    void setTopRow(int r);
    void setLeftCol(int c);
    bool RowIsVisible(int r) const;  // any part of the row on screen
    bool ColIsVisible(int c) const;

    // Cells: the current cell's text and picture, and any cell's text by position.
    QString Text() const;
    void setText(const QString& t);
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& t);
    // A cell written with the number its text shows keeps that number (NumeroMatrix) until another
    // text replaces it; the number moves with its cell. Another text written alone leaves the cell
    // without one (the text it shows already, written again, changes nothing).
    void setTextMatrix(int r, int c, const QString& t, double numero);
    std::optional<double> NumeroMatrix(int r, int c) const;
    // Sets or drops the number behind a cell, its text unchanged.
    void setNumeroMatrix(int r, int c, std::optional<double> numero);
    // True from a text written alone until a number is set or dropped: whoever keeps numbers behind
    // the cells reads that text once, when its number is first asked for.
    bool NumeroPorLeer(int r, int c) const;
    // The writer of the text a cell written by its number alone shows (setNumeroConTexto); without
    // one such a cell shows the number's plain digits.
    using EscritorNumero = QString (*)(double);
    void setEscritorNumero(EscritorNumero escritor) { escritor_ = escritor; }
    // Writes a cell by its number: it reads as setTextMatrix(r, c, escritor(numero), numero) leaves
    // it, but the text is made when it is first drawn or read, so a grid of many rows formats only
    // the cells looked at. The writer in place then makes it.
    void setNumeroConTexto(int r, int c, double numero);
    // Empties the text and the number of every cell of the rows from `desde` on, as writing an empty
    // text into each by code does; pictures, heights and the shape stay.
    void vaciarFilas(int desde);
    // setRows(n) then vaciarFilas(desde), the rows added made empty as they are made (a load of many
    // rows goes over them once).
    void setRowsVacias(int n, int desde);
    // Rows written when first looked at: the rows desde..hasta-1 (empty now) are filled by `llenar`,
    // called with a run of them (desde, hasta) the first time any cell of one of them is read, written,
    // drawn or moved, a block of rows at a time; it writes their cells as a load would. A grid of many
    // stored rows thus reads and writes only the rows on screen and those a rule asks for. Emptied rows
    // (vaciarFilas, Clear) and rows dropped by setRows are no longer to be filled; moving a row or
    // changing the columns fills every row first. The rows are written as they would have been at
    // once: whoever fills them answers for that (their source must not change meanwhile).
    using LlenadorFilas = std::function<void(int desde, int hasta)>;
    void setFilasPorLlenar(int desde, int hasta, LlenadorFilas llenar);
    // Whether some rows are still to be filled; whether row r is.
    bool FilasPorLlenar() const { return porLlenarCuenta_ > 0; }
    bool FilaPorLlenar(int r) const {
        return porLlenarCuenta_ > 0 && r >= 0 && size_t(r) < porLlenar_.size() && porLlenar_[size_t(r)];
    }
    // Fills every row still to be filled, now.
    void llenarFilas();
    // A number that moves at every change of a cell (its text, its number, its picture), of the rows'
    // count or order and of the columns' count; filling rows written when first looked at does not move
    // it. What was worked out from the cells stays true while it stays the same.
    quint64 Escrituras() const { return escrituras_; }
    // A number that moves at every change of the rows' count or order, of the columns' count and at
    // every emptying of many rows at once (vaciarFilas, Clear), and the rows whose cells changed
    // otherwise (text, number, picture) since olvidarFilasCambiadas, each once, in the order of
    // their first change: what was worked out from the cells is true of the other rows.
    quint64 CambiosDeForma() const { return formas_; }
    const std::vector<int>& FilasCambiadas() const { return filasCambiadas_; }
    void olvidarFilasCambiadas();
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap& p);
    // A cell's picture by position, for code that addresses cells directly instead of moving Row/Col.
    QPixmap CellPictureAt(int r, int c) const;
    void setCellPictureAt(int r, int c, const QPixmap& p);
    // Empties every cell's text, number and picture; the shape, widths and alignments stay.
    void Clear();
    // Moves a data row (text, number, picture and row height) to another place; the rows between
    // close up or open. The current cell stays where it is.
    void moverFila(int desde, int hasta);

    // Columns and rows. Index -1 sets every column (row).
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    // The width a column needs to show the text whole in the grid's font, its margins and line
    // included, in twips.
    int AnchoParaTexto(const QString& texto) const;
    // The width the columns have inside the grid's frame, beside the vertical scroll bar or without
    // it, in pixels.
    int AnchoInterior(bool conBarraVertical) const;
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alignment);
    // Left edge of a column (top edge of a row) from the grid's inside edge, in twips, as drawn now.
    int ColPos(int c) const;
    int RowPos(int r) const;

    int HighLight() const { return highLight_; }
    void setHighLight(int h);
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int m);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool b);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool b);
    // A column whose every text, not only its figures, is drawn whole: condensed, then smaller, where
    // the column is narrower than it, as a caption is (a name in a list whose columns keep their widths).
    bool ColTextoEntero(int c) const;
    void setColTextoEntero(int c, bool b);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool b);

    // The cell under a point of the grid's inside (pixels); {-1, -1} outside every cell.
    std::pair<int, int> cellAt(const QPoint& viewportPos) const;
    // A cell's rectangle on the grid's inside, in pixels (empty when not on screen).
    QRect cellRect(int r, int c) const;
    // The font a cell's text is drawn in. A figure (an amount, a count) wider than the room its column
    // gives it is drawn as a box draws one, condensed, then smaller, just enough to show whole
    // (FuenteQueCabe): an amount cut at the cell's edge reads as another amount. So is every text of a
    // column drawn whole (ColTextoEntero). Every other text, and a text that fits, is drawn in the
    // grid's font.
    QFont fuenteCelda(int r, int c) const;
    // The width, in pixels, a cell of the column draws its text in (inside the cell's margins).
    int anchoTextoCelda(int c) const;

    // The title grid follows this grid's horizontal scrolling.
    void addScrollFollower(FlexGrid& follower);
    // Scrolls the current cell into view, in the grid and in every scrolling area the grid lies in.
    void showCurrentCell();

protected:
    void paintCells(QPainter& p, const QRect& exposed) override;
    void layoutChanged() override;
    bool navigate(QKeyEvent* e) override;
    void pressedAt(const QPoint& viewportPos) override;
    void movedAt(QMouseEvent* e) override;
    void scrolledByBars() override;
    bool clickFromMouse() const override { return true; }
    // The release that ends a double click raises no second Click.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // A cell is small, one block holding every one of them: most cells show no picture (the row marks
    // are kept apart, in pictures_) and hold a figure or none.
    struct Cell {
        // A cell written by its number alone makes its text when the text is first asked for.
        mutable QString text;
        double numero = 0;
        bool conNumero = false;
        bool porLeer = false;
        mutable bool porEscribir = false;  // the text is the writer's text of the number, not made yet
    };
    struct Span {  // visible positions in pixels
        int index, pos, size;
    };
    void checkRow(int r) const;
    void checkCol(int c) const;
    const Cell& cell(int r, int c) const;
    Cell& cell(int r, int c);
    // A cell was written: a grid on screen draws it again; a hidden one is drawn whole when shown, so
    // a load of many rows before the window shows asks for no drawing at all.
    void celdaCambiada(int r) {
        // A row being filled was on no screen yet (drawing fills the rows it draws first).
        if (llenando_) return;
        filaCambiada(r);
        if (isVisible()) viewport()->update();
    }
    void filaCambiada(int r) {
        ++escrituras_;
        if (r < 0) {
            ++formas_;
        } else if (!cambiada_[size_t(r)]) {
            cambiada_[size_t(r)] = 1;
            filasCambiadas_.push_back(r);
        }
    }
    // A cell's picture (nullptr for none), of a valid position.
    const QPixmap* pictureAt(int r, int c) const;
    // A cell's text, made from its number first where it is still to be written.
    const QString& textOf(const Cell& cl) const;
    // The font a text is drawn in within `ancho` pixels, from the grid's font `base` (measured by fm).
    QFont fuenteTexto(const QString& t, int ancho, const QFont& base, const QFontMetricsF& fm,
                      bool entero) const;
    // The font a text wrapped at its words is drawn in within `room` (a word-wrapped grid's cell, a
    // title merged over columns): the grid's font where its lines fit the cell's height, else one
    // condensed, then smaller, that shows them all.
    QFont fuenteLineas(const QString& t, QSize room, const QFont& base, const QFontMetricsF& fm) const;
    // The blocks of cells are kept when a grid of many rows goes, for the next one: a window of
    // thousands of rows opened again writes into memory in use, not into fresh pages of the system.
    // An empty block that holds at least n cells (one kept where one does).
    static std::vector<Cell> bloqueDeCeldas(size_t n);
    static void guardarBloque(std::vector<Cell>&& bloque);
    // Room for n cells, the cells there kept.
    void reservarCeldas(size_t n);
    // setRows, the cells of the rows added emptied (as vaciarFilas leaves them) where `vacias`.
    void cambiarFilas(int n, bool vacias);
    // vaciarFilas over the rows desde..hasta-1, each cell told to CeldaPorCodigo.
    void vaciarTramo(int desde, int hasta);
    // The cell of a valid position, unchecked (its row filled first where it is still to be filled).
    const Cell& at(int r, int c) const {
        if (porLlenarCuenta_ && porLlenar_[size_t(r)]) llenarBloque(r);
        return cells_[size_t(r) * size_t(cols_) + size_t(c)];
    }
    // Fills the rows still to be filled of the block of rows around r.
    void llenarBloque(int r) const;
    // Fills the run of rows still to be filled from r on, up to `hasta`; the next row after it.
    int llenarTramo(int r, int hasta) const;
    int rowHeightPx(int r) const;
    int fixedHeightPx() const;
    int fixedWidthPx() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    std::vector<Span> visibleRows() const;
    std::vector<Span> visibleCols() const;
    void updateScrollBars();
    void changed();
    void userMoveTo(int r, int c, int rs, int cs);
    void ensureVisible(int r, int c);
    void scrolled();

    // Row after row, Cols() cells to a row: a grid of many rows is one block, grown and freed at once.
    std::vector<Cell> cells_;
    // The cells' pictures in the cells' order; empty while no cell was given one.
    std::vector<std::shared_ptr<const QPixmap>> pictures_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    std::vector<int> colWidth_, colAlign_, rowHeight_;  // twips; -1 default height
    std::vector<char> mergeRow_, mergeCol_, textoEntero_;
    int highLight_ = flexHighlightAlways;
    int mergeCells_ = flexMergeNever;
    bool wordWrap_ = false;
    bool syncingBars_ = false;  // the scroll bars are being set from the grid's state
    bool barsPending_ = false;  // a scroll-bar update is queued
    bool afterDoubleClick_ = false;
    std::vector<QPointer<FlexGrid>> followers_;
    EscritorNumero escritor_ = nullptr;
    // The rows still to be filled (one mark a row), how many, and who fills them.
    mutable std::vector<char> porLlenar_;
    mutable int porLlenarCuenta_ = 0;
    LlenadorFilas llenador_;
    quint64 escrituras_ = 0, formas_ = 0;
    std::vector<int> filasCambiadas_;
    std::vector<char> cambiada_;  // one mark a row: in filasCambiadas_
    mutable bool llenando_ = false;  // rows are being filled: their writes are no change
    mutable int ultimoBloque_ = -1, bloquesSeguidos_ = 1;  // the last block of rows filled, how many in a row
    // The fonts found for the figures too wide for their column, by width and text, and for the
    // wrapped texts too high for their cell, by size and text, from the font in fuentesDe_: a grid
    // drawn again (scrolled, focused) measures none of them a second time.
    mutable QHash<QString, QFont> fuentes_;
    mutable QFont fuentesDe_;
};

// Lays the title grid over the data grid's header rows: same position and width, as high as the title
// grid's fixed rows, above the data grid, out of the tab order; it scrolls sideways with the data grid.
// Both grids keep their own column widths (set them alike).
void layTitleGridOver(FlexGrid& title, FlexGrid& data);

}  // namespace platform::forms
