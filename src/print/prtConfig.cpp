/*
 * Runs two printer dialogs: a calibration wizard and a font chooser for the forms. The wizard
 * prints a test sheet, the user measures or counts what came out, and GuardaCalibracion turns
 * those figures into corrections stored under the printer's name. preparaImpresora reads the
 * stored calibration back before each sheet, so one test builds on the last. The visible frame and
 * the caption of the next button are the wizard's whole position, with mAreaDesdeMatriz
 * remembering the way back. The font chooser writes one font text for each ticked form family
 * under the same printer section.
 */
#include "print/prtConfig.h"

#include <cmath>

#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "platform/printing/Printer.h"
#include "print/PrtWin.h"
#include "print/prtImpre.h"
#include "print/prtQN.h"

namespace print {

using namespace platform::forms;

namespace prtconfig_detail {

// This caption is also state: cmdSiguiente_Click compares the button's text with it to decide
// between saving and advancing, so whoever enters or leaves a final step must set the caption too.
const QString kTerminar = QStringLiteral("&Terminar");
const QString kSiguiente = QStringLiteral("&Siguiente >");
// How many times a test sheet's preparation is tried before the wizard gives up on the printer.
constexpr int kIntentos = 4;

// Digits and the control characters below 32 only.
void digitoOBorrado(int& tecla) {
    // A key set to 0 is dropped. '0' to '9' are 48 to 57 and pass, as does backspace, 8; '-' is 45
    // and '.' is 46, so neither a sign nor a decimal point can be typed.
    if ((tecla >= 32 && tecla <= 47) || tecla > 57) tecla = 0;
}

// Read afresh from the print dialog's list at each call. The same name selects the printer and
// names its section in the settings, so both follow the user's current choice.
QString impresoraElegida() { return prtImpre::listaImpresoras().Text(); }

void escribe(const QString& seccion, const char* clave, long valor) {
    platform::ini::WritePrivateProfileString(seccion, QString::fromLatin1(clave), QString::number(valor),
                                             archivoImpresoras());
}

// Builds the font and makes it current in one step; the three zeros leave italic, underline and
// strikeout off. Text printed afterwards keeps this font until the next call.
void fuente(const char* nombre, int tamano, int negrita = 0) {
    FuenteImpresion f;
    CreaFuente(f, QString::fromLatin1(nombre), tamano, negrita, 0, 0, 0);
    FijaFuente(f);
}

// Two digits at most, so an entry typed here runs from 0 to 99; the narrower limits are checked in
// GuardaCalibracion.
TextBox* caja(QWidget* padre, const char* nombre, const Twips& lugar) {
    auto* t = poner<TextBox>(padre, nombre, lugar);
    t->setMaxLength(2);
    t->KeyPress = digitoOBorrado;
    return t;
}

OptionButton* opcion(QWidget* padre, const char* nombre, const char* caption, const Twips& lugar) {
    auto* o = poner<OptionButton>(padre, nombre, lugar);
    o->setCaption(QString::fromUtf8(caption));
    return o;
}

// Every frame gets the same place and size, so the wizard must show just one at a time; the button
// handlers find the current step by asking which one is visible.
Frame* marco(QWidget* padre, const char* nombre, const char* caption) {
    auto* f = poner<Frame>(padre, nombre, {1440, 1800, 4815, 1455});
    f->setCaption(QString::fromUtf8(caption));
    return f;
}

}  // namespace prtconfig_detail
using namespace prtconfig_detail;

prtConfig::prtConfig(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("prtConfig"));
    setCaption(QStringLiteral("Configuración de impresoras"));
    setWidth(7605 + 120);
    setHeight(4065 + 405);
    lblMensaje = ponerEtiqueta(this, {"lblMensaje", nullptr, {360, 120, 6735, 1455}, true});

    grpImpresora = marco(this, "grpImpresora", "Tipo de impresora");
    optMatriz = opcion(grpImpresora, "optMatriz", "Mi impresora es matriz de punto", {960, 360, 2775, 375});
    optNoMatriz = opcion(grpImpresora, "optNoMatriz", "Mi impresora no es matriz de punto", {960, 840, 2895, 495});
    grpPruebaMP = marco(this, "grpPruebaMP", "Pruebas de impresión");
    optHoja = opcion(grpPruebaMP, "optHoja", "La posición de la hoja no es la correcta", {360, 360, 4215, 375});
    optSizeMP = opcion(grpPruebaMP, "optSizeMP", "No se imprime completamente el lado derecho o inferior",
                       {360, 840, 4215, 375});
    grpPrueba = marco(this, "grpPrueba", "Pruebas de impresión");
    optNMPosicion = opcion(grpPrueba, "optNMPosicion", "Los caracteres no se imprimen en el lugar correcto",
                           {240, 390, 4215, 375});
    optNMSize = opcion(grpPrueba, "optNMSize", "No se imprime completamente al lado derecho o inferior",
                       {240, 840, 4335, 375});
    grpPosicion = marco(this, "grpPosicion", "Posición de impresión");
    LblBSup = ponerEtiqueta(grpPosicion, {"LblBSup",
                                          "Distancia desde el borde superior de la hoja hasta la linea horizontal de "
                                          "la cruz:",
                                          {120, 360, 2865, 495}, true});
    TxtDistSup = caja(grpPosicion, "TxtDistSup", {3240, 480, 615, 285});
    ponerEtiqueta(grpPosicion, {nullptr, "milímetros", {3960, 510, 795, 255}});
    LblBIzq = ponerEtiqueta(grpPosicion, {"LblBIzq",
                                          "Distancia desde el borde izquierdo de la hoja hasta la linea vertical de "
                                          "la cruz:",
                                          {120, 840, 2865, 495}, true});
    txtDistIzq = caja(grpPosicion, "txtDistIzq", {3240, 960, 615, 285});
    ponerEtiqueta(grpPosicion, {nullptr, "milímetros", {3960, 980, 795, 255}});
    grpArea = marco(this, "grpArea", "Límetes del área de impresión");
    ponerEtiqueta(grpArea, {nullptr,
                            "Cantidad de líneas verticales que se imprimen en el borde superior derecho de la página:",
                            {240, 360, 3495, 495}, true});
    TxtVertical = caja(grpArea, "TxtVertical", {3840, 480, 615, 285});
    ponerEtiqueta(grpArea, {nullptr,
                            "Cantidad de líneas horizontales que se imprimen en el borde inferior izquierdo de la "
                            "página:",
                            {120, 840, 3615, 495}, true});
    TxtHorizontal = caja(grpArea, "TxtHorizontal", {3840, 960, 615, 285});
    // grpImpresora is left out of this list and so stays as the first step.
    for (Frame* f : {grpPruebaMP, grpPrueba, grpPosicion, grpArea}) f->setVisible(false);
    // The handlers reach cmdSiguiente through this, and the button is created only further down;
    // an option must not be clicked or set from code that fires Click before then.
    for (OptionButton* o : {optMatriz, optNoMatriz}) o->Click = [this] { cmdSiguiente->setEnabled(true); };

    cmdPrevio = poner<BtnZK>(this, "cmdPrevio", {1800, 3480, 1455, 540},
                             BtnZK::Properties{QStringLiteral(" < &Previo"), true, 2});
    cmdPrevio->Click = [this] { cmdPrevio_Click(); };
    cmdSiguiente = poner<BtnZK>(this, "cmdSiguiente", {3270, 3480, 1455, 540},
                                BtnZK::Properties{QStringLiteral(" &Siguiente >"), true, 2});
    cmdSiguiente->Click = [this] { cmdSiguiente_Click(); };
    CmdSalir = poner<BtnZK>(this, "CmdSalir", {5880, 3480, 1455, 540},
                            BtnZK::Properties{QStringLiteral("Salir"), true, 1});
    CmdSalir->Click = [this] { CmdSalir_Click(); };
}

void prtConfig::Form_Load() {
    CentraFormulario(*this);
    MuestraMensajePaso(1);
}

// Advances one step, or saves when the button shows kTerminar. The path is printer type, then the
// test menu for that type, then the position or area entry. With no option chosen in the visible
// frame nothing happens and the step stays.
void prtConfig::cmdSiguiente_Click() {
    if (cmdSiguiente->Caption() == kTerminar) {
        // Only the area and position frames carry the kTerminar caption, so anything but a visible
        // grpArea means step 4. The window closes only after a successful save; a rejected entry
        // leaves it open for correction.
        if (GuardaCalibracion(grpArea->Visible() ? 5 : 4)) Unload();
        return;
    }
    // Shared by both printer types. The sheet is printed before anything on screen changes, so
    // when the printer cannot be set up the user stays on the menu and can try again.
    const auto aArea = [this](Frame* desde, bool matriz) {
        if (!ImprimeHojaArea()) return;
        // Both menus lead to the same area frame, so the origin has to be kept for cmdPrevio_Click
        // to return to the right one.
        mAreaDesdeMatriz = matriz;
        desde->setVisible(false);
        MuestraMensajePaso(5);
        grpArea->setVisible(true);
        cmdSiguiente->setCaption(kTerminar);
    };
    if (grpImpresora->Visible()) {
        if (optMatriz->Value()) {
            grpImpresora->setVisible(false);
            grpPruebaMP->setVisible(true);
            cmdPrevio->setEnabled(true);
            MuestraMensajePaso(2);
        } else if (optNoMatriz->Value()) {
            grpImpresora->setVisible(false);
            grpPrueba->setVisible(true);
            cmdPrevio->setEnabled(true);
            MuestraMensajePaso(3);
        }
    } else if (grpPrueba->Visible()) {
        if (optNMPosicion->Value()) {
            if (!ImprimeHojaPosicion(3)) return;
            grpPrueba->setVisible(false);
            grpPosicion->setVisible(true);
            MuestraMensajePaso(4);
            cmdSiguiente->setCaption(kTerminar);
        } else if (optNMSize->Value()) {
            aArea(grpPrueba, false);
        }
    } else if (grpPruebaMP->Visible()) {
        if (optHoja->Value()) {
            // For a dot-matrix printer the position is put right by moving the paper, so there is
            // nothing to type or store: the wizard shows a notice and stays on this menu, where
            // the same button repeats the test.
            if (ImprimeHojaPosicion(2)) AvisoPruebaMatriz();
        } else if (optSizeMP->Value()) {
            aArea(grpPruebaMP, true);
        }
    }
}

// Undoes one step of cmdSiguiente_Click and ticks the option that had led forward, so pressing
// next again repeats the same path.
void prtConfig::cmdPrevio_Click() {
    const auto aPrueba = [this](Frame* desde, Frame* hacia, int paso, OptionButton* opcion) {
        desde->setVisible(false);
        hacia->setVisible(true);
        MuestraMensajePaso(paso);
        opcion->setValue(true);
        // The caption must leave kTerminar here; otherwise the next press on the test menu would
        // go to the save branch instead of printing.
        cmdSiguiente->setCaption(kSiguiente);
    };
    if (grpPrueba->Visible() || grpPruebaMP->Visible()) {
        const bool matriz = grpPruebaMP->Visible();
        (matriz ? grpPruebaMP : grpPrueba)->setVisible(false);
        grpImpresora->setVisible(true);
        (matriz ? optMatriz : optNoMatriz)->setValue(true);
        // The printer type is the first step and has nothing before it; choosing a type enables
        // the button again.
        cmdPrevio->setEnabled(false);
        MuestraMensajePaso(1);
    } else if (grpPosicion->Visible()) {
        aPrueba(grpPosicion, grpPrueba, 3, optNMPosicion);
    } else if (grpArea->Visible()) {
        if (mAreaDesdeMatriz)
            aPrueba(grpArea, grpPruebaMP, 2, optSizeMP);
        else
            aPrueba(grpArea, grpPrueba, 3, optNMSize);
    }
}

// Sets the instructions for a step: 1 printer type, 2 dot-matrix tests, 3 other printers' tests, 4
// position, 5 area. GuardaCalibracion uses the same 4 and 5. Any other number leaves the current
// text in place.
void prtConfig::MuestraMensajePaso(int paso) {
    const QString lf = QStringLiteral("\n");
    switch (paso) {
        case 1:
            lblMensaje->setCaption(
                QStringLiteral("    Si usted tiene problemas durante la impresión debe utilizar este Wizard el cual le "
                               "ayudará a configurar adecuadamente su impresora.") +
                lf +
                QStringLiteral("    Ud. debe seleccionar el tipo de impresora para continuar con la configuración de "
                               "ésta.") +
                lf + lf +
                QStringLiteral("    SI EN LA IMPRESIÓN APARECEN CARACTERES EXTRAÑOS SE DEBE A PROBLEMAS CON EL DRIVER "
                               "DE LA IMPRESORA. INSTALE EL DRIVER CORRECTO O MAS ADECUADO A SU IMPRESORA ANTES DE "
                               "REALIZAR ESTA CONFIGURACIÓN."));
            break;
        case 2:
            lblMensaje->setCaption(
                QStringLiteral("    En las impresoras matriz de punto es importante tener en cuenta que una parte de la "
                               "configuración es de tipo manual.") +
                lf + lf +
                QStringLiteral("1. Ud. debe asegurarse que el papel está en la posición correcta, para lo cual puede "
                               "hacer una prueba de impresión que le ayudará en esta tarea.") +
                lf +
                QStringLiteral("2. Si está seguro que el papel está en el lugar correcto, pero la impresión corta parte "
                               "del texto, es posible configurar el tamaño del área de impresión por medio de la prueba "
                               "correspondiente.") +
                lf);
            break;
        case 3:
            lblMensaje->setCaption(
                QStringLiteral("    En las impresoras que no son del tipo matriz de punto, sólo permitirá la "
                               "configuración por medio de Software.") +
                lf + lf +
                QStringLiteral("1. Si Usted detecta que la impresión no aparece en la posición correcta debe ejecutar la "
                               "prueba correspondiente a la precisión de impresión.") +
                lf +
                QStringLiteral("2. Si la impresión aparece cortada al lado derecho de la hoja o en la parte inferior de "
                               "la misma debe ejecutar la prueba para definir el tamaño del área de impresión.") +
                lf);
            break;
        case 4:
            lblMensaje->setCaption(
                QStringLiteral("    El objetivo de esta prueba es determinar en forma exacta el posicionamiento real de "
                               "la impresión sobre la página. Para ello Ud. debe considerar lo siguiente:") +
                lf + lf +
                QStringLiteral("1. La distancia entre el borde superior de la hoja y la línea horizontal de la cruz.") +
                lf +
                QStringLiteral("2. La distancia entre el borde izquierdo de la hoja y la línea vertical de la cruz.") +
                lf + lf + QStringLiteral("NOTA: LAS MEDIDAS ANOTADAS DEBEN ESTAR EN MILÍMETROS.") + lf);
            break;
        case 5:
            lblMensaje->setCaption(
                QStringLiteral("    El objetivo de esta prueba es determinar en forma exacta el área de impresión en la "
                               "cual se maneja su impresora sobre la página. ") +
                lf + lf +
                QStringLiteral("NOTA: LA CORRECTA IMPRESIÓN DENTRO DE MARGENES DEPENDE DIRECTAMENTE DE LA FIDELIDAD DE "
                               "LOS DATOS INGRESADOS POR USTED.") +
                lf);
            break;
        default:
            break;
    }
}

// Compares the page state left by the last set-up with the test sheet's needs: upright letter when
// gOrientacionImpresion is 1, sideways legal for any other value. Unlike VerificaPapel it tests
// orientation first. Upright with a length of 33 gives kRequiereCarta; sideways with 27 gives
// kRequiereOficio; exactly 28 passes both ways.
int prtConfig::VerificaPapelPrueba() {
    const int orientacion = gAreaImpresion.Orientacion;
    const float largo = gAreaImpresion.Largo;
    if (gOrientacionImpresion == 1) {
        if (orientacion != 1) return kRequiereVertical;
        return largo > 28 ? kRequiereCarta : kImpresoraLista;
    }
    if (orientacion != 2) return kRequiereHorizontal;
    return largo < 28 ? kRequiereOficio : kImpresoraLista;
}

// False only when the paper or orientation could not be corrected in kIntentos tries. A printer that
// cannot be prepared at all answers true with no page set up (hojaLista_ false).
bool prtConfig::preparaImpresora() {
    // Cleared first so that a sheet prepared earlier cannot make the callers draw after this
    // attempt fails. They must test this flag as well as the answer.
    hojaLista_ = false;
    for (int intento = 1; intento <= kIntentos; ++intento) {
        const QString impresora = impresoraElegida();
        SeleccionaImpresora(impresora);
        CalibracionImpresora calibracion;
        LeeCalibracionImpresora(impresora, calibracion);
        // PreparaPagina takes its name by non-const reference, so it gets a copy and the chosen
        // name stays as read.
        QString copia = impresora;
        if (PreparaPagina(copia, calibracion) < 0) return true;
        int codigo = VerificaPapelPrueba();
        if (codigo != 0) {
            // The second check reads only the page state, so a correction counts only if it has
            // changed gAreaImpresion. If the sheet is still wrong, the next round selects the
            // printer, reads its calibration and prepares the page from scratch.
            CorrigeImpresora(codigo);
            codigo = VerificaPapelPrueba();
        }
        if (codigo == 0) {
            hojaLista_ = true;
            return true;
        }
    }
    platform::MsgBox(QStringLiteral("La impresora no puede ser configurada automáticamente."), platform::vbInformation);
    return false;
}

// True tells the wizard to move on to the entry step, not that a sheet came out; that depends on
// hojaLista_.
bool prtConfig::ImprimeHojaArea() {
    if (!preparaImpresora()) return false;
    if (hojaLista_) DibujaHojaArea();
    return true;
}

// Draws ten vertical marks at the right edge of the usable area and ten horizontal ones at the
// bottom, each a millimetre further out. Marks past what the printer can reach do not appear, so
// the number the user counts tells how many millimetres of the last centimetre are usable. Needs a
// page already prepared, since it relies on gAnchoUtil and gAltoUtil.
void DibujaHojaArea() {
    fuente("Arial", 6);
    // With a usable width of 20 the marks fall at 19.0, 19.1 and so on to 19.9, so the tenth is
    // still one millimetre inside the edge.
    float x = gAnchoUtil - 1;
    for (int n = 1; n <= 10; ++n) {
        FijaX(x);
        // The number below moves the cursor down, so each round has to return to 1 cm before
        // drawing its line.
        FijaYRelativa(1);
        TrazaLinea(2, 1);
        FijaX(x - 0.1f);
        // The line runs from 1 to 3 cm, and its number goes just under it. Lines are only 0.1 cm
        // apart, so odd and even numbers sit on two rows, 3.1 and 3.3, to keep neighbours from
        // running together.
        FijaYRelativa(n % 2 ? 3.1f : 3.3f);
        // ImprimeTexto may change the text it is given and takes it by reference, hence a named
        // variable in each round.
        QString numero = QString::number(n);
        ImprimeTexto(numero, 0.5f, 1);
        x += 0.1f;
    }
    // Starts from the row of the last number, 10, which is even and therefore the lower of the
    // two, so the paragraph begins beneath both rows.
    SaltoDeLinea();
    fuente("Arial", 11);
    ImprimeParrafo(QStringLiteral("Ud. debe contar la cantidad de líneas que aparecen en este extremo y anotar esa "
                                  "cantidad en el recuadro que solicita las líneas del extremo superior derecho."),
                   12.5f, 6, 2, 0.4f);
    fuente("Arial", 12, 1);
    MueveA(0, 10);
    ImprimeParrafo(QStringLiteral("NOTA: Los números que acompañan a las líneas verticales y horizontales son sólo "
                                  "referenciales por lo cual si un número aparece cortado no afecta a la prueba lo "
                                  "importante son las líneas."),
                   5, 10, 3, 0.4f);
    fuente("Arial", 11);
    MueveA(0, gAltoUtil - 4);
    ImprimeParrafo(QStringLiteral("Ud. debe contar la cantidad de líneas que aparecen en este extremo y anotar esa "
                                  "cantidad en el recuadro que solicita las líneas del extremo inferior izquierdo."),
                   3.5f, 6, 1, 0.4f);
    fuente("Arial", 6);
    // The same scheme turned on its side: with a usable height of 26 the lines lie at 25.0 to
    // 25.9.
    float y = gAltoUtil - 1;
    for (int i = 1; i <= 10; ++i) {
        FijaXRelativa(1);
        FijaY(y);
        TrazaLinea(2, 2);
        // Each line runs from 1 to 3 cm across, so the numbers start to its right, again in two
        // alternating columns.
        FijaXRelativa(i % 2 ? 3.1f : 3.3f);
        // Raises the number slightly, as the text hangs down from the cursor and would otherwise
        // sit below its line.
        FijaY(y - 0.15f);
        QString numero = QString::number(i);
        ImprimeTexto(numero, 0.5f, 1);
        y += 0.1f;
    }
    FinDocumento(0);
}

// Prints a cross and the instructions for measuring it. tipo 3 asks the user to write the
// distances down for the entry step; 2 asks for the paper to be moved until the cross falls where
// it should.
bool prtConfig::ImprimeHojaPosicion(int tipo) {
    if (!preparaImpresora()) return false;
    if (!hojaLista_) return true;
    // The horizontal stroke goes from 3 to 5 cm across at a height of 3, and the vertical one from
    // 2 to 4 cm down at 4 across. They meet 4 cm from the left and 3 cm from the top, the 40 and
    // 30 millimetres GuardaCalibracion counts on; moving the cross means changing those too.
    MueveARelativo(3, 3);
    TrazaLinea(2, 2);
    MueveARelativo(4, 2);
    TrazaLinea(2, 1);
    fuente("Arial", 12);
    SaltosDeLinea(5);
    ImprimeParrafo(QStringLiteral("Para que la prueba de impresión cumpla adecuadamente su función el usuario debe "
                                  "considerar lo siguiente:"),
                   3, 12, 1, 0.5f);
    SaltosDeLinea(2);
    QStringList textos;
    float ancho;
    if (tipo == 3) {
        ancho = 12;
        textos = {QStringLiteral("1. Debe medir la distancia entre el borde superior de la hoja y la línea Horizontal de "
                                 "la cruz y anotar el valor a continuación de estas lineas:"),
                  QStringLiteral("2. Debe medir la distancia entre el borde izquierdo de la hoja y la línea vertical de "
                                 "la cruz y anotar el valor a continuación de estas lineas:"),
                  QStringLiteral("3. Asegúrese que los valores medidos y anotados están expresados en milímetros. Es "
                                 "decir si Ud. mide 2,6 centímetros debe anotar 26 milímetros")};
    } else {
        ancho = 15;
        textos = {QStringLiteral("1. Debe medir la distancia entre el borde superior de la hoja y la línea Horizontal de "
                                 "la cruz la cual debe estar a 3 centímetros del borde de la hoja. Si no es ésa la "
                                 "medida antes de imprimir mueva la hoja más arriba o más abajo según corresponda hasta "
                                 "que calce la línea con la medida señalada."),
                  QStringLiteral("2. Debe medir la distancia entre el borde izquierdo de la hoja y la línea vertical de "
                                 "la cruz la cual debe estar a 4 centímetros del borde de la hoja. Si no es ésa la "
                                 "medida antes de imprimir mueva la hoja más a la izquierda o más a la derecha según "
                                 "corresponda hasta que calce la línea con la medida señalada."),
                  QStringLiteral("3. Una vez que la cruz aparezca en la posición señalada coloque marcas en su impresora "
                                 "para manejar correctamente la posición de la hoja en futuras impresiones.")};
    }
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // The first item already has the two line feeds above it, so only the later ones need a
        // gap.
        if (i > 0) SaltoDeLinea();
        ImprimeParrafo(textos[i], 3, ancho, 1, 0.5f);
    }
    FinDocumento(0);
    return true;
}

void prtConfig::AvisoPruebaMatriz() {
    platform::MsgBox(QStringLiteral("  Verifique que la impresión realizada está en la posición que corresponde.\nSi la "
                                    "impresión no se ajusta a las medidas indicadas en la hoja impresa modifique la "
                                    "posición de la hoja y repita la prueba hasta que la impresión esté en el lugar "
                                    "correcto."),
                     platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Prueba de impresión"));
}

// Checks the entries of step 4 or 5 and stores the corrections for the chosen printer. The first
// bad entry shows its message, takes the focus and answers false; nothing is written until both
// boxes have passed, so a pair is never stored half updated by a rejected entry.
bool prtConfig::GuardaCalibracion(int paso) {
    const QString impresora = impresoraElegida();
    // Emptiness needs its own test because Val reads an empty text as 0, and 0 is an acceptable
    // count of lines in the area step.
    const auto vacia = [](const TextBox* t) { return t->Text().trimmed().isEmpty(); };
    const auto valor = [](const TextBox* t) { return platform::basic::Val(t->Text().trimmed()); };
    const auto rechaza = [](TextBox* t, const QString& texto) {
        platform::MsgBox(texto, platform::vbCritical);
        t->SetFocus();
        return false;
    };
    if (paso == 5) {
        if (vacia(TxtHorizontal))
            return rechaza(TxtHorizontal, QStringLiteral("Debe ingresar la cantidad de líneas horizontales que aparecen "
                                                         "impresas en la hoja"));
        if (valor(TxtHorizontal) > 10)
            return rechaza(TxtHorizontal, QStringLiteral("La cantidad de líneas horizontales que aparecen impresas en la "
                                                         "hoja no pueden ser más de 10"));
        if (vacia(TxtVertical))
            return rechaza(TxtVertical, QStringLiteral("Debe ingresar la cantidad de líneas Verticales que aparecen "
                                                       "impresas en la hoja"));
        if (valor(TxtVertical) > 10)
            return rechaza(TxtVertical, QStringLiteral("La cantidad de líneas Verticales que aparecen impresas en la "
                                                       "hoja no pueden ser más de 10"));
        // Stores how many of the ten marks were lost, as zero or a negative number of millimetres.
        // Counting 10 stores 0, counting 7 stores -3, and seeing none stores -10. Horizontal lines
        // correct the length, vertical ones the width.
        escribe(impresora, "Largo32", std::lround(std::nearbyint(valor(TxtHorizontal) - 10)));
        escribe(impresora, "Ancho32", std::lround(std::nearbyint(valor(TxtVertical) - 10)));
        return true;
    }
    const QString fuera = QStringLiteral("Esa medida no permite la correcta impresión. Verifique los valores medidos e "
                                         "intente nuevamente. ");
    if (vacia(txtDistIzq))
        return rechaza(txtDistIzq, QStringLiteral("Debe ingresar la distancia desde el borde izquierdo de la hoja hasta "
                                                  "la línea vertical de la cruz."));
    // The accepted range is 30 mm either side of the expected 40; the top distance below allows 20
    // mm either side of its 30. Both ends are included.
    if (valor(txtDistIzq) < 10 || valor(txtDistIzq) > 70)
        return rechaza(txtDistIzq, QStringLiteral("La distancia desde el borde Izquierdo de la Hoja hasta la línea "
                                                  "Vertical de la cruz es de ") +
                                       txtDistIzq->Text() + QStringLiteral(" milímetros.\n") + fuera);
    if (vacia(TxtDistSup))
        return rechaza(TxtDistSup, QStringLiteral("Debe ingresar la distancia desde el borde superior de la hoja hasta "
                                                  "la línea Horizontal de la cruz."));
    if (valor(TxtDistSup) < 10 || valor(TxtDistSup) > 50)
        return rechaza(TxtDistSup, QStringLiteral("La distancia desde el borde superior de la Hoja hasta la línea "
                                                  "Horizontal de la cruz es de ") +
                                       TxtDistSup->Text() + QStringLiteral(" milímetros. \n") + fuera);
    // The sheet was printed with the present origin, so that origin, turned from centimetres into
    // millimetres, is added to the difference and the result replaces the stored value. With
    // gOrigenX at 0.5 and 42 measured, 5 + 40 - 42 stores 3.
    const long x = std::lround(std::nearbyint(double(gOrigenX) * 10 + 40 - valor(txtDistIzq)));
    // nearbyint does the rounding, by default with halves going to the even number: 2.5 becomes 2,
    // where lround alone would give 3. lround then only converts to long.
    const long y = std::lround(std::nearbyint(double(gOrigenY) * 10 + 30 - valor(TxtDistSup)));
    // Each orientation keeps its own pair of offsets, so calibrating one leaves the other as it
    // was.
    const bool vertical = gOrientacionImpresion == 1;
    escribe(impresora, vertical ? "DeltaX32" : "DeltaXHor32", x);
    escribe(impresora, vertical ? "DeltaY32" : "DeltaYHor32", y);
    return true;
}

// --- Cambio de Font ---

namespace prtconfig_detail {

// Ties a settings key to its check box and label through member pointers, so one constant table
// serves whichever prtFnt16 window is open.
struct Familia {
    const char* clave;
    CheckBox* prtFnt16::*caja;
    Label* prtFnt16::*etiqueta;
};
// The key both reads the current font and writes the new one, so altering a text here cuts the
// program off from fonts already stored under it. A new family also needs its box and label
// created in the constructor, and its box added to the test in ValidaFuente.
const Familia kFamilias[] = {
    {"Formulario 22", &prtFnt16::CHKF22, &prtFnt16::lblF22},
    {"Formulario 29", &prtFnt16::CHKF29, &prtFnt16::lblF29},
    {"Formulario 2514", &prtFnt16::CHK2514, &prtFnt16::lblF2514},
    {"Declaraciones Juradas", &prtFnt16::CHKDECJUR, &prtFnt16::lblDecJur},
};
constexpr int kMaxFuentes = 250;

}  // namespace prtconfig_detail

prtFnt16::prtFnt16(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("prtFnt16"));
    setCaption(QStringLiteral("Cambio de Font"));
    setWidth(6870 + 120);
    setHeight(5040 + 405);
    lblMensaje = ponerEtiqueta(this, {"lblMensaje", nullptr, {630, 120, 4815, 615}, true});
    fraFormularios = poner<Frame>(this, "fraFormularios", {585, 855, 5775, 1935});
    fraFormularios->setCaption(QStringLiteral("Formularios"));
    const auto chk = [this](const char* nombre, const char* caption, int arriba) {
        auto* c = poner<CheckBox>(fraFormularios, nombre, {570, arriba, 3100, 255});
        c->setCaption(QString::fromUtf8(caption));
        c->setFontName(QStringLiteral("Arial"));
        return c;
    };
    CHKF22 = chk("CHKF22", "Formulario 22 (Pre-impreso)", 360);
    CHKF29 = chk("CHKF29", "Formulario 29 (Pre-impreso)", 720);
    CHK2514 = chk("CHK2514", "Formulario 2514 (Pre-impreso)", 1080);
    CHKDECJUR = chk("CHKDECJUR", "Declaraciones Juradas de Certificados", 1440);
    lblF22 = ponerEtiqueta(fraFormularios, {"lblF22", nullptr, {3720, 360, 1935, 255}});
    lblF29 = ponerEtiqueta(fraFormularios, {"lblF29", nullptr, {3720, 720, 1935, 255}});
    lblF2514 = ponerEtiqueta(fraFormularios, {"lblF2514", nullptr, {3720, 1080, 1935, 255}});
    lblDecJur = ponerEtiqueta(fraFormularios, {"lblDecJur", nullptr, {3720, 1440, 1935, 255}});
    fraFuente = poner<Frame>(this, "fraFuente", {1080, 2880, 4815, 1335});
    fraFuente->setCaption(QStringLiteral("Fuente"));
    LblNombre = ponerEtiqueta(fraFuente, {"LblNombre", "Nombre :", {345, 360, 1215, 255}});
    CmbFont = poner<ComboBox>(fraFuente, "CmbFont", {1680, 360, 2415, 315}, ComboBox::DropdownList);
    CmbFont->Click = [this] { CmbFont_Click(); };
    LblSize = ponerEtiqueta(fraFuente, {"LblSize", "Tamaño :", {360, 720, 1215, 255}});
    CmbSize = poner<ComboBox>(fraFuente, "CmbSize", {1680, 720, 855, 315}, ComboBox::DropdownList);
    CmdFont = poner<BtnZK>(this, "CmdFont", {1741, 4380, 1455, 540},
                           BtnZK::Properties{QStringLiteral("Cambiar &Font"), true, 0});
    CmdFont->Click = [this] { CmdFont_Click(); };
    CmdSalir = poner<BtnZK>(this, "CmdSalir", {3675, 4380, 1455, 540},
                            BtnZK::Properties{QStringLiteral("&Salir"), true, 1});
    CmdSalir->Click = [this] { CmdSalir_Click(); };
    // The array order is the tab order, and it starts at Formulario 29 although Formulario 22
    // stands above it on screen.
    ControlBase* orden[] = {CHKF29, CHKF22, CHK2514, CHKDECJUR, CmbFont, CmbSize, CmdFont, CmdSalir};
    for (int i = 0; i < int(std::size(orden)); ++i) orden[i]->setTabIndex(i);
}

// Notes the chosen printer in gImpresoraActual, then fills the size and font lists and the labels
// with the fonts in force. Setting the default pointer last ends any busy pointer shown while the
// window was loading.
void prtFnt16::Form_Load() {
    CentraFormulario(*this);
    gImpresoraActual = impresoraElegida();
    lblMensaje->setCaption(QStringLiteral("Usted debe seleccionar que formularios se verán afectados por el cambio de "
                                          "Fuente (Font)."));
    CargaTamanos();
    CargaFuentesImpresora();
    MuestraFuentesActuales();
    Screen::setMousePointer(vbDefault);
}

void prtFnt16::CargaTamanos() {
    CmbSize->Clear();
    for (const char* t : {"8", "9", "10", "11", "12"}) CmbSize->AddItem(QString::fromLatin1(t));
}

// Collects distinct names in the printer's own order; names differing only in case count as
// different. The limit applies to names kept, so repeats do not use it up. The list is not emptied
// first, so a second call on the same window would add the names again.
void prtFnt16::CargaFuentesImpresora() {
    QStringList guardadas;
    for (const QString& f : platform::printing::current().fonts()) {
        if (guardadas.size() >= kMaxFuentes) break;
        if (!guardadas.contains(f, Qt::CaseSensitive)) guardadas << f;
    }
    for (const QString& f : guardadas) CmbFont->AddItem(f);
}

void prtFnt16::MuestraFuentesActuales() {
    for (const Familia& f : kFamilias) {
        FuenteFormulario leida;
        LeeFuenteFormulario(leida, QString::fromLatin1(f.clave));
        FuenteImpresion vigente;
        // The label shows the font as EstableceFuente resolves it, not the raw stored text. A size
        // of 10 reads "Arial, 10"; a size under 8, the smallest offered here, shows the name
        // alone.
        EstableceFuente(leida, vigente);
        (this->*f.etiqueta)
            ->setCaption(vigente.Tamano < 8 ? vigente.Nombre
                                            : vigente.Nombre + QStringLiteral(", ") + QString::number(vigente.Tamano));
    }
}

// Fonts with CPI in their name have a fixed pitch, so the size box is switched off for them,
// whatever the letter case. ValidaFuente relies on that enabled state to know whether a size is
// required.
void prtFnt16::CmbFont_Click() {
    if (CmbFont->ListIndex() < 0) return;
    CmbSize->setEnabled(!CmbFont->Text().toUpper().contains(QLatin1String("CPI")));
}

// Fills valor with the text to store, and only when it answers true. The checks go in order: a
// form ticked, a font chosen, then a size if the size box is enabled. Arial with 10 gives "Arial,
// 10"; a CPI font gives its name alone, even if a size chosen earlier is still selected.
bool prtFnt16::ValidaFuente(QString& valor) {
    const auto rechaza = [](const char* texto) {
        platform::MsgBox(QString::fromUtf8(texto), platform::vbOKOnly | platform::vbExclamation);
        return false;
    };
    if (CHKF22->Value() != 1 && CHKF29->Value() != 1 && CHK2514->Value() != 1 && CHKDECJUR->Value() != 1)
        return rechaza("Debe indicar que Formularios se verán afectados por el cambio de Fuente.");
    if (CmbFont->ListIndex() < 0)
        return rechaza("Debe indicar la Fuente que desea setear para los Formularios seleccionados.");
    if (!CmbSize->isEnabled()) {
        valor = CmbFont->Text();
        return true;
    }
    if (CmbSize->ListIndex() >= 0) {
        valor = CmbFont->Text() + QStringLiteral(", ") + CmbSize->Text();
        return true;
    }
    return rechaza("Debe indicar el tamaño de la Fuente que desea setear para los Formularios seleccionados.");
}

// Writes the same text for each ticked family under the chosen printer; families left unticked
// keep what they had. A rejected choice returns before any write and leaves the window open.
void prtFnt16::CmdFont_Click() {
    QString valor;
    if (!ValidaFuente(valor)) return;
    const QString impresora = impresoraElegida();
    for (const Familia& f : kFamilias)
        if ((this->*f.caja)->Value() == 1)
            platform::ini::WritePrivateProfileString(impresora, QString::fromLatin1(f.clave), valor,
                                                     archivoImpresoras());
    Unload();
}

}  // namespace print
