/*
 * Works out a taxable base, its 25% tax and the credits against it from a grid of rentals and
 * several tabs of numbered boxes. The Calc methods write their results back into boxes, so the
 * boxes are the shared state and the order in Calc matters: CalcDet comes last and gathers what
 * the others left. Loading fills the grid and then calculates; saving replaces the stored rentals,
 * moves their instalments to the new item numbers and then stores the summary and its codes. The
 * summary is calculated again when its tab is opened and after an accepted close.
 */
#include "worksheets/simplified_accounting/Dbx271.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AyudasMotor.h"
#include "engine/LineasSuma.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/simplified_accounting/Dbx271Declaracion.h"

namespace worksheets {

using namespace platform::forms;
namespace d271 = dbx271detail;

Dbx271::Dbx271(QWidget* owner) : HojaGrillasVisibles(d271::kHoja, d271::kCajas, owner) {
    agregarGrilla(declaracionGrilla(), {d271::kIdu}, marco(d271::kArriendos + 1));
    // The contribution cells hold amounts.
    for (int c = d271::kAnteriores; c <= d271::kEntre; ++c) GrPartic()->setColAlignment(c, flexAlignRightCenter);
    arriendos().nombrarTotales({"Total", "TOTREP", "CREDCD", "CREDSD"});
    // The captions of the contribution boxes carry the years.
    const QString anterior = QString::number(gAnioTributario - 1), actual = QString::number(gAnioTributario);
    // In the order of boxes 7, 8 and 9. With gAnioTributario 2024 they read earlier periods paid
    // in 2023, 2023 paid in 2023, and 2023 paid between January and April 2024.
    const QString anios[] = {
        QStringLiteral("Contribuciones periodos anteriores pagadas en ") + anterior,
        QStringLiteral("Contribuciones del ") + anterior + QStringLiteral(" pagadas en ") + anterior,
        QStringLiteral("Contribuciones del ") + anterior + QStringLiteral(" pagadas entre Enero-Abril ") + actual,
    };
    for (int k = 0; k < 3; ++k) {
        Label2Anios[size_t(k)]->setCaption(anios[k]);
        Text1(7 + k)->setAlignment(vbRightJustify);
    }
}

// A natural person does not reach the foreign-source tab; its boxes still load, count and store.
void Dbx271::alCambiarPestana(const QString&, int) {
    if (tabs->actual() == d271::kResumen) CalcDet();
}

void Dbx271::cargar() {
    tabs->seleccionar(d271::kArriendos);
    tabs->setSeleccionable(d271::kRFE, ValorMonto(gRutCarpeta) >= 50000000);
    // Taxpayers taxed as persons do not type passive foreign income; amounts stored earlier still count.
    for (int n : {15, 20, 25, 30}) BloquearControl(*Text1(n), gTributaComoPersona == 0);
    TVArriendos();
    Calc();
}

std::vector<std::pair<QString, long>> Dbx271::itemsLista(const Grilla&, int col) const {
    if (col == d271::kTipo) return {{QStringLiteral("AGRICOLA"), 0}, {QStringLiteral("NO AGRICOLA"), 1}};
    return {{QStringLiteral("SI"), 0}, {QStringLiteral("NO"), 1}};
}

QString Dbx271::celda(int fila, int col) const { return GrPartic()->TextMatrix(fila, col).trimmed(); }

int Dbx271::filasDatos() const { return arriendos().filaEntrada() - arriendos().grilla().filasFijas; }

// Figures are rounded to whole units as they enter a box, so later steps that start from the box
// work with the rounded value.
void Dbx271::escribir(int n, double v) { cajas()->escribir(n, Redondear(v, 0)); }

// The stored rows onto the grid, in item order, taken from the statement's answer as it stands (walked
// in the index's order: thousands of rentals need no sort); the item's text is made when its cell is
// first drawn or read.
void Dbx271::TVArriendos() {
    platform::db::Recordset rs = consultarFilasEnOrden(gConexionF22, d271::kFilas, {d271::kIdu}, d271::kCampos);
    // The identity and the item come first, then kCampos in order.
    constexpr int kItem = 1, kTipoF = 2, kRolF = 3, kRelacionadosF = 4, kMontosF = 5;
    const int n = rs.isOpen() ? rs.rows() : 0;
    auto& g = *GrPartic();
    const int fijas = arriendos().grilla().filasFijas;
    // One row more than the answer holds: the entry row. With no answer n is 0 and that row stands
    // alone; it is cleared because it may still hold an earlier load's text.
    g.setRows(fijas + n + 1);
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(g.Rows() - 1, c, QString());
    for (int r = fijas; r < fijas + n; ++r, rs.moveNext()) {
        arriendos().ponerMonto(r, 0, ValorMonto(rs.field(kItem).toString()));
        // The store holds the first five letters without spaces, so NOAGR is NO AGRICOLA; any
        // other value shows as AGRICOLA.
        g.setTextMatrix(r, d271::kTipo, rs.field(kTipoF).toString().trimmed() == u"NOAGR"
                                            ? QStringLiteral("NO AGRICOLA")
                                            : QStringLiteral("AGRICOLA"));
        g.setTextMatrix(r, d271::kRol, QString::number(ValorMonto(rs.field(kRolF).toString()), 'f', 0));
        g.setTextMatrix(r, d271::kRelacionados, rs.field(kRelacionadosF).toString().trimmed());
        for (int k = 0; k < 4; ++k) {
            const std::optional<double> v = rs.fieldNumber(kMontosF + k);
            arriendos().ponerMonto(r, d271::kRenta + k, v ? *v : rs.field(kMontosF + k).toDouble());
        }
        g.setTextMatrix(r, arriendos().columnaMarca(), QString());
    }
    arriendos().refrescarTotales();
}

// Makes three sums in one walk and keeps them in sumas_ until the grid, its write counter or
// gTributaComoPersona changes. Mode 0 adds all rents; mode 1 leaves out the non-agricultural ones
// when the flag is not 0; mode 2 adds, over the rows of mode 1, two contribution columns of those
// answered NO. With the flag set, an AGRICOLA rent of 1000 and a NO AGRICOLA one of 500 give 1500
// in mode 0 and 1000 in mode 1. Any other mode answers as mode 1.
double Dbx271::TraeSumaGrilla(int modo) const {
    const auto& g = *GrPartic();
    SumasGrilla& s = sumas_;
    if (s.grid != &g || s.escrituras != g.Escrituras() || s.tributaComoPersona != gTributaComoPersona) {
        // Each mode's sum in the rows' order, as a walk of its own would add it.
        double suma[3] = {0, 0, 0};
        const bool soloAgricolas = gTributaComoPersona != 0;
        const auto& a = arriendos();
        for (int r = a.grilla().filasFijas; r < g.Rows(); ++r) {
            const double renta = a.monto(r, d271::kRenta);
            suma[0] += renta;
            if (soloAgricolas && celda(r, d271::kTipo) != u"AGRICOLA") continue;
            suma[1] += renta;
            if (celda(r, d271::kRelacionados) == u"NO") suma[2] += a.monto(r, d271::kDelAnio) + a.monto(r, d271::kEntre);
        }
        s = {g.Escrituras(), gTributaComoPersona, &g, {suma[0], suma[1], suma[2]}};
    }
    return modo >= 0 && modo <= 2 ? s.modo[modo] : s.modo[1];
}

// The credit stops at the tax. A base of 1000 gives a tax of 250: contributions of 300 leave a
// credit of 250 and 0 to pay, contributions of 100 leave 150.
void Dbx271::CalcArriendo() {
    const double base = TraeSumaGrilla(1);
    const double impuesto = base * 0.25;
    const double credito = MinimoDeDos(Redondear(impuesto, 0), TraeSumaGrilla(2));
    escribir(0, base);
    escribir(1, impuesto);
    escribir(2, credito);
    escribir(3, MaximoDeDos(0, impuesto - credito));
}

// Box 7, the earlier periods, gives no credit; boxes 8 and 9 do, up to the tax. With 1000 in box
// 4, 200 in box 5 and 50 of contributions, the base is 800, the tax 200 and the rest 150. Box 59
// carries the base to CalcDet.
void Dbx271::CalcDS344yDL701() {
    const double base = MaximoDeDos(0, T(4) - T(5));
    const double impuesto = Redondear(base * 0.25, 0);
    const double credito = MinimoDeDos(T(8) + T(9), impuesto);
    for (int n = 4; n <= 9; ++n) escribir(n, T(n));
    escribir(6, base);
    escribir(10, base);
    escribir(11, impuesto);
    escribir(12, credito);
    escribir(13, MaximoDeDos(0, impuesto - credito));
    escribir(59, base);
}

// Boxes 14 to 33 are a table of four rows by five, box 14 + 5r + c, whose fifth column is the
// row's total. A column's base is row 0 less row 1 plus rows 2 and 3, so box 34 = 14 − 19 + 24 +
// 29. The row totals must be written first, as box 38 is made from them.
void Dbx271::CalcRFE() {
    for (int n = 14; n <= 33; ++n) escribir(n, T(n));
    for (int r = 0; r < 4; ++r) {
        const int b = 14 + 5 * r;
        escribir(b + 4, T(b) + T(b + 1) + T(b + 2) + T(b + 3));
    }
    for (int c = 0; c < 5; ++c) {
        const double base = T(14 + c) - T(19 + c) + T(24 + c) + T(29 + c);
        escribir(34 + c, base);
        if (c < 4) escribir(39 + c, base * 0.25);
    }
    // Must come before box 43 adds the four taxes: in this case just the first column's tax, box
    // 39, is left in it.
    if (TipoContrib7BajoLimite())
        for (int n : {40, 41, 42}) escribir(n, 0);
    escribir(43, T(39) + T(40) + T(41) + T(42));
    // With either flag set box 58 keeps what it held, and CalcDet still adds it to the base.
    if (!gMarcaCodigo68 && !gImpuestoAdicional) escribir(58, T(38));
}

void Dbx271::Calc_Csimplificada() {
    const double base = T(89) + T(90) + T(91);
    escribir(92, base);
    escribir(93, base * 0.25);
    escribir(94, base);
}

// Box 52 keeps a loss with its sign, while the base takes it floored at 0 from box 53: 300 less
// 500 gives −200 in box 52 and adds nothing to box 55.
void Dbx271::CalcORC() {
    for (int n = 44; n <= 54; ++n) escribir(n, T(n));
    escribir(52, T(50) - T(51));
    escribir(53, MaximoDeDos(T(52), 0));
    double base = T(53) + T(54);
    for (int n = 44; n <= 49; ++n) base += T(n);
    escribir(55, base);
    escribir(56, base * 0.25);
    escribir(60, base);
}

// Credits are used in order, each limited by the tax the earlier ones left, and the excess goes to
// the last box of its row. With a tax of 1000 in box 62, a first credit of 600 and a second of
// 300, a third of 200 against 150 in box 43 gets the 100 left and sends 100 to box 77. The lines
// must keep this order, since each limit uses boxes written above it.
void Dbx271::CalcDet() {
    const bool bajoLimite = TipoContrib7BajoLimite();
    const bool adicional = ValorMonto(TraerCodigoTexto(QStringLiteral("IA"))) != 0;
    escribir(57, TraeSumaGrilla(gTipoContribuyente == 6 || gTipoContribuyente == 7 ? 1 : 0));
    escribir(61, T(57) + T(58) + T(59) + T(60) + T(94));
    escribir(62, bajoLimite ? (T(34) + T(53) + T(54) + T(92)) * 0.25 : T(61) * 0.25);
    escribir(65, T(2) + T(8) + T(9));
    escribir(66, bajoLimite ? 0 : MinimoDeDos(T(2) + T(12), T(62)));
    const auto actualizado = [this](int n) { return ActualizarValor(T(n), -1); };
    escribir(69, actualizado(68));
    // A non-zero code IA turns this credit off: boxes 74 and 75 both become 0, so box 76 has
    // nothing to use.
    escribir(74, adicional ? 0 : actualizado(73));
    escribir(79, actualizado(78));
    escribir(71, MinimoDeDos(T(69) + T(70), T(62) - T(66)));
    escribir(72, T(69) + T(70) - T(71));
    escribir(75, adicional ? 0 : T(28));
    escribir(76, MinimoDeTres(T(74) + T(75), T(62) - T(66) - T(71), T(43)));
    escribir(77, T(74) + T(75) - T(76));
    escribir(80, T(25) + T(26) + T(27));
    // Box 43 limits the third and fourth credits together, so what box 76 took is taken off here.
    escribir(81, MinimoDeTres(T(79) + T(80), T(62) - T(66) - T(71) - T(76), T(43) - T(76)));
    escribir(82, T(79) + T(80) - T(81));
    // Column totals of the four credit rows: c = 3 adds boxes 66, 71, 76 and 81 into 86, the
    // credit used, which box 88 takes off the tax.
    for (int c = 0; c < 4; ++c) escribir(83 + c, T(63 + c) + T(68 + c) + T(73 + c) + T(78 + c));
    escribir(67, 0);
    escribir(87, T(67) + T(72) + T(77) + T(82));
    escribir(88, T(62) - T(86));
    for (int n : {63, 64, 68, 70, 73, 78}) escribir(n, T(n));
}

void Dbx271::Calc() {
    // Until the constructor has added the grid there are no rentals to sum.
    if (cantidadGrillas() < 1) return;
    Calc_Csimplificada();
    CalcArriendo();
    CalcDS344yDL701();
    CalcRFE();
    CalcORC();
    CalcDet();
}

// Every unmarked row has its type, a rent and its related-party answer; the first row lacking one
// is said and the grid, with the focus, goes to it.
bool Dbx271::ValidaArriendos() {
    const int fijas = arriendos().grilla().filasFijas;
    for (int r = fijas; r < arriendos().filaEntrada(); ++r) {
        if (arriendos().filaMarcada(r)) continue;
        const char* campo = nullptr;
        int col = 0;
        if (celda(r, d271::kTipo).remove(u' ').left(5).isEmpty()) {
            campo = "Tipo";
            col = d271::kTipo;
        } else if (arriendos().monto(r, d271::kRenta) == 0) {
            // A rent of 0 counts as not typed.
            campo = "Renta Según Contrato";
            col = d271::kRenta;
        } else if (celda(r, d271::kRelacionados).isEmpty()) {
            campo = "Relacionados";
            col = d271::kRelacionados;
        }
        if (!campo) continue;
        aviso(QStringLiteral("El Campo '%1' de la fila %2 es obligatorio")
                  .arg(QString::fromUtf8(campo))
                  .arg(r - fijas + 1));
        tabs->seleccionar(d271::kArriendos);
        arriendos().irACelda(r, col);
        // The focus goes with it, never left on "Grabar": the correction is typed there.
        GrPartic()->SetFocus();
        return false;
    }
    return true;
}

bool Dbx271::ValidaDatos() {
    Calc();
    return ValidaArriendos();
}

bool Dbx271::GrabaArriendos() {
    const int fijas = arriendos().grilla().filasFijas;
    std::vector<FilaGuardada> filas;
    std::vector<std::pair<QString, QString>> agri, noAgri;
    for (int r = fijas; r < arriendos().filaEntrada(); ++r) {
        // Marked rows are left out of the new set and the rest are numbered without gaps: with the
        // second of three rows marked, item 3 becomes item 2.
        if (arriendos().filaMarcada(r)) continue;
        // The dialog kept this row's instalments under its position: they follow it to its new item,
        // under either kind (those of a kind the row no longer has wait there should it come back).
        const QString antes = ConjuntoFilas::textoNumItem(r - fijas + 1);
        FilaGuardada f;
        f.numItem = ConjuntoFilas::textoNumItem(int(filas.size()) + 1);
        agri.emplace_back(antes, f.numItem);
        noAgri.emplace_back(antes, f.numItem);
        const QString tipo = celda(r, d271::kTipo).remove(u' ');
        const double rol = arriendos().monto(r, d271::kRol);
        f.valores = {tipo.left(5), QString::number(rol, 'f', 0), celda(r, d271::kRelacionados)};
        // Whole pesos are stored as whole numbers.
        for (int c = d271::kRenta; c <= d271::kEntre; ++c) f.valores << qlonglong(arriendos().monto(r, c));
        f.valores << qlonglong(rol);
        filas.push_back(std::move(f));
    }
    if (!reemplazarFilas(gConexionF22, d271::kFilas, {d271::kIdu}, d271::kCampos, filas) ||
        !seguirItemsPadre(gConexionF22, d271::kCuotasAgri, {d271::kIdu}, agri) ||
        !seguirItemsPadre(gConexionF22, d271::kCuotasNoAgri, {d271::kIdu}, noAgri))
        return false;
    const char* const detalles[] = {"L491Renta", "L491Anterior", "L491Año", "L491Entre"};
    for (size_t k = 0; k < 4 && k < arriendos().Total.size(); ++k)
        if (!GuardarDetalle(QString::fromUtf8(detalles[k]), d271::kGrupo,
                            QString::number(montoDe(*arriendos().Total[k]), 'f', 0), 1))
            return false;
    return true;
}

bool Dbx271::GrabaResumendeLinea() {
    for (int n : {66, 68, 70, 71, 73, 76, 78, 81, 57, 58, 59, 94, 60, 61, 62})
        if (!cajas()->guardarCaja(n)) return false;
    const double base = TipoContrib7BajoLimite() ? T(34) + T(53) + T(54) : T(61);
    if (!GuardarCodigo(1037, 1, base)) return false;
    // Credits used and the tax to pay are never stored below 0.
    for (const auto& [codigo, caja] : {std::pair{1038, 86}, std::pair{1039, 88}}) {
        // The 0 goes in first and a positive figure follows it, so a negative one leaves 0 rather
        // than an old amount.
        if (!GuardarCodigo(codigo, 1, 0)) return false;
        if (T(caja) > 0 && !GuardarCodigo(codigo, 1, T(caja))) return false;
    }
    return CalcCod841();
}

// The boxes of every tab are stored by the frame in this save's transaction.
bool Dbx271::grabar() { return GrabaArriendos() && GrabaResumendeLinea(); }

// Stores the rentals when fewer are stored than there are item groups in EDA07 and than the grid
// holds: 2 stored, 3 groups and 3 grid rows lead to a save; 2 stored and 2 on the grid do not.
void Dbx271::Revisa_Arriendos() {
    const auto cuenta = [](const QString& sql) {
        const platform::db::Recordset rs = gConexionF22.query(sql, {d271::kIdu});
        return rs.eof() ? 0 : int(ValorMonto(rs.field(0).toDouble()));
    };
    const int guardadas = cuenta(QStringLiteral("SELECT COUNT(*) FROM EDAXX WHERE IDU = ?"));
    const int grupos = cuenta(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT NUMITEM FROM EDA07 WHERE IDU = ?)"));
    if (guardadas < grupos && guardadas < filasDatos()) enUnaTransaccion([this] { return GrabaArriendos(); });
}

// However the window closes the rentals are checked; after a "Grabar" the summary is computed and
// stored once more, from what the first pass stored.
void Dbx271::alCerrar() {
    Revisa_Arriendos();
    if (!Aceptada()) return;
    CalcDet();
    enUnaTransaccion([this] { return GrabaResumendeLinea(); });
}

bool Dbx271::antesDeAbrirHija(Grilla&, int fila, int) {
    const char* falta = celda(fila, d271::kTipo).isEmpty() ? "Debe especificar el Tipo."
                        : celda(fila, d271::kRol).isEmpty() ? "Debe especificar el Rol."
                                                            : nullptr;
    if (!falta) return true;
    aviso(QString::fromUtf8(falta));
    return false;
}

// The item is the row's position on the grid, the same number GrabaArriendos takes as the old one
// when it moves the instalments. The kind is four letters without spaces: AGRI or NOAG.
pages::Propiedades Dbx271::propiedadesHija(const Grilla& g, int fila, int) const {
    return {{QStringLiteral("gRolCuotas"), QStringLiteral("L51")},
            {QStringLiteral("gIduCuotas"), d271::kIdu},
            {QStringLiteral("gTipoPropCuotas"), celda(fila, d271::kTipo).remove(u' ').left(4)},
            {QStringLiteral("gItemCuotas"), ConjuntoFilas::textoNumItem(fila - g.grilla().filasFijas + 1)},
            {QStringLiteral("gOrigenCuotas"), 3}};
}

void Dbx271::trasHija(Grilla& g, int fila, int, bool aceptada) {
    if (aceptada) g.irACelda(fila, d271::kRelacionados);
}

pages::Propiedades Dbx271::propiedadesHijaCaja(int) const {
    return {{QStringLiteral("gRolCuotas"), QStringLiteral("L49")},
            {QStringLiteral("gIduCuotas"), d271::kIdu},
            {QStringLiteral("gTipoPropCuotas"), QStringLiteral("DSDL")},
            {QStringLiteral("gItemCuotas"), QStringLiteral("001")},
            {QStringLiteral("gOrigenCuotas"), 3}};
}

// Recalculates its own tab alone; the summary follows when its tab is opened or at ValidaDatos.
void Dbx271::trasHijaCaja(int, bool aceptada) {
    if (aceptada) CalcDS344yDL701();
}

}  // namespace worksheets
