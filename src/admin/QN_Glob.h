#pragma once
// The taxpayer lists of the selection dialog (FrmContrib): the taxpayers this product may open for the
// tax year (active, linked to gIdProducto for gAnioTributario, and, with a user logged in, assigned to
// gIdUsuario), in RUT order. Each procedure appends to both lists (never clears them): to the RUT list
// the RUT in display form, to the row list the display row, both with ID_CONTRIB as item data.
//
// Display row: the short name in exactly 30 characters, the RUT in display form (12 characters, a
// leading zero below ten million), 7 blanks, then EstadoContribuyente of the taxpayer (ending with a
// tab). A query that cannot run adds no rows and shows nothing; the search text is bound as a value
// and taken literally ("%", "_" and quotes are characters like any other).
//
// Each answers true when the RUT list is not empty afterwards; otherwise it beeps and (the first
// filling and the whole list) shows "No hay Contribuyentes asignados a este Usuario. Use el
// Administrador para hacerlo.".
#include <QString>
#include <QVariant>

namespace platform::forms {
class ListBox;
}

// The first filling: at most 50 rows; the dialog's notice and its "Ver Todos" button are shown when
// there are more, hidden otherwise.
bool LlenaListaContribuyentes(platform::forms::ListBox& List2, platform::forms::ListBox& List1);
// Every row; the notice and the button are left as they are.
bool LlenaListaContribTodos(platform::forms::ListBox& List2, platform::forms::ListBox& List1);
// The taxpayers whose RUT (as stored, "12345678-9") begins with the text or whose short name holds it
// anywhere (without regard to case), at most n rows. With a user logged in the notice and the button follow
// the count against n; without one the button does, and the notice is hidden when any row was found.
bool BuscaListaContribuyentes(platform::forms::ListBox& List2, platform::forms::ListBox& List1,
                              const QString& buscar, int n);

// The taxpayer's status for this product followed by a tab: the value of its constant "ESTADO" (the
// product's own, else product 0's), or "En Proceso" when it has none.
QString EstadoContribuyente(qint64 idContrib);

// The value of a key of an INI file (at most 99 characters), or "" when it is missing.
QVariant LeeValorIni(const QString& archivo, const QString& seccion, const QString& clave);
