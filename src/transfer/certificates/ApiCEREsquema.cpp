/*
 * Brings a certificates database up to the tables and columns the product expects, and reads and
 * writes its named settings. Missing tables are created from column lists, and older tables are
 * extended with ALTER statements whose errors are dropped, so the same statements can be repeated
 * on a file that already has the columns. ActualizarBaseCertificados runs these structural steps
 * on each call, then uses the db_version setting to decide which one-time steps remain.
 * CrearTablasCertificados covers another group of tables and is not called by that update.
 */
#include "transfer/certificates/ApiCEREsquema.h"

#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"

namespace transfer {

namespace apiceresquema_detail {

using platform::connections::ConexionDatos;

// A failure is not raised from the reported number: it goes to err when the caller passes a
// pointer and is otherwise ignored. The repeated ALTER statements depend on this, since adding a
// column that already exists is an error to the engine.
void ejecutarEsquema(ConexionDatos& cn, const QString& sql, double* err = nullptr) {
    double n = 0;
    QString texto;
    cn.Ejecutar(sql, n, texto);
    if (err) *err = n;
}

// Creates a table when missing; a creation the engine refuses shows the message given, if any.
bool crearSiFalta(ConexionDatos& cn, const char* tabla, const char* columnas, const char* mensaje = nullptr) {
    // An existing table is left exactly as it is, so a column added to a CREATE list reaches older
    // files only if an ALTER statement adds it too. False means the table was there; true means it
    // was missing and a creation was tried, even if the engine refused it.
    if (ExisteTablaCert(cn, QString::fromLatin1(tabla))) return false;
    double err = 0;
    ejecutarEsquema(cn, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(tabla), QLatin1String(columnas)), &err);
    if (err != 0 && mensaje) platform::MsgBox(QString::fromLatin1(mensaje));
    return true;
}

// Statements run in the order given, and one that fails does not stop the ones after it.
void alterarEsquema(ConexionDatos& cn, std::initializer_list<const char*> sentencias) {
    for (const char* s : sentencias) ejecutarEsquema(cn, QString::fromLatin1(s));
}

}  // namespace apiceresquema_detail

using namespace apiceresquema_detail;

// The comparison is exact, capitals included, so "SUELDO" does not match a table listed as
// "Sueldo".
bool ExisteTablaCert(ConexionDatos& cn, const QString& tabla) {
    for (const auto& t : cn.TablasBase())
        if (t.nombre == tabla) return true;
    return false;
}

// cero works both ways. On entry, true asks for "0" in place of an empty value; on return, it
// stays true only if that replacement was made. With cero true, a missing name gives "0" and
// leaves it true, while a stored "5" gives "5" and sets it to false. With cero false, a missing
// name gives "". A query that does not open counts as empty.
QString LeerParametro(ConexionDatos& cn, const QString& nombre, bool& cero) {
    double err = 0;
    QString texto;
    const platform::db::Recordset rs =
        cn.Consultar(QStringLiteral("SELECT valor FROM parametros WHERE nombre = ?"), err, texto, {nombre});
    const QString valor = rs.isOpen() && !rs.eof() ? rs.field(0).toString() : QString();
    if (valor.isEmpty() && cero) return QStringLiteral("0");
    cero = false;
    return valor;
}

// Edits the row with this name or adds one when there is none, so saving a setting again does not
// add a second row. If the query does not open, nothing is written and the caller is not told.
void GrabarParametro(ConexionDatos& cn, const QString& nombre, const QString& valor, QString& descripcion) {
    double err = 0;
    QString texto;
    platform::connections::RegistrosEditables rs =
        cn.ConsultarEditable(QStringLiteral("SELECT * FROM parametros WHERE nombre = ?"), err, texto, {nombre});
    if (!rs.isOpen()) return;
    if (rs.eof()) rs.addNew();
    else rs.edit();
    // The cut is made in the caller's own variable, because the description comes by reference: a
    // text of 60 letters comes back with 50.
    if (descripcion.trimmed().size() > 50) descripcion = descripcion.left(50);
    rs.setField(QStringLiteral("Nombre"), nombre);
    rs.setField(QStringLiteral("valor"), valor);
    rs.setField(QStringLiteral("Descripcion"), descripcion);
    // A RuntimeError from the update stays here, so the recordset is still closed and the caller
    // goes on without knowing the value was not stored.
    try {
        rs.update();
    } catch (const platform::basic::RuntimeError&) {
    }
    rs.close();
}

void CrearTablasCertificados(ConexionDatos& cn) {
    // F1909_CERT is looked at only when F1909 itself was missing; a file that already has F1909
    // skips it.
    if (crearSiFalta(cn, "F1909",
                     "RUT TEXT (12), TIPO TEXT (2), PARTIDAS DOUBLE, AUTOMOVILES DOUBLE, BIENES DOUBLE, OTROS DOUBLE, "
                     "GARANTIAS DOUBLE, NUMCER DOUBLE, ID COUNTER, MES INTEGER, PRESFDOINV DOUBLE"))
        crearSiFalta(cn, "F1909_CERT", "RUT TEXT (12), NUMERO INTEGER, HISTORIA INTEGER");
    // The loan-fund column came after the month: older files get both.
    alterarEsquema(cn, {" ALTER TABLE F1909 ADD MES INTEGER", " ALTER TABLE F1909 ADD PRESFDOINV DOUBLE"});
    // Creations that carry a message tell the user when the engine refuses them; those without
    // one, such as F1924_TOTAL, fail silently. Either way the following tables are still tried.
    crearSiFalta(cn, "F1924",
                 "cRutTitular TEXT (12), cNombreTitular TEXT (50), nMntoCapSuscrit DOUBLE, nRentaCorrespo DOUBLE, "
                 "nRentaEfectPagada DOUBLE, nCreditoIDPC DOUBLE, ID COUNTER",
                 "No se puede crear la tabla F1924");
    crearSiFalta(cn, "F1924_TOTAL", "nTotIngresoAnuales DOUBLE, nTotEgresoAnuales DOUBLE, nBaseImpoIDPC DOUBLE");
    // opcionDist is not in the CREATE list above, so new tables get it from this statement as
    // well. It must stay after the creation.
    alterarEsquema(cn, {" ALTER TABLE F1924_TOTAL ADD opcionDist DOUBLE "});
    crearSiFalta(cn, "F1924_CERT", "Rut TEXT (12), NUMERO INTEGER, HISTORIA INTEGER");
    // These two columns are also absent from F1924's CREATE list, so both new and older tables
    // depend on this step.
    alterarEsquema(cn, {" ALTER TABLE F1924 ADD CredIDPsinDev DOUBLE ", " ALTER TABLE F1924 ADD CredIP DOUBLE "});
    crearSiFalta(cn, "F1923B", "cConce TEXT (150), ndNCon INTEGER, ndMonto DOUBLE, ID COUNTER",
                 "No se puede crear la tabla F1923 seccion B");
    crearSiFalta(cn, "F1923C",
                 "cNombre TEXT (150), cRut TEXT (12), ndMonto DOUBLE, ndConDer DOUBLE, ndSinDer DOUBLE, "
                 "ndImpuesto DOUBLE, ID COUNTER",
                 "No se puede crear la tabla F1923 seccion C");
    crearSiFalta(cn, "F1923_CERT", "RUT TEXT (27), NUMERO INTEGER, HISTORIA INTEGER");
    crearSiFalta(cn, "F1948",
                 "cRut TEXT (12), cNombre TEXT (30), ndDia INTEGER, ndMes INTEGER, ndNumDiv DOUBLE, "
                 "ndTOTHistAfecto DOUBLE, TotcIGCom DOUBLE, ndIDPCGen DOUBLE, ndIDPCAco DOUBLE, ndIDPCVol DOUBLE, "
                 "ndSnDerCred DOUBLE, ndAcumTot01012017 DOUBLE, ndAcum31NSARSDAD DOUBLE, ndAcum31NSARCDAD DOUBLE, "
                 "ndAcum01NSARSDAD DOUBLE, ndAcum01NSARCDAD DOUBLE, ndAcum01SARSDAD DOUBLE, ndAcum01SARCDAD DOUBLE, "
                 "ndCREDIPE DOUBLE, ndAcumTot31122016 DOUBLE, ndAcum31122016SDD DOUBLE, ndAcum31122016CDD DOUBLE, "
                 "ndAcum31122016CIPE DOUBLE, ndCREDIPEPIMPTASAADIC DOUBLE, ndTOTHistExento DOUBLE, "
                 "ndRENTARAPYDIF DOUBLE, ndOtrasRentas DOUBLE, ndExcesosDistr DOUBLE, ndUtiAfecISFUT DOUBLE, "
                 "ndRentasgenhasta DOUBLE, ndRentasExentasIGC DOUBLE, ndRentasExentasIGCIA DOUBLE, "
                 "ndIngNoContitutivos DOUBLE, ndTotAcumExento0131 DOUBLE, ndAcum01012017SRSDD DOUBLE, "
                 "ndAcum01012017SRCDD DOUBLE, ndExenAcum31122016SDD DOUBLE, ndExenAcum31122016CDD DOUBLE, "
                 "ndDevCap DOUBLE, ndNCert DOUBLE, cExcRetImp TEXT (2), cExcRetPen TEXT (2), ndCantAcc DOUBLE, "
                 "ndMontoExcRetPen DOUBLE, nUsufracto INTEGER, ID COUNTER",
                 "No se puede crear la tabla F1948");
    crearSiFalta(cn, "F1943_CERT", "RUT TEXT (27), NUMERO INTEGER, HISTORIA INTEGER");
    crearSiFalta(cn, "F1943_TipoAct", "nTipo INTEGER, nBaseImponible DOUBLE", "No se puede crear la tabla F1943_TipoAct");
    crearSiFalta(cn, "F1943_Contri",
                 "nIngGiro DOUBLE, nCostoDirecto DOUBLE, nRemuRea DOUBLE, nRentaLiqui DOUBLE, nRentaArrAgr DOUBLE, "
                 "nRentaArrNoAgr DOUBLE, nRentaAtriTerc DOUBLE, nFormaAtri TEXT (2)",
                 "No se puede crear la tabla F1943_Contri");
    // A new F1943 already has the two Cert59 columns, so they are added only when the table
    // existed before.
    if (!crearSiFalta(cn, "F1943",
                      "cRut TEXT (12), cNombre TEXT (40), ndMonRenta DOUBLE, ndCDDCert58 DOUBLE, ndSDDCert58 DOUBLE, "
                      "ndMonTotal DOUBLE, ndMonRta DOUBLE, ndCDDCert57 DOUBLE, ndSDDCert57 DOUBLE, ndCDDCert59 DOUBLE, "
                      "ndSDDCert59 DOUBLE, ndNumCert DOUBLE, ID COUNTER",
                      "No se puede crear la tabla F1943"))
        alterarEsquema(cn, {"ALTER TABLE F1943 ADD ndCDDCert59 DOUBLE ", "ALTER TABLE F1943 ADD ndSDDCert59 DOUBLE "});
    crearSiFalta(cn, "F1837", "cRut TEXT (12), cNombre TEXT (150), cFecha TEXT (10), ndMonto DOUBLE, ID COUNTER",
                 "No se puede crear la tabla F1837");
}

void ActualizarBaseCertificados(ConexionDatos& cn) {
    crearSiFalta(cn, "F1897",
                 "RUT_PROPIETARIO TEXT (12), NOMBRE TEXT (30), ROL TEXT (10), CODCOM INTEGER, COMUNA TEXT (25), "
                 "DERECHO TEXT (1), NUMERO TEXT (6), MES INTEGER, AGNO TEXT (4), PORCIENTO DOUBLE, ID COUNTER");
    // The absence of F1822_CERT marks a file whose F1822 has not been extended yet. Once the
    // certificate table exists these changes are not tried again, so a new F1822 column added to
    // this list would not reach files that already have it.
    if (crearSiFalta(cn, "F1822_CERT", "RUT TEXT (27), NUMERO INTEGER, HISTORIA INTEGER"))
        alterarEsquema(cn, {" ALTER TABLE F1822 ADD DESTINO_R TEXT (1) ", " ALTER TABLE F1822 ADD FECHA_A TEXT (10)",
                     " ALTER TABLE F1822 ADD RUTY TEXT (12)", " ALTER TABLE F1822 ADD NOMBREY TEXT (60)",
                     " ALTER TABLE F1822 DROP CONSTRAINT PRIMARYKEY"});
    // Here the test is the reverse of the previous one: the ALTER statements run when F1850 was
    // already there, because a new table is created with all four columns.
    if (!crearSiFalta(cn, "F1850",
                      "NOMBRE TEXT (30), TAX_ID TEXT (15), nIdxPAIS INTEGER, PAIS TEXT (2), TIPO TEXT (2), "
                      "CONCEPTO TEXT (3), NDBASE DOUBLE, NDIMPTO DOUBLE, NDLIQUIDO DOUBLE, FECHA TEXT (10), "
                      "FECHARES TEXT (10), CODF50 DOUBLE, RENTA DOUBLE, ID COUNTER"))
        alterarEsquema(cn, {" ALTER TABLE F1850 ADD NOMBRE TEXT (30)", " ALTER TABLE F1850 ADD FECHARES TEXT (10)",
                     " ALTER TABLE F1850 ADD CODF50 DOUBLE", " ALTER TABLE F1850 ADD RENTA DOUBLE"});
    // (Empty texts: every text column of this engine accepts them, so the flag needs no setting.)
    alterarEsquema(cn, {" ALTER TABLE F1821 DROP CONSTRAINT PRIMARYKEY", " ALTER TABLE F1821 ADD MODALIDAD TEXT (1)",
                 " ALTER TABLE F1821 ADD CONCEPTO TEXT (1)", " ALTER TABLE F1821 ADD DIA INTEGER",
                 " ALTER TABLE F1886 ADD DIARET INTEGER", " ALTER TABLE RETIROS DROP CONSTRAINT PRIMARYKEY",
                 " ALTER TABLE RETIROS ADD DIARET INTEGER", " ALTER TABLE REINVERSION DROP CONSTRAINT PRIMARYKEY",
                 " ALTER TABLE REINVERSION ADD DIARET INTEGER"});
    // Both spellings are tried because the name check distinguishes capitals, while the engine's
    // SQL does not, so the statements can use SUELDO for either. This step must come before the
    // version steps below, which fill ndCotizTot.
    if (ExisteTablaCert(cn, QStringLiteral("SUELDO")) || ExisteTablaCert(cn, QStringLiteral("Sueldo")))
        alterarEsquema(cn, {" ALTER TABLE SUELDO ADD ndCotizTot DOUBLE", " ALTER TABLE SUELDO ADD ndCotizPrev DOUBLE",
                     " ALTER TABLE SUELDO ADD cRutPrev TEXT (12)", " ALTER TABLE SUELDO ADD ndCotizSalud DOUBLE",
                     " ALTER TABLE SUELDO ADD cRutSalud TEXT (12)", " ALTER TABLE SUELDO ADD cCapacitado TEXT (1)",
                     " ALTER TABLE SUELDO ADD cRelContractual TEXT (1)", " ALTER TABLE SUELDO ADD ndExNoGrav DOUBLE"});
    crearSiFalta(cn, "F1865",
                 "FECHAOP TEXT (10), NOMBRE TEXT (30), DOMICILIO TEXT (30), CIUDADEST TEXT (20), PAIS TEXT (2), "
                 "TAX_ID TEXT (15), MONTOME DOUBLE, TIPOMONEDA TEXT (6), MONTOMC DOUBLE, TIPOMC TEXT (6), "
                 "FECHA TEXT (10), CTACONTABLE TEXT (10), TIPDOC DOUBLE, NUMDOC DOUBLE, FECHADOC TEXT (10), "
                 "FECHACON TEXT (10), TIPOSERV DOUBLE, ID COUNTER");
    crearSiFalta(cn, "F1860",
                 "cIDCredito TEXT (15), NOMBRE TEXT (30), cTax_ID TEXT (15), cPais TEXT (2), cTipoRel TEXT (2), "
                 "nAnioF INTEGER, ndCapitalIng DOUBLE, ndCapitalPag DOUBLE, ndInteres DOUBLE, ndComision DOUBLE, "
                 "ndSeguro DOUBLE, ndHonorario DOUBLE, ndOtros DOUBLE, ndCapIntGto DOUBLE, cCodMoneda TEXT (3), "
                 "ndTipoCambio DOUBLE, ID COUNTER");
    crearSiFalta(cn, "F1854",
                 "NOMBRE TEXT (30), cTax_ID TEXT (15), cPais TEXT (2), cTipoRel_D TEXT (2), cTipoRel_P TEXT (2), "
                 "cTipoServic TEXT (2), nTipoExen INTEGER, ndMontoBruto DOUBLE, cFechaAbono TEXT (10), "
                 "ndCodArancel DOUBLE, cPre_Nombre TEXT (30), cPre_TaxID TEXT (15), cPre_Pais TEXT (2), "
                 "cPre_TipoRel TEXT (2), ID COUNTER");

    // With cero false, a missing marker comes back as "" and not "0", and so is taken as the first
    // version below.
    bool cero = false;
    QString version = LeerParametro(cn, QStringLiteral("db_version"), cero);
    // Only the steps after this point are skipped for a current file; the table and column steps
    // above have already run. A structural change placed below would not reach files marked "3".
    if (version == QLatin1String("3")) return;
    // A marker that is empty or no number is a file of the first version.
    bool numero = false;
    // Both the text and the number are kept: an empty marker fails the conversion and becomes "1",
    // while "2.0" converts to 2 and is recognised further down although its text is not "2".
    const double v = version.toDouble(&numero);
    if (!numero) version = QStringLiteral("1");
    // The steps chain through version: a file at "1" gets the F1817 column, becomes "2" and so
    // also takes the next step in the same call. A file at "2" starts directly at the next one.
    if (version == QLatin1String("1")) {
        alterarEsquema(cn, {" ALTER TABLE F1817 ADD cTIPOFONDO TEXT (1) "});
        version = QStringLiteral("2");
    }
    // The total is copied from COTIZ once, before the marker becomes "3". Running it on a later
    // open would replace any ndCotizTot values stored since then.
    if (version == QLatin1String("2") || (numero && v == 2)) alterarEsquema(cn, {" UPDATE SUELDO SET ndCotizTot = COTIZ"});
    QString descripcion;
    // The marker is written last, so if the call is cut short before this the older version
    // remains and the steps run again on the next open. The description is a variable because
    // GrabarParametro takes it by reference; being empty, it also blanks any description the row
    // had.
    GrabarParametro(cn, QStringLiteral("db_version"), QStringLiteral("3"), descripcion);
}

}  // namespace transfer
