#pragma once
// A small page-layout layer in centimetres over the drawing printer (module PrtWin): the page state
// (printable area, calibration origin, margins, usable size), the cursor, line feeds with a page
// break, word-wrapped text in a field, paragraphs, lines, fonts, header and footer, and the status
// messages of the printer checks. The printer queries and set-up follow (module Prtwin32).
//
// Every position and size is in centimetres; the printer works in twips (567 a centimetre). A
// conversion beyond the printer's 16-bit range is held at ±32,767 twips rather than wrapped.
#include <QString>
#include <QStringList>
#include <vector>

#include "print/prtQN.h"

namespace print {

struct AreaImpresion {
    float Largo = 0;  // along the paper's long side
    float Ancho = 0;
    int Orientacion = 0;  // 1 vertical, 2 horizontal
};

struct FuenteImpresion {
    QString Nombre;
    int Tamano = 0;
    int Negrita = 0, Estilo2 = 0, Estilo3 = 0, Estilo4 = 0;  // italic, underline, strikeout
};

struct InfoImpresora {
    QString NombreDispositivo, Puerto, Controlador;
    int Orientacion = 0;
    int TamanoPapel = 0;
};

// Status codes of the printer checks.
enum CodigoImpresora : int {
    kImpresoraLista = 0,
    kSinImpresoras = -2,
    kImpresoraNoInstalada = -3,
    kSinAreaImpresion = -4,
    kSinOrientacion = -5,
    kSinTamanoPapel = -6,
    kRequiereCarta = -7,
    kRequiereOficio = -8,
    kRequiereVertical = -9,
    kRequiereHorizontal = -11,
    kImpresoraNoResponde = -12,
};

// How many names the print dialog's printer list holds.
constexpr int kMaxImpresoras = 100;

int CmATwips(float cm);
float TwipsACm(double twips);
float PosicionX();
float PosicionY();
float PosicionYRelativa();
float AltoLinea();
float AltoRestante();
void FijaX(float x);
void FijaY(float y);
void FijaXRelativa(float x);
void FijaYRelativa(float y);
void MueveA(float x, float y);
void MueveARelativo(float x, float y);
void SaltoDeLinea();
void SaltosDeLinea(int n);
// Prints what fits of `texto` in a field `ancho` wide and answers the rest; the caller's text may
// change (see the word-wrap rule in the implementation).
QString ImprimeTexto(QString& texto, float ancho, int alineacion);
void ImprimeParrafo(const QString& texto, float x, float ancho, int alineacion, float sangria);
void TrazaLinea(float largo, int direccion);
void CreaFuente(FuenteImpresion& fuente, const QString& nombre, int tamano, int negrita, int estilo2, int estilo3,
                int estilo4);
int FijaFuente(const FuenteImpresion& fuente);
void EstableceFuente(const FuenteFormulario& entrada, FuenteImpresion& salida);
void FijaMargenIzq(float x);
void FijaMargenes(float izq, float sup, float ancho, float& alto);
void FijaMargenesFormulario();
void NuevaPagina();
void FinDocumento(int indicador);
void ImprimeEncabezado();
void ImprimePie();
void MensajeImpresora(int codigo);

// Prtwin32.
int AreaImprimible(AreaImpresion& area);
int PreparaPagina(QString& impresora, const CalibracionImpresora& calibracion);
int DatosImpresora(InfoImpresora& info);
// Fills lista (at most lista.size() names) and answers how many it stored.
int ListaImpresoras(std::vector<QString>& lista);
int SeleccionaImpresora(const QString& nombre);
void CorrigeImpresora(int& codigo);

// The page state back to the program's start.
void reiniciarPagina();

}  // namespace print

// The page state (centimetres).
extern print::AreaImpresion gAreaImpresion;
extern float gOrigenX, gOrigenY;
extern float gMargenSup, gMargenIzq, gAltoUtil, gAnchoUtil;
extern float gMargenSupBase, gMargenIzqBase, gAltoUtilBase, gAnchoUtilBase;
extern float gInterlineado;
extern short gPaginaActual;
extern int gTotalPaginas;
extern print::CalibracionImpresora gCalibracionImpresora;

// Header and footer (off: no operation of the program turns them on).
extern int gEncabezadoActivo;
extern QString gEncabezadoTexto1, gEncabezadoTexto2, gEncabezadoTexto3;
extern print::FuenteImpresion gEncabezadoFuente1, gEncabezadoFuente2, gEncabezadoFuente3;
extern int gEncabezadoAlineacion1, gEncabezadoAlineacion2, gEncabezadoAlineacion3;
extern int gEncabezadoFolio;
extern QString gFolioPrefijo, gFolioConector;
extern print::FuenteImpresion gFolioFuente;
extern int gFolioAlineacion, gFolioEstilo;
extern int gPieActivo;
extern QString gPieTexto;
extern print::FuenteImpresion gPieFuente;
extern int gPieAlineacion, gPieFolio;
extern QString gPieFolioPrefijo, gPieFolioConector;
extern print::FuenteImpresion gPieFolioFuente;
extern int gPieFolioAlineacion;
