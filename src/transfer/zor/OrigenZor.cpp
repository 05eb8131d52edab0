#include "transfer/zor/OrigenZor.h"

#include <cmath>
#include <unordered_map>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/zor/DetallesZor.h"

namespace transfer {
namespace origen_zor {

using platform::basic::CStr;
using platform::basic::RuntimeError;
using zor::Accion;
using zor::EntradaZor;

[[noreturn]] void elevar(const platform::db::Connection& cn) {
    const int n = cn.errorNumber();
    throw RuntimeError(n != 0 ? n : -1, cn.errorDescription());
}

// The export opened for reading only: a writable open would switch the other product's file to WAL.
void abrir(platform::db::Connection& cn, const QString& carpeta) {
    if (!cn.open(CadenaConexionZor(carpeta), platform::db::Connection::OpenMode::ReadOnly)) elevar(cn);
}

platform::db::Recordset consultar(platform::db::Connection& cn, const QString& sql) {
    platform::db::Recordset rs = cn.query(sql);
    if (!rs.isOpen()) elevar(cn);
    return rs;
}

// A record's amount: a number as it is, a text by the regional reading, Null 0. One that is no amount
// (not a number, not finite, more than 15 integer digits) is a type mismatch that names the code.
double aDoble(const platform::db::Recordset& rs, int campo, const QString& codigo) {
    return montoRegistro(rs, campo, QStringLiteral("El código %1 de la exportación de QN - ZOR").arg(codigo));
}

// A record whose line or code is not a number belongs to no detail: rather than pass it over, the
// transfer stops naming it.
void revisarLineasYCodigos(platform::db::Connection& cn) {
    platform::db::Recordset rs = consultar(
        cn, QStringLiteral("select ilinea, iCodigo FROM F22 where typeof(ilinea) in ('text', 'blob') or "
                           "typeof(iCodigo) in ('text', 'blob')"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString linea = rs.field(0).toString();
        const QString codigo = rs.field(1).toString();
        const auto numero = [&rs](int i, const QString& t) {
            return rs.fieldIsNull(i) || rs.fieldNumber(i) || platform::basic::readRegionalNumber(t.trimmed());
        };
        if (!numero(0, linea) || !numero(1, codigo))
            throw RuntimeError(13,
                               QStringLiteral("La exportación de QN - ZOR contiene un registro cuya línea o "
                                              "código no es un número: línea \"%1\", código \"%2\"")
                                   .arg(linea, codigo));
    }
}

// A named value for the transfer: a group the code store does not record (0) holds no value, so
// nothing is stored there; a failing store raises.
void guardarNombrado(const char16_t* nombre, double grupo, const QString& valor) {
    if (grupo == 0) return;
    GuardarDetalleTraspaso(QString::fromUtf16(nombre), grupo, valor);
}

double grupoDe(int codigo) { return TraerIdDetalleCodigo(QString::number(codigo)); }

// The amount rounded to whole units, as text.
QString entero(double monto) { return CStr(ValorMonto(monto)); }

void aplicar(const EntradaZor& e, double monto) {
    switch (e.accion) {
        case Accion::Monto:
            GuardarCodigo(e.codigo, 1, monto);
            break;
        case Accion::MontoAbsoluto:
            GuardarCodigo(e.codigo, 1, std::fabs(monto));
            break;
        case Accion::Millonesimas: {
            // The decimals follow the regional setting: a decimal point leaves the text unpadded.
            QString texto =
                monto > 0 ? FormatearSeisDecimales(CStr(monto / 1000000.0).trimmed()) : QStringLiteral("0");
            texto.replace(QLatin1Char(','), QLatin1Char('.'));
            GuardarCodigoTexto(QString::number(e.codigo), 2, texto);
            break;
        }
        case Accion::CreditoIdpc:
            guardarNombrado(e.nombre, 8, CStr(monto));
            break;
        case Accion::BaseExtranjera:
            guardarNombrado(e.nombre, 8, monto < 0 ? QStringLiteral("0") : CStr(monto));
            break;
        case Accion::GastoRechazado: {
            const double g = grupoDe(113);
            guardarNombrado(u"Valor6", g, QStringLiteral("1"));
            guardarNombrado(u"GARECH45", g, entero(monto));
            break;
        }
        case Accion::RetiroVoluntario: {
            guardarNombrado(u"MONTORETIRO", grupoDe(1040), entero(monto));
            const int regimen = TipoRegimenTasa();
            if (regimen == 1)
                gTasaIdpc = 27;
            else if (regimen == 2)
                gTasaIdpc = 10;
            const double t = gTasaIdpc;
            if (t > 0) {
                const double base = Redondear(monto / (1 - t / 100), 0);
                const double impuesto = Redondear(base * (t / 100), 0);
                GuardarCodigo(1040, 1, base);
                GuardarCodigo(1041, 1, impuesto);
            }
            break;
        }
        case Accion::PpmUtilidades:
            guardarNombrado(u"PPUASD", grupoDe(912), entero(monto));
            GuardarCodigo(912, 1, monto);
            break;
    }
}

// The record loop: every record in the engine's order; the first entry whose code equals the
// record's decides, a record that matches none (or has no code) is passed over. A code's last record
// is the value that stays: a code stored as an amount is stored once, with its last record's amount,
// before any other kind of entry stores and at the end (an export of thousands of records repeats
// its codes); every record's amount is still read, so a bad one stops the loop where it stood, the
// amounts before it stored.
void recorrer(platform::db::Recordset& rs, const std::vector<EntradaZor>& entradas) {
    const int campoCodigo = rs.fieldIndex(QStringLiteral("iCodigo"));
    const int campoMonto = rs.fieldIndex(QStringLiteral("dblMonto"));
    // Each code's amount to store, in the order of its first record.
    std::vector<std::pair<int, double>> porGuardar;
    std::unordered_map<int, size_t> lugar;
    const auto guardarPendientes = [&] {
        for (const auto& [codigo, monto] : porGuardar) GuardarCodigo(codigo, 1, monto);
        porGuardar.clear();
        lugar.clear();
    };
    try {
        for (; !rs.eof(); rs.moveNext()) {
            std::optional<double> codigo = rs.fieldNumber(campoCodigo);
            if (!codigo && !rs.fieldIsNull(campoCodigo))
                codigo = platform::basic::readRegionalNumber(rs.field(campoCodigo).toString());
            if (!codigo) continue;
            for (const EntradaZor& e : entradas) {
                if (*codigo != e.codigo) continue;
                const double monto = aDoble(rs, campoMonto, QString::number(e.codigo));
                if (e.accion == Accion::Monto || e.accion == Accion::MontoAbsoluto) {
                    const double v = e.accion == Accion::MontoAbsoluto ? std::fabs(monto) : monto;
                    const auto [donde, nuevo] = lugar.try_emplace(e.codigo, porGuardar.size());
                    if (nuevo)
                        porGuardar.emplace_back(e.codigo, v);
                    else
                        porGuardar[donde->second].second = v;
                } else {
                    guardarPendientes();
                    aplicar(e, monto);
                }
                break;
            }
        }
    } catch (...) {
        guardarPendientes();
        throw;
    }
    guardarPendientes();
}

}  // namespace origen_zor

QString CadenaConexionZor(const QString& carpeta) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + carpeta + QLatin1Char('\\') +
           QStringLiteral("TRASPASOF22.mdb") + QStringLiteral(";Jet OLEDB:Database;");
}

bool DisponibleOrigenZor(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->disponibleZor)
        return o->disponibleZor(destino, rut, mensaje, carpeta);
    mensaje =
        QStringLiteral("No es posible hacer Traspaso de información desde QN - ZOR para el Contribuyente ") +
        rut + QStringLiteral(" porque :\r\n");
    if (rut.trimmed().isEmpty()) return false;
    carpeta = platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") +
              FormatearRut(rut, false).left(8) + QStringLiteral("\\QN14_21");
    // Only the last level is made; an existing folder or a missing parent is no reason to stop.
    platform::files::makeFolder(carpeta);
    if (!platform::files::fileExists(carpeta + QStringLiteral("\\TRASPASOF22.mdb"))) {
        mensaje += QStringLiteral("- Contribuyente No tiene Bases de Datos o estas están en uso.");
        return false;
    }
    return true;
}

bool ExistenDatosZorTipo(int destino, int detalle, const QString& carpeta) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosZor)
        return o->existenDatosZor(destino, detalle, carpeta);
    gRegimenIdpc = TipoRegimenTasa();
    platform::db::Connection cn;
    origen_zor::abrir(cn, carpeta);
    const zor::DetalleZor* d = zor::detalleZor(detalle);
    // A detail the regime is not offered, or detail 14 for a taxpayer its transfer would skip, is
    // absent without a query: listing it would offer a detail that stores nothing (or, worse, loses
    // what its reset clears).
    if (!d || !d->ofrecido(gRegimenIdpc) || (d->soloSociedad && !zor::esSociedadZor())) return false;
    const platform::db::Recordset rs = origen_zor::consultar(cn, d->consultaPresencia());
    const double cuenta = rs.eof() ? 0 : rs.field(QStringLiteral("contar")).toDouble();
    return cuenta > 0;
}

bool TraspasaZorF22(int detalle, const QString& carpeta) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->traspasaZor) {
        o->traspasaZor(detalle, carpeta);
        return false;
    }
    platform::db::Connection cn;
    origen_zor::abrir(cn, carpeta);
    const zor::DetalleZor* d = zor::detalleZor(detalle);
    if (!d || (d->soloSociedad && !zor::esSociedadZor())) return false;
    origen_zor::revisarLineasYCodigos(cn);
    // The box-23 answer is yes once the box's details are transferred, whatever the export holds.
    if (d->respondeRec23) GuardarDetalleTraspaso(QStringLiteral("REC23"), 39, QStringLiteral("1"));
    switch (d->cuerpo) {
        case zor::Cuerpo::Registros: {
            platform::db::Recordset rs = origen_zor::consultar(cn, d->consultaTraspaso());
            origen_zor::recorrer(rs, d->entradas);
            break;
        }
        case zor::Cuerpo::Creditos: {
            QString sql;
            platform::db::Recordset rs;
            TraspasaZorCreditos(sql, rs, cn);
            break;
        }
        case zor::Cuerpo::PrimerRegistro: {
            const platform::db::Recordset rs = origen_zor::consultar(cn, d->consultaTraspaso());
            if (!rs.eof())
                origen_zor::aplicar(d->entradas.front(),
                                    origen_zor::aDoble(rs, rs.fieldIndex(QStringLiteral("dblMonto")),
                                                       QString::number(d->entradas.front().codigo)));
            break;
        }
    }
    return false;
}

QString FormatearSeisDecimales(const QString& texto) {
    const qsizetype coma = texto.indexOf(QLatin1Char(','));
    if (coma < 0) return texto;
    return texto.left(coma) + QLatin1Char(',') + (texto.mid(coma + 1) + QStringLiteral("000000")).left(6);
}

void TraspasaZorCreditos(QString& sql, platform::db::Recordset& rs, platform::db::Connection& conexion) {
    const zor::DetalleZor* d = zor::detalleZor(28);
    sql = d->consultaTraspaso();
    rs = origen_zor::consultar(conexion, sql);
    origen_zor::recorrer(rs, d->entradas);
}

}  // namespace transfer
