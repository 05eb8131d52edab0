#include "admin/AdminData.h"

#include <cmath>

#include "store/ActParam.h"
#include "platform/forms/Services.h"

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
}  // namespace datadetail

Operacion::Operacion() {
    if (Transaccion* t = Transaccion::actual()) {
        cn_ = &t->connection();
        return;
    }
    propia_ = std::make_unique<platform::db::Connection>();
    cn_ = propia_.get();
    if (observador) cn_->setStatementObserver(observador);
    if (!cn_->open(CadenaConexionAdmin())) throw Error(failure(*cn_));
}

Operacion::~Operacion() {
    if (propia_) propia_->close();
}

long long Operacion::execute(const QString& sql, const QVariantList& params) {
    const long long n = cn_->execute(sql, params);
    if (n < 0) throw Error(failure(*cn_));
    return n;
}

platform::db::Recordset Operacion::query(const QString& sql, const QVariantList& params) {
    platform::db::Recordset rs = cn_->query(sql, params);
    if (!rs.isOpen()) throw Error(failure(*cn_));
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
        deshacer();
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
    platform::MsgBox(description, platform::vbCritical | platform::vbOKOnly, QString());
}

}  // namespace admin
