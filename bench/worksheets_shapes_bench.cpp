// The shapes of the monthly, certificate and several-grid worksheets: a monthly worksheet opened
// (its row read, the layout of its mode) and saved (its row replaced in one transaction) within
// 50 ms; a certificate switch (the pick, the screen cleared, the chosen certificate loaded) within
// 30 ms; a window of six grids of 50 rows each opened within 200 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "BenchRoot.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets_shapes_bench {

using namespace worksheets;
using namespace platform::forms;

// A taxpayer's F22 database in a temporary root with the rows this benchmark reads.
void filas() {
    // The keys and the TVALOR 'H' must match what HojaMes::cargar() asks for through kFila, or the
    // monthly sheet opens without a row. Just three months are given amounts.
    gConexionF22.execute(
        QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, TVALOR, DETALLE, MES00, MES05, "
                       "MES11) VALUES ('AFP015', '001', 'H', 1, 1000, 2000, 3000)"));
    // The certificate number is padded with zeros to six digits, as cargarCertificado() builds it:
    // c = 7 is stored as 000007 with 700 in MES00 and 8400 in MES11.
    for (int c = 1; c <= 12; ++c)
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, DETALLE, MES00, "
                                            "MES11) VALUES ('CERTIF', '001', ?, 1, ?, ?)"),
                             {QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')), c * 100, c * 1200});
    // Keys 70 to 75 hold 50 rows each, one key per grid; both six-grid sheets compute the key as
    // 70 plus the grid index.
    for (int k = 0; k < 6; ++k)
        for (int i = 1; i <= 50; ++i)
            gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) "
                                                "VALUES (?, ?, ?, '123456785', ?)"),
                                 {QString::number(70 + k), ConjuntoFilas::textoNumItem(i),
                                  QStringLiteral("Empresa %1").arg(i), i * 1000});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

const DeclaracionHoja kHojaMes{
    .nombre = "Dbx040",
    .caption = "Detalle de Cotizaciones",
    .lugar = {0, 0, 6600, 6000},
    .encabezado = Encabezado::SetLine,
    .botones = {{"Ok", "Aceptar", {3840, 5040, 1215, 375}, RolBoton::AceptarGuarda}},
};
const DeclaracionModoMes kModo{"Detalle >>>", "Detalle <<<", "No.", "No."};
const DeclaracionFilaMes kFila{.tvalor = "H", .cerosEnTotalizado = true};

// The names given here are the ones HojaMes uses to reach the boxes through its CajasDeMes
// members, so a rename has to be made in both places.
const DeclaracionCajas kCajasMes = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {1200, 720, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    agregarCajasMes(d, "Act", {3000, 720, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    return d;
}();

// A monthly sheet with two amounts per month: Hist is read from and written to the row, while Act
// is filled from Hist on loading and is left out of the save. The constructor registers boxes and
// totals with modo, which cargar() then uses to lay out the window.
class HojaMes : public Hoja {
public:
    HojaMes() : Hoja(kHojaMes, &kCajasMes, nullptr) {
        cmdDetalle = poner<CommandButton>("cmdDetalle", {4800, 720, 1500, 375});
        modo = std::make_unique<ModoMes>(kModo, *this, *cmdDetalle);
        // Hist and Act are already usable here, because member initializers run after the Hoja
        // base is built and before this body.
        for (int i = 0; i < 12; ++i) {
            modo->agregarMes(i, Hist.at(i));
            modo->agregarMes(i, Act.at(i));
        }
        TotHist = poner<Label>("TotHist", {1200, 4440, 1500, 255});
        TotAct = poner<Label>("TotAct", {3000, 4440, 1500, 255});
        modo->agregarDebajo(TotHist);
        modo->agregarDebajo(TotAct);
    }
    CajasDeMes Hist{*this, "Hist"}, Act{*this, "Act"};
    Label *TotHist = nullptr, *TotAct = nullptr;
    CommandButton* cmdDetalle = nullptr;
    std::unique_ptr<ModoMes> modo;
    void Calc() override {
        totalDeMeses(*TotAct, [this](int i) { return Act.valor(i); });
        totalDeMeses(*TotHist, [this](int i) { return Hist.valor(i); });
    }

protected:
    void cargar() override {
        const auto f = leerFilaMes(conexionF22(), kFila, {QStringLiteral("AFP015"), QStringLiteral("001")});
        // The layout is set before the early return, so a sheet with no stored row still gets one,
        // the Totalizado layout.
        modo->disponer(f ? f->modo : ModoEntrada::Totalizado);
        if (!f) return;
        // A month whose amount is zero is skipped, leaving both of its boxes as they were instead
        // of showing a formatted zero.
        for (int i = 0; i < 12; ++i)
            if (f->meses[0][size_t(i)]) {
                Hist(i).setText(
                    platform::basic::Format(f->meses[0][size_t(i)], platform::basic::kAmountPattern));
                // Comes after the Hist text is set, since that box is an input to the Act amount.
                ActualizarMontoCaja(Act(i), Hist(i), i);
            }
    }
    // Rebuilds the row from the text of the twelve Hist boxes and writes it under the same two key
    // values that cargar() reads. The result of the write is passed back as the outcome of the
    // save.
    bool grabar() override {
        FilaMes f;
        std::array<double, 12> m{};
        for (int i = 0; i < 12; ++i) m[size_t(i)] = ValorMonto(Hist(i).Text());
        f.meses = {m};
        return escribirFilaMes(conexionF22(), kFila, {QStringLiteral("AFP015"), QStringLiteral("001")}, f);
    }
};

void BM_AbrirYGuardarHojaMensual(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(
        state,
        [] {
            HojaMes h;
            h.Show();
            // The result is kept so that the sheet can be unloaded before returning, even after a
            // failed save.
            const bool guardada = h.guardar();
            h.Unload();
            return guardada;
        },
        "save failed");
}
BENCHMARK(BM_AbrirYGuardarHojaMensual)->Unit(benchmark::kMillisecond);

const DeclaracionHoja kHojaCert{
    .nombre = "Dbx030", .caption = "Sueldos, Pensiones, etc.", .lugar = {0, 0, 6000, 5400}};
const DeclaracionCertificado kCert{};
// Three key columns, so callers pass three values in this order: type, payer item and certificate
// number.
const DeclaracionFilaMes kFilaCert{.claves = {"TIVALMES", "NUMITEM", "NUMCERTI"}};

const DeclaracionCajas kCajasCert = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "RImpon", {1200, 1080, 1500, 285}, 300,
                    {.tipo = TipoCaja::MontoLibre, .marcaCambio = MarcaCambio::Texto});
    return d;
}();

// Hoja has to stay the first base: bases are built in declaration order, and MarcoCertificado
// receives this window in its constructor.
class HojaCert : public Hoja, public MarcoCertificado {
public:
    HojaCert() : Hoja(kHojaCert, &kCajasCert, nullptr), MarcoCertificado(kCert, *this) {
        // Part of the key used by cargarCertificado(); it matches the NUMITEM of the stored
        // certificate rows.
        pagador = QStringLiteral("001");
        nombrePagador = QStringLiteral("Empresa");
    }
    CajasDeMes RImpon{*this, "RImpon"};
    // Reports success without writing anything, so the switch benchmark carries no cost of saving
    // a certificate here.
    bool guardarCertificado() override { return true; }
    // Six zeros are put before the number and the last six characters kept: 7 becomes 0000007,
    // then 000007, and 12 becomes 000012. When no row is found the boxes are not touched, so
    // limpiarPantalla() has to run first or the previous certificate's amounts would remain.
    void cargarCertificado() override {
        const auto f =
            leerFilaMes(conexionF22(), kFilaCert,
                        {QStringLiteral("CERTIF"), pagador, QStringLiteral("000000%1").arg(numero).right(6)});
        if (f)
            for (int i = 0; i < 12; ++i)
                RImpon(i).setText(
                    platform::basic::Format(f->meses[0][size_t(i)], platform::basic::kAmountPattern));
    }
    void limpiarPantalla() override {
        for (int i = 0; i < 12; ++i) RImpon(i).setText(QString());
    }
};

void BM_CambioDeCertificado(benchmark::State& state) {
    int c = 0;
    benchsupport::enHojaAbierta<BaseF22, HojaCert>(state, [&c](HojaCert& h) {
        // Cycles through 2, 3, up to 12 and then 1, so two picks in a row are never the same
        // certificate and each one has a stored row.
        c = c % 12 + 1;
        h.elegirCertificado(QString::number(c));
        benchmark::DoNotOptimize(h.RImpon(0).Text());
    });
}
BENCHMARK(BM_CambioDeCertificado)->Unit(benchmark::kMillisecond);

const ConjuntoFilas kFilasSeis{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
const DeclaracionHoja kHojaSeis{.nombre = "Dbx281", .caption = "Seis grillas", .lugar = {0, 0, 7200, 5600}};
const DeclaracionGrilla kGrillaSeis = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre", "", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "", 1235, TipoColumna::Rut, "RUT"},
        {"Monto", "", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    g.filas = &kFilasSeis;
    g.grilla = {120, 600, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();
const DeclaracionGrillas kSeis{{"1", "2", "3", "4", "5", "6"}};

class HojaSeis : public HojaGrillas {
public:
    HojaSeis() : HojaGrillas(kHojaSeis, kGrillaSeis, kSeis) {}
    // Grid indexes 0 to 5 map to keys 70 to 75.
    QVariantList valoresClaveDe(int i) const override { return {QString::number(70 + i)}; }
};

void BM_AbrirSeisGrillas50(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(
        state,
        [] {
            HojaSeis h;
            h.Show();
            // Looks at the last grid alone and counts its stored rows, hence 50 here and not the
            // 51 of an entry row.
            const bool cargadas = h.filasDe(5) == 50;
            h.Unload();
            return cargadas;
        },
        "rows not loaded");
}
BENCHMARK(BM_AbrirSeisGrillas50)->Unit(benchmark::kMillisecond);

// The same six grids shown together, each with its own editor and buttons.
const DeclaracionHoja kHojaSeisVisibles{
    .nombre = "Dbx281", .caption = "Seis grillas", .lugar = {0, 0, 12900, 6400}};
// Copies kGrillaSeis, so it must stay below it: objects in one source file are initialized in
// order of definition. The copies share its columns and row set; just the positions differ.
const std::vector<DeclaracionGrilla> kGrillasSeisVisibles = [] {
    std::vector<DeclaracionGrilla> v;
    for (int i = 0; i < 6; ++i) {
        DeclaracionGrilla g = kGrillaSeis;
        // Three grids per line, two lines. Grid 4 gets left 120 + 1 * 4200 = 4320 and top 120 + 1
        // * 2640 = 2760, with its editor at 2760 + 2130 = 4890.
        const int left = 120 + (i % 3) * 4200, top = 120 + (i / 3) * 2640;
        g.grilla = {left, top, 4000, 1800};
        g.editor = {left, top + 2130, 2000, 285};
        v.push_back(g);
    }
    return v;
}();

class HojaSeisVisibles : public HojaGrillasVisibles {
public:
    HojaSeisVisibles() : HojaGrillasVisibles(kHojaSeisVisibles) {
        // Each grid receives its key value as it is added, in place of an override such as
        // valoresClaveDe(), and all are in place before Show() is called.
        for (int i = 0; i < 6; ++i) agregarGrilla(kGrillasSeisVisibles[size_t(i)], {QString::number(70 + i)});
    }
};

void BM_AbrirSeisGrillasVisibles50(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(
        state,
        [] {
            HojaSeisVisibles h;
            h.Show();
            // The entry row follows the 50 stored ones, so 51 shows that the last grid was filled.
            const bool cargadas = h.grilla(5).filaEntrada() == 51;
            h.Unload();
            return cargadas;
        },
        "rows not loaded");
}
BENCHMARK(BM_AbrirSeisGrillasVisibles50)->Unit(benchmark::kMillisecond);

}  // namespace worksheets_shapes_bench
