#include "parameters/WSParametros.h"

#include "store/ActParam.h"
#include "platform/ini/Ini.h"

QString gUrlWSParametros;
std::unique_ptr<platform::soap::SoapClient> gSoapParametros;
QString gUrlWS2019;
std::unique_ptr<platform::soap::SoapClient> gSoapClienteAux;

namespace parameters {

QString direccionServicio(const QString& key) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("WEBSERVICE"), key, QString(), 1024,
                                                  store::configIniPath())
        .remove(QChar(u'\0'))
        .trimmed();
}

}  // namespace parameters

void FijaUrlWSParametros() { gUrlWSParametros = parameters::direccionServicio(QStringLiteral("PARAMETROS")); }

bool ConectaServicioWeb2019() {
    gUrlWS2019 = parameters::direccionServicio(QStringLiteral("WS2019"));
    gSoapClienteAux = std::make_unique<platform::soap::SoapClient>();
    // The version check relies only on the answer: a description that cannot be loaded leaves no
    // client behind and answers false, so the shell shows that the service is not active.
    if (!gSoapClienteAux->mssoapinit(gUrlWS2019)) gSoapClienteAux.reset();
    return gSoapClienteAux != nullptr;
}

void parameters::reiniciarServiciosParametros() {
    gSoapParametros.reset();
    gSoapClienteAux.reset();
    gUrlWSParametros.clear();
    gUrlWS2019.clear();
}
