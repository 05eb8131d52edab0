// Which database paths of an installation on a server are schemas there, and under what name; what
// of a connection string may be shown.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/db/Almacen.h"

namespace db = platform::db;

namespace {

struct Caso {
    const char* ruta;      // as the program builds it; "@" stands for the root
    const char* esquema;   // empty: stays a file
};

QString conRaiz(const char* ruta, const QString& raiz) { return QString::fromUtf8(ruta).replace("@", raiz); }

}  // namespace

TEST(Almacen, OnFilesNoPathIsASchema) {
    db::usarArchivos();
    EXPECT_FALSE(db::enServidor());
    EXPECT_EQ(db::esquemaDe("/srv/qnf/PAR/BD_QN_ADMIN.mdb"), QString());
    // An empty connection string is the files too.
    db::usarServidor("/srv/qnf", "  ");
    EXPECT_FALSE(db::enServidor());
    EXPECT_EQ(db::esquemaDe("/srv/qnf/PAR/BD_QN_ADMIN.mdb"), QString());
}

TEST(Almacen, TheInstallationsDatabasesBelowTheRootAreSchemasNamedFromTheirPath) {
    const QString raiz = QStringLiteral("/srv/Oficina Uno/qnf");
    db::usarServidor(raiz, "host=db1 dbname=qnf22");
    ASSERT_TRUE(db::enServidor());
    EXPECT_EQ(db::conninfoServidor(), QStringLiteral("host=db1 dbname=qnf22"));
    const Caso casos[] = {
        {"@/PAR/BD_QN_ADMIN.mdb", "q_par_bd_qn_admin_mdb"},
        // Windows separators, any letter case, folded ".." from the program's folder, a trailing blank
        {"@\\BIN\\..\\Par\\Help.mdb", "q_par_help_mdb"},
                {"@/RUTS/154328769/FORM2222/FORM2222.mdb", "q_ruts_154328769_form2222_form2222_mdb"},
        {"@\\Ruts\\154328769\\Form2222\\FORM2222.mdb", "q_ruts_154328769_form2222_form2222_mdb"},
        {"@/RUTS/154328769/VRDN2222/VRDN2022.mdb", "q_ruts_154328769_vrdn2222_vrdn2022_mdb"},
        {"@/NEW/FORM2222/FORM2222.mdb", "q_new_form2222_form2222_mdb"},
        {"@/PAR/PltTraF2222.mdb ", "q_par_plttraf2222_mdb"},
        // Not below the root: the root's own sibling, a folder whose name only begins like the root's
        {"/srv/Oficina Uno/otra/PAR/BD_QN_ADMIN.mdb", ""},
        {"/srv/Oficina Uno/qnf2/PAR/BD_QN_ADMIN.mdb", ""},
        {"@/../fuera.mdb", ""},
        {"@", ""},
        // Not a database, or another program's database sharing the root
        {"@/CONFIG/Config.ini", ""},
        {"@/PAR/TABLA.DBF", ""},
        {"@/RUTS/15432876/CerA2022.mdb", ""},
        {"@/NEW/CerA2022.mdb", ""},
        {"@/Par/Inv2022.mdb", ""},
        {"@/RUTS/15432876/QN14_21/TRASPASOF22.mdb", ""},
        {"@/RUTS/15432876/ImpConta/F22_21.mdb", ""},
        {"@/RUTS/15432876/TLV2021.mdb", ""},
        {"@/RUTS/15432876/MRDF2921.mdb", ""},
        {"@/RUTS/15432876/IMPORTADOR/IMPORT21.MDB", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(db::esquemaDe(conRaiz(c.ruta, raiz)), QString::fromUtf8(c.esquema));
    }
    EXPECT_EQ(db::esquemaDe(raiz.toUpper() + "/par/help.MDB"), QStringLiteral("q_par_help_mdb"));
    db::usarArchivos();
    EXPECT_EQ(db::esquemaDe(raiz + "/PAR/BD_QN_ADMIN.mdb"), QString());
}

TEST(Almacen, APathRelativeToTheWorkingFolderOrThroughALinkToTheRootIsFound) {
    const QString previa = QDir::currentPath();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/real/PAR"));
    ASSERT_TRUE(QFile::link(dir.path() + "/real", dir.path() + "/enlace"));
    db::usarServidor(dir.path() + "/enlace", "service=oficina");
    EXPECT_EQ(db::esquemaDe(dir.path() + "/real/PAR/BD_QN_ADMIN.mdb"), QStringLiteral("q_par_bd_qn_admin_mdb"));
    ASSERT_TRUE(QDir::setCurrent(dir.path() + "/enlace/PAR"));
    EXPECT_EQ(db::esquemaDe("..\\RUTS\\1\\FORM2222\\FORM2222.mdb"), QStringLiteral("q_ruts_1_form2222_form2222_mdb"));
    QDir::setCurrent(previa);
    db::usarArchivos();
}

TEST(Almacen, ALongNameKeepsItsStartAndAHashWithinPostgresLimit) {
    EXPECT_EQ(db::nombreEsquema("ADMIN/BD_QN_ADMIN.mdb"), QStringLiteral("q_admin_bd_qn_admin_mdb"));
    EXPECT_EQ(db::nombreEsquema("\\RUTS\\Ñandú-7\\x.mdb"), QStringLiteral("q_ruts__and__7_x_mdb"));
    // 63 bytes is the limit: a name of exactly 63 stays whole.
    const QString justo = QString(61, QLatin1Char('a'));
    EXPECT_EQ(db::nombreEsquema(justo), "q_" + justo);
    const QString largoA = "RUTS/" + QString(60, QLatin1Char('9')) + "/FORM2222/FORM2222.mdb";
    const QString largoB = "RUTS/" + QString(60, QLatin1Char('9')) + "/VRDN2222/VRDN2022.mdb";
    const QString a = db::nombreEsquema(largoA), b = db::nombreEsquema(largoB);
    EXPECT_EQ(a.size(), 63);
    EXPECT_TRUE(a.startsWith("q_ruts_" + QString(43, QLatin1Char('9')) + "_"));
    EXPECT_TRUE(QRegularExpression("^[a-z0-9_]+_[0-9a-f]{12}$").match(a).hasMatch()) << a.toStdString();
    // Names alike in their first 50 characters stay apart.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.left(50), b.left(50));
    EXPECT_EQ(db::nombreEsquema(largoA), a);
}

TEST(Almacen, AConnectionStringShowsNoPasswordAndOneThatCarriesItIsKnown) {
    const struct {
        const char* conninfo;
        const char* visible;
        bool clave;
    } casos[] = {
        {"host=db1 port=5433 dbname=qnf22 user=oficina", "host=db1 port=5433 dbname=qnf22 user=oficina", false},
        {"host=db1 password=secreto dbname=qnf22", "host=db1 dbname=qnf22", true},
        {"host = db1  PASSWORD = 'con espacio' user='o\\'brien'", "host=db1 user=o'brien", true},
        {"oficina", "service=oficina", false},
        {"service=oficina sslmode=require", "service=oficina", false},
        {"postgresql://oficina:secreto@db1:5433/qnf22?sslmode=require",
         "user=oficina host=db1 port=5433 dbname=qnf22", true},
        {"postgresql://oficina@db1/qnf22", "user=oficina host=db1 dbname=qnf22", false},
        {"postgres://db1/qnf22?password=secreto", "host=db1 dbname=qnf22", true},
        {"postgresql://%2Fvar%2Frun%2Fpostgresql/qnf22", "host=/var/run/postgresql dbname=qnf22", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conninfo);
        EXPECT_EQ(db::conninfoVisible(c.conninfo), QString::fromUtf8(c.visible));
        EXPECT_EQ(db::conninfoConClave(c.conninfo), c.clave);
        EXPECT_FALSE(db::conninfoVisible(c.conninfo).contains("secreto"));
    }
    EXPECT_EQ(db::conninfoNormal(" oficina "), QStringLiteral("service=oficina"));
    EXPECT_EQ(db::conninfoNormal("host=x"), QStringLiteral("host=x"));
}

TEST(Almacen, TheServersReservedWordsAreKnownInAnyCase) {
    for (const char* w : {"DESC", "desc", "User", "ORDER", "limit", "Table"}) EXPECT_TRUE(db::palabraReservadaServidor(w)) << w;
    for (const char* w : {"NC_RUT", "help", "Key1", "descripcion", ""}) EXPECT_FALSE(db::palabraReservadaServidor(w)) << w;
}
