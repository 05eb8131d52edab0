/*
 * Answers questions about a taxpayer known by its RUT text. The id, the record and the constants
 * all start from one search, ultimoPorRut, and every call runs that search again, as nothing is
 * kept between calls. The two letter functions stand apart: they are fixed tables that need no
 * database.
 */
#include "transfer/BusquedasTraspaso.h"

#include <optional>

#include "admin/Constante_CP.h"
#include "admin/ListContribuyente.h"

namespace busquedastraspaso_detail {

// The live taxpayers with the RUT, dots removed, ordered by RUT; the last one wins.
Contribuyente ultimoPorRut(const QString& rut) {
    // Dots go but the hyphen and the check digit stay: "12.345.678-K" is searched as "12345678-K".
    // Blanks are not trimmed.
    QString r = rut;
    r.remove(QLatin1Char('.'));
    ListContribuyente lista;
    lista.Contribuyentes(QStringLiteral("*"), r, QStringLiteral("RUT"), QStringLiteral("NC_RUT"));
    // Stays a default record when the list is empty, which is how callers learn that no taxpayer
    // matched.
    Contribuyente ultimo;
    for (const Contribuyente& c : lista) ultimo = c;
    return ultimo;
}

}  // namespace busquedastraspaso_detail

short IdContribuyentePorRut(const QString& rut) {
    // The id is narrowed to a short, so it has to lie within 32767.
    return short(busquedastraspaso_detail::ultimoPorRut(rut).ID_CONTRIB);
}

Contribuyente ContribuyentePorRut(const QString& rut) { return busquedastraspaso_detail::ultimoPorRut(rut); }

// Types without a case, such as 0 or 3, give an empty text, so a caller has to expect one.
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

// Not interchangeable with LetraTipoContribuyente: type 7 is "1" here and "I" there, type 8 "2"
// against "O", type 9 "E" against "O".
QString LetraTipoContribuyenteFut(short tipo) {
    switch (tipo) {
        case 1:
        case 6:
        case 7:
            return QStringLiteral("1");
        case 2:
            return QStringLiteral("A");
        case 4:
        case 5:
            return QStringLiteral("C");
        case 8:
            return QStringLiteral("2");
        case 9:
            return QStringLiteral("E");
        default:
            return QString();
    }
}

namespace busquedastraspaso_detail {

// The typed value of the first constant of the name (exact letter case) of the taxpayer, product 0.
std::optional<QVariant> constante(const QString& rut, const char* nombre) {
    // No value at all means the constant is absent, which lets each caller choose its own default.
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(IdContribuyentePorRut(rut), 0);
    for (const Constante_CP& c : lista)
        if (c.CONST_CP_NOMBRE == QLatin1String(nombre)) return c.ComoTipo();
    return std::nullopt;
}

}  // namespace busquedastraspaso_detail

bool TieneFranquicia14Bis(const QString& rut) {
    const auto v = busquedastraspaso_detail::constante(rut, "14BIS");
    // toInt gives 0 for a value that is no number, so such a constant counts as not having the
    // franchise.
    return v && v->toInt() == 1;
}

short FormaRentaContribuyente(const QString& rut) {
    const auto v = busquedastraspaso_detail::constante(rut, "FORMA_RENTA");
    // The default of 1 covers an absent constant only; one that is present but not numeric gives
    // 0.
    return v ? short(v->toInt()) : short(1);
}
