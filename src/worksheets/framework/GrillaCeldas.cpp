// A grid cell's value both ways: a stored value written into its cell (text and number), the number a
// cell's text reads as, and the value a cell's text stores.
#include <algorithm>
#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "worksheets/framework/GrillaInterno.h"

namespace worksheets {

using namespace platform::forms;
using namespace grilla_detail;

// A child column of items or amounts reads and stores as a list or an amount column does.
TipoColumna Grilla::tipoGuardado(int col) const {
    const Columna& c = dg_.columnas[size_t(col)];
    if (c.tipo != TipoColumna::AbreHija) return c.tipo;
    if (c.dato) return TipoColumna::Lista;
    return c.monto ? TipoColumna::Calculada : c.tipo;
}

QString Grilla::textoCelda(int col, const QVariant& v) const { return textoCelda(col, v, nullptr); }

QString Grilla::textoCelda(int col, const QVariant& v, const ItemsLista* items) const {
    const TipoColumna t = tipoGuardado(col);
    if (t == TipoColumna::Digitos) return v.isNull() ? QString() : QString::number(qint64(v.toDouble()));
    if (esMonto(t)) return platform::basic::Format(v.isNull() ? 0.0 : v.toDouble(), kAmount);
    if (t == TipoColumna::Porcentaje)
        return platform::basic::Format(v.isNull() ? 0.0 : v.toDouble(), u"0.00");
    if (t == TipoColumna::Lista && dg_.columnas[size_t(col)].dato) {
        // The text of the item stored; a value no item has shows nothing.
        if (v.isNull()) return {};
        const ItemsLista pedidos = items ? ItemsLista{} : ventana_.itemsLista(*this, col);
        for (const auto& [texto, dato] : items ? *items : pedidos)
            if (dato == v.toLongLong()) return texto;
        return {};
    }
    if (v.isNull()) return {};
    if (t == TipoColumna::Rut) {
        const QString r = v.toString().trimmed();
        return r.isEmpty() ? QString() : FormatearRut(r).trimmed();
    }
    return v.toString();
}

double Grilla::monto(int fila, int col) const {
    if (GrPartic->NumeroPorLeer(fila, col)) const_cast<Grilla*>(this)->leerCelda(fila, col);
    return GrPartic->NumeroMatrix(fila, col).value_or(0.0);
}

void Grilla::leerPendientes(int fila) {
    for (int c = 0; c < GrPartic->Cols(); ++c)
        if (GrPartic->NumeroPorLeer(fila, c)) leerCelda(fila, c);
}

void Grilla::ponerMonto(int fila, int col, double valor) {
    // The cell being typed keeps what is typed while the window follows it.
    if (siguiendo_ && fila == GrPartic->Row() && col == GrPartic->Col()) return;
    // The cell keeps what its text shows: whole pesos, as the amount's text reads back.
    const double numero = platform::basic::amountReadBack(valor);
    // A whole amount is its own figure: the grid writes its text from the number when the cell is
    // first drawn or read, so a load of many rows formats only the cells looked at.
    if (numero == valor && std::signbit(numero) == std::signbit(valor))
        GrPartic->setNumeroConTexto(fila, col, numero);
    else
        GrPartic->setTextMatrix(fila, col, textoMonto(valor), numero);
}

void Grilla::leerCelda(int fila, int col) {
    if (fila < dg_.filasFijas) return;
    const QString texto = GrPartic->TextMatrix(fila, col);
    // A text with a character no amount has (a name, a date, a list's item) is none: known without
    // the regional reading, which keeps a load of many rows as quick as it was.
    const bool posible = std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'(' ||
               c == u')' || c == u' ' || c == u'\t';
    });
    if (!posible) {
        GrPartic->setNumeroMatrix(fila, col, std::nullopt);
        return;
    }
    // Plain digits (an item number, a count) read as themselves.
    const QString limpio = texto.trimmed();
    if (!limpio.isEmpty() && limpio.size() <= kDigitosMonto &&
        std::all_of(limpio.begin(), limpio.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        GrPartic->setNumeroMatrix(fila, col, double(limpio.toLongLong()));
        return;
    }
    const auto v = leerMonto(texto);
    GrPartic->setNumeroMatrix(fila, col,
                              v ? std::optional(platform::basic::amountReadBack(*v)) : std::nullopt);
}

void Grilla::escribirGuardado(int fila, int col, const QVariant& guardado, const ItemsLista* items) {
    if (tipoGuardado(col) == TipoColumna::Digitos) {
        // A year or a month reads as itself: no grouping of thousands.
        const qint64 n = guardado.isNull() ? 0 : qint64(guardado.toDouble());
        GrPartic->setTextMatrix(fila, col, QString::number(n), double(n));
    } else if (esMonto(tipoGuardado(col)))
        ponerMonto(fila, col, guardado.isNull() ? 0.0 : guardado.toDouble());
    else
        GrPartic->setTextMatrix(fila, col, textoCelda(col, guardado, items));
}

QVariant Grilla::valorGuardado(int col, const QString& celda) const {
    const TipoColumna t = tipoGuardado(col);
    if (esMonto(t)) return ValorMonto(celda);
    if (t == TipoColumna::Lista && dg_.columnas[size_t(col)].dato) {
        // The data of the item named; a cell naming none stores 0.
        const QString nombre = celda.trimmed();
        for (const auto& [texto, dato] : ventana_.itemsLista(*this, col))
            if (texto.trimmed() == nombre) return qlonglong(dato);
        return qlonglong(0);
    }
    if (t == TipoColumna::Porcentaje) return leerPorcentaje(celda).value_or(0.0);
    if (t == TipoColumna::Rut)
        return celda.trimmed().isEmpty() ? QString() : FormatearRut(celda.trimmed()).trimmed();
    return celda.trimmed();
}

}  // namespace worksheets
