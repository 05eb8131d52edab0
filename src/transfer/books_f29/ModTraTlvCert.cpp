// The books database into the certificates product: the payroll into the wage certificates (kind 0)
// and the fee and participation withholdings into the fee certificates (kind 1). Each run replaces
// the whole kind: cleared, one payee and one number per RUT, and the rows.
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <span>

#include <QFileInfo>

#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/books_f29/LecturaEnHilo.h"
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

// The fees' payees, one per RUT in the order of their RUTs: their columns the RUT and the name.
QString sqlPersonasRetenciones() {
    return QStringLiteral("SELECT FIRST(R.sRut) AS cRut, FIRST(P.sNombre) AS cNombre "
                          "FROM Retenciones AS R, mPersonas AS P "
                          " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ") +
           condicionHonorarios() + QStringLiteral(" GROUP BY R.sRut ORDER BY R.sRut");
}

platform::db::Recordset consultaTlvPersonasRetenciones() { return consultaTlv(sqlPersonasRetenciones()); }

// The fee rows; their columns in this order: the month, the RUT, the kind, the gross amount, the tax, the
// user code.
QString sqlRetenciones() {
    return QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, R.nbTipo as nTipo, R.ndBruto, "
                          "R.ndImpto,  R.sCodDatoUsuario as DatoUsuario FROM Retenciones AS R"
                          " WHERE R.sRUT <> 'TTTTTTTTT' ") +
           condicionHonorarios() + QStringLiteral(" ORDER BY R.sRut, R.nMesWrk, R.nbTipo");
}

platform::db::Recordset consultaTlvRetenciones() { return consultaTlv(sqlRetenciones()); }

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
// Their columns in this order: the month, the RUT, the amounts of kColumnasSueldo, the user code, the name.
QString sqlRemuneraciones() {
    QStringList columnas;
    for (const char* c : kColumnasSueldo) columnas << QStringLiteral("R.") + QLatin1String(c);
    return QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, ") + columnas.join(QStringLiteral(", ")) +
           QStringLiteral(
               ", R.sCodDatoUsuario as DatoUsuario, P.sNombre AS cNombre FROM Remuneraciones AS R, mPersonas AS P "
               " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ORDER BY R.sRut, R.nMeswrk");
}

platform::db::Recordset consultaTlvRemuneraciones() { return consultaTlv(sqlRemuneraciones()); }

QString rutPagador(const platform::db::Recordset& rs) { return FormatearRut(rs.field(QStringLiteral("cRut")).toString().trimmed()); }

// The month of a books row: a whole month 1 to 12, or the load stops naming the row and the value.
int mesLibros(const platform::db::Recordset& rs, const char* tabla, int fila, const QString& rut) {
    return mesRegistro(rs, rs.fieldIndex(QStringLiteral("nMes")), 1, 12,
                       QStringLiteral("El campo nMeswrk de la fila %1 de %2 del RUT %3 de %4")
                           .arg(QString::number(fila), QLatin1String(tabla), rut, registroLibros()));
}

using Celda = platform::db::Recordset::Cell;

// A cell's number as Recordset::fieldNumber gives it: an integer's or a real's; none for any other kind.
inline std::optional<double> numeroCelda(const Celda& c) {
    if (c.type == Celda::Integer) return double(c.integer);
    if (c.type == Celda::Real) return c.real;
    return std::nullopt;
}

// An amount LecturaLibros::monto takes without a word: Null as 0, a number the amount check takes as it
// is. None for anything else (a text, read by the regional reading, or a value that is no amount).
inline std::optional<double> montoLlano(const Celda& c) {
    if (c.type == Celda::Null) return 0.0;
    const std::optional<double> n = numeroCelda(c);
    return n && store::esMonto(*n) ? n : std::nullopt;
}

// A month LecturaLibros::mes takes without a word: a number, whole, from 1 to 12.
inline std::optional<int> mesLlano(const Celda& c) {
    const std::optional<double> m = numeroCelda(c);
    if (m && *m == std::trunc(*m) && *m >= 1 && *m <= 12) return int(*m);
    return std::nullopt;
}

// A text column of rows read as SQLite hands them whose text repeats row after row (the books come
// ordered by RUT, and repeat the RUT and the user code): whether a row holds the very bytes the row
// before held there, told without making a value of it. Rows whose bytes differ are compared as they
// always were, through their values, so that two spellings SQLite reads alike still count as one.
class TextoRepetido {
public:
    // tipo: the field's kind in this row (QueryRow::cells).
    bool igualAlAnterior(const platform::db::QueryRow& r, int i, Celda::Type tipo) {
        if (tipo != Celda::Text) {
            anterior_ = false;
            return false;
        }
        const QByteArrayView b = r.utf8(i);
        if (anterior_ && b == QByteArrayView(bytes_.data(), qsizetype(bytes_.size()))) return true;
        bytes_.assign(b.data(), size_t(b.size()));
        anterior_ = true;
        return false;
    }

private:
    std::string bytes_;
    bool anterior_ = false;
};

// The user code of a row as LecturaLibros::dato reads it (a Null one is no text), made again only when its
// bytes are not those of the last row asked for.
class DatoDeFilas {
public:
    const QString& operator()(const platform::db::QueryRow& r, int i, Celda::Type tipo) {
        if (tipo == Celda::Null) {
            repetido_.igualAlAnterior(r, i, tipo);
            dato_.clear();
        } else if (!repetido_.igualAlAnterior(r, i, tipo)) {
            dato_ = r.field(i).toString().trimmed();
        }
        return dato_;
    }

private:
    TextoRepetido repetido_;
    QString dato_;
};

// The cells of a row read as SQLite hands it, while every row so far was plain: a row of another
// shape ends the plain read (`llano` false), and the statement is read again through its record set.
template <size_t N>
bool celdasLlanas(const platform::db::QueryRow& r, std::array<Celda, N>& c, bool& llano) {
    if (!llano) return false;
    if (r.fieldCount() != int(N)) {
        llano = false;
        return false;
    }
    r.cells(0, int(N), c.data());
    return true;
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

// A fee row's kind as the certificates take it: books kinds 2 and 4 are participations, withheld at 10 %
// kind 2, above it kind 3. participaciones is set when the tax is not exactly 10 % of the gross amount.
int tipoHonorario(int tipo, double bruto, double impto, bool& participaciones) {
    if (tipo == 1) return 1;
    const double diezPorCiento = Redondear(bruto * 0.1, 0);
    if (diezPorCiento != impto) participaciones = true;
    return diezPorCiento >= impto ? 2 : 3;
}

// The fee rows as traspasaHonorarios writes them, taken from the rows as SQLite hands them (no record set of
// them is made, no value of them made twice) while every month and amount is one taken as it stands: a
// row holding another value (a month that is no number from 1 to 12, an amount neither Null nor a number
// the amount check takes) is not taken, and the rows are then read again by LecturaLibros, which takes
// or refuses that value and names it as it always has. Each row read is one certificate row.
class HonorariosLlanos {
public:
    bool fila(const platform::db::QueryRow& r, std::vector<FilaHonorarioCert>& filas) {
        if (!celdasLlanas(r, c_, llano_)) return false;
        const std::optional<int> mes = mesLlano(c_[kMes]);
        const std::optional<double> bruto = montoLlano(c_[kBruto]), impto = montoLlano(c_[kImpto]),
                                    tipo = montoLlano(c_[kTipo]);
        if (!mes || !bruto || !impto || !tipo) {
            llano_ = false;
            return false;
        }
        // Consecutive rows of one RUT format it once.
        if (!rutRepetido_.igualAlAnterior(r, kRut, c_[kRut].type)) {
            if (const QVariant v = r.field(kRut); v != rutLeido_) {
                rutLeido_ = v;
                rut_ = FormatearRut(v.toString().trimmed());
            }
        }
        FilaHonorarioCert f;
        f.RUT = rut_;
        f.MES = *mes;
        f.Bruto = *bruto;
        f.Impto = *impto;
        f.TIPO = tipoHonorario(int(*tipo), *bruto, *impto, participa_);
        f.DATO_USUARIO = dato_(r, kDato, c_[kDato].type);
        filas.push_back(std::move(f));
        return true;
    }
    // Whether a participation's tax is not exactly 10 % of its gross amount, in the rows taken.
    bool participaciones() const { return participa_; }

private:
    enum { kMes, kRut, kTipo, kBruto, kImpto, kDato, kCampos };
    bool llano_ = true, participa_ = false;
    QVariant rutLeido_;
    QString rut_;
    TextoRepetido rutRepetido_;
    DatoDeFilas dato_;
    std::array<Celda, kCampos> c_;
};

// A fee row into the certificates, each of its values as the row read gives it.
void agregarHonorario(const FilaHonorarioCert& x) {
    FilaHonorarioCert& f = gFilaHonorario;
    f.RUT = x.RUT;
    f.MES = x.MES;
    f.Bruto = x.Bruto;
    f.Impto = x.Impto;
    f.TIPO = x.TIPO;
    f.DATO_USUARIO = x.DATO_USUARIO;
    AgregaFilaHonorario();
}

// The fee rows written as traspasaHonorarios writes them, read as HonorariosLlanos takes them, for books
// whose every month and amount is taken as it stands. False with nothing written when a row is not taken
// or the statement fails.
bool honorariosDeCorrido(bool& participaciones) {
    platform::connections::ConexionDatos* tlv = conexionTlv();
    if (!tlv) return false;
    std::vector<FilaHonorarioCert> filas;
    HonorariosLlanos llanos;
    bool llano = true;
    const bool leido = tlv->conexion().queryRows(sqlRetenciones(), {}, [&](const platform::db::QueryRow& r) {
        if (llano) llano = llanos.fila(r, filas);
    });
    if (!leido || !llano) return false;
    gNumErrorTlv = 0;
    gDescErrorTlv.clear();
    for (const FilaHonorarioCert& x : filas) agregarHonorario(x);
    participaciones = llanos.participaciones();
    return true;
}

// Fees and participations; true when a participation's tax is not exactly 10 % of its gross amount.
bool traspasaHonorarios(platform::connections::ConexionDatos& cn) {
    // What the wizard named for the detail (transfer/LimpiezaTraspaso.h).
    for (int tipo : tiposCertificadosQueBorra(5, 5)) BorrarCertificadosTipo(cn, tipo);
    bool participaciones = false;
    grabarPagadores(cn, consultaTlvPersonasRetenciones(), 1);
    if (honorariosDeCorrido(participaciones)) return participaciones;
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
        f.TIPO = tipoHonorario(f.TIPO, f.Bruto, f.Impto, participaciones);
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
        sumar(rs.fieldNumber(indice));
    }
    // The same for a row's cell as SQLite handed it.
    void agregar(const platform::db::Recordset::Cell& c) {
        if (!exacta_ || c.type == platform::db::Recordset::Cell::Null) return;
        sumar(numeroCelda(c));
    }
    // Whether the sum is known; above 0 only with some value (a sum of no value is Null).
    bool sabida() const { return exacta_; }
    bool mayorQueCero() const { return alguna_ && suma_ > 0; }

private:
    void sumar(const std::optional<double>& n) {
        constexpr double kMaxEntero = 9007199254740992.0;  // 2^53
        if (!n || *n != std::trunc(*n) || std::fabs(*n) >= kMaxEntero || std::fabs(suma_ + *n) >= kMaxEntero) {
            exacta_ = false;
            return;
        }
        suma_ += *n;
        alguna_ = true;
    }
    bool exacta_ = true, alguna_ = false;
    double suma_ = 0;
};

// A wage certificate's amounts from the sums of its month's payroll columns (kColumnasSueldo's order).
void sumasSueldo(FilaSueldoCert& f, const std::array<double, kColumnasSueldoN>& s) {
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
}

// The payroll's payees and certificates as traspasaSueldos writes them, taken from the rows as SQLite
// hands them while every month and amount is one taken as it stands (as HonorariosLlanos): a certificate
// per month of each run of rows of one RUT, its amounts the sums of the month's rows, a payee per run of
// rows of one RUT named by its first row, and the zone allowance of every row.
class SueldosLlanos {
public:
    // A row: the certificate it closes, when it begins another, goes into filas.
    bool fila(const platform::db::QueryRow& r, std::vector<FilaSueldoCert>& filas) {
        if (!celdasLlanas(r, c_, llano_)) return false;
        const std::optional<int> mes = mesLlano(c_[kMes]);
        bool montos = mes.has_value();
        for (size_t i = 0; i < m_.size() && montos; ++i) {
            const std::optional<double> v = montoLlano(c_[size_t(kMonto) + i]);
            montos = v.has_value();
            if (montos) m_[i] = *v;
        }
        if (!montos) {
            llano_ = false;
            return false;
        }
        // A payee per run of rows of one RUT, named by its first row; a certificate per month of it.
        bool otroRut = !abierta_;
        QVariant rut;
        if (!rutRepetido_.igualAlAnterior(r, kRut, c_[kRut].type) || otroRut) {
            rut = r.field(kRut);
            otroRut = otroRut || rut != rutLeido_;
        }
        if (otroRut || *mes != f_.MES) {
            if (abierta_) {
                sumasSueldo(f_, s_);
                filas.push_back(f_);
            }
            if (otroRut) {
                rutLeido_ = rut;
                f_.RUT = FormatearRut(rut.toString().trimmed());
                pagadores_.push_back({f_.RUT, r.field(kNombre).toString().trimmed()});
            }
            f_.MES = *mes;
            // The first row's user code stands for the month (a Null one is read as no text, without a value
            // made of it).
            f_.DATO_USUARIO = dato_(r, kDato, c_[kDato].type);
            s_ = {};
            abierta_ = true;
        }
        for (size_t i = 0; i < s_.size(); ++i) s_[i] += m_[i];
        zona_.agregar(c_[size_t(kMonto) + kZona]);
        return true;
    }
    // After the last row: the certificate it left open.
    void fin(std::vector<FilaSueldoCert>& filas) {
        if (!abierta_) return;
        sumasSueldo(f_, s_);
        filas.push_back(f_);
        abierta_ = false;
    }
    const std::vector<PagadorCert>& pagadores() const { return pagadores_; }
    const SumaZona& zona() const { return zona_; }

private:
    static constexpr int kMes = 0, kRut = 1, kMonto = 2, kDato = kMonto + kColumnasSueldoN, kNombre = kDato + 1,
                         kCampos = kNombre + 1;
    std::vector<PagadorCert> pagadores_;
    SumaZona zona_;
    bool llano_ = true, abierta_ = false;
    QVariant rutLeido_;
    TextoRepetido rutRepetido_;
    DatoDeFilas dato_;
    FilaSueldoCert f_;
    std::array<double, kColumnasSueldoN> s_{}, m_{};
    std::array<Celda, kCampos> c_;
};

// The payroll's payees and certificates written as traspasaSueldos writes them, read as SueldosLlanos takes
// them, with the zone allowance of every row in zona; false, nothing written and zona as it was, as
// honorariosDeCorrido.
bool sueldosDeCorrido(platform::connections::ConexionDatos& cn, SumaZona& zona) {
    platform::connections::ConexionDatos* tlv = conexionTlv();
    if (!tlv) return false;
    std::vector<FilaSueldoCert> filas;
    SueldosLlanos llanos;
    bool llano = true;
    const bool leido = tlv->conexion().queryRows(sqlRemuneraciones(), {}, [&](const platform::db::QueryRow& r) {
        if (llano) llano = llanos.fila(r, filas);
    });
    if (!leido || !llano) return false;
    llanos.fin(filas);
    gNumErrorTlv = 0;
    gDescErrorTlv.clear();
    GrabarPagadoresCert(cn, llanos.pagadores(), 0);
    for (const FilaSueldoCert& x : filas) {
        gFilaSueldo = x;
        AgregaFilaSueldo();
    }
    zona = llanos.zona();
    return true;
}

// The payroll, one row per employee and month: the rows of one month of one employee add up. The zone
// allowance of every row read comes back in zona.
void traspasaSueldos(platform::connections::ConexionDatos& cn, SumaZona& zona) {
    for (int tipo : tiposCertificadosQueBorra(5, 4)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    if (sueldosDeCorrido(cn, zona)) return;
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
        sumasSueldo(f, s);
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

// The writes of one kind under a savepoint of the certificates' transaction, so that what they wrote can
// be taken back alone: the kinds written before it in the same transaction stay.
class PuntoCert {
public:
    explicit PuntoCert(platform::db::Connection& cn) : cn_(cn) {
        abierto_ = cn_.execute(QStringLiteral("SAVEPOINT libros_en_hilo")) >= 0;
    }
    bool abierto() const { return abierto_; }
    void confirmar() { terminar(false); }
    void deshacer() { terminar(true); }

private:
    // A savepoint that cannot end leaves the transaction in doubt: the error raises, and the transaction's
    // guard keeps nothing of it.
    void terminar(bool atras) {
        if ((atras && cn_.execute(QStringLiteral("ROLLBACK TO libros_en_hilo")) < 0) ||
            cn_.execute(QStringLiteral("RELEASE libros_en_hilo")) < 0)
            throw platform::basic::RuntimeError(cn_.errorNumber(), cn_.errorDescription());
    }
    platform::db::Connection& cn_;
    bool abierto_ = false;
};

// Books from this size on are read on a thread of their own: a connection of the thread's own, opened and
// its statement prepared (the schema read anew), costs about what reading a few hundred rows does, which
// smaller books do not win back.
constexpr qint64 kLibrosEnHiloDesde = 64 * 1024;

// Whether a kind's rows can be read on a thread of their own while the certificates are written: the
// books and the certificates are files (a server's answer comes whole), the certificates within their
// transaction, the books large enough.
bool leerEnHilo(platform::connections::ConexionDatos& cn) {
    platform::connections::ConexionDatos* tlv = conexionTlv();
    return tlv && tlv->conexion().handle() && cn.conexion().handle() && cn.conexion().inTransaction() &&
           QFileInfo(tlv->conexion().path()).size() >= kLibrosEnHiloDesde;
}

// A kind's writes (escribir), its rows taken from a reading on its own thread, under a savepoint: true
// when they wrote the kind whole. False, with nothing of them kept, when the reading did not end (a row it
// does not take as it stands, a statement that failed) or a write raised: the kind is then written the
// usual way, which reads the books on this thread and takes, refuses and names every value, and raises
// every error, as it always has, the certificates as they were before the kind. A write that failed so
// that the database ended the transaction itself (a full disk, an input or output error) raises as it
// is: nothing may be written again outside the transaction.
template <typename Escribir>
bool escribirEnHilo(platform::connections::ConexionDatos& cn, Escribir escribir) {
    platform::db::Connection& c = cn.conexion();
    PuntoCert punto(c);
    if (!punto.abierto()) return false;
    bool hecho = false;
    std::exception_ptr error;
    try {
        LoteFilasCert lote;
        hecho = lote.escribir(escribir);
    } catch (...) {
        error = std::current_exception();
    }
    if (hecho) {
        punto.confirmar();
        return true;
    }
    if (error && !c.inTransaction()) std::rethrow_exception(error);
    try {
        punto.deshacer();
    } catch (...) {
        if (error) std::rethrow_exception(error);
        throw;
    }
    return false;
}

// The fees as traspasaHonorarios writes them, their rows and their payees each read on a thread of their
// own while the kind is cleared and the rows handed over written; false as escribirEnHilo. The payees
// are written once the rows are, as the payroll's: their tables hold the same rows in the same order as
// when they go before the certificates.
bool honorariosEnHilo(platform::connections::ConexionDatos& cn, bool& participaciones) {
    if (!leerEnHilo(cn)) return false;
    const QString ruta = conexionTlv()->conexion().path();
    HonorariosLlanos llanos;
    LecturaEnHilo<FilaHonorarioCert> lectura(
        ruta, sqlRetenciones(),
        [&llanos](const platform::db::QueryRow& r, std::vector<FilaHonorarioCert>& filas) { return llanos.fila(r, filas); });
    // As grabarPagadores reads them.
    LecturaEnHilo<PagadorCert> personas(
        ruta, sqlPersonasRetenciones(),
        [](const platform::db::QueryRow& r, std::vector<PagadorCert>& pagadores) {
            if (r.fieldCount() != 2) return false;
            pagadores.push_back({FormatearRut(r.field(0).toString().trimmed()), r.field(1).toString().trimmed()});
            return true;
        },
        {}, std::numeric_limits<size_t>::max());
    if (!lectura.empezada() || !personas.empezada()) return false;
    const bool hecho = escribirEnHilo(cn, [&] {
        for (int tipo : tiposCertificadosQueBorra(5, 5)) BorrarCertificadosTipo(cn, tipo);
        std::vector<FilaHonorarioCert> filas;
        while (lectura.siguiente(filas))
            for (const FilaHonorarioCert& x : filas) agregarHonorario(x);
        if (!lectura.terminar()) return false;
        std::vector<PagadorCert> pagadores, lote;
        while (personas.siguiente(lote)) pagadores.insert(pagadores.end(), lote.begin(), lote.end());
        if (!personas.terminar()) return false;
        GrabarPagadoresCert(cn, pagadores, 1);
        return true;
    });
    lectura.detener();
    personas.detener();
    if (!hecho) return false;
    gNumErrorTlv = 0;
    gDescErrorTlv.clear();
    participaciones = llanos.participaciones();
    return true;
}

// The payroll as traspasaSueldos writes it, its rows read on their own thread while the kind is cleared
// and the certificates handed over written, with the zone allowance of every row in zona; false as
// escribirEnHilo, zona as it was. The payees are known once the last row is read, and are written then:
// their tables hold the same rows in the same order as when they go before the certificates.
bool sueldosEnHilo(platform::connections::ConexionDatos& cn, SumaZona& zona) {
    if (!leerEnHilo(cn)) return false;
    SueldosLlanos llanos;
    LecturaEnHilo<FilaSueldoCert> lectura(
        conexionTlv()->conexion().path(), sqlRemuneraciones(),
        [&llanos](const platform::db::QueryRow& r, std::vector<FilaSueldoCert>& filas) { return llanos.fila(r, filas); },
        [&llanos](std::vector<FilaSueldoCert>& filas) { llanos.fin(filas); });
    if (!lectura.empezada()) return false;
    const bool hecho = escribirEnHilo(cn, [&] {
        for (int tipo : tiposCertificadosQueBorra(5, 4)) BorrarCertificadosTipo(cn, tipo);
        GrabarParametroTraspaso(cn, 1);
        std::vector<FilaSueldoCert> filas;
        while (lectura.siguiente(filas))
            for (const FilaSueldoCert& x : filas) {
                gFilaSueldo = x;
                AgregaFilaSueldo();
            }
        if (!lectura.terminar()) return false;
        GrabarPagadoresCert(cn, llanos.pagadores(), 0);
        return true;
    });
    lectura.detener();
    if (!hecho) return false;
    gNumErrorTlv = 0;
    gDescErrorTlv.clear();
    zona = llanos.zona();
    return true;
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
        bool participaciones = false;
        if (!d::honorariosEnHilo(cn, participaciones)) {
            LoteFilasCert lote;
            participaciones = lote.escribir([&] { return d::traspasaHonorarios(cn); });
        }
        t.commit();
        if (participaciones)
            platform::MsgBox(QStringLiteral("Verifique en QN-Certificados si el(los) monto(s) por concepto de "
                                            "'Participaciones' corresponde(n) a la(s) respectiva(s) tasa(s) de "
                                            "retención. En caso de inconsistencia, modifique directamente en "
                                            "QN-Certificados."),
                             platform::vbInformation | platform::vbOKOnly);
    } else {
        TransaccionCert t(cn);
        d::SumaZona zona;
        if (!d::sueldosEnHilo(cn, zona)) {
            LoteFilasCert lote;
            lote.escribir([&] {
                d::traspasaSueldos(cn, zona);
                return true;
            });
        }
        t.commit();
        d::avisoZonaTlv(zona);
    }
}

}  // namespace transfer
