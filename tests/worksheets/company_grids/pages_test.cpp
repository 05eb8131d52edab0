// The roads from the F22 pages: a double click on a box opens the family's worksheet in the mode
// the box asks for, and what the worksheet stores reaches the code.
#include <functional>
#include <memory>

#include "EmpresasFixture.h"
#include "admin/AdminDatabase.h"
#include "admin/Contribuyente.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "store/TasaIdpc.h"
#include "worksheets/company_grids/Dbx253.h"
#include "worksheets/company_grids/Dbx255.h"
#include "worksheets/company_grids/Dbx287.h"

namespace pages_test {

using empresas_test::clic;
using namespace worksheets;

// Adds a registered taxpayer to the company fixture. The base SetUp runs first because the
// administration database goes under the root of the environment it prepares, and the pages then
// find the taxpayer through the global id and tax year.
class DesdePaginas : public empresas_test::EmpresasTest {
protected:
    void SetUp() override {
        EmpresasTest::SetUp();
        // The pages look the taxpayer up in the administration database.
        QString error;
        // The folder has to exist before the database file can be created in it; mkpath also
        // succeeds when it is already there.
        ASSERT_TRUE(QDir().mkpath(f22.env.root() + "/PAR"));
        ASSERT_TRUE(
            admin::createAdminDatabase(f22.env.root() + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error))
            << error.toStdString();
        // A taxpayer of regime 1: page 4 opens line 57 only for regimes 1 and 2.
        gAnioTributario = 2022;
        Contribuyente c;
        c.NC_RUT = QStringLiteral("12345678-5");
        c.NC_ESTADO = 1;
        c.NC_NOMCORTO = QStringLiteral("PRUEBA");
        c.NC_NOMBRE = QStringLiteral("Juan");
        c.ID_TIPOCONTRIB = 1;
        c.ID_TIPOREGIM = 1;
        // The && stops at the first save that fails. ID_CONTRIB is never assigned here, so it is
        // read only after the saves.
        ASSERT_TRUE(c.Guardar() && c.GuardarTipoContri(2022) && c.GuardarRegimen(2022));
        gIdContribuyente = c.ID_CONTRIB;
    }
    // The id is a global that outlives the fixture, so it goes back to 0 rather than leak into the
    // next test.
    void TearDown() override { gIdContribuyente = 0; }
};

TEST_F(DesdePaginas, EachBoxOpensItsWorksheetAndTheCodeFollows) {
    struct Case {
        const char* name;
        const char* pagina;
        // A factory, so that each page is built only on its own turn, after the globals it may
        // read are set.
        std::function<std::unique_ptr<pages::PaginaF22>()> hacer;
        int caja;
        const char* caption;  // the worksheet's caption
        const char* boton;
        int codigo;
        double valor;
    };
    const Case cases[] = {
        {"page 1, line 1: withdrawals", "Form22_1", [] { return std::make_unique<Form22_1_2021>(); }, 0,
         "Retiros o remesas afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.", "Command1", 104,
         1000},
        {"page 1, line 2: dividends", "Form22_1", [] { return std::make_unique<Form22_1_2021>(); }, 7,
         "Dividendos afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.", "Command1", 105, 2000},
        {"page 3, line 37", "Form22_3", [] { return std::make_unique<Form22_3_2018>(); }, 3,
         "Rentas provenientes de empresas que determinan su renta efectiva según art. 14 letra D) N° 8 LIR",
         "Ok", 1638, 33},
        {"page 5, line 82", "Form22_5", [] { return std::make_unique<Form22_5_2018>(); }, 33,
         "Rentas provenientes de empresas que determinan su renta efectiva según art. 14 letra D) N° 8 LIR",
         "Ok", 1645, 80},
        {"page 4, line 57", "Form22_4", [] { return std::make_unique<Form22_4_2021>(); }, 19,
         "Impuesto de Prímera Categoría Voluntario", "Ok", 1040, 1000000},
    };
    // The two rows differ in IDU and TIPO1: the blank type carries the 1000 expected in code 104,
    // 'DIV' the 2000 expected in code 105.
    sql(QStringLiteral(
        "INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1) VALUES "
        "('01', '001', 'Alfa', '123456785', '', 1000), ('02', '001', 'Beta', '123456785', 'DIV', 2000)"));
    // One row serves two cases that open the same caption: OTRO7 gives 33 for code 1638, OTRO8
    // gives 80 for code 1645.
    sql(
        QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, OTRO7, OTRO8) VALUES "
                       "('66', '002', 'Gama', '123456785', 33, 80)"));
    // The last case expects 1000000 in code 1040, which is 730000 / 0.73, the withdrawal grossed
    // up at a 27 % rate.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("MONTORETIRO"), 6, QStringLiteral("730000"), 1));
    gTipoRegimen = 1;
    // Iterates by reference because the body compares addresses to recognise the first case; a
    // copy would never match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPaginaF22Actual = QString::fromLatin1(c.pagina);
        auto pagina = c.hacer();
        // The first drawing of page 1 for the taxpayer clears the IPE and art. 21 amounts of lines 1 and 2.
        if (&c == &cases[0])
            svc.expectMessage(platform::vbOK, QStringLiteral("Revisar información ingresada en L1, L2"));
        pagina->Load();
        testsupport::FormDriver dp(*pagina);
        bool abierta = false;
        // Registered before the double click, since the handler has to act while the worksheet is
        // open. A failed ASSERT_NE leaves only the lambda, so abierta stays false and the check
        // after the click fails too.
        svc.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            ASSERT_NE(h, nullptr);
            abierta = true;
            EXPECT_EQ(h->Caption(), QString::fromUtf8(c.caption));
            clic(h->boton(QString::fromLatin1(c.boton)));
        });
        dp.doubleClick(pagina->linea(c.caja));
        EXPECT_TRUE(abierta);
        EXPECT_EQ(codigo(c.codigo), c.valor);
        pagina->Unload();
    }
}

}  // namespace pages_test
