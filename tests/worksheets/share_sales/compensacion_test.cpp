// The compensation over the stored sale rows: the sums, the cap and the columns written by row.
#include <gtest/gtest.h>

#include <utility>

#include "EnajenacionesFixture.h"
#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"

namespace compensacion_test {

using namespace share_sales_test;
using namespace worksheets;

class CompensacionTest : public Enajenaciones {
protected:
    void SetUp() override {
        Enajenaciones::SetUp();
        utm_ = store::utmMensual(12);
        store::utmMensual(12) = 50000;  // cap 6.000.000
    }
    void TearDown() override {
        store::utmMensual(12) = utm_;
        Enajenaciones::TearDown();
    }
    QVariant columna(const char* campo, int id) const {
        return testsupport::scalarSql(db(), QStringLiteral("SELECT %1 FROM ENAJENACIONES WHERE ID = ?").arg(
                                                QString::fromLatin1(campo)),
                                      {id});
    }
    void columnasDeGananciasNoRelacionadas();
    double utm_ = 0;
};

TEST_F(CompensacionTest, CapFromTheDecemberUtm) {
    EXPECT_EQ(topeDiezUta(), 6000000);
    store::utmMensual(12) = 54171;
    EXPECT_EQ(topeDiezUta(), 6500520);
}

// The same on the installation's server, where each statement waited for is a round trip.
class CompensacionEnServidor : public testsupport::InstalacionEnServidor, public CompensacionTest {
protected:
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        CompensacionTest::SetUp();
        ASSERT_TRUE(gConexionF22.isServer());
    }
};

void CompensacionTest::columnasDeGananciasNoRelacionadas() {
    venta(0, "NO", 40000000, 10000000, 13332000);  // ID 1
    venta(1, "NO", 30000000, 20000000);            // ID 2
    venta(2, "NO", 5000000, -3000000);             // ID 3: a loss
    venta(5, "SI", 9000000, 4000000);              // ID 4: related, raises T only
    const auto filas = compensarEnajenaciones(gConexionF22);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].id, 1);
    EXPECT_EQ(filas[1].compensacion.compensado, 18000900);
    EXPECT_DOUBLE_EQ(columna("PORSMVC", 1).toDouble(), 33.33);
    EXPECT_EQ(columna("MVCDMV", 1).toDouble(), 8999100);
    EXPECT_EQ(columna("MVCP", 1).toDouble(), 2999400);
    EXPECT_EQ(columna("MVCDAS", 1).toDouble(), 5999700);
    EXPECT_EQ(columna("MVCP", 2).toDouble(), 0);
    EXPECT_EQ(columna("MVCDAS", 2).toDouble(), 18000900);
    for (int id : {3, 4}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(columna("MVCDMV", id).isNull()) << "a loss or a related sale gets no compensation";
    }
}
TEST_F(CompensacionTest, WritesTheColumnsOfNonRelatedGains) { columnasDeGananciasNoRelacionadas(); }
TEST_F(CompensacionEnServidor, WritesTheColumnsOfNonRelatedGains) { columnasDeGananciasNoRelacionadas(); }

// Many rows written at once wait for the server a few times, not once a row; every row gets its own.
TEST_F(CompensacionEnServidor, ManyRowsWrittenWithoutARoundTripEach) {
    constexpr int n = 60;
    QStringList valores;
    for (int i = 1; i <= n; ++i) valores << QStringLiteral("(9, 0, 'NO', '15/03/2021', %1, %1, 0)").arg(i * 200000);
    sql(QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, RELA, FEC, VPRECIO, VMMVALOR, MONTOP) VALUES ") +
        valores.join(u", "));
    const quint64 antes = platform::db::vueltasServidor();
    QString error;
    const auto filas = compensarEnajenaciones(gConexionF22, &error);
    const quint64 vueltas = platform::db::vueltasServidor() - antes;
    EXPECT_EQ(error, QString());
    ASSERT_EQ(filas.size(), size_t(n));
    // Some twenty whatever the rows (the statements prepared, the looks, the commit); one a row would be
    // sixty more.
    EXPECT_LT(vueltas, 40u);
    for (int id : {1, n / 2, n}) {
        SCOPED_TRACE(id);
        const Compensacion& c = filas[size_t(id - 1)].compensacion;
        EXPECT_EQ(columna("MVCDMV", id).toDouble(), c.compensado);
        EXPECT_EQ(columna("MVCP", id).toDouble(), c.percibido);
        EXPECT_EQ(columna("MVCDAS", id).toDouble(), c.diferido);
    }
    EXPECT_FALSE(gConexionF22.inTransaction());
}

TEST_F(CompensacionTest, AtTheCapNothingIsWritten) {
    venta(0, "NO", 9000000, 6000000);
    EXPECT_TRUE(compensarEnajenaciones(gConexionF22).empty());
    EXPECT_TRUE(columna("MVCDMV", 1).isNull());
}

// Each opening of the worksheets computes again: only the rows whose stored columns differ from the
// computed ones are written, all inside one transaction.
TEST_F(CompensacionTest, WritesOnlyTheRowsWhoseCompensationChanged) {
    venta(0, "NO", 40000000, 10000000, 13332000);  // ID 1
    venta(1, "NO", 30000000, 20000000);            // ID 2
    venta(2, "NO", 5000000, -3000000);             // ID 3: a loss
    std::vector<long long> escritas;               // the IDs of the rows written
    const auto actualizaciones = [&escritas] { return std::exchange(escritas, {}); };
    gConexionF22.setStatementObserver([&escritas](const platform::db::StatementRun& r) {
        if (!r.text.startsWith(QLatin1String("UPDATE ENAJENACIONES"))) return;
        EXPECT_TRUE(gConexionF22.inTransaction()) << "a row written outside the transaction";
        escritas.push_back(r.values.last().toLongLong());
    });
    compensarEnajenaciones(gConexionF22);
    EXPECT_EQ(actualizaciones(), (std::vector<long long>{1, 2}));
    compensarEnajenaciones(gConexionF22);
    EXPECT_TRUE(actualizaciones().empty()) << "nothing changed, nothing written";
    testsupport::execSql(db(), QStringLiteral("UPDATE ENAJENACIONES SET MVCP = NULL WHERE ID = 2"));
    compensarEnajenaciones(gConexionF22);
    EXPECT_EQ(actualizaciones(), (std::vector<long long>{2})) << "a column lost is written again";
    testsupport::execSql(db(), QStringLiteral("UPDATE ENAJENACIONES SET VMMVALOR = 30000000 WHERE ID = 1"));
    compensarEnajenaciones(gConexionF22);
    EXPECT_EQ(actualizaciones(), (std::vector<long long>{1, 2})) << "the shares of both gains moved";
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(columna("MVCP", 2).toDouble(), 0);
}

// A row that cannot be written keeps every row as it was and says why; the grid still gets the rows.
TEST_F(CompensacionTest, AFailedWriteKeepsNoneAndSaysWhy) {
    venta(0, "NO", 40000000, 10000000, 13332000);
    venta(1, "NO", 30000000, 20000000);
    testsupport::execSql(db(),
                         QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE OF MVCDMV ON ENAJENACIONES "
                                        "WHEN NEW.ID = 2 BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END"));
    QString error;
    EXPECT_EQ(compensarEnajenaciones(gConexionF22, &error).size(), 2u);
    EXPECT_TRUE(error.contains(QLatin1String("fila bloqueada"))) << qPrintable(error);
    EXPECT_TRUE(columna("MVCDMV", 1).isNull()) << "the first row's write was rolled back";
    EXPECT_FALSE(gConexionF22.inTransaction());
}

}  // namespace compensacion_test
