// The open taxpayer's header and the regime-rate function.
#include <functional>

#include "TaxpayersFixture.h"
#include "admin/CargaDatosContribuyente.h"
#include "store/TasaIdpc.h"

using namespace taxtest;

namespace {

// The taxpayers' header on a catalogue they name: two regions, two communes and an activity of 2022,
// and legal representatives.
struct HeaderTest : TaxpayersFixture {
    // Fixed ids tie these rows together: commune 9000 lies in region 900 and commune 9001 in
    // region 901, and the tests pass the same ids to relacionar(). The regions are stored under
    // 2019 although the tests read 2022, 2018 and 2017. Call it once per test, before any taxpayer
    // is related to the rows.
    void sembrarCatalogos() {
        // The region's number is part of its name: the header's region code "13" is expected from
        // "13  Metropolitana", so the leading digits and the two blanks matter.
        exec(
            "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (900, '13  "
            "Metropolitana', 1, 13, 2019)");
        exec(
            "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (901, '15  "
            "Arica', 1, 15, 2019)");
        exec(
            "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES "
            "(9000, 900, '13120', 'ÑUÑOA', 2022, 1)");
        exec(
            "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES "
            "(9001, 901, '15101', 'ARICA', 2022, 1)");
        exec(
            "INSERT INTO ADM_ACTIVIDAD (ID_ACTIV, ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) VALUES (7000, "
            "'011101', 2022, 'Cultivo de trigo', 1)");
    }
    // Three representatives linked to the taxpayer, ids desde, desde + 1 and desde + 2, the third not
    // active.
    void representantes(qint64 id, int desde) {
        // The ids are given, not generated, so each call in a test needs its own range of three:
        // the callers use 600, or 500 + 10 * n.
        exec(
            "INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
            "VALUES (?, '9876543-2', 'Ana', 'Rojas', 'Díaz', 1)",
            {desde});
        // This is the representative the header is expected to show: of the two active ones it is
        // the later. Its Null second surname must come out as an empty text and not as an error.
        exec(
            "INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
            "VALUES (?, '1234567-4', 'Luis', 'Mora', NULL, 1)",
            {desde + 1});
        // Only the person is inactive here; the link made below is active like the others. A
        // reading that looked at the link's state alone would pick this one, since it has the
        // highest id.
        exec(
            "INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
            "VALUES (?, '5555555-5', 'Eva', 'Soto', 'Paz', 0)",
            {desde + 2});
        for (int k = 0; k < 3; ++k)
            exec(
                "INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) VALUES (?, ?, 1, 2022)",
                {desde + k, id});
    }
    // The taxpayer's relations of a year (0: none of that relation).
    struct Relaciones {
        // Filled by position, so the order counts: Relaciones{2022, 7000, 2, 900, 901, 9000, 9001,
        // 3} is activity 7000, regime 2, region 900, postal region 901, commune 9000, postal
        // commune 9001 and type 3. All are int, so two swapped values would still compile.
        int anio, activ, regimen, region, regionPostal, comuna, comunaPostal, tipo;
    };
    // Writes one row in each relation table, all for the year in r. Each statement names its
    // columns in the order taxpayer, value, year, because a single parameter list serves them all;
    // a new relation must keep that order.
    void relacionar(qint64 id, const Relaciones& r) {
        const std::pair<const char*, int> filas[] = {
            {"INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, ANIO) VALUES (?, ?, ?)", r.activ},
            {"INSERT INTO ADM_REG_NCONTRIB (ID_CONTRIB, ID_TIPOREGIM, RN_ANIO) VALUES (?, ?, ?)", r.regimen},
            {"INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, ?)", r.region},
            {"INSERT INTO ADM_REGIONP_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, ?)",
             r.regionPostal},
            {"INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, ?)", r.comuna},
            {"INSERT INTO ADM_COMUNAP_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, ?)",
             r.comunaPostal},
            {"INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, RN_ANIO) VALUES (?, ?, ?)",
             r.tipo},
        };
        // A zero inserts no row at all, which is different from a row that holds 0 or Null.
        for (const auto& [sql, valor] : filas)
            if (valor) exec(QString::fromLatin1(sql), {id, valor, r.anio});
    }
};

// Loads the header three ways over the same globals: a taxpayer with data, one with almost none,
// and no taxpayer. Because the globals survive from one load to the next, the later loads show
// whether each field is really reset.
TEST_F(HeaderTest, LoadsTheTaxpayerOfTheYear) {
    exec(
        "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (900, '13  "
        "Metropolitana', 1, 13, 2019)");
    exec(
        "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (901, 'XV', "
        "1, 15, 2019)");
    exec(
        "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES (9000, 900, "
        "'ÑUÑOA', 2022, 1)");
    // The seven-digit RUT must be shown with a leading zero, "07.654.321-K", and the blanks around
    // the short name must be gone after the load.
    const qint64 id = addTaxpayer("7654321-K", "  ferretería sur  ");
    exec("UPDATE ADM_NCONTRIB SET NC_CALLE = ' Av. Grecia ', NC_RUTCONT = '1-9' WHERE ID_CONTRIB = ?", {id});
    exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 900, 2022)", {id});
    exec("INSERT INTO ADM_REGIONP_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 901, 2022)", {id});
    exec("INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, 9000, 2022)", {id});
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (2, ?, 2022)", {id});
    // The constant is stored under product 0, not under kProducto, and its value is the text '1'.
    // The load must find it there to turn the additional tax on.
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) "
        "VALUES (?, 0, 'IMPADIC', '1', 'INTEGER')",
        {id});
    gIdContribuyente = id;
    // Starts from false so that the true expected below can only come from the load.
    gImpuestoAdicional = false;
    CargaDatosContribuyente();
    EXPECT_EQ(gRutDatosContrib, "07.654.321-K");
    EXPECT_EQ(gNombreCorto, "ferretería sur");
    EXPECT_EQ(gCalle, "Av. Grecia");
    EXPECT_EQ(gIdRegion, 900);
    EXPECT_EQ(gNombreRegion, "13  Metropolitana");
    EXPECT_EQ(gCodigoRegion, "13");
    EXPECT_EQ(gNombreRegionPostal, "XV");
    EXPECT_EQ(gNombreComuna, "ÑUÑOA");
    EXPECT_EQ(gTipoRegimen, 2);
    EXPECT_TRUE(gImpuestoAdicional);
    EXPECT_EQ(gEstadoContribuyente, 1);

    // The next taxpayer inherits nothing: a region name too short to hold a number leaves the region
    // code empty, and without IMPADIC there is no additional tax.
    const qint64 otro = addTaxpayer("11111111-1", "OTRO");
    // The only relation this taxpayer gets, so the zeros expected for activity and regime show
    // that the previous taxpayer's regime 2 was not kept.
    exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 901, 2022)", {otro});
    gIdContribuyente = otro;
    CargaDatosContribuyente();
    EXPECT_EQ(gNombreRegion, "XV");
    EXPECT_EQ(gCodigoRegion, "");
    EXPECT_FALSE(gImpuestoAdicional);
    EXPECT_EQ(gEstadoActividad, 0);
    EXPECT_EQ(gTipoRegimen, 0);

    // No taxpayer: the header is cleared, the three values with it.
    gIdContribuyente = id;
    // The first taxpayer is loaded again so that the globals hold values before they are cleared.
    // Straight after the second one, the region code and the tax flag would already be empty and
    // the checks would prove nothing.
    CargaDatosContribuyente();
    ASSERT_TRUE(gImpuestoAdicional);
    gIdContribuyente = 0;
    CargaDatosContribuyente();
    EXPECT_EQ(gNombreCorto, "");
    EXPECT_EQ(gRutDatosContrib, "");
    EXPECT_EQ(gIdRegion, 0);
    EXPECT_EQ(gCodigoRegion, "");
    EXPECT_FALSE(gImpuestoAdicional);
}

// Every field of the header a taxpayer with all its relations, names and a representative loads.
TEST_F(HeaderTest, LoadsEveryFieldOfTheHeader) {
    sembrarCatalogos();
    const qint64 id = addTaxpayer("7654321-K", "  ferretería sur  ");
    // The blanks in ' Juan ' are expected to be trimmed. Nearly every column has a value of its
    // own, so a field loaded from a neighbouring column shows up as a difference.
    exec(
        "UPDATE ADM_NCONTRIB SET NC_NOMBRE = ' Juan ', NC_PATERNO = 'Pérez', NC_MATERNO = 'Soto', "
        "NC_CALLE = 'Av. Grecia', NC_NRO = '12', NC_DEPTO = '3B', NC_VILLA = 'Villa Sur', NC_CODAREA = '2', "
        "NC_FONO = '2222', NC_CELULAR = '9999', NC_FAX = '1111', NC_GIRO = 'Ferretería', NC_CIUDAD = 'Santiago', "
        "NC_NOMFANTA = 'La Sur', NC_RUTCONT = '1-9', NC_NOMCONT = 'Ana', NC_PATCONT = 'Lira', NC_MATCONT = 'Paz', "
        "NC_CORREO = 'a@b.cl', NC_DIR_POSTAL = 'Casilla 1' WHERE ID_CONTRIB = ?",
        {id});
    relacionar(id, Relaciones{2022, 7000, 1, 900, 901, 9000, 9001, 3});
    representantes(id, 600);
    gIdContribuyente = id;
    CargaDatosContribuyente();
    // Each entry holds the global's name, its loaded value and the expected one. The globals are
    // copied into the table here, so it has to be built after the load.
    const std::pair<const char*, std::pair<QVariant, QVariant>> campos[] = {
        {"gTipoContribuyente", {gTipoContribuyente, 3}},
        {"gIdActividad", {gIdActividad, 7000}},
        {"gCodActividad", {gCodActividad, "011101"}},
        {"gDescActividad", {gDescActividad, "Cultivo de trigo"}},
        {"gEstadoActividad", {gEstadoActividad, 1}},
        {"gIdComuna", {gIdComuna, 9000}},
        {"gNombreComuna", {gNombreComuna, "ÑUÑOA"}},
        {"gIdRegion", {gIdRegion, 900}},
        {"gNombreRegion", {gNombreRegion, "13  Metropolitana"}},
        {"gCodigoRegion", {gCodigoRegion, "13"}},
        {"gEstadoContribuyente", {gEstadoContribuyente, 1}},
        {"gRutDatosContrib", {gRutDatosContrib, "07.654.321-K"}},
        {"gNombreCorto", {gNombreCorto, "ferretería sur"}},
        {"gApellidoPaterno", {gApellidoPaterno, "Pérez"}},
        {"gApellidoMaterno", {gApellidoMaterno, "Soto"}},
        {"gNombres", {gNombres, "Juan"}},
        {"gCalle", {gCalle, "Av. Grecia"}},
        {"gNumeroCalle", {gNumeroCalle, "12"}},
        {"gDepto", {gDepto, "3B"}},
        {"gVilla", {gVilla, "Villa Sur"}},
        {"gCodigoArea", {gCodigoArea, "2"}},
        {"gTelefono", {gTelefono, "2222"}},
        {"gCelular", {gCelular, "9999"}},
        {"gFax", {gFax, "1111"}},
        {"gGiro", {gGiro, "Ferretería"}},
        {"gCiudad", {gCiudad, "Santiago"}},
        {"gNombreFantasia", {gNombreFantasia, "La Sur"}},
        {"gRutContador", {gRutContador, "1-9"}},
        {"gNombreContador", {gNombreContador, "Ana"}},
        {"gPaternoContador", {gPaternoContador, "Lira"}},
        {"gMaternoContador", {gMaternoContador, "Paz"}},
        {"gCorreo", {gCorreo, "a@b.cl"}},
        {"gDireccionPostal", {gDireccionPostal, "Casilla 1"}},
        {"gIdRegionPostal", {gIdRegionPostal, 901}},
        {"gNombreRegionPostal", {gNombreRegionPostal, "15  Arica"}},
        {"gIdComunaPostal", {gIdComunaPostal, 9001}},
        {"gNombreComunaPostal", {gNombreComunaPostal, "ARICA"}},
        {"gTipoRegimen", {gTipoRegimen, 1}},
        {"gRegimenIdpc", {gRegimenIdpc, 1}},
        {"gRutRepresentante", {gRutRepresentante, "01.234.567-4"}},
        {"gNombreRepresentante", {gNombreRepresentante, "Luis"}},
        {"gPaternoRepresentante", {gPaternoRepresentante, "Mora"}},
        {"gMaternoRepresentante", {gMaternoRepresentante, ""}},
    };
    // Compared as text so that numbers and strings share one table: 9000 matches "9000". An empty
    // text and a value that was never set look the same in this comparison.
    for (const auto& [nombre, valores] : campos)
        EXPECT_EQ(valores.first.toString(), valores.second.toString()) << nombre;
    EXPECT_TRUE(svc.messages().empty());
}

// The record and what it names, each read by its own record as the opening read them one by one.
shell::FichaContribuyente porRegistros(qint64 id, int anio) {
    // Builds the expected result for the comparison with the one-statement reading. The taxpayer
    // must be read first, since the ids of its activity, regions and communes are the keys for the
    // other readings.
    shell::FichaContribuyente f;
    f.contribuyente.ID_CONTRIB = id;
    f.contribuyente.TraerXAnio(anio);
    // A reference into f, not a copy, so it shows the ids that TraerXAnio has just filled in.
    const Contribuyente& c = f.contribuyente;
    f.activ.ID_ACTIV = c.ID_ACTIV;
    f.activ.Traer();
    f.region.ID_REGION = c.ID_REGION;
    f.region.Traer2019();
    f.regionPostal.ID_REGION = c.ID_REGION_POSTAL;
    f.regionPostal.Traer2019();
    f.comuna.ID_COMUNA = c.ID_COMUNA;
    f.comuna.Traer();
    f.comunaPostal.ID_COMUNA = c.ID_COMUNA_POSTAL;
    f.comunaPostal.Traer();
    Rep_Legal rep;
    // Takes the taxpayer's id and no year. The result is stored whether or not a representative
    // was found, so the optional always holds a value here.
    rep.Rep_LegalContribActivo(id);
    f.representante = rep;
    return f;
}

// Every field of the record, of the rows it names and of the representative.
using Ficha = shell::FichaContribuyente;
// Turns a member path into a pair: its text, used in failure messages and to recognise the
// representative's fields, and a function that reads it from a record. The paths that begin with
// representante-> dereference an optional, so their functions may be called only when it holds a
// value.
#define CAMPO(x)                                                    \
    {                                                               \
#x, [](const Ficha& f) { return QVariant::fromValue(f.x); } \
    }
// Only what is listed here is compared. A field added to one of the records goes unchecked until
// it gets its own entry.
const std::pair<const char*, std::function<QVariant(const Ficha&)>> kCampos[] = {
    CAMPO(contribuyente.ID_CONTRIB),
    CAMPO(contribuyente.ID_TIPOCONTRIB),
    CAMPO(contribuyente.ID_ACTIV),
    CAMPO(contribuyente.ID_TIPOREGIM),
    CAMPO(contribuyente.ID_COMUNA),
    CAMPO(contribuyente.ID_REGION),
    CAMPO(contribuyente.NC_ESTADO),
    CAMPO(contribuyente.NC_RUT),
    CAMPO(contribuyente.NC_NOMCORTO),
    CAMPO(contribuyente.NC_NOMBRE),
    CAMPO(contribuyente.NC_PATERNO),
    CAMPO(contribuyente.NC_MATERNO),
    CAMPO(contribuyente.NC_CALLE),
    CAMPO(contribuyente.NC_VILLA),
    CAMPO(contribuyente.NC_NRO),
    CAMPO(contribuyente.NC_DEPTO),
    CAMPO(contribuyente.NC_CODAREA),
    CAMPO(contribuyente.NC_FONO),
    CAMPO(contribuyente.NC_CELULAR),
    CAMPO(contribuyente.NC_CODAREAFAX),
    CAMPO(contribuyente.NC_FAX),
    CAMPO(contribuyente.NC_GIRO),
    CAMPO(contribuyente.NC_CIUDAD),
    CAMPO(contribuyente.NC_NOMFANTA),
    CAMPO(contribuyente.NC_RUTCONT),
    CAMPO(contribuyente.NC_NOMCONT),
    CAMPO(contribuyente.NC_PATCONT),
    CAMPO(contribuyente.NC_MATCONT),
    CAMPO(contribuyente.NC_CORREO),
    CAMPO(contribuyente.NC_DIR_POSTAL),
    CAMPO(contribuyente.ID_REGION_POSTAL),
    CAMPO(contribuyente.ID_COMUNA_POSTAL),
    CAMPO(activ.ID_ACTIV),
    CAMPO(activ.ACT_CODIGO),
    CAMPO(activ.ACT_ANIO),
    CAMPO(activ.ACT_DESCRIPCION),
    CAMPO(activ.ACT_ESTADO),
    CAMPO(region.ID_REGION),
    CAMPO(region.REG_NOMBRE),
    CAMPO(region.REG_ESTADO),
    CAMPO(regionPostal.ID_REGION),
    CAMPO(regionPostal.REG_NOMBRE),
    CAMPO(regionPostal.REG_ESTADO),
    CAMPO(comuna.ID_COMUNA),
    CAMPO(comuna.ID_REGION),
    CAMPO(comuna.COM_NOMBRE),
    CAMPO(comuna.COM_ANIO),
    CAMPO(comuna.COM_ESTADO),
    CAMPO(comunaPostal.ID_COMUNA),
    CAMPO(comunaPostal.ID_REGION),
    CAMPO(comunaPostal.COM_NOMBRE),
    CAMPO(comunaPostal.COM_ANIO),
    CAMPO(comunaPostal.COM_ESTADO),
    CAMPO(representante->ID_REP),
    CAMPO(representante->REP_RUT),
    CAMPO(representante->REP_Nombre),
    CAMPO(representante->REP_Paterno),
    CAMPO(representante->REP_Materno),
    CAMPO(representante->REP_ESTADO),
};
#undef CAMPO

// The taxpayer's record and what it names, read in one statement, are what the records' own readings
// give, field by field: relations of the year or of another, none, naming rows that are not there, the
// years whose region, postal region and type come from the row itself, and a taxpayer without a row.
TEST_F(HeaderTest, OneReadingGivesWhatTheRecordsRead) {
    sembrarCatalogos();
    struct Case {
        const char* name;
        // May differ from the year in rels: with 2022 here and 2021 there, the relations exist but
        // belong to another year.
        int anio;                        // the year read
        std::optional<Relaciones> rels;  // none: no taxpayer row
        bool representantes;
    };
    // The last two cases with a taxpayer row swap the regions against the row's own columns. For
    // 2018 the relation says postal region 900 and type 3 while the row says 901 and 4; for 2017
    // the relation says region 901 and the row 900. Taking a value from the wrong place therefore
    // changes the result.
    const Case cases[] = {
        {"complete", 2022, Relaciones{2022, 7000, 2, 900, 901, 9000, 9001, 3}, true},
        {"relations of another year", 2022, Relaciones{2021, 7000, 2, 900, 901, 9000, 9001, 3}, false},
        {"no relations", 2022, Relaciones{2022, 0, 0, 0, 0, 0, 0, 0}, true},
        {"rows named that are not there", 2022, Relaciones{2022, 7999, 1, 999, 998, 9999, 9998, 1}, false},
        {"postal region and type of the row", 2018, Relaciones{2018, 7000, 2, 901, 900, 9001, 9000, 3}, true},
        {"region of the row", 2017, Relaciones{2017, 7000, 2, 901, 900, 9001, 9000, 3}, false},
        {"no taxpayer row", 2022, std::nullopt, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Used as it stands only by the case without a row: the seventh gets 880007, an id that no
        // insert here creates. The other cases replace it with the id of the taxpayer they add.
        qint64 id = 880000 + ++n;
        if (c.rels) {
            id = addTaxpayer(QStringLiteral("%1-%1").arg(n), QStringLiteral("  Ferretería %1 ").arg(n));
            // These columns contradict the relations: type 4 against 3 in the complete case, for
            // example. The Null surname and the blanks around the street also check that both
            // readings treat them alike.
            exec(
                "UPDATE ADM_NCONTRIB SET ID_TIPOCONTRIB = 4, ID_REGION = 900, ID_REGION_POSTAL = 901, "
                "NC_NOMBRE = 'Juan', NC_PATERNO = 'Pérez', NC_MATERNO = NULL, NC_CALLE = ' Av. Grecia ', "
                "NC_NRO = '12', NC_FONO = '2222', NC_GIRO = 'Ferretería', NC_RUTCONT = '1-9', "
                "NC_CORREO = 'a@b.cl', NC_DIR_POSTAL = 'Casilla 1' WHERE ID_CONTRIB = ?",
                {id});
            relacionar(id, *c.rels);
        }
        // Steps of ten keep the groups of three ids apart: 510 to 512 for the first case, 530 to
        // 532 for the third. The case without a taxpayer row gets representatives too, so there is
        // something to find that the reading must leave alone.
        if (c.representantes) representantes(id, 500 + 10 * n);
        const size_t mensajes = svc.messages().size();
        // One statement, each a round trip on a server, whatever the taxpayer holds.
        int sentencias = 0;
        // The observer holds a reference to the local counter, so it has to be removed before this
        // pass of the loop ends. Removing it right after the reading also keeps the statements of
        // porRegistros() out of the count.
        admin::observarSentencias([&](const platform::db::StatementRun&) { ++sentencias; });
        const std::optional<Ficha> leida = shell::leerFichaContribuyente(id, c.anio);
        admin::observarSentencias({});
        EXPECT_EQ(sentencias, 1);
        ASSERT_TRUE(leida.has_value());
        Ficha esperada = porRegistros(id, c.anio);
        // Without a row the representative is the caller's to read.
        if (!c.rels) {
            EXPECT_FALSE(leida->representante.has_value());
            // porRegistros() always fills the representative, so it is emptied here to match;
            // otherwise the loop below would go on to read fields of an optional that is empty in
            // leida.
            esperada.representante.reset();
        } else {
            // Holds even for the cases that link no representative: a taxpayer with a row gets a
            // representative record, which is then compared with what Rep_LegalContribActivo()
            // leaves when it finds none.
            ASSERT_TRUE(leida->representante.has_value());
        }
        for (const auto& [campo, valor] : kCampos) {
            // Skipped before the function is called, not after, because calling it would
            // dereference the empty optional.
            if (!esperada.representante && QByteArray(campo).startsWith("representante")) continue;
            EXPECT_EQ(valor(*leida), valor(esperada)) << campo;
        }
        // Covers both readings, since the count was taken before either of them ran.
        EXPECT_EQ(svc.messages().size(), mensajes);
        if (QByteArray(c.name) == "complete") {
            // Not empty on both sides: the rows named were found.
            EXPECT_EQ(leida->region.REG_NOMBRE, "13  Metropolitana");
            EXPECT_EQ(leida->regionPostal.REG_NOMBRE, "15  Arica");
            EXPECT_EQ(leida->comunaPostal.COM_NOMBRE, "ARICA");
            EXPECT_EQ(leida->activ.ACT_CODIGO, "011101");
            // The relation of the year wins over the row, whose own column says 4.
            EXPECT_EQ(leida->contribuyente.ID_TIPOCONTRIB, 3);
            EXPECT_EQ(leida->representante->REP_RUT, "1234567-4");  // the last active one linked
        }
    }
    // Id 0 gives no result at all, unlike an unknown id such as 880007 above, which gives a record
    // without a representative.
    EXPECT_FALSE(shell::leerFichaContribuyente(0, 2022).has_value());
}

// A row holding what a record's own reading refuses is read record by record, as the opening always
// read it: the same message, and the header as that reading leaves it.
TEST_F(HeaderTest, ValuesARecordRefusesAreReadRecordByRecord) {
    sembrarCatalogos();
    // The loads below do show messages, so each needs a scripted answer.
    svc.answerAllMessages(platform::vbOK);
    struct Case {
        const char* name;
        const char* sql;  // run with the taxpayer's id
        // Also says what the one-statement reading must do: with messages expected it has to
        // return nothing, and with none it has to return a record.
        QStringList mensajes;
        const char* nombreCorto;  // the header's short name after the load
        const char* comuna;
        const char* actividad;
    };
    const QString nulo = QStringLiteral("Uso no válido de Null");
    // What the header keeps depends on which record refuses its row. A Null in the taxpayer's row
    // or in its activity link leaves all three fields empty; one in the commune or in the activity
    // empties that field alone; one in the representative empties none and shows no message. The
    // catalogue updates end in "AND ? > 0" only to take the id parameter that every statement is
    // run with.
    const Case cases[] = {
        {"the row's state Null",
         "UPDATE ADM_NCONTRIB SET NC_ESTADO = NULL WHERE ID_CONTRIB = ?",
         {nulo},
         "",
         "",
         ""},
        {"the activity of the year Null",
         "UPDATE ADM_ACTIVIDAD_CONTRIB SET ID_ACTIV = NULL WHERE ID_CONTRIB = ?",
         {nulo},
         "",
         "",
         ""},
        {"the commune's state Null",
         "UPDATE ADM_COMUNA SET COM_ESTADO = NULL WHERE ID_COMUNA = 9000 AND ? > 0",
         {nulo},
         "PRUEBA",
         "",
         "011101"},
        {"the activity's year Null",
         "UPDATE ADM_ACTIVIDAD SET ACT_ANIO = NULL WHERE ID_ACTIV = 7000 AND ? > 0",
         {nulo},
         "PRUEBA",
         "ÑUÑOA",
         ""},
        {"the representative's state Null",
         "UPDATE ADM_REP_LEGAL SET REP_ESTADO = NULL WHERE ID_REP IN (SELECT ID_REP FROM ADM_REP_CONTRIB_LEGAL "
         "WHERE ID_CONTRIB = ?)",
         {},
         "PRUEBA",
         "ÑUÑOA",
         "011101"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = addTaxpayer(QStringLiteral("%1-%1").arg(++n), QStringLiteral("PRUEBA"));
        // The relations and representatives must exist before the case's statement runs, because
        // two of the statements update rows found through them.
        relacionar(id, Relaciones{2022, 7000, 2, 900, 901, 9000, 9001, 3});
        representantes(id, 500 + 10 * n);
        exec(QString::fromUtf8(c.sql), {id});
        const size_t antes = svc.messages().size();
        EXPECT_EQ(shell::leerFichaContribuyente(id, 2022).has_value(), c.mensajes.isEmpty());
        EXPECT_EQ(svc.messages().size(), antes);  // the reading in one statement shows nothing
        gIdContribuyente = id;
        CargaDatosContribuyente();
        // Only the messages after the earlier ones are compared, as the list keeps growing from
        // case to case. It must match exactly, so a repeated message fails as well.
        EXPECT_EQ(svc.messageTexts().mid(qsizetype(antes)), c.mensajes);
        EXPECT_EQ(gNombreCorto, QString::fromUtf8(c.nombreCorto));
        EXPECT_EQ(gNombreComuna, QString::fromUtf8(c.comuna));
        EXPECT_EQ(gCodActividad, QString::fromUtf8(c.actividad));
        // Restored for the next taxpayer.
        exec("UPDATE ADM_COMUNA SET COM_ESTADO = 1 WHERE ID_COMUNA = 9000 AND ? > 0", {id});
        // The commune and the activity are shared by all the taxpayers of this test, so a Null
        // left in them would spoil the following cases. The other changes touch only rows of this
        // taxpayer, and the next pass makes new ones.
        exec("UPDATE ADM_ACTIVIDAD SET ACT_ANIO = 2022 WHERE ID_ACTIV = 7000 AND ? > 0", {id});
    }
}

// The cases form a sequence and cannot be reordered. Regime 1 sets 27 and class 1, and 5 keeps
// them; 2 sets 10 and class 2, and 9 and -1 keep those; 0 clears both, so 7 then finds 0. The
// return value is separate from the rate: 9 returns 0 while the rate stays at 10.
TEST(TipoRegimenTasaTest, RatesOfTheRegimes) {
    struct Case {
        int regimen, devuelve;
        double tasa;
        int clase;
    } cases[] = {{1, 1, 27, 1},  {5, 5, 27, 1}, {2, 2, 10, 2}, {9, 0, 10, 2},
                 {-1, 0, 10, 2}, {0, 0, 0, 0},  {7, 7, 0, 0}};
    // A value no case expects, so the first case passes only if regime 1 sets both globals.
    gTasaIdpc = 99;
    gRegimenIdpc = 99;
    for (const Case& c : cases) {  // in order: regimes 3..7 and others keep the previous rate
        gTipoRegimen = c.regimen;
        EXPECT_EQ(TipoRegimenTasa(), c.devuelve) << c.regimen;
        EXPECT_DOUBLE_EQ(gTasaIdpc, c.tasa) << c.regimen;
        EXPECT_EQ(gRegimenIdpc, c.clase) << c.regimen;
    }
}

// The number is padded to eight digits before the dots go in, and blanks around the stored text
// are dropped. The check digit is carried over as written: 1234567 is shown with -8 here and with
// -4 in the header test.
TEST(DisplayRutTest, StoredRutsInDisplayForm) {
    EXPECT_EQ(shell::displayRut("12345678-5"), "12.345.678-5");
    EXPECT_EQ(shell::displayRut("7654321-K"), "07.654.321-K");
    EXPECT_EQ(shell::displayRut(" 1234567-8 "), "01.234.567-8");
}

}  // namespace
