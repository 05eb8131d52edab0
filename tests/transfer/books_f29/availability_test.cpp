// Whether the Meridal origin can be used for the destination taxpayer, and which of its details hold
// data: the books database for the certificates product, the F29 database for the F22.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/basic/Basic.h"
#include "store/TasaIdpc.h"
#include "support/TestEnv.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "MeridalTest.h"

namespace {

using testsupport::MeridalTest;

// The heading that opens the message in every outcome the first test checks, including the
// successful ones. There the expected text is this heading with nothing after it, so a non-empty
// message does not mean that the origin is unavailable.
const QString kCabecera = QStringLiteral(
    "No es posible hacer Traspaso de información desde QN-Meridal, para el Contribuyente 12.345.678-5 porque :\r\n");

// Each case puts both files in one of three states and asks the two availability functions in
// turn. They differ in the middle state: a file of plain text makes the books unavailable, because
// they have to open, but leaves the F29 available.
TEST_F(MeridalTest, TheBooksAndF29DatabasesAvailability) {
    // Ninguno leaves no file, NoEsBase writes a few words of text under the database's name, and
    // Base writes a database through the support helpers.
    enum class Archivo { Ninguno, NoEsBase, Base };
    struct Case {
        const char* nombre;
        Archivo tlv, f29;
        bool tlvDisponible, f29Disponible;
        QString lineaTlv, lineaF29;
    } cases[] = {
        {"no files", Archivo::Ninguno, Archivo::Ninguno, false, false,
         "- El Contribuyente No tiene información registrada.\r\n", "- El Contribuyente No tiene información registrada.\r\n"},
        {"files that are no databases: the books cannot be opened, the F29 only has to exist", Archivo::NoEsBase,
         Archivo::NoEsBase, false, true, "- El Contribuyente está siendo utilizado por QN-Meridal ó QN-Talvessa.\r\n", ""},
        {"both databases", Archivo::Base, Archivo::Base, true, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Both files go first, so that a case expecting no file does not find the one an earlier
        // case wrote.
        QFile::remove(testsupport::rutaTlv(fx.env));
        QFile::remove(testsupport::rutaF29(fx.env));
        if (c.tlv == Archivo::NoEsBase) {
            ASSERT_TRUE(testsupport::writeFile(testsupport::rutaTlv(fx.env), "no es una base"));
        }
        if (c.f29 == Archivo::NoEsBase) {
            ASSERT_TRUE(testsupport::writeFile(testsupport::rutaF29(fx.env), "dañada"));
        }
        // The database gets no rows: being available depends on the file alone, and whether it
        // holds data is asked by the functions of the next tests.
        if (c.tlv == Archivo::Base) {
            ASSERT_TRUE(testsupport::escribirTlv(fx.env, {}));
        }
        if (c.f29 == Archivo::Base) {
            ASSERT_TRUE(testsupport::escribirF29(fx.env, {}));
        }
        // The folder starts as "x" so that the later comparison with "" proves that the call
        // itself emptied it.
        QString mensaje, carpeta = QStringLiteral("x");
        EXPECT_EQ(transfer::DisponibleOrigenTlv(2, QStringLiteral("12.345.678-5"), mensaje, carpeta), c.tlvDisponible);
        EXPECT_EQ(mensaje, kCabecera + c.lineaTlv);
        EXPECT_EQ(carpeta, "");
        // A books database that could be opened stays open for the presence checks and the transfer.
        EXPECT_EQ(transfer::tlv_detail::conexionTlv() != nullptr, c.tlvDisponible);
        // The message still holds the answer about the books, so it is emptied before the F29 is
        // asked.
        mensaje.clear();
        carpeta = QStringLiteral("x");
        EXPECT_EQ(transfer::DisponibleOrigenF29(1, QStringLiteral("12.345.678-5"), mensaje, carpeta), c.f29Disponible);
        EXPECT_EQ(mensaje, kCabecera + c.lineaF29);
        EXPECT_EQ(carpeta, "");
        // The connection outlives the call that opened it. Closing it here lets the next case
        // replace the file and start with no connection.
        transfer::CerrarBaseTlv();
    }

    // A test's answer comes first.
    transfer::OrigenesTraspaso origenes;
    // The files left by the last case would also give true, but with the plain heading as message.
    // The text "instalada" is what shows that this function answered.
    origenes.disponibleF29 = [](int, const QString&, QString& m, QString&) {
        m = QStringLiteral("instalada");
        return true;
    };
    // A pointer to a local object is installed, so it has to be taken out again before the test
    // returns. The checks in between are EXPECT, which do not leave the test early when they fail.
    transfer::setOrigenesTraspaso(&origenes);
    QString mensaje, carpeta;
    EXPECT_TRUE(transfer::DisponibleOrigenF29(1, QStringLiteral("12.345.678-5"), mensaje, carpeta));
    EXPECT_EQ(mensaje, "instalada");
    transfer::setOrigenesTraspaso(nullptr);
}

// Detail 5 asks for fees and detail 4 for payroll, and the data counts only for destination 2.
// Rows of kinds 2 and 4 count as fees for a company alone: the same two rows give false for a
// person and true once `sociedad` is set.
TEST_F(MeridalTest, BooksDetailsForTheCertificatesProduct) {
    using R = testsupport::RetencionTlv;
    // The RUT of the placeholder rows. A table holding only such rows answers as if it were empty.
    const QString t9 = QStringLiteral("TTTTTTTTT");
    struct Case {
        const char* nombre;
        bool archivo;
        QList<R> retenciones;
        bool nomina, soloMarcas;
        int destino, detalle;
        bool sociedad, esperado;
    } cases[] = {
        {"destination F22: nothing opened", true, {{"111111111", 1, 1, 1000, 100, {}}}, true, false, 1, 5, false, false},
        {"no books database", false, {}, false, false, 2, 5, false, false},
        {"fees of kind 1, a person", true, {{"111111111", 1, 1, 1000, 100, {}}}, false, false, 2, 5, false, true},
        {"participations only, a person", true, {{"111111111", 1, 2, 1000, 100, {}}, {"111111111", 2, 4, 1000, 100, {}}},
         false, false, 2, 5, false, false},
        {"participations only, a company", true, {{"111111111", 1, 2, 1000, 100, {}}, {"111111111", 2, 4, 1000, 100, {}}},
         false, false, 2, 5, true, true},
        {"kind 3 is no fee even for a company", true, {{"111111111", 1, 3, 1000, 100, {}}}, false, false, 2, 5, true, false},
        {"payroll", true, {}, true, false, 2, 4, false, true},
        {"no payroll", true, {{"111111111", 1, 1, 1000, 100, {}}}, false, false, 2, 4, false, false},
        {"only placeholder rows: no fees", true, {{t9, 1, 1, 1000, 100, {}}}, true, true, 2, 5, true, false},
        {"only placeholder rows: no payroll", true, {{t9, 1, 1, 1000, 100, {}}}, true, true, 2, 4, false, false},
        {"another detail", true, {{"111111111", 1, 1, 1000, 100, {}}}, true, false, 2, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(testsupport::rutaTlv(fx.env));
        if (c.archivo) {
            testsupport::BaseTlv b;
            b.retenciones = c.retenciones;
            // One payroll row of month 3 without any amount: its presence is enough for detail 4,
            // unless its RUT is the placeholder.
            if (c.nomina) b.remuneraciones = {{c.soloMarcas ? t9 : QStringLiteral("222222222"), 3, {}, {}}};
            ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
        }
        transfer::gContribEsSociedad = c.sociedad;
        EXPECT_EQ(transfer::ExistenDatosTlvCertificados(c.destino, c.detalle, QString()), c.esperado);
        // The file exists in this case and holds both fees and payroll, so a null connection shows
        // that the destination was ruled out before the books were opened.
        if (c.destino != 2) {
            EXPECT_EQ(transfer::tlv_detail::conexionTlv(), nullptr);
        }
        transfer::CerrarBaseTlv();
    }

    // A count that fails reaches the wizard as an error.
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, {}));
    // The file still opens, but the payroll count of detail 4 now has no table to read.
    testsupport::execSql(testsupport::rutaTlv(fx.env), "DROP TABLE Remuneraciones");
    EXPECT_THROW(transfer::ExistenDatosTlvCertificados(2, 4, QString()), platform::basic::RuntimeError);
    EXPECT_NE(transfer::gNumErrorTlv, 0);
}

// Detail 37 looks for code 156, detail 38 for code 157 and detail 36 for amounts in the monthly
// tables. Only amounts above zero count for the two codes: 157 at 0 gives false, at 1 true.
TEST_F(MeridalTest, F29DetailsForTheF22) {
    using M = testsupport::MesF29;
    struct Case {
        const char* nombre;
        // Its parts are the monthly rows, the months whose table lacks ndc703, the amounts by
        // month and code, and extra statements. With {3} in the second part, a 703 of 7 counts in
        // February but not in April: the months after the gap are not read for it.
        testsupport::BaseF29 base;
        // Decides whether code 62 counts: 500 in it alone is enough under regime 1 but not under
        // regime 3, where the 200 of code 152 makes the answer true.
        int regimen;
        QString rutCarpeta;
        int detalle;
        bool esperado;
    } cases[] = {
        {"code 156 for detail 37", {{}, {}, {{1, "156", 10}}, {}}, 1, "12345678", 37, true},
        {"code 156 is not detail 38", {{}, {}, {{1, "156", 10}}, {}}, 1, "12345678", 38, false},
        {"code 157 at 0 does not count", {{}, {}, {{1, "157", 0}, {2, "156", -5}}, {}}, 1, "12345678", 38, false},
        {"code 157 for detail 38", {{}, {}, {{4, "157", 1}}, {}}, 1, "12345678", 38, true},
        {"a company's RUT: no loan repayment", {{}, {}, {{1, "156", 10}}, {}}, 1, "50000000", 37, false},
        {"code 62 alone under regime 1", {{{3, {M{{500, 0, 0, 0, 0, 0}}}}}, {}, {}, {}}, 1, "12345678", 36, true},
        {"code 62 alone under regime 3 is ignored", {{{3, {M{{500, 0, 0, 0, 0, 0}}}}}, {}, {}, {}}, 3, "12345678", 36,
         false},
        {"code 152 under regime 3", {{{3, {M{{500, 200, 0, 0, 0, 0}}}}}, {}, {}, {}}, 3, "12345678", 36, true},
        {"code 703 in February counts", {{{2, {M{{0, 0, 0, 0, 0, 7}}}}}, {3}, {}, {}}, 1, "12345678", 36, true},
        {"March without 703: April's 703 is left out", {{{4, {M{{0, 0, 0, 0, 0, 7}}}}}, {3}, {}, {}}, 1, "12345678", 36,
         false},
        {"empty tables", {}, 1, "12345678", 36, false},
        {"another detail", {{{1, {M{{5, 5, 5, 5, 5, 5}}}}}, {}, {}, {}}, 1, "12345678", 39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(testsupport::escribirF29(fx.env, c.base));
        gTipoRegimen = c.regimen;
        gRutCarpeta = c.rutCarpeta;
        // A value that no case uses as its regime, so the check below can tell that the call set
        // it.
        gRegimenIdpc = -1;
        EXPECT_EQ(transfer::ExistenDatosF29Detalle(1, c.detalle, QString()), c.esperado);
        // Checked only for the details that are looked up and for a person's RUT; for the others
        // the test states nothing about this global.
        if (c.detalle != 39 && c.rutCarpeta == QLatin1String("12345678")) {
            EXPECT_EQ(gRegimenIdpc, c.regimen);
        }
    }
    gRutCarpeta = QStringLiteral("12345678");

    // A company's loan details do not even look for the file.
    QFile::remove(testsupport::rutaF29(fx.env));
    gRutCarpeta = QStringLiteral("76543210");
    EXPECT_FALSE(transfer::ExistenDatosF29Detalle(1, 37, QString()));
    gRutCarpeta = QStringLiteral("12345678");
    // A missing file or monthly table stops the check with an error for the wizard.
    EXPECT_THROW(transfer::ExistenDatosF29Detalle(1, 36, QString()), platform::basic::RuntimeError);
    // All the monthly tables but July's are there. The missing one has to raise an error, not pass
    // for a month without data.
    testsupport::BaseF29 sinJulio;
    sinJulio.extra << QStringLiteral("DROP TABLE F29_07");
    ASSERT_TRUE(testsupport::escribirF29(fx.env, sinJulio));
    EXPECT_THROW(transfer::ExistenDatosF29Detalle(1, 36, QString()), platform::basic::RuntimeError);
}

// May's table is written without ndc703 and April's with it. The name is compared with its case,
// so NDC703 is not found, and a table that does not exist is an error instead of a false.
TEST_F(MeridalTest, AColumnOfAnF29TableByItsExactName) {
    testsupport::BaseF29 b;
    b.sin703 = {5};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    EXPECT_TRUE(transfer::ExisteCampoF29(QStringLiteral("F29_04"), QStringLiteral("ndc703")));
    EXPECT_FALSE(transfer::ExisteCampoF29(QStringLiteral("F29_04"), QStringLiteral("NDC703")));
    EXPECT_FALSE(transfer::ExisteCampoF29(QStringLiteral("F29_05"), QStringLiteral("ndc703")));
    EXPECT_THROW(transfer::ExisteCampoF29(QStringLiteral("F29_13"), QStringLiteral("ndc703")),
                 platform::basic::RuntimeError);
    // The month is padded to two digits, as 1 and 12 show.
    EXPECT_EQ(transfer::tablaMesF29(1), "F29_01");
    EXPECT_EQ(transfer::tablaMesF29(12), "F29_12");
    // Only the end of each path is compared, since its start depends on the test's environment.
    // Both files lie in the folder named by the RUT without its check digit.
    EXPECT_TRUE(transfer::rutaBaseF29().endsWith(QLatin1String("\\..\\RUTS\\12345678\\MRDF2921.mdb")));
    EXPECT_TRUE(transfer::rutaBaseTlv().endsWith(QLatin1String("\\..\\RUTS\\12345678\\TLV2021.mdb")));
}

}  // namespace
