// The books database into the certificates product: the payroll into the wage certificates (kind 0)
// and the fee and participation withholdings into the fee certificates (kind 1). Each run replaces
// the whole kind: cleared, one payee and one number per RUT, then the rows.
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/forms/Services.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/ApiCERFilas.h"
#include "transfer/certificates/ApiCERNumeracion.h"

namespace transfer {

namespace tlv_detail {

QString condicionHonorarios() {
    return gContribEsSociedad ? QStringLiteral("AND (R.nbTipo = 1 OR R.nbTipo =2 OR R.nbTipo = 4)")
                              : QStringLiteral("AND R.nbTipo = 1");
}

platform::db::Recordset consultaTlvPersonasRetenciones() {
    return consultaTlv(QStringLiteral("SELECT FIRST(R.sRut) AS cRut, FIRST(P.sNombre) AS cNombre "
                                      "FROM Retenciones AS R, mPersonas AS P "
                                      " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ") +
                       condicionHonorarios() + QStringLiteral(" GROUP BY R.sRut ORDER BY R.sRut"));
}

platform::db::Recordset consultaTlvRetenciones() {
    return consultaTlv(QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, R.nbTipo as nTipo, R.ndBruto, "
                                      "R.ndImpto,  R.sCodDatoUsuario as DatoUsuario FROM Retenciones AS R"
                                      " WHERE R.sRUT <> 'TTTTTTTTT' ") +
                       condicionHonorarios() + QStringLiteral(" ORDER BY R.sRut, R.nMesWrk, R.nbTipo"));
}

// The payroll's columns, read row by row and summed per employee and month here: a sum in SQL would
// take a word for 0 and a blob for the number its bytes spell, without a word.
constexpr const char* kColumnasSueldo[] = {"ndTotalHaberTrib",   "ndTotalHaberNoTrib", "ndImponiblePrev",
                                           "ndCotizSalud",       "ndCotizPension",     "ndDepositoAPV",
                                           "ndCotizacVol",       "ndSeguroDesPer",     "ndImptoUnico",
                                           "ndMayRetSolicitada", "ndGratificacionZF",  "ndPrestamo"};
enum ColumnaSueldo {
    kBruto,
    kBrutoExen,
    kImponible,
    kCotizSalud,
    kCotizPension,
    kDepositoApv,
    kCotizVol,
    kSeguro,
    kImpto,
    kImpAdic,
    kZona,
    kPrestamo,
    kColumnasSueldoN
};
static_assert(std::size(kColumnasSueldo) == kColumnasSueldoN);

// The payroll's rows with their employee's name: the employees (one per RUT, in the rows' order, with
// the name of their first row) are the rows' own, not a second join of the same tables grouped.
platform::db::Recordset consultaTlvRemuneraciones() {
    QStringList columnas;
    for (const char* c : kColumnasSueldo) columnas << QStringLiteral("R.") + QLatin1String(c);
    return consultaTlv(
        QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, ") + columnas.join(QStringLiteral(", ")) +
        QStringLiteral(
            ", R.sCodDatoUsuario as DatoUsuario, P.sNombre AS cNombre FROM Remuneraciones AS R, mPersonas AS P "
            " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ORDER BY R.sRut, R.nMeswrk"));
}

QString rutPagador(const platform::db::Recordset& rs) { return FormatearRut(rs.field(QStringLiteral("cRut")).toString().trimmed()); }

// The month of a books row: a whole month 1 to 12, or the load stops naming the row and the value.
int mesLibros(const platform::db::Recordset& rs, const char* tabla, int fila, const QString& rut) {
    return mesRegistro(rs, rs.fieldIndex(QStringLiteral("nMes")), 1, 12,
                       QStringLiteral("El campo nMeswrk de la fila %1 de %2 del RUT %3 de %4")
                           .arg(QString::number(fila), QLatin1String(tabla), rut, registroLibros()));
}

// A books statement read row by row: its columns found once, and the texts that name a row (in a
// refusal) made only for a row that is refused. What is read, and every message, is what numero,
// mesLibros and rutPagador give row by row, and the user code as it reads.
class LecturaLibros {
public:
    LecturaLibros(const platform::db::Recordset& rs, const char* tabla, std::span<const char* const> montos)
        : rs_(rs),
          tabla_(tabla),
          rut_(rs.fieldIndex(QStringLiteral("cRut"))),
          mes_(rs.fieldIndex(QStringLiteral("nMes"))),
          dato_(rs.fieldIndex(QStringLiteral("DatoUsuario"))) {
        for (const char* m : montos)
            montos_.push_back({QString::fromLatin1(m), rs.fieldIndex(QString::fromLatin1(m))});
    }
    // The payee's RUT as the certificates write it (consecutive rows of one RUT format it once).
    QString rut() {
        const QVariant v = rs_.field(rut_);
        if (v != rutLeido_) {
            rutLeido_ = v;
            rutFormateado_ = FormatearRut(v.toString().trimmed());
        }
        return rutFormateado_;
    }
    const QVariant& rutLeido() const { return rutLeido_; }
    QVariant rutDeFila() const { return rs_.field(rut_); }
    int mes(int fila, const QString& rut) const {
        const std::optional<double> m = rs_.fieldNumber(mes_);
        if (m && *m == std::trunc(*m) && *m >= 1 && *m <= 12) return int(*m);
        return mesLibros(rs_, tabla_, fila, rut);
    }
    // The i-th amount of the list given; a value that is no amount stops the load as numero does.
    double monto(size_t i, int fila, const QString& rut, int mes) const {
        const auto& [campo, indice] = montos_[i];
        if (indice >= 0 && !rs_.eof()) {
            if (rs_.fieldIsNull(indice)) return 0;
            if (const std::optional<double> v = montoCampo(rs_, indice)) return *v;
        }
        return numero(rs_, campo, registroFilaLibros(tabla_, fila, rut, QString::number(mes)));
    }
    QString dato() const {
        const QVariant v = rs_.field(dato_);
        return v.isNull() ? QString() : v.toString().trimmed();
    }

private:
    const platform::db::Recordset& rs_;
    const char* tabla_;
    int rut_, mes_, dato_;
    std::vector<std::pair<QString, int>> montos_;
    QVariant rutLeido_;
    QString rutFormateado_;
};

// One client record and one certificate number per payee, numbered from 1 in the query's order.
void grabarPagadores(platform::connections::ConexionDatos& cn, platform::db::Recordset rs, int tipo) {
    std::vector<PagadorCert> pagadores;
    for (; !rs.eof(); rs.moveNext())
        pagadores.push_back({rutPagador(rs), rs.field(QStringLiteral("cNombre")).toString().trimmed()});
    GrabarPagadoresCert(cn, pagadores, tipo);
}

// The same for the payees of rows ordered by their RUT: one per run of rows of one RUT (compared as the
// rows of one employee are), with the name of its first row. The rows are left at their first.
void grabarPagadoresDeFilas(platform::connections::ConexionDatos& cn, platform::db::Recordset& rs, int tipo) {
    const int rut = rs.fieldIndex(QStringLiteral("cRut")), nombre = rs.fieldIndex(QStringLiteral("cNombre"));
    std::vector<PagadorCert> pagadores;
    QVariant anterior;
    for (bool primera = true; !rs.eof(); rs.moveNext(), primera = false) {
        const QVariant v = rs.field(rut);
        if (!primera && v == anterior) continue;
        anterior = v;
        pagadores.push_back({FormatearRut(v.toString().trimmed()), rs.field(nombre).toString().trimmed()});
    }
    rs.moveFirst();
    GrabarPagadoresCert(cn, pagadores, tipo);
}

// Fees and participations; true when a participation's tax is not exactly 10 % of its gross amount.
bool traspasaHonorarios(platform::connections::ConexionDatos& cn) {
    // What the wizard named for the detail (transfer/LimpiezaTraspaso.h).
    for (int tipo : tiposCertificadosQueBorra(5, 5)) BorrarCertificadosTipo(cn, tipo);
    bool participaciones = false;
    grabarPagadores(cn, consultaTlvPersonasRetenciones(), 1);
    int fila = 0;
    platform::db::Recordset rs = consultaTlvRetenciones();
    static constexpr const char* kMontos[] = {"ndBruto", "ndImpto", "nTipo"};
    LecturaLibros l(rs, "Retenciones", kMontos);
    for (; !rs.eof(); rs.moveNext()) {
        FilaHonorarioCert& f = gFilaHonorario;
        ++fila;
        f.RUT = l.rut();
        f.MES = l.mes(fila, f.RUT);
        f.Bruto = l.monto(0, fila, f.RUT, f.MES);
        f.Impto = l.monto(1, fila, f.RUT, f.MES);
        f.TIPO = int(l.monto(2, fila, f.RUT, f.MES));
        f.DATO_USUARIO = l.dato();
        if (f.TIPO != 1) {
            // Books kinds 2 and 4 are participations: withheld at 10 % they are kind 2, above it kind 3.
            const double diezPorCiento = Redondear(f.Bruto * 0.1, 0);
            f.TIPO = diezPorCiento >= f.Impto ? 2 : 3;
            if (diezPorCiento != f.Impto) participaciones = true;
        }
        AgregaFilaHonorario();
    }
    return participaciones;
}

// The zone allowance of the payroll's rows as SUM(R.ndGratificacionZF) gives it over the same rows,
// added up while they are read, as long as every value is one SQLite's sum adds up alike: Null, or a
// whole number stored as a number, the running sum within the doubles' whole numbers (each step then
// exact, in any order). A text, a fraction or a blob leaves it unknown (the sum is then asked of SQLite).
class SumaZona {
public:
    void agregar(const platform::db::Recordset& rs, int indice) {
        if (!exacta_ || indice < 0 || rs.fieldIsNull(indice)) return;
        constexpr double kMaxEntero = 9007199254740992.0;  // 2^53
        const std::optional<double> n = rs.fieldNumber(indice);
        if (!n || *n != std::trunc(*n) || std::fabs(*n) >= kMaxEntero || std::fabs(suma_ + *n) >= kMaxEntero) {
            exacta_ = false;
            return;
        }
        suma_ += *n;
        alguna_ = true;
    }
    // Whether the sum is known; above 0 only with some value (a sum of no value is Null).
    bool sabida() const { return exacta_; }
    bool mayorQueCero() const { return alguna_ && suma_ > 0; }

private:
    bool exacta_ = true, alguna_ = false;
    double suma_ = 0;
};

// The payroll, one row per employee and month: the rows of one month of one employee add up. The zone
// allowance of every row read comes back in zona.
void traspasaSueldos(platform::connections::ConexionDatos& cn, SumaZona& zona) {
    for (int tipo : tiposCertificadosQueBorra(5, 4)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    platform::db::Recordset rs = consultaTlvRemuneraciones();
    grabarPagadoresDeFilas(cn, rs, 0);
    LecturaLibros l(rs, "Remuneraciones", kColumnasSueldo);
    const int zonaCampo = rs.fieldIndex(QString::fromLatin1(kColumnasSueldo[kZona]));
    int fila = 1;
    while (!rs.eof()) {
        FilaSueldoCert& f = gFilaSueldo;
        f.RUT = l.rut();
        const QVariant rutLibros = l.rutLeido();
        f.MES = l.mes(fila, f.RUT);
        // The first row's user code stands for the month.
        f.DATO_USUARIO = l.dato();
        std::array<double, kColumnasSueldoN> s{};
        do {
            for (size_t i = 0; i < s.size(); ++i) s[i] += l.monto(i, fila, f.RUT, f.MES);
            zona.agregar(rs, zonaCampo);
            rs.moveNext();
            ++fila;
        } while (!rs.eof() && l.rutDeFila() == rutLibros && l.mes(fila, f.RUT) == f.MES);
        f.Bruto = s[kBruto];
        f.Imponible = s[kImponible];
        f.ExNoGrav = s[kBrutoExen];
        f.CotizSalud = s[kCotizSalud];
        f.CotizPrev = s[kCotizPension] + s[kDepositoApv] + s[kCotizVol] + s[kSeguro];
        f.Impto = s[kImpto];
        f.ImpAdic = s[kImpAdic];
        // The books keep no accessory income: the single tax is not one.
        f.Renta_Acc = 0;
        f.Zona = s[kZona];
        f.ndRetencion3 = s[kPrestamo];
        AgregaFilaSueldo();
    }
}

// The reminder when the payroll's rows hold a zone allowance above 0 in all: their sum as the rows were
// read when it is known there, otherwise asked of the books.
void avisoZonaTlv(const SumaZona& leida) {
    bool hayZona = leida.mayorQueCero();
    if (!leida.sabida()) {
        platform::connections::ConexionDatos* cn = conexionTlv();
        if (!cn) return;
        double err = 0;
        QString texto;
        const platform::db::Recordset rs = cn->Consultar(
            QStringLiteral("SELECT SUM(R.ndGratificacionZF) AS ndZona  FROM Remuneraciones AS R, mPersonas AS P "
                           " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' "),
            err, texto);
        if (err != 0 || !rs.isOpen() || rs.eof()) return;
        const QVariant zona = rs.field(QStringLiteral("ndZona"));
        hayZona = !zona.isNull() && zona.toDouble() > 0;
    }
    if (hayZona)
        platform::MsgBox(QStringLiteral("Recuerde que debe habilitar la utilización de la Asignación de Zona D.L.889/75 "
                                        "en QN-Certificados, opción Certificado de Sueldos."),
                         platform::vbInformation | platform::vbOKOnly);
}

}  // namespace tlv_detail

void TraspasaTlvACertificados(int detalle) {
    namespace d = tlv_detail;
    if (!AbrirBaseTlv()) return;
    // The books database closes on every way out: a refused row stops the transfer by raising.
    struct Cierre {
        ~Cierre() { CerrarBaseTlv(); }
    } cierre;
    if (!gConexionCert)
        throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    platform::connections::ConexionDatos& cn = *gConexionCert;
    if (detalle != 4) {
        TransaccionCert t(cn);
        LoteFilasCert lote;
        const bool participaciones = lote.escribir([&] { return d::traspasaHonorarios(cn); });
        t.commit();
        if (participaciones)
            platform::MsgBox(QStringLiteral("Verifique en QN-Certificados si el(los) monto(s) por concepto de "
                                            "'Participaciones' corresponde(n) a la(s) respectiva(s) tasa(s) de "
                                            "retención. En caso de inconsistencia, modifique directamente en "
                                            "QN-Certificados."),
                             platform::vbInformation | platform::vbOKOnly);
    } else {
        TransaccionCert t(cn);
        LoteFilasCert lote;
        d::SumaZona zona;
        lote.escribir([&] {
            d::traspasaSueldos(cn, zona);
            return true;
        });
        t.commit();
        d::avisoZonaTlv(zona);
    }
}

}  // namespace transfer
