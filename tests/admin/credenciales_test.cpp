// How a password is kept and a login compared, apart from any store: the hash's form and iterations (the
// program's own count, which the tests lower for their speed), what a stored value must be to open
// anything, and the foldings a login is compared and kept unique by.
#include <gtest/gtest.h>

#include "admin/Credenciales.h"
#include "support/IteracionesPrueba.h"

namespace admintest {
namespace {

namespace cr = admin::credenciales;

// The program's count: every test program lowers it at its start; this test takes it back, once.
TEST(Credenciales, ANewHashTakesTheProgramsOwnIterationsAndASaltOfItsOwn) {
    struct Devolver {
        ~Devolver() { cr::pruebas::usarIteraciones(testsupport::kIteracionesDePrueba); }
    } devolver;
    cr::pruebas::usarIteraciones(0);
    const QString hash = cr::cifrar(QStringLiteral("Clave-Secreta-7319"));
    EXPECT_GE(cr::kIteraciones, 600000);
    EXPECT_EQ(cr::iteracionesDe(hash), cr::kIteraciones);
    const QStringList partes = hash.split(u'$');
    ASSERT_EQ(partes.size(), 4) << hash.toStdString();
    EXPECT_EQ(partes[0], "pbkdf2-sha256");
    EXPECT_EQ(partes[1], QString::number(cr::kIteraciones));
    EXPECT_EQ(QByteArray::fromBase64(partes[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(partes[3].toLatin1()).size(), 32);
    EXPECT_FALSE(hash.contains(QStringLiteral("Clave-Secreta-7319"), Qt::CaseInsensitive));
    // Checked at the iterations it was made with, as the stores compared the clear text: blanks around
    // it and letter case aside.
    EXPECT_TRUE(cr::verificar(QStringLiteral("  clave-secreta-7319 "), hash));
}

TEST(Credenciales, OnlyAHashOfTheSecretOpens) {
    const QString hash = cr::cifrar(QStringLiteral("Ñandú-2"));
    EXPECT_EQ(cr::iteracionesDe(hash), testsupport::kIteracionesDePrueba);
    EXPECT_NE(cr::cifrar(QStringLiteral("Ñandú-2")), hash) << "each hash its own salt";
    const QString otraSal = hash.section(u'$', 0, 1) + u'$' + cr::cifrar(QStringLiteral("x")).section(u'$', 2, 2) +
                            u'$' + hash.section(u'$', 3, 3);
    struct Caso {
        const char* que;
        QString secreto, guardado;
        bool abre;
    } casos[] = {
        {"the secret", QStringLiteral("Ñandú-2"), hash, true},
        {"in other letter case, with blanks", QStringLiteral(" ñANDÚ-2  "), hash, true},
        {"without its accent", QStringLiteral("Nandu-2"), hash, false},
        {"another", QStringLiteral("Ñandú-3"), hash, false},
        {"blank", QStringLiteral("   "), hash, false},
        {"the salt changed", QStringLiteral("Ñandú-2"), otraSal, false},
        {"a password kept in clear, typed as itself", QStringLiteral("clave22"), QStringLiteral("clave22"), false},
        {"nothing stored", QStringLiteral("clave22"), QString(), false},
        {"another scheme", QStringLiteral("Ñandú-2"), QString(hash).replace("sha256", "sha1"), false},
        {"iterations that would hold the login for minutes", QStringLiteral("Ñandú-2"),
         QString(hash).replace(QStringLiteral("$%1$").arg(testsupport::kIteracionesDePrueba), QStringLiteral("$900000000$")),
         false},
        {"a hash cut short", QStringLiteral("Ñandú-2"), hash.chopped(4), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(cr::verificar(c.secreto, c.guardado), c.abre);
    }
    EXPECT_EQ(cr::cifrar(QStringLiteral("  ")), QString());
    EXPECT_EQ(cr::cifrar(QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}).size(), 3);
}

// The login compares as typed (case and blanks aside, Unicode NFC); no two accounts may hold logins a
// reader, or a server's collation, takes for one; a login may hold nothing drawn as nothing.
TEST(Credenciales, LoginsCompareByTheProgramsFoldings) {
    struct Caso {
        const char* que;
        QString a, b;
        bool mismoLogin, unoSolo;
    } casos[] = {
        {"letter case and blanks", QStringLiteral("ana"), QStringLiteral(" ANA "), true, true},
        {"composed and decomposed accent", QStringLiteral("jos\u00E9"), QStringLiteral("jose\u0301"), true, true},
        {"accents differ", QStringLiteral("jose"), QStringLiteral("josé"), false, false},
        {"ñ is no n", QStringLiteral("nuñez"), QStringLiteral("nunez"), false, false},
        {"fullwidth", QStringLiteral("ana"), QStringLiteral("ＡＮＡ"), false, true},
        {"ligature", QStringLiteral("fidel"), QStringLiteral("ﬁdel"), false, true},
        {"zero-width space", QStringLiteral("ana"), QStringLiteral("a\u200Bna"), false, true},
        {"soft hyphen", QStringLiteral("ana"), QStringLiteral("an\u00ADa"), false, true},
        {"word joiner and byte-order mark", QStringLiteral("ana"), QStringLiteral("\uFEFFa\u2060na"), false, true},
        {"zero-width joiner", QStringLiteral("ana"), QStringLiteral("ana\u200D"), false, true},
        {"another login", QStringLiteral("ana"), QStringLiteral("anna"), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(cr::formaLogin(c.a) == cr::formaLogin(c.b), c.mismoLogin);
        EXPECT_EQ(cr::formaUnica(c.a) == cr::formaUnica(c.b), c.unoSolo);
    }
    for (const auto& [login, invisible] : std::initializer_list<std::pair<QString, const char*>>{
             {QStringLiteral("a\u200Bna"), "U+200B"},
             {QStringLiteral("an\u00ADa"), "U+00AD"},
             {QStringLiteral("ana\u200C"), "U+200C"},
             {QStringLiteral("\uFEFFana"), "U+FEFF"},
             {QStringLiteral("a\u2060na"), "U+2060"},
             {QStringLiteral("a\u0007na"), "U+0007"},
             {QStringLiteral("\u3164"), "U+3164"},
             {QStringLiteral("ＡＮＡ"), ""},
             {QStringLiteral("Núñez O'Higgins"), ""},
         }) {
        EXPECT_EQ(cr::caracterInvisible(login), QString::fromLatin1(invisible)) << login.toStdString();
    }
}

}  // namespace
}  // namespace admintest
