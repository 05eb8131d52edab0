// The filing dialog's chain of nineteen rules: the first that fails shows its own messages, then the
// stop text of its row, and no later rule runs.
#include "FilingFixture.h"

using filingtest::FilingTest;

namespace {

const QString kBase =
    QStringLiteral("No es posible generar el archivo. corrija el error y genere nuevamente.");

TEST_F(FilingTest, ChainStopsAtTheFirstFailingRule) {
    struct Case {
        int paso;  // 1-based; 0: every rule passes
        std::vector<std::pair<double, double>> codigos;
        QString mensaje;  // the rule's own message (its first, when it shows more)
        QString detencion;
    };
    const double kTope = 7700000001.0;
    const Case casos[] = {
        {1, {{133, 10}}, "Si el cód. 133 distinto de cero", kBase},
        {2, {{825, 5}}, "El valor para  Cod. 824 debe ser mayor que cero si [825] > 0.", kBase},
        {3, {{76, 1}}, "Código 76 Rebajas al Impuesto", kBase + "(val_D7)"},
        {4, {{1774, 1}}, "Su Renta Imponible es menor a 30 UTA", kBase + "(val_D121)"},
        {5, {{1823, 1}}, "Debe seleccionar el código 616", kBase + "(val_D145)"},
        {6, {{824, 10}, {825, 5}}, "Si línea 39 Impuesto Específico Actividad Minera", kBase},
        {7, {{895, 1}}, "Si Línea 36 Crédito por Educación (Código 895)", kBase},
        {8, {{162, 1}}, "Error de validación d.79.", kBase},
        {9, {{895, 1}, {157, 1}, {161, 30000000}}, "e.39 Los ingresos superan las 792 UF", kBase},
        {10, {{21, 1}, {87, 1}}, "Error en validacion E1.", kBase + "Val. E1"},
        {11, {{198, kTope}}, "Validación c.43.", kBase},
        {12, {{83, kTope}}, "Validación c.44.", kBase},
        {13, {{82, kTope}}, "Validación c.45.", kBase},
        {14, {{740, kTope}}, "Validación c.46.", kBase},
        {15, {{617, 1}}, "Validación c.49.", kBase},
        {16,
         {{705, 1}, {704, 10}},
         "Recuadro 3 Datos Artículo 57 Bis",
         "No es posible generar el archivo. corrija el error y genere nuevamente(Val. A11)."},
        {17, {{829, -1}}, "Si existe Remanente crédito IEAM", kBase},
        {18, {{1135, 1}}, "C.91 COD 1135", kBase},
        {0, {}, "", ""},
    };
    int cuantas = 0;
    const filing::ReglaEnvio* reglas = filing::reglasEnvio(&cuantas);
    ASSERT_EQ(cuantas, 19);
    EXPECT_STREQ(reglas[18].nombre, "val_Cod828a830");
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.paso);
        for (const Case& otro : casos)
            for (const auto& [cod, v] : otro.codigos) pon(cod, 0);
        pon(829, 0);
        pon(1135, 0);
        for (const auto& [cod, v] : c.codigos) pon(cod, v);
        // A later rule that would fail as well must not be reached: step 17 fails on code 829 < 0,
        // step 18 on code 1135 without code 1133.
        if (c.paso > 0 && c.paso < 17) pon(829, -1);
        if (c.paso == 17) pon(1135, 1);
        f.services.clearRecord();
        EXPECT_EQ(filing::ValidaCadenaEnvio(), c.paso == 0);
        const QStringList textos = f.services.messageTexts();
        if (c.paso == 0) {
            EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(textos.size(), 2) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos[0].contains(c.mensaje)) << textos[0].toStdString();
        EXPECT_EQ(textos[1], c.detencion);
        EXPECT_EQ(f.services.messages().back().icon(), platform::vbExclamation);
    }
}

}  // namespace
