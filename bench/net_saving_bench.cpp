// The investment-account certificates with 200 stored rows in each period: opened within 150 ms and
// saved within 100 ms; one computation of the netting within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/net_saving/Dbx133.h"

namespace net_saving_bench {

using namespace worksheets;

// Fills two tables with 200 matching certificates each and times a worksheet over them, once as it
// stands and once with its period set to 2016. The filler becomes part of BaseF22, and each
// benchmark passes that base and a window class to a shared template that opens, saves or
// computes.
void filas() {
    SembrarDetalleCod();
    for (int i = 1; i <= 200; ++i) {
        // One item text for both inserts, so row i carries the same number, institution and main
        // amount in each table.
        const QString item = ConjuntoFilas::textoNumItem(i);
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, NUMITEM, NUMCERTI, INSTITUC, "
                                            "NETDEPO, NETGIRO, LINEA) VALUES ('CAHO', ?, ?, ?, ?, 0, '24')"),
                             {item, QString::number(i), QStringLiteral("Banco %1").arg(i), i * 1000});
        // Row 3 stores A_Pos 3000, R_Pos 10 and O_Neg 5, with the other amounts 0, so positive and
        // negative columns are both in use.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA63 (NumItem, NumCert, Instituc, A_Pos, A_Neg, "
                           "R_Pos, R_Neg, O_Pos, O_Neg) VALUES (?, ?, ?, ?, 0, 10, 0, 0, 5)"),
            {item, i, QStringLiteral("Banco %1").arg(i), i * 1000});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// The shared templates are given a type and no constructor arguments, so the period has to be
// fixed in a class of its own.
class Dbx133Periodo2016 : public Dbx133 {
public:
    Dbx133Periodo2016() : Dbx133(nullptr, {{QStringLiteral("Periodo"), 2016}}) {}
};

void BM_AbrirDbx133_2014_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx133>(s); }
void BM_GuardarDbx133_2014_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx133>(s); }
void BM_CalcularDbx133_2014_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx133>(s); }
void BM_AbrirDbx133_2016_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx133Periodo2016>(s); }
void BM_GuardarDbx133_2016_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx133Periodo2016>(s); }

BENCHMARK(BM_AbrirDbx133_2014_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx133_2014_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcularDbx133_2014_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirDbx133_2016_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx133_2016_200)->Unit(benchmark::kMillisecond);

}  // namespace net_saving_bench
