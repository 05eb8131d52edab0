#pragma once
// An opened taxpayer for the box forms: a fresh F22 database with the details seeded, and short
// helpers over stored codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <optional>

#include "admin/AdminDatabase.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace recuadros_test {

class RecuadrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gValorUta = 1'000'000;
        // The main window's pages look the taxpayer up in the administration database.
        f22.createAdmin();
        if (HasFatalFailure()) return;
    }
    static void guardar(double codigo, double valor) {
        ASSERT_TRUE(GuardarCodigo(codigo, 1, valor)) << codigo;
    }
    // The stored value of a code, or nothing when the code has no row.
    static std::optional<double> almacenado(double c) {
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("select valor from Tablacodigo where Cod = ?"), {QString::number(qint64(c))});
        if (!rs.isOpen() || rs.eof()) return std::nullopt;
        return rs.field(0).toDouble();
    }
    static QStringList estado() {
        QStringList out;
        for (platform::db::Recordset rs =
                 gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo order by Cod"));
             !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
        return out;
    }
    // Writes the window's picture and fails when it is blank.
    static void foto(QWidget& w, const char* archivo) {
        const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/boxes");
        ASSERT_TRUE(QDir().mkpath(carpeta));
        const QString png = carpeta + QLatin1Char('/') + QString::fromLatin1(archivo);
        ASSERT_TRUE(testsupport::grabToPng(w, png));
        const QImage img(png);
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 8) << png.toStdString();
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

// The amount as the forms show it.
inline QString monto(double v) { return textoMonto(v); }

// The warning a box form gives for a negative amount where none is allowed.
inline const QString kNegativo = QStringLiteral("El valor Ingresado deber ser mayor o igual a cero");

}  // namespace recuadros_test
