#pragma once
// An opened taxpayer for the regime box forms, with helpers that bring a box of a form on screen (its
// tab selected, as a user does before typing into it) and a recording registry for the windows the
// forms open by name.
#include <QStringList>
#include <utility>
#include <vector>

#include "boxes/Form22_L51_2021.h"
#include "boxes/Form22_Rec14A_2021.h"
#include "boxes/Form22_Rec14D3_2021.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Form.h"

namespace regimen_test {

// The tab (and, on the art. 14 A form, the inner tab of box 12) that holds a box.
inline void mostrarCaja(boxes::Form22_Rec14A_2021& f, int i) {
    int tab = 0, interior = -1;
    if (i >= 28 && i <= 46) tab = 1, interior = 0;
    if ((i >= 47 && i <= 81) || i == 163) tab = 1, interior = 1;
    if (i >= 82 && i <= 128) tab = 3;
    if (i >= 129 && i <= 152) tab = 4;
    if (i >= 153 && i <= 162) tab = 5;
    f.SSTab1->setTab(tab);
    if (interior >= 0) f.SSTabResultado->setTab(interior);
}
// Box 12's financial result and its adjustments on the art. 14 G form.
inline void mostrarCaja(boxes::Form22_L51_2021& f, int i) {
    if (i >= 28 && i <= 81) {
        f.SSTab1->setTab(1);
        f.SSTabResultado->setTab(i <= 46 ? 0 : 1);
    }
}
inline void mostrarCaja(boxes::Form22_Rec14D3_2021& f, int i) {
    int tab = 0;
    if ((i >= 28 && i <= 68) || i == 228 || i == 229) tab = 1;
    if (i >= 69 && i <= 115) tab = 3;
    if (i >= 116 && i <= 137) tab = 4;
    if (i >= 138 && i <= 147) tab = 5;
    if (i >= 148 && i <= 227) tab = 6;
    f.SSTab1->setTab(tab);
}

// A stand-in window that only records that it was opened and closes at once.
class VentanaGrabada : public platform::forms::Form {
public:
    VentanaGrabada(const QString& nombre, QStringList& abiertas) : Form(nullptr) {
        setObjectName(nombre);
        abiertas << nombre;
    }
};

class RegimenTest : public recuadros_test::RecuadrosTest {
protected:
    void TearDown() override {
        for (const char* n : {"FrmRec15", "FrmRec16", "FormRec21"}) pages::quitarHoja(QString::fromLatin1(n));
        RecuadrosTest::TearDown();
    }
    // Registers recording stand-ins under the names of the windows of boxes 15, 16 and 21.
    void registrarVentanas() {
        for (const char* n : {"FrmRec15", "FrmRec16", "FormRec21"}) {
            const QString nombre = QString::fromLatin1(n);
            pages::registrarHoja(nombre, [this, nombre](QWidget*, const pages::Propiedades&) {
                return std::make_unique<VentanaGrabada>(nombre, abiertas);
            });
        }
    }
    static QString monto(double v) { return textoMonto(v); }
    static double detalle(const char* k) { return ValorMonto(TraerDetalle(QString::fromUtf8(k), 8)); }
    static void ponerDetalle(const char* k, double v) {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(k), 8, QString::number(v), 1));
    }
    static void vaciar() { ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0); }
    // The live totals of a case: the form shows each expected figure, and the store holds what the case
    // stored before the form opened (the totals are the pass's to store).
    template <typename Caso>
    static void esperarTotales(boxes::FormularioRecuadro& f, const Caso& c) {
        for (const auto& [codigo, valor] : c.esperado) {
            std::optional<double> antes;
            for (const auto& [a, v] : c.antes)
                if (a == codigo) antes = v;
            EXPECT_EQ(mostrado(f, codigo), valor) << codigo;
            EXPECT_EQ(almacenado(codigo), antes) << codigo;
        }
    }

    // Types an amount key by key into a typed box of a form: after each key the figure the amount goes
    // into shows what it held before (base) plus the amount typed so far, and nothing is stored, neither
    // the box's code nor the figure, until the box is left, which stores the box's amount (the figure is
    // the pass's).
    template <typename Forma>
    static void seguirTeclas(Forma& f, int caja, double total, double base = 0) {
        testsupport::FormDriver d(f);
        mostrarCaja(f, caja);
        d.focus(f.linea(caja));
        f.linea(caja).selectAll();
        const double codigo = f.caja(caja)->guarda;
        QString escrito;
        for (const QChar k : QStringLiteral("5000")) {
            escrito += k;
            SCOPED_TRACE(escrito.toStdString());
            d.typeText(QString(k));
            EXPECT_EQ(f.linea(caja).Text(), escrito);
            EXPECT_EQ(mostrado(f, total), base + escrito.toDouble());
            EXPECT_FALSE(almacenado(codigo).has_value());
            EXPECT_FALSE(almacenado(total).has_value());
        }
        d.pressTab();
        EXPECT_EQ(almacenado(codigo), 5000);
        EXPECT_EQ(mostrado(f, total), base + 5000);
        EXPECT_FALSE(almacenado(total).has_value());
    }

    QStringList abiertas;
};

// Codes stored before the form opens, boxes typed (index, text) and codes expected afterwards.
struct CasoTotales {
    const char* nombre;
    std::vector<std::pair<int, double>> antes;
    std::vector<std::pair<int, const char*>> tecleo;
    std::vector<std::pair<int, double>> esperado;
};

}  // namespace regimen_test
