// The console under a hostile tester: damaged pages, killed and concurrent adds, hostile input. Every
// failure is said, exits non-zero and leaves nothing half written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTextStream>
#include <atomic>
#include <functional>
#include <thread>

#include "admin/AdminFixture.h"
#include "admin/console/ConsolaFixture.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
#include "common/GLQN32.h"
#include "support/DamagedDb.h"
#include "support/TestEnv.h"
#include "support/FormDriver.h"

namespace consoletest {
namespace {

// Each test takes a snapshot of rows, runs a console command through run, and compares the rows
// afterwards, so a refusal is judged by the database as well as by the exit code and the text in
// out and err. The snapshot helpers differ in depth: taxpayerRows and userRows hold counts only,
// while representativeRows holds whole rows.
class HardeningTest : public admintest::ConsolaFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The database's own messages (on the command line they go to standard error) are recorded.
        svc.answerAllMessages(platform::vbOK);
    }
    // Hides the base run so that the record is emptied before each command. Whatever
    // svc.messages() holds afterwards was therefore said by that one command; without this, a
    // message from an earlier case would satisfy the check in DamagedPagesStopEveryWrite.
    int run(const QStringList& args) {
        svc.clearRecord();
        return ConsolaFixture::run(args);
    }
    // The extra options go after the standard ones, so an option may appear twice: person(rut,
    // {"--region", "-1"}) carries "--region 13" and then "--region -1". The cases that expect a
    // refusal of the second value rely on the later one winning.
    static QStringList person(const QString& rut, const QStringList& extra = {}) {
        return QStringList{"--add-taxpayer", "--rut",       rut,      "--nombre", "Juan", "--paterno",
                           "Pérez",          "--direccion", "Moneda", "--region", "13",   "--comuna",
                           "SANTIAGO",       "--tipo",      "7"} +
               extra;
    }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toLongLong(); }
    // Taxpayers (the reserved one aside) and the rows that hang on them.
    QStringList taxpayerRows() {
        // One row of six counts. It shows a row added or removed in the taxpayer table or its
        // relations, but not a value changed in place; tests that care about values must read them
        // separately.
        return rows(
            "SELECT (SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589), "
            "(SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB), (SELECT COUNT(*) FROM ADM_REGION_CONTRIB), "
            "(SELECT COUNT(*) FROM ADM_TIPOCONTRIB_NCONTRIB), (SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB), "
            "(SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB)");
    }
    QStringList representativeRows() {
        // Whole rows instead of counts, since replacing one representative by another could leave
        // the number of rows in a table as it was. Ordering by rowid keeps two snapshots of the
        // same content equal.
        return rows("SELECT * FROM ADM_REP_LEGAL ORDER BY rowid") +
               rows("SELECT * FROM ADM_REP_CONTRIB ORDER BY rowid") +
               rows("SELECT * FROM ADM_CONSTANTE_CONTRIB_PROD ORDER BY rowid") +
               rows("SELECT * FROM ADM_REP_CONTRIB_LEGAL ORDER BY rowid");
    }
    QStringList userRows() {
        // Counts accounts and their product rights together, so an account left without its right
        // shows as a difference in one number and not in the other.
        return rows("SELECT (SELECT COUNT(*) FROM ADM_USUARIO), (SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO)");
    }
    // Many rows, so that the table has several pages and its first one can be damaged alone.
    void fillTaxpayers(int n) {
        // The RUTs run from 30000000-0 upwards, one for each row, with a fixed digit after the
        // hyphen, since a direct INSERT does not pass through the console's own checks. The
        // 200-character name gives the rows their bulk: 60 of them hold 12,000 characters of names
        // alone. No relation rows are written.
        for (int i = 0; i < n; ++i)
            exec("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO, NC_NOMBRE) VALUES (?, 1, ?, ?)",
                 {QStringLiteral("%1-0").arg(30000000 + i), QStringLiteral("RELLENO %1").arg(i),
                  QString(200, u'x')});
    }
    void addUser(const QString& login, const QString& nombre) {
        // Writes the row directly, which lets a test store text that the console itself refuses,
        // such as a newline in the name. It adds nothing to ADM_PROD_POR_USUARIO, so the account
        // is listed as "sin producto".
        exec(
            "INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, "
            "USR_MATERNO, "
            "USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO) VALUES "
            "(1, 1, '', ?, '', '', ?, 'x', '', '2022-01-15 10:00:00', 1)",
            {nombre, login});
    }
    void fillUsers(int n) {
        for (int i = 0; i < n; ++i) addUser(QStringLiteral("relleno%1").arg(i), QString(200, u'y'));
    }

};

// A read that fails is not "not found": the message, nothing written after it, a non-zero exit.
TEST_F(HardeningTest, DamagedPagesStopEveryWrite) {
    if (testsupport::TestEnv::enServidor())
        GTEST_SKIP() << "a table's pages damaged in its file: the server keeps its pages itself";
    // This taxpayer must be added before the filling rows: its lower ID places it at the start of
    // the table, where the damage is done. Added after them, its row could still be read and the
    // duplicate case would no longer test a failed read.
    ASSERT_EQ(run(person("12.345.678-5")), 0) << err.toStdString();
    const qint64 ultimoContribuyente = count("SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB");
    fillTaxpayers(60);
    fillUsers(60);
    const qint64 ultimoUsuario = count("SELECT MAX(ID_USUARIO) FROM ADM_USUARIO");
    const qint64 ultimoRelleno = count("SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB");
    // Confirms that the filling rows received higher IDs than the taxpayer, which is what keeps it
    // at the start of the table and makes ultimoRelleno the upper bound of everything stored
    // before the cases.
    ASSERT_GT(ultimoRelleno, ultimoContribuyente);
    const QStringList productos = rows("SELECT * FROM ADM_PROD_POR_NCONTRIB ORDER BY rowid");
    const QStringList derechos = rows("SELECT * FROM ADM_PROD_POR_USUARIO ORDER BY rowid");
    const QStringList catalogo = rows("SELECT * FROM ADM_PRODUCTO ORDER BY rowid");

    // Each case pairs a command with one table it has to read. In the case with "--user admin" the
    // damage is in ADM_USUARIO while ADM_NCONTRIB is intact, so the taxpayer could be written; the
    // failed lookup of the user must stop that too.
    struct Case {
        const char* table;
        QStringList args;
    } cases[] = {
        // The existing RUT sits on the damaged page: a failed check must not add it twice.
        {"ADM_NCONTRIB", person("12.345.678-5")},
        {"ADM_NCONTRIB", person("11.111.111-1")},
        {"ADM_NCONTRIB", {"--list-taxpayers"}},
        {"ADM_USUARIO", {"--add-user", "admin", "otra"}},
        {"ADM_USUARIO", {"--add-user", "nueva", "clave"}},
        {"ADM_USUARIO", {"--list-users"}},
        {"ADM_USUARIO", person("11.111.111-1", {"--user", "admin"})},
        // The issuer sits on the damaged page: neither the product of the year nor the link is added.
        {"ADM_NCONTRIB", {"--link-certificates", "--rut", "12.345.678-5"}},
    };
    // Taken once the database is filled and before any damage. Every case starts again from this
    // copy, so neither the damage nor a stray write of one case reaches the next.
    const QString copia = dbPath() + ".sano";
    ASSERT_TRUE(QFile::copy(dbPath(), copia));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " with " + c.table + " damaged");
        // QFile::copy does not overwrite an existing file, so the damaged database of the previous
        // case has to be removed first.
        QFile::remove(dbPath());
        ASSERT_TRUE(QFile::copy(copia, dbPath()));
        testsupport::damageTablePage(dbPath(), QString::fromLatin1(c.table));
        EXPECT_NE(run(c.args), 0);
        EXPECT_FALSE(out.contains("guardado")) << out.toStdString();
        EXPECT_FALSE(err.isEmpty());
        EXPECT_FALSE(svc.messages().empty());  // the database's own error was said
        // Rows past the damaged page read: nothing new there, nor in the relations.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB > ? AND ID_CONTRIB <> 2589",
                        {ultimoRelleno}),
                  0);
        // ultimoUsuario was read before the cases, so any account with a higher ID can only come
        // from the command just run. The relation tables and the catalogue are not damaged by any
        // case and can be compared row by row.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ADM_USUARIO WHERE ID_USUARIO > ?", {ultimoUsuario}), 0);
        EXPECT_EQ(rows("SELECT * FROM ADM_PROD_POR_NCONTRIB ORDER BY rowid"), productos);
        EXPECT_EQ(rows("SELECT * FROM ADM_PROD_POR_USUARIO ORDER BY rowid"), derechos);
        EXPECT_EQ(rows("SELECT * FROM ADM_PRODUCTO ORDER BY rowid"), catalogo);
    }
}

// The lists say when there is nothing they can read.
TEST_F(HardeningTest, ListsFailOnAMissingOrEmptyDatabase) {
    // QByteArray("") is empty but not null, so it yields a file of zero length, while the
    // default-constructed one yields no file at all. A null array also answers true to isEmpty,
    // which is why the branches below ask isNull first; the other way round, "missing" would run
    // as "empty".
    struct Case {
        const char* name;
        QByteArray content;  // null: no file
    } cases[] = {
        {"missing", QByteArray()}, {"empty", QByteArray("")}, {"not a database", QByteArray(4096, 'z')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (testsupport::TestEnv::enServidor()) {
            // On the server the database is a schema: gone, or without its tables; bytes that are no
            // database are a file's fault only.
            if (c.content.isNull()) {
                ASSERT_TRUE(testsupport::quitarBase(dbPath()));
            } else if (c.content.isEmpty()) {
                ASSERT_TRUE(testsupport::vaciarBase(dbPath()));
            } else {
                continue;
            }
        } else {
            QFile::remove(dbPath());
            if (!c.content.isNull()) {
                ASSERT_TRUE(testsupport::writeFile(dbPath(), c.content));
            }
        }
        // Both lists run on the same state, so the second one meets whatever the first left
        // behind. Opening a database that does not exist must not turn into an empty list with
        // exit 0 on either run.
        for (const char* list : {"--list-users", "--list-taxpayers"}) {
            SCOPED_TRACE(list);
            EXPECT_EQ(run({list}), 1);
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
            EXPECT_FALSE(err.isEmpty());
        }
    }
}

// A process killed between the record and its relations leaves nothing: the retry is not refused as
// "Ya existe".
TEST_F(HardeningTest, AKilledAddLeavesNothingAndTheRetrySucceeds) {
    // The cases share one database and depend on their order. The retry of the first case adds the
    // taxpayer that the later ones use; the fourth sets representative 15.432.876-9, the fifth
    // replaces it with 7.654.321-6 and the sixth removes that one. state is a function because it
    // is read three times: before the kill, after it and after the retry.
    struct Case {
        const char* name;
        QStringList args;
        std::function<QStringList()> state;
    } cases[] = {
        {"taxpayer", person("12.345.678-5", {"--user", "admin"}), [this] { return taxpayerRows(); }},
        {"user", {"--add-user", "maria", "clave"}, [this] { return userRows(); }},
        // Killed between the product of the year and the issuer's link (the taxpayer added above).
        {"issuer of certificates",
         {"--link-certificates", "--rut", "12.345.678-5"},
         [this] {
             return rows("SELECT * FROM ADM_PRODUCTO ORDER BY rowid") +
                    rows("SELECT * FROM ADM_PROD_POR_NCONTRIB ORDER BY rowid");
         }},
        // Killed before the representative's record: a change has unlinked the one before it.
        {"legal representative",
         {"--set-representative", "--rut", "12.345.678-5", "--rut-representante", "15.432.876-9", "--nombre",
          "Luis", "--paterno", "Mora"},
         [this] { return representativeRows(); }},
        {"another legal representative",
         {"--set-representative", "--rut", "12.345.678-5", "--rut-representante", "7.654.321-6", "--nombre",
          "Ana", "--paterno", "Rojas"},
         [this] { return representativeRows(); }},
        {"legal representative removed",
         {"--remove-representative", "--rut", "12.345.678-5"},
         [this] { return representativeRows(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList antes = c.state();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            admin::console::mensajesAErrorEstandar();
            // The hook is set after the fork, so it exists in the child only and the parent's
            // retry runs without it. _exit ends the process without running destructors or exit
            // handlers, so nothing in the child gets a chance to undo or complete the work, much
            // as if it had been killed.
            admin::console::alGuardarRegistro([] { _exit(9); });
            QString o, e;
            QTextStream so(&o), se(&e);
            admin::console::ejecutar(c.args, so, se);
            _exit(0);  // the fault was not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 9 comes from the hook alone, while 0 means that the command ended without
        // reaching it. Without this check, a command that was never interrupted could pass for one
        // that left nothing behind.
        ASSERT_EQ(WEXITSTATUS(status), 9);
        EXPECT_EQ(c.state(), antes);
        EXPECT_EQ(run(c.args), 0) << err.toStdString();
        // Shows that the state function does see what this command writes. If it did not, the
        // comparison after the kill would hold whatever the child had left.
        EXPECT_NE(c.state(), antes);
    }
}

// Four consoles adding the same login or RUT at once: exactly one of them adds it.
TEST_F(HardeningTest, FourConcurrentAddsMakeNoDuplicate) {
    constexpr int kRondas = 6;
    constexpr int kProcesos = 4;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        const QString login = QStringLiteral("concurrente%1").arg(ronda);
        // RUTs 1-9, 2-7, 3-5 ... with their check digits.
        const QString numero = QString::number(ronda + 1);
        const QString rut = numero + u'-' + DigitoVerificadorRut(numero);
        // The pipe is a starting gate. No byte is ever written: each child blocks in read until
        // every copy of the writing end is closed, and then read returns 0. This is why a child
        // closes its own inherited copy first; if it kept it, it would wait for itself forever.
        int inicio[2];
        ASSERT_EQ(pipe(inicio), 0);
        std::vector<pid_t> hijos;
        for (int p = 0; p < kProcesos; ++p) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(inicio[1]);
                char b;
                (void)!read(inicio[0], &b, 1);  // all start together
                admin::console::mensajesAErrorEstandar();
                QString o, e;
                QTextStream so(&o), se(&e);
                // Two results travel in one exit status: bit 0 for the user and bit 1 for the
                // taxpayer. This relies on ejecutar returning 0 or 1. A child that adds the user
                // but is refused the taxpayer ends with 0 | (1 << 1) = 2, and the parent counts it
                // as a user added and not as a taxpayer added.
                int rc = admin::console::ejecutar({"--add-user", login, "clave"}, so, se);
                rc |= admin::console::ejecutar(person(rut), so, se) << 1;
                _exit(rc);
            }
            hijos.push_back(pid);
        }
        close(inicio[0]);
        close(inicio[1]);  // releases every child at once
        int usuariosAgregados = 0, contribuyentesAgregados = 0;
        for (pid_t pid : hijos) {
            int status = 0;
            // Every child is waited for before the rows are counted, so the counts are final.
            // WIFEXITED rules out a child ended by a signal, whose status bits would say nothing
            // about the two adds.
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            if ((WEXITSTATUS(status) & 1) == 0) ++usuariosAgregados;
            if ((WEXITSTATUS(status) & 2) == 0) ++contribuyentesAgregados;
        }
        SCOPED_TRACE(ronda);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ADM_USUARIO WHERE USR_LOGIN = ?", {login}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_RUT = ?", {rut}), 1);
        // The row counts alone would accept a console that said it had added a record when another
        // one had. Counting the successful exits checks that just one process claims each add.
        EXPECT_EQ(usuariosAgregados, 1);
        EXPECT_EQ(contribuyentesAgregados, 1);
    }
    // Every added user has its right, every taxpayer its link: no add stopped halfway.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ADM_USUARIO U WHERE ID_USUARIO <> 90 AND NOT EXISTS (SELECT 1 FROM "
                    "ADM_PROD_POR_USUARIO P WHERE P.ID_USUARIO = U.ID_USUARIO)"),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM ADM_NCONTRIB C WHERE ID_CONTRIB <> 2589 AND NOT EXISTS (SELECT 1 FROM "
              "ADM_PROD_POR_NCONTRIB P WHERE P.ID_CONTRIB = C.ID_CONTRIB)"),
        0);
}

// Two desks read one record and save later, one after the other: changes of different fields are all
// kept; a change of a field the other desk changed meanwhile is refused, naming the field and the value
// the other desk left, and nothing of that save is kept.
TEST_F(HardeningTest, ASaveKeepsWhatAnotherDeskChangedMeanwhile) {
    using namespace admin::console;
    ASSERT_EQ(run(person("12.345.678-5")), 0) << err.toStdString();
    ASSERT_EQ(run({"--add-user", "maria", "clave1"}), 0) << err.toStdString();
    ASSERT_EQ(run({"--add-user", "pedro", "clave2"}), 0) << err.toStdString();
    const qint64 adm = idAdministrador();
    // Despite its name, rut holds the taxpayer's ID as the lookup by RUT returns it. The load and
    // save calls for a taxpayer take this ID, while those that save or remove the representative
    // take the RUT as text.
    const qint64 rut = idContribuyentePorRut(QStringLiteral("12.345.678-5"));
    const qint64 maria = idUsuarioPorLogin(QStringLiteral("maria"));
    const qint64 pedro = idUsuarioPorLogin(QStringLiteral("pedro"));
    struct Contrib {
        // Desk B saves first and desk A second, so a refusal always falls on A and names the value
        // B left. The cases work on one taxpayer and build up: what one of them stores is what the
        // next one reads.
        const char* name;
        std::function<void(DatosContribuyente&)> deskA, deskB;
        const char* refusal;  // nullptr: both kept
        std::function<void(const DatosContribuyente&)> check;
    } contribs[] = {
        {"different fields", [](DatosContribuyente& d) { d.nombre = "Diego"; },
         [](DatosContribuyente& d) { d.calle = "Agustinas"; }, nullptr,
         [](const DatosContribuyente& d) {
             EXPECT_EQ(d.nombre, "Diego");
             EXPECT_EQ(d.calle, "Agustinas");
         }},
        {"each assigns a user", [&](DatosContribuyente& d) { d.usuarios << maria; },
         [&](DatosContribuyente& d) { d.usuarios << pedro; }, nullptr,
         [&](const DatosContribuyente& d) {
             // Both desks start from the same list of users and each adds one, so A's list does
             // not contain pedro. If A's save replaced the stored list with its own, pedro's
             // assignment would be lost.
             EXPECT_TRUE(d.usuarios.contains(maria));
             EXPECT_TRUE(d.usuarios.contains(pedro));
         }},
        {"the same field", [](DatosContribuyente& d) { d.paterno = "Rojas"; },
         [](DatosContribuyente& d) { d.paterno = "Mora"; }, "apellido paterno a \"Mora\"",
         [](const DatosContribuyente& d) { EXPECT_EQ(d.paterno, "Mora"); }},
        {"the same change", [](DatosContribuyente& d) { d.ciudad = "Talca"; },
         [](DatosContribuyente& d) { d.ciudad = "Talca"; }, nullptr,
         [](const DatosContribuyente& d) { EXPECT_EQ(d.ciudad, "Talca"); }},
        {"the regime of the year", [](DatosContribuyente& d) { d.regimen = 1; },
         [](DatosContribuyente& d) { d.regimen = 2; }, "régimen a \"2 - Pro Pyme",
         [](const DatosContribuyente& d) { EXPECT_EQ(d.regimen, 2); }},
    };
    for (const Contrib& c : contribs) {
        SCOPED_TRACE(c.name);
        // Both desks load before either saves, so A's copy is out of date by the time it is saved.
        // The loaded record stays untouched and goes along with the edited one, which lets the
        // save tell what this desk changed. With "the same field", A read "Pérez", wants "Rojas"
        // and finds "Mora" stored: refused. With "the same change", A wants "Talca" and finds
        // "Talca": accepted.
        DatosContribuyente leidoA, leidoB;
        ASSERT_TRUE(cargarContribuyente(rut, leidoA));
        ASSERT_TRUE(cargarContribuyente(rut, leidoB));
        DatosContribuyente a = leidoA, b = leidoB;
        c.deskA(a);
        c.deskB(b);
        const Resultado rb = guardarContribuyente(rut, b, adm, false, &leidoB);
        ASSERT_TRUE(rb.ok) << rb.mensaje.toStdString();
        // Taken between the two saves, so it already includes B's work; a refused save by A must
        // leave exactly this.
        const QStringList antes = taxpayerRows();
        const Resultado ra = guardarContribuyente(rut, a, adm, false, &leidoA);
        if (c.refusal) {
            EXPECT_FALSE(ra.ok);
            EXPECT_TRUE(ra.mensaje.contains(QString::fromUtf8(c.refusal))) << ra.mensaje.toStdString();
            EXPECT_EQ(taxpayerRows(), antes);
        } else {
            EXPECT_TRUE(ra.ok) << ra.mensaje.toStdString();
        }
        // Loaded again from the database, so check judges what was stored and not what either desk
        // held in memory.
        DatosContribuyente ahora;
        ASSERT_TRUE(cargarContribuyente(rut, ahora));
        c.check(ahora);
    }

    // The same for an account.
    struct Cuenta {
        const char* name;
        std::function<void(DatosUsuario&)> deskA, deskB;
        const char* refusal;
        std::function<void(const DatosUsuario&)> check;
    } cuentas[] = {
        {"different fields", [](DatosUsuario& d) { d.nombre = "María José"; },
         [](DatosUsuario& d) { d.paterno = "Soto"; }, nullptr,
         [](const DatosUsuario& d) {
             EXPECT_EQ(d.nombre, "María José");
             EXPECT_EQ(d.paterno, "Soto");
         }},
        {"the same field", [](DatosUsuario& d) { d.materno = "Lara"; },
         [](DatosUsuario& d) { d.materno = "Vega"; }, "apellido materno a \"Vega\"",
         [](const DatosUsuario& d) { EXPECT_EQ(d.materno, "Vega"); }},
        {"state and right", [](DatosUsuario& d) { d.activo = false; },
         [](DatosUsuario& d) { d.derechoProducto = false; }, nullptr,
         [](const DatosUsuario& d) {
             EXPECT_FALSE(d.activo);
             EXPECT_FALSE(d.derechoProducto);
         }},
    };
    // The order is the same as for the taxpayer: both read, B saves, then A. There is no row
    // snapshot here; after a refusal, check itself shows that B's value stayed, as with "Vega" for
    // the second surname. The cases build up on the account maria.
    for (const Cuenta& c : cuentas) {
        SCOPED_TRACE(c.name);
        DatosUsuario leidoA, leidoB;
        ASSERT_TRUE(cargarUsuario(maria, leidoA));
        ASSERT_TRUE(cargarUsuario(maria, leidoB));
        DatosUsuario a = leidoA, b = leidoB;
        c.deskA(a);
        c.deskB(b);
        const Resultado rb = guardarUsuario(maria, b, adm, &leidoB);
        ASSERT_TRUE(rb.ok) << rb.mensaje.toStdString();
        const Resultado ra = guardarUsuario(maria, a, adm, &leidoA);
        if (c.refusal) {
            EXPECT_FALSE(ra.ok);
            EXPECT_TRUE(ra.mensaje.contains(QString::fromUtf8(c.refusal))) << ra.mensaje.toStdString();
        } else {
            EXPECT_TRUE(ra.ok) << ra.mensaje.toStdString();
        }
        DatosUsuario ahora;
        ASSERT_TRUE(cargarUsuario(maria, ahora));
        c.check(ahora);
    }

    // The same for the taxpayer's legal representative, whose save or removal (an empty record) another
    // desk may have made meanwhile.
    auto representante = [](const char* rut, const char* nombre, const char* paterno, const char* materno) {
        // Here rut is the RUT as text and hides the taxpayer's ID of the same name outside the
        // lambda.
        return DatosRepresentante{rut, nombre, paterno, materno};
    };
    // Blanking the record empties its RUT, and guardar below takes an empty RUT as a removal. A
    // desk that removes the representative can thus be written as one more edit.
    auto quitar = [](DatosRepresentante& d) { d = DatosRepresentante(); };
    struct Rep {
        const char* name;
        std::function<void(DatosRepresentante&)> deskA, deskB;
        const char* refusal;
        const char* queda;  // rut|nombre|paterno|materno as the program reads it after both; "" none
    } reps[] = {
        {"different fields", [](DatosRepresentante& d) { d.nombre = "Ana María"; },
         [](DatosRepresentante& d) { d.materno = "Lagos"; }, nullptr, "15.432.876-9|Ana María|Pérez|Lagos"},
        {"the same field", [](DatosRepresentante& d) { d.paterno = "Rojas"; },
         [](DatosRepresentante& d) { d.paterno = "Mora"; }, "el apellido paterno del representante legal a \"Mora\"",
         "15.432.876-9|Ana|Mora|Soto"},
        {"another representative meanwhile", [](DatosRepresentante& d) { d.nombre = "Luisa"; },
         [&](DatosRepresentante& d) { d = representante("11.111.111-1", "Pedro", "Vera", ""); },
         "los nombres del representante legal a \"Pedro\"", "11.111.111-1|Pedro|Vera|"},
        {"removed meanwhile", [](DatosRepresentante& d) { d.materno = "Lagos"; }, quitar,
         "el apellido materno del representante legal a (vacío)", ""},
        {"a removal of a changed one", quitar, [](DatosRepresentante& d) { d.nombre = "Inés"; },
         "los nombres del representante legal a \"Inés\"", "15.432.876-9|Inés|Pérez|Soto"},
        {"both remove it", quitar, quitar, nullptr, ""},
    };
    const QString empresa = QStringLiteral("12.345.678-5");
    auto guardar = [&](const DatosRepresentante& d, const DatosRepresentante& leido) {
        // Both paths receive the record as it was read, so a removal is checked against other
        // desks' changes as well. In "a removal of a changed one", A read "Ana" and wants the
        // record gone, but B has stored "Inés": the removal is refused and names "Inés".
        return d.rut.isEmpty() ? quitarRepresentante(empresa, &leido) : guardarRepresentante(empresa, d, &leido);
    };
    auto filasRepresentante = [&] {
        // Covers the record, both link tables and the REPRESENTANTE constants, so a refused save
        // that altered only a link or a constant would be noticed. The explicit ordering keeps two
        // snapshots comparable.
        return rows("SELECT ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO FROM ADM_REP_LEGAL "
                    "ORDER BY ID_REP") +
               rows("SELECT ID_REP, ID_CONTRIB FROM ADM_REP_CONTRIB ORDER BY ID_REP, ID_CONTRIB") +
               rows("SELECT ID_REP, ID_CONTRIB FROM ADM_REP_CONTRIB_LEGAL ORDER BY ID_REP, ID_CONTRIB") +
               rows("SELECT ID_PROD, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE CONST_CP_NOMBRE = "
                    "'REPRESENTANTE' ORDER BY ID_PROD, CONST_CP_VALOR");
    };
    for (const Rep& c : reps) {
        SCOPED_TRACE(c.name);
        // Saved without a previously read record, to put the same representative in place before
        // each case. Unlike the cases above, these do not build up: after one that leaves
        // 11.111.111-1 or nobody, the next still starts from 15.432.876-9, Ana Pérez Soto.
        const Resultado base = guardarRepresentante(empresa, representante("15.432.876-9", "Ana", "Pérez", "Soto"));
        ASSERT_TRUE(base.ok) << base.mensaje.toStdString();
        DatosRepresentante leidoA, leidoB;
        ASSERT_TRUE(cargarRepresentante(rut, leidoA));
        ASSERT_TRUE(cargarRepresentante(rut, leidoB));
        DatosRepresentante a = leidoA, b = leidoB;
        c.deskA(a);
        c.deskB(b);
        const Resultado rb = guardar(b, leidoB);
        ASSERT_TRUE(rb.ok) << rb.mensaje.toStdString();
        const QStringList antes = filasRepresentante();
        const Resultado ra = guardar(a, leidoA);
        if (c.refusal) {
            EXPECT_FALSE(ra.ok);
            EXPECT_TRUE(ra.mensaje.contains(QString::fromUtf8(c.refusal))) << ra.mensaje.toStdString();
            EXPECT_EQ(filasRepresentante(), antes);
        } else {
            EXPECT_TRUE(ra.ok) << ra.mensaje.toStdString();
        }
        DatosRepresentante ahora;
        // A load that returns false means there is no representative. The null QString used for it
        // compares equal to the empty string in queda. An empty second surname still leaves its
        // separator, as in "11.111.111-1|Pedro|Vera|".
        const QString queda = cargarRepresentante(rut, ahora)
                                  ? QStringList{ahora.rut, ahora.nombre, ahora.paterno, ahora.materno}.join(u'|')
                                  : QString();
        EXPECT_EQ(queda, QString::fromUtf8(c.queda));
    }
}

// Four consoles editing one taxpayer at once, each another field: every field each one changed is kept,
// and each says "guardado" only for what it kept. On files four processes; on a server four desks'
// connections of one process (a process forked with the server's connections open would share them).
TEST_F(HardeningTest, FourConcurrentEditsKeepEveryField) {
    ASSERT_EQ(run(person("12.345.678-5")), 0) << err.toStdString();
    const char* const opciones[] = {"--nombre", "--materno", "--direccion", "--ciudad"};
    const char* const columnas[] = {"NC_NOMBRE", "NC_MATERNO", "NC_CALLE", "NC_CIUDAD"};
    const auto editar = [](int ronda, const char* opcion) {
        // The result is empty when the command exits 0 and also says "guardado"; otherwise it is
        // the text of both streams, so the failed check can show what was said. The value carries
        // round and option, for example "R2P--ciudad", so an edit lost in round 2 leaves
        // "R1P--ciudad" in the column and is noticed.
        QString o, e;
        QTextStream so(&o), se(&e);
        const int rc = admin::console::ejecutar(
            {"--edit-taxpayer", "--rut", "12.345.678-5", opcion, QStringLiteral("R%1P%2").arg(ronda).arg(opcion)}, so, se);
        so.flush();
        se.flush();
        return rc == 0 && o.contains(QStringLiteral("guardado")) ? QString() : o + e;
    };
    constexpr int kRondas = 4;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        SCOPED_TRACE(ronda);
        if (testsupport::TestEnv::enServidor()) {
            // The threads spin on this flag until all four have been created. Each writes only its
            // own element of dicho, and the elements are read after every thread is joined, so the
            // array needs no lock. p is captured by value because the loop goes on changing it.
            std::atomic<bool> salida{false};
            QString dicho[4];
            std::vector<std::thread> puestos;
            for (int p = 0; p < 4; ++p)
                puestos.emplace_back([&, p] {
                    while (!salida.load()) std::this_thread::yield();  // all start together
                    dicho[p] = editar(ronda, opciones[p]);
                });
            salida = true;
            for (std::thread& t : puestos) t.join();
            for (const QString& d : dicho) EXPECT_EQ(d, QString());
        } else {
            // The same starting gate as in the test of concurrent adds: read returns in every
            // child once the last writing end is closed.
            int inicio[2];
            ASSERT_EQ(pipe(inicio), 0);
            std::vector<pid_t> hijos;
            for (int p = 0; p < 4; ++p) {
                const pid_t pid = fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    close(inicio[1]);
                    char b;
                    (void)!read(inicio[0], &b, 1);  // all start together
                    admin::console::mensajesAErrorEstandar();
                    // A child process can hand back only its exit status, so the text from editar
                    // is reduced here to 0 or 1.
                    _exit(editar(ronda, opciones[p]).isEmpty() ? 0 : 1);
                }
                hijos.push_back(pid);
            }
            close(inicio[0]);
            close(inicio[1]);  // releases every child at once
            for (pid_t pid : hijos) {
                int status = 0;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFEXITED(status));
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
        }
        // Checked once all four edits have ended. A console that wrote back the whole record as it
        // had read it would restore the old value in a column another one had just changed. The
        // RUT is stored without dots, so the query uses "12345678-5" although the command was
        // given "12.345.678-5".
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM ADM_NCONTRIB WHERE NC_RUT = '12345678-5'")
                                 .arg(QLatin1String(columnas[p])))
                          .toString(),
                      QStringLiteral("R%1P%2").arg(ronda).arg(opciones[p]))
                << columnas[p];
    }
}

// Input the console refuses, each with its message and nothing written.
TEST_F(HardeningTest, HostileInputIsRefused) {
    const QString rut400 = QString(400, u'2') + QStringLiteral("-2");
    // Region 4294967309 is 2^32 + 13: cut to 32 bits it would become 13, a region that exists, so
    // the message must name the full number. The RUT 222.222.222-2 has nine digits before the
    // hyphen, one more than the genuine 22.222.222-2 used at the end of the test.
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {person(rut400), "El RUT ingresado es inválido."},
        {person("222.222.222-2"), "El RUT ingresado es inválido."},
        {person("12.345.678-5", {"--region", "4294967309"}), "No existe la región 4294967309"},
        {person("12.345.678-5", {"--region", "-1"}), "No existe la región"},
        {person("12.345.678-5", {"--regimen", "99"}), "El régimen tributario no es válido."},
        {person("12.345.678-5", {"--regimen", "-1"}), "El régimen tributario no es válido."},
        {person("12.345.678-5", {"--nombre", "Juan\nFalso"}), "caracteres no válidos"},
        {person("12.345.678-5", {"--direccion", "Moneda\t1"}), "caracteres no válidos"},
        {{"--add-user", "ma\nria", "clave"}, "caracteres no válidos"},
        {{"--add-user", "ma\tria", "clave"}, "caracteres no válidos"},
        {{"--add-user", "maria", "clave", "--nombre", "María\r"}, "caracteres no válidos"},
    };
    // Nothing has been added yet, so 12.345.678-5 is still free and its cases are refused for the
    // option under test, not as duplicates. The counts are compared once, after all the cases.
    const QStringList antesC = taxpayerRows(), antesU = userRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args), 1);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
    }
    EXPECT_EQ(taxpayerRows(), antesC);
    EXPECT_EQ(userRows(), antesU);

    // The genuine 22.222.222-2 is a taxpayer of its own, once.
    EXPECT_EQ(run(person("22.222.222-2")), 0) << err.toStdString();
    // The same RUT written without dots must be recognised as the one just added, so the duplicate
    // check cannot depend on how the number was typed.
    EXPECT_EQ(run(person("22222222-2")), 1);
    EXPECT_TRUE(err.contains("Ya existe un contribuyente")) << err.toStdString();
}

// A stored "|", newline or backslash cannot forge a field or a line of the lists.
TEST_F(HardeningTest, ListFieldsAreEscaped) {
    // Stored directly because the console refuses a newline in a name. The "%1" at the end would
    // be replaced by a later value if the line were built with successive QString::arg calls that
    // insert the name first.
    addUser("x|99|admin", "Ana\n7|falso|activo|producto|Z\\%1");
    ASSERT_EQ(run({"--list-users"}), 0) << err.toStdString();
    const QStringList lineas = out.split(u'\n', Qt::SkipEmptyParts);
    // A newline that passed through unescaped would split the new account's entry and give three
    // lines instead of two.
    ASSERT_EQ(lineas.size(), 2) << out.toStdString();
    EXPECT_TRUE(lineas[1].endsWith(
        QStringLiteral("|x\\|99\\|admin|activo|sin producto|Ana\\n7\\|falso\\|activo\\|producto\\|Z\\\\%1")))
        << lineas[1].toStdString();

    // Escaping the backslash itself keeps the rest unambiguous: a stored backslash followed by "n"
    // comes out with two backslashes, a real newline with one. The literal with \x01 is split in
    // two because "b" is a hexadecimal digit and would otherwise be read as part of the escape.
    // Letters outside ASCII stay as they are.
    struct Case {
        const char* field;
        const char* listed;
    } cases[] = {{"a|b", "a\\|b"},
                 {"a\\b", "a\\\\b"},
                 {"a\nb", "a\\nb"},
                 {"a\tb", "a\\tb"},
                 {"a\rb", "a\\rb"},
                 {"a\x01"
                  "b",
                  "a\\u0001b"},
                 {"ñandú", "ñandú"}};
    for (const Case& c : cases)
        EXPECT_EQ(admin::console::campoLista(QString::fromUtf8(c.field)), QString::fromUtf8(c.listed))
            << c.field;
}

// Arguments that are not UTF-8 are refused whole, not stored altered.
TEST(ConsoleArguments, OnlyValidUtf8IsAccepted) {
    // The invalid cases differ in kind: \xED opens a three-byte sequence but is followed by a
    // plain letter, \xC3 opens a two-byte sequence that ends at once, and \xFF and \xFE never
    // occur in UTF-8. The first literal is split so that the "a" is not taken as part of the
    // hexadecimal escape.
    struct Case {
        const char* bytes;
        bool ok;
    } cases[] = {{"María", true},
                 {"plain", true},
                 {"Mar\xED"
                  "a",
                  false},
                 {"\xC3", false},
                 {"\xFF\xFE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        char programa[] = "QNAdmCtr22EXT";
        char opcion[] = "--add-user";
        QByteArray valor(c.bytes);
        // Laid out as main receives it: writable strings, the program first and a null pointer at
        // the end, which the count of 3 leaves out. The expected list starts at the option, so the
        // program's name is not among the arguments returned.
        char* argv[] = {programa, opcion, valor.data(), nullptr};
        QStringList args;
        QString error;
        EXPECT_EQ(admin::console::leerArgumentos(3, argv, args, error), c.ok);
        if (c.ok)
            EXPECT_EQ(args, (QStringList{"--add-user", QString::fromUtf8(c.bytes)}));
        else
            EXPECT_TRUE(error.contains("UTF-8")) << error.toStdString();
    }
}

// The window refuses the over-long RUT the same way.
TEST_F(HardeningTest, WindowRefusesAnOverLongRut) {
    admin::console::VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();
    d.type(*w.rut, "222.222.222-2");
    d.type(*w.nombres, "Ana");
    d.type(*w.paterno, "Rojas");
    // The region is chosen first, and its events are processed before the comuna is looked up.
    // findText returns -1 for an entry that is not in the list, and setting that index would leave
    // the comuna unselected.
    w.region->setCurrentIndex(w.region->findText("13 Metropolitana"));
    testsupport::FormDriver::settle();
    w.comuna->setCurrentIndex(w.comuna->findText("SANTIAGO"));
    w.tipo->setCurrentIndex(w.tipo->findText("Persona Natural"));
    // The expected message and its answer must be registered before the click, since the window
    // raises the message while handling it.
    svc.expectMessage(platform::vbOK, admin::console::kRutInvalido);
    const QStringList antes = taxpayerRows();
    d.click(*w.botonGuardarContribuyente);
    EXPECT_EQ(taxpayerRows(), antes);
}

}  // namespace
}  // namespace consoletest
