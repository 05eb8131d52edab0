// The check that stands in for the stamping library: its result codes, and that it never alters the file.
#include "platform/stamping/Stamping.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/basic/Ansi.h"
#include "support/TestEnv.h"

namespace {

// Builds one line of the file; largo leaves out the CR LF, so the default 90 gives 92 bytes.
QByteArray linea(char primero, int largo = 90) { return primero + QByteArray(largo - 1, '0') + "\r\n"; }

// Covers the default check's codes: 0 for a well-formed file, 1 for a wrong shape, 2 for a missing
// file and 5 for a read-only one.
TEST(StampingCheck, ResultCodesOfTheDefaultCheck) {
    testsupport::TestEnv env;
    struct Case {
        const char* nombre;
        // The test is for a null array: {} creates no file and expects 2, whereas QByteArray("")
        // writes a file of zero bytes and expects 1.
        QByteArray contenido;  // empty: no file
        bool soloLectura;
        qint16 codigo;
    } cases[] = {
        {"well formed", linea('0') + linea('1') + linea('1'), false, 0},
        {"header only", linea('0'), false, 0},
        {"missing", {}, false, 2},
        {"read-only", linea('0') + linea('1'), true, 5},
        {"header of 89", linea('0', 89) + linea('1'), false, 1},
        {"detail line of 91", linea('0') + linea('1', 91), false, 1},
        {"header not starting with 0", linea('1') + linea('1'), false, 1},
        {"detail line starting with 0", linea('0') + linea('0'), false, 1},
        {"LF only", QByteArray(90, '0') + "\n", false, 1},
        {"last line without CR LF", linea('0') + QByteArray("1") + QByteArray(89, ' '), false, 1},
        {"empty file", QByteArray(""), false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The call names the file Windows-style, with a trailing blank and a name outside ASCII ("€" is
        // the code page's byte 0x80).
        const QString nombre = QStringLiteral("Año€%1.txt").arg(++n);
        const QString ruta = env.tempPath(nombre);
        if (!c.contenido.isNull()) {
            ASSERT_TRUE(testsupport::writeFile(ruta, c.contenido));
            if (c.soloLectura) QFile::setPermissions(ruta, QFile::ReadOwner);
        }
        // Works on a copy, because replace changes the string in place and ruta is needed again to
        // read the file back.
        const QString rutaWindows = QString(ruta).replace(u'/', u'\\') + u' ';
        const platform::stamping::Resultado r =
            platform::stamping::nuc_sii(platform::basic::toWindows1252(rutaWindows));
        EXPECT_EQ(r.codigo, c.codigo);
        // Code 0 does not mean stamped: the default check reports false even for a well-formed
        // file.
        EXPECT_FALSE(r.timbrado);
        if (!c.contenido.isNull()) {
            EXPECT_EQ(testsupport::readFile(ruta), c.contenido);
        }
        // Gives back the write permission that the read-only case took away.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(StampingCheck, AReplacedStamperAnswersUntilRestored) {
    testsupport::TestEnv env;
    // The stamper captures this by reference, so it must outlive the replacement, which ends at
    // setTimbrador({}).
    QByteArray recibido;
    platform::stamping::setTimbrador([&](const QByteArray& ruta) {
        recibido = ruta;
        return platform::stamping::Resultado{0, true};
    });
    const auto r = platform::stamping::nuc_sii("C:\\X\\AuxArc2.txt ");
    EXPECT_TRUE(r.timbrado);
    EXPECT_EQ(recibido, "C:\\X\\AuxArc2.txt ");
    // The stamper is global. An empty function brings back the default check, which then answers 2
    // because the path does not exist; without this, later tests would keep calling the lambda.
    platform::stamping::setTimbrador({});
    EXPECT_EQ(platform::stamping::nuc_sii("C:\\X\\AuxArc2.txt ").codigo, 2);
}

}  // namespace
