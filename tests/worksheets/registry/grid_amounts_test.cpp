// Every amount cell of every registered worksheet's grid takes an amount of fifteen digits whole,
// whatever its column's width, and refuses a sixteenth digit in the words a box refuses it with: nothing
// typed is cut without a word.
#include <gtest/gtest.h>

#include <set>

#include "RegistroFixture.h"
#include "common/Conv32.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "support/FormDriver.h"
#include "worksheets/framework/Grilla.h"
#include "worksheets/framework/Hoja.h"

namespace registry_test {

using namespace worksheets;

namespace {

bool esMontoTecleado(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo;
}

QString digitos(const QString& t) {
    QString d;
    for (const QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

class CeldasMonto : public RegistroHojasTest {};

TEST_F(CeldasMonto, EveryAmountCellTakesFifteenDigitsAndRefusesTheSixteenthInABoxsWords) {
    comoTrasUnInicio();
    const QString quince = QStringLiteral("123456789012345");
    int probadas = 0;
    std::set<const DeclaracionGrilla*> recorridas;
    QStringList hojasRecorridas, faltas;
    for (const QString& nombre : hojasRegistradas()) {
        f22.services.answerAllMessages(platform::vbOK);
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            testsupport::FormDriver d(w);
            // A child window a key or an accept opens closes at once.
            f22.services.closeAllModals(false);
            // Types `texto` into the cell of column c on the entry row and accepts it with Enter: the digits
            // the editor kept, those it kept after a sixteenth was typed (when given), how many times the
            // box's words were said, whether it beeped, and the cell's amount once accepted.
            struct Tecleo {
                QString tecleado, trasDieciseis;
                int dichos = 0;
                bool pito = false;
                double celda = 0;
            };
            const auto teclear = [&](Grilla& g, int c, const QString& texto, bool dieciseis) {
                Tecleo t;
                const int fila = g.filaEntrada();
                g.irACelda(fila, c);
                d.focus(*g.GEdit);
                g.GEdit->selectAll();
                d.typeText(texto);
                t.tecleado = digitos(g.GEdit->Text());
                if (dieciseis) {
                    const size_t antes = f22.services.messages().size();
                    const int pitidos = f22.services.beeps();
                    d.typeText(QStringLiteral("6"));
                    for (size_t m = antes; m < f22.services.messages().size(); ++m)
                        if (f22.services.messages()[m].text == mensajeNumeroLargo()) ++t.dichos;
                    t.pito = f22.services.beeps() > pitidos;
                    t.trasDieciseis = digitos(g.GEdit->Text());
                }
                d.pressEnter();
                t.celda = g.monto(fila, c);
                return t;
            };
            for (Grilla* g : h->grillas()) {
                const auto& columnas = g->grilla().columnas;
                if (g->grilla().soloMostrar || !g->GrPartic->isVisible()) continue;
                for (int c = 1; c < int(columnas.size()) && w.isVisible(); ++c) {
                    if (!esMontoTecleado(columnas[size_t(c)].tipo) || g->GrPartic->ColWidth(c) <= 0) continue;
                    if (!g->celdaEditable(g->filaEntrada(), c)) continue;
                    g->irACelda(g->filaEntrada(), c);
                    if (!g->GEdit->isVisible() || !g->GEdit->isEnabled()) continue;
                    const QString caso =
                        QStringLiteral("%1 %2(%3)")
                            .arg(nombre, QString::fromUtf8(columnas[size_t(c)].titulo0).trimmed())
                            .arg(c);
                    ++probadas;
                    recorridas.insert(&g->grilla());
                    if (!hojasRecorridas.contains(nombre)) hojasRecorridas << nombre;
                    const Tecleo t = teclear(*g, c, quince, true);
                    // The window's own rules (a cap by another column, a figure it computes) may change what
                    // the cell took: they do the same to an amount of one digit.
                    const bool guardada =
                        t.celda == 123456789012345.0 ||
                        (w.isVisible() && teclear(*g, c, QStringLiteral("7"), false).celda != 7);
                    if (t.tecleado != quince || t.trasDieciseis != quince || t.dichos != 1 || !t.pito ||
                        !guardada)
                        faltas << QStringLiteral(
                                      "%1: typed '%2', after a sixteenth '%3', said %4 times, cell %5")
                                      .arg(caso, t.tecleado, t.trasDieciseis)
                                      .arg(t.dichos)
                                      .arg(QString::number(t.celda, 'f', 0));
                }
            }
            f22.services.closeAllModals(false);
            if (w.isVisible()) dynamic_cast<platform::forms::Form&>(w).Unload();
        });
        pages::abrirHoja(nombre, nullptr);
        f22.services.clearRecord();
    }
    // Every registered grid with an amount column the user types into was walked.
    QStringList sinRecorrer;
    for (const auto& [nombre, g] : grillasRegistradas()) {
        bool conMonto = false;
        for (const Columna& c : g->columnas) conMonto = conMonto || esMontoTecleado(c.tipo);
        if (conMonto && !g->soloMostrar && !recorridas.count(g) && !hojasRecorridas.contains(nombre))
            sinRecorrer << nombre;
    }
    EXPECT_EQ(sinRecorrer.join(u' ').toStdString(), "")
        << "registered grids with amounts the walk did not reach";
    EXPECT_GE(probadas, 127) << "the amount cells of the registered grids";
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

}  // namespace registry_test
