/*
 * Keeps each message as text whose first character is its kind, so one table carries both the
 * wording and the box style. CargarTablaMensajes copies the rate into the texts, so it has to run
 * again for a changed gTasaIdpcTexto to show. MostrarMensaje only reads the table, and RutANumero
 * uses none of it.
 */
#include "store/Mensajes.h"

#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

void CargarTablaMensajes() {
    const QString& r = gTasaIdpcTexto;
    auto& t = TablaMensajes;
    t[0] = QStringLiteral("I Seleccione Empresa antes de ingresar datos");
    t[1] = QStringLiteral("P ¿ Guarda los datos actuales ?");
    t[2] = QStringLiteral("A El año debe ser mayor que 1 y menor que 99");
    t[3] = QStringLiteral("P Esta propiedad tiene contribuciones asociadas. ¿ Desea eliminarlas ahora ?");
    t[4] = QStringLiteral("P Esta propiedad tiene arriendos asociados. ¿ Desea eliminarlos ahora ?");
    t[5] = QStringLiteral("A Fecha inválida.");
    t[6] = QStringLiteral("P ¿ Está seguro de eliminar los datos ?");
    // With gTasaIdpcTexto "27" the box reads "CUIDADO: El % supera el 27%, se ajustará el monto."
    t[7] = QStringLiteral("A CUIDADO: El % supera el ") + r + QStringLiteral("%, se ajustará el monto.");
    t[8] = QStringLiteral("A CUIDADO: El % supera el 40%, se ajustará el monto.");
    t[9] = QStringLiteral("E El % supera el ") + r +
           QStringLiteral("% en Dividendos Afectos a Global. Se mantedrá el ") + r +
           QStringLiteral("% y el monto será ajustado");
    t[10] = QStringLiteral(
        "E El % supera el 40% en Dividendos Afectos a Global. Se mantedrá el 40% y el monto será ajustado");
    t[11] = QStringLiteral("E El % supera el ") + r +
            QStringLiteral("% en Dividendos Exentos de Global. Se mantedrá el ") + r +
            QStringLiteral("% y el monto será ajustado");
    t[12] = QStringLiteral(
        "E El % supera el 40% en Dividendos Exentos de Global. Se mantedrá el 40% y el monto será ajustado");
    t[13] = QStringLiteral("A Se actualizarán los montos y se mantendrán los PORCENTAJES");
    t[14] = QStringLiteral("A Se actualizará monto Tasa Ex Art. 21 y se mantendrá PORCENTAJE");
    t[15] =
        QStringLiteral("I Seleccione la Institución con la cual desea trabajar antes de ingresar los datos.");
    // Emptying the rest leaves no old text after a reload; the fixed indexes above need a table of
    // at least 16 entries.
    for (size_t i = 16; i < t.size(); ++i) t[i].clear();
}

int MostrarMensaje(int n) {
    const QString entrada = n >= 0 && n < int(TablaMensajes.size()) ? TablaMensajes[size_t(n)] : QString();
    int estilo = platform::vbOKOnly;
    // An empty text has no character 0 to read, so it takes the null kind, which falls to the
    // default and keeps the plain OK box.
    const char16_t tipo = entrada.isEmpty() ? u'\0' : entrada.at(0).unicode();
    switch (tipo) {
        case u'I':
            estilo = platform::vbInformation;
            break;
        case u'P':
            estilo = platform::vbQuestion | platform::vbYesNo;
            break;
        case u'A':
            estilo = platform::vbExclamation;
            break;
        case u'E':
            estilo = platform::vbCritical;
            break;
        default:
            break;
    }
    platform::Beep();
    // The kind letter is cut off whatever it is, then the space after it: "A Fecha inválida."
    // shows "Fecha inválida."
    return platform::MsgBox(entrada.mid(1).trimmed(), estilo);
}

qint64 RutANumero(const QString& rut) {
    const int guion = rut.indexOf(u'-');
    if (guion < 0) return -1;
    QString numero = rut.left(guion);
    // Val would read the first dot as a decimal point, and "7.654.321" would end as 7.
    numero.remove(u'.');
    return static_cast<qint64>(platform::basic::Val(numero));
}
