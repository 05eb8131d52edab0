#include "boxes/GrillaCreditosIDPC.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/CreditosIGC.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace grilla_idpc_detail {

constexpr double kGrupoIDPC = 8;

// The six boxes above the grid and their details, in the order they are stored.
struct CajaBase {
    int caja;
    const char16_t* detalle;
};
constexpr CajaBase kCajasBase[] = {
    {17, u"BaseImpPos"},
    {18, u"BaseImpFuenteChilena"},
    {19, u"BaseImpFuenteExtrajera"},
    {37, u"IDPC10Porc"},
    {38, u"IDPCFChl"},
    {39, u"IDPCFExt"},
};

// The one base the user types: the foreign-source part.
constexpr CajaBase kBaseTecleada = kCajasBase[2];
static_assert(kBaseTecleada.caja == 19);

constexpr int kCajaBase = 17;
constexpr int kCajaExtranjera = 19;
constexpr int kCajaIDPC = 37;
constexpr int kCajaIDPCChilena = 38;
// Columns: box of row r = columna + r.
constexpr int kRemanente = 0, kActualizado = 20, kGenerado = 40, kUtilizado = 60, kSiguiente = 80;
constexpr int kFilaTotales = 16;

double detalleNumero(const char16_t* clave, bool& ok) {
    bool leido = false;
    const double v = ValorMonto(TraerDetalle(QString::fromUtf16(clave), kGrupoIDPC, &leido));
    ok = ok && leido;
    return v;
}

}  // namespace grilla_idpc_detail

namespace boxes {

namespace gd = grilla_idpc_detail;

GrillaCreditosIDPC::GrillaCreditosIDPC(const VarianteGrillaIDPC& variante) : variante_(variante) {
    for (int i = 0; i < kCajas; ++i)
        if (existe(i)) textos_[i] = QStringLiteral("0");
}

bool GrillaCreditosIDPC::existe(int i) {
    return i >= 0 && i < kCajas && !(i >= 57 && i <= 59) && !(i >= 77 && i <= 79);
}

QString GrillaCreditosIDPC::Text(int i) const { return existe(i) ? textos_[i] : QString(); }

void GrillaCreditosIDPC::setText(int i, const QString& texto) {
    if (existe(i)) textos_[i] = texto;
}

void GrillaCreditosIDPC::poner(int i, const QString& texto) {
    if (!existe(i) || textos_[i] == texto) return;
    textos_[i] = texto;
    if (TextoCambiado) TextoCambiado(i);
}

void GrillaCreditosIDPC::ponerMonto(int i, double valor) { poner(i, textoMonto(valor)); }

double GrillaCreditosIDPC::numero(int i) const { return leerMonto(Text(i)).value_or(0); }

void GrillaCreditosIDPC::ceroSiVacia(int i) {
    if (existe(i) && textos_[i].isEmpty()) poner(i, QStringLiteral("0"));
}

bool GrillaCreditosIDPC::guardarCaja(const QString& clave, int i) {
    const QString& texto = textos_[i];
    const std::optional<double> v = leerMonto(texto);
    // Text that is not an amount keeps the stored value.
    if (!v) return true;
    return GuardarDetalle(clave, gd::kGrupoIDPC, platform::basic::CStr(*v), 1);
}

bool GrillaCreditosIDPC::CalcCreditosIDPC() {
    bool leido = bool(LeerCodigo);
    const double k =
        LeerCodigo ? LeerCodigo(variante_.codigoBase) : ValorMonto(TraerCodigo(variante_.codigoBase, &leido));
    const BasesIDPC b = calcularBasesIDPC(k, ValorMonto(Text(gd::kCajaExtranjera)), variante_.tasa);
    ponerMonto(gd::kCajaBase, b.base);
    ponerMonto(18, b.chilena);
    ponerMonto(gd::kCajaIDPC, b.idpc);
    ponerMonto(gd::kCajaIDPCChilena, b.idpcChilena);
    ponerMonto(39, b.idpcExtranjera);
    // Only the foreign-source base is typed; the other bases and the IDPC are the pass's.
    return guardarCaja(QString::fromUtf16(gd::kBaseTecleada.detalle), gd::kBaseTecleada.caja) && leido;
}

double GrillaCreditosIDPC::TraerTotalCreditoUltilizado(double resta, int Ix) {
    double s = 0;
    for (int k = gd::kUtilizado; k <= Ix + gd::kUtilizado - 1; ++k) {
        ceroSiVacia(k);
        s += numero(k);
    }
    return resta - s >= 0 ? resta - s : 0;
}

double GrillaCreditosIDPC::FormulaCredUtil(double R8IDPC, double valor1, double Valor2, int indice) {
    double resto = R8IDPC;
    for (int k = gd::kUtilizado; k <= 79; ++k) {
        ceroSiVacia(k);
        if (k >= indice) break;
        resto -= numero(k);
    }
    const double total = valor1 + Valor2;
    if (indice >= 10 && indice <= 15) resto = TraerTotalCreditoUltilizado(resto, indice);
    return MinimoDeDos(resto > 0 ? resto : 0, total);
}

void GrillaCreditosIDPC::Calc(int I) {
    CalcCreditosIDPC();
    const double b = numero(gd::kCajaIDPCChilena);
    if (I >= 10 && I <= 15) {
        // A previous year's remainder: readjusted, used against the IDPC left by the rows above, and
        // what is left of it carried to the next year.
        ceroSiVacia(I);
        const double n = numero(I);
        if (n == 0)
            poner(I + gd::kActualizado, QStringLiteral("0"));
        else
            ponerMonto(I + gd::kActualizado, ValorMonto(ActualizarMontoTexto(platform::basic::CStr(n), -1)));
        const double ra = numero(I + gd::kActualizado);
        const double g = numero(I + gd::kGenerado);
        const double base = I == 14 ? numero(gd::kCajaIDPC) : b;
        ponerMonto(I + gd::kUtilizado, FormulaCredUtil(base, ra, g, I));
        ponerMonto(I + gd::kSiguiente, FormulaRemASgte(ra, g, numero(I + gd::kUtilizado)));
    } else if (I >= 40 && I <= 47) {
        ceroSiVacia(I);
        // A donation credit is used up to what its donation gives, as the pass uses it.
        const int codigo = creditoIDPC(I - gd::kGenerado + 1).codigo;
        double g = numero(I);
        if (engine::donacionDelCredito(codigo)) g = engine::creditoDonacion(g, engine::topeDonacion(codigo, 0));
        ponerMonto(I + 20, FormulaCredUtil(b, 0, g, I + 20));
    } else if (I >= 48 && I <= 55) {
        ceroSiVacia(I);
        ceroSiVacia(I - 20);
        const double g = numero(I);
        const double ra = numero(I - 20);
        // Credit 15 is imputed against the whole IDPC.
        const double e = I == 54 ? numero(gd::kCajaIDPC) : b;
        ponerMonto(I + 20, FormulaCredUtil(e, ra, g, I + 20));
        if (I >= 50) ponerMonto(I + 40, FormulaRemASgte(ra, g, numero(I + 20)));
    }

    // Credit 9 always comes from box 7's credit codes.
    const double c9 = credito9IDPC(variante_.factorCredito9);
    const double g9 = c9 > 0 ? Redondear(c9, 0) : 0;
    ponerMonto(48, g9);
    ponerMonto(68, FormulaCredUtil(b, numero(28), g9, 68));
    CargaTotalesIDPC();
}

void GrillaCreditosIDPC::CargaTotalesIDPC() {
    double s[5] = {0, 0, 0, 0, 0};
    for (int r = 0; r < gd::kFilaTotales; ++r) {
        ceroSiVacia(gd::kGenerado + r);
        for (int c = 0; c < 5; ++c) s[c] += numero(20 * c + r);
    }
    for (int c = 0; c < 5; ++c) ponerMonto(20 * c + gd::kFilaTotales, s[c]);
}

void GrillaCreditosIDPC::TVDbx268() {
    bool ok = true;
    for (const gd::CajaBase& c : gd::kCajasBase) ponerMonto(c.caja, gd::detalleNumero(c.detalle, ok));
    for (int k = 10; k <= 15; ++k) {
        ponerMonto(k, gd::detalleNumero(creditoIDPC(k + 1).remanente, ok));
        Calc(k);
    }
    if (variante_.credito9AlCargar) Calc(16);
    for (int r = 0; r < gd::kFilaTotales; ++r) {
        ponerMonto(gd::kGenerado + r, gd::detalleNumero(creditoIDPC(r + 1).generado, ok));
        ponerMonto(gd::kUtilizado + r, gd::detalleNumero(creditoIDPC(r + 1).utilizado, ok));
    }
    CargaTotalesIDPC();
    for (int k = 10; k <= 15; ++k)
        if (Text(k) != u"0") Calc(k);
    // Credit 9 is no stored entry: its row follows box 7's codes on every load, also while the
    // stored amount is still 0.
    for (int k = 40; k <= 55; ++k)
        if (Text(k) != u"0" || k == 48) Calc(k);
    // A grid whose details could not all be read is not loaded: saving it would store what it lacks.
    cargada_ = ok;
}

bool GrillaCreditosIDPC::GrDbx268() {
    if (!cargada_) return false;
    // What is typed: the foreign-source base, the previous year's remainders of credits 11 to 16 and
    // the year's credits (credit 9 is formed from box 7's codes). The used parts, the other bases and
    // the variant's IDPC lines are the pass's, shown here as a preview.
    return store::enUnaTransaccion([this] {
        if (!CalcCreditosIDPC()) return false;
        for (int k = 10; k <= 15; ++k) {
            ceroSiVacia(k);
            if (!guardarCaja(QString::fromUtf16(creditoIDPC(k + 1).remanente), k)) return false;
        }
        for (int r = 0; r < gd::kFilaTotales; ++r) {
            ceroSiVacia(gd::kGenerado + r);
            if (r + 1 == kCreditoIngresoDiferido) continue;
            if (!guardarCaja(QString::fromUtf16(creditoIDPC(r + 1).generado), gd::kGenerado + r))
                return false;
        }
        return true;
    });
}

}  // namespace boxes
