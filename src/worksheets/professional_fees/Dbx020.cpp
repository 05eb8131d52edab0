#include "worksheets/professional_fees/Dbx020.h"

#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "engine/Recuadro24Prestamos.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "store/modTraBd.h"
#include "worksheets/professional_fees/Dbx017.h"

namespace worksheets::dbx020detail {

using enum RolBoton;
using enum AspectoBoton;

constexpr int kTop = 1860, kPaso = 285, kAlto = 285, kAncho = 1260;
constexpr int kRenta = 720, kImpu = 2040, kPresta = 3360, kRNeta = 4680;
constexpr int kTotales = kTop + 12 * kPaso + 60;
constexpr int kColA = 6240, kColB = 7680, kAnchoBoton = 1335;

const DeclaracionFilaMes kFila{
    .tabla = "EDA11",
    .claves = {"TIPOITEM", "NUMITEM", "VARIANTE"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"RENTA", 1, true}, {"IMPUES", 1, true}, {"PRESTA", 1, true}},
    .columnaAnual = 12,
    .extras = {"NUMCERTI"},
};

const DeclaracionModoMes kModo =
    modoDetalleEnCero(" Totales",
                      "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
                      "los valores totalizados (Renta e Impuesto) en CERO.");

const DeclaracionCertificado kCertificadoEmp5{.deteccion = DeteccionCambios::CopiaCargada,
                                              .tipoLista = "EMP5",
                                              .columnaPrestamo = Dbx020::kColPresta,
                                              .reglaPrestamo = Dbx020::kColPresta};
const DeclaracionCertificado kCertificadoEmp6{.deteccion = DeteccionCambios::CopiaCargada,
                                              .tipoLista = "EMP6",
                                              .columnaPrestamo = Dbx020::kColPresta,
                                              .reglaPrestamo = Dbx020::kColPresta};

// The tab places after the month boxes: Aceptar, Cancelar, the payer's name and the payer buttons; the
// other buttons follow them in the order declared.
constexpr int kTabOk = 37, kTabCancel = 38, kTabCompany = 39, kTabEmpre = 40, kTabBuscar = 41;

// The certificate box, the three columns of month boxes, then the payer's name (locked at load; a
// double click or any key picks another payer).
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.cajas.push_back(
        {.nombre = "Certif", .indice = -1, .lugar = {5400, 870, 1215, 285}, .tipo = TipoCaja::Texto, .tabIndex = 0});
    const std::pair<const char*, int> columnas[] = {{"Renta", kRenta}, {"Impu", kImpu}, {"Presta", kPresta}};
    for (const auto& [nombre, izquierda] : columnas) agregarCajasMes(d, nombre, {izquierda, kTop, kAncho, kAlto}, kPaso);
    d.cajas.push_back({.nombre = "Company",
                       .indice = -1,
                       .lugar = {1080, 510, 4200, 285},
                       .tipo = TipoCaja::Texto,
                       .tabIndex = kTabCompany,
                       .hija = "Dbx099",
                       .teclaEsDobleClic = true});
    return d;
}();

// A column total: "0 " until computed, framed, right-aligned; shown in detail entry only.
constexpr EtiquetaMes total(const char* nombre, int izquierda) {
    return {{.nombre = nombre,
             .caption = "0 ",
             .lugar = {izquierda, kTotales, kAncho, kAlto},
             .alineacion = vbRightJustify,
             .borde = true},
            EnModo::Detalle};
}

// The months: income, tax and loan boxes and the net income of each; the "Mes" head (lblMeses 13)
// and the totals row in detail entry only.
const DeclaracionMes kMes{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {"lblMeses", {120, kTop + 30, 560, 255}, 1},
    .columnas =
        {
            {"Renta", TipoColumnaMes::Cajas, {}, 0},
            {"Impu", TipoColumnaMes::Cajas, {}, 1},
            {"Presta", TipoColumnaMes::Cajas, {}, 2},
            {"RNeta", TipoColumnaMes::Figura, {kRNeta, kTop, kAncho, kAlto}},
        },
    .encabezados =
        {{{.nombre = "lblMeses", .caption = "Mes", .lugar = {120, kTop - 300, 560, 255}, .indice = 13},
          EnModo::Detalle}},
    .totales =
        {
            {{.nombre = "lblTotales", .caption = " Totales :", .lugar = {120, kTotales + 30, 600, 255}},
             EnModo::Detalle},
            total("TotRen", kRenta),
            total("TotImp", kImpu),
            total("TotPresta", kPresta),
            total("TotRNeta", kRNeta),
        },
};

// The fixed captions, the kind of income (written at load) and the column note.
const std::vector<Etiqueta> kEtiquetas{
    {"Label1", "Empresa :", {120, 540, 900, 255}},
    {"Label2", "Certificado :", {4200, 900, 1140, 255}},
    {"Label3", "Renta", {kRenta, kTop - 300, kAncho, 255}, false, true, vbCenter},
    {"Label4", "Impuesto", {kImpu, kTop - 300, kAncho, 255}, false, true, vbCenter},
    {"Label5", "3% prést. tasa 0", {kPresta, kTop - 300, kAncho, 255}, false, true, vbCenter},
    {"Label6", "Renta Neta", {kRNeta, kTop - 300, kAncho, 255}, false, true, vbCenter},
    {.nombre = "TipRenta", .caption = "", .lugar = {120, 900, 3960, 255}, .negrita = true},
    {.nombre = "lblDesc", .caption = "Valores Históricos", .lugar = {kRenta, 1260, 4200, 255}},
};

const DeclaracionHoja kHoja{
    .nombre = "Dbx020",
    .caption = "Certificados de Retención",
    .lugar = {0, 0, 9480, 6700},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{.nombre = "Ok",
                 .caption = "Aceptar",
                 .lugar = {kColA, 1560, kAnchoBoton, 375},
                 .rol = AceptarGuarda,
                 .tabIndex = kTabOk},
                {.nombre = "Cancel",
                 .caption = "Cancelar",
                 .lugar = {kColB, 1560, kAnchoBoton, 375},
                 .rol = Cancelar,
                 .tabIndex = kTabCancel},
                {.nombre = "Empre",
                 .caption = "Empresas",
                 .lugar = {5400, 480, 1215, 345},
                 .aspecto = Comun,
                 .tabIndex = kTabEmpre},
                {.nombre = "BtBUscar",
                 .caption = "Buscar",
                 .lugar = {6720, 840, 1215, 345},
                 .aspecto = Comun,
                 .tabIndex = kTabBuscar},
                botonModoMes({kColA, 1980, kAnchoBoton, 375}),
                botonZK("BtElim", "Eliminar", {kColB, 1980, kAnchoBoton, 375}, 1),
                botonCalculadora({kColA, 2400, 330, 315}),
                // The projection's buttons stay hidden.
                {.nombre = "Proyectar",
                 .caption = "Proyectar",
                 .lugar = {kColB, 2400, kAnchoBoton, 375},
                 .aspecto = Comun},
                {.nombre = "Cambiar",
                 .caption = "Proy >> Real",
                 .lugar = {kColB, 2400, kAnchoBoton, 375},
                 .aspecto = Comun},
                {.nombre = "DifBol",
                 .caption = "Diferencia Boletas...",
                 .lugar = {kColA, 2820, 2775, 375},
                 .aspecto = Comun}},
    .etiquetas = kEtiquetas,
    .tituloMensajes = "Certificados de Retención",
};

const DeclaracionCertificado& certificado(const QString& variante) {
    return variante == u"1" ? kCertificadoEmp5 : kCertificadoEmp6;
}

}  // namespace worksheets::dbx020detail

namespace worksheets {

using namespace platform::forms;
namespace d20 = dbx020detail;

Dbx020::Dbx020(QWidget* owner)
    : HojaMes(d20::kHoja, d20::kCajas, d20::kMes, owner),
      MarcoCertificado(d20::certificado(gVarianteCertificadosHonorarios), *this),
      variante(gVarianteCertificadosHonorarios) {
    Certif = cajaDe("Certif");
    TipRenta = etiqueta("TipRenta");
    lblDesc = etiqueta("lblDesc");
    lblTotales = etiquetaMes("lblTotales");
    TotRen = etiquetaMes("TotRen");
    TotImp = etiquetaMes("TotImp");
    TotPresta = etiquetaMes("TotPresta");
    TotRNeta = etiquetaMes("TotRNeta");
    lblMeses.add(13, etiquetaMes("lblMeses", 13));
    for (int m = 0; m < 12; ++m) {
        RNeta.add(m, etiquetaMes("RNeta", m));
        lblMeses.add(m + 1, etiquetaMes("lblMeses", m + 1));
    }
    Company = cajaDe("Company");
    Empre = declarado<CommandButton>("Empre");
    BtBUscar = declarado<CommandButton>("BtBUscar");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
    Proyectar = declarado<CommandButton>("Proyectar");
    Cambiar = declarado<CommandButton>("Cambiar");
    DifBol = declarado<CommandButton>("DifBol");
}

QVariantList Dbx020::claveMes() const { return clave(); }

// The payer buttons; the calculator is the certificate's (it reruns the rule of the box's column).
void Dbx020::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Empre")
        elegirPagadorYCertificado();
    else if (nombre == u"BtBUscar")
        BtBUscar_Click();
    else if (nombre == u"Calculadora")
        usarCalculadora();
    else
        HojaMes::alPulsar(nombre, indice);
}

// The payer's name opens the payers list through the certificate's own pick.
void Dbx020::abrirHijaCaja(int i) {
    if (caja(i) == Company)
        elegirPagadorYCertificado();
    else
        HojaCajas::abrirHijaCaja(i);
}

// A payer chosen, the certificate number is what the user fills next, as the number box hands the
// focus on to the months: left to the list's closing, the focus fell on a button and typing was lost.
void Dbx020::elegirPagadorYCertificado() {
    if (elegirPagador() && Certif->isVisible() && Certif->isEnabled()) Certif->SetFocus();
}

QVariantList Dbx020::clave() const { return {QStringLiteral("EMP5"), pagador, variante}; }

std::pair<int, int> Dbx020::columnaYMes(int i) const {
    const int columna = i < 1 ? 0 : (i - 1) / 12 + 1, m = i < 1 ? -1 : (i - 1) % 12;
    return {columna, m};
}

// A month box remembers its month and column (the calculator's rule) and, for tax and loan, the
// amount a refused entry puts back; the certificate box leaves the calculator nowhere to write.
void Dbx020::entrarCaja(int i) {
    if (caja(i) == Company) return;
    const auto [columna, m] = columnaYMes(i);
    entrarCajaDeCertificado(*this, m, columna);
    if (m < 0) return;
    if (columna != kColRenta) valorAnterior_ = valor(i);
    netaAnterior_.recordar(RNeta(m));
}

bool Dbx020::salirCaja(int i) {
    // The payer's name is picked, never typed: leaving it changes nothing.
    if (caja(i) == Company) return true;
    return cajas()->salirPorTipo(i);
}

// A month amount its box accepted: its column's rule, before the leave's one Calc sums the row.
void Dbx020::trasAceptarCaja(int i, int, double) {
    const auto [columna, m] = columnaYMes(i);
    if (m >= 0) regla(columna, m);
}

void Dbx020::seguirCaja(int i, int, double) {
    const int m = columnaYMes(i).second;
    if (m >= 0) CalcLine020(m);
    Calc();
}

// ---------------------------------------------------------------------------------------------
// Opening and loading.

void Dbx020::cargar() {
    // A certificate saved before a cancel (on a change of payer) still tells the opener the fees changed.
    valoresTrasCancelar = true;
    AgregaCamposPresta();
    Certif->setText(QString());
    BloqueaCaja(*Company);
    for (CommandButton* b : {DifBol, Proyectar, Cambiar}) b->setVisible(false);
    mesActual = -1;
    if (variante == u"1") {
        TipRenta->setCaption(QStringLiteral("Rentas Profesionales"));
        setProperty("HelpContextID", 125);
    } else if (variante == u"2") {
        TipRenta->setCaption(QStringLiteral("Otras Rentas 2a. Categoría"));
        setProperty("HelpContextID", 130);
    } else {
        TipRenta->setCaption(QStringLiteral("Otras Retenciones"));
    }
    IVDbx020();
    // Without a payer the worksheet has nothing to show or store.
    if (pagador.trimmed().isEmpty()) Unload();
}

void Dbx020::IVDbx020() {
    Company->setText(QString());
    Company->setMaxLength(50);
    if (tomarPrimerPagador(*Company)) TVDbx020();
}

void Dbx020::trasCargar() {
    bloquearPrestamos();
    sinCambios();
    CalcRen();
    CalcImp();
    CalcPresta();
    CalcRNet();
}

void Dbx020::mostrarFila(const FilaMes& fila) {
    const QVariant numero = fila.extras.value(0);
    Certif->setText(numero.isNull() ? QStringLiteral("0") : numero.toString());
    disponerModo(fila.modo == ModoEntrada::Totalizado);
    for (int m = 0; m < 12; ++m) {
        const double r = std::fabs(fila.meses[0][size_t(m)]), t = std::fabs(fila.meses[1][size_t(m)]),
                     p = std::fabs(fila.meses[2][size_t(m)]);
        if (r == 0 && t == 0 && p == 0) continue;
        Renta.escribir(m, r);
        Impu.escribir(m, t);
        Presta.escribir(m, p);
        mostrarMonto(RNeta(m), r - t - p);
    }
}

void Dbx020::TVDbx020() {
    tasa = variante == u"1" ? 0.115 : variante == u"2" ? 0.1 : 0;
    resultado.honorariosModificados = false;
    const auto fila = leerFilaMes(gConexionF22, d20::kFila, clave());
    if (fila) {
        mostrarFila(*fila);
    } else {
        for (Label* t : {TotRen, TotImp, TotPresta, TotRNeta}) mostrarMonto(*t, 0);
        disponerModo(true);
    }
    trasCargar();
}

// A certificate of the variant found by its number, whichever payer it belongs to: that payer (its
// name from its list) becomes the one on screen. A number the variant lacks leaves the screen as it
// was.
void Dbx020::TVDbx020conCert(const QString& certificado) {
    tasa = variante == u"1" ? 0.115 : variante == u"2" ? 0.1 : 0;
    resultado.honorariosModificados = false;
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMITEM FROM EDA11 WHERE TIPOITEM = 'EMP5' AND VARIANTE = ? AND NUMCERTI = ?"),
        {variante, certificado});
    if (!rs.isOpen() || rs.eof()) {
        mensaje(QStringLiteral("No Hay Datos con este numero de certificados"), platform::vbInformation);
        return;
    }
    const QString item = rs.field(0).toString().trimmed();
    const auto fila = leerFilaMes(gConexionF22, d20::kFila, {QStringLiteral("EMP5"), item, variante});
    if (!fila) return;
    if (item != pagador) {
        pagador = item;
        const auto nombre = gConexionF22.query(
            QStringLiteral("SELECT NOMBRELA FROM EDA99 WHERE TRATMPRE = ? AND NUMITEM = ?"),
            {QString::fromLatin1(d20::certificado(variante).tipoLista), item});
        if (nombre.isOpen() && !nombre.eof()) {
            nombrePagador = nombre.field(0).toString().trimmed();
            Company->setText(nombrePagador);
        }
        limpiarPantalla();
    }
    mostrarFila(*fila);
    trasCargar();
}

// Variant "2" has no loan repayment from September on: those boxes are grey and take no entry.
void Dbx020::bloquearPrestamos() {
    if (variante != u"2") return;
    for (int m = 8; m < 12; ++m) DeshabilitaCaja(Presta(m));
}

QStringList Dbx020::pantallaCertificado() const {
    QStringList s;
    for (int m = 0; m < 12; ++m)
        for (const CajasDeMes* a : {&Renta, &Impu, &Presta}) s << QString::number(a->valor(m));
    s << Certif->Text().trimmed();
    return s;
}

void Dbx020::limpiarPantalla() {
    for (int m = 0; m < 12; ++m) {
        for (const CajasDeMes* a : {&Renta, &Impu, &Presta}) {
            (*a)(m).setText(QString());
            FormatoMesNormal((*a)(m));
        }
        RNeta(m).setCaption(QString());
        FormatoMesNormal(RNeta(m));
    }
    for (Label* t : {TotRen, TotImp, TotPresta, TotRNeta}) mostrarMonto(*t, 0);
    Certif->setText(QString());
}

// A payer just chosen: the detail layout, then its certificate.
void Dbx020::cargarCertificado() {
    disponerModo(false);
    Company->setMaxLength(50);
    Company->setText(nombrePagador);
    limpiarPantalla();
    if (!pagador.isEmpty()) TVDbx020();
}

// ---------------------------------------------------------------------------------------------
// Layouts.

void Dbx020::cmdDetalle_Click() { cambiarModo(); }

bool Dbx020::bloqueaCambioDeModo() const {
    return algunoDistintoDeCero({montoDe(*TotRen), std::trunc(montoDe(*TotImp))});
}

// Either layout drops the projected months; detail entry empties December's totalised amounts,
// totalised entry says what to type and hides the projection.
void Dbx020::disponerModo(bool aTotalizado) {
    LimProyec_020(12);
    modo->disponer(aTotalizado ? ModoEntrada::Totalizado : ModoEntrada::Detalle);
    if (aTotalizado) {
        lblDesc->setCaption(QStringLiteral("Ingrese los valores totalizados de la Renta e Impuesto"));
        Proyectar->setVisible(false);
        return;
    }
    lblDesc->setCaption(QStringLiteral("Valores Históricos"));
    Renta(11).setText(QString());
    Impu(11).setText(QString());
    mostrarMonto(RNeta(11), 0);
    Presta(11).setText(QStringLiteral("0 "));
}

// ---------------------------------------------------------------------------------------------
// Saving and deleting.

bool Dbx020::totalesEnCero() const {
    return !algunoDistintoDeCero(
        {montoDe(*TotRen), montoDe(*TotImp), montoDe(*TotPresta), montoDe(*TotRNeta)});
}

bool Dbx020::rechazada() const {
    if (montoDe(*TotRen) >= montoDe(*TotImp)) return false;
    const_cast<Dbx020*>(this)->aviso(QStringLiteral("El Impuesto no debe superar la Renta."));
    return true;
}

bool Dbx020::escribir() {
    resultado.honorariosModificados = true;
    return guardarMes();
}

void Dbx020::antesDeGuardarMes(FilaMes& f) const { f.extras = {Certif->Text()}; }

bool Dbx020::GrDbx020() { return guardarCertificado(); }

bool Dbx020::guardarCertificado() {
    if (rechazada()) return false;
    if (!enUnaTransaccion([this] { return escribir(); })) return false;
    sinCambios();
    return true;
}

bool Dbx020::DelDbx020() {
    resultado.honorariosModificados = true;
    return borrarMes();
}

bool Dbx020::descartarVacio() {
    if (!totalesEnCero()) return false;
    enUnaTransaccion([this] { return DelDbx020(); });
    return true;
}

// OK: a certificate with amounts is checked (tax not above income) and written, one without is
// deleted; either way code 1790 takes the readjusted loan total.
bool Dbx020::ValidaDatos() { return totalesEnCero() || !rechazada(); }

bool Dbx020::grabar() {
    const bool ok = totalesEnCero() ? DelDbx020() : escribir();
    return ok && GuardarCodigo(1790, 1, prestamoActualizado);
}

void Dbx020::BtElim_Click() { eliminarMes(); }

// Eliminar also empties the certificate number and stores the loan repayment as 0 at once.
void Dbx020::trasEliminarMes() {
    mesActual = -1;
    for (int m = 0; m < 12; ++m) FormatoMesNormal(RNeta(m));
    Certif->setText(QString());
    GuardarCodigo(1790, 1, 0);
}

void Dbx020::BtBUscar_Click() {
    if (!Certif->Text().isEmpty()) TVDbx020conCert(Certif->Text());
}

}  // namespace worksheets
