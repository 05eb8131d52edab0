// A forced pass carries the lines of this part through to the result and the main window's label.
#include <gtest/gtest.h>

#include <vector>

#include "ResultFixture.h"
#include "common/SeccionF22.h"
#include "engine/RecuadrosRegimen.h"

using resulttest::ResultTest;

TEST_F(ResultTest, ForcedPassEndsInTheResultLabel) {
    struct Case {
        const char* nombre;
        double c77, c74, c829;
        bool pasa;
        double c305, c90, c39, c91, c87;
        QString etiqueta;
        int avisos;
    };
    // 79 = 40 % of 77 less 74; 829 becomes the PPM 36 and 849, which the balance 305 subtracts. The
    // readjustment rate of a fresh return is 4.2 %.
    const Case casos[] = {
        {"tax to pay", 1000000, 0, 0, true, 400000, 400000, 16800, 416800, 0, "Impuesto a pagar: $416.800",
         0},
        {"refund", 0, 0, 100000, true, -100000, 0, 0, 0, 100000, "Devolución $100.000", 0},
        {"negative 79 fails the pass", 1000000, 400001, 0, false, 0, 0, 0, 0, 0, "Impuesto a pagar: $0", 1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{77, c.c77}, {74, c.c74}, {829, c.c829}});
        f.services.clearRecord();
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_EQ(RecalculoF22(true, false), c.pasa);
        f.services.answerAllMessages(std::nullopt);
        EXPECT_EQ(f.services.messages().size(), static_cast<size_t>(c.avisos))
            << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(cod(305), c.c305);
        EXPECT_EQ(cod(90), c.c90);
        EXPECT_EQ(cod(39), c.c39);
        EXPECT_EQ(cod(91), c.c91);
        EXPECT_EQ(cod(87), c.c87);
        EXPECT_EQ(MuestraResultadoF22(), c.etiqueta);
        // A second pass on the same return moves none of the result lines.
        const double lineas[] = {79, 36, 849, 304, 31, 58, 871, 305, 85, 86, 87, 90, 39, 91, 628, 2225};
        std::vector<double> antes;
        for (double l : lineas) antes.push_back(cod(l));
        f.services.answerAllMessages(platform::vbOK);
        RecalculoF22(true, false);
        f.services.answerAllMessages(std::nullopt);
        for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(cod(lineas[i]), antes[i]) << lineas[i];
    }
}

// The regime changed under a return whose art. 14 G line holds amounts: the pass taxes box 12's base
// under the new regime alone, keeps line 53 as it was, and says so once, not at every pass.
TEST_F(ResultTest, ARegimeChangeTaxesOneBaseAndSaysOnceWhatItLeavesOut) {
    gRutContribuyente = QStringLiteral("76.543.210-3");
    gTipoContribuyente = 1;
    gTributaComoPersona = 0;
    // What the art. 14 G dialog stored under regime 7: box 12's base and line 53.
    codigos({{1657, 20'000'000}, {1640, 20'000'000}, {1642, 5'000'000}});
    gTipoRegimen = 1;
    f.services.clearRecord();
    f.services.answerAllMessages(platform::vbOK);
    RecalculoF22(true, true);
    const QStringList primera = f.services.messageTexts();
    RecalculoF22(true, true);
    f.services.answerAllMessages(std::nullopt);
    const QStringList ambas = f.services.messageTexts();
    EXPECT_EQ(cod(1109), 20'000'000);
    EXPECT_EQ(cod(1113), 5'400'000);
    EXPECT_EQ(cod(1640), 20'000'000);
    EXPECT_EQ(cod(1642), 5'000'000);
    EXPECT_EQ(cod(305), cod(31) + 5'400'000);
    const QString aviso = QStringLiteral(
        "Hay montos en líneas de otro régimen tributario que el del contribuyente: línea 53 (códigos 1640, "
        "1641 y 1642). Se conservan, pero no se suman a los impuestos de la declaración.");
    EXPECT_EQ(primera.count(aviso), 1) << primera.join(" | ").toStdString();
    EXPECT_EQ(ambas.count(aviso), 1) << ambas.join(" | ").toStdString();
}

// The notice of another regime's amounts is said once per taxpayer, regime and text: a pass for another
// taxpayer with the same amounts says it again, one under another regime says what that regime leaves
// out, and a pass for a taxpayer already told says nothing.
TEST_F(ResultTest, TheOtherRegimeNoticeIsSaidOncePerTaxpayerRegimeAndText) {
    engine::olvidarAvisosLineasOtroRegimen();
    gTipoContribuyente = 1;
    gTributaComoPersona = 0;
    codigos({{1657, 20'000'000}, {1640, 20'000'000}, {1642, 5'000'000}});
    const QString linea53 = QStringLiteral(
        "Hay montos en líneas de otro régimen tributario que el del contribuyente: línea 53 (códigos 1640, "
        "1641 y 1642). Se conservan, pero no se suman a los impuestos de la declaración.");
    struct Case {
        const char* rut;
        int regimen;
        int dichos;  // times the line 53 notice is said
    };
    const Case casos[] = {
        {"76.543.210-3", 1, 1}, {"76.543.210-3", 1, 0},  // already told
        {"77.777.777-7", 1, 1},                          // another taxpayer
        {"76.543.210-3", 2, 0},  // another regime: another text (the Pro Pyme regime leaves box 12 out too)
        {"76.543.210-3", 1, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.rut << " " << c.regimen);
        gRutContribuyente = QString::fromLatin1(c.rut);
        gTipoRegimen = c.regimen;
        f.services.clearRecord();
        f.services.answerAllMessages(platform::vbOK);
        RecalculoF22(true, true);
        f.services.answerAllMessages(std::nullopt);
        EXPECT_EQ(f.services.messageTexts().count(linea53), c.dichos)
            << f.services.messageTexts().join(" | ").toStdString();
    }
}
