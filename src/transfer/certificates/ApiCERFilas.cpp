#include "transfer/certificates/ApiCERFilas.h"

#include <map>

#include "common/Gl32.h"
#include "parameters/FactoresMensuales.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/modTraCertF22.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

FilaHonorarioCert gFilaHonorario;
FilaSueldoCert gFilaSueldo;

namespace apicerfilas_detail {

platform::connections::RegistrosEditables filaNueva(const QString& tabla) {
    if (!gConexionCert) throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    QString texto;
    platform::connections::RegistrosEditables rs =
        gConexionCert->ConsultarEditable(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(tabla), gNumErrorTraspaso, texto);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(int(gNumErrorTraspaso != 0 ? gNumErrorTraspaso : -1), texto);
    rs.addNew();
    return rs;
}

// The row sets of the living batch, by table, for the connection it began on.
struct Lote {
    platform::connections::ConexionDatos* conexion = nullptr;
    std::map<QString, platform::connections::RegistrosEditables> tablas;
};
Lote* gLote = nullptr;

// A new row of the table: through the batch's row set while a batch lives on this connection, else
// through a row set of its own (propia), closed by Fila when the row is written.
class Fila {
public:
    explicit Fila(const QString& tabla) {
        if (gLote && gLote->conexion == gConexionCert && gConexionCert) {
            auto it = gLote->tablas.find(tabla);
            if (it == gLote->tablas.end()) it = gLote->tablas.emplace(tabla, filaNueva(tabla)).first;
            rs_ = &it->second;
            rs_->addNew();
        } else {
            propia_ = filaNueva(tabla);
            rs_ = &propia_;
        }
    }
    ~Fila() {
        if (rs_ == &propia_) propia_.close();
    }
    Fila(const Fila&) = delete;
    Fila& operator=(const Fila&) = delete;
    platform::connections::RegistrosEditables* operator->() { return rs_; }

private:
    platform::connections::RegistrosEditables propia_;
    platform::connections::RegistrosEditables* rs_ = nullptr;
};

}  // namespace apicerfilas_detail

LoteFilasCert::LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = new apicerfilas_detail::Lote{gConexionCert, {}};
}

LoteFilasCert::~LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = nullptr;
}

void AgregaFilaHonorario() {
    const FilaHonorarioCert& f = gFilaHonorario;
    if (f.Impto == 0) return;
    apicerfilas_detail::Fila rs(QStringLiteral("Honorario"));
    rs->setField(QStringLiteral("RUT"), ajustarAncho(f.RUT, 12));
    rs->setField(QStringLiteral("MES"), f.MES);
    rs->setField(QStringLiteral("TIPO"), f.TIPO);
    rs->setField(QStringLiteral("Bruto"), f.Bruto);
    rs->setField(QStringLiteral("Impto"), f.Impto);
    rs->setField(QStringLiteral("DATO_USUARIO"), ajustarAncho(f.DATO_USUARIO, 6));
    rs->setField(QStringLiteral("ndRetencion3"), f.ndRetencion3);
    rs->update();
}

void AgregaFilaSueldo() {
    const FilaSueldoCert& f = gFilaSueldo;
    // A month of the year without its UF in the parameters would leave the contribution uncapped.
    if (f.MES >= 1 && f.MES <= 12 && !ufAnioComercial(f.MES))
        throw platform::basic::RuntimeError(
            -1,
            textoFaltaUf(f.MES) +
                QStringLiteral(" Sin ella no se puede topar en 4,2 UF la cotización de salud del certificado "
                               "de sueldo de %1, mes %2.")
                    .arg(f.RUT.trimmed())
                    .arg(f.MES));
    apicerfilas_detail::Fila rs(QStringLiteral("Sueldo"));
    const double tope = ValorSerieMensual(gAnioTributario - 1, f.MES) * 4.2;
    double salud = f.CotizSalud, cotiz = f.CotizSalud + f.CotizPrev;
    if (tope > 0 && f.CotizSalud > tope) {
        salud = Redondear(tope, 0);
        cotiz = Redondear(f.CotizPrev + tope, 0);
    }
    rs->setField(QStringLiteral("RUT"), ajustarAncho(f.RUT, 12));
    rs->setField(QStringLiteral("MES"), f.MES);
    rs->setField(QStringLiteral("Bruto"), f.Bruto);
    rs->setField(QStringLiteral("Imponible"), f.Imponible);
    rs->setField(QStringLiteral("ndCotizPrev"), f.CotizPrev);
    rs->setField(QStringLiteral("ndExNoGrav"), f.ExNoGrav);
    rs->setField(QStringLiteral("IMPTOSUG"), f.Impto);
    rs->setField(QStringLiteral("ndRetencion3"), f.ndRetencion3);
    rs->setField(QStringLiteral("ndCotizSalud"), salud);
    rs->setField(QStringLiteral("Cotiz"), cotiz);
    rs->setField(QStringLiteral("Impto"), f.Impto);
    rs->setField(QStringLiteral("ImpAdic"), f.ImpAdic);
    rs->setField(QStringLiteral("Renta_Acc"), f.Renta_Acc);
    rs->setField(QStringLiteral("Zona"), f.Zona);
    rs->setField(QStringLiteral("DATO_USUARIO"), ajustarAncho(f.DATO_USUARIO, 6));
    rs->setField(QStringLiteral("cRutSalud"), QStringLiteral("61.603.000-0"));
    rs->setField(QStringLiteral("cRutPrev"), QStringLiteral("61.533.000-0"));
    rs->update();
}

}  // namespace transfer
