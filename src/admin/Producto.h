#pragma once
// The products of the family per tax year (ADM_PRODUCTO). Product code 1 is this program; the main
// window looks up its row of the tax year with ListProducto::ProductoPorCodigo.
#include <QString>

#include "admin/AdminData.h"

class Producto {
public:
    // Loads the row of ID_PROD; false without touching the database when ID_PROD < 1.
    bool Traer();
    // Updates the row of ID_PROD or, when ID_PROD is 0, inserts it and keeps the new row's id; then
    // reloads it.
    bool Guardar();
    // Deletes the row of the id given (true also when no row had it); false without touching the
    // database when the id is below 1.
    bool Eliminar(qint64 idProd);

    qint64 ID_PROD = 0;
    int PROD_CODIGO = 0;
    QString PROD_DESCRIPCION;
    int PROD_ESTADO = 0;
    int PROD_ANIO = 0;
};

class ListProducto : public admin::Lista<Producto> {
public:
    // Every product, by year and description.
    void Productos();
    // The products of a year; nothing when the year is below 1.
    void ProductosAnio(int anio);
    // The products of the tax year the user may use (code 3 left out from 2018); labelled.
    void ProductosUsr(qint64 idUsuario);
    // The products a taxpayer is linked to (in one year when anio > 0; code 3 left out when the tax
    // year is 2018 or later); labelled by the year given.
    void ProductosContrib(qint64 idContrib, int anio);
    // The id of the product of that code and year; 0 when none or on failure.
    qint64 ProductoPorCodigo(int codigo, int anio);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    Producto* Add(qint64 ID_PROD, int PROD_CODIGO, const QString& PROD_DESCRIPCION, int PROD_ESTADO,
                  int PROD_ANIO, const QString& sKey = QString());
};

// The label the per-user and per-taxpayer lists show for a product code in year y; "" for none.
QString etiquetaProducto(int anio, int codigo);
