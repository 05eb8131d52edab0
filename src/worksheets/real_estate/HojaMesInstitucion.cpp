/*
 * Runs a sheet that holds twelve monthly amounts for one institution at a time. Loading goes from
 * cargar to IV, which finds the stored item, then to TV, which resolves its name and loads its
 * row, and llenarFilaMes fills the boxes. From then on a change in a month refreshes its
 * readjusted amount first and the totals after it, because Calc adds up the captions already on
 * screen. Derived sheets join in through the hooks ending in Propio, and the free functions build
 * the declarations they share.
 */
#include "worksheets/real_estate/HojaMesInstitucion.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/Mensajes.h"

namespace worksheets {

using namespace platform::forms;

// Builds the shared columns and totals first and appends the worksheet's own after them, so the
// shared ones keep their positions whatever a sheet adds.
DeclaracionMes mesInstitucion(const DeclaracionMesInstitucion& d, const DeclaracionCajas& cajas,
                              std::vector<ColumnaMes> propias, std::vector<EtiquetaMes> totalesPropios) {
    // Place of January's box; its width and height size the readjusted column, and its left and
    // width place the historic total. Without a "Hist" box of index 0 it stays all zero, and those
    // figures would have no size.
    Twips hist{};
    for (const Caja& c : cajas.cajas)
        if (qstrcmp(c.nombre, "Hist") == 0 && c.indice == 0) hist = c.lugar;
    // One step below December: with topMes 1500 and pasoMes 300, December stands at 4800 and the
    // totals at 5100.
    const int abajo = d.topMes + 12 * d.pasoMes;
    const auto total = [](const char* nombre, Twips lugar) {
        return EtiquetaMes{{.nombre = nombre, .caption = "0 ", .lugar = lugar, .alineacion = vbRightJustify},
                           EnModo::Detalle};
    };
    DeclaracionMes m{
        .modo = &d.modo,
        .fila = &d.fila,
        .paso = d.pasoMes,
        .titulos = {"lblMeses", {d.leftTitulo, d.topMes + 30, 900, 255}, 1},
        .columnas =
            {{"Hist", TipoColumnaMes::Cajas, {}, 0},
             {"Act", TipoColumnaMes::Figura, {d.leftAct, d.topMes, hist.width, hist.height}, -1, "Hist"}},
        .totales = {total("TotHist", {hist.left, abajo, hist.width, 255}),
                    total("TotAct", {d.leftAct, abajo, hist.width, 255}),
                    {{.nombre = "lblMeses",
                      .caption = " Totales",
                      .lugar = {d.leftTitulo, abajo, 900, 255},
                      .indice = d.indiceTotales},
                     EnModo::Detalle}},
        .debajo = {"BtElim", "Calculadora", "Ok"},
    };
    // Only a switch under the months has to move with the buttons below the rows; one placed above
    // them stays where it is.
    if (!d.detalleArriba) m.debajo.push_back("cmdDetalle");
    m.columnas.insert(m.columnas.end(), propias.begin(), propias.end());
    m.totales.insert(m.totales.end(), totalesPropios.begin(), totalesPropios.end());
    return m;
}

std::vector<Boton> botonesMesInstitucion(const DeclaracionMesInstitucion& d) {
    // The button row lies 420 below the top of the totals, which are 255 high, so 165 remain
    // between them.
    const int fila = d.topMes + 12 * d.pasoMes + 420;
    return {
        {.nombre = "Ok",
         .caption = "Aceptar",
         .lugar = {d.izquierdaOk, fila, 1215, 375},
         .rol = RolBoton::AceptarGuarda,
         .tabIndex = d.tabOk},
        {.nombre = "Empre",
         .caption = "...",
         .lugar = d.lugarEmpre,
         .aspecto = AspectoBoton::Chico,
         .estilo = 3,
         .tabIndex = d.tabOk + 2},
        botonModoMes(d.detalleArriba ? d.lugarDetalleArriba : Twips{d.leftTitulo, fila, 1455, 375}),
        botonZK("BtElim", "Eliminar", {d.leftTitulo + 1560, fila, 1215, 375}, 1),
        botonCalculadora({d.izquierdaOk + 1215 + 120, fila, 375, 375}),
    };
}

Caja cajaInstitucion(const DeclaracionMesInstitucion& d) {
    return {.nombre = "Company",
            .indice = -1,
            .lugar = d.lugarCompany,
            .tipo = TipoCaja::Texto,
            .tabIndex = d.tabOk + 1,
            .hija = d.institucion.lista,
            .teclaEsDobleClic = true};
}

// `d` is kept by reference, so the declaration must outlive the window. The pointers fetched below
// are looked up by declared name, so a renamed control must be renamed here too.
HojaMesInstitucion::HojaMesInstitucion(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                       const DeclaracionMes& mes, const DeclaracionMesInstitucion& d,
                                       QWidget* owner)
    : HojaMes(hoja, cajas, mes, owner), institucion(d.institucion, *this), d_(d) {
    hist_ = cajasDe<12>("Hist");
    act_ = etiquetasMes<12>("Act");
    TotHist = etiquetaMes("TotHist");
    TotAct = etiquetaMes("TotAct");
    Company = cajaDe("Company");
    Empre = declarado<BtnZKchicos>("Empre");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
    // The pick works through these two callbacks: one empties the screen, the other loads whatever
    // item is set at that moment.
    institucion.limpiar = [this] { Limpiar(); };
    institucion.cargar = [this] { TV(); };
}

// The institution's pick; the calculator takes the month that had the focus while the months take
// entries.
void HojaMesInstitucion::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Empre")
        elegirInstitucion();
    else if (nombre == u"Calculadora")
        Calculadora_Click();
    else
        HojaMes::alPulsar(nombre, indice);
}

// The institution's name opens the institutions list through the pick.
void HojaMesInstitucion::abrirHijaCaja(int i) {
    if (caja(i) == Company)
        elegirInstitucion();
    else
        HojaCajas::abrirHijaCaja(i);
}

HojaMesInstitucion::~HojaMesInstitucion() = default;

TextBox* HojaMesInstitucion::Certif() const { return cajaDe("Certif"); }

// Finds the month by comparing control pointers, so it does not depend on where the month boxes
// stand in the declaration.
int HojaMesInstitucion::mesDeCaja(int i) const {
    for (int m = 0; m < 12; ++m)
        if (caja(i) == Hist(m)) return m;
    return -1;
}

void HojaMesInstitucion::cargar() {
    // The box is filled by TV alone, so its text stays in step with institucion.item.
    Company->setLocked(true);
    Certif()->setMaxLength(d_.largoCertificado);
    IV();
}

QVariantList HojaMesInstitucion::claveMes() const { return d_.clave(institucion.item); }

void HojaMesInstitucion::IV() {
    const DeclaracionFilaMes& f = d_.fila;
    // An empty item is enough here, because the NUMITEM value is left out of the condition.
    const QVariantList clave = d_.clave(QString());
    // The kind of the rows: the key without its item.
    QString sql = QStringLiteral("SELECT NUMITEM FROM %1 WHERE ").arg(QString::fromLatin1(f.tabla));
    QVariantList params;
    for (int k = 0; k < int(f.claves.size()); ++k) {
        // Names and values share the index k, so clave must return its values in the order of
        // f.claves. Keys IDU and NUMITEM give "WHERE IDU = ?" with one parameter.
        if (QString::fromLatin1(f.claves[size_t(k)]) == QLatin1String("NUMITEM")) continue;
        if (!params.isEmpty()) sql += QStringLiteral(" AND ");
        sql += QString::fromLatin1(f.claves[size_t(k)]) + QStringLiteral(" = ?");
        params << clave[k];
    }
    auto rs = conexionF22().query(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), params);
    // No stored row, or a query that fails to open, leaves the item empty, and TV decides what
    // that means.
    institucion.item = rs.isOpen() && !rs.eof() ? rs.field(0).toString().trimmed() : QString();
    Company->setText(QString());
    TV();
}

void HojaMesInstitucion::TV() {
    const QString item = institucion.item;
    QString nombre;
    bool listada = false;
    // With an empty item the lookup runs only if the declaration asks for the list's first name;
    // otherwise the case falls through to the message and the pick.
    if (!item.isEmpty() || d_.primeraDeLaListaSinItem) {
        auto rs =
            item.isEmpty()
                ? conexionF22().query(
                      QStringLiteral("SELECT NOMBRELA FROM EDA99 WHERE TRATMPRE = ? ORDER BY rowid LIMIT 1"),
                      {QString::fromLatin1(d_.tipoLista)})
                : conexionF22().query(
                      QStringLiteral("SELECT NOMBRELA FROM EDA99 WHERE NUMITEM = ? AND TRATMPRE = ?"),
                      {item, QString::fromLatin1(d_.tipoLista)});
        listada = rs.isOpen() && !rs.eof();
        if (listada) nombre = rs.field(0).toString().trimmed();
    }
    if (!listada) {
        aviso(QString::fromUtf8(d_.sinInstitucion));
        // The row of an item no longer listed stays as stored: nothing of it is on screen to save.
        institucion.item.clear();
        // The return skips the load and Calc below, as there is no listed institution to show; a
        // pick loads through the callback to TV.
        elegirInstitucion();
        return;
    }
    Company->setText(nombre);
    // A name taken from the list without an item has no row to load, so only the mode is set, to
    // totalised.
    if (item.isEmpty()) {
        modo->disponer(ModoEntrada::Totalizado);
        disponerModo(true);
    } else {
        cargarMes();
    }
    Calc();
}

// The certificate; a totalised row shows its year's amount alone; the readjusted months from the
// amounts shown; then the worksheet's own columns.
void HojaMesInstitucion::llenarFilaMes(const FilaMes& f) {
    Certif()->setText(f.extras.value(0).toString().trimmed());
    for (int m = 0; m < 12; ++m) {
        // December's box (index 11) holds the year's amount in a totalised row, so it is the one
        // month left as it is. The blanked months then lose their readjusted caption in the next
        // call.
        if (f.modo == ModoEntrada::Totalizado && m < 11) Hist(m)->setText(QString());
        mostrarActualizado(m);
    }
    cargarPropio(f);
}

void HojaMesInstitucion::elegirInstitucion() { institucion.elegir(); }

// Leaves the institution's name and item alone; only the amounts, the certificate and the
// worksheet's own part are emptied.
void HojaMesInstitucion::Limpiar() {
    MesActual = -1;
    for (int m = 0; m < 12; ++m) {
        Act(m)->setCaption(QString());
        Hist(m)->setText(QString());
    }
    Certif()->setText(QString());
    limpiarPropio();
    Calc();
}

void HojaMesInstitucion::Calc() {
    if (!enMarcha()) return;
    double hist = 0, act = 0;
    for (int m = 0; m < 12; ++m) {
        hist += montoCaja(Hist(m));
        // Adds the amounts as read back from the captions, so the total agrees with the figures
        // shown beside the months.
        act += montoDe(*Act(m));
    }
    mostrarMonto(*TotHist, hist);
    mostrarMonto(*TotAct, act);
    calcPropio();
}

void HojaMesInstitucion::entrarCaja(int i) {
    const int m = mesDeCaja(i);
    // Entering a box that is not a month keeps the last month remembered, so the calculator can
    // still find it.
    if (m < 0 || !mesesActivos()) return;
    FocoEnMes = true;
    MesActual = m;
}

bool HojaMesInstitucion::salirMes(int m) {
    TextBox& t = *Hist(m);
    // Checked before the type's own leave step: a negative amount is blanked, the focus returns to
    // the box, and the totals are recomputed without it.
    if (montoCaja(&t) < 0) {
        aviso(QStringLiteral("El valor NO puede ser negativo."));
        t.setText(QString());
        Act(m)->setCaption(QString());
        t.SetFocus();
        Calc();
        return false;
    }
    const int i = indiceDe(QStringLiteral("Hist"), m);
    // A refusal here returns before the readjusted amount and the totals are touched.
    if (!cajas()->salirPorTipo(i)) return false;
    mostrarActualizado(m);
    Calc();
    return true;
}

void HojaMesInstitucion::seguirCaja(int i, int, double) {
    const int m = mesDeCaja(i);
    if (m >= 0) {
        // Without active months the leave checks and computes nothing: nothing follows either.
        if (!mesesActivos()) return;
        mostrarActualizado(m);
    }
    Calc();
}

bool HojaMesInstitucion::salirCaja(int i) {
    // The institution's name is picked, never typed: leaving it changes nothing.
    if (caja(i) == Company) return true;
    const int m = mesDeCaja(i);
    if (m < 0) return HojaCajas::salirCaja(i);
    if (!mesesActivos()) return true;
    return salirMes(m);
}

void HojaMesInstitucion::cmdDetalle_Click() { cambiarModo(); }

bool HojaMesInstitucion::bloqueaCambioDeModo() const {
    // A totalised row is judged by December's box alone, a monthly one by the readjusted total,
    // which is as fresh as the last Calc.
    return modo->totalizado() ? montoCaja(Hist(11)) != 0 : montoDe(*TotAct) != 0;
}

void HojaMesInstitucion::mostrarActualizado(int m) {
    // An empty month shows no readjusted amount.
    if (Hist(m)->Text().trimmed().isEmpty())
        Act(m)->setCaption(QString());
    else
        mostrarMonto(*Act(m), ActualizarValor(montoCaja(Hist(m)), m));
}

// December's caption is the totalised row's too: two lines, as wide as the room left of the boxes.
void HojaMesInstitucion::disponerModo(bool aTotalizado) {
    (void)aTotalizado;
    // Captions count from 1, so December is 12 here although its box is Hist(11). With January's
    // box at 1500 and leftTitulo at 120, the width becomes 1350.
    Label* diciembre = etiquetaMes("lblMeses", 12);
    diciembre->setWordWrap(true);
    diciembre->setWidth(Hist(0)->Left() - d_.leftTitulo - 30);
    diciembre->setHeight(510);
}

void HojaMesInstitucion::BtElim_Click() { eliminarMes(); }

// Eliminar empties the certificate and the worksheet's own columns with the months.
void HojaMesInstitucion::trasEliminarMes() {
    // Without a remembered month, the calculator is opened with -1 until a month box is entered
    // again.
    MesActual = -1;
    Certif()->setText(QString());
    limpiarPropio();
}

// A value the calculator pasted into the month that had the focus is taken as typed there.
void HojaMesInstitucion::Calculadora_Click() {
    calculadoraSobreMes(*this, FocoEnMes ? MesActual : -1, [this](int m) { salirMes(m); });
}

bool HojaMesInstitucion::grabar() { return guardarMes(); }

// The certificate as typed (the first extra column of both rows; an empty one is stored empty), then
// the worksheet's own family and extras.
void HojaMesInstitucion::antesDeGuardarMes(FilaMes& f) const {
    const QString certificado = Certif()->Text();
    // A null QString is distinct from an empty one in Qt and is commonly bound as SQL NULL, hence
    // the replacement. The assignment discards earlier extras and puts the certificate at position
    // 0, where llenarFilaMes reads it; completarPropio must therefore run afterwards.
    f.extras = {certificado.isNull() ? QStringLiteral("") : certificado};
    completarPropio(f);
}

}  // namespace worksheets
