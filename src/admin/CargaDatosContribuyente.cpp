#include "admin/CargaDatosContribuyente.h"

#include <optional>

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/MarcaAdministracion.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "store/ActParam.h"
#include "store/Global.h"
#include "store/TasaIdpc.h"

namespace shell {

QString displayRut(const QString& storedRut) {
    QString r = storedRut;
    r.remove(u'-');
    r = (QStringLiteral("000000000") + r.trimmed()).right(9);
    return FormatearRut(r);
}

}  // namespace shell

namespace shell::cargadatosdetail {

// The name of a region of the 2019 table ("" when it is not found).
QString nombreRegion(qint64 id) {
    Region r;
    r.ID_REGION = id;
    r.Traer2019();
    return r.REG_NOMBRE;
}

QString nombreComuna(qint64 id) {
    Comuna c;
    c.ID_COMUNA = id;
    c.Traer();
    return c.COM_NOMBRE;
}

// The additional-tax flag the constant IMPADIC among the taxpayer's constants gives: 1 sets it, 0 and
// 2 clear it; nullopt when the constant is absent or holds anything else.
std::optional<bool> impuestoAdicional(const ListConstante_CP& constantes) {
    const Constante_CP* k = constantes.Item(QStringLiteral("IMPADIC"));
    if (!k) return std::nullopt;
    bool ok = false;
    const int v = k->ComoTipo().toInt(&ok);
    if (ok && (v == 2 || v == 0)) return false;
    if (ok && v == 1) return true;
    return std::nullopt;
}

// The taxpayer and database the flag was last read for, and the database's mark before that read.
struct LecturaImpuestoAdicional {
    qint64 contribuyente = 0;  // 0: not read
    qint64 producto = 0;
    QString cadena;
    quint64 marca = 0;
};
LecturaImpuestoAdicional gLectura;

}  // namespace shell::cargadatosdetail

void LimpiarDatosContribuyente() {
    gTipoContribuyente = 0;
    gIdActividad = 0;
    gCodActividad.clear();
    gDescActividad.clear();
    gIdComuna = 0;
    gNombreComuna.clear();
    gIdRegion = 0;
    gNombreRegion.clear();
    gEstadoContribuyente = 0;
    for (QString* s : {&gRutDatosContrib,
                       &gNombreCorto,
                       &gApellidoPaterno,
                       &gApellidoMaterno,
                       &gNombres,
                       &gCalle,
                       &gNumeroCalle,
                       &gDepto,
                       &gVilla,
                       &gCodigoArea,
                       &gTelefono,
                       &gCelular,
                       &gFax,
                       &gGiro,
                       &gCiudad,
                       &gNombreFantasia,
                       &gRutContador,
                       &gNombreContador,
                       &gPaternoContador,
                       &gMaternoContador,
                       &gCorreo,
                       &gDireccionPostal,
                       &gNombreRegionPostal,
                       &gNombreComunaPostal,
                       &gRutRepresentante,
                       &gNombreRepresentante,
                       &gPaternoRepresentante,
                       &gMaternoRepresentante})
        s->clear();
    gIdRegionPostal = 0;
    gIdComunaPostal = 0;
    gTipoRegimen = 0;
}

void CargaDatosContribuyente() {
    namespace d = shell::cargadatosdetail;
    // Nothing of the previous taxpayer may survive into this one: a taxpayer without IMPADIC, without
    // an activity or with a region name that holds no number must not inherit those values.
    gImpuestoAdicional = false;
    gEstadoActividad = 0;
    gCodigoRegion.clear();
    // The regime rate is the taxpayer's own: TipoRegimenTasa leaves it alone for regimes 3 to 7, so
    // the one of the taxpayer opened before must not stand.
    gTasaIdpc = 0;
    gRegimenIdpc = 0;
    d::gLectura = {};
    Contribuyente c;
    c.ID_CONTRIB = gIdContribuyente;
    if (!c.TraerXAnio(gAnioTributario)) {
        LimpiarDatosContribuyente();
        return;
    }
    gTipoContribuyente = int(c.ID_TIPOCONTRIB);
    gIdActividad = c.ID_ACTIV;
    {
        actividad a;
        a.ID_ACTIV = gIdActividad;
        a.Traer();
        gCodActividad = a.ACT_CODIGO;
        gDescActividad = a.ACT_DESCRIPCION;
        gEstadoActividad = a.ACT_ESTADO;
    }
    gIdComuna = int(c.ID_COMUNA);
    gNombreComuna = d::nombreComuna(gIdComuna);
    gIdRegion = int(c.ID_REGION);
    gNombreRegion = d::nombreRegion(gIdRegion);
    // The region's number is the start of its name ("13  Metropolitana"); a name too short to hold
    // one leaves the code empty.
    if (gNombreRegion.length() > 2) gCodigoRegion = gNombreRegion.left(2).trimmed();

    gEstadoContribuyente = c.NC_ESTADO;
    gRutDatosContrib = shell::displayRut(c.NC_RUT.trimmed());
    gNombreCorto = c.NC_NOMCORTO.trimmed();
    gApellidoPaterno = c.NC_PATERNO.trimmed();
    gApellidoMaterno = c.NC_MATERNO.trimmed();
    gNombres = c.NC_NOMBRE.trimmed();
    gCalle = c.NC_CALLE.trimmed();
    gNumeroCalle = c.NC_NRO.trimmed();
    gDepto = c.NC_DEPTO.trimmed();
    gVilla = c.NC_VILLA.trimmed();
    gCodigoArea = c.NC_CODAREA.trimmed();
    gTelefono = c.NC_FONO.trimmed();
    gCelular = c.NC_CELULAR.trimmed();
    gFax = c.NC_FAX.trimmed();
    gGiro = c.NC_GIRO.trimmed();
    gCiudad = c.NC_CIUDAD.trimmed();
    gNombreFantasia = c.NC_NOMFANTA.trimmed();
    gRutContador = c.NC_RUTCONT.trimmed();
    gNombreContador = c.NC_NOMCONT.trimmed();
    gPaternoContador = c.NC_PATCONT.trimmed();
    gMaternoContador = c.NC_MATCONT.trimmed();
    gCorreo = c.NC_CORREO.trimmed();
    gDireccionPostal = c.NC_DIR_POSTAL.trimmed();

    gIdRegionPostal = int(c.ID_REGION_POSTAL);
    gTipoRegimen = int(c.ID_TIPOREGIM);
    gRegimenIdpc = gTipoRegimen;
    gNombreRegionPostal = d::nombreRegion(gIdRegionPostal);
    gIdComunaPostal = int(c.ID_COMUNA_POSTAL);
    gNombreComunaPostal = d::nombreComuna(gIdComunaPostal);

    qint64 idRepresentante = 0;
    const QString cadena = CadenaConexionAdmin();
    const quint64 marca = admin::marcaAdministracion(cadena).value_or(0);
    ListConstante_CP constantes;
    if (constantes.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto))
        d::gLectura = {gIdContribuyente, gIdProducto, cadena, marca};
    if (const Constante_CP* k = constantes.Item(QStringLiteral("REPRESENTANTE")))
        idRepresentante = k->ComoTipo().toLongLong();
    if (const std::optional<bool> adicional = d::impuestoAdicional(constantes))
        gImpuestoAdicional = *adicional;

    Rep_Legal rep;
    rep.Rep_LegalContribActivo(gIdContribuyente);
    if (rep.ID_REP == 0 && idRepresentante >= 1) {
        rep.ID_REP = idRepresentante;
        rep.Traer();
    }
    if (rep.ID_REP == 0 && idRepresentante < 1) {
        gRutRepresentante.clear();
        gNombreRepresentante.clear();
        gPaternoRepresentante.clear();
        gMaternoRepresentante.clear();
    } else {
        gRutRepresentante = shell::displayRut(rep.REP_RUT.trimmed());
        gNombreRepresentante = rep.REP_Nombre;
        gPaternoRepresentante = rep.REP_Paterno;
        gMaternoRepresentante = rep.REP_Materno;
    }
}

bool SeguirImpuestoAdicional(QString* causa) {
    namespace d = shell::cargadatosdetail;
    const d::LecturaImpuestoAdicional& l = d::gLectura;
    if (l.contribuyente == 0 || l.contribuyente != gIdContribuyente || l.producto != gIdProducto) return true;
    const std::optional<quint64> marca = admin::marcaAdministracion(l.cadena);
    if (!marca || (*marca != 0 && *marca == l.marca)) return true;
    ListConstante_CP constantes;
    if (!constantes.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto)) {
        if (causa)
            *causa = QStringLiteral(
                "No se pudieron leer los datos del contribuyente en la base de datos de "
                "administración.");
        return false;
    }
    d::gLectura.marca = *marca;
    // As the opening sets them: the flag from the constant (none: not subject to the tax), and whether
    // the taxpayer is taxed as a person, which a legal entity is when it pays the additional tax.
    gImpuestoAdicional = d::impuestoAdicional(constantes).value_or(false);
    gTributaComoPersona = TributaComoPersona(gRutCarpeta);
    return true;
}

void reiniciarCargaDatosContribuyente() { shell::cargadatosdetail::gLectura = {}; }
