// What each step of the pass declares it reads and writes (engine/DeclaracionesPasos.h), held to what the
// steps do: the golden returns put through passes with the store telling every read and store of a code
// and of a detail value, each step's accesses within its declarations; the pass's order after what each
// step reads, found wrong when a step is moved before a step that writes what it reads; and the design
// guide's table of the declarations as they stand.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "DeclaracionesGolden.h"
#include "engine/DeclaracionesPasos.h"
#include "engine/RecalculoF22.h"
#include "store/GlobalF22.h"
#include "support/DeclaracionCompleta.h"
#include "support/Printers.h"
#include "support/F22Fixture.h"
#include "support/TestEnv.h"

namespace declarados {

using engine::DetalleDeclarado;
using engine::PasoDeclarado;

// What the steps of the table did, by place; and the figures a second round changed after a step between
// the rounds took its first round's figure.
struct Visto {
    std::vector<PasoDeclarado> pasos;
    // Within the pass running: the last figure each step gave each code, and the codes each step read.
    std::map<std::pair<size_t, double>, double> figuras;
    std::set<std::pair<size_t, double>> lecturas;
    QStringList noFijos;

    Visto() {
        for (const QString& nombre : engine::pasosRecalculo()) {
            PasoDeclarado p;
            p.nombre = nombre;
            pasos.push_back(p);
        }
    }
    void anotar(const engine::AccesoPaso& a) {
        PasoDeclarado& p = pasos.at(a.paso);
        const DetalleDeclarado d{a.nombre.toUpper(), a.grupo};
        switch (a.clase) {
            case engine::AccesoPaso::LeeCodigo:
                p.lee.insert(a.codigo);
                lecturas.insert({a.paso, a.codigo});
                break;
            case engine::AccesoPaso::EscribeCodigo:
                p.escribe.insert(a.codigo);
                figuras[{a.paso, a.codigo}] = a.valor;
                break;
            case engine::AccesoPaso::LeeDetalle:
                p.leeDetalles.insert(d);
                break;
            case engine::AccesoPaso::EscribeDetalle:
                p.escribeDetalles.insert(d);
                break;
        }
    }
    // At a pass's end: a step between the two rounds of a fixed point that took the first round's figure of a
    // code, and does not run again after the second, took the figure the pass ends with.
    void cerrarPasada(const QString& retorno) {
        const std::vector<PasoDeclarado>& declarados = engine::pasosDeclarados();
        for (const auto& [clave, segunda] : figuras) {
            const auto [j, x] = clave;
            if (declarados[j].vueltaDe.isEmpty()) continue;
            // The first round: the last step before it, of a name it is the second round of, that gave x.
            size_t k = j;
            for (size_t m = j; m-- > 0;)
                if (declarados[j].vueltaDe.contains(declarados[m].nombre) && figuras.contains({m, x})) {
                    k = m;
                    break;
                }
            if (k == j) continue;
            const double primera = figuras.at({k, x});
            if (primera == segunda || (std::isnan(primera) && std::isnan(segunda))) continue;
            for (size_t i = k + 1; i < j; ++i) {
                if (!lecturas.contains({i, x})) continue;
                // It runs again: in a second round of its own, or among the result lines that run once more
                // when x moved.
                bool otraVez = false;
                for (size_t m = j + 1; m < declarados.size() && !otraVez; ++m)
                    otraVez = declarados[m].vueltaDe.contains(declarados[i].nombre);
                for (size_t m = j; m < declarados.size() && !otraVez; ++m)
                    otraVez = declarados[m].repiteSi.contains(x) && declarados[m].repiteDesde <= i;
                if (otraVez) continue;
                noFijos << QStringLiteral("%1: %2 (paso %3) lee %4 = %5 de %6 (paso %7), que %8 (paso %9) cambia a %10")
                               .arg(retorno, declarados[i].nombre)
                               .arg(i + 1)
                               .arg(qint64(x))
                               .arg(primera, 0, 'f', 0)
                               .arg(declarados[k].nombre)
                               .arg(k + 1)
                               .arg(declarados[j].nombre)
                               .arg(j + 1)
                               .arg(segunda, 0, 'f', 0);
            }
        }
        figuras.clear();
        lecturas.clear();
    }
};

// A taxpayer of the full return: its kind, regime and flags.
struct Contribuyente {
    int tipo, regimen, comoPersona;
    bool adicional, codigo68;
    const char* rut;
};

void completa(const Contribuyente& c) {
    gTipoContribuyente = c.tipo;
    gTipoRegimen = c.regimen;
    gTributaComoPersona = c.comoPersona;
    gImpuestoAdicional = c.adicional;
    gMarcaCodigo68 = c.codigo68;
    gRutCarpeta = QString::fromLatin1(c.rut);
    ASSERT_TRUE(testsupport::llenarDeclaracionCompleta(20));
    golden_detail::pon(776, 0);
    golden_detail::pon(68, c.codigo68 ? 1 : 0);
}

// The returns the passes run over: the golden ones, and the full return as a person, as a company of
// each regime, under the additional tax and with code 68.
struct Retorno {
    const char* nombre;
    std::function<void()> cargar;
};
std::vector<Retorno> retornos() {
    using namespace golden_detail;
    std::vector<Retorno> r = {
        {"person", persona},
        {"legal entity", personaJuridica},
        {"additional tax", impuestoAdicional},
        {"transparent company", empresaTransparente},
        {"its owner", propietarioTransparente},
    };
    const std::pair<const char*, Contribuyente> completas[] = {
        {"full return, person", {7, 0, 1, false, false, "12345678"}},
        {"full return, art. 14 A", {1, 1, 0, false, false, "76543210"}},
        {"full return, Pro Pyme", {1, 2, 0, false, false, "76543210"}},
        {"full return, transparency", {4, 3, 0, false, false, "76543210"}},
        {"full return, art. 14 G", {1, 7, 0, false, false, "76543210"}},
        {"full return, additional tax", {7, 0, 1, true, false, "12345678"}},
        {"full return, code 68", {7, 0, 1, false, true, "12345678"}},
    };
    for (const auto& [nombre, c] : completas) r.push_back({nombre, [c] { completa(c); }});
    return r;
}

// Every golden return through two passes (the store's caches off, so that no read is answered by a kept
// result), each step's accesses gathered.
Visto observar() {
    Visto visto;
    engine::setObservadorAccesos([&visto](const engine::AccesoPaso& a) { visto.anotar(a); });
    for (const Retorno& r : retornos()) {
        SCOPED_TRACE(r.nombre);
        golden_detail::aLaPartida();
        testsupport::F22Fixture f;
        f.services.answerAllMessages(platform::vbOK);
        f.services.closeAllModals(true);
        r.cargar();
        store::setCachesActivas(false);
        for (int i = 0; i < 2; ++i) {
            RecalculoF22(true, true);
            visto.cerrarPasada(QString::fromUtf8(r.nombre));
        }
        store::setCachesActivas(true);
        f.services.answerAllMessages(std::nullopt);
        f.services.closeAllModals(false);
    }
    engine::setObservadorAccesos({});
    golden_detail::aLaPartida();
    return visto;
}

template <class T>
QString faltantes(const std::set<T>& vistos, const std::set<T>& declarados) {
    QStringList r;
    for (const T& x : vistos) {
        if (declarados.contains(x)) continue;
        if constexpr (std::is_same_v<T, double>)
            r << QString::number(qint64(x));
        else
            r << x.nombre + u'/' + QString::number(x.grupo);
    }
    return r.join(u' ');
}

}  // namespace declarados

struct DeclaracionesPasos : ::testing::Test {
    void SetUp() override {
        golden_detail::parametrosDelAnio();
    }
    void TearDown() override {
        engine::setObservadorAccesos({});
        golden_detail::aLaPartida();
    }
};

// Every step of the pass reads and writes only the codes and detail values it declares, in every golden
// return; and every step is declared.
TEST_F(DeclaracionesPasos, EachStepReadsAndWritesOnlyWhatItDeclares) {
    const declarados::Visto visto = declarados::observar();
    const std::vector<engine::PasoDeclarado>& declarados = engine::pasosDeclarados();
    ASSERT_EQ(declarados.size(), visto.pasos.size());
    if (const QByteArray volcar = qgetenv("QNF22_VOLCAR_ACCESOS"); !volcar.isEmpty()) {
        // What each step did, one line a step: its place, name, reads and writes of codes and detail values.
        QFile out(QString::fromLocal8Bit(volcar));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const auto lista = [](const auto& s) {
            QStringList t;
            for (const auto& x : s) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, double>)
                    t << QString::number(qint64(x));
                else
                    t << x.nombre + u'/' + QString::number(x.grupo);
            }
            return t.join(u' ');
        };
        for (size_t i = 0; i < visto.pasos.size(); ++i) {
            const engine::PasoDeclarado& u = visto.pasos[i];
            out.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                          .arg(i + 1)
                          .arg(u.nombre, lista(u.lee), lista(u.escribe), lista(u.leeDetalles), lista(u.escribeDetalles))
                          .toUtf8());
        }
    }
    for (size_t i = 0; i < declarados.size(); ++i) {
        const engine::PasoDeclarado& d = declarados[i];
        const engine::PasoDeclarado& v = visto.pasos[i];
        SCOPED_TRACE(QStringLiteral("step %1, %2").arg(i + 1).arg(d.nombre).toStdString());
        EXPECT_TRUE(d.declarado);
        EXPECT_EQ(declarados::faltantes(v.lee, d.lee), QString()) << "read, not declared";
        EXPECT_EQ(declarados::faltantes(v.escribe, d.escribe), QString()) << "written, not declared";
        EXPECT_EQ(declarados::faltantes(v.leeDetalles, d.leeDetalles), QString()) << "read, not declared";
        EXPECT_EQ(declarados::faltantes(v.escribeDetalles, d.escribeDetalles), QString()) << "written, not declared";
    }
    // What the steps did keeps the order too (the declarations hold more than one run shows).
    std::vector<engine::PasoDeclarado> hechos = visto.pasos;
    for (size_t i = 0; i < hechos.size(); ++i) {
        hechos[i].vueltaDe = declarados[i].vueltaDe;
        hechos[i].leeAnteriores = declarados[i].leeAnteriores;
        hechos[i].leeDetallesAnteriores = declarados[i].leeDetallesAnteriores;
        hechos[i].repiteDesde = declarados[i].repiteDesde;
        hechos[i].repiteSi = declarados[i].repiteSi;
    }
    EXPECT_EQ(engine::faltasDeOrden(hechos).join(u'\n'), QString());
    // And a second round is a fixed point's: what the steps between the rounds take stands.
    EXPECT_EQ(visto.noFijos.join(u'\n'), QString());
}

namespace declarados {

// The declared steps with the step named `paso` (its first place) moved to just before the step named
// `antes` (its first place).
std::vector<engine::PasoDeclarado> movido(const QString& paso, const QString& antes) {
    std::vector<engine::PasoDeclarado> pasos = engine::pasosDeclarados();
    const auto lugar = [&pasos](const QString& nombre) {
        for (size_t i = 0; i < pasos.size(); ++i)
            if (pasos[i].nombre == nombre) return i;
        ADD_FAILURE() << "no step " << nombre.toStdString();
        return size_t(0);
    };
    const size_t desde = lugar(paso);
    const engine::PasoDeclarado p = pasos[desde];
    pasos.erase(pasos.begin() + qsizetype(desde));
    pasos.insert(pasos.begin() + qsizetype(lugar(antes)), p);
    // The repetition of the result lines names places: it follows the steps it names.
    for (engine::PasoDeclarado& q : pasos)
        if (!q.repiteSi.empty()) q.repiteDesde = lugar(QStringLiteral("CalcCod31"));
    return pasos;
}

}  // namespace declarados

// The pass's order keeps every step after the steps that write what it reads: a step moved before one of
// them is found, and named with the code and the writer. The first three put back where they were the
// steps a property test of generated returns once found reading too early (the credit of line 34 before
// the dividends' credits it sums, the capital income's exemption before the capital gains it asks about,
// the children's credit before the wages); then a step moved ahead of its writer, and a second round no
// longer declared one.
TEST_F(DeclaracionesPasos, AStepMovedBeforeWhatItReadsIsFound) {
    ASSERT_EQ(engine::faltasDeOrden(engine::pasosDeclarados()).join(u'\n'), QString());
    struct Caso {
        const char* nombre;
        std::function<std::vector<engine::PasoDeclarado>()> pasos;
        const char* lector;
        double codigo;
        const char* escritor;
    };
    using declarados::movido;
    const Caso casos[] = {
        {"line 34's credit before the capital income",
         [] { return movido(QStringLiteral("CalcCod608"), QStringLiteral("CalcCod108y603")); }, "CalcCod608", 1594,
         "CalcCod155"},
        {"the capital gains after both rounds of the capital income",
         [] { return movido(QStringLiteral("CalculaDetalleGananciaCapital"), QStringLiteral("CalcCod608")); },
         "CalcCod155", 1032, "CalculaDetalleGananciaCapital"},
        {"the children's credit before the wages' line",
         [] { return movido(QStringLiteral("CalcCod895"), QStringLiteral("CalcCod108y603")); }, "CalcCod895", 161,
         "CalcLineaSueldos"},
        {"code 705 before the negative net saving",
         [] { return movido(QStringLiteral("CalcCod705"), QStringLiteral("CalcCod104y106")); }, "CalcCod705", 704,
         "CalcAhorroNetoNegativo"},
        {"box 3's balance after its credit lines, no second round",
         [] {
             std::vector<engine::PasoDeclarado> pasos = engine::pasosDeclarados();
             for (engine::PasoDeclarado& p : pasos) p.vueltaDe.removeAll(QStringLiteral("CalcCod972y643"));
             return pasos;
         },
         "CalcCod972y643", 2225, "CalcCod2225"},
        {"code 110's second round not declared one",
         [] {
             std::vector<engine::PasoDeclarado> pasos = engine::pasosDeclarados();
             for (engine::PasoDeclarado& p : pasos) p.vueltaDe.removeAll(QStringLiteral("CalcCod110"));
             return pasos;
         },
         "CalcRecuadro5Acciones", 110, "CalcCod110"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList faltas = engine::faltasDeOrden(c.pasos());
        const QString lector = QString::fromLatin1(c.lector) + QStringLiteral(" (paso ");
        const QString lectura = QStringLiteral(" lee %1 antes de que %2 (paso ")
                                    .arg(qint64(c.codigo))
                                    .arg(QLatin1String(c.escritor));
        bool hallada = false;
        for (const QString& f : faltas) hallada = hallada || (f.startsWith(lector) && f.contains(lectura));
        EXPECT_TRUE(hallada) << faltas.join(u'\n').toStdString();
    }
}

// The design guide's table of the declarations (docs/pass-steps.md) is what the declarations say; with
// QNF22_ESCRIBIR_PASOS set to a path, the test writes the table there first (how it is regenerated).
TEST_F(DeclaracionesPasos, TheDesignGuidesTableIsTheDeclarations) {
    const QString tabla = engine::tablaDeclaracionesMarkdown();
    if (const QByteArray destino = qgetenv("QNF22_ESCRIBIR_PASOS"); !destino.isEmpty()) {
        QFile out(QString::fromLocal8Bit(destino));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(tabla.toUtf8());
    }
    QFile doc(QStringLiteral(QNF22_SOURCE_DIR "/docs/pass-steps.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << "docs/pass-steps.md";
    EXPECT_TRUE(QString::fromUtf8(doc.readAll()) == tabla)
        << "docs/pass-steps.md differs from the declarations: regenerate it (see its head)";
}
