// The validation rules of the return: each on the edges of its test, with its message and box kind.
#include <gtest/gtest.h>

#include <vector>

#include "ResultFixture.h"
#include "engine/ReglasDeclaracion.h"

using resulttest::ResultTest;

namespace {

// One row of the table below. The rules take no arguments, so a row's inputs reach them through
// the stored codes and gRutCarpeta. codigos needs to name only the codes that matter to the row,
// because the loop sets the others to 0, and icono is read only when pasa is false, which is why
// passing rows leave it at 0.
struct Regla {
    const char* nombre;
    bool (*regla)();
    std::vector<std::pair<double, double>> codigos;
    bool pasa;
    int icono;  // of the box shown when it fails
    // The default lies below 50000000, so a row that names no RUT runs as a person. The two 109
    // rows name 49999999 and 50000000 to pin both sides of that border: the same amount fails for
    // the first and passes for the second.
    const char* rut = "12345678";
};

}  // namespace

TEST_F(ResultTest, FilingRulesFailOnTheirEdges) {
    const int aviso = platform::vbExclamation;
    const int critico = platform::vbCritical;
    // Most rows come in pairs one unit apart. C.91 with 1133 = 1000 accepts 1135 from 100 to 270,
    // so 99 and 271 fail. In e.39, 1 + 13,760,000 + 10,000,000 is one peso over the limit. A11
    // wants 705 to reach 704 less 930, 500 − 100 = 400. Box 6 compares 936 + 838 = 100 with the
    // difference of 625 and 627 in either sign. For 838, 10 − 30 is negative and fails unless 854
    // holds an amount.
    const Regla casos[] = {
        {"c.43 at the limit", val_C43, {{198, 7700000000}}, true, 0},
        {"c.43 above", val_C43, {{198, 7700000001}}, false, aviso},
        {"c.44 above", val_C44, {{83, 7700000001}}, false, aviso},
        {"c.44 at the limit", val_C44, {{83, 7700000000}}, true, 0},
        {"c.45 above", val_C45, {{82, 7700000001}}, false, aviso},
        {"c.46 above", val_C46, {{740, 7700000001}}, false, aviso},
        {"c.46 at the limit", val_C46, {{740, 7700000000}}, true, 0},
        {"c.49 below", val_C49, {{896, 99}, {617, 100}}, false, aviso},
        {"c.49 equal", val_C49, {{896, 100}, {617, 100}}, true, 0},
        {"C.91 1133 = 0, 1135 = 0", val_C91, {{1133, 0}, {1135, 0}}, true, 0},
        {"C.91 1133 = 0, 1135 = 1", val_C91, {{1133, 0}, {1135, 1}}, false, critico},
        {"C.91 at 10 %", val_C91, {{1133, 1000}, {1135, 100}}, true, 0},
        {"C.91 at 27 %", val_C91, {{1133, 1000}, {1135, 270}}, true, 0},
        {"C.91 below 10 %", val_C91, {{1133, 1000}, {1135, 99}}, false, critico},
        {"C.91 above 27 %", val_C91, {{1133, 1000}, {1135, 271}}, false, critico},
        {"C.91 negative 1133", val_C91, {{1133, -1000}, {1135, -150}}, false, critico},
        {"C.91 negative 1133, 0", val_C91, {{1133, -1000}, {1135, 0}}, false, critico},
        // 792 UF of 30,000 = 23,760,000.
        {"e.39 at the limit", val_E39, {{104, 23760000}, {895, 1}}, true, 0},
        {"e.39 above", val_E39, {{104, 23760001}, {895, 1}}, false, critico},
        {"e.39 above without 895", val_E39, {{104, 23760001}}, true, 0},
        {"e.39 wages and capital income count with other income",
         val_E39,
         {{104, 1}, {152, 13760000}, {161, 10000000}, {895, 1}},
         false,
         critico},
        {"e.39 wages less 765 without other income",
         val_E39,
         {{161, 23770000}, {765, 10001}, {895, 1}},
         true,
         0},
        {"e.39 152 left out without other income", val_E39, {{152, 50000000}, {161, 1}, {895, 1}}, true, 0},
        {"e.39 negative income", val_E39, {{104, -1}, {161, 50000000}, {895, 1}}, true, 0},
        {"e.39 109 of a person", val_E39, {{109, 23760001}, {895, 1}}, false, critico, "49999999"},
        {"e.39 109 of a legal entity", val_E39, {{109, 23760001}, {895, 1}}, true, 0, "50000000"},
        {"E1 empty return with a refund", val_E1, {{21, 1}, {87, 5}}, false, critico},
        {"E1 cancelling to 0", val_E1, {{21, 1}, {87, 5}, {104, 100}, {105, -100}}, false, critico},
        {"E1 with income", val_E1, {{21, 1}, {87, 5}, {104, 100}}, true, 0},
        {"E1 304 taken whole", val_E1, {{21, 1}, {87, 5}, {304, -100}, {104, 100}}, true, 0},
        {"E1 166 counts twice", val_E1, {{21, 1}, {87, 5}, {166, 100}, {104, -200}}, false, critico},
        {"E1 no refund", val_E1, {{21, 1}, {87, 0}}, true, 0},
        {"E1 no 21", val_E1, {{21, 0}, {87, 5}}, true, 0},
        {"829 negative", val_Cod829, {{829, -1}}, false, critico},
        {"829 zero", val_Cod829, {{829, 0}}, true, 0},
        {"A11 705 = 0", val_A11, {{705, 0}, {704, 500}}, true, 0},
        {"A11 704 = 0", val_A11, {{705, 10}, {704, 0}}, true, 0},
        {"A11 equal", val_A11, {{705, 400}, {704, 500}, {930, 100}}, true, 0},
        {"A11 below", val_A11, {{705, 399}, {704, 500}, {930, 100}}, false, platform::vbOKOnly},
        {"a.23 equal", val_A23, {{868, 5}, {883, 5}}, true, 0},
        {"a.23 different", val_A23, {{868, 5}, {883, 6}}, false, aviso},
        {"box 6 control 100", val_ControlCreditosRec6, {{936, 40}, {838, 60}, {625, 100}}, true, 0},
        {"box 6 control -100", val_ControlCreditosRec6, {{936, 40}, {838, 60}, {627, 100}}, true, 0},
        {"box 6 control off",
         val_ControlCreditosRec6,
         {{936, 40}, {838, 61}, {625, 100}},
         false,
         platform::vbOKOnly},
        {"838 balance", val_SaldoCod838, {{838, 50}, {625, 80}, {627, 30}}, true, 0},
        {"838 negative balance",
         val_SaldoCod838,
         {{838, 50}, {625, 10}, {627, 30}},
         false,
         platform::vbOKOnly},
        {"838 with 854", val_SaldoCod838, {{838, 50}, {854, 1}, {625, 10}, {627, 30}}, true, 0},
        {"838 with 904", val_SaldoCod838, {{838, 50}, {904, 1}}, true, 0},
    };
    // Must list each code used in the table: a new row with a code missing here would leave its
    // amount in place for the rows after it.
    const double todos[] = {198, 83,  82,  740, 896, 617, 1133, 1135, 104, 109, 152, 161, 765, 895, 21, 87,
                            105, 304, 166, 829, 705, 704, 930,  868,  883, 936, 838, 625, 627, 854, 904};
    // One standing reply serves the boxes of all the rows; it is withdrawn after the loop.
    f.services.answerAllMessages(platform::vbOK);
    for (const Regla& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Codes keep their values between rows, so the zeroing has to come before the row's own
        // amounts. The row "e.39 above without 895" depends on it: the row before sets 895 to 1
        // with the same 104 and fails.
        for (double cd : todos) pon(cd, 0);
        for (const auto& [cd, v] : c.codigos) pon(cd, v);
        // Assigned on each row, the default included, so the legal entity's RUT does not stay for
        // the E1 rows that follow.
        gRutCarpeta = QLatin1String(c.rut);
        // Emptied just before the call, so the counts below belong to this row alone.
        f.services.clearRecord();
        EXPECT_EQ(c.regla(), c.pasa);
        // An ASSERT, because front() below must not be reached on an empty list when an expected
        // box is missing.
        ASSERT_EQ(f.services.messages().size(), c.pasa ? 0u : 1u);
        // These rules show their box without a beep, unlike val_Linea72, which beeps once for each
        // message.
        EXPECT_EQ(f.services.beeps(), 0);
        if (!c.pasa) {
            EXPECT_EQ(f.services.messages().front().icon(), c.icono);
        }
    }
    f.services.answerAllMessages(std::nullopt);
}

// The check of an empty return looks at what is filed: line 51 (18 to 20) of another regime than the
// taxpayer's is kept but not filed, so a return holding only that is empty.
TEST_F(ResultTest, TheEmptyReturnCheckCountsOnlyTheIdpcLineOfTheTaxpayersRegime) {
    struct Case {
        int regimen;
        bool pasa;
    };
    // Only regime 2 makes the 1000 in each of 18, 19 and 20 count as income. With 1, 7 or 0 the
    // same stored amounts are passed over and the refund is rejected.
    const Case casos[] = {{2, true}, {1, false}, {7, false}, {0, false}};
    f.services.answerAllMessages(platform::vbOK);
    // 21 and 87 must both be above 0 here, since the check passes outright when either is 0. The
    // amounts are stored once, as only the regime changes between cases.
    for (const double cd : {21.0, 87.0, 18.0, 19.0, 20.0}) pon(cd, 1000);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        f.services.clearRecord();
        EXPECT_EQ(val_E1(), c.pasa);
        EXPECT_EQ(f.services.messages().size(), c.pasa ? 0u : 1u);
    }
    // gTipoRegimen is a global, so it is put back to 0 for whatever runs next.
    gTipoRegimen = 0;
    f.services.answerAllMessages(std::nullopt);
}

// Breaks three rules in turn without clearing the record, so the expected list also fixes the
// order of the boxes. The texts are compared whole, line breaks included.
TEST_F(ResultTest, FilingRuleMessagesAreTheSystemsOwn) {
    f.services.answerAllMessages(platform::vbOK);
    // 10 % of 1000 is 100, so a 1135 of 1 falls short. Both codes stay stored during val_E1, which
    // still reports an empty return: they do not count as income there.
    pon(1133, 1000);
    pon(1135, 1);
    val_C91();
    pon(21, 1);
    pon(87, 1);
    val_E1();
    // With 930 at 0 the floor for 705 is the whole 500, so 1 fails.
    pon(705, 1);
    pon(704, 500);
    val_A11();
    EXPECT_EQ(
        f.services.messageTexts(),
        (QStringList{"Error en validación:\r\nC.91 COD 1135 debe ser mayor o igual al 10% del cod 1133 y no "
                     "puede ser mayor al 27% del cod 1133.",
                     "Error en validacion E1.",
                     "Recuadro 3 Datos Artículo 57 Bis Base Debito Fiscal (Código 705)\r\nDebe ser mayor o "
                     "igual a\r\nValor Positivo de (Total Ahorro Neto Negativo código 904 - Cuota Exenta "
                     "Código 930)"}));
    f.services.answerAllMessages(std::nullopt);
}

TEST_F(ResultTest, LineSeventyTwoCapsTheRateAndChecksItsCodes) {
    const QString tope =
        "El valor de la tasa ingresada en la línea 72 código 71 es mayor que 46. Se ajustará su valor al "
        "tope.\nPor favor revise los valores ingersados si es necesario.";
    const QString m63 =
        "Si Usted tiene Rebajas al Impuesto (Línea 72 Cód. 63), NO puede tener una Base Imponible (Línea 72 "
        "Cód "
        "51) igual a CERO.";
    const QString m51 =
        "Si Usted tiene Base Imponible (Línea 72 Cód. 51), la suma de los códigos 63 y 71 debe ser "
        "mayor a cero";
    const QString m71 =
        "Si Usted tiene Rebajas al Impuesto (Línea 72 Cód. 71), NO puede tener una Base Imponible (Línea 72 "
        "Cód "
        "51) igual a CERO.";
    // pasa and mensajes are separate because capping the rate gives a message but does not fail
    // the check. mensajes is in the order shown, and tasaFinal is the detail as text after the
    // call.
    struct Case {
        const char* nombre;
        const char* tasa;
        double c51, c63, c71;
        bool pasa;
        QStringList mensajes;
        QString tasaFinal;
    };
    // A rate of 45 stays silent, while 45,5 and 46 are both brought down to 45 with a message.
    // Without a base, 63 and 71 each raise their own message, 63 first. With a base it is their
    // sum that counts, so 5 and −5 fail like two zeros. The cap message precedes that of a failed
    // check.
    const Case casos[] = {
        {"rate 45", "45", 100, 0, 10, true, {}, "45"},
        {"rate 45,5", "45,5", 100, 0, 10, true, {tope}, "45"},
        {"rate 46", "46", 100, 0, 10, true, {tope}, "45"},
        {"63 and 71 without a base", "0", 0, 5, 5, false, {m63, m71}, "0"},
        {"base without 63 nor 71", "0", 100, 0, 0, false, {m51}, "0"},
        {"base with 63 and 71 cancelling", "0", 100, 5, -5, false, {m51}, "0"},
        {"cap and a failed check", "50", 100, 0, 0, false, {tope, m51}, "45"},
        {"nothing", "0", 0, 0, 0, true, {}, "0"},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // val_Linea72 writes the capped rate back into this detail, so each case has to type its
        // own rate again.
        det("Tasa60", 34, c.tasa);
        codigos({{51, c.c51}, {63, c.c63}, {71, c.c71}});
        f.services.clearRecord();
        EXPECT_EQ(val_Linea72(), c.pasa);
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        // One beep for each message, the cap's included, even when the check passes.
        EXPECT_EQ(f.services.beeps(), c.mensajes.size());
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.icon(), platform::vbExclamation);
        EXPECT_EQ(TraerDetalle("Tasa60", 34), c.tasaFinal);
    }
    f.services.answerAllMessages(std::nullopt);
}
