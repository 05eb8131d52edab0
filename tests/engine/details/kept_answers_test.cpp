// The answers engine::consulta keeps are those a fresh query gives: for every text (a literal, a text
// built once, a text built anew on each call, a text changed after it was asked) and every value bound.
#include <QDate>
#include <QSet>
#include <bit>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "DetailsFixture.h"
#include "support/OtroProceso.h"
#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/FilasEscritas.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "engine/RespuestasEnArchivo.h"
#include "engine/SumasHojas.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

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

// Another program drops EDAXX's triggers (or the table itself, which takes its indexes and triggers with
// it), runs the statements, and makes again what it dropped from the texts sqlite_master held, the table
// first, then its indexes, then its triggers: every entry then reads as it did, the table at its own root
// page, and only the file's schema version moved. The entries of a kind are taken by name: a server's
// catalogue numbers no rows of it.
void rehechaPorOtroPrograma(bool tablaEntera, const QStringList& entre) {
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(gConexionF22.path()));
    struct Entrada {
        QString tipo, nombre, sql;
        qint64 raiz;
    };
    const auto entradas = [&otra] {
        std::vector<Entrada> e;
        for (platform::db::Recordset rs = otra.query(QStringLiteral(
                 "SELECT type, name, sql, rootpage FROM sqlite_master WHERE tbl_name = 'EDAXX' AND sql IS NOT NULL "
                 "ORDER BY type <> 'table', type <> 'index', name"));
             !rs.eof(); rs.moveNext())
            e.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                         rs.field(3).toLongLong()});
        return e;
    };
    const std::vector<Entrada> antes = entradas();
    ASSERT_GE(antes.size(), 4U) << "the table, its index and its triggers";
    const auto ejecutar = [&otra](const QString& sql) {
        ASSERT_GE(otra.execute(sql), 0) << sql.toStdString() << otra.errorDescription().toStdString();
    };
    if (tablaEntera) {
        ejecutar(QStringLiteral("DROP TABLE EDAXX"));
    }
    for (const Entrada& e : antes) {
        if (!tablaEntera && e.tipo == u"trigger") ejecutar(QStringLiteral("DROP TRIGGER \"%1\"").arg(e.nombre));
    }
    for (const Entrada& e : antes) {
        if (tablaEntera && e.tipo == u"table") ejecutar(e.sql);
    }
    for (const QString& sql : entre) ejecutar(sql);
    for (const Entrada& e : antes) {
        if (e.tipo != u"table" && (tablaEntera || e.tipo == u"trigger")) ejecutar(e.sql);
    }
    const std::vector<Entrada> despues = entradas();
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(despues[i].sql, antes[i].sql);
        if (antes[i].tipo == u"table") {
            EXPECT_EQ(despues[i].raiz, antes[i].raiz) << "the table at its own root page";
        }
    }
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

// A detail asked for by a C string reads the pair its characters name now, whatever the same buffer
// named before: the text kept for a name is found by the buffer's address only while the characters agree.
TEST_F(DetailsTest, ADetailNamedByACStringReadsWhatItsCharactersNameNow) {
    engine::guardarDetalle(QStringLiteral("ART35"), 5, QStringLiteral("100"));
    engine::guardarDetalle(QStringLiteral("ART17"), 5, QStringLiteral("250"));
    char nombre[] = "ART35";
    EXPECT_EQ(engine::detalle(nombre, 5), 100);
    nombre[4] = '7';
    nombre[3] = '1';
    EXPECT_EQ(engine::detalle(nombre, 5), 250) << "the same buffer, another name";
    EXPECT_EQ(engine::nombreFijo(nombre), QStringLiteral("ART17"));
    // The same characters anywhere are one text, made once, whose characters never move.
    const std::string otro = "ART17";
    EXPECT_EQ(engine::nombreFijo(otro.c_str()).constData(), engine::nombreFijo("ART17").constData());
    EXPECT_TRUE(platform::db::isLiteralText(engine::nombreFijo(otro.c_str())));
    engine::guardarDetalle(nombre, 5, QStringLiteral("300"));
    EXPECT_EQ(engine::detalle(QStringLiteral("ART17"), 5), 300);
}

// A column looked up once reads on every row what campo reads there: numbers, Null, texts that read as
// numbers and texts that do not, by any spelling of its name, and a name the result has not.
TEST_F(DetailsTest, AColumnLookedUpOnceReadsWhatItsNameReadsOnEveryRow) {
    // Nulo is a number on one row and a text on the next; a server's column holds one type on every row,
    // and there the number is the text of it.
    const QString siete = testsupport::TestEnv::enServidor() ? QStringLiteral("'7'") : QStringLiteral("7");
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("select 1 as Uno, NULL as Nulo, '1,5' as Texto, 'x' as Palabra, -0.0 as Cero, "
                       "123456789012345 as Largo union all select -2.25, %1, '', '  3 ', 0, NULL union all "
                       "select NULL, 'abc', '-1.250,5', '1e3', 1e-7, 999999999999999")
            .arg(siete));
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

// A column named by a literal reads, in each statement's rows, the column of that name there: statements
// whose columns stand in other orders, asked for in turn, and a statement's columns made again where
// another's stood.
TEST_F(DetailsTest, AColumnNamedByALiteralIsTheOneOfThatNameInEachStatement) {
    struct Caso {
        const char* sql;
        double a, b;  // what campo reads of A and of b
    } casos[] = {
        {"select 1 as A, 2 as B", 1, 2},
        {"select 3 as B, 4 as A", 4, 3},
        {"select 5 as X, 6 as a, 7 as b", 6, 7},
        {"select 8 as Otra", 0, 0},
    };
    // Enough statements that the places where what was found is kept are each taken more than once.
    for (int vuelta = 0; vuelta < 200; ++vuelta)
        for (const Caso& c : casos) {
            // A statement built anew each time: its columns are made again, possibly where others stood.
            const QString sql = QString::fromLatin1(c.sql) + QStringLiteral(" where %1 = %1").arg(vuelta);
            const platform::db::Recordset rs = engine::consulta(sql);
            EXPECT_EQ(engine::campo(rs, QStringLiteral("A")), c.a) << c.sql;
            EXPECT_EQ(engine::campo(rs, QStringLiteral("b")), c.b) << c.sql;
            EXPECT_EQ(engine::Columna(rs, QStringLiteral("b"))(rs), c.b) << c.sql;
            engine::vaciarCacheConsultas();
        }
}

// Once the statements that sum a table's columns have run, a table written again has all those columns
// checked in one read, and a damaged cell still stops the statement that sums it, with the words it
// always had, while the statements before it read their sums.
TEST_F(DetailsTest, TheColumnsSummedOfATableWrittenAgainAreCheckedInOneRead) {
    const char* const sumas[] = {"select sum(RENTAC) as S from EDAXX", "select sum(OTRO1) as S from EDAXX",
                                 "select sum(OTRO8) as S from EDAXX"};
    const auto poner = [](const QString& sql) {
        ASSERT_GE(gConexionF22.execute(sql), 0) << sql.toStdString();
    };
    const auto revisiones = [](const std::function<void()>& f) {
        int n = 0;
        gConexionF22.setStatementObserver([&n](const platform::db::StatementRun& run) {
            // Every read of the table but the sums themselves.
            if (run.reads.contains(QStringLiteral("edaxx")) && !run.text.contains(QStringLiteral("sum(")))
                ++n;
        });
        f();
        gConexionF22.setStatementObserver({});
        return n;
    };
    struct Case {
        const char* nombre;
        const char* fila;  // the row written after the sums were first read
        int falla;         // the statement that stops (-1: none)
        const char* mensaje;
        int revisiones;  // the checking reads of the three statements
        bool soloArchivo = false;  // a word or a number past a double into an amount: a server's column refuses it
    };
    const Case casos[] = {
        {"sound amounts", "insert into EDAXX (IDU, RENTAC, OTRO1, OTRO8) values ('RA', 1, 2, 3)", -1, "", 1},
        {"a blank, read as 0", "insert into EDAXX (IDU, OTRO8) values ('RA', ' ')", -1, "", 4, true},
        {"a word summed first", "insert into EDAXX (IDU, RENTAC) values ('RA', 'abc')", 0,
         "La hoja EDAXX contiene un valor no numérico en RENTAC: abc", 2, true},
        {"a word summed last", "insert into EDAXX (IDU, OTRO8) values ('RA', 'abc')", 2,
         "La hoja EDAXX contiene un valor no numérico en OTRO8: abc", 4, true},
        {"sixteen digits in between", "insert into EDAXX (IDU, OTRO1) values ('RA', 1234567890123456)", 1,
         "La hoja EDAXX contiene un monto de más de 15 dígitos en OTRO1: 1234567890123456", 3},
        // Amounts at the edge of fifteen digits, and just past it.
        {"fifteen digits",
         "insert into EDAXX (IDU, RENTAC, OTRO1) values ('RA', 999999999999999, -999999999999999.5)", -1, "",
         4},
        {"sixteen digits, exactly", "insert into EDAXX (IDU, OTRO8) values ('RA', -1e15)", 2,
         "La hoja EDAXX contiene un monto de más de 15 dígitos en OTRO8: -1e+15", 4},
        {"infinity", "insert into EDAXX (IDU, OTRO1) values ('RA', 9e999)", 1,
         "La hoja EDAXX contiene un valor no numérico en OTRO1: inf", 3, true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
        poner(QStringLiteral("delete from EDAXX"));
        poner(QStringLiteral("insert into EDAXX (IDU, RENTAC, OTRO1, OTRO8) values ('RA', 10, 20, 30)"));
        for (const char* s : sumas)
            EXPECT_GE(engine::numero(engine::consulta(QString::fromLatin1(s)), 0), 10);
        poner(QString::fromUtf8(c.fila));
        QString mensaje;
        int falla = -1;
        std::array<double, 3> leidas{};
        const int n = revisiones([&] {
            for (int i = 0; i < 3 && falla < 0; ++i) {
                try {
                    leidas[size_t(i)] = engine::numero(engine::consulta(QString::fromLatin1(sumas[i])), 0);
                } catch (const engine::ErrorMotor& e) {
                    falla = i;
                    mensaje = e.descripcion();
                }
            }
        });
        EXPECT_EQ(falla, c.falla);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(n, c.revisiones);
        if (c.falla < 0) {
            EXPECT_GT(leidas[2], 29);
        }
        for (int i = 0; i < c.falla; ++i) EXPECT_GT(leidas[size_t(i)], 9) << i;
    }
}

// A column a pass found sound is not read again to be checked while its table keeps its stamp, not even
// after the database was closed and opened again; a cell written meanwhile by this program or another, or
// while the table's triggers were missing (they come back at the opening with a new stamp), or while another
// program had dropped the triggers or the table and made them again with their own text, is read and stops
// the statement with the words it always had.
TEST_F(DetailsTest, AColumnFoundSoundIsCheckedAgainOnlyAfterItsTableWasWritten) {
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX");
    // A server's amount column refuses a word: there the damage is an amount past fifteen digits.
    const bool servidor = testsupport::TestEnv::enServidor();
    const QString escritura = servidor
                                ? QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 1234567890123456)")
                                : QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 'abc')");
    const QString danado =
        servidor ? QStringLiteral("La hoja EDAXX contiene un monto de más de 15 dígitos en RENTAC: 1234567890123456")
                 : QStringLiteral("La hoja EDAXX contiene un valor no numérico en RENTAC: abc");
    struct Case {
        const char* nombre;
        std::function<void()> entre;  // between the first check and the opening
        int revisiones;               // checking reads of the sum after the opening
        bool detiene;                 // the damaged value stops the sum
    };
    const auto otraConexion = [escritura] {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_GT(otra.execute(escritura), 0) << otra.errorDescription().toStdString();
    };
    const Case casos[] = {
        {"nothing written", [] {}, 0, false},
        {"a damaged value written here", [escritura] { ASSERT_GT(gConexionF22.execute(escritura), 0); }, 1, true},
        {"a damaged value written by another connection", otraConexion, 1, true},
        {"a damaged value written while the triggers were missing",
         [escritura] {
             for (const char* t : {"SelloAlta_EDAXX", "SelloCambio_EDAXX", "SelloBaja_EDAXX"})
                 ASSERT_GE(gConexionF22.execute(QStringLiteral("drop trigger %1").arg(QLatin1String(t))), 0);
             ASSERT_GT(gConexionF22.execute(escritura), 0);
         },
         1, true},
        {"a damaged value written while another program had dropped the triggers, which it made again with their text",
         [escritura] { rehechaPorOtroPrograma(false, {escritura}); }, 1, true},
        {"a damaged value written into the table another program dropped and made again with its text",
         [escritura] { rehechaPorOtroPrograma(true, {escritura}); }, 1, true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 10)")),
                  0);
        {
            // As in a pass: inside its transaction, which holds the file's write lock.
            platform::db::Transaccion t(gConexionF22);
            EXPECT_EQ(engine::numero(engine::consulta(suma), 0), 10);
            ASSERT_TRUE(t.commit());
        }
        c.entre();
        CerrarBaseF22();
        ASSERT_TRUE(ActualizarEstructuraF22());
        int revisiones = 0;
        gConexionF22.setStatementObserver([&revisiones](const platform::db::StatementRun& run) {
            if (run.reads.contains(QStringLiteral("edaxx")) && !run.text.contains(QStringLiteral("sum(")))
                ++revisiones;
        });
        QString mensaje;
        try {
            EXPECT_EQ(engine::numero(engine::consulta(suma), 0), 10);
        } catch (const engine::ErrorMotor& e) {
            mensaje = e.descripcion();
        }
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(revisiones, c.revisiones);
        EXPECT_EQ(mensaje, c.detiene ? danado : QString());
    }
}

// The sums of an IDU's kinds (TIPO1) come from one read of its rows, and so do the IDU's own when its
// rows are all of one kind; each figure is the one the IDU's or the kind's rows give, the kind compared
// without regard to case as the database compares it.
TEST_F(DetailsTest, TheKindsOfAnIduAreSummedFromOneReadOfItsRows) {
    struct Fila {
        QVariant tipo;
        double factor;  // its column Ck holds k x factor
    };
    struct Case {
        const char* nombre;
        std::vector<Fila> filas;  // of IDU "02"
        double idu, div, fm;      // factors summed: the IDU's rows, those of DIV and those of FM
        int lecturas;             // statements summing EDAXX2018 for the three
    };
    const QVariant nulo(QMetaType::fromType<QString>());
    const Case cases[] = {
        {"one kind", {{"DIV", 1}, {"DIV", 2}}, 3, 3, 0, 1},
        {"one kind written in small letters", {{"div", 1}, {"Div", 2}}, 3, 3, 0, 1},
        {"two kinds", {{"DIV", 1}, {"FM", 100}}, 101, 1, 100, 2},
        {"a kind and rows without one", {{nulo, 5}, {"DIV", 1}}, 6, 1, 0, 2},
        {"only rows without a kind", {{nulo, 5}}, 5, 0, 0, 1},
        {"no rows", {}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX2018")), 0);
        std::vector<Fila> filas = c.filas;
        filas.push_back({QStringLiteral("DIV"), 10000});  // of IDU "01" below: never in the sums of "02"
        for (size_t i = 0; i < filas.size(); ++i) {
            QString columnas, marcas;
            QVariantList valores{i + 1 == filas.size() ? QStringLiteral("01") : QStringLiteral("02"),
                                 filas[i].tipo};
            for (int k = 1; k <= 21; ++k) {
                columnas += QStringLiteral(", C%1").arg(k);
                marcas += QStringLiteral(", ?");
                valores << k * filas[i].factor;
            }
            ASSERT_GE(gConexionF22.execute(
                          "insert into EDAXX2018 (IDU, TIPO1" + columnas + ") values (?, ?" + marcas + ")",
                          valores),
                      1);
        }
        int lecturas = 0;
        gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
            if (run.reads.contains(QStringLiteral("edaxx2018")) &&
                run.text.contains(QStringLiteral("sum("), Qt::CaseInsensitive))
                ++lecturas;
        });
        // C1 + C2 + C3 + C4 (selector 0) and C21 (selector 5), the kinds asked first as the pass does.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            EXPECT_EQ(TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 0), 10 * c.div);
            EXPECT_EQ(TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("FM"), 5), 21 * c.fm);
            EXPECT_EQ(TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 0), 10 * c.idu);
            EXPECT_EQ(TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 5), 21 * c.idu);
        }
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas, c.lecturas);
    }
}

namespace {

// Lowers the cost an answer needs to be kept in the file for the test's small tables; puts it back.
struct TodasAlArchivo {
    long long antes = engine::en_archivo::pasosMinimos();
    TodasAlArchivo() { engine::en_archivo::fijarPasosMinimos(0); }
    ~TodasAlArchivo() { engine::en_archivo::fijarPasosMinimos(antes); }
};

// What changes the file between the pass that kept an answer and the opening after it.
struct Entre {
    const char* nombre;
    std::function<void()> cambio;
    bool leeOtraVez;      // the answer is read from the table again, not taken from the file
    const char* mensaje;  // what the read then says; empty: it answers
};

void conOtraConexion(const QString& sentencia) {
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(gConexionF22.path()));
    ASSERT_GE(otra.execute(sentencia), 0) << otra.errorDescription().toStdString();
}

const std::vector<Entre>& cambiosEntreAperturas() {
    static const std::vector<Entre> casos = {
        {"nothing written", [] {}, false, ""},
        {"a row written by this program outside a pass",
         [] { ASSERT_GT(gConexionF22.execute(QStringLiteral("update EDAXX set RENTAC = 15")), 0); }, true,
         ""},
        {"a row written by another connection",
         [] { conOtraConexion(QStringLiteral("update EDAXX set RENTAC = 15")); }, true, ""},
        // A server's amount column refuses a word: there the damage is an amount past fifteen digits.
        testsupport::TestEnv::enServidor()
            ? Entre{"a damaged value written by another connection",
                    [] {
                        conOtraConexion(
                            QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 1234567890123456)"));
                    },
                    true, "La hoja EDAXX contiene un monto de más de 15 dígitos en RENTAC: 1234567890123456"}
            : Entre{"a damaged value written by another connection",
                    [] { conOtraConexion(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 'abc')")); },
                    true, "La hoja EDAXX contiene un valor no numérico en RENTAC: abc"},
        {"a row written while the triggers were missing",
         [] {
             for (const char* t : {"SelloAlta_EDAXX", "SelloCambio_EDAXX", "SelloBaja_EDAXX"})
                 ASSERT_GE(gConexionF22.execute(QStringLiteral("drop trigger %1").arg(QLatin1String(t))), 0);
             ASSERT_GT(gConexionF22.execute(QStringLiteral("update EDAXX set RENTAC = 15")), 0);
         },
         true, ""},
        // Another program drops and makes again what the answer's table is made of, with the texts the file held:
        // every entry of sqlite_master reads as it did (the table at its own root page), its stamp as it was.
        {"the triggers dropped, a row changed and the triggers made again with their own text by another program",
         [] { rehechaPorOtroPrograma(false, {QStringLiteral("update EDAXX set RENTAC = 15")}); }, true, ""},
        {"the table dropped and made again with its own text, a row inserted, then its index and triggers",
         [] { rehechaPorOtroPrograma(true, {QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 77)")}); },
         true, ""},
        {"a column added to the table",
         [] {
             ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table EDAXX add column NUEVA REAL")), 0);
         },
         true, ""},
        // Schema changes by another program: the file does not tell which tables they touched (the tables
        // made again above leave sqlite_master as it was), so even one of another table makes the answer read again.
        {"another table made, changed and dropped by another connection",
         [] {
             conOtraConexion(QStringLiteral("create table OTRA (X TEXT)"));
             conOtraConexion(QStringLiteral("create index IX_OTRA on OTRA (X)"));
             conOtraConexion(QStringLiteral("alter table EDA15 add column OTRA_COLUMNA REAL"));
             conOtraConexion(QStringLiteral("drop table OTRA"));
         },
         true, ""},
        {"an index made on the table by another connection",
         [] { conOtraConexion(QStringLiteral("create index IX_OTRO on EDAXX (RENTAC)")); }, true, ""},
        {"a trigger of another program made on the table",
         [] {
             conOtraConexion(
                 QStringLiteral("create trigger OtroDisparador after insert on EDAXX begin select 1; end"));
         },
         true, ""},
        {"the stamps table's key made again by another connection",
         [] {
             conOtraConexion(QStringLiteral("create unique index IX_SELLOS on %1 (Tabla, Sello)")
                                 .arg(QLatin1String(store::kTablaSellosF22)));
         },
         true, ""},
        {"the kept answers damaged",
         [] {
             ASSERT_GT(gConexionF22.execute(
                           QStringLiteral("update %1 set Datos = substr(Datos, 1, length(Datos) - 3)")
                               .arg(QLatin1String(store::kTablaRespuestasF22))),
                       0);
         },
         true, ""},
        {"the kept answers replaced by a word",
         [] {
             ASSERT_GT(gConexionF22.execute(QStringLiteral("update %1 set Datos = 'mil'")
                                                .arg(QLatin1String(store::kTablaRespuestasF22))),
                       0);
         },
         true, ""},
    };
    return casos;
}

// Replaces what the file keeps under the key by an entry sound in every other way (the stamps, the schema
// and the build of now) whose bytes are datos, as a hostile hand that knows the layout would write it.
void falsificar(const QByteArray& clave, const QByteArray& datos) {
    platform::db::Transaccion t(gConexionF22);
    ASSERT_TRUE(engine::en_archivo::guardar(clave, {platform::db::tableKey(QStringLiteral("EDAXX"))}, datos));
    ASSERT_TRUE(t.commit());
}

}  // namespace

// A sum a pass read is kept in the file at the pass's end and taken from there by the first pass after
// the next opening, without reading the table, while the table keeps its stamp and the file its schema; a
// row written by anyone, a row written while the triggers were missing, the table or its triggers made
// again by another program from their own text, any other schema change, a changed table or a damaged
// store makes it read the table again, and a damaged cell found then stops it with the words it always had.
TEST_F(DetailsTest, ASumKeptInTheFileIsTakenAfterTheOpeningOnlyWhileItsTableKeepsItsStamp) {
    const TodasAlArchivo todas;
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    std::vector<Entre> casos = cambiosEntreAperturas();
    casos.push_back(
        {"the kept sum replaced by an infinite one",
         [suma] {
             auto datos = std::make_shared<platform::db::Recordset::Data>();
             platform::db::Recordset::Cell infinita;
             infinita.type = platform::db::Recordset::Cell::Real;
             infinita.real = std::numeric_limits<double>::infinity();
             datos->cells.push_back(infinita);
             platform::db::Recordset rs;
             rs.setData(
                 std::make_shared<const platform::db::Recordset::Columns>(QStringList{QStringLiteral("S")}),
                 datos);
             falsificar(engine::en_archivo::clave('C', suma, {QStringLiteral("RA")}), rs.toBytes());
         },
         true, ""});
    for (const Entre& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 10)")),
                  0);
        {
            platform::db::Transaccion t(gConexionF22);
            EXPECT_EQ(engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0), 10);
            engine::en_archivo::terminarPasada();
            ASSERT_TRUE(t.commit());
        }
        c.cambio();
        CerrarBaseF22();
        ASSERT_TRUE(ActualizarEstructuraF22());
        const double esperado = engine::numero(
            gConexionF22.query(QStringLiteral("select sum(+RENTAC) from EDAXX "
                                              "where IDU = 'RA' and typeof(RENTAC) <> 'text'")),
            0);
        int lecturas = 0;
        gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
            if (run.reads.contains(QStringLiteral("edaxx"))) ++lecturas;
        });
        QString mensaje;
        double respuesta = -1;
        {
            platform::db::Transaccion t(gConexionF22);
            try {
                respuesta = engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0);
            } catch (const engine::ErrorMotor& e) {
                mensaje = e.descripcion();
            }
        }
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas > 0, c.leeOtraVez) << lecturas;
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        if (mensaje.isEmpty()) {
            EXPECT_EQ(respuesta, esperado);
        }
    }
}

// At the cost a real return's sums reach (thousands of rows), not lowered as above: the sum is kept in the
// file at the pass's end and the first pass after the next opening takes it without reading the table.
TEST_F(DetailsTest, ASumOverManyRowsIsKeptInTheFileAndTakenAfterTheOpening) {
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
    ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 1)")), 0);
    for (int i = 0; i < 15; ++i)
        ASSERT_GT(gConexionF22.execute(
                      QStringLiteral("insert into EDAXX (IDU, RENTAC) select IDU, RENTAC from EDAXX")),
                  0);
    {
        platform::db::Transaccion t(gConexionF22);
        EXPECT_EQ(engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0), 32768);
        engine::en_archivo::terminarPasada();
        ASSERT_TRUE(t.commit());
    }
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    int lecturas = 0;
    gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
        if (run.reads.contains(QStringLiteral("edaxx"))) ++lecturas;
    });
    {
        platform::db::Transaccion t(gConexionF22);
        EXPECT_EQ(engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0), 32768);
    }
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(lecturas, 0);
}

// A sum of one row costs SQLite too little to keep and is read again after the next opening; on a server
// its read is a round trip, which the kept answers (read all in one statement) save, so it is kept there.
TEST_F(DetailsTest, ACheapSumIsKeptInTheReturnOnlyWhereItsReadIsARoundTrip) {
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
    ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 10)")), 0);
    const auto pasada = [&suma] {
        platform::db::Transaccion t(gConexionF22);
        EXPECT_EQ(engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0), 10);
        engine::en_archivo::terminarPasada();
        EXPECT_TRUE(t.commit());
    };
    pasada();
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    int lecturas = 0;
    gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
        if (run.reads.contains(QStringLiteral("edaxx"))) ++lecturas;
    });
    pasada();
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(lecturas, testsupport::TestEnv::enServidor() ? 0 : 1);
}

// The answers a pass keeps are written at its end in one statement, however many, and each is taken on
// its own after the next opening.
TEST_F(DetailsTest, TheAnswersAPassKeepsAreWrittenInOneStatement) {
    const TodasAlArchivo todas;
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    const std::pair<const char*, int> idus[] = {{"RA", 10}, {"EX", 20}, {"RD", 30}};
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
    for (const auto& [idu, monto] : idus)
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values (?, ?)"),
                                       {QLatin1String(idu), monto}),
                  0);
    int escrituras = 0, lecturas = 0;
    const auto observar = [&escrituras, &lecturas](const platform::db::StatementRun& run) {
        if (run.writes.contains(QString::fromLatin1(store::kTablaRespuestasF22).toLower())) ++escrituras;
        if (run.reads.contains(QStringLiteral("edaxx"))) ++lecturas;
    };
    const auto pasada = [&] {
        platform::db::Transaccion t(gConexionF22);
        for (const auto& [idu, monto] : idus)
            EXPECT_EQ(engine::numero(engine::consulta(suma, {QLatin1String(idu)}), 0), monto) << idu;
        gConexionF22.setStatementObserver(observar);
        engine::en_archivo::terminarPasada();
        gConexionF22.setStatementObserver({});
        EXPECT_TRUE(t.commit());
    };
    pasada();
    EXPECT_EQ(escrituras, 1);
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    escrituras = 0;
    gConexionF22.setStatementObserver(observar);
    pasada();
    EXPECT_EQ(lecturas, 0) << "the kept answers were not taken";
    EXPECT_EQ(escrituras, 0) << "answers the return holds were written again";
}

// The same while the file stays open (the pass after F9): what the program keeps in memory goes with the
// schema change, and the sum kept in the file is not taken for the table another program made again.
TEST_F(DetailsTest, ASumKeptInTheFileIsReadAgainAfterItsTableWasMadeAgainWhileTheFileWasOpen) {
    const TodasAlArchivo todas;
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    const auto pasada = [&suma] {
        platform::db::Transaccion t(gConexionF22);
        const double s = engine::numero(engine::consulta(suma, {QStringLiteral("RA")}), 0);
        engine::en_archivo::terminarPasada();
        EXPECT_TRUE(t.commit());
        return s;
    };
    for (const bool tablaEntera : {false, true}) {
        SCOPED_TRACE(tablaEntera ? "the table made again" : "its triggers made again");
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 10)")), 0);
        EXPECT_EQ(pasada(), 10);
        rehechaPorOtroPrograma(tablaEntera, {QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 77)")});
        EXPECT_EQ(pasada(), tablaEntera ? 77 : 87);
        EXPECT_EQ(pasada(), tablaEntera ? 77 : 87) << "the answer kept again";
    }
}

// A step's total kept in the file (guardadoEnArchivo) is taken after the next opening while its table
// keeps its stamp and the values it was computed with are the same; otherwise it is computed again.
TEST_F(DetailsTest, AStepsTotalKeptInTheFileIsComputedAgainWhenItsTableOrItsValuesChanged) {
    static const int kEdaxx = platform::db::tableKey(QStringLiteral("EDAXX"));
    static engine::Guardado<double> guardado;
    int calculos = 0;
    const auto total = [&calculos](double factor) {
        return engine::guardadoEnArchivo(guardado, QStringLiteral("prueba"), {kEdaxx}, {factor}, [&] {
            ++calculos;
            const platform::db::Recordset rs =
                engine::consulta(QStringLiteral("select sum(RENTAC) from EDAXX"));
            return engine::numero(rs, 0) * factor;
        });
    };
    struct Case {
        Entre entre;
        double factor;  // of the total after the opening (2 before it)
    };
    std::vector<Case> casos;
    for (const Entre& e : cambiosEntreAperturas())
        if (!QByteArray(e.nombre).startsWith("a damaged value")) casos.push_back({e, 2});
    casos.push_back({{"nothing written, another factor", [] {}, true, ""}, 3});
    casos.push_back({{"the kept total replaced by one that is not a number",
                      [] {
                          const double nan = std::numeric_limits<double>::quiet_NaN();
                          falsificar(engine::en_archivo::clave('G', QStringLiteral("prueba"), {2.0}),
                                     QByteArray(reinterpret_cast<const char*>(&nan), sizeof nan));
                      },
                      true, ""},
                     2});
    for (const Case& c : casos) {
        SCOPED_TRACE(c.entre.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
        ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAXX (IDU, RENTAC) values ('RA', 10)")),
                  0);
        {
            platform::db::Transaccion t(gConexionF22);
            EXPECT_EQ(total(2), 20);
            engine::en_archivo::terminarPasada();
            ASSERT_TRUE(t.commit());
        }
        c.entre.cambio();
        CerrarBaseF22();
        ASSERT_TRUE(ActualizarEstructuraF22());
        const double esperado =
            engine::numero(gConexionF22.query(QStringLiteral("select sum(RENTAC) from EDAXX")), 0) * c.factor;
        calculos = 0;
        {
            platform::db::Transaccion t(gConexionF22);
            EXPECT_EQ(total(c.factor), esperado);
        }
        EXPECT_EQ(calculos > 0, c.entre.leeOtraVez);
    }
}

namespace {

// A number written exactly, in hexadecimal by the C library (Qt's own "%a" writes it as "%f" does, to six
// decimals): two numbers are the same to the last bit when these are.
QString exacto(double x) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%a", x);
    return QString::fromLatin1(texto);
}

// Every figure of the certificates' totals, each number written exactly: two totals are the same to the
// last bit when these are.
QStringList cifras(const engine::TotalesCertificados& t) {
    QStringList c;
    engine::cadaSuma(t, t, [&c](const auto& x, const auto&) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int>)
            c << QString::number(x);
        else
            c << exacto(x);
    });
    return c;
}

// How a walk's rows were read by one computation of its totals: whole, or only rows written (its
// statements are told by marca).
struct Lectura {
    QStringList cifras;
    int enteras = 0, filas = 0;
    QString error;
};
using Totales = std::function<QStringList()>;
// Inside a transaction of its own, or in the one open when dentro.
Lectura leidos(const Totales& totales, const QString& marca, bool dentro = false) {
    Lectura l;
    gConexionF22.setStatementObserver([&l, &marca](const platform::db::StatementRun& run) {
        if (!run.text.contains(marca)) return;
        ++(run.text.contains(QLatin1String(store::kTablaFilasEscritasF22)) ? l.filas : l.enteras);
    });
    const auto leer = [&] {
        try {
            l.cifras = totales();
        } catch (const engine::ErrorMotor& e) {
            l.error = e.descripcion();
        }
    };
    if (dentro) {
        leer();
    } else {
        platform::db::Transaccion t(gConexionF22);
        leer();
        EXPECT_TRUE(t.commit());
    }
    gConexionF22.setStatementObserver({});
    return l;
}

// The totals of a whole walk, nothing kept.
Lectura deUnaLecturaEntera(const Totales& totales, const QString& marca) {
    store::setCachesActivas(false);
    const Lectura l = leidos(totales, marca);
    store::setCachesActivas(true);
    return l;
}

const QString kCertificados = QStringLiteral("NUMCERTI IS NOT NULL");
Lectura totalesLeidos(bool dentro = false) {
    return leidos([] { return cifras(engine::totalesCertificados()); }, kCertificados, dentro);
}
Lectura totalesDeUnaLecturaEntera() {
    return deUnaLecturaEntera([] { return cifras(engine::totalesCertificados()); }, kCertificados);
}

// Another connection's write of the taxpayer's file.
std::function<void()> otraConexion(const QString& sql) {
    return [sql] {
        platform::db::Connection c;
        ASSERT_TRUE(c.open(gConexionF22.path()));
        ASSERT_GE(c.execute(sql), 0) << sql.toStdString() << c.errorDescription().toStdString();
    };
}

// Opened anew, as a taxpayer is, with the loan columns a pass adds: the statements prepared before a
// trigger was made again are prepared anew by SQLite, which rolls back (and so reads whole) at their
// first run. The opening's upgrade changes the schema too: the first commit of another connection since
// moves everything.
void abrirDeNuevo() {
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    AgregaCamposPresta();
    otraConexion(QStringLiteral("insert into EDA22 (TIPOITEM) values ('X')"))();
    gConexionF22.historyMark();
}

}  // namespace

// After rows of the wage certificates were written, by this program or another, the walk reads again
// only those rows, and its totals are those of a whole walk to the last bit: a row changed, added between
// two, deleted, moved to another rowid, become a certificate or no longer one, and a damaged amount stops it
// with the words a whole walk says. The table is read whole when the record cannot tell what changed:
// many rows written, the record cut, its trigger made again, a rollback here after which as many entries
// were written again. Each on certificates of whole pesos (whose totals are changed a row at a time), of
// tenths, and of whole pesos whose totals pass what a double holds exactly (both added in their order).
TEST_F(DetailsTest, AfterRowsWereWrittenTheCertificatesAreReadAgainOnlyThereAndAddUpAsAWholeWalk) {
    ASSERT_NE(exacto(0.1 + 0.2), exacto(0.3)) << "the figures are compared to the last bit";
    const auto poner = [](const QString& sql) {
        ASSERT_GE(gConexionF22.execute(sql), 0) << sql.toStdString() << gConexionF22.errorDescription().toStdString();
    };
    const auto otra = otraConexion;
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool entera;  // the table is read whole
        const char* error = "";
        bool soloArchivo = false;  // a word into an amount, which a server's number column refuses
    };
    enum Montos { Pesos, Decimos, PesosGrandes };
    for (const Montos montos : {Pesos, Decimos, PesosGrandes}) {
        SCOPED_TRACE(montos == Pesos ? "whole pesos" : montos == Decimos ? "tenths" : "whole pesos past 2^53");
        abrirDeNuevo();
        // The tenths of the amounts written ("" in whole pesos).
        const auto d = [montos](const char* sql, const char* decimos) {
            return QString::fromLatin1(sql).arg(QLatin1String(montos == Decimos ? decimos : ""));
        };
        const Case casos[] = {
            {"nothing written", [] {}, false},
            {"a certificate changed by another connection",
             otra(d("update EDA15 set RENIMPO03 = 987654321%1, IMPDETE03 = 12%1 where rowid = 50", ".7")), false},
            {"a certificate added between two",
             otra(d("insert into EDA15 (rowid, TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO01, IMPRETE01) values "
                    "(55, 'EMP7', '055', 'C55', 'H', 111111111%1, 7%1)",
                    ".3")),
             false},
            {"a certificate deleted", otra(QStringLiteral("delete from EDA15 where rowid = 20")), false},
            {"a certificate moved to another rowid", otra(QStringLiteral("update EDA15 set rowid = 405 where rowid = 30")),
             false},
            {"a certificate no longer one", otra(QStringLiteral("update EDA15 set NUMCERTI = NULL where rowid = 60")),
             false},
            {"a row of another kind become a certificate",
             otra(QStringLiteral("update EDA15 set TIPOITEM = 'EMP7' where rowid = 15")), false},
            {"a certificate changed here", [&] { poner(d("update EDA15 set MAYOR07 = 3%1 where rowid = 70", ".3")); },
             false},
            {"a certificate changed by another program",
             [&] {
                 ASSERT_TRUE(testsupport::escribirDesdeOtroProceso(
                     gConexionF22.path(), d("update EDA15 set IMPRETE11 = 45%1 where rowid = 80", ".1")));
             },
             false},
            {"a tenth written into whole pesos", otra(QStringLiteral("update EDA15 set RENIMPO09 = 5.1 where rowid = 90")),
             false},
            {"a word written into an amount", otra(QStringLiteral("update EDA15 set IMPRETE05 = 'mil' where rowid = 90")),
             false, "La hoja EDA15 contiene un valor no numérico en IMPRETE05: mil", true},
            {"seventy certificates added",
             otra(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO12) select 'EMP7', NUMITEM, "
                                 "NUMCERTI, RENIMPO12 - 1 from EDA15 union all select 'EMP7', NUMITEM, NUMCERTI, "
                                 "RENIMPO11 from EDA15")),
             true},
            {"a certificate changed and the record cut",
             [&] {
                 otra(QStringLiteral("update EDA15 set RENIMPO06 = 7 where rowid = 140"))();
                 otra(QStringLiteral("delete from FilasEscritas"))();
             },
             true},
            {"a record trigger made again",
             [&] {
                 const QStringList t = store::disparadoresFilasEscritas(QStringLiteral("EDA15"));
                 poner(QStringLiteral("drop trigger FilaCambio_EDA15"));
                 poner(t[1]);
                 poner(QStringLiteral("update EDA15 set RENIMPO02 = 5 where rowid = 100"));
             },
             true},
            {"a write read here and rolled back, another as far in the record",
             [&] {
                 ASSERT_TRUE(gConexionF22.beginTrans());
                 poner(QStringLiteral("update EDA15 set RENIMPO04 = 1 where rowid = 110"));
                 EXPECT_EQ(totalesLeidos(true).filas, 1);
                 ASSERT_TRUE(gConexionF22.rollbackTrans());
                 otra(QStringLiteral("update EDA15 set RENIMPO04 = 3 where rowid = 120"))();
             },
             true},
        };
        for (const Case& c : casos) {
            SCOPED_TRACE(c.nombre);
            if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
            poner(QStringLiteral("delete from EDA15"));
            for (int i = 1; i <= 40; ++i) {
                QString columnas = QStringLiteral("rowid, TIPOITEM, NUMITEM, NUMCERTI, TVALOR");
                QString valores =
                    QStringLiteral("%1, 'EMP7', '%2', 'C%1', 'H'").arg(10 * i).arg(i, 3, 10, QLatin1Char('0'));
                for (int m = 1; m <= 12; ++m) {
                    columnas +=
                        QStringLiteral(", RENIMPO%1, IMPRETE%1, MAYOR%1, IMPDETE%1").arg(m, 2, 10, QLatin1Char('0'));
                    // Historic amounts, the last of them near fifteen digits: whether a tenth (or, past 2^53, a
                    // peso) is kept depends on the order the amounts are added in.
                    const double t = montos == Decimos ? 0.1 : 0;
                    const double ultimo = montos == PesosGrandes ? 999999999999999.0 : 9e14;
                    valores += QStringLiteral(", %1, %2, %3, %4")
                                   .arg(i == 40 && (m == 12 || montos == PesosGrandes)
                                            ? ultimo
                                            : 123456789 * (i % 7 + 1) + (1 + 3 * t) * m + t,
                                        0, 'f', 1)
                                   .arg(t * i + m, 0, 'f', 1)
                                   .arg(i % 5 ? 0 : (1000 + 5 * t) * i, 0, 'f', 1)
                                   .arg(m % 4 ? -1 : (2 + 5 * t) * i, 0, 'f', 1);
                }
                poner(QStringLiteral("insert into EDA15 (%1) values (%2)").arg(columnas, valores));
            }
            // A row of another kind between the certificates.
            poner(d("insert into EDA15 (rowid, TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO01) values "
                    "(15, 'EMP5', '015', 'C15', 'H', 123%1)",
                    ".4"));
            // Read once, whole or not: the walk is kept from here.
            ASSERT_EQ(totalesLeidos().error, QString());
            c.cambio();
            const Lectura leida = totalesLeidos();
            EXPECT_EQ(leida.enteras, c.entera ? 1 : 0);
            EXPECT_EQ(leida.filas, c.entera ? 0 : QByteArray(c.nombre) == "nothing written" ? 0 : 1);
            const Lectura entera = totalesDeUnaLecturaEntera();
            EXPECT_EQ(leida.error, QString::fromUtf8(c.error));
            EXPECT_EQ(entera.error, QString::fromUtf8(c.error));
            EXPECT_EQ(leida.cifras, entera.cifras);
            EXPECT_FALSE(entera.cifras.isEmpty() && QByteArray(c.error).isEmpty());
        }
    }
}

// The fee rows too: after some were written, the totals of both variants and the loans of box 24 read
// again only those rows, and are those of a whole walk to the last bit, in whole pesos and in tenths; a
// word stops the walks that read its column (not the totals, which skip the tax of the receipts' row);
// the table is read whole when many rows were written.
TEST_F(DetailsTest, AfterFeeRowsWereWrittenOnlyThoseAreReadAgainAndTheTotalsAreAWholeWalks) {
    const QString marca = QStringLiteral("from EDA11 where TIPOITEM = ? and Variante = ?");
    const Totales totales = [] {
        QStringList c;
        for (const char* variante : {"1", "2"}) {
            const engine::TotalesHonorarios t = engine::totalesHonorariosEDA11(QString::fromLatin1(variante));
            for (const double x : {t.bruto, t.retenido, t.boletas}) c << exacto(x);
        }
        c << exacto(PrestamosHonorarios());
        return c;
    };
    struct Case {
        const char* nombre;
        const char* cambio;  // by another connection; %1 the tenths
        bool entera;         // the table is read whole
        const char* error = "";
        bool soloArchivo = false;  // a word into an amount, which a server's number column refuses
    };
    const Case casos[] = {
        {"a fee row changed", "update EDA11 set Renta03 = 987654321%1, Impues03 = 12%1 where rowid = 50", false},
        {"a fee row added between two",
         "insert into EDA11 (rowid, TIPOITEM, NUMITEM, Variante, Renta01, DETALLE, PRESTA12) values "
         "(55, 'EMP5', '055', '1', 111111111%1, 0, 7%1)",
         false},
        {"a fee row deleted", "delete from EDA11 where rowid = 20", false},
        {"a row moved to the other variant", "update EDA11 set Variante = '2' where rowid = 30", false},
        {"a loan changed", "update EDA11 set PRESTA12 = 3%1 where rowid = 60", false},
        {"a row of another kind become a fee row", "update EDA11 set TIPOITEM = 'EMP5' where rowid = 15", false},
        {"a word in the tax of the receipts' row", "update EDA11 set Impues04 = 'mil' where rowid = 10", false, "",
         true},
        {"a word in an income", "update EDA11 set Renta05 = 'mil' where rowid = 90", false,
         "La hoja EDA11 contiene un valor no numérico en RENTA05: mil", true},
        {"seventy fee rows added",
         "insert into EDA11 (TIPOITEM, NUMITEM, Variante, Renta12) select 'EMP5', NUMITEM, Variante, Renta12 "
         "from EDA11 union all select 'EMP5', NUMITEM, '2', Renta11 from EDA11",
         true},
    };
    for (const bool decimos : {false, true}) {
        SCOPED_TRACE(decimos ? "tenths" : "whole pesos");
        abrirDeNuevo();
        const double t = decimos ? 0.1 : 0;
        for (const Case& c : casos) {
            SCOPED_TRACE(c.nombre);
            if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
            ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDA11")), 0);
            for (int i = 1; i <= 40; ++i) {
                // The first row holds the receipts; a third of the rows historic amounts, a third their
                // loans by month; an income and a loan of the year near fifteen digits, late in the first
                // variant, where a tenth is kept or lost by the order of the additions.
                QString columnas = QStringLiteral("rowid, TIPOITEM, NUMITEM, Variante, TValor, DETALLE");
                QString valores = QStringLiteral("%1, 'EMP5', '%2', '%3', '%4', %5")
                                      .arg(10 * i)
                                      .arg(i == 1 ? 0 : i, 3, 10, QLatin1Char('0'))
                                      .arg(i % 4 ? 1 : 2)
                                      .arg(i % 3 == 1 ? QStringLiteral("H") : QString())
                                      .arg(i % 3 ? 1 : 0);
                for (int m = 1; m <= 12; ++m) {
                    columnas += QStringLiteral(", Renta%1, Impues%1, PRESTA%1").arg(m, 2, 10, QLatin1Char('0'));
                    valores += QStringLiteral(", %1, %2, %3")
                                   .arg(i == 38 && m == 12 ? 9e14 : 123456789 * (i % 7 + 1) + (1 + 3 * t) * m + t,
                                        0, 'f', 1)
                                   .arg((10 + t) * i + m, 0, 'f', 1)
                                   .arg(i == 9 && m == 12            ? 9e14
                                        : m % 5 == 0 || m == 12 ? (100 + t) * i - 2000
                                                                : 0,
                                        0, 'f', 1);
                }
                ASSERT_GE(gConexionF22.execute(
                              QStringLiteral("insert into EDA11 (%1) values (%2)").arg(columnas, valores)),
                          0)
                    << gConexionF22.errorDescription().toStdString();
            }
            ASSERT_GE(gConexionF22.execute(QStringLiteral(
                          "insert into EDA11 (rowid, TIPOITEM, NUMITEM, Variante, Renta01, PRESTA12) values "
                          "(15, 'EMP9', '015', '1', 123%1, 45%1)")
                                               .arg(decimos ? QStringLiteral(".4") : QString())),
                      0);
            ASSERT_EQ(leidos(totales, marca).error, QString());
            otraConexion(QString::fromLatin1(c.cambio).replace(QStringLiteral("%1"),
                                                               decimos ? QStringLiteral(".3") : QString()))();
            const Lectura leida = leidos(totales, marca);
            // The first variant's rows are read once for its totals and its loans, the second's apart (but
            // after the first stopped).
            EXPECT_EQ(leida.enteras, c.entera ? 2 : 0);
            EXPECT_EQ(leida.filas, c.entera ? 0 : QByteArray(c.error).isEmpty() ? 2 : 1);
            const Lectura entera = deUnaLecturaEntera(totales, marca);
            EXPECT_EQ(leida.error, QString::fromUtf8(c.error));
            EXPECT_EQ(entera.error, QString::fromUtf8(c.error));
            EXPECT_EQ(leida.cifras, entera.cifras);
        }
    }
}

// A walk follows the record only while the record can tell every row written: while a trigger of the
// record is missing, a unique index stands beside the rowid (a REPLACE deletes a row unrecorded) or a
// column is named as the rowid, it keeps no position and reads the table whole at every look; a record
// emptied and numbered again from an earlier entry is not the one it read, and it reads whole too.
TEST_F(DetailsTest, AWalkFollowsOnlyARecordThatTellsEveryRowWritten) {
    const auto poner = [](const QString& sql) {
        ASSERT_GE(gConexionF22.execute(sql), 0) << sql.toStdString() << gConexionF22.errorDescription().toStdString();
    };
    struct Case {
        const char* nombre;
        const char* estado;                // made here before the walk reads (empty: nothing)
        std::vector<const char*> cambios;  // by another connection after it read
        // A column named as the rowid: a server's table keeps its row number under that name already.
        bool soloArchivo = false;
    };
    const Case casos[] = {
        {"an update trigger of the record missing", "drop trigger FilaCambio_EDA15",
         {"update EDA15 set RENIMPO03 = 7 where rowid = 50"}},
        {"a delete trigger of the record missing", "drop trigger FilaBaja_EDA15", {"delete from EDA15 where rowid = 60"}},
        {"a unique index beside the rowid", "create unique index IX_CERTIFICADO on EDA15 (NUMCERTI)",
         {"insert or replace into EDA15 (rowid, TIPOITEM, NUMITEM, NUMCERTI, RENIMPO01) values "
          "(999, 'EMP7', '050', 'C50', 5)"}},
        {"the record emptied and numbered again from an earlier entry", "",
         {"update EDA15 set RENIMPO01 = 1 where NUMCERTI = 'C50'", "delete from FilasEscritas",
          "update sqlite_sequence set seq = seq - 2 where name = 'FilasEscritas'",
          "update EDA15 set RENIMPO01 = 2 where NUMCERTI = 'C60'",
          "update EDA15 set RENIMPO01 = 3 where NUMCERTI = 'C70'"}},
        // Last: the column stays.
        {"a column named as the rowid", "alter table EDA15 add column ROWID INTEGER",
         {"update EDA15 set RENIMPO03 = 7 where NUMCERTI = 'C50'"}, true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
        abrirDeNuevo();
        poner(QStringLiteral("delete from EDA15"));
        for (int i = 1; i <= 40; ++i)
            poner(QStringLiteral("insert into EDA15 (rowid, TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO01, "
                                 "RENIMPO03, IMPRETE01) values (%1, 'EMP7', '%2', 'C%1', 'H', %3, %4, %5)")
                      .arg(10 * i)
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(1000 * i)
                      .arg(300 * i)
                      .arg(7 * i));
        if (*c.estado) poner(QString::fromLatin1(c.estado));
        // Another connection's first commit since the schema changed moves everything: that is behind.
        otraConexion(QStringLiteral("insert into EDA22 (TIPOITEM) values ('X')"))();
        gConexionF22.historyMark();
        ASSERT_EQ(totalesLeidos().error, QString());
        for (const char* cambio : c.cambios) otraConexion(QString::fromLatin1(cambio))();
        const Lectura leida = totalesLeidos();
        EXPECT_EQ(leida.enteras, 1);
        EXPECT_EQ(leida.cifras, totalesDeUnaLecturaEntera().cifras);
        if (*c.estado) {
            ASSERT_GE(gConexionF22.execute(QStringLiteral("drop index if exists IX_CERTIFICADO")), 0);
        }
    }
    // The columns and triggers as the opening makes them, for the tests after.
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
}

namespace {

// A sum asked in a pass: its statement and the key bound.
struct Pedida {
    const QString* sql;
    const char* idu;
};
// One pass asking for sums: each answer, which were asked of SQLite whole (read over the table itself, not
// only over the rows written), in the order asked, and the end of the pass.
struct PasadaDeSumas {
    QStringList respuestas;
    QString leidas;  // "1" where the sum was asked of SQLite whole
    QString error;
    // Whether the connection's history mark moved between the pass's first read and its end (which
    // drops everything the program keeps in memory).
    bool historiaMovida = false;
};
PasadaDeSumas pasadaDeSumas(std::span<const Pedida> pedidas) {
    PasadaDeSumas p;
    QSet<QString> enteras;
    for (const Pedida& q : pedidas) {
        enteras << *q.sql;
        if (const auto plan = engine::filas_escritas::planSumas(*q.sql))
            enteras << plan->aumentada;
    }
    int corridas = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
        if (enteras.contains(run.text)) ++corridas;
    });
    platform::db::Transaccion t(gConexionF22);
    engine::filas_escritas::prepararEspejos();  // as the pass does before it reads
    const quint64 historia = gConexionF22.historyMark();
    for (const Pedida& q : pedidas) {
        const int antes = corridas;
        try {
            p.respuestas << respuesta(engine::consulta(*q.sql, {QString::fromLatin1(q.idu)})).join(u' ');
        } catch (const engine::ErrorMotor& e) {
            p.error = e.descripcion();
            break;
        }
        p.leidas += corridas > antes ? u'1' : u'0';
    }
    engine::en_archivo::terminarPasada();
    engine::filas_escritas::podar();
    p.historiaMovida = gConexionF22.historyMark() != historia;
    EXPECT_TRUE(t.commit());
    gConexionF22.setStatementObserver({});
    return p;
}
QStringList sumasFrescas(std::span<const Pedida> pedidas) {
    QStringList r;
    for (const Pedida& q : pedidas) r << fresca(*q.sql, {QString::fromLatin1(q.idu)}).join(u' ');
    return r;
}

// The capital-income rows of a case read, and rows written by other connections until the copies were
// made (the first commit after the opening moves everything kept; the next wants the copies, which the
// end of that pass makes, moving it again) and the sums read again at their point. Every row is written
// (in a column no sum reads), so that every sum is read again or followed up to the copies' point also
// when an earlier test wanted a copy already: the copy is then made at the first pass, and a sum whose
// rows nobody wrote would stay at the point it was first read.
void sumasDeCapitales(std::span<const Pedida> pedidas, const char* edaxx, const char* edaxx2018) {
    abrirDeNuevo();
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX2018")), 0);
    ASSERT_GE(gConexionF22.execute(QStringLiteral("insert into EDAXX (rowid, IDU, RENTAC) values ") +
                                   QLatin1String(edaxx)),
              0);
    ASSERT_GE(gConexionF22.execute(QStringLiteral("insert into EDAXX2018 (rowid, IDU, TIPO1, C1) values ") +
                                   QLatin1String(edaxx2018)),
              0);
    ASSERT_EQ(pasadaDeSumas(pedidas).error, QString());
    for (const char* nombre : {"X", "Y"}) {
        otraConexion(QStringLiteral("update EDAXX set NOMBRELA = '%1'").arg(QLatin1String(nombre)))();
        otraConexion(QStringLiteral("update EDAXX2018 set TIPO2 = '%1'").arg(QLatin1String(nombre)))();
        ASSERT_EQ(pasadaDeSumas(pedidas).error, QString());
    }
    ASSERT_EQ(pasadaDeSumas(pedidas).error, QString());
}

}  // namespace

// The sums of the capital-income worksheets follow the rows written, by this program or another: a sum
// whose condition none of the written rows meets, as they were or as they are, is not asked of SQLite
// again, and every sum is what a fresh read gives; a word written where a sum reads stops it with the
// words it always had, and a row moved from one key to another, deleted or added under a key is read
// again for that key when the sum cannot follow it by adding and subtracting (an amount that is not
// whole among its rows, a group that comes or loses rows).
TEST_F(DetailsTest, TheCapitalIncomeSumsFollowTheRowsWritten) {
    const QString suma = QStringLiteral("select sum(RENTAC) as S, count(*) as N from EDAXX where IDU = ?");
    const QString sumaPorTipo =
        QStringLiteral("SELECT EDAXX2018.TIPO1, Sum(EDAXX2018.C1) AS S FROM EDAXX2018 WHERE EDAXX2018.IDU = ? "
                       "GROUP BY EDAXX2018.TIPO1 ORDER BY EDAXX2018.TIPO1");
    const Pedida pedidas[] = {{&suma, "RA"}, {&suma, "rb"}, {&sumaPorTipo, "02"}, {&sumaPorTipo, "03"}};
    struct Case {
        const char* nombre;
        const char* cambio;  // by another connection
        const char* leidas;
        const char* error = "";
        bool soloArchivo = false;  // a word into an amount, which a server's number column refuses
    };
    const Case casos[] = {
        {"nothing written", "", "0000"},
        {"a row of another key changed", "update EDAXX set RENTAC = 99 where IDU = 'RC'", "0000"},
        {"a row of a key changed", "update EDAXX set RENTAC = 99 where rowid = 2", "1000"},
        {"a row moved from one key to another", "update EDAXX set IDU = 'RB' where rowid = 1", "1000"},
        {"a row of a key deleted", "delete from EDAXX2018 where rowid = 3", "0010"},
        {"a row added under a key", "insert into EDAXX2018 (IDU, TIPO1, C1) values ('03', 'Z', 4)", "0001"},
        {"a row of a key whose amount stays", "update EDAXX set NOMBRELA = 'X' where rowid = 2", "1000"},
        {"a word where another key's sum reads", "update EDAXX set RENTAC = 'mil' where IDU = 'RC'", "",
         "La hoja EDAXX contiene un valor no numérico en RENTAC: mil", true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
        sumasDeCapitales(pedidas, "(1, 'RA', 10), (2, 'ra', 20.5), (3, 'RB', 30), (4, 'RC', 40)",
                         "(1, '02', 'A', 1), (2, '02', 'B', 2), (3, '02', 'B', 3), (4, '03', 'A', 7)");
        if (*c.cambio) otraConexion(QString::fromLatin1(c.cambio))();
        const PasadaDeSumas p = pasadaDeSumas(pedidas);
        EXPECT_EQ(p.error, QString::fromUtf8(c.error));
        if (!*c.error) {
            EXPECT_EQ(p.leidas, QString::fromLatin1(c.leidas));
            EXPECT_EQ(p.respuestas, sumasFrescas(pedidas));
        }
        // And in the pass after, nothing written: every sum kept.
        if (!*c.error) {
            const PasadaDeSumas despues = pasadaDeSumas(pedidas);
            EXPECT_EQ(despues.leidas, QStringLiteral("0000"));
            EXPECT_EQ(despues.respuestas, sumasFrescas(pedidas));
        }
    }
}

// While every amount a kept sum adds is whole (and their sizes add to under 2^52), the rows written take
// their old parts out of it and put their new ones in, without asking SQLite for the sum again; the answer
// is the one a fresh read gives, to its type: Null where no amount is left, an integer where every value
// added is one. Otherwise, and where the group a row belongs to comes, loses rows or shows another
// spelling of its key (SQLite's pick of the row that shows it), or where the groups are ordered by a sum,
// the sum is asked again.
TEST_F(DetailsTest, TheCapitalIncomeSumsAddAndSubtractTheRowsWritten) {
    const QString suma = QStringLiteral(
        "select sum(RENTAC) as S, count(*) as N, sum(RENTAC > 15) as G, count(RUT) as R from EDAXX where IDU = ?");
    const QString porTipo = QStringLiteral(
        "SELECT EDAXX2018.TIPO1, Sum(EDAXX2018.C1) AS S, count(*) AS N FROM EDAXX2018 WHERE EDAXX2018.IDU = ? "
        "GROUP BY EDAXX2018.TIPO1 ORDER BY EDAXX2018.TIPO1");
    // Ordered by a sum: the order of its groups may change with it, and it is asked again.
    const QString porSuma = QStringLiteral(
        "SELECT EDAXX2018.TIPO1, Sum(EDAXX2018.C1) AS S FROM EDAXX2018 WHERE EDAXX2018.IDU = ? "
        "GROUP BY EDAXX2018.TIPO1 ORDER BY S DESC");
    const Pedida pedidas[] = {{&suma, "RA"}, {&suma, "RB"}, {&porTipo, "02"}, {&porSuma, "02"}};
    struct Case {
        const char* nombre;
        std::vector<const char*> cambios;  // each committed by another connection
        const char* leidas;
        const char* error = "";
        bool soloArchivo = false;  // a word into an amount, which a server's number column refuses
    };
    const Case casos[] = {
        {"an amount changed", {"update EDAXX set RENTAC = 25, RUT = '1' where rowid = 2"}, "0000"},
        {"an amount that is not whole", {"update EDAXX set RENTAC = 0.3 where rowid = 2"}, "1000"},
        {"sizes adding past 2^52",
         {"insert into EDAXX (IDU, RENTAC) values ('RA', 999999999999999), ('RA', 999999999999999), "
          "('RA', 999999999999999), ('RA', 999999999999999), ('RA', -999999999999999)"},
         "1000"},
        {"an amount of sixteen digits", {"update EDAXX set RENTAC = 1000000000000000 where rowid = 2"}, "", 
         "La hoja EDAXX contiene un monto de más de 15 dígitos en RENTAC: 1e+15"},
        {"a row deleted", {"delete from EDAXX where rowid = 2"}, "0000"},
        {"the last row of a key deleted", {"delete from EDAXX where rowid = 3"}, "0000"},
        {"a row whose key changed", {"update EDAXX set IDU = 'RB' where rowid = 2"}, "0000"},
        {"a row moved out of the condition", {"update EDAXX set IDU = 'RC' where rowid = 1"}, "0000"},
        {"two writes of one row",
         {"update EDAXX set RENTAC = 5 where rowid = 1", "update EDAXX set RENTAC = 7 where rowid = 1"}, "0000"},
        {"a row added to a key", {"insert into EDAXX (IDU, RENTAC) values ('RB', 16)"}, "0000"},
        {"a word in another key's row", {"update EDAXX set RENTAC = 'mil' where rowid = 4"}, "",
         "La hoja EDAXX contiene un valor no numérico en RENTAC: mil", true},
        {"an amount changed within a group", {"update EDAXX2018 set C1 = 9 where rowid = 3"}, "0001"},
        {"an amount that orders the groups otherwise", {"update EDAXX2018 set C1 = 9 where rowid = 1"}, "0001"},
        {"a row moved between groups", {"update EDAXX2018 set TIPO1 = 'A' where rowid = 3"}, "0011"},
        {"a group losing a row", {"delete from EDAXX2018 where rowid = 2"}, "0011"},
        {"a group that comes", {"insert into EDAXX2018 (IDU, TIPO1, C1) values ('02', 'C', 5)"}, "0011"},
        {"a key spelled otherwise", {"update EDAXX2018 set TIPO1 = 'b', C1 = 4 where rowid = 3"}, "0011"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloArchivo && testsupport::TestEnv::enServidor()) continue;
        sumasDeCapitales(pedidas, "(1, 'RA', 10), (2, 'RA', 20), (3, 'RB', 30), (4, 'RC', 40)",
                         "(1, '02', 'A', 1), (2, '02', 'B', 2), (3, '02', 'B', 3), (4, '03', 'A', 7)");
        for (const char* cambio : c.cambios) otraConexion(QString::fromLatin1(cambio))();
        const PasadaDeSumas p = pasadaDeSumas(pedidas);
        EXPECT_EQ(p.error, QString::fromUtf8(c.error));
        if (*c.error) continue;
        EXPECT_EQ(p.leidas, QString::fromLatin1(c.leidas));
        EXPECT_EQ(p.respuestas, sumasFrescas(pedidas));
        // A second change followed from the sums the first left.
        otraConexion(QStringLiteral("update EDAXX set RENTAC = RENTAC + 1 where rowid in (1, 3)"))();
        otraConexion(QStringLiteral("update EDAXX2018 set C1 = C1 + 1 where IDU = '02'"))();
        const PasadaDeSumas despues = pasadaDeSumas(pedidas);
        EXPECT_EQ(despues.respuestas, sumasFrescas(pedidas));
    }
}

// Making a copy drops nothing kept: once copies were wanted, their tables stand, empty, from the start of
// the first pass after an opening, a rollback or a schema change (which dropped everything already),
// and the copy is only filled
// at the end of the pass that wants it. Made anew there, the change of the temporary schema would move the
// connection's history mark inside the pass and drop every answer and walk kept.
TEST_F(DetailsTest, MakingACapitalIncomeCopyKeepsWhatThePassRead) {
    const QString suma = QStringLiteral("select sum(RENTAC) as S from EDAXX where IDU = ?");
    const Pedida pedidas[] = {{&suma, "RA"}, {&suma, "RB"}};
    const char* const filas = "(1, 'RA', 10), (2, 'RA', 20), (3, 'RB', 30), (4, 'RC', 40)";
    const auto pasada = [&] {
        const PasadaDeSumas p = pasadaDeSumas(pedidas);
        EXPECT_EQ(p.error, QString());
        EXPECT_FALSE(p.historiaMovida);
        return p;
    };
    struct Case {
        const char* nombre;
        std::function<void()> antes;  // leaves the sums read and no copy at their point
    };
    const Case casos[] = {
        {"the first copies on the connection",
         [&] {
             // Copies were wanted before in this run of the program.
             sumasDeCapitales(pedidas, filas, "(1, '02', 'A', 1)");
             abrirDeNuevo();
             ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDAXX")), 0);
             ASSERT_GE(gConexionF22.execute(QStringLiteral("insert into EDAXX (rowid, IDU, RENTAC) values ") +
                                            QLatin1String(filas)),
                       0);
             pasada();
             // The first commit of another connection after the opening moves everything kept.
             otraConexion(QStringLiteral("update EDAXX set NOMBRELA = 'X' where rowid = 4"))();
             pasada();
         }},
        {"copies made again after a rollback",
         [&] {
             sumasDeCapitales(pedidas, filas, "(1, '02', 'A', 1)");
             {
                 platform::db::Transaccion t(gConexionF22);
                 ASSERT_GE(gConexionF22.execute(QStringLiteral("update EDAXX set RENTAC = 0 where rowid = 4")), 0);
             }
             pasada();
         }},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.antes();
        // The pass after a row written wants the copy, and makes it at its end.
        otraConexion(QStringLiteral("update EDAXX set RENTAC = 11 where rowid = 1"))();
        pasada();
        otraConexion(QStringLiteral("update EDAXX set RENTAC = 12 where rowid = 1"))();
        const PasadaDeSumas p = pasada();
        EXPECT_EQ(p.leidas, QStringLiteral("00"));
        EXPECT_EQ(p.respuestas, sumasFrescas(pedidas));
    }
}

// The end of a pass cuts the record of written rows to its last 4.096 entries once it holds twice that,
// and leaves it as it is before: what it keeps still tells a walk that read fewer rows ago what to read.
TEST_F(DetailsTest, TheEndOfAPassCutsTheRecordOfWrittenRowsToItsLastEntries) {
    abrirDeNuevo();
    const auto entradas = [] {
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("select count(*), min(Orden), max(Orden) from FilasEscritas"));
        return std::array<qint64, 3>{qint64(engine::numero(rs, 0)), qint64(engine::numero(rs, 1)),
                                     qint64(engine::numero(rs, 2))};
    };
    const auto escribir = [](int filas) {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO01) "
                                                      "with recursive n(i) as (select 1 union all select i + 1 "
                                                      "from n where i < ?) select 'EMP7', 'X', 'C', i from n"),
                                       {filas}),
                  0);
    };
    const auto finDePasada = [] {
        platform::db::Transaccion t(gConexionF22);
        engine::filas_escritas::podar();
        ASSERT_TRUE(t.commit());
    };
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from FilasEscritas")), 0);
    escribir(8000);
    ASSERT_EQ(totalesLeidos().error, QString());
    const std::array<qint64, 3> antes = entradas();
    ASSERT_EQ(antes[0], 8000);
    finDePasada();
    EXPECT_EQ(entradas(), antes) << "under twice what it keeps";
    escribir(400);
    finDePasada();
    const std::array<qint64, 3> despues = entradas();
    EXPECT_EQ(despues[0], 4096);
    EXPECT_EQ(despues[2], antes[2] + 400);
    EXPECT_EQ(despues[1], despues[2] - 4095);
    // The walk saw the record 400 entries before the cut's last one: it reads only the rows written since.
    ASSERT_GE(gConexionF22.execute(QStringLiteral("update EDA15 set RENIMPO02 = 1 where rowid = 1")), 0);
    const Lectura l = totalesLeidos();
    EXPECT_EQ(l.enteras, 0);
    EXPECT_EQ(l.filas, 1);
    EXPECT_EQ(l.cifras, totalesDeUnaLecturaEntera().cifras);
}

// An answer asked for again, by the same text at the same place with values alike or not, is the one a
// fresh query gives now: whatever values were asked for in between, after its table was written here,
// inside a transaction or by another connection, with the caches off, after the kept answers were
// forgotten, and for a value held at the same place whose characters changed. Asked for again with
// nothing changed, it is read from nothing.
TEST_F(DetailsTest, AnAnswerAskedForAgainIsTheOneItsTextValuesAndTablesGiveNow) {
    const QString suma = QStringLiteral("select count(*) as N, sum(RENTAC) as S from EDAXX where RENTAC > ?");
    const QString texto = QStringLiteral("select ? || '-' as T, typeof(?) as Tipo");
    const auto escribir = [](const QString& sql) {
        ASSERT_GE(gConexionF22.execute(sql), 0) << sql.toStdString();
    };
    for (int i = 1; i <= 3; ++i) escribir(QStringLiteral("insert into EDAXX (RENTAC) values (%1)").arg(i * 10));
    char nombre[] = "ART35";
    const auto nombreDelBuffer = [&nombre] { return QVariant(engine::nombreFijo(nombre)); };
    QString retenido = QStringLiteral("ABC");
    retenido.detach();
    struct Paso {
        const char* nombre;
        std::function<void()> antes;  // what changes before the two statements are asked for again
    };
    const Paso pasos[] = {
        {"nada", [] {}},
        {"otros valores en medio",
         [&] {
             for (double v : {5.0, 15.0, 25.0, 35.0}) engine::consulta(suma, {v});
             engine::consulta(suma, {QVariant(15)});
             engine::consulta(texto, {QStringLiteral("ART17"), 1.0});
         }},
        {"una fila escrita aquí", [&] { escribir(QStringLiteral("insert into EDAXX (RENTAC) values (40)")); }},
        {"una fila cambiada en una transacción",
         [&] {
             ASSERT_TRUE(gConexionF22.beginTrans());
             engine::consulta(suma, {15.0});
             escribir(QStringLiteral("update EDAXX set RENTAC = 50 where RENTAC = 40"));
         }},
        {"la transacción deshecha", [] { ASSERT_TRUE(gConexionF22.rollbackTrans()); }},
        {"otra conexión", otraConexion(QStringLiteral("insert into EDAXX (RENTAC) values (60)"))},
        {"con las memorias apagadas",
         [&] {
             store::setCachesActivas(false);
             escribir(QStringLiteral("delete from EDAXX where RENTAC = 60"));
         }},
        {"encendidas de nuevo", [] { store::setCachesActivas(true); }},
        {"las respuestas olvidadas",
         [&] {
             engine::vaciarCacheConsultas();
             for (int i = 0; i < 40; ++i) engine::consulta(QStringLiteral("select %1 as V").arg(i));
             escribir(QStringLiteral("insert into EDAXX (RENTAC) values (70)"));
         }},
        {"el mismo buffer con otro nombre",
         [&] {
             nombre[3] = '1';
             nombre[4] = '7';
         }},
        {"el texto retenido cambiado", [&] { retenido[0] = u'X'; }},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.antes();
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (double v : {15.0, 25.0, 15.0}) EXPECT_EQ(respuesta(engine::consulta(suma, {v})), fresca(suma, {v}));
            for (const QVariant& v : {nombreDelBuffer(), QVariant(retenido), QVariant(QStringLiteral("ART35"))})
                EXPECT_EQ(respuesta(engine::consulta(texto, {v, v})), fresca(texto, {v, v}))
                    << v.toString().toStdString();
        }
    }
    // The same once more, read from nothing.
    QStringList sentencias;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { sentencias << r.text; });
    engine::consulta(suma, {15.0});
    engine::consulta(texto, {nombreDelBuffer(), nombreDelBuffer()});
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(sentencias, QStringList());
}
