/*
 * Lays out text on the printer in centimetres, within margins kept in globals, and converts to
 * twips at the device. PreparaPagina must come first: it selects the printer, measures its area
 * and sets origin, margins and useful size, which FijaMargenes can then narrow. FijaX and FijaY
 * keep positions inside that area, ImprimeTexto prints one line and returns what did not fit, and
 * SaltoDeLinea moves down or turns the page. NuevaPagina and FinDocumento call the footer and
 * header routines before the sheet leaves. As all this state is global, one document can be laid
 * out at a time.
 */
#include "print/PrtWin.h"

#include <algorithm>
#include <stdexcept>

#include "common/Gl32.h"
#include "platform/forms/Services.h"
#include "platform/printing/Printer.h"
#include "print/hkprt.h"

print::AreaImpresion gAreaImpresion;
// Offset in centimetres taken from the calibration; the FijaX and FijaY limits and the relative
// moves add it.
float gOrigenX = 0, gOrigenY = 0;
float gMargenSup = 0, gMargenIzq = 0, gAltoUtil = 0, gAnchoUtil = 0;
// Floor for the margins: FijaMargenIzq and FijaMargenes do not go below gMargenIzqBase, nor
// FijaMargenes below gMargenSupBase.
float gMargenSupBase = 0, gMargenIzqBase = 0, gAltoUtilBase = 0, gAnchoUtilBase = 0;
// Extra centimetres added to the height of a line, both when moving down and when testing whether
// another line fits.
float gInterlineado = 0;
short gPaginaActual = 0;
int gTotalPaginas = 0;
print::CalibracionImpresora gCalibracionImpresora;

int gEncabezadoActivo = 0;
QString gEncabezadoTexto1, gEncabezadoTexto2, gEncabezadoTexto3;
print::FuenteImpresion gEncabezadoFuente1, gEncabezadoFuente2, gEncabezadoFuente3;
// Alignment codes are those of ImprimeTexto: 2 right, 3 centred, anything else left.
int gEncabezadoAlineacion1 = 0, gEncabezadoAlineacion2 = 0, gEncabezadoAlineacion3 = 0;
int gEncabezadoFolio = 0;
QString gFolioPrefijo, gFolioConector;
print::FuenteImpresion gFolioFuente;
int gFolioAlineacion = 0, gFolioEstilo = 0;
int gPieActivo = 0;
QString gPieTexto;
print::FuenteImpresion gPieFuente;
int gPieAlineacion = 0, gPieFolio = 0;
QString gPieFolioPrefijo, gPieFolioConector;
print::FuenteImpresion gPieFolioFuente;
int gPieFolioAlineacion = 0;

namespace print {

namespace prtwin_detail {

platform::printing::Printer& impresora() { return platform::printing::current(); }

// Rounds to hundredths of a centimetre, so that float noise does not push a position lying on a
// limit outside it.
float r2(float x) { return float(Redondear(x, 2)); }

// The part of `texto` before position `m` (1-based, exclusive), as the word loop measures it.
QString antesDe(const QString& texto, qsizetype m) { return texto.left(m - 1); }

// The vertical position in twips, as the footer and header move it.
void ponerY(double twips) { impresora().setCurrentY(twips); }

// The four base values take the current ones: the set-up the left margin and the footer fall back to.
void tomaBase() {
    gMargenSupBase = gMargenSup;
    gMargenIzqBase = gMargenIzq;
    gAltoUtilBase = gAltoUtil;
    gAnchoUtilBase = gAnchoUtil;
}

}  // namespace prtwin_detail
using namespace prtwin_detail;

// Rounds to whole twips and holds the result within 16-bit limits. At about 567 twips to the
// centimetre the clamp takes effect near 57.8 cm.
int CmATwips(float cm) {
    const double t = Redondear(double(cm) * platform::printing::TwipsPerCm, 0);
    return int(std::clamp(t, -32767.0, 32767.0));
}

float TwipsACm(double twips) { return float(Redondear(twips / platform::printing::TwipsPerCm, 2)); }

float PosicionX() { return TwipsACm(impresora().CurrentX()); }
float PosicionY() { return TwipsACm(impresora().CurrentY()); }
float PosicionYRelativa() { return PosicionY() - gOrigenY; }
// Measured with the printer's current font, so the font must be set before asking whether a line
// fits. The sample has a tall letter and one that descends.
float AltoLinea() { return TwipsACm(impresora().TextHeight(QStringLiteral("Tg"))); }
// Space from the current position down to the bottom limit, with the origin taken out. With top
// margin 0, height 26.8 and a relative position of 20, 6.8 cm remain; below the limit it is
// negative.
float AltoRestante() { return gMargenSup + gAltoUtil - PosicionYRelativa(); }

// Takes an absolute position and brings it back to the nearer side when it lies outside. With
// margin 1, origin 0 and width 19.6 the range is 1 to 20.6, so 25 lands on 20.6 and 0.5 on 1.
void FijaX(float x) {
    const float a = r2(x);
    const float izquierda = r2(gMargenIzq + gOrigenX);
    const float derecha = r2(gMargenIzq + gOrigenX + gAnchoUtil);
    if (a >= izquierda && a <= derecha)
        impresora().setCurrentX(CmATwips(a));
    else if (x >= gMargenIzq) {
        if (x > gAnchoUtil - gMargenIzq) impresora().setCurrentX(CmATwips(derecha));
    } else
        impresora().setCurrentX(CmATwips(izquierda));
}

void FijaY(float y) {
    const float a = r2(y);
    const float abajo = r2(gMargenSup + gAltoUtil + gOrigenY);
    const float arriba = r2(gOrigenY + gMargenSup);
    if (a >= arriba && a <= abajo)
        impresora().setCurrentY(CmATwips(a));
    else if (y >= gMargenSup) {
        if (y > abajo) impresora().setCurrentY(CmATwips(abajo));
    } else
        impresora().setCurrentY(arriba > 0 ? CmATwips(arriba) : 0);
}

void FijaXRelativa(float x) { FijaX(gOrigenX + x); }
void FijaYRelativa(float y) { FijaY(gOrigenY + y); }
void MueveA(float x, float y) {
    FijaX(x);
    FijaY(y);
}
void MueveARelativo(float x, float y) {
    FijaXRelativa(x);
    FijaYRelativa(y);
}

// A new page replaces the move down when the space is used up. Otherwise the next line may still
// not fit: with lines of 0.4 and 0.7 remaining it moves and leaves 0.3, and ImprimeTexto then
// turns the page.
void SaltoDeLinea() {
    const float h = AltoLinea();
    if (gInterlineado + h >= AltoRestante()) {
        NuevaPagina();
        return;
    }
    MueveA(gOrigenX + gMargenIzq, gInterlineado + PosicionY() + h);
}

void SaltosDeLinea(int n) {
    for (int i = 0; i < n; ++i) SaltoDeLinea();
}

// Prints as many whole words as fit in ancho and returns the rest for the caller to print on the
// next line; empty means done. The argument itself may change, as a text that is too wide is
// trimmed and given a final blank.
QString ImprimeTexto(QString& texto, float ancho, int alineacion) {
    if (texto.trimmed().isEmpty()) return QString();
    // The page turn comes before the position is read below, so xFin and yLinea belong to the page
    // that gets the text.
    if (gInterlineado + AltoLinea() > AltoRestante()) NuevaPagina();
    auto& p = impresora();
    const float xFin = PosicionX() + ancho;
    const float yLinea = PosicionY();
    const double w = CmATwips(ancho);
    QString linea, resto;
    if (p.TextWidth(texto) <= w) {
        linea = texto;
    } else {
        // The added blank closes the last word, so the loop finds it like the others.
        texto = texto.trimmed() + QLatin1Char(' ');
        // Position just after the last word that fitted, counted from 1. For "uno dos tres" with
        // room for "uno dos", m goes 1, 5, 9; the blank at 13 measures too wide, the line is "uno
        // dos" and the rest "tres".
        qsizetype m = 1;
        bool todas = true;
        for (;;) {
            const qsizetype blanco = texto.indexOf(QLatin1Char(' '), m - 1) + 1;  // 1-based, 0 none
            if (blanco == 0) break;
            if (p.TextWidth(antesDe(texto, blanco).trimmed()) <= w) {
                m = blanco + 1;
                continue;
            }
            todas = false;
            linea = antesDe(texto, m).trimmed();
            resto = texto.mid(m - 1).trimmed();
            break;
        }
        if (todas) linea = texto.trimmed();
        if (linea.isEmpty()) {
            // Already the first word is too wide: its longest beginning that fits, or nothing.
            const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
            const QString palabra = texto.left(blanco);
            // Starts one letter short, since the whole word is known not to fit. With room for
            // four letters, "abcdef ghi" prints "abcd" and leaves "ef ghi".
            qsizetype k = palabra.size() - 1;
            while (k >= 1 && p.TextWidth(palabra.left(k)) > w) --k;
            if (k >= 1) {
                linea = palabra.left(k);
                resto = texto.mid(k).trimmed();
            } else {
                // Not even one letter fits, so the word is dropped. The rest thus shrinks on each
                // call, which is what ends the loop in ImprimeParrafo.
                resto = texto.mid(blanco).trimmed();
            }
        }
    }
    // The shift is the unused width: for a line of 4 cm in 10, right alignment moves it 6 and
    // centring 3.
    if (alineacion == 2)
        FijaX(PosicionX() + ancho - TwipsACm(p.TextWidth(linea.trimmed())));
    else if (alineacion == 3)
        FijaX(PosicionX() + (ancho - TwipsACm(p.TextWidth(linea.trimmed()))) / 2);
    p.Print(linea);
    // Leaves the position at the right end of the cell on the same line, so another column can
    // follow; moving down is the caller's task.
    FijaX(xFin);
    FijaY(yLinea);
    return resto;
}

// Moves the left margin for the length of the paragraph, so that each SaltoDeLinea returns to x
// and not to the page's margin.
void ImprimeParrafo(const QString& texto, float x, float ancho, int alineacion, float sangria) {
    const float v = gOrigenX + x;
    FijaMargenIzq(v);
    FijaXRelativa(gMargenIzq + sangria);
    QString s = texto.trimmed();
    // The first line is narrower by the indent; the jump after it goes back to the margin, so the
    // others take the full width.
    if (sangria > 0) {
        s = ImprimeTexto(s, ancho - sangria, alineacion);
        SaltoDeLinea();
    }
    while (!s.isEmpty()) {
        s = ImprimeTexto(s, ancho, alineacion);
        SaltoDeLinea();
    }
    // Adding the negative undoes the shift, and gives the old margin back as long as the first
    // addition stayed within the limits of FijaMargenIzq.
    FijaMargenIzq(-v);
    FijaXRelativa(gMargenIzq);
}

// Draws from the current position, downwards for 1 and to the right for 2; another direction draws
// nothing.
void TrazaLinea(float largo, int direccion) {
    auto& p = impresora();
    const double x = p.CurrentX(), y = p.CurrentY(), l = CmATwips(largo);
    if (direccion == 1)
        p.Line(x, y, x, y + l, Qt::black);
    else if (direccion == 2)
        p.Line(x, y, x + l, y, Qt::black);
}

void CreaFuente(FuenteImpresion& fuente, const QString& nombre, int tamano, int negrita, int estilo2, int estilo3,
                int estilo4) {
    fuente.Nombre = nombre;
    fuente.Tamano = tamano;
    fuente.Negrita = negrita;
    fuente.Estilo2 = estilo2;
    fuente.Estilo3 = estilo3;
    fuente.Estilo4 = estilo4;
}

// Each setter stands before "&& ok", so all six are applied even after one has failed. Returns 0
// when the printer took them all and -1 otherwise.
int FijaFuente(const FuenteImpresion& fuente) {
    auto& p = impresora();
    bool ok = p.setFontName(fuente.Nombre.trimmed());
    ok = p.setFontSize(float(fuente.Tamano)) && ok;
    ok = p.setFontBold(fuente.Negrita != 0) && ok;
    ok = p.setFontItalic(fuente.Estilo2 != 0) && ok;
    ok = p.setFontUnderline(fuente.Estilo3 != 0) && ok;
    ok = p.setFontStrikethru(fuente.Estilo4 != 0) && ok;
    return ok ? 0 : -1;
}

// Tries the font on the printer, which changes its current font. If it is refused, salida
// describes Arial 9, to be applied by the next FijaFuente.
void EstableceFuente(const FuenteFormulario& entrada, FuenteImpresion& salida) {
    CreaFuente(salida, entrada.Nombre, entrada.Tamano, 0, 0, 0, 0);
    if (FijaFuente(salida) == -1) CreaFuente(salida, QStringLiteral("Arial"), 9, 0, 0, 0, 0);
}

// The argument is an increment, not a position. With base 1 and the margin at 1, adding 2 gives 3
// and then adding -5 stops at 1; the upper stop is gAnchoUtil.
void FijaMargenIzq(float x) {
    const float v = gMargenIzq + x;
    gMargenIzq = v < gMargenIzqBase ? gMargenIzqBase : v > gAnchoUtil ? gAnchoUtil : v;
}

// A zero leaves that value as it is, and width and height can only shrink. Because the result
// becomes the new base, a later call cannot return to a smaller margin; PreparaPagina starts
// afresh.
void FijaMargenes(float izq, float sup, float ancho, float& alto) {
    if (izq != 0) gMargenIzq = izq > gMargenIzqBase ? izq : gMargenIzqBase;
    if (sup != 0) {
        if (sup > gMargenSupBase) {
            // A zero height is worked out from the larger top margin and handed back through alto:
            // height 26.8, base 0 and sup 2 give 24.8.
            if (alto == 0) alto = gAltoUtil - (sup - gMargenSupBase);
            gMargenSup = sup;
        } else {
            gMargenSup = gMargenSupBase;
        }
    }
    if (ancho > 0 && ancho < gAnchoUtil) gAnchoUtil = ancho;
    if (alto > 0 && alto < gAltoUtil) gAltoUtil = alto;
    tomaBase();
}

// Chooses the limits by orientation and by the longer useful side, so PreparaPagina must have run.
// Portrait with height 35 gets 32.8, with 27.5 it gets 26.8; a page already smaller keeps its
// height, as FijaMargenes does not enlarge.
void FijaMargenesFormulario() {
    float alto;
    if (gAreaImpresion.Orientacion == platform::printing::OrientationPortrait) {
        alto = gAltoUtil >= 27.98f ? 32.8f : 26.8f;
        FijaMargenes(1, 0, 19.6f, alto);
    } else if (gAnchoUtil >= 27.98f) {
        alto = 21.3f;
        FijaMargenes(1, 0, 30.8f, alto);
    } else {
        alto = 20.6f;
        FijaMargenes(1, 0, 25.8f, alto);
    }
}

// Footer and header are called before NewPage because they belong to the page being finished.
// CuentaPagina comes last, after the folio has been taken from gPaginaActual.
void NuevaPagina() {
    ImprimePie();
    ImprimeEncabezado();
    impresora().NewPage();
    CuentaPagina();
}

// With -1 the document ends without calling the footer and header, as CorrigeImpresora does.
void FinDocumento(int indicador) {
    if (indicador != -1) {
        ImprimePie();
        ImprimeEncabezado();
    }
    impresora().EndDoc();
}

void ImprimeEncabezado() {
    if (gEncabezadoActivo == 0) return;
    auto& p = impresora();
    MueveA(0, 0);
    const double x0 = p.CurrentX(), y0 = p.CurrentY();
    struct Linea {
        QString* texto;
        FuenteImpresion* fuente;
        int alineacion;
    };
    // From the bottom line to the top one, because the heights are added going upwards from the
    // body. With lines of 240 twips, text 3 starts 240 above it, text 2 480 and text 1 720; an
    // empty text takes no room.
    const Linea lineas[] = {{&gEncabezadoTexto3, &gEncabezadoFuente3, gEncabezadoAlineacion3},
                            {&gEncabezadoTexto2, &gEncabezadoFuente2, gEncabezadoAlineacion2},
                            {&gEncabezadoTexto1, &gEncabezadoFuente1, gEncabezadoAlineacion1}};
    double alturas = 0;
    for (const Linea& l : lineas) {
        if (l.texto->trimmed().isEmpty()) continue;
        FijaFuente(*l.fuente);
        alturas += p.TextHeight(QStringLiteral("Tg"));
        p.setCurrentX(x0);
        // Set directly, because FijaY would bring a position above the top margin back down to it.
        ponerY(y0 - alturas);
        ImprimeTexto(*l.texto, gAnchoUtilBase, l.alineacion);
    }
    if (gEncabezadoFolio != 0) {
        FijaFuente(gFolioFuente);
        FijaX(0);
        ponerY(y0 - p.TextHeight(QStringLiteral("Tg")));
        QString texto = gFolioPrefijo + QString::number(gPaginaActual) + QLatin1Char(' ');
        // With prefix "Hoja ", connector "de ", page 2 and 5 in total, style 1 gives "Hoja 2 de 5"
        // and another style "Hoja 2 ".
        if (gFolioEstilo == 1) texto += gFolioConector + QString::number(gTotalPaginas);
        ImprimeTexto(texto, gAnchoUtil - gMargenIzq, gFolioAlineacion);
    }
}

void ImprimePie() {
    const float margen = gMargenIzq;
    // The base margin is used meanwhile, so a paragraph's shifted margin does not move the footer;
    // the shifted one is put back at the end.
    gMargenIzq = gMargenIzqBase;
    if (gPieActivo != 0) {
        auto& p = impresora();
        if (!gPieTexto.trimmed().isEmpty()) {
            FijaFuente(gPieFuente);
            const double y = std::min(CmATwips(gMargenSup + gAltoUtil + gOrigenY), 32717) + 50.0;
            ponerY(y);
            p.setCurrentX(0);
            ImprimeTexto(gPieTexto, gAnchoUtil, gPieAlineacion);
            ponerY(y + p.TextHeight(QStringLiteral("Tg")));
            p.setCurrentX(0);
        }
        if (gPieFolio != 0) {
            FijaFuente(gPieFolioFuente);
            MueveARelativo(0, gAltoUtil);
            QString texto = gPieFolioPrefijo + QString::number(gPaginaActual);
            // The style is shared with the header's folio, so changing gFolioEstilo affects both.
            if (gFolioEstilo == 1) texto += QLatin1Char(' ') + gPieFolioConector + QString::number(gTotalPaginas);
            ImprimeTexto(texto, gAnchoUtil - gMargenIzq, gPieFolioAlineacion);
        }
    }
    gMargenIzq = margen;
}

// A code that is not in the table, such as kImpresoraLista, shows nothing.
void MensajeImpresora(int codigo) {
    struct Mensaje {
        int codigo;
        int icono;
        const char* texto;
    };
    static const Mensaje kMensajes[] = {
        {kSinImpresoras, platform::vbExclamation,
         "No existe impresoras instaladas en su equipo. Instale una impresora y vuelva a imprimir."},
        {kImpresoraNoInstalada, platform::vbExclamation,
         "La impresora seleccionada no se encuentra instalada en su equipo. Si desea imprimir con esa impresora "
         "deberá instalarla en su equipo."},
        {kSinAreaImpresion, platform::vbExclamation,
         "No es posible imprimir pues el driver de la impresora no entrega información respecto del área de "
         "impresión. Si desea utilizar esa impresora instálela nuevamente.\nSi aún asi no es posible imprimir "
         "intente usando otro driver"},
        {kSinOrientacion, platform::vbExclamation,
         "No es posible obtener la orientación de la página definida para la impresora que desea utilizar para "
         "imprimir. Intente utilizar otro driver para trabajar con su impresora."},
        {kSinTamanoPapel, platform::vbExclamation,
         "No es posible obtener el tamaño del papel definido en su impresora. Verifique que la impresora esté bien "
         "instalada o intente cambiar el driver."},
        {kRequiereCarta, platform::vbInformation,
         "Recuerde que para imprimir, el tamaño debe ser tamaño CARTA (LETTER - 8,5' x 11')"},
        {kRequiereOficio, platform::vbInformation,
         "Recuerde que para imprimir, el tamaño debe ser tamaño OFICIO (LEGAL - 8,5' x 14')"},
        {kRequiereVertical, platform::vbInformation, "Debe cambiar la orientación de la página a VERTICAL"},
        {kRequiereHorizontal, platform::vbInformation, "Debe cambiar la orientación de la página a HORIZONTAL"},
        {kImpresoraNoResponde, platform::vbExclamation,
         "La impresora no responde. Revise si está conectada, si está en linea o si tiene papel."},
    };
    for (const Mensaje& m : kMensajes)
        if (m.codigo == codigo) platform::MsgBox(QString::fromUtf8(m.texto), platform::vbOKOnly | m.icono);
}

int AreaImprimible(AreaImpresion& area) {
    auto& p = impresora();
    const QRect r = p.printableRect();
    // The caller's area is left untouched when the printer gives no rectangle.
    if (r.isEmpty()) return kSinTamanoPapel;
    const double derecha = p.TwipsPerPixelX() * (r.x() + r.width());
    const double abajo = p.TwipsPerPixelY() * (r.y() + r.height());
    const int orientacion = p.Orientation();
    // Ancho and Largo describe the upright sheet in both orientations: a landscape area 27 wide
    // and 21 high is stored as Ancho 21 and Largo 27, and PreparaPagina turns it round again.
    if (orientacion == platform::printing::OrientationPortrait) {
        area.Ancho = TwipsACm(derecha);
        area.Largo = TwipsACm(abajo);
    } else {
        area.Ancho = TwipsACm(abajo);
        area.Largo = TwipsACm(derecha);
    }
    area.Orientacion = orientacion;
    return kImpresoraLista;
}

// Returns a negative code before any margin is touched when the printer is not found or has no
// area. An empty name keeps the current printer.
int PreparaPagina(QString& impresora, const CalibracionImpresora& calibracion) {
    // Keeps the part before the first comma, in the caller's own string: "Laser,driver,puerto"
    // becomes "Laser".
    if (!impresora.isEmpty() && impresora.contains(QLatin1Char(',')))
        impresora = impresora.left(impresora.indexOf(QLatin1Char(',')));
    if (!impresora.isEmpty()) {
        const int r = SeleccionaImpresora(impresora);
        if (r < 0) return r;
    }
    const int r = AreaImprimible(gAreaImpresion);
    if (r < 0) return r;
    gMargenSup = 0;
    gMargenIzq = 0;
    if (gAreaImpresion.Orientacion == platform::printing::OrientationPortrait) {
        gAnchoUtil = gAreaImpresion.Ancho;
        gAltoUtil = gAreaImpresion.Largo;
        gOrigenX = calibracion.DeltaX;
        gOrigenY = calibracion.DeltaY;
    } else {
        gAnchoUtil = gAreaImpresion.Largo;
        gAltoUtil = gAreaImpresion.Ancho;
        gOrigenX = calibracion.DeltaXHor;
        gOrigenY = calibracion.DeltaYHor;
    }
    // The calibration's Largo corrects the height and its Ancho the width in either orientation,
    // unlike the origin, which has its own pair for landscape.
    gAltoUtil += calibracion.Largo;
    gAnchoUtil += calibracion.Ancho;
    tomaBase();
    return kImpresoraLista;
}

// Answers -1 when the data were filled in and 0 when there is no printer, leaving info as it was.
int DatosImpresora(InfoImpresora& info) {
    auto& p = impresora();
    if (p.printers().isEmpty() || p.DeviceName().isEmpty()) return 0;
    info.NombreDispositivo = p.DeviceName();
    info.Puerto = p.Port();
    info.Controlador = p.DriverName();
    info.Orientacion = p.Orientation();
    info.TamanoPapel = p.PaperSize();
    return -1;
}

// The caller sizes the list beforehand, as it is filled but not enlarged: five printers and room
// for three give 3, and an empty list gives 0.
int ListaImpresoras(std::vector<QString>& lista) {
    const QStringList nombres = impresora().printers();
    const int cantidad = int(std::min<qsizetype>(nombres.size(), qsizetype(lista.size())));
    for (int i = 0; i < cantidad; ++i) lista[size_t(i)] = nombres[i];
    return cantidad;
}

// Names are compared without outer blanks but with case. The current printer is accepted at once,
// without looking through the installed ones.
int SeleccionaImpresora(const QString& nombre) {
    auto& p = impresora();
    const QString buscado = nombre.trimmed();
    if (p.DeviceName().trimmed() == buscado) return kImpresoraLista;
    const QStringList nombres = p.printers();
    if (nombres.isEmpty()) return kSinImpresoras;
    for (const QString& n : nombres)
        if (n.trimmed() == buscado) {
            p.selectPrinter(n);
            return kImpresoraLista;
        }
    return kImpresoraNoInstalada;
}

// Sets the printer to portrait first, then applies what the code asks for, so both paper sizes end
// up upright. The code becomes 0 when done and keeps its value if the printer refuses, which tells
// the caller the outcome.
void CorrigeImpresora(int& codigo) {
    auto& p = impresora();
    if (!p.setOrientation(platform::printing::OrientationPortrait))
        throw std::runtime_error(p.errorString().toStdString());
    bool tomado = true;
    switch (codigo) {
        case kRequiereVertical:
            break;
        case kRequiereHorizontal:
            tomado = p.setOrientation(platform::printing::OrientationLandscape);
            break;
        case kRequiereCarta:
            tomado = p.setPaperSize(platform::printing::PaperLetter);
            break;
        case kRequiereOficio:
            tomado = p.setPaperSize(platform::printing::PaperLegal);
            break;
        // Other codes have no setting to change: the message is shown, the document is ended and
        // the code still becomes 0.
        default:
            MensajeImpresora(codigo);
            FinDocumento(-1);
    }
    if (!tomado) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Su impresora no permite setear por programa el tamaño/orientación del "
                                        "papel. Intente desde directamente desde su sistema operativo."));
        return;
    }
    codigo = 0;
}

// Clears the geometry, page number and calibration; line spacing, total pages and the header and
// footer settings keep their values.
void reiniciarPagina() {
    gAreaImpresion = {};
    gOrigenX = gOrigenY = 0;
    gMargenSup = gMargenIzq = gAltoUtil = gAnchoUtil = 0;
    gMargenSupBase = gMargenIzqBase = gAltoUtilBase = gAnchoUtilBase = 0;
    gPaginaActual = 0;
    gCalibracionImpresora = {};
}

}  // namespace print
