#include "admin/CargaDatosContribuyente.h"

#include <climits>
#include <cmath>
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

namespace shell::fichadetail {

// A number as the records read one (admin::entero): none where that reading refuses the value.
std::optional<qint64> entero(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return qint64(std::llround(d));
}

// A relation's value as TraerXAnio reads it: Null (or no row) is 0.
qint64 relacion(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// Whether the statement looked a row up by the very id a record's own reading looks it up by: Null, or
// a whole number stored as one, within the int the opening keeps it in. A text or a fraction, which the
// readings convert or round before they look, is left to them.
bool idComoLeido(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            return ok && n >= INT_MIN && n <= INT_MAX;
        }
        default:
            return false;
    }
}

// The 23 text columns of the taxpayer's row, in the order the record copies them, and where they go.
struct Texto {
    const char* columna;
    QString Contribuyente::*campo;
};
const Texto kTextos[] = {
    {"NC_RUT", &Contribuyente::NC_RUT},
    {"NC_NOMCORTO", &Contribuyente::NC_NOMCORTO},
    {"NC_NOMBRE", &Contribuyente::NC_NOMBRE},
    {"NC_PATERNO", &Contribuyente::NC_PATERNO},
    {"NC_MATERNO", &Contribuyente::NC_MATERNO},
    {"NC_CALLE", &Contribuyente::NC_CALLE},
    {"NC_VILLA", &Contribuyente::NC_VILLA},
    {"NC_NRO", &Contribuyente::NC_NRO},
    {"NC_DEPTO", &Contribuyente::NC_DEPTO},
    {"NC_CODAREA", &Contribuyente::NC_CODAREA},
    {"NC_FONO", &Contribuyente::NC_FONO},
    {"NC_CELULAR", &Contribuyente::NC_CELULAR},
    {"NC_CODAREAFAX", &Contribuyente::NC_CODAREAFAX},
    {"NC_FAX", &Contribuyente::NC_FAX},
    {"NC_GIRO", &Contribuyente::NC_GIRO},
    {"NC_CIUDAD", &Contribuyente::NC_CIUDAD},
    {"NC_NOMFANTA", &Contribuyente::NC_NOMFANTA},
    {"NC_RUTCONT", &Contribuyente::NC_RUTCONT},
    {"NC_NOMCONT", &Contribuyente::NC_NOMCONT},
    {"NC_PATCONT", &Contribuyente::NC_PATCONT},
    {"NC_MATCONT", &Contribuyente::NC_MATCONT},
    {"NC_CORREO", &Contribuyente::NC_CORREO},
    {"NC_DIR_POSTAL", &Contribuyente::NC_DIR_POSTAL},
};

// The statement: the taxpayer's row with its relations of the year (each the first row of its pair,
// as TraerXAnio takes it), and beside it the activity, regions and communes they name and the active
// legal representative. The region ids it looks up are those of the year: the relation from 2018 (the
// row's own before), the postal one from 2019. Its values: the year once per relation, the taxpayer's
// id, and the id again for the representative.
QString sentencia(int anio) {
    QString t =
        QStringLiteral("SELECT T.ID_CONTRIB, T.ID_TIPOCONTRIB, T.ID_REGION, T.NC_ESTADO, T.ID_REGION_POSTAL");
    QString n =
        QStringLiteral("SELECT N.ID_CONTRIB, N.ID_TIPOCONTRIB, N.ID_REGION, N.NC_ESTADO, N.ID_REGION_POSTAL");
    for (const Texto& c : kTextos) {
        t += QStringLiteral(", T.%1").arg(QLatin1String(c.columna));
        n += QStringLiteral(", N.%1").arg(QLatin1String(c.columna));
    }
    struct Relacion {
        const char* alias;
        const char* columna;
        const char* tabla;
        const char* anio;
    };
    static constexpr Relacion kRelaciones[] = {
        {"Q_ACTIV", "ID_ACTIV", "ADM_ACTIVIDAD_CONTRIB", "ANIO"},
        {"Q_HAY_ACTIV", "1", "ADM_ACTIVIDAD_CONTRIB", "ANIO"},
        {"Q_REGIMEN", "ID_TIPOREGIM", "ADM_REG_NCONTRIB", "RN_ANIO"},
        {"Q_REGION", "ID_REGION", "ADM_REGION_CONTRIB", "ANIO"},
        {"Q_COMUNA", "ID_COMUNA", "ADM_COMUNA_CONTRIB", "ANIO"},
        {"Q_COMUNAP", "ID_COMUNA", "ADM_COMUNAP_CONTRIB", "ANIO"},
        {"Q_REGIONP", "ID_REGION", "ADM_REGIONP_CONTRIB", "ANIO"},
        {"Q_TIPO", "ID_TIPOCONTRIB", "ADM_TIPOCONTRIB_NCONTRIB", "RN_ANIO"},
    };
    for (const Relacion& r : kRelaciones) {
        const QString columna = QLatin1String(r.columna) == QLatin1String("1")
                                    ? QStringLiteral("1")
                                    : QStringLiteral("X.") + QLatin1String(r.columna);
        n += QStringLiteral(
                 ", (SELECT %1 FROM %2 AS X WHERE X.ID_CONTRIB = N.ID_CONTRIB AND X.%3 = ? LIMIT 1) AS %4")
                 .arg(columna, QLatin1String(r.tabla), QLatin1String(r.anio), QLatin1String(r.alias));
        t += QStringLiteral(", T.%1").arg(QLatin1String(r.alias));
    }
    n += QStringLiteral(" FROM ADM_NCONTRIB AS N WHERE N.ID_CONTRIB = ?");
    t += QStringLiteral(
        ", A.ID_ACTIV AS A_ID, A.ACT_ANIO AS A_ANIO, A.ACT_ESTADO AS A_ESTADO, A.ACT_CODIGO AS A_CODIGO, "
        "A.ACT_DESCRIPCION AS A_DESCRIPCION, "
        "R.ID_REGION AS R_ID, R.REG_NOMBRE AS R_NOMBRE, R.REG_ESTADO AS R_ESTADO, "
        "RP.ID_REGION AS RP_ID, RP.REG_NOMBRE AS RP_NOMBRE, RP.REG_ESTADO AS RP_ESTADO, "
        "C.ID_COMUNA AS C_ID, C.ID_REGION AS C_REGION, C.COM_ANIO AS C_ANIO, C.COM_ESTADO AS C_ESTADO, "
        "C.COM_NOMBRE AS C_NOMBRE, "
        "CP.ID_COMUNA AS CP_ID, CP.ID_REGION AS CP_REGION, CP.COM_ANIO AS CP_ANIO, CP.COM_ESTADO AS CP_ESTADO, "
        "CP.COM_NOMBRE AS CP_NOMBRE, "
        "L.ID_REP AS L_ID, L.REP_ESTADO AS L_ESTADO, L.REP_RUT AS L_RUT, L.REP_NOMBRE AS L_NOMBRE, "
        "L.REP_PATERNO AS L_PATERNO, L.REP_MATERNO AS L_MATERNO");
    const QString region = anio >= 2018 ? QStringLiteral("T.Q_REGION") : QStringLiteral("T.ID_REGION");
    const QString regionPostal =
        anio >= 2019 ? QStringLiteral("T.Q_REGIONP") : QStringLiteral("T.ID_REGION_POSTAL");
    t += QStringLiteral(" FROM (") + n + QStringLiteral(") AS T");
    t += QStringLiteral(" LEFT JOIN ADM_ACTIVIDAD AS A ON A.ID_ACTIV = T.Q_ACTIV AND T.Q_ACTIV >= 1");
    t += QStringLiteral(" LEFT JOIN ADM_REGION2019 AS R ON R.ID_REGION = %1 AND %1 >= 1").arg(region);
    t += QStringLiteral(" LEFT JOIN ADM_REGION2019 AS RP ON RP.ID_REGION = %1 AND %1 >= 1").arg(regionPostal);
    t += QStringLiteral(" LEFT JOIN ADM_COMUNA AS C ON C.ID_COMUNA = T.Q_COMUNA AND T.Q_COMUNA >= 1");
    t += QStringLiteral(" LEFT JOIN ADM_COMUNA AS CP ON CP.ID_COMUNA = T.Q_COMUNAP AND T.Q_COMUNAP >= 1");
    // The last of the taxpayer's active representatives in the order Rep_LegalContribActivo reads them.
    t += QStringLiteral(
        " LEFT JOIN ADM_REP_LEGAL AS L ON L.ID_REP = (SELECT RC.ID_REP FROM ADM_REP_LEGAL AS R2 "
        "INNER JOIN ADM_REP_CONTRIB_LEGAL AS RC ON R2.ID_REP = RC.ID_REP WHERE RC.ID_CONTRIB = ? "
        "AND R2.REP_ESTADO = 1 ORDER BY RC.ID_REP DESC LIMIT 1)");
    return t;
}

// Reads the answer's row into the ficha; false where a record's own reading would refuse a value or
// look a row up by another id than the statement did.
bool leer(const platform::db::Recordset& rs, int anio, FichaContribuyente& f) {
    int i = 0;
    const auto sig = [&] { return rs.field(i++); };
    Contribuyente& c = f.contribuyente;
    const QVariant idContrib = sig(), tipo = sig(), region = sig(), estado = sig(), regionPostal = sig();
    const std::optional<qint64> nId = entero(idContrib), nTipo = entero(tipo), nRegion = entero(region),
                                nEstado = entero(estado);
    if (!nId || !nTipo || !nRegion || !nEstado) return false;
    c.ID_CONTRIB = *nId;
    c.ID_TIPOCONTRIB = *nTipo;
    c.ID_REGION = *nRegion;
    c.NC_ESTADO = int(*nEstado);
    for (const Texto& k : kTextos) c.*k.campo = ValorSinNulo(sig(), 1).toString();
    c.ID_REGION_POSTAL = ValorSinNulo(regionPostal, 2).toLongLong();

    const QVariant activ = sig(), hayActiv = sig(), regimen = sig(), regionAnio = sig(), comuna = sig(),
                   comunaPostal = sig(), regionPostalAnio = sig(), tipoAnio = sig();
    if (!hayActiv.isNull()) {
        const std::optional<qint64> a = entero(activ);
        if (!a) return false;
        c.ID_ACTIV = *a;
    }
    if (!idComoLeido(activ)) return false;
    if (anio >= 2018) {
        c.ID_TIPOREGIM = relacion(regimen);
        c.ID_REGION = relacion(regionAnio);
    }
    c.ID_COMUNA = relacion(comuna);
    c.ID_COMUNA_POSTAL = relacion(comunaPostal);
    if (anio >= 2019) c.ID_REGION_POSTAL = relacion(regionPostalAnio);
    if (anio > 2020) c.ID_TIPOCONTRIB = relacion(tipoAnio);
    for (const QVariant* id : {anio >= 2018 ? &regionAnio : &region,
                               anio >= 2019 ? &regionPostalAnio : &regionPostal, &comuna, &comunaPostal})
        if (!idComoLeido(*id)) return false;

    // The rows named, each as its record's reading copies it (no row: the record with the id it was
    // looked up by).
    f.activ.ID_ACTIV = c.ID_ACTIV;
    f.region.ID_REGION = c.ID_REGION;
    f.regionPostal.ID_REGION = c.ID_REGION_POSTAL;
    f.comuna.ID_COMUNA = c.ID_COMUNA;
    f.comunaPostal.ID_COMUNA = c.ID_COMUNA_POSTAL;
    {
        const QVariant id = sig(), anioActiv = sig(), estadoActiv = sig(), codigo = sig(),
                       descripcion = sig();
        if (!id.isNull()) {
            const std::optional<qint64> a = entero(id), b = entero(anioActiv), e = entero(estadoActiv);
            if (!a || !b || !e) return false;
            f.activ.ID_ACTIV = *a;
            f.activ.ACT_ANIO = int(*b);
            f.activ.ACT_ESTADO = int(*e);
            f.activ.ACT_CODIGO = ValorSinNulo(codigo, 1).toString();
            f.activ.ACT_DESCRIPCION = ValorSinNulo(descripcion, 1).toString();
        }
    }
    for (Region* r : {&f.region, &f.regionPostal}) {
        const QVariant id = sig(), nombre = sig(), estadoRegion = sig();
        if (id.isNull()) continue;
        const std::optional<qint64> a = entero(id), e = entero(estadoRegion);
        if (!a || !e) return false;
        r->ID_REGION = *a;
        r->REG_NOMBRE = ValorSinNulo(nombre, 1).toString();
        r->REG_ESTADO = int(*e);
    }
    for (Comuna* m : {&f.comuna, &f.comunaPostal}) {
        const QVariant id = sig(), regionComuna = sig(), anioComuna = sig(), estadoComuna = sig(),
                       nombre = sig();
        if (id.isNull()) continue;
        const std::optional<qint64> a = entero(id), r = entero(regionComuna), y = entero(anioComuna),
                                    e = entero(estadoComuna);
        if (!a || !r || !y || !e) return false;
        m->ID_COMUNA = *a;
        m->ID_REGION = *r;
        m->COM_ANIO = int(*y);
        m->COM_ESTADO = int(*e);
        m->COM_NOMBRE = ValorSinNulo(nombre, 1).toString();
    }
    {
        Rep_Legal rep;
        const QVariant id = sig(), estadoRep = sig(), rut = sig(), nombre = sig(), paterno = sig(),
                       materno = sig();
        if (!id.isNull()) {
            const std::optional<qint64> a = entero(id), e = entero(estadoRep);
            if (!a || !e) return false;
            rep.ID_REP = *a;
            rep.REP_ESTADO = int(*e);
            rep.REP_RUT = ValorSinNulo(rut, 1).toString();
            rep.REP_Nombre = ValorSinNulo(nombre, 1).toString();
            rep.REP_Paterno = ValorSinNulo(paterno, 1).toString();
            rep.REP_Materno = ValorSinNulo(materno, 1).toString();
        }
        f.representante = rep;
    }
    return true;
}

}  // namespace shell::fichadetail

namespace shell {

std::optional<FichaContribuyente> leerFichaContribuyente(qint64 idContrib, int anio) {
    namespace d = fichadetail;
    if (idContrib < 1) return std::nullopt;
    try {
        admin::Operacion op;
        QVariantList valores;
        for (int k = 0; k < 8; ++k) valores << anio;
        valores << idContrib << idContrib;
        const platform::db::Recordset rs = op.query(d::sentencia(anio), valores);
        FichaContribuyente f;
        f.contribuyente.ID_CONTRIB = idContrib;
        // No row: the record as TraerXAnio leaves it, and nothing it names; the representative is
        // read on its own.
        if (rs.eof()) return f;
        if (!d::leer(rs, anio, f)) return std::nullopt;
        return f;
    } catch (const admin::Error&) {
        return std::nullopt;
    }
}

std::optional<FichaContribuyente> traerFichaContribuyente(qint64 idContrib, int anio) {
    if (std::optional<FichaContribuyente> f = leerFichaContribuyente(idContrib, anio)) return f;
    FichaContribuyente f;
    Contribuyente& c = f.contribuyente;
    c.ID_CONTRIB = idContrib;
    if (!c.TraerXAnio(anio)) return std::nullopt;
    f.activ.ID_ACTIV = c.ID_ACTIV;
    f.activ.Traer();
    f.comuna.ID_COMUNA = int(c.ID_COMUNA);
    f.comuna.Traer();
    f.region.ID_REGION = int(c.ID_REGION);
    f.region.Traer2019();
    f.regionPostal.ID_REGION = int(c.ID_REGION_POSTAL);
    f.regionPostal.Traer2019();
    f.comunaPostal.ID_COMUNA = int(c.ID_COMUNA_POSTAL);
    f.comunaPostal.Traer();
    return f;
}

Rep_Legal representanteActivo(const std::optional<Rep_Legal>& leido, qint64 idContrib) {
    if (leido) return *leido;
    Rep_Legal rep;
    rep.Rep_LegalContribActivo(idContrib);
    return rep;
}

}  // namespace shell

namespace shell::cargadatosdetail {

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
    const std::optional<shell::FichaContribuyente> f =
        shell::traerFichaContribuyente(gIdContribuyente, gAnioTributario);
    if (!f) {
        LimpiarDatosContribuyente();
        return;
    }
    const Contribuyente& c = f->contribuyente;
    const actividad& a = f->activ;
    const Region &region = f->region, &regionPostal = f->regionPostal;
    const Comuna &comuna = f->comuna, &comunaPostal = f->comunaPostal;
    gTipoContribuyente = int(c.ID_TIPOCONTRIB);
    gIdActividad = c.ID_ACTIV;
    gCodActividad = a.ACT_CODIGO;
    gDescActividad = a.ACT_DESCRIPCION;
    gEstadoActividad = a.ACT_ESTADO;
    gIdComuna = int(c.ID_COMUNA);
    gNombreComuna = comuna.COM_NOMBRE;
    gIdRegion = int(c.ID_REGION);
    gNombreRegion = region.REG_NOMBRE;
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
    gNombreRegionPostal = regionPostal.REG_NOMBRE;
    gIdComunaPostal = int(c.ID_COMUNA_POSTAL);
    gNombreComunaPostal = comunaPostal.COM_NOMBRE;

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

    Rep_Legal rep = shell::representanteActivo(f->representante, gIdContribuyente);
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
