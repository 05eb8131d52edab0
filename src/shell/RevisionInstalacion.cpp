#include "shell/RevisionInstalacion.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <unordered_map>

#include "engine/FilasEscritas.h"
#include "engine/RespuestasEnArchivo.h"
#include "platform/db/Almacen.h"
#include "platform/db/CopiaBase.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "shell/MudanzaInstalacion.h"
#include "store/F22Schema.h"

namespace shell::revision {

namespace {

using platform::db::Connection;
using platform::db::Recordset;

bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

QString conexionConfigurada(const QString& raiz) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(), 4096,
                                                  platform::files::nativePath(raiz + QStringLiteral("/CONFIG/Config.ini")))
        .trimmed();
}

// A database of the installation as the check reads it: its path below the root (or, for a schema of
// the server no path is known for, the schema's name) and its connection, open read-only.
struct Base {
    QString nombre;
    QString esquema;  // on the server
};

// A value as the user reads it in a difference.
QString valorLegible(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("nada");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e16) return QString::number(d, 'f', 0);
        return QString::number(d, 'g', 17);
    }
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("bytes %1").arg(QString::fromLatin1(v.toByteArray().toHex()));
    return v.toString();
}

// Two values of the same answer read at two moments: numbers as numbers (one store gives an integral sum
// as an integer, a real or a numeric), the rest as they are.
bool mismoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    const auto numero = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: case QMetaType::LongLong: case QMetaType::Int:
        case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
        case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    if (numero(a) && numero(b)) return a.toDouble() == b.toDouble();
    if (numero(a) != numero(b)) return false;
    return a == b;
}

// The first difference of two answers of one statement, in words (the column by its name, which for
// the sums of a box carries the box's code: "S1791"); empty when they read the same.
QString diferenciaDeRespuestas(Recordset guardada, Recordset ahora) {
    if (guardada.fieldCount() != ahora.fieldCount())
        return QStringLiteral("tiene %1 columnas y la consulta da %2").arg(guardada.fieldCount()).arg(ahora.fieldCount());
    int fila = 1;
    const bool unaFila = guardada.rows() == 1 && ahora.rows() == 1;
    for (; !guardada.eof() && !ahora.eof(); guardada.moveNext(), ahora.moveNext(), ++fila)
        for (int i = 0; i < guardada.fieldCount(); ++i)
            if (!mismoValor(guardada.field(i), ahora.field(i))) {
                const QString columna = guardada.fieldName(i).isEmpty() ? QString::number(i + 1) : guardada.fieldName(i);
                return QStringLiteral("%1 guarda %2 y sus filas dan %3%4")
                    .arg(columna, valorLegible(guardada.field(i)), valorLegible(ahora.field(i)),
                         unaFila ? QString() : QStringLiteral(" (fila %1 de la respuesta)").arg(fila));
            }
    if (!guardada.eof() || !ahora.eof())
        return QStringLiteral("guarda %1 filas y la consulta da %2").arg(guardada.rows()).arg(ahora.rows());
    return QString();
}

// The box codes a statement sums for, as it names them ("where CODIGOF22 = '1791'", or a code given as a
// value); empty when it names none.
QStringList codigosDeConsulta(const QString& consulta, const QVariantList& valores) {
    QStringList codigos;
    static const QRegularExpression igual(QStringLiteral(R"(\bCODIGO\w*\s*=\s*(?:'(\d+)'|(\d+)\b|(\?)))"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = igual.globalMatch(consulta); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(3).isEmpty()) {
            // The value given for this '?': the marks before it in the statement count which.
            const int parametro = int(consulta.left(m.capturedStart(3)).count(u'?'));
            if (parametro < valores.size()) codigos << valores[parametro].toString().trimmed();
            continue;
        }
        codigos << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    codigos.removeDuplicates();
    return codigos;
}

// The sums and totals a pass kept in a return (engine::en_archivo), each one a later pass would take
// (the stamps of the tables it read and the schema's version as it was kept), compared with what its
// statement gives on the rows now. A statement's answer is read again; a step's result (a walk of the
// wage or fee rows) is counted apart: its computation is the pass's own.
void revisarRespuestas(Connection& cn, const QString& nombre, Resultado* r) {
    const QString tabla = QLatin1String(store::kTablaRespuestasF22);
    if (!cn.hasTable(tabla)) return;
    platform::db::Transaccion t(cn);
    if (!t.abierta()) {
        r->diferencias << QStringLiteral("%1: no se pudieron leer las sumas guardadas: %2").arg(nombre, cn.errorDescription());
        return;
    }
    cn.setTableStamps(QLatin1String(store::kTablaSellosF22));
    std::unordered_map<int, qint64> sellos;
    int version = -1;
    if (!cn.currentStamps(sellos, version)) return;  // no stamps: no pass takes what is kept
    auto rs = cn.query(QStringLiteral("SELECT Clave, Datos FROM %1 ORDER BY Clave").arg(tabla));
    if (!rs.isOpen()) {
        r->diferencias << QStringLiteral("%1: no se pudieron leer las sumas guardadas: %2").arg(nombre, cn.errorDescription());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<engine::en_archivo::Guardada> g = engine::en_archivo::leerGuardada(rs.field(1).toByteArray());
        if (!g || g->tipo != 'C' || g->esquema != version) continue;
        bool vigente = true;
        QStringList tablas;
        for (const auto& [t, sello] : g->sellos) {
            const auto ahora = sellos.find(platform::db::tableKey(t));
            vigente = vigente && ahora != sellos.end() && ahora->second == sello;
            tablas << t;
        }
        if (!vigente) continue;
        Recordset guardada = Recordset::fromBytes(g->datos);
        if (!guardada.isOpen()) continue;
        const std::shared_ptr<const engine::filas_escritas::PlanSumas> plan = engine::filas_escritas::planSumas(g->nombre);
        if (plan && guardada.fieldCount() == plan->completas()) guardada = engine::filas_escritas::propias(*plan, guardada);
        ++r->respuestas;
        const Recordset ahora = cn.query(g->nombre, g->valores);
        QString diferencia;
        if (!ahora.isOpen())
            diferencia = QStringLiteral("su consulta no se pudo leer: %1").arg(cn.errorDescription());
        else
            diferencia = diferenciaDeRespuestas(guardada, ahora);
        if (diferencia.isEmpty()) continue;
        QStringList valores;
        for (const QVariant& v : g->valores) valores << valorLegible(v);
        const QStringList codigos = codigosDeConsulta(g->nombre, g->valores);
        r->diferencias << QStringLiteral("%1: la suma guardada%2 de %3: %4; se escribió en %3 sin pasar por el "
                                         "programa (sin sus disparadores). Consulta: %5%6")
                              .arg(nombre,
                                   codigos.isEmpty() ? QString()
                                   : codigos.size() == 1
                                       ? QStringLiteral(" del código %1").arg(codigos.front())
                                       : QStringLiteral(" de los códigos %1").arg(codigos.join(QStringLiteral(", "))),
                                   tablas.join(QStringLiteral(", ")), diferencia, g->nombre.simplified(),
                                   valores.isEmpty() ? QString()
                                                     : QStringLiteral(" (valores %1)").arg(valores.join(QStringLiteral(", "))));
    }
}

// A file as SQLite finds it: each fault its own check names.
void revisarIntegridad(Connection& cn, const QString& nombre, Resultado* r) {
    auto rs = cn.query(QStringLiteral("PRAGMA integrity_check"));
    if (!rs.isOpen()) {
        r->diferencias << QStringLiteral("%1: el archivo está dañado: %2").arg(nombre, cn.errorDescription());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString linea = rs.field(0).toString();
        if (linea.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            r->diferencias << QStringLiteral("%1: el archivo está dañado: %2").arg(nombre, linea);
    }
}

// The triggers the desks follow a return's writes by, as the program makes them: those that give each
// worksheet table a new stamp at every write (a kept sum is taken while the stamps stand), and those that
// keep the record of written rows (the walks of the wage and fee rows read only what it names). One
// missing, or of another text under its name, lets writes pass unseen.
void revisarDisparadores(Connection& cn, const QString& nombre, Resultado* r) {
    QSet<QString> textos;
    auto rs = cn.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger'"));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) textos.insert(rs.field(0).toString());
    const auto revisar = [&](const QString& tabla, const QStringList& esperados, const QString& efecto) {
        for (const QString& texto : esperados)
            if (!textos.contains(texto))
                r->diferencias << QStringLiteral("%1: a la tabla %2 le falta el disparador %3 del programa (o se "
                                                 "cambió): %4")
                                      .arg(nombre, tabla, texto.section(u' ', 2, 2), efecto);
    };
    if (cn.hasTable(QLatin1String(store::kTablaSellosF22))) {
        QStringList selladas;
        auto s = cn.query(QStringLiteral("SELECT Tabla FROM %1 ORDER BY Tabla").arg(QLatin1String(store::kTablaSellosF22)));
        for (; s.isOpen() && !s.eof(); s.moveNext()) selladas << s.field(0).toString();
        for (const QString& tabla : selladas)
            if (cn.hasTable(tabla))
                revisar(tabla, store::disparadoresSellos(tabla),
                        QStringLiteral("lo que se escribe en ella no cambia su sello, y las sumas guardadas de ella no "
                                       "se vuelven a calcular"));
    }
    if (cn.hasTable(QLatin1String(store::kTablaFilasEscritasF22)))
        for (const QString& tabla : store::tablasConFilasEscritas())
            if (cn.hasTable(tabla))
                revisar(tabla, store::disparadoresFilasEscritas(tabla),
                        QStringLiteral("sus filas escritas no quedan registradas"));
}

bool revisarArchivos(const QString& raiz, Resultado* r, const std::function<void(const QString&)>& informe) {
    for (const QString& ruta : mudanza::basesEnArchivos(raiz)) {
        if (informe) informe(ruta);
        ++r->bases;
        Connection cn;
        if (!cn.open(platform::files::nativePath(raiz + u'/' + ruta), Connection::OpenMode::ReadOnly)) {
            r->diferencias << QStringLiteral("%1: no se pudo abrir: %2").arg(ruta, cn.errorDescription());
            continue;
        }
        const int antes = int(r->diferencias.size());
        revisarIntegridad(cn, ruta, r);
        // A damaged file's rows are not compared: its own fault is named.
        if (r->diferencias.size() > antes) continue;
        revisarDisparadores(cn, ruta, r);
        revisarRespuestas(cn, ruta, r);
    }
    return true;
}

bool revisarServidor(const QString& raiz, const QString& conninfo, Resultado* r, QString* error,
                     const std::function<void(const QString&)>& informe) {
    Connection control;
    if (!control.openServer(conninfo, QStringLiteral("qnf22"), Connection::OpenMode::ReadOnly))
        return falla(error, QStringLiteral("no se pudo conectar con el servidor (%1): %2")
                                .arg(platform::db::conninfoVisible(conninfo), control.errorDescription()));
    // The installation's own schema, as this program makes it.
    auto v = control.query(QStringLiteral("SELECT string_agg(coalesce(version, 'NULL'), ', ') FROM qnf22.instalacion"));
    const QString version = v.isOpen() && !v.eof() ? v.field(0).toString() : QString();
    if (version != QString::number(platform::db::kVersionEsquemaServidor))
        r->diferencias << QStringLiteral("el esquema qnf22 del servidor registra la versión «%1» y este programa hace la %2")
                              .arg(version.isEmpty() ? QStringLiteral("ninguna") : version)
                              .arg(platform::db::kVersionEsquemaServidor);
    // Which tables carry the trigger that marks their writes for the desks: a desk puts it on every table
    // of a schema it looks at, so a schema where some carry it and another does not lost that one.
    QHash<QString, QStringList> sinMarca;
    QSet<QString> conMarca;
    QStringList esquemas;
    auto rs = control.query(QStringLiteral(
        "SELECT n.nspname, c.relname, EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = "
        "'qnf22_marca' AND g.tgenabled <> 'D') FROM pg_namespace n LEFT JOIN pg_class c ON c.relnamespace = n.oid AND "
        "c.relkind IN ('r', 'p') WHERE substr(n.nspname, 1, 2) = 'q_' ORDER BY 1, 2"));
    if (!rs.isOpen())
        return falla(error, QStringLiteral("no se pudo leer el catálogo del servidor: %1").arg(control.errorDescription()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString esquema = rs.field(0).toString();
        if (esquemas.isEmpty() || esquemas.last() != esquema) esquemas << esquema;
        if (rs.field(1).isNull()) continue;
        if (rs.field(2).toLongLong() != 0)
            conMarca.insert(esquema);
        else
            sinMarca[esquema] << rs.field(1).toString();
    }
    for (const QString& esquema : esquemas) {
        const QString ruta = mudanza::rutaDeEsquema(esquema);
        const QString nombre = ruta.isEmpty() ? QStringLiteral("el esquema %1").arg(esquema) : ruta;
        if (informe) informe(nombre);
        ++r->bases;
        if (conMarca.contains(esquema))
            for (const QString& tabla : sinMarca.value(esquema))
                r->diferencias << QStringLiteral("%1: la tabla %2 no tiene el disparador qnf22_marca (o está "
                                                 "desactivado): los puestos no ven lo que se escribe en ella")
                                      .arg(nombre, tabla);
        Connection cn;
        if (!cn.openServer(conninfo, esquema, Connection::OpenMode::ReadOnly)) {
            r->diferencias << QStringLiteral("%1: no se pudo abrir: %2").arg(nombre, cn.errorDescription());
            continue;
        }
        revisarRespuestas(cn, nombre, r);
    }
    (void)raiz;
    return true;
}

}  // namespace

bool revisar(const QString& raizDada, Resultado* resultado, QString* error,
             const std::function<void(const QString&)>& informe) {
    const QString raiz = QDir(platform::files::nativePath(raizDada)).absolutePath();
    if (!QFileInfo(raiz + QStringLiteral("/CONFIG")).isDir())
        return falla(error, QStringLiteral("%1 no es una raíz de instalación").arg(raiz));
    Resultado r;
    const QString conninfo = conexionConfigurada(raiz);
    // The files are read as files, the server through connections of its own, whatever the process's store.
    const QString raizAntes = platform::db::raizServidor();
    const QString conninfoAntes = platform::db::enServidor() ? platform::db::conninfoServidor() : QString();
    platform::db::usarArchivos();
    const bool bien = conninfo.isEmpty() ? revisarArchivos(raiz, &r, informe)
                                         : revisarServidor(raiz, platform::db::conninfoNormal(conninfo), &r, error, informe);
    if (!conninfoAntes.isEmpty()) platform::db::usarServidor(raizAntes, conninfoAntes);
    if (resultado) *resultado = r;
    return bien;
}

QString textoResultado(const Resultado& r) {
    const QString leido = QStringLiteral("Revisadas %1 %2 y %3 %4 guardadas")
                              .arg(r.bases)
                              .arg(r.bases == 1 ? QStringLiteral("base") : QStringLiteral("bases"))
                              .arg(r.respuestas)
                              .arg(r.respuestas == 1 ? QStringLiteral("suma") : QStringLiteral("sumas"));
    if (r.diferencias.isEmpty()) return leido + QStringLiteral(": la instalación está como el programa la guarda.");
    return leido + QStringLiteral(": %1 %2 (arriba).")
                       .arg(r.diferencias.size())
                       .arg(r.diferencias.size() == 1 ? QStringLiteral("diferencia") : QStringLiteral("diferencias"));
}

}  // namespace shell::revision
