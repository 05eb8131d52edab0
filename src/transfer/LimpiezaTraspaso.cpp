#include "transfer/LimpiezaTraspaso.h"

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/zor/DetallesZor.h"

namespace transfer {

namespace {

enum Origen : int { kCertificados = 2, kZor = 3, kVrd = 4, kMeridal = 5 };

// A natural person: a RUT number below 50,000,000.
bool esPersona() { return ValorMonto(gRutCarpeta) < 50000000; }

PasoLimpieza paso(const char* texto, std::function<void()> borrar, bool tolerante = false) {
    return {QString::fromUtf8(texto), std::move(borrar), tolerante};
}

// A ZOR detail puts back what its transfer can store: its codes, a code's text, its named values.
std::vector<PasoLimpieza> pasosZor(int detalle) {
    QStringList codigos, textos, valores;
    for (const zor::ObjetivoZor& o : zor::limpiezaZor(detalle)) {
        switch (o.tipo) {
            case zor::ObjetivoZor::Codigo: codigos << QString::number(o.codigo); break;
            case zor::ObjetivoZor::Texto: textos << QString::number(o.codigo); break;
            case zor::ObjetivoZor::Detalle: {
                const QString grupo = o.grupo != 0 ? QStringLiteral("grupo %1").arg(o.grupo)
                                                   : QStringLiteral("código %1").arg(o.codigoGrupo);
                valores << QStringLiteral("%1 (%2) := %3")
                               .arg(QString::fromUtf16(o.nombre), grupo, QString::fromUtf16(o.valor));
                break;
            }
        }
    }
    QStringList partes;
    if (!textos.isEmpty()) partes << QStringLiteral("el texto del código %1 vuelve a \"0\"").arg(textos.join(QStringLiteral(", ")));
    if (!codigos.isEmpty()) partes << QStringLiteral("los códigos %1 quedan en 0").arg(codigos.join(QStringLiteral(", ")));
    if (!valores.isEmpty()) partes << QStringLiteral("los valores %1").arg(valores.join(QStringLiteral(", ")));
    if (partes.isEmpty()) return {};
    // One reset of the detail's own table: what it names is exactly what it runs.
    return {{QStringLiteral("F22: ") + partes.join(QStringLiteral("; ")) + QLatin1Char('.'),
             [detalle] { BorraDetalleZorF22(detalle); }}};
}

// The certificate kinds as the user knows them in the certificates product.
QString nombreTipoCertificado(int tipo) {
    switch (tipo) {
        case 0: return QStringLiteral("los certificados de sueldos (tabla Sueldo) y su numeración");
        case 1: return QStringLiteral("los certificados de honorarios y participaciones (tabla Honorario) y su numeración");
        case 3: return QStringLiteral("los certificados de gastos rechazados (tabla Gastos) y su numeración");
        case 4: return QStringLiteral("los certificados de retiros (tabla Retiros) y su numeración");
        case 5: return QStringLiteral("el detalle de dividendos (tabla Div_detalle) y su numeración");
        case 6: return QStringLiteral("los dividendos del art. 57 (tabla art_57) y su numeración");
        case 14: return QStringLiteral("las reinversiones del Form. 1822 (tabla f1822) y su numeración");
        case 15:
            return QStringLiteral("las reinversiones (tabla Reinversion) y su numeración, la reinversión anotada en "
                                  "cada retiro y las inversiones del contribuyente en Inv2022.mdb");
        default: return QStringLiteral("los certificados de tipo %1").arg(tipo);
    }
}

std::vector<PasoLimpieza> pasosCertificados(int origen, int detalle) {
    std::vector<PasoLimpieza> pasos;
    if (borraDividendosGlobales(origen, detalle))
        pasos.push_back({QStringLiteral("QN-Certificados: los dividendos globales (DIV_GLOBAL y DIVIDE_CERT)."), nullptr});
    for (int tipo : tiposCertificadosQueBorra(origen, detalle))
        pasos.push_back({QStringLiteral("QN-Certificados: ") + nombreTipoCertificado(tipo) + QLatin1Char('.'), nullptr});
    return pasos;
}

std::vector<PasoLimpieza> pasosF22(int origen, int detalle) {
    switch (origen) {
        case kCertificados:
            switch (detalle) {
                case 1:
                    return {paso("Hoja de retiros (Form. 1948): todas sus filas (EDAXX2018, IDU 01).",
                                 BorraEdaxx2018Idu01)};
                case 2:
                    return {paso("Hoja de dividendos (Form. 1948): todas sus filas (EDAXX2018, IDU 02).",
                                 BorraEdaxx2018Idu02)};
                case 3:
                    return {paso("Hoja de partidas (Form. 1909): todas sus filas (EDAXX, IDU 03).", BorraEdaxxIdu03)};
                case 4:
                    return {paso("Hoja del certificado 58 (Form. 1943): todas sus filas (EDAXX, IDU 04).",
                                 BorraEdaxxIdu04)};
                case 5:
                    return {paso("Hoja del certificado 57 (Form. 1943): todas sus filas (EDAXX, IDU 06).",
                                 BorraEdaxxIdu06)};
                case 6:
                    return {paso("Hoja del Form. 1947: todas sus filas (EDAXX, IDU 66).", BorraEdaxxIdu66)};
                case 7: {
                    std::vector<PasoLimpieza> pasos{
                        paso("Las filas de IDU 07 (EDAXX), que dan los créditos de los códigos 958 y 959: todas.",
                             BorraEdaxxIdu07)};
                    for (PasoLimpieza& p : pasosHonorariosF22()) pasos.push_back(std::move(p));
                    return pasos;
                }
                case 8:
                    return {paso("Hoja de sueldos: la lista de empleadores (EMP7).", [] { BorraEda99Tipo(QStringLiteral("EMP7")); }),
                            paso("Hoja de sueldos: las filas de los certificados de sueldos (EDA15, EMP7).",
                                 BorraFilasSueldosF22)};
                case 28: case 29: case 30: case 31: case 32: {
                    static const char* const kTextos[] = {
                        "Retención art. 74 N°5 de rentas RAI: el monto DETL75L5RERA (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de rentas RAI: el monto DETL75L1RERA (grupo 18) queda en 0.",
                        "Retención art. 74 N°3 del régimen general: el monto DETL75L3REGR (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de rentas RAB: el monto DETL75L1RERB (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de dividendos RAI: el monto DETL75L1DIRA (grupo 18) queda en 0.",
                    };
                    return {paso(kTextos[detalle - 28], [detalle] { BorraDetalleRetencion(detalle); })};
                }
                default: return {};
            }
        case kMeridal:
            if (detalle == 36)
                return {paso("Hoja de PPM (código 36): sus trece filas (EDAXX2018, IDU 74).", BorraEdaxx2018Codigo36)};
            // A legal entity's rows of these details are neither cleared nor loaded again.
            if (detalle == 37 && esPersona())
                return {paso("Recuadro 24: los montos del código 1791 (columnas C2 y C3) en sus trece filas.",
                             [] { BorraEdaxx2018Codigo1791(37); })};
            if (detalle == 38 && esPersona())
                return {paso("Recuadro 24: los montos del código 1792 (columnas C4 y C5) en sus trece filas.",
                             [] { BorraEdaxx2018Codigo1791(38); })};
            return {};
        case kVrd:
            switch (detalle) {
                case 1:
                    return {paso("Hoja de honorarios: la lista de pagadores (EMP1) y, en las tablas eda01, eda00, "
                                 "eda25 y eda02, sus ítems con lo que cuelga de cada uno.",
                                 BorraVrdEmp1)};
                case 2:
                    return {paso("La lista EMP2 y sus registros de la tabla eda03.", BorraVrdEmp2)};
                case 4:
                    return {paso("Los registros de IDU 04 de las tablas eda04, eda05, eda06 y eda07.", BorraVrdIdu04)};
                case 5:
                    return {paso("Los registros de IDU 05 de las tablas eda04, eda06 y eda07, y los montos "
                                 "mensuales AGRI05, NOAG05 y CONSIM (EDA00).",
                                 BorraVrdIdu05)};
                case 6: return pasosHonorariosF22();
                case 7:
                    return {paso("Línea 7: los registros FOMU y CAMO (eda12, eda34), toda la tabla eda26, los "
                                 "registros GLOB, AMBO e IUNI (eda13), la lista Li07 y sus registros de eda03.",
                                 BorraVrdLinea07)};
                default: return {};
            }
        case kZor:
            return pasosZor(detalle);
        default:
            return {};
    }
}

}  // namespace

std::vector<PasoLimpieza> pasosHonorariosF22() {
    auto lista = [](const char* tipo) { return [t = QString::fromLatin1(tipo)] { BorraEda99Tipo(t); }; };
    auto meses = [](const char* tipo) { return [t = QString::fromLatin1(tipo)] { BorraEda00Tipo(t); }; };
    constexpr bool t = true;
    return {
        paso("Gastos efectivos de honorarios: la depreciación (Rebaja06, grupo 25) queda en 0.",
             [] { GuardarDetalleTraspaso(QStringLiteral("Rebaja06"), 25, QStringLiteral("0")); }, t),
        paso("Hoja de honorarios: la lista de pagadores de honorarios (EMP5).", lista("EMP5"), t),
        paso("Hoja de honorarios: la lista de pagadores de otras rentas (EMP6).", lista("EMP6"), t),
        paso("APV: la lista de instituciones del APV (APVO).", lista("APVO"), t),
        paso("Gastos efectivos de honorarios: los montos de cada mes (GASACT).", meses("GASACT"), t),
        paso("APV: los depósitos de cada mes (APVOLU).", meses("APVOLU"), t),
        paso("APV: los depósitos obligatorios de cada mes (APVOBL).", meses("APVOBL"), t),
        paso("Hoja de honorarios: las filas de los certificados de honorarios y participaciones (EDA11, EMP5).",
             BorraFilasHonorariosF22, t),
        paso("APV descontado por el empleador: la lista de instituciones (REAP).", lista("REAP"), t),
        paso("APVC: la lista de instituciones (APCV).", lista("APCV"), t),
        paso("APV descontado por el empleador: los montos de cada mes (REAPCV).", meses("REAPCV"), t),
        paso("APVC: los depósitos de cada mes (APCVOL).", meses("APCVOL"), t),
    };
}

std::vector<int> tiposCertificadosQueBorra(int origen, int detalle) {
    if (origen == kMeridal) {
        if (detalle == 4) return {0};
        if (detalle == 5) return {1};
        return {};
    }
    if (origen == kZor) {
        switch (detalle) {
            case 1: case 2: return {4, 15, 3};
            case 3: return {14};
            case 6: return {5, 6};
            default: return {};
        }
    }
    return {};
}

bool borraDividendosGlobales(int origen, int detalle) { return origen == kZor && detalle == 6; }

std::vector<PasoLimpieza> pasosLimpieza(int destino, int origen, int detalle) {
    if (destino == 2) return pasosCertificados(origen, detalle);
    return pasosF22(origen, detalle);
}

QStringList textosLimpieza(int destino, int origen, int detalle) {
    QStringList textos;
    for (const PasoLimpieza& p : pasosLimpieza(destino, origen, detalle)) textos << p.texto;
    return textos;
}

void ejecutarLimpieza(int destino, int origen, int detalle) {
    for (const PasoLimpieza& p : pasosLimpieza(destino, origen, detalle)) {
        if (!p.borrar) continue;
        if (!p.tolerante) {
            p.borrar();
            continue;
        }
        try {
            p.borrar();
        } catch (const platform::basic::RuntimeError&) {
            // The fee side runs every step whatever the ones before it did.
        }
    }
}

}  // namespace transfer
