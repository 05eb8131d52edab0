/*
 * Turns the administration accounts into roles on the database server, and holds the login and
 * password typed at this desk until the program's own login collects them. Away from a server the
 * role calls return before opening any connection of their own; on one they open a Gestor and stop
 * when its owner is a superuser. Those that create or update roles take the accounts from
 * leerCuentas and run preparar first when the installation is not prepared yet. For the desk,
 * entrarConCredenciales tries what was typed and ingresoTecleado hands it over once.
 */
#include "admin/RolesUsuarios.h"

#include <QMap>

#include "admin/AdminData.h"
#include "admin/Credenciales.h"
#include "admin/Usuario.h"
#include "common/GLQN32.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/RolesServidor.h"
#include "store/ActParam.h"

namespace admin::roles {

namespace {

namespace pr = platform::db::roles;

// The accounts as their roles need them, with the folders of their live taxpayers.
QMap<qint64, pr::Cuenta> leerCuentas(bool* ok) {
    // Keyed by id, so callers walk the accounts in ascending id order.
    QMap<qint64, pr::Cuenta> cuentas;
    *ok = enOperacion([&](Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT ID_USUARIO, USR_LOGIN, ID_TIPOUSR, USR_ESTADO FROM ADM_USUARIO "
                                          "WHERE ID_USUARIO <> ? ORDER BY ID_USUARIO"),
                           {kUsuarioReservado});
        for (; !rs.eof(); rs.moveNext()) {
            pr::Cuenta c;
            c.id = entero(rs, QStringLiteral("ID_USUARIO"));
            c.login = credenciales::formaLogin(texto(rs, QStringLiteral("USR_LOGIN")));
            c.administrador = entero(rs, QStringLiteral("ID_TIPOUSR")) == kTipoAdministrador;
            c.activa = entero(rs, QStringLiteral("USR_ESTADO")) == 1;
            // An account whose login is blank after formaLogin is left out, as the reserved one is
            // by the query, so callers never make a role for it.
            if (!c.login.isEmpty()) cuentas.insert(c.id, c);
        }
        // Only taxpayers with NC_ESTADO below 2 give a folder. Rows of accounts left out above are
        // dropped when the find misses.
        auto as = op.query(QStringLiteral("SELECT C.ID_USUARIO, N.NC_RUT FROM ADM_USUARIO_NCONTRIB AS C INNER JOIN "
                                          "ADM_NCONTRIB AS N ON N.ID_CONTRIB = C.ID_CONTRIB WHERE N.NC_ESTADO < 2"));
        for (; !as.eof(); as.moveNext()) {
            const auto it = cuentas.find(entero(as, QStringLiteral("ID_USUARIO")));
            // The taxpayer's folder below RUTS, as the program names it from the RUT shown ("12.345.678-5",
            // a shorter number right-aligned): its number's digits in eight places.
            QString numero = texto(as, QStringLiteral("NC_RUT")).section(u'-', 0, 0);
            numero.remove(u'.').remove(u' ');
            // "12.345.678-5" gives "12345678" and "1.234.567-8" gives " 1234567", with a leading
            // space; left(8) cuts a longer number. A blank RUT gives no folder instead of eight
            // spaces.
            const QString carpeta = numero.isEmpty() ? QString() : numero.rightJustified(8, u' ').left(8);
            if (it != cuentas.end() && !carpeta.isEmpty() && !it->carpetas.contains(carpeta)) it->carpetas << carpeta;
        }
        return true;
    });
    return cuentas;
}

// The login and password typed for the server, until the program's login takes them.
QString& loginTecleado() {
    // One value for the whole process, built on first use. An empty login is the sign that nothing
    // is kept.
    static QString l;
    return l;
}
QString& claveTecleada() {
    static QString c;
    return c;
}

QString esquemaAdministracion() {
    return platform::db::esquemaDe(platform::db::dataSourceOf(CadenaConexionAdmin()));
}

// Opens the roles' connection; *sinRoles when the installation keeps no users' roles (its owner is a
// superuser: platform/db/RolesServidor.h), which the callers then leave alone.
bool abrirGestor(pr::Gestor& g, QString* error, bool* sinRoles) {
    *sinRoles = false;
    // *sinRoles means something only when this returns true; after a failed opening it stays
    // false.
    if (g.abrir()) {
        *sinRoles = g.duenoSuperusuario();
        return true;
    }
    if (error) *error = g.error();
    return false;
}

// The result is always false, so a caller can return g.asegurar(c) || falla(g, error) and pass on
// the refusal with its text.
bool falla(const pr::Gestor& g, QString* error) {
    if (error) *error = g.error();
    return false;
}

}  // namespace

bool asegurarRolUsuario(qint64 idUsuario, const QString& clave, QString* error) {
    if (!platform::db::enServidor()) return true;
    bool ok = false;
    const auto cuentas = leerCuentas(&ok);
    if (!ok) {
        if (error) *error = QStringLiteral("no se pudo leer la cuenta del usuario");
        return false;
    }
    // An id that leerCuentas left out or did not find counts as success, and no Gestor is opened
    // for it.
    if (!cuentas.contains(idUsuario)) return true;
    pr::Gestor g;
    bool sinRoles = false;
    if (!abrirGestor(g, error, &sinRoles)) return false;
    if (sinRoles) return true;
    if (!g.preparada() && !g.preparar(esquemaAdministracion())) return falla(g, error);
    pr::Cuenta c = cuentas.value(idUsuario);
    // A blank password leaves c.clave unset, so the role is brought up to date without passing
    // one.
    if (!clave.trimmed().isEmpty()) c.clave = credenciales::formaClave(clave);
    return g.asegurar(c) || falla(g, error);
}

bool asegurarAsignaciones(QString* error) {
    if (!platform::db::enServidor()) return true;
    bool ok = false;
    const auto cuentas = leerCuentas(&ok);
    if (!ok) {
        if (error) *error = QStringLiteral("no se pudieron leer las cuentas");
        return false;
    }
    pr::Gestor g;
    bool sinRoles = false;
    if (!abrirGestor(g, error, &sinRoles)) return false;
    if (sinRoles) return true;
    if (!g.preparada() && !g.preparar(esquemaAdministracion())) return falla(g, error);
    // The first refusal ends the walk; accounts with higher ids are not reached in that call.
    for (const pr::Cuenta& c : cuentas)
        if (!g.asegurar(c)) return falla(g, error);
    return true;
}

// Works from the id alone: it neither reads the accounts nor prepares the installation.
bool eliminarRolUsuario(qint64 idUsuario, QString* error) {
    if (!platform::db::enServidor()) return true;
    pr::Gestor g;
    bool sinRoles = false;
    if (!abrirGestor(g, error, &sinRoles)) return false;
    if (sinRoles) return true;
    return g.eliminar(idUsuario) || falla(g, error);
}

QHash<qint64, QString> rolesUsuarios(bool* usa) {
    QHash<qint64, QString> out;
    if (usa) *usa = false;
    if (!platform::db::enServidor()) return out;
    pr::Gestor g;
    // A failed opening and a superuser owner look the same to the caller: an empty result with
    // *usa false.
    if (!g.abrir() || g.duenoSuperusuario()) return out;
    if (usa) *usa = true;
    for (const auto& [id, rol] : g.roles()) out.insert(id, rol);
    return out;
}

bool prepararRoles(qint64 idUsuario, const QString& clave, QStringList* hechos, QString* error) {
    if (hechos) hechos->clear();
    if (!platform::db::enServidor()) return true;
    pr::Gestor g;
    bool sinRoles = false;
    if (!abrirGestor(g, error, &sinRoles)) return false;
    if (sinRoles || !g.puedeGestionar()) return true;
    bool ok = false;
    const auto cuentas = leerCuentas(&ok);
    if (!ok) {
        if (error) *error = QStringLiteral("no se pudieron leer las cuentas");
        return false;
    }
    // This and the roles must be read before preparar runs: the earlier state decides below which
    // accounts are handled and whether the group is reported.
    const bool nueva = !g.preparada();
    const auto conRol = g.roles();
    QHash<qint64, QString> rolDe;
    for (const auto& [id, rol] : conRol) rolDe.insert(id, rol);
    if (nueva && !g.preparar(esquemaAdministracion())) return falla(g, error);
    for (const pr::Cuenta& cuenta : cuentas) {
        pr::Cuenta c = cuenta;
        const bool suya = c.id == idUsuario && !clave.trimmed().isEmpty();
        const bool falta = !rolDe.contains(c.id);
        const bool sinClave = suya && !g.conClave(c.id);
        // Once prepared, only an account that lacks something goes on. If user 7 logs in with a
        // password and its role has none, sinClave holds for 7 alone and the others that have a
        // role are skipped. On a first preparation every account goes through.
        if (!nueva && !falta && !sinClave) continue;
        if (suya) c.clave = credenciales::formaClave(clave);
        bool creado = false;
        if (!g.asegurar(c, &creado)) return falla(g, error);
        const QString rol = platform::db::roles::nombreRol(g.base(), c.login);
        if (hechos && creado)
            hechos->append(QStringLiteral("Rol %1 del servidor para el usuario %2%3.")
                               .arg(rol, c.login,
                                    suya ? QStringLiteral(", con su clave")
                                         : QStringLiteral(": recibe su clave cuando el usuario ingrese, o cuando "
                                                          "se la cambie en la consola")));
        else if (hechos && sinClave)
            hechos->append(QStringLiteral("Clave del rol %1 del servidor puesta con la del usuario.").arg(rol));
    }
    // Put in front because the group's line can only be written once the walk succeeded, yet reads
    // first.
    if (hechos && nueva)
        hechos->prepend(QStringLiteral("Permisos del servidor por usuario preparados (grupo %1): cada usuario se "
                                       "conecta con su propio rol y alcanza solo sus contribuyentes.")
                            .arg(platform::db::roles::grupoUsuarios(g.base())));
    return true;
}

bool pideCredenciales() {
    // Credentials already in use mean the question was settled, so the server is not asked again.
    if (!platform::db::enServidor() || !pr::rolCredenciales().isEmpty()) return false;
    return pr::pideClave(platform::db::conninfoServidor(), nullptr);
}

bool entrarConCredenciales(const QString& login, const QString& clave, QString* error) {
    QString base, causa;
    // The database's name as libpq resolves it (a service, the environment) names the role.
    pr::pideClave(platform::db::conninfoServidor(), &base, &causa);
    const QString forma = credenciales::formaLogin(login);
    if (base.isEmpty() || forma.isEmpty() || clave.trimmed().isEmpty()) {
        if (error) *error = causa;
        return false;
    }
    // probarCredenciales takes no login or password, so these must be set before it runs; a
    // refusal removes them again.
    pr::usarCredenciales(pr::nombreRol(base, forma), credenciales::formaClave(clave));
    if (!pr::probarCredenciales(&causa)) {
        pr::olvidarCredenciales();
        if (error) *error = causa;
        return false;
    }
    // Kept as typed, not in the forms used for the role, because the program's login receives them
    // as the user wrote them.
    loginTecleado() = login;
    claveTecleada() = clave;
    return true;
}

bool ingresoTecleado(QString* login, QString* clave) {
    if (loginTecleado().isEmpty()) return false;
    if (login) *login = loginTecleado();
    if (clave) *clave = claveTecleada();
    loginTecleado().clear();
    // The caller's *clave keeps its text: QString is copy-on-write, so the fill works on a
    // separate buffer.
    claveTecleada().fill(u'\0');
    claveTecleada().clear();
    return true;
}

}  // namespace admin::roles
