// The detail values: catalogue seeding, normalisation, names without regard to case, failures.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

using testsupport::F22Fixture;

namespace {

int filasDetalle(const QString& sql, const QVariantList& p = {}) {
    int n = 0;
    for (platform::db::Recordset rs = gConexionF22.query(sql, p); !rs.eof(); rs.moveNext()) ++n;
    return n;
}

}  // namespace

TEST(DetailValues, CatalogueIsSeededWithZeroOnce) {
    F22Fixture f;
    int n = 0;
    const store::DetalleCatalogo* cat = store::catalogoDetalles(&n);
    ASSERT_EQ(n, 652);
    QSet<int> grupos;
    for (int i = 0; i < n; ++i) {
        grupos.insert(cat[i].grupo);
        ASSERT_EQ(TraerDetalle(QString::fromUtf16(cat[i].nombre), cat[i].grupo), "0") << i;
    }
    EXPECT_EQ(grupos.size(), 46);
    // The reinvested-income rebate of code 2223 finds its switch and withdrawals in the code's group.
    for (const char* nombre : {"UTILIZAFRANQUICIA", "TOTRETDIVACT"})
        EXPECT_EQ(filasDetalle("select * from DetalleCod where IDDetalle = 45 and NOMBRE = ? and VALOR = '0'",
                               {QString::fromUtf8(nombre)}),
                  1)
            << nombre;
    EXPECT_FALSE(grupos.contains(14));
    EXPECT_EQ(filasDetalle("select * from DetalleCod where VALOR = '0' and TIPO = 1"), 652);
    // Names with Ñ and the numbered runs of group 8.
    for (const char* nombre : {"AÑOR14TER", "añor14ter", "RemAnoAnt10", "RemAnoAnt16", "CIDPCCredUtl16"})
        EXPECT_EQ(filasDetalle("select * from DetalleCod where NOMBRE = ?", {QString::fromUtf8(nombre)}), 1)
            << nombre;
    EXPECT_EQ(filasDetalle("select * from DetalleCod where NOMBRE = 'RemAnoAnt9'"), 0);

    ASSERT_TRUE(GuardarDetalle("TotalAPV", 4, QStringLiteral("77"), 1));
    ASSERT_TRUE(SembrarDetalleCod());
    EXPECT_EQ(filasDetalle("select * from DetalleCod"), 652);
    EXPECT_EQ(TraerDetalle("TotalAPV", 4), "77");
    // A pair removed by hand comes back at the next seeding.
    ASSERT_EQ(gConexionF22.execute("delete from DetalleCod where IDDetalle = 44"), 1);
    ASSERT_TRUE(SembrarDetalleCod());
    EXPECT_EQ(filasDetalle("select * from DetalleCod"), 652);
    EXPECT_TRUE(AgregarDetalleCod(44, "REC24_MANTIENESALDO"));
    EXPECT_EQ(filasDetalle("select * from DetalleCod"), 652);
}

TEST(DetailValues, ValuesAreNormalised) {
    F22Fixture f;
    struct Case {
        const char* guardado;
        const char* leido;
    };
    const Case cases[] = {
        {"1.234.567", "1234567"},
        {"(1.234)", "-1234"},
        {"12,5", "12,5"},
        {"SI", "SI"},
        {"0012", "12"},
        {"", "0"},
        {"-2500", "-2500"},
        {"1500.4", "15004"},
        {"O'Higgins", "O'Higgins"},
        {"  42 ", "42"},
    };
    for (const Case& c : cases) {
        // Written directly, then read: the read normalises.
        ASSERT_EQ(gConexionF22.execute(
                      "update DetalleCod set VALOR = ? where IDDetalle = 3 and NOMBRE = 'DETLINEA6'",
                      {QString::fromUtf8(c.guardado)}),
                  1);
        EXPECT_EQ(TraerDetalle("DETLINEA6", 3), QString::fromUtf8(c.leido)) << c.guardado;
        // Stored through GuardarDetalle: normalised before it is written.
        QString v = QString::fromUtf8(c.guardado);
        ASSERT_TRUE(GuardarDetalle("DETLINEA6", 3, v, 1));
        EXPECT_EQ(TraerDetalle("DETLINEA6", 3), QString::fromUtf8(c.leido)) << c.guardado;
    }
    QString v = "1.500";
    ASSERT_TRUE(GuardarDetalle("DETLINEA6", 3, v, 0));
    EXPECT_EQ(v, "1500");
    EXPECT_EQ(
        filasDetalle("select * from DetalleCod where NOMBRE = 'DETLINEA6' and VALOR = '1500' and TIPO = 0"),
        1);
}

// What a detail value's text becomes by the long way: a text with a comma or one that is no number
// stays as it is; any other is formatted as an amount and read back, whole.
static QString textoReleido(const QString& valor) {
    namespace basic = platform::basic;
    if (valor.contains(QLatin1Char(','))) return valor;
    if (!basic::readRegionalNumber(valor)) return valor;
    const auto leido = basic::readRegionalNumber(basic::Format(valor, basic::kAmountPattern));
    const double monto = leido ? *leido + 0.0 : 0.0;
    if (monto == 0) return QStringLiteral("0");
    return QString::number(monto, 'f', 0);
}

// The normalisation gives exactly what formatting the value as an amount and reading it back gives, for
// plain, written-out and damaged values alike, under either kind of separators.
TEST(DetailValues, NormalisationIsTheAmountTextReadBack) {
    namespace basic = platform::basic;
    const char* const valores[] = {"",
                                   "  ",
                                   "0",
                                   "-0",
                                   "+0",
                                   "00",
                                   "0012",
                                   "-0012",
                                   "7",
                                   "-7",
                                   "1234567",
                                   "-2500",
                                   "+5",
                                   "1.234.567",
                                   "(1.234)",
                                   "(0)",
                                   "12,5",
                                   "1500.4",
                                   "1.500",
                                   "  42 ",
                                   "SI",
                                   "O'Higgins",
                                   "1E+15",
                                   "1e15",
                                   "1,5E-05",
                                   "1e309",
                                   "-1e309",
                                   "2e3x",
                                   "abc",
                                   "-",
                                   "1..2",
                                   "\t3\t",
                                   "999999999999999",
                                   "-999999999999999",
                                   "1000000000000000",
                                   "99999999999999999999",
                                   "0,5",
                                   "(2.500,5)",
                                   "1 234"};
    // Separators the reading cannot take back as groups (the same as the decimal one) take the slow way.
    basic::RegionalSettings raro = basic::regionalSettingsFor(QStringLiteral("es_CL"));
    raro.groupSep = raro.decimalSep;
    for (const char* locale : {"es_CL", "en_US", "raro"}) {
        basic::setRegionalSettings(
            locale == std::string("raro") ? raro : basic::regionalSettingsFor(QString::fromLatin1(locale)));
        for (const char* v : valores) {
            const QString valor = QString::fromUtf8(v);
            EXPECT_EQ(store::normalizarValorDetalle(valor), textoReleido(valor))
                << locale << " '" << v << "'";
        }
    }
    basic::resetRegionalSettings();
}

// The short way of the normalisation and of a text's amount (the shapes Str and the amount text write,
// found without the regional reading) gives what formatting the value as an amount and reading it back
// gives, for every shape it takes, under separators of every kind; and it takes the shapes the
// computations store most.
TEST(DetailValues, TheCommonShapesAreNormalisedAndReadAsTheAmountTextReadBack) {
    namespace basic = platform::basic;
    // Shapes built from pieces: blanks before and after, a sign, digit runs of 1 to 17 digits with leading
    // zeros, and between the runs every separator the regional settings below may use, or a stray one.
    const QString antes[] = {"", " ", "  ", "\t", " \t"};
    const QString signos[] = {"", "-", "+", "(", "- "};
    const QString despues[] = {"", " ", "\t ", ")", "x", ",", "E3"};
    const QString cifras[] = {"0",
                              "00",
                              "7",
                              "0012",
                              "123",
                              "1200",
                              "999999999999999",
                              "1000000000000000",
                              "00000000000000000000012",
                              "12345678901234567"};
    const QString uniones[] = {"",   ".",  ",", "'", " ", QString(QChar(0x00A0)), QString(QChar(0x202F)),
                               "..", ".,", "_"};
    QStringList valores;
    for (const QString& a : antes)
        for (const QString& s : signos)
            for (const QString& c : cifras)
                for (const QString& u : uniones)
                    for (const QString& d : despues) {
                        valores << a + s + c + u + (u.isEmpty() ? QString() : QStringLiteral("000")) + d;
                        if (!u.isEmpty())
                            valores << a + s + c + u + QStringLiteral("5") + u + QStringLiteral("678") + d;
                    }
    valores << ""
            << " "
            << "-"
            << "1."
            << ".5"
            << "1.5"
            << "1.00.0"
            << "1.2.3"
            << "SI"
            << "12-3"
            << "- 5"
            << "1,000"
            << "1.000"
            << " 1200"
            << "-1200"
            << "1E+15";
    std::vector<std::pair<std::string, basic::RegionalSettings>> regionales;
    for (const char* nombre : {"es_CL", "en_US", "de_DE", "de_CH", "fr_FR", "pt_BR", "hi_IN", "C"})
        regionales.emplace_back(nombre, basic::regionalSettingsFor(QString::fromLatin1(nombre)));
    basic::RegionalSettings raro = basic::regionalSettingsFor(QStringLiteral("es_CL"));
    raro.groupSep = raro.decimalSep;
    regionales.emplace_back("group as decimal", raro);
    raro = basic::regionalSettingsFor(QStringLiteral("es_CL"));
    raro.groupSep.clear();
    regionales.emplace_back("no group", raro);
    raro.groupSep = QStringLiteral(" ");
    regionales.emplace_back("blank group", raro);
    raro.groupSep = QStringLiteral("-");
    raro.decimalSep = QStringLiteral(" ");
    regionales.emplace_back("dash group, blank decimal", raro);
    raro.groupSep = QStringLiteral("'");
    raro.decimalSep = QStringLiteral("..");
    regionales.emplace_back("long decimal", raro);
    int tomados = 0;
    for (const auto& [nombre, rs] : regionales) {
        basic::setRegionalSettings(rs);
        for (const QString& valor : std::as_const(valores)) {
            const QString esperado = textoReleido(valor);
            char16_t texto[store::kLargoNormalComun];
            const qsizetype n = store::normalizarComun(valor, texto);
            if (n == store::kNormalEsElTexto) {
                EXPECT_EQ(valor, esperado) << nombre << " '" << valor.toStdString() << "'";
                ++tomados;
            } else if (n >= 0) {
                EXPECT_EQ(QStringView(texto, n).toString(), esperado)
                    << nombre << " '" << valor.toStdString() << "'";
                ++tomados;
            }
            EXPECT_EQ(store::normalizarValorDetalle(valor), esperado)
                << nombre << " '" << valor.toStdString() << "'";
            // The amount of a text, found the short way for the same shapes: what its amount text reads
            // back as.
            const auto leido = basic::readRegionalNumber(valor);
            const double monto = leido ? basic::amountReadBack(*leido) : 0.0;
            const double hallado = store::montoTexto(valor);
            EXPECT_EQ(hallado, monto) << nombre << " '" << valor.toStdString() << "'";
            if (hallado == 0) {
                EXPECT_FALSE(std::signbit(hallado)) << nombre << " '" << valor.toStdString() << "'";
            }
            if (const auto entero = store::enteroComun(valor)) {
                EXPECT_EQ(double(*entero), monto) << nombre << " '" << valor.toStdString() << "'";
                EXPECT_EQ(leido.value_or(-1) + 0.0, monto) << nombre << " '" << valor.toStdString() << "'";
            }
        }
    }
    EXPECT_GT(tomados, 10000);
    // The texts of Str and of the amount text of the settings in force take the short way.
    const struct {
        const char* regional;
        const char* valor;
        const char* normal;
    } comunes[] = {
        {"es_CL", " 1200", "1200"}, {"es_CL", "1.000", "1000"},  {"es_CL", "-1.234.567", "-1234567"},
        {"es_CL", "0", "0"},        {"es_CL", " 0", "0"},        {"es_CL", "-0", "0"},
        {"en_US", " 1200", "1200"}, {"en_US", "1,000", "1,000"}, {"de_CH", "1’000", "1000"}};
    for (const auto& c : comunes) {
        basic::setRegionalSettings(basic::regionalSettingsFor(QString::fromLatin1(c.regional)));
        const QString valor = QString::fromUtf8(c.valor);
        char16_t texto[store::kLargoNormalComun];
        const qsizetype n = store::normalizarComun(valor, texto);
        ASSERT_NE(n, -1) << c.regional << " '" << c.valor << "'";
        EXPECT_EQ(n == store::kNormalEsElTexto ? valor : QStringView(texto, n).toString(),
                  QString::fromUtf8(c.normal))
            << c.regional << " '" << c.valor << "'";
    }
    basic::resetRegionalSettings();
}

// A store of a text whose normal form the pair holds already (as this connection wrote it, with the very
// kind and name) writes nothing and gives the caller the normal text; any other kind, name or value is
// written.
TEST(DetailValues, AStoreOfATextWhoseNormalFormIsHeldWritesNothing) {
    F22Fixture f;
    platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
    const QString literal = QStringLiteral("DETLINEA6");
    const QString construido = QString::fromLatin1("DETLINEA6");
    struct Caso {
        const char* tenido;
        const char* guardado;
        const char* normal;
    };
    const Caso casos[] = {{"1200", " 1200", "1200"}, {"1000", "1.000", "1000"},
                          {"-5", "-5", "-5"},        {"0", " 0", "0"},
                          {"0", "-0", "0"},          {"1234567", "1.234.567 ", "1234567"},
                          {"12,5", "12,5", "12,5"}};
    int escrituras = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
        if (r.writes.contains(QLatin1String("detallecod"))) ++escrituras;
    });
    for (const QString& nombre : {literal, construido}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.guardado);
            platform::db::Transaccion t(gConexionF22);
            ASSERT_TRUE(GuardarDetalle(nombre, 3, QString::fromUtf8(c.tenido), 1));
            escrituras = 0;
            QString v = QString::fromUtf8(c.guardado);
            EXPECT_TRUE(GuardarDetalle(nombre, 3, v, 1));
            EXPECT_EQ(v, QString::fromUtf8(c.normal));
            EXPECT_TRUE(GuardarDetalle(nombre, 3, QString::fromUtf8(c.guardado), 1));
            EXPECT_EQ(escrituras, 0);
            // Another kind, another spelling of the name, another value: written.
            v = QString::fromUtf8(c.guardado);
            EXPECT_TRUE(GuardarDetalle(nombre, 3, v, 0));
            EXPECT_EQ(escrituras, 1);
            EXPECT_EQ(
                filasDetalle("select * from DetalleCod where NOMBRE = 'DETLINEA6' and VALOR = ? and TIPO = 0",
                             {QString::fromUtf8(c.normal)}),
                1);
            v = QString::fromUtf8(c.guardado);
            EXPECT_TRUE(GuardarDetalle(QString::fromLatin1("detlinea6"), 3, v, 0));
            EXPECT_EQ(escrituras, 2);
            v = QStringLiteral(" 77");
            EXPECT_TRUE(GuardarDetalle(nombre, 3, v, 0));
            EXPECT_EQ(v, "77");
            EXPECT_EQ(escrituras, 3);
            EXPECT_EQ(TraerDetalle(nombre, 3), "77");
            t.commit();
        }
    }
    // Written by another statement: the held text no longer stands, and the store writes.
    {
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(GuardarDetalle(literal, 3, QStringLiteral("1200"), 1));
        ASSERT_EQ(gConexionF22.execute(
                      "update DetalleCod set VALOR = '9' where IDDetalle = 3 and NOMBRE = 'DETLINEA6'"),
                  1);
        escrituras = 0;
        QString v = QStringLiteral(" 1200");
        EXPECT_TRUE(GuardarDetalle(literal, 3, v, 1));
        EXPECT_EQ(escrituras, 1);
        EXPECT_EQ(TraerDetalle(literal, 3), "1200");
        t.commit();
    }
    gConexionF22.setStatementObserver({});
    platform::basic::resetRegionalSettings();
}

TEST(DetailValues, PairsAreAddressedByGroupAndNameWithoutCase) {
    F22Fixture f;
    ASSERT_TRUE(GuardarDetalle("RESCV4", 1, QStringLiteral("10"), 1));
    ASSERT_TRUE(GuardarDetalle("RESCV4", 4, QStringLiteral("40"), 1));
    // Not of group 2: nothing stored, and the store says so.
    f.services.expectMessage(platform::vbOK, "La fila RESCV4 del grupo 2 no existe en la tabla DetalleCod");
    ASSERT_FALSE(GuardarDetalle("RESCV4", 2, QStringLiteral("20"), 1));
    EXPECT_EQ(TraerDetalle("rescv4", 1), "10");
    EXPECT_EQ(TraerDetalle("RESCV4", 4), "40");
    EXPECT_EQ(TraerDetalle("RESCV4", 2), "0");
    ASSERT_TRUE(GuardarDetalle("TOTAL_CREDSD", 1, QStringLiteral("5"), 1));
    EXPECT_EQ(TraerDetalle("TOTAL_CredSD", 1), "5");
    EXPECT_EQ(TraerDetalle("TOTAL_CredSD", 0), "0");
    EXPECT_EQ(TraerIdDetalleCodigo("2223"), 45);
    EXPECT_EQ(TraerIdDetalleCodigo("2224"), 0);
    EXPECT_EQ(TraerIdDetalleCodigo("110"), 3);
    EXPECT_EQ(f.services.messages().size(), 1u);  // the pair outside the catalogue
}

TEST(DetailValues, LiteralAndBuiltNamesOfAnyCaseAddressTheSamePair) {
    // The held pairs are found by a name's literal as well as by a text built at run time, in any case:
    // every store is read back by every spelling, inside a transaction (where they are held) and after.
    F22Fixture f;
    const auto construido = [](const char* n) { return QString::fromLatin1(n); };
    const QString escrituras[] = {QStringLiteral("RESCV4"), construido("rescv4"), QStringLiteral("ResCv4"),
                                  construido("RESCV4")};
    const QString lecturas[] = {QStringLiteral("RESCV4"), QStringLiteral("rescv4"), construido("RESCV4"),
                                construido("rEsCv4"), QStringLiteral("RESCv4")};
    int valor = 100;
    for (const bool enTransaccion : {true, false}) {
        std::optional<platform::db::Transaccion> t;
        if (enTransaccion) t.emplace(gConexionF22);
        for (const QString& e : escrituras) {
            SCOPED_TRACE(e.toStdString());
            ++valor;
            ASSERT_TRUE(GuardarDetalle(e, 1, QString::number(valor), 1));
            ASSERT_TRUE(GuardarDetalle(e, 4, QString::number(-valor), 1));
            for (const QString& l : lecturas) {
                EXPECT_EQ(TraerDetalle(l, 1), QString::number(valor)) << l.toStdString();
                EXPECT_EQ(TraerDetalle(l, 4.0), QString::number(-valor)) << l.toStdString();
                double monto = 0;
                EXPECT_TRUE(store::montoDetalle(l, 1, monto));
                EXPECT_EQ(monto, valor);
            }
        }
        if (t) t->commit();
    }
}

TEST(DetailValues, APairFoundByItsLiteralFollowsTheHeldPairsAsTheyGrowAndGo) {
    // A pair read by a literal is found again by it without its name being compared: while every other
    // pair of the catalogue enters what is held (which moves the pairs held), while a name built at run
    // time stores it anew, and after a rollback drops what was held.
    F22Fixture f;
    const QString literal = QStringLiteral("RESCV4");
    {
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(GuardarDetalle(literal, 1, QStringLiteral("7"), 1));
        ASSERT_EQ(TraerDetalle(literal, 1), "7");
        int n = 0;
        const store::DetalleCatalogo* cat = store::catalogoDetalles(&n);
        for (int i = 0; i < n; ++i) {
            TraerDetalle(QString::fromUtf16(cat[i].nombre), cat[i].grupo);
            ASSERT_TRUE(GuardarDetalle(QString::fromUtf16(cat[i].nombre).toLower(), cat[i].grupo,
                                       QString::number(i + 1000), 1));
            double monto = 0;
            ASSERT_TRUE(store::montoDetalle(literal, 1, monto));
            ASSERT_EQ(monto, cat[i].grupo == 1 && QStringView(cat[i].nombre) == literal ? i + 1000 : 7) << i;
            if (QStringView(cat[i].nombre) == literal && cat[i].grupo == 1) {
                ASSERT_TRUE(GuardarDetalle(QString::fromLatin1("rescv4"), 1, QStringLiteral("7"), 1));
            }
        }
        EXPECT_EQ(TraerDetalle(literal, 1), "7");
        t.rollback();
    }
    EXPECT_EQ(TraerDetalle(literal, 1), "0");
    double monto = -1;
    EXPECT_TRUE(store::montoDetalle(literal, 1, monto));
    EXPECT_EQ(monto, 0);
}

TEST(DetailValues, ClosedConnectionAndFailures) {
    F22Fixture f;
    CerrarBaseF22();
    EXPECT_EQ(TraerDetalle("DETLINEA6", 3), "0");
    EXPECT_TRUE(gConexionF22.isOpen());
    CerrarBaseF22();
    ASSERT_TRUE(GuardarDetalle("DETLINEA6", 3, QStringLiteral("9"), 1));
    EXPECT_EQ(TraerDetalle("DETLINEA6", 3), "9");
    EXPECT_TRUE(f.services.messages().empty());

    ASSERT_GE(gConexionF22.execute("drop table DetalleCod"), 0);
    f.services.expectMessage(platform::vbOK, "DetalleCod");
    EXPECT_FALSE(GuardarDetalle("DETLINEA6", 3, QStringLiteral("9"), 1));
    bool ok = true;
    EXPECT_EQ(TraerDetalle("DETLINEA6", 3, &ok), "0");  // the same cause: not shown again
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.services.messages().size(), 1u);
}

TEST(DetailValues, AStoreOfTheHeldTextWritesItsNormalFormWhenTheRowsHoldAnother) {
    // The pair is held as its row holds it (a text the normalisation changes, with the very kind and name
    // of the store): storing that text again writes its normal form, by a literal name or a built one.
    F22Fixture f;
    const QString nombres[] = {QStringLiteral("DETLINEA6"), QString::fromLatin1("DETLINEA6")};
    for (const QString& nombre : nombres) {
        for (const char* guardado : {"1.234", "0012", "  42 ", "(5)"}) {
            SCOPED_TRACE(guardado);
            const QString texto = QString::fromUtf8(guardado);
            ASSERT_EQ(
                gConexionF22.execute(
                    "update DetalleCod set VALOR = ?, TIPO = 1 where IDDetalle = 3 and NOMBRE = 'DETLINEA6'",
                    {texto}),
                1);
            platform::db::Transaccion t(gConexionF22);
            double monto = 0;
            ASSERT_TRUE(store::montoDetalle(nombre, 3, monto));
            ASSERT_TRUE(GuardarDetalle(nombre, 3, texto, 1));
            const QString normal = store::normalizarValorDetalle(texto);
            EXPECT_EQ(
                filasDetalle("select * from DetalleCod where IDDetalle = 3 and NOMBRE = 'DETLINEA6' and "
                             "VALOR = ?",
                             {normal}),
                1)
                << normal.toStdString();
            // Stored again as it now stands: nothing is written.
            int escrituras = 0;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
                if (r.writes.contains(QLatin1String("detallecod"))) ++escrituras;
            });
            QString v = texto;
            EXPECT_TRUE(GuardarDetalle(nombre, 3, v, 1));
            EXPECT_EQ(v, normal);
            gConexionF22.setStatementObserver({});
            EXPECT_EQ(escrituras, 0);
            t.commit();
        }
    }
}

TEST(DetailValues, TheGroupOfACodeFollowsEveryChangeOfItsRow) {
    // The group of a code asked by its literal is read once while its table is unchanged, and read anew
    // after any change: a statement of this connection, another connection's commit, a rollback, with
    // the store's caches off.
    struct Case {
        const char* nombre;
        std::function<void()> cambiar;  // gives code 110 the group 9
    };
    const auto otra = [](const char* sql) {
        platform::db::Connection c;
        ASSERT_TRUE(c.open(gConexionF22.path()));
        ASSERT_EQ(c.execute(QString::fromUtf8(sql)), 1);
    };
    const Case cases[] = {
        {"this connection",
         [] {
             ASSERT_EQ(gConexionF22.execute("update Tablacodigo set IDDetalle = 9 where Cod = '110'"), 1);
         }},
        {"another connection", [&] { otra("update Tablacodigo set IDDetalle = 9 where Cod = '110'"); }},
        {"inside a transaction",
         [] {
             platform::db::Transaccion t(gConexionF22);
             ASSERT_EQ(gConexionF22.execute("update Tablacodigo set IDDetalle = 9 where Cod = '110'"), 1);
             EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 9);
             t.commit();
         }},
        {"caches off",
         [] {
             store::setCachesActivas(false);
             EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 3);
             ASSERT_EQ(gConexionF22.execute("update Tablacodigo set IDDetalle = 9 where Cod = '110'"), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f;
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 3);
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("2223")), 45);
        c.cambiar();
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 9);
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("2223")), 45);
        EXPECT_EQ(TraerIdDetalleCodigo(QString::fromLatin1("110")), 9);
        {
            // A change rolled back is forgotten with it.
            platform::db::Transaccion t(gConexionF22);
            ASSERT_EQ(gConexionF22.execute("update Tablacodigo set IDDetalle = 12 where Cod = '110'"), 1);
            EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 12);
            t.rollback();
        }
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 9);
        store::setCachesActivas(true);
    }
}

TEST(DetailValues, TheGroupOfACodeStandsAcrossTheStoresOwnWritesOfCodes) {
    // A pass writes codes between its reads of groups: a store of a code's value changes no group, so the
    // groups read stand (no statement), in a transaction and out of one; another connection's change of a
    // group is still read.
    F22Fixture f;
    for (const bool enTransaccion : {true, false}) {
        SCOPED_TRACE(enTransaccion);
        std::optional<platform::db::Transaccion> t;
        if (enTransaccion) t.emplace(gConexionF22);
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 3);
        int lecturas = 0;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            if (r.text.contains(QLatin1String("IDDetalle"), Qt::CaseInsensitive)) ++lecturas;
        });
        ASSERT_TRUE(GuardarCodigo(1030, 1, enTransaccion ? 123 : 456));
        ASSERT_TRUE(GuardarCodigo(9999, 1, 7));  // a new row
        EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 3);
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas, 0);
        if (t) t->commit();
    }
    {
        platform::db::Connection c;
        ASSERT_TRUE(c.open(gConexionF22.path()));
        ASSERT_EQ(c.execute(QStringLiteral("update Tablacodigo set IDDetalle = 9 where Cod = '110'")), 1);
    }
    ASSERT_TRUE(GuardarCodigo(1030, 1, 789));
    EXPECT_EQ(TraerIdDetalleCodigo(QStringLiteral("110")), 9);
}

TEST(DetailValues, NamesBeyondAsciiAreHeldAsTheDatabaseComparesThem) {
    // A name beyond ASCII addresses the pair the database's NOCASE finds for it: its capitals and small
    // letters alike (Ñ and ñ), a character whose folding is an ASCII letter (the long s is s), never a
    // letter without its accent. Each store is read back by every spelling, while the pairs are held
    // (inside a transaction) and after.
    F22Fixture f;
    const auto construido = [](const char16_t* n) { return QString::fromUtf16(n); };
    struct Case {
        QString nombre;  // as read
        double grupo;
        QString otro;  // another spelling of the same pair, stored and read
    };
    const Case cases[] = {
        {QStringLiteral("L491Año"), 12, construido(u"L491AÑO")},
        {QStringLiteral("DS344CAÑO"), 12, construido(u"ds344caño")},
        {QStringLiteral("RESCV4"), 4, construido(u"RE\u017FCV4")},
        {construido(u"RE\u017FCV4"), 4, QStringLiteral("rescv4")},
    };
    int valor = 10;
    for (const QString& n : {QStringLiteral("L491Año"), QStringLiteral("DS344CAÑO")})
        ASSERT_TRUE(GuardarDetalle(n, 12, QString::number(valor), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RESCV4"), 4, QString::number(valor), 1));
    for (const bool enTransaccion : {true, false}) {
        std::optional<platform::db::Transaccion> t;
        if (enTransaccion) t.emplace(gConexionF22);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.otro.toStdString());
            for (const QString* escrito : {&c.otro, &c.nombre}) {
                const QString leido = escrito == &c.otro ? c.nombre : c.otro;
                EXPECT_EQ(TraerDetalle(leido, c.grupo), QString::number(valor));
                ++valor;
                ASSERT_TRUE(GuardarDetalle(*escrito, c.grupo, QString::number(valor), 1));
                EXPECT_EQ(TraerDetalle(leido, c.grupo), QString::number(valor));
                double monto = 0;
                EXPECT_TRUE(store::montoDetalle(leido, c.grupo, monto));
                EXPECT_EQ(monto, valor);
            }
            // The pairs before the next case hold the value it reads first.
            ASSERT_TRUE(GuardarDetalle(QStringLiteral("L491Año"), 12, QString::number(valor), 1));
            ASSERT_TRUE(GuardarDetalle(QStringLiteral("DS344CAÑO"), 12, QString::number(valor), 1));
            ASSERT_TRUE(GuardarDetalle(QStringLiteral("RESCV4"), 4, QString::number(valor), 1));
        }
        if (t) t->commit();
    }
    // The same letter without its accent is another name, of no pair.
    EXPECT_EQ(TraerDetalle(QStringLiteral("L491Ano"), 12), "0");
    f.services.expectMessage(platform::vbOK, "La fila L491Ano del grupo 12 no existe en la tabla DetalleCod");
    EXPECT_FALSE(GuardarDetalle(QStringLiteral("L491Ano"), 12, QStringLiteral("1"), 1));
    EXPECT_EQ(TraerDetalle(QStringLiteral("L491Año"), 12), QString::number(valor));
}

TEST(DetailValues, APairFoundByABuiltNameFollowsItsRowAsTheHeldPairsGo) {
    // A pair asked for by names built at run time (a new text at each call, as computations make them
    // from C strings) is found again without its name being hashed, while nothing held has gone: after a
    // rollback, another connection's commit or the store's forgetting, it is read anew.
    F22Fixture f;
    const auto nombre = [] { return QString::fromLatin1("RESCV4"); };
    const auto monto = [&] {
        double m = -1;
        EXPECT_TRUE(store::montoDetalle(nombre(), 1, m));
        return m;
    };
    ASSERT_TRUE(GuardarDetalle(nombre(), 1, QStringLiteral("7"), 1));
    EXPECT_EQ(monto(), 7);
    {
        platform::db::Transaccion t(gConexionF22);
        ASSERT_TRUE(GuardarDetalle(nombre(), 1, QStringLiteral("8"), 1));
        EXPECT_EQ(monto(), 8);
        // Every other pair enters what is held meanwhile.
        int n = 0;
        const store::DetalleCatalogo* cat = store::catalogoDetalles(&n);
        for (int i = 0; i < n; ++i) TraerDetalle(QString::fromUtf16(cat[i].nombre), cat[i].grupo);
        EXPECT_EQ(monto(), 8);
        t.rollback();
    }
    EXPECT_EQ(monto(), 7);
    {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_EQ(otra.execute("update DetalleCod set VALOR = '9' where IDDetalle = 1 and NOMBRE = 'RESCV4'"),
                  1);
    }
    EXPECT_EQ(monto(), 9);
    EXPECT_EQ(TraerDetalle(nombre(), 1), "9");
    ASSERT_EQ(
        gConexionF22.execute("update DetalleCod set VALOR = '10' where IDDetalle = 1 and NOMBRE = 'RESCV4'"),
        1);
    EXPECT_EQ(monto(), 10);
}
