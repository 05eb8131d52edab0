#include "engine/RevisionDeclaracion.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "admin/AdminData.h"
#include "engine/AccesoMotor.h"
#include "engine/CodigosRegimen.h"
#include "engine/CreditosIGC.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace revision_detail {

using engine::Cifras;
using engine::Gravedad;
using engine::Hallazgo;
using engine::DonacionRecuadro8;
using engine::kDonacionesRecuadro8;
using engine::kParteCreditoDonacion;

QString monto(double x) { return platform::basic::Format(x, u"#,##0;(#,##0)"); }

// "[373] 200.000, [986] 0"
QString cifras(const Cifras& c, std::initializer_list<int> codigos) {
    QStringList partes;
    for (const int k : codigos) partes << QStringLiteral("[%1] %2").arg(k).arg(monto(c(k)));
    return partes.join(QStringLiteral(", "));
}

Hallazgo hallazgo(Gravedad g, const Cifras& c, std::initializer_list<int> codigos, const QString& regla,
                  const QString& enmienda) {
    return {g, std::vector<int>(codigos), cifras(c, codigos), regla, enmienda};
}

// ---- Box 8: the donations a company credits against its first-category tax.
const QString kEnmiendaDonaciones = QStringLiteral(
    "Recuadro N° 8 (Total gasto, Gasto rechazado, Crédito) y la hoja de créditos contra el IDPC");

void donaciones(const Cifras& c, std::vector<Hallazgo>& out) {
    for (const DonacionRecuadro8& d : kDonacionesRecuadro8) {
        const QString ley = QString::fromUtf8(d.ley);
        const double donacion = c(d.donacion);
        const double credito = c(d.credito);
        if (credito > 0 && donacion <= 0)
            out.push_back(hallazgo(Gravedad::Error, c, {d.credito, d.donacion},
                                   QStringLiteral("Un crédito por donaciones sin donación (%1).").arg(ley),
                                   kEnmiendaDonaciones));
        else if (credito > 0 && credito > std::round(donacion * kParteCreditoDonacion))
            out.push_back(hallazgo(
                Gravedad::Error, c, {d.credito, d.donacion},
                QStringLiteral("El crédito supera el %1% de la donación reajustada (%2).")
                    .arg(qRound(kParteCreditoDonacion * 100))
                    .arg(ley),
                kEnmiendaDonaciones));
        if (c(d.rechazado) > 0 && c(d.rechazado) > donacion)
            out.push_back(hallazgo(Gravedad::Error, c, {d.rechazado, d.donacion},
                                   QStringLiteral("El gasto rechazado supera la donación (%1).").arg(ley),
                                   kEnmiendaDonaciones));
    }
}

// ---- Art. 21 items of the first paragraph paid in the year against line 61's base.
struct PartidasArt21 {
    int partidas;
    const char* recuadro;
};
const PartidasArt21 kPartidasArt21[] = {
    {1422, "Recuadro N° 17, línea de las partidas del art. 21 (código 1422)"},
    {1682, "Recuadro N° 12, gastos rechazados del art. 21 inc. 1° (código 1682)"},
};
constexpr int kBaseLinea61 = 113;

void partidasArt21(const Cifras& c, std::vector<Hallazgo>& out) {
    for (const PartidasArt21& p : kPartidasArt21) {
        const double partidas = c(p.partidas);
        if (partidas <= 0 || c(kBaseLinea61) >= partidas) continue;
        out.push_back(hallazgo(
            Gravedad::Advertencia, c, {p.partidas, kBaseLinea61},
            QStringLiteral("Partidas del art. 21 inciso primero que \"no se encuentran incluidos totalmente en la "
                           "base imponible\" de la línea 61 (observación A02 del SII)."),
            QStringLiteral("Línea 61 (código 113) y su hoja de partidas del art. 21; %1")
                .arg(QString::fromUtf8(p.recuadro))));
    }
}

// ---- Box 9: the FUR register's remainders against its movements.
void recuadro9(const Cifras& c, std::vector<Hallazgo>& out) {
    const QString enmienda = QStringLiteral("Recuadro N° 9 (Registro FUR)");
    const double remanentes = c(1168) + c(1169) + c(1170);
    const double movimientos = c(1160) - c(1161) - c(1162) - c(1163) - c(1164) + c(1166) + c(1167);
    if (std::fabs(remanentes - movimientos) >= 0.5)
        out.push_back(hallazgo(
            Gravedad::Error, c, {1168, 1169, 1170, 1160, 1161, 1162, 1163, 1164, 1166, 1167},
            QStringLiteral("Los remanentes 1168 + 1169 + 1170 (%1) deben ser 1160 - 1161 - 1162 - 1163 - 1164 "
                           "+ 1166 + 1167 (%2).")
                .arg(monto(remanentes), monto(movimientos)),
            enmienda));
    // The sole tax paid on the FUR (1162) is a part of the FUR it taxed (1161): none without it.
    if (c(1162) > 0 && c(1162) > c(1161))
        out.push_back(hallazgo(Gravedad::Error, c, {1162, 1161},
                               QStringLiteral("El IS pagado que afectó al FUR (1162) no puede superar el FUR "
                                              "afectado con IS (1161): sin FUR afectado no hay IS pagado."),
                               enmienda));
    if (c(1172) > c(1171) + c(1173))
        out.push_back(hallazgo(Gravedad::Error, c, {1172, 1171, 1173},
                               QStringLiteral("El CIDPC utilizado no puede superar el remanente anterior más "
                                              "el recibido en el ejercicio (1172 <= 1171 + 1173)."),
                               enmienda));
}

// ---- Box 21: the SAC register of a Pro Pyme company takes the year's first-category tax.
void registroSac(const Cifras& c, std::vector<Hallazgo>& out) {
    if (c(20) <= 0 || c(1512) + c(1513) != 0) return;
    out.push_back(hallazgo(
        Gravedad::Advertencia, c, {20, 1512, 1513},
        QStringLiteral("El IDPC del ejercicio (línea 51) no ingresó al registro SAC: los créditos de los "
                       "propietarios de años siguientes salen de él."),
        QStringLiteral("Recuadro N° 21 (Registro SAC), fila \"IDPC base imponible generada en el ejercicio\"")));
}

// ---- An art. 14 D N°8 company's PPM belong to its owners.
constexpr int kPpm = 36;
constexpr int kDevolucion = 87;

void ppmTransparente(const Cifras& c, const engine::ContextoRevision& x, std::vector<Hallazgo>& out) {
    if (x.regimen != engine::kRegimenTransparente || c(kPpm) <= 0 || c(kDevolucion) <= 0) return;
    out.push_back(hallazgo(
        Gravedad::Advertencia, c, {kPpm, kDevolucion},
        QStringLiteral("Los PPM de una empresa del art. 14 D N° 8 quedan a disposición de sus propietarios "
                       "(art. 14 D N° 8 letra (a)(viii), N° 3 letra (k)), que los imputan en su línea 82, "
                       "código 1645; no se devuelven a la empresa."),
        QStringLiteral("Línea de PPM (código 36) y, en cada propietario, la hoja de empresas del art. 14 D "
                       "N° 8 (línea 82, código 1645)")));
}

// ---- A refund needs an account to be deposited in.
void devolucionSinCuenta(const Cifras& c, const engine::ContextoRevision& x, std::vector<Hallazgo>& out) {
    if (c(kDevolucion) <= 0 || !x.banco.isEmpty()) return;
    Hallazgo h = hallazgo(Gravedad::Advertencia, c, {kDevolucion},
                          QStringLiteral("Hay devolución y no hay cuenta bancaria (301 \"<Ninguno>\", 306 "
                                         "\"0\"): la devolución no se depositará."),
                          QStringLiteral("Sección Resumen, códigos 301 (banco), 306 (cuenta) y tipo de cuenta"));
    h.codigos.insert(h.codigos.end(), {301, 306});
    h.cifras += QStringLiteral(", [301] <Ninguno>, [306] %1").arg(x.cuenta.isEmpty() ? QStringLiteral("0")
                                                                                     : x.cuenta);
    out.push_back(h);
}

// ---- A credit counted for less than was typed: the pass said it after F9, the review says it again.
void creditosAjustados(const engine::ContextoRevision& x, std::vector<Hallazgo>& out) {
    for (const engine::CreditoAjustado& a : x.ajustados) {
        const QString nombre = a.nombre.left(1).toUpper() + a.nombre.mid(1);
        out.push_back({Gravedad::Advertencia,
                       {a.codigo},
                       QStringLiteral("[%1] %2 ingresado, %3 contado")
                           .arg(a.codigo)
                           .arg(monto(a.digitado), monto(a.contado)),
                       QStringLiteral("%1: cuenta menos de lo ingresado. %2").arg(nombre, a.regla),
                       a.enmienda});
    }
}

// A RUT as the messages show it: 12.345.678-5.
QString rutMostrado(const QString& rut) {
    const QString c = engine::rutComparable(rut);
    if (c.size() < 2) return rut.trimmed();
    QString numero = c.chopped(1);
    for (qsizetype i = numero.size() - 3; i > 0; i -= 3) numero.insert(i, u'.');
    return numero + u'-' + c.right(1);
}

// ---- The installation.
// RUTS\<rut8>\: the RUT's number in eight digits, a leading zero kept.
QString carpetaRut(const QString& rut) {
    QString numero;
    for (const QChar ch : rut.section(u'-', 0, 0))
        if (ch.isDigit()) numero += ch;
    return numero.rightJustified(8, u'0');
}

QString rutaF22(const QString& rut) {
    return platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + carpetaRut(rut) +
           QStringLiteral("\\FORM22") + gAnioTributarioTxt.mid(2, 2) + QStringLiteral("\\FORM2222.mdb");
}

// A column's value: a number as the database holds it; a text (the store's values) read as the store
// writes it, with the regional separators.
double numero(const QVariant& v) {
    if (v.isNull()) return 0;
    if (v.typeId() != QMetaType::QString) return v.toDouble();
    const std::optional<double> n = platform::basic::readRegionalNumber(v.toString());
    return n ? *n : 0;
}

// The taxpayers of the installation that are not deleted (the reserved 2589 is none), their regime and
// their type of the tax year (each its first row, as the taxpayer lists take it).
const QString kSqlContribuyentes = QStringLiteral(R"sql(
    SELECT C.NC_RUT,
           (SELECT R.ID_TIPOREGIM FROM ADM_REG_NCONTRIB R
             WHERE R.ID_CONTRIB = C.ID_CONTRIB AND R.RN_ANIO = ?
             ORDER BY R.ID_ADMREGNCONTRIB LIMIT 1) AS REGIMEN,
           (SELECT T.ID_TIPOCONTRIB FROM ADM_TIPOCONTRIB_NCONTRIB T
             WHERE T.ID_CONTRIB = C.ID_CONTRIB AND T.RN_ANIO = ?
             ORDER BY T.ID_TIPOCONTRIBNCONTRIB LIMIT 1) AS TIPO
      FROM ADM_NCONTRIB C
     WHERE C.NC_ESTADO < 2 AND C.ID_CONTRIB <> 2589)sql");

const QString kSqlAsignaciones = QStringLiteral(
    "SELECT RUT, NOMBRELA, RENTAC, PORCREDI, OTRO1, OTRO2, OTRO3, OTRO8 FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM");

// The owner's codes from a company, column by column: the grid's and the company's statement's.
const char* const kColumnasHoja[] = {"RENTAC", "PORCREDI", "OTRO1", "OTRO2", "OTRO3", "OTRO8"};
const char* const kColumnas1947[] = {"BaseImpoTribuFin", "NosujSinDereDev", "NosujConDereDev",
                                     "SujSinDereDev",    "SujConDereDev",   "PPM"};

engine::MontosPropietario montos(const platform::db::Recordset& r, const char* const (&columnas)[6]) {
    engine::MontosPropietario m{};
    for (size_t i = 0; i < m.size(); ++i) m[i] = numero(r.field(QString::fromLatin1(columnas[i])));
    return m;
}

void leeAsignaciones(const platform::db::Recordset& rs, const QString& propietario,
                     std::vector<engine::AsignacionEmpresa>& out) {
    for (platform::db::Recordset r = rs; !r.eof(); r.moveNext()) {
        const QString rut = r.field(QStringLiteral("RUT")).toString().trimmed();
        if (engine::rutComparable(rut).isEmpty()) continue;
        out.push_back({propietario, rut, r.field(QStringLiteral("NOMBRELA")).toString().trimmed(),
                       montos(r, kColumnasHoja)});
    }
}

// Another taxpayer's return, read on a connection of its own (never the open taxpayer's file: closing a
// second descriptor of an open database would drop this process's locks on it).
bool leeOtraDeclaracion(engine::ContribuyenteInstalacion& t, std::vector<engine::AsignacionEmpresa>& out,
                        QString& fallo) {
    const QString ruta = rutaF22(t.rut);
    if (!platform::db::databaseExists(ruta)) return true;
    platform::db::Connection cn;
    if (!cn.open(ruta, platform::db::Connection::OpenMode::ReadOnly)) {
        fallo = cn.errorDescription();
        return false;
    }
    t.conDeclaracion = true;
    const platform::db::Recordset codigos =
        cn.query(QStringLiteral("SELECT Cod, valor FROM Tablacodigo WHERE Cod = '1630'"));
    const platform::db::Recordset filas = cn.query(kSqlAsignaciones);
    if (!codigos.isOpen() || !filas.isOpen()) {
        fallo = cn.errorDescription();
        return false;
    }
    for (platform::db::Recordset r = codigos; !r.eof(); r.moveNext()) t.c1630 = numero(r.field(QStringLiteral("valor")));
    leeAsignaciones(filas, t.rut, out);
    return true;
}

// RUTS\<rut8>\CerAyyyy.mdb: the company's certificates, the certificates product's database of the year.
QString rutaCertificados(const QString& rut) {
    return platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + carpetaRut(rut) +
           QStringLiteral("\\CerA") + gAnioTributarioTxt + QStringLiteral(".mdb");
}

// What a company of the regime certifies to its owners (sworn statement 1947), the first row of each
// owner as the transfer into the owner's grid takes it. A company without certificates, or whose
// certificates hold no such statement, certifies nothing; a file that is there but cannot be opened
// is a failure.
bool leeCertificados(const QString& rutEmpresa, std::vector<engine::CertificadoPropietario>& out, QString& fallo) {
    const QString ruta = rutaCertificados(rutEmpresa);
    if (!platform::db::databaseExists(ruta)) return true;
    platform::db::Connection cn;
    if (!cn.open(ruta, platform::db::Connection::OpenMode::ReadOnly)) {
        fallo = cn.errorDescription();
        return false;
    }
    QStringList columnas{QStringLiteral("Rut")};
    for (const char* c : kColumnas1947) columnas << QString::fromLatin1(c);
    const platform::db::Recordset rs =
        cn.query(QStringLiteral("SELECT %1 FROM F1947").arg(columnas.join(QStringLiteral(", "))));
    QStringList vistos;
    for (platform::db::Recordset r = rs; r.isOpen() && !r.eof(); r.moveNext()) {
        const QString propietario = engine::rutComparable(r.field(QStringLiteral("Rut")).toString());
        if (propietario.isEmpty() || vistos.contains(propietario)) continue;
        vistos << propietario;
        out.push_back({rutEmpresa, propietario, montos(r, kColumnas1947)});
    }
    return true;
}

}  // namespace revision_detail

namespace engine {

Hallazgo hallazgoEnvio(std::vector<int> codigos, QString cifras, QString mensaje, int estilo, bool pitido,
                       QString enmienda) {
    Hallazgo h{Gravedad::Error, std::move(codigos), std::move(cifras), std::move(mensaje), std::move(enmienda)};
    h.detiene = true;
    h.estilo = estilo;
    h.pitido = pitido;
    return h;
}

QString cifrasGuardadas(std::initializer_list<int> codigos) {
    return revision_detail::cifras([](int k) { return codigo(k); }, codigos);
}

bool dice(const std::vector<Hallazgo>& hallazgos) {
    for (const Hallazgo& h : hallazgos) {
        if (h.pitido) platform::Beep();
        platform::MsgBox(h.regla, h.estilo);
    }
    return hallazgos.empty();
}

QString rutComparable(const QString& rut) {
    QString r;
    for (const QChar c : rut)
        if (c.isDigit() || c.toUpper() == u'K') r += c.toUpper();
    while (r.startsWith(u'0')) r.remove(0, 1);
    return r;
}

std::vector<Hallazgo> revisaCifras(const Cifras& c, const ContextoRevision& contexto) {
    namespace d = revision_detail;
    std::vector<Hallazgo> out;
    d::donaciones(c, out);
    d::partidasArt21(c, out);
    d::recuadro9(c, out);
    d::registroSac(c, out);
    d::ppmTransparente(c, contexto, out);
    d::devolucionSinCuenta(c, contexto, out);
    d::creditosAjustados(contexto, out);
    return out;
}

bool tipoDeUnSoloDueno(int tipo) { return tipo == 6 || tipo == 10; }

std::vector<Hallazgo> revisaPropietarios(const QString& rutAbierto, const Instalacion& instalacion) {
    namespace d = revision_detail;
    const QString abierto = rutComparable(rutAbierto);
    std::map<QString, const ContribuyenteInstalacion*> porRut;
    for (const ContribuyenteInstalacion& t : instalacion.contribuyentes) porRut[rutComparable(t.rut)] = &t;

    // The companies the open return touches, in the order it names them; each said once.
    std::vector<QString> empresas;
    QHash<QString, QString> nombres;
    QSet<QString> enHoja;  // named in the open owner's grid
    const auto agrega = [&](const QString& rut, const QString& nombre) {
        if (std::find(empresas.begin(), empresas.end(), rut) == empresas.end()) empresas.push_back(rut);
        if (!nombre.isEmpty() && !nombres.contains(rut)) nombres.insert(rut, nombre);
    };
    if (const auto it = porRut.find(abierto); it != porRut.end() && it->second->transparente)
        agrega(abierto, QString());
    for (const AsignacionEmpresa& a : instalacion.asignaciones) {
        const QString empresa = rutComparable(a.rutEmpresa);
        if (!nombres.contains(empresa) && !a.nombreEmpresa.isEmpty()) nombres.insert(empresa, a.nombreEmpresa);
        if (rutComparable(a.rutPropietario) != abierto) continue;
        agrega(empresa, a.nombreEmpresa);
        enHoja.insert(empresa);
    }
    for (const CertificadoPropietario& c : instalacion.certificados)
        if (rutComparable(c.rutPropietario) == abierto) agrega(rutComparable(c.rutEmpresa), QString());

    std::vector<Hallazgo> out;
    const QString enmiendaPropietarios =
        QStringLiteral("la hoja de empresas del art. 14 D N° 8 de cada propietario (líneas 6 y 82) y el "
                       "Recuadro N° 22 de la empresa");
    for (const QString& rut : empresas) {
        const QString nombre = nombres.value(rut);
        const QString empresa = nombre.isEmpty()
                                    ? QStringLiteral("RUT %1").arg(d::rutMostrado(rut))
                                    : QStringLiteral("%1 (RUT %2)").arg(nombre, d::rutMostrado(rut));
        const auto it = porRut.find(rut);
        if (it == porRut.end()) {
            if (!enHoja.contains(rut)) continue;
            out.push_back({Gravedad::Advertencia, {1632, 1645},
                           QStringLiteral("empresa %1").arg(empresa),
                           QStringLiteral("La empresa del art. 14 D N° 8 nombrada en la hoja del propietario no es "
                                          "contribuyente de esta instalación: sus asignaciones (1632, 1645) no "
                                          "se pueden comparar con su declaración."),
                           QStringLiteral("la hoja de empresas del art. 14 D N° 8 (RUT de la empresa), o "
                                          "agregar la empresa a la instalación")});
            continue;
        }
        const ContribuyenteInstalacion& e = *it->second;
        if (!e.transparente || !e.conDeclaracion) continue;

        // Its owners: the taxpayers whose grids name it, with what their rows add up to, then the owners its
        // certificates name; each with its share where the company's records give one.
        struct Propietario {
            QString rut;
            MontosPropietario declarado{};
            std::optional<MontosPropietario> certificado;
        };
        std::vector<Propietario> propietarios;
        const auto propietario = [&propietarios](const QString& r) -> Propietario& {
            for (Propietario& p : propietarios)
                if (p.rut == r) return p;
            propietarios.push_back({r, {}, std::nullopt});
            return propietarios.back();
        };
        for (const AsignacionEmpresa& a : instalacion.asignaciones) {
            if (rutComparable(a.rutEmpresa) != rut) continue;
            Propietario& p = propietario(rutComparable(a.rutPropietario));
            for (size_t i = 0; i < p.declarado.size(); ++i) p.declarado[i] += a.montos[i];
        }
        for (const CertificadoPropietario& c : instalacion.certificados) {
            if (rutComparable(c.rutEmpresa) != rut) continue;
            // An owner outside the installation, or without a return, has no figures to compare.
            const auto o = porRut.find(rutComparable(c.rutPropietario));
            if (o == porRut.end() || !o->second->conDeclaracion) continue;
            propietario(o->first).certificado = c.montos;
        }
        if (propietarios.empty()) continue;

        double renta = 0;
        QStringList lista;
        for (const Propietario& p : propietarios) {
            renta += p.declarado[0];
            lista << QStringLiteral("%1 ([1632] %2, [1645] %3)")
                         .arg(d::rutMostrado(p.rut), d::monto(p.declarado[0]), d::monto(p.declarado[5]));
        }
        const QString asignado = QStringLiteral("empresa %1; propietarios: %2").arg(empresa, lista.join(u"; "));
        // A loss, or a base of 0, is nothing to assign: no income is compared with it, and the owners declare
        // none from it, neither positive nor negative.
        const bool base = e.c1630 > 0;
        if (!base && std::any_of(propietarios.begin(), propietarios.end(),
                                 [](const Propietario& p) { return std::fabs(p.declarado[0]) >= 0.5; }))
            out.push_back({Gravedad::Error, {1632, 1630},
                           QStringLiteral("%1; [1630] de la empresa %2").arg(asignado, d::monto(e.c1630)),
                           QStringLiteral("Una pérdida de la empresa (1630 negativo o 0) no es base que asignar: "
                                          "queda en la empresa, y sus propietarios no declaran renta de ella "
                                          "(1632), ni positiva ni negativa."),
                           enmiendaPropietarios});
        if (base && renta - e.c1630 >= 0.5)
            out.push_back({Gravedad::Error, {1632, 1630},
                           QStringLiteral("%1; suma de [1632] %2, [1630] de la empresa %3")
                               .arg(asignado, d::monto(renta), d::monto(e.c1630)),
                           QStringLiteral("Las rentas asignadas a los propietarios (1632) suman a lo más la base "
                                          "positiva de la empresa (1630): una pérdida no se asigna."),
                           enmiendaPropietarios});
        // Each owner's share: all of the base for the sole owner of an EIRL or an individual entrepreneur, and
        // what the company certifies to it (its income only out of a base; its credits and PPM, which the
        // base does not bound, always). An owner sees its own; the company, every owner.
        const bool soloDueno = base && tipoDeUnSoloDueno(e.tipo);
        for (const Propietario& p : propietarios) {
            if (abierto != rut && p.rut != abierto) continue;
            std::vector<int> codigos;
            QStringList partes;
            for (size_t i = 0; i < kCodigosPropietario.size(); ++i) {
                std::optional<double> parte;
                if (i == 0 && soloDueno)
                    parte = e.c1630;
                else if (p.certificado && (i != 0 || base))
                    parte = (*p.certificado)[i];
                if (!parte || std::fabs(p.declarado[i] - *parte) < 0.5) continue;
                codigos.push_back(kCodigosPropietario[i]);
                partes << QStringLiteral("[%1] %2, su parte %3")
                              .arg(kCodigosPropietario[i])
                              .arg(d::monto(p.declarado[i]), d::monto(*parte));
            }
            if (codigos.empty()) continue;
            QString cifras = QStringLiteral("empresa %1; propietario %2: %3")
                                 .arg(empresa, d::rutMostrado(p.rut), partes.join(QStringLiteral("; ")));
            if (soloDueno && codigos.front() == 1632) {
                codigos.insert(codigos.begin() + 1, 1630);
                cifras += QStringLiteral("; [1630] de la empresa %1").arg(d::monto(e.c1630));
            }
            out.push_back({Gravedad::Error, codigos, cifras,
                           soloDueno ? QStringLiteral("El único dueño de una EIRL o de un empresario individual del "
                                                      "art. 14 D N° 8 declara toda la base de la empresa (1630), y "
                                                      "de créditos y PPM lo que ella le certifica, al peso.")
                                     : QStringLiteral("Cada propietario declara de la empresa del art. 14 D N° 8 lo que "
                                                      "ella le certifica (declaración jurada 1947), al peso."),
                           QStringLiteral("la fila de la empresa en la hoja de empresas del art. 14 D N° 8 del "
                                          "propietario (líneas 6, 37 y 82), o los certificados de la empresa")});
        }
    }
    return out;
}

std::vector<Hallazgo> RevisaDeclaracion() {
    namespace d = revision_detail;
    // A code of another regime's box or line counts for nothing in the return (no total reads it, the
    // upload file does not carry it): the rules read it as 0, as the tax authority will.
    const Cifras cifras = [](int k) { return CodigoDeOtroRegimen(k) ? 0.0 : codigo(k); };
    ContextoRevision contexto;
    contexto.regimen = gTipoRegimen;
    const auto bancario = [](const QString& clave, const QString& nada) {
        bool ok = true;
        const QString t = TraerCodigoTexto(clave, &ok).trimmed();
        if (!ok) throw ErrorMotor(QStringLiteral("No se pudo leer el código %1.").arg(clave));
        return t == nada || t == u"0" ? QString() : t;
    };
    contexto.banco = bancario(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
    contexto.cuenta = bancario(QStringLiteral("306"), QStringLiteral("0"));
    contexto.ajustados = creditosAjustados();
    std::vector<Hallazgo> out = revisaCifras(cifras, contexto);

    // The owners and companies of the transparency regime, only where the open return takes part: by its
    // own grid, as a company of the regime, or as an owner the certificates of such a company name.
    Instalacion inst;
    d::leeAsignaciones(consulta(d::kSqlAsignaciones), gRutContribuyente, inst.asignaciones);
    const bool propia = !inst.asignaciones.empty() || gTipoRegimen == kRegimenTransparente;
    const QString abierto = rutComparable(gRutContribuyente);
    QString fallo;
    try {
        admin::Operacion op;
        auto rs = op.query(d::kSqlContribuyentes, {gAnioTributario, gAnioTributario});
        for (; !rs.eof() && fallo.isEmpty(); rs.moveNext()) {
            ContribuyenteInstalacion t;
            t.rut = rs.field(QStringLiteral("NC_RUT")).toString().trimmed();
            const bool esAbierto = rutComparable(t.rut) == abierto;
            t.transparente = esAbierto ? gTipoRegimen == kRegimenTransparente
                                       : rs.field(QStringLiteral("REGIMEN")).toInt() == kRegimenTransparente;
            t.tipo = rs.field(QStringLiteral("TIPO")).toInt();
            if (t.transparente && !d::leeCertificados(t.rut, inst.certificados, fallo))
                fallo = QStringLiteral("%1: %2").arg(t.rut, fallo);
            inst.contribuyentes.push_back(t);
        }
    } catch (const admin::Error& e) {
        fallo = e.description();
    }
    const bool certificado =
        std::any_of(inst.certificados.begin(), inst.certificados.end(),
                    [&abierto](const CertificadoPropietario& c) { return rutComparable(c.rutPropietario) == abierto; });
    // A return that takes no part by its own data is not told of an installation it could not read.
    if (!propia && !certificado) return out;
    for (ContribuyenteInstalacion& t : inst.contribuyentes) {
        if (!fallo.isEmpty()) break;
        if (rutComparable(t.rut) == abierto) {
            t.conDeclaracion = true;
            t.c1630 = codigo(1630);
        } else if (!d::leeOtraDeclaracion(t, inst.asignaciones, fallo)) {
            fallo = QStringLiteral("%1: %2").arg(t.rut, fallo);
        }
    }
    if (!fallo.isEmpty()) {
        out.push_back({Gravedad::Advertencia, {1632, 1645, 1630}, QString(),
                       QStringLiteral("No se pudieron leer las declaraciones de la instalación para comparar "
                                      "propietarios y empresas del art. 14 D N° 8: %1")
                           .arg(fallo),
                       QStringLiteral("la base de administración, las carpetas RUTS de la instalación y los "
                                      "certificados de las empresas")});
        return out;
    }
    const std::vector<Hallazgo> propietarios = revisaPropietarios(gRutContribuyente, inst);
    out.insert(out.end(), propietarios.begin(), propietarios.end());
    return out;
}

bool hayErrores(const std::vector<Hallazgo>& hallazgos) {
    return std::any_of(hallazgos.begin(), hallazgos.end(),
                       [](const Hallazgo& h) { return h.gravedad == Gravedad::Error; });
}

QString textoHallazgos(const std::vector<Hallazgo>& hallazgos) {
    QStringList lineas;
    for (const Gravedad g : {Gravedad::Error, Gravedad::Advertencia})
        for (const Hallazgo& h : hallazgos) {
            if (h.gravedad != g) continue;
            QString t = g == Gravedad::Error ? QStringLiteral("ERROR: ") : QStringLiteral("ADVERTENCIA: ");
            if (!h.cifras.isEmpty()) t += h.cifras + QStringLiteral(". ");
            t += h.regla + QStringLiteral(" Corregir en: ") + h.enmienda + u'.';
            lineas << t;
        }
    return lineas.join(QStringLiteral("\n\n"));
}

}  // namespace engine
