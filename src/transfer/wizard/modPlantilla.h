#pragma once
// The transfer template and the transfer model. The template database (PAR\PltTraF2222.mdb) says
// which sibling products exist, which receive transfers, the kinds of data (details) each receiving
// product has and which product can feed which detail; it is read through the connection "Plantilla"
// of gGestorPlantilla(), which the wizard opens at its load and closes when it ends. The model
// (ProdDestino, its ProdOrigen, their Detalle) carries one transfer's choice from the wizard to the
// drivers through the one shared gProdDestino().
#include <QString>
#include <vector>

#include "platform/connections/GestorConexiones.h"
#include "platform/db/Db.h"

namespace transfer {

// One detail assigned to an origin.
struct Detalle {
    short ID = 0;
    QString Nombre;
    bool Seleccionable = false;  // true: the user chose the origin ("U"); false: the wizard did ("A")
};

// One origin product of a transfer with the details it feeds, in insertion order.
class ProdOrigen {
public:
    short ID = 0;
    QString Nombre;  // the origin label of the destination option ("Certificados", "ZOR", "VOZ")
    QString DirTmp;  // the folder of the origin's data for the taxpayer (empty for most)

    void EliminarDetalles() { detalles_.clear(); }
    long TotalDetalles() const { return long(detalles_.size()); }
    void AgregarDetalle(short id, const QString& nombre, bool seleccionable) {
        detalles_.push_back({id, nombre, seleccionable});
    }
    // The detail at the 1-based position; outside 1..count raises the collection's error 9.
    const Detalle& Detalles(long indice) const;

private:
    std::vector<Detalle> detalles_;
};

// The destination product of a transfer with its origins, in insertion order.
class ProdDestino {
public:
    short ID = 0;
    QString Nombre;
    QString Rut;  // formatted RUT of the destination taxpayer (12.345.678-K)

    // The first origin of that id; nullptr when none.
    ProdOrigen* ObtenerProdOrigen(short id);
    long TotalProdOrigenes() const { return long(origenes_.size()); }
    // Appends an origin (an id already present is added again).
    void AgregarProdOrigen(short id, const QString& nombre);
    void EliminarProdOrigenes() { origenes_.clear(); }
    // The origin at the 1-based position; outside 1..count raises the collection's error 9.
    ProdOrigen& ProdOrigenes(long indice);

private:
    std::vector<ProdOrigen> origenes_;
};

// The one shared model, kept for the program's life.
ProdDestino& gProdDestino();
// The error outputs of every connection call of the transfers.
extern double gNumErrorTraspaso;
extern QString gDescErrorTraspaso;
// The availability of each origin for the chosen taxpayer (true = -1), set by the wizard's check and
// read by the wizard and the drivers: certificates, ZOR, tax planning, books (destination the
// certificates product), F29 (any other destination).
extern short gOrigenCertDisponible, gOrigenFutDisponible, gOrigenVrdDisponible, gOrigenTlvDisponible,
    gOrigenF29Disponible;
// The template's connection manager, kept for the program's life.
platform::connections::GestorConexiones& gGestorPlantilla();

// The template file: program folder & "\..\Par\PltTraF22" & the two last digits of the tax year & ".mdb".
QString rutaPlantilla();
// The two digits of the tax year in the template's name ("22").
QString digitosPlantilla();

// The template queries, on the open connection "Plantilla". A failure raises
// platform::basic::RuntimeError(-1, gDescErrorTraspaso) as each query's comment says.
// The name of a destination's detail; raises "El Detalle no está registrado." when it has none.
QString NombreDetalle(int destino, int detalle);
// The name of what an origin writes into a destination's detail: the template's name for that origin
// and detail, else the detail's own name (NombreDetalle, raising as it does). A template without
// names by origin answers with the detail's own name.
QString NombreDetalleOrigen(int destino, int detalle, int origen);
// The program file of a product; raises when the query fails or the product has no row.
QString EjecutableProducto(int producto);
// (IdProd, Nombre) of the products that receive transfers, each once, by IdProd.
platform::db::Recordset ProductosDestino();
// The detail ids of a destination, ascending; raises "No hay ningun Detalle para el Producto Destino"
// when it has none.
platform::db::Recordset DetallesDestino(int destino);
// The number of details of a destination (0 when the query fails).
double TotalDetallesDestino(int destino);
// (IdProd, Nombre) of the products that can feed a destination's detail, by IdProd; a failing query
// shows "Fallo con la id 19" first.
platform::db::Recordset OrigenesDetalle(int destino, int detalle);

// Back to the run's start: an empty model, no template connection, no error.
void reiniciarPlantilla();

}  // namespace transfer
