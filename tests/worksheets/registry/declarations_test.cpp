// Every worksheet family's registration, checked as a whole: each registered window opens and keeps
// its controls inside it, one control per name and index, its bound boxes naming codes the return
// files and details the catalogue holds; each registered grid names tables and columns the F22
// database has.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <set>
#include <utility>

#include "common/BtnZKBase.h"
#include "filing/RegistrosUpload.h"
#include "platform/forms/Form.h"
#include "platform/ini/Ini.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/Grilla.h"
#include "worksheets/registry/Familias.h"
#include "worksheets/registry/RegistroFixture.h"

namespace registry_test {

using namespace worksheets;
using Declaraciones = RegistroHojasTest;

// What is wrong with a window's controls: one outside the area it sits on, or two on one name and
// index. Off-screen carriers are hidden, so only shown controls must fit.
QStringList faltasDeControles(platform::forms::Form& f) {
    QStringList faltas;
    std::set<std::pair<QString, int>> vistos;
    for (platform::forms::ControlBase* c : f.Controls()) {
        QWidget* w = c->widget();
        // The picture and caption inside a button are the button's.
        if (dynamic_cast<BtnZKBase*>(platform::forms::ControlBase::of(w->parentWidget()))) continue;
        const QString nombre = w->objectName();
        if (!nombre.isEmpty() && !vistos.insert({nombre.toUpper(), c->Index()}).second)
            faltas << QStringLiteral("%1(%2) twice").arg(nombre).arg(c->Index());
        if (!w->isVisibleTo(&f) || !w->parentWidget()) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            faltas << QStringLiteral("%1(%2) outside").arg(nombre).arg(c->Index());
    }
    return faltas;
}

QSet<int> codigosDelFormulario() {
    QSet<int> codigos;
    for (const auto& f : filing::TablaBloque1()) codigos << f.codigo;
    for (const auto& f : filing::TablaBloque2())
        if (f.tipo != filing::TipoRegistro::kIdentidad) codigos << f.codigo;
    return codigos;
}

QSet<QString> catalogoDetalles() {
    QSet<QString> pares;
    int n = 0;
    const store::DetalleCatalogo* cat = store::catalogoDetalles(&n);
    for (int i = 0; i < n; ++i)
        pares << QStringLiteral("%1/%2").arg(cat[i].grupo).arg(QString::fromUtf16(cat[i].nombre).toUpper());
    return pares;
}

// The bound boxes of a window against the return's codes and the detail catalogue.
QStringList faltasDeCajas(const Cajas& cajas) {
    static const QSet<int> codigos = codigosDelFormulario();
    static const QSet<QString> detalles = catalogoDetalles();
    QStringList faltas;
    for (int i = 0; i < cajas.cantidad(); ++i) {
        const Caja& c = cajas.declaracion(i);
        const QString caja = QStringLiteral("%1(%2)").arg(QString::fromLatin1(c.nombre)).arg(c.indice);
        if (c.destino == Destino::Codigo && !codigos.contains(c.codigo))
            faltas << QStringLiteral("%1: code %2").arg(caja).arg(c.codigo);
        if (c.destino == Destino::Detalle &&
            !detalles.contains(QStringLiteral("%1/%2").arg(c.grupo).arg(cajas.nombreDetalle(i).toUpper())))
            faltas << QStringLiteral("%1: detail %2/%3").arg(caja).arg(c.grupo).arg(cajas.nombreDetalle(i));
    }
    return faltas;
}

TEST_F(Declaraciones, EveryRegisteredWindowOpensWithSoundControlsAndBoxes) {
    const QStringList nombres = hojasRegistradas();
    ASSERT_FALSE(nombres.isEmpty());
    comoTrasUnInicio();
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        bool abierta = false;
        f22.services.expectModal([&](QWidget& w) {
            auto& f = dynamic_cast<platform::forms::Form&>(w);
            abierta = true;
            EXPECT_EQ(faltasDeControles(f).join(u'\n').toStdString(), "");
            if (auto* h = dynamic_cast<Hoja*>(&f); h && h->cajas()) {
                EXPECT_EQ(faltasDeCajas(*h->cajas()).join(u'\n').toStdString(), "");
            }
            f.Unload();
        });
        EXPECT_TRUE(pages::abrirHoja(nombre, nullptr));
        EXPECT_TRUE(abierta);
    }
}

TEST_F(Declaraciones, EveryRegisteredGridMatchesTheF22Schema) {
    const auto grillas = grillasRegistradas();
    ASSERT_FALSE(grillas.empty());
    QStringList nombres;
    for (const auto& [nombre, g] : grillas) {
        SCOPED_TRACE(nombre.toStdString());
        nombres << nombre;
        EXPECT_EQ(faltasEnEsquema(gConexionF22, *g).join(u'\n').toStdString(), "");
    }
    // Registering again replaces: no grid is listed twice.
    registrarFamiliasDeHojas();
    EXPECT_EQ(grillasRegistradas().size(), grillas.size());
    EXPECT_EQ(QSet<QString>(nombres.begin(), nombres.end()).size(), nombres.size());
}

// A column that stores a count of months, an instalment's number or a year and month of payment takes
// digits only: a sign typed there would turn the count or the period into another one without a word.
TEST_F(Declaraciones, EveryGridColumnOfACountOrAPeriodTakesDigitsOnly) {
    const QStringList campos{"NMESES", "NUMCUOTA", "ANOCUOTA", "ANOPAGO", "MESPAGO"};
    QStringList faltas;
    int vistas = 0;
    for (const auto& [nombre, g] : grillasRegistradas())
        for (const Columna& c : g->columnas)
            if (c.campo && campos.contains(QString::fromLatin1(c.campo).trimmed(), Qt::CaseInsensitive)) {
                ++vistas;
                if (c.tipo != TipoColumna::Digitos) faltas << nombre + u'.' + QString::fromLatin1(c.campo);
            }
    EXPECT_GE(vistas, 6);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// The checks themselves catch what they are for.
TEST_F(Declaraciones, TheChecksFindAControlOutsideItsWindowAndANameTwice) {
    platform::forms::Form f;
    f.resize(200, 100);
    auto* a = platform::forms::poner<platform::forms::Label>(&f, "Label1", {0, 0, 300, 255});
    a->setIndex(0);
    auto* b = platform::forms::poner<platform::forms::Label>(&f, "Label1", {0, 0, 300, 255});
    b->setIndex(0);
    f.show();
    b->Move(0, 0, 6000, 255);
    EXPECT_EQ(faltasDeControles(f), (QStringList{"Label1(0) twice", "Label1(0) outside"}));
    f.hide();
}

TEST_F(Declaraciones, TheChecksFindAnUnknownCodeOrDetail) {
    static const int kFiled = filing::TablaBloque1()[0].codigo;
    static const DeclaracionHoja kHoja{
        .nombre = "DbxPrueba", .caption = "Prueba", .lugar = {0, 0, 6000, 3000}};
    static const DeclaracionCajas kCajas{{
        {"Text1", 0, {120, 120, 1500, 285}, TipoCaja::Monto, Destino::Codigo, kFiled},
        {"Text1", 1, {120, 480, 1500, 285}, TipoCaja::Monto, Destino::Codigo, 9999},
        {"Text1", 2, {120, 840, 1500, 285}, TipoCaja::Monto, Destino::Detalle, 0, "TPREP", 11},
        {"Text1", 3, {120, 1200, 1500, 285}, TipoCaja::Monto, Destino::Detalle, 0, "NOEXISTE", 11},
    }};
    Hoja h(kHoja, &kCajas, nullptr);
    EXPECT_EQ(faltasDeCajas(*h.cajas()),
              (QStringList{"Text1(1): code 9999", "Text1(3): detail 11/NOEXISTE"}));
}

}  // namespace registry_test
