#include "engine/RentasAtribuidas.h"

#include <array>
#include <bit>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/ContabilidadSimplificada.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/LineaSueldos.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasHojas.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace rentas_atribuidas_detail {

double det(const char* nombre, double grupo) { return engine::detalle(nombre, grupo); }

// The text the store keeps for Str of an amount (with recortar, without its blank): Str's text
// normalised as the detail store normalises a numeric text (" 1200" is kept as "1200"), so that a store
// of the value already kept is found at once; the store keeps the same text either way. Made again only when
// the amount or the regional separators (which the normalising reading follows) changed since the last call
// at the same place: the pass stores the same texts again and again.
class TextoStr {
public:
    explicit TextoStr(bool recortar = false) : recortar_(recortar) {}
    const QString& operator()(double x) {
        const platform::basic::RegionalSettings& r = platform::basic::regional();
        if (!hecho_ || std::bit_cast<quint64>(x) != bits_ || r.decimalSep != decimal_ ||
            r.groupSep != grupo_) {
            const QString str = recortar_ ? platform::basic::Str(x).trimmed() : platform::basic::Str(x);
            // The normal text when the store would keep it as it stands; else Str's own text (the store
            // makes of it what it always made).
            const QString normal = store::normalizarValorDetalle(str);
            texto_ = store::normalizarValorDetalle(normal) == normal ? normal : str;
            bits_ = std::bit_cast<quint64>(x);
            decimal_ = r.decimalSep;
            grupo_ = r.groupSep;
            hecho_ = true;
        }
        return texto_;
    }

private:
    bool recortar_;
    bool hecho_ = false;
    quint64 bits_ = 0;
    QString decimal_, grupo_;
    QString texto_;
};

// The sums of the per-company rows of IDU "06" (SRENTAC, SMONCREDI, SMONCREDISD, SOTRO1, SOTRO2; 0 when
// the statement gives no row), kept while EDAXX is not written: they read that table alone.
std::array<double, 5> sumasIDU06() {
    static engine::Guardado<std::array<double, 5>> guardados;
    static const int kEdaxx = platform::db::tableKey(QStringLiteral("EDAXX"));
    return engine::guardado(guardados, {kEdaxx}, {}, [] {
        const platform::db::Recordset rs = engine::consulta(
            QStringLiteral(
                "select sum(RENTAC) as SRENTAC, sum(MONCREDI) as SMONCREDI, sum(MONCREDISD) as "
                "SMONCREDISD, sum(OTRO1) as SOTRO1, sum(OTRO2) as SOTRO2 from EDAXX where IDU = ?"),
            {QStringLiteral("06")});
        std::array<double, 5> r{};
        if (!rs.eof())
            for (int c = 0; c < 5; ++c) r[size_t(c)] = engine::numero(rs, c);
        return r;
    });
}

}  // namespace rentas_atribuidas_detail

void CalcLineas6y12() {
    using engine::guardarCodigo;
    using rentas_atribuidas_detail::det;
    const bool persona = gTributaComoPersona != 0;
    if (!persona) {
        guardarCodigo(958, 0);
        guardarCodigo(959, 0);
    }

    // Attributed income: the worksheet's totals and the per-company rows of IDU "05" only.
    QString textoMonto = engine::detalleTexto(QStringLiteral("TRATMONTO"), 9);
    textoMonto.remove(QLatin1Char(','));  // "1,234,567" is 1234567
    const double monto = ValorMonto(textoMonto);
    double r05 = 0, cd05 = 0, sd05 = 0, ipe05 = 0;
    SumaEDAXXPorIDU(QStringLiteral("05"), r05, cd05, sd05, ipe05);
    guardarCodigo(1028, (det("TRATCSD", 9) + sd05) + (det("TRATCCD", 9) + cd05));
    guardarCodigo(1029, monto + r05);

    // The own result of a taxpayer of type 7.
    double base = 0, sinDevolucion = 0, conDevolucion = 0;
    if (gTipoContribuyente == 7) {
        base = MaximoDeDos(0, det("DET_CSIMPLIYVTA", 12) +
                                  (det("DS344IASA", 12) + SumaEDAXX49PorRut(0) - det("DS344EYR", 12)));
        sinDevolucion = det("DET_CPC_CU", 12);
        conDevolucion = det("CSIDPC25", 12) + CalculaDS344Simplificada();
        if (TipoContrib7BajoLimite()) sinDevolucion = conDevolucion = 0;
    }

    // Simplified accounting: the own result plus the per-company grid.
    const std::array<double, 5> sumas06 = rentas_atribuidas_detail::sumasIDU06();
    // The sums by their place in the statement: SRENTAC, SMONCREDI, SMONCREDISD, SOTRO1, SOTRO2.
    auto s = [&](int columna) { return sumas06[size_t(columna)]; };
    const double c955 = base + s(0);
    const double c954 = conDevolucion + s(1);
    const double c1596 = sinDevolucion + s(2);
    guardarCodigo(955, c955);
    guardarCodigo(954, c954);
    guardarCodigo(1596, c1596);
    guardarCodigo(1722, s(3));
    guardarCodigo(1721, s(4));
    static rentas_atribuidas_detail::TextoStr str955, str954, str1596;
    engine::guardarDetalle(QStringLiteral("DETL6MONTO"), 13, str955(c955));
    engine::guardarDetalle(QStringLiteral("DETL6CD"), 13, str954(c954));
    engine::guardarDetalle(QStringLiteral("DETL6SD"), 13, str1596(c1596));

    engine::impuestoTerritorial();  // stores code 166

    // The IDU "07" items replace 958 and 959 only when they carry income.
    const double a = SumaCreditosIDU07(3);
    const double b = SumaCreditosIDU07(1) + SumaCreditosIDU07(0);
    if (a > 0) {
        guardarCodigo(958, b);
        guardarCodigo(959, a);
    }
    if (!persona)
        for (const double c : {958.0, 959.0, 1028.0, 1029.0, 955.0, 954.0}) guardarCodigo(c, 0);

    // Other foreign-source income.
    double u = 0, conDevExt = 0, sinDevExt = 0, ipe = 0;
    if (gTipoContribuyente == 6 || gTipoContribuyente == 7) {
        // The credit against the global tax counts in the income and is the IPE credit: read once.
        const double rmv = det("RFE_RMV_TOTAL", 12), ga = det("RFE_GA_TOTAL", 12),
                     ctdidpc = det("RFE_CTDIDPC_TOTAL", 12), ctdigc = det("RFE_CTDIGC_TOTAL", 12);
        u = rmv - ga + ctdidpc + ctdigc;
        const double sd = det("DET_CIPE387_CU", 12) + det("DET_CIPE841_CU", 12);
        conDevExt = Redondear(u * 0.25, 0) - sd;
        sinDevExt = sd;
        ipe = ctdigc;
    }
    static rentas_atribuidas_detail::TextoStr monto12(true), cd12(true), sd12(true), ipe12(true);
    engine::guardarDetalle(QStringLiteral("DETL12MONTO"), 15, monto12(det("ORSA_IGC", 15) + u));
    engine::guardarDetalle(QStringLiteral("DETL12CD"), 15, cd12(conDevExt));
    engine::guardarDetalle(QStringLiteral("DETL12SD"), 15, sd12(sinDevExt));
    engine::guardarDetalle(QStringLiteral("DETL12IPE"), 15, ipe12(det("CRED_IPE07", 15) + ipe));
    guardarCodigo(1104, det("DETL12MONTO", 15));
    guardarCodigo(1103, det("DETL12SD", 15) + det("DETL12CD", 15));
    guardarCodigo(161, engine::sumaSueldos(engine::codigo(1030)));
    if (!persona) {
        guardarCodigo(1104, 0);
        guardarCodigo(1103, 0);
    }
}
