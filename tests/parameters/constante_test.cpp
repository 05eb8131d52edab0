// Parameter types and global constants.
#include "parameters/Constante.h"

#include "admin/AdminFixture.h"
#include "parameters/TipoParametro.h"

namespace admintest {
namespace {

// Adds nothing to AdminFixture, which supplies exec, rows and the scripted svc used below; the
// separate name only groups these tests.
class TipoParametroTest : public AdminFixture {};

// The expected ids run 4, 6, 3, 1, 2, 5, so the order can come only from the names, not from the
// ids or the order of insertion.
TEST_F(TipoParametroTest, ListIsInNameOrderAndFillsOnce) {
    ListTipoParametro l;
    l.TiposParam();
    QStringList names;
    for (const TipoParametro& t : l) names << QStringLiteral("%1 %2").arg(t.TPA_DESCRIPCION).arg(t.ID_TPA);
    EXPECT_EQ(names, (QStringList{"FACTOR 4", "FACTORFUT 6", "IPC 3", "UF 1", "UTM 2", "VARIPC 5"}));
    EXPECT_EQ(l.Item("3")->TPA_DESCRIPCION, "IPC");
    // A second fill meets a key already present: the duplicate-key message, nothing added.
    svc.expectMessage(platform::vbOK, "clave");
    // The list is not cleared before a fill, so a caller that wants fresh data needs a new list
    // object, as the empty one below.
    l.TiposParam();
    EXPECT_EQ(l.Count(), 6);
    exec("DELETE FROM ADM_TIPO_PARAMETRO");
    ListTipoParametro empty;
    empty.TiposParam();
    EXPECT_EQ(empty.Count(), 0);
}

// The id alone picks the row: an existing one is renamed, a missing one is inserted. The name is
// stored in upper case with its spaces kept, so " utm " becomes " UTM ". A blank name or id 0
// returns false and writes nothing.
TEST_F(TipoParametroTest, ActualizarNamesTheTypeOfThatId) {
    // Takes the FACTOR row away so that the case with id 4 has to insert, while ids 2 and 5 go
    // through the update.
    exec("DELETE FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 4");
    struct Case {
        QString name;
        int id;
        bool result;
        const char* expectedRow;  // "id|name" of that id afterwards, nullptr: none
    } cases[] = {
        {" utm ", 2, true, "2| UTM "}, {"factor", 4, true, "4|FACTOR"},  // the missing row is made under its
                                                                         // own id
        {"nuevo", 9, true, "9|NUEVO"}, {"", 3, false, "3|IPC"},         {"   ", 3, false, "3|IPC"},
        {"X", 0, false, nullptr},      {"año", 5, true, "5|AÑO"},
    };
    // The cases share one database and run in order; each reads back only the row of its own id,
    // so earlier writes do not disturb it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TipoParametro t;
        EXPECT_EQ(t.Actualizar(c.name, c.id), c.result);
        EXPECT_EQ(t.ID_TPA, 0);  // the object is not bound
        const QStringList got =
            rows("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?", {c.id});
        EXPECT_EQ(got, c.expectedRow ? QStringList{QString::fromUtf8(c.expectedRow)} : QStringList());
    }
    // Traer needs an id first: a new object has 0 and loads nothing. Id 4 then loads the row that
    // the second case above inserted.
    TipoParametro t;
    EXPECT_FALSE(t.Traer());
    t.ID_TPA = 4;
    ASSERT_TRUE(t.Traer());
    EXPECT_EQ(t.TPA_DESCRIPCION, "FACTOR");
    // The refused names and ids above are reported by the return value only, with no message to
    // the user.
    EXPECT_TRUE(svc.messages().empty());
}

class ConstanteTest : public AdminFixture {};

// The comma is the decimal sign and points are grouping. INTEGER rounds down rather than towards
// zero: 2,7 gives 2 and -0,5 gives -1. The type word must match in case: "Integer" counts as
// unknown and yields an empty string, still with ok true. Text that is no number yields an invalid
// variant and ok false.
TEST_F(ConstanteTest, ComoTipoReadsByTheTypeWord) {
    struct Case {
        QString tipo, valor;
        QVariant expected;
        bool ok;
    } cases[] = {
        {"INTEGER", "2,7", 2.0, true},
        {"INTEGER", "-0,5", -1.0, true},
        {"INTEGER", "20.086.180", 20086180.0, true},
        {"DOUBLE", "451,824", 451.824, true},
        {"STRING", "abc", "abc", true},
        {"DATE", "31-12-2021", QDateTime(QDate(2021, 12, 31), QTime(0, 0)), true},
        {"Integer", "5", QString(), true},
        {"", "5", QString(), true},
        {"INTEGER", "x", QVariant(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.tipo + " " + c.valor).toStdString());
        Constante k;
        k.Const_Tipo = c.tipo;
        k.Const_Valor = c.valor;
        // Starts as true, so the "x" case passes only if ComoTipo itself writes false.
        bool ok = true;
        const QVariant v = k.ComoTipo(&ok);
        EXPECT_EQ(ok, c.ok);
        // The type of the expected value chooses the comparison: doubles need a tolerance, and
        // dates are compared by day only.
        if (c.expected.typeId() == QMetaType::Double) {
            EXPECT_EQ(v.typeId(), QMetaType::Double);  // a double, not an integer
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble());
        } else if (c.expected.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(v.toDateTime().date(), c.expected.toDateTime().date());
        } else {
            // Tells QString() from QVariant(): the first is a valid variant holding empty text,
            // the second holds nothing.
            EXPECT_EQ(v, c.expected);
        }
    }
}

// Item accepts a number or a name, and the name is found in lower case too. On an empty list it
// returns a null pointer, so callers must check before using the result.
TEST_F(ConstanteTest, ListIsInIdOrderWithMesActualThird) {
    ListConstante l;
    l.Constantes();
    ASSERT_EQ(l.Count(), 8);
    EXPECT_EQ(l.Item(3)->CONST_NOMBRE, "MES_ACTUAL");
    EXPECT_EQ(l.Item(5)->CONST_NOMBRE, "REBAVALIN4");
    EXPECT_EQ(l.Item("uta")->ID_CONST, 4);
    // Filling the same list again: the duplicate-key message, the first pass's items stay.
    svc.expectMessage(platform::vbOK, "clave");
    l.Constantes();
    EXPECT_EQ(l.Count(), 8);
    exec("DELETE FROM ADM_CONSTANTE");
    ListConstante empty;
    empty.Constantes();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Item(3), nullptr);
}

// The row is found by name. An existing row takes the new value but ignores the type passed in:
// "DOUBLE" leaves MES_ACTUAL as INTEGER. An unknown name is inserted with the type given and the
// id after the eight present, 9.
TEST_F(ConstanteTest, ActualizarWritesByNameAndKeepsTheTypeWord) {
    struct Case {
        QString name, value, type;
        const char* expectedRow;
    } cases[] = {
        {"MES_ACTUAL", "7", "DOUBLE", "3|MES_ACTUAL|7|INTEGER"},
        {"mes_actual", "8", "INTEGER", "3|MES_ACTUAL|8|INTEGER"},  // the database compares names without case
        {"NUEVA", "o'brien", "STRING", "9|NUEVA|o'brien|STRING"},  // stored as typed
    };
    for (const auto& c : cases) {
        Constante k;
        EXPECT_TRUE(k.Actualizar(c.name, c.value, c.type));
        EXPECT_EQ(rows("SELECT * FROM ADM_CONSTANTE WHERE CONST_NOMBRE = ?", {c.name}),
                  QStringList{QString::fromUtf8(c.expectedRow)});
    }
    EXPECT_TRUE(svc.messages().empty());
}

// The value is read in the comma notation and written with a point: "1.234,5" loses its grouping
// point and becomes 1234.5. For the same reason "4.2" is stored as 42, not as a decimal.
TEST_F(ConstanteTest, GuardarStoresTheNumberWithADecimalPoint) {
    struct Case {
        QString valor;
        const char* stored;
    } cases[] = {{"0,6", "0.6"}, {"1.234,5", "1234.5"}, {"4.2", "42"}, {"5", "5"}};
    for (const auto& c : cases) {
        // A new object is loaded for each case, so no case starts from the text that the previous
        // Guardar left in Const_Valor.
        Constante k;
        k.ID_CONST = 6;
        ASSERT_TRUE(k.Traer());
        k.Const_Valor = c.valor;
        EXPECT_TRUE(k.Guardar());
        EXPECT_EQ(k.Const_Valor, QString::fromUtf8(c.stored));  // reloaded
        EXPECT_EQ(scalar("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 6").toString(),
                  QString::fromUtf8(c.stored));
    }
    const QStringList before = rows("SELECT * FROM ADM_CONSTANTE");
    // Without an id there is no row to update: Guardar still returns true, and the table stays as
    // it was.
    Constante none;
    none.Const_Valor = "9";
    EXPECT_TRUE(none.Guardar());
    EXPECT_EQ(rows("SELECT * FROM ADM_CONSTANTE"), before);
    // Text that is no number gives a message and false, and the stored value survives.
    Constante bad;
    bad.ID_CONST = 6;
    bad.Const_Valor = "abc";
    svc.expectMessage(platform::vbOK);
    EXPECT_FALSE(bad.Guardar());
    EXPECT_EQ(rows("SELECT * FROM ADM_CONSTANTE"), before);
    Constante k;
    EXPECT_FALSE(k.Traer());
    // A failed Traer leaves the fields as they were, so its result must be checked before the
    // object is used.
    k.ID_CONST = -1;
    k.CONST_NOMBRE = "kept";
    EXPECT_FALSE(k.Traer());
    EXPECT_EQ(k.CONST_NOMBRE, "kept");
}

}  // namespace
}  // namespace admintest
