#pragma once
// An opened taxpayer for the box forms: a fresh F22 database with the details seeded, and short
// helpers over stored codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <memory>
#include <optional>

#include "admin/AdminDatabase.h"
#include "boxes/FormularioRecuadro.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/RegistroSecciones.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/TabStrip.h"
#include "store/DetailValues.h"
#include "store/Global.h"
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
    // The amount a form shows for a code (its first box that loads or stores it; a computed box shows a
    // preview the pass stores), or nothing when no box of the form shows the code.
    static std::optional<double> mostrado(boxes::FormularioRecuadro& f, double codigo) {
        for (const boxes::CajaRecuadro& c : f.cajas())
            if (c.guarda == codigo || (c.guarda == boxes::kSinCodigo && c.carga == codigo))
                return ValorMonto(f.linea(c.indice).Text());
        return std::nullopt;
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

// A box form by its section number or its registered window name, made as the program makes it.
inline std::unique_ptr<platform::forms::Form> abrirFormaRecuadro(const QString& nombre) {
    pages::registrarSecciones();
    bool seccion = false;
    const int numero = nombre.toInt(&seccion);
    if (!seccion) return pages::crearHoja(nombre, nullptr);
    const shell::FabricaSeccion fabrica = shell::fabricaSeccion(numero);
    return std::unique_ptr<platform::forms::Form>(fabrica ? fabrica(nullptr) : nullptr);
}

// Every box form: sections 9 and 11 to 17 (boxes 3, 5, 6, 9, 10, 11, 14 D's 7/22/23 and 24) and the
// windows page 4 and the regime forms open (art. 14 G, 14 A, 14 D N° 3, the registers of boxes 15, 16
// and 21).
inline constexpr const char* kFormasRecuadro[] = {"9",
                                                  "11",
                                                  "12",
                                                  "13",
                                                  "14",
                                                  "15",
                                                  "16",
                                                  "17",
                                                  "Form22_L51_2021",
                                                  "Form22_Rec14A_2021",
                                                  "Form22_Rec14D3_2021",
                                                  "FrmRec15",
                                                  "FrmRec16",
                                                  "FormRec21"};

// Brings the box's tabs to the front; false when one of them cannot be chosen.
inline bool mostrarPestanas(QWidget& caja, QWidget& ventana) {
    for (QWidget* w = &caja; w && w != &ventana; w = w->parentWidget()) {
        auto* pestanas = dynamic_cast<platform::forms::TabbedDialog*>(w->parentWidget());
        if (!pestanas) continue;
        for (int i = 0; i < pestanas->Tabs(); ++i)
            if (pestanas->page(i) == w) {
                if (!pestanas->TabEnabled(i) || !pestanas->TabVisible(i)) return false;
                if (pestanas->Tab() != i) pestanas->setTab(i);
            }
    }
    return caja.isVisibleTo(&ventana);
}

// The amount as the forms show it.
inline QString monto(double v) { return textoMonto(v); }

// The warning a box form gives for a negative amount where none is allowed.
inline const QString kNegativo = QStringLiteral("El valor Ingresado deber ser mayor o igual a cero");

}  // namespace recuadros_test
