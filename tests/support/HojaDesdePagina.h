#pragma once
// A page's box opening its worksheet as the user does it: a double click on the box, the worksheet
// shown modal and closed with one of its buttons.
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "pages/PaginaF22.h"
#include "store/Global.h"
#include "support/FormDriver.h"
#include "support/HojasFixture.h"
#include "support/ScriptedServices.h"
#include "worksheets/framework/Hoja.h"

namespace testsupport {

// The page P made the current one under nombre, as the shell names it, and loaded.
template <class P>
std::unique_ptr<pages::PaginaF22> cargarPagina(const char* nombre) {
    gPaginaF22Actual = QString::fromLatin1(nombre);
    std::unique_ptr<pages::PaginaF22> p = std::make_unique<P>();
    p->Load();
    return p;
}

// What the box opened.
struct HojaAbierta {
    QString nombre;        // the worksheet's object name; empty when none opened
    QString encabezado;    // the line header the worksheet wrote at load
    bool cerrada = false;  // the button closed it
};

// Double-clicks box caja of the loaded page p and answers the worksheet that opens with the button
// named boton.
inline HojaAbierta abrirHojaDeCaja(ScriptedServices& svc, pages::PaginaF22& p, int caja, const char* boton) {
    HojaAbierta abierta;
    FormDriver dp(p);
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<worksheets::Hoja*>(&w);
        ASSERT_NE(h, nullptr) << "the box opened " << w.objectName().toStdString() << ", not a worksheet";
        abierta.nombre = w.objectName();
        abierta.encabezado = h->linea->Caption();
        clic(h->boton(QString::fromLatin1(boton)));
        abierta.cerrada = !w.isVisible();
    });
    dp.doubleClick(p.linea(caja));
    return abierta;
}

}  // namespace testsupport
