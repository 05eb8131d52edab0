#pragma once
// The regions: ADM_REGION serves the tax years up to 2018, ADM_REGION2019 those from 2019 on. The
// taxpayer header and the taxpayer-data page load a region with Region::Traer2019.
#include <QString>

#include "admin/AdminData.h"

class Region {
public:
    // Fills ADM_REGION2019 from ADM_REGION (in ADM_REGION's id order, ANIO = anio) when it is empty.
    void InsertaRegion2019(int anio);
    // Deletes every ADM_REGION row of REG_ORDEN.
    void EliminarRegion();
    // Inserts REG_NOMBRE, REG_ESTADO, REG_ORDEN into ADM_REGION2019 with ANIO = anio and keeps the new
    // row's id; false without touching the database when the name is empty.
    bool Insertar(int anio);
    // Loads the ADM_REGION2019 row named REG_NOMBRE; false at once when the name is empty.
    bool TraerPorDes();
    // Loads the row of ID_REGION from ADM_REGION / ADM_REGION2019; false at once when ID_REGION < 1.
    // REG_ORDEN is never loaded.
    bool Traer();
    bool Traer2019();

    qint64 ID_REGION = 0;
    QString REG_NOMBRE;
    int REG_ESTADO = 0;
    int REG_ORDEN = 0;
};

class ListRegion : public admin::Lista<Region> {
public:
    // The regions of the tax year's table (ADM_REGION2019 from 2019) in REG_ORDEN order; the items'
    // REG_ORDEN stays 0.
    void Regiones();
    // The id of the region of that order number, in ADM_REGION for a year before 2019 and
    // ADM_REGION2019 otherwise; 0 when none or on failure.
    qint64 RegionPorCodigo(int orden, int anio);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    Region* Add(qint64 ID_REGION, const QString& REG_NOMBRE, int REG_ESTADO, const QString& sKey = QString());
};
