// Stored values the computations cannot read as amounts, detail rows that do not exist and tables that
// are gone: each is said, never taken for 0. An empty value still reads 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

using testsupport::F22Fixture;

// Each case rewrites the row of code 104 and has montoCodigo read it, checking the result three
// ways: the returned flag, the amount and the Spanish reason. A blank, Null or missing value
// counts as read and gives 0, while an unreadable one also gives 0 but returns false with a
// reason, so the flag is what tells the two apart.
TEST(StoredAmounts, ACodeReadsAsItsAmountOrSaysWhatItHolds) {
    F22Fixture f;
    struct Case {
        const char* nombre;
        QVariant valor;  // the stored value column
        int tipo;        // 0 kind; -1: the code has no row
        bool leido;
        double monto;
        const char* motivo;
    };
    // The amounts expected here are whole units with halves rounded away from zero: 1234,5 gives
    // 1235, where rounding to even would give 1234. The size limit lies between 999999999999999,
    // which is read, and 1000000000000000, which is refused. The number bound as a double comes
    // back as 1.23456789012346e+15, which shows only fifteen digits, so counting the digits of the
    // text would not catch it. Kind matters too: "abc" is an error under kinds 1 and 2 but reads
    // as 0 under kind 0.
    const Case casos[] = {
        {"an amount", "1234567", 1, true, 1234567, ""},
        {"a fraction, whole units", "1234,5", 1, true, 1235, ""},
        {"a negative amount", "-2500", 1, true, -2500, ""},
        {"empty", "", 1, true, 0, ""},
        {"Null", QVariant(), 1, true, 0, ""},
        {"no row", QVariant(), -1, true, 0, ""},
        {"a word", "abc", 1, false, 0, "El código 104 contiene un valor no numérico: abc"},
        {"beyond a double", "1e309", 1, false, 0, "El código 104 contiene un valor no numérico: 1e309"},
        {"not a number", "NaN", 1, false, 0, "El código 104 contiene un valor no numérico: NaN"},
        {"infinity", "inf", 1, false, 0, "El código 104 contiene un valor no numérico: inf"},
        // Numbers bound to the text column, as SQLite writes them there.
        {"infinity as a number", std::numeric_limits<double>::infinity(), 1, false, 0,
         "El código 104 contiene un valor no numérico: Inf"},
        {"fifteen digits", "-999999999999999", 1, true, -999999999999999, ""},
        {"minus zero", "-0", 1, true, 0, ""},
        {"leading zeros", "007", 1, true, 7, ""},
        {"digits after a blank", " 42", 1, true, 42, ""},
        {"sixteen digits", "1000000000000000", 1, false, 0,
         "El código 104 contiene un monto de más de 15 dígitos: 1000000000000000"},
        {"sixteen digits as a number", 1234567890123456.0, 1, false, 0,
         "El código 104 contiene un monto de más de 15 dígitos: 1.23456789012346e+15"},
        {"an amount kept as text", "(2.500)", 2, true, -2500, ""},
        {"a word kept as text", "Banco", 2, false, 0, "El código 104 contiene un valor no numérico: Banco"},
        {"no kind: no value", "abc", 0, true, 0, ""},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The row left by the previous case has to go first, or the "no row" case would read it.
        // Deleting nothing is fine, so zero affected rows passes and only a negative result, a
        // failed statement, stops the test.
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo where Cod = '104'")), 0);
        if (c.tipo >= 0) {
            ASSERT_EQ(gConexionF22.execute(
                          QStringLiteral("insert into Tablacodigo (Cod, valor, tipo) values ('104', ?, ?)"),
                          {c.valor, c.tipo}),
                      1);
        }
        // Both outputs start with values no case expects, so the checks below prove that
        // montoCodigo writes them itself: the amount becomes 0 on failure, and the reason is
        // emptied on success.
        double monto = -1;
        QString motivo = QStringLiteral("x");
        EXPECT_EQ(store::montoCodigo(104, monto, &motivo), c.leido);
        EXPECT_EQ(monto, c.monto);
        // The comparison above cannot see this, because -0.0 == 0 is true; only the sign bit tells
        // a negative zero from a plain one.
        EXPECT_FALSE(monto == 0 && std::signbit(monto));  // no "-0" reaches a box
        EXPECT_EQ(motivo, QString::fromUtf8(c.motivo)) << motivo.toStdString();
    }
    EXPECT_TRUE(f.services.messages().empty());  // a damaged value is said by whoever computes with it
}

// The amount a code's shown text reads as is exactly what reading that text back gives, for every kind
// of stored value, from the database and from what the store holds, and it follows a new store.
TEST(StoredAmounts, TheShownAmountOfACodeIsItsTextReadBack) {
    F22Fixture f;
    namespace basic = platform::basic;
    // Works out the expected amount separately, by formatting the shown text with the amount
    // pattern and reading the result back. Blank text and text that cannot be read both give 0.
    auto referencia = [](const QString& texto) {
        if (texto.trimmed().isEmpty()) return 0.0;
        const std::optional<double> v =
            basic::readRegionalNumber(basic::Format(texto, basic::kAmountPattern));
        // Adding 0.0 turns -0.0 into 0.0 and leaves other values as they are. Without it, a text
        // that reads back as negative zero would fail the sign comparison further down.
        return v ? *v + 0.0 : 0.0;
    };
    const QVariant valores[] = {"1234567",
                                "-2500",
                                "0",
                                "-0",
                                "007",
                                " 42",
                                "",
                                "   ",
                                QVariant(),
                                "1234,5",
                                "-0,4",
                                "(2.500)",
                                "1.234.567",
                                "abc",
                                "1e309",
                                "1E+15",
                                "1,5E-05",
                                "NaN",
                                "inf",
                                "999999999999999",
                                "1000000000000000",
                                "99999999999999999999",
                                1234567890123456.0,
                                std::numeric_limits<double>::infinity(),
                                2.5};
    for (const bool enTransaccion : {false, true}) {
        // Kind -1 inserts nothing, so those passes check a code without a row whatever the value
        // is.
        for (const int tipo : {-1, 0, 1, 2, 3}) {
            for (const QVariant& valor : valores) {
                SCOPED_TRACE(valor.toString().toStdString() + " kind " + std::to_string(tipo) +
                             (enTransaccion ? " in a transaction" : ""));
                ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo where Cod = '104'")),
                          0);
                if (tipo >= 0) {
                    ASSERT_EQ(
                        gConexionF22.execute(
                            QStringLiteral("insert into Tablacodigo (Cod, valor, tipo) values ('104', ?, ?)"),
                            {valor, tipo}),
                        1);
                }
                // The optional opens a transaction only on the second pass, after the row has been
                // prepared by direct SQL. It ends with each iteration, so the next delete and
                // insert run outside it.
                std::optional<platform::db::Transaccion> t;
                if (enTransaccion) t.emplace(gConexionF22);
                // The expectation comes from the text TraerCodigo shows, not from the stored
                // value, because the kind changes that text: -77 is shown as "(77)" under kind 1
                // and as "-77" under kind 2.
                const double esperado = referencia(TraerCodigo(104));
                // The second call must give the same answer as the first, even if it is served
                // from what the store holds.
                for (int vez = 0; vez < 2; ++vez) {
                    bool ok = false;
                    const double monto = store::montoMostradoCodigo(104, &ok);
                    // Unlike montoCodigo, this read succeeds for unreadable values too: "abc"
                    // gives 0 with ok set to true. Since ok starts false, the call has to set it.
                    EXPECT_TRUE(ok);
                    EXPECT_TRUE(monto == esperado && std::signbit(monto) == std::signbit(esperado))
                        << monto << " against " << esperado;
                }
                // A store of the same text, then of the same text as another kind: what is held follows.
                for (int vez = 0; vez < 2; ++vez) {
                    // This must also succeed when the kind is -1 and the code has no row yet, and
                    // again when the same amount is stored a second time.
                    ASSERT_TRUE(GuardarCodigo(104, 1, -77));
                    EXPECT_EQ(store::montoMostradoCodigo(104), -77);
                    EXPECT_EQ(TraerCodigo(104), "(77)");
                }
                // Only the kind changes here, not the amount, so a shown text kept from the kind 1
                // store would still say "(77)" and fail the next check.
                ASSERT_TRUE(GuardarCodigo(104, 2, -77));
                EXPECT_EQ(TraerCodigo(104), "-77");
                // Text stored under kind 2 is shown as written, and its parentheses still read as
                // a minus sign: "(77)" gives -77.
                ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("104"), 2, QStringLiteral("(77)")));
                EXPECT_EQ(TraerCodigo(104), "(77)");
                EXPECT_EQ(store::montoMostradoCodigo(104), -77);
            }
        }
    }
    EXPECT_TRUE(f.services.messages().empty());
}

TEST(StoredAmounts, ADetailReadsAsItsAmountOrNamesItsRow) {
    F22Fixture f;
    struct Case {
        const char* nombre;
        QVariant valor;
        bool leido;
        double monto;
        const char* motivo;
    };
    // The part of the reason common to all failures; each case's motivo holds only the offending
    // text, which is appended to it.
    const char* const kFila = "La fila TASA60 del grupo 34 de la tabla DetalleCod contiene un valor no numérico: ";
    const Case casos[] = {
        {"an amount", "1.234.567", true, 1234567, ""},
        {"plain digits", "-1234567", true, -1234567, ""},
        {"minus zero", "-0", true, 0, ""},
        {"a decimal", "12,5", true, 13, ""},
        {"empty", "", true, 0, ""},
        {"Null", QVariant(), true, 0, ""},
        {"a word", "abc", false, 0, "abc"},
        {"beyond a double", "1e309", false, 0, "1e309"},
        {"not a number", "NaN", false, 0, "NaN"},
        {"minus infinity", "-inf", false, 0, "-inf"},
    };
    // Read twice, and inside a transaction, where the second read is answered by what the store holds.
    for (const bool enTransaccion : {false, true}) {
        for (const Case& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (enTransaccion ? " in a transaction" : ""));
            // An update, not an insert: the fixture must already hold this row, and the count of 1
            // proves that exactly one row was changed. It bypasses the store's own functions, so
            // it runs before the transaction is opened.
            ASSERT_EQ(gConexionF22.execute(
                          QStringLiteral(
                              "update DetalleCod set VALOR = ? where IDDetalle = 34 and NOMBRE = 'TASA60'"),
                          {c.valor}),
                      1);
            std::optional<platform::db::Transaccion> t;
            if (enTransaccion) t.emplace(gConexionF22);
            for (int vez = 0; vez < 2; ++vez) {
                // Reset for each read, so the second one cannot pass on an amount or a reason left
                // by the first.
                double monto = -1;
                QString motivo;
                EXPECT_EQ(store::montoDetalle(QStringLiteral("TASA60"), 34, monto, &motivo), c.leido);
                EXPECT_EQ(monto, c.monto);
                EXPECT_FALSE(monto == 0 && std::signbit(monto));
                EXPECT_EQ(motivo,
                          c.leido ? QString() : QString::fromUtf8(kFila) + QString::fromUtf8(c.motivo));
            }
            // A store is read back, from the store's hold too.
            ASSERT_TRUE(GuardarDetalle(QStringLiteral("tasa60"), 34, QStringLiteral("-77"), 1));
            double monto = -1;
            // The store used "tasa60" and the reads use "TASA60" and "Tasa60", so the name has to
            // match whatever its case, also when the answer comes from what is held. The reason
            // argument may be left out.
            EXPECT_TRUE(store::montoDetalle(QStringLiteral("TASA60"), 34, monto));
            EXPECT_EQ(monto, -77);
            EXPECT_EQ(TraerDetalle(QStringLiteral("Tasa60"), 34), "-77");
        }
    }
    // A pair outside the catalogue has no value: 0.
    double monto = -1;
    // The starting -1 shows that the 0 is really written, and the true result that a missing pair
    // is not a read failure. Storing to the same pair does fail, as the next test shows.
    EXPECT_TRUE(store::montoDetalle(QStringLiteral("RESCV4"), 2, monto));
    EXPECT_EQ(monto, 0);
}

TEST(StoredAmounts, ADetailWithoutItsRowIsNotStoredAndSaysSo) {
    F22Fixture f;
    // RESCV4 is seeded in groups 1 and 4 only.
    f.services.expectMessage(platform::vbOK,
                             "La fila RESCV4 del grupo 2 no existe en la tabla DetalleCod: su valor no se guardó.");
    // The expected message is registered before the call that raises it, together with the button
    // that answers it.
    EXPECT_FALSE(GuardarDetalle(QStringLiteral("RESCV4"), 2, QStringLiteral("500"), 1));
    // Asserted, not just expected, because at(0) on the next line needs a message to be there.
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
    // The refused store left nothing behind: the pair still reads "0", not "500".
    EXPECT_EQ(TraerDetalle(QStringLiteral("RESCV4"), 2), "0");
    // The pair of the catalogue is stored, whatever the case of its name.
    EXPECT_TRUE(GuardarDetalle(QStringLiteral("rescv4"), 4, QStringLiteral("500"), 1));
    EXPECT_EQ(TraerDetalle(QStringLiteral("RESCV4"), 4), "500");
}

TEST(StoredAmounts, AMissingTableIsNamedInSpanish) {
    F22Fixture f;
    ASSERT_GE(gConexionF22.execute(QStringLiteral("drop table DetalleCod")), 0);
    f.services.expectMessage(platform::vbOK, "La tabla DetalleCod no existe en la base de datos del F22.");
    // Starts true so that the false below must come from TraerDetalle. The text is "0" just as for
    // a missing row, which leaves ok as the way to tell a failed read from an absent value.
    bool ok = true;
    EXPECT_EQ(TraerDetalle(QStringLiteral("TASA60"), 34, &ok), "0");
    EXPECT_FALSE(ok);
    // A column alike.
    f.services.expectMessage(platform::vbOK, "La columna NoHay no existe en la base de datos del F22.");
    // A failed execute returns a negative number.
    EXPECT_LT(gConexionF22.execute(QStringLiteral("update Tablacodigo set NoHay = 1")), 0);
    // Here the test itself asks for the message, right after the failed statement and with no
    // other statement on the connection in between. TraerDetalle above raised its own.
    store::reportConnectionFailure(gConexionF22);
    // One message for the table and one for the column: neither failure is announced twice.
    EXPECT_EQ(f.services.messages().size(), 2u);
}
