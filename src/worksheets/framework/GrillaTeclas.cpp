#include "worksheets/framework/GrillaInterno.h"

#include <QAbstractItemView>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {
namespace grilla_detail {

// The window a control stands on: the form that holds it.
QWidget* formaDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (dynamic_cast<platform::forms::Form*>(p)) return p;
    return w ? w->window() : nullptr;
}

}  // namespace grilla_detail

using namespace platform::forms;
using namespace grilla_detail;

void Grilla::teclaGrilla(int& k) {
    if (k == platform::forms::vbKeyReturn && enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    const bool imprimible = k >= 32;
    if (col == columnaMarca()) {
        if (imprimible && fila < filaEntrada() && !marcaPermitida(fila)) {
            k = 0;
            return;
        }
    } else if (imprimible && col < int(dg_.columnas.size())) {
        const TipoColumna t = dg_.columnas[size_t(col)].tipo;
        if (fila == filaEntrada() && !filaNuevaAdmitida()) {
            k = 0;
            return;
        }
        // A cell that opens a window or a list takes no typed key: opening on the first digit would lose
        // it and every one after it. One beep for a run of keys on the cell; F2 or a double click opens.
        if (t == TipoColumna::AbreHija || t == TipoColumna::Lista) {
            k = 0;
            if (celdaRehusada_ != std::pair{fila, col}) {
                // The beep comes with what opens the cell, said at the cell, as a box that opens a
                // window says it.
                platform::Beep();
                platform::forms::decirEnCaja(*GrPartic->viewport(),
                                             t == TipoColumna::Lista
                                                 ? QStringLiteral("F2 o doble clic: abre su lista")
                                                 : QStringLiteral("F2 o doble clic: abre su ventana"),
                                             GrPartic->cellRect(fila, col));
            }
            celdaRehusada_ = {fila, col};
            return;
        }
        if (!celdaEditable(fila, col)) {
            k = 0;
            platform::Beep();
            return;
        }
        // The first key typed on a digits-only cell starts its text: it must be a digit too.
        if (t == TipoColumna::Digitos && (k < '0' || k > '9')) {
            k = 0;
            platform::Beep();
            return;
        }
    }
    const int antes = GrPartic->Rows();
    bool handled = false;
    // A character on a data cell starts its typing in the editor.
    if (imprimible && col != columnaMarca() && GEdit->Enabled()) tecleado_ = true;
    if (dg_.marcaTexto)
        TeclaGrillaMarcaTexto(*GrPartic, k, *GEdit, estado, handled);
    else
        TeclaGrilla(*GrPartic, k, *GEdit, estado, handled);
    if (GrPartic->Rows() > antes) agregada(GrPartic->Rows() - 2);
    if (col == columnaMarca()) {
        refrescarTotales();
        calcular();
    } else if (imprimible && tecleado_) {
        // The first character starts the cell's text from the grid: followed as every key after it.
        seguirCelda(GrPartic->Row(), col);
    }
}

void Grilla::marcar(int fila) {
    if (fila >= filaEntrada() || !marcaPermitida(fila)) return;
    AlternarMarcaXGrilla(*GrPartic, estado);
    refrescarTotales();
    calcular();
}

void Grilla::dobleClic() {
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    if (col == columnaMarca()) {
        marcar(fila);
        return;
    }
    abrirCelda(fila, col);
}

bool Grilla::abrirCelda(int fila, int col) {
    if (col >= int(dg_.columnas.size())) return false;
    celdaRehusada_ = {-1, -1};
    const TipoColumna t = dg_.columnas[size_t(col)].tipo;
    if (t == TipoColumna::AbreHija) {
        abrirHijaCelda(fila, col);
        return true;
    }
    if (t == TipoColumna::Lista && (fila != filaEntrada() || filaNuevaAdmitida())) {
        Lista->setVisible(true);
        Lista->SetFocus();
        Lista->showPopup();
        return true;
    }
    return false;
}

void Grilla::abrirHijaCelda(int fila, int col) {
    const Columna& c = dg_.columnas[size_t(col)];
    if (!c.hija || !ventana_.enMarcha() || !ventana_.antesDeAbrirHija(*this, fila, col)) return;
    bool aceptada = false;
    if (const auto propia = ventana_.abrirHijaCeldaPropia(*this, fila, col)) {
        aceptada = *propia;
    } else {
        const auto valores = ventana_.abrirHijaDeCelda(QString::fromLatin1(c.hija),
                                                       ventana_.propiedadesHija(*this, fila, col));
        aceptada = valores.has_value();
        if (aceptada)
            for (size_t i = 0; i < dg_.columnas.size(); ++i) {
                const char* campo = dg_.columnas[i].campo;
                if (!campo) continue;
                const auto it = valores->find(QString::fromLatin1(campo));
                if (it != valores->end()) GrPartic->setTextMatrix(fila, int(i), it->second);
            }
    }
    if (aceptada) {
        estado.Modificado = true;
        paso(fila);
        refrescarTotales();
        calcular();
    }
    ventana_.trasHija(*this, fila, col, aceptada);
}

void Grilla::elegirLista() {
    const int i = Lista->ListIndex();
    if (i < 0) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    if (c < 1 || c >= int(dg_.columnas.size()) || dg_.columnas[size_t(c)].tipo != TipoColumna::Lista) return;
    // A pick on the entry row makes it a data row.
    if (f == filaEntrada() && !abrirFilaEntrada()) return;
    GrPartic->setTextMatrix(f, c, Lista->List(i));
    estado.Modificado = true;
    paso(f);
    refrescarTotales();
    calcular();
}

void Grilla::teclaLista(int& k) {
    if (k != platform::forms::vbKeyReturn) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    // The item shown and not yet the cell's (chosen while the list was open) is taken first.
    if (Lista->ListIndex() >= 0 && GrPartic->TextMatrix(f, c) != Lista->Text()) elegirLista();
    if (enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    bool handled = false;
    AvanzarCeldaGrilla(*GrPartic, k, handled);
}

void Grilla::usarCalculadora() {
    {
        Calcul calc(grilla_detail::formaDe(GrPartic));
        calc.Show(vbModal);
    }
    // The calculator wrote into the cell it targets: the editor takes it and the accept step runs.
    if (!gCampoCalculadora || gCampoCalculadora.get() != GrPartic) return;
    const int f = GrPartic->Row(), c = GrPartic->Col();
    estado.Fila = f;
    estado.Columna = c;
    // The editor takes the result as a plain number; a right-aligned column mirrors it formatted.
    GEdit->setText(QString::number(platform::basic::clampedInt64(monto(f, c))));
    if (dg_.calculadoraVaciaMarca && columnaMarca() >= 0)
        EscribirCeldaGrilla(*GrPartic, QString(), f, columnaMarca(), false);
    Tick->setEnabled(true);
    tecleado_ = true;
    platform::forms::raiseEvent(Tick->Click);
}

}  // namespace worksheets
