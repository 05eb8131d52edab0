#include "parameters/WSLstParametro.h"

#include <QLocale>
#include <cmath>

#include "parameters/Parametro.h"
#include "parameters/WSParametros.h"
#include "platform/forms/Services.h"
#include "platform/soap/Soap.h"

namespace parameters {

bool leerNumeroServicio(const QString& text, double* value) {
    // The service writes its numbers with a decimal point whatever the machine's regional setting;
    // reading them through the regional setting would scale them by powers of ten.
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok) *value = d;
    return ok;
}

namespace wsimpl {

bool leerEntero(const QString& text, int* value) {
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    // A 16-bit integer, as the service's year and month are; a fraction rounds as the conversion did.
    if (!ok || d < -32768.5 || d > 32767.5) return false;
    *value = static_cast<int>(std::lround(d));
    return true;
}

}  // namespace wsimpl

bool leerValoresServicio(const platform::soap::Node& result, std::vector<ValorServicio>& out,
                         QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    for (const platform::soap::Node& node : result.children) {
        if (!node.isElement() || node.name != u"Items") continue;
        for (const platform::soap::Node* item : node.elements()) {
            ValorServicio v;
            for (const platform::soap::Node* field : item->elements()) {
                if (field->name == u"Tipo") {
                    if (field->children.size() < 2)
                        return fail(QStringLiteral("valor %1: Tipo sin su nombre").arg(out.size() + 1));
                    v.textoTipo = field->children[1].text();
                    v.tipo = v.textoTipo == u"UF" ? 1 : v.textoTipo == u"IPC" ? 3 : 0;
                } else if (field->name == u"Anio") {
                    if (!wsimpl::leerEntero(field->text(), &v.anio))
                        return fail(QStringLiteral("valor %1: año no numérico").arg(out.size() + 1));
                } else if (field->name == u"Mes") {
                    if (!wsimpl::leerEntero(field->text(), &v.mes))
                        return fail(QStringLiteral("valor %1: mes no numérico").arg(out.size() + 1));
                } else if (field->name == u"Valor") {
                    if (!leerNumeroServicio(field->text(), &v.valor))
                        return fail(QStringLiteral("valor %1: valor no numérico").arg(out.size() + 1));
                }
            }
            out.push_back(v);
        }
    }
    return true;
}

}  // namespace parameters

WSLstParametro::WSLstParametro() = default;
WSLstParametro::~WSLstParametro() = default;

bool WSLstParametro::traer() {
    gSoapParametros.reset();
    FijaUrlWSParametros();
    gSoapParametros = std::make_unique<platform::soap::SoapClient>();
    if (!gSoapParametros->mssoapinit(gUrlWSParametros)) return false;
    const auto result =
        gSoapParametros->call(QStringLiteral("TraerLstTipoParam"),
                              {QVariant(static_cast<int>(MesIni)), QVariant(static_cast<int>(AnioIni)),
                               QVariant(static_cast<int>(MesFin)), QVariant(static_cast<int>(AnioFin)),
                               QVariant(QStringLiteral("ALL"))});
    if (!result) return false;
    // The whole answer is read before anything is stored, so a malformed answer stores nothing.
    std::vector<parameters::ValorServicio> valores;
    if (!parameters::leerValoresServicio(*result, valores)) return false;
    for (const parameters::ValorServicio& v : valores) {
        // Only UF and IPC come from the service; another kind would be stored under no type at all.
        if (v.tipo == 0) continue;
        Parametro p;
        p.ID_TPA = v.tipo;
        p.PAR_ANIO = v.anio;
        p.PAR_MES = v.mes;
        p.PAR_Valor = v.valor;
        p.PAR_REAL = 1;
        if (!p.Actualizar()) return false;
    }
    return true;
}

bool WSLstParametro::TraerPorPeriodo() {
    platform::services().setBusy(true);
    return traer();
}

bool WSLstParametro::TraerHasta(qint16& mes, qint16& anio) {
    MesIni = 1;
    AnioIni = 2014;
    MesFin = mes;
    AnioFin = anio;
    return traer();
}

WSParametro* WSLstParametro::Add(qint16 anio, qint16 mes, double Valor, const QString& Tipo,
                                 const QString& sKey) {
    if (!sKey.isEmpty() && indexOf(QVariant(sKey)) >= 0) return nullptr;
    auto item = std::make_unique<WSParametro>();
    item->Anio = anio;
    item->Mes = mes;
    item->Valor = Valor;
    item->Tipo = Tipo;
    WSParametro* raw = item.get();
    items_.push_back({sKey, std::move(item)});
    return raw;
}

int WSLstParametro::indexOf(const QVariant& vntIndexKey) const {
    if (vntIndexKey.typeId() == QMetaType::QString) {
        // Collection keys match without regard to case.
        const QString key = vntIndexKey.toString();
        for (size_t i = 0; i < items_.size(); ++i)
            if (!items_[i].key.isEmpty() && items_[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    bool ok = false;
    const int pos = vntIndexKey.toInt(&ok);
    if (!ok || pos < 1 || pos > Count()) return -1;
    return pos - 1;
}

WSParametro* WSLstParametro::Item(const QVariant& vntIndexKey) const {
    const int i = indexOf(vntIndexKey);
    return i < 0 ? nullptr : items_[i].item.get();
}

bool WSLstParametro::Remove(const QVariant& vntIndexKey) {
    const int i = indexOf(vntIndexKey);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
}

std::vector<WSParametro*> WSLstParametro::NewEnum() const {
    std::vector<WSParametro*> out;
    out.reserve(items_.size());
    for (const Entry& e : items_) out.push_back(e.item.get());
    return out;
}
