#include "parameters/WSLstParametro.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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
    // A 16-bit integer, as the service's year and month are. A fraction is no month or year: rounded,
    // month "0.5" would be stored as January and year "2021.5" as 2022.
    if (!ok || d < -32768 || d > 32767 || d != std::trunc(d)) return false;
    *value = static_cast<int>(d);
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
                        return fail(QStringLiteral("valor %1: el año %2 no es un número entero")
                                        .arg(out.size() + 1)
                                        .arg(field->text().trimmed()));
                    v.conAnio = true;
                } else if (field->name == u"Mes") {
                    if (!wsimpl::leerEntero(field->text(), &v.mes))
                        return fail(QStringLiteral("valor %1: el mes %2 no es un número entero")
                                        .arg(out.size() + 1)
                                        .arg(field->text().trimmed()));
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

namespace wsimpl {

// What a value of a kind can be: its span, and how much it can move in one month.
struct Plausibilidad {
    double minimo;
    double maximo;
    double cambioMensual;  // the largest ratio - 1 between two consecutive months
    const char* nombre;
};

const Plausibilidad* plausibilidad(int tipo) {
    // The UF is tens of thousands of pesos and moves with the month's inflation; the IPC is an index
    // near 100 whose base year changes now and then (a fall of about a sixth in one month).
    static const Plausibilidad kUf{1000, 1000000, 0.05, "UF"};
    static const Plausibilidad kIpc{1, 10000, 0.25, "IPC"};
    return tipo == 1 ? &kUf : tipo == 3 ? &kIpc : nullptr;
}

int indiceMes(int anio, int mes) { return anio * 12 + (mes - 1); }

QString mesAnio(int anio, int mes) {
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(anio);
}

QString numero(double v) { return QLocale::c().toString(v, 'g', 15); }

// A stored value outside what its kind can be (not positive, or beyond its span: a UF stored with its
// decimal point shifted) is damage, not a reference: measured against it, the right value of its
// month and of every month near it would be refused for good.
bool guardadoEsReferencia(const ValorGuardado& g) {
    const Plausibilidad* p = plausibilidad(g.tipo);
    return p && std::isfinite(g.valor) && g.valor >= p->minimo && g.valor <= p->maximo;
}

}  // namespace wsimpl

QStringList guardadosReemplazados(const std::vector<ValorServicio>& valores,
                                  const std::vector<ValorGuardado>& guardados) {
    using namespace wsimpl;
    QStringList out;
    for (const ValorGuardado& g : guardados) {
        if (!plausibilidad(g.tipo) || guardadoEsReferencia(g)) continue;
        for (const ValorServicio& v : valores) {
            if (v.tipo != g.tipo || v.anio != g.anio || v.mes != g.mes) continue;
            out << QStringLiteral(
                       "El valor guardado de %1 de %2 (%3) no podía ser el de su mes: se "
                       "reemplazó por %4.")
                       .arg(QLatin1String(plausibilidad(g.tipo)->nombre), mesAnio(g.anio, g.mes),
                            numero(g.valor), numero(v.valor));
            break;
        }
    }
    return out;
}

bool valoresServicioPlausibles(const std::vector<ValorServicio>& valores,
                               const std::vector<ValorGuardado>& guardados, QString* error) {
    using namespace wsimpl;
    auto fail = [&](size_t i, const QString& why) {
        const ValorServicio& v = valores[i];
        if (error)
            *error = QStringLiteral("valor %1: %2 de %3 = %4 %5")
                         .arg(i + 1)
                         .arg(plausibilidad(v.tipo)->nombre)
                         .arg(mesAnio(v.anio, v.mes))
                         .arg(numero(v.valor))
                         .arg(why);
        return false;
    };
    constexpr int kMesesReferencia = 12;
    // First each value alone, in the answer's order.
    for (size_t i = 0; i < valores.size(); ++i) {
        const ValorServicio& v = valores[i];
        const Plausibilidad* p = plausibilidad(v.tipo);
        if (!p) continue;
        if (!(v.valor > 0)) return fail(i, QStringLiteral("no es positivo"));
        if (v.valor < p->minimo || v.valor > p->maximo)
            return fail(i, QStringLiteral("está fuera de %1 a %2").arg(numero(p->minimo), numero(p->maximo)));
    }
    // Then beside the others, looked up by kind and month: an answer of many values costs no more
    // than a few lookups each.
    std::map<std::pair<int, int>, size_t> respuesta;
    for (size_t i = 0; i < valores.size(); ++i) {
        const ValorServicio& v = valores[i];
        if (!plausibilidad(v.tipo)) continue;
        const auto [it, nuevo] = respuesta.emplace(std::make_pair(v.tipo, indiceMes(v.anio, v.mes)), i);
        if (!nuevo && valores[it->second].valor != v.valor)
            return fail(i, QStringLiteral("llega repetido con otro valor (valor %1: %2)")
                               .arg(it->second + 1)
                               .arg(numero(valores[it->second].valor)));
    }
    std::multimap<std::pair<int, int>, const ValorGuardado*> guardado;
    for (const ValorGuardado& g : guardados)
        if (guardadoEsReferencia(g)) guardado.emplace(std::make_pair(g.tipo, indiceMes(g.anio, g.mes)), &g);
    for (size_t i = 0; i < valores.size(); ++i) {
        const ValorServicio& v = valores[i];
        const Plausibilidad* p = plausibilidad(v.tipo);
        if (!p) continue;
        const int mes = indiceMes(v.anio, v.mes);
        // Whether a reference d months away leaves this value within what d months can move it.
        auto cerca = [&](double referencia, int distancia) {
            const double limite = std::log1p(p->cambioMensual) * std::max(1, std::abs(distancia));
            return std::abs(std::log(v.valor / referencia)) <= limite + 1e-12;
        };
        for (int d = -kMesesReferencia; d <= kMesesReferencia; ++d) {
            const auto o = respuesta.find({v.tipo, mes + d});
            if (d == 0 || o == respuesta.end()) continue;
            const ValorServicio& otro = valores[o->second];
            if (!cerca(otro.valor, d))
                return fail(i, QStringLiteral("no es plausible junto al de %1 de la respuesta (%2)")
                                   .arg(mesAnio(otro.anio, otro.mes), numero(otro.valor)));
        }
        for (int d = 0; d <= 2 * kMesesReferencia; ++d) {
            // Nearest first: the same month, then one month either side, and so on.
            const int desplazamiento = d % 2 == 0 ? d / 2 : -(d + 1) / 2;
            const auto [desde, hasta] = guardado.equal_range({v.tipo, mes + desplazamiento});
            for (auto g = desde; g != hasta; ++g)
                if (!cerca(g->second->valor, desplazamiento))
                    return fail(i,
                                QStringLiteral("no es plausible junto al valor guardado de %1 (%2)")
                                    .arg(mesAnio(g->second->anio, g->second->mes), numero(g->second->valor)));
        }
    }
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
            // Received, it is no longer the built-in value the next start would write again.
            marcarValorFijado(op, v.tipo, v.anio, v.mes);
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

namespace parameters::wsimpl {
// The UF and IPC values stored, for the check of an answer.
bool leerGuardados(std::vector<ValorGuardado>& out, QString* error) {
    try {
        admin::Operacion op;
        auto rs = op.query(
            QStringLiteral("SELECT ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR FROM ADM_PARAMETRO "
                           "WHERE ID_TPA IN (1, 3) AND PAR_VALOR IS NOT NULL AND PAR_ANIO IS NOT NULL "
                           "AND PAR_MES BETWEEN 1 AND 12"));
        for (; !rs.eof(); rs.moveNext()) {
            // A month or year that is no whole number is no month's value, and no reference.
            const auto anio = enteroExacto(rs.field(QStringLiteral("PAR_ANIO")));
            const auto mes = enteroExacto(rs.field(QStringLiteral("PAR_MES")));
            if (!anio || !mes) continue;
            out.push_back({int(admin::entero(rs, QStringLiteral("ID_TPA"))), *anio, *mes,
                           admin::doble(rs, QStringLiteral("PAR_VALOR"))});
        }
        return true;
    } catch (const admin::Error& e) {
        if (error) *error = e.description();
        return false;
    }
}
}  // namespace parameters::wsimpl

using parameters::wsimpl::leerGuardados;

WSLstParametro::WSLstParametro() = default;
WSLstParametro::~WSLstParametro() = default;

bool WSLstParametro::traer() {
    causa_.clear();
    avisos_.clear();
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
    bool conValores = false;
    for (size_t i = 0; i < valores.size(); ++i) {
        if (valores[i].tipo == 0) continue;
        conValores = true;
        if (!parameters::valorServicioValido(valores[i], int(i) + 1, &error))
            return falla(QStringLiteral("La respuesta del servicio fue rechazada: ") + error);
    }
    // An answer without values updates nothing: it must not count as an update.
    if (!conValores)
        return falla(
            QStringLiteral("El servicio no envió valores de UF ni de IPC: no se actualizó ningún "
                           "parámetro."));
    // A value that cannot be its month's (a wrong sign, a shifted decimal point, a value far from the
    // months around it or from the one stored for its month) refuses the answer before it replaces
    // anything.
    std::vector<parameters::ValorGuardado> guardados;
    if (!leerGuardados(guardados, &error))
        return falla(QStringLiteral("No se pudieron leer los parámetros guardados: ") + error);
    if (!parameters::valoresServicioPlausibles(valores, guardados, &error))
        return falla(QStringLiteral("La respuesta del servicio fue rechazada: ") + error);
    const QStringList reemplazos = parameters::guardadosReemplazados(valores, guardados);
    if (!parameters::guardarValoresServicio(valores, &error))
        return falla(QStringLiteral("No se pudieron guardar los parámetros recibidos: ") + error);
    avisos_ = reemplazos;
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
    if (!sKey.isEmpty() && posicionDe(QVariant(sKey)) >= 0) return nullptr;
    auto item = std::make_unique<WSParametro>();
    item->Anio = anio;
    item->Mes = mes;
    item->Valor = Valor;
    item->Tipo = Tipo;
    WSParametro* raw = item.get();
    items_.push_back({sKey, std::move(item)});
    return raw;
}

int WSLstParametro::posicionDe(const QVariant& vntIndexKey) const {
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
    const int i = posicionDe(vntIndexKey);
    return i < 0 ? nullptr : items_[i].item.get();
}

bool WSLstParametro::Remove(const QVariant& vntIndexKey) {
    const int i = posicionDe(vntIndexKey);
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
