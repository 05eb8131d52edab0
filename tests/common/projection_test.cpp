#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "common/BtnZK.h"
#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Proyec.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "store/GlobalF22.h"
#include "support/DialogoFijo.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace projection_test {

using namespace platform::forms;
namespace basic = platform::basic;

class HojaProyeccion : public Form {
public:
    ControlArray<TextBox> Hist{QStringLiteral("Hist")};
    ControlArray<TextBox> Act{QStringLiteral("Act")};
    ControlArray<TextBox> UF{QStringLiteral("UF")};
    Label* TotHist = nullptr;
    Label* TotAct = nullptr;
    int n;

    explicit HojaProyeccion(int boxes = 12) : n(boxes) {
        Move(0, 0, 6000, 300 * (n + 3));
        for (int i = 0; i < n; ++i) {
            Hist.add(i, new TextBox(this))->Move(300, 150 + 300 * i, 1500, 285);
            Act.add(i, new TextBox(this))->Move(1900, 150 + 300 * i, 1500, 285);
            UF.add(i, new TextBox(this))->Move(3500, 150 + 300 * i, 1500, 285);
        }
        TotHist = new Label(this);
        TotAct = new Label(this);
    }
    HojaMensual hoja() { return HojaMensual(Hist, Act, *TotHist, *TotAct, &UF); }
    QStringList hist() const {
        QStringList out;
        for (int i = 0; i < n; ++i) out << Hist(i).Text();
        return out;
    }
    QStringList act() const {
        QStringList out;
        for (int i = 0; i < n; ++i) out << Act(i).Text();
        return out;
    }
    bool proyectado(int i) const { return Hist(i).FontBold() && Act(i).FontBold(); }
};

// The year's parameters: factor of month m 1 + (11 - m) / 100 (1 from December on), IPC of entry k
// 100 + 2k.
void cargarParametros() {
    for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = m >= 11 ? 1.0 : 1.0 + (11 - m) / 100.0;
    for (int k = 0; k <= 13; ++k) store::variacionIpcMensual(k) = 100 + 2 * k;
}

QString readjusted(double hist, int mes) {
    return basic::Format(Redondear(std::fabs(hist) * store::factorActualizacion(mes), 0),
                         basic::kAmountPattern) +
           " ";
}

class Projection : public ::testing::Test {
protected:
    void SetUp() override { cargarParametros(); }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

using Procedimiento = void (*)(const HojaMensual&, int);

TEST_F(Projection, NothingToProjectLeavesTheBoxes) {
    const Procedimiento todos[] = {ProyectarRepitiendo,      ProyectarPromedio,
                                   ProyectarVariacionIpc,    ProyectarRepitiendoDecimal,
                                   ProyectarPromedioDecimal, ProyectarVariacionIpcDecimal};
    for (Procedimiento p : todos) {
        // No amount at all; all twelve months; data only in December.
        HojaProyeccion vacia, llena, diciembre;
        vacia.Hist(3).setText("0");
        for (int i = 0; i < 12; ++i) llena.Hist(i).setText("5");
        diciembre.Hist(11).setText("7");
        for (HojaProyeccion* f : {&vacia, &llena, &diciembre}) {
            const QStringList h = f->hist(), a = f->act();
            p(f->hoja(), 12);
            EXPECT_EQ(f->hist(), h);
            EXPECT_EQ(f->act(), a);
            for (int i = 0; i < 12; ++i) EXPECT_FALSE(f->proyectado(i));
        }
    }
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(Projection, DataOnlyInJanuary) {
    struct Case {
        Procedimiento p;
        const char* nombre;
    } cases[] = {
        {ProyectarRepitiendo, "repeat"}, {ProyectarPromedio, "average"}, {ProyectarVariacionIpc, "ipc"}};
    for (const Case& c : cases) {
        HojaProyeccion f;
        f.Hist(0).setText("1.000");
        f.Act(0).setText(readjusted(1000, 0));
        c.p(f.hoja(), 12);
        EXPECT_FALSE(f.proyectado(0)) << c.nombre;
        EXPECT_EQ(f.Hist(0).Text(), "1.000");
        for (int j = 1; j < 12; ++j) {
            double v = 1000;
            if (c.p == ProyectarVariacionIpc) v = 1000 * Redondear((100.0 + 2 * (j + 1)) / 102.0, 3);
            const QString h = basic::Format(v, basic::kAmountPattern);
            EXPECT_EQ(f.Hist(j).Text(), h) << c.nombre << " month " << j;
            EXPECT_EQ(f.Act(j).Text(), readjusted(ValorMonto(h), j)) << c.nombre << " month " << j;
            EXPECT_TRUE(f.proyectado(j));
            EXPECT_EQ(f.Hist(j).ForeColor(), 0x8000);
            EXPECT_EQ(f.Act(j).FontName(), "Arial");
        }
    }
    // The IPC ratio is not compounded: March is 1000 x round(106 / 102, 3) = 1.039.
    HojaProyeccion f;
    f.Hist(0).setText("1.000");
    ProyectarVariacionIpc(f.hoja(), 12);
    EXPECT_EQ(f.Hist(2).Text(), "1.039");
}

TEST_F(Projection, AverageSkipsMonthsWithoutDataAndCountsActOnlyMonths) {
    HojaProyeccion f;
    f.Hist(0).setText("1.000");
    f.Hist(2).setText("2.000");
    ProyectarPromedio(f.hoja(), 12);
    EXPECT_EQ(f.Hist(1).Text(), "") << "February stays empty";
    EXPECT_FALSE(f.proyectado(1));
    for (int j = 3; j < 12; ++j) EXPECT_EQ(f.Hist(j).Text(), "1.500");

    // A month with data only in Act counts with a Hist amount of 0: (1000 + 0 + 2000) / 3.
    HojaProyeccion g;
    g.Hist(0).setText("1.000");
    g.Act(1).setText("50 ");
    g.Hist(2).setText("2.000");
    ProyectarPromedio(g.hoja(), 12);
    EXPECT_EQ(g.Hist(3).Text(), "1.000");
}

TEST_F(Projection, RoundingNegativesAndActOnlyLastMonth) {
    // An average of 1.234,5 is written as whole pesos and Act comes from the written text.
    HojaProyeccion f;
    f.Hist(0).setText("1.234");
    f.Hist(1).setText("1.235");
    ProyectarPromedio(f.hoja(), 12);
    EXPECT_EQ(f.Hist(2).Text(), "1.235");
    EXPECT_EQ(f.Act(2).Text(), readjusted(1235, 2));
    // A negative last value is repeated with its sign; Act shows the readjusted absolute value.
    HojaProyeccion g;
    g.Hist(5).setText("(500)");
    ProyectarRepitiendo(g.hoja(), 12);
    EXPECT_EQ(g.Hist(6).Text(), "(500)");
    EXPECT_EQ(g.Act(6).Text(), readjusted(500, 6));
    // The last month with data has it only in Act: repeating gives 0.
    HojaProyeccion h;
    h.Act(9).setText("10 ");
    ProyectarRepitiendo(h.hoja(), 12);
    EXPECT_EQ(h.Hist(10).Text(), "0");
    EXPECT_EQ(h.Act(10).Text(), "0 ");
}

TEST_F(Projection, ThirteenBoxes) {
    // Box 0 (December of the year before) alone gives nothing.
    HojaProyeccion sola(13);
    sola.Hist(0).setText("9.000");
    ProyectarRepitiendo(sola.hoja(), 13);
    EXPECT_EQ(sola.Hist(1).Text(), "");
    // Box 0 stays out of the average; box j is month j - 1.
    HojaProyeccion f(13);
    f.Hist(0).setText("9.000");
    f.Hist(1).setText("1.000");
    f.Hist(2).setText("2.000");
    ProyectarPromedio(f.hoja(), 13);
    for (int j = 3; j < 13; ++j) {
        EXPECT_EQ(f.Hist(j).Text(), "1.500") << j;
        EXPECT_EQ(f.Act(j).Text(), readjusted(1500, j - 1)) << j;
    }
    // IPC of box j: entry (j - 1) + 1 over the last box's.
    HojaProyeccion ipc(13);
    ipc.Hist(1).setText("1.000");
    ProyectarVariacionIpc(ipc.hoja(), 13);
    EXPECT_EQ(ipc.Hist(12).Text(), basic::Format(1000 * Redondear(124.0 / 102.0, 3), basic::kAmountPattern));
}

TEST_F(Projection, IpcNeedsTheParameters) {
    store::variacionIpcMensual(1) = 0;
    HojaProyeccion f;
    f.Hist(0).setText("1.000");
    svc.expectMessage(platform::vbOK, "Debe actualizar parámetros antes de proyectar");
    ProyectarVariacionIpc(f.hoja(), 12);
    EXPECT_EQ(svc.messages().at(0).style, platform::vbOKOnly);
    EXPECT_EQ(f.Hist(1).Text(), "");
    // Without the last month's IPC the two-decimal family, which makes no check, projects nothing.
    for (int k = 0; k <= 13; ++k) store::variacionIpcMensual(k) = 0;
    ProyectarVariacionIpcDecimal(f.hoja(), 12);
    EXPECT_EQ(f.Hist(1).Text(), "");
    EXPECT_FALSE(f.proyectado(1));
}

TEST_F(Projection, TwoDecimals) {
    HojaProyeccion f;
    f.Hist(0).setText("10.5");  // leading-number reading: "." is the decimal point
    f.UF(1).setText("2");
    f.UF(2).setText("0");
    ProyectarRepitiendoDecimal(f.hoja(), 12);
    EXPECT_EQ(f.Hist(1).Text(), "10,50");
    // Act is read back from the written "10,50" with its decimals (the leading-number reading alone
    // would stop at the comma and give 5,00).
    EXPECT_EQ(f.Act(1).Text(), "5,25");
    EXPECT_EQ(f.Act(2).Text(), "") << "a zero UF leaves Act empty";
    EXPECT_EQ(f.Act(3).Text(), "") << "an empty UF leaves Act empty";
    EXPECT_TRUE(f.proyectado(3));

    HojaProyeccion g;
    g.Hist(0).setText("1.5");
    g.Hist(1).setText("2.25");
    ProyectarPromedioDecimal(g.hoja(), 12);
    EXPECT_EQ(g.Hist(2).Text(), "1,88");  // 1.875 half away from zero

    // Amounts typed with the regional decimal comma read as typed: (1,5 + 2,25) / 2.
    HojaProyeccion h;
    h.Hist(0).setText("1,5");
    h.Hist(1).setText("2,25");
    h.UF(2).setText("0,5");
    ProyectarPromedioDecimal(h.hoja(), 12);
    EXPECT_EQ(h.Hist(2).Text(), "1,88");
    EXPECT_EQ(h.Act(2).Text(), "3,76");  // 1,88 / 0,5
}

// The `Proyectar` button: the dialog, then the projection or the clearing, the recalculation around.
TEST_F(Projection, DialogDrivesTheWorksheet) {
    HojaProyeccion f;
    testsupport::FormDriver d(f);
    f.Hist(0).setText("1.000");
    int recalculos = 0;
    int ultimaCaja = 4;
    auto recalcular = [&] {
        ++recalculos;
        TotalizarMeses(f.hoja(), true, 12);
    };

    // Cancel: nothing changes; the criterion last clicked stays.
    svc.expectModal<Proyec>([](Proyec& dlg) {
        EXPECT_EQ(gCriterioProyeccion, 1) << "C1 on opening";
        dlg.C3->click();
        EXPECT_EQ(gCriterioProyeccion, 3);
        dlg.Cancel_Click();
    });
    ProyectarHojaMensual(&f, f.hoja(), ultimaCaja, recalcular);
    EXPECT_EQ(gResultadoProyeccion, 2);
    EXPECT_EQ(gCriterioProyeccion, 3);
    EXPECT_EQ(ultimaCaja, -1);
    EXPECT_EQ(recalculos, 0);
    EXPECT_EQ(f.Hist(1).Text(), "");

    // Criterion 2, accepted: recalculation before and after.
    svc.expectModal<Proyec>([](Proyec& dlg) {
        EXPECT_EQ(gCriterioProyeccion, 1) << "a fresh dialog starts at C1 again";
        dlg.C2->click();
        dlg.Ok_Click();
    });
    ProyectarHojaMensual(&f, f.hoja(), ultimaCaja, recalcular);
    EXPECT_EQ(gResultadoProyeccion, 1);
    EXPECT_EQ(recalculos, 2);
    EXPECT_EQ(f.Hist(11).Text(), "1.000");
    EXPECT_EQ(f.TotHist->Caption(), "12.000 ");

    // Cambiar on March keeps its values; criterion 4 clears exactly the projected months.
    AlternarMarcaProyectado(f.hoja(), 2);
    svc.expectModal<Proyec>([](Proyec& dlg) {
        dlg.C4->click();
        dlg.Ok_Click();
    });
    ProyectarHojaMensual(&f, f.hoja(), ultimaCaja, recalcular);
    EXPECT_EQ(recalculos, 3) << "criterion 4 recalculates only afterwards";
    EXPECT_EQ(f.Hist(0).Text(), "1.000");
    EXPECT_EQ(f.Hist(2).Text(), "1.000");
    EXPECT_EQ(f.Act(2).Text(), readjusted(1000, 2));
    for (int j : {1, 3, 11}) {
        EXPECT_EQ(f.Hist(j).Text(), "") << j;
        EXPECT_EQ(f.Act(j).Text(), "") << j;
        EXPECT_FALSE(f.Hist(j).FontBold()) << j;
    }
    EXPECT_EQ(f.TotHist->Caption(), "2.000 ");
}

TEST_F(Projection, DialogLayoutButtonsAndPicture) {
    gResultadoProyeccion = 7;
    Proyec dlg;
    dlg.Load();
    EXPECT_EQ(dlg.Caption(), "Criterios de Proyección");
    EXPECT_EQ(dlg.ScaleWidth(), 4725);
    EXPECT_EQ(dlg.ScaleHeight(), 1950);
    EXPECT_EQ(dlg.Frame1->Caption(), "Criterio de Proyección");
    EXPECT_EQ(dlg.C1->Caption(), "Repetir último valor");
    EXPECT_EQ(dlg.C4->Caption(), "Limpiar Datos Proyectados");
    EXPECT_EQ(dlg.C3->Left(), 240);
    EXPECT_EQ(dlg.C3->Top(), 900);
    EXPECT_EQ(dlg.Ok->Caption(), "Aceptar");
    EXPECT_EQ(dlg.Cancel->Caption(), "Cancelar");
    EXPECT_EQ(dlg.Cancel->TipoBtn(), 1);
    EXPECT_TRUE(dlg.C1->Value());
    EXPECT_EQ(gCriterioProyeccion, 1);
    EXPECT_EQ(gResultadoProyeccion, 7) << "opening does not reset the result";
    // Centred on the screen.
    EXPECT_NEAR(dlg.Left(), (Screen::Width() - dlg.Width()) / 2, 15);

    testsupport::FormDriver d(dlg);
    d.click(*dlg.C4);
    EXPECT_EQ(gCriterioProyeccion, 4);
    const QString png = env.tempPath("proyec.png");
    ASSERT_TRUE(testsupport::grabToPng(dlg, png));
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 315);
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "not blank";

    // A fixed dialog of the frame, of its designed inside.
    EXPECT_EQ(testsupport::faltasDeDialogoFijo(dlg, QSize(4725, 1950)).join(u'\n').toStdString(), "");
    d.click(*dlg.Ok->Label1);
    EXPECT_EQ(gResultadoProyeccion, 1);
    EXPECT_FALSE(dlg.Loaded());
}

}  // namespace projection_test
