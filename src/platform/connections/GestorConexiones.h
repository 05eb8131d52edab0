#pragma once
// The family's connection manager: databases kept open under connection names, with the engine error
// numbers its callers test. Each module that reaches the template or a sibling product's database
// keeps one manager for the program's life; a name opened again replaces its connection, closing a
// name that is not open does nothing.
//
// Opening answers the Jet numbers: 76 for a missing file or folder, 3041 for a file that is not a
// database of ours (an Access file among them), 3049 for a database whose schema or first pages
// cannot be read, 3051 for a database another connection holds for writing beyond the wait, 3000 for
// any other refusal. A file is only ever opened, never created, and its journal mode is kept.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db/Db.h"

namespace platform::connections {

// Jet's numbers for a refused open.
enum ErrorApertura : int {
    kErrRutaNoEncontrada = 76,
    kErrBaseEnUso = 3051,
    kErrNoEsBaseDatos = 3041,
    kErrBaseDanada = 3049,
    kErrApertura = 3000,
};

// An updatable row set of one table: rows read whole at open, walked forward, read by field name;
// AddNew or Edit, then fields assigned by name, then Update writes the row. A text longer than its
// column's TEXT(n) width is cut to it. Update raises platform::basic::RuntimeError when the database
// refuses the row (its number and description); a row added or edited and then closed or left by
// another AddNew/Edit without Update is dropped.
class RegistrosEditables {
public:
    RegistrosEditables() = default;
    bool isOpen() const { return cn_ != nullptr; }
    bool eof() const { return !cn_ || pos_ >= rows_.size(); }
    void moveNext() {
        if (pos_ < rows_.size()) ++pos_;
    }
    QVariant field(const QString& name) const;
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void update();
    void close();

private:
    friend class ConexionDatos;
    struct Columna {
        QString nombre;
        int ancho = 0;  // TEXT(n): n; 0 no limit
    };
    int columna(const QString& name) const;
    db::Connection* cn_ = nullptr;
    QString tabla_;
    std::vector<Columna> columnas_;          // the columns the statement read, in its order
    std::vector<Columna> columnasTabla_;     // every column of the table
    std::vector<QVariantList> rows_;         // the values read
    std::vector<qint64> rowids_;
    size_t pos_ = 0;
    enum class Modo { Ninguno, Agregando, Editando } modo_ = Modo::Ninguno;
    std::map<QString, QVariant> pendientes_;  // column (as the table names it) -> value
    // The names setField was given for the last row, in order, with the column each named.
    std::vector<std::pair<QString, int>> nombresDados_;
    size_t llamada_ = 0;
    // The columns of the last row added and the statement that added it.
    std::vector<QString> columnasInsercion_;
    QString sqlInsercion_;
};

// Rows written into one table with the same columns each time, as a RegistrosEditables writes them (a
// text longer than its column's TEXT(n) width cut to it, a refusal raised as
// platform::basic::RuntimeError with the database's number and description), through statements made
// once: for a load of thousands of rows, without a row set per row nor the columns' names looked for
// row after row. ConexionDatos::PrepararEscritura makes one.
//
// One made for several rows a statement keeps the rows added until it has that many, then writes them
// with one statement (the same rows in the same order as one at a time); terminar() writes the rest.
// A refusal is then raised when the rows are written, for the first row refused (none of the rows of
// that statement is written); rows still kept when the writer goes are dropped.
class EscrituraFilas {
public:
    EscrituraFilas() = default;
    bool isOpen() const { return cn_ != nullptr; }
    // A new row holding the values of the columns (in the order they were named; the others Null or
    // their default).
    void agregar(const QVariantList& valores);
    // The same as agregar with these values, one for each column in their order, put where the rows
    // wait without a list made for the row: a load of thousands of rows makes, copies and drops each
    // value once instead of three times.
    // Values of the kinds a db::BoundValue holds (int, qlonglong, double, QString) wait as such, without
    // a variant made of each, while no row given otherwise waits before them.
    template <typename... Valores>
    void agregarValores(Valores&&... valores) {
        abrirFila(sizeof...(Valores));
        if constexpr (sizeof...(Valores) > 0 && (deClase<Valores> && ...)) {
            if (enEspera_.isEmpty()) {
                db::BoundValue* fila = filaPorClase();
                (fila++->set(std::forward<Valores>(valores)), ...);
                cerrarFilaPorClase();
                return;
            }
        }
        variantesPorClase();
        (enEspera_.emplaceBack(std::forward<Valores>(valores)), ...);
        cerrarFila();
    }
    // The rows kept written.
    void terminar();
    // The value a row written here holds in the column of that place (in the order the columns were
    // named): a text longer than the column's width cut to it, any other value as it is.
    QVariant valorEscrito(qsizetype columna, const QVariant& valor) const;
    // The values of the columns into the row of that rowid (Null: no row); the rows kept are written
    // first.
    void actualizar(const QVariant& rowid, const QVariantList& valores);

private:
    friend class ConexionDatos;
    // The values with each text cut to its column's width (the values themselves when none is longer).
    const QVariantList& cortados(const QVariantList& valores);
    // agregarValores: checked before a row of n values is put, and the row put then cut to the widths
    // and written when its statement has its rows.
    void abrirFila(qsizetype n);
    void cerrarFila();
    template <typename T>
    static constexpr bool deClase = std::is_same_v<std::decay_t<T>, int> || std::is_same_v<std::decay_t<T>, qlonglong> ||
                                    std::is_same_v<std::decay_t<T>, double> || std::is_same_v<std::decay_t<T>, QString>;
    // The place of the next row among the rows waiting by kind, and that row put: cut to the widths and
    // written when its statement has its rows.
    db::BoundValue* filaPorClase();
    void cerrarFilaPorClase();
    // The rows waiting by kind, put as variants before a row that waits as variants.
    void variantesPorClase();
    db::Connection* cn_ = nullptr;
    std::vector<int> anchos_;  // TEXT(n): n; 0 no limit
    QString sqlAgregar_, sqlActualizar_;
    QVariantList cortados_;
    // Several rows to a statement: its text, how many rows, and the values of the rows kept.
    QString sqlVarias_;
    int filasPorSentencia_ = 1;
    QVariantList enEspera_;
    // Rows waiting as values by kind: the first porClase_ of them (agregarValores), before any waiting in
    // enEspera_.
    std::vector<db::BoundValue> valoresPorClase_;
    size_t porClase_ = 0;
};

// A field of a table definition: name, Jet type (10 text, 12 memo, 4 long, 7 double, 8 date, 1
// boolean) and the allow-zero-length flag, always on (setting it changes nothing: SQLite keeps
// empty texts).
struct CampoBase {
    QString nombre;
    int tipo = 10;
    bool permitirLongitudCero() const { return true; }
    void setPermitirLongitudCero(bool) {}
};
struct TablaBase {
    QString nombre;
    int atributos = 0;  // 0: an ordinary table of the user's
    std::vector<CampoBase> campos;
};

class ConexionDatos {
public:
    explicit ConexionDatos(std::unique_ptr<db::Connection> cn) : cn_(std::move(cn)) {}
    // Runs an action statement; a failure comes back in the number and the text, not as an error.
    void Ejecutar(const QString& sql, double& errNum, QString& errText, const QVariantList& valores = {});
    // A read-only row set; closed (no rows) with a non-zero number on failure.
    db::Recordset Consultar(const QString& sql, double& errNum, QString& errText,
                            const QVariantList& valores = {});
    // An updatable row set on the table the statement reads (its first FROM); closed with a non-zero
    // number when the statement fails. The table's columns and their widths are read once and kept
    // while the connection's history mark stands (it moves with any change of the schema), so that a
    // row set opened per row does not ask for them again.
    RegistrosEditables ConsultarEditable(const QString& sql, double& errNum, QString& errText,
                                         const QVariantList& valores = {});
    // A writer of rows of the table into the columns named (without regard to case, each as the table
    // spells it), up to filasPorSentencia new rows to a statement (as many as the engine takes values
    // for). Fails as ConsultarEditable would on "SELECT * FROM <tabla> WHERE 0 = 1" (closed, with the
    // number); a column the table lacks raises platform::basic::RuntimeError 3265 as
    // RegistrosEditables::setField does.
    EscrituraFilas PrepararEscritura(const QString& tabla, const QStringList& columnas, double& errNum,
                                     QString& errText, int filasPorSentencia = 1);
    // Whether "<columna> = ?" with a text bound compares the column's texts as they are, byte for byte:
    // a column of text affinity under the binary collation (false for any other, or none found).
    bool ComparaTextosExactos(const QString& tabla, const QString& columna);
    // The user tables with their fields.
    std::vector<TablaBase> TablasBase();
    db::Connection& conexion() { return *cn_; }

private:
    struct ColumnasSabidas {
        quint64 marca = 0;
        std::vector<RegistrosEditables::Columna> columnas;
    };
    // Every column of the table with its width, read again once the history mark moved.
    const std::vector<RegistrosEditables::Columna>& columnasSabidas(const QString& tabla);
    std::unique_ptr<db::Connection> cn_;
    std::map<QString, ColumnasSabidas> columnas_;  // by table name as the statement spells it
};

// Every manager's connections close when the application object ends (its post routines run), so none
// is left for the exit handlers, which run after Qt's SQL layer and the database registry are gone:
// a manager kept for the program's life whose transfer stopped half way holds nothing by then.
class GestorConexiones {
public:
    GestorConexiones();
    ~GestorConexiones();
    GestorConexiones(const GestorConexiones&) = delete;
    GestorConexiones& operator=(const GestorConexiones&) = delete;
    // Opens an existing database under the name (flag as the callers pass it; it changes nothing
    // here). errNum 0 and errText "" on success; otherwise the number above and a description.
    void AbrirConexion(const QString& ruta, const QString& nombre, double& errNum, QString& errText,
                       int flag = 0);
    // The connection of the name, nullptr when none is open under it.
    ConexionDatos* ObtenerConexion(const QString& nombre);
    void CerrarConexion(const QString& nombre, double& errNum, QString& errText);
    void CerrarConexion(const QString& nombre);
    QStringList nombres() const;
    // Closes every connection of the manager.
    void CerrarTodas() { conexiones_.clear(); }
    // How long the opening waits for a database another connection is writing (milliseconds).
    void setEsperaOcupada(int ms) { esperaMs_ = ms; }
    int esperaOcupada() const { return esperaMs_; }

private:
    std::map<QString, std::unique_ptr<ConexionDatos>> conexiones_;  // names compared upper-case
    int esperaMs_ = db::Connection::DefaultBusyTimeoutMs;
};

}  // namespace platform::connections
