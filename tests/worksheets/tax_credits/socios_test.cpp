// The credits made available to the partners (code 86): the EDA19 rows run down from code 85, the RUT
// rules of a person, and what a save (Ok or an accepted amount) stores.
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "pages/Form22_6_2018.h"
#include "worksheets/provisional_payments/Dbx081.h"
#include "worksheets/tax_credits/Dbx277.h"

namespace socios_test {

using namespace tax_credits_test;
using namespace worksheets;

class Socios : public Creditos {
protected:
    void SetUp() override {
        Creditos::SetUp();
        gLineaActual = 88;
        gCodigoActual = 85;
    }
    // The values are bound as parameters, so a name with an apostrophe such as O'Higgins needs no
    // escaping.
    void fila(const char* correlat, const char* rut, const char* nombre, double monto) const {
        sql(QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(correlat), QString::fromLatin1(rut), QString::fromUtf8(nombre), monto});
    }
    // Sorted by CORRELAT, so comparing the lists checks the numbering and order of the rows as
    // well as their contents.
    QStringList guardadas() const {
        return filas(QStringLiteral("SELECT CORRELAT, RUTEMSOC, NOMEMPRE, MONTO FROM EDA19 ORDER BY CORRELAT"));
    }
};

// Each row shows what is left of code 85 after it: 100.000 - 30.000 = 70.000, then - 50.000 =
// 20.000, then - 40.000 = -20.000, shown as 0. With row 2 marked, row 3 follows from 70.000 and
// shows 30.000.
TEST_F(Socios, RowsRunDownCode85AndOkStoresCode86) {
    guardar({{85, 100000}});
    fila("005", "760000000", "O'Higgins Ltda", 30000);
    fila("007", "770000009", "Dos", -50000);
    fila("009", "965000003", "Tres", 40000);
    Dbx277 h;
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Créditos Puesto a Disposición del Socio"));
    EXPECT_EQ(h.etiqueta("Label2", 0)->Caption(), QStringLiteral("Subtotal hasta la Linea 88 cod 85"));
    EXPECT_EQ(h.SubTotal->Caption(), QStringLiteral("100.000 "));
    EXPECT_EQ(g.TextMatrix(1, 4), "70.000");
    EXPECT_EQ(g.TextMatrix(2, 3), "50.000") << "a stored negative amount shows positive";
    EXPECT_EQ(g.TextMatrix(2, 4), "20.000");
    EXPECT_EQ(g.TextMatrix(3, 4), "0") << "a negative remaining shows 0";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx277"))));
    testsupport::doubleClickCell(d, g, 2, h.columnaMarca());
    EXPECT_EQ(g.TextMatrix(3, 4), "30.000") << "a marked row is skipped by the run-down";
    clic(h.boton(QStringLiteral("Ok")));
    // Ok drops the marked row and numbers the others again from 002, so 005 and 009 become 002 and
    // 003. Code 86 is the sum of the rows kept, 30.000 + 40.000.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("002|760000000|O'Higgins Ltda|30000"),
                                        QStringLiteral("003|965000003|Tres|40000")}));
    EXPECT_EQ(codigo(86), 70000);
}

TEST_F(Socios, TheSubtotalOfANegativeCode85) {
    guardar({{85, -40000}});
    struct Case {
        const char* name;
        int persona;
        const char* subtotal;
    };
    const Case cases[] = {{"a company sees its absolute value", 0, "40.000 "},
                          {"a person sees it as it is", 1, "(40.000) "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window is built, because the subtotal is checked as soon as it has
        // loaded.
        gTributaComoPersona = c.persona;
        Dbx277 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.SubTotal->Caption(), QString::fromLatin1(c.subtotal));
    }
}

// A save is all or nothing: rows 1 and 2 would pass, but the third stops it before any row or code
// 86 is written. The check digit of 12345678-5 is right (weighted sum 138, remainder 6 by 11, 11 -
// 6 = 5), so the refusal rests on another rule.
TEST_F(Socios, ARefusedRutLeavesTheStoredRowsAndCode86) {
    guardar({{85, 100000}, {86, 7}});
    fila("002", "760000000", "Uno", 10000);
    fila("003", "770000009", "Dos", 20000);
    fila("004", "123456785", "Persona", 30000);
    const QStringList antes = guardadas();
    Dbx277 h;
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("RUT Inválido en la fila 3"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible()) << "a refused save keeps the window open";
    EXPECT_EQ(guardadas(), antes);
    EXPECT_EQ(codigo(86), 7);
}

// The duplicate is caught when the cell is entered, not at Ok: row 2 does not keep the RUT already
// held by row 1.
TEST_F(Socios, ADuplicateRutIsRefused) {
    fila("002", "760000000", "Uno", 10000);
    Dbx277 h;
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado ya existe dentro de la lista ingresada."));
    escribir(d, h, 2, 1, QStringLiteral("760000000"));
    EXPECT_NE(h.GrPartic->TextMatrix(2, 1), QStringLiteral("76.000.000-0"));
}

// Ok with no rows still writes code 86, so an old 500 does not survive the removal of its details.
TEST_F(Socios, NoRowsStoreCode86AsZeroAndAnEmptyTableOpensSilently) {
    guardar({{86, 500}});
    Dbx277 h;
    testsupport::FormDriver d(h);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_EQ(codigo(86), 0);
}

// Entering the amount saves the row and code 86 at once, which is why the RUT and the name are
// typed first. The Cancel that follows does not take the row back: Dbx081 then finds it in the
// same table.
TEST_F(Socios, BothWorksheetsReadTheSameRows) {
    guardar({{85, 100000}});
    {
        Dbx277 h;
        testsupport::FormDriver d(h);
        escribir(d, h, 1, 1, QStringLiteral("760000000"));
        escribir(d, h, 1, 2, QStringLiteral("Alfa"));
        escribir(d, h, 1, 3, QStringLiteral("25000"));
        EXPECT_EQ(guardadas(), QStringList{QStringLiteral("002|760000000|Alfa|25000")}) << "saved at the amount";
        EXPECT_EQ(codigo(86), 25000);
        clic(h.boton(QStringLiteral("Cancel")));
    }
    gLineaActual = 81;
    gCodigoActual = 58;
    Dbx081 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "Alfa");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "25.000");
}

// With the folder's RUT at 55000000 and an amount in code 58, the box gives a message and opens
// nothing; with 76123456 and the same codes it opens the worksheet.
TEST_F(Socios, ThePageOpensItOrRefusesAPartnersCompanyWithCreditsInCode58) {
    gRutCarpeta = QStringLiteral("55000000");
    gTributaComoPersona = 0;
    gPaginaF22Actual = QStringLiteral("Form22_6");
    Form22_6_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    // A balance in favour (code 305 negative) makes the box of code 86 open its worksheet.
    guardar({{305, -1000}, {58, 500}});
    // The codes were stored after the page loaded, so it has to be refreshed to see them before
    // the double click.
    p.Refresca_Form22_6();
    svc.expectMessage(platform::vbOK, QStringLiteral("Elimine estos créditos antes de ingresar detalles"));
    dp.doubleClick(p.linea(2));

    gRutCarpeta = QStringLiteral("76123456");  // a company outside that range opens it
    p.Refresca_Form22_6();
    QString titulo;
    svc.expectModal<Dbx277>([&titulo](Dbx277& h) {
        titulo = h.windowTitle();
        h.close();
    });
    dp.doubleClick(p.linea(2));
    EXPECT_EQ(titulo, QStringLiteral("Créditos Puesto a Disposición del Socio"));
    // The RUT is a global, emptied so that later tests do not run as this company.
    gRutCarpeta.clear();
}

}  // namespace socios_test
