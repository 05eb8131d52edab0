#pragma once
// RUT rules (check digit, display and compact forms, validation of what the user typed) and the
// small system helpers of the module GLQN32: regional locale items, the separator check of the
// start-up, the Windows folder and the directory-listing existence test. Nothing here keeps state.
#include <QString>

namespace platform::forms {
class ControlBase;
class FlexGrid;
}  // namespace platform::forms

// The check digit of a RUT's number part ("0".."9" or "K"). The number is first written with the
// display pattern "00\.000\.000\-" and weighted by position, so numbers of nine digits or more are
// weighted by the same positions. A text that is not a number is weighted as it stands.
QString DigitoVerificadorRut(const QString& numero);
// Converts in both directions, padding with blanks: a text holding "." is a display form and comes
// back compact (12.345.678-5 -> 123456785); any other text is a compact form and comes back in the
// display form. With agregarDigito the check digit is appended first. A blank text gives "".
QString FormatearRut(const QString& rut, bool agregarDigito = false);
// The same two directions with zeros instead of blanks (8765432K -> 08.765.432-K and back).
QString AlternarFormatoRut(const QString& rut);
// Validates a typed RUT (display form, compact form, number-dash-digit, lower-case k, surrounding
// blanks). formateado receives the display form with the upper-case check character whenever the
// characters were acceptable, valid or not; it stays "" when a character was refused or the number
// has more than eight digits (leading zeros aside).
bool ValidarRut(const QString& rut, QString& formateado);
// A RUT of any punctuation in display form (8765432-k -> 08.765.432-K); "" on any error.
QString NormalizarRut(const QString& rut);
// The ASCII letters and digits of a text, in upper case.
QString FiltrarAlfanumericos(const QString& valor);

// A locale item of the user's regional settings: 14 the decimal separator, 15 the thousands
// separator, 12 the list separator, 29 the date separator, 30 the time separator, 31 the short date
// pattern; "" for any other item.
QString LeerInfoRegional(int item);
// True when the regional decimal and thousands separators differ (amount texts cannot be read back
// otherwise).
bool SeparadoresRegionalesDistintos();
// The start-up check of the separators: when they are equal it beeps, shows the warning message and
// returns false, and the caller unloads the main window and ends the program. True otherwise.
bool checkRegionalSeparators();
// The Windows folder (no trailing separator).
QString CarpetaWindows();
// Dir(path, mask) <> "": true when the listing of the path (wildcards allowed in its last part; a path
// ending with a separator lists the folder) yields an entry. Mask 0 lists ordinary files, mask 16
// folders too. Any error gives false.
bool ExisteArchivoDir(const QString& path, int mask = 0);
// Lines a control (a column's total label) up under a grid column: its left edge and width match the
// column's, in the coordinates of the control's own container, one pixel wider and 10 twips to the
// left of the column's inside edge so the label's text sits under the column's figures.
void UbicarControlEnColumna(platform::forms::FlexGrid& grid, platform::forms::ControlBase& control, int col);
