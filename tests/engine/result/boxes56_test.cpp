// Box 5 share sales, the box 6 FUT checks and credit codes 838 and 840.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/Recuadros5y6.h"

using resulttest::ResultTest;

// Code 936 is 935 + 939 - 904 with a floor of 0: 100 + 50 - 120 = 30, while a 904 of 200 would
// give -50 and leaves 0.
TEST_F(ResultTest, BoxFiveBalanceAndShareSaleCodesEndAtZero) {
    struct Case {
        double c904, c936;
    };
    for (const Case& c : {Case{200, 0}, Case{120, 30}, Case{150, 0}}) {
        SCOPED_TRACE(c.c904);
        codigos({{935, 100}, {939, 50}, {904, c.c904}});
        // The share sale codes start at 9 so that the zeros expected below can come only from the
        // call.
        for (double cd : {943, 944, 945, 946, 947, 948, 796, 797, 799, 800, 802, 803}) pon(cd, 9);
        EXPECT_TRUE(CalcRecuadro5Acciones(true));
        EXPECT_EQ(cod(936), c.c936);
        for (double cd : {943, 944, 945, 946, 947, 948, 796, 797, 799, 800, 802, 803})
            EXPECT_EQ(cod(cd), 0) << cd;
    }
}

// A 320 other than 0, even negative, warns once for each of 231, 318 and 228 that is not 0; 225
// and 229 warn when both are not 0, whatever their sign. The function returns true only when it
// gave no warning. The lists compare whole texts in order, so a change of wording or of the
// sequence of checks fails here.
TEST_F(ResultTest, BoxSixChecksWarnEachAndSet705) {
    const QString exceso =
        "Si Usted tiene datos en el Código 320 (Exceso de retiros para el ejercicio siguiente) del Reverso "
        "del "
        "Formulario 22 (Recuadro No. 6 : DATOS DEL FUT), el valor del Código ";
    const QString m231 = exceso + "231 (Remanente FUT para el Ejerc. Sgte., con crédito) debe estar en CERO.";
    const QString m318 = exceso + "318 (Remanente FUT para el Ejerc. Sgte., sin crédito) debe estar en CERO.";
    const QString m228 = exceso + "228 (Remanente FUNT Ejercicio Siguiente) debe estar en CERO.";
    const QString m225 =
        "Usted NO puede tener simultáneamente valores distintos de CERO en los Códigos 225 (RLI 1a. "
        "Categoría del "
        "ejercicio) y 229 (Pérdida Tributaria 1a. Categoría del ejercicio) del Reverso del Formulario 22 "
        "(Recuadro No. 6 : DATOS DEL FUT).";
    struct Case {
        const char* nombre;
        double c320, c231, c318, c228, c225, c229;
        QStringList mensajes;
    };
    const Case casos[] = {
        {"nothing", 0, 7, 7, 7, 7, 0, {}},
        {"320 negative and 231", -5, 7, 0, 0, 0, 0, {m231}},
        {"all four", 5, 1, 1, 1, 1, -1, {m231, m318, m228, m225}},
        {"225 and 229", 0, 0, 0, 0, 1, 1, {m225}},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{320, c.c320},
                 {231, c.c231},
                 {318, c.c318},
                 {228, c.c228},
                 {225, c.c225},
                 {229, c.c229},
                 {704, 500},
                 {930, 800},
                 {705, 9}});
        // The recorded messages and beeps add up over calls, so each case starts from an empty
        // record.
        f.services.clearRecord();
        EXPECT_EQ(ValidaRecuadro6FUT(), c.mensajes.isEmpty());
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        EXPECT_EQ(f.services.beeps(), c.mensajes.size());
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.icon(), platform::vbExclamation);
        // 705 is 704 - 930 with a floor of 0: 500 - 800 is negative, so the 9 stored before must
        // become 0, with or without warnings.
        EXPECT_EQ(cod(705), 0);
        EXPECT_EQ(cod(320), c.c320) << "the checks change no code";
    }
    // The codes of the last case are still loaded, so only 930 changes: 500 - 100 = 400.
    pon(930, 100);
    ValidaRecuadro6FUT();
    EXPECT_EQ(cod(705), 400);
    f.services.answerAllMessages(std::nullopt);
}

// 838 is worked out again as 625 + 626 - 627, replacing the -10 in it. A negative balance is
// reported but stays in the code, as 0 + 0 - 10 = -10 shows; a balance of 0 is accepted in
// silence.
TEST_F(ResultTest, Code838KeptAfterItsBoxAnd840) {
    struct Case {
        const char* nombre;
        double c625, c626, c627;
        double c838;
        bool mensaje;
    };
    // 838 holds -10 as the pass's earlier step left it.
    const Case casos[] = {
        {"negative balance", 0, 0, 10, -10, true},
        {"zero balance", 10, 0, 10, 0, false},
        {"positive", 10, 5, 3, 12, false},
        {"all zero", 0, 0, 0, 0, false},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{625, c.c625}, {626, c.c626}, {627, c.c627}, {838, -10}});
        f.services.clearRecord();
        CalcCod838Control();
        EXPECT_EQ(cod(838), c.c838);
        EXPECT_EQ(f.services.messageTexts(),
                  c.mensaje ? QStringList{"Error, el cód. 838 debe ser positivo. ([625]+[626]-[627])"}
                            : QStringList{});
        // Unlike the box 6 checks, this one shows its message without a beep and with the critical
        // icon.
        EXPECT_EQ(f.services.beeps(), 0);
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.icon(), platform::vbCritical);
    }
    f.services.answerAllMessages(std::nullopt);
    CalcCod840();
    EXPECT_EQ(cod(840), 0);
    codigos({{842, 100}, {818, 30}});
    CalcCod840();
    EXPECT_EQ(cod(840), 70);
    // 842 and 818 keep their values from above, so the balance is 100 - 30 - 71 = -1 and 840 ends
    // at 0.
    codigos({{819, 71}});
    CalcCod840();
    EXPECT_EQ(cod(840), 0);
}
