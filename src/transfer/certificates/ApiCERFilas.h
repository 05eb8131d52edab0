#pragma once
// One fee or wage certificate row into the destination taxpayer's certificates database (gConexionCert),
// as the books transfer fills them row by row.
#include <QString>

#include "platform/connections/GestorConexiones.h"

namespace transfer {

struct FilaHonorarioCert {
    QString RUT;  // 12
    int MES = 0;
    int TIPO = 0;
    double Bruto = 0, Impto = 0;
    QString DATO_USUARIO;  // 6
    double ndRetencion3 = 0;
};

struct FilaSueldoCert {
    QString RUT;  // 12
    int MES = 0;
    double Bruto = 0, ExNoGrav = 0, Imponible = 0, CotizSalud = 0, CotizPrev = 0, Impto = 0, ImpAdic = 0,
           Renta_Acc = 0, Zona = 0;
    QString DATO_USUARIO;  // 6
    double ndRetencion3 = 0;
};

extern FilaHonorarioCert gFilaHonorario;
extern FilaSueldoCert gFilaSueldo;

// Stores gFilaHonorario; a row without tax withheld is not stored.
void AgregaFilaHonorario();
// Stores gFilaSueldo; the health contribution is capped at 4.2 UF of the row's month of the income year.
// A month 1..12 whose UF the parameters lack stores nothing and raises platform::basic::RuntimeError with
// "Falta el valor de la UF de <mes> de <año> en los parámetros." and the row it was for.
void AgregaFilaSueldo();

// While one lives, the rows AgregaFilaHonorario and AgregaFilaSueldo add to a table of the certificates
// database open then go through one writer per table (platform::connections::EscrituraFilas): the
// table is read, its columns found and its statement made once, not once per row, and the rows are
// written several to a statement (the books transfer adds thousands). They are all written by
// terminar(), which the batch's work calls before its commit; escribir runs that work and, when it
// raises, first writes the rows it added, so that a refusal of one of them is what is raised, as one
// row at a time would have raised it before the later rows were read. The rows written, their order
// and every message are those of one row at a time. One at a time.
class LoteFilasCert {
public:
    LoteFilasCert();
    ~LoteFilasCert();
    void terminar();
    template <typename Trabajo>
    auto escribir(Trabajo trabajo) {
        try {
            auto r = trabajo();
            terminar();
            return r;
        } catch (...) {
            terminar();
            throw;
        }
    }
    LoteFilasCert(const LoteFilasCert&) = delete;
    LoteFilasCert& operator=(const LoteFilasCert&) = delete;
};

namespace apicerfilas_detail {
// A new row of a table of the destination database, ready for its columns; raises when it cannot open.
platform::connections::RegistrosEditables filaNueva(const QString& tabla);
}  // namespace apicerfilas_detail

}  // namespace transfer
