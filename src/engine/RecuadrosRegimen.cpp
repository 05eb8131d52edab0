#include "engine/RecuadrosRegimen.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/AvisosPasada.h"
#include "engine/CodigosRegimen.h"
#include "engine/CreditosIGC.h"
#include "engine/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace recuadros_regimen_detail {

constexpr double kGrupoIDPC = 8;

void imputaCreditos();
void calcCredito9();
// Credit 9 from box 7's credit codes, whole; 0 when they add up to nothing.
double credito9();

// A failed statement: the store has shown its box; the pass takes over from here.
[[noreturn]] void fallo() {
    QString descripcion = gConexionF22.errorDescription();
    if (descripcion.isEmpty()) descripcion = QStringLiteral("La base de datos del F22 no está disponible.");
    throw std::runtime_error(descripcion.toStdString());
}

// A damaged stored value ends the pass as a failed read does.
double codigo(int c) { return engine::codigo(c); }

void guardar(int c, double valor) {
    // Whole pesos, as every code of the pass (engine::guardarCodigo).
    if (!GuardarCodigo(c, 1, std::isfinite(valor) ? Redondear(valor, 0) : valor)) fallo();
}

double detalle(const QString& clave) { return engine::detalle(clave, kGrupoIDPC); }
double detalle(const char16_t* clave) { return detalle(QString::fromUtf16(clave)); }

// A detail is written as the text of its whole amount.
QString textoEntero(double valor) {
    const double v = ValorMonto(valor);
    return v == 0 ? QStringLiteral("0") : store::textoSinDecimales(v);
}

void guardarDetalle(const QString& clave, const QString& texto) {
    if (!GuardarDetalle(clave, kGrupoIDPC, texto, 1)) fallo();
}
void guardarDetalle(const char16_t* clave, double valor) {
    guardarDetalle(QString::fromUtf16(clave), textoEntero(valor));
}

double positivo(double x) { return MaximoDeDos(0, x); }
double perdida(double x) { return std::fabs(MinimoDeDos(0, x)); }

double suma(std::span<const int> lineas) {
    double s = 0;
    for (const int l : lineas) s += l < 0 ? -codigo(-l) : codigo(l);
    return s;
}

// Every column is summed first, then the balances are stored in the table's order.
void saldos(std::span<const boxes::ColumnaSaldo> columnas) {
    std::vector<double> sumas;
    sumas.reserve(columnas.size());
    for (const boxes::ColumnaSaldo& c : columnas) sumas.push_back(suma(c.lineas));
    for (size_t i = 0; i < columnas.size(); ++i) {
        guardar(columnas[i].positivo, positivo(sumas[i]));
        if (columnas[i].negativo) guardar(columnas[i].negativo, perdida(sumas[i]));
    }
}

// Columns whose sums read the balance stored by the column before (subtotal, then RAI).
void saldosEnCadena(std::span<const boxes::ColumnaSaldo> columnas) {
    for (const boxes::ColumnaSaldo& c : columnas) saldos({&c, 1});
}

void copias(std::span<const boxes::Copia> lista) {
    for (const boxes::Copia& c : lista) {
        double v = codigo(c.origen);
        if (c.origen2) v += codigo(c.origen2);
        switch (c.ajuste) {
            case boxes::Ajuste::Igual:
                break;
            case boxes::Ajuste::Positivo:
                v = positivo(v);
                break;
            case boxes::Ajuste::Absoluto:
                v = std::fabs(v);
                break;
        }
        guardar(c.destino, ValorMonto(v));
    }
}

// The six IDPC details of group 8, from the box's taxable income, then the credit imputation.
void idpcDelRecuadro(int codigoBase, double tasa) {
    const double f = detalle(u"BaseImpFuenteExtrajera");
    const boxes::BasesIDPC b = boxes::calcularBasesIDPC(codigo(codigoBase), f, tasa);
    guardarDetalle(u"BaseImpPos", b.base);
    guardarDetalle(u"BaseImpFuenteChilena", b.chilena);
    guardarDetalle(u"BaseImpFuenteExtrajera", b.extranjera);
    guardarDetalle(u"IDPC10Porc", b.idpc);
    guardarDetalle(u"IDPCFChl", b.idpcChilena);
    guardarDetalle(u"IDPCFExt", b.idpcExtranjera);
    imputaCreditos();
}

// Box 8: the used part of each credit into its code, then the two remainders.
void recuadro8() {
    double remanentes[2];
    for (int i = 0; i < 2; ++i) remanentes[i] = positivo(suma(boxes::kRecuadro8Remanentes[i].lineas));
    for (const boxes::CreditoIDPC& c : boxes::kCreditosIDPC) guardar(c.codigo, detalle(c.utilizado));
    for (int i = 0; i < 2; ++i) guardar(boxes::kRecuadro8Remanentes[i].positivo, remanentes[i]);
}

void recuadro12() {
    const double r = suma(boxes::kRec12ResultadoFinanciero);
    const double s = suma(boxes::kIngresoDiferidoImputado);
    const double depreciacion = codigo(boxes::kRec12DepreciacionFinancieraFormulario);
    double a = 0;
    for (const int l : boxes::kRec12Agregados)
        a += l == boxes::kRec12IngresoDiferido        ? s
             : l == boxes::kRec12DepreciacionAgregada ? depreciacion
                                                      : codigo(l);
    const double d = suma(boxes::kRec12Deducciones);
    const double x = r + a - std::fabs(d);
    const double y = x - suma(boxes::kRec12RebajasBase);
    // The loss is named by its code: stored as a positive amount, as box 17's 1450 is.
    const double perdidaTributaria = perdida(y + suma(boxes::kRec12AbsorbenPerdida));
    guardar(1728, x);
    guardar(boxes::kBaseIDPC14A, y);
    guardar(boxes::kRec12PerdidaTributaria, perdidaTributaria);
    guardar(1672, r);
    guardar(boxes::kRec12DepreciacionAgregada, depreciacion);
    guardar(boxes::kRec12IngresoDiferido, s);
}

void recuadro17() {
    guardar(boxes::kRec17IngresoDiferido, suma(boxes::kIngresoDiferidoImputado));
    guardar(boxes::kRec17PartidasArt21, codigo(boxes::kRec17PartidasArt21Origen));
    const double ingresos = suma(boxes::kRec17Ingresos);
    const double egresos = suma(boxes::kRec17Egresos);
    const double b = codigo(boxes::kRec17PartidasArt21) + ingresos - std::fabs(egresos);
    const double b2 = b - suma(boxes::kRec17RebajasBase);
    const double l = perdida(b2 + suma(boxes::kRec17AbsorbenPerdida));
    guardar(1410, ingresos);
    guardar(1430, egresos);
    guardar(1729, b);
    guardar(boxes::kBaseIDPCProPyme, b2);
    guardar(1450, l);
}

double remanenteAnterior(const boxes::CreditoIDPC& c) {
    const double a = detalle(c.remanente);
    if (gTipoRegimen != 1) return a;
    // Art. 14 A readjusts the balance carried in from the previous year.
    return ValorMonto(ActualizarMontoTexto(platform::basic::CStr(a), -1));
}

void guardarUtilizado(const boxes::CreditoIDPC& c, double x) { guardarDetalle(c.utilizado, x); }

}  // namespace recuadros_regimen_detail

namespace boxes {

BasesIDPC calcularBasesIDPC(double montoBase, double extranjera, double tasa) {
    BasesIDPC b;
    b.base = gTipoContribuyente == 7 && montoBase <= gValorUta ? 0 : MaximoDeDos(0, montoBase);
    b.chilena = MaximoDeDos(0, b.base - extranjera);
    b.extranjera = extranjera;
    b.idpc = RedondearProducto(b.base, tasa);
    b.idpcChilena = RedondearProducto(b.chilena, tasa);
    b.idpcExtranjera = MinimoDeDos(b.idpc, RedondearProducto(extranjera, tasa));
    return b;
}

double credito9IDPC(double factor1364, bool* ok) {
    bool todo = true;
    auto leer = [&todo](int c) {
        bool leido = false;
        const double v = store::montoMostradoCodigo(c, &leido);
        todo = todo && leido;
        return v;
    };
    double c9 = 0;
    for (const int c : kCredito9Directos) c9 += leer(c);
    c9 += Redondear(leer(kCredito9ConRestitucion) + leer(kCredito9ConRestitucionFactor) * factor1364, 0);
    if (ok) *ok = todo;
    return c9;
}

}  // namespace boxes

namespace recuadros_regimen_detail {

void calcRecuadros14A() {
    saldos(boxes::kRecuadro7);
    recuadro12();
    idpcDelRecuadro(boxes::kBaseIDPC14A, boxes::kTasaIDPC14A);
    recuadro8();
    copias(boxes::kRec14Copias);
    saldos(boxes::kRecuadro14);
    copias(boxes::kRec13Copias);
    saldosEnCadena(boxes::kRecuadro13);
    copias(boxes::kRec15Copias);
    saldos(boxes::kRecuadro15);
}

void calcRec16SAC() { saldos(boxes::kRecuadro16); }

// Art. 14 G taxes one base, box 12's, as its dialog computes it: boxes 7 and 12, the IDPC details from
// box 12's taxable income at the rate of line 53, box 8 from the imputation, then box 14. The Pro Pyme
// boxes are another regime's here: nothing of them is computed or read.
void calcRecuadros14G() {
    saldos(boxes::kRecuadro7);
    recuadro12();
    idpcDelRecuadro(boxes::kBaseIDPC14A, boxes::kTasaIDPC14G);
    recuadro8();
    copias(boxes::kRec14Copias);
    saldos(boxes::kRecuadro14);
}

void calcRecuadrosProPyme() {
    saldos(boxes::kRecuadro7);
    recuadro17();
    idpcDelRecuadro(boxes::kBaseIDPCProPyme, boxes::kTasaIDPCProPyme);
    recuadro8();
    copias(boxes::kRec19Copias);
    saldos(boxes::kRecuadro19);
    copias(boxes::kRec18Copias);
    saldosEnCadena(boxes::kRecuadro18);
    copias(boxes::kRec20Copias);
    saldos(boxes::kRecuadro20);
    saldos(boxes::kRecuadro21);
}

void imputaCreditos() {
    const double p = detalle(u"IDPC10Porc");
    double r = detalle(u"IDPCFChl");
    double u = 0;
    // A used part is this imputation's alone: one it does not reach (no IDPC left, no amount) uses
    // nothing, whatever a former run or a form's grid left in it.
    for (const boxes::CreditoIDPC& c : boxes::kCreditosIDPC)
        if (detalle(c.utilizado) != 0) guardarUtilizado(c, 0);
    if (r == 0) return;

    // First pass, credits 1 to 10: each takes what it has while the IDPC lasts; the first that finds
    // less than its amount takes the rest and ends the pass.
    for (int n = 1; n <= 10; ++n) {
        const boxes::CreditoIDPC& c = boxes::creditoIDPC(n);
        double g = detalle(c.generado);
        // A donation credit is used up to what its donation gives: none without the donation.
        if (engine::donacionDelCredito(c.codigo))
            g = engine::creditoDonacion(g, engine::topeDonacion(c.codigo, 0));
        if (n == boxes::kCreditoIngresoDiferido) {
            // Credit 9 follows box 7's credit codes on every run, as the credit grid shows it, and is
            // imputed in the run that formed it; without them it is 0 and uses nothing.
            const double formado = credito9();
            if (formado != g) guardarDetalle(c.generado, formado);
            g = formado;
        }
        if (g <= 0) continue;
        if (r < g) {
            guardarUtilizado(c, r);
            u += r;
            r = 0;
            break;
        }
        r -= g;
        guardarUtilizado(c, g);
        u += g;
    }

    // Second pass, credits 11 to 16, with the previous year's remainder.
    for (int n = 11; n <= 16; ++n) {
        const boxes::CreditoIDPC& c = boxes::creditoIDPC(n);
        const double s = remanenteAnterior(c) + detalle(c.generado);
        if (s <= 0) continue;
        if (n == boxes::kCreditoImpuestosExtranjero) {
            // Against the whole IDPC less what was used; it leaves the remaining IDPC as it was.
            guardarUtilizado(c, MinimoDeDos(s, p - u));
            continue;
        }
        const double x = MinimoDeDos(s, r);
        guardarUtilizado(c, x);
        r -= x;
        u += x;
    }
}

double credito9() {
    bool ok = false;
    const double c9 =
        boxes::credito9IDPC(gTipoRegimen == 7 ? boxes::kFactorCredito9_14G : boxes::kFactorCredito9, &ok);
    if (!ok) fallo();
    return c9 > 0 ? Redondear(c9, 0) : 0;
}

void calcCredito9() {
    const double v = credito9();
    if (v <= 0) return;
    const boxes::CreditoIDPC& c = boxes::creditoIDPC(boxes::kCreditoIngresoDiferido);
    guardarDetalle(c.generado, v);
    guardarDetalle(c.utilizado, v);
}

void calcIDPCRegimen() {
    const boxes::LineasIDPC* lineas = nullptr;
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        if (l.regimen == gTipoRegimen) lineas = &l;
    if (!lineas) return;

    if (gTipoRegimen == 7 && detalle(u"BaseImpPos") == 0) {
        // Regime 7 without a base of its own takes box 12's taxable income (1690) as its base: a loss
        // is no base, as the dialog's credit grid takes it.
        const double renta = codigo(boxes::kBaseIDPC14A);
        const bool exento = renta <= gValorUta && gTipoContribuyente == 7;
        guardarDetalle(u"BaseImpPos", exento ? 0 : positivo(renta));
    }

    // The credits used as box 8 shows them; credit 15 from its detail, in regime 7 from its code.
    double t = 0;
    for (const boxes::CreditoIDPC& c : boxes::kCreditosIDPC) {
        if (c.n != boxes::kCreditoImpuestosExtranjero)
            t += codigo(c.codigo);
        else
            t += gTipoRegimen == 7 ? codigo(c.codigo) : detalle(c.utilizado);
    }
    t += codigo(boxes::kRecuadro8Remanentes[0].positivo);

    const double b = detalle(u"BaseImpPos");
    guardar(lineas->base, b);
    guardar(lineas->creditos, t);
    guardar(lineas->impuesto, MaximoDeDos(0, RedondearProducto(b, lineas->tasa) - t));
}

}  // namespace recuadros_regimen_detail

bool CodigoLineaOtroRegimen(int codigo) {
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        if (codigo == l.base || codigo == l.creditos || codigo == l.impuesto)
            return CodigoDeOtroRegimen(codigo);
    return false;
}

double ImpuestoLineasOtroRegimen() {
    double s = 0;
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        if (CodigoLineaOtroRegimen(l.impuesto)) s += engine::codigo(l.impuesto);
    return s;
}

QString AvisoLineasOtroRegimen() {
    const QStringList piezas = PiezasOtroRegimenConMontos();
    if (piezas.isEmpty()) return {};
    // The text is a function of the pieces named alone: made again only when they change.
    static QStringList antes;
    static QString texto;
    if (!texto.isEmpty() && piezas == antes) return texto;
    const bool soloLineas = std::all_of(
        piezas.begin(), piezas.end(), [](const QString& p) { return p.startsWith(QStringLiteral("línea")); });
    if (soloLineas)
        texto = QStringLiteral(
                    "Hay montos en líneas de otro régimen tributario que el del contribuyente: %1. Se "
                    "conservan, pero no se suman a los impuestos de la declaración.")
                    .arg(piezas.join(QStringLiteral("; ")));
    else
        texto = QStringLiteral(
                    "Hay montos en recuadros o líneas de otro régimen tributario que el del contribuyente: "
                    "%1. Se conservan, pero no se cuentan en la declaración: no se envían ni se imprimen.")
                    .arg(piezas.join(QStringLiteral("; ")));
    antes = piezas;
    return texto;
}

void engine::olvidarAvisosLineasOtroRegimen() { engine::olvidarAvisosDichos(); }

void AvisarLineasOtroRegimen() {
    const QString aviso = AvisoLineasOtroRegimen();
    if (aviso.isEmpty()) return;
    // Once for the taxpayer, the regime and what it names. The key is made again only when one of its
    // parts changed since the last pass.
    static QString rut, avisoAntes, claveAntes;
    static int regimen = 0;
    if (claveAntes.isEmpty() || rut != gRutContribuyente || regimen != gTipoRegimen || avisoAntes != aviso) {
        claveAntes =
            gRutContribuyente + QLatin1Char('|') + QString::number(gTipoRegimen) + QLatin1Char('|') + aviso;
        rut = gRutContribuyente;
        regimen = gTipoRegimen;
        avisoAntes = aviso;
    }
    engine::avisarUnaVez(claveAntes, aviso);
}

void CalcRecuadros14A() { recuadros_regimen_detail::calcRecuadros14A(); }
void CalcRec16SAC() { recuadros_regimen_detail::calcRec16SAC(); }
void CalcRecuadrosProPyme() { recuadros_regimen_detail::calcRecuadrosProPyme(); }
void CalcRecuadros14G() { recuadros_regimen_detail::calcRecuadros14G(); }
void CalcIDPCRegimen() { recuadros_regimen_detail::calcIDPCRegimen(); }
void ImputaCreditosIDPC() { recuadros_regimen_detail::imputaCreditos(); }
void CalcCredito9IDPC() { recuadros_regimen_detail::calcCredito9(); }
