#pragma once
// A temporary installation root with a fresh administration database, shared by the benchmarks that
// need one. Every benchmark program holds several, so get() points QNF22_ROOT at the root each time it
// is asked for: whichever benchmark runs, it works on its own root.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <type_traits>
#include <vector>

#include "admin/AdminDatabase.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/DeclaracionCompleta.h"

namespace benchsupport {

// A step and SQLite alone's work beside it, timed in turn in one loop: the clock, the process's
// processor time, and the median of what each iteration took.
inline double relojMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double cpuMs() { return 1e3 * double(std::clock()) / CLOCKS_PER_SEC; }
inline double medianaDe(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class AdminRoot {
public:
    // fill: what the benchmark needs on top of the fresh database (run once, with the root active).
    explicit AdminRoot(const std::function<bool()>& fill = {}) {
        path_ = dir_.path() + "/root";
        QDir().mkpath(path_ + "/PAR");
        QDir().mkpath(path_ + "/CONFIG");
        activate();
        QString error;
        ok_ = admin::createAdminDatabase(path_ + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error) &&
              (!fill || fill());
    }
    // Points QNF22_ROOT at this root; true when the root was made.
    bool activate() const {
        qputenv("QNF22_ROOT", path_.toLocal8Bit());
        return ok_;
    }
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
};

// Answers every message box at once with the answer given and never blocks: benchmarks measure the
// work, not the windows.
class QuietServices : public platform::Services {
public:
    explicit QuietServices(int answer = platform::vbOK) : answer_(answer) {}
    int msgBox(const QString&, int, const QString&) override { return answer_; }
    void beep() override {}
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void showModal(QWidget*) override {}
    void sendKeys(const QString&) override {}
    void setBusy(bool) override {}
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    bool startProgram(const QString&, const QString&) override { return true; }
    bool openDocument(const QString&) override { return true; }

private:
    int answer_;
};

// The service of the benchmark program as a whole (main() installs it): every message box answered
// at once with OK, so that a benchmark that shows one never waits for a user who is not there. A
// benchmark that installs a service of its own puts this one back when it ends.
inline QuietServices& silencioRaiz() {
    static QuietServices s;
    return s;
}
inline void restaurarSilencio() { platform::setServices(&silencioRaiz()); }

// The program as the taxpayer dialog finds it after a login on the F22 of tax year 2022 (product 71 of
// the seed), no user named: the xBase catalogue set up, no taxpayer chosen yet.
inline void productoF22SinUsuario() {
    InicializarCatalogoDbf();
    gAnioTributario = 2022;
    gAnioTributarioTxt = QStringLiteral("2022");
    gIdProducto = 71;
    gIdUsuario = 0;
    gLoginUsuario.clear();
}

// Makes the taxpayer folder RUTS/<rut8>/ below carpeta the open taxpayer's and gives it a blank F22
// database brought to the current structure, as an opening does; true when it could.
inline bool nuevaBaseF22(const QString& carpeta, const QString& rut8) {
    CerrarBaseF22();
    gCarpetaContribuyente = carpeta + QStringLiteral("/RUTS/") + rut8 + QLatin1Char('/');
    QDir().mkpath(gCarpetaContribuyente + QStringLiteral("FORM2222"));
    return store::createBlankF22Database(store::rutaBaseF22(), nullptr) && ActualizarEstructuraF22();
}

// Copies shipped files of install/PAR into the current root's PAR folder (a file already there is kept);
// true when every one is there afterwards.
inline bool copiaParametros(const QStringList& archivos) {
    const QString par = platform::files::installRoot() + QStringLiteral("/PAR/");
    QDir().mkpath(par);
    bool bien = true;
    for (const QString& f : archivos)
        bien = bien && (QFile::exists(par + f) || QFile::copy(QStringLiteral(QNF22_SOURCE_DIR "/install/PAR/") + f, par + f));
    return bien;
}

// A taxpayer (RUT 12.345.678-5) of tax year 2022 in a temporary root, with its blank F22 database brought
// to the current structure and opened; filas runs inside one transaction on that database to add the
// rows a worksheet benchmark reads. Closed when it goes.
class BaseF22Hojas {
public:
    explicit BaseF22Hojas(const std::function<void()>& filas) {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        qputenv("QNF22_ROOT", dir_.path().toLocal8Bit());
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gIdContribuyente = 1;
        gCarpetaContribuyente = dir_.path() + QStringLiteral("\\RUTS\\12345678\\");
        QDir().mkpath(QFileInfo(platform::files::nativePath(store::rutaBaseF22())).absolutePath());
        QString error;
        ok_ = store::createBlankF22Database(store::rutaBaseF22(), &error);
        if (!ok_) qWarning("%s: %s", qPrintable(store::rutaBaseF22()), qPrintable(error));
        ok_ = ok_ && ActualizarEstructuraF22();
        platform::db::Transaccion t(gConexionF22);
        if (ok_ && filas) filas();
        ok_ = ok_ && t.commit();
    }
    ~BaseF22Hojas() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
    bool ok() const { return ok_; }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// A BaseF22Hojas whose rows come from one function, so that a benchmark program declares its database
// as that function alone: `using BaseF22 = benchsupport::BaseConFilas<filas>;`.
template <void (*Filas)()>
class BaseConFilas : public BaseF22Hojas {
public:
    BaseConFilas() : BaseF22Hojas(Filas) {}
};

// The fully populated return (every code, every detail value) with N rows in each worksheet table the
// pass reads most, as a row function; a firm's return with 10.000 rows per table as a database.
template <int N>
void declaracionCompleta() {
    if (!testsupport::llenarDeclaracionCompleta(N))
        qWarning("the fully populated return could not be written");
}
using Declaracion10000 = BaseConFilas<declaracionCompleta<10000>>;

// Measures paso() alone over a database made by Base. A paso that answers bool stops the benchmark
// with error when it answers false.
template <class Base, class Paso>
void enBase(benchmark::State& state, Paso paso, const char* error = "step failed") {
    Base base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) {
        if constexpr (std::is_void_v<std::invoke_result_t<Paso&>>) {
            paso();
        } else if (!paso()) {
            state.SkipWithError(error);
            break;
        }
    }
}

// Measures paso(h) alone on the worksheet W, shown once over a database made by Base and unloaded
// afterwards even when a step failed. A paso that answers bool stops the benchmark with error when it
// answers false.
template <class Base, class W, class Paso>
void enHojaAbierta(benchmark::State& state, Paso paso, const char* error = "step failed") {
    Base base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    W h;
    h.Show();
    for (auto _ : state) {
        if constexpr (std::is_void_v<std::invoke_result_t<Paso&, W&>>) {
            paso(h);
        } else if (!paso(h)) {
            state.SkipWithError(error);
            break;
        }
    }
    h.Unload();
}

// The three measures every worksheet benchmark takes, over a database made by Base (a BaseF22Hojas with
// the worksheet's rows): opening and closing the window, saving it, computing it.
template <class Base, class W>
void abrirHoja(benchmark::State& state) {
    enBase<Base>(state, [] {
        W h;
        h.Show();
        benchmark::DoNotOptimize(h.isVisible());
        h.Unload();
    });
}

template <class Base, class W>
void guardarHoja(benchmark::State& state) {
    enHojaAbierta<Base, W>(
        state, [](W& h) { return h.guardar(); }, "save failed");
}

template <class Base, class W>
void calcularHoja(benchmark::State& state) {
    enHojaAbierta<Base, W>(state, [](W& h) { h.Calc(); });
}

}  // namespace benchsupport
