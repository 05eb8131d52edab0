// The accounting product's export into the open taxpayer's return: the question, the missing export,
// the codes stored and passed over, the records that cannot be stored and their count, the exports that
// cannot be read, box 6 redisplayed before the forced pass, and the command from the main window with
// the export's file left as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "boxes/FrmRec6.h"
#include "engine/RecalculoF22.h"
#include "pages/SeccionesPaginas.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/ContaFixture.h"
#include "support/DamagedDb.h"
#include "support/DbAccess.h"
#include "support/ElegirSeccion.h"
#include "support/F22Fixture.h"
#include "transfer/accounting/modTraConta.h"

namespace {

using testsupport::FilaConta;

const QString kPregunta =
    QStringLiteral("Advertencia, se modificaran datos en el Reverso, desea continuar ?");
const QString kSinExportacion = QStringLiteral(
    "Para Traspasar los datos desde ZVContabilidad a Quillon recuerde revisar dentro ZVContabilidad => Exportar QN F22");
const QString kExito = QStringLiteral("Traspaso Exitoso");

// The closing message of records not transferred: their count, then each named.
QString fallidos(int n, const QStringList& registros) {
    return QStringLiteral(
               "El traspaso desde ZVContabilidad terminó con %1 registro(s) que no se pudieron traspasar:\n")
               .arg(n) +
           registros.join(u'\n');
}

class AccountingTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        gTipoRegimen = 1;
        // A code the export does not hold keeps its value.
        ASSERT_TRUE(GuardarCodigo(784, 1, 55));
        // The pass recomputes codes of its own: what the transfer stored is what the return holds when
        // the pass begins.
        engine::setObservadorPasos([this](const QString&) {
            if (pasos_++ > 0) return;
            alComenzarElPaso_.clear();
            for (platform::db::Recordset rs =
                     gConexionF22.query(QStringLiteral("select Cod, valor, tipo from Tablacodigo"));
                 !rs.eof(); rs.moveNext())
                alComenzarElPaso_[rs.field(0).toString()] = {platform::basic::CDbl(rs.field(1).toString()),
                                                             rs.field(2).toInt()};
            if (alPrimerPaso_) alPrimerPaso_();
        });
    }
    void TearDown() override { engine::setObservadorPasos({}); }

    // The value of a code as the transfer left it (stored as a number), or nothing when it had no row.
    std::optional<double> almacenado(double codigo) const {
        const auto it = alComenzarElPaso_.find(QString::number(qint64(codigo)));
        if (it == alComenzarElPaso_.end()) return std::nullopt;
        EXPECT_EQ(it->second.second, 1) << codigo;
        return it->second.first;
    }
    QStringList tabla() const {
        return testsupport::rowsSql(f22.f22Path(),
                                    QStringLiteral("select Cod, valor, tipo from Tablacodigo order by Cod"));
    }
    QString ruta() const { return testsupport::rutaExportacionConta(f22.env); }
    bool pasoElRecalculo() const { return pasos_ > 0; }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
    int pasos_ = 0;
    std::map<QString, std::pair<double, int>> alComenzarElPaso_;  // code -> value, tipo
    std::function<void()> alPrimerPaso_;
};

// What the export holds against what the store keeps afterwards, and the one message that closes the
// transfer: success only when every record the return takes went in, else the count of those that
// did not (a code or an amount that is not a number).
TEST_F(AccountingTransfer, StoresTheListedCodesAsTheyStandAndCountsWhatCannotBeStored) {
    struct Case {
        const char* name;
        QList<FilaConta> filas;
        std::map<double, std::optional<double>> esperado;  // code -> stored value (nullopt: no row)
        QString mensaje;
        int icono;
        const char* columnas = "codigo INTEGER, valor DOUBLE";
    };
    const Case cases[] = {
        {"an empty table changes nothing", {}, {{101, std::nullopt}, {784, 55}}, kExito, 0},
        {"listed codes stored, 999 and the skipped 628 and 874 passed over",
         {{101, 1000}, {999, 5}, {628, 7}, {102, 2000}, {874, 9}, {1023, 3000}},
         {{101, 1000},
          {102, 2000},
          {1023, 3000},
          {999, std::nullopt},
          {628, std::nullopt},
          {874, std::nullopt},
          {784, 55}},
         kExito,
         0},
        {"the same code twice: the record read last stays",
         {{783, 10}, {976, 1}, {783, 20}},
         {{783, 20}, {976, 1}},
         kExito,
         0},
        {"a negative fractional amount unchanged",
         {{1005, -1234.56}, {129, 0.4}},
         {{1005, -1234.56}, {129, 0.4}},
         kExito,
         0},
        {"texts that read as numbers under the regional setting",
         {{QStringLiteral("1005"), QStringLiteral("1.234,5")},
          {QStringLiteral(" 643 "), QStringLiteral("(200)")},
          {QStringLiteral("1000"), QStringLiteral("7")}},
         {{1005, 1234.5}, {643, -200}, {1000, 7}},
         kExito,
         0,
         "codigo, valor"},
        {"a code or an amount that is not a number is counted; the records around it are stored",
         {{122, QStringLiteral("abc")},
          {129, 77},
          {QStringLiteral("x"), 5},
          {QVariant(), 1},
          {123, QVariant()},
          {101, QStringLiteral("")},
          {999, QStringLiteral("abc")},
          {648, 12}},
         {{122, std::nullopt}, {129, 77}, {123, std::nullopt}, {101, std::nullopt}, {648, 12}},
         fallidos(5,
                  {"código \"122\", valor \"abc\"", "código \"x\", valor \"5\"", "código (nulo), valor \"1\"",
                   "código \"123\", valor (nulo)", "código \"101\", valor \"\""}),
         platform::vbExclamation,
         "codigo, valor"},
        {"an amount that is not finite or of more than 15 integer digits is counted and named",
         {{101, std::numeric_limits<double>::infinity()},
          {102, 123456789012345678901234567890.0},
          {122, -std::numeric_limits<double>::infinity()},
          {1005, 999999999999999.0},
          {129, 7}},
         {{101, std::nullopt}, {102, std::nullopt}, {122, std::nullopt}, {1005, 999999999999999.0}, {129, 7}},
         fallidos(3, {"código \"101\", valor \"inf\"", "código \"102\", valor \"1.2345678901234568e+29\"",
                      "código \"122\", valor \"-inf\""}),
         platform::vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::exportacionConta(ruta(), c.filas, QStringLiteral("expf22_21"),
                                      QString::fromLatin1(c.columnas));
        pasos_ = 0;
        svc.clearRecord();
        svc.expectMessage(platform::vbYes, kPregunta).expectMessage(platform::vbOK, c.mensaje);
        transfer::TraspasoDesdeContabilidad();
        ASSERT_EQ(svc.messages().size(), 2u) << svc.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(svc.messages()[1].text, c.mensaje);
        EXPECT_EQ(svc.messages()[1].buttons(), platform::vbOKOnly);
        EXPECT_EQ(svc.messages()[1].icon(), c.icono);
        for (const auto& [codigo, valor] : c.esperado) EXPECT_EQ(almacenado(codigo), valor) << codigo;
        EXPECT_TRUE(pasoElRecalculo());
        // The next case starts from the same return.
        testsupport::execSql(f22.f22Path(), QStringLiteral("delete from Tablacodigo"));
        ASSERT_TRUE(GuardarCodigo(784, 1, 55));
    }
}

// A store the F22 database refuses is counted like a record that is not a number; the codes before
// and after it are stored, and the store's own cause is said once.
TEST_F(AccountingTransfer, AStoreThatFailsIsCountedAndTheOthersStay) {
    testsupport::execSql(f22.f22Path(),
                         QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON Tablacodigo "
                                        "WHEN NEW.Cod = '102' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    testsupport::exportacionConta(f22.env, {{101, 1}, {102, 2}, {122, 3}});
    svc.expectMessage(platform::vbYes, kPregunta)
        .expectMessage(platform::vbOK, QStringLiteral("rechazado"))
        .expectMessage(platform::vbOK, fallidos(1, {"código \"102\", valor \"2\""}));
    transfer::TraspasoDesdeContabilidad();
    ASSERT_EQ(svc.messages().size(), 3u);
    EXPECT_EQ(svc.messages()[1].icon(), platform::vbCritical);
    EXPECT_EQ(almacenado(101), 1);
    EXPECT_EQ(almacenado(102), std::nullopt);
    EXPECT_EQ(almacenado(122), 3);
    EXPECT_TRUE(pasoElRecalculo());
}

// No: nothing at all, the export not even looked for. No export: only the advice, nothing stored, no pass.
TEST_F(AccountingTransfer, NoAndAMissingExportChangeNothing) {
    const QStringList antes = tabla();
    svc.expectMessage(platform::vbNo, kPregunta);
    transfer::TraspasoDesdeContabilidad();  // (no export either: a look would have said so)
    ASSERT_EQ(svc.messages().size(), 1u);
    const testsupport::RecordedMessage& pregunta = svc.messages()[0];
    EXPECT_EQ(pregunta.buttons(), platform::vbYesNo);
    EXPECT_EQ(pregunta.icon(), platform::vbQuestion);
    EXPECT_EQ(pregunta.defaultButton(), platform::vbDefaultButton2);

    svc.clearRecord();
    svc.expectMessage(platform::vbYes, kPregunta).expectMessage(platform::vbOK, kSinExportacion);
    transfer::TraspasoDesdeContabilidad();
    ASSERT_EQ(svc.messages().size(), 2u);
    EXPECT_EQ(svc.messages()[1].text, kSinExportacion);
    EXPECT_EQ(svc.messages()[1].style, platform::vbOKOnly);
    EXPECT_FALSE(transfer::ExisteExportacion);
    EXPECT_EQ(tabla(), antes);
    EXPECT_FALSE(pasoElRecalculo());
}

// An export that cannot be read stores nothing: one critical box with the cause, then nothing more
// (no success, no redisplay, no pass).
TEST_F(AccountingTransfer, AnExportThatCannotBeReadEndsWithItsCause) {
    struct Case {
        const char* name;
        std::function<void(const QString& ruta)> preparar;
        const char* causa;
    };
    QList<FilaConta> muchas;
    for (int i = 0; i < 500; ++i) muchas.append({101, i});
    const Case cases[] = {
        {"a file that is not a database",
         [](const QString& r) {
             ASSERT_TRUE(testsupport::writeFile(r, QByteArray("ZVContabilidad export\n").repeated(200)));
         },
         "no es una base de datos válida"},
        {"an empty file", [](const QString& r) { ASSERT_TRUE(testsupport::writeFile(r, QByteArray())); },
         "no es una base de datos válida"},
        {"no table expf22_21",
         [](const QString& r) {
             testsupport::exportacionConta(r, {{101, 1}}, QStringLiteral("expf22_20"));
         },
         "no contiene la tabla expf22_21"},
        {"no column valor",
         [](const QString& r) {
             testsupport::exportacionConta(r, {{101, 1}}, QStringLiteral("expf22_21"),
                                           QStringLiteral("codigo, monto"));
         },
         "no tiene la columna valor"},
        {"a damaged page: the records cannot be read to their end",
         [&muchas](const QString& r) {
             testsupport::exportacionConta(r, muchas);
             testsupport::damageTablePage(r, QStringLiteral("expf22_21"));
         },
         "está dañada"},
    };
    const QStringList antes = tabla();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.preparar(ruta());
        if (HasFatalFailure()) return;
        pasos_ = 0;
        svc.clearRecord();
        svc.expectMessage(platform::vbYes, kPregunta)
            .expectMessage(platform::vbOK, QString::fromUtf8(c.causa));
        transfer::TraspasoDesdeContabilidad();
        ASSERT_EQ(svc.messages().size(), 2u) << svc.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(svc.messages()[1].icon(), platform::vbCritical);
        EXPECT_EQ(tabla(), antes);
        EXPECT_FALSE(pasoElRecalculo());
    }
}

// The export is named in an ADO connection text built from the program's folder, with no doubled
// backslash in it.
TEST_F(AccountingTransfer, TheConnectionTextNamesTheTaxpayersExport) {
    testsupport::exportacionConta(f22.env, {});
    const QVariant cadena = transfer::CadenaConexionContabilidad();
    EXPECT_TRUE(transfer::ExisteExportacion);
    EXPECT_EQ(cadena.toString(),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                  platform::files::programFolder() +
                  QStringLiteral("\\..\\RUTS\\12345678\\ImpConta\\F22_21.mdb ;Jet OLEDB:Database;"));
    EXPECT_FALSE(cadena.toString().contains(QLatin1String("\\\\")));
    EXPECT_EQ(platform::files::nativePath(platform::db::dataSourceOf(cadena.toString())), ruta());
}

// Box 6 on screen shows the transferred amounts before the pass begins; with another section on
// screen no box form is touched, and the pass runs all the same.
TEST_F(AccountingTransfer, Box6OnScreenIsRedisplayedBeforeThePass) {
    f22.createAdmin();
    pages::registrarSecciones();
    gModoRecalculo = 0;  // only a forced pass runs
    MDIMain w;
    w.LlenaComboF22();
    svc.answerAllMessages(platform::vbYes);

    auto* rec6 = dynamic_cast<boxes::FrmRec6*>(testsupport::elegirSeccion(w, 12));
    ASSERT_NE(rec6, nullptr);
    QString mostradoAlPaso;
    alPrimerPaso_ = [&] { mostradoAlPaso = rec6->linea(2).Text(); };
    testsupport::exportacionConta(f22.env, {{976, 4321}, {783, 250}});
    transfer::TraspasoDesdeContabilidad();
    EXPECT_EQ(mostradoAlPaso, QStringLiteral("4.321"));
    EXPECT_EQ(rec6->linea(1).Text(), QStringLiteral("250"));

    testsupport::elegirSeccion(w, 14);
    ASSERT_FALSE(rec6->Loaded());
    rec6->linea(2).setText(QStringLiteral("9"));
    alPrimerPaso_ = nullptr;
    pasos_ = 0;
    testsupport::exportacionConta(f22.env, {{976, 1234}});
    transfer::TraspasoDesdeContabilidad();
    EXPECT_EQ(rec6->linea(2).Text(), QStringLiteral("9"));
    EXPECT_EQ(almacenado(976), 1234);
    EXPECT_TRUE(pasoElRecalculo());
}

// From the main window's menu, as a user runs it: the entry is enabled, the codes reach the return,
// and the other product's file keeps every byte, with nothing written beside it.
TEST_F(AccountingTransfer, FromTheMenuTheExportIsReadAndLeftAsItWas) {
    f22.createAdmin();
    MDIMain w;
    ASSERT_TRUE(w.Datconta->isEnabled());
    EXPECT_EQ(w.Datconta->text(), QStringLiteral("&Obtener Datos desde ZVContabilidad"));
    testsupport::exportacionConta(f22.env, {{101, 150000}, {628, 1}, {1023, -75.5}});
    const QByteArray antes = testsupport::readFile(ruta());
    svc.expectMessage(platform::vbYes, kPregunta).expectMessage(platform::vbOK, kExito);
    w.Datconta->trigger();
    EXPECT_EQ(svc.messages().size(), 2u);
    EXPECT_EQ(almacenado(101), 150000);
    EXPECT_EQ(almacenado(1023), -75.5);
    EXPECT_EQ(almacenado(628), std::nullopt);
    EXPECT_TRUE(pasoElRecalculo());
    EXPECT_EQ(testsupport::readFile(ruta()), antes);
    for (const char* lado : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(ruta() + QLatin1String(lado))) << lado;
}

}  // namespace
