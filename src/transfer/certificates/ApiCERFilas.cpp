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

// The writers of the living batch, by table, for the connection it began on.
struct Lote {
    platform::connections::ConexionDatos* conexion = nullptr;
    std::map<QString, platform::connections::EscrituraFilas> tablas;
};
Lote* gLote = nullptr;

// A writer of the table's rows into those columns; raises as filaNueva when the table cannot be read.
platform::connections::EscrituraFilas escritura(const QString& tabla, const QStringList& columnas,
                                                int filasPorSentencia = 1) {
    if (!gConexionCert) throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    QString texto;
    platform::connections::EscrituraFilas w =
        gConexionCert->PrepararEscritura(tabla, columnas, gNumErrorTraspaso, texto, filasPorSentencia);
    if (!w.isOpen()) throw platform::basic::RuntimeError(int(gNumErrorTraspaso != 0 ? gNumErrorTraspaso : -1), texto);
    return w;
}

// A new row of the table (each table is always given the same columns, the values in their order):
// through the batch's writer while a batch lives on this connection, else through a writer of its own.
template <typename... Valores>
void agregarFila(const QString& tabla, const QStringList& columnas, Valores&&... valores) {
    if (gLote && gLote->conexion == gConexionCert && gConexionCert) {
        auto it = gLote->tablas.find(tabla);
        // Fifty rows to a statement: the engine's work per statement is then a small part of a row's.
        if (it == gLote->tablas.end()) it = gLote->tablas.emplace(tabla, escritura(tabla, columnas, 50)).first;
        it->second.agregarValores(std::forward<Valores>(valores)...);
    } else {
        escritura(tabla, columnas).agregarValores(std::forward<Valores>(valores)...);
    }
}

// A text padded or cut to its column's fixed width, as ajustarAncho gives it: the rows of one payee and
// the empty user codes follow one another, so the last text given is made once for all of them.
class AnchoFijo {
public:
    explicit AnchoFijo(int ancho) : ancho_(ancho) {}
    const QString& operator()(const QString& texto) {
        if (!hecho_ || texto != dado_) {
            dado_ = texto;
            ajustado_ = ajustarAncho(texto, ancho_);
            hecho_ = true;
        }
        return ajustado_;
    }

private:
    int ancho_;
    bool hecho_ = false;
    QString dado_, ajustado_;
};

}  // namespace apicerfilas_detail

LoteFilasCert::LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = new apicerfilas_detail::Lote{gConexionCert, {}};
}

void LoteFilasCert::terminar() {
    if (!apicerfilas_detail::gLote) return;
    for (auto& [tabla, w] : apicerfilas_detail::gLote->tablas) w.terminar();
}

LoteFilasCert::~LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = nullptr;
}

void AgregaFilaHonorario() {
    const FilaHonorarioCert& f = gFilaHonorario;
    if (f.Impto == 0) return;
    static const QStringList kColumnas = {QStringLiteral("RUT"),   QStringLiteral("MES"),
                                          QStringLiteral("TIPO"),  QStringLiteral("Bruto"),
                                          QStringLiteral("Impto"), QStringLiteral("DATO_USUARIO"),
                                          QStringLiteral("ndRetencion3")};
    static apicerfilas_detail::AnchoFijo rut(12), dato(6);
    apicerfilas_detail::agregarFila(QStringLiteral("Honorario"), kColumnas, rut(f.RUT), f.MES, f.TIPO,
                                    f.Bruto, f.Impto, dato(f.DATO_USUARIO), f.ndRetencion3);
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
    const double tope = ValorSerieMensual(gAnioTributario - 1, f.MES) * 4.2;
    double salud = f.CotizSalud, cotiz = f.CotizSalud + f.CotizPrev;
    if (tope > 0 && f.CotizSalud > tope) {
        salud = Redondear(tope, 0);
        cotiz = Redondear(f.CotizPrev + tope, 0);
    }
    static const QStringList kColumnas = {
        QStringLiteral("RUT"),          QStringLiteral("MES"),          QStringLiteral("Bruto"),
        QStringLiteral("Imponible"),    QStringLiteral("ndCotizPrev"),  QStringLiteral("ndExNoGrav"),
        QStringLiteral("IMPTOSUG"),     QStringLiteral("ndRetencion3"), QStringLiteral("ndCotizSalud"),
        QStringLiteral("Cotiz"),        QStringLiteral("Impto"),        QStringLiteral("ImpAdic"),
        QStringLiteral("Renta_Acc"),    QStringLiteral("Zona"),         QStringLiteral("DATO_USUARIO"),
        QStringLiteral("cRutSalud"),    QStringLiteral("cRutPrev")};
    static apicerfilas_detail::AnchoFijo rut(12), dato(6);
    apicerfilas_detail::agregarFila(QStringLiteral("Sueldo"), kColumnas, rut(f.RUT), f.MES, f.Bruto,
                                    f.Imponible, f.CotizPrev, f.ExNoGrav, f.Impto, f.ndRetencion3, salud,
                                    cotiz, f.Impto, f.ImpAdic, f.Renta_Acc, f.Zona, dato(f.DATO_USUARIO),
                                    QStringLiteral("61.603.000-0"), QStringLiteral("61.533.000-0"));
}

}  // namespace transfer
