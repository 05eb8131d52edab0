#pragma once
// The worksheet tests' taxpayer with the presumed-income (and real-estate) worksheets registered, the
// first-category rate of the year, and the helpers these tests share.
#include <gtest/gtest.h>

#include "support/HojasFixture.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/presumed_income/RegistroRentaPresunta.h"
#include "worksheets/real_estate/RegistroBienesRaices.h"

namespace renta_presunta_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/presumed_income"), name);
}

class RentaPresunta : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasBienesRaices();
        worksheets::registrarHojasRentaPresunta();
        gTipoContribuyente = 1;
        gAnioTributario = 2022;
        gAnioComercial = 2021;
        gTasaIdpcTexto = QStringLiteral("25,0 ");
        gLineaActual = 4;
        gCodigoActual = 108;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        HojasTest::TearDown();
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    // The rows of a query, joined by ";".
    QString filas(const QString& consulta) const { return HojasTest::filas(consulta).join(u';'); }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void ponerDetalle(const char* nombre, double valor, int grupo = 24) {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(nombre), grupo, QString::number(valor, 'f', 0), 1));
    }
    static double detalle(const char* nombre, int grupo = 24) {
        return ValorMonto(HojasTest::detalle(nombre, grupo));
    }
    // The vehicles worksheet, as it opens from line 4: one Toyota appraised at 10.000.000, accepted.
    static void unVehiculo(worksheets::Dbx007& w) {
        testsupport::FormDriver dw(w);
        escribir(dw, w, 1, 1, QStringLiteral("Toyota"));
        escribir(dw, w, 1, 5, QStringLiteral("10000000"));
        clic(w.boton(QStringLiteral("Ok")));
    }
    // A kind's amount box that opens the vehicles' worksheet, by keys: 10000000 typed on it is refused
    // with one beep, nothing opens and no digit reaches the worksheet ("0000000" in its first cell);
    // Enter opens it and the box keeps its amount.
    void losDigitosNoAbrenYEnterAbre(worksheets::Hoja& h, platform::forms::TextBox& caja) {
        testsupport::FormDriver d(h);
        d.focus(caja);
        const int pitidos = svc.beeps();
        d.typeText("10000000");
        EXPECT_TRUE(svc.modalForms().isEmpty());
        EXPECT_EQ(svc.beeps(), pitidos + 1);
        EXPECT_EQ(caja.Text(), "0");
        bool abierta = false;
        svc.expectModal<worksheets::Dbx007>([&abierta](worksheets::Dbx007& w) {
            abierta = true;
            w.close();
        });
        d.pressEnter();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(caja.Text(), "0");
    }
};

}  // namespace renta_presunta_test
