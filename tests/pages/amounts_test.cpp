// What a typed amount box of a page takes: text that is not an amount never replaces the stored
// amount (the box shows it again, with a beep and the invalid-character message); an amount of more than 15
// digits or written with an exponent is refused with the invalid-number message.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/Conv32.h"
#include "pages/Form22_10_2018.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_7_2018.h"
#include "pages/PaginasFixture.h"
#include "platform/forms/Services.h"

namespace {

using pages::PaginaF22;

struct Pagina {
    const char* nombre;
    std::function<std::unique_ptr<PaginaF22>()> crear;
    std::vector<int> cajas;
};

template <class P>
std::function<std::unique_ptr<PaginaF22>()> crear() {
    return [] { return std::unique_ptr<PaginaF22>(std::make_unique<P>()); };
}

class PageAmounts : public pagestest::PaginasTest {
protected:
    const std::vector<Pagina> paginas_ = {
        {"Form22_10_2018", crear<Form22_10_2018>(), {21, 22, 24, 25, 26, 28}},
        {"Form22_3_2018", crear<Form22_3_2018>(), {0, 1, 2, 5, 7, 8, 15, 18, 22}},
        {"Form22_4_2021", crear<Form22_4_2021>(), {16, 21, 34, 35}},
        {"Form22_7_2018", crear<Form22_7_2018>(), {8, 9, 22, 23}},
        {"Form22_1_2021", crear<Form22_1_2021>(), {36}},
        {"Form22_2_2018", crear<Form22_2_2018>(), {1}},
        {"Form22_5_2018", crear<Form22_5_2018>(), {23}},
    };

    // Pastes the text into the box and leaves it for another box of the page.
    static void pegarYSalir(PaginaF22& p, int caja, const QString& texto) {
        testsupport::FormDriver d(p);
        d.focus(p.linea(caja));
        p.linea(caja).setText(texto);
        const int otra =
            p.casillas().front().indice == caja ? p.casillas().back().indice : p.casillas().front().indice;
        d.focus(p.linea(otra));
    }
};

TEST_F(PageAmounts, TextThatIsNotAnAmountKeepsTheStoredAmount) {
    const char* const noMontos[] = {"abc", "1 500 000", "$1.500.000", "1,500,000", "12abc", "1e309"};
    for (const Pagina& pg : paginas_) {
        for (const int caja : pg.cajas) {
            SCOPED_TRACE(
                QStringLiteral("%1 box %2").arg(QString::fromLatin1(pg.nombre)).arg(caja).toStdString());
            std::unique_ptr<PaginaF22> p = pg.crear();
            const double cod = p->casilla(caja)->codigo;
            guardar(cod, 4321);
            svc.answerAllMessages(platform::vbOK);  // a page's own notices at load
            p->Load();
            for (const char* texto : noMontos) {
                SCOPED_TRACE(texto);
                const int pitidos = svc.beeps();
                const size_t mensajes = svc.messages().size();
                pegarYSalir(*p, caja, QString::fromUtf8(texto));
                EXPECT_EQ(codigo(cod), "4.321");
                EXPECT_EQ(p->linea(caja).Text(), "4.321");
                EXPECT_EQ(svc.beeps(), pitidos + 1);
                // The beep comes with its reason, which names what was typed.
                ASSERT_EQ(svc.messages().size(), mensajes + 1);
                EXPECT_EQ(svc.messages().back().text, mensajeNumeroInvalido(QString::fromUtf8(texto)));
            }
            // An amount in the regional form is one.
            pegarYSalir(*p, caja, QStringLiteral("1.500.000"));
            EXPECT_EQ(codigo(cod), "1.500.000");
            svc.answerAllMessages(std::nullopt);
            svc.clearRecord();
        }
    }
}

TEST_F(PageAmounts, AmountsOfSixteenDigitsAreRefused) {
    struct Case {
        const char* texto;
        bool guardado;
        bool mensaje;
    };
    const Case cases[] = {
        {"123456789012345", true, false},
        {"123.456.789.012.345", true, false},
        {"1234567890123456", false, true},
        {"1.234.567.890.123.456", false, true},
        {"(1234567890123456)", false, true},
        {"1E+20", false, true},
        {"1e5", false, true},
    };
    // One box of each page's kind of leave.
    const std::pair<const Pagina*, int> cajas[] = {
        {&paginas_[0], 21}, {&paginas_[1], 7}, {&paginas_[2], 16}, {&paginas_[3], 8}, {&paginas_[5], 1},
    };
    for (const auto& [pg, caja] : cajas) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 box %2: %3")
                             .arg(QString::fromLatin1(pg->nombre))
                             .arg(caja)
                             .arg(QString::fromUtf8(c.texto))
                             .toStdString());
            std::unique_ptr<PaginaF22> p = pg->crear();
            const double cod = p->casilla(caja)->codigo;
            guardar(cod, 4321);
            p->Load();
            svc.clearRecord();
            // A number too long is told so; one written with an exponent has an invalid character.
            const QString texto = QString::fromUtf8(c.texto);
            if (c.mensaje)
                svc.expectMessage(
                    platform::vbOK,
                    texto.contains(u'e', Qt::CaseInsensitive)
                        ? QStringLiteral("Caracter Inválido en el número '") + texto + u'\''
                        : QStringLiteral("El número ingresado es demasiado largo: un monto tiene "
                                         "a lo más 15 dígitos."));
            pegarYSalir(*p, caja, QString::fromUtf8(c.texto));
            if (c.guardado) {
                EXPECT_EQ(codigo(cod), "123.456.789.012.345");
            } else {
                EXPECT_EQ(codigo(cod), "4.321");
                EXPECT_EQ(p->linea(caja).Text(), "4.321");
            }
            EXPECT_EQ(svc.messages().size(), c.mensaje ? 1u : 0u);
        }
    }
}

// The two saves of every box store only the boxes whose amount changed: a box showing what is
// stored, or text that is not an amount, writes nothing.
TEST_F(PageAmounts, SavesOfAllBoxesStoreOnlyChangedAmounts) {
    struct Case {
        const char* nombre;
        const Pagina* pagina;
        int caja;    // a box whose text is set without leaving it
        int dejada;  // the box whose leave runs the save
    };
    const Case cases[] = {
        {"GrForm22_4", &paginas_[2], 16, 17},
        {"GrForm22_7A", &paginas_[3], 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<PaginaF22> p = c.pagina->crear();
        const double cod = p->casilla(c.caja)->codigo;
        guardar(cod, 4321);
        p->Load();
        svc.answerAllMessages(platform::vbOK);
        // Text that is not an amount, left in a box that is not left: the save keeps the stored amount.
        p->linea(c.caja).setText(QStringLiteral("abc"));
        testsupport::FormDriver d(*p);
        d.focus(p->linea(c.dejada));
        p->linea_LostFocus(c.dejada);
        EXPECT_EQ(codigo(cod), "4.321");
        // An unchanged box writes nothing: a value stored behind the page stays.
        guardar(cod, 99);
        p->linea(c.caja).setText(QStringLiteral("99"));
        ASSERT_GE(gConexionF22.execute(QStringLiteral("update Tablacodigo set linea = 'x' where Cod = ?"),
                                       {QString::number(qint64(cod))}),
                  1);
        p->linea_LostFocus(c.dejada);
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("select linea from Tablacodigo where Cod = ?"), {QString::number(qint64(cod))});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("x"));
        // A changed amount is stored.
        p->linea(c.caja).setText(QStringLiteral("1.500"));
        p->linea_LostFocus(c.dejada);
        EXPECT_EQ(codigo(cod), "1.500");
        svc.answerAllMessages(std::nullopt);
        svc.clearRecord();
    }
}

}  // namespace
