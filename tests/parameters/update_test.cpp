// On-line parameter update and its log: the log's last date, the start-up check, the append, and
// the whole update against a fake parameters service.
#include <QDir>
#include <QFileInfo>

#include "admin/AdminFixture.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ActualizacionParametros.h"
#include "parameters/Parametro.h"
#include "parameters/ParametrosAnuales.h"
#include "parameters/WSLstParametro.h"
#include "support/FakeSoapServer.h"
#include "support/Printers.h"
#include "support/ServidorPostgres.h"
#include "store/AlmacenInstalacion.h"
#include "store/GlobalF22.h"

namespace admintest {
namespace {

class UpdateLogTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        gRutaBin = env.root() + "\\BIN\\";
        gCodigoProducto = 1;
        gIdUsuario = 90;
        hoy(QDate(2022, 3, 15));
    }
    void TearDown() override { platform::basic::setClock(nullptr); }
    static void hoy(const QDate& d) {
        platform::basic::setClock([d] { return QDateTime(d, QTime(9, 30)); });
    }
    QString logPath() const { return env.root() + "/LOG/ActParam.txt"; }
    void writeLog(const QByteArray& bytes) { ASSERT_TRUE(testsupport::writeFile(logPath(), bytes)); }
};

TEST_F(UpdateLogTest, LastLoggedDate) {
    struct Case {
        const char* log;
        qint32 fecha;
    } cases[] = {
        {"20220315;1;90\r\n", 20220315},
        {"20220301;1;90\r\n20220315;1;7", 20220315},  // no final line break
        {"2;1;90\r\n", -1},
        {";1;90\r\n", -1},
        {"fecha;1;90\r\n", -1},
        {"20220315\r\n", -1},                            // no ";"
        {"20220301;1;90\r\n20220315;1;90\r\n\r\n", -1},  // only the last line counts, and it is blank
        {"12;1;90\r\n", 12},
        {"", -1},
    };
    for (const auto& c : cases) {
        writeLog(c.log);
        EXPECT_EQ(UltimaActualizacionParam(), c.fecha) << c.log;
    }
    QFile::remove(logPath());
    EXPECT_EQ(UltimaActualizacionParam(), -1) << "missing log";
}

TEST_F(UpdateLogTest, StartUpCheckRunsTheAutomaticStepOnlyForAnOldOrMissingDate) {
    struct Case {
        const char* name;
        const char* log;  // nullptr: no log file
        QDate hoy;
        int veces;
    } cases[] = {
        {"five days", "20220315;1;90\r\n", QDate(2022, 3, 20), 0},
        {"ten days", "20220315;1;90\r\n", QDate(2022, 3, 25), 0},
        {"across the month end", "20220315;1;90\r\n", QDate(2022, 4, 2), 1},
        {"unreadable date", "x;1;90\r\n", QDate(2022, 3, 15), 1},
        {"no log", nullptr, QDate(2022, 3, 15), 1},
    };
    for (const auto& c : cases) {
        QFile::remove(logPath());
        if (c.log) writeLog(c.log);
        hoy(c.hoy);
        const int antes = parameters::vecesActualizacionAutomatica();
        RevisaActualizacionParametros();
        EXPECT_EQ(parameters::vecesActualizacionAutomatica() - antes, c.veces) << c.name;
        EXPECT_EQ(QFile::exists(logPath()), c.log != nullptr) << c.name;  // the check never writes
    }
}

TEST_F(UpdateLogTest, AppendMakesTheLogFolderAndAddsOneLinePerUpdate) {
    ASSERT_FALSE(QDir(env.root() + "/LOG").exists());
    hoy(QDate(2022, 3, 5));
    EXPECT_EQ(TextoFechaActParam(QDate(2022, 3, 5)), "20220305");
    EXPECT_EQ(NumeroFechaActParam(QDate(2022, 12, 25)), 20221225);
    EXPECT_TRUE(RegistraActualizacionParam());
    EXPECT_TRUE(RegistraActualizacionParam());
    EXPECT_EQ(testsupport::readFile(logPath()), QByteArray("20220305;1;90\r\n20220305;1;90\r\n"));
    EXPECT_EQ(UltimaActualizacionParam(), 20220305);
}

class OnlineUpdateTest : public UpdateLogTest {
protected:
    void SetUp() override {
        UpdateLogTest::SetUp();
        exec("DELETE FROM ADM_PARAMETRO");
        ASSERT_TRUE(server.listen());
        server.addOperation("TraerLstTipoParam", {"MesIni", "AnioIni", "MesFin", "AnioFin", "TipoParam"});
        setAddress(server.wsdlUrl());
    }
    void setAddress(const QString& url) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("WEBSERVICE", "PARAMETROS", url, configIni()));
    }
    // A value whose year and month are given as the service wrote them.
    static QByteArray valorTexto(const char* tipo, const char* anio, const char* mes, const char* v) {
        return QByteArray("<Parametro><Tipo><Id>1</Id><Nombre>") + tipo + "</Nombre></Tipo><Anio>" + anio +
               "</Anio><Mes>" + mes + "</Mes><Valor>" + v + "</Valor></Parametro>";
    }
    void guardar(const QStringList& filas) {
        for (const QString& g : filas) {
            const QStringList f = g.split(u'|');
            exec(
                "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, "
                "?, 1)",
                {f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toDouble()});
        }
    }
    static QByteArray valor(const char* tipo, int anio, int mes, const char* v) {
        return QByteArray("<Parametro>\r\n <Tipo><Id>1</Id><Nombre>") + tipo + "</Nombre></Tipo>\r\n <Anio>" +
               QByteArray::number(anio) + "</Anio><Mes>" + QByteArray::number(mes) + "</Mes><Valor>" + v +
               "</Valor>\r\n</Parametro>";
    }
    QStringList stored() {
        return rows(
            "SELECT ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO ORDER BY ID_PAR");
    }
    // The update failed: its message, with a warning icon, the cause and the service's address;
    // nothing stored, no log line.
    void expectFailure(const QString& causa, const QString& direccion) {
        svc.expectMessage(platform::vbOK,
                          "Ha ocurrido un error al intentar actualizar los parámetros en línea.");
        ActualizaParametrosEnLinea();
        ASSERT_FALSE(svc.messages().empty());
        const QString texto = svc.messages().back().text;
        EXPECT_TRUE(texto.contains(causa)) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Dirección del servicio: " + direccion)) << texto.toStdString();
        EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
        EXPECT_EQ(svc.messages().back().title, "QN-FORMULARIO 22");
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_FALSE(QFile::exists(logPath()));
    }

    testsupport::FakeSoapServer server;
};

TEST_F(OnlineUpdateTest, StoresUfAndIpcAndLogsTheUpdate) {
    server.setResult("TraerLstTipoParam", "<Items>" + valor("UF", 2022, 1, "31212.1") +
                                              valor("IPC", 2022, 1, "111.62") +
                                              valor("UTM", 2022, 1, "54442") + "</Items>");
    svc.expectMessage(platform::vbOK, "Se han actualizado los parámetros.");
    ActualizaParametrosEnLinea();
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(svc.messages()[0].title, "QN-FORMULARIO 22");
    EXPECT_EQ(gTituloMensaje, "QN-FORMULARIO 22");

    // January 2014 to the current month, then "ALL".
    const QByteArray body = server.requests().back().body;
    for (const char* arg : {"<MesIni>1</MesIni>", "<AnioIni>2014</AnioIni>", "<MesFin>3</MesFin>",
                            "<AnioFin>2022</AnioFin>", "<TipoParam>ALL</TipoParam>"})
        EXPECT_TRUE(body.contains(arg)) << arg << "\n" << body.toStdString();
    // The UTM is neither UF nor IPC: skipped, not stored under type 0.
    EXPECT_EQ(stored(), QStringList({"1|2022|1|31212.1|1", "3|2022|1|111.62|1"}));
    EXPECT_EQ(testsupport::readFile(logPath()), QByteArray("20220315;1;90\r\n"));
}

TEST_F(OnlineUpdateTest, RefusedConnectionIsReportedAndStoresNothing) {
    // A port nobody listens on: the connection is refused.
    setAddress("http://127.0.0.1:1/webservice/wsparametros/service.asmx?wsdl");
    expectFailure("El servicio no respondió: ",
                  "http://127.0.0.1:1/webservice/wsparametros/service.asmx?wsdl");
}

TEST_F(OnlineUpdateTest, MissingAddressIsReportedAndStoresNothing) {
    setAddress("");
    expectFailure("El servicio no respondió: no hay dirección de la descripción del servicio",
                  "(no configurada: [WEBSERVICE] PARAMETROS de Config.ini)");
}

TEST_F(OnlineUpdateTest, MalformedAnswersAreReportedAndStoreNothing) {
    const struct {
        const char* name;
        QByteArray raw;     // raw answer bytes, or
        QByteArray result;  // the result element's content
        const char* causa;
    } cases[] = {
        {"not XML",
         "<soap:Envelope><oops",
         {},
         "El servicio no entregó los parámetros: respuesta del servicio"},
        {"SOAP fault",
         testsupport::FakeSoapServer::fault("Servidor ocupado"),
         {},
         "El servicio no entregó los parámetros: error SOAP: Servidor ocupado"},
        {"Tipo with one child after a good value",
         {},
         "<Items>" + valor("UF", 2022, 1, "31212.1") +
             "<P><Tipo><Nombre>UF</Nombre></Tipo><Anio>2022</Anio></P></Items>",
         "La respuesta del servicio fue rechazada: "},
        {"value not a number",
         {},
         "<Items>" + valor("UF", 2022, 2, "treinta") + "</Items>",
         "La respuesta del servicio fue rechazada: valor 1: valor no numérico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.raw.isEmpty())
            server.setRawAnswer("TraerLstTipoParam", c.raw, c.name == std::string("SOAP fault") ? 500 : 200);
        else
            server.setResult("TraerLstTipoParam", c.result);
        expectFailure(QString::fromUtf8(c.causa), server.wsdlUrl());
    }
}

// One bad value refuses the whole answer: nothing of it is stored (not even the good values before
// it), the stored values stay, and the update reports its failure. A value of a kind the program
// does not keep is skipped unchecked.
TEST_F(OnlineUpdateTest, BadValueRefusesTheWholeAnswer) {
    const QByteArray bueno = valor("IPC", 2022, 1, "111.62");
    const QByteArray sinValor =
        "<Parametro><Tipo><Id>1</Id><Nombre>UF</Nombre></Tipo><Anio>2022</Anio><Mes>1</Mes></Parametro>";
    const QByteArray sinMes =
        "<Parametro><Tipo><Id>1</Id><Nombre>UF</Nombre></Tipo><Anio>2022</Anio><Valor>5</Valor></Parametro>";
    const struct {
        const char* name;
        QByteArray items;
        bool aceptada;
    } cases[] = {
        {"month 13", bueno + valor("UF", 2022, 13, "31000"), false},
        {"month 0", bueno + valor("IPC", 2022, 0, "100"), false},
        {"no value", bueno + sinValor, false},
        {"no month", bueno + sinMes, false},
        {"infinite value", bueno + valor("UF", 2022, 2, "inf"), false},
        {"not a number", valor("UF", 2022, 2, "nan") + bueno, false},
        {"year out of range", bueno + valor("UF", 1800, 2, "31000"), false},
        {"unknown kind with month 13", bueno + valor("UTM", 2022, 13, "54442"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ADM_PARAMETRO");
        QFile::remove(logPath());
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2022, 1, "
            "31212.1, 1)");
        const QStringList antes = stored();
        server.setResult("TraerLstTipoParam", "<Items>" + c.items + "</Items>");
        svc.expectMessage(platform::vbOK,
                          c.aceptada
                              ? "Se han actualizado los parámetros."
                              : "Ha ocurrido un error al intentar actualizar los parámetros en línea.");
        ActualizaParametrosEnLinea();
        if (c.aceptada) {
            EXPECT_EQ(stored(), antes + QStringList{"3|2022|1|111.62|1"});
            EXPECT_TRUE(QFile::exists(logPath()));
        } else {
            EXPECT_EQ(stored(), antes);
            EXPECT_FALSE(QFile::exists(logPath()));
        }
    }
}

// A value that cannot be its month's refuses the whole answer: the message names it, every stored
// value stays as it was (a value received earlier is not silently replaced by one far from it) and
// no update is logged. A revision within a month's change, new months beside the stored ones and an
// index whose base year changes are taken.
TEST_F(OnlineUpdateTest, ImplausibleValuesRefuseTheWholeAnswer) {
    const QStringList guardados = {"1|2021|12|30991.74|1", "1|2022|3|31727.74|1", "3|2021|12|114.39|1",
                                   "3|2022|1|115|1"};
    struct Case {
        const char* name;
        QByteArray items;
        const char* said;   // "" when the answer is taken
        QStringList after;  // the stored rows when taken
    };
    const QByteArray abril = valor("UF", 2022, 4, "31900");
    const Case cases[] = {
        {"a negative UF",
         valor("UF", 2022, 4, "-31727.74"),
         "valor 1: UF de 04/2022 = -31727.74 no es positivo",
         {}},
        {"a UF of zero", abril + valor("UF", 2022, 5, "0"), "valor 2: UF de 05/2022 = 0 no es positivo", {}},
        {"a UF of 1e-300", valor("UF", 2022, 4, "1e-300"), "UF de 04/2022 = 1e-300 está fuera de", {}},
        {"a UF of 1e308", valor("UF", 2022, 4, "1e308"), "UF de 04/2022 = 1e+308 está fuera de", {}},
        {"a UF of sixteen digits", valor("UF", 2022, 4, "3172774000000000"), "está fuera de", {}},
        {"a negative IPC", valor("IPC", 2022, 2, "-115.5"), "IPC de 02/2022 = -115.5 no es positivo", {}},
        {"the same month twice, the later negative",
         abril + valor("UF", 2022, 4, "-1"),
         "no es positivo",
         {}},
        {"the same month twice with two values",
         abril + valor("UF", 2022, 4, "31950"),
         "llega repetido con otro valor",
         {}},
        {"the stored March with its decimal point shifted",
         valor("UF", 2022, 3, "31727740"),
         "está fuera de",
         {}},
        {"December 2021 far from what is stored",
         valor("UF", 2021, 12, "40991.74"),
         "no es plausible junto al valor guardado de 12/2021 (30991.74)",
         {}},
        {"a month far from the answer's next one",
         abril + valor("UF", 2022, 5, "95000"),
         "no es plausible junto al de",
         {}},
        {"an IPC far from the stored one next to it",
         valor("IPC", 2022, 2, "11.5"),
         "IPC de 02/2022 = 11.5 no es plausible junto al valor guardado de",
         {}},
        {"a revision within a month's change replaces the stored value",
         valor("UF", 2022, 3, "31728.5"),
         "",
         {"1|2021|12|30991.74|1", "1|2022|3|31728.5|1", "3|2021|12|114.39|1", "3|2022|1|115|1"}},
        {"new months beside the stored ones", abril + valor("IPC", 2022, 2, "115.8"), "",
         guardados + QStringList{"1|2022|4|31900|1", "3|2022|2|115.8|1"}},
        {"an IPC whose base year changes", valor("IPC", 2018, 12, "121.06") + valor("IPC", 2019, 1, "100.75"),
         "", guardados + QStringList{"3|2018|12|121.06|1", "3|2019|1|100.75|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ADM_PARAMETRO");
        QFile::remove(logPath());
        for (const QString& g : guardados) {
            const QStringList f = g.split(u'|');
            exec(
                "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, "
                "?, 1)",
                {f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toDouble()});
        }
        server.setResult("TraerLstTipoParam", "<Items>" + c.items + "</Items>");
        const bool tomada = *c.said == '\0';
        svc.expectMessage(platform::vbOK,
                          tomada ? "Se han actualizado los parámetros."
                                 : "Ha ocurrido un error al intentar actualizar los parámetros en línea.");
        ActualizaParametrosEnLinea();
        ASSERT_FALSE(svc.messages().empty());
        if (tomada) {
            EXPECT_EQ(stored(), c.after);
            EXPECT_TRUE(QFile::exists(logPath()));
        } else {
            const QString texto = svc.messages().back().text;
            EXPECT_TRUE(texto.contains("La respuesta del servicio fue rechazada: ")) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.said))) << texto.toStdString();
            EXPECT_EQ(stored(), guardados);
            EXPECT_FALSE(QFile::exists(logPath()));
        }
    }
}

// An answer without UF or IPC values is no update: it says so, logs nothing, and the start-up
// reminder still comes.
TEST_F(OnlineUpdateTest, AnAnswerWithoutValuesIsNoUpdate) {
    const struct {
        const char* name;
        QByteArray result;
    } cases[] = {
        {"an empty list", "<Items></Items>"},
        {"an empty result", ""},
        {"only a kind the program does not keep", "<Items>" + valor("UTM", 2022, 1, "54442") + "</Items>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setResult("TraerLstTipoParam", c.result);
        expectFailure("El servicio no envió valores de UF ni de IPC: no se actualizó ningún parámetro.",
                      server.wsdlUrl());
        const int antes = parameters::vecesActualizacionAutomatica();
        RevisaActualizacionParametros();
        EXPECT_EQ(parameters::vecesActualizacionAutomatica(), antes + 1);
    }
}

// A stored value that cannot be its month's (the UF of March 2022 with its decimal point shifted) is
// no reference: the right value of its month replaces it, and the message says what it replaced; the
// months near it are taken too. A value in range beside it is still measured against its neighbours.
TEST_F(OnlineUpdateTest, AStoredValueOutOfRangeIsNoReference) {
    const QStringList guardados = {"1|2021|12|30991.74", "1|2022|2|3.17", "1|2022|3|31727740",
                                   "3|2021|12|114.39", "3|2022|1|11500"};
    struct Case {
        const char* name;
        QByteArray items;
        QStringList said;     // what the message says besides the update; empty: only the update
        const char* refused;  // "" when the answer is taken
        QStringList after;    // the stored rows, in order, when taken
    };
    const Case cases[] = {
        {"the right March replaces the shifted one",
         valor("UF", 2022, 3, "31727.74"),
         {"El valor guardado de UF de 03/2022 (31727740) no podía ser el de su mes: se reemplazó por "
          "31727.74."},
         "",
         {"1|2021|12|30991.74|1", "1|2022|2|3.17|1", "1|2022|3|31727.74|1", "3|2021|12|114.39|1",
          "3|2022|1|11500|1"}},
        {"a month next to the shifted one",
         valor("UF", 2022, 4, "31900"),
         {},
         "",
         {"1|2021|12|30991.74|1", "1|2022|2|3.17|1", "1|2022|3|31727740|1", "3|2021|12|114.39|1",
          "3|2022|1|11500|1", "1|2022|4|31900|1"}},
        {"a UF below its span and an IPC above it, both replaced",
         valor("UF", 2022, 2, "31500") + valor("IPC", 2022, 1, "115"),
         {"El valor guardado de UF de 02/2022 (3.17) no podía ser el de su mes: se reemplazó por 31500.",
          "El valor guardado de IPC de 01/2022 (11500) no podía ser el de su mes: se reemplazó por 115."},
         "",
         {"1|2021|12|30991.74|1", "1|2022|2|31500|1", "1|2022|3|31727740|1", "3|2021|12|114.39|1",
          "3|2022|1|115|1"}},
        {"a value far from a stored one in range is still refused",
         valor("UF", 2022, 3, "40000"),
         {},
         "no es plausible junto al valor guardado de 12/2021 (30991.74)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ADM_PARAMETRO");
        QFile::remove(logPath());
        guardar(guardados);
        const QStringList antes = stored();
        server.setResult("TraerLstTipoParam", "<Items>" + c.items + "</Items>");
        const bool tomada = *c.refused == '\0';
        svc.expectMessage(platform::vbOK,
                          tomada ? "Se han actualizado los parámetros."
                                 : "Ha ocurrido un error al intentar actualizar los parámetros en línea.");
        ActualizaParametrosEnLinea();
        ASSERT_FALSE(svc.messages().empty());
        const QString texto = svc.messages().back().text;
        if (tomada) {
            EXPECT_EQ(texto, c.said.isEmpty()
                                 ? QString("Se han actualizado los parámetros.")
                                 : "Se han actualizado los parámetros.\n\n" + c.said.join(u'\n'));
            EXPECT_EQ(stored(), c.after);
            EXPECT_TRUE(QFile::exists(logPath()));
        } else {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.refused))) << texto.toStdString();
            EXPECT_EQ(stored(), antes);
            EXPECT_FALSE(QFile::exists(logPath()));
        }
    }
}

// A revision of a month the program ships with, received from the service or saved by the user in
// the editor, is what the next start leaves: the start writes its built-in value only where nothing
// set it. A month stored by other means (a hand edit of the table) still gets the built-in value.
TEST_F(OnlineUpdateTest, ARevisionOfAShippedMonthSurvivesTheNextStart) {
    enum Como { Servicio, Editor, EditorSerie, Tabla };
    struct Case {
        const char* name;
        Como como;
        int tipo, anio, mes;
        const char* valor;
        const char* despues;  // the stored value after the next start
    };
    const Case cases[] = {
        {"the service's UF of June 2019", Servicio, 1, 2019, 6, "29019.43", "29019.43"},
        {"the service's IPC of May 2019", Servicio, 3, 2019, 5, "102.5", "102.5"},
        {"a UTM typed in the editor", Editor, 2, 2019, 3, "48400", "48400"},
        {"a factor the editor derived", EditorSerie, 4, 2009, 6, "1.004", "1.004"},
        {"a hand edit of the table", Tabla, 1, 2019, 6, "29019.43", "27903.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ADM_PARAMETRO");
        exec("DROP TABLE IF EXISTS ADM_PARAMETRO_FIJADO");
        QFile::remove(logPath());
        ASSERT_TRUE(ActualizaParametrosInicio());
        const double numero = QString::fromLatin1(c.valor).toDouble();
        switch (c.como) {
            case Servicio:
                server.setResult(
                    "TraerLstTipoParam",
                    "<Items>" + valor(c.tipo == 1 ? "UF" : "IPC", c.anio, c.mes, c.valor) + "</Items>");
                svc.expectMessage(platform::vbOK, "Se han actualizado los parámetros.");
                ActualizaParametrosEnLinea();
                break;
            case Editor: {
                Parametro p;
                p.ID_TPA = c.tipo;
                p.PAR_ANIO = c.anio;
                p.PAR_MES = c.mes;
                p.PAR_Valor = numero;
                p.PAR_REAL = 0;
                ASSERT_TRUE(p.Actualizar());
                break;
            }
            case EditorSerie: {
                std::vector<double> serie(13, 0);
                serie[size_t(c.mes)] = numero;
                ASSERT_TRUE(Parametro().GuardarUTMFACTOR(c.anio, c.tipo, serie, true));
                break;
            }
            case Tabla:
                exec(
                    "UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?",
                    {numero, c.tipo, c.anio, c.mes});
                break;
        }
        const QString consulta =
            "SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?";
        ASSERT_EQ(rows(consulta, {c.tipo, c.anio, c.mes}), QStringList{c.valor});
        ASSERT_TRUE(ActualizaParametrosInicio());
        EXPECT_EQ(rows(consulta, {c.tipo, c.anio, c.mes}), QStringList{c.despues});
        // A second start changes nothing more.
        ASSERT_TRUE(ActualizaParametrosInicio());
        EXPECT_EQ(rows(consulta, {c.tipo, c.anio, c.mes}), QStringList{c.despues});
    }
}

// A month or a year that is no whole number is refused with the answer, not rounded into another
// month ("0.5" would be January, "2021.5" 2022); a whole number written with decimals is one.
TEST_F(OnlineUpdateTest, AMonthOrYearThatIsNoWholeNumberIsRefused) {
    struct Case {
        const char* name;
        const char* anio;
        const char* mes;
        const char* said;  // "" when taken
    };
    const Case cases[] = {
        {"month 0.5", "2022", "0.5", "valor 2: el mes 0.5 no es un número entero"},
        {"month 3.5", "2022", "3.5", "valor 2: el mes 3.5 no es un número entero"},
        {"year 2021.5", "2021.5", "12", "valor 2: el año 2021.5 no es un número entero"},
        {"month 12.0000001", "2021", "12.0000001", "no es un número entero"},
        {"month 3.0", "2022", "3.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ADM_PARAMETRO");
        QFile::remove(logPath());
        server.setResult("TraerLstTipoParam", "<Items>" + valor("IPC", 2022, 1, "111.62") +
                                                  valorTexto("UF", c.anio, c.mes, "31000") + "</Items>");
        if (*c.said == '\0') {
            svc.expectMessage(platform::vbOK, "Se han actualizado los parámetros.");
            ActualizaParametrosEnLinea();
            EXPECT_EQ(stored(), QStringList({"3|2022|1|111.62|1", "1|2022|3|31000|1"}));
        } else {
            expectFailure(QString::fromUtf8(c.said), server.wsdlUrl());
        }
    }
}

// Each kind's span holds to the last unit: an IPC is an index from 1 to 10.000 and a UF a value from
// 1.000 to 1.000.000 pesos; a value just outside is refused naming the span, one on a bound is taken.
TEST(ServiceValueSpan, EachKindTakesItsSpanToTheBound) {
    struct Case {
        const char* name;
        int tipo;
        double valor;
        const char* said;  // "" when taken
    };
    const Case cases[] = {
        {"an IPC just below 1", 3, 0.99, "valor 1: IPC de 02/2022 = 0.99 está fuera de 1 a 10000"},
        {"an IPC of 1", 3, 1, ""},
        {"an IPC of 10.000", 3, 10000, ""},
        {"an IPC just above 10.000", 3, 10000.01,
         "valor 1: IPC de 02/2022 = 10000.01 está fuera de 1 a 10000"},
        {"an IPC of a UF's size", 3, 31727.74, "valor 1: IPC de 02/2022 = 31727.74 está fuera de 1 a 10000"},
        {"a UF just below 1.000", 1, 999.99, "valor 1: UF de 02/2022 = 999.99 está fuera de 1000 a 1000000"},
        {"a UF of 1.000", 1, 1000, ""},
        {"a UF of 1.000.000", 1, 1000000, ""},
        {"a UF just above 1.000.000", 1, 1000000.01,
         "valor 1: UF de 02/2022 = 1000000.01 está fuera de 1000 a 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parameters::ValorServicio v;
        v.tipo = c.tipo;
        v.anio = 2022;
        v.mes = 2;
        v.valor = c.valor;
        v.conAnio = v.conMes = v.conValor = true;
        QString error;
        EXPECT_EQ(parameters::valoresServicioPlausibles({v}, {}, &error), *c.said == '\0');
        EXPECT_EQ(error, QString::fromUtf8(c.said));
    }
}

// An office on a server: the parameters an update stores at one desk are on the server, and another
// desk (its own root, naming the same server) reads them at its next start.
class UpdateAtOneDesk : public testsupport::InstalacionEnServidor, public OnlineUpdateTest {};

TEST_F(UpdateAtOneDesk, ReachesAnotherDeskAtItsNextStart) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_FALSE(env.conninfo().isEmpty());
    // A revision of a month the program ships (30.991,74), so that only the update can give it.
    server.setResult("TraerLstTipoParam", "<Items>" + valor("UF", 2021, 12, "31002.17") + "</Items>");
    svc.expectMessage(platform::vbOK, "Se han actualizado los parámetros.");
    ActualizaParametrosEnLinea();

    // The other desk: a root of its own, its configuration naming the installation's server.
    const QString otro = env.tempPath(QStringLiteral("puestoB"));
    ASSERT_TRUE(QDir().mkpath(otro + "/CONFIG"));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("Servidor", "Conexion", env.conninfo(),
                                                         otro + "/CONFIG/Config.ini"));
    env.setEnv("QNF22_ROOT", otro.toLocal8Bit());
    QString problema;
    ASSERT_TRUE(store::configurarAlmacen(&problema)) << problema.toStdString();
    ASSERT_FALSE(QFileInfo::exists(otro + "/PAR/BD_QN_ADMIN.mdb"));
    store::ufMensual(12) = 0;
    ASSERT_TRUE(CargarParametrosAnuales());
    EXPECT_DOUBLE_EQ(store::ufMensual(12), 31002.17);
    store::reiniciarAlmacenInstalacion();
}

}  // namespace
}  // namespace admintest
