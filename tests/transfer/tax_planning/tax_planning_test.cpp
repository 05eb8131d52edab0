// The tax-planning origin: its availability (archive, a set held by another program, an empty
// folder), the presence of each detail from the F22 codes and the set's Form22, eda99 and eda31, the
// existence tests of the three sets, and the copies that replace a whole set (conditions, questions,
// No, success, a failure that keeps the old set, the one-user lock kept through the copy).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/Bases.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/F22Fixture.h"
#include "support/FailingDisk.h"
#include "support/VrdFixture.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/tax_planning/modTraVRD.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

namespace xb = platform::xbase;
using testsupport::VrdFixture;

// The cases below find this heading at the start of mensaje even when the origin is available. A
// case appends its razon to it, so with an empty razon the whole expected message is the heading.
const QString kEncabezado = QStringLiteral(
    "No es posible hacer Traspaso de información desde Corvanto para el Contribuyente 12.345.678-5 porque :\r\n");

// Gives each test a taxpayer folder, an initialised table catalogue and the globals the transfer
// code reads. The copy tests further down derive from it.
class Planificacion : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: contribuyente needs the root of fx,
    // and vrd needs contribuyente. Reordering them would build a path from an object that does not
    // exist yet.
    testsupport::F22Fixture fx;
    // The folder is named by the RUT without dots or check digit: 12.345.678-5 gives 12345678. It
    // has to agree with the RUT set in SetUp and with the one passed to DisponibleOrigenVrd.
    QString contribuyente = fx.env.root() + "/RUTS/12345678";
    VrdFixture vrd{contribuyente};

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(fx.env.root() + "/BIN"));
        InicializarCatalogoDbf();
        // This year appears in the questions of the copies from last year's set, as "A.T. 2021",
        // so the texts expected there change with it.
        gAnioAnteriorTxt = QStringLiteral("2021");
        transfer::gProdDestino().Rut = QStringLiteral("12.345.678-5");
    }
    // Open tables, gCarpetaVrd and the Rut are globals that outlive the fixture object. They are
    // reset here, while the test's folders still exist, so that the next test does not start with
    // this one's state.
    void TearDown() override {
        CerrarTablasXBase();
        gCarpetaVrd.clear();
        transfer::gProdDestino().Rut.clear();
    }
    // The folder DisponibleOrigenVrd answers, as a native path.
    static QString nativo(const QString& ruta) { return platform::files::nativePath(ruta); }
    // ExisteDatoDestinoVrd takes no folder and works on gCarpetaVrd, so tests that call it without
    // first going through DisponibleOrigenVrd set the folder here. The value ends in a slash,
    // unlike carpetaVrd().
    void usarConjunto() { gCarpetaVrd = vrd.carpetaVrd() + "/"; }
};

// ---- Availability ----------------------------------------------------------------------------------

TEST_F(Planificacion, AvailabilityFollowsTheArchiveTheFolderAndItsUse) {
    struct Case {
        const char* name;
        // Builds the files of the case on an emptied disk. It runs inside the loop, after the
        // cleaning, which is why it is stored as a function and not run while the table is built.
        std::function<void()> preparar;
        // When true, Form22.dbf is held through TablaTomada for the length of the call.
        bool tomarForm22;
        bool disponible;
        QString razon;
        // Covers two checks: whether a folder is answered in carpeta and whether the folder exists
        // on disk afterwards. Both can be true while disponible is false, as when Form22 is held.
        bool conCarpeta;
    } cases[] = {
        {"no archive", [] {}, false, false, "- El Contribuyente No tiene datos para traspasar.\r\n", false},
        {"archive and set", [this] { vrd.conjunto(); }, false, true, "", true},
        {"Form22 held by another program", [this] { vrd.conjunto(); }, true, false,
         "- Algún usuario ya se encuentra trabajando con el Contribuyente.\r\n", true},
        // The folder is made; no blank set is copied into it, so no table opens.
        {"archive, no folder", [this] { vrd.soloArchivo(); }, false, false,
         "- Contribuyente No tiene Base de Datos o estas están en uso.", true},
        {"archive, folder without Form22",
         [this] {
             vrd.conjunto();
             // A set without its Form22 gives the same answer as one whose Form22 is held: the
             // expected text is the one about another user.
             QFile::remove(vrd.carpetaVrd() + "/Form22.dbf");
         },
         false, false, "- Algún usuario ya se encuentra trabajando con el Contribuyente.\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one taxpayer, so the folder and the archive of the previous case are
        // removed. Otherwise "archive, no folder" would find the set that an earlier case made.
        QDir(vrd.carpetaVrd()).removeRecursively();
        QFile::remove(vrd.archivo());
        // Clears the table areas too. The "archive and set" case leaves Form22 open, and without
        // this the check of AreaTabla[12] in a later unavailable case could see that area.
        CerrarTablasXBase();
        c.preparar();
        // Declared inside the loop so that the hold lasts through the call and its checks and ends
        // with the iteration, before the next case deletes the folder.
        std::optional<testsupport::TablaTomada> otro;
        if (c.tomarForm22) {
            otro.emplace(vrd.carpetaVrd() + "/Form22.dbf");
            ASSERT_TRUE(otro->tomada());
        }
        // Both start with a text no answer contains, which shows that the call overwrites them. In
        // the "no archive" case carpeta must come back empty, not as "antes".
        QString mensaje = "antes", carpeta = "antes";
        EXPECT_EQ(transfer::DisponibleOrigenVrd(1, "12.345.678-5", mensaje, carpeta), c.disponible);
        EXPECT_EQ(mensaje, kEncabezado + c.razon);
        // Both sides go through nativo, so a difference in how the path is spelled does not count
        // as a different folder.
        EXPECT_EQ(nativo(carpeta), c.conCarpeta ? nativo(vrd.carpetaVrd()) : QString());
        EXPECT_EQ(QFileInfo(vrd.carpetaVrd()).isDir(), c.conCarpeta);
        // Entry 12 of the catalogue is Form22. A positive area means it is open, so an available
        // origin leaves it open and a refused one does not.
        EXPECT_EQ(CatalogoDbf.AreaTabla[12] > 0, c.disponible);
        // The prefix picks out "archive, no folder" alone, since the reason of "no archive" begins
        // with "- El Contribuyente". In that case the folder must exist and hold no files.
        if (c.razon.startsWith("- Contribuyente No tiene")) {
            EXPECT_TRUE(QDir(vrd.carpetaVrd()).entryList(QDir::Files).isEmpty());
        }
    }
}

TEST_F(Planificacion, AvailabilityTwiceInOneSessionIsNotAnotherUser) {
    vrd.conjunto();
    QString mensaje, carpeta;
    ASSERT_TRUE(transfer::DisponibleOrigenVrd(1, "12.345.678-5", mensaje, carpeta));
    ASSERT_GT(CatalogoDbf.AreaTabla[12], 0);  // left open for the listing step
    // The wizard run again: the set this program opened is no other user's.
    EXPECT_TRUE(transfer::DisponibleOrigenVrd(1, "12.345.678-5", mensaje, carpeta));
    EXPECT_EQ(mensaje, kEncabezado);
}

TEST_F(Planificacion, AnInstalledAnswerComesFirst) {
    transfer::OrigenesTraspaso origenes;
    // Answers true although this test creates no archive, so a true result can come from the
    // installed function and not from the check on disk.
    origenes.disponibleVrd = [](int, const QString&, QString& m, QString& carpeta) {
        m = "instalada";
        carpeta = "X";
        return true;
    };
    origenes.existeDatoVrd = [](int destino, int detalle) { return destino == 1 && detalle == 3; };
    transfer::setOrigenesTraspaso(&origenes);
    QString mensaje, carpeta;
    EXPECT_TRUE(transfer::DisponibleOrigenVrd(1, "12.345.678-5", mensaje, carpeta));  // no archive
    EXPECT_EQ(mensaje + carpeta, "instaladaX");
    EXPECT_TRUE(transfer::ExisteDatoDestinoVrd(1, 3));
    // The installed pointer is the address of a local variable, so it is withdrawn before the test
    // ends. The next call then shows the built-in check back at work: with no archive it answers
    // false.
    transfer::setOrigenesTraspaso(nullptr);
    EXPECT_FALSE(transfer::DisponibleOrigenVrd(1, "12.345.678-5", mensaje, carpeta));
}

// ---- Presence of a detail --------------------------------------------------------------------------

TEST_F(Planificacion, DetailsCountFromCodesAndTheSetsTables) {
    // Each row fills the codes and the three tables and states whether the detail has data. For
    // detail 6 the position in eda31 matters: a value in the third record gives true, while two
    // records with the value in the second give false.
    struct Case {
        const char* name;
        int destino, detalle;
        // Pairs of code and value, written over the zeros every case starts from. A value must be
        // above zero to count: {108, 1} gives detail 4 data, {108, 0} does not, and neither does
        // {109, -1} for detail 5.
        std::vector<std::pair<double, double>> codigos;
        // Records to put in each table, an empty list adding none. In eda99 the first value
        // decides the detail: EMP1 counts for detail 1 and EMP2 for detail 2.
        QList<QVariantList> form22, eda99, eda31;
        bool existe;
    } cases[] = {
        // clang-format off
        {"destination 2", 2, 4, {{108, 5}}, {}, {}, {}, false},
        {"detail 3", 1, 3, {{104, 5}}, {VrdFixture::filaForm22("SinBru06", 1)}, {}, {}, false},
        {"detail 1 by code 106", 1, 1, {{106, 1}}, {}, {}, {}, true},
        {"detail 1 negative code, EMP1 item", 1, 1, {{104, -5}}, {}, {{"EMP1", "001", "", ""}}, {}, true},
        {"detail 1 EMP2 item only", 1, 1, {}, {}, {{"EMP2", "001", "", ""}}, {}, false},
        {"detail 2 EMP2 item", 1, 2, {}, {}, {{"EMP1", "001", "", ""}, {"EMP2", "003", "", ""}}, {}, true},
        {"detail 2 code 105", 1, 2, {{105, 3}}, {}, {}, {}, true},
        {"detail 4 code 108", 1, 4, {{108, 1}}, {}, {}, {}, true},
        {"detail 4 zero", 1, 4, {{108, 0}}, {}, {}, {}, false},
        {"detail 5 negative", 1, 5, {{109, -1}}, {}, {}, {}, false},
        {"detail 6 Form22 field", 1, 6, {}, {VrdFixture::filaForm22("RenAfe06", 0.5)}, {}, {}, true},
        {"detail 6 negative field", 1, 6, {}, {VrdFixture::filaForm22("SinBru06", -9)}, {}, {}, false},
        {"detail 6 third eda31 record", 1, 6, {}, {VrdFixture::filaForm22()}, {},
         {VrdFixture::filaEda31(), VrdFixture::filaEda31(), VrdFixture::filaEda31("HMES", 5, 3)}, true},
        {"detail 6 REB of the third record", 1, 6, {}, {}, {},
         {VrdFixture::filaEda31(), VrdFixture::filaEda31(), VrdFixture::filaEda31("REB", 12, 1)}, true},
        {"detail 6 eda31 of two records", 1, 6, {}, {}, {},
         {VrdFixture::filaEda31(), VrdFixture::filaEda31("HMES", 1, 100)}, false},
        {"detail 6 code 110", 1, 6, {{110, 7}}, {}, {}, {}, true},
        {"detail 7 Field10", 1, 7, {}, {VrdFixture::filaForm22("Field10", 2)}, {}, {}, true},
        {"detail 7 code 155", 1, 7, {{155, 2}}, {}, {}, {}, true},
        {"detail 7 detail 6's field", 1, 7, {}, {VrdFixture::filaForm22("SinBru06", 2)}, {}, {}, false},
        {"detail 8", 1, 8, {{110, 1}}, {}, {}, {}, false},
        // clang-format on
    };
    vrd.conjunto();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves Form22 open when its destination is 1, so the tables are closed
        // before their files are made again.
        CerrarTablasXBase();
        // Starts each case without the records of the one before. The EMP1 item of "detail 1
        // negative code" would otherwise turn "detail 1 EMP2 item only" true.
        vrd.rehacer({"Form22", "eda99", "eda31"});
        vrd.registros("Form22", c.form22);
        vrd.registros("eda99", c.eda99);
        vrd.registros("eda31", c.eda31);
        // Sets to zero every code that some detail reads in these cases. Without it the 1 left in
        // code 106 by the third case would give data to the later cases of detail 1.
        for (double codigo : {104.0, 105.0, 106.0, 108.0, 109.0, 110.0, 155.0}) GuardarCodigo(codigo, 1, 0);
        for (const auto& [codigo, valor] : c.codigos) GuardarCodigo(codigo, 1, valor);
        usarConjunto();
        EXPECT_EQ(transfer::ExisteDatoDestinoVrd(c.destino, c.detalle), c.existe);
        // Form22 stays open for the next detail (not for another destination); eda99 and eda31 close.
        EXPECT_EQ(CatalogoDbf.AreaTabla[12] > 0, c.destino == 1);
        // An area of -1 marks a closed table. This holds whether or not the lookup had to go as
        // far as these tables.
        EXPECT_EQ(CatalogoDbf.AreaTabla[13], -1);
        EXPECT_EQ(CatalogoDbf.AreaTabla[68], -1);
    }
}

// Pins the order of the lookup for detail 1: a positive code settles the answer before eda99 is
// needed. The removed index works as a tripwire, since opening the table would leave a message.
TEST_F(Planificacion, APositiveCodeOfDetailOneNeverOpensEda99) {
    vrd.conjunto();
    // Opening eda99 would report its missing index in a message box, which no script expects.
    ASSERT_TRUE(QFile::remove(vrd.carpetaVrd() + "/eda99_01.idx"));
    GuardarCodigo(104, 1, 10);
    usarConjunto();
    EXPECT_TRUE(transfer::ExisteDatoDestinoVrd(1, 1));
    EXPECT_TRUE(fx.services.messages().empty());
}

TEST_F(Planificacion, AShippedBlankSetReadsZeroAndAMissingSetNothing) {
    vrd.conjunto();
    usarConjunto();
    for (int detalle = 1; detalle <= 7; ++detalle) {
        SCOPED_TRACE(detalle);
        EXPECT_FALSE(transfer::ExisteDatoDestinoVrd(1, detalle));
    }
    // Every field the checks read is in the blank set: none was read as missing.
    AbrirTablaVrdDbf(12);
    for (const char* campo : {"SinBru06", "MVALSIN07", "Field6", "Field10"}) {
        SCOPED_TRACE(campo);
        // The error text is taken just before the read and compared just after it, so an error
        // left by an earlier call is not blamed on this field.
        const QString antes = xb::lastError();
        xb::sx_GetDouble(campo);
        EXPECT_EQ(xb::lastError(), antes);
    }
    // Form22 was opened for the field checks. It is closed so that the last lookup has to search
    // the folder, now removed, and cannot answer from the open area.
    CerrarTablasXBase();
    QDir(vrd.carpetaVrd()).removeRecursively();
    EXPECT_FALSE(transfer::ExisteDatoDestinoVrd(1, 4));  // no Form22: False, no message
    EXPECT_TRUE(fx.services.messages().empty());
}

// ---- Existence of the three sets ---------------------------------------------------------------

TEST_F(Planificacion, EachSetIsFoundByItsMarker) {
    EXPECT_FALSE(transfer::ExisteVrd());
    EXPECT_FALSE(transfer::ExisteF22());
    EXPECT_FALSE(transfer::ExisteF22ant());
    VrdFixture::conjuntoConMarcador(vrd.carpetaVrd());
    EXPECT_TRUE(transfer::ExisteVrd());
    ASSERT_TRUE(testsupport::writeFile(vrd.carpetaF22() + "/form22.dbf", "x"));  // any letter case
    EXPECT_TRUE(transfer::ExisteF22());
    EXPECT_FALSE(transfer::ExisteF22ant());
    // A folder that holds some other table of the set is not enough: ExisteF22ant stays false
    // until the marker is there.
    ASSERT_TRUE(testsupport::writeFile(vrd.carpetaF22Anterior() + "/eda00.dbf", "x"));  // not the marker
    EXPECT_FALSE(transfer::ExisteF22ant());
    VrdFixture::conjuntoConMarcador(vrd.carpetaF22Anterior());
    EXPECT_TRUE(transfer::ExisteF22ant());
}

// ---- Copies of whole sets ------------------------------------------------------------------------

class CopiasDeConjuntos : public Planificacion {
protected:
    // The files of a folder, each "name=content".
    static QStringList contenido(const QString& carpeta) {
        QStringList out;
        // Sorting by name makes two folders with the same files give equal lists, and hidden files
        // are included so that their loss would show. Subfolders are not listed.
        for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            out << f + "=" + QString::fromUtf8(testsupport::readFile(carpeta + "/" + f));
        return out;
    }
    // Creates the chosen sets, each with one extra file under its own name. That name lets a
    // comparison of contents tell which set a folder holds and whether anything of the old one
    // remains.
    void sets(bool vrdSet, bool f22, bool f22ant) {
        if (vrdSet) VrdFixture::conjuntoConMarcador(vrd.carpetaVrd(), "vrd.dbf");
        if (f22) VrdFixture::conjuntoConMarcador(vrd.carpetaF22(), "propio.dbf");
        if (f22ant) VrdFixture::conjuntoConMarcador(vrd.carpetaF22Anterior(), "anterior.dbf");
    }
};

TEST_F(CopiasDeConjuntos, ConditionsQuestionsAndOutcomes) {
    const QString haciaF22 = "\r\n ¿Desea traspasar la información a QN-Formulario 22?";
    const QString haciaVrd = "\r\n ¿Desea traspasar la información a QN-Ventrisa?";
    // The questions are compared character by character, so the double space here and the space
    // before the full stop in f22ToVrdPost are part of the expected text.
    const QString vrd2F22 = "Se han detectado datos en QN-Ventrisa  para este contribuyente." + haciaF22;
    const QString vrd2F22Post =
        "Si usted obtiene datos desde QN-Ventrisa perderá toda información ingresada en QN-Formulario 22." +
        haciaF22;
    const QString f22ToVrd =
        "Se han detectado datos en QN-formulario 22 A.T. 2021  para este contribuyente." + haciaVrd;
    const QString f22ToVrdPost =
        "Si usted obtiene datos desde QN-Formulario 22 A.T. 2021 perderá toda información ingresada en "
        "QN-Ventrisa ." +
        haciaVrd;
    const QString exito = "Proceso de importación de Datos exitoso.";
    const QString sinDatos = "Usted no presenta información para realizar la importación.";
    // What the folders must hold after the copy: nothing changed, the F22 folder equal to the
    // planning set, or the planning folder equal to last year's set.
    enum Resultado { Nada, F22DesdeVrd, VrdDesdeAnterior };
    struct Case {
        const char* name;
        void (*copia)();
        bool vrd, f22, f22ant;
        QString pregunta, titulo;  // "" = no question
        // The button given to the question. It is 0, and unused, in the cases that ask nothing.
        int respuesta;
        Resultado resultado;
        QStringList despues;  // the messages after the question
    } cases[] = {
        // clang-format off
        {"Vrd2F22 into no F22 set", transfer::CopiaVrd2F22, true, false, false, vrd2F22, "", platform::vbYes,
         F22DesdeVrd, {exito}},
        {"Vrd2F22 over an F22 set", transfer::CopiaVrd2F22, true, true, false, "", "", 0, Nada, {}},
        {"Vrd2F22 without a planning set", transfer::CopiaVrd2F22, false, false, true, "", "", 0, Nada, {}},
        {"Vrd2F22Post answered No", transfer::CopiaVrd2F22Post, true, true, false, vrd2F22Post, "QN-Ventrisa",
         platform::vbNo, Nada, {}},
        {"Vrd2F22Post", transfer::CopiaVrd2F22Post, true, true, false, vrd2F22Post, "QN-Ventrisa",
         platform::vbYes, F22DesdeVrd, {exito}},
        {"Vrd2F22Post without an F22 set", transfer::CopiaVrd2F22Post, true, false, false, "", "", 0, Nada, {}},
        {"F22ToVrd into no planning set", transfer::CopiaF22ToVrd, false, true, true, f22ToVrd, "",
         platform::vbYes, VrdDesdeAnterior, {exito}},
        {"F22ToVrd over a planning set", transfer::CopiaF22ToVrd, true, false, true, "", "", 0, Nada, {}},
        {"F22toVrdPost", transfer::CopiaF22toVrdPost, true, false, true, f22ToVrdPost, "QN Corvanto",
         platform::vbYes, VrdDesdeAnterior, {exito, "Realice recalculo para refrescar información."}},
        {"F22toVrdPost without last year's set", transfer::CopiaF22toVrdPost, true, true, false, "", "", 0, Nada,
         {sinDatos}},
        {"F22toVrdPost with no set at all", transfer::CopiaF22toVrdPost, false, false, false, "", "", 0, Nada,
         {sinDatos}},
        {"F22toVrdPost without a planning set asks F22ToVrd's question", transfer::CopiaF22toVrdPost, false,
         false, true, f22ToVrd, "", platform::vbNo, Nada, {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : {vrd.carpetaVrd(), vrd.carpetaF22(), vrd.carpetaF22Anterior()})
            QDir(f).removeRecursively();
        sets(c.vrd, c.f22, c.f22ant);
        // Taken after the sets are made and before the copy, since the outcomes are judged against
        // these lists.
        const QStringList vrdAntes = contenido(vrd.carpetaVrd()), f22Antes = contenido(vrd.carpetaF22()),
                          anterior = contenido(vrd.carpetaF22Anterior());
        // A new recorder for each case, so that messages()[0] is this case's question and not a
        // message of an earlier one.
        testsupport::ScriptedServices svc;
        if (!c.pregunta.isEmpty()) svc.expectMessage(c.respuesta, c.pregunta);
        for (const QString& m : c.despues) svc.expectMessage(platform::vbOK, m);
        c.copia();
        QStringList textos = svc.messageTexts();
        if (!c.pregunta.isEmpty()) {
            ASSERT_FALSE(svc.messages().empty());
            EXPECT_EQ(svc.messages()[0].text, c.pregunta);
            EXPECT_EQ(svc.messages()[0].title, c.titulo);
            EXPECT_EQ(svc.messages()[0].buttons(), platform::vbYesNo);
            // With the question taken out, what remains must equal despues exactly, so an extra
            // message fails the case as much as a missing one.
            textos.removeFirst();
        }
        EXPECT_EQ(textos, c.despues);
        // Each case that reports success also asks a question, so the success message is at index
        // 1. The sinDatos cases begin with "Usted" and skip this check; they have a single message
        // and no index 1.
        if (!c.despues.isEmpty() && c.despues[0].startsWith("Proceso")) {
            EXPECT_EQ(svc.messages()[1].icon(), platform::vbExclamation);
        }
        EXPECT_EQ(contenido(vrd.carpetaF22Anterior()), anterior);  // a source is never touched
        switch (c.resultado) {
            case Nada:
                EXPECT_EQ(contenido(vrd.carpetaVrd()), vrdAntes);
                EXPECT_EQ(contenido(vrd.carpetaF22()), f22Antes);
                break;
            case F22DesdeVrd:
                // Equality of the whole lists shows a replacement and not a merge: propio.dbf of
                // the old F22 set must be gone. The next line checks that the planning set was
                // copied and not moved.
                EXPECT_EQ(contenido(vrd.carpetaF22()), vrdAntes);
                EXPECT_EQ(contenido(vrd.carpetaVrd()), vrdAntes);
                break;
            case VrdDesdeAnterior:
                EXPECT_EQ(contenido(vrd.carpetaVrd()), anterior);
                break;
        }
        // Whatever the outcome, no folder with either suffix may stay beside the sets.
        EXPECT_FALSE(QFileInfo::exists(vrd.carpetaF22() + ".nuevo"));
        EXPECT_FALSE(QFileInfo::exists(vrd.carpetaVrd() + ".anterior"));
    }
}

TEST_F(CopiasDeConjuntos, ThisYearsSetKeepsWhatAnOpeningNeedsAndWhatTheListDoesNotShow) {
    // The installation's blank set fills what the planning set lacks (the F22 database among it).
    ASSERT_TRUE(testsupport::writeFile(fx.env.root() + "/NEW/FORM2222/FORM2222.mdb", "blank database"));
    // The planning set has its own Form22, so this blank one must not win. The comparison with the
    // planning set's Form22 below would fail if the blank file overwrote it.
    ASSERT_TRUE(testsupport::writeFile(fx.env.root() + "/NEW/FORM2222/Form22.dbf", "blank Form22"));
    sets(true, true, false);
    ASSERT_TRUE(testsupport::writeFile(vrd.carpetaF22() + "/.oculto", "hidden"));
    ASSERT_TRUE(QDir().mkpath(vrd.carpetaF22() + "/sub"));
    // The connection has to be open before the copy, or finding it closed afterwards would prove
    // nothing.
    ASSERT_TRUE(AbrirBaseF22());
    fx.services.expectMessage(platform::vbYes).expectMessage(platform::vbOK, "exitoso");
    transfer::CopiaVrd2F22Post();
    EXPECT_FALSE(gConexionF22.isOpen());  // closed before its folder was replaced
    EXPECT_EQ(testsupport::readFile(vrd.carpetaF22() + "/Form22.dbf"),
              testsupport::readFile(vrd.carpetaVrd() + "/Form22.dbf"));
    // The planning set made here has no FORM2222.mdb, so the content expected is that of the
    // installation's file.
    EXPECT_EQ(testsupport::readFile(vrd.carpetaF22() + "/FORM2222.mdb"), "blank database");
    EXPECT_FALSE(QFileInfo::exists(vrd.carpetaF22() + "/propio.dbf"));
    EXPECT_EQ(testsupport::readFile(vrd.carpetaF22() + "/.oculto"), "hidden");
    EXPECT_TRUE(QFileInfo(vrd.carpetaF22() + "/sub").isDir());
}

TEST_F(CopiasDeConjuntos, AFailedCopyKeepsTheOldSetWhole) {
    sets(true, true, false);
    QString error;
    // A real table, not a text file with a .dbf name, because the last part of the test holds it
    // open as another program would. It also belongs to the old set that must survive.
    ASSERT_TRUE(xb::createTable(vrd.carpetaF22() + "/tomada.dbf", {{"CAMPO", 'C', 1, 0}}, &error));
    CerrarBaseF22();  // the child must not close what the parent holds
    // Taken once tomada.dbf exists and used after both attempts, the failed copy and the refused
    // one.
    const QStringList antes = contenido(vrd.carpetaF22());
    // A planning table too big for the disk: the copy fails part way, in a child whose files may not
    // grow past the limit.
    ASSERT_TRUE(testsupport::writeFile(vrd.carpetaVrd() + "/zgrande.dbf", QByteArray(64 * 1024, 'x')));
    const QString respuesta = testsupport::inChildWithFileLimit(16 * 1024, [&] {
        testsupport::ScriptedServices svc;
        // The same answer serves the question and the error message that follows it, so the copy
        // goes ahead and the child does not stop at an unexpected message.
        svc.answerAllMessages(platform::vbYes);
        transfer::CopiaVrd2F22Post();
        // The child's messages reach the parent as this one string. The separator lets the check
        // on "|Ha ocurrido" prove that the error comes after another message, the question.
        return svc.messageTexts().join("|");
    });
    EXPECT_TRUE(
        respuesta.contains("|Ha ocurrido un error al traspasar la información desde planificación.\r\n"
                           "Cierre todos los programas Quillon y reingrese a QN-Formulario 22 \r\n"))
        << respuesta.toStdString();
    EXPECT_TRUE(respuesta.endsWith(" 75")) << respuesta.toStdString();
    EXPECT_FALSE(respuesta.contains("exitoso"));
    // Read by the parent from the disk, which both processes share: the old set must be whole,
    // with its own files and none of the planning set's.
    EXPECT_EQ(contenido(vrd.carpetaF22()), antes);
    EXPECT_FALSE(QFileInfo::exists(vrd.carpetaF22() + ".nuevo"));

    // A table of the destination held by another program: refused, nothing replaced.
    testsupport::TablaTomada otro(vrd.carpetaF22() + "/tomada.dbf");
    ASSERT_TRUE(otro.tomada());
    fx.services.expectMessage(platform::vbYes).expectMessage(platform::vbOK, "está en uso");
    transfer::CopiaVrd2F22Post();
    EXPECT_EQ(contenido(vrd.carpetaF22()), antes);
}

TEST_F(CopiasDeConjuntos, TheTaxpayerStaysTakenUntilASwitch) {
    vrd.conjunto();
    sets(false, true, false);
    const QString bloqueo = contribuyente + "/PROTF22.DBF";
    QString error;
    ASSERT_TRUE(xb::createTable(bloqueo, {{"CAMPO", 'C', 1, 0}}, &error)) << error.toStdString();
    // The opening's lock (OpenSysPro) and a table of the planning set open in this process.
    ASSERT_GE(xb::sx_Use(bloqueo, "PROTF22A", xb::OpenExclusive, 2), 1);
    usarConjunto();
    AbrirTablaVrdDbf(12);
    ASSERT_GT(CatalogoDbf.AreaTabla[12], 0);
    // Shows that the probe does see the lock before the copy. Without this, the same answer after
    // the copy could come from a probe that fails for another reason.
    ASSERT_FALSE(testsupport::otroProcesoPuedeAbrir(bloqueo));

    fx.services.expectMessage(platform::vbYes).expectMessage(platform::vbOK, "exitoso");
    transfer::CopiaVrd2F22Post();
    // The copy closes the planning set's table but must leave the lock alone, so it cannot simply
    // close every table this process has open. The two checks that follow look at both sides from
    // another process.
    EXPECT_EQ(CatalogoDbf.AreaTabla[12], -1);
    EXPECT_FALSE(testsupport::otroProcesoPuedeAbrir(bloqueo));  // still this program's taxpayer
    EXPECT_TRUE(testsupport::otroProcesoPuedeAbrir(vrd.carpetaVrd() + "/Form22.dbf"));

    CerrarTablasContribuyente();  // what switching taxpayer and the exit do
    EXPECT_TRUE(testsupport::otroProcesoPuedeAbrir(bloqueo));
}

}  // namespace
