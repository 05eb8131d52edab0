#include "transfer/certificates/ApiCERNumeracion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "transfer/certificates/ApiCEREsquema.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

namespace apicernumeracion_detail {

struct Tablas {
    const char* datos;
    const char* numeracion;
};
constexpr Tablas kTablas[16] = {
    {"Sueldo", "Sueldo_cert"},
    {"Honorario", "HonoPart_cert"},
    {"Participacion", "HonoPart_cert"},
    {"Gastos", "GasRet_cert"},
    {"Retiros", "GasRet_cert"},
    {"Div_detalle", "Divide_Cert"},
    {"art_57", "Divide_Cert"},
    {"f1811_art73", "f1811_art73_Cert"},
    {"f1811_art74n4", "f1811_art74n4_Cert"},
    {"f1811_art74n6", "f1811_art74n6_Cert"},
    {"f1824", "f1824_Cert"},
    {"f1825", "f1825_Cert"},
    {"", ""},
    {"f1821", "f1821_Cert"},
    {"f1822", "f1822_Cert"},
    {"Reinversion", "Reinversion_Cert"},
};

void ejecutarNumeracion(platform::connections::ConexionDatos& cn, const QString& sql, const QVariantList& valores = {}) {
    double err = 0;
    QString texto;
    cn.Ejecutar(sql, err, texto, valores);
    gNumErrorTraspaso = err;
}

platform::connections::RegistrosEditables editable(platform::connections::ConexionDatos& cn, const QString& sql,
                                                   const QVariantList& valores) {
    double err = 0;
    QString texto;
    platform::connections::RegistrosEditables rs = cn.ConsultarEditable(sql, err, texto, valores);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(int(err != 0 ? err : -1), texto);
    return rs;
}

// A client's row as GrabarClienteCert writes it, on the row set of its look-up (empty: a new row).
void escribirCliente(platform::connections::RegistrosEditables rs, const QString& rut, const QString& nombre,
                     const QString& contribuyente) {
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        rs.setField(QStringLiteral("Contribuyente"), contribuyente);
    } else {
        rs.edit();
        if (!contribuyente.trimmed().isEmpty()) rs.setField(QStringLiteral("Contribuyente"), contribuyente);
    }
    rs.setField(QStringLiteral("Nombre"), nombre);
    rs.update();
    rs.close();
}

// A certificate number as GrabarNumeroCertificado writes it, likewise.
void escribirNumero(platform::connections::RegistrosEditables rs, const QString& rut, long numero, int tipo) {
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        if (tipo == 3 || tipo == 4) rs.setField(QStringLiteral("Numerar"), true);
    } else {
        rs.edit();
    }
    rs.setField(QStringLiteral("Numero"), qlonglong(numero));
    rs.setField(QStringLiteral("Historia"), qlonglong(numero));
    rs.update();
    rs.close();
}

// The first row of a table, in its order, whose Rut equals each payee's as "Rut = ?" compares them
// (under the column's own collation): one statement ranks the table's rows and the payees together by
// Rut, so that equals share a rank; a payee with no row there before finds the row an earlier equal
// payee added (looked for among the rows added since), or none.
class RutsEnTabla {
public:
    // editadas: the columns an edit of a row there before writes, whose values there are kept to compare.
    RutsEnTabla(platform::connections::ConexionDatos& cn, const QString& tabla,
                const std::vector<PagadorCert>& p, const QStringList& editadas)
        : cn_(cn), tabla_(tabla), editadas_(editadas), grupo_(p.size(), -1) {
        if (cn.ComparaTextosExactos(tabla, QStringLiteral("Rut"))) {
            agruparTextos(p);
            if (sabido_) return;
        }
        QJsonArray ruts;
        for (const PagadorCert& x : p) ruts.append(x.rut);
        double err = 0;
        QString texto;
        // A compound's column takes the collation of its first select's: the table's Rut.
        platform::db::Recordset rs = cn.Consultar(
            QStringLiteral(
                "SELECT src, id, dense_rank() OVER (ORDER BY r) FROM (SELECT 0 AS src, rowid AS id, "
                "Rut AS r FROM %1 UNION ALL SELECT 1, key, value FROM json_each(?))")
                .arg(tabla),
            err, texto, {QString::fromUtf8(QJsonDocument(ruts).toJson(QJsonDocument::Compact))});
        if (err != 0 || !rs.isOpen()) return;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(1).toLongLong(), rango = rs.field(2).toLongLong();
            Grupo& g = grupos_[rango];
            if (rs.field(0).toInt() == 0) {
                if (!g.fila || id < *g.fila) g.fila = id;
                ultimaPrevia_ = std::max(ultimaPrevia_, id);
            } else if (id >= 0 && size_t(id) < grupo_.size()) {
                grupo_[size_t(id)] = rango;
            }
        }
        sabido_ = true;
    }
    // Whether the ranking ran: otherwise each payee is looked up as GrabarClienteCert does.
    bool sabido() const { return sabido_; }
    // The rowid of the row payee i (of the RUT given) finds, or Null; called for the payees in order.
    QVariant fila(size_t i, const QString& rut) {
        Grupo& g = grupos_[grupo_[i]];
        if (g.fila) return *g.fila;
        const bool agregada = g.agregada;
        g.agregada = true;
        if (!agregada) return {};
        // The rows added so far are looked among: the ones still waiting are written first.
        nueva_.terminar();
        double err = 0;
        QString texto;
        const platform::db::Recordset rs = cn_.Consultar(
            QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? AND Rut = ? ORDER BY rowid LIMIT 1")
                .arg(tabla_),
            err, texto, {ultimaPrevia_, rut});
        if (err != 0 || !rs.isOpen()) throw platform::basic::RuntimeError(int(err != 0 ? err : -1), texto);
        return rs.eof() ? QVariant() : rs.field(0);
    }
    // Payee i's row written: into the row it finds with the columns editadas, or as a new row with
    // the columns nuevas (each writer made at its first row), as its row set would write them.
    // A row there before that already holds the values (as the edit would write them: of the same kind,
    // a text cut to its column's width) is left as it is: a transfer run again finds its clients there.
    // agregarNueva(w) adds the new row's values to the writer w (of kinds it takes as they are, where it can).
    template <typename AgregarNueva>
    void escribir(size_t i, const QString& rut, const QStringList& nuevas, AgregarNueva&& agregarNueva,
                  const QVariantList& valoresEditados) {
        const QVariant id = fila(i, rut);
        platform::connections::EscrituraFilas& w = id.isNull() ? nueva_ : editada_;
        if (!w.isOpen()) {
            double err = 0;
            QString texto;
            // New rows several to a statement (a transfer adds thousands of payees), edits one by one.
            w = cn_.PrepararEscritura(tabla_, id.isNull() ? nuevas : editadas_, err, texto,
                                      id.isNull() ? 50 : 1);
            if (!w.isOpen()) throw platform::basic::RuntimeError(int(err != 0 ? err : -1), texto);
        }
        if (id.isNull()) {
            agregarNueva(w);
            return;
        }
        const auto guardados = valores_.find(id.toLongLong());
        QVariantList escritos;
        for (qsizetype c = 0; c < valoresEditados.size(); ++c) escritos << w.valorEscrito(c, valoresEditados[c]);
        if (guardados != valores_.end() && iguales(guardados->second, escritos)) return;
        w.actualizar(id, valoresEditados);
        // What the row now holds, for a later payee of the same row.
        if (guardados != valores_.end()) guardados->second = std::move(escritos);
    }
    // The new rows still waiting written; raises as escribir would have for the first one refused.
    void terminar() { nueva_.terminar(); }

private:
    struct Grupo {
        std::optional<qint64> fila;  // the first row there before
        bool agregada = false;       // a payee of the group was written already
    };
    // The same groups where "Rut = ?" is the texts' equality: the table's rows read once, and each
    // payee's RUT found among their texts here.
    void agruparTextos(const std::vector<PagadorCert>& p) {
        double err = 0;
        QString texto;
        QString columnas;
        for (const QString& c : editadas_) columnas += QStringLiteral(", \"%1\"").arg(QString(c).replace(u'"', QStringLiteral("\"\"")));
        platform::db::Recordset rs =
            cn_.Consultar(QStringLiteral("SELECT rowid, Rut%2 FROM %1").arg(tabla_, columnas), err, texto);
        if (err != 0 || !rs.isOpen()) return;
        // The payees' groups first, so that only their rows are kept of a table that holds others' too.
        std::unordered_map<QString, qint64> rangos;
        for (size_t i = 0; i < p.size(); ++i) grupo_[i] = rangos.try_emplace(p[i].rut, qint64(rangos.size())).first->second;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            ultimaPrevia_ = std::max(ultimaPrevia_, id);
            const QVariant rut = rs.field(1);
            if (rut.typeId() != QMetaType::QString) continue;
            const auto rango = rangos.find(rut.toString());
            if (rango == rangos.end()) continue;
            // The group's first row, with the edited columns' values it holds.
            Grupo& g = grupos_[rango->second];
            if (g.fila && id >= *g.fila) continue;
            if (g.fila) valores_.erase(*g.fila);
            g.fila = id;
            QVariantList v;
            for (int c = 0; c < int(editadas_.size()); ++c) v << rs.field(2 + c);
            valores_[id] = std::move(v);
        }
        sabido_ = true;
    }
    // The same values of the same kinds (a number read back as the whole number written).
    static bool iguales(const QVariantList& a, const QVariantList& b) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].isNull() || b[i].isNull() || a[i].typeId() != b[i].typeId() || a[i] != b[i]) return false;
        return true;
    }
    platform::connections::ConexionDatos& cn_;
    QString tabla_;
    QStringList editadas_;
    // The edited columns' values of the rows there before that payees find, as they stand now (rows
    // found by the ranking statement have none: they are always written).
    std::unordered_map<qint64, QVariantList> valores_;
    std::vector<qint64> grupo_;  // the rank of each payee
    std::map<qint64, Grupo> grupos_;
    qint64 ultimaPrevia_ = 0;
    bool sabido_ = false;
    platform::connections::EscrituraFilas nueva_, editada_;
};

}  // namespace apicernumeracion_detail

using namespace apicernumeracion_detail;

QString NombreTablaCertificado(int tipo) {
    return tipo >= 0 && tipo <= 15 ? QString::fromLatin1(kTablas[tipo].datos) : QString();
}
QString NombreTablaNumeracion(int tipo) {
    return tipo >= 0 && tipo <= 15 ? QString::fromLatin1(kTablas[tipo].numeracion) : QString();
}

void BorrarCertificadosTipo(platform::connections::ConexionDatos& cn, int tipo) {
    const QString datos = NombreTablaCertificado(tipo);
    if (datos.isEmpty()) return;
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM ") + datos);
    if (tipo != 10 && tipo != 11 && tipo != 13) ejecutarNumeracion(cn, QStringLiteral("DELETE FROM ") + NombreTablaNumeracion(tipo));
    if (tipo == 15) {
        ejecutarNumeracion(cn, QStringLiteral("UPDATE retiros SET reinversion = 0"));
        // The investment file of the family is shared: only the destination taxpayer's rows go.
        const QString inv = platform::files::programFolder() + QStringLiteral("\\..\\Par\\Inv2022.mdb");
        if (!platform::files::fileExists(inv)) return;
        platform::db::Connection& c = cn.conexion();
        if (!c.attach(platform::files::nativePath(inv), QStringLiteral("inversiones"))) return;
        ejecutarNumeracion(cn, QStringLiteral("DELETE FROM inversiones.datos WHERE rut = ?"), {gProdDestino().Rut});
        c.detach(QStringLiteral("inversiones"));
    }
}

void BorrarDividendosGlobales(platform::connections::ConexionDatos& cn) {
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM DIV_GLOBAL"));
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM DIVIDE_CERT"));
}

bool GrabarNumeroCertificado(platform::connections::ConexionDatos& cn, const QString& rut, long& numero, int tipo) {
    if (numero < 0) return false;
    escribirNumero(
        editable(cn, QStringLiteral("SELECT * FROM %1 WHERE Rut = ?").arg(NombreTablaNumeracion(tipo)),
                 {rut}),
        rut, numero, tipo);
    return true;
}

void CrearNumeracionDividendos(platform::connections::ConexionDatos& cn, const QString& rut) {
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("Select * from DIVIDE_CERT Where Rut = ?"), {rut});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        rs.setField(QStringLiteral("Numero"), 0);
        rs.setField(QStringLiteral("Historia"), 0);
        rs.update();
    }
    rs.close();
}

void GrabarClienteCert(platform::connections::ConexionDatos& cn, int, const QString& rut, const QString& nombre,
                       const QString& contribuyente) {
    escribirCliente(editable(cn, QStringLiteral("Select * from Cliente Where Rut = ?"), {rut}), rut, nombre,
                    contribuyente);
}

void GrabarPagadoresCert(platform::connections::ConexionDatos& cn, const std::vector<PagadorCert>& pagadores,
                         int tipo) {
    const QString contribuyente = QStringLiteral(" ");
    // The columns escribirCliente and escribirNumero set: a new client takes its taxpayer text, one
    // there before keeps it (the text given is blank).
    const QStringList clienteNuevo = {QStringLiteral("Rut"), QStringLiteral("Contribuyente"), QStringLiteral("Nombre")};
    const QStringList clienteEditado = {QStringLiteral("Nombre")};
    const QStringList numeroEditado = {QStringLiteral("Numero"), QStringLiteral("Historia")};
    RutsEnTabla clientes(cn, QStringLiteral("Cliente"), pagadores, clienteEditado);
    RutsEnTabla numeros(cn, NombreTablaNumeracion(tipo), pagadores, numeroEditado);
    const bool numerar = tipo == 3 || tipo == 4;
    const QStringList numeroNuevo = numerar ? QStringList{QStringLiteral("Rut"), QStringLiteral("Numerar"),
                                                          QStringLiteral("Numero"), QStringLiteral("Historia")}
                                            : QStringList{QStringLiteral("Rut"), QStringLiteral("Numero"),
                                                          QStringLiteral("Historia")};
    for (size_t i = 0; i < pagadores.size(); ++i) {
        const PagadorCert& p = pagadores[i];
        if (clientes.sabido())
            clientes.escribir(
                i, p.rut, clienteNuevo,
                [&](platform::connections::EscrituraFilas& w) { w.agregarValores(p.rut, contribuyente, p.nombre); },
                {p.nombre});
        else
            GrabarClienteCert(cn, tipo, p.rut, p.nombre, contribuyente);
        long numero = long(i) + 1;
        if (numeros.sabido()) {
            const qlonglong n = numero;
            numeros.escribir(
                i, p.rut, numeroNuevo,
                [&](platform::connections::EscrituraFilas& w) {
                    if (numerar)
                        w.agregar({p.rut, true, n, n});
                    else
                        w.agregarValores(p.rut, n, n);
                },
                {n, n});
        } else {
            GrabarNumeroCertificado(cn, p.rut, numero, tipo);
        }
    }
    clientes.terminar();
    numeros.terminar();
}

void GrabarParametroTraspaso(platform::connections::ConexionDatos& cn, int valor) {
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("SELECT nombre, valor FROM parametros WHERE nombre = 'traspaso'"), {});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Nombre"), QStringLiteral("traspaso"));
    } else {
        rs.edit();
    }
    rs.setField(QStringLiteral("Valor"), valor);
    rs.update();
}

QString LeerParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre) {
    bool cero = false;
    return LeerParametro(cn, nombre, cero);
}

void GrabarParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre, const QString& valor,
                         QString& descripcion) {
    GrabarParametro(cn, nombre, valor, descripcion);
}

}  // namespace transfer
