/*
 * Covers the certificate window Dbx133 in its 2014 and 2016 periods, its derived window Dbx033,
 * the rate form Dbx130 opened from it, and the way in from the credit worksheet DBx049. Tests seed
 * EDAFONDO or EDA63 or type into the grid, read the netted captions, press a button, and then
 * check the stored details and rows. The readjustment factors and the average-rate globals are
 * shared by the whole process, so their values must be set before a window opens. Expected
 * messages and modal windows are likewise queued before the action that raises them.
 */
#include "worksheets/net_saving/Dbx133.h"

#include "AhorroNetoFixture.h"
#include "common/Conv32.h"
#include "engine/AhorroNeto.h"
#include "store/DetailValues.h"
#include "support/TeclaATecla.h"
#include "worksheets/net_saving/Dbx049.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx133;

// Grid columns as the window lays them (0 holds the item number).
enum { kInst = 1, kCert, kPos, kNeg, kRPos, kRNeg, kOPos, kONeg };

// Sets a 3 % readjustment for the tests and supplies row builders for the two tables behind the
// periods. A remnant of 100,000 therefore shows as 103,000, which tells a readjusted amount from a
// plain one.
class Dbx133Test : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        store::factorActualizacion(-1) = 1.030;
        store::factorActualizacion(0) = 1.030;
    }
    // The factors are global and outlive the window, so they go back to 1.0 here. Otherwise a
    // later test would find its amounts raised by 3 %.
    void TearDown() override {
        store::factorActualizacion(-1) = 1.0;
        store::factorActualizacion(0) = 1.0;
        AhorroNeto::TearDown();
    }
    static pages::Propiedades periodo(int p) { return {{QStringLiteral("Periodo"), p}}; }
    // Adds one certificate under the keys 'CAHO' and line '24'. The sign of the amounts is stored
    // as given, which lets a test seed a negative withdrawal.
    void fila2014(const char* item, const char* inst, double pos, double neg) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, NUMITEM, NUMCERTI, INSTITUC, NETDEPO, "
                                            "NETGIRO, LINEA) VALUES ('CAHO', ?, '1', ?, ?, ?, '24')"),
                             {QString::fromLatin1(item), QString::fromUtf8(inst), pos, neg});
    }
    // Adds one 2016 certificate. The pairs A, R and O each have a positive and a negative column;
    // the three that no test varies are set to 0.
    void fila2016(const char* item, const char* cert, double aPos, double rPos, double oNeg) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO EDA63 (NumItem, NumCert, Instituc, A_Pos, A_Neg, R_Pos, R_Neg, "
                                            "O_Pos, O_Neg) VALUES (?, ?, 'Banco Uno', ?, 0, ?, 0, 0, ?)"),
                             {QString::fromLatin1(item), QString::fromLatin1(cert), aPos, rPos, oNeg});
    }
    // Flattens a result into one string, with "|" between columns and ";" between rows, so one
    // comparison checks content, row count and order.
    QString tabla(const QString& s) const { return testsupport::rowsSql(db(), s).join(u';'); }
    static QString detalle(const char* n, int g) { return TraerDetalle(QString::fromLatin1(n), g).trimmed(); }
};

// 2014: stored rows net into the period's saving; typing a negative amount clears the row's positive one.
TEST_F(Dbx133Test, Period2014NetsTheCertificatesAndStoresTheTotals) {
    fila2014("001", "Banco Uno", 800000, 0);
    // The negative sign must not turn this withdrawal into a deposit: the net is 800,000 - 200,000
    // = 600,000, not 1,000,000.
    fila2014("002", "Banco Dos", 0, -200000);
    {
        Dbx133 h(nullptr, periodo(2014));
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Caption(), "Detalle de Inversiones efectuadas a contar del 01.08.1998 hasta el 31.12.2014");
        EXPECT_EQ(h.Total[0]->Caption(), " 600.000");
        EXPECT_EQ(h.Total[1]->Caption(), "0 ");
        EXPECT_EQ(h.Ahorro[5]->Caption(), " 600.000");
        EXPECT_EQ(h.Ahorro[6]->Caption(), "0 ");
        EXPECT_EQ(h.GrPartic->TextMatrix(2, kNeg).trimmed(), "200.000") << "a stored negative shows its size";
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx133_2014"))));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.Aceptada());
    }
    // Each side of the net is stored under two names, the positive one in VALOR10_2 and CREDAHO09,
    // the negative one in VALOR14_2 and CAHODES09. The side without a balance is stored as 0.
    EXPECT_EQ(detalle("VALOR10_2", 25), "600000");
    EXPECT_EQ(detalle("CREDAHO09", 25), "600000");
    EXPECT_EQ(detalle("VALOR14_2", 25), "0");
    EXPECT_EQ(detalle("CAHODES09", 25), "0");
    {
        Dbx133 h(nullptr, periodo(2014));
        testsupport::FormDriver d(h);
        // Row 1 held a deposit of 800,000. The withdrawal replaces it, so the net becomes
        // -(300,000 + 200,000) and shows as 500,000 on the negative side.
        escribir(d, h, 1, kNeg, QStringLiteral("300000"));
        EXPECT_EQ(h.GrPartic->TextMatrix(1, kPos).trimmed(), "0");
        EXPECT_EQ(h.Ahorro[6]->Caption(), " 500.000");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(detalle("CAHODES09", 25), "500000");
    // The net changed sides, so the 600,000 stored by the first window has to be overwritten with
    // 0.
    EXPECT_EQ(detalle("CREDAHO09", 25), "0");
    // The second row was seeded as -200000 and comes back as 200000, because the save writes the
    // size the grid shows. The casts drop decimals, so the text compares exactly.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, INSTITUC, CAST(NETDEPO AS INTEGER), CAST(NETGIRO AS INTEGER) FROM EDAFONDO WHERE LINEA = '24' "
                                   "ORDER BY NUMITEM")),
              "001|Banco Uno|0|300000;002|Banco Dos|0|200000");
}

// 2016: the answer decides whether the returns count; the remnant is readjusted.
TEST_F(Dbx133Test, Period2016CountsTheReturnsByTheAnswer) {
    struct Case {
        // Position chosen in the Validacion list: 0 is stored as "S" and counts the returns, 1 is
        // stored as "N" and leaves them out. With 0, 1,000,000 + 20,000 - 50,000 + 103,000 gives
        // 1,073,000; with 1, 1,000,000 + 103,000 gives 1,103,000.
        int indice;
        const char *ahorro1, *ahorro2, *ahorro5, *numap;
        bool aviso;
    };
    const Case cases[] = {
        {1, "1.000.000", " 0", " 1.103.000", "N", true},
        {0, " 1.020.000", " 50.000", " 1.073.000", "S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numap);
        // The previous pass saved its row with Ok, so the table is emptied before the same item is
        // seeded again.
        testsupport::execSql(db(), QStringLiteral("DELETE FROM EDA63"), {});
        fila2016("001", "4711", 1000000, 50000, 20000);
        Dbx133 h(nullptr, periodo(2016));
        testsupport::FormDriver d(h);
        d.enter(*h.Valor[0], QStringLiteral("100000"));
        EXPECT_EQ(ValorMonto(h.Valor[1]->Text()), 103000);
        d.select(*h.Validacion, c.indice);
        EXPECT_EQ(h.Ahorro[1]->Caption(), c.ahorro1);
        EXPECT_EQ(h.Ahorro[2]->Caption(), c.ahorro2);
        EXPECT_EQ(h.Ahorro[5]->Caption(), c.ahorro5);
        EXPECT_EQ(h.aviso->Visible(), c.aviso);
        if (c.indice == 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx133_2016"))));
        }
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.Aceptada());
        // The expected detail is derived from the caption by dropping its separators. The 'f'
        // format with no decimals matters, since the default format would write 1103000 with an
        // exponent.
        EXPECT_EQ(detalle("AHOpos16", 30), QString::number(ValorMonto(QString::fromLatin1(c.ahorro5)), 'f', 0));
        EXPECT_EQ(detalle("AHOneg16", 30), "0");
        EXPECT_EQ(detalle("NUMAP19", 26), c.numap);
        EXPECT_EQ(detalle("RemaValact", 30), "103000");
    }
}

// 2016: the readjusted remnant and the total follow each key of the historic remnant, as its leave
// shows them; Ok stores them and the window opened again shows the same.
TEST_F(Dbx133Test, Period2016RemnantFollowsEachKey) {
    fila2016("001", "4711", 1000000, 0, 0);
    struct Paso {
        const char *readjusted, *total;
    };
    // At a factor of 1.03 the keys give 1.03, 10.3 and 103. The remnant is shown as a whole
    // number, 1, 10 and 103, and the total adds that to the 1,000,000 of the certificate.
    const Paso pasos[] = {{"1", " 1.000.001"}, {"10", " 1.000.010"}, {"103", " 1.000.103"}};
    QString total;
    {
        Dbx133 h(nullptr, periodo(2016));
        testsupport::FormDriver d(h);
        d.focus(*h.Valor[0]);
        // With the whole text selected, the first key replaces the old value instead of being
        // added to it.
        h.Valor[0]->selectAll();
        // The callback runs after each key with its index from 0, so pasos needs one entry for
        // each typed digit.
        testsupport::teclaATecla(d, QStringLiteral("100"), [&](int k) {
            EXPECT_EQ(h.Valor[1]->Text(), QString::fromLatin1(pasos[k].readjusted));
            EXPECT_EQ(h.Ahorro[5]->Caption(), QString::fromLatin1(pasos[k].total));
        });
        EXPECT_TRUE(svc.messageTexts().isEmpty());
        // The recalculation while typing touches the window only; storing waits for Ok.
        EXPECT_EQ(detalle("RemaValact", 30), "0") << "nothing stored while typing";
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.Aceptada());
        total = h.Ahorro[5]->Caption();
    }
    EXPECT_EQ(total, " 1.000.103");
    EXPECT_EQ(detalle("RemaValact", 30), "103");
    EXPECT_EQ(detalle("AHOpos16", 30), "1000103");
    // A new window reads what was stored, so an equal total shows that the details and the row are
    // enough to rebuild it.
    Dbx133 h(nullptr, periodo(2016));
    h.Show();
    EXPECT_EQ(h.Ahorro[5]->Caption(), total);
    h.Unload();
}

// A row without institution or (2016) a plain certificate number refuses the save; stored rows stay.
TEST_F(Dbx133Test, IncompleteRowsRefuseTheSaveAndKeepTheStoredRows) {
    struct Case {
        int periodo;
        int col;
        const char* texto;
        const char* mensaje;
    };
    const Case cases[] = {
        {2014, kCert, "9", "Ingrese el nombre de la Institución."},
        {2016, kInst, "Banco O'Higgins", "Ingrese numero de certificado."},
        {2016, kCert, "A12", "Ingrese el nombre de la Institución."},
    };
    fila2014("001", "Banco Uno", 100, 0);
    fila2016("001", "4711", 100, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        Dbx133 h(nullptr, periodo(c.periodo));
        testsupport::FormDriver d(h);
        // Only one cell of row 2 is filled, next to a complete row 1. A single incomplete row must
        // hold back the save of the whole grid.
        escribir(d, h, 2, c.col, QString::fromUtf8(c.texto));
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.Aceptada());
    }
    // Checked after all the refused saves: each table still has its one seeded row, so nothing was
    // deleted ahead of the refusal.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM FROM EDAFONDO WHERE LINEA = '24'")), "001");
    EXPECT_EQ(tabla(QStringLiteral("SELECT NumItem FROM EDA63")), "001");
}

// Marked rows are neither counted nor saved; the rest are renumbered without a gap.
TEST_F(Dbx133Test, MarkedRowsAreLeftOutAndTheRestRenumbered) {
    fila2014("001", "Banco Uno", 100, 0);
    fila2014("002", "Banco Dos", 0, 30);
    fila2014("003", "Banco Tres", 50, 0);
    {
        Dbx133 h;  // without a period: 2014
        EXPECT_EQ(h.periodo(), 2014);
        testsupport::FormDriver d(h);
        // A double click in the mark column leaves row 2 out. The net goes to 100 + 50 = 150; with
        // its withdrawal of 30 counted it would be 120.
        testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
        EXPECT_EQ(h.Ahorro[5]->Caption(), " 150");
        clic(h.boton(QStringLiteral("Ok")));
    }
    // Banco Tres was item 003 and takes 002, as the numbers follow the rows saved and not their
    // place in the grid.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, INSTITUC FROM EDAFONDO WHERE LINEA = '24' ORDER BY NUMITEM")),
              "001|Banco Uno;002|Banco Tres");
}

}  // namespace
}  // namespace ahorro_neto_test

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx033;

// Up to 1998: the same netting under 'CAHO'/'12' with the typed remnant; any amount column takes an edit.
TEST_F(Dbx133Test, CertificatesUpTo1998NetAgainstTheRemnant) {
    // Undoes the 3 % from SetUp, so the typed remnant of 50 enters the sum as 50.
    store::factorActualizacion(-1) = 1.0;
    store::factorActualizacion(0) = 1.0;
    {
        Dbx033 h;
        testsupport::FormDriver d(h);
        escribir(d, h, 1, kInst, QStringLiteral("Banco Uno"));
        escribir(d, h, 1, kPos, QStringLiteral("100"));
        escribir(d, h, 2, kInst, QStringLiteral("Banco Dos"));
        escribir(d, h, 2, kPos, QStringLiteral("30"));
        escribir(d, h, 3, kInst, QStringLiteral("Banco Tres"));
        escribir(d, h, 3, kNeg, QStringLiteral("200"));
        d.enter(*h.Valor[0], QStringLiteral("50"));
        EXPECT_EQ(h.Total[0]->Caption(), "0 ");
        // The rows net to 100 + 30 - 200 = -70. The remnant of 50 is added afterwards, which
        // leaves the 20 shown as negative saving.
        EXPECT_EQ(h.Total[1]->Caption(), " 70");
        EXPECT_EQ(h.Ahorro[5]->Caption(), "0 ");
        EXPECT_EQ(h.Ahorro[6]->Caption(), " 20");
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx033"))));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.Aceptada());
    }
    EXPECT_EQ(detalle("VALOR10", 25), "0");
    EXPECT_EQ(detalle("VALOR14", 25), "20");
    EXPECT_EQ(detalle("AhoPos30", 25), "50");
    EXPECT_EQ(tabla(QStringLiteral("SELECT COUNT(*) FROM EDAFONDO WHERE TIPOITEM = 'CAHO' AND LINEA = '12'")), "3");
    {
        Dbx033 h;
        testsupport::FormDriver d(h);
        // This deposit would make the net positive and VALOR14 0 if it were saved, so the 20 read
        // below shows that closing discards the edit.
        escribir(d, h, 3, kPos, QStringLiteral("500"));
        clic(h.boton(QStringLiteral("Cerrar")));
        EXPECT_FALSE(h.Aceptada());
    }
    EXPECT_EQ(detalle("VALOR14", 25), "20") << "a cancel stores nothing";
}

// The fixed average rate is a rate, not an amount: it shows with its decimal, in the regional notation
// its own form (Dbx130) uses, at load and when that form hands a new one back.
TEST_F(Dbx133Test, TheFixedRateShowsWithItsDecimal) {
    // Makes the protected handler callable, so the return from the rate form can be tested without
    // opening that form.
    struct Expuesta : Dbx033 {
        using Dbx133::trasHijaCaja;
    };
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CATASA09"), 25, QStringLiteral("12,4"), 1));
    Expuesta h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.cajaDe("TasProm")->Text(), "12,4");
    // The rate form hands its result over in two globals, the rate and a flag that is 1 when it
    // was accepted. Both must be set before the handler runs.
    gTasaPromedioFija = 8.5;
    gResultadoTasaPromedio = 1;
    h.trasHijaCaja(h.cajas()->indiceDe(QStringLiteral("TasProm")), true);
    // The flag is global, so it is cleared for the tests that follow.
    gResultadoTasaPromedio = 0;
    EXPECT_EQ(h.cajaDe("TasProm")->Text(), "8,5");
}

// The rate's own form opened from the box: its accepted rate shows; a close by its close box leaves the
// stored rate, whatever an earlier opening (of this or another taxpayer) confirmed in the session.
TEST_F(Dbx133Test, TheRateShowsOnlyWhatItsFormAccepted) {
    struct Case {
        const char* name;
        const char* tipeada;  // nullptr: closed by the close box
        const char* mostrada;
    } cases[] = {{"accepted", "7,5", "7,5"}, {"closed by the close box", nullptr, "12,4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again for each case, so that the rate accepted in one pass is not the starting
        // point of the next.
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("CATASA09"), 25, QStringLiteral("12,4"), 1));
        gTasaPromedioFija = 8.5;  // confirmed by an earlier opening
        // Together with the 8.5 above this is a leftover acceptance. If the window trusted it, the
        // case closed by the close box would show "8,5" instead of the stored "12,4".
        gResultadoTasaPromedio = 1;
        Dbx033 h;
        testsupport::FormDriver d(h);
        ASSERT_EQ(h.cajaDe("TasProm")->Text(), "12,4");
        // The steps on the rate form run inside the callback. Without this flag, a double click
        // that opened nothing would skip them unnoticed.
        bool abierta = false;
        svc.expectModal<worksheets::Dbx130>([&](worksheets::Dbx130& w) {
            abierta = true;
            testsupport::FormDriver dw(w);
            if (c.tipeada) {
                dw.enter(*w.Tasa(), QString::fromLatin1(c.tipeada));
                clic(w.boton(QStringLiteral("Ok")));
            } else {
                // Unloading closes the form without its Ok, so no new acceptance is given.
                w.Unload();
            }
        });
        d.doubleClick(*h.cajaDe("TasProm"));
        EXPECT_TRUE(abierta);
        EXPECT_EQ(h.cajaDe("TasProm")->Text(), QString::fromLatin1(c.mostrada));
        clic(h.boton(QStringLiteral("Cerrar")));
    }
}

}  // namespace
}  // namespace ahorro_neto_test


namespace ahorro_neto_test {
namespace {

// From line 44: the 2014 certificates open from AhoPos2, their accepted total comes back into the
// credit worksheet, whose acceptance stores the pass's 174.
TEST_F(Dbx133Test, FromTheCreditWorksheetToThe2014CertificatesAndBack) {
    gLineaActual = 44;
    gCodigoActual = 174;
    gValorUta = 100000;
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    ASSERT_TRUE(GuardarCodigo(170, 1, 10000000));
    ASSERT_TRUE(GuardarCodigo(157, 1, 1000000));
    fila2014("001", "Banco Uno", 800000, 0);
    fila2014("002", "Banco Dos", 0, 200000);
    worksheets::DBx049 h;
    testsupport::FormDriver d(h);
    bool abierta = false;
    svc.expectModal<Dbx133>([&](Dbx133& w) {
        abierta = true;
        EXPECT_EQ(w.periodo(), 2014);
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.cajaDe("AhoPos2"));
    EXPECT_TRUE(abierta);
    // 800,000 - 200,000 reaches the worksheet's box once the certificate window closes with Ok.
    // The credit below is 15 % of it, 90,000.
    EXPECT_EQ(h.valorDe("AhoPos2"), 600000);
    EXPECT_EQ(h.valorDe("TotCredito"), 90000) << "the period's saving at 15 %";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("CREDAHO09", 25), "600000");
    // What stays in 174 is the recalculation's, not the window's.
    const double pase = codigo(174);
    CalcCreditoAhorroNeto();
    // Running the calculation again on the same data must not move 174, so the value left after
    // the window closed is already the engine's own.
    EXPECT_EQ(codigo(174), pase);
}

}  // namespace
}  // namespace ahorro_neto_test
