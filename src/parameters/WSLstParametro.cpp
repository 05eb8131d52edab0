#include "parameters/WSLstParametro.h"

#include <QLocale>
#include <cmath>

#include "admin/AdminData.h"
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
                    v.conAnio = true;
                } else if (field->name == u"Mes") {
                    if (!wsimpl::leerEntero(field->text(), &v.mes))
                        return fail(QStringLiteral("valor %1: mes no numérico").arg(out.size() + 1));
                    v.conMes = true;
                } else if (field->name == u"Valor") {
                    if (!leerNumeroServicio(field->text(), &v.valor))
                        return fail(QStringLiteral("valor %1: valor no numérico").arg(out.size() + 1));
                    v.conValor = true;
                }
            }
            out.push_back(v);
        }
    }
    return true;
}

bool valorServicioValido(const ValorServicio& v, int posicion, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("valor %1: %2").arg(posicion).arg(why);
        return false;
    };
    if (!v.conAnio || !v.conMes || !v.conValor)
        return fail(QStringLiteral("falta el año, el mes o el valor"));
    if (v.mes < 1 || v.mes > 12) return fail(QStringLiteral("mes %1 fuera de 1 a 12").arg(v.mes));
    if (v.anio < kAnioMinimoServicio || v.anio > kAnioMaximoServicio)
        return fail(QStringLiteral("año %1 fuera de rango").arg(v.anio));
    if (!std::isfinite(v.valor)) return fail(QStringLiteral("valor no finito"));
    return true;
}

bool guardarValoresServicio(const std::vector<ValorServicio>& valores, QString* error) {
    try {
        admin::Operacion op;
        platform::db::Connection& cn = op.connection();
        if (!cn.beginTrans()) throw admin::Error(cn.errorDescription());
        for (const ValorServicio& v : valores) {
            if (v.tipo == 0) continue;
            // The value as the table has always received it: at most 15 significant digits.
            const double valor = QString::number(v.valor, 'g', 15).toDouble();
            auto rs = op.query(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND "
                                              "PAR_MES = ? AND ID_TPA = ? ORDER BY ID_PAR"),
                               {v.anio, v.mes, v.tipo});
            if (rs.eof())
                op.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, "
                                          "PAR_REAL) VALUES (?, ?, ?, ?, 1)"),
                           {v.tipo, v.anio, v.mes, valor});
            else
                op.execute(
                    QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ?, PAR_REAL = 1 WHERE ID_PAR = ?"),
                    {valor, admin::entero(rs, QStringLiteral("ID_PAR"))});
        }
        if (!cn.commitTrans()) throw admin::Error(cn.errorDescription());
        return true;
    } catch (const admin::Error& e) {
        // The connection closes with the transaction open: nothing of the answer stays.
        if (error) *error = e.description();
        return false;
    }
}

}  // namespace parameters

WSLstParametro::WSLstParametro() = default;
WSLstParametro::~WSLstParametro() = default;

bool WSLstParametro::traer() {
    causa_.clear();
    auto falla = [this](const QString& causa) {
        causa_ = causa;
        return false;
    };
    gSoapParametros.reset();
    FijaUrlWSParametros();
    gSoapParametros = std::make_unique<platform::soap::SoapClient>();
    if (!gSoapParametros->mssoapinit(gUrlWSParametros))
        return falla(QStringLiteral("El servicio no respondió: ") + gSoapParametros->lastError());
    const auto result =
        gSoapParametros->call(QStringLiteral("TraerLstTipoParam"),
                              {QVariant(static_cast<int>(MesIni)), QVariant(static_cast<int>(AnioIni)),
                               QVariant(static_cast<int>(MesFin)), QVariant(static_cast<int>(AnioFin)),
                               QVariant(QStringLiteral("ALL"))});
    if (!result)
        return falla(QStringLiteral("El servicio no entregó los parámetros: ") +
                     gSoapParametros->lastError());
    // The whole answer is read before anything is stored, so a malformed answer stores nothing.
    std::vector<parameters::ValorServicio> valores;
    QString error;
    if (!parameters::leerValoresServicio(*result, valores, &error))
        return falla(QStringLiteral("La respuesta del servicio fue rechazada: ") + error);
    // Only UF and IPC come from the service; another kind would be stored under no type at all, so
    // it is skipped unchecked. One bad value refuses the whole answer before anything is stored.
    for (size_t i = 0; i < valores.size(); ++i)
        if (valores[i].tipo != 0 && !parameters::valorServicioValido(valores[i], int(i) + 1, &error))
            return falla(QStringLiteral("La respuesta del servicio fue rechazada: ") + error);
    if (!parameters::guardarValoresServicio(valores, &error))
        return falla(QStringLiteral("No se pudieron guardar los parámetros recibidos: ") + error);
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
