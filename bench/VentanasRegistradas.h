#pragma once
// The windows the program opens by name (every section's form, every registered worksheet and box form)
// and one opening of one as the user waits for it: shared by the benchmarks that open them all.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/RegistroHojas.h"
#include "platform/forms/Form.h"
#include "shell/SeccionesF22.h"

namespace benchsupport {

// A window as the program opens it: a registered worksheet or box form, or the form of a section.
struct Ventana {
    QString nombre;
    std::function<std::unique_ptr<platform::forms::Form>()> crear;
};

// Every window, or (elegir) those QNF22_VENTANAS names (sections by "Seccion N").
inline std::vector<Ventana> ventanas(bool elegir) {
    std::vector<Ventana> v;
    const QStringList elegidas =
        elegir ? qEnvironmentVariable("QNF22_VENTANAS").toUpper().split(u',', Qt::SkipEmptyParts)
               : QStringList();
    const auto elegida = [&](const QString& n) {
        return elegidas.isEmpty() || elegidas.contains(n.toUpper());
    };
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        const QString nombre = QStringLiteral("Seccion %1 (%2)").arg(s.numero).arg(s.formulario);
        if (!shell::fabricaSeccion(s.numero) ||
            !(elegida(nombre) || elegida(QStringLiteral("Seccion %1").arg(s.numero))))
            continue;
        v.push_back({nombre, [n = s.numero] {
                         return std::unique_ptr<platform::forms::Form>(shell::fabricaSeccion(n)(nullptr));
                     }});
    }
    // A window the program opens only with properties of its own is opened with them, as the program
    // opens it: the fee certificates' summary lists the fees (the fees worksheet opens it so); the
    // companies' withdrawals are the rows of IDU "01" (the first page opens them so).
    static const QMap<QString, pages::Propiedades> kPropiedades = {
        {QStringLiteral("DBX086"), {{QStringLiteral("Variante"), QStringLiteral("1")}}},
        {QStringLiteral("DBX255"),
         {{QStringLiteral("xIDU05"), QStringLiteral("01")}, {QStringLiteral("Tipo"), QString()}}}};
    for (const QString& h : pages::hojasRegistradas())
        if (elegida(h))
            v.push_back({h, [h] { return pages::crearHoja(h, nullptr, kPropiedades.value(h.toUpper())); }});
    return v;
}

// One opening as the user waits for it: made, loaded and shown, its events run; unloaded untimed.
inline double abrirMs(const Ventana& v) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<platform::forms::Form> f = v.crear();
    if (f) f->Show();
    QCoreApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (f && f->Loaded()) f->Unload();
    f.reset();
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace benchsupport
