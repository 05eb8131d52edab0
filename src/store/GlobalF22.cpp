#include "store/GlobalF22.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/Global.h"
#include "store/Guardado.h"

platform::db::Connection gConexionF22;
QString gCadenaConexionF22;
platform::db::Connection gConexionVrd;
QString gCadenaConexionVrd;
double gRegistrosAfectados = 0;

QString gCarpetaBase;
QString gCarpetaDatosF22;
QString gCarpetaFut;
QString gCarpetaVrd;

CatalogoDbfState CatalogoDbf;

QString gVarianteHoja;
QString gVarianteDbx159;
QString gMontoLineaActual;
short gCodigoReverso = 0;

TablaIgc gTablaIgcAnio;
TablaIgc gTablaIgcPrincipal;
TablaIgc gTablaIgcSecundaria;

int gAnioComercial = 0;
int gPosicionEstadoProducto = 0;
int gUltimoTramoIgc = 0;
double gValorUta = 0;
double gTopeQuinceUta = 0;
double gTasaReajustePago = 0;
double gAvaluoExento = 0;
double gUfCierre = 0;
QString gSaltoLinea;

std::array<double, 14> gFactorActualizacion{};
std::array<double, 14> gIpcMensual{};
std::array<double, 13> gUtmMensual{};
std::array<double, 12> gUfMensual{};
std::array<double, 14> gVariacionIpcMensual{};

std::array<QString, 22> TablaMensajes;

double gRelRentaImponible = 0;
double gRelImpuestoRetenido = 0;
double gRelDiferenciaImpuesto = 0;
double gRelImpuestoActualizado = 0;
double gRelRentaActualizada = 0;
double gRelMayorRetencion = 0;
double gRelImpuestoMayorRetencion = 0;
double gRelRentaImponibleDetalle = 0;
double gRelImpuestoRetenidoDetalle = 0;

namespace store {

double& factorActualizacion(int m) {
    Q_ASSERT(m >= -1 && m <= 12);
    return gFactorActualizacion.at(size_t(m + 1));
}

double& ipcMensual(int k) {
    Q_ASSERT(k >= -1 && k <= 12);
    return gIpcMensual.at(size_t(k + 1));
}

double& utmMensual(int k) {
    Q_ASSERT(k >= 1 && k <= 13);
    return gUtmMensual.at(size_t(k - 1));
}

double& ufMensual(int k) {
    Q_ASSERT(k >= 1 && k <= 12);
    return gUfMensual.at(size_t(k - 1));
}

double& variacionIpcMensual(int k) {
    Q_ASSERT(k >= 0 && k <= 13);
    return gVariacionIpcMensual.at(size_t(k));
}

}  // namespace store

// ---------------------------------------------------------------------------------------------
// The F22 code store

namespace global_f22 {

const QString kProveedor = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

QString digitosAnio() { return gAnioTributarioTxt.mid(2, 2); }

// The cause last shown to the user; cleared when an operation succeeds.
QString gCausaMostrada;

// The number text form of a code or value: the general form under the regional settings.
QString textoNumero(double x) { return platform::basic::CStr(x); }

// A stored value: its general form, written out in plain digits where the general form would take an
// exponent ("1E+15", "1E-05"), which the filing file and the amount readers refuse. A value of 15 or
// more integer digits keeps every digit the double holds; a small one keeps 15 significant digits.
QString textoValor(double x) {
    const QString general = platform::basic::CStr(x);
    if (!general.contains(u'E', Qt::CaseInsensitive) || !std::isfinite(x)) return general;
    if (std::fabs(x) >= 1) return QString::number(x, 'f', 0);
    // d.dddddddddddddde-XX: the 15 significant digits moved behind the decimal separator.
    const QString e = QString::number(std::fabs(x), 'e', 14);
    const qsizetype marca = e.indexOf(u'e');
    const int exponente = e.mid(marca + 1).toInt();
    QString digitos = e.left(marca);
    digitos.remove(u'.');
    QString t = QString(-exponente - 1, u'0') + digitos;
    while (t.endsWith(u'0')) t.chop(1);
    return (x < 0 ? QStringLiteral("-0") : QStringLiteral("0")) + platform::basic::regional().decimalSep + t;
}

const QString kSelectValor = QStringLiteral("select valor from Tablacodigo where Cod = ?");
const QString kSelectFila = QStringLiteral("select * from Tablacodigo where Cod = ?");
const QString kUpdate = QStringLiteral(
    "UPDATE Tablacodigo SET valor = ?, tipo = ?, linea = ?, formulario = ?, indice = ? WHERE Cod = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO Tablacodigo (Cod, valor, tipo, linea, formulario, indice) VALUES (?, ?, ?, ?, ?, ?)");

// Runs the store of one row: the update of an existing row (every row of the code), else an insert.
bool escribirFila(const QString& cod, const QString& valor, int tipo, const QString& linea,
                  const QString& formulario, const QString& indice) {
    if (!store::asegurarConexionF22()) return false;
    const long long n = gConexionF22.execute(kUpdate, {valor, tipo, linea, formulario, indice, cod});
    if (n == 0 && gConexionF22.execute(kInsert, {cod, valor, tipo, linea, formulario, indice}) == 1) {
        store::reportSuccess();
        return true;
    }
    if (n > 0) {
        store::reportSuccess();
        return true;
    }
    store::reportConnectionFailure(gConexionF22);
    return false;
}

// The text of a read row: by the type in the fourth column, the third column formatted or as stored.
QString textoLeido(const platform::db::Recordset& rs) {
    if (rs.eof()) return QStringLiteral("0");
    const QVariant tipo = rs.field(3);
    const int t = tipo.isNull() ? 0 : tipo.toInt();
    const QVariant valor = rs.field(2);
    switch (t) {
        case 0:
            return QStringLiteral("0");
        case 1:
            if (valor.isNull()) return QStringLiteral("0");
            return platform::basic::Format(valor.toString(), platform::basic::kAmountPattern);
        case 2:
            if (valor.isNull()) return QStringLiteral("0");
            return valor.toString();
        default:
            return QString();
    }
}

// The row of a code (a record set at its end when the code has none); a closed record set when the
// read failed (reported).
platform::db::Recordset leerFila(platform::db::Connection& con, bool (*abrir)(), const QString& cod) {
    if (!con.isOpen()) {
        // With no taxpayer open there is nothing to read and no value of the user's at stake.
        if (!store::contribuyenteAbierto()) return {};
        if (!abrir()) {
            store::reportConnectionFailure(con);
            return {};
        }
    }
    platform::db::Recordset rs = con.query(kSelectFila, {cod});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(con);
        return {};
    }
    store::reportSuccess();
    return rs;
}

QString leer(platform::db::Connection& con, bool (*abrir)(), const QString& cod, bool* ok) {
    const platform::db::Recordset rs = leerFila(con, abrir, cod);
    if (ok) *ok = rs.isOpen();
    return rs.isOpen() ? textoLeido(rs) : QStringLiteral("0");
}

// A stored value that reads as a finite number. The regional reading gives 0 for a number beyond a
// double ("1e309"); such a value is no amount either.
bool numeroFinito(const QString& texto) {
    const std::optional<double> v = platform::basic::readRegionalNumber(texto);
    if (!v || !std::isfinite(*v)) return false;
    if (*v != 0) return true;
    static const QRegularExpression kDesborde(QStringLiteral("[1-9][^eE]*[eE]\\+?[0-9]"));
    return !kDesborde.match(texto).hasMatch();
}

}  // namespace global_f22

namespace store {

QString rutaBaseF22() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + global_f22::digitosAnio() +
           QStringLiteral("\\FORM2222.mdb");
}

QString rutaBaseVrd() {
    const QString yy = global_f22::digitosAnio();
    return gCarpetaContribuyente + QStringLiteral("VRDN22") + yy + QStringLiteral("\\VRDN20") + yy +
           QStringLiteral(".mdb");
}

bool contribuyenteAbierto() { return !gCarpetaContribuyente.isEmpty(); }

bool asegurarConexionF22() {
    if (gConexionF22.isOpen()) return true;
    if (!contribuyenteAbierto()) {
        reportFailure(
            QStringLiteral("No hay un contribuyente abierto: la base de datos del F22 no está disponible."));
        return false;
    }
    if (!AbrirBaseF22()) {
        reportConnectionFailure(gConexionF22);
        return false;
    }
    return true;
}

void reportFailure(const QString& description) {
    if (retenerFalla(description)) return;  // a save running now says it once, at its end
    if (description == global_f22::gCausaMostrada) return;
    global_f22::gCausaMostrada = description;
    platform::MsgBox(description, platform::vbCritical);
}

void reportSuccess() {
    if (!global_f22::gCausaMostrada.isEmpty()) global_f22::gCausaMostrada.clear();
}

QString describirFallo(const platform::db::Connection& connection) {
    const QString d = connection.errorDescription();
    if (d.isEmpty()) return QStringLiteral("Error %1 en la base de datos del F22.").arg(connection.errorNumber());
    // The database engine speaks English about the objects it does not find.
    static const QRegularExpression kTabla(QStringLiteral("^no such table: (\\S+)"));
    static const QRegularExpression kColumna(QStringLiteral("^no such column: (\\S+)"));
    if (const auto m = kTabla.match(d); m.hasMatch())
        return QStringLiteral("La tabla %1 no existe en la base de datos del F22.").arg(m.captured(1));
    if (const auto m = kColumna.match(d); m.hasMatch())
        return QStringLiteral("La columna %1 no existe en la base de datos del F22.").arg(m.captured(1));
    return d;
}

void reportConnectionFailure(const platform::db::Connection& connection) {
    reportFailure(describirFallo(connection));
}

double montoTexto(const QString& texto) {
    if (texto.trimmed().isEmpty()) return 0;
    const auto v = platform::basic::readRegionalNumber(
        platform::basic::Format(texto, platform::basic::kAmountPattern));
    return v ? *v + 0.0 : 0.0;
}

QString motivoNoNumerico(const QString& donde, const QString& valor) {
    return QStringLiteral("%1 contiene un valor no numérico: %2").arg(donde, valor);
}

bool montoCodigo(double codigo, double& monto, QString* motivo) {
    monto = 0;
    if (motivo) motivo->clear();
    const platform::db::Recordset rs =
        global_f22::leerFila(gConexionF22, &AbrirBaseF22, global_f22::textoNumero(codigo));
    if (!rs.isOpen()) return false;
    if (rs.eof()) return true;
    const QVariant tipo = rs.field(3);
    const int t = tipo.isNull() ? 0 : tipo.toInt();
    const QString guardado = rs.field(2).toString();
    if ((t == 1 || t == 2) && !guardado.trimmed().isEmpty() && !global_f22::numeroFinito(guardado.trimmed())) {
        if (motivo)
            *motivo = motivoNoNumerico(QStringLiteral("El código %1").arg(global_f22::textoNumero(codigo)), guardado);
        return false;
    }
    monto = montoTexto(global_f22::textoLeido(rs));
    return true;
}

bool numeroFinito(const QString& texto) { return global_f22::numeroFinito(texto.trimmed()); }

void reiniciarGlobalF22() {
    CerrarBaseF22();
    CerrarBaseVrd();
    gRegistrosAfectados = 0;
    gCarpetaBase.clear();
    gCarpetaDatosF22.clear();
    gCarpetaFut.clear();
    gCarpetaVrd.clear();
    gVarianteHoja.clear();
    gVarianteDbx159.clear();
    gMontoLineaActual.clear();
    gCodigoReverso = 0;
    gTablaIgcAnio = {};
    gTablaIgcPrincipal = {};
    gTablaIgcSecundaria = {};
    gAnioComercial = 0;
    gPosicionEstadoProducto = 0;
    gUltimoTramoIgc = 0;
    gValorUta = 0;
    gTopeQuinceUta = 0;
    gTasaReajustePago = 0;
    gAvaluoExento = 0;
    gUfCierre = 0;
    gSaltoLinea.clear();
    gFactorActualizacion = {};
    gIpcMensual = {};
    gUtmMensual = {};
    gUfMensual = {};
    gVariacionIpcMensual = {};
    TablaMensajes = {};
    gRelRentaImponible = 0;
    gRelImpuestoRetenido = 0;
    gRelDiferenciaImpuesto = 0;
    gRelImpuestoActualizado = 0;
    gRelRentaActualizada = 0;
    gRelMayorRetencion = 0;
    gRelImpuestoMayorRetencion = 0;
    gRelRentaImponibleDetalle = 0;
    gRelImpuestoRetenidoDetalle = 0;
    global_f22::gCausaMostrada.clear();
}

}  // namespace store

bool AbrirBaseF22() {
    if (gConexionF22.isOpen()) {
        gConexionF22.close();
        gCadenaConexionF22.clear();
    }
    gCadenaConexionF22 = global_f22::kProveedor + store::rutaBaseF22() + QStringLiteral(";");
    return gConexionF22.open(gCadenaConexionF22);
}

void CerrarBaseF22() {
    if (!gConexionF22.isOpen()) return;
    gConexionF22.close();
    gCadenaConexionF22.clear();
}

bool AbrirBaseVrd() {
    if (gConexionVrd.isOpen()) {
        gConexionVrd.close();
        gCadenaConexionVrd.clear();
    }
    gCadenaConexionVrd = global_f22::kProveedor + store::rutaBaseVrd() + QStringLiteral(";");
    return gConexionVrd.open(gCadenaConexionVrd);
}

void CerrarBaseVrd() {
    if (!gConexionVrd.isOpen()) return;
    gConexionVrd.close();
    gCadenaConexionVrd.clear();
}

bool GuardarCodigo(double codigo, int tipo, double valor) {
    QString linea, indice, formulario = gPaginaF22Actual;
    UbicacionCodigo(codigo, linea, formulario, indice);
    return global_f22::escribirFila(global_f22::textoNumero(codigo), global_f22::textoValor(valor), tipo,
                                    linea, formulario, indice);
}

bool GuardarCodigoTexto(const QString& clave, int tipo, const QString& valor) {
    QString linea, indice, formulario = gPaginaF22Actual;
    const bool especial = clave == u"TipoCuenta" || clave == u"IA" || clave == u"301";
    if (especial) {
        // The special keys take no location: the refund's bank and account type sit on line 86.
        indice = QStringLiteral("0");
        if (clave != u"IA") linea = QStringLiteral("86");
    } else {
        const std::optional<double> codigo = platform::basic::readRegionalNumber(clave);
        if (!codigo) {
            store::reportFailure(
                QStringLiteral("El código \"%1\" no es un número: su valor no se guardó.").arg(clave));
            return false;
        }
        UbicacionCodigo(*codigo, linea, formulario, indice);
    }
    return global_f22::escribirFila(clave, valor, tipo, linea, formulario, indice);
}

QString TraerCodigo(double codigo, bool* ok) {
    return global_f22::leer(gConexionF22, &AbrirBaseF22, global_f22::textoNumero(codigo), ok);
}

QString TraerCodigoTexto(const QString& clave, bool* ok) {
    return global_f22::leer(gConexionF22, &AbrirBaseF22, clave, ok);
}

QString TraerCodigoVrd(double codigo, bool* ok) {
    return global_f22::leer(gConexionVrd, &AbrirBaseVrd, global_f22::textoNumero(codigo), ok);
}

platform::db::Recordset TraerCodigosFormulario(const QString& formulario) {
    if (!store::asegurarConexionF22()) return {};
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select * from Tablacodigo where formulario = ?"), {formulario});
    if (!rs.isOpen())
        store::reportConnectionFailure(gConexionF22);
    else
        store::reportSuccess();
    return rs;
}

void AsegurarFilaCodigo(const QString& clave) {
    if (!store::asegurarConexionF22()) return;
    const platform::db::Recordset rs = gConexionF22.query(global_f22::kSelectValor, {clave});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return;
    }
    if (rs.eof()) GuardarCodigo(platform::basic::CDbl(clave), 1, 0);
}

double MinimoDeTres(double a, double b, double c) {
    if (a > b) return c > b ? b : c;
    if (a < b && a < c) return a;
    if (a > c && b > c) return c;
    return a;
}

double MinimoDeDos(double a, double b) { return a > b ? b : a; }

double MaximoDeDos(double a, double b) { return a > b ? a : b; }
