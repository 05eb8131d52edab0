// The pass as one piece of work: a pass that fails leaves the return as it found it and says why once;
// one pass shows the return a second pass would show; no message of the pass waits for the user while
// the pass holds the taxpayer's database.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "EngineFixture.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "common/SeccionF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Control.h"
#include "shell/Avisos.h"
#include "support/OtroProceso.h"
#include "support/TestEnv.h"

using enginetest::EngineTest;

namespace whole_detail {

// Every row of the tables a pass writes, as text: what a user would find in the return.
std::string contenido() {
    QStringList filas;
    for (const char* tabla : {"Tablacodigo", "DetalleCod", "EDA31"}) {
        auto rs = gConexionF22.query(QStringLiteral("select * from %1 order by rowid").arg(tabla));
        EXPECT_TRUE(rs.isOpen()) << tabla;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList campos{QLatin1String(tabla)};
            for (int i = 0; i < rs.fieldCount(); ++i) campos << rs.field(i).toString();
            filas << campos.join(u'|');
        }
    }
    return filas.join(u'\n').toStdString();
}

// The main window's result label.
struct Etiqueta {
    QString texto;
    Etiqueta() { engine::setSectionLink({{}, {}, [this](const QString& c) { texto = c; }, {}, {}}); }
    ~Etiqueta() { engine::setSectionLink({}); }
};

// The label of a return with a tax to pay, from the stored total 91 (90 and its readjustment 39).
QString aPagar() {
    return QStringLiteral("Impuesto a pagar: $") +
           platform::basic::Format(ValorMonto(TraerCodigo(91)), platform::basic::kAmountPattern);
}

struct Observados {
    QStringList nombres;
    Observados() {
        engine::setObservadorPasos([this](const QString& p) { nombres << p; });
    }
    ~Observados() { engine::setObservadorPasos({}); }
};

}  // namespace whole_detail

using whole_detail::contenido;
using whole_detail::Etiqueta;

TEST_F(EngineTest, AFailingPassLeavesTheReturnAsItWas) {
    struct Case {
        const char* nombre;
        std::function<void()> fallar;    // arranges the failure
        std::function<void()> reparar;   // takes it away again
        const char* mensaje;             // the one message says this
        const char* ultimoPaso;          // the step the pass ended at
    };
    const auto trigger = [](const char* codigo) {
        return [codigo] {
            sql(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON Tablacodigo WHEN NEW.Cod = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'escritura del código %1 rechazada'); END")
                    .arg(QLatin1String(codigo)));
        };
    };
    const auto sinTrigger = [] { sql("DROP TRIGGER rechazo"); };
    const Case casos[] = {
        {"a table an early step reads is gone", [] { sql("ALTER TABLE EDA21 RENAME TO EDA21_aparte"); },
         [] { sql("ALTER TABLE EDA21_aparte RENAME TO EDA21"); }, "EDA21", "AvaluoHabitacional"},
        {"the refund line refused (before the label)", trigger("85"), sinTrigger,
         "escritura del código 85 rechazada", "CalcCod85"},
        {"code 840 refused (after the label)", trigger("840"), sinTrigger,
         "escritura del código 840 rechazada", "CalcCod840"},
        {"a step that stores and then fails",
         [] {
             engine::sustituirPaso("CalcCod1045a1047", [] {
                 engine::guardarCodigo(1045, 77);
                 engine::ejecutar("insert into TablaQueNoExiste values (1)");
                 return true;
             });
         },
         [] { engine::restablecerPasos(); }, "TablaQueNoExiste", "CalcCod1045a1047"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        Etiqueta etiqueta;
        // A settled return with a tax to pay; then the user changes a debit.
        gTipoContribuyente = 5;  // the type marks 846 and 787 change with the first step
        pon(1017, 300000);
        ASSERT_TRUE(RecalculoF22(true, false));
        ASSERT_TRUE(RecalculoF22(true, false));
        gTipoContribuyente = 6;
        pon(1017, 900000);
        // The lines the triggers refuse as another program left them: the pass writes them again (a line
        // whose rows hold what the pass works out already is not written).
        pon(85, 1);
        pon(840, 1);
        const std::string antes = contenido();
        const QString etiquetaAntes = etiqueta.texto;
        ASSERT_EQ(cod(90), 300000);
        ASSERT_EQ(etiquetaAntes, whole_detail::aPagar());

        c.fallar();
        f.services.clearRecord();
        f.services.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        whole_detail::Observados pasos;
        EXPECT_FALSE(RecalculoF22(true, true));
        if (gConexionF22.isServer()) {
            // On a server a store's write goes without waiting for its answer, read with the next one the
            // pass waits for (the commit at the latest): the pass ends there, at that step or a later one.
            EXPECT_TRUE(pasos.nombres.contains(QLatin1String(c.ultimoPaso))) << pasos.nombres.join(u' ').toStdString();
        } else {
            EXPECT_EQ(pasos.nombres.last(), c.ultimoPaso);
        }
        ASSERT_EQ(f.services.messages().size(), 1u) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
        EXPECT_FALSE(gConexionF22.inTransaction());
        EXPECT_FALSE(f.services.busy());
        EXPECT_EQ(platform::forms::Screen::MousePointer(), platform::forms::vbDefault);
        EXPECT_EQ(etiqueta.texto, etiquetaAntes);
        // Another connection finds the return as it was before the pass.
        CerrarBaseF22();
        ASSERT_TRUE(AbrirBaseF22());
        EXPECT_EQ(contenido(), antes);

        // Without the failure the next pass goes through and takes the change in.
        c.reparar();
        f.services.clearRecord();
        EXPECT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(31), 900000);
        EXPECT_EQ(cod(787), 1);
        EXPECT_EQ(cod(90), 900000);
        EXPECT_EQ(etiqueta.texto, whole_detail::aPagar());
        pon(1017, 0);
        gTipoContribuyente = 7;
    }
}

TEST_F(EngineTest, ACountedCheckThatFailsKeepsWhatThePassStored) {
    // The return's own verdict, not a failure of the machine: the pass is kept.
    pon(1017, 400000);
    engine::sustituirPaso("CalcCod841", [] { return false; });
    EXPECT_FALSE(RecalculoF22(true, false));
    CerrarBaseF22();
    EXPECT_EQ(cod(31), 400000);
    EXPECT_EQ(cod(305), 400000);
}

TEST_F(EngineTest, OnePassShowsWhatASecondPassWouldShow) {
    struct Case {
        const char* nombre;
        int regimen;
        double codigo;   // the code the user types
        double antes;    // its value in the settled return
        double despues;  // its new value
        double c90;      // the tax to pay afterwards, before its readjustment
    };
    const Case casos[] = {
        // Code 1017 is a debit of the global tax balance: 31 follows it, and the balance 305 follows 31.
        {"a tax to pay appears", 0, 1017, 0, 500000, 500000},
        {"the tax to pay grows", 0, 1017, 200000, 700000, 700000},
        {"the tax to pay goes", 0, 1017, 600000, 0, 0},
        // The Pro Pyme regime's first-category tax (code 20, 10 % of box 17's base, here its income 1400)
        // is computed by the regime lines, after the result lines.
        {"the regime's first-category tax", 2, 1400, 0, 1000000, 100000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture nueva;
        gTipoRegimen = c.regimen;
        Etiqueta etiqueta;
        pon(c.codigo, c.antes);
        ASSERT_TRUE(RecalculoF22(true, false));
        ASSERT_TRUE(RecalculoF22(true, false));
        pon(c.codigo, c.despues);

        EXPECT_TRUE(RecalculoF22(true, false));
        const std::string una = contenido();
        const QString etiquetaUna = etiqueta.texto;
        EXPECT_EQ(cod(90), c.c90);
        EXPECT_EQ(cod(39), Redondear(c.c90 * 0.042, 0));
        EXPECT_EQ(cod(91), cod(90) + cod(39));
        EXPECT_EQ(etiquetaUna, whole_detail::aPagar());

        // The second pass changes nothing, and has nothing to run twice.
        whole_detail::Observados pasos;
        EXPECT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(contenido(), una);
        EXPECT_EQ(etiqueta.texto, etiquetaUna);
        EXPECT_EQ(pasos.nombres.count("CalcCod31"), 1);
    }
}

// Another desk commits before a typed box's store, or between the store and the pass after it, before the
// pass or as it begins: the pass computes what a pass of the return opened afresh computes, says nothing of
// it, and keeps nothing of a first attempt that trusted what it kept (on a server, where the store of a row
// the desk holds goes without a look and the pass's transaction trusts the marks its last look left, such
// a commit fails the attempt whole and the pass runs again, beginning with a look).
TEST_F(EngineTest, APassAfterAnotherDesksCommitComputesWhatAFreshPassDoes) {
    struct Case {
        const char* nombre;
        double tecleado, valor;  // the typed box: its code and value
        const char* otro;        // committed by another connection (null: nothing)
        double c31;              // what the pass computes (code 1017 feeds 31)
        double c31AntesDelGuardado;  // the same when the other connection committed before the store
        bool quitada = false;        // the typed code's rows taken away: a store before it inserts them
    };
    const Case casos[] = {
        {"nobody else wrote", 1017, 500000, nullptr, 500000, 500000},
        {"another code written", 930, 100, "update Tablacodigo set valor = '700000' where Cod = '1017'", 700000, 700000},
        // Taken away before the store, the typed code's row is made again by it.
        {"the typed code's rows taken away", 1017, 500000, "delete from Tablacodigo where Cod = '1017'", 0, 500000, true},
        {"the very value written", 1017, 500000, "update Tablacodigo set valor = '500000' where Cod = '1017'", 500000,
         500000},
    };
    enum class Cuando { AntesDelGuardado, AntesDeLaPasada, AlComenzar };
    for (const Case& c : casos)
        for (const Cuando cuando : {Cuando::AntesDelGuardado, Cuando::AntesDeLaPasada, Cuando::AlComenzar})
        for (const bool otroPrograma : {false, true}) {
            if (otroPrograma && !c.otro) continue;
            const bool alComenzar = cuando == Cuando::AlComenzar;
            SCOPED_TRACE(std::string(c.nombre) +
                         (alComenzar                            ? ", as the pass begins"
                          : cuando == Cuando::AntesDeLaPasada ? ", before the pass"
                                                                : ", before the store") +
                         (otroPrograma ? ", by another program" : ", by another connection of the program"));
            testsupport::F22Fixture nueva;
            pon(1017, 400000);
            ASSERT_TRUE(RecalculoF22(true, false));
            ASSERT_TRUE(RecalculoF22(true, false));
            // The box typed once already, and the pass after it: its row held, its store prepared, as at a
            // desk's second typing in it.
            pon(c.tecleado, c.valor + 1);
            ASSERT_TRUE(RecalculoF22(true, false));
            const auto escribirOtro = [&] {
                if (otroPrograma) {
                    ASSERT_TRUE(testsupport::escribirDesdeOtroProceso(gConexionF22.path(), QString::fromUtf8(c.otro)));
                    return;
                }
                platform::db::Connection otra;
                ASSERT_TRUE(otra.open(gConexionF22.path()));
                ASSERT_GE(otra.execute(QString::fromUtf8(c.otro)), 1);
            };
            if (c.otro && cuando == Cuando::AntesDelGuardado) escribirOtro();
            pon(c.tecleado, c.valor);
            if (c.otro && cuando == Cuando::AntesDeLaPasada) escribirOtro();
            // As the pass begins: after the return's check, just before its transaction.
            int aperturas = 0;
            engine::setObservadorPasos([&](const QString& paso) {
                if (paso != u"AbrirBaseF22") return;
                if (++aperturas == 1 && c.otro && alComenzar) escribirOtro();
            });
            const size_t dichos = nueva.services.messages().size();
            EXPECT_TRUE(RecalculoF22(true, false));
            engine::setObservadorPasos({});
            EXPECT_EQ(nueva.services.messages().size(), dichos);
            EXPECT_EQ(cod(31), cuando == Cuando::AntesDelGuardado ? c.c31AntesDelGuardado : c.c31);
            // Where the pass trusts the look the typed box's store took (the server), another program's commit
            // since fails its first attempt, which runs again; the program's own writes it knows of, and looks
            // (on files the pass always looks as it begins). Before the store, so does the store of a row the
            // desk holds, which goes without a look and without waiting for its answer: one whose row was taken
            // away finds so in the first attempt's flight, inserts the row, and the attempt after it looks.
            EXPECT_EQ(aperturas, c.otro && otroPrograma && testsupport::TestEnv::enServidor() ? 2 : 1);
            const std::string una = contenido();
            CerrarBaseF22();
            ASSERT_TRUE(AbrirBaseF22());
            EXPECT_TRUE(RecalculoF22(true, false));
            EXPECT_EQ(contenido(), una);
        }
}

// Once the desk works on a return (its session warm, what it read kept), a pass after a typed box and F9
// on a settled return read nothing from it, on either store: the first sends the box's store and the
// figures the box moved, F9 nothing.
TEST_F(EngineTest, APassAfterATypedBoxAndF9SendOnlyTheirWrites) {
    for (const double v : {400000.0, 450000.0}) {
        pon(1017, v);
        ASSERT_TRUE(RecalculoF22(true, false));
    }
    ASSERT_TRUE(RecalculoF22(true, false));
    struct Caso {
        const char* nombre;
        bool tecleado;
    };
    for (const Caso& c : {Caso{"a pass after a typed box", true}, Caso{"F9 on a settled return", false}}) {
        SCOPED_TRACE(c.nombre);
        int sentencias = 0, escrituras = 0;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
            ++sentencias;
            if (run.text.startsWith(QLatin1String("UPDATE Tablacodigo"))) ++escrituras;
        });
        if (c.tecleado) pon(1017, 500000);
        EXPECT_TRUE(RecalculoF22(true, false));
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(sentencias, escrituras);
        if (c.tecleado) {
            // The box's own code and code 31, which it feeds, at least.
            EXPECT_GE(escrituras, 2);
        } else {
            EXPECT_EQ(escrituras, 0);
        }
    }
    EXPECT_EQ(cod(31), 500000);
}

// A pass that stores every code anew (here each code's page moved, as at a start before the first page is
// shown) leaves on the server what it leaves in a file, and sends its writes of the code table there as a
// few statements, not one a code (on files each is a statement of its own).
TEST_F(EngineTest, APassSendsItsWritesOfTheCodeTableTogether) {
    const bool servidor = testsupport::TestEnv::enServidor();
    const double valor = 500000;
    pon(1017, valor);
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(cod(31), valor);
    const QString pagina = gPaginaF22Actual;
    gPaginaF22Actual = QStringLiteral("Form22_1");
    int observadas = 0, escrituras = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
        ++observadas;
        if (run.text.startsWith(QLatin1String("UPDATE Tablacodigo"))) ++escrituras;
    });
    const quint64 enviadas = platform::db::sentenciasServidor();
    EXPECT_TRUE(RecalculoF22(true, false));
    const quint64 alServidor = platform::db::sentenciasServidor() - enviadas;
    gConexionF22.setStatementObserver({});
    gPaginaF22Actual = pagina;
    EXPECT_GE(escrituras, 100);
    // Each statement of the program reaches a server as one at least; the writes went together.
    if (servidor) {
        EXPECT_LE(alServidor * 2, quint64(observadas));
    }
    const std::string una = whole_detail::contenido();
    EXPECT_NE(una.find("|Form22_1|"), std::string::npos);
    CerrarBaseF22();
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_EQ(whole_detail::contenido(), una);
    EXPECT_EQ(cod(31), valor);
}

TEST_F(EngineTest, EveryCodeThePassStoresIsAWholeAmount) {
    // A tax of 500.013 to pay: its readjustment of 4,2 % is 21.000,546 and is stored as the 21.001 the
    // page, the printed return and the filing file show, and the total 91 adds what is shown.
    // The stored value of 90 (typed with a fraction) stays the user's; every code the pass writes is whole.
    pon(1017, 500013);
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(TraerCodigo(39), "21.001");
    EXPECT_EQ(cod(91), 521014);
    auto rs = gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo"));
    ASSERT_TRUE(rs.isOpen());
    int vistos = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<double> v = platform::basic::readRegionalNumber(rs.field(1).toString());
        if (!v) continue;  // the refund's bank and account: texts
        ++vistos;
        EXPECT_EQ(*v, std::trunc(*v)) << "code " << rs.field(0).toString().toStdString() << " = "
                                      << rs.field(1).toString().toStdString();
    }
    EXPECT_GT(vistos, 100);
}

// An art. 14 G company (regime 7) taxes one base, box 12's, on line 53: the base its dialog's credit
// grid takes, never negative. Box 17, kept from the years the company was Pro Pyme, is another
// regime's box and counts for nothing.
TEST_F(EngineTest, Art14GTaxesBox12sBaseAlone) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<int, double>> codigos;
        double base;      // 1640 and the base detail
        double impuesto;  // 1642
    };
    const Case casos[] = {
        {"box 17 kept, a loss in box 12", {{1400, 40000000}, {1440, 40000000}, {1661, 41500000}}, 0, 0},
        {"box 17 kept, a profit in box 12",
         {{1400, 40000000}, {1440, 40000000}, {1657, 3000000}},
         3000000,
         750000},
        {"a loss the dialog stored", {{1661, 500}, {1690, -500}}, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture nueva;
        gTipoRegimen = 7;
        gTipoContribuyente = 1;
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(1640), c.base);
        EXPECT_EQ(ValorMonto(TraerDetalle(QStringLiteral("BaseImpPos"), 8)), c.base);
        EXPECT_EQ(cod(1642), c.impuesto);
        EXPECT_EQ(cod(1690), cod(1657) - cod(1661)) << "box 12 computed by the pass";
        EXPECT_EQ(cod(1440), c.codigos[0].first == 1400 ? 40000000 : 0) << "box 17 left as it was";
        // A second pass changes nothing.
        const std::string una = contenido();
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(contenido(), una);
    }
}

TEST_F(EngineTest, TheResultLinesRunTwiceOnlyWhenTheBalanceMoved) {
    pon(1017, 250000);
    whole_detail::Observados primera;
    EXPECT_TRUE(RecalculoF22(true, false));
    // Once more from code 31 to the regime lines; the last checks run once.
    EXPECT_EQ(primera.nombres.count("CalcCod31"), 2);
    EXPECT_EQ(primera.nombres.count("MuestraResultadoF22"), 2);
    EXPECT_EQ(primera.nombres.count("val_SaldoCod838"), 1);
    EXPECT_EQ(primera.nombres.count("CalcCod304"), 1);
    whole_detail::Observados segunda;
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(segunda.nombres, engine::pasosRecalculo());
}

namespace whole_detail {

// Stands between the pass and the test's service: at each message box or window it notes whether the
// pass still held the database, and whether another connection could write then.
class Vigia : public platform::ForwardingServices {
public:
    explicit Vigia(const QString& ruta) : ForwardingServices(platform::services()) {
        otra_.setBusyTimeout(50);
        EXPECT_TRUE(otra_.open(ruta));
        platform::setServices(this);
    }
    ~Vigia() override { platform::setServices(&next()); }
    QStringList vistos;  // "text: held" per message or window

    int msgBox(const QString& prompt, int style, const QString& title) override {
        mirar(prompt);
        return next().msgBox(prompt, style, title);
    }
    void showModal(QWidget* form) override {
        mirar(form->objectName());
        next().showModal(form);
    }

private:
    void mirar(const QString& que) {
        const bool escribe =
            otra_.execute(QStringLiteral("update Tablacodigo set valor = valor where Cod = '1017'")) >= 0;
        vistos << QStringLiteral("%1: %2").arg(que.left(20),
                                               gConexionF22.inTransaction() || !escribe ? "held" : "free");
    }
    platform::db::Connection otra_;
};

}  // namespace whole_detail

TEST_F(EngineTest, NoMessageOfThePassWaitsWhileItHoldsTheDatabase) {
    pon(1017, 0);
    // Checks with messages (824 and 825 out of order, 827 above 825) and the code-776 advisory window.
    pon(827, 10);
    pon(825, 5);
    pon(776, -5);
    pon(231, -5);
    f.services.answerAllMessages(platform::vbOK);
    bool visto = false;
    f.services.expectModal<Msg1>([&](Msg1&) { visto = true; });
    whole_detail::Vigia vigia(f.f22Path());
    EXPECT_TRUE(RecalculoF22(true, true));
    EXPECT_TRUE(visto);
    ASSERT_GE(vigia.vistos.size(), 2);
    for (const QString& v : vigia.vistos) EXPECT_TRUE(v.endsWith(": free")) << v.toStdString();
    // The check's message came first, the advisory later, as the steps ran.
    EXPECT_TRUE(vigia.vistos.first().startsWith("El valor para")) << vigia.vistos.first().toStdString();
    EXPECT_TRUE(vigia.vistos.contains("Msg1: free")) << vigia.vistos.join(" | ").toStdString();
}

// A stored value the pass reads that is no amount, in a code, a detail row or a worksheet cell it adds
// (by SQL's sum or row by row), ends the pass naming it, with everything it stored rolled back.
TEST_F(EngineTest, ADamagedStoredValueEndsThePassNamingIt) {
    struct Case {
        const char* nombre;
        const char* sql;  // puts the damaged value in place
        const char* mensaje;
        bool soloArchivo = false;  // a word or a number past a double's range into a number column, which a
                                   // server's column refuses
    };
    const Case casos[] = {
        {"a word in a code", "update Tablacodigo set valor = 'abc' where Cod = '1017'",
         "El código 1017 contiene un valor no numérico: abc"},
        {"a code beyond a double", "update Tablacodigo set valor = '1e309' where Cod = '1017'",
         "El código 1017 contiene un valor no numérico: 1e309"},
        {"NaN in a code", "update Tablacodigo set valor = 'NaN' where Cod = '1017'",
         "El código 1017 contiene un valor no numérico: NaN"},
        {"a word in a detail row",
         "update DetalleCod set VALOR = 'abc' where IDDetalle = 30 and NOMBRE = 'AHOneg16'",
         "La fila AHOneg16 del grupo 30 de la tabla DetalleCod contiene un valor no numérico: abc"},
        {"infinity in a detail row",
         "update DetalleCod set VALOR = 'inf' where IDDetalle = 30 and NOMBRE = 'AHOneg16'",
         "La fila AHOneg16 del grupo 30 de la tabla DetalleCod contiene un valor no numérico: inf"},
        {"sixteen digits in a code", "update Tablacodigo set valor = '1000000000000000' where Cod = '1017'",
         "El código 1017 contiene un monto de más de 15 dígitos: 1000000000000000"},
        // Worksheet cells the pass adds, by SQL's sum or row by row.
        {"a word summed by SQL", "insert into EDAXX (IDU, RENTAC) values ('49', 'abc')",
         "La hoja EDAXX contiene un valor no numérico en RENTAC: abc", true},
        {"infinity summed by SQL", "insert into EDAXX (IDU, MONCREDI) values ('RA', 9e999)",
         "La hoja EDAXX contiene un valor no numérico en MONCREDI: inf", true},
        {"sixteen digits summed by SQL",
         "insert into EDAXX2018 (IDU, TIPO1, C7) values ('01', '', 1234567890123456)",
         "La hoja EDAXX2018 contiene un monto de más de 15 dígitos en C7: 1234567890123456"},
        {"a word added row by row",
         "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values ('EMP7', '001', 'A1', 'abc')",
         "La hoja EDA15 contiene un valor no numérico en RENIMPO03: abc", true},
        // The month totals, the first to add the certificates, meet January's withholding after
        // February's income.
        {"two words in one certificate",
         "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, IMPRETE01, RENIMPO02) values ('EMP7', '001', 'A1', "
         "'uno', 'dos')",
         "La hoja EDA15 contiene un valor no numérico en RENIMPO02: dos", true},
    };
    const auto sinHojas = [this] {
        for (const char* t : {"EDAXX", "EDAXX2018", "EDA15"}) sql(QStringLiteral("delete from %1").arg(t));
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloArchivo && !numerosGuardanPalabras()) continue;
        sinHojas();
        pon(1017, 100000);
        det("AHOneg16", 30, "0");
        ASSERT_TRUE(RecalculoF22(true, false));
        sql(QString::fromUtf8(c.sql));
        const std::string antes = contenido();
        f.services.clearRecord();
        f.services.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(RecalculoF22(true, false));
        ASSERT_EQ(f.services.messages().size(), 1u) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(f.services.messages().at(0).text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
        EXPECT_EQ(contenido(), antes);
    }
    // An empty value (or a Null cell) is no damage: it reads 0.
    sinHojas();
    sql("update Tablacodigo set valor = '' where Cod = '1017'");
    sql("update DetalleCod set VALOR = '' where IDDetalle = 30 and NOMBRE = 'AHOneg16'");
    // A blank number cell (Null where the column takes no text).
    const auto blanco = [](const char* texto) {
        return numerosGuardanPalabras() ? QStringLiteral("'%1'").arg(QLatin1String(texto)) : QStringLiteral("NULL");
    };
    sql(QStringLiteral("insert into EDAXX (IDU, RENTAC, MONCREDI) values ('49', %1, NULL)").arg(blanco("")));
    sql(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values ('EMP7', '001', 'A1', %1)")
            .arg(blanco(" ")));
    f.services.clearRecord();
    EXPECT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(cod(31), 0);
}

// A figure the pass works out past 15 digits (box 7's saldo, 1096, from two typed amounts of 15 nines) ends
// the pass naming it, with nothing stored: the return keeps no figure that no later pass could read. Once
// the typed amounts are mended the next pass runs, also over such a figure an earlier release stored.
TEST_F(EngineTest, AFigureWorkedOutPast15DigitsEndsThePassAndTheMendedReturnRunsAgain) {
    gTipoRegimen = 2;
    pon(1008, 999999999999999.0);
    pon(1365, 999999999999999.0);
    const std::string antes = contenido();
    const QString mensaje = QStringLiteral(
        "El código 1096 resulta en un monto de más de 15 dígitos, que la declaración no puede llevar: "
        "1999999999999998. Corrija los montos de los que resulta.");
    f.services.clearRecord();
    f.services.expectMessage(platform::vbOK, mensaje);
    EXPECT_FALSE(RecalculoF22(true, false));
    ASSERT_EQ(f.services.messages().size(), 1u) << f.services.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(f.services.messages().at(0).text, mensaje);
    EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
    EXPECT_EQ(contenido(), antes);

    struct Caso {
        const char* nombre;
        const char* guardado;  // what 1096 holds before the mended pass
    };
    const Caso casos[] = {{"as this pass leaves it", nullptr},
                          {"as an earlier release stored it", "1999999999999998"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pon(1365, 0);
        if (c.guardado) {
            ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1096"), 1, QString::fromLatin1(c.guardado)));
        }
        f.services.clearRecord();
        EXPECT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(cod(1096), 999999999999999.0);
        pon(1365, 999999999999999.0);
    }
}

TEST_F(EngineTest, ARateThatIsNotANumberEndsThePass) {
    det("Tasa45", 5, "NaN");
    engine::sustituirPaso("CalcCod114", [] { return engine::tasa(QStringLiteral("Tasa45"), 5) > 0; });
    f.services.expectMessage(platform::vbOK,
                             "La fila Tasa45 del grupo 5 de la tabla DetalleCod contiene un valor no numérico: NaN");
    EXPECT_FALSE(RecalculoF22(true, false));
    det("Tasa45", 5, "");
    EXPECT_FALSE(RecalculoF22(true, false));  // the substitute's own answer: 0 is not above 0
    det("Tasa45", 5, "42,5");
    EXPECT_TRUE(RecalculoF22(true, false));
}

TEST_F(EngineTest, TheLineFourStopLeavesTheReturnAsItWas) {
    // The lines before the check would change: the type marks and code 705.
    gTipoContribuyente = 5;
    det("AHOneg16", 30, "600");
    pon(930, 100);
    sql("insert into EDA21 (IDU, TIPOPROP, AVALUO) values ('04', '04HABI', 1000)");
    const std::string antes = contenido();
    f.services.expectMessage(platform::vbOK, "Ingrese a la Línea 4");
    EXPECT_FALSE(RecalculoF22(true, false));
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_FALSE(gConexionF22.inTransaction());
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(cod(846), 0);
    EXPECT_EQ(cod(705), 0);
}
