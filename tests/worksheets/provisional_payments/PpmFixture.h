/*
 * Groundwork for tests that open a provisional payment window, act on it and compare what it
 * stored. SetUp registers the worksheets, loads the messages and sets the shared globals; a
 * derived fixture calls it first and then overwrites the line, code or factors it needs. The test
 * seeds codes and details through the helpers before building its window, and TearDown puts the
 * globals back.
 */
#pragma once
// An opened taxpayer taxed as a person (HojasTest) with every worksheet registered, readjustment
// factors of 1, and the helpers the provisional payments tests share.
#include <QString>

#include "store/Mensajes.h"
#include "support/HojasFixture.h"
#include "worksheets/registry/Familias.h"

namespace ppm_test {

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/provisional_payments"), name);
}
using testsupport::clic;

class Ppm : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarFamiliasDeHojas();
        CargarTablaMensajes();
        gLineaActual = 77;
        gCodigoActual = 611;
        gFactorActualizacion.fill(1.0);
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        // Tests fill this global with factors such as 1.01 to 1.13, so it goes back to 1 before
        // the next fixture runs.
        gFactorActualizacion.fill(1.0);
        HojasTest::TearDown();
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    QStringList filas(const QString& s, const QVariantList& p = {}) const { return testsupport::rowsSql(db(), s, p); }
    using HojasTest::detalle;
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    // A label's caption or a box's text, by name.
    static QString texto(const QWidget& h, const char* nombre) {
        if (const auto* l = h.findChild<platform::forms::Label*>(QString::fromLatin1(nombre))) return l->Caption();
        if (const auto* t = h.findChild<platform::forms::TextBox*>(QString::fromLatin1(nombre))) return t->Text();
        // A name that matches neither kind yields this marker, so the comparison fails instead of
        // dereferencing null.
        return QStringLiteral("<none>");
    }
};

}  // namespace ppm_test
