// The payers list: entries added and corrected, never deleted; the whole list stored by Aceptar
// after every row was checked; the current entry handed back.
#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/presumed_income/Dbx099.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/Sueldos.h"

namespace dbx099_test {

using namespace presumed_income_test;
using worksheets::Dbx099;
using worksheets::ResultadoDbx099;

class ListaEmpresas : public Listas {
protected:
    void SetUp() override {
        Listas::SetUp();
        gLineaActual = 6;
        gCodigoActual = 1098;
    }
    void cargarTres() const {
        sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES "
                           "('EMP7', '001', '123456785', 'Uno'), ('EMP7', '002', '111111111', 'Dos'), "
                           "('EMP7', '005', '222222222', 'Cinco'), ('EMP5', '001', '333333333', 'Otra')"));
    }
    static void abrir(Dbx099& h, const char* tipo = "EMP7") {
        h.setPropiedades({{QStringLiteral("TipoLista"), QString::fromLatin1(tipo)}});
        h.Show();
    }
    QString lista() const {
        return tabla("SELECT NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 WHERE TRATMPRE = 'EMP7' ORDER BY NUMITEM");
    }
};

TEST_F(ListaEmpresas, AnEmptyListBeepsOnAceptarAndStoresNothing) {
    Dbx099 h;
    abrir(h);
    EXPECT_EQ(h.GrPartic->Rows(), 2) << "header and one blank row";
    EXPECT_EQ(caption(h.linea), "Estamos en la línea 6, Cód. 1098");
    const int beeps = svc.beeps();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(svc.beeps(), beeps + 1);
    EXPECT_EQ(lista(), "");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_FALSE(h.Aceptada());
}

TEST_F(ListaEmpresas, NewEntriesFollowTheHighestItemAndTheRutIsNormalised) {
    cargarTres();
    Dbx099 h;
    abrir(h);
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_EQ(g.TextMatrix(3, 0), "005");
    EXPECT_EQ(g.TextMatrix(1, 1), "12.345.678-5");
    escribir(d, h, 4, 1, QStringLiteral("12345674"));
    EXPECT_EQ(g.TextMatrix(4, 0), "006") << "numbered at once";
    EXPECT_EQ(g.TextMatrix(4, 1), "01.234.567-4");
    escribir(d, h, 4, 2, QStringLiteral("Seis"));
    escribir(d, h, 5, 1, QStringLiteral("44444444-4"));
    escribir(d, h, 5, 2, QStringLiteral("Siete"));
    EXPECT_EQ(g.TextMatrix(5, 0), "007");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx099"))));
    IrACeldaGrilla(g, 4, 2);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(h.Aceptada());
    EXPECT_EQ(h.resultado.rut, "006");
    EXPECT_EQ(h.resultado.nombre, "Seis");
    EXPECT_EQ(lista(), "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco;006|012345674|Seis;"
                       "007|444444444|Siete");
    EXPECT_EQ(tabla("SELECT NOMBRELA FROM EDA99 WHERE TRATMPRE = 'EMP5'"), "Otra") << "other lists untouched";
}

// A name takes no more than the 25 characters the list stores as it is typed: the letter that does
// not fit beeps, the cell shows what is kept, and that is what is stored.
TEST_F(ListaEmpresas, ANameTakesTheTwentyFiveCharactersTheListStores) {
    Dbx099 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 1, QStringLiteral("76543210-3"));
    const int beeps = svc.beeps();
    escribir(d, h, 1, 2, QStringLiteral("Constructora Los Andes SpA"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "Constructora Los Andes Sp");
    EXPECT_EQ(svc.beeps(), beeps + 1) << "the refused letter is heard";
    IrACeldaGrilla(*h.GrPartic, 1, 2);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(h.resultado.nombre, "Constructora Los Andes Sp");
    EXPECT_EQ(lista(), "001|765432103|Constructora Los Andes Sp");
}

// A RUT already listed names the other entry and empties the cell; a RUT that fails its check
// warns (critical) and stays, and the store then refuses its row.
TEST_F(ListaEmpresas, RutChecksAtAcceptAndAtTheStore) {
    cargarTres();
    Dbx099 h;
    abrir(h);
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("El RUT ingresado ya existe dentro de la lista de Empresas.\rLa empresa que ya "
                                     "tiene asignado ese RUT se llama : 'Dos'"));
    escribir(d, h, 4, 1, QStringLiteral("11111111-1"));
    EXPECT_EQ(g.TextMatrix(4, 1), "");
    EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);

    svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es Inválido."));
    escribir(d, h, 3, 1, QStringLiteral("22222222-3"));
    EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
    EXPECT_EQ(g.TextMatrix(3, 1), "22222222-3") << "the text stays";
    svc.expectMessage(platform::vbOK, QStringLiteral("RUT Inválido en la fila 003"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(lista(), "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco") << "stored list whole";
}

TEST_F(ListaEmpresas, IncompleteRowsRefuseTheStoreBlankOnesAreStored) {
    cargarTres();
    struct Case {
        const char* name;
        const char *rut, *nombre;
        const char* mensaje;
        const char* guardado;
    };
    const Case cases[] = {
        {"a RUT without a name", "33333333-3", "", "Datos incompletos en fila  4",
         "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco"},
        {"a name without a RUT", "", "Sola", "Datos incompletos en fila  4",
         "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco"},
        {"neither: an empty entry", "", "", nullptr,
         "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco;006||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx099 h;
        abrir(h);
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        // Typing on the blank row opens an entry; the text is then taken back.
        escribir(d, h, 4, 2, QStringLiteral("x"));
        g.setTextMatrix(4, 2, QString());
        if (*c.rut) escribir(d, h, 4, 1, QString::fromUtf8(c.rut));
        if (*c.nombre) escribir(d, h, 4, 2, QString::fromUtf8(c.nombre));
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        IrACeldaGrilla(g, 4, 1);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.isVisible()) << "nothing that can be taken";
        EXPECT_EQ(lista(), c.guardado);
    }
}

TEST_F(ListaEmpresas, EntriesAreNeverDeleted) {
    cargarTres();
    Dbx099 h;
    abrir(h);
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("No se pueden eliminar empresas."));
    testsupport::doubleClickCell(d, *h.GrPartic, 2, 3);
    EXPECT_EQ(svc.messages().back().icon(), platform::vbInformation);
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 3).trimmed(), "");
}

TEST_F(ListaEmpresas, TheCaptionFollowsTheListType) {
    const std::pair<const char*, const char*> cases[] = {
        {"EMP7", "Lista de Empresas"},
        {"APVO", "Lista de Instituciones"},
        {"RETA", "Lista de Instituciones"},
        {"EM10", "Lista de Empresas"},
    };
    for (const auto& [tipo, titulo] : cases) {
        SCOPED_TRACE(tipo);
        Dbx099 h;
        abrir(h, tipo);
        EXPECT_EQ(h.Caption(), QString::fromUtf8(titulo));
        EXPECT_EQ(caption(h.Tipo()), tipo);
    }
}

// An opener of type "EMP7" receives the entry taken; Cancel hands back nothing.
TEST_F(ListaEmpresas, TheOpenerReceivesTheEntryTaken) {
    cargarTres();
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "Aceptar" : "Cancelar");
        QString tipo;
        svc.expectModal<Dbx099>([&](Dbx099& w) {
            tipo = w.propiedad(QStringLiteral("TipoLista")).toString();
            IrACeldaGrilla(*w.GrPartic, 2, 1);
            clic(w.boton(acepta ? QStringLiteral("Ok") : QStringLiteral("Cancel")));
        });
        const auto r = worksheets::abrirHoja<ResultadoDbx099>(QStringLiteral("Dbx099"), nullptr,
                                                             {{QStringLiteral("TipoLista"), QStringLiteral("EMP7")}});
        EXPECT_EQ(tipo, "EMP7");
        EXPECT_EQ(r.aceptado, acepta);
        EXPECT_EQ(r.rut, acepta ? "002" : "");
        EXPECT_EQ(r.nombre, acepta ? "Dos" : "");
    }
}

// By keys alone: a RUT, Enter, a name, then Tab through V and X to Aceptar and Enter; each value
// lands in its column and the entry typed is the one taken.
TEST_F(ListaEmpresas, AnEntryIsTypedAndTakenByKeysAlone) {
    cargarTres();
    Dbx099 h;
    abrir(h);
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 4, 1);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("76543210-3"));
    d.pressEnter();
    d.typeText(QStringLiteral("Uno Mas"));
    EXPECT_EQ(h.GrPartic->TextMatrix(4, 1), "76.543.210-3");
    EXPECT_EQ(h.GrPartic->TextMatrix(4, 2), "Uno Mas");
    QStringList vistos;
    for (int i = 0; i < 3; ++i) {
        d.pressTab();
        vistos << platform::forms::ControlBase::of(d.focused())->Name();
    }
    EXPECT_EQ(vistos.join(u' ').toStdString(), "Tick X Ok");
    ASSERT_EQ(d.focused(), h.boton(QStringLiteral("Ok")));
    d.pressEnter();
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(h.Aceptada());
    EXPECT_EQ(h.resultado.rut, "006");
    EXPECT_EQ(h.resultado.nombre, "Uno Mas");
    EXPECT_EQ(lista(), "001|123456785|Uno;002|111111111|Dos;005|222222222|Cinco;006|765432103|Uno Mas");
}

// The list's Tab cycle: the rows, the edit line, V, X, Aceptar, Cancelar and round again; Tab in the
// edit line never goes back into the rows on the next cell, whichever cell it edits.
TEST_F(ListaEmpresas, TabGoesFromTheEditLineToItsButtonsNeverBackIntoTheRows) {
    cargarTres();
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        Dbx099 h;
        abrir(h);
        testsupport::FormDriver d(h);
        IrACeldaGrilla(*h.GrPartic, 1, col);
        d.focus(*h.GrPartic);
        QStringList vistos;
        for (int i = 0; i < 7; ++i) {
            d.pressTab();
            vistos << platform::forms::ControlBase::of(d.focused())->Name();
        }
        EXPECT_EQ(vistos.join(u' ').toStdString(), "GEdit Tick X Ok Cancel GrPartic GEdit");
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(d.focused(), h.GrPartic) << "Shift+Tab from the edit line goes back to the rows";
        clic(h.boton(QStringLiteral("Cancel")));
    }
}

// The wage certificates open with no employer listed: the employer typed into this list is stored
// and becomes the certificate's payer.
TEST_F(ListaEmpresas, TheWageCertificatesPickTheirEmployerHere) {
    worksheets::registrarHojasSueldos();
    svc.answerAllMessages(platform::vbOK);
    svc.expectModal<Dbx099>([this](Dbx099& w) {
        EXPECT_EQ(caption(w.Tipo()), "EMP7");
        testsupport::FormDriver d(w);
        escribir(d, w, 1, 1, QStringLiteral("12345678-5"));
        escribir(d, w, 1, 2, QStringLiteral("Constructora Andes"));
        IrACeldaGrilla(*w.GrPartic, 1, 2);
        clic(w.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(w.isVisible());
    });
    worksheets::Dbx030 h;
    h.Show();
    EXPECT_EQ(h.Company->Text(), "Constructora Andes");
    EXPECT_EQ(h.pagador, "001");
    EXPECT_EQ(lista(), "001|123456785|Constructora Andes");
}

}  // namespace dbx099_test
