#include "engine/FuncionesF22.h"

#include <stdexcept>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine::funcionesdetail {

// A detail value rounded to whole pesos through its display form, as the worksheet shows it.
double detalleEnPesos(const QString& nombre) {
    return ValorMonto(platform::basic::Format(ValorMonto(TraerDetalle(nombre, 4)), u"#,##0;(#,##0)"));
}

double enPesos(double x) { return ValorMonto(platform::basic::Format(x, u"#,##0;(#,##0)")); }

}  // namespace engine::funcionesdetail

double gIDPCDeterminado = 0;

double TasaIDPCRegimen() {
    switch (gTipoRegimen) {
        case 1:
            return 0.27;
        case 2:
            return 0.125;
        case 3:
            gRegimenTransparente = -1;
            return 0;
        default:
            return 0;
    }
}

double MenorValor(double a, double b) { return a < b ? a : b; }

namespace engine::funcionesdetail {

// The eight codes added, as the boxes show them; *leidos false when a read failed (it then reads 0).
bool rentasAfectas(bool* leidos) {
    double suma = 0;
    for (double codigo : {104.0, 106.0, 108.0, 110.0, 955.0, 1032.0, 1104.0, 1632.0}) {
        bool ok = true;
        suma += store::montoMostradoCodigo(codigo, &ok);
        if (!ok) *leidos = false;
    }
    return suma > 0;
}

}  // namespace engine::funcionesdetail

bool TieneRentasAfectas() {
    namespace d = engine::funcionesdetail;
    bool leidos = true;
    // Outside the program's open file (a worksheet before the file is open) the codes are read as they
    // stand: a failed read says its cause there, and answers 0.
    if (!store::cachesActivas() || !gConexionF22.isOpen()) return d::rentasAfectas(&leidos);
    // A pass asks this dozens of times while the codes it adds seldom change: the answer is kept while
    // no code is written (the mark of the codes' table), by this program or another.
    static engine::Guardado<bool> guardado;
    static const int kTablacodigo = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    const bool afectas =
        engine::guardado(guardado, {kTablacodigo}, {}, [&leidos] { return d::rentasAfectas(&leidos); });
    // An answer with a failed read is not kept: the next question reads the codes again.
    if (!leidos) guardado = {};
    return afectas;
}

bool ExistenRentasEmpresa() { return TieneRentasAfectas(); }

double CapitalMobiliarioAfecto() {
    namespace d = engine::funcionesdetail;
    const double c44 = d::detalleEnPesos(QStringLiteral("campo044"));
    const double c40 = d::detalleEnPesos(QStringLiteral("campo040"));
    if (TieneRentasAfectas()) return d::enPesos(c44);
    if (20 * store::utmMensual(12) >= c40) return 0;
    return d::enPesos(c44);
}

bool EsCero(int n) { return n == 0; }

double IncrementoDesdeTasa(double tasa, double monto) {
    const double t = tasa / 100;
    const double f = Redondear(t / (1 - t), 5);
    return Redondear(monto * f, 0);
}

double TasaDesdeIncremento(double incremento, double base) {
    const double x = base == 0 ? 0 : incremento / base;
    return Redondear(x / (1 + x) * 100, 2);
}

int CuentaCuotasContribuciones(const QString& idu, const QString& tipoProp, const QString& item) {
    // The property is its item within the kind: without it the instalments of every property of
    // the kind would count for each one.
    store::asegurarConexionF22();
    int cuenta = 0;
    for (int cuota = 1; cuota <= 4; ++cuota)
        for (const char* pagada : {"S", "N"}) {
            auto rs = gConexionF22.query(
                QStringLiteral(
                    "SELECT 1 FROM EDA07 WHERE IDU = ? AND TIPOPROP = ? AND NUMITEM = ? AND PAGADA = ? "
                    "AND ANOCUOTA = ? AND NUMCUOTA = ? LIMIT 1"),
                {idu.trimmed(), tipoProp.trimmed(), item, QString::fromLatin1(pagada), gAnioComercial,
                 cuota});
            if (!rs.isOpen()) throw std::runtime_error(gConexionF22.errorDescription().toStdString());
            if (!rs.eof()) ++cuenta;
        }
    return cuenta;
}
