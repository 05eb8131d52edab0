// The deposit worksheets: the row each writes from its two modes, the month boxes' reading, the
// switch, the institution the stored row names, the pick and the headers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ApvFixture.h"
#include "support/RecorridoTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/pension_savings/HojaDepositoAPV.h"

namespace deposits_test {

using namespace apv_test;
using worksheets::HojaDepositoAPV;

// Names are compared by content with qstrcmp, since comparing two const char pointers would
// compare addresses. A name that is neither of the first two yields Dbx122.
std::unique_ptr<HojaDepositoAPV> crear(const char* nombre) {
    if (qstrcmp(nombre, "DBX124") == 0) return std::make_unique<worksheets::DBX124>();
    if (qstrcmp(nombre, "Dbx125") == 0) return std::make_unique<worksheets::Dbx125>();
    return std::make_unique<worksheets::Dbx122>();
}

// The TIVALMES value under which each worksheet keeps its row in EDA00. It has to branch like
// crear, fallback included, or a test would plant and read the row of another worksheet.
const char* tipoDe(const char* nombre) {
    if (qstrcmp(nombre, "DBX124") == 0) return "APCVOL";
    if (qstrcmp(nombre, "Dbx125") == 0) return "APVOLU";
    return "REAPCV";
}

using Depositos = Apv;

TEST(DaysCodec, SixDaysAPair) {
    struct Case {
        const char* name;
        std::array<int, 6> dias;
        double numero;
    };
    // Each day takes two digits, and a day below 10 is stored as 40 + day so that its pair keeps a
    // leading digit. Thus 5, 20, 0, 31, 1, 15 become 45 20 40 31 41 15, and a missing day is 40.
    // Twelve digits fit a double exactly, so plain equality is enough.
    const Case cases[] = {
        {"days and gaps", {5, 20, 0, 31, 1, 15}, 452040314115.0},
        {"no day", {0, 0, 0, 0, 0, 0}, 404040404040.0},
        {"the total row's December", {0, 0, 0, 0, 0, 31}, 404040404031.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked with the same pair, so a change to the packing that is not
        // mirrored in the unpacking fails here.
        EXPECT_EQ(worksheets::empaquetarDias(c.dias), c.numero);
        EXPECT_EQ(worksheets::desempaquetarDias(c.numero), c.dias);
    }
}

TEST_F(Depositos, NoRowOpensTotalisedUnderTheFirstInstitution) {
    for (const char* n : {"DBX124", "Dbx125", "Dbx122"}) {
        SCOPED_TRACE(n);
        auto h = crear(n);
        h->Show();
        EXPECT_TRUE(h->modo->totalizado());
        EXPECT_EQ(h->cmdDetalle->Caption(), "Detalle <<<");
        EXPECT_EQ(h->Company->Text(), "Banco Uno");
        EXPECT_EQ(h->ItemInstitucion(), "001");
        // Dbx125 shows whole amounts, the other two show two decimals; the trailing space is part
        // of the caption.
        EXPECT_EQ(h->TotHist->Caption(), qstrcmp(n, "Dbx125") == 0 ? "0 " : "0,00 ");
        EXPECT_TRUE(
            testsupport::grabToPng(*h, pngPath(QStringLiteral("%1_totalizado").arg(QLatin1String(n)))));
    }
}

// The year's amount typed and accepted: the row as each worksheet's columns keep it.
TEST_F(Depositos, TotalisedRowOfEachKind) {
    struct Case {
        const char* hoja;
        const char* columnas;
        const char* fila;
        const char* reabierto;
    };
    // The same box, Hist(11), is stored in MES11 by DBX124 and Dbx125 but in MES12 by Dbx122. The
    // columns not used stay NULL in the first two, while Dbx122 writes 0 and, for the days,
    // 404040404040, the packed form of six empty days.
    const Case cases[] = {
        {"DBX124", "NUMITEM, DETALLE, NUMCERTI, MES11, MES12, MES01, PPM01, INC1A, CRED1A",
         "001|0|C'1|1234|NULL|NULL|NULL|NULL|NULL", "1.234,00"},
        {"Dbx125", "NUMITEM, DETALLE, NUMCERTI, MES11, MES00, PPM00, INC1A", "001|0|C'1|1234|NULL|NULL|NULL",
         "1.234"},
        {"Dbx122", "NUMITEM, DETALLE, NUMCERTI, MES12, MES01, MES11, PPM01, PPM12, INC1A, CRED1A",
         "001|0|C'1|1234|0|0|0|0|404040404040|404040404040", "1.234,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoja);
        {
            // The window lives only in this block, so the one opened later must take its values
            // from the stored row.
            auto h = crear(c.hoja);
            testsupport::FormDriver d(*h);
            h->Certif->setText(QStringLiteral("C'1"));
            // Moving the focus to the certificate is what makes the month box run its leave
            // handling before Ok.
            escribir(d, *h->Hist[11], QStringLiteral("1234"), *h->Certif);
            clic(h->boton(QStringLiteral("Ok")));
            EXPECT_FALSE(h->isVisible());
        }
        // tabla takes no parameters, so the type is put in the text as a quoted literal. The
        // columns are filled in first; they hold no question mark, so the replacement touches only
        // the condition.
        EXPECT_EQ(tabla(QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = ?")
                            .arg(QLatin1String(c.columnas))
                            .replace(u'?', QStringLiteral("'%1'").arg(QLatin1String(tipoDe(c.hoja))))),
                  c.fila);
        auto h = crear(c.hoja);
        h->Show();
        EXPECT_TRUE(h->modo->totalizado());
        EXPECT_EQ(h->Hist[11]->Text(), c.reabierto);
        EXPECT_EQ(h->Certif->Text(), "C'1") << "an apostrophe stored unchanged";
    }
}

TEST_F(Depositos, MonthlyRowsAndTheirColumns) {
    struct Case {
        const char* hoja;
        int mes;
        const char* columnas;
        const char* fila;
    };
    // The first month is MES01 in DBX124 but MES00 in Dbx125, whose twelfth is therefore MES11. In
    // Dbx122 the third box, index 2, lands in MES03. The second month column of each case shows
    // that the other months are written as 0.
    const Case cases[] = {
        {"DBX124", 0, "DETALLE, MES01, MES12, PPM01, INC1A, CRED1A", "1|2|0|0|404040404040|404040404040"},
        {"Dbx125", 0, "DETALLE, MES00, MES11, PPM00", "1|2|0|0"},
        {"Dbx125", 11, "DETALLE, MES00, MES11", "1|0|2"},
        {"Dbx122", 2, "DETALLE, MES03, MES12", "1|2|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoja);
        // The worksheets share EDA00 and Dbx125 appears twice, so the row of the case before is
        // removed first.
        sql(QStringLiteral("DELETE FROM EDA00"));
        // DETALLE 1 alone makes the worksheet open in monthly mode; the amounts are left out on
        // purpose.
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES (?, '001', 1)"),
            {QString::fromLatin1(tipoDe(c.hoja))});
        auto h = crear(c.hoja);
        testsupport::FormDriver d(*h);
        EXPECT_FALSE(h->modo->totalizado()) << "a row in monthly mode, all months 0";
        // 1,5 rounds up to 2, and both the total and the stored month must show that 2.
        escribir(d, *h->Hist[size_t(c.mes)], QStringLiteral("1,5"), *h->Certif);
        EXPECT_EQ(ValorMonto(h->TotHist->Caption()), 2) << "each month counts whole";
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_EQ(tabla(QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = '%2'")
                            .arg(QLatin1String(c.columnas), QLatin1String(tipoDe(c.hoja)))),
                  c.fila);
    }
}

TEST_F(Depositos, MonthBoxReadsTheRegionalAmount) {
    const char* const negativo = "El valor NO puede ser negativo";
    const char* const largo = "El número ingresado es demasiado largo: un monto tiene a lo más 15 dígitos.";
    struct Case {
        const char* hoja;
        const char* tecleado;
        const char* mostrado;
        const char* mensaje;  // a refusal: said, and the box takes the focus back
    };
    // The dot groups thousands and the comma marks decimals: "1.234,5" shows as 1.234,50, or as
    // 1.235 in Dbx125, which rounds. Text that is no amount, "(3)" included, becomes 0 without a
    // message. A negative is refused and the box emptied, whereas a number of 16 digits is refused
    // but left as typed, so the user can correct it.
    const Case cases[] = {
        {"DBX124", "1.234,5", "1.234,50", nullptr},
        {"Dbx125", "1.234,5", "1.235", nullptr},
        {"DBX124", "12,5", "12,50", nullptr},
        {"DBX124", "abc", "0,00", nullptr},
        {"DBX124", "", "0,00", nullptr},
        {"DBX124", "(3)", "0,00", nullptr},
        {"DBX124", "-3", "", negativo},
        {"Dbx125", "12,7", "13", nullptr},
        {"Dbx122", "1.500", "1.500,00", nullptr},
        {"DBX124", "1234567890123456", "1234567890123456", largo},
        {"Dbx125", "9999999999999999", "9999999999999999", largo},
    };
    // One row per worksheet, in monthly mode, serves all the cases: none of them presses Ok, so no
    // typed amount is accepted into these rows.
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES ('APCVOL', '001', 1)"));
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES ('APVOLU', '001', 1)"));
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES ('REAPCV', '001', 1)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoja) + " " + c.tecleado);
        auto h = crear(c.hoja);
        testsupport::FormDriver d(*h);
        // The message must be announced before the focus leaves, because the refusal is shown
        // during that move.
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        // The focus is sent to Hist(5), so finding it on Hist(3) afterwards shows that the refusal
        // brought it back.
        escribir(d, *h->Hist[3], QString::fromUtf8(c.tecleado), *h->Hist[5]);
        EXPECT_EQ(h->Hist[3]->Text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(svc.messages().size(), c.mensaje ? 1u : 0u);
        if (c.mensaje) {
            EXPECT_EQ(d.focused(), h->Hist[3]) << "the box takes the focus back";
        }
        // The message count is compared with 0 or 1 in each case, so the record has to start empty
        // for the next one.
        svc.clearRecord();
    }
}

TEST_F(Depositos, LoadedAndCalculatorAmountsKeepTheirValue) {
    // PPM05 appears in UF(4), since the columns count from 1 and the boxes from 0. INC1A unpacks
    // to 45 20 40 31 41 15: the first day shows as "05" and the third, 40, as an empty box.
    sql(
        QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01, PPM05, INC1A) "
                       "VALUES ('APCVOL', '001', 1, 1500, 31, 452040314115)"));
    worksheets::DBX124 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Hist[0]->Text(), "1.500,00");
    EXPECT_EQ(h.UF(4).Text(), "31,00");
    EXPECT_EQ(h.dia(0).Text(), "05");
    EXPECT_EQ(h.dia(2).Text(), "");
    // Entering and leaving makes the box read its own formatted text again, and "1.500,00" must
    // still mean 1500.
    d.focus(*h.Hist[0]);
    d.focus(*h.Hist[1]);
    EXPECT_EQ(h.Hist[0]->Text(), "1.500,00") << "entered and left without typing";
    // Text set by code brings no key press, so the month is named in MesActual and the leave
    // handler called directly. The dot must be read as a thousands mark: 1234, not 1,234 with
    // decimals.
    h.Hist[1]->setText(QStringLiteral("1.234"));  // what the calculator copies
    h.MesActual = 1;
    h.Hist_LostFocus(1);
    EXPECT_EQ(h.Hist[1]->Text(), "1.234,00");
    clic(h.boton(QStringLiteral("Ok")));
    // What was loaded goes back unchanged next to the new month, the packed days included.
    EXPECT_EQ(tabla(QStringLiteral("SELECT MES01, MES02, PPM05, INC1A FROM EDA00 WHERE TIVALMES = 'APCVOL'")),
              "1500|1234|31|452040314115");
}

// The total follows each key of a month box, quietly; the month's rule (its format, a refused
// negative) waits for the leave, and the total then counts what the box holds.
TEST_F(Depositos, TheTotalFollowsEachKeyOfAMonth) {
    // totales needs one entry for each character of teclas, because the callback indexes it by
    // key.
    struct Case {
        const char* hoja;
        const char* teclas;
        std::vector<const char*> totales;  // after each key
        const char* mostrado;              // the month box once left
        const char* totalAlSalir;
        const char* mensaje;  // the leave's refusal
    };
    // January holds 1000, so typing "25" gives 1.002 and then 1.025. For "2,6" the comma changes
    // nothing and the 6 rounds the month to 3, hence 1.003. An "x" in front makes the whole text
    // count as 0. A "-30" lowers the total to 997 and 970 while it is typed; the leave then
    // refuses it, empties the box and brings the total back to 1.000.
    const Case cases[] = {
        {"DBX124", "25", {"1.002,00 ", "1.025,00 "}, "25,00", "1.025,00 ", nullptr},
        {"Dbx125", "2,6", {"1.002 ", "1.002 ", "1.003 "}, "3", "1.003 ", nullptr},
        {"Dbx122", "x7", {"1.000,00 ", "1.000,00 "}, "0,00", "1.000,00 ", nullptr},
        {"DBX124", "-30", {"1.000,00 ", "997,00 ", "970,00 "}, "", "1.000,00 ", "El valor NO puede ser negativo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoja) + " " + c.teclas);
        sql(QStringLiteral("DELETE FROM EDA00"));
        // The 1000 in January gives the total a known base, so a wrong reading of the typed month
        // can't hide behind a total of 0.
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01) VALUES (?, '001', 1, 1000)"),
            {QString::fromLatin1(tipoDe(c.hoja))});
        auto h = crear(c.hoja);
        h->Show();
        testsupport::FormDriver d(*h);
        ASSERT_EQ(ValorMonto(h->TotHist->Caption()), 1000);
        // Hist(4) is the fifth month, stored in MES05, the column queried below.
        d.focus(*h->Hist[4]);
        testsupport::teclaATecla(d, QString::fromLatin1(c.teclas), [&](int k) {
            EXPECT_EQ(h->TotHist->Caption(), QString::fromLatin1(c.totales[size_t(k)]));
        });
        EXPECT_TRUE(svc.messages().empty()) << "nothing said while typing";
        EXPECT_EQ(tabla(QStringLiteral("SELECT MES05 FROM EDA00")), "NULL") << "nothing stored while typing";
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        // Left for a button: no other box's leave computes the total again.
        d.focus(*h->cmdDetalle);
        EXPECT_EQ(h->Hist[4]->Text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(h->TotHist->Caption(), QString::fromLatin1(c.totalAlSalir));
        // Exactly one message for a refusal and none otherwise, so a refusal shown twice would
        // fail as well.
        EXPECT_EQ(svc.messages().size(), c.mensaje ? 1u : 0u);
        svc.clearRecord();
        h->Unload();
    }
}

TEST_F(Depositos, SwitchRefusedWithAmounts) {
    // detalle is the mode the stored row opens in; the switch tries to go to the opposite one.
    struct Case {
        const char* name;
        bool detalle;
        const char* aviso;
    };
    const Case cases[] = {
        {"from totalised", false,
         "modalidad de ingreso detallado mensual, primero debe dejar los valores totalizados"},
        {"from monthly", true,
         "modalidad de ingreso totalizado, primero debe dejar todos los valores mensuales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amount 7 is placed where the starting mode shows it: MES03 for a monthly row, MES11
        // for a totalised one. Either is enough to block the switch.
        sql(QStringLiteral("DELETE FROM EDA00"));
        if (c.detalle)
            sql(QStringLiteral(
                "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES03) VALUES ('APCVOL', '001', 1, 7)"));
        else
            sql(QStringLiteral(
                "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES11) VALUES ('APCVOL', '001', 0, 7)"));
        worksheets::DBX124 h;
        h.Show();
        // The notice differs with the direction, so each case expects its own text before the
        // click that raises it.
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        clic(h.cmdDetalle);
        EXPECT_EQ(h.modo->totalizado(), !c.detalle) << "mode unchanged";
        EXPECT_EQ(svc.beeps(), 1);
        svc.clearRecord();
        // Eliminar asks first, and the answer here is Yes. Once the amounts are gone, the same
        // switch button that was refused above changes the mode.
        svc.expectMessage(platform::vbYes, QStringLiteral("eliminar los datos"));
        clic(h.BtElim);
        clic(h.cmdDetalle);
        EXPECT_EQ(h.modo->totalizado(), c.detalle) << "cleared: the switch goes through";
        if (c.detalle) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX124_totalizado_limpio"))));
        } else {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX124_detalle"))));
        }
        // Beeps and messages are cleared so that the next case counts its own single beep.
        svc.clearRecord();
    }
}

TEST_F(Depositos, TheStoredInstitutionIsShown) {
    sql(QStringLiteral(
        "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES11) VALUES ('APCVOL', '002', 0, 9)"));
    {
        // Ok without any change must write the row back under 002, not under the first institution
        // of the list.
        worksheets::DBX124 h;
        h.Show();
        EXPECT_EQ(h.Company->Text(), "Banco Dos");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES11 FROM EDA00 WHERE TIVALMES = 'APCVOL'")), "002|9");
    // The deposit row still names 002 when the next window opens; only its entry in the list has
    // gone.
    sql(QStringLiteral("DELETE FROM EDA99 WHERE TRATMPRE = 'APCV' AND NUMITEM = '002'"));
    worksheets::DBX124 h;
    h.Show();
    EXPECT_EQ(h.Company->Text(), "Banco Uno") << "an item that left the list: the first";
}

TEST_F(Depositos, EmptyListShowsTheKindsMessageThenThePick) {
    sql(QStringLiteral("DELETE FROM EDA99"));
    struct Case {
        const char* tipoAporte;
        const char* mensaje;
    };
    // gTipoAporteAPV decides which message comes before the list, and with an empty value the list
    // opens straight away.
    const Case cases[] = {
        {"INSTITUCION", "Seleccione la Institución con la cual desea trabajar"},
        {"REMUNERACION", "Seleccione Empresa antes de ingresar datos"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipoAporte);
        gTipoAporteAPV = QString::fromLatin1(c.tipoAporte);
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        QString tipo;
        // The list is closed without a choice; the lambda only notes which kind was asked for.
        // tipo is captured by reference and so is declared before the window that opens the list.
        svc.expectModal([&tipo](QWidget& w) {
            tipo = static_cast<worksheets::Hoja&>(w).propiedad(QStringLiteral("TipoLista")).toString();
        });
        worksheets::Dbx125 h;
        h.Show();
        EXPECT_EQ(tipo, "APVO");
        EXPECT_FALSE(h.isVisible()) << "no institution chosen: closed";
        // Closing for lack of an institution must not leave an empty deposit row behind.
        EXPECT_EQ(tabla(QStringLiteral("SELECT COUNT(*) FROM EDA00")), "0");
        svc.clearRecord();
    }
}

TEST_F(Depositos, ThePickSavesFirstEvenWhenCancelled) {
    worksheets::DBX124 h;
    testsupport::FormDriver d(h);
    escribir(d, *h.Hist[11], QStringLiteral("77"), *h.Certif);
    // A modal handler that does nothing stands for the user closing the list without choosing.
    svc.expectModal([](QWidget&) {});
    h.Company_DblClick();
    // The 77 is stored under 001 although Ok was never pressed: opening the list writes the row
    // first, and the window stays open with the same amount.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES11 FROM EDA00 WHERE TIVALMES = 'APCVOL'")), "001|77");
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.Hist[11]->Text(), "77,00");
}

TEST_F(Depositos, AFailingSaveKeepsTheOldRow) {
    sql(QStringLiteral(
        "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES11) VALUES ('APCVOL', '001', 0, 40)"));
    // The trigger aborts each INSERT into EDA00, so the save fails in the database itself. It is
    // created after the row with 40, which could not be inserted otherwise.
    sql(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON EDA00 BEGIN SELECT RAISE(ABORT, 'sin espacio'); END"));
    worksheets::DBX124 h;
    testsupport::FormDriver d(h);
    escribir(d, *h.Hist[11], QStringLiteral("99"), *h.Certif);
    // Any message is accepted here: the test asks only that the failure is shown, not for its
    // wording.
    svc.answerAllMessages(platform::vbOK);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible()) << "the window stays open";
    EXPECT_FALSE(svc.messages().empty()) << "the failure is shown";
    // Still 40 and not 99 or an empty result: the failed save has neither replaced nor lost the
    // earlier row.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES11 FROM EDA00 WHERE TIVALMES = 'APCVOL'")), "001|40");
    sql(QStringLiteral("DROP TRIGGER falla"));
}

TEST_F(Depositos, Headers) {
    struct Case {
        const char* hoja;
        int linea, codigo;
        const char* texto;
    };
    const Case cases[] = {
        {"DBX124", 20, 765, "Estamos en la línea 20, Cód. S/C"},
        {"DBX124", 7, 110, "Estamos en la línea 7, Cód.  110"},
        {"DBX124", -1, -1, "Estamos en la línea S/L, Cód. S/C"},
        {"Dbx125", 7, 110, "Estamos en la línea 7 Cód. 110"},
        {"Dbx125", 7, -1, "Estamos en la línea 7, Cód. S/C"},
        {"Dbx122", 20, 765, "Estamos en la línea 20,  765"},
        {"Dbx122", 7, 110, "Estamos en la línea 7, Cód.  110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoja) + " " + std::to_string(c.codigo));
        // Both globals are set before the worksheet is created, so the header finds them ready;
        // the fixture's TearDown returns them to -1.
        gLineaActual = c.linea;
        gCodigoActual = c.codigo;
        auto h = crear(c.hoja);
        h->Show();
        EXPECT_EQ(h->linea->Caption(), QString::fromUtf8(c.texto));
    }
}

TEST_F(Depositos, IndependentWorkerCaptionsFollowTheClass) {
    // The class is a global, so it must be in place before the window is created. It changes both
    // the title and the month heading, and clearing it brings the usual title back for the next
    // window.
    gClaseAporteAPV = QStringLiteral("Otros");
    {
        worksheets::Dbx125 h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Aporte Directo Trabajador Independiente");
        EXPECT_EQ(h.etiqueta("Label1", 2)->Caption(), "Mes Aporte");
    }
    gClaseAporteAPV.clear();
    worksheets::Dbx125 h;
    h.Show();
    EXPECT_EQ(h.Caption(), "Detalle Ahorro Previsional Voluntario [APV]");
}

// The institution's name is picked, never typed: Enter, F2, a double click or the "V" button opens
// the list of the worksheet's kind; a typed key types nothing and opens nothing.
TEST_F(Depositos, InstitutionNameOpensTheListAndTakesNoTyping) {
    {
        // No modal is announced in this part, and the empty record confirms that a plain key
        // opened no list.
        worksheets::DBX124 h;
        testsupport::FormDriver d(h);
        d.focus(*h.Company);
        d.typeText(QStringLiteral("x"));
        EXPECT_TRUE(svc.modalForms().empty());
        EXPECT_EQ(h.Company->Text(), "Banco Uno") << "the key typed nothing";
    }
    for (const char* via : {"Enter", "F2", "double click", "button"}) {
        SCOPED_TRACE(via);
        worksheets::DBX124 h;
        testsupport::FormDriver d(h);
        QString tipo;
        // Each route must ask for the list of kind APCV, the one DBX124 uses. tipo starts empty
        // for each route, so a route that opened nothing would fail. The list is left without a
        // choice, so the name must stay as it was.
        svc.expectModal([&tipo](QWidget& w) {
            tipo = static_cast<worksheets::Hoja&>(w).propiedad(QStringLiteral("TipoLista")).toString();
        });
        if (qstrcmp(via, "Enter") == 0) {
            d.focus(*h.Company);
            d.pressEnter();
        } else if (qstrcmp(via, "F2") == 0) {
            d.focus(*h.Company);
            d.key(Qt::Key_F2);
        } else if (qstrcmp(via, "double click") == 0) {
            h.Company->DblClick();
        } else {
            clic(h.Empre);
        }
        EXPECT_EQ(tipo, "APCV");
        EXPECT_EQ(h.Company->Text(), "Banco Uno") << "the key typed nothing";
        svc.clearRecord();
    }
}

// Tab walks the certificate, the month boxes on screen, then Aceptar, the institution, its pick, the
// switch, Eliminar and the calculator, in both layouts.
TEST_F(Depositos, TabOrderOfBothLayouts) {
    for (const char* n : {"DBX124", "Dbx122"})
        for (const bool detalle : {false, true}) {
            SCOPED_TRACE(std::string(n) + (detalle ? " detail" : " totalised"));
            // With no row the worksheet opens totalised; the row inserted for the other layout has
            // DETALLE 1 and so opens monthly.
            sql(QStringLiteral("DELETE FROM EDA00"));
            if (detalle)
                sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE) VALUES (?, '001', 1)"),
                    {QString::fromLatin1(tipoDe(n))});
            auto h = crear(n);
            testsupport::FormDriver d(*h);
            d.focus(*h->Certif);
            QStringList esperado;
            // Totalised shows only Hist(11), which makes 1 + 7 = 8 stops; the monthly layout has
            // all twelve boxes and 19 stops. The walk starts on the certificate and must end there
            // again.
            for (int m = detalle ? 0 : 11; m < 12; ++m) esperado << QStringLiteral("Hist(%1)").arg(m);
            esperado << tabTrasLosMeses();
            // Both lists are joined into one text so that a failure prints the whole order instead
            // of a single differing element.
            EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())).join(u' ').toStdString(),
                      esperado.join(u' ').toStdString());
        }
}

}  // namespace deposits_test
