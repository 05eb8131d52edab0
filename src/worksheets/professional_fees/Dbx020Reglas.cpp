// The certificate's own computations: the rules of its month boxes (income, tax, loan), the row and
// column totals, and the projection of the months after the last one with income.
#include <algorithm>
#include <initializer_list>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Services.h"
#include "worksheets/professional_fees/Dbx020.h"

namespace worksheets {

using namespace platform::forms;

// ---------------------------------------------------------------------------------------------
// The rules of the month boxes.

// A month's tax above 35% of its income is said and replaced by the variant's rate, which an empty
// tax takes as well.
void Dbx020::proponerImpuesto(int i, bool vacia) {
    // Compares the tax with 35% of the same month's income. For an income of 1,000,000 a tax of
    // 400,000 exceeds 350,000 and becomes the income times tasa, while a tax of 350,000 stays. A
    // typed 0 counts as an amount, so only a blank box takes the rate.
    const double r = Renta.valor(i), t = Impu.valor(i);
    if (t > Redondear(r * 0.35, 0)) {
        mensaje(QStringLiteral("El monto ingresado en el impuesto supera el máximo del 35%, debe corregir."),
                platform::vbOKOnly);
        Impu.escribir(i, Redondear(r * tasa, 0));
    } else if (vacia) {
        Impu.escribir(i, Redondear(r * tasa, 0));
    }
}

// A refused month amount: said, and the amount it had when entered put back, its net income with it.
void Dbx020::rechazarMes(TextBox& caja, const char* texto) {
    aviso(QString::fromUtf8(texto));
    ponerMonto(&caja, valorAnterior_);
    // The net income had followed what was typed.
    const int m = columnaYMes(cajas()->indiceDe(&caja)).second;
    // columnaYMes gives month -1 for a box outside the month columns, which has no net income to
    // restore.
    if (m >= 0) netaAnterior_.devolver(RNeta(m));
}

// A new income can push an unchanged tax over its limit: lowering 1,000,000 to 500,000 with a tax
// of 200,000 passes the new cap of 175,000. The tax is therefore settled before the net income is
// worked out from it.
void Dbx020::Renta_LostFocus(int i) {
    proponerImpuesto(i, Impu(i).Text().trimmed().isEmpty());
    CalcLine020(i);
}

void Dbx020::Impu_LostFocus(int i) {
    const bool vacia = Impu(i).Text().trimmed().isEmpty();
    const double r = Renta.valor(i), t = Impu.valor(i);
    // Two limits apply in turn. With an income of 100,000, a tax of 120,000 is refused here and
    // the earlier amount returns; 40,000 passes here, but proponerImpuesto replaces it for being
    // over 35,000.
    if (t > r) {
        rechazarMes(Impu(i),
                    "El Impuesto no debe superar la Renta. Se mantendrá el valor previamente registrado.");
        // No CalcLine020 on this path: rechazarMes has already put the matching net income back.
        return;
    }
    if (t == 0 && r > 0) {
        rechazarMes(Impu(i),
                    "El Impuesto no puede ser NULO si la Renta es MAYOR que CERO. Se mantendrá el valor "
                    "previamente registrado.");
        return;
    }
    proponerImpuesto(i, vacia);
    CalcLine020(i);
}

void Dbx020::Presta_LostFocus(int i) {
    // A disabled loan box (variant "2", September on) keeps its value.
    if (!Presta(i).Enabled()) return;
    const bool vacia = Presta(i).Text().trimmed().isEmpty();
    const double r = Renta.valor(i), p = Presta.valor(i);
    // Above the whole income the entry is refused and the earlier amount restored. Between 3% and
    // the whole income it is cut to the cap further down, so this test has to come first.
    if (p > r) {
        rechazarMes(
            Presta(i),
            "El '3% Préstamo tasa 0' no debe superar la Renta. Se mantendrá el valor previamente registrado.");
        return;
    }
    if (p < 0) {
        rechazarMes(Presta(i), "El '3% Préstamo tasa 0' no puede ser un valor negativo.");
        return;
    }
    // An income of 500,000 gives a cap of 15,000. A blank box takes the full cap, while a typed 0
    // stays as a month without loan repayment.
    const double tope = Redondear(r * 0.03, 0);
    if (p > tope) {
        mensaje(QStringLiteral("El monto ingresado en el '3% Préstamo tasa 0' supera el máximo del 3%, debe corregir."),
                platform::vbOKOnly);
        Presta.escribir(i, tope);
    } else if (vacia) {
        Presta.escribir(i, tope);
    }
    CalcLine020(i);
}

// The calculator's result is left as if typed: the box's own check, then its column's rule.
void Dbx020::reglaColumna(int columna, int mes) {
    // Month boxes are numbered column after column: 1 to 12 income, 13 to 24 tax, 25 to 36 loan.
    // The tax (column 2) of April (month 3) is 1 + 12 + 3 = box 16.
    if (columna >= kColRenta && columna <= kColPresta && mes >= 0 && mes < 12)
        salirCaja(1 + (columna - 1) * 12 + mes);
}

// Column 0, which columnaYMes returns for the certificate box, has no rule and falls through to
// the default.
void Dbx020::regla(int columna, int mes) {
    switch (columna) {
        case kColRenta: Renta_LostFocus(mes); break;
        case kColImpu: Impu_LostFocus(mes); break;
        case kColPresta: Presta_LostFocus(mes); break;
        default: break;
    }
}

// An income of 100,000 with 10,000 of tax and 3,000 of loan shows 87,000. When the income is 0 but
// a tax or loan remains, neither branch applies and the caption keeps what it showed.
void Dbx020::CalcLine020(int i) {
    const double r = Renta.valor(i), t = Impu.valor(i), p = Presta.valor(i);
    if (r == 0 && t == 0 && p == 0)
        mostrarMonto(RNeta(i), 0);
    else if (r > 0)
        mostrarMonto(RNeta(i), r - t - p);
}

void Dbx020::CalcRen() {
    totalDeMeses(*TotRen, [this](int m) { return Renta.valor(m); });
}

void Dbx020::CalcImp() {
    totalDeMeses(*TotImp, [this](int m) { return Impu.valor(m); });
}

// Sums by hand because one pass yields two figures: the plain total shown, and the total with each
// month readjusted by its own index, kept in prestamoActualizado for saving.
void Dbx020::CalcPresta() {
    double s = 0, actualizado = 0;
    for (int m = 0; m < 12; ++m) {
        const double p = Presta.valor(m);
        s += p;
        actualizado += ActualizarValor(p, m);
    }
    mostrarMonto(*TotPresta, s);
    prestamoActualizado = actualizado;
}

// Adds the captions as displayed, so CalcLine020 must have run for a changed month before this
// total is taken.
void Dbx020::CalcRNet() {
    totalDeMeses(*TotRNeta, [this](int m) { return montoDe(RNeta(m)); });
}

void Dbx020::Calc() {
    CalcRen();
    CalcImp();
    CalcPresta();
    CalcRNet();
}

// ---------------------------------------------------------------------------------------------
// Projection.

int Dbx020::mesBase() const {
    // Searches back from December; -1 means no month has income. Projected months count too, so
    // LimProyec_020 must clear an earlier projection before a new one can start from the typed
    // months.
    for (int m = 11; m >= 0; --m)
        if (Renta.valor(m) != 0) return m;
    return -1;
}

void Dbx020::llenarMes(int j, double renta) {
    Renta.escribir(j, renta);
    // The month's income as its box holds it: whole pesos.
    const double r = Renta.valor(j);
    Impu.escribir(j, Redondear(r * tasa, 0));
    Presta.escribir(j, Redondear(r * 0.03, 0));
    CalcLine020(j);
    for (ControlBase* c : std::initializer_list<ControlBase*>{&Renta(j), &Impu(j), &Presta(j), &RNeta(j)})
        FormatoMesProyectado(*c);
}

// Repeats the last income up to, but not including, index meses, so 12 reaches December. With no
// income at all, the months from January on are filled with zeros.
void Dbx020::Cr_1_020(int meses) {
    const int b = mesBase();
    if (b < 0) {
        for (int j = 0; j < meses; ++j) llenarMes(j, 0);
        return;
    }
    const double v = Renta.valor(b);
    for (int j = b + 1; j < meses; ++j) llenarMes(j, v);
}

void Dbx020::Cr_2_020(int meses) {
    const int b = mesBase();
    if (b < 0) return;
    double suma = 0;
    int contados = 0;
    // A month counts if it has income or tax. Incomes of 300,000, 0 and 600,000 average 450,000
    // when the middle month has no tax, but 300,000 when it has one.
    for (int c = 0; c <= b; ++c)
        if (Renta.valor(c) != 0 || Impu.valor(c) != 0) {
            suma += Renta.valor(c);
            ++contados;
        }
    const double promedio = contados ? suma / contados : 0;
    for (int j = b + 1; j < meses; ++j) llenarMes(j, promedio);
}

void Dbx020::Cr_3_020(int meses) {
    const int b = mesBase();
    if (b < 0) return;
    const double v = Renta.valor(b);
    // The table is read one place past the zero-based month, so it needs an entry at index meses.
    const double base = gVariacionIpcMensual[size_t(b + 1)];
    for (int j = b + 1; j < meses; ++j) {
        // The ratio is rounded to three decimals before it multiplies the income: 1.035 / 1.020
        // becomes 1.015, and 200,000 projects to 203,000. A zero base gives a ratio of 0 instead
        // of a division by zero.
        const double razon = base != 0 ? Redondear(gVariacionIpcMensual[size_t(j + 1)] / base, 3) : 0;
        llenarMes(j, v * razon);
    }
}

void Dbx020::LimProyec_020(int meses) {
    for (int m = 0; m < std::min(meses, 12); ++m) {
        // Bold type in the income box is the only mark of a projected month; typed months are
        // skipped and keep their amounts.
        if (!Renta(m).FontBold()) continue;
        for (const CajasDeMes* a : {&Renta, &Impu, &Presta}) {
            FormatoMesNormal((*a)(m));
            (*a)(m).setText(QString());
        }
        FormatoMesNormal(RNeta(m));
        RNeta(m).setCaption(QString());
    }
}

// Switches a month between typed and projected by its look alone, leaving the amounts untouched.
// All four boxes follow the income box, so they cannot end up in mixed states.
void Dbx020::Certi_RealProy(int mes) {
    if (mes < 0 || mes > 11) return;
    const bool proyectado = Renta(mes).FontBold();
    for (ControlBase* c : std::initializer_list<ControlBase*>{&Renta(mes), &Impu(mes), &Presta(mes), &RNeta(mes)}) {
        if (proyectado)
            FormatoMesNormal(*c);
        else
            FormatoMesProyectado(*c);
    }
    if (columnaActual == kColRenta)
        Renta(mes).SetFocus();
    else
        Impu(mes).SetFocus();
}

}  // namespace worksheets
