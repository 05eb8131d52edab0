#include "admin/console/Consola.h"
#include "admin/console/ContribuyentesAbiertos.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "admin/Actividad.h"
#include "admin/AdminData.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/Credenciales.h"
#include "admin/GuardarCambios.h"
#include "admin/ListContribuyente.h"
#include "admin/ListUsuario.h"
#include "admin/Producto.h"
#include "admin/Qn.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "admin/RolesUsuarios.h"
#include "admin/TipoContribuyente.h"
#include "admin/Usuario.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"

namespace admin::console {

namespace detalle {

Resultado rechazo(const QString& mensaje) { return Resultado{false, 0, mensaje}; }

std::function<void()>& trasRegistro() {
    static std::function<void()> f;
    return f;
}

// What a save says when a read or a write of the administration database failed inside it (the
// database's own message has been shown before).
QString noGuardado(const QString& que) {
    return QStringLiteral("No se guardó %1: nada fue modificado.").arg(que);
}

// A text that may be stored: no control characters (a newline or a tab in a login or a name would
// break every list that shows it).
bool textoAceptable(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

QString caracteresNoValidos(const QString& campo) {
    return QStringLiteral(
               "%1 contiene caracteres no válidos (saltos de línea, tabuladores u otros "
               "caracteres de control).")
        .arg(campo);
}

QString nombreCompleto(const QString& a, const QString& b, const QString& c) {
    QStringList partes;
    for (const QString& p : {a, b, c})
        if (!p.trimmed().isEmpty()) partes << p.trimmed();
    return partes.join(u' ');
}

// The short name stored: the one given, else the names joined; at most kLargoNombreCorto characters
// (the program's lists and title show no more). A name joined from the names is cut after its last
// whole word that fits; one typed is cut where the width ends. *cortado tells the user what was kept.
QString nombreCortoGuardado(const DatosContribuyente& datos, QString* cortado) {
    const bool dado = !datos.nomCorto.trimmed().isEmpty();
    const QString nombre =
        dado ? datos.nomCorto.trimmed() : nombreCompleto(datos.nombre, datos.paterno, datos.materno);
    cortado->clear();
    if (nombre.size() <= kLargoNombreCorto) return nombre;
    QString corto = nombre.left(kLargoNombreCorto);
    if (const int blanco = corto.lastIndexOf(u' ');
        !dado && blanco > 0 && nombre.at(kLargoNombreCorto) != u' ')
        corto = corto.left(blanco);
    corto = corto.trimmed();
    *cortado = QStringLiteral("El nombre corto admite %1 caracteres: se guardó \"%2\".")
                   .arg(kLargoNombreCorto)
                   .arg(corto.toUpper());
    return corto;
}

// Whether the user's taxpayers (ListContribuyente::ContribuyenteUsr) hold the taxpayer: asked of the
// one pair, not by reading every taxpayer of the user.
bool asignado(qint64 idUsuario, qint64 idContrib) {
    if (idUsuario < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        return !op.query(QStringLiteral("SELECT 1 FROM ADM_USUARIO_NCONTRIB AS U INNER JOIN ADM_NCONTRIB AS C "
                                        "ON C.ID_CONTRIB = U.ID_CONTRIB WHERE U.ID_USUARIO = ? AND "
                                        "U.ID_CONTRIB = ? AND C.ID_CONTRIB <> 2589 LIMIT 1"),
                         {idUsuario, idContrib})
                    .eof();
    });
}

// The display form of a stored RUT (7654321-6 -> 07.654.321-6).
QString rutVisible(const QString& almacenado) {
    QString s = almacenado;
    s.remove(u'-');
    s = s.trimmed();
    if (s.isEmpty()) return QString();
    return AlternarFormatoRut(s);
}

// Removes the taxpayer's row of one per-year table for the year: the per-year upsert of the data
// classes writes nothing for a value of 0, so "none" needs a statement of its own.
bool quitarFilaAnio(const char* tabla, const char* columnaAnio, qint64 idContrib, int anio) {
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM %1 WHERE ID_CONTRIB = ? AND %2 = ?")
                       .arg(QLatin1String(tabla), QLatin1String(columnaAnio)),
                   {idContrib, anio});
        return true;
    });
}

// What a save left different from what it was asked to write; empty when everything is there.
QString diferencia(const QStringList& campos) {
    return campos.isEmpty() ? QString() : campos.join(QStringLiteral(", "));
}

// A stderr service for the command line: messages are printed, never waited on.
class ServicioLineaDeComandos final : public platform::Services {
public:
    int msgBox(const QString& prompt, int style, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(prompt));
        const int botones = style & 7;
        if (botones == platform::vbYesNo || botones == platform::vbYesNoCancel) return platform::vbNo;
        if (botones == platform::vbOKCancel || botones == platform::vbRetryCancel) return platform::vbCancel;
        return platform::vbOK;
    }
    void beep() override {}
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    void showModal(QWidget*) override {}
    void sendKeys(const QString&) override {}
    void setBusy(bool) override {}
    QString clipboardText() override { return QString(); }
    void setClipboardText(const QString&) override {}
    bool startProgram(const QString&, const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

}  // namespace detalle
using namespace detalle;

void mensajesAErrorEstandar() {
    static ServicioLineaDeComandos servicio;
    platform::setServices(&servicio);
}

bool tieneLetraODigito(QStringView texto) { return platform::basic::hasLetterOrDigit(texto); }

qint64 idProducto() { return ListProducto().ProductoPorCodigo(1, gAnioTributario); }

// --- Users -------------------------------------------------------------------------------------------

qint64 idUsuarioPorLogin(const QString& login) {
    const QString l = login.trimmed();
    if (l.isEmpty()) return 0;
    const QString forma = credenciales::formaLogin(l);
    ListUsuario lista;
    lista.Usuarios();
    for (const Usuario& u : lista)
        if (credenciales::formaLogin(u.USR_LOGIN.trimmed()) == forma) return u.Id_Usuario;
    return 0;
}

qint64 idAdministrador() {
    ListUsuario lista;
    lista.Usuarios();
    qint64 id = 0;
    for (const Usuario& u : lista)
        if (u.ID_TIPOUSR == kTipoAdministrador && u.USR_ESTADO == 1 && (id == 0 || u.Id_Usuario < id))
            id = u.Id_Usuario;
    return id;
}

bool cargarUsuario(qint64 id, DatosUsuario& datos) {
    Usuario u;
    u.Id_Usuario = id;
    if (!u.Traer()) return false;
    datos.login = u.USR_LOGIN;
    datos.clave.clear();
    datos.nombre = u.USR_NOMBRE;
    datos.paterno = u.USR_PATERNO;
    datos.materno = u.USR_MATERNO;
    datos.activo = u.USR_ESTADO == 1;
    const qint64 prod = idProducto();
    ListUsuario conDerecho;
    conDerecho.UsuarioProd(prod);
    datos.derechoProducto = conDerecho.Item(QString::number(id)) != nullptr;
    return true;
}

namespace detalle {

// An account's fields the console edits (the password aside: a new one is always written), by the words
// the user knows them by.
QList<admin::Campo> camposUsuario(const DatosUsuario& leido, const DatosUsuario& datos) {
    auto estado = [](const QVariant& v) { return v.toBool() ? QStringLiteral("activo") : QStringLiteral("inactivo"); };
    auto derecho = [](const QVariant& v) { return v.toBool() ? QStringLiteral("con derecho") : QStringLiteral("sin derecho"); };
    return {
        {QStringLiteral("login"), leido.login.trimmed(), datos.login.trimmed()},
        {QStringLiteral("nombre"), leido.nombre.trimmed(), datos.nombre.trimmed()},
        {QStringLiteral("apellido paterno"), leido.paterno.trimmed(), datos.paterno.trimmed()},
        {QStringLiteral("apellido materno"), leido.materno.trimmed(), datos.materno.trimmed()},
        {QStringLiteral("estado"), leido.activo, datos.activo, estado},
        {QStringLiteral("derecho al producto"), leido.derechoProducto, datos.derechoProducto, derecho},
    };
}

// The account as this save leaves it: what the desk changed since it read it (leido), the rest as the
// store holds it now (read under the row's lock). Empty with the refusal in *rechazo when another desk
// changed a field this save changes too; with the database's error shown when it cannot be read.
std::optional<DatosUsuario> fusionarUsuario(qint64 id, const DatosUsuario& leido, const DatosUsuario& datos,
                                            QString* rechazo) {
    DatosUsuario actual;
    if (!cargarUsuario(id, actual)) {
        *rechazo = QStringLiteral("No existe el usuario %1.").arg(id);
        return std::nullopt;
    }
    const QList<admin::Campo> campos = camposUsuario(leido, datos);
    const QVariantList actuales = {actual.login.trimmed(), actual.nombre.trimmed(),  actual.paterno.trimmed(),
                                   actual.materno.trimmed(), actual.activo, actual.derechoProducto};
    *rechazo = admin::verificarCampos(campos, actuales);
    if (!rechazo->isEmpty()) return std::nullopt;
    const QVariantList f = admin::valoresFinales(campos, actuales);
    DatosUsuario d = datos;
    d.login = f[0].toString();
    d.nombre = f[1].toString();
    d.paterno = f[2].toString();
    d.materno = f[3].toString();
    d.activo = f[4].toBool();
    d.derechoProducto = f[5].toBool();
    return d;
}

Resultado guardarUsuarioUnaVez(qint64 id, const DatosUsuario& pedido, qint64 idAdministrador,
                               const DatosUsuario* leido) {
    DatosUsuario datos = pedido;
    QString login = datos.login.trimmed();
    const QString clave = datos.clave.trimmed();
    if (login.isEmpty()) return rechazo(QStringLiteral("Ingrese el login del usuario."));
    if (clave.isEmpty() && id < 1) return rechazo(QStringLiteral("Ingrese la clave del usuario."));
    if (!textoAceptable(login)) return rechazo(caracteresNoValidos(QStringLiteral("El login")));
    if (!textoAceptable(clave)) return rechazo(caracteresNoValidos(QStringLiteral("La clave")));
    for (const QString& n : {datos.nombre, datos.paterno, datos.materno})
        if (!textoAceptable(n)) return rechazo(caracteresNoValidos(QStringLiteral("El nombre")));
    // The slow hash is made before the write lock is taken: other desks do not wait for it.
    const QString hashClave = clave.isEmpty() ? QString() : credenciales::cifrar(clave);

    // The check and the writes hold the write lock together: two consoles cannot both find a login
    // free and both add it, and a failure anywhere leaves nothing behind.
    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const QString noGuardo = noGuardado(QStringLiteral("el usuario %1").arg(login));
    if (id > 0) {
        // The account's lock first; then only what the desk changed since it read the account is written.
        const bool hay = admin::enOperacion([&](admin::Operacion& op) {
            return admin::bloquearFila(op, QStringLiteral("ADM_USUARIO"), QStringLiteral("ID_USUARIO"), id);
        });
        if (fallo()) return rechazo(noGuardo);
        if (!hay) return rechazo(QStringLiteral("No existe el usuario %1.").arg(id));
        if (leido) {
            QString conflicto;
            const auto fusion = fusionarUsuario(id, *leido, datos, &conflicto);
            if (fallo()) return rechazo(noGuardo);
            if (!fusion) return rechazo(conflicto);
            datos = *fusion;
            login = datos.login.trimmed();
        }
    }

    Usuario u;
    QString otroLogin;
    qint64 otroId = 0;
    const bool existe = u.ExisteLogin(login, id, &otroLogin, &otroId);
    if (fallo()) return rechazo(noGuardo);
    // Another account's login, however it is written: the login would let its user in as either.
    if (existe)
        return rechazo(QStringLiteral("Ya existe un usuario con el login %1: %2 (id %3).").arg(login, otroLogin).arg(otroId));
    const QDateTime ahora = QDateTime::currentDateTime();
    if (id > 0) {
        u.Id_Usuario = id;
        if (!u.Traer())
            return rechazo(fallo() ? noGuardo : QStringLiteral("No existe el usuario %1.").arg(id));
        // The program cannot be administered without an active administrator.
        if (u.ID_TIPOUSR == kTipoAdministrador && u.USR_ESTADO == 1 && !datos.activo) {
            const bool otro = u.ExisteOtroAdmin(id);
            if (fallo()) return rechazo(noGuardo);
            if (!otro) return rechazo(QStringLiteral("Debe quedar al menos un administrador activo."));
        }
        u.USR_FECHA_ULT_MODIF = ahora;
    } else {
        u.ID_TIPOUSR = 1;
        u.ADM_ID_USUARIO = idAdministrador;
        u.USR_FECHA_CREACION = ahora;
    }
    const qint64 prod = idProducto();
    if (fallo()) return rechazo(noGuardo);
    if (prod < 1)
        return rechazo(QStringLiteral("No existe el producto del año tributario %1.").arg(gAnioTributario));
    // A login written with characters drawn as nothing could be typed by nobody, or pass for another;
    // one an earlier build stored is kept while it is not changed.
    if (const QString invisible = credenciales::caracterInvisible(login);
        !invisible.isEmpty() && (id < 1 || u.USR_LOGIN.trimmed() != login))
        return rechazo(QStringLiteral("El login %1 contiene un carácter invisible (%2): escríbalo sin él.")
                           .arg(login, invisible));
    u.USR_LOGIN = login;
    if (!hashClave.isEmpty()) u.USR_CLAVE_HASH = hashClave;
    u.USR_NOMBRE = datos.nombre.trimmed().isEmpty() && id == 0 ? login : datos.nombre.trimmed();
    u.USR_PATERNO = datos.paterno.trimmed();
    u.USR_MATERNO = datos.materno.trimmed();
    u.USR_ESTADO = datos.activo ? 1 : 0;
    if (!u.Guardar() || u.Id_Usuario < 1 || fallo()) return rechazo(noGuardo);
    if (trasRegistro()) trasRegistro()();
    if (datos.derechoProducto)
        u.ADDProd(u.Id_Usuario, prod);  // false when the right was there already
    else
        u.DELProd(u.Id_Usuario, prod);
    if (fallo()) return rechazo(noGuardo);

    // Success only for what the database holds now.
    DatosUsuario releido;
    QStringList distintos;
    if (!cargarUsuario(u.Id_Usuario, releido)) {
        distintos << QStringLiteral("la cuenta");
    } else {
        if (releido.login.trimmed() != login) distintos << QStringLiteral("login");
        if (!hashClave.isEmpty()) {
            Usuario guardado;
            guardado.Id_Usuario = u.Id_Usuario;
            if (!guardado.Traer() || guardado.USR_CLAVE_HASH != hashClave) distintos << QStringLiteral("clave");
        }
        const QString nombre = datos.nombre.trimmed().isEmpty() && id == 0 ? login : datos.nombre.trimmed();
        if (releido.nombre != nombre) distintos << QStringLiteral("nombre");
        if (releido.paterno != datos.paterno.trimmed()) distintos << QStringLiteral("apellido paterno");
        if (releido.materno != datos.materno.trimmed()) distintos << QStringLiteral("apellido materno");
        if (releido.activo != datos.activo) distintos << QStringLiteral("estado");
        if (releido.derechoProducto != datos.derechoProducto)
            distintos << QStringLiteral("derecho al producto");
    }
    if (!distintos.isEmpty())
        return Resultado{false, u.Id_Usuario,
                         QStringLiteral("El usuario %1 no quedó guardado como se indicó (%2).")
                             .arg(login, diferencia(distintos))};
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    return Resultado{true, u.Id_Usuario, QString()};
}

}  // namespace detalle

Resultado guardarUsuario(qint64 id, const DatosUsuario& datos, qint64 idAdministrador, const DatosUsuario* leido) {
    return admin::conReintentos([&] { return guardarUsuarioUnaVez(id, datos, idAdministrador, leido); });
}

// --- Taxpayers ---------------------------------------------------------------------------------------

QString rutAlmacenado(const QString& rut) {
    QString formateado;
    if (!ValidarRut(rut, formateado)) return QString();
    const qsizetype guion = formateado.lastIndexOf(u'-');
    QString numero = formateado.left(guion);
    numero.remove(u'.');
    numero = numero.trimmed();
    while (numero.size() > 1 && numero.startsWith(u'0')) numero.remove(0, 1);
    return numero + u'-' + formateado.mid(guion + 1);
}

qint64 idContribuyentePorRut(const QString& rut) {
    const QString almacenado = rutAlmacenado(rut);
    if (almacenado.isEmpty()) return 0;
    ListContribuyente l;
    l.Contribuyentes(QStringLiteral("*"), almacenado, QStringLiteral("RUT"), QStringLiteral("NC_RUT"));
    return l.Count() > 0 ? l.Item(l.Count())->ID_CONTRIB : 0;
}

qint64 idRegionPorNumero(int numero) {
    if (numero < 1) return 0;
    return ListRegion().RegionPorCodigo(numero, gAnioTributario);
}

qint64 idActividadPorCodigo(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return 0;
    return ListActividad().ActividadPorCodigo(codigo.trimmed(), gAnioTributario);
}

Resultado agregarActividad(const QString& codigo, const QString& glosa) {
    const QString c = codigo.trimmed();
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    if (!seisDigitos.match(c).hasMatch())
        return rechazo(
            QStringLiteral("El código de actividad económica debe tener seis dígitos: %1.").arg(c));
    if (glosa.trimmed().isEmpty())
        return rechazo(QStringLiteral("Ingrese la glosa de la actividad %1.").arg(c));
    if (!textoAceptable(glosa)) return rechazo(caracteresNoValidos(QStringLiteral("La glosa")));
    const QString noGuardo = noGuardado(QStringLiteral("la actividad %1").arg(c));
    // The check and the insert hold the write lock together: two consoles add a code once.
    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const qint64 existente = idActividadPorCodigo(c);
    if (fallo()) return rechazo(noGuardo);
    if (existente > 0)
        return Resultado{true, existente,
                         QStringLiteral("La actividad %1 ya está en el catálogo del año tributario %2.")
                             .arg(c)
                             .arg(gAnioTributario)};
    actividad a;
    a.ACT_CODIGO = c;
    a.ACT_ANIO = gAnioTributario;
    a.ACT_DESCRIPCION = glosa.trimmed();
    a.ACT_ESTADO = 1;
    if (!a.GuardarActividad() || fallo()) return rechazo(noGuardo);
    const qint64 id = idActividadPorCodigo(c);
    if (id < 1 || fallo()) return rechazo(noGuardo);
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    return Resultado{true, id, QString()};
}

QString textoUsuarioGuardado(const QString& login, qint64 id) {
    return QStringLiteral("Usuario %1 guardado (id %2).").arg(login.trimmed()).arg(id);
}

QString textoContribuyenteGuardado(const QString& rut, qint64 id) {
    return QStringLiteral("Contribuyente %1 guardado (id %2).").arg(rutVisible(rutAlmacenado(rut))).arg(id);
}

QString textoContribuyenteEliminado(const QString& rut, qint64 id) {
    return QStringLiteral("Contribuyente %1 eliminado (id %2).").arg(rutVisible(rutAlmacenado(rut))).arg(id);
}

Resultado eliminarContribuyente(qint64 id) {
    const int fallasAntes = admin::fallas();
    Contribuyente c;
    c.ID_CONTRIB = id;
    const bool leido = id > 0 && c.Traer() && !c.NC_RUT.isEmpty();
    if (admin::fallas() != fallasAntes)
        return {false, id,
                QStringLiteral("No se pudo leer la base de datos de administración: nada fue modificado.")};
    if (!leido || c.NC_ESTADO == 2) return {false, id, QStringLiteral("No existe el contribuyente.")};
    const QString rut = rutVisible(c.NC_RUT);
    // Where desks share the installation's server, a desk working on the taxpayer holds it; the hold is
    // taken here for the delete, so that no desk opens it meanwhile, and let go on return. On files
    // there is nothing to ask: the hold is taken at once.
    platform::db::ReservaContribuyente reserva;
    const QString base = platform::db::raizServidor() + QStringLiteral("\\RUTS\\") +
                         FormatearRut(rut).left(8) + QStringLiteral("\\FORM22") +
                         QString::number(gAnioTributario).mid(2, 2) + QStringLiteral("\\FORM2222.mdb");
    using Reserva = platform::db::ReservaContribuyente::Resultado;
    switch (reserva.tomar(base, QStringLiteral("Consola de Administración"))) {
        case Reserva::Ocupada:
            return {
                false, id,
                reserva.titular().isEmpty()
                    ? QStringLiteral("El contribuyente %1 está abierto en otro puesto: no se puede eliminar.")
                          .arg(rut)
                    : QStringLiteral(
                          "El contribuyente %1 está abierto por el usuario %2 en otro puesto: no se "
                          "puede eliminar.")
                          .arg(rut, reserva.titular())};
        case Reserva::Fallo:
            return {
                false, id,
                QStringLiteral("No se pudo consultar en el servidor si el contribuyente %1 está abierto: no "
                               "fue eliminado.\n%2")
                    .arg(rut, reserva.error())};
        case Reserva::Tomada:
            break;
    }
    Contribuyente().Eliminar(id);
    // Read back: a row the database kept live (a write that failed, a protected row) is not deleted.
    Contribuyente leidoDespues;
    leidoDespues.ID_CONTRIB = id;
    if (!leidoDespues.Traer() || leidoDespues.NC_ESTADO != 2)
        return {false, id, QStringLiteral("El contribuyente %1 no fue eliminado.").arg(rut)};
    return {true, id, textoContribuyenteEliminado(rut, id)};
}

bool anioPreparado() { return LeeMarcaActualizacion(kMarcaAnioPreparado) == QLatin1String("SI"); }

Resultado marcarAnioPreparado() {
    const bool escrito = GrabaMarcaActualizacion(kMarcaAnioPreparado, QStringLiteral("SI")) != 0;
    if (!escrito || !anioPreparado())
        return rechazo(QStringLiteral("No se pudo marcar el año tributario %1 como preparado. %2")
                           .arg(gAnioTributario)
                           .arg(platform::ini::lastWriteError()));
    return Resultado{true, 0, QString()};
}

qint64 idComunaPorNombre(const QString& nombre, qint64* idRegion) {
    if (nombre.trimmed().isEmpty()) return 0;
    Comuna c;
    c.COM_NOMBRE = nombre.trimmed();
    if (!c.TraerpPorNombre()) return 0;
    if (idRegion) *idRegion = c.ID_REGION;
    return c.ID_COMUNA;
}

bool cargarContribuyente(qint64 id, DatosContribuyente& datos) {
    if (id < 1) return false;
    Contribuyente c;
    c.ID_CONTRIB = id;
    if (!c.TraerXAnio(gAnioTributario) || c.NC_RUT.isEmpty()) return false;
    datos.rut = rutVisible(c.NC_RUT);
    datos.nombre = c.NC_NOMBRE;
    datos.paterno = c.NC_PATERNO;
    datos.materno = c.NC_MATERNO;
    datos.nomCorto = c.NC_NOMCORTO;
    datos.calle = c.NC_CALLE;
    datos.numero = c.NC_NRO;
    datos.depto = c.NC_DEPTO;
    datos.villa = c.NC_VILLA;
    datos.ciudad = c.NC_CIUDAD;
    datos.idRegion = c.ID_REGION;
    datos.idComuna = c.ID_COMUNA;
    datos.idTipo = c.ID_TIPOCONTRIB;
    datos.regimen = c.ID_TIPOREGIM;
    datos.idActividad = c.ID_ACTIV;
    datos.giro = c.NC_GIRO;
    datos.usuarios.clear();
    ListUsuario usuarios;
    usuarios.Usuarios();
    for (const Usuario& u : usuarios)
        if (asignado(u.Id_Usuario, id)) datos.usuarios << u.Id_Usuario;
    return true;
}

namespace detalle {

// The fields of a taxpayer the console edits, in the order of valoresContribuyente, by the words the
// user knows them by.
const char* const kCamposContribuyente[] = {
    "RUT",   "nombres", "apellido paterno", "apellido materno", "nombre corto", "calle",
    "número", "depto.", "villa", "ciudad", "región", "comuna", "tipo de contribuyente", "régimen",
    "actividad económica", "giro"};
enum { kRut, kNombre, kPaterno, kMaterno, kNomCorto, kCalle, kNumero, kDepto, kVilla, kCiudad, kRegion,
       kComuna, kTipo, kRegimen, kActividad, kGiro, kNumCampos };

// A taxpayer's fields as a save stores them (and compares them).
QVariantList valoresContribuyente(const DatosContribuyente& d) {
    QString aviso;
    return {rutAlmacenado(d.rut),       d.nombre.trimmed(),  d.paterno.trimmed(),
            d.materno.trimmed(),        nombreCortoGuardado(d, &aviso).toUpper(),
            d.calle.trimmed(),          d.numero.trimmed(),  d.depto.trimmed(),
            d.villa.trimmed(),          d.ciudad.trimmed(),  d.idRegion,
            d.idComuna,                 d.idTipo,            d.regimen,
            d.idActividad,              d.giro.trimmed()};
}

void ponerValoresContribuyente(DatosContribuyente& d, const QVariantList& v) {
    d.rut = v[kRut].toString();
    d.nombre = v[kNombre].toString();
    d.paterno = v[kPaterno].toString();
    d.materno = v[kMaterno].toString();
    d.nomCorto = v[kNomCorto].toString();
    d.calle = v[kCalle].toString();
    d.numero = v[kNumero].toString();
    d.depto = v[kDepto].toString();
    d.villa = v[kVilla].toString();
    d.ciudad = v[kCiudad].toString();
    d.idRegion = v[kRegion].toLongLong();
    d.idComuna = v[kComuna].toLongLong();
    d.idTipo = v[kTipo].toLongLong();
    d.regimen = v[kRegimen].toLongLong();
    d.idActividad = v[kActividad].toLongLong();
    d.giro = v[kGiro].toString();
}

// How the refusal names a value of a field held by id: by its name in the catalogue.
std::function<QString(const QVariant&)> mostrarContribuyente(int campo) {
    switch (campo) {
        case kRut:
            return [](const QVariant& v) { return rutVisible(v.toString()); };
        case kRegion:
            return [](const QVariant& v) {
                Region r;
                r.ID_REGION = v.toLongLong();
                if (r.ID_REGION < 1) return QString();
                return (gAnioTributario > 2018 ? r.Traer2019() : r.Traer()) ? r.REG_NOMBRE.trimmed()
                                                                            : v.toString();
            };
        case kComuna:
            return [](const QVariant& v) {
                Comuna c;
                c.ID_COMUNA = v.toLongLong();
                if (c.ID_COMUNA < 1) return QString();
                return c.Traer() ? c.COM_NOMBRE.trimmed() : v.toString();
            };
        case kTipo:
            return [](const QVariant& v) {
                TipoContribuyente t;
                t.ID_TIPOCONTRIB = v.toLongLong();
                if (t.ID_TIPOCONTRIB < 1) return QString();
                return t.Traer() ? t.TC_DESCRIPCION.trimmed() : v.toString();
            };
        case kRegimen:
            return [](const QVariant& v) { return nombreRegimen(v.toLongLong()); };
        case kActividad:
            return [](const QVariant& v) {
                actividad a;
                a.ID_ACTIV = v.toLongLong();
                if (a.ID_ACTIV < 1) return QString();
                return a.Traer() ? a.ACT_CODIGO.trimmed() + QStringLiteral(" - ") + a.ACT_DESCRIPCION.trimmed()
                                 : v.toString();
            };
        default:
            return {};
    }
}

// The users' logins by id (for the words of a refusal).
QHash<qint64, QString> loginsPorId() {
    QHash<qint64, QString> out;
    ListUsuario usuarios;
    usuarios.Usuarios();
    for (const Usuario& u : usuarios) out.insert(u.Id_Usuario, u.USR_LOGIN.trimmed());
    return out;
}

// The taxpayer as this save leaves it: the fields the desk changed since it read them (leido), the
// others as the store holds them now (actual, read under the row's lock). Empty with the refusal in
// *rechazo when another desk changed a field this save changes too.
std::optional<DatosContribuyente> fusionarContribuyente(const DatosContribuyente& leido,
                                                        const DatosContribuyente& datos,
                                                        const DatosContribuyente& actual, bool soloAgregarUsuarios,
                                                        QString* rechazo) {
    QList<admin::Campo> campos;
    const QVariantList vl = valoresContribuyente(leido), vn = valoresContribuyente(datos),
                       va = valoresContribuyente(actual);
    for (int i = 0; i < kNumCampos; ++i)
        campos << admin::Campo{QString::fromUtf8(kCamposContribuyente[i]), vl[i], vn[i], mostrarContribuyente(i)};
    QVariantList actuales = va;
    // Each user's assignment is a field of its own: two desks assigning two users keep both.
    QList<qint64> usuarios;
    for (const QList<qint64>* lista : {&leido.usuarios, &datos.usuarios, &actual.usuarios})
        for (qint64 u : *lista)
            if (!usuarios.contains(u)) usuarios << u;
    std::sort(usuarios.begin(), usuarios.end());
    const QHash<qint64, QString> logins = usuarios.isEmpty() ? QHash<qint64, QString>() : loginsPorId();
    auto asignacion = [](const QVariant& v) {
        return v.toBool() ? QStringLiteral("asignado") : QStringLiteral("no asignado");
    };
    for (qint64 u : usuarios) {
        const bool antes = leido.usuarios.contains(u);
        const bool despues = datos.usuarios.contains(u) || (soloAgregarUsuarios && antes);
        campos << admin::Campo{QStringLiteral("la asignación del usuario %1").arg(logins.value(u, QString::number(u))),
                               antes, despues, asignacion};
        actuales << actual.usuarios.contains(u);
    }
    *rechazo = admin::verificarCampos(campos, actuales);
    if (!rechazo->isEmpty()) return std::nullopt;
    const QVariantList finales = admin::valoresFinales(campos, actuales);
    DatosContribuyente d = datos;
    ponerValoresContribuyente(d, finales.mid(0, kNumCampos));
    d.usuarios.clear();
    for (qsizetype i = 0; i < usuarios.size(); ++i)
        if (finales[kNumCampos + i].toBool()) d.usuarios << usuarios[i];
    return d;
}

Resultado guardarContribuyenteUnaVez(qint64 id, const DatosContribuyente& pedido, qint64 idAdministrador,
                                     bool soloAgregarUsuarios, const DatosContribuyente* leido) {
    DatosContribuyente datos = pedido;
    QString rut = rutAlmacenado(datos.rut);
    if (rut.isEmpty()) return rechazo(kRutInvalido);
    // A name of blanks or invisible marks alone (a zero-width space) is no name.
    if (!tieneLetraODigito(datos.nombre) &&
        !tieneLetraODigito(datos.paterno))
        return rechazo(QStringLiteral("Ingrese el nombre del contribuyente."));
    for (const QString& n : {datos.nombre, datos.paterno, datos.materno, datos.nomCorto})
        if (!textoAceptable(n)) return rechazo(caracteresNoValidos(QStringLiteral("El nombre")));
    for (const QString& n : {datos.calle, datos.numero, datos.depto, datos.villa, datos.ciudad})
        if (!textoAceptable(n)) return rechazo(caracteresNoValidos(QStringLiteral("La dirección")));
    if (!textoAceptable(datos.giro)) return rechazo(caracteresNoValidos(QStringLiteral("El giro")));
    if (datos.idRegion < 1) return rechazo(QStringLiteral("Seleccione la región del contribuyente."));
    if (datos.idComuna < 1) return rechazo(QStringLiteral("Seleccione la comuna del contribuyente."));
    if (datos.idTipo < 1) return rechazo(QStringLiteral("Seleccione el tipo de contribuyente."));
    if (!esRegimenDelAnio(datos.regimen))
        return rechazo(QStringLiteral("El régimen tributario no es válido."));

    // The check for the RUT, the row and every relation hold the write lock together: two consoles
    // cannot both add one RUT, and a failure (or a killed process) anywhere leaves nothing behind.
    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const QString noGuardo = noGuardado(QStringLiteral("el contribuyente %1").arg(rutVisible(rut)));

    if (datos.idActividad < 0) return rechazo(QStringLiteral("La actividad económica no es válida."));
    const qint64 prod = idProducto();
    if (fallo()) return rechazo(noGuardo);
    if (prod < 1)
        return rechazo(QStringLiteral("No existe el producto del año tributario %1.").arg(gAnioTributario));

    Contribuyente c;
    if (id > 0) {
        // The row's lock first: what is read of the taxpayer from here on is what is there, and no other
        // desk saves it until this save ends.
        const bool hay = admin::enOperacion([&](admin::Operacion& op) {
            return admin::bloquearFila(op, QStringLiteral("ADM_NCONTRIB"), QStringLiteral("ID_CONTRIB"), id);
        });
        if (fallo()) return rechazo(noGuardo);
        if (!hay) return rechazo(QStringLiteral("No existe el contribuyente %1.").arg(id));
        if (leido) {
            // Only what the desk changed since it read the taxpayer is written; a field another desk
            // changed meanwhile refuses the save.
            DatosContribuyente actual;
            const bool cargado = cargarContribuyente(id, actual);
            if (fallo()) return rechazo(noGuardo);
            if (!cargado) return rechazo(QStringLiteral("No existe el contribuyente %1.").arg(id));
            QString conflicto;
            const auto fusion = fusionarContribuyente(*leido, datos, actual, soloAgregarUsuarios, &conflicto);
            if (fallo()) return rechazo(noGuardo);
            if (!fusion) return rechazo(conflicto);
            datos = *fusion;
            rut = rutAlmacenado(datos.rut);
        }
    }
    Comuna comuna;
    comuna.ID_COMUNA = datos.idComuna;
    const bool hayComuna = comuna.Traer();
    if (fallo()) return rechazo(noGuardo);
    if (!hayComuna || comuna.ID_REGION != datos.idRegion)
        return rechazo(QStringLiteral("La comuna no pertenece a la región seleccionada."));
    const bool existe = c.Existe(rut, id);
    if (fallo()) return rechazo(noGuardo);
    if (existe)
        return rechazo(QStringLiteral("Ya existe un contribuyente con el RUT %1.").arg(rutVisible(rut)));
    if (id > 0) {
        // The columns the console does not show (activity, phones, accountant...) keep their values.
        c.ID_CONTRIB = id;
        const bool leidoAhora = c.TraerXAnio(gAnioTributario);
        if (fallo()) return rechazo(noGuardo);
        if (!leidoAhora || c.NC_RUT.isEmpty())
            return rechazo(QStringLiteral("No existe el contribuyente %1.").arg(id));
    }
    c.NC_ESTADO = 1;
    c.NC_RUT = rut;
    c.NC_NOMBRE = datos.nombre.trimmed();
    c.NC_PATERNO = datos.paterno.trimmed();
    c.NC_MATERNO = datos.materno.trimmed();
    QString aviso;
    c.NC_NOMCORTO = nombreCortoGuardado(datos, &aviso);
    c.NC_CALLE = datos.calle.trimmed();
    c.NC_NRO = datos.numero.trimmed();
    c.NC_DEPTO = datos.depto.trimmed();
    c.NC_VILLA = datos.villa.trimmed();
    c.NC_CIUDAD = datos.ciudad.trimmed();
    c.ID_REGION = datos.idRegion;
    c.ID_COMUNA = datos.idComuna;
    c.ID_TIPOCONTRIB = datos.idTipo;
    c.ID_TIPOREGIM = datos.regimen;
    c.ID_ACTIV = datos.idActividad;
    c.NC_GIRO = datos.giro.trimmed();
    const qint64 idRegionPostal = c.ID_REGION_POSTAL;
    const qint64 idComunaPostal = c.ID_COMUNA_POSTAL;
    if (!c.Guardar() || c.ID_CONTRIB < 1 || fallo()) return rechazo(noGuardo);
    const qint64 idContrib = c.ID_CONTRIB;
    if (trasRegistro()) trasRegistro()();

    // Guardar reloads the row and the year's regime and type; the year's relations are written from
    // what the console holds.
    c.ID_ACTIV = datos.idActividad;
    c.ID_REGION = datos.idRegion;
    c.ID_COMUNA = datos.idComuna;
    c.ID_REGION_POSTAL = idRegionPostal;
    c.ID_COMUNA_POSTAL = idComunaPostal;
    c.ID_TIPOCONTRIB = datos.idTipo;
    c.ID_TIPOREGIM = datos.regimen;
    c.GuardarRelacionesAnio(gAnioTributario);
    if (datos.regimen == 0) quitarFilaAnio("ADM_REG_NCONTRIB", "RN_ANIO", idContrib, gAnioTributario);
    if (datos.idActividad == 0) quitarFilaAnio("ADM_ACTIVIDAD_CONTRIB", "ANIO", idContrib, gAnioTributario);
    c.ADDProd(idContrib, prod, gAnioTributario);  // false when linked already
    if (fallo()) return rechazo(noGuardo);

    Usuario u;
    for (qint64 idUsuario : datos.usuarios) {
        const bool ya = asignado(idUsuario, idContrib);
        if (fallo()) return rechazo(noGuardo);
        if (!ya) u.ADDContrib(idUsuario, idContrib, idAdministrador > 0 ? idAdministrador : idUsuario);
    }
    if (!soloAgregarUsuarios) {
        ListUsuario todos;
        todos.Usuarios();
        for (const Usuario& otro : todos)
            if (!datos.usuarios.contains(otro.Id_Usuario) && asignado(otro.Id_Usuario, idContrib))
                u.DELContrib(otro.Id_Usuario, idContrib);
    }
    if (fallo()) return rechazo(noGuardo);

    // Success only for what the database holds now, read back as the program reads it.
    DatosContribuyente releido;
    QStringList distintos;
    if (!cargarContribuyente(idContrib, releido)) {
        distintos << QStringLiteral("el contribuyente");
    } else {
        // Compared with what was asked, not with the record: Guardar reloads it from the database.
        const QString nomCorto = c.NC_NOMCORTO.toUpper();
        const struct {
            bool igual;
            const char* campo;
        } campos[] = {
            {rutAlmacenado(releido.rut) == rut, "RUT"},
            {releido.nombre == datos.nombre.trimmed(), "nombres"},
            {releido.paterno == datos.paterno.trimmed(), "apellido paterno"},
            {releido.materno == datos.materno.trimmed(), "apellido materno"},
            {releido.nomCorto == nomCorto, "nombre corto"},
            {releido.calle == datos.calle.trimmed(), "calle"},
            {releido.numero == datos.numero.trimmed(), "número"},
            {releido.depto == datos.depto.trimmed(), "depto."},
            {releido.villa == datos.villa.trimmed(), "villa"},
            {releido.ciudad == datos.ciudad.trimmed(), "ciudad"},
            {releido.idRegion == datos.idRegion, "región"},
            {releido.idComuna == datos.idComuna, "comuna"},
            {releido.idTipo == datos.idTipo, "tipo de contribuyente"},
            {releido.regimen == datos.regimen, "régimen"},
            {releido.idActividad == datos.idActividad, "actividad económica"},
            {releido.giro == datos.giro.trimmed(), "giro"},
        };
        for (const auto& f : campos)
            if (!f.igual) distintos << QString::fromUtf8(f.campo);
        for (qint64 idUsuario : datos.usuarios)
            if (!releido.usuarios.contains(idUsuario)) distintos << QStringLiteral("usuarios asignados");
        if (!soloAgregarUsuarios)
            for (qint64 idUsuario : releido.usuarios)
                if (!datos.usuarios.contains(idUsuario)) distintos << QStringLiteral("usuarios asignados");
        distintos.removeDuplicates();
    }
    if (!distintos.isEmpty())
        return Resultado{false, idContrib,
                         QStringLiteral("El contribuyente %1 no quedó guardado como se indicó (%2).")
                             .arg(rutVisible(rut), diferencia(distintos))};
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    return Resultado{true, idContrib, aviso};
}

}  // namespace detalle

Resultado guardarContribuyente(qint64 id, const DatosContribuyente& datos, qint64 idAdministrador,
                               bool soloAgregarUsuarios, const DatosContribuyente* leido) {
    return admin::conReintentos(
        [&] { return guardarContribuyenteUnaVez(id, datos, idAdministrador, soloAgregarUsuarios, leido); });
}

// --- Issuers of certificates ---------------------------------------------------------------------------

qint64 idProductoCertificados() {
    return ListProducto().ProductoPorCodigo(kCodigoProductoCertificados, gAnioTributario);
}

bool emiteCertificados(qint64 idContrib) {
    if (idContrib < 1) return false;
    const qint64 prod = idProductoCertificados();
    if (prod < 1) return false;
    // The transfer's own query: live taxpayers linked to the product in the tax year.
    ListContribuyente emisores;
    emisores.ContribuyenteProd(prod, gAnioTributario, 1);
    return emisores.Item(QString::number(idContrib)) != nullptr;
}

QString archivoCertificados(const QString& rut) {
    QString numero = rutAlmacenado(rut);
    if (numero.isEmpty()) return QString();
    // The transfer's folder: the RUT without its dash, nine characters with zeros on the left, the
    // first eight.
    numero.remove(u'-');
    return QStringLiteral("RUTS/%1/CerA%2.mdb")
        .arg(numero.rightJustified(9, u'0').left(8))
        .arg(gAnioTributario);
}

namespace detalle {
// The state of a taxpayer's row (1 active, 0 inactive, 2 removed); -1 when there is no row.
int estadoContribuyente(qint64 idContrib) {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs =
            op.query(QStringLiteral("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {idContrib});
        return rs.eof() ? -1 : int(admin::entero(rs, QStringLiteral("NC_ESTADO")));
    });
}
}  // namespace detalle

Resultado vincularCertificados(const QString& rut, bool vincular) {
    const QString almacenado = rutAlmacenado(rut);
    if (almacenado.isEmpty()) return rechazo(kRutInvalido);
    const QString visible = rutVisible(almacenado);
    const QString noGuardo = noGuardado(QStringLiteral("el vínculo de %1 con Certificados").arg(visible));
    // The product row, the check and the link hold the write lock together: two consoles add the
    // product of the year once, and a failure anywhere leaves nothing behind.
    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };

    const qint64 idContrib = idContribuyentePorRut(almacenado);
    if (fallo()) return rechazo(noGuardo);
    // The transfer reads active issuers only: an inactive taxpayer (state 0) exists and is said to be
    // inactive; a removed one (state 2) is not found.
    const int estado = idContrib > 0 ? estadoContribuyente(idContrib) : -1;
    if (fallo()) return rechazo(noGuardo);
    if (estado < 0) return rechazo(QStringLiteral("No existe el contribuyente %1.").arg(visible));
    if (vincular && estado != 1)
        return rechazo(QStringLiteral("El contribuyente %1 está inactivo: actívelo antes de vincularlo como "
                                      "emisor de certificados del año tributario %2.")
                           .arg(visible)
                           .arg(gAnioTributario));
    qint64 prod = idProductoCertificados();
    if (fallo()) return rechazo(noGuardo);
    const bool antes = prod > 0 && emiteCertificados(idContrib);
    if (fallo()) return rechazo(noGuardo);
    const QString anio = QString::number(gAnioTributario);
    if (antes == vincular)
        return Resultado{
            true, idContrib,
            vincular ? QStringLiteral(
                           "El contribuyente %1 ya emitía certificados del año tributario %2: el traspaso "
                           "desde Certificados lee %3.")
                           .arg(visible, anio, archivoCertificados(almacenado))
                     : QStringLiteral("El contribuyente %1 no emitía certificados del año tributario %2.")
                           .arg(visible, anio)};

    QStringList hecho;
    Contribuyente c;
    if (vincular) {
        if (prod < 1) {
            Producto p;
            p.PROD_CODIGO = kCodigoProductoCertificados;
            p.PROD_DESCRIPCION = QStringLiteral("QN-Certificados");
            p.PROD_ESTADO = 1;
            p.PROD_ANIO = gAnioTributario;
            if (!p.Guardar() || fallo()) return rechazo(noGuardo);
            prod = idProductoCertificados();
            if (prod < 1 || fallo()) return rechazo(noGuardo);
            hecho << QStringLiteral(
                         "Se agregó el producto QN-Certificados (código %1) del año tributario %2.")
                         .arg(kCodigoProductoCertificados)
                         .arg(anio);
        }
        if (trasRegistro()) trasRegistro()();
        c.ADDProd(idContrib, prod, gAnioTributario);  // false when the row is there already
    } else {
        c.DELProd(idContrib, prod, gAnioTributario);
    }
    if (fallo()) return rechazo(noGuardo);

    // Success only for what the transfer will find.
    const bool ahora = emiteCertificados(idContrib);
    if (fallo()) return rechazo(noGuardo);
    if (ahora != vincular)
        return Resultado{
            false, idContrib,
            vincular ? QStringLiteral("El contribuyente %1 no quedó como emisor de certificados del año "
                                      "tributario %2.")
                           .arg(visible, anio)
                     : QStringLiteral("El contribuyente %1 sigue como emisor de certificados del año "
                                      "tributario %2.")
                           .arg(visible, anio)};
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    hecho << (vincular ? QStringLiteral(
                             "El contribuyente %1 emite certificados del año tributario %2: el traspaso "
                             "desde Certificados lee %3.")
                             .arg(visible, anio, archivoCertificados(almacenado))
                       : QStringLiteral("El contribuyente %1 ya no emite certificados del año tributario %2.")
                             .arg(visible, anio));
    return Resultado{true, idContrib, hecho.join(u'\n')};
}

bool esRegimenDelAnio(qint64 codigo) { return codigo >= 0 && codigo <= 7; }

namespace detalle {
// Each regime by the name the pages of the return give it: 1 the partial imputation of line 52, 2
// the Pro Pyme regime of line 51, 7 the art. 14 G regime of line 53 (its own box form), 3 the
// transparent regime; 4 to 6 select no regime boxes.
const char* const kNombresRegimen[] = {
    "0 - Sin régimen",
    "1 - Imputación parcial de créditos (art. 14 A)",
    "2 - Pro Pyme (art. 14 D N° 3)",
    "3 - Transparencia tributaria (art. 14 D N° 8)",
    "4 - Renta presunta (art. 14 B N° 2 y art. 34)",
    "5 - Renta efectiva sin contabilidad completa (art. 14 B N° 1)",
    "6 - Otro régimen, sin recuadros de régimen",
    "7 - Sin vínculo con propietarios afectos a IGC o IA (art. 14 G)",
};
}  // namespace detalle

QStringList nombresRegimenes() {
    QStringList out;
    for (const char* n : kNombresRegimen) out << QString::fromUtf8(n);
    return out;
}

QString nombreRegimen(qint64 codigo) {
    return esRegimenDelAnio(codigo) ? QString::fromUtf8(kNombresRegimen[codigo]) : QString();
}

QStringList listaTipos() {
    const int fallasAntes = admin::fallas();
    ListTipoContrib tipos;
    tipos.TiposContrib(gAnioTributario);
    if (admin::fallas() != fallasAntes) return {};  // said once
    // By id, the number --tipo takes.
    QMap<qint64, QString> porId;
    for (const TipoContribuyente& t : tipos) porId.insert(t.ID_TIPOCONTRIB, t.TC_DESCRIPCION.trimmed());
    QStringList out;
    for (auto it = porId.cbegin(); it != porId.cend(); ++it)
        out << QString::number(it.key()) + u'|' + campoLista(it.value());
    return out;
}

// --- Legal representative ------------------------------------------------------------------------------

namespace detalle {

// The representative's RUT as the filing checks it: a valid RUT of a person or an entity that may
// represent a company (below 50.000.000, and not in the 47 millions). "" with *error otherwise.
QString rutRepresentante(const QString& rut, QString* error) {
    const QString almacenado = rutAlmacenado(rut);
    if (almacenado.isEmpty()) {
        *error = kRutInvalido;
        return QString();
    }
    const qint64 numero = almacenado.left(almacenado.indexOf(u'-')).toLongLong();
    if (numero < 1 || numero >= 50000000 || (numero >= 47000000 && numero <= 47999999)) {
        *error = QStringLiteral(
            "El RUT del representante legal debe ser menor que 50.000.000 o estar entre 48.000.000 y "
            "49.999.999.");
        return QString();
    }
    return almacenado;
}

QString textoRepresentante(const DatosRepresentante& d) {
    return rutVisible(rutAlmacenado(d.rut)) + u' ' + nombreCompleto(d.nombre, d.paterno, d.materno);
}

// The live taxpayer of a RUT for a representative's save; 0 with *error when there is none.
qint64 contribuyenteDelRepresentante(const QString& rutContribuyente, QString* error) {
    const QString almacenado = rutAlmacenado(rutContribuyente);
    if (almacenado.isEmpty()) {
        *error = kRutInvalido;
        return 0;
    }
    const qint64 id = idContribuyentePorRut(almacenado);
    if (id < 1) *error = QStringLiteral("No existe el contribuyente %1.").arg(rutVisible(almacenado));
    return id;
}

// Removes the representatives of the taxpayer: each link (and the representative once no taxpayer
// keeps it) and the taxpayer's active link, but the record salvoIdRep. Without salvoIdRep (a removal)
// also the REPRESENTANTE constants left pointing anywhere, which the program would still read. False
// when a statement failed (said).
bool quitarRepresentantes(qint64 idContrib, std::optional<qint64> salvoIdRep = std::nullopt) {
    ListRep_Legal vinculados;
    vinculados.Rep_LegalesContrib(idContrib);
    for (const Rep_Legal& r : vinculados)
        if (!salvoIdRep || r.ID_REP != *salvoIdRep)
            if (!Rep_Legal().Eliminar(r.ID_REP, idContrib)) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_REP_CONTRIB_LEGAL WHERE ID_CONTRIB = ?"), {idContrib});
        if (!salvoIdRep)
            op.execute(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                      "CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                       {idContrib});
        return true;
    });
}

// The taxpayer's record of a representative's RUT that can stay its own: linked to it and to no other
// taxpayer. The active link (ADM_REP_CONTRIB_LEGAL, which the identification page reads) is keyed by
// the representative's id, so a record can be the active representative of one taxpayer only: a
// person who represents two companies has a record for each. 0 when there is none.
qint64 registroPropio(qint64 idContrib, const QString& rut) {
    ListRep_Legal vinculados;
    vinculados.Rep_LegalesContrib(idContrib);
    for (const Rep_Legal& r : vinculados) {
        if (r.REP_RUT.trimmed().toUpper() != rut) continue;
        const qint64 otros = admin::enOperacion([&](admin::Operacion& op) -> qint64 {
            auto rs =
                op.query(QStringLiteral("SELECT COUNT(*) AS N FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND "
                                        "ID_CONTRIB <> ?"),
                         {r.ID_REP, idContrib});
            return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("N"));
        });
        if (otros == 0) return r.ID_REP;
    }
    return 0;
}

// Makes the record the taxpayer's one active link of the tax year; a row left with that id for another
// taxpayer (an id used again) goes. False when a statement failed (said).
bool vincularActivo(qint64 idRep, qint64 idContrib) {
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_REP_CONTRIB_LEGAL WHERE ID_CONTRIB = ? OR ID_REP = ?"),
                   {idContrib, idRep});
        op.execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) "
                                  "VALUES (?, ?, 1, ?)"),
                   {idRep, idContrib, gAnioTributario});
        return true;
    });
}

// The representative as the identification page reads it: the REPRESENTANTE constant of this
// program's product set, and the active link. 0 when the page shows none.
qint64 representanteDeLaPagina(qint64 idContrib) {
    ListConstante_CP constantes;
    constantes.Constantes_Contrib_Prod(idContrib, idProducto());
    const Constante_CP* k = constantes.Item(QStringLiteral("REPRESENTANTE"));
    if (!k || k->ComoTipo().toLongLong() < 1) return 0;
    Rep_Legal r;
    r.Rep_LegalContribActivo(idContrib);
    return r.ID_REP;
}

}  // namespace detalle

bool cargarRepresentante(qint64 idContrib, DatosRepresentante& datos) {
    if (idContrib < 1) return false;
    // As the program's header reads it: the active link of the representatives' own table first,
    // else the REPRESENTANTE constant of this program's product.
    Rep_Legal r;
    r.Rep_LegalContribActivo(idContrib);
    if (r.ID_REP == 0) {
        ListConstante_CP constantes;
        constantes.Constantes_Contrib_Prod(idContrib, idProducto());
        const Constante_CP* k = constantes.Item(QStringLiteral("REPRESENTANTE"));
        const qint64 id = k ? k->ComoTipo().toLongLong() : 0;
        if (id < 1) return false;
        r.ID_REP = id;
        if (!r.Traer()) return false;
    }
    datos.rut = rutVisible(r.REP_RUT.trimmed());
    datos.nombre = r.REP_Nombre;
    datos.paterno = r.REP_Paterno;
    datos.materno = r.REP_Materno;
    return true;
}

namespace detalle {

// A representative's fields the console edits, by the words the user knows them by.
QList<admin::Campo> camposRepresentante(const DatosRepresentante& leido, const DatosRepresentante& datos) {
    auto rut = [](const QVariant& v) { return rutVisible(v.toString()); };
    return {
        {QStringLiteral("el RUT del representante legal"), rutAlmacenado(leido.rut), rutAlmacenado(datos.rut),
         rut},
        {QStringLiteral("los nombres del representante legal"), leido.nombre.trimmed(), datos.nombre.trimmed()},
        {QStringLiteral("el apellido paterno del representante legal"), leido.paterno.trimmed(),
         datos.paterno.trimmed()},
        {QStringLiteral("el apellido materno del representante legal"), leido.materno.trimmed(),
         datos.materno.trimmed()},
    };
}

// The representative as this save leaves it: what the desk changed since it read it (leido), the rest
// as the store holds it now, read under the taxpayer's lock (which every save of its representative
// takes). Empty with the refusal in *rechazo when another desk changed a field this save changes too,
// or with nothing in it when the store could not be read (said).
std::optional<DatosRepresentante> fusionarRepresentante(qint64 idContrib, const DatosRepresentante& leido,
                                                        const DatosRepresentante& datos, QString* rechazo) {
    const int fallasAntes = admin::fallas();
    const bool hay = admin::enOperacion([&](admin::Operacion& op) {
        return admin::bloquearFila(op, QStringLiteral("ADM_NCONTRIB"), QStringLiteral("ID_CONTRIB"),
                                   idContrib);
    });
    if (admin::fallas() != fallasAntes) return std::nullopt;
    if (!hay) {
        *rechazo = QStringLiteral(
            "No se guardó nada: otro puesto eliminó el contribuyente mientras usted lo editaba.");
        return std::nullopt;
    }
    DatosRepresentante actual;
    cargarRepresentante(idContrib, actual);
    if (admin::fallas() != fallasAntes) return std::nullopt;
    const QList<admin::Campo> campos = camposRepresentante(leido, datos);
    const QVariantList actuales = {rutAlmacenado(actual.rut), actual.nombre.trimmed(),
                                   actual.paterno.trimmed(), actual.materno.trimmed()};
    *rechazo = admin::verificarCampos(campos, actuales);
    if (!rechazo->isEmpty()) return std::nullopt;
    const QVariantList f = admin::valoresFinales(campos, actuales);
    DatosRepresentante d;
    d.rut = f[0].toString();
    d.nombre = f[1].toString();
    d.paterno = f[2].toString();
    d.materno = f[3].toString();
    return d;
}

Resultado guardarRepresentanteUnaVez(const QString& rutContribuyente, const DatosRepresentante& pedido,
                                     const DatosRepresentante* leidoAntes) {
    DatosRepresentante datos = pedido;
    QString error;
    QString rut = rutRepresentante(datos.rut, &error);
    if (rut.isEmpty()) return rechazo(error);
    for (const QString& n : {datos.nombre, datos.paterno, datos.materno})
        if (!textoAceptable(n))
            return rechazo(caracteresNoValidos(QStringLiteral("El nombre del representante legal")));
    // A name of blanks or invisible marks alone (a zero-width space, a byte-order mark) is empty: it
    // would pass for a name on the return while showing none.
    if (!tieneLetraODigito(datos.nombre))
        return rechazo(QStringLiteral("Ingrese el nombre del representante legal."));
    if (!tieneLetraODigito(datos.paterno))
        return rechazo(QStringLiteral("Ingrese el apellido paterno del representante legal."));

    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    // The active links' table comes with the program's start-up; the console may run before it.
    CreaTablaRepContribLegal();
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const QString visible = rutVisible(rutAlmacenado(rutContribuyente));
    const QString noGuardo = noGuardado(QStringLiteral("el representante legal de %1").arg(visible));

    const qint64 idContrib = contribuyenteDelRepresentante(rutContribuyente, &error);
    if (fallo()) return rechazo(noGuardo);
    if (idContrib < 1) return rechazo(error);
    if (leidoAntes) {
        // Only what the desk changed since it read the representative is written; a field another desk
        // changed meanwhile refuses the save.
        QString conflicto;
        const auto fusion = fusionarRepresentante(idContrib, *leidoAntes, datos, &conflicto);
        if (fallo()) return rechazo(noGuardo);
        if (!fusion) return rechazo(conflicto);
        // What another desk left is stored, so its RUT passes the rules; the names keep being needed.
        datos = *fusion;
        if (!rutAlmacenado(datos.rut).isEmpty()) rut = rutAlmacenado(datos.rut);
        if (!tieneLetraODigito(datos.nombre))
            return rechazo(QStringLiteral("Ingrese el nombre del representante legal."));
        if (!tieneLetraODigito(datos.paterno))
            return rechazo(QStringLiteral("Ingrese el apellido paterno del representante legal."));
    }
    const qint64 propio = registroPropio(idContrib, rut);
    if (fallo()) return rechazo(noGuardo);
    // Another representative goes first, so that this one is the taxpayer's only one and its
    // REPRESENTANTE constants are written.
    if (!quitarRepresentantes(idContrib, propio) || fallo()) return rechazo(noGuardo);
    Rep_Legal r;
    r.ID_REP = propio;
    r.REP_RUT = rut;
    r.REP_Nombre = datos.nombre.trimmed();
    r.REP_Paterno = datos.paterno.trimmed();
    r.REP_Materno = tieneLetraODigito(datos.materno) ? datos.materno.trimmed() : QString();
    r.REP_ESTADO = 1;
    r.ID_CONTRIB = idContrib;
    if (trasRegistro()) trasRegistro()();
    if (!r.Guardar() || r.ID_REP < 1 || fallo()) return rechazo(noGuardo);
    if (!vincularActivo(r.ID_REP, idContrib) || fallo()) return rechazo(noGuardo);

    // Success only for what the program reads when it opens the taxpayer.
    DatosRepresentante leido;
    const bool hay = cargarRepresentante(idContrib, leido);
    if (fallo()) return rechazo(noGuardo);
    QStringList distintos;
    if (!hay) {
        distintos << QStringLiteral("el representante");
    } else {
        if (rutAlmacenado(leido.rut) != rut) distintos << QStringLiteral("RUT");
        if (leido.nombre != r.REP_Nombre) distintos << QStringLiteral("nombres");
        if (leido.paterno != r.REP_Paterno) distintos << QStringLiteral("apellido paterno");
        if (leido.materno != r.REP_Materno) distintos << QStringLiteral("apellido materno");
    }
    if (representanteDeLaPagina(idContrib) != r.ID_REP) distintos << QStringLiteral("vínculo activo");
    if (fallo()) return rechazo(noGuardo);
    if (!distintos.isEmpty())
        return Resultado{false, idContrib,
                         QStringLiteral("El representante legal de %1 no quedó guardado como se indicó (%2).")
                             .arg(visible, diferencia(distintos))};
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    return Resultado{
        true, idContrib,
        QStringLiteral("Representante legal de %1: %2.").arg(visible, textoRepresentante(datos))};
}

Resultado quitarRepresentanteUnaVez(const QString& rutContribuyente, const DatosRepresentante* leidoAntes) {
    admin::Transaccion t;
    if (!t.ok()) return rechazo(t.error());
    // The active links' table comes with the program's start-up; the console may run before it.
    CreaTablaRepContribLegal();
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const QString visible = rutVisible(rutAlmacenado(rutContribuyente));
    const QString noGuardo = noGuardado(QStringLiteral("el representante legal de %1").arg(visible));
    QString error;
    const qint64 idContrib = contribuyenteDelRepresentante(rutContribuyente, &error);
    if (fallo()) return rechazo(noGuardo);
    if (idContrib < 1) return rechazo(error);
    if (leidoAntes) {
        // A representative another desk changed meanwhile is not removed unseen.
        QString conflicto;
        const auto fusion = fusionarRepresentante(idContrib, *leidoAntes, DatosRepresentante(), &conflicto);
        if (fallo()) return rechazo(noGuardo);
        if (!fusion) return rechazo(conflicto);
    }
    DatosRepresentante antes;
    const bool habia = cargarRepresentante(idContrib, antes);
    if (fallo()) return rechazo(noGuardo);
    if (!habia)
        return Resultado{true, idContrib,
                         QStringLiteral("El contribuyente %1 no tenía representante legal.").arg(visible)};
    if (trasRegistro()) trasRegistro()();
    if (!quitarRepresentantes(idContrib) || fallo()) return rechazo(noGuardo);
    DatosRepresentante leido;
    const bool queda = cargarRepresentante(idContrib, leido);
    if (fallo()) return rechazo(noGuardo);
    if (queda)
        return Resultado{false, idContrib,
                         QStringLiteral("El contribuyente %1 sigue con el representante legal %2.")
                             .arg(visible, textoRepresentante(leido))};
    if (!t.confirmar()) return rechazo(t.error() + QStringLiteral("\n") + noGuardo);
    return Resultado{true, idContrib,
                     QStringLiteral("El contribuyente %1 ya no tiene representante legal.").arg(visible)};
}

}  // namespace detalle

Resultado guardarRepresentante(const QString& rutContribuyente, const DatosRepresentante& datos,
                               const DatosRepresentante* leido) {
    return admin::conReintentos([&] { return guardarRepresentanteUnaVez(rutContribuyente, datos, leido); });
}

Resultado quitarRepresentante(const QString& rutContribuyente, const DatosRepresentante* leido) {
    return admin::conReintentos([&] { return quitarRepresentanteUnaVez(rutContribuyente, leido); });
}

void alGuardarRegistro(std::function<void()> accion) { trasRegistro() = std::move(accion); }

// --- Lists -------------------------------------------------------------------------------------------

QString campoLista(const QString& campo) {
    QString out;
    out.reserve(campo.size());
    for (QChar c : campo) {
        if (c == u'\\' || c == u'|') {
            out += u'\\';
            out += c;
        } else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QStringList listaUsuarios() {
    const int fallasAntes = admin::fallas();
    ListUsuario lista;
    lista.Usuarios();
    if (admin::fallas() != fallasAntes) return {};  // said once
    ListUsuario conDerecho;
    conDerecho.UsuarioProd(idProducto());
    // On a server, each user's own role there (empty for a user who has none yet).
    bool servidor = false;
    const QHash<qint64, QString> roles = admin::roles::rolesUsuarios(&servidor);
    QStringList out;
    for (const Usuario& u : lista) {
        // Joined, not formatted: a stored "%1" stays text.
        QStringList campos{QString::number(u.Id_Usuario), campoLista(u.USR_LOGIN),
                           u.USR_ESTADO == 1 ? QStringLiteral("activo") : QStringLiteral("inactivo"),
                           conDerecho.Item(QString::number(u.Id_Usuario)) ? QStringLiteral("producto")
                                                                          : QStringLiteral("sin producto"),
                           campoLista(nombreCompleto(u.USR_NOMBRE, u.USR_PATERNO, u.USR_MATERNO))};
        if (servidor) campos << QStringLiteral("rol ") + campoLista(roles.value(u.Id_Usuario));
        out << campos.join(u'|');
    }
    return out;
}

namespace detalle {

// The taxpayers the window lists (live, not the reserved one), in its order.
const QString kListados = QStringLiteral("NC_ESTADO < 2 AND ID_CONTRIB <> 2589");

FilaLista filaLeida(const platform::db::Recordset& rs) {
    QString r = admin::texto(rs, QStringLiteral("NC_RUT"));
    r.remove(u'-');
    return FilaLista{admin::entero(rs, QStringLiteral("ID_CONTRIB")),
                     QStringLiteral("%1 %2").arg(AlternarFormatoRut(r.trimmed()),
                                                 admin::texto(rs, QStringLiteral("NC_NOMCORTO")))};
}

}  // namespace detalle

QList<FilaLista> filasContribuyentes() {
    return admin::enOperacion([](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT ID_CONTRIB, NC_RUT, NC_NOMCORTO FROM ADM_NCONTRIB WHERE ") +
                           kListados + QStringLiteral(" ORDER BY NC_RUT, ID_CONTRIB"));
        QList<FilaLista> filas;
        for (; !rs.eof(); rs.moveNext()) filas << filaLeida(rs);
        return filas;
    });
}

bool filaContribuyente(qint64 id, FilaLista& fila, int& posicion) {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT ID_CONTRIB, NC_RUT, NC_NOMCORTO FROM ADM_NCONTRIB "
                                          "WHERE ID_CONTRIB = ? AND ") +
                               kListados,
                           {id});
        if (rs.eof()) return false;
        const FilaLista leida = filaLeida(rs);
        // Its place is the count of the rows before it in the list's order (a Null RUT comes first).
        const QVariant rut = rs.field(QStringLiteral("NC_RUT"));
        auto antes = rut.isNull()
                         ? op.query(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ") + kListados +
                                        QStringLiteral(" AND NC_RUT IS NULL AND ID_CONTRIB < ?"),
                                    {id})
                         : op.query(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ") + kListados +
                                        QStringLiteral(" AND (NC_RUT IS NULL OR NC_RUT < ? OR "
                                                       "(NC_RUT = ? AND ID_CONTRIB < ?))"),
                                    {rut, rut, id});
        if (antes.eof()) return false;
        posicion = int(antes.field(0).toLongLong());
        fila = leida;
        return true;
    });
}

QStringList listaContribuyentes() {
    const int fallasAntes = admin::fallas();
    ListContribuyente lista;
    lista.Contribuyentes(QStringLiteral("*"), QString(), QString(), QStringLiteral("NC_RUT"));
    if (admin::fallas() != fallasAntes) return {};  // said once
    ListUsuario usuarios;
    usuarios.Usuarios();
    QStringList out;
    for (const Contribuyente& item : lista) {
        DatosContribuyente d;
        const bool cargado = cargarContribuyente(item.ID_CONTRIB, d);
        if (admin::fallas() != fallasAntes) return {};
        if (!cargado) continue;
        Comuna comuna;
        comuna.ID_COMUNA = d.idComuna;
        const QString nombreComuna = comuna.Traer() ? comuna.COM_NOMBRE : QString();
        QStringList logins;
        for (qint64 idUsuario : d.usuarios)
            if (const Usuario* u = usuarios.Item(QString::number(idUsuario)))
                logins << campoLista(u->USR_LOGIN).replace(u',', QStringLiteral("\\,"));
        out << QStringList{QString::number(item.ID_CONTRIB),
                           campoLista(d.rut),
                           campoLista(item.NC_NOMCORTO),
                           campoLista(nombreComuna),
                           QStringLiteral("tipo %1").arg(d.idTipo),
                           QStringLiteral("régimen %1").arg(d.regimen),
                           logins.join(u',')}
                   .join(u'|');
    }
    return out;
}

// --- Argument line and command line ------------------------------------------------------------------

bool leerLineaArgumentos(const QString& linea, qint64& idUsuario, qint64& idContribuyente) {
    const QStringList partes = linea.trimmed().split(u'|');
    if (partes.size() < 2) return false;
    bool ok1 = false, ok2 = false;
    const qint64 u = partes[0].trimmed().toLongLong(&ok1);
    const qint64 c = partes[1].trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) return false;
    idUsuario = u;
    idContribuyente = c;
    return true;
}

bool leerArgumentos(int argc, char** argv, QStringList& args, QString& error) {
    args.clear();
    for (int i = 1; i < argc; ++i) {
        // Strict: a byte that is not UTF-8 would otherwise become a replacement character and be
        // stored altered.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(QByteArrayView(argv[i]));
        if (utf8.hasError()) {
            error = QStringLiteral("El argumento %1 no es texto UTF-8 válido; no se usó.").arg(i);
            return false;
        }
        args << texto;
    }
    return true;
}

bool esLineaDeComandos(const QStringList& args) {
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-h")) return true;
    return false;
}

QString uso() {
    return QStringLiteral(
               "uso: QNAdmCtr22EXT [<usuario>|<contribuyente>|1]     abre la ventana de la consola\n"
               "     QNAdmCtr22EXT --list-users\n"
               "     QNAdmCtr22EXT --list-taxpayers\n"
               "     QNAdmCtr22EXT --add-user LOGIN CLAVE [--inactive] [--no-product]\n"
               "                   [--nombre N] [--paterno P] [--materno M]\n"
               "     QNAdmCtr22EXT --edit-user LOGIN [--password CLAVE] [--active | --inactive]\n"
               "                   [--product | --no-product] [--nombre N] [--paterno P] [--materno M]\n"
               "     QNAdmCtr22EXT --list-types\n"
               "     QNAdmCtr22EXT --add-taxpayer --rut RUT [--nombre N] --paterno P [--materno M]\n"
               "                   [--nomcorto NOMBRE_CORTO] --direccion CALLE [--numero N] [--depto D]\n"
               "                   [--villa V] [--ciudad C] [--region NUMERO] --comuna NOMBRE --tipo N\n"
               "                   [--regimen N] [--actividad CODIGO [--glosa TEXTO]] [--giro TEXTO]\n"
               "                   [--user LOGIN]...\n"
               "     QNAdmCtr22EXT --edit-taxpayer --rut RUT [los mismos datos; --user agrega usuarios]\n"
               "     QNAdmCtr22EXT --delete-taxpayer --rut RUT\n"
               "     QNAdmCtr22EXT --actividad CODIGO --glosa TEXTO\n"
               "     QNAdmCtr22EXT --link-certificates --rut RUT\n"
               "     QNAdmCtr22EXT --unlink-certificates --rut RUT\n"
               "     QNAdmCtr22EXT --set-representative --rut RUT --rut-representante RUT --nombre N\n"
               "                   --paterno P [--materno M]\n"
               "     QNAdmCtr22EXT --remove-representative --rut RUT\n"
               "     QNAdmCtr22EXT --prepare-year\n"
               "     QNAdmCtr22EXT --list-holds\n"
               "     QNAdmCtr22EXT --free-hold RUT\n"
               "La región es su número (13 la Metropolitana); la comuna, su nombre en el año tributario; el tipo,\n"
               "el id del tipo de contribuyente en el catálogo del año (--list-types los muestra: 7 Persona\n"
               "Natural; 1 a 6 y 8 a 10 empresas y entidades); el régimen, el código del año (0 ninguno);\n"
               "la actividad, su código en el catálogo del año (\"\" ninguna); con --glosa, un código de seis\n"
               "dígitos que el catálogo no tiene se agrega con esa glosa. El giro es el del negocio, que la\n"
               "declaración lleva. Una empresa se agrega con su razón social en --paterno, sin --nombre ni\n"
               "--materno, y declara con su representante legal (--set-representative). --prepare-year marca el\n"
               "año tributario como preparado, lo que el programa exige para iniciar.\n"
               "--link-certificates vincula al contribuyente (ya agregado) como emisor de certificados del año\n"
               "tributario (producto QN-Certificados, código 4, que se agrega si falta): el traspaso desde\n"
               "Certificados lee su archivo RUTS/<ocho dígitos del RUT>/CerA2022.mdb. --unlink-certificates\n"
               "quita el vínculo.\n"
               "--set-representative deja al representante legal indicado como el único del contribuyente (su RUT,\n"
               "menor que 50.000.000 o entre 48.000.000 y 49.999.999); --remove-representative lo quita.\n"
               "--list-holds lista los contribuyentes abiertos, uno por línea: RUT|nombre corto|usuario|puesto|desde|\n"
               "proceso. --free-hold libera el de un puesto que ya no está (en un servidor termina su sesión).\n"
               "Regímenes (--regimen):\n"
               "%1"
               "La raíz de la instalación es $QNF22_ROOT o la que indica Kestrim.ini, como en el programa.\n")
        .arg(QStringLiteral("  ") + nombresRegimenes().join(QStringLiteral("\n  ")) + u'\n');
}

namespace detalle {

// The options of one command: values by name (repeatable ones keep every value) and flags.
struct Opciones {
    QMultiMap<QString, QString> valores;
    QStringList banderas;
    QStringList posicionales;
    QString error;

    bool tiene(const QString& nombre) const { return valores.contains(nombre); }
    QString valor(const QString& nombre) const { return valores.value(nombre); }
    QStringList todos(const QString& nombre) const {
        QStringList v = valores.values(nombre);
        std::reverse(v.begin(), v.end());  // QMultiMap gives the last inserted first
        return v;
    }
    bool bandera(const QString& nombre) const { return banderas.contains(nombre); }
};

const QStringList kConValor = {QStringLiteral("--rut"),       QStringLiteral("--nombre"),
                               QStringLiteral("--paterno"),   QStringLiteral("--materno"),
                               QStringLiteral("--nomcorto"),  QStringLiteral("--direccion"),
                               QStringLiteral("--numero"),    QStringLiteral("--depto"),
                               QStringLiteral("--villa"),     QStringLiteral("--ciudad"),
                               QStringLiteral("--region"),    QStringLiteral("--comuna"),
                               QStringLiteral("--tipo"),      QStringLiteral("--regimen"),
                               QStringLiteral("--user"),      QStringLiteral("--password"),
                               QStringLiteral("--actividad"), QStringLiteral("--glosa"),
                               QStringLiteral("--giro"),      QStringLiteral("--rut-representante")};
const QStringList kBanderas = {QStringLiteral("--inactive"), QStringLiteral("--active"),
                               QStringLiteral("--product"), QStringLiteral("--no-product")};

Opciones leerOpciones(const QStringList& args) {
    Opciones o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (kConValor.contains(a)) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("Falta el valor de %1.").arg(a);
                return o;
            }
            o.valores.insert(a, args[++i]);
        } else if (kBanderas.contains(a)) {
            o.banderas << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("Opción desconocida: %1.").arg(a);
            return o;
        } else {
            o.posicionales << a;
        }
    }
    return o;
}

bool leerEntero(const QString& texto, qint64& valor) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (ok) valor = v;
    return ok;
}

// Applies the user options to the data.
void aplicarUsuario(const Opciones& o, DatosUsuario& d) {
    if (o.tiene(QStringLiteral("--password"))) d.clave = o.valor(QStringLiteral("--password"));
    if (o.tiene(QStringLiteral("--nombre"))) d.nombre = o.valor(QStringLiteral("--nombre"));
    if (o.tiene(QStringLiteral("--paterno"))) d.paterno = o.valor(QStringLiteral("--paterno"));
    if (o.tiene(QStringLiteral("--materno"))) d.materno = o.valor(QStringLiteral("--materno"));
    if (o.bandera(QStringLiteral("--inactive"))) d.activo = false;
    if (o.bandera(QStringLiteral("--active"))) d.activo = true;
    if (o.bandera(QStringLiteral("--no-product"))) d.derechoProducto = false;
    if (o.bandera(QStringLiteral("--product"))) d.derechoProducto = true;
}

bool aplicarContribuyente(const Opciones& o, DatosContribuyente& d, QString& error) {
    auto texto = [&](const char* opcion, QString& campo) {
        const QString n = QString::fromLatin1(opcion);
        if (o.tiene(n)) campo = o.valor(n);
    };
    texto("--rut", d.rut);
    texto("--nombre", d.nombre);
    texto("--paterno", d.paterno);
    texto("--materno", d.materno);
    texto("--nomcorto", d.nomCorto);
    texto("--direccion", d.calle);
    texto("--numero", d.numero);
    texto("--depto", d.depto);
    texto("--villa", d.villa);
    texto("--ciudad", d.ciudad);
    texto("--giro", d.giro);
    qint64 idRegion = 0;
    if (o.tiene(QStringLiteral("--region"))) {
        qint64 numero = 0;
        // The number is checked whole: 4294967309 is no region, not region 13 cut to an int.
        if (!leerEntero(o.valor(QStringLiteral("--region")), numero) || numero < 1 ||
            numero > std::numeric_limits<int>::max() || (idRegion = idRegionPorNumero(int(numero))) < 1) {
            error = QStringLiteral("No existe la región %1.").arg(o.valor(QStringLiteral("--region")));
            return false;
        }
        d.idRegion = idRegion;
    }
    if (o.tiene(QStringLiteral("--comuna"))) {
        qint64 regionDeComuna = 0;
        d.idComuna = idComunaPorNombre(o.valor(QStringLiteral("--comuna")), &regionDeComuna);
        if (d.idComuna < 1) {
            error = QStringLiteral("No existe la comuna %1 en el año tributario %2.")
                        .arg(o.valor(QStringLiteral("--comuna")))
                        .arg(gAnioTributario);
            return false;
        }
        // Without a region, the commune's own.
        if (idRegion < 1) d.idRegion = regionDeComuna;
    }
    if (o.tiene(QStringLiteral("--tipo"))) {
        qint64 tipo = 0;
        bool existe = false;
        if (leerEntero(o.valor(QStringLiteral("--tipo")), tipo)) {
            ListTipoContrib tipos;
            tipos.TiposContrib(gAnioTributario);
            for (const TipoContribuyente& t : tipos)
                if (t.ID_TIPOCONTRIB == tipo) existe = true;
        }
        if (!existe) {
            error = QStringLiteral("No existe el tipo de contribuyente %1.")
                        .arg(o.valor(QStringLiteral("--tipo")));
            return false;
        }
        d.idTipo = tipo;
    }
    qint64 regimen = 0;
    if (o.tiene(QStringLiteral("--regimen")) &&
        (!leerEntero(o.valor(QStringLiteral("--regimen")), regimen) || !esRegimenDelAnio(regimen))) {
        error = QStringLiteral("El régimen tributario no es válido.");
        return false;
    }
    if (o.tiene(QStringLiteral("--regimen"))) d.regimen = regimen;
    if (o.tiene(QStringLiteral("--glosa")) && !o.tiene(QStringLiteral("--actividad"))) {
        error = QStringLiteral("--glosa acompaña a --actividad.");
        return false;
    }
    if (o.tiene(QStringLiteral("--actividad"))) {
        const QString codigo = o.valor(QStringLiteral("--actividad")).trimmed();
        if (o.tiene(QStringLiteral("--glosa"))) {
            // A code the catalogue lacks is added first, with its description.
            const Resultado r = agregarActividad(codigo, o.valor(QStringLiteral("--glosa")));
            if (!r.ok) {
                error = r.mensaje;
                return false;
            }
        }
        d.idActividad = codigo.isEmpty() ? 0 : idActividadPorCodigo(codigo);
        if (!codigo.isEmpty() && d.idActividad < 1) {
            error = QStringLiteral("No existe la actividad económica %1 en el año tributario %2.")
                        .arg(codigo)
                        .arg(gAnioTributario);
            return false;
        }
    }
    for (const QString& login : o.todos(QStringLiteral("--user"))) {
        const qint64 id = idUsuarioPorLogin(login);
        if (id < 1) {
            error = QStringLiteral("No existe el usuario %1.").arg(login);
            return false;
        }
        if (!d.usuarios.contains(id)) d.usuarios << id;
    }
    return true;
}

}  // namespace detalle
using namespace detalle;

// The holds: who has which taxpayer open (--list-holds), and freeing the hold of a desk that is gone
// (--free-hold RUT).
int ejecutarTenencias(const QString& comando, const QStringList& posicionales, bool otras, QTextStream& out,
                      QTextStream& err) {
    const bool lista = comando == QLatin1String("--list-holds");
    if (otras || posicionales.size() != (lista ? 0 : 1)) {
        err << uso() << Qt::endl;
        return 2;
    }
    if (!lista) {
        const Liberacion l = liberarTenencia(posicionales.first());
        (l.ok ? out : err) << l.mensaje << Qt::endl;
        return l.ok ? 0 : 1;
    }
    QList<Tenencia> tenidas;
    QString error;
    if (!tenencias(&tenidas, &error)) {
        err << QStringLiteral("No se pudo saber qué contribuyentes están abiertos: %1").arg(error) << Qt::endl;
        return 1;
    }
    for (const QString& l : lineasTenencias(tenidas)) out << l << Qt::endl;
    return 0;
}

int ejecutar(const QStringList& args, QTextStream& out, QTextStream& err) {
    auto falla = [&](const QString& mensaje, int codigo) {
        err << mensaje << Qt::endl;
        return codigo;
    };
    if (args.isEmpty()) return falla(uso(), 2);
    const QString comando = args.first();
    if (comando == QLatin1String("--help") || comando == QLatin1String("-h")) {
        out << uso();
        out.flush();
        return 0;
    }
    const Opciones o = leerOpciones(args.mid(1));
    if (!o.error.isEmpty()) return falla(o.error + QStringLiteral("\n") + uso(), 2);

    // A read that fails shows the database's message and answers as "not found"; the count of
    // failures tells the two apart, and nothing is written after a failed read.
    const int fallasAntes = admin::fallas();
    auto fallo = [&] { return admin::fallas() != fallasAntes; };
    const QString sinLectura =
        QStringLiteral("No se pudo leer la base de datos de administración: nada fue modificado.");

    if (comando == QLatin1String("--list-users") || comando == QLatin1String("--list-taxpayers") ||
        comando == QLatin1String("--list-types")) {
        if (!o.posicionales.isEmpty() || !o.valores.isEmpty() || !o.banderas.isEmpty())
            return falla(uso(), 2);
        const QStringList lineas = comando == QLatin1String("--list-users")       ? listaUsuarios()
                                   : comando == QLatin1String("--list-taxpayers") ? listaContribuyentes()
                                                                                  : listaTipos();
        if (fallo()) return falla(QStringLiteral("No se pudo leer la base de datos de administración."), 1);
        for (const QString& linea : lineas) out << linea << Qt::endl;
        return 0;
    }
    if (comando == QLatin1String("--list-holds") || comando == QLatin1String("--free-hold"))
        return ejecutarTenencias(comando, o.posicionales, !o.valores.isEmpty() || !o.banderas.isEmpty(), out, err);
    const bool escribe =
        comando == QLatin1String("--add-user") || comando == QLatin1String("--edit-user") ||
        comando == QLatin1String("--add-taxpayer") || comando == QLatin1String("--edit-taxpayer") ||
        comando == QLatin1String("--delete-taxpayer") || comando == QLatin1String("--link-certificates") ||
        comando == QLatin1String("--unlink-certificates") ||
        comando == QLatin1String("--set-representative") ||
        comando == QLatin1String("--remove-representative");
    if (escribe) {
        // Logins and RUTs are unique before anything is added; repetitions made before are said
        // once and kept.
        const QString repetidos = admin::asegurarClavesUnicas();
        if (!repetidos.isEmpty()) err << repetidos << Qt::endl;
        admin::asegurarIndices();
        // An installation an earlier build made keeps the passwords in clear: they become hashes before
        // anything is written (the database's own error said when it cannot be read).
        if (QString causa; !admin::cifrarClavesGuardadas(&causa)) {
            admin::mostrarError(causa);
            return falla(QStringLiteral("No se pudieron cifrar las claves de los usuarios: nada fue modificado."), 1);
        }
    }
    if (comando == QLatin1String("--add-user") || comando == QLatin1String("--edit-user")) {
        const bool nuevo = comando == QLatin1String("--add-user");
        if (o.posicionales.size() != (nuevo ? 2 : 1)) return falla(uso(), 2);
        DatosUsuario d;
        qint64 id = 0;
        if (nuevo) {
            d.login = o.posicionales[0];
            d.clave = o.posicionales[1];
        } else {
            id = idUsuarioPorLogin(o.posicionales[0]);
            const bool cargado = id > 0 && cargarUsuario(id, d);
            if (fallo()) return falla(sinLectura, 1);
            if (!cargado) return falla(QStringLiteral("No existe el usuario %1.").arg(o.posicionales[0]), 1);
        }
        const DatosUsuario leido = d;
        aplicarUsuario(o, d);
        const qint64 administrador = idAdministrador();
        if (fallo()) return falla(sinLectura, 1);
        const Resultado r = guardarUsuario(id, d, administrador, nuevo ? nullptr : &leido);
        if (!r.ok) return falla(r.mensaje, 1);
        out << textoUsuarioGuardado(d.login, r.id) << Qt::endl;
        // On a server the user's own role follows the account (its name, state, password and rights).
        if (QString causa; !admin::roles::asegurarRolUsuario(r.id, d.clave, &causa))
            return falla(QStringLiteral("No se pudo poner al día el rol del servidor del usuario %1: %2")
                             .arg(d.login, causa),
                         1);
        return 0;
    }
    if (comando == QLatin1String("--add-taxpayer") || comando == QLatin1String("--edit-taxpayer")) {
        const bool nuevo = comando == QLatin1String("--add-taxpayer");
        if (!o.posicionales.isEmpty()) return falla(uso(), 2);
        if (!o.tiene(QStringLiteral("--rut")))
            return falla(QStringLiteral("Falta el RUT (--rut).\n") + uso(), 2);
        if (rutAlmacenado(o.valor(QStringLiteral("--rut"))).isEmpty()) return falla(kRutInvalido, 1);
        DatosContribuyente d, leido;
        qint64 id = 0;
        if (!nuevo) {
            id = idContribuyentePorRut(o.valor(QStringLiteral("--rut")));
            const bool cargado = id > 0 && cargarContribuyente(id, leido);
            d = leido;
            if (fallo()) return falla(sinLectura, 1);
            if (!cargado)
                return falla(
                    QStringLiteral("No existe el contribuyente %1.").arg(o.valor(QStringLiteral("--rut"))),
                    1);
        }
        QString error;
        const bool aplicado = aplicarContribuyente(o, d, error);
        if (fallo()) return falla(sinLectura, 1);
        if (!aplicado) return falla(error, 1);
        const qint64 administrador = idAdministrador();
        if (fallo()) return falla(sinLectura, 1);
        // Only what the options change is written, checked against what was read here.
        const Resultado r = guardarContribuyente(id, d, administrador, true, nuevo ? nullptr : &leido);
        if (!r.ok) return falla(r.mensaje, 1);
        out << textoContribuyenteGuardado(d.rut, r.id) << Qt::endl;
        if (!r.mensaje.isEmpty()) out << r.mensaje << Qt::endl;
        // On a server the users' roles reach the taxpayers assigned to them, and no other.
        if (QString causa; !admin::roles::asegurarAsignaciones(&causa))
            return falla(QStringLiteral("No se pudieron poner al día los permisos del servidor: %1").arg(causa), 1);
        return 0;
    }
    if (comando == QLatin1String("--delete-taxpayer")) {
        if (!o.tiene(QStringLiteral("--rut")))
            return falla(QStringLiteral("Falta el RUT (--rut).\n") + uso(), 2);
        if (!o.posicionales.isEmpty() || !o.banderas.isEmpty() || o.valores.size() != 1)
            return falla(uso(), 2);
        if (rutAlmacenado(o.valor(QStringLiteral("--rut"))).isEmpty()) return falla(kRutInvalido, 1);
        const qint64 id = idContribuyentePorRut(o.valor(QStringLiteral("--rut")));
        if (fallo()) return falla(sinLectura, 1);
        if (id < 1)
            return falla(
                QStringLiteral("No existe el contribuyente %1.").arg(o.valor(QStringLiteral("--rut"))), 1);
        const Resultado r = eliminarContribuyente(id);
        if (!r.ok) return falla(r.mensaje, 1);
        out << r.mensaje << Qt::endl;
        return 0;
    }
    if (comando == QLatin1String("--actividad")) {
        // The catalogue command: the code and its description, nothing else.
        const Opciones c = leerOpciones(args);
        if (!c.error.isEmpty()) return falla(c.error + QStringLiteral("\n") + uso(), 2);
        if (!c.posicionales.isEmpty() || !c.banderas.isEmpty() || c.valores.size() != 2 ||
            !c.tiene(QStringLiteral("--glosa")))
            return falla(uso(), 2);
        const Resultado r =
            agregarActividad(c.valor(QStringLiteral("--actividad")), c.valor(QStringLiteral("--glosa")));
        if (!r.ok) return falla(r.mensaje, 1);
        out << (r.mensaje.isEmpty()
                    ? QStringLiteral("Actividad %1 agregada al catálogo del año tributario %2 "
                                     "(id %3).")
                          .arg(c.valor(QStringLiteral("--actividad")).trimmed())
                          .arg(gAnioTributario)
                          .arg(r.id)
                    : r.mensaje)
            << Qt::endl;
        return 0;
    }
    if (comando == QLatin1String("--link-certificates") ||
        comando == QLatin1String("--unlink-certificates")) {
        if (!o.tiene(QStringLiteral("--rut")))
            return falla(QStringLiteral("Falta el RUT (--rut).\n") + uso(), 2);
        if (!o.posicionales.isEmpty() || !o.banderas.isEmpty() || o.valores.size() != 1)
            return falla(uso(), 2);
        const Resultado r = vincularCertificados(o.valor(QStringLiteral("--rut")),
                                                 comando == QLatin1String("--link-certificates"));
        if (!r.ok) return falla(r.mensaje, 1);
        out << r.mensaje << Qt::endl;
        return 0;
    }
    if (comando == QLatin1String("--set-representative") ||
        comando == QLatin1String("--remove-representative")) {
        if (!o.tiene(QStringLiteral("--rut")))
            return falla(QStringLiteral("Falta el RUT del contribuyente (--rut).\n") + uso(), 2);
        const bool poner = comando == QLatin1String("--set-representative");
        if (!o.posicionales.isEmpty() || !o.banderas.isEmpty()) return falla(uso(), 2);
        for (auto it = o.valores.cbegin(); it != o.valores.cend(); ++it) {
            static const QStringList kDelRepresentante = {
                QStringLiteral("--rut"), QStringLiteral("--rut-representante"), QStringLiteral("--nombre"),
                QStringLiteral("--paterno"), QStringLiteral("--materno")};
            if (!(poner ? kDelRepresentante.contains(it.key()) : it.key() == QLatin1String("--rut")) ||
                o.todos(it.key()).size() > 1)
                return falla(uso(), 2);
        }
        if (poner && !o.tiene(QStringLiteral("--rut-representante")))
            return falla(
                QStringLiteral("Falta el RUT del representante legal (--rut-representante).\n") + uso(), 2);
        Resultado r;
        if (poner) {
            DatosRepresentante d;
            d.rut = o.valor(QStringLiteral("--rut-representante"));
            d.nombre = o.valor(QStringLiteral("--nombre"));
            d.paterno = o.valor(QStringLiteral("--paterno"));
            d.materno = o.valor(QStringLiteral("--materno"));
            r = guardarRepresentante(o.valor(QStringLiteral("--rut")), d);
        } else {
            r = quitarRepresentante(o.valor(QStringLiteral("--rut")));
        }
        if (!r.ok) return falla(r.mensaje, 1);
        out << r.mensaje << Qt::endl;
        return 0;
    }
    if (comando == QLatin1String("--prepare-year")) {
        if (!o.posicionales.isEmpty() || !o.valores.isEmpty() || !o.banderas.isEmpty())
            return falla(uso(), 2);
        const Resultado r = marcarAnioPreparado();
        if (!r.ok) return falla(r.mensaje, 1);
        out << QStringLiteral("Año tributario %1 preparado.").arg(gAnioTributario) << Qt::endl;
        return 0;
    }
    return falla(QStringLiteral("Opción desconocida: %1.\n").arg(comando) + uso(), 2);
}

}  // namespace admin::console
