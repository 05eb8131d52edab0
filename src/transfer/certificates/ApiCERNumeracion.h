#pragma once
// The certificates database's numbering, clients and settings as the transfers into the product write
// them (through the destination connection), and the names of each kind's tables.
//
// Kinds: 0 Sueldo, 1 Honorario, 2 Participacion, 3 Gastos, 4 Retiros, 5 Div_detalle, 6 art_57,
// 7 f1811_art73, 8 f1811_art74n4, 9 f1811_art74n6, 10 f1824, 11 f1825, 13 f1821, 14 f1822,
// 15 Reinversion; any other kind names no table.
#include <QString>
#include <vector>

#include "platform/connections/GestorConexiones.h"

namespace transfer {

QString NombreTablaCertificado(int tipo);
QString NombreTablaNumeracion(int tipo);

// Empties a kind's certificates and (except kinds 10, 11, 13) its numbering; kind 15 also zeroes the
// withdrawals' reinvestment and deletes the destination taxpayer's rows of the shared investment file.
void BorrarCertificadosTipo(platform::connections::ConexionDatos& cn, int tipo);
void BorrarDividendosGlobales(platform::connections::ConexionDatos& cn);
// Records the number of a recipient's certificate of a kind; false (nothing written) for a negative number.
bool GrabarNumeroCertificado(platform::connections::ConexionDatos& cn, const QString& rut, long& numero, int tipo);
void CrearNumeracionDividendos(platform::connections::ConexionDatos& cn, const QString& rut);
// Adds or updates a client; a blank taxpayer text keeps the stored one.
void GrabarClienteCert(platform::connections::ConexionDatos& cn, int tipo, const QString& rut, const QString& nombre,
                       const QString& contribuyente);
// The payees of a books transfer, numbered from 1 in their order: each one's client row and certificate
// number of the kind written as GrabarClienteCert (taxpayer text " ") and GrabarNumeroCertificado write
// them, the same rows in the same order. The rows the tables held before are found for all the payees
// by one statement per table (as "Rut = ?" compares), not by one walk of the table per payee. New rows
// go several to a statement: one the database refuses raises when its statement runs (by the end of the
// call), so the caller's transaction, not the rows before it, is what keeps nothing of a refused call.
struct PagadorCert {
    QString rut;
    QString nombre;
};
void GrabarPagadoresCert(platform::connections::ConexionDatos& cn, const std::vector<PagadorCert>& pagadores,
                         int tipo);
void GrabarParametroTraspaso(platform::connections::ConexionDatos& cn, int valor);
QString LeerParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre);
void GrabarParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre, const QString& valor,
                         QString& descripcion);

}  // namespace transfer
