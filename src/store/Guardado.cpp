#include "store/Guardado.h"

#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"

namespace guardado_detail {

// The saves running now (nested saves join the outermost) and the failures reported inside them.
int gGuardadosAbiertos = 0;
int gFallasRetenidas = 0;
QString gPrimeraFalla;

// Opens a save's watch on the store's failures; the outermost one clears what an earlier save left.
class Vigilancia {
public:
    Vigilancia() : exterior_(gGuardadosAbiertos++ == 0), fallasAlComenzar_(gFallasRetenidas) {
        if (exterior_) {
            gFallasRetenidas = 0;
            fallasAlComenzar_ = 0;
            gPrimeraFalla.clear();
        }
    }
    ~Vigilancia() { --gGuardadosAbiertos; }
    Vigilancia(const Vigilancia&) = delete;
    Vigilancia& operator=(const Vigilancia&) = delete;

    bool exterior() const { return exterior_; }
    bool huboFallas() const { return gFallasRetenidas != fallasAlComenzar_; }

private:
    bool exterior_;
    int fallasAlComenzar_;
};

QString descripcion(const platform::db::Connection& cn) {
    if (!cn.errorDescription().isEmpty()) return cn.errorDescription();
    if (cn.errorNumber() != 0)
        return QStringLiteral("Error %1 en la base de datos del F22.").arg(cn.errorNumber());
    return QString();
}

}  // namespace guardado_detail

namespace store {

namespace gd = guardado_detail;

int FallasRetenidas::activas_ = 0;

FallasRetenidas::FallasRetenidas() : vigilancia_(std::make_unique<gd::Vigilancia>()) { ++activas_; }

FallasRetenidas::~FallasRetenidas() { --activas_; }

bool FallasRetenidas::hubo() const { return vigilancia_->huboFallas(); }

QString FallasRetenidas::primera() const { return hubo() ? gd::gPrimeraFalla : QString(); }

bool retenerFalla(const QString& descripcion) {
    if (gd::gGuardadosAbiertos == 0) return false;
    if (gd::gFallasRetenidas++ == 0) gd::gPrimeraFalla = descripcion;
    return true;
}

bool enUnaTransaccion(platform::db::Connection& cn, const std::function<bool()>& pasos) {
    // The return's connection closed by a failure (its server gone for a while) is opened again, as every
    // read and store of the return does, rather than the save failing on a closed connection.
    if (&cn == &gConexionF22 && !asegurarConexionF22()) return false;
    QString causa;
    bool ok = false;
    bool exterior = false;
    {
        gd::Vigilancia vigilancia;
        exterior = vigilancia.exterior();
        platform::db::Transaccion t(cn);
        if (!t.abierta()) {
            causa = gd::descripcion(cn);
        } else {
            ok = pasos();
            // A step that refused with its own message leaves no database error behind.
            if (!ok) causa = gd::descripcion(cn);
            ok = ok && !vigilancia.huboFallas();
            if (ok) {
                ok = t.commit();
                if (!ok) causa = t.errorCommit().isEmpty() ? gd::descripcion(cn) : t.errorCommit();
            } else {
                t.rollback();
            }
        }
        if (exterior && gd::gFallasRetenidas > 0) causa = gd::gPrimeraFalla;
    }
    if (!exterior) {
        // The outer save fails with this one and says its cause.
        if (!ok && !causa.isEmpty()) retenerFalla(causa);
        return ok;
    }
    if (ok) {
        reportSuccess();
        return true;
    }
    if (!causa.isEmpty()) reportFailure(causa);
    return false;
}

bool enUnaTransaccion(const std::function<bool()>& pasos) {
    return enUnaTransaccion(gConexionF22, pasos);
}

}  // namespace store
