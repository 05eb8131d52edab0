#include "engine/ResumenSueldosHonorarios.h"

#include <QHash>
#include <array>
#include <cmath>
#include <map>
#include <span>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/FilasEscritas.h"
#include "engine/LineaSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/PasadaEnCurso.h"
#include "engine/ReglasCruzadas.h"
#include "engine/TextoDeMonto.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

int gHayGastosEfectivos = 0;
double gTotalGastosEfectivos = 0;
double gDepreciacionGastos = 0;

namespace resumen_sueldos_honorarios_detail {

// Every value of the summaries is stored in whole units.
// The text of an amount already read as ValorMonto reads it.
QString textoDeMonto(double v) { return v == 0 ? QStringLiteral("0") : store::textoSinDecimales(v); }
QString textoEntero(double valor) { return textoDeMonto(ValorMonto(valor)); }

void guardar(const QString& nombre, double grupo, double valor) {
    engine::guardarDetalle(nombre, grupo, textoEntero(valor));
}

// The text of a whole amount at one place of the pass. The amount is read as ValorMonto reads it every
// time (the regional reading may change); the text is a function of that number alone.
using TextoEntero = engine::TextoDeMonto<textoDeMonto>;

void guardar(const QString& nombre, double grupo, double valor, TextoEntero& texto) {
    engine::guardarDetalle(nombre, grupo, texto(ValorMonto(valor)));
}

void guardarCodigo(double codigo, double valor) { engine::guardarCodigo(codigo, ValorMonto(valor)); }

using TotalesVariante = engine::TotalesHonorarios;

// One fee row as the totals read it: whether it holds historic amounts (a row without the mark is taken
// as already readjusted), whether it is the row of the fee receipts ("000"), and by month (index 0 for
// January) its income and tax, as they stand. The receipts' tax is no total's of the return (it is read
// as a plain number, never stopping the walk): only the summaries show it. `dudosa`: a summary reads the
// row otherwise (an item "000" with blanks around it, an amount stored as text).
struct FilaHonorarios {
    bool historico = false;
    bool boletas = false;
    bool dudosa = false;
    std::array<double, 12> renta{};
    std::array<double, 12> impuesto{};
};

bool esTexto(const platform::db::Recordset& rs, int i) { return !rs.fieldNumber(i) && !rs.fieldIsNull(i); }

FilaHonorarios leerFila(const platform::db::Recordset& rs) {
    FilaHonorarios f;
    f.historico = rs.field(1).toString().trimmed() == u"H";
    const QString item = rs.field(0).toString();
    f.boletas = item == u"000";
    f.dudosa = !f.boletas && item.trimmed() == u"000";
    for (int m = 1; m <= 12; ++m) {
        f.renta[size_t(m - 1)] = engine::numero(rs, 1 + m);
        f.dudosa = f.dudosa || esTexto(rs, 1 + m);
        if (!f.boletas) {
            f.impuesto[size_t(m - 1)] = engine::numero(rs, 13 + m);
            f.dudosa = f.dudosa || esTexto(rs, 13 + m);
        } else if (const std::optional<double> x = rs.fieldNumber(13 + m)) {
            f.impuesto[size_t(m - 1)] = *x;
        } else {
            f.dudosa = f.dudosa || !rs.fieldIsNull(13 + m);
        }
    }
    return f;
}

// A month amount: its absolute value, readjusted to December when the row holds historic amounts.
double valorMes(double monto, int mes, bool historico) {
    return historico ? ActualizarValor(std::fabs(monto), mes - 1) : std::fabs(monto);
}

void sumar(TotalesVariante& t, std::span<const FilaHonorarios> filas) {
    for (const FilaHonorarios& f : filas) {
        ++t.filas;
        t.filasBoletas += f.boletas;
        t.filasDudosas += f.dudosa;
        for (int m = 1; m <= 12; ++m) {
            const size_t i = size_t(m - 1);
            const double renta = valorMes(f.renta[i], m, f.historico);
            const double impuesto = valorMes(f.impuesto[i], m, f.historico);
            if (f.boletas) {
                t.boletas += renta;
                t.boletasMesA[i] += renta;
                t.boletasImpMesA[i] += impuesto;
                t.boletasMesH[i] += std::fabs(f.renta[i]);
                t.boletasImpMesH[i] += std::fabs(f.impuesto[i]);
            } else {
                t.bruto += renta;
                t.retenido += impuesto;
                t.brutoMesA[i] += renta;
                t.retenidoMesA[i] += impuesto;
                t.brutoMesH[i] += std::fabs(f.renta[i]);
                t.retenidoMesH[i] += std::fabs(f.impuesto[i]);
            }
        }
    }
}

// Whether every amount the row adds is whole (readjusted and, on a historic row, as stored too), their
// sizes added to cota.
bool entera(const FilaHonorarios& f, double& cota) {
    bool e = true;
    for (int m = 1; m <= 12; ++m)
        for (const double monto : {f.renta[size_t(m - 1)], f.impuesto[size_t(m - 1)]}) {
            const double v = valorMes(monto, m, f.historico);
            e = e && v == std::trunc(v);
            cota += v;
            if (!f.historico) continue;
            const double h = std::fabs(monto);
            e = e && h == std::trunc(h);
            cota += h;
        }
    return e;
}

void restar(TotalesVariante& a, const TotalesVariante& b) {
    a.bruto -= b.bruto;
    a.retenido -= b.retenido;
    a.boletas -= b.boletas;
    using Meses = std::array<double, 12> TotalesVariante::*;
    for (const Meses meses : {&TotalesVariante::brutoMesA, &TotalesVariante::retenidoMesA, &TotalesVariante::boletasMesA,
                              &TotalesVariante::boletasImpMesA, &TotalesVariante::brutoMesH,
                              &TotalesVariante::retenidoMesH, &TotalesVariante::boletasMesH,
                              &TotalesVariante::boletasImpMesH})
        for (size_t m = 0; m < 12; ++m) (a.*meses)[m] -= (b.*meses)[m];
    a.filas -= b.filas;
    a.filasBoletas -= b.filasBoletas;
    a.filasDudosas -= b.filasDudosas;
}

// The rows of each variant, kept row by row, and their totals.
struct Variante {
    engine::filas_escritas::Filas<FilaHonorarios> filas;
    engine::filas_escritas::Suma<TotalesVariante> suma;
    QVariantList factores;
};

TotalesVariante sumarEDA11(const QString& variante) {
    // A map's nodes stay where they are.
    static std::map<QString, Variante> variantes;
    Variante& v = variantes[variante];
    const QVariantList factores = engine::factoresActualizacion();
    if (factores != v.factores) {
        v.factores = factores;
        v.suma.exacta = false;
    }
    engine::filas_escritas::Cambios<FilaHonorarios> cambios;
    const std::vector<FilaHonorarios>& filas =
        engine::filas_escritas::alDia(v.filas, QStringLiteral("EDA11"), engine::sqlFilasHonorarios(variante),
                                      {QStringLiteral("EMP5"), variante}, leerFila, &cambios);
    TotalesVariante t = engine::filas_escritas::sumaAlDia(v.suma, filas, cambios, sumar, entera, restar);
    t.exacta = v.suma.exacta ? 1 : 0;
    return t;
}

// The totals of each variant kept with EDA11's mark and the readjustment factors, and the name each is
// kept under in the file. A map's nodes stay where they are: the end of each pass finds each variant's
// totals where it left them.
struct Guardados {
    engine::Guardado<TotalesVariante> guardado;
    QString nombre;
};
std::map<QString, Guardados>& guardadosEDA11() {
    static std::map<QString, Guardados> guardados;
    return guardados;
}
int eda11() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDA11"));
    return clave;
}

// The totals of a variant are kept with EDA11's mark and the readjustment factors: a pass totals
// both variants, and the next pass finds them while no fee row was saved.
TotalesVariante totalesEDA11(const QString& variante) {
    // The name it is kept under in the file is made once per variant.
    const auto [it, nuevo] = guardadosEDA11().try_emplace(variante);
    if (nuevo) it->second.nombre = QStringLiteral("honorarios ") + variante;
    return engine::guardadoEnArchivo(it->second.guardado, it->second.nombre, {eda11()},
                                     engine::factoresActualizacion(), [&] { return sumarEDA11(variante); });
}

}  // namespace resumen_sueldos_honorarios_detail

QString engine::sqlFilasHonorarios(const QString& variante) {
    // The columns are named once and taken by position: the rows can be many.
    static const QString kMeses = [] {
        QString c = QStringLiteral("NUMITEM, TValor");
        for (int m = 1; m <= 12; ++m) c += QStringLiteral(", Renta%1").arg(m, 2, 10, QLatin1Char('0'));
        for (int m = 1; m <= 12; ++m) c += QStringLiteral(", Impues%1").arg(m, 2, 10, QLatin1Char('0'));
        return c;
    }();
    // The rowid last, as the walks that keep the rows read it.
    static const QString kDesde = QStringLiteral(", rowid from EDA11 where TIPOITEM = ? and Variante = ?");
    static const QString kSinPrestamos = QStringLiteral("select ") + kMeses + kDesde;
    if (variante != u"1") return kSinPrestamos;
    const auto conPrestamos = [&](bool detalle, bool prestamos) {
        QString c = kMeses + (detalle ? QStringLiteral(", DETALLE") : QStringLiteral(", NULL"));
        for (int m = 1; m <= 12; ++m)
            c += prestamos ? QStringLiteral(", PRESTA%1").arg(m, 2, 10, QLatin1Char('0'))
                           : QStringLiteral(", NULL");
        return QStringLiteral("select ") + c + kDesde;
    };
    // Each text built once, so that the second reader finds the first one's answer by it.
    static const QString kTextos[2][2] = {{conPrestamos(false, false), conPrestamos(false, true)},
                                          {conPrestamos(true, false), conPrestamos(true, true)}};
    const bool detalle = gConexionF22.hasColumn(QStringLiteral("EDA11"), QStringLiteral("DETALLE"));
    const bool prestamos = gConexionF22.hasColumn(QStringLiteral("EDA11"), QStringLiteral("PRESTA01"));
    return kTextos[detalle][prestamos];
}

engine::TotalesHonorarios engine::totalesHonorariosEDA11(const QString& variante) {
    return resumen_sueldos_honorarios_detail::totalesEDA11(variante);
}

std::optional<engine::TotalesHonorarios> engine::totalesHonorariosGuardados(const QString& variante) {
    namespace d = resumen_sueldos_honorarios_detail;
    const auto it = d::guardadosEDA11().find(variante);
    if (it == d::guardadosEDA11().end() || !vigente(it->second.guardado, {d::eda11()}, factoresActualizacion()))
        return std::nullopt;
    return it->second.guardado.resultado;
}

double engine::rebajaPresuntaHonorarios(double base) {
    return base * 0.3 < gTopeQuinceUta ? Redondear(base * 0.3, 0) : gTopeQuinceUta;
}

void RecalculaResumenHonorarios() {
    const double t = engine::detalle(QStringLiteral("TINeto06"), 25);
    const double r = std::fabs(engine::detalle(QStringLiteral("Rebaja06"), 25));
    if (t + r == 0) {
        gHayGastosEfectivos = 0;
        gTotalGastosEfectivos = 0;
        gDepreciacionGastos = 0;
    } else {
        gHayGastosEfectivos = 1;
        gTotalGastosEfectivos = t;
        gDepreciacionGastos = r;
    }
    TotalizaHonorariosEDA11();
}

void TotalizaHonorariosEDA11() {
    namespace d = resumen_sueldos_honorarios_detail;
    using engine::codigo;
    const d::TotalesVariante v1 = d::totalesEDA11(QStringLiteral("1"));
    const double conBru = ValorMonto(v1.bruto);
    const double sinBru = ValorMonto(v1.boletas);
    const double hpfe = engine::detalle(QStringLiteral("HPFE"), 25);
    const double bruto = conBru + sinBru + hpfe;
    double deduccion;
    if (gHayGastosEfectivos == 0) {
        // Presumed expenses: one base for the cap test and the amount; the foreign-source fees stay out.
        const double base = conBru + sinBru;
        deduccion = engine::rebajaPresuntaHonorarios(base);
    } else {
        deduccion = gDepreciacionGastos + gTotalGastosEfectivos;
    }
    const double apv = engine::detalle(QStringLiteral("Field3"), 25);
    const double c850 = codigo(850), c865 = codigo(865), c872 = codigo(872);
    // Until the partnerships worksheet sets its total for the open taxpayer, the stored one stands.
    const double sociedades = gHayTotalSociedadesProfesionales
                                  ? gTotalSociedadesProfesionales
                                  : engine::detalle(QStringLiteral("Parti06"), 25);
    const double afecta = MaximoDeDos(0, bruto - c850 + sociedades - deduccion - apv - c865 - c872);
    const d::TotalesVariante v2 = d::totalesEDA11(QStringLiteral("2"));
    const double retenido = v1.retenido + v2.retenido;

    // One text per place, kept from one pass to the next.
    static d::TextoEntero textos[12];
    d::guardar(QStringLiteral("HPFE"), 25, hpfe, textos[0]);
    d::guardar(QStringLiteral("ConBru06"), 25, conBru, textos[1]);
    d::guardar(QStringLiteral("SinBru06"), 25, sinBru, textos[2]);
    d::guardar(QStringLiteral("Tr06_67"), 25, retenido, textos[3]);
    d::guardar(QStringLiteral("Tipo06"), 25, gHayGastosEfectivos, textos[4]);
    d::guardar(QStringLiteral("ConRetP06"), 25, v1.retenido, textos[5]);
    d::guardar(QStringLiteral("Parti06"), 25, sociedades, textos[6]);
    d::guardar(QStringLiteral("RenAfe06"), 25, v2.bruto, textos[7]);
    d::guardar(QStringLiteral("ConRetO06"), 25, v2.retenido, textos[8]);
    // Within a pass the fee line's own step stores this total a few steps on, by its rule: storing this
    // figure first would only write the total twice in every pass, the last one standing.
    if (!engine::pasadaEnCurso()) d::guardar(QStringLiteral("TRenAfe06"), 25, c850 + afecta, textos[9]);
    d::guardar(QStringLiteral("TRetAct06"), 25, retenido, textos[10]);
    d::guardar(QStringLiteral("Field3"), 25, apv, textos[11]);
    d::guardarCodigo(198, retenido);
    d::guardarCodigo(896, SumaEDA06Honorarios(2));
    if ((gMarcaCodigo68 || gImpuestoAdicional) && ValorMonto(gRutCarpeta) >= 50000000)
        d::guardarCodigo(110, 0);
    CalculaRentaAfectaL6();
}

void RecalculaResumenSueldos() {
    namespace d = resumen_sueldos_honorarios_detail;
    TotalizaCertificadosSueldos(true);
    const double reliq = engine::detalle(QStringLiteral("RELIQUI029"), 28);
    CalcLineaSueldos();
    const engine::Empleadores empleadores = engine::empleadores();
    const auto resumen = [] {
        d::guardar(QStringLiteral("RSRTAIMP09"), 28, gRelRentaImponible);
        d::guardar(QStringLiteral("RSIMPRET09"), 28, gRelImpuestoRetenido);
        d::guardar(QStringLiteral("RSDIFIMP09"), 28, gRelDiferenciaImpuesto);
        d::guardar(QStringLiteral("RSIMPACT09"), 28, gRelImpuestoActualizado);
        d::guardar(QStringLiteral("RSRTAACT09"), 28, gRelRentaActualizada);
        d::guardar(QStringLiteral("MAYOR09"), 28, gRelMayorRetencion);
        d::guardar(QStringLiteral("IMPMAYOR09"), 28, gRelImpuestoMayorRetencion);
    };
    if (!empleadores.unEmpleador && !empleadores.variosEmpleadores) {
        // No wage employer (this sounds on every pass). The summary and the wage codes take what the
        // certificates left give, so that the wages and their tax of certificates since deleted leave
        // the return with them; line 161 follows 1098 and code 162 its summary when the pass computes
        // them next.
        platform::Beep();
        resumen();
        d::guardarCodigo(1098, gRelRentaActualizada);
        d::guardarCodigo(162, gRelImpuestoActualizado);
        return;
    }
    resumen();
    if (!empleadores.otrasRentas) d::guardar(QStringLiteral("RELIQUI029"), 28, reliq);
    if (empleadores.variosEmpleadores) {
        d::guardar(QStringLiteral("TR09_54"), 25, engine::detalle(QStringLiteral("RERTAIMP09"), 28));
        d::guardar(QStringLiteral("TR09_55"), 25, engine::detalle(QStringLiteral("REIMPRET09"), 28));
        const double diferencia = ValorMonto(gRelDiferenciaImpuesto);
        d::guardar(QStringLiteral("TR09_56"), 25, diferencia < 0 ? 0 : diferencia);
    } else {
        for (const QString& nombre :
             {QStringLiteral("TR09_54"), QStringLiteral("TR09_55"), QStringLiteral("TR09_56")})
            d::guardar(nombre, 25, 0);
    }
    d::guardarCodigo(1098, gRelRentaActualizada);
    d::guardarCodigo(162, gRelImpuestoActualizado);
}

void engine::reiniciarResumenSueldosHonorarios() {
    gHayGastosEfectivos = 0;
    gTotalGastosEfectivos = 0;
    gDepreciacionGastos = 0;
    gTotalSociedadesProfesionales = 0;
    gHayTotalSociedadesProfesionales = false;
}
