#pragma once
// An opened taxpayer with its detail values seeded and the provisional-payment worksheets registered;
// the windows they open (fees, wages, pension savings, certificates) stand in as a plain window whose
// test scripts what the user does there.
#include <gtest/gtest.h>

#include <memory>

#include "common/RegistroHojas.h"
#include "store/TasaIdpc.h"
#include "support/HojasFixture.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"

namespace pagos_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/provisional_payments"), name);
}

// The window a worksheet opens, as a plain window: its name tells which was opened.
inline const worksheets::DeclaracionHoja kHojaHija{.nombre = "Hija", .caption = "Hija", .lugar = {0, 0, 3000, 2000}};
class HojaHija : public worksheets::Hoja {
public:
    explicit HojaHija(QWidget* owner = nullptr) : Hoja(kHojaHija, owner) {}
};

class Pagos : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasPagosProvisionales();
        for (const char* n : {"Dbx017", "Dbx029", "Dbx145", "Dbx103"})
            pages::registrarHoja(QString::fromLatin1(n), [n](QWidget* owner, const pages::Propiedades&) {
                auto h = std::make_unique<HojaHija>(owner);
                h->setObjectName(QString::fromLatin1(n));
                return std::unique_ptr<platform::forms::Form>(std::move(h));
            });
        gTipoContribuyente = 1;
        gRegimenIdpc = 0;
        gVarianteHoja.clear();
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        HojasTest::TearDown();
    }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    using HojasTest::detalle;
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static void linea(int l, int c) {
        gLineaActual = l;
        gCodigoActual = c;
    }
};

}  // namespace pagos_test
