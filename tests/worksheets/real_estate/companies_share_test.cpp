// The share of territorial tax paid through companies: its rows of IDU '15' and the detail value
// the territorial tax adds in.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "support/GridDriver.h"
#include "worksheets/real_estate/Dbx274.h"
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"

namespace companies_share_test {

using namespace real_estate_test;
using namespace worksheets;

// Fills the companies grid as a user would, accepts it, and reads back both the stored rows and
// the total kept as a detail value. Rows are typed cell by cell through the fixture's helper,
// which accepts each cell with the tick button; nothing is checked in the database until Ok has
// been clicked. The last test opens the same worksheet from the territorial tax form, whose box
// and code must take in the companies' total as soon as the worksheet closes.
class Participaciones : public BienesRaices {
protected:
    // Columns are joined with '|' and rows with ';', in item order, so one string comparison
    // covers content, order and the absence of extra rows.
    QString filas() const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, RENTAC FROM EDAXX "
                                                         "WHERE IDU = '15' ORDER BY NUMITEM"))
            .join(u';');
    }
};

TEST_F(Participaciones, EmptyOpensWithTheEntryRowAndNoTotal) {
    Dbx274 h;
    h.Show();
    // Row 0 holds the headings and row 1 is the blank row for entry.
    EXPECT_EQ(h.GrPartic->Rows(), 2);
    EXPECT_EQ(h.Total[0]->Caption().trimmed(), "0");
    EXPECT_EQ(h.GrPartic->TextMatrix(0, 3), QStringLiteral("% de Contribución pagada en 2021"));
    clic(h.boton(QStringLiteral("Ok")));
    // Accepting an empty grid still writes the total, as "0".
    EXPECT_EQ(detalle("DETL15PSMP", 19), "0");
}

TEST_F(Participaciones, StoresNamedUnmarkedRowsAndTheirTotal) {
    Dbx274 h;
    h.Show();
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 1, QStringLiteral("Alfa"));
    escribir(d, h, 1, 2, QStringLiteral("12.345.678-5"));
    escribir(d, h, 1, 3, QStringLiteral("-150"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "(150)");
    escribir(d, h, 2, 1, QStringLiteral("Beta"));
    escribir(d, h, 2, 3, QStringLiteral("400"));
    escribir(d, h, 3, 1, QStringLiteral("Gama"));
    escribir(d, h, 3, 3, QStringLiteral("1000"));
    // An amount without a name, to be dropped on saving.
    escribir(d, h, 4, 3, QStringLiteral("77"));
    // Marks Beta's row, which keeps it out of the store and of the total.
    testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx274"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // Gama keeps 003 although 002 is not stored. The RUT loses its dots and dash, and the amount
    // shown as (150) is stored as -150.
    EXPECT_EQ(filas(), "001|Alfa|123456785|-150;003|Gama||1000")
        << "the marked row and the row without a name are left out; numbers keep the position";
    // -150 + 1000 = 850; the marked 400 and the unnamed 77 do not count.
    EXPECT_EQ(detalle("DETL15PSMP", 19), "850") << "only what is stored is totalled";

    Dbx274 otra;
    otra.Show();
    EXPECT_EQ(otra.GrPartic->TextMatrix(1, 3), "(150)") << "loaded with its sign";
}

TEST_F(Participaciones, AcceptRefusesAWrongRutAndAnAmountThatIsNoNumber) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        const char* mensaje;
        const char* celda;
    };
    // The cases share one form and one row, in this order: a refused entry leaves its cell empty,
    // and the valid RUT then goes into the same cell.
    const Case cases[] = {
        {"check digit wrong", 2, "12.345.678-0", "El RUT ingresado es inválido.", ""},
        {"valid RUT formatted", 2, "123456785", nullptr, "12.345.678-5"},
        {"amount not a number", 3, "abc", "El dato debe ser Numerico.", ""},
    };
    Dbx274 h;
    h.Show();
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 1, QStringLiteral("Alfa"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message record grows over the cases, so each compares with the count before its own
        // entry. A null message means that none may appear.
        const auto antes = svc.messages().size();
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        escribir(d, h, 1, c.col, QString::fromUtf8(c.typed));
        EXPECT_EQ(svc.messages().size(), antes + (c.mensaje ? 1 : 0));
        EXPECT_EQ(h.GrPartic->TextMatrix(1, c.col), QString::fromUtf8(c.celda));
    }
}

// From the territorial tax: box 6 opens the companies, and their total is in box 6 and in 166 at once.
TEST_F(Participaciones, OpenedFromTheTerritorialTax) {
    // The territorial tax opens the worksheet by its name, so the name has to be registered first.
    registrarHoja<Dbx274>(QStringLiteral("Dbx274"));
    detalle("DETL15CSCI", 19, "1000");
    Dbx038_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<Dbx274>([this](Dbx274& w) {
        testsupport::FormDriver dw(w);
        escribir(dw, w, 1, 1, QStringLiteral("Alfa"));
        escribir(dw, w, 1, 3, QStringLiteral("250"));
        EXPECT_EQ(w.linea->Caption(), QStringLiteral("Estamos en la línea 15, Cód. 166"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.Value(6));
    EXPECT_EQ(h.Value(6)->Text(), "250");
    // The seeded 1000 plus the companies' 250. Code 166 already holds the sum although this form
    // has not been accepted.
    EXPECT_EQ(h.Value(7)->Text(), "1.250");
    EXPECT_EQ(codigo(166), 1250);
    EXPECT_EQ(filas(), "001|Alfa||250");
}

}  // namespace companies_share_test
