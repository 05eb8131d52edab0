#include "admin/Qn.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <optional>

#include "admin/AdminData.h"
#include "admin/Credenciales.h"
#include "admin/forms/StartupLogin.h"
#include "platform/db/RolesServidor.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/ActParam.h"
#include "store/AlmacenInstalacion.h"
#include "store/Global.h"

namespace admin {

namespace qndetail {

std::function<void()>& yearlyRollOver() {
    static std::function<void()> f;
    return f;
}

// The exact, case-sensitive table test on an open connection; throws when the catalogue cannot be read.
bool tableExists(Operacion& op, const QString& name) {
    const QStringList tables = op.connection().tables();
    if (op.connection().errorNumber() != 0 && tables.isEmpty())
        throw Error(op.connection().errorDescription());
    return tables.contains(name, Qt::CaseSensitive);
}

// A table the upgrade makes when it is missing: `crear` only where the catalogue, read as names compare
// there (case aside), has no such table. A table that is there is left alone, so that a start on a current
// database changes no schema (each change sets every connection of the process to read the catalogue
// again). Where the catalogue cannot be read the statement runs, as it did before (its IF NOT EXISTS
// keeps a table that is there); its failure is ignored.
// The tables as crearTablaSiFalta finds them, read once for several of its checks (each read is a question
// to the catalogue, a round trip where the installation is on a server); a table it makes is added.
struct TablasSabidas {
    QStringList nombres;
    bool leidas = false;
};
TablasSabidas leerTablas(Operacion& op) {
    TablasSabidas t;
    t.nombres = op.connection().tables();
    t.leidas = op.connection().errorNumber() == 0 || !t.nombres.isEmpty();
    return t;
}
void crearTablaSiFalta(Operacion& op, TablasSabidas& tablas, const QString& nombre, const QString& crear) {
    try {
        if (tablas.leidas && tablas.nombres.contains(nombre, Qt::CaseInsensitive)) return;
        op.execute(crear);
        tablas.nombres << nombre;
    } catch (const Error&) {
    }
}
void crearTablaSiFalta(Operacion& op, const QString& nombre, const QString& crear) {
    try {
        TablasSabidas tablas = leerTablas(op);
        crearTablaSiFalta(op, tablas, nombre, crear);
    } catch (const Error&) {
    }
}

const QString kRepresentante = QStringLiteral("REPRESENTANTE");

// Steps 1 and 2: the REPRESENTANTE constants of product 0 go, and of the duplicates that the tax
// year's products hold for one taxpayer only the row with the lowest id stays.
void removeSurplusRepresentatives() {
    {
        Operacion op;
        op.execute(QStringLiteral(
                       "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0 AND CONST_CP_NOMBRE = ?"),
                   {kRepresentante});
    }
    std::vector<qint64> products;
    {
        Operacion op;
        auto rs = op.query(
            QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_ANIO FROM ADM_PRODUCTO WHERE PROD_ANIO = ?"),
            {gAnioTributario});
        for (; !rs.eof(); rs.moveNext()) products.push_back(entero(rs, QStringLiteral("ID_PROD")));
    }
    for (qint64 product : products) {
        Operacion op;
        auto groups = op.query(
            // The product and the name pick the rows before they are grouped: the other constants of an
            // office's taxpayers (their statuses) are not grouped at every start.
            QStringLiteral("SELECT ID_PROD, CONST_CP_NOMBRE, ID_CONTRIB, COUNT(ID_CONTRIB) AS Repetidos "
                           "FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? AND CONST_CP_NOMBRE = ? "
                           "GROUP BY ID_PROD, CONST_CP_NOMBRE, ID_CONTRIB HAVING COUNT(ID_CONTRIB) > 1"),
            {product, kRepresentante});
        for (; !groups.eof(); groups.moveNext()) {
            const qint64 contrib = entero(groups, QStringLiteral("ID_CONTRIB"));
            auto rows =
                op.query(QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD "
                                        "WHERE ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = ? "
                                        "ORDER BY ID_CONST_CP"),
                         {contrib, product, kRepresentante});
            if (rows.eof()) continue;
            const qint64 keep = entero(rows, QStringLiteral("ID_CONST_CP"));
            op.execute(
                QStringLiteral(
                    "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD "
                    "WHERE ID_CONST_CP <> ? AND ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = ?"),
                {keep, contrib, product, kRepresentante});
        }
    }
}

// One key that must not repeat: the unique index over its expression or, when the table already
// holds repetitions, triggers that refuse new ones (their presence records that the repetitions have
// been reported).
struct ClaveUnica {
    const char* indice;
    const char* tabla;
    const char* id;
    const char* expresion;  // over the row's columns; NEW.<column> in the triggers
    const char* condicion;  // the rows the key covers ("" all)
    const char* columnas;   // the columns an update must change to be checked
    const char* descripcion;
};

const ClaveUnica kClavesUnicas[] = {
    {"ADM_USUARIO_LOGIN_UNICO", "ADM_USUARIO", "ID_USUARIO", "trim(%1USR_LOGIN) COLLATE NOCASE", "",
     "USR_LOGIN", "Ya existe un usuario con ese login."},
    {"ADM_NCONTRIB_RUT_UNICO", "ADM_NCONTRIB", "ID_CONTRIB",
     "upper(ltrim(replace(replace(%1NC_RUT, '.', ''), ' ', ''), '0'))",
     "%1NC_ESTADO < 2 AND %1ID_CONTRIB <> 2589", "NC_RUT, NC_ESTADO",
     "Ya existe un contribuyente con ese RUT."},
};

// The indexes of the taxpayers' relations (as the installation's schema has them): each taxpayer's rows
// are looked up by its id, and the lists ordered by RUT, in databases of thousands of taxpayers.
struct Indice {
    const char* nombre;
    const char* tabla;
    const char* columnas;
};
const Indice kIndices[] = {
    {"ADM_NCONTRIB_RUT", "ADM_NCONTRIB", "NC_RUT"},
    {"ADM_PROD_POR_NCONTRIB_CONTRIB", "ADM_PROD_POR_NCONTRIB", "ID_CONTRIB, ID_PROD"},
    {"ADM_TIPOCONTRIB_NCONTRIB_CONTRIB", "ADM_TIPOCONTRIB_NCONTRIB", "ID_CONTRIB, RN_ANIO"},
    {"ADM_REG_NCONTRIB_CONTRIB", "ADM_REG_NCONTRIB", "ID_CONTRIB, RN_ANIO"},
    {"ADM_ACTIVIDAD_CONTRIB_CONTRIB", "ADM_ACTIVIDAD_CONTRIB", "ID_CONTRIB, ANIO"},
    {"ADM_COMUNA_CONTRIB_CONTRIB", "ADM_COMUNA_CONTRIB", "ID_CONTRIB, ANIO"},
    {"ADM_COMUNAP_CONTRIB_CONTRIB", "ADM_COMUNAP_CONTRIB", "ID_CONTRIB, ANIO"},
    {"ADM_REGION_CONTRIB_CONTRIB", "ADM_REGION_CONTRIB", "ID_CONTRIB, ANIO"},
    {"ADM_REGIONP_CONTRIB_CONTRIB", "ADM_REGIONP_CONTRIB", "ID_CONTRIB, ANIO"},
    {"ADM_REP_CONTRIB_CONTRIB", "ADM_REP_CONTRIB", "ID_CONTRIB"},
    {"ADM_REP_CONTRIB_LEGAL_CONTRIB", "ADM_REP_CONTRIB_LEGAL", "ID_CONTRIB, ANIO"},
    {"ADM_CONSTANTE_CONTRIB_PROD_CONTRIB", "ADM_CONSTANTE_CONTRIB_PROD", "ID_CONTRIB, ID_PROD"},
    {"ADM_USUARIO_NCONTRIB_CONTRIB", "ADM_USUARIO_NCONTRIB", "ID_CONTRIB"},
    {"ADM_USUARIO_NCONTRIB_USUARIO", "ADM_USUARIO_NCONTRIB", "ID_USUARIO, ID_CONTRIB"},
};

QString expresion(const char* plantilla, const QString& prefijo) {
    QString s = QString::fromLatin1(plantilla);
    return s.replace(QStringLiteral("%1"), prefijo);
}

// The repeated values of a key, for the report.
QStringList repetidos(platform::db::Connection& cn, const ClaveUnica& k) {
    const QString cond = expresion(k.condicion, QString());
    auto rs =
        cn.query(QStringLiteral("SELECT MIN(%1) FROM %2 %3 GROUP BY %4 HAVING COUNT(*) > 1")
                     .arg(QString::fromLatin1(k.columnas).section(u',', 0, 0), QString::fromLatin1(k.tabla),
                          cond.isEmpty() ? QString() : QStringLiteral("WHERE ") + cond,
                          expresion(k.expresion, QString())));
    QStringList out;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) out << rs.field(0).toString().trimmed();
    return out;
}

// The triggers that refuse a new repetition while the old ones stay: an insert, or an update that
// gives a row a key it did not have, is refused when another covered row holds that key.
bool crearGuardias(platform::db::Connection& cn, const ClaveUnica& k) {
    const QString tabla = QString::fromLatin1(k.tabla), id = QString::fromLatin1(k.id);
    const QString cond = expresion(k.condicion, QString());
    const QString condNueva = expresion(k.condicion, QStringLiteral("NEW."));
    const QString condVieja = expresion(k.condicion, QStringLiteral("OLD."));
    const QString clave = expresion(k.expresion, QString()).section(QStringLiteral(" COLLATE"), 0, 0);
    const QString claveNueva = expresion(k.expresion, QStringLiteral("NEW."));
    const QString claveVieja =
        expresion(k.expresion, QStringLiteral("OLD.")).section(QStringLiteral(" COLLATE"), 0, 0);
    const QString existe =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3 AND %4 <> NEW.%4%5)")
            .arg(tabla, clave, claveNueva, id, cond.isEmpty() ? QString() : QStringLiteral(" AND ") + cond);
    const QString alInsertar =
        condNueva.isEmpty() ? existe : QStringLiteral("(%1) AND %2").arg(condNueva, existe);
    const QString yaCubierta =
        QStringLiteral("(%1 = %2%3)")
            .arg(claveVieja, claveNueva,
                 condVieja.isEmpty() ? QString() : QStringLiteral(" AND ") + condVieja);
    const QString alCambiar = QStringLiteral("%1 AND NOT %2").arg(alInsertar, yaCubierta);
    const QString cuerpo =
        QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1'); END").arg(QString::fromUtf8(k.descripcion));
    const QString indice = QString::fromLatin1(k.indice);
    return cn.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_I BEFORE INSERT ON %2 WHEN %3")
                          .arg(indice, tabla, alInsertar) +
                      cuerpo) >= 0 &&
           cn.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_U BEFORE UPDATE OF %2 ON %3 WHEN %4")
                          .arg(indice, QString::fromLatin1(k.columnas), tabla, alCambiar) +
                      cuerpo) >= 0;
}

}  // namespace qndetail

using namespace qndetail;

QString asegurarClavesUnicas() {
    // An operation's connection: on the installation's server the one the start's steps share.
    std::optional<Operacion> op;
    try {
        op.emplace();
    } catch (const Error&) {
        return QString();
    }
    platform::db::Connection& cn = op->connection();
    QStringList informe;
    // The tables and the names of the indexes and triggers, each read once for every key (a question a
    // key and a name was a round trip each where the installation is on a server).
    const QStringList tablas = cn.tables();
    QSet<QString> objetos;
    {
        auto rs = cn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('index', 'trigger')"));
        // A list that could not be read finds nothing: each key is tried, as a missing one is.
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) objetos.insert(rs.field(0).toString());
    }
    for (const ClaveUnica& k : kClavesUnicas) {
        const QString indice = QString::fromLatin1(k.indice);
        if (!tablas.contains(QString::fromLatin1(k.tabla), Qt::CaseInsensitive)) continue;
        if (objetos.contains(indice) || objetos.contains(indice + QStringLiteral("_I"))) continue;
        const QString cond = expresion(k.condicion, QString());
        if (cn.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)%4")
                           .arg(indice, QString::fromLatin1(k.tabla), expresion(k.expresion, QString()),
                                cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond)) >= 0)
            continue;
        // Rows that repeat the key already: they are kept, new repetitions refused, and said once.
        const QStringList valores = repetidos(cn, k);
        if (crearGuardias(cn, k) && !valores.isEmpty())
            informe << QStringLiteral("%1 %2").arg(
                QString::fromUtf8(k.descripcion).chopped(1),
                QStringLiteral("(se repite: %1).").arg(valores.join(u", ")));
    }
    op.reset();
    if (informe.isEmpty()) return QString();
    return QStringLiteral(
               "La base de datos de administración tiene registros repetidos; se conservan, y no "
               "se admitirán otros:\n") +
           informe.join(u'\n');
}

void asegurarIndices() {
    std::optional<Operacion> op;
    try {
        op.emplace();
    } catch (const Error&) {
        return;
    }
    platform::db::Connection& cn = op->connection();
    QStringList existentes;
    auto rs = cn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('index', 'table')"));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) existentes << rs.field(0).toString();
    bool abierta = false;
    for (const Indice& i : kIndices) {
        const QString nombre = QString::fromLatin1(i.nombre), tabla = QString::fromLatin1(i.tabla);
        if (existentes.contains(nombre, Qt::CaseInsensitive) || !existentes.contains(tabla, Qt::CaseInsensitive))
            continue;
        // One write for all that are missing: a database made before them gets them at once.
        if (!abierta && !(abierta = cn.beginTrans())) return;
        cn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(nombre, tabla, QString::fromLatin1(i.columnas)));
    }
    if (abierta) cn.commitTrans();
}

bool cifrarClavesGuardadas(QString* error) {
    try {
        Operacion op;
        return credenciales::cifrarClavesEnClaro(op.connection(), nullptr, error);
    } catch (const Error& e) {
        if (error) *error = e.description();
        return false;
    }
}

void setYearlyRollOver(std::function<void()> rollOver) { yearlyRollOver() = std::move(rollOver); }

bool adminDatabaseAvailable(QString* error) {
    // With no root configured every path of the installation would start at the file system's root: the
    // user is told what is missing and where it is looked for, not that "/PAR/..." does not exist.
    if (store::configuredRoot().trimmed().isEmpty()) {
        const QString kestrim = platform::files::windowsFolder() + QStringLiteral("/Kestrim.ini");
        if (error)
            *error = QFile::exists(kestrim)
                         ? QStringLiteral(
                               "La carpeta de instalación no está configurada: no hay variable de "
                               "entorno QNF22_ROOT, y la clave Key1 de la sección [Key] del "
                               "archivo %1, donde se busca, está vacía.")
                               .arg(kestrim)
                         : QStringLiteral(
                               "La carpeta de instalación no está configurada: no hay variable de "
                               "entorno QNF22_ROOT, y el archivo %1, donde se busca (clave Key1 de "
                               "la sección [Key]), no existe.")
                               .arg(kestrim);
        return false;
    }
    const QString file = platform::files::nativePath(platform::db::dataSourceOf(CadenaConexionAdmin()));
    platform::db::Connection cn;
    QString why;
    if (!cn.open(CadenaConexionAdmin()))
        why = cn.errorDescription();
    else if (!cn.hasTable(QStringLiteral("ADM_PRODUCTO")))
        why = QStringLiteral("el archivo no contiene las tablas de administración");
    cn.close();
    if (why.isEmpty()) return true;
    if (error) *error = file + QStringLiteral(": ") + why;
    return false;
}

bool& finFatal() {
    static bool fin = false;
    return fin;
}

bool inicioFallido() { return finFatal(); }

bool conectarAlmacen() {
    finFatal() = false;
    QString problema;
    if (store::configurarAlmacen(&problema)) {
        // On a server whose desk keeps no password the user's own login reaches it: asked first, since
        // every later step reads there. A user who gives up (or is refused three times) ends the program.
        if (ingresarAlServidor()) return true;
        gRequiereAdministrador = 1;
        return false;
    }
    platform::MsgBox(problema + QStringLiteral("\n\nEl programa se cerrará."), platform::vbCritical | platform::vbOKOnly,
                     kTituloPrograma);
    gRequiereAdministrador = 1;
    finFatal() = true;
    return false;
}

QString problemaConfigIni() {
    const QString archivo = platform::files::nativePath(store::configIniPath());
    QFile f(archivo);
    if (!f.exists()) return archivo + QStringLiteral(": el archivo no existe");
    if (!f.open(QIODevice::ReadOnly)) return archivo + QStringLiteral(": ") + f.errorString();
    if (f.size() == 0 || f.readAll().trimmed().isEmpty())
        return archivo + QStringLiteral(": el archivo está vacío");
    return QString();
}

void actualizaBDAdmin(int versionMayor) {
    finFatal() = false;
    QString why;
    if (!adminDatabaseAvailable(&why)) {
        platform::MsgBox(QStringLiteral("No se puede abrir la base de datos de administración.\n") + why +
                             QStringLiteral("\n\nEl programa se cerrará."),
                         platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
        gRequiereAdministrador = 1;
        finFatal() = true;
        return;
    }
    // A user who is no administrator, on a server as their own role, may not change the administration's
    // tables: the upgrade of the tables and of the passwords is the administrators', made at their start.
    if (!platform::db::roles::restringida()) {
        try {
            removeSurplusRepresentatives();
        } catch (const Error& e) {
            // The cleaning reads tables every later step relies on: a database that rejects it is not fit
            // for the start.
            platform::MsgBox(QStringLiteral("Error al actualizar la base de datos de administración: ") +
                                 e.description() + QStringLiteral("\n\nEl programa se cerrará."),
                             platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
            gRequiereAdministrador = 1;
            finFatal() = true;
            return;
        }

        try {
            Operacion op;
            TablasSabidas tablas = leerTablas(op);
            crearTablaSiFalta(
                op, tablas, QStringLiteral("ADM_COMUNA_CONTRIB"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_COMUNA_CONTRIB (ID_ADMCC INTEGER PRIMARY KEY "
                               "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_COMUNA INTEGER, ANIO INTEGER)"));
            crearTablaSiFalta(
                op, tablas, QStringLiteral("ADM_COMUNAP_CONTRIB"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_COMUNAP_CONTRIB (ID_ADMCC INTEGER PRIMARY KEY "
                               "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_COMUNA INTEGER, ANIO INTEGER)"));
            crearTablaSiFalta(
                op, tablas, QStringLiteral("ADM_ACTIVIDAD_CONTRIB"),
                QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS ADM_ACTIVIDAD_CONTRIB (ID_ADMAC INTEGER PRIMARY KEY "
                    "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_ACTIV INTEGER, ANIO INTEGER)"));
        } catch (const Error&) {
            // The database could not be opened: each later step says so or stops as before.
        }

        // From here on a failure to reach the database ends the upgrade silently; the creations
        // themselves ignore their failures.
        try {
            Operacion op;
            auto createIgnoringFailure = [&op](const QString& sql) {
                try {
                    op.execute(sql);
                } catch (const Error&) {
                }
            };
            // The tables read once for the three checks below (none of them makes a table another looks for).
            const QStringList tablas = op.connection().tables();
            if (op.connection().errorNumber() != 0 && tablas.isEmpty())
                throw Error(op.connection().errorDescription());
            auto existe = [&tablas](const QString& nombre) {
                return tablas.contains(nombre, Qt::CaseSensitive);
            };
            if (!existe(QStringLiteral("UsoDDJJ")))
                createIgnoringFailure(QStringLiteral(
                    "CREATE TABLE UsoDDJJ (RUT TEXT(10) COLLATE NOCASE, NUMFact TEXT(15) COLLATE "
                    "NOCASE, Anio INTEGER, "
                    "RUTCONTRIB TEXT(10) COLLATE NOCASE, DDJJ INTEGER, TIPODJ TEXT(1) COLLATE "
                    "NOCASE, FECHA DOUBLE, "
                    "NOMPC TEXT(30) COLLATE NOCASE)"));
            if (existe(QStringLiteral("CONFIG_CORREO"))) {
                if (!op.connection().hasColumn(QStringLiteral("CONFIG_CORREO"), QStringLiteral("RUT_EMP")))
                    createIgnoringFailure(QStringLiteral(
                        "ALTER TABLE CONFIG_CORREO ADD COLUMN RUT_EMP TEXT(14) COLLATE NOCASE"));
            } else {
                // Created without RUT_EMP: the next start adds it, as with a table the console made.
                createIgnoringFailure(
                    QStringLiteral("CREATE TABLE CONFIG_CORREO (ID INTEGER, RUT TEXT(12) COLLATE NOCASE, "
                                   "CORREO_SALIDA TEXT COLLATE NOCASE, "
                                   "SERVIDOR TEXT COLLATE NOCASE, PUERTO TEXT COLLATE NOCASE, SSL INTEGER, "
                                   "USUARIO TEXT COLLATE NOCASE, "
                                   "CLAVE TEXT COLLATE NOCASE, DESTINATARIOS TEXT COLLATE NOCASE)"));
            }
            if (!existe(QStringLiteral("ADM_CTRL_CIERRE_AÑO")))
                createIgnoringFailure(QStringLiteral(
                    "CREATE TABLE \"ADM_CTRL_CIERRE_AÑO\" (ID_CONTRIB INTEGER, ID_PROD INTEGER, "
                    "CONST_CP_NOMBRE TEXT COLLATE "
                    "NOCASE, CONST_CP_VALOR TEXT COLLATE NOCASE, ANIO INTEGER)"));
        } catch (const Error&) {
            return;
        }

        asegurarIndices();
        // Logins and RUTs are unique from here on; repetitions made before are reported once and kept.
        const QString repetidos = asegurarClavesUnicas();
        if (!repetidos.isEmpty())
            platform::MsgBox(repetidos, platform::vbExclamation | platform::vbOKOnly, kTituloPrograma);
        // The passwords an earlier build kept in clear become hashes before anyone logs in; without them
        // nobody could.
        if (QString causa; !cifrarClavesGuardadas(&causa)) {
            platform::MsgBox(
                QStringLiteral("No se pudieron cifrar las claves de los usuarios en la base de datos de "
                               "administración: ") +
                    causa + QStringLiteral("\n\nEl programa se cerrará."),
                platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
            gRequiereAdministrador = 1;
            finFatal() = true;
            return;
        }
    }

    if (versionMayor == 2022) {
        // The mark is read from Config.ini: a file that is missing, empty or unreadable is said as
        // such, not taken for a first start.
        const QString problema = problemaConfigIni();
        if (!problema.isEmpty()) {
            platform::MsgBox(QStringLiteral("No se puede leer el archivo de configuración.\n") + problema +
                                 QStringLiteral("\n\nEl programa se cerrará."),
                             platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
            gRequiereAdministrador = 1;
            finFatal() = true;
            return;
        }
        if (LeeMarcaActualizacion(QStringLiteral("QN22R001")) != QStringLiteral("SI")) {
            platform::MsgBox(
                QStringLiteral("Antes de ingresar por primera vez al ") + kTituloPrograma +
                    QStringLiteral(" ") + QString::number(versionMayor) +
                    QStringLiteral(", debe ingresar a QN-Administrador y verificar asignación Tipo "
                                   "Regimen y Actividades."),
                platform::vbInformation | platform::vbOKOnly, kTituloPrograma);
            gRequiereAdministrador = 1;
        }
    } else if (yearlyRollOver()) {
        yearlyRollOver()();
    }
}

}  // namespace admin

void ActualizaBDAdmin() { admin::actualizaBDAdmin(admin::kVersionMayor); }

void CreaTablaRepContribLegal() {
    try {
        admin::Operacion op;
        admin::qndetail::crearTablaSiFalta(
            op, QStringLiteral("ADM_REP_CONTRIB_LEGAL"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_REP_CONTRIB_LEGAL (ID_REP INTEGER PRIMARY KEY "
                           "AUTOINCREMENT, ID_CONTRIB INTEGER, REP_ESTADO INTEGER, ANIO INTEGER)"));
    } catch (const admin::Error&) {
    }
}

bool ExisteTablaAdmin(const QString& nombre) {
    try {
        admin::Operacion op;
        return admin::qndetail::tableExists(op, nombre);
    } catch (const admin::Error&) {
        return false;
    }
}

QString LeeMarcaActualizacion(const QString& clave) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("QNACT"), clave, QString(), 100,
                                                  store::configIniPath())
        .remove(QChar(u'\0'));
}

int GrabaMarcaActualizacion(const QString& clave, const QString& valor) {
    return platform::ini::WritePrivateProfileString(QStringLiteral("QNACT"), clave, valor,
                                                    store::configIniPath())
               ? 1
               : 0;
}
