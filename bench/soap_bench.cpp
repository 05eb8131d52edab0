// The parameters service client: one fetch against the loopback fake service (description read,
// request posted, answer of twelve values read). Goal: at most 200 ms.
#include <benchmark/benchmark.h>

// The fake service of the tests, compiled in: the benchmark program links only the program's library.
#include "../tests/support/FakeSoapServer.cpp"
#include "parameters/WSLstParametro.h"
#include "platform/soap/Soap.h"

namespace soapbench {

QByteArray answer() {
    QByteArray items = "<Items>";
    for (int mes = 1; mes <= 12; ++mes)
        items += "<Parametro><Tipo><Id>1</Id><Nombre>UF</Nombre></Tipo><Anio>2021</Anio><Mes>" +
                 QByteArray::number(mes) + "</Mes><Valor>" +
                 QByteArray::number(29000 + mes * 150.25, 'f', 2) + "</Valor></Parametro>\r\n";
    return items + "</Items>";
}

void BM_SoapFetch(benchmark::State& state) {
    testsupport::FakeSoapServer server;
    server.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "TipoParam"});
    server.setResult("TraerLstTipoParam", answer());
    if (!server.listen()) {
        state.SkipWithError("no loopback port");
        return;
    }
    for (auto _ : state) {
        platform::soap::SoapClient client;
        std::vector<parameters::ValorServicio> valores;
        const bool ok = client.mssoapinit(server.wsdlUrl()) && [&] {
            const auto r = client.call("TraerLstTipoParam", {1, 2014, 12, 2021, QStringLiteral("ALL")});
            return r && parameters::leerValoresServicio(*r, valores);
        }() && valores.size() == 12;
        if (!ok) {
            state.SkipWithError(client.lastError().toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(valores.data());
    }
}
BENCHMARK(BM_SoapFetch)->Unit(benchmark::kMillisecond);

}  // namespace soapbench
