#include "engine/ProcedimientosApoyo.h"

#include <cmath>
#include <stdexcept>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/SumasCapitales.h"
#include "engine/SumasHojas.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

std::array<QString, 5> gTipoPropiedad;
std::array<QString, 2> gTipoVehiculo;
std::array<QString, 4> gTipoMineria;
std::array<QString, 2> gTipoAgricola;

void CreaFilasEDA31() {
    // Every writer and reader of the summaries updates its line in place, so a missing line would
    // silently lose its rebate rows: each missing line is added, not only when the table is empty.
    // Several steps of a pass ask: the lines found all there are kept with EDA31's mark (a run that
    // added one keeps nothing, and the next finds it).
    static engine::Guardado<bool> guardado;
    static const int kEda31 = platform::db::tableKey(QStringLiteral("EDA31"));
    engine::guardado(guardado, {kEda31}, {}, [] {
        platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select LINEA from EDA31 where TIPO = '31'"));
        bool hay[5] = {false, false, false, false, false};
        for (; !rs.eof(); rs.moveNext()) {
            const double linea = engine::numero(rs, 0);  // LINEA
            if (linea >= 1 && linea <= 4) hay[int(linea)] = true;
        }
        for (int n = 1; n <= 4; ++n)
            if (!hay[n])
                engine::ejecutar(QStringLiteral("Insert into EDA31 (TIPO, LINEA) values ('31', ?)"), {n});
        return true;
    });
}

void CargaTiposBienes() {
    gTipoPropiedad = {QStringLiteral("PROP"), QStringLiteral("ARRE"), QStringLiteral("HABI"),
                      QStringLiteral("OTRO"), QStringLiteral("TRAN")};
    gTipoVehiculo = {QStringLiteral("TAXI"), QStringLiteral("OTRO")};
    gTipoMineria = {QStringLiteral("MEAU"), QStringLiteral("MEAG"), QStringLiteral("MECU"),
                    QStringLiteral("MEOM")};
    gTipoAgricola = {QStringLiteral("AGRI"), QStringLiteral("NOAG")};
}

double CalcImpUnicoMes(double monto, int mes) {
    if (mes < 1 || mes > 13) throw std::out_of_range("CalcImpUnicoMes: mes fuera de 1..13");
    return ImpuestoGlobalComplementario(std::fabs(monto), store::utmMensual(mes));
}

void TraerNumEmpleadores(bool& unEmpleador, bool& variosEmpleadores, bool& otrasRentas) {
    // The stored text as it is (a decimal count is not rounded away from zero first), then half to even.
    const double valor = platform::basic::CDbl(engine::detalleTexto(QStringLiteral("NSUELDOS09"), 25));
    const double n = std::nearbyint(std::fabs(valor));
    unEmpleador = n == 1;
    variosEmpleadores = n != 0 && n != 1;
    otrasRentas = HayRentasAfectasGlobal();
}

namespace engine {

Empleadores empleadores() {
    Empleadores e;
    TraerNumEmpleadores(e.unEmpleador, e.variosEmpleadores, e.otrasRentas);
    return e;
}

}  // namespace engine

bool HayMesSinImpuestoDeterminado() {
    // Read of EDA15 alone: kept with its mark, as a pass asks twice and the next pass again.
    static engine::Guardado<bool> guardado;
    static const int kEda15 = platform::db::tableKey(QStringLiteral("EDA15"));
    return engine::guardado(guardado, {kEda15}, {}, [] {
        static const std::array<QString, 12> columnas = [] {
            std::array<QString, 12> c;
            for (int m = 1; m <= 12; ++m)
                c[size_t(m - 1)] = QStringLiteral("ImpDete%1").arg(m, 2, 10, QLatin1Char('0'));
            return c;
        }();
        platform::db::Recordset rs = engine::filasResumenSueldos();
        if (!engine::siguienteFilaResumen(rs, QStringLiteral("-00"))) return true;
        for (const QString& columna : columnas)
            if (engine::campo(rs, columna) == 0) return true;
        return false;
    });
}

int CuentaCertifSueldoMes(int mes) {
    const platform::db::Recordset totales =
        engine::consulta(QStringLiteral("select * from EDA15 where TIPOITEM = ? AND NumItem = '000'"),
                         {QStringLiteral("EMP7")});
    if (totales.eof()) return 0;
    const QString columna = QStringLiteral("RenImpo%1").arg(mes, 2, 10, QLatin1Char('0'));
    int n = 0;
    for (platform::db::Recordset rs = engine::consulta(
             QStringLiteral("select * from EDA15 where TIPOITEM = 'EMP7' AND NUMCERTI IS NOT NULL"));
         !rs.eof(); rs.moveNext())
        if (std::fabs(engine::campo(rs, columna)) > 0) ++n;
    return n;
}

std::array<int, 12> CuentaCertifSueldoMeses() {
    std::array<int, 12> n{};
    const platform::db::Recordset totales =
        engine::consulta(QStringLiteral("select * from EDA15 where TIPOITEM = ? AND NumItem = '000'"),
                         {QStringLiteral("EMP7")});
    if (totales.eof()) return n;
    // The pass counted them as it walked the certificates: while EDA15 stands, its count is this one.
    if (const engine::TotalesCertificados* t = engine::totalesCertificadosGuardados()) {
        for (int m = 0; m < 12; ++m) n[size_t(m)] = t->cuentaMes[size_t(m + 1)];
        return n;
    }
    platform::db::Recordset rs = engine::consulta(QStringLiteral(
        "select RenImpo01, RenImpo02, RenImpo03, RenImpo04, RenImpo05, RenImpo06, RenImpo07, RenImpo08, "
        "RenImpo09, RenImpo10, RenImpo11, RenImpo12 from EDA15 where TIPOITEM = 'EMP7' AND NUMCERTI IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext())
        for (int m = 0; m < 12; ++m) {
            const std::optional<double> x = rs.fieldNumber(m);
            if (x && store::esMonto(*x)) {
                if (std::fabs(*x) > 0) ++n[size_t(m)];
            } else if (!rs.fieldIsNull(m)) {
                // A cell that is no plain amount: counted month by month, so that a damaged one stops
                // the count where it always did.
                for (int mes = 1; mes <= 12; ++mes) n[size_t(mes - 1)] = CuentaCertifSueldoMes(mes);
                return n;
            }
        }
    return n;
}

void AcumulaCuotaContrib(RegistroCuotas& registro, int anioCuota, int anioPago, double monto, int signo) {
    const double valor = monto * signo;
    if (anioCuota < gAnioComercial)
        registro.CuotasAnteriores += valor;
    else if (anioCuota == gAnioComercial && anioPago == gAnioComercial)
        registro.CuotasDelAnio += valor;
    else
        registro.OtrasCuotas += valor;
}

double CalcCredPresuntaCero(double& remanente) {
    remanente = 0;
    return 0;
}

double CalcCredContribPresunta38(double& remanente) {
    using engine::detalle;
    const double creditos = detalle(QStringLiteral("Tr37_38"), 24) + detalle(QStringLiteral("Tr04_38"), 24) +
                            detalle(QStringLiteral("OtCont38"), 24);
    const double impuesto = engine::codigo(187) != 0 ? detalle(QStringLiteral("Tr37_38B"), 24) * 0.25 : 0;
    if (creditos >= impuesto) {
        remanente = 0;
        return creditos - impuesto;
    }
    remanente = impuesto - creditos;
    return 0;
}

bool EsPersonaNoTransparente() { return !(gTributaComoPersona == 0 && gRegimenTransparente != 0); }

double CalcCod1007() {
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
    SumaEDAXXColumnas(QStringLiteral("EX"), QString(), r1, r2, r3, r4, r5, r6, r7, r8, r9);
    double total = r3 + r2 + r4;
    r1 = r2 = r3 = r4 = 0;
    SumaEDAXXPorIDU(QStringLiteral("RA"), r1, r2, r3, r4);
    total += r2 + r3 + r4;
    r1 = r2 = r3 = r4 = r5 = r6 = r7 = r8 = 0;
    SumaEDAXXColumnas(QStringLiteral("RD"), QString(), r1, r2, r3, r4, r5, r6, r7, r8, r9);
    total += r5;
    engine::guardarCodigo(1007, total);
    return total;
}

void CalcCod1043y1044() {
    using engine::codigo;
    for (const char* nombre : {"VFINALREF", "VINICIALREF", "MVAFECTO10"}) {
        const double v = engine::detalle(nombre, 37);
        engine::guardarDetalle(nombre, 37, platform::basic::Format(v, u"#,##0;(#,##0)"), 1);
    }
    engine::guardarCodigo(1043, ValorMonto(engine::detalle(QStringLiteral("MVAFECTO10"), 37) + codigo(1065)));
    const double c1043 = codigo(1043);
    engine::guardarCodigo(1044, c1043 > 0 ? MaximoDeDos(0, c1043 * 0.1 - codigo(1102)) : 0);
}

namespace procedimientos_apoyo_detail {

// The group of code 912's details, as the store keeps it under Tablacodigo's mark (the pass's own writes
// of codes leave every group as it was read); a failed read fails the pass.
double grupo912() {
    engine::asegurarConexion();
    if (const std::optional<double> grupo = store::grupoDetalleCodigo(QStringLiteral("912"))) return *grupo;
    const QString d = store::describirFallo(gConexionF22);
    throw engine::ErrorMotor(
        d.isEmpty() ? QStringLiteral("Error %1 en la base de datos del F22.").arg(gConexionF22.errorNumber()) : d);
}

}  // namespace procedimientos_apoyo_detail

void CalcCod912() {
    const double grupo = procedimientos_apoyo_detail::grupo912();
    const QString texto = engine::detalleTexto(QStringLiteral("PPUASD"), grupo);
    const double v = texto.trimmed().isEmpty() ? 0 : ValorMonto(texto);
    double s = 0;
    for (double c : {1113.0, 1642.0, 189.0, 79.0, 1042.0, 114.0, 825.0, 20.0, 909.0, 952.0, 755.0, 134.0,
                     34.0, 914.0, 925.0, 1048.0})
        s += engine::codigo(c);
    // The IDPC lines of another regime are kept but not taxed.
    s -= ImpuestoLineasOtroRegimen();
    engine::guardarCodigo(912, MinimoDeDos(v, s));
}
