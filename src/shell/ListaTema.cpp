/*
 * Reads help topics from the help database and keeps them in an ordered list that can be searched
 * by key. Both title and key searches end in one private query, which replaces the list with the
 * rows found, while a single topic refills itself from its own id. Topics and their keys sit in
 * two parallel vectors, so whatever adds or removes an entry must touch both at the same position.
 * Failures are shown in a message box and not returned, so a caller can't tell a failed read from
 * a finished one.
 */
#include "shell/ListaTema.h"

#include <QVariant>

#include "store/ActParam.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"

namespace shell::listatema {

// A failure of the help database: its description in a box with only an OK button.
void informa(const QString& descripcion) { platform::MsgBox(descripcion, platform::vbOKOnly); }

// A text column of a row: a Null has no text value, which ends the read.
bool texto(const QVariant& v, QString& salida) {
    if (v.isNull() || !v.isValid()) return false;
    salida = v.toString();
    return true;
}

// A topic id must fit the 16-bit id of the topics.
bool id16(const QVariant& v, qint16& salida) {
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // The range is checked on the wide value because the narrowing cast would wrap: 32768 would
    // become -32768.
    if (v.isNull() || !ok || n < -32768 || n > 32767) return false;
    salida = qint16(n);
    return true;
}

const QString kUsoNull = QStringLiteral("Uso no válido de Null");
const QString kDesbordamiento = QStringLiteral("Desbordamiento");

}  // namespace shell::listatema

QString ConexionBaseAyuda() {
    return store::collapseBackslashes(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                           store::configuredRoot() +
                                           QStringLiteral("\\PAR\\Help.mdb;Jet OLEDB:Database ;"));
}

QString CarpetaAyuda() {
    return store::collapseBackslashes(store::configuredRoot() + QStringLiteral("\\HELP\\"));
}

QString Tema::Link() const { return Ancla.trimmed().isEmpty() ? URL : URL + QLatin1Char('#') + Ancla; }

void Tema::Traer() {
    namespace d = shell::listatema;
    if (ID == 0) return;
    platform::db::Connection cn;
    if (!cn.open(ConexionBaseAyuda())) return d::informa(cn.errorDescription());
    auto rs =
        cn.query(QStringLiteral("SELECT \"URL\", \"MARCA\", \"DESC\" FROM help WHERE \"ID\" = ?"), {int(ID)});
    if (!rs.isOpen()) return d::informa(cn.errorDescription());
    for (; !rs.eof(); rs.moveNext()) {
        QString url, marca, desc;
        // All three columns are read into locals first, so a row with a Null leaves the topic's
        // fields as they were.
        if (!d::texto(rs.field(0), url) || !d::texto(rs.field(1), marca) || !d::texto(rs.field(2), desc))
            return d::informa(d::kUsoNull);
        URL = url;
        Ancla = marca;
        Titulo = desc;
    }
}

void ListaTema::TraerKey() { traer(QStringLiteral("\"Key\" LIKE ?"), Key); }

void ListaTema::TraerDesc(const QString& texto) {
    traer(QStringLiteral("\"DESC\" LIKE ?"), QLatin1Char('%') + texto + QLatin1Char('%'));
}

void ListaTema::traer(const QString& condicion, const QString& valor) {
    namespace d = shell::listatema;
    platform::db::Connection cn;
    if (!cn.open(ConexionBaseAyuda())) return d::informa(cn.errorDescription());
    // Only the condition's text is joined into the SQL; the values are bound, in the order of the
    // three question marks.
    auto rs = cn.query(QStringLiteral("SELECT \"ID\", \"URL\", \"MARCA\", \"DESC\" FROM help WHERE ") +
                           condicion + QStringLiteral(" AND \"PROD\" = ? AND \"ANIO\" = ?"),
                       {valor, Producto, Anio});
    if (!rs.isOpen()) return d::informa(cn.errorDescription());
    // Clearing waits until the query has opened, so a failed connection or query keeps the
    // previous list.
    if (Count() > 0) Clear();
    for (; !rs.eof(); rs.moveNext()) {
        qint16 id = 0;
        QString url, marca, desc;
        if (!d::texto(rs.field(1), url) || !d::texto(rs.field(2), marca) || !d::texto(rs.field(3), desc))
            return d::informa(d::kUsoNull);
        if (!d::id16(rs.field(0), id)) return d::informa(d::kDesbordamiento);
        // The id's decimal text is the key, so a second row with the same id is dropped by Add.
        Add(url, marca, desc, id, QString::number(id));
    }
}

std::shared_ptr<Tema> ListaTema::Add(const QString& url, const QString& ancla, const QString& titulo,
                                     qint16 id, const QString& clave) {
    auto tema = std::make_shared<Tema>();
    tema->URL = url;
    tema->Ancla = ancla;
    tema->Titulo = titulo;
    tema->ID = id;
    // The topic returned for a repeated key is not in the list, so changing it has no effect
    // there.
    if (!clave.isEmpty() && Item(clave)) return tema;
    temas_.push_back(tema);
    claves_.push_back(clave);
    return tema;
}

std::shared_ptr<Tema> ListaTema::Item(int indice) const {
    if (indice < 1 || indice > Count()) return nullptr;
    return temas_[size_t(indice - 1)];
}

std::shared_ptr<Tema> ListaTema::Item(const QString& clave) const {
    if (clave.isEmpty()) return nullptr;
    for (size_t i = 0; i < claves_.size(); ++i)
        if (claves_[i].compare(clave, Qt::CaseInsensitive) == 0) return temas_[i];
    return nullptr;
}

void ListaTema::Remove(int indice) {
    if (indice < 1 || indice > Count()) return;
    // Positions count from 1, so 1 erases offset 0, and later topics move down one position.
    temas_.erase(temas_.begin() + (indice - 1));
    claves_.erase(claves_.begin() + (indice - 1));
}

void ListaTema::Remove(const QString& clave) {
    // Returning at the first match ends the loop before it runs on over the shortened vectors.
    for (size_t i = 0; i < claves_.size(); ++i)
        if (!clave.isEmpty() && claves_[i].compare(clave, Qt::CaseInsensitive) == 0)
            return Remove(int(i) + 1);
}

void ListaTema::Clear() {
    temas_.clear();
    claves_.clear();
}
