#include "transfer/BusquedasTraspaso.h"

#include "admin/ListContribuyente.h"

namespace busquedastraspaso_detail {

// The live taxpayers with the RUT, dots removed, ordered by RUT; the last one wins.
Contribuyente ultimoPorRut(const QString& rut) {
    QString r = rut;
    r.remove(QLatin1Char('.'));
    ListContribuyente lista;
    lista.Contribuyentes(QStringLiteral("*"), r, QStringLiteral("RUT"), QStringLiteral("NC_RUT"));
    Contribuyente ultimo;
    for (const Contribuyente& c : lista) ultimo = c;
    return ultimo;
}

}  // namespace busquedastraspaso_detail

short IdContribuyentePorRut(const QString& rut) {
    return short(busquedastraspaso_detail::ultimoPorRut(rut).ID_CONTRIB);
}

Contribuyente ContribuyentePorRut(const QString& rut) { return busquedastraspaso_detail::ultimoPorRut(rut); }

QString LetraTipoContribuyente(short tipo) {
    switch (tipo) {
        case 1:
        case 6:
        case 8:
        case 9:
            return QStringLiteral("O");
        case 2:
            return QStringLiteral("A");
        case 4:
        case 5:
            return QStringLiteral("C");
        case 7:
            return QStringLiteral("I");
        default:
            return QString();
    }
}
