// The answers engine::consulta keeps are those a fresh query gives: for every text (a literal, a text
// built once, a text built anew on each call, a text changed after it was asked) and every value bound.
#include <QDate>
#include <bit>
#include <functional>
#include <limits>

#include "DetailsFixture.h"
#include "engine/AccesoMotor.h"

using detailstest::DetailsTest;

namespace {

// What a query answered: each field's type, value and whether it is Null, in a form gtest prints.
QStringList respuesta(const platform::db::Recordset& rs) {
    QStringList r;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant v = rs.field(i);
        r << QStringLiteral("%1:%2:%3").arg(v.typeName()).arg(v.isNull()).arg(v.toString());
    }
    return r;
}

QStringList fresca(const QString& sql, const QVariantList& valores) {
    store::setCachesActivas(false);
    const QStringList r = respuesta(engine::consulta(sql, valores));
    store::setCachesActivas(true);
    return r;
}

}  // namespace

// Values that read alike as text, or as numbers, and still bind differently each get their own answer.
TEST_F(DetailsTest, AKeptAnswerIsTheOneItsOwnValuesGive) {
    const QVariantList valores = {
        QVariant(),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral(" ")),
        QVariant(0),
        QVariant(0.0),
        QVariant(-0.0),
        QVariant(qlonglong(0)),
        QVariant(QStringLiteral("0")),
        QVariant(QStringLiteral("-0")),
        QVariant(false),
        QVariant(true),
        QVariant(1),
        QVariant(1.0),
        QVariant(QStringLiteral("1")),
        QVariant(-1250.5),
        QVariant(QStringLiteral("-1.250,5")),
        QVariant(QStringLiteral("1,5")),
        QVariant(QStringLiteral("1.5")),
        QVariant(0.1 + 0.2),
        QVariant(0.3),
        QVariant(1e15),
        QVariant(999999999999999.0),
        QVariant(qlonglong(123456789012345678)),
        QVariant(123456789012345678.0),
        QVariant(QStringLiteral("123456789012345678")),
        QVariant(QStringLiteral("1e3")),
        QVariant(1e300),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(QStringLiteral("mil")),
        QVariant(QStringLiteral("MIL")),
        QVariant(QDate(2021, 12, 31)),
        QVariant(QStringLiteral("2021-12-31")),
    };
    const QString sql = QStringLiteral("select ? as V, typeof(?) as T");
    // Twice through, so that the second round reads every kept answer with every other one kept.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const QVariant& v : valores) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(v.typeName(), v.toString()).toStdString());
            EXPECT_EQ(respuesta(engine::consulta(sql, {v, v})), fresca(sql, {v, v}));
        }
    // The second round did read kept answers.
    int sentencias = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
    for (const QVariant& v : valores) engine::consulta(sql, {v, v});
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(sentencias, 0);
}

// A text is the same statement by its characters, wherever they are held.
TEST_F(DetailsTest, AKeptAnswerFollowsItsTextNotWhereTheTextIsHeld) {
    // A text built anew on every call, each freed before the next is made where it stood.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 0; i < 40; ++i) {
            const QString sql = QStringLiteral("select %1 as V").arg(i);
            EXPECT_EQ(engine::numero(engine::consulta(sql), 0), i) << sql.toStdString();
        }
    int sentencias = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
    EXPECT_EQ(engine::numero(engine::consulta(QStringLiteral("select %1 as V").arg(39)), 0), 39);
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(sentencias, 0) << "kept by its characters";
    // A text the caller holds and then changes: the change is another text.
    QString sql = QStringLiteral("select 7 as V");
    sql.detach();
    EXPECT_EQ(engine::numero(engine::consulta(sql), 0), 7);
    sql[7] = u'8';
    EXPECT_EQ(engine::numero(engine::consulta(sql), 0), 8);
    sql.chop(5);
    sql += QStringLiteral(" + 1 as V");
    EXPECT_EQ(engine::numero(engine::consulta(sql), 0), 9);
    // The same characters as a literal, and the kept answers forgotten in between.
    EXPECT_EQ(engine::numero(engine::consulta(QStringLiteral("select 8 + 1 as V")), 0), 9);
    engine::vaciarCacheConsultas();
    EXPECT_EQ(engine::numero(engine::consulta(sql), 0), 9);
    EXPECT_EQ(engine::numero(engine::consulta(QStringLiteral("select 7 as V")), 0), 7);
}

// A column looked up once reads on every row what campo reads there: numbers, Null, texts that read as
// numbers and texts that do not, by any spelling of its name, and a name the result has not.
TEST_F(DetailsTest, AColumnLookedUpOnceReadsWhatItsNameReadsOnEveryRow) {
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("select 1 as Uno, NULL as Nulo, '1,5' as Texto, 'x' as Palabra, -0.0 as Cero, "
                       "123456789012345 as Largo union all select -2.25, 7, '', '  3 ', 0, NULL union all "
                       "select NULL, 'abc', '-1.250,5', '1e3', 1e-7, 999999999999999"));
    const QStringList nombres = {QStringLiteral("Uno"),  QStringLiteral("UNO"),   QStringLiteral("uno"),
                                 QStringLiteral("Nulo"), QStringLiteral("Texto"), QStringLiteral("palabra"),
                                 QStringLiteral("Cero"), QStringLiteral("Largo"), QStringLiteral("Otra"),
                                 QStringLiteral(""),     QStringLiteral("Ñandú"), QStringLiteral("Uno ")};
    std::vector<engine::Columna> columnas;
    for (const QString& n : nombres) columnas.emplace_back(rs, n);
    int filas = 0;
    for (; !rs.eof(); rs.moveNext(), ++filas)
        for (size_t i = 0; i < columnas.size(); ++i) {
            const double esperado = engine::campo(rs, nombres[int(i)]);
            const double leido = columnas[i](rs);
            EXPECT_EQ(std::bit_cast<quint64>(leido), std::bit_cast<quint64>(esperado))
                << nombres[int(i)].toStdString() << " fila " << filas;
        }
    EXPECT_EQ(filas, 3);
}
