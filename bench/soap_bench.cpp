// The parameters service client: one fetch against the loopback fake service (description read,
// request posted, answer of twelve values read). Goal: at most 200 ms.
// Reading a normal answer of 500 values: at most 5 ms. Refusing an answer nested 100,000 levels deep
// (read alone, and through a whole call): at most 50 ms.
#include <benchmark/benchmark.h>

// The fake service of the tests, compiled in: the benchmark program links only the program's library.
#include "../tests/support/FakeSoapServer.cpp"
#include "parameters/WSLstParametro.h"
#include "platform/soap/Soap.h"

namespace soapbench {

// Builds one item per month of 2021, with values from 29150.25 in month 1 (29000 + 150.25) to
// 30803.00 in month 12. It returns the bare result without an envelope, because it is handed to
// the fake server through setResult.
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
    // The client is created anew in each iteration, so the time covers reading the description as
    // well as the call; the server is set up once, outside the measurement.
    for (auto _ : state) {
        platform::soap::SoapClient client;
        std::vector<parameters::ValorServicio> valores;
        // The && chain fixes the order: the call is made only after mssoapinit succeeds, and the
        // size is checked only after the lambda has filled the vector.
        const bool ok = client.mssoapinit(server.wsdlUrl()) && [&] {
            // The arguments follow the order of the names given to addOperation: from month 1 of
            // 2014 to month 12 of 2021, then the type.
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

// Item i falls in year 2014 + i / 12 and month i % 12 + 1, so the last one, i = 499, is month 8 of
// 2055 with value 29623.75. Even items are UF and odd ones IPC.
QByteArray answer500() {
    QByteArray items = "<Items>";
    for (int i = 0; i < 500; ++i)
        items += "<Parametro><Tipo><Id>1</Id><Nombre>" + QByteArray(i % 2 ? "IPC" : "UF") +
                 "</Nombre></Tipo><Anio>" + QByteArray::number(2014 + i / 12) + "</Anio><Mes>" +
                 QByteArray::number(i % 12 + 1) + "</Mes><Valor>" +
                 QByteArray::number(29000 + i * 1.25, 'f', 2) + "</Valor></Parametro>\r\n";
    // No server takes part in the parse benchmark, so the envelope and both wrapper elements are
    // added here; their names must match the child() path in BM_SoapParse500.
    return testsupport::FakeSoapServer::envelope(
        "<TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\"><TraerLstTipoParamResult>" + items +
        "</Items></TraerLstTipoParamResult></TraerLstTipoParamResponse>");
}

void BM_SoapParse500(benchmark::State& state) {
    const QByteArray bytes = answer500();
    for (auto _ : state) {
        const auto root = platform::soap::parseXml(bytes);
        std::vector<parameters::ValorServicio> valores;
        const platform::soap::Node* result =
            root
                ? root->child(u"Body")->child(u"TraerLstTipoParamResponse")->child(u"TraerLstTipoParamResult")
                : nullptr;
        // A failed parse leaves result null, and the short-circuit then keeps it from being
        // dereferenced.
        if (!result || !parameters::leerValoresServicio(*result, valores) || valores.size() != 500) {
            state.SkipWithError("answer not read");
            return;
        }
        benchmark::DoNotOptimize(valores.data());
    }
}
BENCHMARK(BM_SoapParse500)->Unit(benchmark::kMillisecond);

// The deep nesting sits inside Valor, where the normal answers carry a plain number. Both refusal
// benchmarks use this same content.
QByteArray deepResult() {
    return "<Items><P><Valor>" + testsupport::FakeSoapServer::nested(100000, "1.5") + "</Valor></P></Items>";
}

void BM_SoapRefuseDeep(benchmark::State& state) {
    const QByteArray bytes = testsupport::FakeSoapServer::envelope(deepResult());
    for (auto _ : state) {
        const auto root = platform::soap::parseXml(bytes);
        // Here a parsed tree is the failure: the iteration counts only when parseXml yields
        // nothing.
        if (root) {
            state.SkipWithError("a 100,000-level answer was read");
            return;
        }
    }
}
BENCHMARK(BM_SoapRefuseDeep)->Unit(benchmark::kMillisecond);

void BM_SoapCallRefuseDeep(benchmark::State& state) {
    testsupport::FakeSoapServer server;
    server.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "TipoParam"});
    server.setResult("TraerLstTipoParam", deepResult());
    if (!server.listen()) {
        state.SkipWithError("no loopback port");
        return;
    }
    // Unlike in BM_SoapFetch, one client is initialised before the loop and reused, so only the
    // call and its refusal are timed.
    platform::soap::SoapClient client;
    if (!client.mssoapinit(server.wsdlUrl())) {
        state.SkipWithError(client.lastError().toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        if (client.call("TraerLstTipoParam", {1, 2014, 12, 2021, QStringLiteral("ALL")})) {
            state.SkipWithError("a 100,000-level answer was read");
            return;
        }
    }
}
BENCHMARK(BM_SoapCallRefuseDeep)->Unit(benchmark::kMillisecond);

}  // namespace soapbench
