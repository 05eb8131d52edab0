#pragma once
// The addresses of the maker's web services and the SOAP client objects kept for the whole run.
// The addresses are settings: Config.ini (CONFIG folder of the installation root), section
// WEBSERVICE, key PARAMETROS (parameters service) and key WS2019 (the 2019 service), each the full
// address of the service description, for example
// "http://host/webservice/wsparametros/service.asmx?wsdl". An empty or missing key means the service
// is not reachable: every call through it answers false.
#include <QString>
#include <memory>

#include "platform/soap/Soap.h"

// Address of the parameters service description; set by FijaUrlWSParametros.
extern QString gUrlWSParametros;
// Client of the parameters service; made anew by every fetch (WSLstParametro).
extern std::unique_ptr<platform::soap::SoapClient> gSoapParametros;
// Address of the 2019 service description; set by ConectaServicioWeb2019.
extern QString gUrlWS2019;
// Second client: ConectaServicioWeb2019 and WSUsoDJ put theirs here; the shell's version check
// releases it (reset()) before it calls ConectaServicioWeb2019.
extern std::unique_ptr<platform::soap::SoapClient> gSoapClienteAux;

// Reads the parameters service address into gUrlWSParametros.
void FijaUrlWSParametros();
// Reads the 2019 address into gUrlWS2019, makes a new client in gSoapClienteAux and initialises it
// with that description. True when the client is ready; false (gSoapClienteAux empty) when the
// address is empty or the description cannot be loaded or read.
bool ConectaServicioWeb2019();

namespace parameters {
// Config.ini [WEBSERVICE] key, NUL characters removed and blanks trimmed.
QString direccionServicio(const QString& key);

// Back to the run's start: no service client, no service address read.
void reiniciarServiciosParametros();
}  // namespace parameters
