// The fee-income line with 200 stored fee items (EDA11) and 200 partnerships: the fees worksheet
// opened within 150 ms and its whole computation within 2 ms; the partnerships worksheet opened
// within 150 ms and saved within 100 ms; a deduction box of the line and a month of the actual
// expenses left (their entry rules) and the contributions assistant's computation each within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "platform/forms/Control.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx019.h"
#include "worksheets/professional_fees/Dbx021.h"
#include "worksheets/professional_fees/Dbx284.h"

namespace professional_fees_line_bench {

using namespace worksheets;

void filas() {
    SembrarDetalleCod();
    QString cols = QStringLiteral("TIPOITEM, NUMITEM, VARIANTE, TVALOR");
    QString marcas = QStringLiteral("?, ?, ?, ?");
    for (int m = 1; m <= 12; ++m) {
        cols += QStringLiteral(", RENTA%1, IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", ?, ?");
    }
    const QString sql = QStringLiteral("INSERT INTO EDA11 (%1) VALUES (%2)").arg(cols, marcas);
    for (int i = 1; i <= 200; ++i) {
        // Both variants, historic and readjusted rows.
        QVariantList p{QStringLiteral("EMP5"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                       QString::number(i % 2 + 1), QString::fromLatin1(i % 3 ? "H" : "A")};
        for (int m = 1; m <= 12; ++m) p << 100000 + i << 10000 + i;
        gConexionF22.execute(sql, p);
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA06 (IDU, NUMITEM, NOMBRELA, RUT, MonParti, PorParti, "
                           "MonFinal, MONCREDI, PORCREDI) VALUES ('06', ?, ?, '111111111', ?, 25, ?, "
                           "10000, 2500)"),
            {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Sociedad %1").arg(i),
             4000 + i, 1000 + i});
    }
    GuardarCodigo(461, 1, 12000000);
    GuardarCodigo(545, 1, 3000000);
    GuardarCodigo(492, 1, 1500000);
}

class BaseF22 : public benchsupport::BaseConFilas<filas> {
public:
    BaseF22() {
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = m < 6 ? 1.05 : 1.0;
        gUfMensual[11] = 30000;
        gTopeQuinceUta = 9000000;
    }
};

void BM_AbrirDbx017_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx017>(s); }
void BM_Calc017_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx017>(s); }
void BM_AbrirDbx021_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx021>(s); }
void BM_GuardarDbx021_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx021>(s); }
void BM_CalcDbx284(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx284>(s); }

// A box left as the user leaves it, after typing `texto`: its entry rule with what it stores and
// recomputes.
template <class W>
void salirDe(benchmark::State& state, platform::forms::TextBox* (*caja)(W&), const char* texto) {
    benchsupport::enHojaAbierta<BaseF22, W>(state, [&](W& h) {
        caja(h)->setText(QString::fromLatin1(texto));
        platform::forms::raiseEvent(caja(h)->LostFocus);
    });
}

// The zone-allowance box of the line (code 850): stored, then the line recomputed over 200 items.
void BM_SalidaDeduccionDbx017(benchmark::State& s) {
    salirDe<Dbx017>(s, [](Dbx017& h) { return h.Text1[1]; }, "5000");
}
// December's historic amount of the actual expenses: readjusted and totalled.
void BM_SalidaMesDbx019(benchmark::State& s) {
    salirDe<Dbx019>(s, [](Dbx019& h) { return h.Hist[11]; }, "1234567");
}

BENCHMARK(BM_AbrirDbx017_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calc017_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirDbx021_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx021_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalidaDeduccionDbx017)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SalidaMesDbx019)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx284)->Unit(benchmark::kMicrosecond);

}  // namespace professional_fees_line_bench
