#pragma once
// The setup the box-form benchmarks share: a taxpayer of tax year 2022 in a temporary root whose every
// code from 1 to 1900 holds an amount, message boxes answered without a window, and the timing of a
// form's showing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "engine/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace benchsupport {

// Message boxes answered without a window while it lives.
struct ServiciosQuietos {
    QuietServices quiet;
    ServiciosQuietos() { platform::setServices(&quiet); }
    ~ServiciosQuietos() { benchsupport::restaurarSilencio(); }
};

// The taxpayer folder RUTS/<rut8>/ with a blank F22 database, opened. `ajustes` sets the taxpayer's
// globals (type, regime, UTA ...) once the database is open; then, in one transaction, the group-8
// details are seeded (when `sembrar`), every code from 1 to 1900 stores 1000 + (code * 37) % 5000 and
// `filas` adds the rows a benchmark reads on top. Closed when it goes.
class BaseRecuadros {
public:
    BaseRecuadros(const QString& rut8, const std::function<void()>& ajustes,
                  const std::function<void()>& filas = {}, bool sembrar = true) {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!nuevaBaseF22(dir_.path(), rut8)) return;
        if (ajustes) ajustes();
        if ((sembrar && !SembrarDetalleCod()) || !gConexionF22.beginTrans()) return;
        for (int c = 1; c <= 1900; ++c) GuardarCodigo(c, 1, 1000 + (c * 37) % 5000);
        if (filas) filas();
        ok_ = gConexionF22.commitTrans();
    }
    ~BaseRecuadros() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
    BaseRecuadros(const BaseRecuadros&) = delete;
    BaseRecuadros& operator=(const BaseRecuadros&) = delete;

    // True when the base is ready; otherwise the benchmark is skipped with the reason.
    bool lista(benchmark::State& state) const {
        if (!ok_) state.SkipWithError("no database");
        return ok_;
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// Every IDPC credit's generated, used and (where it has one) remainder detail, credit by credit.
inline void guardarCreditosIDPC() {
    for (int n = 1; n <= 16; ++n) {
        const boxes::CreditoIDPC& k = boxes::creditoIDPC(n);
        GuardarDetalle(QString::fromUtf16(k.generado), 8, QString::number(20'000 + 1000 * n), 1);
        GuardarDetalle(QString::fromUtf16(k.utilizado), 8, QString::number(500 * n), 1);
        if (k.remanente) GuardarDetalle(QString::fromUtf16(k.remanente), 8, QString::number(3000 * n), 1);
    }
}

// Times showings of a form (Form_Load: design state and loader); each is unloaded outside the timing.
template <class Formulario>
void medirAperturas(benchmark::State& state, Formulario& f) {
    for (auto _ : state) {
        f.Load();
        state.PauseTiming();
        f.Unload();
        state.ResumeTiming();
    }
}

// Times openings of a form as the user waits for one: made, loaded and shown, its events run (laid
// out and painted); each is unloaded and destroyed outside the timing.
template <class Formulario>
void medirVentanas(benchmark::State& state, const std::function<Formulario*()>& crear) {
    for (auto _ : state) {
        std::unique_ptr<Formulario> f(crear());
        f->Show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (f->Loaded()) f->Unload();
        f.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace benchsupport
