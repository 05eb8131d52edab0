#pragma once
// The issuing companies found with certificates for the destination taxpayer, and the certificates
// product's RUT rule.
#include <QString>
#include <array>

#include "platform/connections/GestorConexiones.h"

namespace transfer {

struct EmpresaCert {
    QString Rut;       // 12 characters, blank-padded: the compact RUT of nine characters
    QString Nombre;    // short name
    QString Marca;     // "NO"
    QString Tipo;      // taxpayer type in digits
    QString Indicador; // "1" trades on the stock exchange, "2" not
    int IdDetalle = 0; // the kind of data the rows feed (8 fees, 9 wages, 1..6 sworn statements)
    int Regimen = 0;
};

constexpr int kMaxEmpresasCert = 201;
extern std::array<EmpresaCert, kMaxEmpresasCert> gEmpresasCert;
// (gNumEmpresasCert, the records in use, is declared with the origin's entry points.)

// The kind of data rows of a certificates table feed: "Sueldo" 9, "Honorario" 8, "Div_Detalle" 2,
// "F1948" 1 or 2 by the company's type, "F1909" 3, "F1943" and "F1947" the detail given; 0 otherwise.
int detalleDeTabla(const QString& tabla, int tipoEmpresa, int detalle);

// Whether the table of the company's database (cn) holds a qualifying row for the taxpayer's RUT; when
// it does and the company's RUT is not empty, the company is recorded once per kind. A table or column
// the company's file lacks means no data.
bool ExistenDatosCertificado(platform::connections::ConexionDatos& cn, const QString& tabla,
                             const QString& rutContribuyente, const QString& rutEmpresa, bool bolsa,
                             int tipo, const QString& nombre, int regimen, int detalle);

// The certificates product's RUT rule: rut is trimmed in place and formateado receives the display
// form (00.000.000-D) when the characters were acceptable. May show the product's messages.
bool ValidarRutCert(QString& rut, QString& formateado);

}  // namespace transfer
