// The boxes each page locks at load, for each kind of taxpayer: one table per page.
#include <gtest/gtest.h>

#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_8_2018.h"
#include "pages/PaginasFixture.h"

namespace {
using pagestest::rango;

// Describes a taxpayer by a few globals, loads a page under them and compares the boxes it turned
// grey with a table. contribuyente() sets the globals, and grises() calls it before building and
// loading the page, since the locks are decided at load. The page stays in pagina_ so that a test
// can go on to check read-only and enabled boxes, but only until the next grises() call replaces
// it.
struct Taxpayer {
    const char* name;
    int persona;  // gTributaComoPersona as the taxpayer dialog sets it
    bool adicional;
    bool codigo68;
    const char* rut;
};
const Taxpayer kPersona{"person", 1, false, false, "12345678"};
const Taxpayer kJuridica{"legal entity", 0, false, false, "76543210"};
const Taxpayer kJuridicaIA{"legal entity with additional tax", 1, true, false, "76543210"};
// The flags equal those of the legal entity with additional tax; only the RUT tells the two apart.
const Taxpayer kPersonaIA{"person with additional tax", 1, true, false, "12345678"};
const Taxpayer kCodigo68{"person with code 68", 1, false, true, "12345678"};
// Tries the limit itself: on page 1 this RUT closes the same boxes as 76543210, so 50,000,000
// already counts as a legal entity.
const Taxpayer kRut50M{"RUT exactly 50,000,000, additional tax", 1, true, false, "50000000"};
const Taxpayer kRut50MSinIA{"RUT exactly 50,000,000", 1, false, false, "50000000"};

struct Case {
    Taxpayer t;
    // Lists are compared in order, so the indices go from low to high.
    QList<int> grises;
};

class PageLocks : public pagestest::PaginasTest {
protected:
    // All four globals are written every time, so nothing carries over from the row before.
    void contribuyente(const Taxpayer& t) {
        gTributaComoPersona = t.persona;
        gImpuestoAdicional = t.adicional;
        gMarcaCodigo68 = t.codigo68;
        gRutCarpeta = QString::fromLatin1(t.rut);
    }
    template <class Pagina>
    QList<int> grises(const Taxpayer& t) {
        contribuyente(t);
        pagina_ = std::make_unique<Pagina>();
        pagina_->Load();
        return pagestest::cajasGrises(static_cast<Pagina&>(*pagina_));
    }
    std::unique_ptr<pages::PaginaF22> pagina_;
};

TEST_F(PageLocks, Page1) {
    const QList<int> juridicaIA = {11, 12, 23, 26, 27, 28, 29, 30, 35, 36, 37, 38, 42};
    const Case cases[] = {
        {kPersona, {}},
        {kJuridica, rango(0, 42)},
        {kJuridicaIA, juridicaIA},
        {kPersonaIA, {30, 35, 36, 37}},
        {kCodigo68, {30, 37}},
        {kRut50M, juridicaIA},
        {kRut50MSinIA, {16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.name);
        EXPECT_EQ(grises<Form22_1_2021>(c.t), c.grises);
    }
}

TEST_F(PageLocks, Page2) {
    const Case cases[] = {
        {kPersona, {}},
        {kJuridica, rango(0, 12)},
        {kJuridicaIA, rango(5, 12)},
        {kPersonaIA, rango(5, 12)},
        {kCodigo68, rango(5, 12)},
        {kRut50M, rango(5, 12)},
        {kRut50MSinIA, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.name);
        EXPECT_EQ(grises<Form22_2_2018>(c.t), c.grises);
        // The line-15 total is typed only by a legal entity with the additional tax.
        const bool abierta = c.t.adicional && QString::fromLatin1(c.t.rut).toInt() >= 50000000;
        // The RUT alone is not enough: 76543210 without the additional tax keeps the box locked,
        // and so does 12345678 with it.
        EXPECT_EQ(pagina_->linea(2).Locked(), !abierta);
    }
}

TEST_F(PageLocks, Page3ClosesEveryBoxUnderTheEntryLock) {
    const Case cases[] = {
        {kPersona, {}},
        {kJuridica, rango(0, 27)},
        {kJuridicaIA, rango(0, 27)},
        {kPersonaIA, rango(0, 27)},
        {kCodigo68, rango(0, 27)},
        {kRut50M, rango(0, 27)},
        {kRut50MSinIA, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.name);
        EXPECT_EQ(grises<Form22_3_2018>(c.t), c.grises);
        // Six typed lines lose their lock in every case; box 17 stays read-only.
        for (int i : {1, 12, 15, 16, 22, 23}) EXPECT_FALSE(pagina_->linea(i).Locked()) << i;
        EXPECT_TRUE(pagina_->linea(17).Locked());
        // Box 0 can stand for the whole lock because each row greys either nothing or the full
        // range.
        EXPECT_EQ(pagina_->linea(0).Locked(), !c.grises.isEmpty());
    }
}

TEST_F(PageLocks, SoleTaxesAndBox2LockNothing) {
    const Taxpayer todos[] = {kPersona, kJuridica, kJuridicaIA, kPersonaIA, kCodigo68, kRut50M};
    for (const Taxpayer& t : todos) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(grises<Form22_4New_2020>(t), QList<int>{});
        // Line 70's restitution debit is open only with the additional tax.
        EXPECT_EQ(pagina_->linea(53).isEnabled(), t.adicional);
        // This call replaces the page in pagina_, so box 53 of the other page has to be checked
        // before it.
        EXPECT_EQ(grises<Form22_8_2018>(t), QList<int>{});
        // Grey and read-only are separate: no box here is grey, yet each one refuses typing.
        for (const pages::Casilla& c : pagina_->casillas()) EXPECT_TRUE(pagina_->linea(c.indice).Locked());
    }
}

}  // namespace
