#pragma once
// How the recalculation reads and writes the taxpayer's F22 database: codes and detail values as whole
// amounts, and statements on the shared connection. Every failing statement raises ErrorMotor with the
// database's own description, so that a pass stops at the step that failed and says why.
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/RespuestasEnArchivo.h"
#include "platform/db/Db.h"

namespace engine {

// A statement on the taxpayer's F22 database that did not run.
class ErrorMotor : public std::runtime_error {
public:
    explicit ErrorMotor(const QString& descripcion);
    const QString& descripcion() const { return descripcion_; }

private:
    QString descripcion_;
};

// The value of a code as the store shows it ("#,##0;(#,##0)") read back: whole units, 0 when absent
// or empty. A stored value that is not a finite number raises ErrorMotor naming the code and the value.
double codigo(double cod);
// Stores a code as a number (kind 1).
void guardarCodigo(double cod, double valor);
// A detail value in whole units; an empty or missing value reads 0, one that is not a finite number
// raises ErrorMotor naming the table, the row and the value.
double detalle(const QString& nombre, double grupo);
QString detalleTexto(const QString& nombre, double grupo);
// Stores a detail value (a numeric text is normalised first, as the store does).
void guardarDetalle(const QString& nombre, double grupo, const QString& valor, int tipo = 1);
// A name the program writes as a C string (Latin-1): one text per name, made once and never freed, whose
// characters never move, so that asking for it allocates nothing and the detail store finds the pair by
// the name's address. Any C string may be given: the characters are compared at every look.
const QString& nombreFijo(const char* nombre);
inline double detalle(const char* nombre, double grupo) { return detalle(nombreFijo(nombre), grupo); }
inline void guardarDetalle(const char* nombre, double grupo, const QString& valor, int tipo = 1) {
    guardarDetalle(nombreFijo(nombre), grupo, valor, tipo);
}
// Opens gConexionF22 when it is closed; raises ErrorMotor when it cannot.
void asegurarConexion();
// A query / a statement on gConexionF22 with bound values. A query that sums columns of a worksheet
// table ("Sum(EDAXX.RENTAC) ... FROM EDAXX") first checks them whole (once while the table is not
// written): a cell SQL would not add as an amount (a word, an infinite value, more than 15 integer
// digits) raises ErrorMotor "La hoja <tabla> contiene un valor no numérico en <columna>: <valor>".
// With the caches on (store::cachesActivas) the answer of a query that only reads tables of the file
// is kept for the same text and values while none of those tables is written, by this program or
// another (Connection::tableMark): from one pass to the next, a worksheet's sums are read again only
// after it was saved.
platform::db::Recordset consulta(const QString& sql, const QVariantList& params = {});
// Forgets the answers consulta keeps.
void vaciarCacheConsultas();

// The kept marks of the tables (Connection::tableMark), or nothing while the caches are off.
std::vector<quint64> marcasDe(std::initializer_list<int> tablas);
// Whether marks taken by marcasDe (not nothing) are those of the tables now.
bool marcasVigentes(const std::vector<quint64>& marcas, std::initializer_list<int> tablas);
bool marcasVigentes(const std::vector<quint64>& marcas, const std::vector<int>& tablas);

// A result a step computes by walking whole tables, kept with the marks of those tables and the other
// values it was computed from (readjustment factors, amounts of boxes): from one pass to the next the
// walk is done again only when one of them changed. `calcula` must only read those tables and values.
// The readjustment factors of the twelve months, for the values of a kept result that reads them.
QVariantList factoresActualizacion();

template <class T>
struct Guardado {
    std::vector<quint64> marcas;
    QVariantList valores;
    T resultado{};
    // For guardadoEnArchivo: the marks under which the file holds the result (none: it does not).
    std::vector<quint64> enArchivo;
    // serieMarcas() when the marks were last found standing (0: none): while it gives the same number,
    // they still stand.
    quint64 serie = 0;
};
// The connection's markSerial while the caches are on (0 otherwise): see platform::db::Connection.
quint64 serieMarcas();
// Whether g holds a result kept under marks that still stand and computed from these values: what
// guardado would give without computing anything. A window that shows what the pass keeps takes it
// so, and reads the rows itself otherwise.
template <class T>
bool vigente(const Guardado<T>& g, std::initializer_list<int> tablas, const QVariantList& valores) {
    return g.valores == valores && marcasVigentes(g.marcas, tablas);
}

template <class T, class F>
const T& guardado(Guardado<T>& g, std::initializer_list<int> tablas, const QVariantList& valores, F calcula) {
    asegurarConexion();
    const quint64 serie = serieMarcas();
    if (serie != 0 && g.serie == serie && g.valores == valores) return g.resultado;
    if (marcasVigentes(g.marcas, tablas) && g.valores == valores) {
        g.serie = serieMarcas();
        return g.resultado;
    }
    const std::vector<quint64> marcas = marcasDe(tablas);
    g = {};
    T r = calcula();
    // Only what was read under the marks still standing is kept.
    if (!marcas.empty() && marcasVigentes(marcas, tablas))
        g = {marcas, valores, std::move(r), {}};
    else
        g.resultado = std::move(r);
    return g.resultado;
}
// As guardado, and the result is kept in the taxpayer's file too, under the stamps of the tables and the
// name with the values (en_archivo): the first pass after the file is opened again takes it from there
// while those tables stay unwritten. For a result of plain numbers (copied as its bytes) that a walk of
// the tables computes; the name tells it from every other result so kept. g must live as long as the
// program (a static, or a node of a map that never drops it): the end of every pass looks at it.
// Whether a result taken from the file holds what a computation can give (finite numbers): the file
// is the user's, and what it holds is read as input. Each result kept in the file has its own.
inline bool sano(double x) { return std::isfinite(x); }

template <class T, class F>
const T& guardadoEnArchivo(Guardado<T>& g, const QString& nombre, std::initializer_list<int> tablas,
                           const QVariantList& valores, F calcula) {
    static_assert(std::is_trivially_copyable_v<T>);
    asegurarConexion();
    const quint64 serie = serieMarcas();
    if (serie != 0 && g.serie == serie && g.valores == valores) return g.resultado;
    if (marcasVigentes(g.marcas, tablas) && g.valores == valores) {
        g.serie = serieMarcas();
        return g.resultado;
    }
    const std::vector<int> lista(tablas);
    static QSet<const void*> conocidos;
    if (!conocidos.contains(&g)) {
        conocidos.insert(&g);
        en_archivo::alTerminarPasada([&g, nombre, lista](bool deNuevo) {
            if (g.marcas.empty() || (!deNuevo && g.marcas == g.enArchivo) || !marcasVigentes(g.marcas, lista))
                return;
            const QByteArray datos(reinterpret_cast<const char*>(&g.resultado), qsizetype(sizeof(T)));
            if (en_archivo::guardar(en_archivo::clave('G', nombre, g.valores), lista, datos))
                g.enArchivo = g.marcas;
        });
    }
    if (en_archivo::disponible()) {
        std::vector<int> leidas = lista;
        const std::optional<QByteArray> bytes =
            en_archivo::cargar(en_archivo::clave('G', nombre, valores), leidas);
        const std::vector<quint64> marcas = marcasDe(tablas);
        if (bytes && bytes->size() == qsizetype(sizeof(T)) && !marcas.empty()) {
            g = {marcas, valores, T{}, marcas};
            std::memcpy(static_cast<void*>(&g.resultado), bytes->constData(), sizeof(T));
            if (sano(g.resultado)) return g.resultado;
            g = {};
        }
    }
    return guardado(g, tablas, valores, calcula);
}
long long ejecutar(const QString& sql, const QVariantList& params = {});
// A column value as a number: Null, empty or not a number reads 0.
double numero(const QVariant& valor);
// A field of the current row, by position or by name, as a number (see numero); a number SQLite holds
// is read as it stands, without a QVariant. A field read straight from a table's column that is no
// amount (a text that does not read as one, an infinite value, more than 15 integer digits) raises
// ErrorMotor naming the table, the column and the value, as consulta does for a sum.
double numero(const platform::db::Recordset& rs, int indice);
double campo(const platform::db::Recordset& rs, const QString& nombre);
namespace acceso_motor_detail {
// The position of the field (Recordset::fieldIndex); for a literal name, kept with the statement's columns.
int indiceColumna(const platform::db::Recordset& rs, const QString& nombre);
}  // namespace acceso_motor_detail
// A column of a statement's rows, looked up by its name once: for each row, what campo gives, without
// looking the name up again (the columns of a result are the same on every row).
class Columna {
public:
    Columna(const platform::db::Recordset& rs, const QString& nombre)
        : nombre_(nombre), indice_(acceso_motor_detail::indiceColumna(rs, nombre)) {}
    double operator()(const platform::db::Recordset& rs) const {
        return indice_ >= 0 ? numero(rs, indice_) : campo(rs, nombre_);
    }

private:
    QString nombre_;
    int indice_;
};

// The stored values of the codes, added.
double suma(std::initializer_list<double> codigos);
// True while the taxpayer's global-tax lines are nulled: code 68 marked or the additional tax.
bool anulado();
// Stores the value, then 0 while anulado(): such a code keeps no other value.
void guardarAnulable(double cod, double valor);
// A warning after a beep, with the exclamation icon and the program's title.
void aviso(const QString& texto);
// The UF of December of the income year, for a rule that needs it now: without it in the parameters
// the rule's pass is told (faltaParametro, "Falta el valor de la UF de diciembre de 2021 en los
// parámetros.") and nullopt comes back, so that nothing is computed with a UF of 0.
std::optional<double> ufDiciembre();
// A rate detail read with its decimals ("45,5" or "45.5" is 45.5); empty reads 0, a value that is not a
// finite number raises ErrorMotor.
double tasa(const QString& nombre, double grupo);

}  // namespace engine
