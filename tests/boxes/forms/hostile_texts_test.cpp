// Every typed box of every box form the sections or the window registry open (their IDPC credit grids
// included), against the texts a user types or pastes that are not one amount: the box shows its
// amount again, nothing stored changes and the box beeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "boxes/FormularioRecuadro.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "common/RegistroHojas.h"
#include "common/RegistroSecciones.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "platform/forms/TabStrip.h"
#include "support/EstadoAlmacen.h"
#include "support/TextosHostiles.h"

namespace {

using boxes::FormularioRecuadro;
using platform::forms::TextBox;
using recuadros_test::RecuadrosTest;

// A box's text as the amount it shows (the boxes reformat an amount typed bare when left).
QString comoMonto(const QString& texto) {
    const auto v = leerMonto(texto);
    return v ? textoMonto(*v) : texto;
}

// A box form by its section number or its registered window name.
class BoxHostileTexts : public RecuadrosTest, public ::testing::WithParamInterface<const char*> {
protected:
    static std::unique_ptr<platform::forms::Form> abrir(const QString& nombre) {
        return recuadros_test::abrirFormaRecuadro(nombre);
    }
};

TEST_P(BoxHostileTexts, EveryTypedBoxKeepsItsAmount) {
    std::unique_ptr<platform::forms::Form> f = abrir(QString::fromLatin1(GetParam()));
    auto* r = dynamic_cast<FormularioRecuadro*>(f.get());
    ASSERT_NE(r, nullptr) << GetParam();
    svc.answerAllMessages(platform::vbOK);
    svc.closeAllModals(true);
    testsupport::FormDriver d(*r);
    // The form's boxes, then those of its credit grid.
    std::vector<std::pair<QString, TextBox*>> cajas;
    for (const boxes::CajaRecuadro& c : r->cajas())
        cajas.emplace_back(QStringLiteral("box %1").arg(c.indice), &r->linea(c.indice));
    for (QWidget* hijo : r->findChildren<QWidget*>())
        if (auto* grilla = dynamic_cast<boxes::FrameCredIDPC*>(hijo))
            for (const int i : grilla->Text1.indexes())
                cajas.emplace_back(QStringLiteral("grid box %1").arg(i), &grilla->Text1(i));
    // Every stored code and detail, before and after each text.
    const auto almacen = [] { return testsupport::huellaAlmacen(); };
    int probadas = 0;
    QStringList faltas;
    for (const auto& [nombreCaja, caja] : cajas) {
        if (!r->isVisible()) break;
        if (!recuadros_test::mostrarPestanas(*caja, *r) || !caja->isEnabled() || caja->Locked()) continue;
        // A box whose amount the form computes whatever is typed, or that opens a worksheet, takes none.
        const QString antes = caja->Text();
        d.type(*caja, QStringLiteral("1234"));
        d.pressTab();
        if (caja->Text() == antes || caja->Text().isEmpty() || caja->Text() == QLatin1String("0")) continue;
        ++probadas;
        // After a new amount, a form may compute from what the previous leave stored: one more leave
        // of the same amount settles the store before it is compared.
        bool asentar = true;
        for (const bool pegar : {false, true}) {
            for (const testsupport::TextoHostil& h : testsupport::textosHostiles()) {
                const QString nombre = QStringLiteral("%1 %2 %3 %4")
                                           .arg(r->objectName(), nombreCaja, pegar ? "pasted" : "typed",
                                                QString::fromLatin1(h.nombre));
                d.focus(*caja);
                if (asentar) {
                    d.pressTab();
                    d.focus(*caja);
                }
                const QString mostrado = comoMonto(caja->Text());
                const QString guardado = almacen();
                caja->selectAll();
                const QString tecleado = caja->Text();
                const int pitidos = svc.beeps();
                if (pegar)
                    d.paste(h.texto);
                else
                    d.typeText(h.texto);
                // A paste is refused at once, not when the box is left.
                if (pegar && caja->Text() != tecleado)
                    faltas << QStringLiteral("%1: the paste was taken ('%2')").arg(nombre, caja->Text());
                d.pressTab();
                // Typed, a digits-only box may keep the digits it took (and store them).
                const QString queda = comoMonto(caja->Text());
                asentar = queda != mostrado;
                const bool igual = !asentar && almacen() == guardado;
                const bool digitos =
                    asentar && testsupport::montosAdmitidos(mostrado, h.texto, pegar, true).contains(queda);
                if (!(igual || digitos) || svc.beeps() == pitidos)
                    faltas << QStringLiteral("%1: shows '%2' (was '%3'), store %4, beeps %5")
                                  .arg(nombre, caja->Text(), mostrado,
                                       almacen() == guardado ? "kept" : "changed")
                                  .arg(svc.beeps() - pitidos);
            }
        }
    }
    svc.clearRecord();
    f->Unload();
    EXPECT_GE(probadas, 1) << "the form's typed boxes";
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Sections 11 to 17 (boxes 5, 6, 9, 10, 11, 14 D's 7/22/23, 24; box 3 only shows) and the windows page 4 and
// the regime forms open (art. 14 G, 14 A, 14 D N° 3, the registers of boxes 15, 16 and 21).
INSTANTIATE_TEST_SUITE_P(Forms, BoxHostileTexts,
                         ::testing::Values("11", "12", "13", "14", "15", "16", "17", "Form22_L51_2021",
                                           "Form22_Rec14A_2021", "Form22_Rec14D3_2021", "FrmRec15",
                                           "FrmRec16", "FormRec21"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             const QString n = QString::fromLatin1(i.param);
                             return (n.front().isDigit() ? QStringLiteral("Section") + n : n).toStdString();
                         });

}  // namespace
