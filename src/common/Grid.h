#pragma once
// Editing of the worksheets' row grids (module Grid). A worksheet never lets the user type into the
// grid: beside it sit an edit box, an accept button `Tick` and a cancel button `X`, and the worksheet
// keeps one EstadoEdicionGrilla per grid. These operations give every such worksheet one behaviour:
//
//   form load / grid set-up      PrepararGrilla, rows loaded, SeleccionarPrimeraCelda
//   the grid's selection moves   the worksheet's accept, then UbicarEditorGrilla
//   the edit box gets the focus  HabilitarBotonesGrilla
//   the edit box's text changes  FormatearEditorGrilla (typed there on the entry row:
//                                AgregarFilaIngresoGrilla, as typing on the grid does)
//   a key in the edit box        AvanzarCeldaGrilla
//   a key in the grid            TeclaGrilla (or TeclaGrillaMarcaTexto / TeclaGrillaMarcaImagen)
//   double click on the grid     AlternarMarcaXGrilla (some worksheets: AlternarMarcaPGrilla)
//   Tick / X                     AceptarEditorGrilla / CancelarEdicionGrilla
//   totals                       TotalColumnaGrilla per summed column
//
// Layout of a worksheet grid: rows 0..FixedRows-1 are headers; the last column (Cols-1) is the mark
// column that PrepararGrilla adds; grids with projected rows keep the projection mark in Cols-2; the
// last row (Rows-1) is the entry row, always empty until the user types into it. A column is numeric
// when its ColAlignment is 7 (flexAlignRightCenter).
//
// The operations keep no state of their own. Those that reach a cell other than the current one
// leave the selection collapsed on the current cell, as moving there and back does.
#include <QPixmap>
#include <QString>

namespace platform::forms {
class ControlBase;
class FlexGrid;
class Label;
class TextBox;
}  // namespace platform::forms

// The edit state of one grid, owned by the worksheet.
struct EstadoEdicionGrilla {
    QString TextoGuardado;    // the edit box's text when editing of the cell began; restored by cancel
    bool Modificado = false;  // rows changed by editing or by a deletion or projection mark
    int Columna = 0;          // the cell being edited
    int Fila = 0;
};

// The cell texts of the marks: the mark right-aligned in 65 characters.
const QString& MarcaBorradoGrilla();     // 64 blanks then "X"
const QString& MarcaProyeccionGrilla();  // 64 blanks then "P"
const QString& MarcaSiGrilla();          // 63 blanks then "SI"
const QString& MarcaNoGrilla();          // 63 blanks then "NO"

// The pictures a marked cell shows: the main window's `DelMrk` and `ProyMrk` pictures, drawn here.
const QPixmap& DelMrkPicture();
const QPixmap& ProyMrkPicture();

// Set-up: no highlight, the mark column added (header "X", 195 twips), the first data cell selected,
// the state reset, one empty entry row and no data rows.
void PrepararGrilla(platform::forms::FlexGrid& grid, EstadoEdicionGrilla& estado);
void PrepararGrillaDetalle(platform::forms::FlexGrid& grid, EstadoEdicionGrilla& estado);
// Selects the first data cell and resets the state.
void SeleccionarPrimeraCelda(platform::forms::FlexGrid& grid, EstadoEdicionGrilla& estado);
// The first column past the fixed ones that shows: a column of width 0 keeps data the user never
// sees (a row's counts, its keys), so no selection rests on it, as Home passes over it.
int PrimeraColumnaVisible(const platform::forms::FlexGrid& grid);

// The selection has moved: the edit box takes the current cell (a numeric cell as its plain number,
// so an amount of 1.000 or more comes up as 1000 and is accepted as it stands) with no length limit
// (a text column's own limit is its window's to set), the grid becomes the calculator's target for a
// numeric data cell, and Tick and X are disabled until the box gets the focus.
void UbicarEditorGrilla(platform::forms::FlexGrid& grid, platform::forms::TextBox& caja,
                        EstadoEdicionGrilla& estado, platform::forms::ControlBase& tick,
                        platform::forms::ControlBase& x);
void HabilitarBotonesGrilla(platform::forms::FlexGrid& grid, platform::forms::ControlBase& tick,
                            platform::forms::ControlBase& x);
// The current cell mirrors the edit box. In a numeric column only a plain non-negative whole number
// is taken (a trailing decimal separator tolerated while typing); anything else is selected with a
// beep and the cell keeps its last value.
void FormatearEditorGrilla(platform::forms::FlexGrid& grid, platform::forms::TextBox& caja,
                           EstadoEdicionGrilla& estado);
// Enter (13) is consumed (key = 0, handled = true) and moves to the next data column, or to the first
// data column of the next row, and the grid takes the focus. Other keys: handled = false.
void AvanzarCeldaGrilla(platform::forms::FlexGrid& grid, int& key, bool& handled);
// A key in the grid: a printable character starts an edit in the box (or toggles the mark in the
// mark column; typing into the entry row appends a new entry row); Enter advances.
void TeclaGrilla(platform::forms::FlexGrid& grid, int& key, platform::forms::TextBox& caja,
                 EstadoEdicionGrilla& estado, bool& handled);
void TeclaGrillaMarcaImagen(platform::forms::FlexGrid& grid, int& key, platform::forms::TextBox& caja,
                            EstadoEdicionGrilla& estado, bool& handled);
// As TeclaGrilla, but the row's mark is cleared as text only (its picture stays) and the box gets the
// character directly.
void TeclaGrillaMarcaTexto(platform::forms::FlexGrid& grid, int& key, platform::forms::TextBox& caja,
                           EstadoEdicionGrilla& estado, bool& handled);
// Tick: a numeric text that is not a plain non-negative whole number is refused (selected, beep);
// otherwise the edit closes.
void AceptarEditorGrilla(platform::forms::FlexGrid& grid, platform::forms::TextBox& caja,
                         EstadoEdicionGrilla& estado, platform::forms::ControlBase& tick,
                         platform::forms::ControlBase& x);
// X: the saved text goes back into the cell (as an amount when it reads as a number) and the box (a
// numeric cell as its plain number, as UbicarEditorGrilla loads it).
void CancelarEdicionGrilla(platform::forms::FlexGrid& grid, platform::forms::TextBox& caja,
                           const QString& textoGuardado, platform::forms::ControlBase& tick,
                           platform::forms::ControlBase& x);
// Double click: on a data row's mark cell, toggles the deletion mark; in any cell, swaps SI and NO.
void AlternarMarcaXGrilla(platform::forms::FlexGrid& grid, EstadoEdicionGrilla& estado);
// Double click on a data row's projection cell (Cols-2): toggles the projection mark.
void AlternarMarcaPGrilla(platform::forms::FlexGrid& grid, EstadoEdicionGrilla& estado);
// Typing into the current row clears its mark: as text only (its picture stays), or the mark itself.
void QuitarMarcaAlTeclearGrilla(platform::forms::FlexGrid& grid, bool soloTexto);
// Typing into the entry row: it becomes a data row and a new empty entry row follows it, scrolled into
// view.
void AgregarFilaIngresoGrilla(platform::forms::FlexGrid& grid);
// Opens an empty row at the current row (the rows below move down), or appends one on the last row.
void InsertarFilaGrilla(platform::forms::FlexGrid& grid);

void IrACeldaGrilla(platform::forms::FlexGrid& grid, int fila, int col);
// A cell's text without leading and trailing blanks.
QString LeerCeldaGrilla(platform::forms::FlexGrid& grid, int fila, int col);
void EscribirCeldaGrilla(platform::forms::FlexGrid& grid, const QString& texto, int fila, int col,
                         bool recortar);
// Writes a mark: the cell's picture is DelMrk's for the deletion mark text, empty for any other text.
void EscribirMarcaGrilla(platform::forms::FlexGrid& grid, const QString& texto, int fila, int col);
// Sum of ValorMonto of the column over the data rows not marked for deletion (entry row excluded).
double SumaColumnaGrilla(platform::forms::FlexGrid& grid, int col);
// The sum as amount text followed by one blank.
void TotalColumnaGrilla(platform::forms::FlexGrid& grid, int col, platform::forms::Label& etiqueta);
void TotalColumnaGrilla(platform::forms::FlexGrid& grid, int col, platform::forms::TextBox& etiqueta);
// The column under an x position of the grid (twips; each column counts 11 twips of rule); 0 beyond
// the last column.
int ColumnaBajoCursor(platform::forms::FlexGrid& grid, float x);
