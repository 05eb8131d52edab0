// The F22 code store: display forms, the rows it writes, the location texts, failures.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <limits>
#include <tuple>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/OtroProceso.h"

using testsupport::F22Fixture;

namespace {

// What a test sees of the rows of one code: the column texts of the last row read, and in filas
// how many rows there were. With two rows the texts tell nothing of the first one, so a test that
// cares about duplicates has to check filas as well.
struct FilaCodigo {
    QString valor, tipo, linea, formulario, indice;
    int filas = 0;
};

// Reads the table with its own statement instead of going through TraerCodigo, so a test sees what
// is really in the row and not a value the store keeps. A code without rows gives empty texts and
// filas 0. It needs gConexionF22 to be open.
FilaCodigo filaCodigo(const QString& cod) {
    FilaCodigo f;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("select valor, tipo, linea, formulario, indice from Tablacodigo where Cod = ?"),
        {cod});
    for (; !rs.eof(); rs.moveNext()) {
        ++f.filas;
        f.valor = rs.field(0).toString();
        // A null kind becomes the word Null, since toString alone would make it look the same as
        // an empty text.
        f.tipo = rs.field(1).isNull() ? QStringLiteral("Null") : rs.field(1).toString();
        f.linea = rs.field(2).toString();
        f.formulario = rs.field(3).toString();
        f.indice = rs.field(4).toString();
    }
    return f;
}

// Puts a row in the table without GuardarCodigo, to set up what another program could have left: a
// null kind, a null value or a second row of a code. The location columns are not given. A failed
// ASSERT here leaves only this helper; the calling test goes on.
void insertarCodigo(const QString& cod, const QVariant& valor, const QVariant& tipo) {
    ASSERT_EQ(
        gConexionF22.execute(QStringLiteral("insert into Tablacodigo (Cod, valor, tipo) values (?, ?, ?)"),
                             {cod, valor, tipo}),
        1);
}

}  // namespace

// The store writes a number with a decimal comma and no grouping, and TraerCodigo turns it into
// the form shown on screen. So 1234.5 is held as 1234,5 and read as 1.235, rounded and with a
// point for the thousands, while -2500 is read as (2.500), its sign given by the brackets.
TEST(CodeStore, StoredNumbersReadBackInDisplayForm) {
    F22Fixture f;
    struct Case {
        double valor;
        const char* texto;  // stored in valor
        const char* leido;  // what TraerCodigo gives
    };
    const Case cases[] = {
        {1234567, "1234567", "1.234.567"}, {-2500, "-2500", "(2.500)"}, {0, "0", "0"},
        {1234.5, "1234,5", "1.235"},       {999, "999", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(GuardarCodigo(104, 1, c.valor));
        EXPECT_EQ(filaCodigo("104").valor, QLatin1String(c.texto));
        EXPECT_EQ(TraerCodigo(104), QLatin1String(c.leido));
    }
    // Five stores of code 104 must leave one row: a store rewrites the row that exists and adds
    // none.
    EXPECT_EQ(filaCodigo("104").filas, 1);
}

// The kind decides how the same value 1234 is read: a null kind or kind 0 gives 0, kind 2 gives
// the text as it stands and kind 3 gives an empty text. A null value of kind 1 and code 777, which
// has no row, both give 0. None of these is a failure, so ok is true throughout.
TEST(CodeStore, ReadsByType) {
    F22Fixture f;
    insertarCodigo("500", "1234", QVariant());
    insertarCodigo("501", "1234", 0);
    insertarCodigo("502", "1234", 2);
    insertarCodigo("503", "1234", 3);
    insertarCodigo("504", QVariant(), 1);
    const std::pair<double, const char*> cases[] = {
        {500, "0"}, {501, "0"}, {502, "1234"}, {503, ""}, {504, "0"}, {777, "0"},
    };
    for (const auto& [cod, leido] : cases) {
        // Begins as false so that the check below proves the read set it.
        bool ok = false;
        EXPECT_EQ(TraerCodigo(cod, &ok), QLatin1String(leido)) << cod;
        EXPECT_TRUE(ok);
    }
}

TEST(CodeStore, LocationTextsOfAStore) {
    F22Fixture f;
    IniciarCodigosPagina1();
    IniciarCodigosPagina2();
    struct Case {
        const char* pagina;
        double cod;
        const char *linea, *formulario, *indice;
    };
    const Case cases[] = {
        {"Form22_1", 1781, "4", "form22_1", "42"},
        {"Form22_1", 104, "1", "form22_1", "4"},
        {"Form22_2", 740, "19", "form22_2", "7"},
        {"Form22_1", 740, "0", "Form22_1", "0"},
        {"Form22_1", 1028, "0", "0", "0"},
        {"Form22_3", 157, "0", "Form22_3", "0"},
        {"", 104, "0", "0", "0"},
        {"Form22_1", 104.5, "0", "Form22_1", "0"},
        {"Form22_1", 1592, "1", "form22_1", "0"},
        {"Form22_2", 170, "21", "form22_2", "12"},
        {"Form22_1", 1781, "4", "form22_1", "42"},
        {"Form22_1", 1e11, "0", "Form22_1", "0"},
    };
    for (const Case& c : cases) {
        // The store takes the page from this global at the moment it runs, so it has to be set
        // before each call.
        gPaginaF22Actual = QLatin1String(c.pagina);
        ASSERT_TRUE(GuardarCodigo(c.cod, 1, 7));
        // The row is found by the CStr text of the code, which is also the key the store writes;
        // that is how 104.5 and 1e11 can be looked up. Codes 104, 740 and 1781 come up more than
        // once in the list, and filas must still be 1.
        const FilaCodigo r = filaCodigo(platform::basic::CStr(c.cod));
        EXPECT_EQ(r.filas, 1);
        EXPECT_EQ(r.linea, QLatin1String(c.linea)) << c.pagina << " " << c.cod;
        EXPECT_EQ(r.formulario, QLatin1String(c.formulario)) << c.pagina << " " << c.cod;
        EXPECT_EQ(r.indice, QLatin1String(c.indice)) << c.pagina << " " << c.cod;
    }
}

// The same page and code give 19, form22_2 and 7 once IniciarCodigosPagina2 has run. The zeros
// here therefore depend on the test starting with the locations of page 2 not loaded.
TEST(CodeStore, PageNotYetLoadedGivesZeros) {
    F22Fixture f;
    gPaginaF22Actual = QStringLiteral("Form22_2");
    ASSERT_TRUE(GuardarCodigo(740, 1, 1));
    const FilaCodigo r = filaCodigo("740");
    EXPECT_EQ(QStringList({r.linea, r.formulario, r.indice}), QStringList({"0", "0", "0"}));
}

// GuardarCodigoTexto takes the key as text, so it also stores under names such as TipoCuenta. The
// value goes in unchanged: the apostrophe of O'Higgins must not break the statement, and the
// leading zeros of 00012345 must stay. The form column gets the page name in each of these cases,
// whatever line the key has.
TEST(CodeStore, TextKeys) {
    F22Fixture f;
    gPaginaF22Actual = QStringLiteral("Form22_6");
    struct Case {
        const char* clave;
        int tipo;
        QString valor;
        const char *linea, *indice;
    };
    const Case cases[] = {
        {"301", 2, QStringLiteral("Banco O'Higgins"), "86", "0"},
        {"TipoCuenta", 2, QStringLiteral("Cuenta Corriente"), "86", "0"},
        {"IA", 1, QStringLiteral("1"), "", "0"},
        {"306", 2, QStringLiteral("00012345"), "0", "0"},
    };
    for (int pasada = 0; pasada < 2; ++pasada) {  // a new row, then an existing one
        for (const Case& c : cases) {
            SCOPED_TRACE(c.clave);
            ASSERT_TRUE(GuardarCodigoTexto(QLatin1String(c.clave), c.tipo, c.valor));
            const FilaCodigo r = filaCodigo(QLatin1String(c.clave));
            EXPECT_EQ(r.filas, 1);
            EXPECT_EQ(r.valor, c.valor);
            EXPECT_EQ(r.tipo, QString::number(c.tipo));
            EXPECT_EQ(r.linea, QLatin1String(c.linea));
            EXPECT_EQ(r.formulario, QStringLiteral("Form22_6"));
            EXPECT_EQ(r.indice, QLatin1String(c.indice));
        }
    }
    // Kind 2 is read back character by character; shown as a number, 00012345 would lose its
    // zeros.
    EXPECT_EQ(TraerCodigoTexto("301"), QStringLiteral("Banco O'Higgins"));
    EXPECT_EQ(TraerCodigoTexto("306"), QStringLiteral("00012345"));
    // A text key of a code that is not a number is refused with a message.
    f.services.expectMessage(platform::vbOK, QStringLiteral("X9"));
    EXPECT_FALSE(GuardarCodigoTexto(QStringLiteral("X9"), 2, QStringLiteral("a")));
    // The refusal comes before anything is written, so no row of X9 may exist.
    EXPECT_EQ(filaCodigo("X9").filas, 0);
}

// Closing the connection does not end the work on a taxpayer: while the folder is set, a read and
// a store each open the database again by themselves, and the user is told nothing. Both
// directions are tried, each after its own close.
TEST(CodeStore, ClosedConnectionIsReopenedWhileATaxpayerIsOpen) {
    F22Fixture f;
    ASSERT_TRUE(GuardarCodigo(104, 1, 5000));
    CerrarBaseF22();
    EXPECT_EQ(TraerCodigo(104), QStringLiteral("5.000"));
    CerrarBaseF22();
    EXPECT_TRUE(GuardarCodigo(105, 1, 7));
    EXPECT_EQ(TraerCodigo(105), QStringLiteral("7"));
    EXPECT_TRUE(f.services.messages().empty());
}

// Three operations in a row fail because the file is gone, yet one message is shown, since the
// cause is the same. The first success makes the store ready to report again, so the same cause
// met later gives the second message.
TEST(CodeStore, UnopenableDatabaseIsReportedOncePerCause) {
    F22Fixture f;
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    // Closed before the file is moved, so that the next store has to open it again and finds
    // nothing at the path. An open handle could go on working on the moved file.
    CerrarBaseF22();
    const QString aparte = f.env.tempPath("aparte.mdb");
    ASSERT_TRUE(testsupport::moverBase(f.f22Path(), aparte));
    f.services.expectMessage(platform::vbOK);
    EXPECT_FALSE(GuardarCodigo(104, 1, 2));
    // Begins as true, so the false below must come from the failed read. The text 0 alone would
    // not tell a failure from a code without a row.
    bool ok = true;
    EXPECT_EQ(TraerCodigo(104, &ok), QStringLiteral("0"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(GuardarCodigo(104, 1, 3));
    // An ASSERT, because the next line takes the first element of the list.
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_EQ(f.services.messages()[0].icon(), platform::vbCritical);
    // Once an operation succeeds again, a new failure is shown again.
    ASSERT_TRUE(testsupport::moverBase(aparte, f.f22Path()));
    // The value is still the 1 stored at the start: the refused stores of 2 and 3 left nothing
    // behind. This read is also the success that lets the next failure be shown.
    EXPECT_EQ(TraerCodigo(104), QStringLiteral("1"));
    CerrarBaseF22();
    ASSERT_TRUE(testsupport::moverBase(f.f22Path(), aparte));
    f.services.expectMessage(platform::vbOK);
    EXPECT_FALSE(GuardarCodigo(104, 1, 4));
    EXPECT_EQ(f.services.messages().size(), 2u);
}

// A value is stored in plain digits, never with an exponent, whatever its size.
TEST(CodeStore, ValuesAreWrittenWithoutAnExponent) {
    // Each value is stored over the last in the same code and compared as text in the table, not
    // as TraerCodigo would show it. The cases lie around 1e15, where a general number form turns
    // to an exponent, and among small fractions: -1.5e-7 must be written -0,00000015. Minus zero
    // loses its sign, and 999999999999999.5 is written as 1000000000000000.
    F22Fixture f;
    struct Case {
        double valor;
        const char* texto;  // stored in valor
    };
    const Case cases[] = {
        {1e15, "1000000000000000"},
        {1234567890123456, "1234567890123456"},
        {-2e16, "-20000000000000000"},
        {1e20, "100000000000000000000"},
        {0.00001, "0,00001"},
        {-1.5e-7, "-0,00000015"},
        {123456789012345, "123456789012345"},
        {1234.5, "1234,5"},
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-2500, "-2500"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {999999999999999.5, "1000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(GuardarCodigo(104, 1, c.valor));
        EXPECT_EQ(filaCodigo(QStringLiteral("104")).valor, QString::fromLatin1(c.texto));
    }
}

// Here the connection is good and the statement itself fails, unlike the test in which the file
// cannot be opened. The store returns false, and the read gives 0 with ok false; one message,
// which has to do with Tablacodigo, is expected for the two of them.
TEST(CodeStore, FailedStatementIsReported) {
    F22Fixture f;
    // How many rows a drop reports does not matter; a negative result is what counts as failure.
    ASSERT_GE(gConexionF22.execute(QStringLiteral("drop table Tablacodigo")), 0);
    f.services.expectMessage(platform::vbOK, QStringLiteral("Tablacodigo"));
    EXPECT_FALSE(GuardarCodigo(104, 1, 1));
    bool ok = true;
    EXPECT_EQ(TraerCodigo(104, &ok), QStringLiteral("0"));
    EXPECT_FALSE(ok);
}

// Without a taxpayer's folder there is no database to open. Reads then fail quietly, giving zero
// with ok false and no message, while a store is refused with a message, because a value the user
// entered would otherwise be lost unnoticed.
TEST(CodeStore, WithoutATaxpayerReadsAreZeroAndStoresAreRefused) {
    F22Fixture f;
    CerrarBaseF22();
    // Closing alone is not enough: with the folder still set, the next read would open the
    // database again.
    gCarpetaContribuyente.clear();
    bool ok = true;
    EXPECT_EQ(TraerCodigo(104, &ok), QStringLiteral("0"));
    EXPECT_FALSE(ok);
    // Set back to true so that the second read has to report its own failure.
    ok = true;
    EXPECT_EQ(store::montoMostradoCodigo(104, &ok), 0);
    EXPECT_FALSE(ok);
    // Checked before the store, whose message would otherwise hide one raised by the reads.
    EXPECT_TRUE(f.services.messages().empty());
    f.services.expectMessage(platform::vbOK);
    EXPECT_FALSE(GuardarCodigo(104, 1, 1));
}

// TraerCodigosFormulario finds a form's rows by the form text stored with each, without regard to
// capital letters: 1781 lies under form22_1 and 740 under Form22_1, and both come back. Code 104
// is stored from pages 2, 1 and 3 in turn; the last store moves it to Form22_3, so it is not among
// the rows.
TEST(CodeStore, RowsOfAForm) {
    F22Fixture f;
    IniciarCodigosPagina1();
    gPaginaF22Actual = QStringLiteral("Form22_1");
    ASSERT_TRUE(GuardarCodigo(1781, 1, 1500));
    ASSERT_TRUE(GuardarCodigo(740, 1, 9));  // not of this page: stored under the page name
    gPaginaF22Actual = QStringLiteral("Form22_2");
    ASSERT_TRUE(GuardarCodigo(104, 1, 3));  // stored again elsewhere: no longer a row of form22_1
    gPaginaF22Actual = QStringLiteral("Form22_1");
    // For a moment this makes 104 a row of the form asked for; the store from page 3 below has to
    // take it out again.
    ASSERT_TRUE(GuardarCodigo(104, 1, 3));
    gPaginaF22Actual = QStringLiteral("Form22_3");
    ASSERT_TRUE(GuardarCodigo(104, 1, 3));
    // Keyed by the index of each row, with the code and its value as content. Two rows of the same
    // index would overwrite one another here; the expected rows have 42 and 0.
    QMap<QString, QString> filas;
    for (platform::db::Recordset rs = TraerCodigosFormulario("form22_1"); !rs.eof(); rs.moveNext())
        filas[rs.field(6).toString()] = rs.field(0).toString() + "=" + rs.field(2).toString();
    EXPECT_EQ(filas, (QMap<QString, QString>{{"42", "1781=1500"}, {"0", "740=9"}}));
}

// The call adds a row with value 0 and kind 1 when the code has none, and otherwise leaves what is
// there. After 44 has been stored, the second call must neither reset it nor add a second row.
TEST(CodeStore, AsegurarFilaCodigo) {
    F22Fixture f;
    AsegurarFilaCodigo("2958");
    FilaCodigo r = filaCodigo("2958");
    EXPECT_EQ(r.filas, 1);
    EXPECT_EQ(r.valor, "0");
    EXPECT_EQ(r.tipo, "1");
    ASSERT_TRUE(GuardarCodigo(2958, 1, 44));
    AsegurarFilaCodigo("2958");
    r = filaCodigo("2958");
    EXPECT_EQ(r.filas, 1);
    EXPECT_EQ(r.valor, "44");
}

// The cases cover the six orders of 1, 2 and 3, a tie in each pair of places, three equal values
// and negative numbers, so a comparison that treats one place differently shows up.
TEST(CodeStore, MinimaAndMaxima) {
    struct Case {
        double a, b, c, min3;
    };
    const Case cases[] = {{5, 5, 7, 5}, {3, 7, 3, 3}, {7, 5, 5, 5},   {4, 4, 4, 4},
                          {1, 2, 3, 1}, {3, 2, 1, 1}, {2, 3, 1, 1},   {2, 1, 3, 1},
                          {1, 3, 2, 1}, {3, 1, 2, 1}, {-1, 0, -2, -2}};
    for (const Case& c : cases) EXPECT_EQ(MinimoDeTres(c.a, c.b, c.c), c.min3) << c.a << c.b << c.c;
    EXPECT_EQ(MinimoDeDos(2, 2), 2);
    EXPECT_EQ(MaximoDeDos(2, 2), 2);
    EXPECT_EQ(MinimoDeDos(3, -1), -1);
    EXPECT_EQ(MaximoDeDos(3, -1), 3);
}

// The tax planning database has the same table but a connection of its own. Code 305 is written in
// that one alone, so TraerCodigoVrd gives 4.500.000 while TraerCodigo, which reads the return,
// gives 0. A mix-up of the two connections would make both reads agree.
TEST(CodeStore, TaxPlanningDatabaseIsReadThroughItsOwnConnection) {
    F22Fixture f;
    const QString vrd = store::rutaBaseVrd();
    // The store's path is written with backslashes, so the folder is cut at the last one and only
    // then turned into a native path. It must exist before the database can be created in it.
    QDir().mkpath(platform::files::nativePath(vrd.left(vrd.lastIndexOf('\\'))));
    ASSERT_TRUE(store::createBlankF22Database(vrd, nullptr));
    ASSERT_TRUE(AbrirBaseVrd());
    ASSERT_EQ(gConexionVrd.execute("insert into Tablacodigo (Cod, valor, tipo) values ('305', '4500000', 1)"),
              1);
    EXPECT_EQ(TraerCodigoVrd(305), "4.500.000");
    EXPECT_EQ(TraerCodigo(305), "0");
    CerrarBaseVrd();
    // Closing also empties the connection text, and the read below still works: it opens the
    // database by itself.
    EXPECT_TRUE(gCadenaConexionVrd.isEmpty());
    EXPECT_EQ(TraerCodigoVrd(305), "4.500.000");
}

// The taxpayer's connection stays open from one opening call to the next while the same database is
// open; another taxpayer, or another file put at the path, gets a connection of its own.
TEST(CodeStore, TheConnectionIsKeptWhileTheSameDatabaseStaysOpen) {
    if (testsupport::TestEnv::enServidor()) GTEST_SKIP() << "about SQLite's handle of the file and a file put over it";
    F22Fixture f;
    ASSERT_TRUE(AbrirBaseF22());
    // The SQLite handle stands for the connection: if the second opening call gives the same
    // pointer, nothing was closed or opened in between.
    sqlite3* const primera = gConexionF22.handle();
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_EQ(gConexionF22.handle(), primera);

    // An earlier copy of the database put over the file (its log folded in first, as a replacement
    // leaves no log behind): the connection follows the new file.
    ASSERT_TRUE(GuardarCodigo(104, 1, 1000));
    const QString archivo = f.f22Path();
    // The copy is taken while code 104 holds 1000, and 2000 is stored afterwards in the original.
    // The value read at the end thus tells which of the two files the connection is on.
    const QString copia = archivo + QStringLiteral(".copia");
    ASSERT_TRUE(platform::files::copyFile(archivo, copia, true));
    ASSERT_TRUE(GuardarCodigo(104, 1, 2000));
    platform::db::checkpointConnections(archivo);
    // The rename puts the copy at the path while the old connection is still open. A handle opened
    // before goes on pointing to the replaced file, so without a new connection the read would
    // still give 2.000.
    ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(archivo).constData()), 0);
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_NE(gConexionF22.handle(), primera);
    EXPECT_EQ(TraerCodigo(104), "1.000");

    // Another taxpayer: its own database.
    const QString carpeta = gCarpetaContribuyente;
    gCarpetaContribuyente = f.env.root() + QStringLiteral("\\RUTS\\87654321\\");
    // The new taxpayer's folder has to exist before a blank database is created in it.
    QDir().mkpath(QFileInfo(platform::files::nativePath(store::rutaBaseF22())).absolutePath());
    f.createBlank();
    ASSERT_TRUE(AbrirBaseF22());
    // Both sides are made absolute native paths first, since rutaBaseF22 gives a path that still
    // has to be converted and a plain comparison of texts could differ for the same file.
    EXPECT_EQ(QFileInfo(gConexionF22.path()).absoluteFilePath(),
              QFileInfo(platform::files::nativePath(store::rutaBaseF22())).absoluteFilePath());
    // The 1.000 read for the first taxpayer must not be carried over to the second, whose blank
    // database gives 0 for the code.
    EXPECT_EQ(TraerCodigo(104), "0");
    CerrarBaseF22();
    EXPECT_FALSE(gConexionF22.isOpen());
    gCarpetaContribuyente = carpeta;
}

// What the store keeps of a code or a detail value lives from one transaction (one pass) to the next,
// and never outlives what the database holds: a write by another connection or process, a rollback of
// the store's own write, a write of another statement and another file opened at the path are all read
// again.
TEST(CodeStore, AKeptCodeOrDetailFollowsEveryChangeOfItsDatabase) {
    // One way of reading a kept value, together with the two ways of changing it: through the
    // store and by a plain statement. Each of the four is run against each of the seven events
    // below, in a database of its own, which makes 28 rounds.
    struct Guardado {
        const char* nombre;
        std::function<QString()> leer;
        std::function<bool(double)> guardar;
        const char* actualizar;  // the same value written by a statement: %1 the value
        // For a displayed code this builds the text as v / 1000 followed by .000, which is right
        // for whole thousands below a million, such as the 1000 to 7000 used here. The other reads
        // give the plain digits.
        QString (*leido)(int);   // what the read gives for a value
    };
    const Guardado guardados[] = {
        {"a code", [] { return TraerCodigo(104); }, [](double v) { return GuardarCodigo(104, 1, v); },
         "update Tablacodigo set valor = '%1' where Cod = '104'",
         [](int v) { return QString::number(v / 1000) + QStringLiteral(".000"); }},
        {"a code's amount",
         [] {
             // A failed read returns its reason in place of the amount, so it shows up in the
             // comparison instead of passing for a number.
             double monto = -1;
             QString motivo;
             return store::montoCodigo(104, monto, &motivo) ? QString::number(monto) : motivo;
         },
         [](double v) { return GuardarCodigo(104, 1, v); }, "update Tablacodigo set valor = '%1' where Cod = '104'",
         [](int v) { return QString::number(v); }},
        {"a code's amount as shown",
         [] {
             bool ok = false;
             const double monto = store::montoMostradoCodigo(104, &ok);
             return ok ? QString::number(monto) : QStringLiteral("failed");
         },
         [](double v) { return GuardarCodigo(104, 1, v); }, "update Tablacodigo set valor = '%1' where Cod = '104'",
         [](int v) { return QString::number(v); }},
        {"a detail value", [] { return TraerDetalle(QStringLiteral("TotalAPV"), 4); },
         [](double v) { return GuardarDetalle(QStringLiteral("TotalAPV"), 4, QString::number(v), 1); },
         "update DetalleCod set Valor = '%1' where IDDetalle = 4 and NOMBRE = 'TotalAPV'",
         [](int v) { return QString::number(v); }},
    };
    // Something that happens to the database after 1000 was stored and kept, and the value that
    // must be read once it is over.
    struct Suceso {
        const char* nombre;
        std::function<void(const Guardado&)> hacer;
        int despues;
    };
    // Fills the value into the statement of the kind being tested, so the same event can write a
    // code or a detail value.
    const auto texto = [](const Guardado& g, int valor) { return QString::fromUtf8(g.actualizar).arg(valor); };
    const Suceso sucesos[] = {
        {"nothing", [](const Guardado&) {}, 1000},
        {"another connection writes",
         [&](const Guardado& g) {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(gConexionF22.path()));
             ASSERT_EQ(otra.execute(texto(g, 2000)), 1);
         },
         2000},
        {"another process writes",
         [&](const Guardado& g) {
             ASSERT_TRUE(testsupport::escribirDesdeOtroProceso(gConexionF22.path(), texto(g, 3000)));
         },
         3000},
        {"the store's own write rolled back",
         [](const Guardado& g) {
             // Inside the transaction the store must give its own uncommitted 4000. After the
             // rollback the table holds 1000 again, and a kept 4000 would be a value that no row
             // has.
             platform::db::Transaccion t(gConexionF22);
             ASSERT_TRUE(g.guardar(4000));
             EXPECT_EQ(g.leer(), g.leido(4000));
             t.rollback();
         },
         1000},
        {"another statement of the same connection writes",
         [&](const Guardado& g) { ASSERT_EQ(gConexionF22.execute(texto(g, 5000)), 1); }, 5000},
        {"another statement writes inside the transaction the value was read in",
         [&](const Guardado& g) {
             // The read comes first so that 1000 is already kept in this very transaction; the
             // statement then changes the row behind the store's back, and the next read must give
             // 7000 without waiting for the commit.
             platform::db::Transaccion t(gConexionF22);
             EXPECT_EQ(g.leer(), g.leido(1000));
             ASSERT_EQ(gConexionF22.execute(texto(g, 7000)), 1);
             EXPECT_EQ(g.leer(), g.leido(7000));
             t.commit();
         },
         7000},
        {"another file put at the path",
         [&](const Guardado& g) {
             const QString archivo = gConexionF22.path();
             const QString copia = archivo + QStringLiteral(".copia");
             ASSERT_TRUE(platform::files::copyFile(archivo, copia, true));
             {
                 // In a block of its own, so that this connection is closed before the copy is
                 // folded and put over the taxpayer's file.
                 platform::db::Connection otra;
                 ASSERT_TRUE(otra.open(copia));
                 ASSERT_EQ(otra.execute(texto(g, 6000)), 1);
             }
             // Folds the log of the copy into its main file, so that the 6000 just written goes
             // along when the copy takes the other's place.
             platform::db::checkpointConnections(copia);
             QString error;
             ASSERT_TRUE(platform::db::replaceDatabase(archivo, copia, &error)) << error.toStdString();
             // The replacement needs an opening call after it, so that the connection is on the
             // new file when the value is read.
             ASSERT_TRUE(AbrirBaseF22());
         },
         6000},
    };
    for (const Guardado& g : guardados) {
        for (const Suceso& s : sucesos) {
            // A file copied and put over the taxpayer's has no counterpart on a server.
            if (testsupport::TestEnv::enServidor() && std::string(s.nombre) == "another file put at the path") continue;
            SCOPED_TRACE(std::string(g.nombre) + ", " + s.nombre);
            F22Fixture f;
            ASSERT_TRUE(AbrirBaseF22());
            {
                // Stored in a committed transaction, so the value may be kept for the reads that
                // follow.
                platform::db::Transaccion t(gConexionF22);
                ASSERT_TRUE(g.guardar(1000));
                t.commit();
            }
            // Kept: read in the next transaction, and outside any, the value runs no statement.
            int sentencias = 0;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
            {
                platform::db::Transaccion t(gConexionF22);
                EXPECT_EQ(g.leer(), g.leido(1000));
                t.commit();
            }
            EXPECT_EQ(g.leer(), g.leido(1000));
            // Taken off before the event, whose own statements must not be counted; the observer
            // also refers to a local variable of this round.
            gConexionF22.setStatementObserver({});
            // No statement at all for the two reads above: both were answered from what the store
            // keeps.
            EXPECT_EQ(sentencias, 0);
            s.hacer(g);
            // The kept 1000 would be the wrong answer for most events; after the first event and
            // the rollback it is the right one.
            EXPECT_EQ(g.leer(), g.leido(s.despues));
            CerrarBaseF22();
        }
    }
}

// The amount of a code read inside a pass is ready for the next read without a look-up; it follows
// every store of the code, of a number or a text, by the store or by another statement, and the caches
// turned off.
TEST(CodeStore, AReadyAmountFollowsEveryStoreOfItsCode) {
    F22Fixture f;
    ASSERT_TRUE(AbrirBaseF22());
    // One step on code 104 and what the two amount reads give after it. They differ for a text:
    // montoCodigo fails, sets the amount to 0 and gives a reason, while montoMostradoCodigo gives
    // 0 and counts that as success.
    struct Paso {
        const char* nombre;
        std::function<void()> hacer;
        std::optional<double> monto;  // nothing: no amount (montoCodigo fails)
        double mostrado;
    };
    // The steps build on one another and their order matters: the one that turns the caches on
    // again expects the 45 written while they were off. A fraction is rounded for both reads, so
    // 1500.6 gives 1501.
    const Paso pasos[] = {
        {"a number stored", [] { ASSERT_TRUE(GuardarCodigo(104, 1, 2500)); }, 2500, 2500},
        {"the same number again", [] { ASSERT_TRUE(GuardarCodigo(104, 1, 2500)); }, 2500, 2500},
        {"another number", [] { ASSERT_TRUE(GuardarCodigo(104, 1, -7)); }, -7, -7},
        {"a fraction", [] { ASSERT_TRUE(GuardarCodigo(104, 1, 1500.6)); }, 1501, 1501},
        {"a text by its key", [] { ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("104"), 2, QStringLiteral("abc"))); },
         std::nullopt, 0},
        {"a number by its key", [] { ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("104"), 1, QStringLiteral("12"))); },
         12, 12},
        {"another statement",
         [] { ASSERT_EQ(gConexionF22.execute("update Tablacodigo set valor = '44' where Cod = '104'"), 1); }, 44, 44},
        {"the caches off",
         [] {
             store::setCachesActivas(false);
             ASSERT_EQ(gConexionF22.execute("update Tablacodigo set valor = '45' where Cod = '104'"), 1);
         },
         45, 45},
        {"the caches on again", [] { store::setCachesActivas(true); }, 45, 45},
        {"vaciar", [] { ASSERT_TRUE(GuardarCodigo(104, 1, 46)); store::vaciarCacheCodigos(); }, 46, 46},
    };
    // One transaction around all the steps, because an amount is held ready within a pass; the
    // changes must be noticed without a commit between them.
    platform::db::Transaccion t(gConexionF22);
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        double monto = 0;
        bool ok = false;
        // Read before the step (ready), then twice after it (read, then ready).
        store::montoCodigo(104, monto);
        store::montoMostradoCodigo(104, &ok);
        p.hacer();
        for (int vez = 0; vez < 2; ++vez) {
            // Set to -1 before each read, so that an amount of 0 after a failure can only come
            // from the call.
            monto = -1;
            QString motivo;
            EXPECT_EQ(store::montoCodigo(104, monto, &motivo), p.monto.has_value());
            if (p.monto) {
                EXPECT_EQ(monto, *p.monto);
                EXPECT_TRUE(motivo.isEmpty());
            } else {
                EXPECT_EQ(monto, 0);
                EXPECT_FALSE(motivo.isEmpty());
            }
            EXPECT_EQ(store::montoMostradoCodigo(104, &ok), p.mostrado);
            EXPECT_TRUE(ok);
        }
    }
    t.commit();
    // The switch belongs to the store and not to this fixture, so it is put back to on for
    // whatever runs next.
    store::setCachesActivas(true);
}

// The return opened with codes 104 and 105 stored (1 and 1000), outside a transaction: the store holds
// their rows.
static void abrirConDosCodigos() {
    // A failed ASSERT returns from this helper alone, which is why its callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    ASSERT_TRUE(GuardarCodigo(105, 1, 1000));
}

// Another connection commits while the store's own write runs (between the look at what it keeps and
// the look after its statements): the commit may have changed any row of the table, so what the store
// kept of the others is read again, not taken over under the mark the write left.
TEST(CodeStore, AWriteThatRacesAnotherCommitForgetsWhatItKept) {
    // The value that is read and the one that is stored are different rows of one table: the store
    // writes code 104 while the other connection changes 105. Only a store that forgets its other
    // rows as well reads 105 right afterwards.
    struct Case {
        const char* nombre;
        const char* tabla;  // the table the store writes, in small letters
        std::function<QString()> leerOtro;
        std::function<bool()> guardar;
        const char* escribirOtro;  // run by the other connection
        const char* antes;
        const char* despues;
    };
    // The update of TotalAPV must change exactly one row although the pair reads as 0 at first, so
    // the blank database has to hold that row from the start.
    const Case cases[] = {
        {"a code", "tablacodigo", [] { return TraerCodigo(105); }, [] { return GuardarCodigo(104, 1, 5); },
         "update Tablacodigo set valor = '2000' where Cod = '105'", "1.000", "2.000"},
        {"a detail value", "detallecod", [] { return TraerDetalle(QStringLiteral("TotalAPV"), 4); },
         [] { return GuardarDetalle(QStringLiteral("UTILIZAFRANQUICIA"), 45, QStringLiteral("1"), 1); },
         "update DetalleCod set Valor = '777' where IDDetalle = 4 and NOMBRE = 'TotalAPV'", "0", "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f;
        ASSERT_NO_FATAL_FAILURE(abrirConDosCodigos());
        // This read makes the store hold the value that is about to become out of date.
        EXPECT_EQ(c.leerOtro(), c.antes);
        bool escrito = false;
        // The observer is called while GuardarCodigo or GuardarDetalle is still at work, after its
        // statement has run, which is the very moment the race needs. The store runs outside a
        // transaction; inside one, SQLite's rule of a single writer would keep the other
        // connection from writing here.
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            if (escrito || !r.ok || !r.writes.contains(QLatin1String(c.tabla))) return;
            // Set before the other connection writes, so the race takes place once, even if the
            // store runs further statements on the table.
            escrito = true;
            platform::db::Connection otra;
            ASSERT_TRUE(otra.open(gConexionF22.path()));
            ASSERT_EQ(otra.execute(QString::fromUtf8(c.escribirOtro)), 1);
        });
        ASSERT_TRUE(c.guardar());
        gConexionF22.setStatementObserver({});
        // Without this check the test would prove nothing when the store runs no write on the
        // table.
        ASSERT_TRUE(escrito);
        EXPECT_EQ(c.leerOtro(), c.despues);
        CerrarBaseF22();
    }
}

// A typed box stored outside a transaction while the store holds the code's rows (another value): what
// another connection committed since the store last looked is followed all the same, whether it wrote
// another code, took the code's rows away or wrote the very value stored.
TEST(CodeStore, AStoreOutsideATransactionFollowsWhatAnotherConnectionCommittedBeforeIt) {
    struct Case {
        const char* nombre;
        const char* escribirOtro;  // run by the other connection before the store
        const char* otro;          // code 105 afterwards
    };
    const Case cases[] = {
        {"another code written", "update Tablacodigo set valor = '2000' where Cod = '105'", "2.000"},
        {"the code's rows taken away", "delete from Tablacodigo where Cod = '104'", "1.000"},
        {"the very value written", "update Tablacodigo set valor = '5' where Cod = '104'", "1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f;
        ASSERT_NO_FATAL_FAILURE(abrirConDosCodigos());
        // Makes sure the store holds 105 as 1.000 before the other connection commits.
        EXPECT_EQ(TraerCodigo(105), "1.000");
        {
            platform::db::Connection otra;
            ASSERT_TRUE(otra.open(gConexionF22.path()));
            // At least one row must be touched, or the case would test an unchanged database.
            ASSERT_GE(otra.execute(QString::fromUtf8(c.escribirOtro)), 1);
        }
        // The store still holds 104 as 1. When its row has been deleted, an update alone would
        // change nothing, so the value has to be inserted; when the other connection has already
        // written 5, no second row may be added.
        ASSERT_TRUE(GuardarCodigo(104, 1, 5));
        EXPECT_EQ(TraerCodigo(105), c.otro);
        EXPECT_EQ(TraerCodigo(104), "5");
        // Counted in the table itself, because TraerCodigo would give 5 from two rows just as from
        // one.
        platform::db::Recordset rs = gConexionF22.query("select count(*) from Tablacodigo where Cod = '104'");
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.field(0).toInt(), 1);
        CerrarBaseF22();
    }
}

// A store of what the rows already hold, as the connection itself wrote or read them under the mark it
// keeps, changes nothing and runs no statement; any store the rows may not hold yet (another kind, another
// location, rows read that disagree, rows another connection or a rolled-back transaction left otherwise)
// is written.
TEST(CodeStore, AStoreOfWhatItsRowsHoldAlreadyRunsNoStatement) {
    // The five columns a store of a code writes, read by a statement of the test. With more than
    // one row they are those of the last.
    const auto codigo = [] {
        const FilaCodigo r = filaCodigo(QStringLiteral("104"));
        return QStringList{r.valor, r.tipo, r.linea, r.formulario, r.indice};
    };
    // Value and kind of the first row found for the pair, or an empty list if it has none.
    const auto detalle = [] {
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("select Valor, Tipo from DetalleCod where IDDetalle = 4 and NOMBRE = 'TotalAPV'"));
        return rs.eof() ? QStringList{} : QStringList{rs.field(0).toString(), rs.field(1).toString()};
    };
    // A connection opened for one statement and closed on return, so what it changed is committed
    // before the store looks again.
    const auto otra = [](const char* sql) {
        platform::db::Connection c;
        ASSERT_TRUE(c.open(gConexionF22.path()));
        ASSERT_EQ(c.execute(QString::fromUtf8(sql)), 1);
    };
    const auto guardarCodigo = [] { return GuardarCodigo(104, 1, 1000); };
    const auto guardarDetalle = [] {
        return GuardarDetalle(QStringLiteral("TotalAPV"), 4, QStringLiteral("1000"), 1);
    };
    const QStringList codigoEscrito = {"1000", "1", "1", "form22_1", "4"};
    const QStringList detalleEscrito = {"1000", "1"};
    struct Case {
        const char* nombre;
        const char* tabla;            // the table the store writes, in small letters
        std::function<void()> antes;  // after the first store of 1000 (kind 1, page 1)
        std::function<bool()> guardar;
        // False means that the store must succeed without writing its table; true means that
        // skipping the write would leave the rows different from what was asked.
        bool escribe;  // the store runs its statement
        std::function<QStringList()> fila;
        QStringList esperada;
    };
    // Every case starts from 1000 stored for both the code and the detail, changes something in
    // antes and then stores. A write may be left out only when value, kind and location are known
    // to agree in all rows. The text 01000 is the same number as 1000 but another text, so storing
    // the number after it must write.
    const Case cases[] = {
        {"a code stored again as written", "tablacodigo", [] {}, guardarCodigo, false, codigo, codigoEscrito},
        {"a code stored as another kind",
         "tablacodigo",
         [] {},
         [] { return GuardarCodigo(104, 2, 1000); },
         true,
         codigo,
         {"1000", "2", "1", "form22_1", "4"}},
        {"a code stored from another page",
         "tablacodigo",
         [] { gPaginaF22Actual = QStringLiteral("Form22_3"); },
         guardarCodigo,
         true,
         codigo,
         {"1000", "1", "0", "Form22_3", "0"}},
        {"a code stored before its page loaded, then once it has", "tablacodigo",
         [] {
             store::olvidarUbicaciones();
             ASSERT_TRUE(GuardarCodigo(104, 1, 1000));
             ASSERT_EQ(filaCodigo(QStringLiteral("104")).linea, QStringLiteral("0"));
             IniciarCodigosPagina1();
         },
         guardarCodigo, true, codigo, codigoEscrito},
        {"a code read in another location", "tablacodigo",
         [] {
             store::vaciarCacheCodigos();
             ASSERT_EQ(
                 gConexionF22.execute(QStringLiteral("update Tablacodigo set linea = '9' where Cod = '104'")),
                 1);
             EXPECT_EQ(TraerCodigo(104), QStringLiteral("1.000"));
         },
         guardarCodigo, true, codigo, codigoEscrito},
        {"a code read as its rows hold it", "tablacodigo",
         [] {
             // Once what the store keeps has been dropped, one read is enough for it to know the
             // rows again, and the next equal store needs no write.
             store::vaciarCacheCodigos();
             EXPECT_EQ(TraerCodigo(104), QStringLiteral("1.000"));
         },
         guardarCodigo, false, codigo, codigoEscrito},
        {"a code read from two rows of other locations", "tablacodigo",
         [] {
             // A second row equal in value and kind but with index 5. The first row alone would
             // suggest that nothing has to be done; as the rows disagree, the store must write.
             ASSERT_EQ(gConexionF22.execute(QStringLiteral(
                           "insert into Tablacodigo (Cod, valor, tipo, linea, formulario, indice) "
                           "values ('104', '1000', 1, '1', 'form22_1', '5')")),
                       1);
             store::vaciarCacheCodigos();
             EXPECT_EQ(TraerCodigo(104), QStringLiteral("1.000"));
         },
         guardarCodigo, true, codigo, codigoEscrito},
        {"a code whose location another connection changed", "tablacodigo",
         [&] { otra("update Tablacodigo set indice = '9' where Cod = '104'"); }, guardarCodigo, true, codigo,
         codigoEscrito},
        {"a code kept by its text stored under other letters",
         "tablacodigo",
         [] { ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1e3"), 1, QStringLiteral("5"))); },
         [] { return GuardarCodigoTexto(QStringLiteral("1E3"), 1, QStringLiteral("5")); },
         true,
         [] {
             // The key 1E3 is not taken for the kept 1e3 although both are the same number: its
             // store runs a statement, and looking for 1e3 still finds a single row.
             const FilaCodigo r = filaCodigo(QStringLiteral("1e3"));
             return QStringList{r.valor, r.tipo, QString::number(r.filas)};
         },
         {"5", "1", "1"}},
        {"a code stored as other text of its number, then as the number", "tablacodigo",
         [] { ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("104"), 1, QStringLiteral("01000"))); },
         guardarCodigo, true, codigo, codigoEscrito},
        {"a code whose store was rolled back", "tablacodigo",
         [] {
             // The rows go back to 0 with the rollback, while the last value the store wrote was
             // 1000. If it trusted that, the next store of 1000 would be left out and the 0 would
             // stay.
             ASSERT_TRUE(GuardarCodigo(104, 1, 0));
             platform::db::Transaccion t(gConexionF22);
             ASSERT_TRUE(GuardarCodigo(104, 1, 1000));
             t.rollback();
         },
         guardarCodigo, true, codigo, codigoEscrito},
        {"a detail stored again as written", "detallecod", [] {}, guardarDetalle, false, detalle,
         detalleEscrito},
        {"a detail stored as another kind",
         "detallecod",
         [] {},
         [] { return GuardarDetalle(QStringLiteral("TotalAPV"), 4, QStringLiteral("1000"), 2); },
         true,
         detalle,
         {"1000", "2"}},
        {"a detail read as another kind", "detallecod",
         [] {
             // The value stays at 1000 and the kind alone becomes 2, so a comparison of values
             // would wrongly leave out the store of kind 1.
             store::vaciarCacheDetalles();
             ASSERT_EQ(gConexionF22.execute(QStringLiteral(
                           "update DetalleCod set Tipo = 2 where IDDetalle = 4 and NOMBRE = 'TotalAPV'")),
                       1);
             EXPECT_EQ(TraerDetalle(QStringLiteral("TotalAPV"), 4), QStringLiteral("1000"));
         },
         guardarDetalle, true, detalle, detalleEscrito},
        {"a detail read as its rows hold it", "detallecod",
         [] {
             store::vaciarCacheDetalles();
             EXPECT_EQ(TraerDetalle(QStringLiteral("TotalAPV"), 4), QStringLiteral("1000"));
         },
         guardarDetalle, false, detalle, detalleEscrito},
        {"a detail read from two rows of other kinds", "detallecod",
         [] {
             // The same value in two rows, one of kind 1 and one of kind 2: since they disagree in
             // kind, the store has to write.
             ASSERT_EQ(
                 gConexionF22.execute(QStringLiteral("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, "
                                                     "TIPO) values (4, 'TotalAPV', '1000', 2)")),
                 1);
             store::vaciarCacheDetalles();
             EXPECT_EQ(TraerDetalle(QStringLiteral("TotalAPV"), 4), QStringLiteral("1000"));
         },
         guardarDetalle, true, detalle, detalleEscrito},
        {"a detail whose kind another connection changed", "detallecod",
         [&] { otra("update DetalleCod set Tipo = 2 where IDDetalle = 4 and NOMBRE = 'TotalAPV'"); },
         guardarDetalle, true, detalle, detalleEscrito},
        {"a detail whose store was rolled back", "detallecod",
         [] {
             // As with the code above: the rollback brings back 0, and the 1000 written inside the
             // transaction must not count as held.
             ASSERT_TRUE(GuardarDetalle(QStringLiteral("TotalAPV"), 4, QStringLiteral("0"), 1));
             platform::db::Transaccion t(gConexionF22);
             ASSERT_TRUE(GuardarDetalle(QStringLiteral("TotalAPV"), 4, QStringLiteral("1000"), 1));
             t.rollback();
         },
         guardarDetalle, true, detalle, detalleEscrito},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f;
        IniciarCodigosPagina1();
        gPaginaF22Actual = QStringLiteral("Form22_1");
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_TRUE(guardarCodigo());
        ASSERT_TRUE(guardarDetalle());
        // Run before the observer is set, so that the writes of the preparation are not counted.
        c.antes();
        int escrituras = 0;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            // Only writes to the table under test count; a look-up made by the store does not.
            if (r.writes.contains(QLatin1String(c.tabla))) ++escrituras;
        });
        // A store that finds nothing to change must still report success.
        EXPECT_TRUE(c.guardar());
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(escrituras > 0, c.escribe);
        EXPECT_EQ(c.fila(), c.esperada);
        CerrarBaseF22();
    }
}

namespace {
// The same type, nullness and value: numbers by their bits, texts by their characters and nullness.
bool mismaVariante(const QVariant& a, const QVariant& b) {
    // The types are compared first because QVariant's own comparison converts between number types
    // and would take the integer 1 and the double 1.0 for equal.
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
    switch (a.typeId()) {
        case QMetaType::QString:
            // Qt treats a null and an empty QString as equal, yet they bind differently, as null
            // and as an empty text, so the nullness is compared too.
            return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
        case QMetaType::Double:
            // Compared by bits because 0.0 == -0.0 would hide a lost sign, and NaN is not equal
            // even to itself.
            return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        default:
            return a == b && a.toString() == b.toString();
    }
}
}  // namespace

// ValoresRepetidos fills a list that is kept from one run to the next instead of building a new
// one. The danger is that something of the run before shows through: a text left where a null
// belongs, an old type, or extra values at the end. The runs therefore have 6, 6, 6, 5, 7, 3, 6, 0
// and 6 values of changing kinds.
TEST(CodeStore, RepeatedStatementValuesAreWhatANewListHolds) {
    // Runs in a row over the same kept list: every kind the store binds, followed by another kind, a
    // longer and a shorter run; each must hand exactly the list built anew.
    const QVariantList corridas[] = {
        {QStringLiteral("1250"), 1, QString(), QStringLiteral("Form22_1"), QString(""),
         QStringLiteral("104")},
        {QStringLiteral("-0"), 0, QStringLiteral("12"), QString(), QStringLiteral("3"),
         QStringLiteral("105")},
        {QString(), 2, QVariant(), QVariant(qint64(7)), QVariant(-0.0), QVariant(1.5)},
        {QVariant(qint64(1e15)), QVariant(std::nan("")), QVariant(QString()), QVariant(true),
         QVariant(QDate(2021, 12, 31))},
        {QStringLiteral("ñandú"), 3, QVariant(qint64(-2)), 0.1, QStringLiteral("x"), QStringLiteral("y"), 7},
        {QVariant(), QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>())},
        {QStringLiteral("a"), 1, QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
         QStringLiteral("e")},
        {},
        {QStringLiteral("0"), 1, QString(), QString(), QString(), QStringLiteral("912")},
    };
    const auto iguales = [](const QVariantList& a, const QVariantList& b) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!mismaVariante(a[i], b[i])) return false;
        return true;
    };
    // Passes each value through the operator for its type, since the text, whole number and double
    // forms have to give the same list as the variant form. In Qt 6 a variant made from a type
    // alone is null and goes the variant way, while one that holds a null QString is not null and
    // goes as a text.
    const auto llenar = [](store::ValoresRepetidos& v, const QVariantList& valores) {
        for (const QVariant& x : valores) {
            // Texts, whole numbers and doubles as the store gives them; anything else as a variant.
            if (x.typeId() == QMetaType::QString && !x.isNull())
                v << x.toString();
            else if (x.typeId() == QMetaType::Int && !x.isNull())
                v << x.toInt();
            else if (x.typeId() == QMetaType::Double && !x.isNull())
                v << x.toDouble();
            else
                v << x;
        }
    };
    // Outlives the runs and holds what they share.
    store::ValoresRepetidos::Guardados guardados;
    // In the second round the first run follows the last one of the round before, so it too meets
    // a list that has already been used.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const QVariantList& c : corridas) {
            SCOPED_TRACE(vuelta);
            store::ValoresRepetidos v(guardados);
            llenar(v, c);
            const QVariantList dada = v.lista();
            EXPECT_TRUE(iguales(dada, c)) << QDebug::toString(dada).toStdString();
        }
    }
    // The list a run hands stays as it was while a caller keeps it, whatever later runs write.
    QVariantList guardada;
    {
        store::ValoresRepetidos v(guardados);
        llenar(v, corridas[0]);
        // QVariantList shares its data when copied, so this copy may point to the very list that
        // is kept. The next run must then leave that data alone and not write over it in place.
        guardada = v.lista();
    }
    {
        store::ValoresRepetidos v(guardados);
        llenar(v, corridas[1]);
        EXPECT_TRUE(iguales(v.lista(), corridas[1]));
    }
    EXPECT_TRUE(iguales(guardada, corridas[0]));
    // A run begun inside another fills its own list and leaves the outer one as it is.
    {
        store::ValoresRepetidos fuera(guardados);
        llenar(fuera, corridas[0]);
        {
            // Begun on the same kept lists while the outer run is still alive and already filled.
            // If both used one list, the outer one would hold the inner values when it is read
            // below.
            store::ValoresRepetidos dentro(guardados);
            llenar(dentro, corridas[2]);
            EXPECT_TRUE(iguales(dentro.lista(), corridas[2]));
        }
        EXPECT_TRUE(iguales(fuera.lista(), corridas[0]));
    }
}

TEST(CodeStore, ACodesTextIsItsGeneralForm) {
    // Whole numbers from -20 to 10020, compared one by one with the general form CStr gives;
    // ASSERT stops at the first difference instead of reporting thousands.
    for (int n = -20; n <= 10020; ++n) {
        ASSERT_EQ(store::textoCodigo(n), platform::basic::CStr(double(n))) << n;
    }
    // Values where a test for whole numbers can go wrong: minus zero, numbers a hair away from
    // 9999.5, 10000 or 104, sizes around 1e15 where the form changes, infinity and NaN. The
    // results are texts, so even NaN can be compared.
    const double otros[] = {-0.0,
                            0.5,
                            1.5,
                            9999.5,
                            9999.999999999,
                            10000.0000001,
                            1e-5,
                            1e15,
                            1e16,
                            12345678901.,
                            -104,
                            0.1,
                            std::nextafter(104.0, 105.0),
                            std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (const double x : otros) EXPECT_EQ(store::textoCodigo(x), platform::basic::CStr(x)) << x;
    // A text handed out and then changed leaves the next one as it was.
    QString t = store::textoCodigo(104);
    // QString shares its data when copied, so a change made here could reach a text the store
    // keeps. The text goes from 104 to 1049 and then to 7049, while the next call must still give
    // 104.
    t.append(u'9');
    t[0] = u'7';
    EXPECT_EQ(t, QStringLiteral("7049"));
    EXPECT_EQ(store::textoCodigo(104), QStringLiteral("104"));
}

TEST(CodeStore, AWholeAmountsTextIsItsFixedForm) {
    // The measure is QString::number with no decimals, so how a half is rounded and whether a
    // small negative number keeps its sign are whatever that function gives, not a rule of this
    // test.
    for (int n = -2000; n <= 2000; ++n) {
        ASSERT_EQ(store::textoSinDecimales(n), QString::number(double(n), 'f', 0)) << n;
    }
    // Around 1e15 and 2^53 the limits of a double matter: 9007199254740993 has no double of its
    // own and becomes 9007199254740992 before either function sees it. The neighbours of 104 and
    // of 1e15 are not whole and must still be rounded as the fixed form does.
    const double otros[] = {-0.0,
                            0.4,
                            0.5,
                            -0.5,
                            1.5,
                            2.5,
                            -2.5,
                            1234.5678,
                            1e-300,
                            -1e-300,
                            999999999999999.0,
                            -999999999999999.0,
                            999999999999999.5,
                            1e15,
                            -1e15,
                            1e15 + 2,
                            9007199254740993.0,
                            1e16,
                            1e300,
                            -1e300,
                            123456789012345.0,
                            std::nextafter(104.0, 105.0),
                            std::nextafter(104.0, 103.0),
                            std::nextafter(1e15, 0.0),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (const double x : otros) EXPECT_EQ(store::textoSinDecimales(x), QString::number(x, 'f', 0)) << x;
    // Goes through 1, 10, 73, 514 and so on, which gives amounts of each length without trying
    // them all. The values stay below 2^53, so each step is an exact whole number.
    for (double x = 1; x < 1e15; x = x * 7 + 3) {
        EXPECT_EQ(store::textoSinDecimales(x), QString::number(x, 'f', 0)) << x;
        EXPECT_EQ(store::textoSinDecimales(-x), QString::number(-x, 'f', 0)) << -x;
    }
}

// A pass reads hundreds of codes and detail pairs: the first one not held reads its whole table, and every
// other is answered from it as its own rows answer (the first row written gives the value, a code or pair
// without rows reads as none), a row another connection adds afterwards included.
TEST(CodeStore, ManyCodesAndPairsAreReadInOneStatementAsTheirOwnRowsAnswer) {
    F22Fixture f;
    ASSERT_TRUE(AbrirBaseF22());
    // Rows written by another program: two rows of code 700 and of the pair (40, "DOBLE"), a code without
    // kind, a text code.
    for (const auto& [cod, valor, tipo] : {std::tuple{"700", "5", 1}, {"700", "9", 1}, {"702", "abc", 2}})
        insertarCodigo(QLatin1String(cod), QLatin1String(valor), tipo);
    // A row with a value but a null kind, which must read as 0 and not as 3, even when it comes
    // from a reading of the whole table.
    insertarCodigo(QStringLiteral("701"), QStringLiteral("3"), QVariant());
    for (const char* valor : {"11", "12"})
        ASSERT_EQ(gConexionF22.execute(QStringLiteral("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) "
                                                      "values (40, 'DOBLE', ?, 1)"),
                                       {QLatin1String(valor)}),
                  1);
    struct Caso {
        const char* nombre;
        std::function<QString()> leer;
        const char* leido;
    };
    // The first row written decides, so 700 reads 5 and not 9, and the pair DOBLE reads 11 and not
    // 12. The name of a pair is matched without regard to capital letters. Code 703 and the pair
    // NINGUNO have no rows yet; they are used again at the end.
    const Caso casos[] = {
        {"a code of two rows", [] { return TraerCodigo(700); }, "5"},
        {"a code without kind", [] { return TraerCodigo(701); }, "0"},
        {"a text code", [] { return TraerCodigo(702); }, "abc"},
        {"a code without rows", [] { return TraerCodigo(703); }, "0"},
        {"a pair of two rows", [] { return TraerDetalle(QStringLiteral("DOBLE"), 40); }, "11"},
        {"a pair named in other letters", [] { return TraerDetalle(QStringLiteral("doble"), 40); }, "11"},
        {"a pair without rows", [] { return TraerDetalle(QStringLiteral("NINGUNO"), 40); }, "0"},
    };
    int sentencias = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
    {
        // All the reads share one transaction, so they are one pass and what the first of them
        // brought in serves the rest.
        platform::db::Transaccion t(gConexionF22);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            EXPECT_EQ(c.leer(), QLatin1String(c.leido));
        }
        // A hundred codes without rows. That a code is missing has to be known from the table
        // already read; asking the database for each would add a hundred statements.
        for (int cod = 800; cod < 900; ++cod) EXPECT_EQ(TraerCodigo(cod), QStringLiteral("0"));
        t.commit();
    }
    gConexionF22.setStatementObserver({});
    // Two statements at most for 107 reads: one for the table of codes and one for the table of
    // details.
    EXPECT_LE(sentencias, 2);
    // A store of what the first row holds writes the rows that hold otherwise.
    ASSERT_TRUE(GuardarCodigo(700, 1, 5));
    EXPECT_EQ(gConexionF22.query(QStringLiteral("select count(*) from Tablacodigo where Cod = '700' and valor = '5'"))
                  .field(0)
                  .toInt(),
              2);
    const QString doble = QStringLiteral("11");
    // The same for a pair: 11 is the value of the first row, and the row with 12 has to be brought
    // to it.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("DOBLE"), 40, doble, 1));
    EXPECT_EQ(gConexionF22.query(QStringLiteral("select count(*) from DetalleCod where NOMBRE = 'DOBLE' and VALOR = '11'"))
                  .field(0)
                  .toInt(),
              2);
    // What another connection adds to a code or a pair read as without rows is read.
    {
        // Both were read above as having no rows, and that answer is kept like a value. The rows
        // inserted here must put an end to it, or the reads below would go on giving 0.
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_EQ(otra.execute(QStringLiteral("insert into Tablacodigo (Cod, valor, tipo) values ('703', '8', 1)")), 1);
        ASSERT_EQ(otra.execute(QStringLiteral("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) "
                                              "values (40, 'NINGUNO', '4', 1)")),
                  1);
    }
    EXPECT_EQ(TraerCodigo(703), QStringLiteral("8"));
    EXPECT_EQ(TraerDetalle(QStringLiteral("NINGUNO"), 40), QStringLiteral("4"));
    CerrarBaseF22();
}
