// The totals of the seven pages follow what is typed, by the pass's own steps: for every box a user types
// into, the totals of its page that the pass's declarations say its code moves show, while it is typed,
// the figure the pass stores once the box is left. The table of boxes and totals comes from the pages'
// boxes and the pass's declarations (engine::totalesQueMueve), not from a list written here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "engine/VistaPreviaPasada.h"
#include "store/DetailValues.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_6_2018.h"
#include "pages/PaginasFixture.h"

namespace {

struct Pagina {
    const char* nombre;  // gPaginaF22Actual
    std::function<std::unique_ptr<pages::PaginaF22>()> crear;
};

template <class P>
std::unique_ptr<pages::PaginaF22> crear() {
    return std::make_unique<P>();
}

const Pagina kPaginas[] = {
    {"Form22_1", crear<Form22_1_2021>},         {"Form22_2", crear<Form22_2_2018>},
    {"Form22_3", crear<Form22_3_2018>},         {"Form22_4", crear<Form22_4_2021>},
    {"Form22_4New_2020", crear<Form22_4New_2020>}, {"Form22_5", crear<Form22_5_2018>},
    {"Form22_6", crear<Form22_6_2018>},
};

class TotalsFollow : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gValorUta = 720000;
        gTopeQuinceUta = 15 * gValorUta;
        gUltimoTramoIgc = 7;
        gAnioComercial = 2021;
        gUtmMensual.fill(60000);
        gUfMensual.fill(30000);
        gFactorActualizacion.fill(1);
        svc.answerAllMessages(platform::vbOK);
    }
    // A person with foreign wages, so that the tax and the lines after it have figures to move.
    void declaracion() {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        GuardarCodigo(1030, 1, 30000000);
        ASSERT_TRUE(RecalculoF22(true, false));
    }
    static std::set<double> codigos(const pages::PaginaF22& p) {
        std::set<double> r;
        for (const pages::Casilla& c : p.casillas())
            if (c.entrada != pages::Entrada::Texto && p.linea.exists(c.indice)) r.insert(c.codigo);
        return r;
    }
    static bool tecleable(const pages::PaginaF22& p, const pages::Casilla& c) {
        if (c.entrada != pages::Entrada::Digitada && c.entrada != pages::Entrada::SoloDigitos) return false;
        if (!p.linea.exists(c.indice) || p.deOtroRegimen(c.indice)) return false;
        const platform::forms::TextBox& t = p.linea(c.indice);
        return t.isEnabled() && !t.Locked() && t.isVisibleTo(&p);
    }
};

// Every typed box of the seven pages, with the totals of its page its code moves: shown as typed, stored
// so by the pass once the box is left (recalculation off: the leave stores and no pass runs until F9).
TEST_F(TotalsFollow, EveryTotalFollowsEachBoxThatMovesItAsThePassStoresIt) {
    int seguidos = 0, movidos = 0;
    for (const Pagina& pg : kPaginas) {
        SCOPED_TRACE(pg.nombre);
        // The boxes of the page and what they move, from a page drawn once.
        std::vector<std::pair<int, std::set<double>>> tabla;
        {
            declaracion();
            gPaginaF22Actual = QString::fromUtf8(pg.nombre);
            auto p = pg.crear();
            p->Load();
            const std::set<double> enPagina = codigos(*p);
            // A figure the page works out itself as it is typed (a line's own sum or tax) is the page's
            // own tests' subject.
            std::set<double> delPaso;
            for (const pages::Casilla& c : p->casillas())
                if (enPagina.contains(c.codigo) && !p->figuraPropia(c.indice)) delPaso.insert(c.codigo);
            for (const pages::Casilla& c : p->casillas()) {
                if (!tecleable(*p, c)) continue;
                const std::set<double> mueve = engine::totalesQueMueve(c.codigo, delPaso);
                if (!mueve.empty()) tabla.push_back({c.indice, mueve});
            }
            p->Unload();
        }
        for (const auto& [indice, totales] : tabla) {
            declaracion();
            gPaginaF22Actual = QString::fromUtf8(pg.nombre);
            auto p = pg.crear();
            p->Load();
            const pages::Casilla& caja = *p->casilla(indice);
            SCOPED_TRACE(QStringLiteral("code %1").arg(caja.codigo).toStdString());
            std::map<double, QString> antes;
            for (const pages::Casilla& c : p->casillas())
                if (totales.contains(c.codigo)) antes[c.codigo] = p->linea(c.indice).Text();
            testsupport::FormDriver d(*p);
            d.focus(p->linea(indice));
            p->linea(indice).selectAll();
            d.pressBackspace();
            d.typeText(QStringLiteral("1234567"));
            std::map<double, QString> tecleado;
            for (const pages::Casilla& c : p->casillas())
                if (totales.contains(c.codigo) && c.indice != indice) tecleado[c.codigo] = p->linea(c.indice).Text();
            // Left: stored as the page stores it, and the pass run as F9 runs it (kept, whatever its
            // checks then say of a return with such an amount).
            d.pressTab();
            RecalculoF22(true, false);
            ASSERT_TRUE(engine::ultimaPasadaGuardada()) << engine::causaPasadaFallida().toStdString();
            for (const auto& [codigo, texto] : tecleado) {
                SCOPED_TRACE(QStringLiteral("total %1").arg(codigo).toStdString());
                EXPECT_EQ(texto, textoMonto(ValorMonto(TraerCodigo(codigo))));
                ++seguidos;
                if (texto != antes[codigo]) ++movidos;
            }
            p->Unload();
        }
    }
    // Each page's totals are looked at, and the typing moves many of them.
    EXPECT_GT(seguidos, 20);
    EXPECT_GT(movidos, 10);
}

// The figures the user watches, to the peso: line 49 (304) follows a credit typed on page 3 (a donation,
// 609) and a debit (1017) by the amount each moves it; line 15's total (764), the subtotal 158 and the
// base 170 on page 2 follow the donations (907). While typed, after the leave (no pass runs), and as the
// pass then stores them.
TEST_F(TotalsFollow, TheWatchedTotalsMoveByWhatIsTyped) {
    struct Case {
        const char* name;
        const char* pagina;
        int caja;
        const char* texto;
        std::vector<std::pair<double, double>> movidos;  // total, by how much it moves
    };
    const Case cases[] = {
        {"a donation credit lowers line 49", "Form22_3", 16, "100000", {{304, -100000}}},
        {"a debit raises line 49", "Form22_3", 1, "10000", {{304, 10000}}},
        {"donations lower the subtotal and the base", "Form22_2", 1, "1500", {{764, 1500}, {158, -1500}, {170, -1500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        declaracion();
        gPaginaF22Actual = QString::fromUtf8(c.pagina);
        std::unique_ptr<pages::PaginaF22> p;
        if (gPaginaF22Actual == QLatin1String("Form22_3"))
            p = std::make_unique<Form22_3_2018>();
        else
            p = std::make_unique<Form22_2_2018>();
        p->Load();
        const auto caja = [&](double codigo) -> platform::forms::TextBox& {
            for (const pages::Casilla& k : p->casillas())
                if (k.codigo == codigo) return p->linea(k.indice);
            throw std::logic_error("no box");
        };
        std::map<double, QString> esperado;
        for (const auto& [codigo, cuanto] : c.movidos) {
            ASSERT_EQ(caja(codigo).Text(), TraerCodigo(codigo)) << codigo;
            esperado[codigo] = textoMonto(ValorMonto(TraerCodigo(codigo)) + cuanto);
        }
        testsupport::FormDriver d(*p);
        d.type(p->linea(c.caja), QString::fromUtf8(c.texto));
        for (const auto& [codigo, texto] : esperado) EXPECT_EQ(caja(codigo).Text(), texto) << "typed " << codigo;
        d.pressTab();
        for (const auto& [codigo, texto] : esperado) EXPECT_EQ(caja(codigo).Text(), texto) << "left " << codigo;
        RecalculoF22(true, false);
        ASSERT_TRUE(engine::ultimaPasadaGuardada());
        for (const auto& [codigo, texto] : esperado) EXPECT_EQ(TraerCodigo(codigo), texto) << "stored " << codigo;
        p->Unload();
    }
}

// A worksheet's code shows its figure on the page as the worksheet closes, not after the next pass: the
// donations typed on page 2 (recalculation off), then the territorial tax's worksheet saved and closed
// with a pass that fails. Line 15's total (764) shows the donations behind the worksheet and both as it
// closes; the subtotal 158 and the base 170 follow it.
TEST_F(TotalsFollow, AWorksheetsCodeShowsItsFigureWhenTheWorksheetCloses) {
    declaracion();
    const double base158 = ValorMonto(TraerCodigo(158));
    registradas << QStringLiteral("Dbx038_2018");
    pages::registrarHoja(QStringLiteral("Dbx038_2018"), [](QWidget* owner, const pages::Propiedades&) {
        return std::make_unique<platform::forms::Form>(owner);
    });
    gPaginaF22Actual = QStringLiteral("Form22_2");
    Form22_2_2018 p;
    p.Load();
    testsupport::FormDriver d(p);
    d.focus(p.linea(1));
    p.linea(1).selectAll();
    d.typeText(QStringLiteral("1500"));
    EXPECT_EQ(p.linea(2).Text(), QStringLiteral("1.500"));
    d.focus(p.linea(3));
    ASSERT_EQ(ValorMonto(TraerCodigo(907)), 1500);
    ASSERT_EQ(ValorMonto(TraerCodigo(764)), 0) << "no pass ran";
    engine::sustituirPaso(QStringLiteral("CalcCod91"),
                          []() -> bool { throw engine::ErrorMotor(QStringLiteral("fila dañada")); });
    QString detras;
    svc.expectModal([&](QWidget&) {
        detras = p.linea(2).Text();
        // The worksheet's save: a component of the territorial tax and the code it gives.
        GuardarDetalle(QStringLiteral("DETL15CSCI"), 19, QStringLiteral("5000"), 1);
        GuardarCodigo(166, 1, 5000);
    });
    d.doubleClick(p.linea(0));
    EXPECT_EQ(detras, QStringLiteral("1.500"));
    EXPECT_EQ(ValorMonto(TraerCodigo(764)), 0) << "the pass failed";
    EXPECT_EQ(p.linea(2).Text(), QStringLiteral("6.500"));
    EXPECT_EQ(p.linea(4).Text(), textoMonto(base158 - 6500));
    engine::restablecerPasos();
    // The next pass stores what the page showed.
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(TraerCodigo(764), QStringLiteral("6.500"));
    EXPECT_EQ(p.linea(4).Text(), TraerCodigo(158));
    p.Unload();
}

}  // namespace
