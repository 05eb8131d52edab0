#pragma once
// The xBase table catalogue: every DBF table the program reaches (the F22-side tables of the
// taxpayer, the FUT product's tables, the tax-planning product's tables) has a number 0..170 with a
// base name, and each of its up to 35 indexes the number 101 + 35 x table + k. The same numbers serve
// the three folders; only the folder prefix differs. Work areas open on demand and stay open until
// closed here. The catalogue's state (CatalogoDbf) and the folders are declared in store/GlobalF22.h.
//
// The open procedures answer nothing: callers read CatalogoDbf.AreaTabla[n] (-1 while closed, also
// after a failed open) and work on the engine's current area.
#include <QString>
#include <functional>

#include "store/GlobalF22.h"

// Called once at start-up, before any table is opened: closes every work area, clears the catalogue,
// sets gCarpetaBase and stores the catalogue's names.
void InicializarCatalogoDbf();

// Open table n from the F22 folder (gCarpetaDatosF22), the FUT folder or the tax-planning folder, or
// select it when it is already open. A fresh open of a table with indexes and records packs it.
void AbrirTablaF22Dbf(int n);
void AbrirTablaFutDbf(int n);
void AbrirTablaVrdDbf(int n);
// Open index k on the current table from the matching folder, or make it the controlling order when
// it is already open. An index file that exists but cannot be opened ends the program.
void AbrirIndiceF22Dbf(int k);
void AbrirIndiceFutDbf(int k);
void AbrirIndiceVrdDbf(int k);
// Close table n and mark it and its 35 index numbers closed; nothing when it is closed.
void CerrarTablaF22Dbf(int n);
void CerrarTablaFutDbf(int n);
void CerrarTablaVrdDbf(int n);
// The names the transfers use for the same closing.
inline void ReabrirTablaF22Dbf(int n) { CerrarTablaF22Dbf(n); }
inline void ReabrirTablaFutDbf(int n) { CerrarTablaFutDbf(n); }
inline void ReabrirTablaVrdDbf(int n) { CerrarTablaVrdDbf(n); }
// Close every work area and mark every table and index closed.
void CerrarTablasXBase();
// The same, but the open taxpayer's one-user lock (its lock table, open under the alias
// kAliasBloqueoContribuyente) stays open: what replaces whole table sets closes them and keeps the
// taxpayer taken.
void CerrarTablasXBaseSalvoBloqueo();
inline const char* const kAliasBloqueoContribuyente = "PROTF22A";

// Sum of MONFINAL of the partnership rows of worksheet 06 (EDA06, IDU '06'); 0 without rows. A failing
// query is reported in a critical message box and gives 0.
double SumaMonFinalEda06();

// --- Module state of this module, kept here until it moves to store/GlobalF22.h ---------------------
// The run-time error the tax-planning opens leave for their caller (the tax-planning transfer reads it
// after each open): number -1 and a description when the open failed, 0 and "" otherwise.
struct ErrorTablaVrd {
    int numero = 0;
    QString descripcion;
};
extern ErrorTablaVrd gErrorTablaVrd;
// ------------------------------------------------------------------------------------------------

namespace store {

// Ending the program after a failure it cannot go on from (a missing PAR table, an index that exists
// but cannot be opened): the close sequence runs (every xBase table and the F22 connections are
// closed), then the end hook. The program's hook ends the process; tests install one that records the
// call. The procedure that asked for the end then returns as after a failure.
using EndProgramHook = std::function<void(const QString& reason)>;
void setEndProgramHook(EndProgramHook hook);  // an empty hook restores the default (process exit)
void terminarPrograma(const QString& reason);

// Back to the run's start: every xBase table closed, the catalogue empty, no tax-planning error, the
// program's end hook.
void reiniciarTablasXBase();

}  // namespace store
