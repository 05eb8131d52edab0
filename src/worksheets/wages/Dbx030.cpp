#include "worksheets/wages/Dbx030.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "engine/CertificadosSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/SueldosMensuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

using namespace platform::forms;

const DeclaracionFilaMes kFilaCertificadoSueldo{
    .tabla = "EDA15",
    .claves = {"TIPOITEM", "NUMITEM", "NUMCERTI"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"RENIMPO", 1, true}, {"IMPRETE", 1, true}, {"MAYOR", 1, true}, {"PRESTA", 1, true}},
    .columnaAnual = 12,
};

QString numeroCertificadoSeis(const QString& numero) { return (QStringLiteral("000000") + numero).right(6); }

namespace dbx030detail {
using enum RolBoton;
const DeclaracionModoMes kModo{
    .captionDetalle = "Totalizado <<",
    .captionTotalizado = "Detalle >>",
    .rechazoATotalizado = "Ud ya posee informacion Detallada, elimine antes de ingresar Totalizado",
    .rechazoADetalle = "Ud ya posee informacion Totalizada, elimine antes de ingresar Detallada",
};
const DeclaracionCertificado kCertificado{
    .deteccion = DeteccionCambios::Bandera,
    .tipoLista = "EMP7",
    // The calculator after a loan box reruns the loan's own rule.
    .columnaPrestamo = 4,
    .reglaPrestamo = 4,
    .rechazoDetieneCertificado = true,
};
constexpr int kTopMes = 1560, kPasoMes = 285, kAltoCaja = 285, kAncho = 1260;
constexpr int kTopTotales = kTopMes + 12 * kPasoMes + 60, kTopBotones = kTopTotales + 420;
// Left edge of each column: the four boxes, each followed by its readjusted label.
constexpr int kIzqRImpon = 720, kIzqRImpAct = 1980, kIzqImpRet = 3300, kIzqImpAct = 4560;
constexpr int kIzqMayor = 5880, kIzqMayorAct = 7140, kIzqPresta = 8460, kIzqPrestaAct = 9720;
// The tab order: the employer's name, the employer list's button, the certificate list, the four
// columns of months down, then the window's own buttons; Aceptar and Cancelar, made first by the frame,
// come after them and lead back to the employer.
constexpr int kTabCompany = 0, kTabEmpre = 1, kTabCertif = 2, kTabMeses = 3, kTabBotones = kTabMeses + 4 * 12;
Boton boton(const char* nombre, const char* caption, int izquierda, int tabIndex) {
    return {.nombre = nombre,
            .caption = caption,
            .lugar = {izquierda, kTopBotones, 1215, 375},
            .aspecto = AspectoBoton::Comun,
            .tabIndex = tabIndex};
}
const char* const kMeses[] = {" Ene", " Feb", " Mar", " Abr", " May", " Jun", " Jul",
                              " Ago", " Sep", " Oct", " Nov", "Dic",  "Total"};
// The captions, the month captions (Label6 1..13, the thirteenth the totals row's) and the totals.
std::vector<Etiqueta> etiquetas() {
    std::vector<Etiqueta> e{{"Label1", "Empresa :", {120, 600, 1000, 255}},
                            {"Label2", "Certificado :", {7140, 600, 1200, 255}},
                            {"Label3", "Renta Imponible", {kIzqRImpon, 1080, kAncho, 420}, true},
                            {"Label4", "Renta Impon. Act.", {kIzqRImpAct, 1080, kAncho, 420}, true},
                            {"Label5", "Imp. Retenido", {kIzqImpRet, 1080, kAncho, 420}, true},
                            {"Label7", "Imp. Actualizado", {kIzqImpAct, 1080, kAncho, 420}, true},
                            {"Label8", "Mayor Ret Art 88", {kIzqMayor, 1080, kAncho, 420}, true},
                            {"Label9", "Mayor Ret. Act.", {kIzqMayorAct, 1080, kAncho, 420}, true},
                            {"Label10", "3% prést. tasa 0", {kIzqPresta, 1080, kAncho, 420}, true},
                            {"Label11", "3% prést. tasa 0 Act.", {kIzqPrestaAct, 1080, kAncho, 420}, true}};
    for (int m = 0; m <= 12; ++m)
        e.push_back({.nombre = "Label6",
                     .caption = kMeses[m],
                     .lugar = {120, m < 12 ? kTopMes + 30 + m * kPasoMes : kTopTotales, 600, 255},
                     .indice = m + 1});
    const std::pair<const char*, int> totales[] = {
        {"TotRImpon", kIzqRImpon}, {"TotRImpAct", kIzqRImpAct},    {"TotImpRet", kIzqImpRet},
        {"TotImpAct", kIzqImpAct}, {"TotMayor", kIzqMayor},        {"TotMayorAct", kIzqMayorAct},
        {"TotPresta", kIzqPresta}, {"TotPrestaAct", kIzqPrestaAct}};
    for (const auto& [nombre, izquierda] : totales)
        e.push_back({.nombre = nombre,
                     .caption = "0 ",
                     .lugar = {izquierda, kTopTotales, kAncho, 255},
                     .alineacion = vbRightJustify});
    return e;
}
const DeclaracionHoja kHoja{
    .nombre = "Dbx030",
    .caption = "Sueldos, Pensiones, etc.",
    .lugar = {0, 0, 11250, kTopBotones + 900},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {6660, kTopBotones, 1215, 375}, AceptarGuarda},
                {"Cancel", "Cancelar", {7980, kTopBotones, 1215, 375}, Cancelar},
                boton("Resumex", "Resumen", 1440, kTabBotones),
                boton("Eliminar", "Eliminar", 2760, kTabBotones + 1),
                boton("Calculadora", "Calculadora", 4080, kTabBotones + 2),
                boton("cmdDetalle", "Totalizado <<", 5400, kTabBotones + 3),
                boton("Proyectar", "Proyectar", 9300, kTabBotones + 4),
                boton("Cambiar", "Cambiar", 9300, kTabBotones + 5),
                {.nombre = "Empre",
                 .caption = "Empresas",
                 .lugar = {5640, 540, 1215, 345},
                 .aspecto = AspectoBoton::Comun,
                 .tabIndex = kTabEmpre}},
    .etiquetas = etiquetas(),
    // The payer's certificates, filled at load; a number may be typed too.
    .elecciones = {{.nombre = "Certif",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {8400, 570, 1500, 315},
                    .tabIndex = kTabCertif}},
};
// The four month columns in tab order, after the certificate's number: any key is taken (the
// column's rule reads and corrects the amount on leaving) and Enter moves on. A key typed into the
// taxable income, or any change of the larger withholding or the loan, marks the certificate changed.
// A box's column is its place in this order (1 the taxable income .. 4 the loan). Then the employer's
// name: locked at load, picked from the employer list (a double click or any key), never typed.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    const std::pair<const char*, MarcaCambio> columnas[] = {{"RImpon", MarcaCambio::Tecla},
                                                            {"ImpRet", MarcaCambio::Ninguna},
                                                            {"Mayor", MarcaCambio::Texto},
                                                            {"Presta", MarcaCambio::Texto}};
    const int izquierda[] = {kIzqRImpon, kIzqImpRet, kIzqMayor, kIzqPresta};
    for (int k = 0; k < 4; ++k)
        agregarCajasMes(d, columnas[k].first, {izquierda[k], kTopMes, kAncho, kAltoCaja}, kPasoMes,
                        {.tipo = TipoCaja::MontoLibre, .marcaCambio = columnas[k].second});
    for (Caja& c : d.cajas) c.tabIndex += kTabMeses;
    d.cajas.push_back({.nombre = "Company",
                       .indice = -1,
                       .lugar = {1200, 570, 4320, 285},
                       .tipo = TipoCaja::Texto,
                       .tabIndex = kTabCompany,
                       .teclaEsDobleClic = true});
    return d;
}();
// The rows the switch moves: each month's boxes and readjusted labels, then under them the totals
// row and the buttons.
const FilasModoMes kFilas{
    .titulos = "Label6",
    .indiceEnero = 1,
    .columnas = {"RImpon", "RImpAct", "ImpRet", "ImpAct", "Mayor", "MayorAct", "Presta", "PrestaAct"},
    .etiquetasDebajo = {{"Label6", 13},
                        {"TotRImpon", -1},
                        {"TotRImpAct", -1},
                        {"TotImpRet", -1},
                        {"TotImpAct", -1},
                        {"TotMayor", -1},
                        {"TotMayorAct", -1},
                        {"TotPresta", -1},
                        {"TotPrestaAct", -1}},
    .botonesDebajo = {"Ok", "Cancel", "Calculadora", "Resumex", "Eliminar", "cmdDetalle", "Proyectar",
                      "Cambiar"},
};
}  // namespace dbx030detail

using namespace dbx030detail;

Dbx030::Dbx030(QWidget* owner) : Hoja(kHoja, &kCajas, owner), MarcoCertificado(kCertificado, *this) {
    Company = cajaDe("Company");
    Empre = declarado<CommandButton>("Empre");
    Certif = declarado<ComboBox>("Certif");
    crearEtiquetasMes(RImpAct, this, 12, {kIzqRImpAct, kTopMes + 30, kAncho, 255}, kPasoMes);
    crearEtiquetasMes(ImpAct, this, 12, {kIzqImpAct, kTopMes + 30, kAncho, 255}, kPasoMes);
    crearEtiquetasMes(MayorAct, this, 12, {kIzqMayorAct, kTopMes + 30, kAncho, 255}, kPasoMes);
    crearEtiquetasMes(PrestaAct, this, 12, {kIzqPrestaAct, kTopMes + 30, kAncho, 255}, kPasoMes);
    modo = registrarModoMes(*this, kModo, kFilas);

    Certif->GotFocus = [this] { entrarCajaDeCertificado(*this, -1, 0); };
    tecladoNumero(*Certif);
    Certif->Change = [this] { Certif_Change(); };
    Certif->LostFocus = [this] { Certif_LostFocus(); };
    Company->DblClick = [this] { elegirPagador(); };
}

// Aceptar with nothing to store closes as Cancelar does (Ok_Click).
void Dbx030::alPulsarRol(const QString& nombre) {
    if (nombre == u"Ok")
        Ok_Click();
    else
        pulsar(nombre);
}

void Dbx030::alPulsar(const QString& nombre, int) {
    if (nombre == u"Empre")
        elegirPagador();
    else if (nombre == u"Calculadora")
        usarCalculadora();
    else if (nombre == u"cmdDetalle")
        cmdDetalle_Click();
    else if (nombre == u"Eliminar")
        Eliminar_Click();
    else if (nombre == u"Resumex")
        Resumex_Click();
    else if (nombre == u"Certif")
        Certif_Click();
}

void Dbx030::Certif_Click() {
    if (cargando_ || Certif->ListIndex() < 0) return;
    // A choice replaces whatever was typed into the box.
    numeroTecleado_ = false;
    const QString elegido = Certif->List(Certif->ListIndex());
    if (!elegirCertificado(elegido) && ValorMonto(elegido) != ValorMonto(numero)) {
        // The move was stopped (a refused save): the box shows the certificate still on screen.
        cargando_ = true;
        Certif->setListIndex(-1);
        for (int i = 0; i < Certif->ListCount(); ++i)
            if (ValorMonto(Certif->List(i)) == ValorMonto(numero)) Certif->setListIndex(i);
        if (Certif->ListIndex() < 0) Certif->setText(numero);
        cargando_ = false;
        return;
    }
    renumerar_ = false;
}

namespace {
// The readjusted labels beside the month boxes, by the box's column (0 the taxable income .. 3 the
// loan).
Dbx030::Etiquetas& actualizadosDe(Dbx030& h, int i) {
    Dbx030::Etiquetas* columnas[] = {&h.RImpAct, &h.ImpAct, &h.MayorAct, &h.PrestaAct};
    return *columnas[i / 12];
}
}  // namespace

// The employer's name is picked, never typed: entering or leaving it runs no month's step.
bool Dbx030::esCompany(int i) const { return cajas()->caja(i) == Company; }

void Dbx030::entrarCaja(int i) {
    if (esCompany(i)) return;
    const int columna = i / 12 + 1;
    entrarCajaDeCertificado(*this, i % 12, columna);
    if (columna > 1) recordados_[size_t(columna - 2)] = cajas()->valor(i);
    cajaEntrada_ = i;
    actualizadoAlEntrar_.recordar(actualizadosDe(*this, i)(i % 12));
}

void Dbx030::seguirCaja(int i, int m, double) {
    if (esCompany(i)) return;
    const Meses* columnas[] = {&RImpon, &ImpRet, &Mayor, &Presta};
    mostrarActualizado(*columnas[i / 12], actualizadosDe(*this, i), m);
    totales();
}

void Dbx030::devolverActualizado(int i) {
    // Only the box typed into had its figure follow the typing (a rule run from another box's leave
    // touched none).
    if (i != cajaEntrada_) return;
    actualizadoAlEntrar_.devolver(actualizadosDe(*this, i)(i % 12));
    totales();
}

bool Dbx030::salirCaja(int i) { return esCompany(i) || cajas()->salirPorTipo(i); }

void Dbx030::trasAceptarCaja(int i, int m, double) {
    switch (i / 12 + 1) {
        case 1:
            RImpon_LostFocus(m);
            break;
        case 2:
            ImpRet_LostFocus(m);
            break;
        case 3:
            Mayor_LostFocus(m);
            break;
        default:
            Presta_LostFocus(m);
            break;
    }
}

QVariantList Dbx030::clave(const QString& n) const {
    return {QStringLiteral("EMP7"), pagador, numeroCertificadoSeis(n)};
}

// ---------------------------------------------------------------------------------------------
// Opening, employer and certificate list.

void Dbx030::cargar() {
    AgregaCamposPresta();
    cargando_ = true;
    BloqueaCaja(*Company);
    Proyectar->setVisible(false);
    Cambiar->setVisible(false);
    Resumex->setLeft(120);
    sinCambios();
    IVDbx030();
    if (Company->Text().trimmed().isEmpty() && pagador.trimmed().isEmpty()) {
        cargando_ = false;
        Unload();
        return;
    }
    renumerar_ = false;
    cargando_ = false;
    if (TotLin) mostrarMonto(*TotLin, montoDe(*TotRImpAct));
    modo->disponer(detalleOCero("DETALLE", 28) == 1 ? ModoEntrada::Totalizado : ModoEntrada::Detalle);
    // Without a certificate the number comes first: the amounts typed then are already its own.
    if (ValorMonto(numero) < 0) Certif->SetFocus();
}

void Dbx030::IVDbx030() {
    if (tomarPrimerPagador(*Company)) LoadNumCerti(true);
}

void Dbx030::LoadNumCerti(bool selectFirst) {
    auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMCERTI FROM EDA15 WHERE TIPOITEM = ? AND NUMITEM = ? AND NUMCERTI IS NOT NULL"),
        {QStringLiteral("EMP7"), pagador});
    const bool cargandoAntes = cargando_;
    cargando_ = true;
    numeroTecleado_ = false;
    if (rs.isOpen() && !rs.eof()) {
        Certif->Clear();
        numero = QStringLiteral("-1");
        for (; !rs.eof(); rs.moveNext()) Certif->AddItem(rs.field(0).toString());
    }
    if (Certif->ListCount() == 0) {
        Limpiar();
        Certif->setText(QString());
        numero = QStringLiteral("-1");
        sinCambios();
        cargando_ = cargandoAntes;
        return;
    }
    cargando_ = cargandoAntes;
    if (!selectFirst) return;
    cargando_ = true;
    Certif->setListIndex(0);
    cargando_ = cargandoAntes;
    elegirCertificado(Certif->List(0));
    numero = QString::number(qint64(ValorMonto(Certif->List(0))));
}

void Dbx030::cargarCertificado() {
    Company->setText(nombrePagador);
    if (numero.isEmpty()) {
        // A payer just chosen: its first certificate, or an empty screen.
        cargando_ = true;
        Certif->Clear();
        cargando_ = false;
        LoadNumCerti(true);
        renumerar_ = false;
        return;
    }
    TVDbx030_2();
}

void Dbx030::TVDbx030_2() {
    if (pagador.isEmpty()) {
        sinCambios();
        return;
    }
    const auto fila = leerFilaMes(gConexionF22, kFilaCertificadoSueldo, clave(numero));
    if (!fila) return;
    const bool historico = fila->tvalor.trimmed() == QLatin1String("H");
    modo->disponer(fila->modo);
    const bool antes = cargando_;
    cargando_ = true;
    for (int m = 0; m < 12; ++m)
        mostrarMesGuardado(m, fila->meses[0][size_t(m)], fila->meses[1][size_t(m)], fila->meses[2][size_t(m)],
                           fila->meses[3][size_t(m)], historico);
    totales();
    cargando_ = antes;
    sinCambios();
}

// A month as stored: a projected month (stored negated) shown as projected; a month with neither taxable
// income, withholding nor larger withholding stays empty.
void Dbx030::mostrarMesGuardado(int m, double r, double i, double y, double p, bool historico) {
    if (r == 0 && i == 0 && y == 0) return;
    if (r < 0 || i < 0 || y < 0 || p < 0) {
        for (ControlBase* c :
             std::initializer_list<ControlBase*>{&RImpon(m), &ImpRet(m), &Mayor(m), &Presta(m), &RImpAct(m),
                                                 &ImpAct(m), &MayorAct(m), &PrestaAct(m)})
            FormatoMesProyectado(*c);
        r = std::fabs(r), i = std::fabs(i), y = std::fabs(y), p = std::fabs(p);
    }
    if (historico) {
        RImpon.escribir(m, r);
        ImpRet.escribir(m, i);
        mostrarMonto(RImpAct(m), ActualizarValor(RImpon.valor(m), m));
        mostrarMonto(ImpAct(m), ActualizarValor(ImpRet.valor(m), m));
    } else {
        mostrarMonto(RImpAct(m), r);
        mostrarMonto(ImpAct(m), i);
        RImpon.escribir(m, DesactualizarValor(montoDe(RImpAct(m)), m));
        ImpRet.escribir(m, DesactualizarValor(montoDe(ImpAct(m)), m));
    }
    Mayor.escribir(m, y);
    Presta.escribir(m, p);
    mostrarMonto(MayorAct(m), ActualizarValor(Mayor.valor(m), m));
    mostrarMonto(PrestaAct(m), ActualizarValor(Presta.valor(m), m));
}

void Dbx030::Limpiar() {
    for (int m = 0; m < 12; ++m) {
        for (Meses* a : {&RImpon, &ImpRet, &Mayor, &Presta}) {
            (*a)(m).setText(QString());
            FormatoMesNormal((*a)(m));
        }
        for (Etiquetas* a : {&RImpAct, &ImpAct, &MayorAct, &PrestaAct}) {
            (*a)(m).setCaption(QString());
            FormatoMesNormal((*a)(m));
        }
    }
    for (Label* t : {TotRImpon, TotImpRet, TotMayor, TotPresta, TotRImpAct, TotImpAct, TotMayorAct, TotPrestaAct})
        mostrarMonto(*t, 0);
}

// ---------------------------------------------------------------------------------------------
// The certificate box.

// Typing edits the number only: the question waits until the whole number is typed and the box is
// left, so no digit goes elsewhere.
void Dbx030::Certif_Change() {
    if (cargando_) return;
    marcarCambio();
    numeroTecleado_ = true;
}

// The box left (or the certificate saved): the number typed becomes the current one. A typed number
// other than the certificate's own asks once whether it starts a new certificate.
void Dbx030::Certif_LostFocus() {
    const QString numeroCertificado = Certif->Text();
    if (numeroCertificado.trimmed().isEmpty()) return;
    const QString tecleado = QString::number(qint64(ValorMonto(numeroCertificado)));
    const bool preguntar = numeroTecleado_ && !renumerar_ && !numero.isEmpty() && tecleado != numero;
    numeroTecleado_ = false;
    if (preguntar) {
        // A certificate on screen is a stored or named one; without one, the amounts on screen were
        // typed for the number being typed and belong to it whatever the answer.
        const bool hayCertificado = ValorMonto(numero) >= 0;
        if (mensaje(QStringLiteral("¿Quiere crear un nuevo certificado?"),
                    platform::vbQuestion | platform::vbYesNo) == platform::vbYes) {
            renumerar_ = true;
            numero = tecleado;
            if (hayCertificado) empezarCertificadoVacio();
            return;
        }
        if (hayCertificado) {
            // No: the certificate shown keeps its number, and the box shows it again.
            mostrarNumero(numeroCertificadoSeis(numero));
            return;
        }
        renumerar_ = true;
    }
    numero = tecleado;
}

// The certificate shown stays stored as it was; the new one starts empty, shown with the focus on its
// first amount, so what is typed next is its own.
void Dbx030::empezarCertificadoVacio() {
    Limpiar();
    mesActual = -1;
    nuevoSinMontos_ = true;
    for (int k = 0; k < cajas()->cantidad(); ++k)
        if (TextBox* t = cajas()->caja(k); t->isVisible() && t->isEnabled()) {
            t->SetFocus();
            break;
        }
}

void Dbx030::mostrarNumero(const QString& texto) {
    cargando_ = true;
    Certif->setText(texto);
    cargando_ = false;
}

// ---------------------------------------------------------------------------------------------
// Buttons.

void Dbx030::cmdDetalle_Click() { modo->cambiar(); }

bool Dbx030::bloqueaCambioDeModo() const {
    return algunoMayorQueCero({montoDe(*TotRImpon), montoDe(*TotImpRet), montoDe(*TotMayor)});
}

void Dbx030::Eliminar_Click() {
    if (!confirmaEliminarDatos(*this)) return;
    Limpiar();
    mesActual = -1;
    // The emptied certificate is removed by the next save (or kept by Cancelar), and a move to another
    // certificate or employer asks about it.
    marcarCambio();
}

void Dbx030::Resumex_Click() {
    if (!Company->Text().isEmpty()) {
        if (porGuardar()) {
            if (!guardarCertificado()) return;
        } else {
            TotalizaCertificadosSueldos(false);
            Hoja::boton(QStringLiteral("Cancel"))->setEnabled(false);
        }
    }
    abrirHija(QStringLiteral("Dbx031"), {}, {});
    mesActual = -1;
}

// ---------------------------------------------------------------------------------------------
// Totals.

// Each column's total, of the amounts typed and of the readjusted ones.
void Dbx030::totales() {
    totalDeMeses(*TotRImpon, [this](int m) { return RImpon.valor(m); });
    totalDeMeses(*TotImpRet, [this](int m) { return ImpRet.valor(m); });
    totalDeMeses(*TotMayor, [this](int m) { return Mayor.valor(m); });
    totalDeMeses(*TotPresta, [this](int m) { return Presta.valor(m); });
    totalDeMeses(*TotRImpAct, [this](int m) { return montoDe(RImpAct(m)); });
    totalDeMeses(*TotImpAct, [this](int m) { return montoDe(ImpAct(m)); });
    totalDeMeses(*TotMayorAct, [this](int m) { return montoDe(MayorAct(m)); });
    totalDeMeses(*TotPrestaAct, [this](int m) { return montoDe(PrestaAct(m)); });
}

// A month's readjusted label follows its box: the box's number readjusted, empty while the box is.
void Dbx030::mostrarActualizado(const Meses& meses, Etiquetas& actualizados, int m) {
    if (meses(m).Text().isEmpty())
        actualizados(m).setCaption(QString());
    else
        mostrarMonto(actualizados(m), ActualizarValor(meses.valor(m), m));
}

// ---------------------------------------------------------------------------------------------
// The leave rules of the month boxes.

void Dbx030::RImpon_LostFocus(int m) {
    ValidarNumero(RImpon(m));
    mostrarActualizado(RImpon, RImpAct, m);
    if (cambiado()) {
        ImpRet.escribir(m, CalcImpUnicoMes(RImpon.valor(m), m + 1));
        cambioAtendido();
    }
    ImpRet_LostFocus(m);
    Presta_LostFocus(m);
    totales();
}

void Dbx030::ImpRet_LostFocus(int m) {
    ValidarNumero(ImpRet(m));
    if (RImpon.valor(m) >= ImpRet.valor(m)) {
        mostrarActualizado(ImpRet, ImpAct, m);
        cambioAtendido();
        totales();
        return;
    }
    aviso(
        QStringLiteral("El Impuesto Retenido no debe superar la Renta Imponible. Se mantendrá el valor "
                       "previamente registrado."));
    ImpRet.escribir(m, recordados_[0]);
    devolverActualizado(12 + m);
}

void Dbx030::Mayor_LostFocus(int m) {
    ValidarNumero(Mayor(m));
    const double tope = RImpon.valor(m) - ImpRet.valor(m);
    if (Mayor.valor(m) > tope) {
        aviso(QStringLiteral(
            "El valor de Mayor Retención Art. 88 NO puede ser SUPERIOR a la diferencia entre la "
            "Renta Imponible y el Impuesto Retenido.\nSe ajustará su valor al Tope."));
        Mayor.escribir(m, tope);
    }
    mostrarActualizado(Mayor, MayorAct, m);
    totales();
}

void Dbx030::Presta_LostFocus(int m) {
    ValidarNumero(Presta(m));
    if (RImpon.valor(m) == 0) {
        Presta.escribir(m, 0);
    } else {
        const double tope = Redondear(RImpon.valor(m) * 0.03, 0);
        if (Presta.valor(m) > tope) {
            aviso(QStringLiteral(
                "El '3% prést. tasa 0' no debe superar el 3% de la Renta Imponible. Se mantendrá "
                "el valor previamente registrado."));
            Presta.escribir(m, recordados_[2]);
            devolverActualizado(36 + m);
            return;
        }
    }
    mostrarActualizado(Presta, PrestaAct, m);
    cambioAtendido();
    totales();
}

void Dbx030::reglaColumna(int columna, int mes) {
    switch (columna) {
        case 1: RImpon_LostFocus(mes); break;
        case 2: ImpRet_LostFocus(mes); break;
        case 4: Presta_LostFocus(mes); break;
        default: break;
    }
}

}  // namespace worksheets
