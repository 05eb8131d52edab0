// The F29 database into the PPM worksheets of codes 36 and 1791 (rows of EDAXX2018). The F29 of month
// m fills row m; row 0 keeps its factor and zeros. Amounts are bound as numbers, whatever the regional
// decimal separator.
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/PPMRetenciones.h"
#include "platform/basic/Basic.h"
#include "store/TasaIdpc.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"

namespace transfer {

namespace tlv_detail {

// The amount of month m readjusted as the worksheets do. A month outside -1..12 has been warned about
// ("Mes inválido.") and has no readjusted amount: the load stops there.
double reajustado(double monto, int mes) {
    const double valor = ActualizarValor(monto, mes);
    if (mes < -1 || mes > 12) throw platform::basic::RuntimeError(13, QStringLiteral("No coinciden los tipos"));
    return valor;
}

void crearFilas(const FilasMesesPPM& filas) {
    if (!CrearFilasPPM(filas))
        throw platform::basic::RuntimeError(-1, QStringLiteral("No se pudieron crear las filas del código ") +
                                                    QString::fromLatin1(filas.codigo));
}

}  // namespace tlv_detail

int TraspasaF29DetalleF22(int detalle) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->traspasaF29) {
        o->traspasaF29(detalle);
        return 0;
    }
    if (detalle == 36) TraspasaF29PPM();
    else TraspasaF29Prestamo(detalle);
    return 0;
}

void TraspasaF29PPM() {
    namespace d = tlv_detail;
    gRegimenIdpc = TipoRegimenTasa();
    d::crearFilas(kFilasPPM36);
    // Under the transparency regime (14 D N°8) code 62 is not a provisional payment of the taxpayer.
    const bool sin62 = gRegimenIdpc == 3;
    bool con703 = true;
    for (int m = 1; m <= 12; ++m) {
        const QString tabla = tablaMesF29(m);
        // Once a month lacks code 703 the later months are loaded without it.
        if (con703 && !ExisteCampoF29(tabla, QStringLiteral("ndc703"))) con703 = false;
        d::BaseF29 base;
        platform::db::Recordset rs = base.consultar(QStringLiteral("select ndc62,ndc152,ndc66,ndc70,ndc123") +
                                                    (con703 ? QStringLiteral(",ndc703") : QString()) +
                                                    QStringLiteral(" from ") + tabla);
        if (rs.eof()) continue;
        QString sql = QStringLiteral("update EDAXX2018 set C2 = ?, C3 = ?, C4 = ?, C5 = ?, C6 = ?, C7 = ?, C8 = ?, "
                                     "C9 = ?, C10 = ?, C11 = ?");
        static const char* const kCampos[6] = {"ndc62", "ndc152", "ndc66", "ndc70", "ndc123", "ndc703"};
        QVariantList valores;
        for (int c = 0; c < (con703 ? 6 : 5); ++c) {
            const double monto =
                c == 0 && sin62 ? 0 : d::numero(rs, QString::fromLatin1(kCampos[c]), d::registroF29(tabla));
            valores << monto << d::reajustado(monto, m);
        }
        if (con703) sql += QStringLiteral(", C12 = ?, C13 = ?");
        sql += QStringLiteral(" where IDU = '74' and CODIGOF22 = '36' and NUMITEM = ?");
        valores << QString::number(m);
        engine::ejecutar(sql, valores);
    }
}

void TraspasaF29Prestamo(int detalle) {
    namespace d = tlv_detail;
    if (!ExistenFilasPPM(kFilasPPMA1791)) d::crearFilas(kFilasPPMA1791);
    const bool es156 = detalle != 38;
    d::BaseF29 base;
    int fila = 0;
    for (platform::db::Recordset rs = base.consultar(
             QStringLiteral(" SELECT f29Mes,f29Codigo,f29Valor FROM F29_child_1 WHERE f29codigo in ('") +
             (es156 ? QStringLiteral("156") : QStringLiteral("157")) +
             QStringLiteral("') order by f29Codigo,f29Mes"));
         !rs.eof(); rs.moveNext()) {
        ++fila;
        const QString codigo = rs.field(QStringLiteral("f29Codigo")).toString();
        // Each month has its row: a month that is not one of them (0, 13, Null, a fraction) would write
        // into the factors' row, into none, or into another month's. The row is named by its position
        // among the code's rows as they are read (by month).
        const int mes = mesRegistro(rs, rs.fieldIndex(QStringLiteral("f29Mes")), 1, 12,
                                    QStringLiteral("El campo f29Mes de la fila %1 del código %2 de %3")
                                        .arg(QString::number(fila), codigo,
                                             d::registroF29(QStringLiteral("F29_child_1"))));
        const QString registro =
            QStringLiteral("la fila %1 del código %2, mes %3, de %4")
                .arg(QString::number(fila), codigo, QString::number(mes),
                     d::registroF29(QStringLiteral("F29_child_1")));
        const double monto = d::numero(rs, QStringLiteral("f29Valor"), registro);
        engine::ejecutar(es156 ? QStringLiteral("update EDAXX2018 set C2 = ?, C3 = ? where IDU = '24' and CODIGOF22 = "
                                                "'1791' and NUMITEM = ?")
                               : QStringLiteral("update EDAXX2018 set C4 = ?, C5 = ? where IDU = '24' and CODIGOF22 = "
                                                "'1791' and NUMITEM = ?"),
                         {monto, d::reajustado(monto, mes), QString::number(mes)});
    }
}

}  // namespace transfer
