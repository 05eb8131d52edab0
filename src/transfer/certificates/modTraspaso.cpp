#include "transfer/certificates/modTraspaso.h"

#include <exception>

#include "common/Conv32.h"
#include "engine/CertificadosSueldos.h"
#include "engine/RecalculoF22.h"
#include "engine/Recuadro22.h"
#include "engine/Recuadro9.h"
#include "engine/Recuadros7y23.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "engine/SueldosMensuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/wizard/modPlantilla.h"
#include "transfer/zor/OrigenZor.h"

namespace transfer {
namespace {

enum Origen : int { kCertificados = 2, kZor = 3, kVrd = 4, kMeridal = 5 };
// This driver's destination: the F22 (the wizard calls it for destinations 1 and 4 alike).
constexpr int kF22 = 1;

// A natural person: a RUT number below 50,000,000.
bool esPersona() { return ValorMonto(gRutCarpeta) < 50000000; }

// The clearing pass runs, for each detail, the steps of the one table the wizard lists
// (transfer/LimpiezaTraspaso.h). A ZOR detail is cleared in the loading pass, right before its load.
void limpiar(int origen, int detalle) {
    if (origen == kZor) return;
    ejecutarLimpieza(kF22, origen, detalle);
}

void cargar(int origen, int detalle, const QString& carpeta) {
    switch (origen) {
        case kCertificados:
            switch (detalle) {
                case 1: TraspasaF1948Retiros(); break;
                case 2: TraspasaF1948Dividendos(); break;
                case 3: TraspasaF1909Partidas(); break;
                case 4: TraspasaF1943Cert58(); break;
                case 5: TraspasaF1943Cert57(); break;
                case 6: TraspasaF1947(); break;
                case 7: TraspasaHonorariosF22(); break;
                case 8: TraspasaSueldosF22(); break;
                default: break;
            }
            break;
        case kMeridal:
            if (detalle == 36) {
                TraspasaF29DetalleF22(36);
            } else if (detalle == 37 || detalle == 38) {
                if (esPersona()) TraspasaF29DetalleF22(detalle);
            }
            break;
        case kZor:
            if (detalle >= 11 && detalle <= 35) {
                ejecutarLimpieza(kF22, kZor, detalle);
                TraspasaZorF22(detalle, carpeta);
            }
            break;
        default:
            break;
    }
}

// One pass over the model, in its order.
template <class Paso>
void recorrer(Paso paso) {
    ProdDestino& d = gProdDestino();
    const long n = d.TotalProdOrigenes();
    for (long i = 1; i <= n; ++i) {
        ProdOrigen& o = d.ProdOrigenes(i);
        const long m = o.TotalDetalles();
        for (long j = 1; j <= m; ++j) paso(o, o.Detalles(j));
    }
}

}  // namespace

QString textoErrorTraspaso(int numero, const QString& descripcion) {
    // The description names what stopped the transfer; a number before it tells the user nothing.
    const QString d = descripcion.trimmed();
    if (!d.isEmpty()) return d;
    return QStringLiteral("la base de datos respondió el error %1 sin describirlo").arg(numero);
}

void TraspasaDestinoF22(QString& informe) {
    platform::services().setBusy(true);
    int numero = 0;
    QString descripcion;
    bool ok = false;
    try {
        if (!gConexionF22.isOpen() && !AbrirBaseF22())
            throw platform::basic::RuntimeError(gConexionF22.errorNumber(), gConexionF22.errorDescription());
        platform::db::Transaccion t(gConexionF22);
        if (!t.abierta())
            throw platform::basic::RuntimeError(gConexionF22.errorNumber(), gConexionF22.errorDescription());
        gTotalZonaSueldos = 0;
        recorrer([](ProdOrigen& o, const Detalle& det) { limpiar(o.ID, det.ID); });
        recorrer([](ProdOrigen& o, const Detalle& det) { cargar(o.ID, det.ID, o.DirTmp); });
        // What came may change code 68 (or came while the parameters changed): the steps below, and
        // whatever runs before the next pass, read the mark and the parameters as the return holds them.
        engine::seguirDatosContribuyente();
        platform::services().setBusy(false);
        informe = QStringLiteral("El traspaso terminó exitosamente.");
        if (gTotalZonaSueldos > 0)
            platform::MsgBox(
                QStringLiteral("El monto por concepto de la 'Mayor Retención por Impuesto Unico' solicitada y que "
                               "consta en certificado no se esta traspasando, deberá ingresarlo en forma directa "
                               "al código 54 de la línea 49 del Form.22."),
                platform::vbInformation | platform::vbOKOnly);
        RecalculaResumenHonorarios();
        TotalizaSueldosMensuales();
        RecalculaResumenSueldos();
        TotalizaCertificadosSueldos(false);
        CalcRec22Transparencia();
        CalcCod1066();
        // The totals the ZOR boxes' forms compute from the amounts just written, as those forms show them.
        CalcRecuadro7Totales();
        CalcRecuadro9FUR();
        CalcRecuadro23Totales();
        if (!t.commit())
            throw platform::basic::RuntimeError(gConexionF22.errorNumber() != 0 ? gConexionF22.errorNumber() : -1,
                                                t.errorCommit().isEmpty() ? gConexionF22.errorDescription()
                                                                          : t.errorCommit());
        ok = true;
    } catch (const platform::basic::RuntimeError& e) {
        numero = e.number();
        descripcion = e.description();
    } catch (const std::exception& e) {
        numero = -1;
        descripcion = QString::fromUtf8(e.what());
    }
    if (!ok) {
        engine::seguirDatosContribuyente();  // the return as it was: nothing of the transfer stayed
        platform::MsgBox(QStringLiteral("Error Traspaso: ") + textoErrorTraspaso(numero, descripcion), platform::vbOKOnly);
        informe = QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso.");
    }
    platform::services().setBusy(false);
}

}  // namespace transfer
