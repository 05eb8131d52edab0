// A credit the pass leaves out or caps is never dropped without a word: F9 says it once, with its code,
// what was typed, what counts and the rule; the same return says nothing new at the next F9 nor after
// the taxpayer is opened again in another run; a change of the figures says it again; and the review
// before filing lists it as a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ResultFixture.h"
#include "engine/AvisosPasada.h"
#include "engine/RevisionDeclaracion.h"
#include "platform/forms/Services.h"

using resulttest::ResultTest;

namespace {

// What the notices after the last pass said of one code.
QStringList dichosDe(const QStringList& mensajes, int codigo) {
    QStringList d;
    const QString marca = QStringLiteral("Código %1 (").arg(codigo);
    for (const QString& m : mensajes)
        if (m.contains(marca)) d << m;
    return d;
}

}  // namespace

TEST_F(ResultTest, ACreditLeftOutOrCappedIsSaidOncePerChange) {
    struct Caso {
        const char* nombre;
        int codigo;
        std::function<void()> preparar;  // the return, from an empty one
        const char* dicho;               // the amounts the notice names
        std::function<void()> cambiar;   // another typed amount
        const char* dichoTrasCambio;
    };
    // A Pro Pyme company with a cultural donation credit typed in box 8's grid (credit 2, code 373).
    const auto empresa = [](double credito, double donacion) {
        gTipoContribuyente = 1;
        gTipoRegimen = 2;
        gTributaComoPersona = 0;
        gRutCarpeta = QStringLiteral("76543210");
        det(QStringLiteral("CIDPCCredGen2"), 8, QString::number(credito, 'f', 0));
        pon(986, donacion);
    };
    // Fees of 1,000,000 (700,000 after the presumed 30 %) and APV deposits as independent worker.
    const auto apv = [](double deposito) {
        gTopeQuinceUta = 15 * gValorUta;
        gUfCierre = 30000;
        for (const char* tabla : {"EDA00", "EDA11"}) sql(QStringLiteral("delete from %1").arg(tabla));
        sql(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03) values ('APVOLU', '001', ?)"),
            {deposito});
        sql(
            QStringLiteral("insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) "
                           "values ('EMP5', '1', '001', 'H', 1000000, 0)"));
    };
    // Two children of 132,000 each (4.4 UF) against wages of 5,000,000 whose sole tax is the case's.
    const auto educacion = [](double impuesto) {
        gRutContribuyente = QStringLiteral("12.345.678-5");
        sql(QStringLiteral("delete from EDA15"));
        sql(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) "
                           "values ('EMP7', '001', '000001', 'H', 5000000, ?)"),
            {impuesto});
        sql(QStringLiteral("delete from EDAGASEDU"));
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)"));
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)"));
    };
    const Caso casos[] = {
        {"a company's donation credit with its donation at 0", 373, [&] { empresa(200000, 0); },
         "se ingresó $ 200.000 y se cuenta $ 0", [&] { empresa(250000, 0); },
         "se ingresó $ 250.000 y se cuenta $ 0"},
        {"a company's donation credit above half its donation", 373, [&] { empresa(200000, 300000); },
         "se ingresó $ 200.000 y se cuenta $ 150.000", [&] { pon(986, 200000); },
         "se ingresó $ 200.000 y se cuenta $ 100.000"},
        {"the independent worker's APV above the fees", 770, [&] { apv(2000000); },
         "se ingresó $ 2.000.000 y se cuenta $ 700.000", [&] { apv(2500000); },
         "se ingresó $ 2.500.000 y se cuenta $ 700.000"},
        {"the education credit past the tax", 895, [&] { educacion(146692); },
         "se ingresó $ 264.000 y se cuenta $ 146.692", [&] { educacion(100000); },
         "se ingresó $ 264.000 y se cuenta $ 100.000"},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::personaSinRegimen(7);
        gRutCarpeta = QStringLiteral("12345678");
        for (const char* tabla : {"EDA00", "EDA11", "EDA15", "EDAGASEDU"})
            sql(QStringLiteral("delete from %1").arg(tabla));
        det(QStringLiteral("CIDPCCredGen2"), 8, QStringLiteral("0"));
        pon(986, 0);
        c.preparar();

        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        QStringList dichos = dichosDe(f.services.messageTexts(), c.codigo);
        EXPECT_EQ(dichos.size(), 1) << f.services.messageTexts().join(" | ").toStdString();
        if (!dichos.isEmpty())
            EXPECT_TRUE(dichos[0].contains(QString::fromUtf8(c.dicho))) << dichos[0].toStdString();

        // The review lists it among its warnings.
        const std::vector<engine::Hallazgo> hallazgos = engine::RevisaDeclaracion();
        EXPECT_TRUE(std::any_of(hallazgos.begin(), hallazgos.end(), [&](const engine::Hallazgo& h) {
            return h.gravedad == engine::Gravedad::Advertencia && h.codigos == std::vector<int>{c.codigo};
        })) << engine::textoHallazgos(hallazgos).toStdString();

        // F9 again on the same return: nothing new.
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        EXPECT_EQ(dichosDe(f.services.messageTexts(), c.codigo).join(" | ").toStdString(), "");

        // The taxpayer closed and opened again in a new run: still nothing new.
        f.reabrir();
        engine::olvidarAvisosDichos();
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        EXPECT_EQ(dichosDe(f.services.messageTexts(), c.codigo).join(" | ").toStdString(), "");

        // A change of what was typed or of what limits it is said again, once.
        c.cambiar();
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        dichos = dichosDe(f.services.messageTexts(), c.codigo);
        EXPECT_EQ(dichos.size(), 1) << f.services.messageTexts().join(" | ").toStdString();
        if (!dichos.isEmpty())
            EXPECT_TRUE(dichos[0].contains(QString::fromUtf8(c.dichoTrasCambio))) << dichos[0].toStdString();
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        EXPECT_EQ(dichosDe(f.services.messageTexts(), c.codigo).join(" | ").toStdString(), "");
    }
    engine::olvidarAvisosDichos();
}
