#pragma once
// An opened taxpayer with its detail values seeded and the real-estate worksheets registered, with
// the helpers the tests share.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Grid.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/presumed_income/Dbx127.h"
#include "worksheets/presumed_income/RegistroRentaPresunta.h"
#include "worksheets/real_estate/RegistroBienesRaices.h"

namespace real_estate_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/real_estate");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class BienesRaices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasBienesRaices();
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTipoContribuyente = 1;
        gAnioComercial = 2021;
        gLineaActual = 15;
        gCodigoActual = 166;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
    }
    QString db() const { return f22.f22Path(); }
    // An institution of a list (C740, C750).
    void institucion(const char* lista, const char* item, const char* nombre, const char* rut = "") const {
        sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(lista), QString::fromLatin1(item), QString::fromLatin1(rut),
             QString::fromUtf8(nombre)});
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromUtf8(nombre), grupo);
    }
    // A row of the simplified regime's non-agricultural real estate.
    void noAgricola(double anteriores, double mismoPeriodo, double renta) const {
        sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, CODIGOF22, MONCREDI, MONCREDISD, RENTAC) "
                           "VALUES ('49', '001', 'NOAGR', ?, ?, ?)"),
            {anteriores, mismoPeriodo, renta});
    }

    // A cell typed as the user types it and accepted with Tick.
    template <class H>
    static void escribir(testsupport::FormDriver& d, H& h, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(texto);
        clic(h.Tick);
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

// The mortgage worksheets of line 19 on the code `codigo` (740 or 750, its view and list): the
// institutions list registered, readjustment factors from 1.11 in January down to 1.00 in December,
// and two listed banks, "001" and "002".
class Hipotecas : public BienesRaices {
protected:
    explicit Hipotecas(int codigo) : codigo_(codigo) {}
    void SetUp() override {
        BienesRaices::SetUp();
        CargarTablaMensajes();  // the coded messages, as the program loads them at its start
        worksheets::registrarHojasRentaPresunta();
        factores_ = gFactorActualizacion;
        for (int k = 1; k <= 12; ++k) gFactorActualizacion[size_t(k)] = 1 + (12 - k) / 100.0;
        gLineaActual = 19;
        gCodigoActual = codigo_;
        gVarianteHoja = QString::number(codigo_);
        const QByteArray lista = "C" + QByteArray::number(codigo_);
        institucion(lista.constData(), "001", "Banco Uno", "11111111-1");
        institucion(lista.constData(), "002", "Banco Dos", "22222222-2");
    }
    void TearDown() override {
        gFactorActualizacion = factores_;
        gVarianteHoja.clear();
        BienesRaices::TearDown();
    }
    // The pick-list answered with an institution.
    void elegirEnLista(const char* item, const char* nombre) {
        svc.expectModal<worksheets::Dbx127>([item, nombre](worksheets::Dbx127& l) {
            l.resultado.rut = QString::fromLatin1(item);
            l.resultado.nombre = QString::fromUtf8(nombre);
            l.pulsar(QStringLiteral("Ok"));
        });
    }

private:
    int codigo_;
    decltype(gFactorActualizacion) factores_{};
};

}  // namespace real_estate_test
