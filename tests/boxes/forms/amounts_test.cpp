// What a typed box of a box form takes: text that is not an amount never replaces the stored amount
// (the box shows it again, with a beep); an amount of more than 15 digits is refused as too long, one
// written with an exponent with the invalid-number message.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "boxes/Formularios2018.h"
#include "boxes/FormulariosRecuadros.h"
#include "boxes/FrmRec6.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "platform/forms/Services.h"

namespace {

using recuadros_test::RecuadrosTest;

struct Formulario {
    const char* nombre;
    std::function<std::unique_ptr<boxes::FormularioRecuadro>()> crear;
    int caja;
    double codigo;
};

template <class F>
std::function<std::unique_ptr<boxes::FormularioRecuadro>()> crear() {
    return [] { return std::unique_ptr<boxes::FormularioRecuadro>(std::make_unique<F>()); };
}

class BoxFormAmounts : public RecuadrosTest {
protected:
    const Formulario formularios_[5] = {
        {"Form22_9_2018, code 1137", crear<boxes::Form22_9_2018>(), 42, 1137},
        {"Form22_9_2018, code 101", crear<boxes::Form22_9_2018>(), 0, 101},
        {"FrmRec10", crear<boxes::FrmRec10>(), 2, 938},
        {"Form22_11_2018", crear<boxes::Form22_11_2018>(), 3, 985},
        {"Form22_12_2018", crear<boxes::Form22_12_2018>(), 5, 772},
    };
    // The form with its box's code stored as 4321, shown.
    std::unique_ptr<boxes::FormularioRecuadro> abrir(const Formulario& fm) {
        guardar(fm.codigo, 4321);
        std::unique_ptr<boxes::FormularioRecuadro> f = fm.crear();
        f->Show();
        return f;
    }
    static std::string traza(const Formulario& fm, const char* texto) {
        return QStringLiteral("%1: %2")
            .arg(QString::fromLatin1(fm.nombre), QString::fromUtf8(texto))
            .toStdString();
    }
    // Pastes the text into the box and leaves it with Tab.
    static void pegarYSalir(boxes::FormularioRecuadro& f, int caja, const QString& texto) {
        testsupport::FormDriver d(f);
        d.focus(f.linea(caja));
        f.linea(caja).setText(texto);
        d.pressTab();
    }
};

TEST_F(BoxFormAmounts, TextThatIsNotAnAmountKeepsTheStoredAmount) {
    struct Case {
        const char* texto;
        std::optional<double> guardado;  // nullopt: the stored 4321 stays, shown again with a beep
    };
    const Case cases[] = {
        {"abc", std::nullopt},       {"1 500 000", std::nullopt}, {"$1.500.000", std::nullopt},
        {"1,500,000", std::nullopt}, {"12abc", std::nullopt},     {"1.500.000", 1'500'000},
    };
    for (const Formulario& fm : formularios_) {
        for (const Case& c : cases) {
            SCOPED_TRACE(traza(fm, c.texto));
            std::unique_ptr<boxes::FormularioRecuadro> f = abrir(fm);
            const int pitidos = svc.beeps();
            pegarYSalir(*f, fm.caja, QString::fromUtf8(c.texto));
            EXPECT_EQ(almacenado(fm.codigo), c.guardado.value_or(4321));
            if (!c.guardado) {
                EXPECT_EQ(f->linea(fm.caja).Text(), QStringLiteral("4.321"));
                EXPECT_EQ(svc.beeps(), pitidos + 1);
            }
            EXPECT_TRUE(svc.messages().empty());
            f->Unload();
            EXPECT_EQ(almacenado(fm.codigo), c.guardado.value_or(4321));
        }
    }
}

TEST_F(BoxFormAmounts, AmountsOfSixteenDigitsAreRefused) {
    const QString largo =
        QStringLiteral("El número ingresado es demasiado largo: un monto tiene a lo más 15 dígitos.");
    struct Case {
        const char* texto;
        bool guardado;
        bool exponente;  // refused as an invalid number, not as too long
    };
    const Case cases[] = {
        {"123456789012345", true, false},
        {"123.456.789.012.345", true, false},
        {"1234567890123456", false, false},
        {"1.234.567.890.123.456", false, false},
        {"1E+20", false, true},
        {"1e309", false, true},
    };
    for (const Formulario& fm : formularios_) {
        for (const Case& c : cases) {
            SCOPED_TRACE(traza(fm, c.texto));
            std::unique_ptr<boxes::FormularioRecuadro> f = abrir(fm);
            if (!c.guardado)
                svc.expectMessage(platform::vbOK, c.exponente
                                                      ? QStringLiteral("Caracter Inválido en el número '") +
                                                            QString::fromUtf8(c.texto) + QLatin1Char('\'')
                                                      : largo);
            pegarYSalir(*f, fm.caja, QString::fromUtf8(c.texto));
            EXPECT_EQ(almacenado(fm.codigo), c.guardado ? 123456789012345.0 : 4321.0);
            if (!c.guardado) {
                EXPECT_EQ(f->linea(fm.caja).Text(), QStringLiteral("4.321"));
            }
            EXPECT_EQ(svc.messages().size(), c.guardado ? 0u : 1u);
            f->Unload();
            svc.clearRecord();
        }
    }
}

}  // namespace
