/*
 * Keeps databases open under names and lets callers run statements, read rows, edit row sets and
 * load many rows through them. An open passes a series of probes, and a connection enters the
 * manager's map only after the last one. Row sets and writers made by a connection hold a bare
 * pointer to it, so they must be finished before its name is closed or opened again. Both take
 * column names and widths from a cache the connection checks against its history mark. Opening and
 * querying report failures as a number and a text; writing rows throws basic::RuntimeError.
 */
#include "platform/connections/GestorConexiones.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/files/Files.h"

namespace platform::connections {
namespace {

// Every lookup, insertion and removal in the map goes through this key, so " Plantilla " and
// "PLANTILLA" name the same connection.
QString clave(const QString& nombre) { return nombre.trimmed().toUpper(); }

// To the callers 0 means success, so a failure for which the connection holds no number is
// reported as SQLITE_ERROR.
void fallo(const db::Connection& cn, double& errNum, QString& errText) {
    errNum = cn.errorNumber() != 0 ? cn.errorNumber() : SQLITE_ERROR;
    errText = cn.errorDescription();
}

// The Jet number of an engine failure while opening.
int numeroApertura(int sqlite) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, which is SQLITE_BUSY.
    switch (sqlite & 0xff) {
    case SQLITE_NOTADB:
        return kErrNoEsBaseDatos;
    case SQLITE_CORRUPT:
        return kErrBaseDanada;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kErrBaseEnUso;
    case SQLITE_CANTOPEN:
        return kErrRutaNoEncontrada;
    default:
        return kErrApertura;
    }
}

// A quote inside the name is doubled, as SQL asks of a quoted identifier, so that it does not end
// the name early.
QString citado(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The width n of a declared TEXT(n) / VARCHAR(n) column; 0 for any other type.
int anchoTexto(const QString& tipo) {
    // Anchored at the start of the type: VARCHAR(50) gives 50, NVARCHAR(50) gives 0. A number too
    // large for an int also comes back from toInt as 0, which means no limit.
    static const QRegularExpression re(QStringLiteral("^\\s*(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tipo);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The Jet type of a declared SQLite type.
int tipoJet(const QString& declarado) {
    const QString t = declarado.trimmed().toUpper();
    // The order of the tests matters: TEXT(50) must be caught here as 10, before the plain TEXT
    // test below takes whatever begins with that word as 12.
    if (t.startsWith(QLatin1String("TEXT(")) || t.startsWith(QLatin1String("VARCHAR")) ||
        t.startsWith(QLatin1String("CHAR")))
        return 10;
    if (t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("MEMO")) || t.isEmpty()) return 12;
    if (t.startsWith(QLatin1String("BIT")) || t.startsWith(QLatin1String("BOOL")) ||
        t.startsWith(QLatin1String("YESNO")))
        return 1;
    if (t.startsWith(QLatin1String("DATE"))) return 8;
    // INT is looked for anywhere in the type, so BIGINT and SMALLINT are long as INTEGER is. REAL,
    // and any type no test recognises, falls through to 7.
    if (t.contains(QLatin1String("INT")) || t.startsWith(QLatin1String("COUNTER"))) return 4;
    return 7;
}

struct ColumnaTabla {
    QString nombre;
    QString tipo;
};
std::vector<ColumnaTabla> columnasDe(db::Connection& cn, const QString& tabla) {
    std::vector<ColumnaTabla> out;
    db::Recordset rs = cn.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    for (; !rs.eof(); rs.moveNext()) out.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return out;
}

// The managers alive. Made before the first of them, so it outlives the managers kept for the
// program's life.
std::vector<GestorConexiones*>& gestores() {
    static std::vector<GestorConexiones*> todos;
    return todos;
}

// Whether the closing of every manager waits for the end of the application object now alive; the
// post routines run once, so the next application arms it anew.
bool cierreArmado = false;

// Only the connections go: the managers stay in the list, so it does not change under the loop,
// and a manager can open databases again under a later application object.
void cerrarTodosLosGestores() {
    cierreArmado = false;
    for (GestorConexiones* g : gestores()) g->CerrarTodas();
}

// Without an application object nothing is armed, and the next successful open tries again. The
// flag keeps the routine from being added once per open.
void armarCierre() {
    if (cierreArmado || !QCoreApplication::instance()) return;
    qAddPostRoutine(&cerrarTodosLosGestores);
    cierreArmado = true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The manager

GestorConexiones::GestorConexiones() { gestores().push_back(this); }

// Leaves the list, so that the closing at the application's end does not call into a destroyed
// manager.
GestorConexiones::~GestorConexiones() {
    auto& todos = gestores();
    todos.erase(std::remove(todos.begin(), todos.end(), this), todos.end());
}

void GestorConexiones::AbrirConexion(const QString& ruta, const QString& nombre, double& errNum,
                                     QString& errText, int /*flag*/) {
    errNum = 0;
    errText.clear();
    // The old connection goes before the new path is looked at: after a refused open the name has
    // no connection, and a pointer ObtenerConexion gave for it earlier no longer holds.
    conexiones_.erase(clave(nombre));
    const QString path = files::nativePath(db::dataSourceOf(ruta).trimmed());
    // A database of the installation on a server is the server's schema, whatever the desk's folder holds.
    const bool enServidor = !path.isEmpty() && !db::esquemaDe(path).isEmpty();
    // A folder fails isFile too and gets the same number as a missing file. A server's database is
    // exempt, since it need not exist as a file.
    if (path.isEmpty() || (!enServidor && !QFileInfo(path).isFile())) {
        errNum = kErrRutaNoEncontrada;
        errText = QStringLiteral("No se encontró la ruta de acceso '%1'.").arg(ruta);
        return;
    }
    auto cn = std::make_unique<db::Connection>();
    cn->setBusyTimeout(esperaMs_);
    // A refused connection is closed here and destroyed when the function returns, without ever
    // having been in the map.
    auto rechazo = [&](int sqlite, const QString& texto) {
        errNum = numeroApertura(sqlite);
        errText = texto;
        cn->close();
    };
    if (!cn->open(path, db::Connection::OpenMode::KeepJournal)) {
        // A server that does not answer is no missing path: the caller says the server's own words.
        if (enServidor) {
            errNum = kErrApertura;
            errText = cn->errorDescription();
            cn->close();
            return;
        }
        rechazo(cn->errorNumber(), cn->errorDescription());
        return;
    }
    // The schema and the first page of every table are read now: a damaged database is refused at the
    // open, not at the first query of a transfer.
    const QStringList tablas = cn->tables();
    // The error number decides, not the length of the list: a database without tables passes.
    if (cn->errorNumber() != 0) {
        rechazo(cn->errorNumber(), cn->errorDescription());
        return;
    }
    for (const QString& t : tablas) {
        // One row is asked for, so the cost grows with the number of tables and not with their
        // size. An empty table still gives an open row set, which is why isOpen is tested and not
        // eof.
        db::Recordset rs = cn->query(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(citado(t)));
        if (!rs.isOpen()) {
            rechazo(cn->errorNumber(), cn->errorDescription());
            return;
        }
    }
    // A database another program is writing answers "in use" once the wait is over; the probe writes
    // nothing.
    if (!cn->canBeginWrite()) {
        rechazo(cn->errorNumber(), QStringLiteral("La base de datos '%1' está en uso: %2").arg(ruta, cn->errorDescription()));
        return;
    }
    // From here the manager owns the connection; callers get bare pointers, good until the name is
    // closed or opened again, CerrarTodas runs, or the manager is destroyed.
    conexiones_[clave(nombre)] = std::make_unique<ConexionDatos>(std::move(cn));
    armarCierre();
}

ConexionDatos* GestorConexiones::ObtenerConexion(const QString& nombre) {
    const auto it = conexiones_.find(clave(nombre));
    return it == conexiones_.end() ? nullptr : it->second.get();
}

// Gives number 0 whether or not the name was open, since erasing an absent key is no error.
void GestorConexiones::CerrarConexion(const QString& nombre, double& errNum, QString& errText) {
    errNum = 0;
    errText.clear();
    conexiones_.erase(clave(nombre));
}

void GestorConexiones::CerrarConexion(const QString& nombre) { conexiones_.erase(clave(nombre)); }

// These are the map's keys: trimmed, upper-case and in sorted order, not as the callers spelled
// them.
QStringList GestorConexiones::nombres() const {
    QStringList out;
    for (const auto& [k, v] : conexiones_) out << k;
    return out;
}

// ---------------------------------------------------------------------------------------------------
// A connection

void ConexionDatos::Ejecutar(const QString& sql, double& errNum, QString& errText, const QVariantList& valores) {
    errNum = 0;
    errText.clear();
    // Only a negative result is a failure; a result of 0 leaves errNum at 0.
    if (cn_->execute(sql, valores) < 0) fallo(*cn_, errNum, errText);
}

db::Recordset ConexionDatos::Consultar(const QString& sql, double& errNum, QString& errText,
                                       const QVariantList& valores) {
    errNum = 0;
    errText.clear();
    db::Recordset rs = cn_->query(sql, valores);
    if (!rs.isOpen()) fallo(*cn_, errNum, errText);
    return rs;
}

const std::vector<RegistrosEditables::Columna>& ConexionDatos::columnasSabidas(const QString& tabla) {
    ColumnasSabidas& sabidas = columnas_[tabla];
    // A table asked for the first time gets a new entry with mark 0, which counts as not read. The
    // reference returned stays in place while other tables are added, but a reread replaces what
    // it refers to, so ConsultarEditable takes a copy.
    if (sabidas.marca == 0 || sabidas.marca != cn_->historyMark()) {
        sabidas.columnas.clear();
        for (const ColumnaTabla& c : columnasDe(*cn_, tabla)) sabidas.columnas.push_back({c.nombre, anchoTexto(c.tipo)});
        sabidas.marca = cn_->historyMark();
    }
    return sabidas.columnas;
}

RegistrosEditables ConexionDatos::ConsultarEditable(const QString& sql, double& errNum, QString& errText,
                                                    const QVariantList& valores) {
    errNum = 0;
    errText.clear();
    RegistrosEditables r;
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    // The first FROM in the text gives the table, with or without brackets: "SELECT a FROM [Filas]
    // WHERE b = 1" captures Filas.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto ms = select.match(sql);
    const auto mf = from.match(sql);
    if (!ms.hasMatch() || !mf.hasMatch()) {
        errNum = SQLITE_ERROR;
        errText = QStringLiteral("La consulta no se puede actualizar: ") + sql;
        return r;
    }
    // The row id rides along as the first column, so that an edit finds its row again.
    QString conId = sql;
    // Put right after SELECT and its spaces: "SELECT a FROM Filas" becomes "SELECT Filas.rowid, a
    // FROM Filas". The list of columns therefore has to begin directly after SELECT.
    conId.insert(ms.capturedEnd(), QStringLiteral("%1.rowid, ").arg(mf.captured(1)));
    db::Recordset rs = cn_->query(conId, valores);
    if (!rs.isOpen()) {
        fallo(*cn_, errNum, errText);
        return r;
    }
    // A row set counts as open by its cn_, so the returns above hand back a closed one.
    r.cn_ = cn_.get();
    r.tabla_ = mf.captured(1);
    r.columnasTabla_ = columnasSabidas(r.tabla_);
    // Field 0 is the row id, kept apart in rowids_; columnas_[0] is therefore field 1 of the
    // statement, and the loop over the rows shifts its values the same way. The widths stay 0 here
    // because setField takes them from columnasTabla_.
    for (int i = 1; i < rs.fieldCount(); ++i) r.columnas_.push_back({rs.fieldName(i), 0});
    for (; !rs.eof(); rs.moveNext()) {
        r.rowids_.push_back(rs.field(0).toLongLong());
        QVariantList fila;
        for (int i = 1; i < rs.fieldCount(); ++i) fila << rs.field(i);
        r.rows_.push_back(std::move(fila));
    }
    return r;
}

EscrituraFilas ConexionDatos::PrepararEscritura(const QString& tabla, const QStringList& columnas, double& errNum,
                                                QString& errText, int filasPorSentencia) {
    errNum = 0;
    errText.clear();
    EscrituraFilas w;
    // The table is read as a row set of it would read it: a missing table fails alike.
    if (!cn_->query(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(tabla)).isOpen()) {
        fallo(*cn_, errNum, errText);
        return w;
    }
    const std::vector<RegistrosEditables::Columna>& sabidas = columnasSabidas(tabla);
    QStringList nombres, marcas, sets;
    for (const QString& nombre : columnas) {
        const auto c = std::find_if(sabidas.cbegin(), sabidas.cend(), [&](const auto& x) {
            return x.nombre.compare(nombre, Qt::CaseInsensitive) == 0;
        });
        if (c == sabidas.cend())
            throw basic::RuntimeError(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + nombre);
        // Names, marks and widths all follow the order of columnas, so place i of a row means the
        // same column in each statement built below and in anchos_.
        nombres << citado(c->nombre);
        marcas << QStringLiteral("?");
        sets << citado(c->nombre) + QStringLiteral(" = ?");
        w.anchos_.push_back(c->ancho);
    }
    // An INSERT with empty lists is not valid SQL, hence DEFAULT VALUES. For A and B the other
    // form reads INSERT INTO "T" ("A","B") VALUES (?,?). The arguments go in with one call of arg,
    // so a %2 inside a name is not taken for a place to fill.
    w.sqlAgregar_ = nombres.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(citado(tabla))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(citado(tabla), nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    w.sqlActualizar_ = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(citado(tabla), sets.join(QLatin1Char(',')));
    // Without columns the division below would be by zero. sqlite3_limit with -1 reads the limit
    // and leaves it unchanged: with a limit of 999 and 4 columns, 999 / 4 is 249, so 500 rows
    // asked for become 249. The result is at least 1.
    if (!columnas.isEmpty())
        w.filasPorSentencia_ =
            std::max(1, std::min(filasPorSentencia, sqlite3_limit(cn_->handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1) /
                                                        int(columnas.size())));
    // With 3 rows of 2 columns the text ends in VALUES (?,?),(?,?),(?,?), and enEspera_ gets room
    // for 6 values. This statement fits exactly that many rows; a smaller rest goes through
    // sqlAgregar_ in terminar.
    if (w.filasPorSentencia_ > 1) {
        const QString fila = QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList filas;
        for (int i = 0; i < w.filasPorSentencia_; ++i) filas << fila;
        w.sqlVarias_ = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(citado(tabla), nombres.join(QLatin1Char(',')), filas.join(QLatin1Char(',')));
        w.enEspera_.reserve(qsizetype(w.filasPorSentencia_) * columnas.size());
    }
    w.cn_ = cn_.get();
    return w;
}

bool ConexionDatos::ComparaTextosExactos(const QString& tabla, const QString& columna) {
    const char* tipo = nullptr;
    const char* colacion = nullptr;
    // Only the main schema is asked, so a table of an attached database gives false, as a missing
    // column does. The toUtf8 temporaries last until the call returns.
    if (!cn_->isOpen() ||
        sqlite3_table_column_metadata(cn_->handle(), "main", tabla.toUtf8().constData(), columna.toUtf8().constData(),
                                      &tipo, &colacion, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // SQLite's rule of affinity: a declared type holding CHAR, CLOB or TEXT, and none holding INT before.
    const QString t = QString::fromUtf8(tipo ? tipo : "").toUpper();
    // INT wins over the text words, as in SQLite: VARCHAR(20) is text, while CHARINT is an integer
    // type.
    const bool texto = !t.contains(QLatin1String("INT")) &&
                       (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
                        t.contains(QLatin1String("TEXT")));
    // A column under NOCASE gives false, because there 'a' = 'A' holds and the comparison is not
    // exact.
    return texto && colacion && sqlite3_stricmp(colacion, "BINARY") == 0;
}

std::vector<TablaBase> ConexionDatos::TablasBase() {
    std::vector<TablaBase> out;
    // Runs one query per table and keeps nothing, unlike columnasSabidas, so each call reads the
    // fields anew.
    for (const QString& t : cn_->tables()) {
        TablaBase tabla{t, 0, {}};
        for (const ColumnaTabla& c : columnasDe(*cn_, t)) tabla.campos.push_back({c.nombre, tipoJet(c.tipo)});
        out.push_back(std::move(tabla));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
// The updatable row set

int RegistrosEditables::columna(const QString& name) const {
    // Looks through the columns the statement read, not the whole table: one left out of the
    // SELECT gives -1 here although setField can still write it. Of two columns with the same name
    // the first is found.
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].nombre.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant RegistrosEditables::field(const QString& name) const {
    const int i = columna(name);
    // An unknown name reads as an invalid QVariant, as does any name past the last row; only
    // setField raises for it. Values given to setField are not seen here before update has written
    // them.
    if (i < 0 || eof()) return {};
    return rows_[pos_][i];
}

void RegistrosEditables::addNew() {
    pendientes_.clear();
    // Back to the first place, while nombresDados_ keeps the names of the previous row for
    // setField to compare with.
    llamada_ = 0;
    modo_ = Modo::Agregando;
}

void RegistrosEditables::edit() {
    pendientes_.clear();
    llamada_ = 0;
    // Past the last row there is nothing to edit: the mode stays Ninguno and a following update
    // returns without writing.
    modo_ = eof() ? Modo::Ninguno : Modo::Editando;
}

void RegistrosEditables::setField(const QString& name, const QVariant& value) {
    // A row is filled as the one before it was, field after field: the name given at the same place
    // then, in the same spelling, is the same column.
    int i = -1;
    // When rows are filled A, B and again A, B, the first row searches for both names; from the
    // second on, place 0 answers A and place 1 answers B after one comparison each. This
    // comparison regards case, so another spelling goes to the search below.
    if (llamada_ < nombresDados_.size() && nombresDados_[llamada_].first == name)
        i = nombresDados_[llamada_].second;
    for (int k = 0; i < 0 && k < int(columnasTabla_.size()); ++k) {
        const QString& nombre = columnasTabla_[size_t(k)].nombre;
        // Names of another length are never the same name: only those of its length are compared.
        if (nombre.size() == name.size() && nombre.compare(name, Qt::CaseInsensitive) == 0) i = k;
    }
    if (i < 0)
        throw basic::RuntimeError(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + name);
    // A name that differs replaces the one remembered at its place, so a change in the order of
    // the fields costs one search per name and the next row follows the new order.
    if (llamada_ < nombresDados_.size())
        nombresDados_[llamada_] = {name, i};
    else
        nombresDados_.push_back({name, i});
    ++llamada_;
    const Columna& c = columnasTabla_[size_t(i)];
    QVariant v = value;
    // Only texts are cut, counted in QString's UTF-16 units: for TEXT(3), "abcd" becomes "abc",
    // while the number 12345 passes whole.
    if (c.ancho > 0 && v.typeId() == QMetaType::QString && v.toString().size() > c.ancho)
        v = v.toString().left(c.ancho);
    // Keyed by the table's own spelling, so "codigo" and "CODIGO" are one entry and the last value
    // given stays.
    pendientes_[c.nombre] = v;
}

void RegistrosEditables::update() {
    if (!cn_ || modo_ == Modo::Ninguno) return;
    QVariantList valores;
    valores.reserve(qsizetype(pendientes_.size()) + 1);
    // The values come out in the map's order, the same in which the names are taken below, so each
    // mark gets the value of its own column.
    for (const auto& [n, v] : pendientes_) valores << v;
    long long r;
    if (modo_ == Modo::Agregando) {
        // A row set that adds row after row with the same columns writes them with one statement text,
        // made once.
        bool mismas = !sqlInsercion_.isEmpty() && pendientes_.size() == columnasInsercion_.size();
        // The sizes were found equal first; that is what keeps k inside columnasInsercion_.
        for (auto [it, k] = std::pair{pendientes_.cbegin(), size_t(0)}; mismas && it != pendientes_.cend();
             ++it, ++k)
            mismas = it->first == columnasInsercion_[k];
        if (!mismas) {
            QStringList nombres, marcas;
            columnasInsercion_.clear();
            for (const auto& [n, v] : pendientes_) {
                nombres << citado(n);
                marcas << QStringLiteral("?");
                columnasInsercion_.push_back(n);
            }
            sqlInsercion_ =
                nombres.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(citado(tabla_))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(citado(tabla_), nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        }
        r = pendientes_.empty() ? cn_->execute(sqlInsercion_) : cn_->execute(sqlInsercion_, valores);
    } else {
        QStringList nombres;
        for (const auto& [n, v] : pendientes_) nombres << citado(n);
        QStringList sets;
        for (const QString& n : nombres) sets << n + QStringLiteral(" = ?");
        // The row id comes last because its mark does: SET "A" = ?,"B" = ? WHERE rowid = ? takes
        // a, b, row id. The row is the one at pos_ now, so the row set must not be moved between
        // edit and update.
        valores << rowids_[pos_];
        r = sets.isEmpty() ? 0
                           : cn_->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                              .arg(citado(tabla_), sets.join(QLatin1Char(','))),
                                          valores);
        // The rows in memory follow the database, so field gives the new value after an edit.
        // Columns the statement did not read have no place there and are passed over. An added row
        // is not put into rows_, so walking on does not meet it.
        if (r >= 0)
            for (const auto& [n, v] : pendientes_)
                if (const int i = columna(n); i >= 0) rows_[pos_][i] = v;
    }
    // Done before the throw: a refused row does not stay pending, and the caller starts again with
    // addNew or edit.
    modo_ = Modo::Ninguno;
    pendientes_.clear();
    if (r < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

void RegistrosEditables::close() {
    pendientes_.clear();
    modo_ = Modo::Ninguno;
    rows_.clear();
    rowids_.clear();
    cn_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Rows written one after another

const QVariantList& EscrituraFilas::cortados(const QVariantList& valores) {
    // The first pass only looks, so a row with nothing to cut is handed back without a copy. The
    // result is either the argument itself or cortados_, which the next row to be cut overwrites,
    // so it has to be used at once.
    bool corta = false;
    for (qsizetype i = 0; i < valores.size() && !corta; ++i) {
        const int ancho = size_t(i) < anchos_.size() ? anchos_[size_t(i)] : 0;
        corta = ancho > 0 && valores[i].typeId() == QMetaType::QString && valores[i].toString().size() > ancho;
    }
    if (!corta) return valores;
    cortados_ = valores;
    for (qsizetype i = 0; i < cortados_.size() && size_t(i) < anchos_.size(); ++i) {
        const int ancho = anchos_[size_t(i)];
        if (ancho > 0 && cortados_[i].typeId() == QMetaType::QString && cortados_[i].toString().size() > ancho)
            cortados_[i] = cortados_[i].toString().left(ancho);
    }
    return cortados_;
}

QVariant EscrituraFilas::valorEscrito(qsizetype columna, const QVariant& valor) const {
    // A place outside the columns has no width, so its value comes back as it was given. In a
    // TEXT(5) column "abcdefg" gives "abcde", the same cut the writing methods make.
    const int ancho = columna >= 0 && size_t(columna) < anchos_.size() ? anchos_[size_t(columna)] : 0;
    if (ancho > 0 && valor.typeId() == QMetaType::QString && valor.toString().size() > ancho)
        return valor.toString().left(ancho);
    return valor;
}

void EscrituraFilas::agregar(const QVariantList& valores) {
    if (!cn_) throw basic::RuntimeError(db::ErrObjectClosed, QStringLiteral("La tabla no está abierta para escribir"));
    variantesPorClase();
    if (filasPorSentencia_ > 1) {
        enEspera_.append(cortados(valores));
        // Counted in values, not rows: 100 rows of 4 columns are written at 400. This relies on
        // each list holding one value per column.
        if (enEspera_.size() < qsizetype(filasPorSentencia_) * qsizetype(anchos_.size())) return;
        const long long r = cn_->execute(sqlVarias_, enEspera_);
        // Emptied before the throw, so the rows of a refused statement are not sent again with the
        // next ones.
        enEspera_.clear();
        // The first row refused is the one a row at a time would have raised for.
        if (r < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
        return;
    }
    const long long r = anchos_.empty() ? cn_->execute(sqlAgregar_) : cn_->execute(sqlAgregar_, cortados(valores));
    if (r < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

void EscrituraFilas::abrirFila(qsizetype n) {
    if (!cn_)
        throw basic::RuntimeError(db::ErrObjectClosed,
                                  QStringLiteral("La tabla no está abierta para escribir"));
    // A row of another number of values would shift every later row of its statement into the wrong
    // columns.
    if (n != qsizetype(anchos_.size()))
        throw basic::RuntimeError(
            5, QStringLiteral("La fila tiene %1 valores para %2 columnas").arg(n).arg(anchos_.size()));
}

void EscrituraFilas::cerrarFila() {
    const qsizetype n = qsizetype(anchos_.size());
    // The row just put is the last n values: with 3 columns and 9 values waiting, places 6 to 8.
    QVariant* fila = enEspera_.data() + (enEspera_.size() - n);
    for (qsizetype i = 0; i < n; ++i) {
        const int ancho = anchos_[size_t(i)];
        // The type has to be tested before constData is read as a QString below; the cast itself
        // checks nothing.
        if (ancho <= 0 || fila[i].typeId() != QMetaType::QString) continue;
        // Read in place: the text is copied only when it is cut.
        const QString& texto = *static_cast<const QString*>(fila[i].constData());
        if (texto.size() > ancho) fila[i] = texto.left(ancho);
    }
    const qsizetype porSentencia = filasPorSentencia_ > 1 ? filasPorSentencia_ : 1;
    // With one row to a statement the count is reached at once and the row is written now. So is a
    // row without columns, since 0 < 0 is false.
    if (enEspera_.size() < porSentencia * n) return;
    const long long r = n == 0 ? cn_->execute(sqlAgregar_)
                               : cn_->execute(porSentencia > 1 ? sqlVarias_ : sqlAgregar_, enEspera_);
    enEspera_.clear();
    // The first row refused is the one a row at a time would have raised for.
    if (r < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

db::BoundValue* EscrituraFilas::filaPorClase() {
    const size_t n = anchos_.size();
    // Room for a whole statement is made at once and reused: with 3 rows of 2 columns it grows to
    // 6 when porClase_ is 0, and rows at 2 and 4 fit without another resize.
    if (valoresPorClase_.size() < porClase_ + n)
        valoresPorClase_.resize(size_t(filasPorSentencia_ > 1 ? filasPorSentencia_ : 1) * n);
    return valoresPorClase_.data() + porClase_;
}

void EscrituraFilas::cerrarFilaPorClase() {
    const size_t n = anchos_.size();
    db::BoundValue* fila = valoresPorClase_.data() + porClase_;
    // Counts values, not rows. fila was taken before this step and still points at the row just
    // put.
    porClase_ += n;
    for (size_t i = 0; i < n; ++i) {
        const int ancho = anchos_[i];
        if (ancho > 0 && fila[i].kind == db::BoundValue::Text && fila[i].text.size() > ancho)
            fila[i].text = fila[i].text.left(ancho);
    }
    const size_t porSentencia = filasPorSentencia_ > 1 ? size_t(filasPorSentencia_) : 1;
    if (porClase_ < porSentencia * n) return;
    // Set back before the write, so a refused statement leaves nothing waiting. The elements stay
    // in the buffer, which is what the span below reads.
    porClase_ = 0;
    const long long r = cn_->executeValues(porSentencia > 1 ? sqlVarias_ : sqlAgregar_,
                                           std::span<const db::BoundValue>(valoresPorClase_.data(), porSentencia * n));
    // The first row refused is the one a row at a time would have raised for.
    if (r < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

void EscrituraFilas::variantesPorClase() {
    // While rows wait by kind enEspera_ is empty, because agregarValores chooses that path only
    // then and both ways into enEspera_ call this first. Appending them therefore keeps the order
    // in which the rows were given.
    for (size_t i = 0; i < porClase_; ++i) enEspera_ << valoresPorClase_[i].variant();
    porClase_ = 0;
}

void EscrituraFilas::terminar() {
    if (!cn_) return;
    if (porClase_ > 0) {
        // Taken first: a refusal leaves none of them waiting to be written again.
        const size_t filas = porClase_, n = anchos_.size();
        porClase_ = 0;
        // Written row by row, as sqlVarias_ takes only a full set. filas counts values: 6 with 3
        // columns gives rows at 0 and 3. A refusal ends the loop, and the rows after it are
        // dropped.
        for (size_t i = 0; i + n <= filas; i += n)
            if (cn_->executeValues(sqlAgregar_, std::span<const db::BoundValue>(valoresPorClase_.data() + i, n)) < 0)
                throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
    }
    if (enEspera_.isEmpty()) return;
    QVariantList filas;
    // Taken out before the first write here too, so that after a refusal a second call does not
    // repeat rows already written.
    filas.swap(enEspera_);
    const qsizetype n = qsizetype(anchos_.size());
    for (qsizetype i = 0; i + n <= filas.size(); i += n)
        if (cn_->execute(sqlAgregar_, filas.mid(i, n)) < 0)
            throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

void EscrituraFilas::actualizar(const QVariant& rowid, const QVariantList& valores) {
    if (!cn_) throw basic::RuntimeError(db::ErrObjectClosed, QStringLiteral("La tabla no está abierta para escribir"));
    // Keeps the writes in the order of the calls, so a row still waiting is in the table before
    // the update looks for its row id. If this throws, the update is not run.
    terminar();
    if (anchos_.empty()) return;
    // A copy, because cortados may return the caller's own list and the row id still has to be
    // added as the last value, for the mark in WHERE.
    QVariantList v = cortados(valores);
    v << rowid;
    if (cn_->execute(sqlActualizar_, v) < 0) throw basic::RuntimeError(cn_->errorNumber(), cn_->errorDescription());
}

}  // namespace platform::connections
