#include "engine/DeclaracionesPasos.h"

#include <QHash>
#include <map>

#include "engine/RecalculoF22.h"

namespace declaraciones_pasos_detail {

// What one step reads and writes: codes separated by blanks, detail values as NAME/group.
struct Declaracion {
    const char* paso;
    const char* lee;
    const char* escribe;
    const char* leeDetalles = "";
    const char* escribeDetalles = "";
    // Codes and detail values it reads as the last pass left them.
    const char* anteriores = "";
};

// By the step's name, in the pass's order (a step the pass runs twice is declared once).
#include "engine/DeclaracionesPasos.inc"

// The codes of a list (a detail value in it is not one).
std::set<double> codigos(const char* texto) {
    std::set<double> r;
    for (const QString& t : QString::fromUtf8(texto).split(u' ', Qt::SkipEmptyParts))
        if (!t.contains(u'/')) r.insert(t.toDouble());
    return r;
}

// The detail values of a list (NAME/group).
std::set<engine::DetalleDeclarado> detalles(const char* texto) {
    std::set<engine::DetalleDeclarado> r;
    for (const QString& t : QString::fromUtf8(texto).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype barra = t.lastIndexOf(u'/');
        if (barra > 0) r.insert({t.left(barra), t.mid(barra + 1).toDouble()});
    }
    return r;
}

std::vector<engine::PasoDeclarado> leer() {
    QHash<QString, const Declaracion*> porNombre;
    for (const Declaracion& d : kDeclaraciones) porNombre.insert(QLatin1String(d.paso), &d);
    const QStringList nombres = engine::pasosRecalculo();
    const QStringList vueltas = engine::vueltasRecalculo();
    const engine::RepeticionRecalculo repeticion = engine::repeticionRecalculo();
    std::vector<engine::PasoDeclarado> pasos;
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        engine::PasoDeclarado p;
        p.nombre = nombres[i];
        p.vueltaDe = vueltas[i].split(u' ', Qt::SkipEmptyParts);
        if (const Declaracion* d = porNombre.value(p.nombre)) {
            p.declarado = true;
            p.lee = codigos(d->lee);
            p.escribe = codigos(d->escribe);
            p.leeDetalles = detalles(d->leeDetalles);
            p.escribeDetalles = detalles(d->escribeDetalles);
            p.leeAnteriores = codigos(d->anteriores);
            p.leeDetallesAnteriores = detalles(d->anteriores);
        }
        if (size_t(i) == repeticion.paso) {
            p.repiteDesde = repeticion.desde;
            p.repiteSi.insert(repeticion.codigos.begin(), repeticion.codigos.end());
        }
        pasos.push_back(std::move(p));
    }
    return pasos;
}

QString texto(double codigo) { return QString::number(qint64(codigo)); }
QString texto(const engine::DetalleDeclarado& d) { return d.nombre + u'/' + QString::number(d.grupo); }
QString texto(const QString& t) { return t; }

// Whether the repetition of the result lines, declared by some step, runs step k again after step j for a
// move of code x.
bool repiteTras(const std::vector<engine::PasoDeclarado>& pasos, size_t k, size_t j, double x) {
    for (size_t r = 0; r < pasos.size(); ++r) {
        const engine::PasoDeclarado& p = pasos[r];
        if (p.repiteSi.contains(x) && j <= r && p.repiteDesde <= k && k < r) return true;
    }
    return false;
}
bool repiteTras(const std::vector<engine::PasoDeclarado>&, size_t, size_t, const engine::DetalleDeclarado&) {
    return false;
}

// The faults of one kind of value (codes or detail values).
template <class T>
void faltas(const std::vector<engine::PasoDeclarado>& pasos, std::set<T> engine::PasoDeclarado::*lee,
            std::set<T> engine::PasoDeclarado::*escribe, std::set<T> engine::PasoDeclarado::*anteriores,
            QStringList& r) {
    for (size_t i = 0; i < pasos.size(); ++i) {
        const engine::PasoDeclarado& lector = pasos[i];
        for (const T& x : lector.*lee) {
            if ((lector.*anteriores).contains(x)) continue;
            for (size_t j = i + 1; j < pasos.size(); ++j) {
                const engine::PasoDeclarado& escritor = pasos[j];
                if (!(escritor.*escribe).contains(x)) continue;
                // A second round of a step that wrote it no later than the reader: the reader took the first
                // round's figure.
                bool bien = false;
                for (size_t k = 0; k <= i && !bien; ++k)
                    bien = escritor.vueltaDe.contains(pasos[k].nombre) && (pasos[k].*escribe).contains(x);
                // The reader runs again after the writer.
                for (size_t k = i; k < pasos.size() && !bien; ++k) {
                    const bool otraVez = k == i || pasos[k].vueltaDe.contains(lector.nombre);
                    bien = otraVez && (k > j || repiteTras(pasos, k, j, x));
                }
                if (bien) continue;
                r << QStringLiteral("%1 (paso %2) lee %3 antes de que %4 (paso %5) lo escriba")
                         .arg(lector.nombre)
                         .arg(i + 1)
                         .arg(texto(x), escritor.nombre)
                         .arg(j + 1);
            }
        }
    }
}

}  // namespace declaraciones_pasos_detail

namespace engine {

const std::vector<PasoDeclarado>& pasosDeclarados() {
    static const std::vector<PasoDeclarado> pasos = declaraciones_pasos_detail::leer();
    return pasos;
}

QStringList faltasDeOrden(const std::vector<PasoDeclarado>& pasos) {
    namespace d = declaraciones_pasos_detail;
    QStringList r;
    d::faltas(pasos, &PasoDeclarado::lee, &PasoDeclarado::escribe, &PasoDeclarado::leeAnteriores, r);
    d::faltas(pasos, &PasoDeclarado::leeDetalles, &PasoDeclarado::escribeDetalles,
              &PasoDeclarado::leeDetallesAnteriores, r);
    return r;
}

std::vector<size_t> pasosQueSiguen(const std::vector<PasoDeclarado>& pasos, const std::set<double>& cambiados,
                                   const std::set<double>& buscados, const std::set<DetalleDeclarado>& detallesCambiados) {
    // Forward: a step that reads or writes what changed, or what a step chosen before it writes (the last
    // step that writes a value is the one whose figure stands). Detail values carry a change as codes do.
    std::set<double> tocados = cambiados;
    std::set<DetalleDeclarado> detallesTocados = detallesCambiados;
    std::vector<bool> elegido(pasos.size(), false);
    const auto toca = [](const auto& valores, const auto& tocadas) {
        for (const auto& x : valores)
            if (tocadas.contains(x)) return true;
        return false;
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        const PasoDeclarado& p = pasos[i];
        if (!toca(p.lee, tocados) && !toca(p.escribe, tocados) && !toca(p.leeDetalles, detallesTocados) &&
            !toca(p.escribeDetalles, detallesTocados))
            continue;
        elegido[i] = true;
        tocados.insert(p.escribe.begin(), p.escribe.end());
        detallesTocados.insert(p.escribeDetalles.begin(), p.escribeDetalles.end());
    }
    // Backward: only the steps whose figures lead to a code looked for.
    if (!buscados.empty()) {
        std::set<double> necesarios = buscados;
        std::set<DetalleDeclarado> detallesNecesarios;
        for (size_t i = pasos.size(); i-- > 0;) {
            if (!elegido[i]) continue;
            const PasoDeclarado& p = pasos[i];
            if (!toca(p.escribe, necesarios) && !toca(p.escribeDetalles, detallesNecesarios)) {
                elegido[i] = false;
                continue;
            }
            necesarios.insert(p.lee.begin(), p.lee.end());
            detallesNecesarios.insert(p.leeDetalles.begin(), p.leeDetalles.end());
        }
    }
    std::vector<size_t> r;
    for (size_t i = 0; i < pasos.size(); ++i)
        if (elegido[i]) r.push_back(i);
    return r;
}

std::set<double> codigosQueSiguen(const std::set<double>& cambiados) {
    const std::vector<PasoDeclarado>& pasos = pasosDeclarados();
    std::set<double> r;
    for (size_t i : pasosQueSiguen(pasos, cambiados)) r.insert(pasos[i].escribe.begin(), pasos[i].escribe.end());
    return r;
}

QString tablaDeclaracionesMarkdown() {
    namespace d = declaraciones_pasos_detail;
    const auto lista = [](const auto& valores) {
        QStringList t;
        for (const auto& v : valores) t << d::texto(v);
        return t.isEmpty() ? QStringLiteral("—") : t.join(u' ');
    };
    QString md;
    md += QStringLiteral(
        "# What each step of the pass reads and writes\n\n"
        "Generated from the declarations of the pass's steps (`src/engine/DeclaracionesPasos.inc`, beside the\n"
        "table of steps in `src/engine/RecalculoF22.cpp`); do not edit it by hand. Regenerate it after changing\n"
        "them with\n\n"
        "```\n"
        "QNF22_ESCRIBIR_PASOS=docs/pass-steps.md build/test_engine_golden --gtest_filter='DeclaracionesPasos.*'\n"
        "```\n\n"
        "run from the source folder; the same test fails while this file differs from the declarations.\n\n"
        "A step runs after every step that writes what it reads, with three exceptions, each declared:\n\n"
        "- a second round of a fixed point works out again what an earlier step wrote, once what that step\n"
        "  could not yet read is stored; the steps between take the first round's figure, and the golden\n"
        "  returns' test checks that the second round leaves it as it was wherever a step between took it;\n"
        "- the result lines from CalcCod31 on run once more after SaldoAsentado when the balance (304, 305)\n"
        "  moved;\n"
        "- a step may read a figure as the last pass left it (the last column): a circle of figures that no\n"
        "  order of the steps breaks, which passes in a row settle.\n\n"
        "Detail values are written NAME/group.\n\n"
        "| # | step | second round of | reads codes | writes codes | reads detail values | writes detail values "
        "| reads as the last pass left them |\n"
        "|---|---|---|---|---|---|---|---|\n");
    const std::vector<PasoDeclarado>& pasos = pasosDeclarados();
    for (size_t i = 0; i < pasos.size(); ++i) {
        const PasoDeclarado& p = pasos[i];
        QStringList anteriores;
        for (double c : p.leeAnteriores) anteriores << d::texto(c);
        for (const DetalleDeclarado& x : p.leeDetallesAnteriores) anteriores << d::texto(x);
        md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |\n")
                  .arg(i + 1)
                  .arg(p.nombre, p.vueltaDe.isEmpty() ? QStringLiteral("—") : p.vueltaDe.join(u' '), lista(p.lee),
                       lista(p.escribe), lista(p.leeDetalles), lista(p.escribeDetalles), lista(anteriores));
    }
    return md;
}

}  // namespace engine
