// Every box form stores what the user typed and nothing it computed: a computed figure is the pass's.
// Each form of the program is opened as the program makes it, every box the user can type into gets an
// amount, and the form is closed; a pass that then refuses (a damaged row) keeps nothing of its own, so
// whatever changed in the store was the form's: only the codes of the boxes typed into may have. With
// the pass allowed, the store holds the pass's figures and the form, still open, shows them.
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <memory>

#include "boxes/FormulariosRecuadros.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "pages/Recalculo.h"
#include "platform/forms/Services.h"

namespace {

using boxes::CajaRecuadro;
using boxes::FormularioRecuadro;
using recuadros_test::abrirFormaRecuadro;
using recuadros_test::kFormasRecuadro;

// The regime under which each form shows its boxes open to typing.
int regimenDe(const QString& forma) {
    if (forma == QLatin1String("16")) return 3;
    if (forma == QLatin1String("Form22_L51_2021")) return 7;
    if (forma == QLatin1String("Form22_Rec14D3_2021") || forma == QLatin1String("FormRec21")) return 2;
    return 1;
}

class ComputedFigures : public recuadros_test::RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        // Box 3 brings its net saving up to date as it opens: an engine computation of its own, not a
        // figure read from the screen; here it keeps out of the comparison.
        boxes::FrmRec3::calculoAhorroNeto = nullptr;
        svc.answerAllMessages(platform::vbOK);
    }
    void TearDown() override {
        engine::restablecerPasos();
        boxes::reiniciarFormulariosRecuadros();
    }
    // Every code row and every detail, by key.
    static std::map<QString, QString> almacen() {
        std::map<QString, QString> m;
        for (platform::db::Recordset rs =
                 gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo"));
             !rs.eof(); rs.moveNext())
            m[QStringLiteral("código ") + rs.field(0).toString()] = rs.field(1).toString();
        for (platform::db::Recordset rs =
                 gConexionF22.query(QStringLiteral("select IDDetalle, Nombre, Valor from DetalleCod"));
             !rs.eof(); rs.moveNext())
            m[QStringLiteral("detalle %1/%2").arg(rs.field(0).toString(), rs.field(1).toString())] =
                rs.field(2).toString();
        return m;
    }
    // Types an amount into every box the user can type into, each on its tab; the keys of the codes
    // of the boxes typed into, and in *n how many boxes were.
    static QSet<QString> teclearTodo(FormularioRecuadro& f, testsupport::FormDriver& d,
                                     int* cuantas = nullptr) {
        QSet<QString> tecleadas;
        int n = 0;
        for (const CajaRecuadro& c : f.cajas()) {
            if (c.tipo == boxes::TipoCaja::Oculta || f.linea(c.indice).Locked()) continue;
            platform::forms::TextBox& caja = f.linea(c.indice);
            if (!recuadros_test::mostrarPestanas(caja, f) || !caja.isEnabled()) continue;
            d.enter(caja, QString::number(1000 + 10 * ++n));
            if (c.guarda != boxes::kSinCodigo)
                tecleadas << QStringLiteral("código ") + QString::number(qint64(c.guarda));
        }
        if (cuantas) *cuantas = n;
        return tecleadas;
    }
};

TEST_F(ComputedFigures, AFormStoresOnlyWhatWasTypedAndThePassItsOwnFigures) {
    for (const char* nombre : kFormasRecuadro) {
        SCOPED_TRACE(nombre);
        const QString forma = QString::fromLatin1(nombre);
        gTipoRegimen = regimenDe(forma);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        std::unique_ptr<platform::forms::Form> ventana = abrirFormaRecuadro(forma);
        auto* f = dynamic_cast<FormularioRecuadro*>(ventana.get());
        ASSERT_NE(f, nullptr);
        // Figures a previous pass left, differing from anything the form computes.
        for (const CajaRecuadro& c : f->cajas())
            if (c.guarda != boxes::kSinCodigo && !c.detalle) guardar(c.guarda, 7);
        const std::map<QString, QString> antes = almacen();
        f->Show();
        testsupport::FormDriver d(*f);
        int cuantas = 0;
        const QSet<QString> tecleadas = teclearTodo(*f, d, &cuantas);
        // Box 3 only shows; every other form takes typing.
        EXPECT_EQ(cuantas > 0, forma != QLatin1String("9"));
        f->Unload();
        // A pass that refuses keeps nothing: what changed, the form stored.
        engine::sustituirPaso(QStringLiteral("CalcCod91"),
                              []() -> bool { throw engine::ErrorMotor(QStringLiteral("fila dañada")); });
        pages::recalcular(true, false);
        engine::restablecerPasos();
        const std::map<QString, QString> despues = almacen();
        QStringList ajenos;
        for (const auto& [clave, valor] : despues) {
            const auto it = antes.find(clave);
            if ((it == antes.end() || it->second != valor) && !tecleadas.contains(clave) &&
                clave != QLatin1String("detalle 43/REMANETNTEA_ANT"))
                ajenos << clave + QLatin1Char('=') + valor;
        }
        EXPECT_TRUE(ajenos.isEmpty()) << ajenos.join(QStringLiteral(", ")).toStdString();

        // With the pass allowed: the store holds its figures and the open form shows them.
        f->Show();
        teclearTodo(*f, d);
        pages::recalcular(true, false);
        f->mostrarGuardado();
        for (const CajaRecuadro& c : f->cajas()) {
            if (c.detalle || c.carga == boxes::kSinCodigo || c.tipo == boxes::TipoCaja::Oculta) continue;
            if (!f->linea.exists(c.indice)) continue;
            const QString texto = f->linea(c.indice).Text();
            if (texto.contains(QLatin1Char(','))) continue;  // a rate, not an amount
            EXPECT_EQ(ValorMonto(texto), ValorMonto(TraerCodigo(c.carga))) << "box " << c.indice;
        }
        f->Unload();
    }
}

}  // namespace
