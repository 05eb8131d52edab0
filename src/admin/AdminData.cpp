#include "admin/AdminData.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QThread>
#include <cmath>

#include "admin/MarcaCompartida.h"
#include "admin/RetenidaHastaElFin.h"
#include "platform/db/Almacen.h"

#include "store/ActParam.h"
#include "store/Guardado.h"
#include "platform/forms/Services.h"

namespace platform::db::dbimpl {
quint64 nextStamp();
}

namespace admin {

namespace datadetail {
QString failure(const platform::db::Connection& cn) {
    const QString d = cn.errorDescription();
    return d.isEmpty() ? QStringLiteral("Error de acceso a la base de datos de administración.") : d;
}

QVariant fieldOrThrow(const platform::db::Recordset& rs, const QString& field) {
    QVariant v = rs.field(field);
    if (rs.fieldError()) throw Error(QStringLiteral("Elemento no encontrado en la colección: ") + field);
    return v;
}

// Null in a numeric column: the runtime's "invalid use of Null".
const QString kNullInvalido = QStringLiteral("Uso no válido de Null");
}  // namespace datadetail
using namespace datadetail;

namespace datadetail {

thread_local Transaccion* transaccionActual = nullptr;
thread_local int fallasMostradas = 0;
thread_local platform::db::Connection::StatementObserver observador;
thread_local int reintentos = 0;

// A failure of the connection's last call: a refusal for a concurrent transaction under conReintentos is
// Concurrencia (run again, never shown), any other the Error that is shown.
[[noreturn]] void lanzarFalla(const platform::db::Connection& cn) {
    if (reintentos > 0 && cn.errorNumber() == SQLITE_BUSY) throw Concurrencia{};
    throw Error(failure(cn));
}
}  // namespace datadetail

bool reintentoEnCurso() { return reintentos > 0; }
ReintentoEnCurso::ReintentoEnCurso() { ++reintentos; }
ReintentoEnCurso::~ReintentoEnCurso() { --reintentos; }

namespace datadetail {

// The connection the operations of the main thread share on the installation's server, the text and
// the server it was opened for, and how many operations are using it now.
struct Compartida {
    platform::db::Connection cn;
    QString clave;
    int enUso = 0;
    // The statements of the connection that wrote (marcaEnCompartida): the connection's own look does not
    // count them as changes, another desk's view of them.
    quint64 escrituras = 0;
};

void cerrarCompartida();

Compartida& compartida() { return retenidaHastaElFin<Compartida, cerrarCompartida>(); }

void cerrarCompartida() {
    Compartida& c = compartida();
    c.cn.close();
    c.clave.clear();
}

// Whether this operation may use the shared connection: on a server, on the main thread (other
// threads open their own).
bool comparte() {
    const QCoreApplication* app = QCoreApplication::instance();
    return platform::db::enServidor() && app && QThread::currentThread() == app->thread();
}

// What the shared connection tells of each statement it ran: its writes are counted, and the observer of
// this thread (observarSentencias) is told.
platform::db::Connection::StatementObserver observadorCompartida() {
    return [](const platform::db::StatementRun& s) {
        if (s.ok && !s.writes.isEmpty()) ++compartida().escrituras;
        if (observador) observador(s);
    };
}

// The key of the shared connection for the administration database `cadena`: another installation, or the
// same one on another server, is another connection.
QString claveCompartida(const QString& cadena) {
    return cadena + u'\n' + platform::db::conninfoServidor() + u'\n' + platform::db::raizServidor();
}

}  // namespace datadetail

Operacion::Operacion() {
    if (Transaccion* t = Transaccion::actual()) {
        cn_ = &t->connection();
        return;
    }
    const QString cadena = CadenaConexionAdmin();
    if (comparte()) {
        Compartida& c = compartida();
        // Another installation, or the same one on another server: its own connection.
        const QString clave = claveCompartida(cadena);
        if (c.enUso == 0 && c.clave != clave) cerrarCompartida();
        if (c.enUso == 0 || c.clave == clave) {
            if (!c.cn.isOpen()) {
                if (!c.cn.open(cadena)) {
                    const QString error = failure(c.cn);
                    cerrarCompartida();
                    throw Error(error);
                }
                c.clave = clave;
            }
            // What an operation before left open is not this one's: each begins outside a transaction,
            // as on a connection of its own.
            if (c.enUso == 0 && c.cn.inTransaction()) c.cn.rollbackTrans();
            c.cn.setStatementObserver(observadorCompartida());
            ++c.enUso;
            compartida_ = true;
            cn_ = &c.cn;
            return;
        }
    }
    propia_ = std::make_unique<platform::db::Connection>();
    cn_ = propia_.get();
    if (observador) cn_->setStatementObserver(observador);
    if (!cn_->open(cadena)) throw Error(failure(*cn_));
}

Operacion::~Operacion() {
    if (compartida_) --compartida().enUso;
    if (propia_) propia_->close();
}

std::optional<quint64> datadetail::marcaEnCompartida(const QString& cadena) {
    if (!comparte() || cadena != CadenaConexionAdmin()) return std::nullopt;
    Compartida& c = compartida();
    const QString clave = claveCompartida(cadena);
    if (c.enUso != 0 && c.clave != clave) return std::nullopt;
    if (c.enUso == 0 && c.clave != clave) cerrarCompartida();
    if (!c.cn.isOpen()) {
        if (!c.cn.open(cadena)) {
            cerrarCompartida();
            return std::nullopt;
        }
        c.clave = clave;
        c.cn.setStatementObserver(observadorCompartida());
    }
    // Outside a transaction the look reads what every desk committed. A transaction an operation left open
    // is rolled back, as before the next operation; one an operation is inside now is left to it (its
    // writes are not committed yet): the caller looks on a connection of its own.
    if (c.cn.inTransaction()) {
        if (c.enUso != 0) return std::nullopt;
        c.cn.rollbackTrans();
    }
    const quint64 ajena = c.cn.tableMark(-1);
    if (ajena == 0) return 0;
    // A new mark whenever the look's moved or the connection wrote since the last one given: a number
    // of the store's one sequence, never one a mark had.
    struct Dada {
        quint64 ajena = 0, escrituras = 0, marca = 0;
    };
    static Dada dada;
    if (dada.marca == 0 || dada.ajena != ajena || dada.escrituras != c.escrituras)
        dada = {ajena, c.escrituras, platform::db::dbimpl::nextStamp()};
    return dada.marca;
}

long long Operacion::execute(const QString& sql, const QVariantList& params) {
    const long long n = cn_->execute(sql, params);
    if (n < 0) lanzarFalla(*cn_);
    return n;
}

platform::db::Recordset Operacion::query(const QString& sql, const QVariantList& params) {
    platform::db::Recordset rs = cn_->query(sql, params);
    if (!rs.isOpen()) lanzarFalla(*cn_);
    return rs;
}

qint64 Operacion::lastInsertId() const { return cn_->lastInsertId(); }

Transaccion::Transaccion() : anterior_(transaccionActual), fallasAlComenzar_(fallasMostradas) {
    if (observador) cn_.setStatementObserver(observador);
    if (!cn_.open(CadenaConexionAdmin()) || !cn_.beginTrans()) {
        error_ = failure(cn_);
        cn_.close();
        return;
    }
    ok_ = true;
    transaccionActual = this;
}

Transaccion::~Transaccion() {
    deshacer();
    cn_.close();
}

Transaccion* Transaccion::actual() { return transaccionActual; }

bool Transaccion::confirmar() {
    if (!ok_) return false;
    if (fallasMostradas != fallasAlComenzar_) {
        error_ =
            QStringLiteral("No se guardó nada: falló una operación de la base de datos de administración.");
        deshacer();
        return false;
    }
    if (!cn_.commitTrans()) {
        error_ = failure(cn_);
        const bool concurrente = reintentos > 0 && cn_.errorNumber() == SQLITE_BUSY;
        deshacer();
        if (concurrente) throw Concurrencia{};
        return false;
    }
    ok_ = false;
    transaccionActual = anterior_;
    return true;
}

void Transaccion::deshacer() {
    if (!ok_) return;
    if (cn_.inTransaction()) cn_.rollbackTrans();
    ok_ = false;
    transaccionActual = anterior_;
}

int fallas() { return fallasMostradas; }

void observarSentencias(platform::db::Connection::StatementObserver o) { observador = std::move(o); }

QString texto(const platform::db::Recordset& rs, const QString& field) {
    return ValorSinNulo(fieldOrThrow(rs, field), 1).toString();
}

qint64 entero(const platform::db::Recordset& rs, const QString& field) {
    const QVariant v = fieldOrThrow(rs, field);
    if (v.isNull()) throw Error(kNullInvalido);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Error(QStringLiteral("No coinciden los tipos"));
    return qint64(std::llround(d));
}

double doble(const platform::db::Recordset& rs, const QString& field) {
    const QVariant v = fieldOrThrow(rs, field);
    if (v.isNull()) throw Error(kNullInvalido);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Error(QStringLiteral("No coinciden los tipos"));
    return d;
}

void mostrarError(const QString& description) {
    ++fallasMostradas;
    // A step made of several that says once at its end what it could not do (the program's closing).
    if (store::FallasRetenidas::activas() && store::retenerFalla(description)) return;
    platform::MsgBox(description, platform::vbCritical | platform::vbOKOnly, QString());
}

}  // namespace admin
