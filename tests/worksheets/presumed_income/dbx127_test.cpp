// The institutions list of the mortgage worksheets: its list type follows gVarianteHoja, blank
// entries are not stored, names stop at the column's 25 characters.
#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "worksheets/presumed_income/Dbx127.h"

namespace dbx127_test {

using namespace presumed_income_test;
using worksheets::Dbx127;

// Variant 740 reads list C740; 750 and an empty variant both read C750. Both lists use item 001,
// so the name shows which one was loaded.
TEST_F(Listas, Dbx127TheListFollowsTheVariant) {
    sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES "
                       "('C740', '001', '123456785', 'Banco Uno'), ('C750', '001', '111111111', 'Banco Dos')"));
    const std::pair<const char*, const char*> cases[] = {{"740", "Banco Uno"}, {"750", "Banco Dos"}, {"", "Banco Dos"}};
    for (const auto& [variante, nombre] : cases) {
        SCOPED_TRACE(variante);
        // Set before the form is built, since the list and the help context both depend on it.
        gVarianteHoja = QString::fromLatin1(variante);
        Dbx127 h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Lista de Instituciones");
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), nombre);
        EXPECT_EQ(h.property("HelpContextID").toInt(), gVarianteHoja == "740" ? 980 : 410);
    }
}

// One complete entry and one blank one are left in the grid, and Ok stores the first without
// objecting to the second.
TEST_F(Listas, Dbx127BlankEntriesAreNotStoredNamesStopAt25) {
    gVarianteHoja = QStringLiteral("740");
    Dbx127 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    escribir(d, h, 1, 1, QStringLiteral("12345678-5"));
    escribir(d, h, 1, 2, QStringLiteral("Banco de Crédito e Inversiones SA"));
    EXPECT_EQ(g.TextMatrix(1, 2), "Banco de Crédito e Invers") << "a 26th character is not taken";
    // Typing opens an entry on the second row; the text is then taken out through the grid,
    // leaving the blank entry this test needs.
    escribir(d, h, 2, 2, QStringLiteral("x"));
    g.setTextMatrix(2, 2, QString());
    svc.expectMessage(platform::vbOK, QStringLiteral("No se pueden eliminar las Instituciones Bancarias"));
    testsupport::doubleClickCell(d, g, 1, 3);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx127"))));
    // The current row decides which entry is handed back, so the cell is moved to the first one
    // before Ok.
    IrACeldaGrilla(g, 1, 1);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // The field named rut carries the item number of the entry, not its RUT.
    EXPECT_EQ(h.resultado.rut, "001");
    // Read without a filter, so a stored blank entry would appear as a second row.
    EXPECT_EQ(tabla("SELECT TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99"),
              "C740|001|123456785|Banco de Crédito e Invers");
}

// A name stored longer than the column is refused at the store, the stored list kept.
TEST_F(Listas, Dbx127ALongerStoredNameIsRefusedAtTheStore) {
    gVarianteHoja = QStringLiteral("750");
    // The name has 28 characters and goes in by SQL, since typing in the grid stops at 25.
    sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES "
                       "('C750', '001', '123456785', ?)"),
        {QStringLiteral("Banco Internacional de Chile")});
    Dbx127 h;
    h.Show();
    svc.expectMessage(platform::vbOK, QStringLiteral("supera los 25 caracteres"));
    // Ok is clicked with nothing edited: names that came from the store are checked too.
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    // The full name is still there, neither cut to 25 characters nor deleted.
    EXPECT_EQ(tabla("SELECT NOMBRELA FROM EDA99"), "Banco Internacional de Chile");
}

}  // namespace dbx127_test
