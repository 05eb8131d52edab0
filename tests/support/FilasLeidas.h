#pragma once
// The rows the windows read, found by watching the statements of their openings, and the rows that top
// each such set up: every statement that reads one worksheet table is taken with the equalities of its
// WHERE (the row kinds it asks for: TIPOITEM, IDU, TRATMPRE ...; the row keys NUMITEM, NUMCERTI and the
// like left out). The benchmark of the windows' openings and the window tests that fill every window
// share them.
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QVariant>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace testsupport::filas_leidas {

// The rows a statement asks of one table: the table and the equalities naming a kind of row.
struct Filtro {
    QString tabla;
    std::vector<std::pair<QString, QVariant>> iguales;  // sorted by column
    bool operator<(const Filtro& o) const {
        if (tabla != o.tabla) return tabla < o.tabla;
        if (iguales.size() != o.iguales.size()) return iguales.size() < o.iguales.size();
        for (size_t i = 0; i < iguales.size(); ++i) {
            if (iguales[i].first != o.iguales[i].first) return iguales[i].first < o.iguales[i].first;
            const QString a = iguales[i].second.toString(), b = o.iguales[i].second.toString();
            if (a != b) return a < b;
        }
        return false;
    }
    QString where() const {
        QStringList w;
        for (const auto& [c, v] : iguales) w << c + QStringLiteral(" = ?");
        return w.isEmpty() ? QString() : QStringLiteral(" where ") + w.join(QStringLiteral(" and "));
    }
    QVariantList valores() const {
        QVariantList p;
        for (const auto& [c, v] : iguales) p << v;
        return p;
    }
};

// The tables that do not grow with a return's rows: the codes, the detail values, the program's own.
inline bool tablaDeFilas(const QString& t) {
    return t.startsWith(QLatin1String("eda")) && !t.startsWith(QLatin1String("eda_"));
}
// A column that names one row (or a row of its own, the summary rows "000", "+00"), not a kind.
inline bool columnaClave(const QString& c) {
    const QString u = c.toUpper();
    return u.startsWith(QLatin1String("NUM")) || u == QLatin1String("ID") ||
           u.startsWith(QLatin1String("RUT")) || u == QLatin1String("ROWID");
}

struct Columna {
    QString nombre;
    bool texto = false;
    bool autonumero = false;
};

inline std::vector<Columna> columnas(const QString& tabla) {
    std::vector<Columna> c;
    for (platform::db::Recordset rs = gConexionF22.query(QStringLiteral("pragma table_info(%1)").arg(tabla));
         !rs.eof(); rs.moveNext()) {
        const QString tipo = rs.field(QStringLiteral("type")).toString().toUpper();
        c.push_back(
            {rs.field(QStringLiteral("name")).toString(),
             tipo.startsWith(QLatin1String("TEXT")) || tipo.contains(QLatin1String("CHAR")),
             rs.field(QStringLiteral("pk")).toInt() > 0 && tipo.startsWith(QLatin1String("INTEGER"))});
    }
    return c;
}

// The sets of rows the statements of one opening read.
class Lecturas {
public:
    void grabar(const platform::db::StatementRun& run) {
        if (!run.writes.isEmpty() || run.reads.size() != 1 || !tablaDeFilas(run.reads[0])) return;
        const QString& tabla = run.reads[0];
        const int where = run.text.indexOf(QLatin1String(" where "), 0, Qt::CaseInsensitive);
        std::map<QString, std::vector<QVariant>> porColumna;
        if (where >= 0) {
            static const QRegularExpression igual(
                QStringLiteral(R"((\w+)\s*=\s*(\?|'(?:[^']|'')*'|-?\d+(?:\.\d+)?))"));
            for (auto it = igual.globalMatch(run.text, where); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString columna = m.captured(1).toUpper();
                if (columnaClave(columna) || !existe(tabla, columna)) continue;
                QVariant valor;
                const QString v = m.captured(2);
                if (v == u'?') {
                    const qsizetype n = run.text.left(m.capturedStart(2)).count(u'?');
                    if (n >= run.values.size()) continue;
                    valor = run.values[n];
                } else if (v.startsWith(u'\'')) {
                    valor = v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                } else {
                    valor = v.toDouble();
                }
                porColumna[columna].push_back(valor);
            }
        }
        // A column compared with several values (an OR) asks for rows of each.
        std::vector<Filtro> filtros{Filtro{tabla, {}}};
        for (const auto& [columna, vals] : porColumna) {
            std::vector<Filtro> mas;
            for (const Filtro& f : filtros)
                for (const QVariant& v : vals) {
                    Filtro g = f;
                    g.iguales.emplace_back(columna, v);
                    mas.push_back(std::move(g));
                }
            filtros = std::move(mas);
        }
        for (Filtro& f : filtros) filtros_.insert(std::move(f));
    }
    const std::set<Filtro>& filtros() const { return filtros_; }

private:
    bool existe(const QString& tabla, const QString& columna) {
        auto it = columnas_.find(tabla);
        if (it == columnas_.end()) {
            QSet<QString> s;
            for (const Columna& c : columnas(tabla)) s.insert(c.nombre.toUpper());
            it = columnas_.emplace(tabla, std::move(s)).first;
        }
        return it->second.contains(columna);
    }
    std::set<Filtro> filtros_;
    std::map<QString, QSet<QString>> columnas_;
};

// Tops the rows of f up to n: copies of the first it holds, or rows of its kind when it holds none.
inline bool rellenar(const Filtro& f, int n, int& siguienteClave) {
    platform::db::Recordset cuenta =
        gConexionF22.query(QStringLiteral("select count(*) from %1%2").arg(f.tabla, f.where()), f.valores());
    const int hay = cuenta.eof() ? 0 : cuenta.field(0).toInt();
    if (hay >= n) return true;
    const std::vector<Columna> cols = columnas(f.tabla);
    QVariantList modelo;
    if (hay > 0) {
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("select * from %1%2 order by rowid limit 1").arg(f.tabla, f.where()), f.valores());
        for (const Columna& c : cols) modelo << rs.field(c.nombre);
    }
    QStringList nombres, marcas;
    std::vector<int> indices;
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[size_t(i)].autonumero) continue;
        nombres << cols[size_t(i)].nombre;
        marcas << QStringLiteral("?");
        indices.push_back(i);
    }
    const QString sql =
        QStringLiteral("insert into %1 (%2) values (%3)").arg(f.tabla, nombres.join(u','), marcas.join(u','));
    for (int k = hay; k < n; ++k) {
        QVariantList p;
        for (const int i : indices) {
            const Columna& c = cols[size_t(i)];
            const QString u = c.nombre.toUpper();
            QVariant v;
            if (u == QLatin1String("NUMITEM"))
                v = QString::number(siguienteClave).rightJustified(3, u'0');
            else if (hay > 0)
                v = modelo[i];
            else if (!c.texto)
                v = 1 + k % 9;
            for (const auto& [col, val] : f.iguales)
                if (col == u) v = val;
            p << v;
        }
        ++siguienteClave;
        if (gConexionF22.execute(sql, p) < 0) return false;
    }
    return true;
}

// Rows the pass keeps one to a key, which no return holds more of: the rebate lines' summaries (EDA31 of
// TIPO 31, one to a line).
inline bool unaPorClave(const Filtro& f) {
    if (f.tabla != QLatin1String("eda31")) return false;
    for (const auto& [c, v] : f.iguales)
        if (c == QLatin1String("TIPO") && v.toString() == QLatin1String("31")) return true;
    return false;
}


}  // namespace testsupport::filas_leidas
