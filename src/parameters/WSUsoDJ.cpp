#include "parameters/WSUsoDJ.h"

#include "parameters/WSParametros.h"

namespace parameters {

// A Boolean answer as the service may write it: "true"/"false" in any case, or a number (non-zero
// is true). Anything else does not convert.
bool leerBooleano(const QString& text, bool* value) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        *value = true;
        return true;
    }
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        *value = false;
        return true;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) return false;
    *value = d != 0;
    return true;
}

}  // namespace parameters

bool WSUsoDJ::GuardarUsoDDJJ() {
    gSoapClienteAux.reset();
    FijaUrlWSParametros();
    gSoapClienteAux = std::make_unique<platform::soap::SoapClient>();
    if (!gSoapClienteAux->mssoapinit(gUrlWSParametros)) return false;
    const auto result = gSoapClienteAux->call(
        QStringLiteral("GuardarCertificadosUso"),
        {QVariant(Rut), QVariant(NumFact), QVariant(static_cast<int>(Anio)), QVariant(RutContrib),
         QVariant(static_cast<int>(DDJJ)), QVariant(TipoDj), QVariant(Fecha), QVariant(NombrePC)});
    if (!result) return false;
    bool value = false;
    return parameters::leerBooleano(result->text(), &value) && value;
}
