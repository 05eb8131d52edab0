/*
 * Connects the certificates product to the transfers, as a source for the F22 and as a
 * destination. As a source, CargaEmpresasCert() opens the companies' yearly files one after
 * another and lists those with data, and cargarCertificados() sends a detail number to its loader.
 * As a destination, TraspasaDestinoCertificados() opens the database, runs the chosen details of
 * the FUT and Meridal origins in one transaction, closes everything and writes the report. Several
 * entry points first ask the table returned by ganchos() and, when it has an answer installed,
 * return that instead. Connections, folder and error text are globals shared with the loaders.
 */
#include "transfer/certificates/OrigenCertificados.h"

#include <optional>

#include "admin/Constante_CP.h"
#include "admin/ListContribuyente.h"
#include "admin/Producto.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "store/Global.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "transfer/BusquedasTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/EmpresasCert.h"
#include "transfer/certificates/modTraCertF22.h"
#include "transfer/certificates/modTraFut.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

// ExistenDatosCertificado() raises this count as it adds companies. CargaEmpresasCert() does not
// set it back to zero, so successive searches add to the same list until
// reiniciarOrigenCertificados() is called.
int gNumEmpresasCert = 0;
double gTotalZonaSueldos = 0;

namespace origencert_detail {

// May be null, and so may each entry in it; callers test both before using an answer.
const OrigenesTraspaso* ganchos() { return origenesTraspaso(); }

// The issuer search keeps one company file open at a time under this name.
const QString kConexionBusqueda = QStringLiteral("DatosCert");

// A natural person: the number of the destination's RUT below 50,000,000.
bool destinoEsPersona() { return ValorMonto(FormatearRut(gProdDestino().Rut).left(8)) < 50000000; }

// Whether the destination qualifies for the detail, and whether a company of the type is examined.
bool destinoCalifica(int detalle) {
    // For details 1, 2, 3 and 6, gImpuestoAdicional admits a destination that is not a natural
    // person; details 4, 7 and 8 have no such exception.
    const bool persona = destinoEsPersona();
    switch (detalle) {
        case 1: case 2: case 3: case 6: return persona || gImpuestoAdicional;
        case 4: case 7: case 8: return persona;
        case 5: return true;
        default: return false;
    }
}

// Details 1 and 2 read the same table, F1948, and differ only in the type of company. The lists
// must match those in detalleDeTabla(), or a company found for one detail would be recorded under
// the other.
bool empresaCalifica(int detalle, int tipo) {
    switch (detalle) {
        case 1: return tipo == 1 || tipo == 6 || tipo == 7 || (tipo >= 10 && tipo <= 13);
        case 2: return tipo == 2 || tipo == 4 || tipo == 5 || tipo == 9;
        default: return true;
    }
}

// A null tabla marks a detail that has no table. argumento is handed to ExistenDatosCertificado()
// as its detail, where it has an effect for F1943 and F1947 only.
struct TablaDetalle {
    const char* tabla;
    int argumento;
};
TablaDetalle tablaDeDetalle(int detalle) {
    switch (detalle) {
        case 1: case 2: return {"F1948", 0};
        case 3: return {"F1909", 0};
        case 4: return {"F1943", 4};
        case 5: return {"F1943", 5};
        case 6: return {"F1947", 6};
        // The kind recorded for these two comes from the table name and not from the number here:
        // detail 7 is listed as kind 8 and detail 8 as kind 9.
        case 7: return {"Honorario", 6};
        case 8: return {"Sueldo", 8};
        default: return {nullptr, 0};
    }
}

// The company's RUT as nine characters: no dash, zeros on the left, the last nine kept.
QString rutNueve(const QString& ncRut) {
    // "7654321-K" becomes "07654321K", and its first eight characters name the company's folder.
    // Only the dash is taken out, so the RUT is expected without thousands dots.
    QString r = ncRut.trimmed();
    r.remove(QLatin1Char('-'));
    return r.rightJustified(9, QLatin1Char('0')).right(9);
}

// The outcome of closing is ignored, since this also runs before the first company, when the
// search has opened nothing yet.
void cerrarBusqueda() {
    double err = 0;
    QString texto;
    gGestorCert().CerrarConexion(kConexionBusqueda, err, texto);
}

}  // namespace origencert_detail

// Without the constant the answer is false. The loop runs to the end on purpose of the rule that
// the last one decides, so it must not stop at the first match.
bool OperaEnBolsa(double idContribuyente, int idProducto) {
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(qint64(idContribuyente), idProducto);
    bool resultado = false;
    for (const Constante_CP& c : lista)
        if (c.CONST_CP_NOMBRE == QLatin1String("TRANSA_BOLSA")) resultado = c.ComoTipo().toInt() == 1;
    return resultado;
}

// carpeta is emptied before an installed answer is asked, so that answer starts from a blank
// folder; mensaje is left untouched when there is none.
bool DisponibleOrigenCertificados(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    carpeta.clear();
    if (const OrigenesTraspaso* o = origencert_detail::ganchos(); o && o->disponibleCertificados)
        return o->disponibleCertificados(destino, rut, mensaje, carpeta);
    // The product's files are each company's own; the search finds out which hold data.
    return true;
}

// Checks the conditions one after another and adds a line to mensaje for each that fails, so the
// user sees them together. mensaje receives its opening words even when the result is true, so
// only the result tells whether to show it. Also sets gContribEsSociedad, unless an installed
// answer replies first.
bool ValidaContribuyenteFut(const QString& rut, QString& mensaje) {
    if (const OrigenesTraspaso* o = origencert_detail::ganchos(); o && o->validaContribuyenteFut)
        return o->validaContribuyenteFut(rut, mensaje);
    const Contribuyente c = ContribuyentePorRut(rut);
    const QString letra = LetraTipoContribuyenteFut(short(c.ID_TIPOCONTRIB));
    const QString salto = QStringLiteral("\r\n");
    mensaje = QStringLiteral("No es posible hacer Traspaso de información desde QN-FUT, al Contribuyente ") + rut +
              QStringLiteral(" porque en Certificados:") + salto;
    const short forma = FormaRentaContribuyente(rut);
    gContribEsSociedad = false;
    // Without a letter the other checks have nothing to work on, so this case shows its own box
    // and leaves mensaje with the opening words alone.
    if (letra.trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Atención: No se ha definido el tipo de Contribuyente en QN-Certificados. Por lo "
                                        "tanto, no se puede hacer traspaso desde QN-FUT."),
                         platform::vbCritical);
        return false;
    }
    bool resultado = true;
    // A and C mark the taxpayer as a company. Letter 1 is accepted as well but leaves the flag
    // false.
    if (letra == QLatin1String("A") || letra == QLatin1String("C")) gContribEsSociedad = true;
    if (letra != QLatin1String("1") && letra != QLatin1String("C") && letra != QLatin1String("A")) {
        mensaje += QStringLiteral("- El Tipo de Contribuyente No corresponde a Otros 1ª Categoría ó Sociedad Anónima") + salto;
        resultado = false;
    }
    if (forma != 2) {
        mensaje += QStringLiteral("- La Forma de Determinar la Renta No es Contabilidad Completa.") + salto;
        resultado = false;
    }
    if (TieneFranquicia14Bis(rut)) {
        mensaje += QStringLiteral("- Tiene seleccionado Franquicia Tributaria Art.14 bis.");
        resultado = false;
    }
    return resultado;
}

// Returns true when at least one company has data for the RUT. Destinations other than 1 and 4, an
// unknown detail, a blank destination RUT or a destination that does not qualify end the search
// before a file is opened.
bool CargaEmpresasCert(int destino, int detalle, const QString& rut) {
    namespace d = origencert_detail;
    if (const OrigenesTraspaso* o = d::ganchos(); o && o->cargaEmpresasCert) return o->cargaEmpresasCert(destino, detalle, rut);
    if (gProdDestino().Rut.trimmed().isEmpty()) return false;
    if (destino != 1 && destino != 4) return false;
    const d::TablaDetalle t = d::tablaDeDetalle(detalle);
    if (!t.tabla) return false;
    if (!d::destinoCalifica(detalle)) return false;

    ListProducto productos;
    const qint64 idProd = productos.ProductoPorCodigo(4, gAnioTributario);
    ListContribuyente empresas;
    empresas.ContribuyenteProd(idProd, gAnioTributario, 1);
    bool hay = false;
    // The loop goes on after a match because each call to ExistenDatosCertificado() also records
    // its company; stopping early would leave the list short.
    for (const Contribuyente& c : empresas) {
        // The connection name is reused for each company, so the previous file is closed first.
        // This also covers the turns that end in continue with a file still open.
        d::cerrarBusqueda();
        const QString rut9 = d::rutNueve(c.NC_RUT);
        // For the RUT "07654321K" and tax year 2015 the path ends in \RUTS\07654321\CerA2015.mdb.
        const QString ruta = platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + rut9.left(8) +
                             QStringLiteral("\\CerA") + QString::number(gAnioTributario) + QStringLiteral(".mdb");
        double err = 0;
        QString texto;
        gGestorCert().AbrirConexion(ruta, d::kConexionBusqueda, err, texto, 0);
        // A company whose file does not open is passed over and the search goes on with the next
        // one.
        if (err != 0) continue;
        platform::connections::ConexionDatos* cn = gGestorCert().ObtenerConexion(d::kConexionBusqueda);
        if (!cn) continue;
        const int tipo = int(c.ID_TIPOCONTRIB);
        if (!d::empresaCalifica(detalle, tipo)) continue;
        const QString nombre = c.NC_NOMCORTO.leftJustified(31, QLatin1Char(' '), true);
        // rut9 has nine characters even for a blank NC_RUT, so the empty company RUT case does not
        // arise here. The regime is recorded as 0 for detail 3.
        if (ExistenDatosCertificado(*cn, QString::fromLatin1(t.tabla), rut, rut9, OperaEnBolsa(double(c.ID_CONTRIB), int(idProd)),
                                    tipo, nombre, detalle == 3 ? 0 : int(c.ID_TIPOREGIM), t.argumento))
            hay = true;
    }
    // Closes the file of the last company, which no further turn of the loop would do.
    d::cerrarBusqueda();
    return hay;
}

// These eight give the loaders a form without arguments; the number each one passes is the detail
// number that CargaEmpresasCert() takes.
void TraspasaF1948Retiros() { cargarCertificados(1); }
void TraspasaF1948Dividendos() { cargarCertificados(2); }
void TraspasaF1909Partidas() { cargarCertificados(3); }
void TraspasaF1943Cert58() { cargarCertificados(4); }
void TraspasaF1943Cert57() { cargarCertificados(5); }
void TraspasaF1947() { cargarCertificados(6); }
void TraspasaHonorariosF22() { cargarCertificados(7); }
void TraspasaSueldosF22() { cargarCertificados(8); }

// Details 1 and 2 share a loader, which receives the number to tell them apart; the others have
// one each.
void cargarCertificados(int detalle) {
    if (const OrigenesTraspaso* o = origencert_detail::ganchos(); o && o->cargaCertificados) {
        o->cargaCertificados(detalle);
        return;
    }
    switch (detalle) {
        case 1: case 2: cargarF1948Cert(detalle); break;
        case 3: cargarF1909Cert(); break;
        case 4: cargarF1943Cert58(); break;
        case 5: cargarF1943Cert57(); break;
        case 6: cargarF1947Cert(); break;
        case 7: cargarHonorariosCert(); break;
        case 8: cargarSueldosCert(); break;
        default: break;
    }
}

// Goes through the destination's origins and their details, running those of origin 3 (FUT) and
// origin 5 (Meridal) when they are available. A std::exception thrown on the way ends the run and
// becomes text in informe, so callers learn the outcome from that text.
void TraspasaDestinoCertificados(QString& informe) {
    if (const OrigenesTraspaso* o = origencert_detail::ganchos(); o && o->traspasaDestinoCertificados) {
        o->traspasaDestinoCertificados(informe);
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString fallo =
        QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso correctamente. Intentelo nuevamente.");
    bool sueldos = false, honorarios = false;
    ProdDestino& d = gProdDestino();
    // The destination's folder is needed only here: the open taxpayer's folder is kept for the rest of
    // the program.
    struct Carpeta {
        // Copied when the object is created, before the try block changes the folder. The
        // destructor puts it back when the function ends, be it by the normal end, the early
        // return or the catch.
        QString antes = gCarpetaContribuyente;
        ~Carpeta() { gCarpetaContribuyente = antes; }
    } carpeta;
    try {
        gCarpetaContribuyente = platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") +
                                FormatearRut(d.Rut).left(8) + QStringLiteral("\\");
        AbrirBaseCertificados();
        // The run's details write as one transaction: one commit (one set of syncs of the file) for
        // the run, and a run that stops midway leaves the certificates as they were, the details
        // already done included. It ends before the database closes, on every way out.
        std::optional<TransaccionCert> transaccion;
        // Without a connection there is no transaction and the optional stays empty. Being local
        // to the try block, it is destroyed while an exception unwinds, before the catch closes
        // the connection it was built on.
        if (gConexionCert) transaccion.emplace(*gConexionCert);
        gDescErrorTraspaso.clear();
        const long origenes = d.TotalProdOrigenes();
        // Origins and details are numbered from 1, so both loops include the upper limit.
        for (long i = 1; i <= origenes; ++i) {
            ProdOrigen& o = d.ProdOrigenes(i);
            const long detalles = o.TotalDetalles();
            for (long j = 1; j <= detalles; ++j) {
                const int id = o.Detalles(j).ID;
                if (o.ID == 3 && gOrigenFutDisponible != 0) {
                    // The register's folder: its name is the last part of gCarpetaFut.
                    const QString sinBarra = gCarpetaFut.left(gCarpetaFut.size() - 1);
                    // gCarpetaFut is expected to end in a backslash, which has just been cut off.
                    // "C:\FUT\EMP1\" gives nombre "EMP1" and padre "C:\FUT\", whose own backslash
                    // lets the two be joined directly.
                    const int barra = sinBarra.lastIndexOf(QLatin1Char('\\'));
                    if (barra < 0)
                        throw platform::basic::RuntimeError(5, QStringLiteral("Carpeta de QN-FUT no válida"));
                    const QString nombre = sinBarra.mid(barra + 1);
                    const QString padre = gCarpetaFut.left(gCarpetaFut.indexOf(nombre));
                    // ObtenerSumatoFut() is called only when QNSUMATO.DBF is not in the folder; if
                    // it returns false the whole run ends, not just this detail.
                    if (!platform::files::fileExists(padre + nombre + QStringLiteral("\\QNSUMATO.DBF")) &&
                        !ObtenerSumatoFut(padre, nombre)) {
                        informe = QStringLiteral("No se pudo realizar el Traspaso.");
                        // Dropped without a commit, and before the connection closes.
                        transaccion.reset();
                        CerrarBaseCertificados();
                        return;
                    }
                    gDescErrorTraspaso.clear();
                    // Details 3 and 6 share a routine that takes the detail number; any other
                    // detail of this origin goes to the partners' routine.
                    if (id == 3 || id == 6) TraspasaDetalleFut(gTipoContribFut, id);
                    else TraspasaSociosFut(gTipoContribFut);
                    CerrarTablasFut(true);
                }
                if (o.ID == 5 && gOrigenTlvDisponible != 0) {
                    // The flags remember which of the two transfers ran, so the report names only
                    // those.
                    if (id == 4) {
                        TraspasaTlvACertificados(4);
                        sueldos = true;
                    }
                    if (id == 5) {
                        TraspasaTlvACertificados(5);
                        honorarios = true;
                    }
                }
            }
        }
        // Reached once the loops are done. The commit comes first, then the transaction object
        // goes, and only then the connection it uses.
        if (transaccion) transaccion->commit();
        transaccion.reset();
        CerrarBaseCertificados();
    } catch (const std::exception& e) {
        // An exception skips the closing inside the loop, so the FUT tables are closed here.
        if (gOrigenFutDisponible != 0) CerrarTablasFut(true);
        CerrarBaseCertificados();
        // Only a RuntimeError with a description adds its text below this message; other
        // exceptions show the general message alone.
        informe = fallo;
        // What stopped it (a record that holds no amount, no month, ...) is said on the last page,
        // where the user reads the outcome: the loaders name the record.
        if (const auto* r = dynamic_cast<const platform::basic::RuntimeError*>(&e);
            r && !r->description().isEmpty())
            informe += crlf + crlf + r->description();
        return;
    }
    // Nothing was thrown, but a loader can also leave text in gDescErrorTraspaso, and any text
    // other than blanks turns the report into the failure message.
    const bool sinError = gDescErrorTraspaso.trimmed().isEmpty();
    informe = sinError ? QStringLiteral("El traspaso terminó exitosamente.") + crlf : fallo;
    if (sinError && gOrigenFutDisponible != 0)
        informe += crlf + QStringLiteral("Compare la situación tributaria de los Retiros y Gastos Rechazados en FUT con "
                                         "la impresión de los Certificados de Retiros y Gastos.");
    if (gOrigenTlvDisponible != 0) {
        if (sueldos) informe += crlf + QStringLiteral("Se traspasaron los sueldos ingresados DETALLADAMENTE en QN-Meridal.");
        if (honorarios)
            informe += crlf + QStringLiteral("Se traspasaron los Honorarios y/o Participaciones ingresados en QN-Meridal.");
    }
}

// Does nothing when todas is false. Otherwise it hands the five table numbers to
// ReabrirTablaFutDbf() in the order listed.
void CerrarTablasFut(bool todas) {
    if (!todas) return;
    for (int n : {4, 5, 70, 6, 1}) ReabrirTablaFutDbf(n);
}

// Closes both connections by name through the manager and then clears the pointers, so that no
// later code uses a closed connection. Transactions on them must have ended before this call.
void CerrarBaseCertificados() {
    double err = 0;
    QString texto;
    for (const QString& nombre : {nombreConexionCert(), nombreConexionCertLectura()})
        gGestorCert().CerrarConexion(nombre, err, texto);
    gConexionCert = nullptr;
    gConexionCertLectura = nullptr;
    gRutaBaseCert.clear();
}

// Setting the count to zero is enough to empty the company list: the old records stay in
// gEmpresasCert but are no longer in use and get overwritten.
void reiniciarOrigenCertificados() {
    gNumEmpresasCert = 0;
    gTotalZonaSueldos = 0;
}

}  // namespace transfer
