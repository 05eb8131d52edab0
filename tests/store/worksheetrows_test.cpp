// The shared writers of the installments, net-saving detail and sales tables.
#include "store/WorksheetRows.h"

#include <gtest/gtest.h>

#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

using testsupport::F22Fixture;

namespace {

// Runs a query on the shared F22 connection and returns one string per record, its fields joined
// by '|'. A null field is written as "Null", so a column never written can be told from an empty
// text. Rows come in the order of the query, so a check on several rows needs an "order by".
QStringList filasHoja(const QString& sql) {
    QStringList out;
    for (platform::db::Recordset rs = gConexionF22.query(sql); !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << (rs.field(i).isNull() ? "Null" : rs.field(i).toString());
        out << f.join('|');
    }
    return out;
}

}  // namespace

TEST(WorksheetRows, Eda07Installments) {
    F22Fixture f;
    EXPECT_TRUE(GuardarCuotaEda07("07", "P1", "001", "N", "001", 2021, 1, 2021, 4, 15000));
    EXPECT_TRUE(GuardarCuotaEda07("07", "P1", "001", "N", "001", 2021, 2, 2021, 6, 15000));
    EXPECT_EQ(filasHoja("select PAGADA, NUMCUOTA, MONTO from EDA07 order by NUMCUOTA"),
              QStringList({"S|1|15000", "S|2|15000"}));
    // Same key and installment number as the first call, with another amount: the row is rewritten
    // instead of a second one being added, and its PAGADA goes from S to N. Installment 2 stays as
    // it was.
    EXPECT_TRUE(GuardarCuotaEda07("07", "P1", "001", "N", "001", 2021, 1, 2021, 4, 16000));
    EXPECT_EQ(filasHoja("select PAGADA, NUMCUOTA, MONTO from EDA07 order by NUMCUOTA"),
              QStringList({"N|1|16000", "S|2|15000"}));
    EXPECT_TRUE(GuardarCuotaEda07("07", "P'2", "001", "N", "001", 2021, 1, 2021, 4, 1));  // a quote in a key
    EXPECT_EQ(filasHoja("select TIPOPROP from EDA07 where TIPOPROP = 'P''2'"), QStringList({"P'2"}));
}

TEST(WorksheetRows, Detalle57BisEntries) {
    F22Fixture f;
    // The value is passed as a variable because the writer may change the caller's text, as the
    // cases below check.
    QString v = "001";
    ASSERT_TRUE(GuardarDetalle57Bis("E1", "001", "DEP", "NumItem", v));
    // The first write of an entry creates its row; columns not yet given stay null.
    EXPECT_EQ(filasHoja("select ID_Entrada, TIPOITEM, NUMITEM, MES, DEPOSITO, GIRO from Detalle_57Bis"),
              QStringList({"E1|DEP|001|Null|Null|Null"}));
    struct Case {
        const char* campo;
        const char* valor;
        const char* escrito;  // the caller's variable afterwards
        const char* fila;
    };
    const Case cases[] = {
        {"Mes", "3", "3", "3|Null"},
        {"DEPOSITO", "1.500", "1500", "3|1500"},
        {"DEPOSITO", "", "0", "3|0"},
        {"Giro", "12,5", "12,5", "3|0"},
    };
    // The cases run in order on one row, so each expected row builds on the one before: MES stays
    // 3, and DEPOSITO goes from 1500 to 0 when the text is empty. In "1.500" the point separates
    // thousands.
    for (const Case& c : cases) {
        QString valor = c.valor;
        ASSERT_TRUE(GuardarDetalle57Bis("E1", "001", "DEP", c.campo, valor)) << c.campo;
        EXPECT_EQ(valor, QLatin1String(c.escrito));
        EXPECT_EQ(filasHoja("select MES, DEPOSITO from Detalle_57Bis").value(0), QLatin1String(c.fila))
            << c.campo;
    }
    // The decimal comma of "12,5" is read as a decimal point for the table, though the caller's
    // text was left unchanged.
    EXPECT_EQ(filasHoja("select GIRO from Detalle_57Bis"), QStringList({"12.5"}));
    v = "002";
    ASSERT_TRUE(GuardarDetalle57Bis("E1", "001", "DEP", "NumItem", v));  // exists: nothing written
    EXPECT_EQ(filasHoja("select NUMITEM from Detalle_57Bis"), QStringList({"001"}));

    // Refused: a column the table lacks (never pasted into a statement) and a value that is no number.
    f.services.expectMessage(platform::vbOK, "MES; drop");
    // A valid number, so that only the column name can cause the refusal.
    v = "1";
    EXPECT_FALSE(GuardarDetalle57Bis("E1", "001", "DEP", "MES; drop table EDA07", v));
    f.services.expectMessage(platform::vbOK, "abc");
    v = "abc";
    EXPECT_FALSE(GuardarDetalle57Bis("E1", "001", "DEP", "MES", v));

    // A new entry whose first value is an amount: the amount text is stored as its regional number.
    struct NewCase {
        const char* entrada;
        const char* valor;
        const char* fila;  // "" when refused
    } nuevos[] = {
        {"E2", "1.500", "1500"},
        {"E3", "(2.000,5)", "-2000.5"},
        {"E4", "abc", ""},
    };
    // Each entry is new, so the amount itself must create the row. "(2.000,5)" gives -2000.5:
    // brackets mean negative, the point groups thousands and the comma marks decimals.
    for (const NewCase& c : nuevos) {
        SCOPED_TRACE(c.valor);
        QString valor = c.valor;
        if (QString(c.fila).isEmpty()) {
            f.services.expectMessage(platform::vbOK, "DEPOSITO");
            EXPECT_FALSE(GuardarDetalle57Bis(c.entrada, "001", "DEP", "DEPOSITO", valor));
        } else {
            ASSERT_TRUE(GuardarDetalle57Bis(c.entrada, "001", "DEP", "DEPOSITO", valor));
        }
        // A refused entry must give "", meaning no row at all; a row with a null amount would give
        // "Null".
        EXPECT_EQ(
            filasHoja(
                QStringLiteral("select DEPOSITO from Detalle_57Bis where ID_Entrada = '%1'").arg(c.entrada))
                .join(';'),
            QString::fromLatin1(c.fila));
    }
    // The count of 2 covers E2 and E3, and leaves E1 alone for the deletions below.
    ASSERT_EQ(gConexionF22.execute("DELETE FROM Detalle_57Bis WHERE ID_Entrada <> 'E1'"), 2);

    // Deleting an entry that does not exist succeeds and removes nothing.
    EXPECT_TRUE(EliminarDetalle57Bis("E9", "001", "DEP"));
    EXPECT_EQ(filasHoja("select * from Detalle_57Bis").size(), 1);
    // The keys match whatever their case: "e1" and "dep" remove E1 and DEP.
    EXPECT_TRUE(EliminarDetalle57Bis("e1", "001", "dep"));
    EXPECT_TRUE(filasHoja("select * from Detalle_57Bis").isEmpty());
}

TEST(WorksheetRows, SalesOfALine) {
    F22Fixture f;
    // The first element names std::pair so that the type of the braced ones after it can be
    // deduced.
    for (const auto& [linea, tab] : {std::pair{11, 11}, {11, 11}, {11, 12}, {9, 0}, {9, 1}, {10, 0}})
        ASSERT_EQ(gConexionF22.execute("insert into ENAJENACIONES (LINEA, TAB) values (?, ?)", {linea, tab}),
                  1);
    ASSERT_TRUE(EliminarEnajenacionesLinea(11));
    EXPECT_EQ(gRegistrosAfectados, 2);
    EXPECT_EQ(filasHoja("select LINEA, TAB from ENAJENACIONES order by ID"),
              QStringList({"11|12", "9|0", "9|1", "10|0"}));
    ASSERT_TRUE(EliminarEnajenacionesLinea(9));
    EXPECT_EQ(filasHoja("select LINEA, TAB from ENAJENACIONES order by ID"), QStringList({"11|12", "10|0"}));
    // A line without rows is still a success, and the count is set to 0 rather than keeping an
    // earlier value.
    ASSERT_TRUE(EliminarEnajenacionesLinea(20));
    EXPECT_EQ(gRegistrosAfectados, 0);
}

TEST(WorksheetRows, ClosedConnectionIsReopened) {
    F22Fixture f;
    CerrarBaseF22();
    EXPECT_TRUE(GuardarCuotaEda07("07", "P1", "001", "N", "001", 2021, 1, 2021, 4, 1));
    // Closed again because the call before has reopened the connection; each writer must do so by
    // itself, without showing a message.
    CerrarBaseF22();
    EXPECT_TRUE(EliminarEnajenacionesLinea(9));
    EXPECT_TRUE(f.services.messages().empty());
}
