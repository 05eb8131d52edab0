#pragma once
// The full recalculation of the return and the switch of automatic recalculation.
//
// One pass recomputes every line of the open taxpayer's return from the code store, the detail values
// and the worksheet tables, in a fixed order of named steps, and runs the checks that belong to it.
// The whole pass is one transaction on the taxpayer's database: a pass that ends is committed (a
// counted check that fails is the return's own verdict and is kept); a pass that fails (a statement
// the database refuses, a stored value that is not a number, a parameter a rule needs that the
// administration database does not hold) or that the line-4 check stops half done is rolled back
// whole, and the user reads its cause (for missing parameters, which ones, each once). The messages
// of the steps are shown once the transaction has ended, so that no box waits for the user while the
// pass holds the database.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "engine/PasadaEnCurso.h"

// Automatic recalculation after each change (0 off, -1 on); off at start. A pass that is not forced
// does nothing while it is off.
extern int gModoRecalculo;

// Recalculates the return. forzado runs the pass even with automatic recalculation off; mensajes lets
// the steps that ask for it show their messages. True when the pass ran and every check that counts
// passed; true as well when the taxpayer has no F22 database (nothing is done). False when automatic
// recalculation is off and the pass is not forced, when a counted check failed, when the pass stopped
// at the line-4 check, when the pass failed (after a critical box naming the cause, or the warnings
// naming the missing parameters; nothing it stored stays) and when a pass is already running (a call
// from inside a message box of the running pass; nothing is done).
bool RecalculoF22(bool forzado, bool mensajes);

namespace engine {

// Whether the last call of RecalculoF22 ran the whole pass and kept what it computed, whatever its
// counted checks answered (true as well when the taxpayer has no F22 database). False after a pass
// that kept nothing (it failed, missed a parameter or stopped at the line-4 check), one that did not
// run (not forced with automatic recalculation off) and before any pass; a call from inside a running
// pass leaves it as it was.
bool ultimaPasadaGuardada();

// What the last pass that ran and failed told the user (its critical message, naming the cause), until
// a pass keeps what it computed; empty while none stands. Meanwhile the figures the pass computes are
// still those of the last pass kept, behind what was typed since.
QString causaPasadaFallida();

// Told at the end of every pass that ran (kept or undone, its messages shown), outside it: whoever shows
// figures of the return shows the store again. A pass the automatic recalculation stops ran nothing and
// tells nothing. Empty: nobody.
void setAlTerminarPasada(std::function<void()> aviso);

// Takes again from their sources what the opening set and the pass's steps read besides the return's
// codes: the year's parameters (UF, UTM and the rest, when the administration database changed), the
// taxpayer's additional-tax constant, and the mark of code 68 (gMarcaCodigo68; left as it is while the
// taxpayer has no F22 database). Every pass does it first;
// a restore or a transfer that changed the return does it when it commits, so that what runs before the
// next pass (a worksheet opened, the transfer's own steps) reads what the return holds now. False, with
// the cause in *causa, when a source could not be read; what it could not read stays as it was.
bool seguirDatosContribuyente(QString* causa = nullptr);

// The names of the steps of a full pass, in order, repeated steps included.
QStringList pasosRecalculo();
// Beside each, the names of the steps whose second round of a fixed point it is, separated by blanks
// (empty: none).
QStringList vueltasRecalculo();
// The step after which the result lines run once more when the balance moved: its place, the place of the
// first of them, and the codes whose move makes them run again.
struct RepeticionRecalculo {
    size_t paso, desde;
    std::vector<double> codigos;
};
RepeticionRecalculo repeticionRecalculo();
// Told the name of each step just before it runs, and within the regime step the name of each regime
// box computation it runs (tests; empty: nobody).
using ObservadorPasos = std::function<void(const QString& paso)>;
void setObservadorPasos(ObservadorPasos observador);
// One read or store of a code or a detail value by a step of a full pass.
struct AccesoPaso {
    enum Clase { LeeCodigo, EscribeCodigo, LeeDetalle, EscribeDetalle };
    size_t paso;     // the step's place in pasosRecalculo()
    Clase clase;
    double codigo;   // a code's number
    QString nombre;  // a detail value's name and group
    double grupo;
    double valor;    // the number a code is given (NaN for a text)
};
// Told every read and store of a code or a detail value each step of a pass makes, replaced steps
// included (tests, the table of what the steps declare; empty: nobody).
using ObservadorAccesos = std::function<void(const AccesoPaso&)>;
void setObservadorAccesos(ObservadorAccesos observador);
// Runs the steps at the places given (of pasosRecalculo()), in that order, as a pass runs them but outside
// one: no transaction, no gate, no hourglass, no result label, no notice of code 776, no verdict. Whoever
// calls it has put up what keeps their stores and silences their messages (a page's preview of what a pass
// would compute over what is typed, engine/VistaPreviaPasada.h). A step that ends a pass ends the run.
void correrPasosSueltos(const std::vector<size_t>& lugares);
// How many passes have kept what they computed since the run's start, a restart of the recalculation
// counted as one: a figure worked out from the store before the number moved is followed by the store
// now, and changes noted before it no pass has to follow any more.
unsigned long pasadasGuardadasTotales();
// Runs cuerpo in place of every step of that name; its answer is the step's result (tests).
void sustituirPaso(const QString& paso, std::function<bool()> cuerpo);
// Forgets every substitution.
void restablecerPasos();
// Back to the run's start: no pass running, the normal mode, no observer, no step replaced, no pass kept.
void reiniciarRecalculo();
}  // namespace engine
