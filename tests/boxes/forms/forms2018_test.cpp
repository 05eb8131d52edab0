// The two back-page forms of the 2018 layout: a load and store round trip against the bindings written
// out in tests/support, box 30's difference, the 1137 check, the deferred-income grid that is never
// stored, and their pictures.
#include <gtest/gtest.h>

#include <memory>

#include "boxes/Formularios2018.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "platform/forms/Services.h"
#include "support/CodigosRecuadros2018.h"

namespace {

using recuadros_test::RecuadrosTest;

using recuadros_test::monto;

class Forms2018 : public RecuadrosTest {};

// Box 30's difference over the stored values of the table (c x 10 + 7).
constexpr double kDiferenciaCargada = 9387 + 9427 + 9497 + 11387 + 11397 - 9507;

TEST_F(Forms2018, Boxes3To6ShowTheirCodesAndEveryLeaveStoresTheTypedOnes) {
    for (const auto& c : testsupport::kCodigos22_9_2018) guardar(c.codigo, c.codigo * 10 + 7);
    boxes::Form22_9_2018 f;
    f.Show();
    testsupport::FormDriver d(f);
    for (const auto& c : testsupport::kCodigos22_9_2018) {
        SCOPED_TRACE(c.codigo);
        // Loading computes box 30 over the loaded boxes instead of showing the stored 1066.
        EXPECT_EQ(f.linea(c.indice).Text(), monto(c.codigo == 1066 ? kDiferenciaCargada : c.codigo * 10 + 7));
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    // Opening stores nothing.
    EXPECT_EQ(almacenado(1066), 10667);
    // The store changes behind the form; one leave, even of an unchanged box, rewrites every typed code
    // from the boxes. A locked box is not the user's: its code keeps what the store holds.
    for (const auto& c : testsupport::kCodigos22_9_2018) guardar(c.codigo, -1);
    d.focus(f.linea(7));
    d.pressEnter();
    EXPECT_EQ(d.focused(), &f.linea(25));  // Enter moves on as Tab
    for (const auto& c : testsupport::kCodigos22_9_2018) {
        const double tecleado = c.codigo == 1066 ? kDiferenciaCargada : c.codigo * 10 + 7;
        EXPECT_EQ(almacenado(c.codigo), c.digitada ? tecleado : -1) << c.codigo;
    }
    f.Unload();
}

TEST_F(Forms2018, Box30FollowsEveryChange) {
    boxes::Form22_9_2018 f;
    f.Show();
    testsupport::FormDriver d(f);
    struct Case {
        const char* nombre;
        int caja;
        const char* texto;
        const char* diferencia;  // box 30 right after the typing, before any leave
    };
    const Case cases[] = {
        {"938", 26, "1000", "1.000"},
        {"942", 27, "200", "1.200"},
        {"949", 28, "30", "1.230"},
        {"1138", 43, "4", "1.234"},
        {"1139", 44, "6", "1.240"},
        {"950 larger gives a negative", 29, "5000", "(3.760)"},
        {"text that is not a number counts 0", 26, "x", "(4.760)"},
        // Leaving box 26 for box 30 shows its stored amount again.
        {"typing into box 30 is undone at once", 30, "99", "(3.760)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        d.type(f.linea(c.caja), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.linea(30).Text(), QString::fromUtf8(c.diferencia));
    }
    // An emptied box turns "0".
    d.focus(f.linea(29));
    f.linea(29).setText(QString());
    EXPECT_EQ(f.linea(29).Text(), QStringLiteral("0"));
    EXPECT_EQ(f.linea(30).Text(), QStringLiteral("1.240"));
    d.pressTab();
    EXPECT_EQ(almacenado(1066), 1240);
    EXPECT_EQ(almacenado(950), 0);
    // Box 26 was left holding "x": it shows the amount its code kept, stored when last left with a number.
    EXPECT_EQ(f.linea(26).Text(), QStringLiteral("1.000"));
    EXPECT_EQ(almacenado(938), 1000);
    EXPECT_EQ(almacenado(942), 200);
    f.Unload();
}

TEST_F(Forms2018, Code1137TakesNoNegative) {
    const char* const negativo = "El codigo 1137 debe ser un valor Positivo";
    struct Case {
        const char* nombre;
        const char* entrada;
        const char* mensaje;
        const char* texto;
        double guardado;
    };
    const Case cases[] = {
        {"positive", "1234", nullptr, "1.234", 1234},
        {"negative", "-5", negativo, "0", 0},
        {"negative in parentheses", "(7)", negativo, "0", 0},
        {"not a number", "abc", nullptr, "55", 55},
        {"decimals rounded, and said", "2,5", "Los montos se declaran en unidades: 2,5 queda en 3.", "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        guardar(1137, 55);
        boxes::Form22_9_2018 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        d.enter(f.linea(42), QString::fromUtf8(c.entrada));
        EXPECT_EQ(f.linea(42).Text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(almacenado(1137), c.guardado);
        EXPECT_EQ(svc.messages().size(), c.mensaje ? 1u : 0u);
        svc.clearRecord();
        f.Unload();
    }
    // Another box takes a negative without a word; text that is not a number is not stored and the box
    // shows the stored amount again.
    guardar(101, 55);
    boxes::Form22_9_2018 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.enter(f.linea(8), QStringLiteral("-5"));
    EXPECT_EQ(f.linea(8).Text(), QStringLiteral("(5)"));
    EXPECT_EQ(almacenado(783), -5);
    d.enter(f.linea(0), QStringLiteral("1x"));
    EXPECT_EQ(f.linea(0).Text(), QStringLiteral("55"));
    EXPECT_EQ(almacenado(101), 55);
    EXPECT_EQ(svc.messages().size(), 0u);
    f.Unload();
}

TEST_F(Forms2018, DonationsStoreTheTwentyTypedCodesOnly) {
    for (const auto& c : testsupport::kCodigos22_12_2018) guardar(c.codigo, c.codigo * 10 + 7);
    boxes::Form22_12_2018 f;
    f.Show();
    testsupport::FormDriver d(f);
    for (const auto& c : testsupport::kCodigos22_12_2018) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(f.linea(c.indice).Text(), monto(c.codigo * 10 + 7));
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    for (const auto& c : testsupport::kCodigos22_12_2018) guardar(c.codigo, -1);
    // A leave of an unchanged box rewrites all twenty typed codes, and never the grid's.
    d.focus(f.linea(3));
    d.pressTab();
    int escritos = 0;
    for (const auto& c : testsupport::kCodigos22_12_2018) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(almacenado(c.codigo), c.digitada ? c.codigo * 10 + 7 : -1);
        escritos += c.digitada;
    }
    EXPECT_EQ(escritos, 20);
    // Text that is not a number keeps its code and the box shows it again; a negative is taken.
    d.enter(f.linea(5), QStringLiteral("doce"));
    EXPECT_EQ(f.linea(5).Text(), QStringLiteral("7.727"));
    EXPECT_EQ(almacenado(772), 7727);
    d.enter(f.linea(28), QStringLiteral("-1500"));
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("(1.500)"));
    EXPECT_EQ(almacenado(1121), -1500);
    f.Unload();
}

TEST_F(Forms2018, TheGridsFirstRowEndsWithTheYearTwoBefore) {
    const QString inicio = QStringLiteral(
        "Saldo de ingreso diferido del año anterior reajustado o saldo de rentas pendientes de tributación "
        "al 31.12.");
    boxes::Form22_12_2018 f;
    f.Show();
    EXPECT_EQ(f.LabelSaldo->Caption(), inicio + QStringLiteral("2020"));
    f.Unload();
    gAnioTributario = 2023;
    f.Show();
    EXPECT_EQ(f.LabelSaldo->Caption(), inicio + QStringLiteral("2021"));
    f.Unload();
    gAnioTributario = 2022;
}

TEST_F(Forms2018, Pictures) {
    for (const auto& c : testsupport::kCodigos22_9_2018) guardar(c.codigo, 1'234'567);
    for (const auto& c : testsupport::kCodigos22_12_2018) guardar(c.codigo, 1'234'567);
    {
        boxes::Form22_9_2018 f;
        f.Show();
        // Wider than most screens: pictured on one that holds it whole.
        f.ajustarAPantalla(QRect(0, 0, 1920, 1080));
        foto(f, "Form22_9_2018.png");
        for (const auto& c : testsupport::kCodigos22_9_2018) {
            const QWidget& b = f.linea(c.indice);
            EXPECT_TRUE(f.rect().contains(QRect(b.mapTo(&f, QPoint(0, 0)), b.size()))) << c.indice;
        }
        f.Unload();
    }
    boxes::Form22_12_2018 f;
    f.Show();
    foto(f, "Form22_12_2018.png");
    for (const auto& c : testsupport::kCodigos22_12_2018)
        EXPECT_TRUE(f.rect().contains(f.linea(c.indice).geometry())) << c.indice;
    f.Unload();
}

}  // namespace
