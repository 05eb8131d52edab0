/*
 * Turns a typed date into one fixed form, or warns the user and answers "-1". The text is split at
 * its separators, the year is widened to four digits when two were typed, and the day is checked
 * against its month before the parts are joined again. For example, "5-3-24" becomes "05/03/2024".
 */
#include "engine/NormalizaFecha.h"

#include <QStringList>

#include "common/Conv32.h"
#include "platform/forms/Services.h"

namespace normaliza_fecha_detail {

const QString kFormato = QStringLiteral("La fecha debe tener el siguiente formato : Dia/Mes/Año");

QString rechazarFecha(const QString& mensaje) {
    platform::Beep();
    platform::MsgBox(mensaje, platform::vbExclamation);
    return QStringLiteral("-1");
}

// Pads or cuts to two characters: "5" gives "05", "123" gives "23" and an empty part gives "00".
QString dosDigitos(const QString& digitos) { return (QStringLiteral("00") + digitos).right(2); }

}  // namespace normaliza_fecha_detail

QString NormalizaFecha(const QString& texto) {
    namespace d = normaliza_fecha_detail;
    QStringList partes;
    QString acumulado;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            acumulado += c;
        } else if (c == u'/' || c == u'-') {
            partes << d::dosDigitos(acumulado);
            acumulado.clear();
        } else {
            // Any other character, a blank included, rejects the whole text.
            return d::rechazarFecha(d::kFormato);
        }
    }
    // Exactly two separators are needed, so an empty text is rejected here too.
    if (partes.size() != 2) return d::rechazarFecha(d::kFormato + u'.');
    // The year is added as typed, because its length decides below how it is read.
    partes << acumulado;

    const int dia = int(ValorMonto(partes[0]));
    const int mes = int(ValorMonto(partes[1]));
    const QString& textoAnio = partes[2];
    int anio = 0;
    if (textoAnio.size() == 2) {
        const int yy = textoAnio.toInt();
        anio = (yy >= 51 ? 1900 : 2000) + yy;
    } else if (textoAnio.size() == 4) {
        anio = textoAnio.toInt();
    } else {
        return d::rechazarFecha(d::kFormato + u'.');
    }
    if (!EsDiaDelMes(dia, mes, anio))
        return d::rechazarFecha(QStringLiteral("La fecha ingresada no es válida. Intente nuevamente."));
    return d::dosDigitos(QString::number(dia)) + u'/' + d::dosDigitos(QString::number(mes)) + u'/' +
           EnteroATexto(anio);
}

bool EsDiaDelMes(int dia, int mes, int anio) { return dia <= DiasDelMes(mes, anio); }
