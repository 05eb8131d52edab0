#pragma once
// An opened taxpayer taxed as a person, with the page calls observed: every recalculation the pages
// ask for (with its flags), every worksheet they try to open (name and properties) and the shared
// state a registered recording worksheet sees when it loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "admin/AdminDatabase.h"
#include "admin/Contribuyente.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "engine/RecalculoF22.h"
#include "pages/PaginaF22.h"
#include "platform/forms/Form.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/RecalculosObservados.h"

namespace pagestest {

// What a worksheet saw when it loaded.
struct Apertura {
    QString hoja;
    int linea = 0;
    int codigo = 0;
    QString variante;
    QString monto;
    pages::Propiedades propiedades;
};

class HojaGrabadora : public platform::forms::Form {
public:
    HojaGrabadora(QWidget* owner, QString nombre, pages::Propiedades p, std::vector<Apertura>& registro)
        : Form(owner), nombre_(std::move(nombre)), propiedades_(std::move(p)), registro_(registro) {
        setObjectName(nombre_);
    }
    void Form_Load() override {
        registro_.push_back(
            {nombre_, gLineaActual, gCodigoActual, gVarianteHoja, gMontoLineaActual, propiedades_});
    }

private:
    QString nombre_;
    pages::Propiedades propiedades_;
    std::vector<Apertura>& registro_;
};

class PaginasTest : public ::testing::Test {
protected:
    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
    testsupport::Recalculos recalculos;  // forzado, mensajes
    QStringList intentos;                // worksheets the pages tried to open
    std::vector<Apertura> aperturas;     // registered worksheets that loaded
    QStringList registradas;

    void SetUp() override {
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTraspasoEnCurso = 0;
        gModoRecalculo = 0;
        gLineaActual = -1;
        gCodigoActual = -1;
        gLineaAyuda.clear();
        gVarianteHoja.clear();
        gMontoLineaActual.clear();
        store::utmMensual(12) = 50000;
        observador_.emplace(recalculos);
        pages::setObservadorHojas([this](const QString& n, const pages::Propiedades&) { intentos << n; });
        // Pages look the taxpayer up in the administration database.
        f22.createAdmin();
        if (HasFatalFailure()) return;
        gAnioTributario = 2022;
        gIdContribuyente = 0;
        gRutContribuyente.clear();
    }
    void TearDown() override {
        engine::restablecerPasos();
        observador_.reset();
        pages::setObservadorHojas({});
        for (const QString& n : registradas) pages::quitarHoja(n);
        gCampoCalculadora = nullptr;
    }

    // Registers a recording worksheet under the name; each opening expects one modal show.
    void registrarHoja(const QString& nombre) {
        registradas << nombre;
        pages::registrarHoja(nombre, [this, nombre](QWidget* owner, const pages::Propiedades& p) {
            return std::make_unique<HojaGrabadora>(owner, nombre, p, aperturas);
        });
    }
    void olvidarLlamadas() {
        recalculos.clear();
        intentos.clear();
        aperturas.clear();
    }
    // Adds a live taxpayer with its type and regime of 2022 and makes it the open one.
    static qint64 abrirContribuyente(const QString& rut, int tipo, int regimen) {
        Contribuyente c;
        c.NC_RUT = rut;
        c.NC_ESTADO = 1;
        c.NC_NOMCORTO = QStringLiteral("PRUEBA ") + rut;
        c.NC_NOMBRE = QStringLiteral("Juan");
        c.ID_TIPOCONTRIB = tipo;
        c.ID_TIPOREGIM = regimen;
        EXPECT_TRUE(c.Guardar());
        c.ID_TIPOCONTRIB = tipo;
        c.ID_TIPOREGIM = regimen;
        EXPECT_TRUE(c.GuardarTipoContri(2022));
        EXPECT_TRUE(c.GuardarRegimen(2022));
        gIdContribuyente = c.ID_CONTRIB;
        return c.ID_CONTRIB;
    }
    static void guardar(double codigo, double valor) { ASSERT_TRUE(GuardarCodigo(codigo, 1, valor)); }
    // Enters box `caja` of the page; while it has the focus another desk (or program) stores `valor` for
    // `codigo`, which another box of the page shows; the text is typed over the box's amount and the box
    // left for box `salida`.
    static void teclearMientrasOtroGuarda(pages::PaginaF22& p, int caja, double codigo, double valor,
                                          const QString& texto, int salida) {
        testsupport::FormDriver d(p);
        d.focus(p.linea(caja));
        guardar(codigo, valor);
        p.linea(caja).selectAll();
        d.typeText(texto);
        d.focus(p.linea(salida));
    }
    // The same with nothing typed: box `caja` only passed through.
    static void pasarMientrasOtroGuarda(pages::PaginaF22& p, int caja, double codigo, double valor, int salida) {
        testsupport::FormDriver d(p);
        d.focus(p.linea(caja));
        guardar(codigo, valor);
        d.focus(p.linea(salida));
    }
    static QString codigo(double c) { return TraerCodigo(c); }

private:
    std::optional<testsupport::ObservadorRecalculos> observador_;
};

// The sets of boxes the lock rules leave grey, for a page.
template <class Pagina>
QList<int> cajasGrises(Pagina& p) {
    QList<int> out;
    for (const pages::Casilla& c : p.casillas())
        if (p.linea(c.indice).BackColor() != platform::forms::vbWhite) out << c.indice;
    std::sort(out.begin(), out.end());
    return out;
}

inline QList<int> rango(int desde, int hasta) {
    QList<int> out;
    for (int i = desde; i <= hasta; ++i) out << i;
    return out;
}

}  // namespace pagestest
