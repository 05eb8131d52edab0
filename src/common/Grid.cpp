#include "common/Grid.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <optional>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Services.h"

using platform::forms::ControlBase;
using platform::forms::FlexGrid;
using platform::forms::TextBox;

namespace grid_detail {

namespace basic = platform::basic;

constexpr int kAlineacionNumerica = platform::forms::flexAlignRightCenter;  // 7
constexpr int kAnchoColumnaMarca = 195;                                     // twips

QString marca(int blancos, const char* texto) {
    return QString(blancos, QLatin1Char(' ')) + QLatin1String(texto);
}

// The mark pictures are drawn once, when first needed (a QPixmap needs the application), and
// dropped when the application ends so no pixmap outlives it.
std::optional<QPixmap>& delMrk() {
    static std::optional<QPixmap> p;
    return p;
}
std::optional<QPixmap>& proyMrk() {
    static std::optional<QPixmap> p;
    return p;
}
void dropPictures() {
    delMrk().reset();
    proyMrk().reset();
}
void registerDrop() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        qAddPostRoutine(dropPictures);
    }
}

// 11 x 11 pixels, so the picture fits the 195-twip (13-pixel) mark column with its rule.
constexpr int kLado = 11;

QPixmap drawDeletionMark() {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(192, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(2, 2), QPointF(kLado - 2, kLado - 2));
    g.drawLine(QPointF(kLado - 2, 2), QPointF(2, kLado - 2));
    return p;
}

QPixmap drawProjectionMark() {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The projected look's green (0x8000): a filled disc with a white "P".
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 128, 0));
    g.drawEllipse(QRectF(0.5, 0.5, kLado - 1, kLado - 1));
    g.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    g.drawLine(QPointF(4, 2.5), QPointF(4, 8.5));
    g.drawLine(QPointF(4, 3), QPointF(6, 3));
    g.drawArc(QRectF(4.5, 3, 2.5, 2.5), 90 * 16, -180 * 16);
    g.drawLine(QPointF(4, 5.5), QPointF(6, 5.5));
    return p;
}

bool esNumerica(const FlexGrid& grid, int col) { return grid.ColAlignment(col) == kAlineacionNumerica; }
bool enFilaIngreso(const FlexGrid& grid) { return grid.Row() == grid.Rows() - 1; }

// Reaching a cell other than the current one moved the grid there and back, which leaves the
// selection collapsed on the current cell.
void colapsarSeleccion(FlexGrid& grid) {
    grid.setRowSel(grid.Row());
    grid.setColSel(grid.Col());
}

void habilitar(ControlBase& c, bool b) { c.widget()->setEnabled(b); }

void seleccionarTodo(TextBox& caja) {
    caja.setSelStart(0);
    caja.setSelLength(100);
}

// The edit box's text for a numeric cell: the cell shows the amount format, but the box takes only
// the plain number, so an amount that reads as a non-negative number comes up without separators.
QString textoEditableNumerico(const QString& celda) {
    const auto v = basic::readRegionalNumber(celda);
    if (v && *v >= 0) return basic::CStr(*v);
    return celda;
}

void teclaGrilla(FlexGrid& grid, int& key, TextBox& caja, EstadoEdicionGrilla& estado, bool& handled,
                 bool soloTexto) {
    handled = false;
    if (key > 31) {
        if (!caja.Enabled()) {
            platform::Beep();
            return;
        }
        if (grid.Col() == grid.Cols() - 1) {
            AlternarMarcaXGrilla(grid, estado);
            return;
        }
        QuitarMarcaAlTeclearGrilla(grid, soloTexto);
        caja.SetFocus();
        if (enFilaIngreso(grid)) AgregarFilaIngresoGrilla(grid);
        estado.TextoGuardado = grid.Text();
        const QString caracter = QChar(char16_t(key));
        if (!soloTexto) caja.setText(QString());
        caja.setText(caracter);
        if (caja.SelLength() == 0) caja.setSelStart(2);
    } else if (key == 13) {
        AvanzarCeldaGrilla(grid, key, handled);
    }
}

}  // namespace grid_detail

namespace gd = grid_detail;

const QString& MarcaBorradoGrilla() {
    static const QString s = gd::marca(64, "X");
    return s;
}
const QString& MarcaProyeccionGrilla() {
    static const QString s = gd::marca(64, "P");
    return s;
}
const QString& MarcaSiGrilla() {
    static const QString s = gd::marca(63, "SI");
    return s;
}
const QString& MarcaNoGrilla() {
    static const QString s = gd::marca(63, "NO");
    return s;
}

const QPixmap& DelMrkPicture() {
    if (!gd::delMrk()) {
        gd::registerDrop();
        gd::delMrk() = gd::drawDeletionMark();
    }
    return *gd::delMrk();
}

const QPixmap& ProyMrkPicture() {
    if (!gd::proyMrk()) {
        gd::registerDrop();
        gd::proyMrk() = gd::drawProjectionMark();
    }
    return *gd::proyMrk();
}

int PrimeraColumnaVisible(const FlexGrid& grid) {
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0) return c;
    return grid.FixedCols();
}

void SeleccionarPrimeraCelda(FlexGrid& grid, EstadoEdicionGrilla& estado) {
    grid.setCol(PrimeraColumnaVisible(grid));
    grid.setRow(grid.FixedRows());
    grid.setColSel(grid.Col());
    grid.setRowSel(grid.Row());
    estado.TextoGuardado.clear();
    estado.Columna = grid.Col();
    estado.Fila = grid.Row();
    estado.Modificado = false;
}

void PrepararGrilla(FlexGrid& grid, EstadoEdicionGrilla& estado) {
    grid.setHighLight(platform::forms::flexHighlightNever);
    grid.setCols(grid.Cols() + 1);
    EscribirCeldaGrilla(grid, MarcaBorradoGrilla(), 0, grid.Cols() - 1, true);
    grid.setColWidth(grid.Cols() - 1, gd::kAnchoColumnaMarca);
    // The first data row must exist before it can be selected; the grid ends with exactly that row.
    if (grid.Rows() < grid.FixedRows() + 1) grid.setRows(grid.FixedRows() + 1);
    SeleccionarPrimeraCelda(grid, estado);
    grid.setRows(grid.FixedRows() + 1);
}

void PrepararGrillaDetalle(FlexGrid& grid, EstadoEdicionGrilla& estado) { PrepararGrilla(grid, estado); }

void UbicarEditorGrilla(FlexGrid& grid, TextBox& caja, EstadoEdicionGrilla& estado, ControlBase& tick,
                        ControlBase& x) {
    const int col = grid.Col();
    const bool numerica = gd::esNumerica(grid, col);
    // No cell is limited by its width: an amount takes its fifteen digits however narrow its column
    // (the grid's key rule refuses a sixteenth and says why), and nothing typed is cut without a word.
    caja.setMaxLength(0);
    if (numerica)
        caja.setText(gd::textoEditableNumerico(grid.Text()));
    else
        caja.setText(col == grid.Cols() - 1 ? grid.Text() : grid.Text().trimmed());
    if (numerica && grid.Row() < grid.Rows() - 1 && caja.Enabled())
        gCampoCalculadora = grid;
    else
        gCampoCalculadora = nullptr;
    estado.TextoGuardado = caja.Text();
    gd::habilitar(tick, false);
    gd::habilitar(x, false);
    estado.Columna = grid.Col();
    estado.Fila = grid.Row();
}

void HabilitarBotonesGrilla(FlexGrid& grid, ControlBase& tick, ControlBase& x) {
    (void)grid;
    gd::habilitar(tick, true);
    gd::habilitar(x, true);
}

void FormatearEditorGrilla(FlexGrid& grid, TextBox& caja, EstadoEdicionGrilla& estado) {
    const QString texto = caja.Text();
    if (gd::esNumerica(grid, grid.Col())) {
        const double v = std::fabs(gd::basic::Val(texto));
        const QString g = gd::basic::CStr(v);
        const QString sep = gd::basic::regional().decimalSep;
        if (texto == g || texto == g + sep) {
            grid.setText(textoMonto(v));
            estado.Modificado = true;
            return;
        }
        if (!texto.isEmpty()) {
            gd::seleccionarTodo(caja);
            platform::Beep();
            estado.Modificado = true;
            return;
        }
    }
    grid.setText(texto);
    estado.Modificado = true;
}

void AvanzarCeldaGrilla(FlexGrid& grid, int& key, bool& handled) {
    handled = false;
    if (key != 13) return;
    key = 0;
    handled = true;
    // The next data column that shows, else the next row's first: a hidden column is no stop.
    int c = grid.Col() + 1;
    while (c < grid.Cols() - 1 && grid.ColWidth(c) <= 0) ++c;
    if (c < grid.Cols() - 1)
        IrACeldaGrilla(grid, grid.Row(), c);
    else if (grid.Row() < grid.Rows() - 1)
        IrACeldaGrilla(grid, grid.Row() + 1, PrimeraColumnaVisible(grid));
    grid.SetFocus();
}

void TeclaGrilla(FlexGrid& grid, int& key, TextBox& caja, EstadoEdicionGrilla& estado, bool& handled) {
    gd::teclaGrilla(grid, key, caja, estado, handled, false);
}

void TeclaGrillaMarcaImagen(FlexGrid& grid, int& key, TextBox& caja, EstadoEdicionGrilla& estado,
                            bool& handled) {
    gd::teclaGrilla(grid, key, caja, estado, handled, false);
}

void TeclaGrillaMarcaTexto(FlexGrid& grid, int& key, TextBox& caja, EstadoEdicionGrilla& estado,
                           bool& handled) {
    gd::teclaGrilla(grid, key, caja, estado, handled, true);
}

void AceptarEditorGrilla(FlexGrid& grid, TextBox& caja, EstadoEdicionGrilla& estado, ControlBase& tick,
                         ControlBase& x) {
    const QString texto = caja.Text();
    // Only a plain non-negative whole number closes the edit of a numeric cell: what the cell shows
    // must be what the box holds (no trailing separator, no sign).
    if (gd::esNumerica(grid, estado.Columna) && !texto.isEmpty() &&
        texto != gd::basic::CStr(std::fabs(gd::basic::Val(texto)))) {
        caja.SetFocus();
        gd::seleccionarTodo(caja);
        platform::Beep();
        return;
    }
    if (grid.isVisible()) grid.SetFocus();
    gd::habilitar(tick, false);
    gd::habilitar(x, false);
    estado.TextoGuardado = caja.Text();
}

void CancelarEdicionGrilla(FlexGrid& grid, TextBox& caja, const QString& textoGuardado, ControlBase& tick,
                           ControlBase& x) {
    const QString guardado = textoGuardado;  // the caller's state may change while the box does
    grid.setText(gd::basic::Format(guardado, gd::basic::kAmountPattern));
    // Typing in the grid saved the cell as it shows ("1.500"); the box takes a numeric cell as its
    // plain number, as on selection, or the cancel itself and leaving the cell would be refused.
    caja.setText(gd::esNumerica(grid, grid.Col()) ? gd::textoEditableNumerico(guardado) : guardado);
    grid.SetFocus();
    gd::habilitar(tick, false);
    gd::habilitar(x, false);
}

void AlternarMarcaXGrilla(FlexGrid& grid, EstadoEdicionGrilla& estado) {
    if (gd::enFilaIngreso(grid)) return;
    if (grid.Col() == grid.Cols() - 1) {
        if (!grid.Text().isEmpty()) {
            grid.setText(QString());
            grid.setCellPicture(QPixmap());
        } else {
            grid.setText(MarcaBorradoGrilla());
            grid.setCellPicture(DelMrkPicture());
        }
        estado.Modificado = true;
    }
    const QString t = grid.Text().trimmed();
    if (t == QLatin1String("NO"))
        grid.setText(MarcaSiGrilla());
    else if (t == QLatin1String("SI"))
        grid.setText(MarcaNoGrilla());
}

void AlternarMarcaPGrilla(FlexGrid& grid, EstadoEdicionGrilla& estado) {
    if (gd::enFilaIngreso(grid) || grid.Col() != grid.Cols() - 2) return;
    if (!grid.Text().trimmed().isEmpty()) {
        grid.setText(QString());
        grid.setCellPicture(QPixmap());
    } else {
        grid.setText(MarcaProyeccionGrilla());
        grid.setCellPicture(ProyMrkPicture());
    }
    estado.Modificado = true;
}

void InsertarFilaGrilla(FlexGrid& grid) {
    const int r = grid.Row();
    const int c = grid.Col();
    grid.setRows(grid.Rows() + 1);
    if (grid.Rows() == r + 2) {
        grid.setRow(r + 1);
        return;
    }
    // The whole cell moves, its picture (a mark) and its number with its text: the new empty last
    // row takes the current row's place.
    grid.moverFila(grid.Rows() - 1, r);
    grid.setCol(c);
    grid.setRow(r);
    grid.SetFocus();
}

void QuitarMarcaAlTeclearGrilla(FlexGrid& grid, bool soloTexto) {
    if (soloTexto)
        EscribirCeldaGrilla(grid, QString(), grid.Row(), grid.Cols() - 1, false);
    else
        EscribirMarcaGrilla(grid, QString(), grid.Row(), grid.Cols() - 1);
}

void AgregarFilaIngresoGrilla(FlexGrid& grid) {
    try {
        const int arriba = grid.TopRow();
        grid.setRows(grid.Rows() + 1);
        if (!grid.RowIsVisible(grid.Rows() - 1)) grid.setTopRow(arriba + 1);
    } catch (...) {
        // Scrolling the new entry row into view is a nicety; the row is there either way.
    }
}

void IrACeldaGrilla(FlexGrid& grid, int fila, int col) {
    const int fila0 = grid.Row(), col0 = grid.Col(), filaSel0 = grid.RowSel(), colSel0 = grid.ColSel();
    grid.setCol(col);
    grid.setRow(fila);
    grid.setRowSel(fila);
    grid.setColSel(col);
    // The grid control raised its change events for a move made by code too; the worksheets' editor
    // follows the current cell through them (Enter moves with this operation).
    if (grid.Row() != fila0 || grid.Col() != col0) platform::forms::raiseEvent(grid.RowColChange);
    if (grid.RowSel() != filaSel0 || grid.ColSel() != colSel0 || grid.Row() != fila0 || grid.Col() != col0)
        platform::forms::raiseEvent(grid.SelChange);
}

QString LeerCeldaGrilla(FlexGrid& grid, int fila, int col) {
    const QString t = grid.TextMatrix(fila, col).trimmed();
    gd::colapsarSeleccion(grid);
    return t;
}

void EscribirCeldaGrilla(FlexGrid& grid, const QString& texto, int fila, int col, bool recortar) {
    grid.setTextMatrix(fila, col, recortar ? texto.trimmed() : texto);
    gd::colapsarSeleccion(grid);
}

void EscribirMarcaGrilla(FlexGrid& grid, const QString& texto, int fila, int col) {
    grid.setTextMatrix(fila, col, texto);
    grid.setCellPictureAt(fila, col, texto == MarcaBorradoGrilla() ? DelMrkPicture() : QPixmap());
    gd::colapsarSeleccion(grid);
}

double SumaColumnaGrilla(FlexGrid& grid, int col) {
    double suma = 0;
    const int marcas = grid.Cols() - 1;
    for (int i = grid.FixedRows(); i <= grid.Rows() - 2; ++i)
        if (grid.TextMatrix(i, marcas).isEmpty()) suma += ValorMonto(grid.TextMatrix(i, col));
    gd::colapsarSeleccion(grid);
    return suma;
}

void TotalColumnaGrilla(FlexGrid& grid, int col, platform::forms::Label& etiqueta) {
    // The label keeps the sum it shows, in the whole pesos its text reads as.
    const double suma = SumaColumnaGrilla(grid, col);
    etiqueta.setCaption(textoMonto(suma) + QLatin1Char(' '), platform::basic::amountReadBack(suma));
}

void TotalColumnaGrilla(FlexGrid& grid, int col, TextBox& etiqueta) {
    etiqueta.setText(textoMonto(SumaColumnaGrilla(grid, col)) + QLatin1Char(' '));
}

int ColumnaBajoCursor(FlexGrid& grid, float x) {
    int borde = 0;
    for (int i = 0; i < grid.Cols(); ++i) {
        borde += grid.ColWidth(i) + 11;
        if (borde > x) return i;
    }
    return 0;
}
