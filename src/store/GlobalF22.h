#pragma once
// Module state of the F22 store and its neighbours: the shared connection to the open taxpayer's F22
// database, the tax-planning connection, the folders of the xBase tables, the xBase catalogue, the
// global complementary tax tables, the year parameters and the coded messages. Declared once here,
// filled by the module that owns each group (named beside it). The run state (taxpayer folder,
// tax year, page on screen) is in store/Global.h.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

#include "platform/db/Db.h"
#include "store/VigilanciaF22.h"

// ---------------------------------------------------------------------------------------------
// The F22 code store (GlobalF22): the connection that every statement on the taxpayer's F22
// database runs on, and the tax-planning product's database of the same taxpayer.
extern platform::db::Connection gConexionF22;
extern QString gCadenaConexionF22;  // set by AbrirBaseF22, cleared by CerrarBaseF22
extern platform::db::Connection gConexionVrd;
extern QString gCadenaConexionVrd;
// Count of rows affected by the last data statement other modules run on gConexionF22.
extern double gRegistrosAfectados;

// ---------------------------------------------------------------------------------------------
// Folders of the xBase tables (modTraBd). Each ends with a backslash when set.
extern QString gCarpetaBase;      // the installation root: program folder + "\..\"
extern QString gCarpetaDatosF22;  // the taxpayer's F22 working folder (RUTS, <rut8>, FORM22<yy>)
extern QString gCarpetaFut;       // the FUT product's table folder (set by the FUT transfer)
extern QString gCarpetaVrd;       // the tax-planning product's table folder (set by its transfer)

// The xBase table catalogue (modTraBd): table numbers 0..170, index numbers 101..6051.
inline constexpr int kUltimaTablaDbf = 170;
inline constexpr int kPrimerIndiceDbf = 101;
inline constexpr int kUltimoIndiceDbf = 6051;
struct CatalogoDbfState {
    std::array<QString, kUltimaTablaDbf + 1> NombreTabla;  // "" = no table
    std::array<int, kUltimaTablaDbf + 1> AreaTabla{};      // -1 = closed
    // Index k is element k - kPrimerIndiceDbf.
    std::array<QString, kUltimoIndiceDbf - kPrimerIndiceDbf + 1> NombreIndice;
    std::array<int, kUltimoIndiceDbf - kPrimerIndiceDbf + 1> AreaIndice{};
};
extern CatalogoDbfState CatalogoDbf;

// ---------------------------------------------------------------------------------------------
// Global complementary tax tables: bracket i has lower bound Limite[i] (UTA), rate Tasa[i] and
// rebate Rebaja[i] (UTA). The year table uses rows 0..8, the other two rows 0..9.
struct TablaIgc {
    std::array<double, 10> Limite{};
    std::array<double, 10> Tasa{};
    std::array<double, 10> Rebaja{};
};
extern TablaIgc gTablaIgcAnio;
extern TablaIgc gTablaIgcPrincipal;
extern TablaIgc gTablaIgcSecundaria;

// ---------------------------------------------------------------------------------------------
// Year parameters (loaded at start-up before any taxpayer is chosen).
extern int gAnioComercial;           // 2021: the income year
extern int gPosicionEstadoProducto;  // 16
extern int gUltimoTramoIgc;          // 7: the last bracket the tax computation walks
extern double gValorUta;
extern double gTopeQuinceUta;
extern double gTasaReajustePago;
extern double gAvaluoExento;
extern double gUfCierre;
extern QString gSaltoLinea;

// The monthly parameter arrays, 0-based. Use the accessors below rather than raw offsets:
//   gFactorActualizacion[m + 1]  month index m = -1..12 (-1 December of the year before, 0 January ..
//                                11 December, 12 January of the tax year)
//   gIpcMensual[k + 1]           k = -1 November and 0 December of the year before, 1..12 the months
//   gUtmMensual[k - 1]           calendar month k = 1..12; [12] January of the tax year
//   gUfMensual[k - 1]            calendar month k = 1..12
//   gVariacionIpcMensual[k]      k = 0 December of the year before, 1..12 the months, 13 December again
extern std::array<double, 14> gFactorActualizacion;
extern std::array<double, 14> gIpcMensual;
extern std::array<double, 13> gUtmMensual;
extern std::array<double, 12> gUfMensual;
extern std::array<double, 14> gVariacionIpcMensual;

namespace store {
// Readjustment factor of month index m (-1..12).
double& factorActualizacion(int m);
// IPC of element k (-1..12).
double& ipcMensual(int k);
// UTM of calendar month k (1..12), 13 for January of the tax year.
double& utmMensual(int k);
// UF of calendar month k (1..12).
double& ufMensual(int k);
// Absolute IPC value k (0..13).
double& variacionIpcMensual(int k);
}  // namespace store

// ---------------------------------------------------------------------------------------------
// What a page hands to the worksheet it opens besides the current line and code: the variant key of a
// worksheet that serves several codes ("740", "750", "17SC", "SLSC", ...) and the amount text of the
// box being worked on, which some worksheets show ("" when the page sets none).
extern QString gVarianteHoja;
// The kind of voluntary pension saving the dependent worker's summary last opened a deposit worksheet
// for ("INSTITUCION" direct deposits, "REMUNERACION" employer discounts; "" until then): it chooses the
// message a deposit worksheet shows when no institution is listed. Written by that summary alone.
extern QString gTipoAporteAPV;
// The contribution class the independent worker's summary opens its deposit worksheet for ("Otros").
extern QString gClaseAporteAPV;
// The month (1 = January) a monthly summary hands to the list it opens for that month.
extern int gMesElegido;
// The view of worksheet Dbx159: "47" shows codes 82 and 768, any other text codes 83 and 173.
extern QString gVarianteDbx159;
extern QString gMontoLineaActual;
// The back-page code a back-page worksheet shows in its header when it is opened with no current
// line; nothing assigns it, so it shows 0.
extern short gCodigoReverso;

// The wage-certificate totals (whole pesos), 0 at start: set by TotalizaCertificadosSueldos and by
// the wages worksheet's loader from the stored wages details; read by the wages worksheet, the wages
// summary dialog and its recomputation.
extern double gRelRentaImponible;           // historic taxable income
extern double gRelImpuestoRetenido;         // historic tax withheld
extern double gRelDiferenciaImpuesto;       // positive differences of tax determined over withheld
extern double gRelImpuestoActualizado;      // readjusted tax withheld
extern double gRelRentaActualizada;         // readjusted taxable income
extern double gRelMayorRetencion;           // historic art. 88 extra withholding
extern double gRelImpuestoMayorRetencion;   // readjusted art. 88 extra withholding
extern double gRelRentaImponibleDetalle;    // taxable income as stored, months with tax determined
extern double gRelImpuestoRetenidoDetalle;  // tax withheld as stored, months with tax determined

// ---------------------------------------------------------------------------------------------
// Coded messages: entry 0..21, the first character its kind (I, P, A, E), the rest the text.
extern std::array<QString, 22> TablaMensajes;

// ---------------------------------------------------------------------------------------------
// The F22 code store. One row per code in Tablacodigo of the taxpayer's FORM2222.mdb. Every store
// goes to the database at once. Inside a transaction on gConexionF22 (a pass, a save) each code is
// read from the database once: the store keeps what it read and what it wrote, and forgets it all
// when another statement writes Tablacodigo and when the transaction ends; outside one every read
// goes to the database.
//
// Reads give the display form "#,##0;(#,##0)" of a numeric value, the stored text of a text value,
// "0" when the code has no value. A store or read that fails shows the database's error once per
// cause in a user action (see store::reportFailure) and answers its failure; a closed connection is opened
// again first while a taxpayer is open.

// Opens gConexionF22 on the open taxpayer's F22 database; true when it is open afterwards. A connection
// already open on that same file (the same taxpayer, the file not replaced since) is kept as it is;
// one open on another taxpayer's database, or on a file since replaced at the path, is closed first.
// Failures are not shown here (the callers that need the database report them).
bool AbrirBaseF22();
void CerrarBaseF22();
bool AbrirBaseVrd();
void CerrarBaseVrd();

// Stores a numeric code: tipo 1 number, 2 text (the value's general form). False when not stored.
bool GuardarCodigo(double codigo, int tipo, double valor);
// Stores a code by its text key ("TipoCuenta", "IA", "301" are the special keys; any other key is
// the digits of a code). The value is stored as passed.
bool GuardarCodigoTexto(const QString& clave, int tipo, const QString& valor);
// *ok (when given) is false when the read failed (the answer is then "0").
QString TraerCodigo(double codigo, bool* ok = nullptr);
QString TraerCodigoTexto(const QString& clave, bool* ok = nullptr);
QString TraerCodigoVrd(double codigo, bool* ok = nullptr);
// All Tablacodigo rows of one page form (compared without regard to case), every column in the
// table's order (valor third, indice seventh). A closed record set when the query failed.
platform::db::Recordset TraerCodigosFormulario(const QString& formulario);
// Makes sure the code (its digits) has a row: stores value 0 of type 1 when it has none.
void AsegurarFilaCodigo(const QString& clave);

double MinimoDeTres(double a, double b, double c);
double MinimoDeDos(double a, double b);
double MaximoDeDos(double a, double b);

namespace store {
// Paths of the open taxpayer's databases (as the program builds them, Windows-style).
QString rutaBaseF22();
QString rutaBaseVrd();
// True while a taxpayer is open (its folder is known).
bool contribuyenteAbierto();
// The text of a code's number as the store writes it into Tablacodigo and names it: its general form
// (platform::basic::CStr).
QString textoCodigo(double codigo);
// What QString::number(x, 'f', 0) writes, as the summaries store their whole amounts: a whole number
// within fifteen digits is written as the integer it is, without the fixed formatting of a double.
QString textoSinDecimales(double x);
// A number's general form (platform::basic::CStr, the regional decimal separator) written out in plain
// digits where the general form would take an exponent: what the store writes of a value, and what a
// window shows of a stored figure that is no amount (a factor), which no user reads as "1,2E+15".
QString textoSinExponente(double x);
// True when a taxpayer is open and the file at rutaBaseF22() is an ordinary file, as
// platform::files::fileExists answers: while gConexionF22 is open on that path and the path still names
// the very file it opened, that is known without translating the path again.
bool existeBaseF22();
// existeBaseF22 for work whose transaction begins trusting the kept connection's last look
// (Connection::beginTransOnKnownMarks) and is done again after a real look when its check fails: on the
// installation's server, true without a round trip while that look found the return's tables and the
// transaction begun next checks them (a return dropped or changed since fails the check); otherwise
// existeBaseF22.
bool existeBaseF22AlConfiar();
// Opens gConexionF22 when it is closed and a taxpayer is open. True when it is open. The look at an open
// connection is inline (every read and store asks); reabrirConexionF22 opens it.
bool reabrirConexionF22();
inline bool asegurarConexionF22() { return gConexionF22.isOpen() || reabrirConexionF22(); }
// A code's value as an amount for a computation, in whole units: what the text TraerCodigo gives
// reads back as (0 when the code has no value or an empty one). False when the read failed (shown
// once per cause; *motivo left empty) and when the stored value is not a finite number (nothing
// shown; *motivo says which code holds what).
inline bool montoCodigo(double codigo, double& monto, QString* motivo = nullptr);
// ValorMonto(TraerCodigo(codigo, ok)): what the code's text reads as with the amount boxes' reading,
// worked out once per row the store holds. 0 when the read failed (shown once per cause; *ok false),
// and for a value that is no number.
inline double montoMostradoCodigo(double codigo, bool* ok = nullptr);
// Whether the store and the engine keep what they read from one pass to the next (on at start). Turning
// them off or on forgets what they hold; off, every read goes to the database (tests compare both).
bool cachesActivas();
void setCachesActivas(bool activas);
// Forgets the codes the store holds.
void vaciarCacheCodigos();
// True when the value is a text (not Null, nor a number) equal to texto.
bool esTexto(const QVariant& valor, const QString& texto);
// The values bound to a statement the store runs again and again. Their list is kept from one run to
// the next and each run writes its values over the last run's in place (a text over a text, a number
// over a number of its type), so that a store neither builds nor destroys a list of variants. What the
// statement gets is the list of the values given, as a list built anew would hold them. A run begun while
// another holds the list (a statement observer that stores) fills a list of its own.
class ValoresRepetidos {
public:
    struct Guardados {
        QVariantList lista;
        bool enUso = false;
    };
    explicit ValoresRepetidos(Guardados& guardados);
    ~ValoresRepetidos();
    ValoresRepetidos(const ValoresRepetidos&) = delete;
    ValoresRepetidos& operator=(const ValoresRepetidos&) = delete;
    ValoresRepetidos& operator<<(const QString& texto) { return poner(texto); }
    ValoresRepetidos& operator<<(int n) { return poner(n); }
    ValoresRepetidos& operator<<(qint64 n) { return poner(n); }
    ValoresRepetidos& operator<<(double x) { return poner(x); }
    ValoresRepetidos& operator<<(const QVariant& valor);
    const QVariantList& lista();

private:
    template <class T>
    ValoresRepetidos& poner(const T& valor) {
        if (dados_ == lista_.size()) lista_.emplaceBack();
        QVariant& v = lista_[dados_++];
        // A value of the same type held in the variant's own room is overwritten there; any other is
        // replaced.
        QVariant::Private& d = v.data_ptr();
        if (QVariant::Private::CanUseInternalSpace<T> && !d.is_shared && !d.is_null &&
            d.typeInterface() == QMetaType::fromType<T>().iface())
            d.set(valor);
        else
            v = QVariant::fromValue(valor);
        return *this;
    }
    Guardados* guardados_;
    QVariantList propia_;
    QVariantList& lista_;
    qsizetype dados_ = 0;
};
// True for an amount the return can carry: a finite number of at most 15 integer digits. Every
// reader of stored or transferred amounts refuses what fails it rather than taking it for 0.
bool esMonto(double x);
// The amount a text reads as (the regional reading), or nothing when it is no amount: not a number,
// beyond a double ("1e309", "inf"), or of more than 15 integer digits.
std::optional<double> leerMonto(const QString& texto);
// The amount of a text of plain digits (an optional minus and one to fifteen digits, nothing else), as
// most stored values are: what the regional reading of a stored value gives for it, found without it;
// nothing for any other text.
std::optional<double> montoEntero(QStringView texto);
// The amount of a stored value text for a computation: plain digits (montoEntero) are themselves, blank
// text is 0, any other number what numero makes of the text; nothing for a text that is no amount
// (leerMonto).
std::optional<double> montoGuardado(const QString& valor, double (*numero)(const QString&));
// What a value that is no amount is, in a message: "un monto de más de 15 dígitos" for a number too
// long, "un valor no numérico" for anything else.
QString queNoEsMonto(const QString& valor);
// The whole-unit amount a number's text reads as (formatted "#,##0;(#,##0)" and read back); 0 for
// empty text or text that is not a number.
double montoTexto(const QString& texto);
// The whole amount of a text of the shapes most amounts are written in, found without the regional
// reading: optional blanks, an optional "-", digits with the regional group separator between them,
// optional blanks; at most fifteen digits besides leading zeros. It is what the regional reading gives for
// the text and what the amount text of that number reads back as. Nothing for any other text, and under a
// group separator whose amount text would not read back (more than one character, a digit, the decimal
// separator). With conComa given, a text with a comma anywhere gives nothing, and *conComa true.
std::optional<qint64> enteroComun(QStringView texto, bool* conComa = nullptr);
// The text that says a stored value is no amount: the code, or the table and the row, what the value
// is (queNoEsMonto) and the value.
QString motivoNoNumerico(const QString& donde, const QString& valor);
// The description of the last failure of a connection in the program's words: a table or a column
// that does not exist is named in Spanish.
QString describirFallo(const platform::db::Connection& connection);
// Failure reporting shared by the store's operations: a critical message box with the
// description, shown once per cause within one user action (one event the event loop dispatched),
// and until reportSuccess() is called by a succeeding operation.
void reportFailure(const QString& description);
// The cause last shown (empty: none), which reportSuccess clears; a read or store of a value that succeeds
// looks at it inline.
extern QString gCausaMostrada;
inline void reportSuccess() {
    if (!gCausaMostrada.isEmpty()) gCausaMostrada.clear();
}
// The failure of the last statement on a connection, reported as above.
void reportConnectionFailure(const platform::db::Connection& connection);
// How many failures the store has reported since the run began (said, or kept for a save to say): a
// step that shows what it stores compares it before and after, to show the stored figures again when
// its store failed.
unsigned long fallasInformadas();
// Told after each change stored into the open return (a code or a detail value given another value
// than the one it held, a window's change whose pass did not run), for a figure shown from the last
// pass (the main window's result), which is then no longer current. One listener; empty: nobody.
void setAlGuardarCambio(std::function<void()> aviso);
void avisarCambioGuardado();
// Back to the run's start: both connections closed, the folders, year parameters, tables, worksheet
// hand-over and certificate totals at their start values, no failure remembered.
void reiniciarGlobalF22();
}  // namespace store

namespace global_f22 {
// The amounts of the codes of the form (numbers 0 to 9999) the store holds, by number, ready for the
// reads of an amount, which find them without a call: an amount stands while its generation is the store's
// and the connection's markSerial is the one the store last found its table's mark unchanged under
// (serie; 0: none). The store moves the generation whenever it forgets what it holds, and takes an
// amount back whenever it holds the code's row anew.
struct MontoTenido {
    quint32 generacionMonto = 0;     // montoCodigo's amount stands under this generation
    quint32 generacionMostrado = 0;  // montoMostradoCodigo's under this one
    double monto = 0;
    double mostrado = 0;
};
struct CodigosTenidos {
    quint64 serie = 0;
    quint32 generacion = 1;  // never 0
    std::array<MontoTenido, 10000> montos{};
};
extern CodigosTenidos gTenidos;
// The reads of an amount once it was not found ready.
bool montoCodigoLeido(double codigo, double& monto, QString* motivo);
double montoMostradoLeido(double codigo, bool* ok);
// The ready amounts of the code numbered codigo, when it is one of the form and what the store holds is
// current; nullptr otherwise.
inline const MontoTenido* montoTenido(double codigo) {
    if (!(codigo >= 0 && codigo < double(std::tuple_size_v<decltype(gTenidos.montos)>))) return nullptr;
    const qint64 n = qint64(codigo);
    if (double(n) != codigo || gTenidos.serie == 0 || gTenidos.serie != gConexionF22.markSerial()) return nullptr;
    return &gTenidos.montos[size_t(n)];
}
}  // namespace global_f22

namespace store {
inline bool montoCodigo(double codigo, double& monto, QString* motivo) {
    // Watched or layered, every read takes the long way, which tells and looks at the layer.
    const global_f22::MontoTenido* t = global_f22::gVigilado ? nullptr : global_f22::montoTenido(codigo);
    if (t && t->generacionMonto == global_f22::gTenidos.generacion) [[likely]] {
        reportSuccess();
        if (motivo && !motivo->isNull()) motivo->clear();
        monto = t->monto;
        return true;
    }
    return global_f22::montoCodigoLeido(codigo, monto, motivo);
}
inline double montoMostradoCodigo(double codigo, bool* ok) {
    const global_f22::MontoTenido* t = global_f22::gVigilado ? nullptr : global_f22::montoTenido(codigo);
    if (t && t->generacionMostrado == global_f22::gTenidos.generacion) [[likely]] {
        reportSuccess();
        if (ok) *ok = true;
        return t->mostrado;
    }
    return global_f22::montoMostradoLeido(codigo, ok);
}
}  // namespace store
