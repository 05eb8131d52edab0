#pragma once
// The run state: what the program keeps for the whole run (folders, session identity, the
// tax year, the open taxpayer and its header record). Other modules read these variables directly;
// the modules named beside each group fill them. Ids are 64-bit.
#include <QString>
#include <QtGlobal>

// Folder paths, set once while the splash loads (CargaRutasSistema). Each ends with a backslash.
extern QString gRutaBin;
extern QString gRutaPar;
extern QString gRutaNew;
extern QString gRutaConfig;
extern QString gRutaRuts;

// Tax year and version, set by the main window's load.
extern int gAnioTributario;         // 2022
extern QString gAnioTributarioTxt;  // "2022"
extern QString gAnioAnteriorTxt;    // "2021"
extern QString gVersionTxt;         // "v2022.0.1"
extern int gRequiereAdministrador;  // 1 when the administrator tool must prepare the tax year
extern QString gCodFormImpresion;   // "F22"
extern int gSeccionF22;             // section on screen, -1 none
extern QString gPaginaF22Actual;    // name of the F22 section on screen, "" until the first is shown
extern QString gTasaIdpcTexto;      // first-category rate in percent, as text ("25,0 ")
extern QString gArchivoAyuda;       // the program's help file: the help folder & "\VRD06AL.HLP"

// Session identity.
extern qint64 gIdUsuario;
extern QString gLoginUsuario;
extern qint64 gIdSesion;
extern int gCodigoProducto;
extern qint64 gIdProducto;
extern qint64 gIdContribuyente;      // 0 when no taxpayer is open
extern qint64 gIdTomaContribuyente;  // id of the lock held on the open taxpayer
extern int gRegimenTransparente;     // 0 / -1
extern int gTraspasoEnCurso;         // -1 while the main window runs a transfer wizard, else 0

// The open taxpayer (written by the taxpayer opening).
extern QString gRutContribuyente;          // display form, "" when none
extern QString gRutContribFijo;            // display form, fixed 12 characters
extern QString gRutCarpeta;                // first eight characters of the compact RUT: the folder name
extern QString gCarpetaContribuyente;      // root & "RUTS\" & gRutCarpeta & "\"
extern QString gNombreCortoContribuyente;  // short name when another taxpayer was opened, else ""
extern int gTributaComoPersona;            // 1 when taxed as a person
extern bool gImpuestoAdicional;            // the taxpayer's additional-tax flag (constant IMPADIC)

// The open taxpayer's header record (CargaDatosContribuyente).
extern int gTipoContribuyente;
extern qint64 gIdActividad;
extern QString gCodActividad;
extern QString gDescActividad;
extern int gEstadoActividad;
extern int gIdComuna;
extern QString gNombreComuna;
extern int gIdRegion;
extern QString gCodigoRegion;  // first two characters of the region's name (its number)
extern QString gNombreRegion;
extern int gEstadoContribuyente;
extern QString gRutDatosContrib;
extern QString gNombreCorto;
extern QString gApellidoPaterno;
extern QString gApellidoMaterno;
extern QString gNombres;
extern QString gCalle;
extern QString gNumeroCalle;
extern QString gDepto;
extern QString gVilla;
extern QString gCodigoArea;
extern QString gTelefono;
extern QString gCelular;
extern QString gFax;
extern QString gGiro;
extern QString gCiudad;
extern QString gNombreFantasia;
extern QString gRutContador;
extern QString gNombreContador;
extern QString gPaternoContador;
extern QString gMaternoContador;
extern QString gCorreo;
extern QString gDireccionPostal;
extern int gIdRegionPostal;
extern QString gNombreRegionPostal;
extern int gIdComunaPostal;
extern QString gNombreComunaPostal;
extern int gTipoRegimen;
extern QString gRutRepresentante;
extern QString gNombreRepresentante;
extern QString gPaternoRepresentante;
extern QString gMaternoRepresentante;

// Update-service settings (CONFIG.INI, section INTERNET_VERSION).
extern QString gUrlActualizacion;
extern QString gAspActualizacion;
extern QString gUrlDescarga;
extern QString gAspDescarga;

// The splash.
extern QString gTituloPresentacion;
extern QString gVersionPresentacion;
extern int gDuracionPresentacion;

// Puts every variable above back to its start value (the definitions' values): a variable added here
// gets its line there too.
void reiniciarGlobales();
