/*
 * Reads the transfer template and holds the single model that carries a transfer's choice. The
 * queries go through consultar, on the connection named "Plantilla", which must be open first; the
 * outcome lands in gNumErrorTraspaso and gDescErrorTraspaso, and callers test that shared pair
 * right after the call. elevar then turns a failure into an exception, while TotalDetallesDestino
 * answers 0 and NombreDetalleOrigen falls back to the detail's own name. reiniciarPlantilla puts
 * the model, the connections, the error pair and the availability flags back to their start.
 */
#include "transfer/wizard/modPlantilla.h"

#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/books_f29/ModTraTlv.h"

namespace transfer {

double gNumErrorTraspaso = 0;
QString gDescErrorTraspaso;
short gOrigenCertDisponible = 0, gOrigenFutDisponible = 0, gOrigenVrdDisponible = 0, gOrigenTlvDisponible = 0,
      gOrigenF29Disponible = 0;

namespace {

const QString kPlantilla = QStringLiteral("Plantilla");

// Error 9 is Visual Basic's "subscript out of range"; the model's 1-based accessors raise it for a
// bad position.
[[noreturn]] void errorColeccion() {
    throw platform::basic::RuntimeError(9, QStringLiteral("Subíndice fuera del intervalo"));
}

// The number raised is -1 whatever gNumErrorTraspaso holds, so the cause travels only in the text:
// gDescErrorTraspaso has to be set before the call.
[[noreturn]] void elevar() { throw platform::basic::RuntimeError(-1, gDescErrorTraspaso); }

// Runs a template query; an unopened template answers as a failed query.
platform::db::Recordset consultar(const QString& sql, const QVariantList& valores) {
    platform::connections::ConexionDatos* cn = gGestorPlantilla().ObtenerConexion(kPlantilla);
    if (!cn) {
        // A nonzero number sends the callers down the same path as a failed query, so none of them
        // needs its own test for a closed template.
        gNumErrorTraspaso = 3704;
        gDescErrorTraspaso = QStringLiteral("La plantilla de traspasos no está abierta.");
        return {};
    }
    return cn->Consultar(sql, gNumErrorTraspaso, gDescErrorTraspaso, valores);
}

}  // namespace

const Detalle& ProdOrigen::Detalles(long indice) const {
    // Compared as long, so 0 and negative positions are caught before the conversion to size_t.
    // With three details, 1 to 3 are valid and position 1 is element 0.
    if (indice < 1 || indice > long(detalles_.size())) errorColeccion();
    return detalles_[size_t(indice - 1)];
}

// The pointer goes into the vector of origins: adding or removing origins can leave it dangling,
// so look the origin up again afterwards. With a repeated id, the later ones are reachable only by
// position through ProdOrigenes.
ProdOrigen* ProdDestino::ObtenerProdOrigen(short id) {
    for (ProdOrigen& o : origenes_)
        if (o.ID == id) return &o;
    return nullptr;
}

void ProdDestino::AgregarProdOrigen(short id, const QString& nombre) {
    ProdOrigen o;
    o.ID = id;
    o.Nombre = nombre;
    origenes_.push_back(std::move(o));
}

ProdOrigen& ProdDestino::ProdOrigenes(long indice) {
    if (indice < 1 || indice > long(origenes_.size())) errorColeccion();
    return origenes_[size_t(indice - 1)];
}

ProdDestino& gProdDestino() {
    static ProdDestino d;
    return d;
}

platform::connections::GestorConexiones& gGestorPlantilla() {
    static platform::connections::GestorConexiones g;
    return g;
}

// 2022 gives "22" and 2005 gives "05": cutting the text keeps the leading zero that a remainder by
// 100 would lose.
QString digitosPlantilla() { return QString::number(gAnioTributario).mid(2, 2); }

QString rutaPlantilla() {
    return platform::files::programFolder() + QStringLiteral("\\..\\Par\\PltTraF22") + digitosPlantilla() +
           QStringLiteral(".mdb");
}

QString NombreDetalle(int destino, int detalle) {
    platform::db::Recordset rs =
        consultar(QStringLiteral("SELECT D.Nombre FROM Detalles AS D WHERE D.IdProd = ? AND D.IdDeta = ?"),
                  {destino, detalle});
    // The failure is tested before eof, so a query that failed keeps its own message and is not
    // reported as an unregistered detail.
    if (gNumErrorTraspaso != 0) elevar();
    if (rs.eof()) {
        gDescErrorTraspaso = QStringLiteral("El Detalle no está registrado.");
        elevar();
    }
    return rs.field(0).toString();
}

QString NombreDetalleOrigen(int destino, int detalle, int origen) {
    platform::db::Recordset rs = consultar(
        QStringLiteral(
            "SELECT N.Nombre FROM NombresTraspaso AS N WHERE N.IdProdOrigen = ? AND N.IdProdDestino = ? "
            "AND N.IdDetaDestino = ?"),
        {origen, destino, detalle});
    // A template made before it named details by origin has no such table: its own names stand.
    const bool nombrado = gNumErrorTraspaso == 0 && !rs.eof() && !rs.field(0).toString().trimmed().isEmpty();
    if (nombrado) return rs.field(0).toString();
    // The failed lookup must not stay behind as the transfer's error. If the template is really
    // closed, NombreDetalle's own query meets the same failure and raises it.
    gNumErrorTraspaso = 0;
    gDescErrorTraspaso.clear();
    return NombreDetalle(destino, detalle);
}

QString EjecutableProducto(int producto) {
    platform::db::Recordset rs =
        consultar(QStringLiteral("SELECT P.Ejecutable FROM Productos AS P WHERE P.IdProd = ?"), {producto});
    if (gNumErrorTraspaso != 0 || rs.eof()) elevar();
    return rs.field(0).toString();
}

platform::db::Recordset ProductosDestino() {
    // DISTINCT is needed because the join yields one row per transfer type, so a destination with
    // several types would repeat. No rows is a valid answer here, unlike in DetallesDestino.
    platform::db::Recordset rs = consultar(
        QStringLiteral("SELECT DISTINCT P.IdProd, P.Nombre FROM Productos AS P INNER JOIN TiposTraspaso AS T "
                       "ON P.IdProd = T.IdProdDestino ORDER BY P.IdProd"),
        {});
    if (gNumErrorTraspaso != 0) elevar();
    return rs;
}

platform::db::Recordset DetallesDestino(int destino) {
    platform::db::Recordset rs =
        consultar(QStringLiteral("SELECT D.IdDeta FROM Detalles AS D WHERE D.IdProd = ? order by D.IdDeta"),
                  {destino});
    if (gNumErrorTraspaso != 0) elevar();
    if (rs.eof()) {
        gDescErrorTraspaso = QStringLiteral("No hay ningun Detalle para el Producto Destino");
        elevar();
    }
    return rs;
}

double TotalDetallesDestino(int destino) {
    platform::db::Recordset rs = consultar(
        QStringLiteral("SELECT COUNT(D.IdDeta) AS Total FROM Detalles AS D WHERE D.IdProd = ?"), {destino});
    // COUNT returns a row even for a destination without details, so no row means the query
    // failed; that gives 0 without raising.
    if (rs.eof()) return 0;
    return rs.field(QStringLiteral("Total")).toDouble();
}

platform::db::Recordset OrigenesDetalle(int destino, int detalle) {
    platform::db::Recordset rs = consultar(
        QStringLiteral("SELECT P.IdProd, P.Nombre FROM Productos AS P INNER JOIN Traspasos AS T ON P.IdProd = "
                       "T.IdProdOrigen WHERE T.IdProdDestino = ? AND T.IdDetaDestino = ? ORDER BY P.IdProd"),
        {destino, detalle});
    if (gNumErrorTraspaso != 0) {
        platform::MsgBox(QStringLiteral("Fallo con la id 19"));
        elevar();
    }
    return rs;
}

void reiniciarPlantilla() {
    // Assigning over the shared object drops its origins and their details but keeps its address,
    // so references to the model stay valid while those to its origins do not.
    gProdDestino() = ProdDestino();
    for (const QString& n : gGestorPlantilla().nombres()) gGestorPlantilla().CerrarConexion(n);
    gNumErrorTraspaso = 0;
    gDescErrorTraspaso.clear();
    gOrigenCertDisponible = gOrigenFutDisponible = gOrigenVrdDisponible = gOrigenTlvDisponible = gOrigenF29Disponible = 0;
    setOrigenesTraspaso(nullptr);
    reiniciarOrigenCertificados();
    gContribEsSociedad = false;
}

}  // namespace transfer
