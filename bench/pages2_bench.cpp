// Pages 4 and 6 and the identification page on a taxpayer's database and an administration database:
// opening page 6 (its redraw and change cascade) and page 4, loading the identification page, and a
// typed box of page 4 stored (as it is typed, and with the whole leave) followed by the recalculation
// call.
// Goals: opening a page 100 ms, the identification page loaded 100 ms, a box stored as it is
// typed 1 ms, with the whole leave 20 ms, the recalculation call alone 20 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "admin/AdminDatabase.h"
#include "admin/Contribuyente.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_9.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace pages2_bench {

// An opened taxpayer taxed as a person, known to the administration database, with a regime.
struct Contribuyente {
    QTemporaryDir dir;
    bool ok = false;
    Contribuyente() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        qputenv("QNF22_ROOT", dir.path().toLocal8Bit());
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gCarpetaContribuyente = dir.path() + QStringLiteral("/RUTS/12345678/");
        gRutCarpeta = QStringLiteral("12345678");
        gRutContribuyente = QStringLiteral("12.345.678-5");
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        QDir().mkpath(gCarpetaContribuyente + QStringLiteral("FORM2222"));
        QDir().mkpath(dir.path() + QStringLiteral("/PAR"));
        ok = store::createBlankF22Database(store::rutaBaseF22(), nullptr) && ActualizarEstructuraF22() &&
             SembrarDetalleCod() &&
             admin::createAdminDatabase(dir.path() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"),
                                        QStringLiteral("admin"), QStringLiteral("admin"), nullptr);
        if (!ok) return;
        ::Contribuyente c;
        c.NC_RUT = QStringLiteral("12345678-5");
        c.NC_ESTADO = 1;
        c.NC_NOMCORTO = QStringLiteral("BENCH");
        c.NC_NOMBRE = QStringLiteral("Juan");
        c.NC_RUTCONT = QStringLiteral("1234567-8");
        ok = c.Guardar();
        c.ID_TIPOCONTRIB = 1;
        c.ID_TIPOREGIM = 1;
        ok = ok && c.GuardarTipoContri(2022) && c.GuardarRegimen(2022);
        gIdContribuyente = c.ID_CONTRIB;
    }
    ~Contribuyente() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        gPaginaF22Actual.clear();
        gIdContribuyente = 0;
        qunsetenv("QNF22_ROOT");
    }
};

template <class Pagina>
void AbrirPagina(benchmark::State& state, const char* nombre, int caja) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    gPaginaF22Actual = QString::fromLatin1(nombre);
    {
        Pagina p;
        p.Load();
        for (const pages::Casilla& k : p.casillas()) GuardarCodigo(k.codigo, 1, 1000 + k.indice);
        p.Unload();
    }
    for (auto _ : state) {
        Pagina p;
        p.Show();
        p.repaint();
        benchmark::DoNotOptimize(p.linea(caja).Text());
        p.Unload();
    }
}

void AbrirPagina6(benchmark::State& state) { AbrirPagina<Form22_5_2018>(state, "Form22_5", 29); }
BENCHMARK(AbrirPagina6)->Unit(benchmark::kMillisecond);

void AbrirPagina4(benchmark::State& state) { AbrirPagina<Form22_4_2021>(state, "Form22_4", 30); }
BENCHMARK(AbrirPagina4)->Unit(benchmark::kMillisecond);

void CargarIdentificacion(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    Form22_9 p;
    p.Load();
    for (auto _ : state) {
        p.TvForm22_9_V2();
        benchmark::DoNotOptimize(p.caja("NC_RUTCONT").Text());
    }
}
BENCHMARK(CargarIdentificacion)->Unit(benchmark::kMillisecond);

void GuardarCajaPagina4(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    int v = 0;
    for (auto _ : state) {
        // Typing in line 62's base stores 908 and 909 at once.
        p.linea(30).setText(QString::number(++v));
        benchmark::DoNotOptimize(pages::recalcular(false, false));
    }
}
BENCHMARK(GuardarCajaPagina4)->Unit(benchmark::kMicrosecond);

void GuardarPagina4(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    int v = 0;
    for (auto _ : state) {
        p.linea(16).setText(QString::number(++v));
        p.GrForm22_4();
    }
}
BENCHMARK(GuardarPagina4)->Unit(benchmark::kMicrosecond);

void SoloRecalcular(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(pages::recalcular(false, false));
}
BENCHMARK(SoloRecalcular)->Unit(benchmark::kMicrosecond);

// The whole leave of a box: save, line procedures, validations and redraw.
void DejarCajaPagina4(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    int v = 0;
    for (auto _ : state) {
        p.linea(16).setText(QString::number(++v));
        p.linea_LostFocus(16);
        benchmark::DoNotOptimize(pages::recalcular(false, false));
    }
}
BENCHMARK(DejarCajaPagina4)->Unit(benchmark::kMillisecond);

}  // namespace pages2_bench
