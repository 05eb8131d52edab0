#include "kivos/Kivos.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "platform/soap/Soap.h"

namespace kivos {

namespace kivosimpl {

std::atomic<int> objetosVivos{0};

std::mutex addressMutex;
QString direccionFijada;  // set by FijaUrlWSParametros; empty: Config.ini

// One client per thread (the apartment), made on first use and kept.
thread_local std::unique_ptr<platform::soap::SoapClient> clienteSoap;

std::mutex registrationsMutex;
std::map<QString, ClassFactory*> registrations;

QString guid(const char* text) { return QString::fromUtf8(text ? text : "").trimmed().toUpper(); }

QString direccionServicio() {
    {
        std::lock_guard lock(addressMutex);
        if (!direccionFijada.isEmpty()) return direccionFijada;
    }
    const QString config = platform::files::installRoot() + QStringLiteral("/CONFIG/Config.ini");
    return platform::ini::GetPrivateProfileString(QStringLiteral("WEBSERVICE"), QStringLiteral("PARAMETROS"),
                                                  QString(), 1024, config)
        .remove(QChar(u'\0'))
        .trimmed();
}

// The network layer needs an application object; a host process without one gets one here.
void asegurarAplicacion() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "KIVOS";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString registryFile() { return platform::files::windowsFolder() + QStringLiteral("/ComponentRegistry.ini"); }

QString libraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 || !info.dli_fname) return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

// A new object of an outside class under an interface: a process-local registration first, then the
// library the registry file names for the class.
void* crearObjeto(const char* clsid, const char* iid) {
    ClassFactory* factory = nullptr;
    {
        std::lock_guard lock(registrationsMutex);
        const auto it = registrations.find(guid(clsid));
        if (it != registrations.end()) factory = it->second;
    }
    void* object = nullptr;
    if (factory) return factory->CreateInstance(iid, &object) == S_OK ? object : nullptr;
    const QString path = platform::ini::GetPrivateProfileString(
        QString::fromUtf8(clsid), QStringLiteral("InprocServer32"), QString(), 1024, registryFile());
    if (path.isEmpty()) return nullptr;
    // Kept loaded for the rest of the run, as the runtime keeps a server whose objects may be alive.
    void* lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(lib, "DllGetClassObject"));
    if (!getClassObject || getClassObject(clsid, IID_IClassFactory, &object) != S_OK || !object)
        return nullptr;
    auto* outside = static_cast<ClassFactory*>(object);
    void* instance = nullptr;
    const int hr = outside->CreateInstance(iid, &instance);
    outside->Release();
    return hr == S_OK ? instance : nullptr;
}

struct Soltar {
    void operator()(Unknown* u) const {
        if (u) u->Release();
    }
};

// One value read from the answer.
struct Valor {
    int tipo = 0;
    int anio = 0;
    int mes = 0;
    double valor = 0;
};

bool leerNumero(const QString& text, double* value) {
    bool ok = false;
    *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

bool leerValores(const platform::soap::Node& result, std::vector<Valor>& out) {
    for (const platform::soap::Node& node : result.children) {
        if (!node.isElement() || node.name != u"Items") continue;
        for (const platform::soap::Node* item : node.elements()) {
            Valor v;
            double d = 0;
            for (const platform::soap::Node* field : item->elements()) {
                if (field->name == u"Tipo") {
                    if (field->children.size() < 2) return false;
                    const QString kind = field->children[1].text();
                    v.tipo = kind == u"UF" ? 1 : kind == u"IPC" ? 3 : 0;
                } else if (field->name == u"Anio" || field->name == u"Mes") {
                    if (!leerNumero(field->text(), &d) || std::abs(d) > 32767) return false;
                    (field->name == u"Anio" ? v.anio : v.mes) = static_cast<int>(std::lround(d));
                } else if (field->name == u"Valor") {
                    if (!leerNumero(field->text(), &v.valor)) return false;
                }
            }
            out.push_back(v);
        }
    }
    return true;
}

class WSParametroImpl final : public _WSParametro {
public:
    WSParametroImpl() { ++objetosVivos; }
    ~WSParametroImpl() override { --objetosVivos; }
    void Release() override { delete this; }
    QString Tipo() const override { return tipo_; }
    void setTipo(const QString& v) override { tipo_ = v; }
    double Valor() const override { return valor_; }
    void setValor(double v) override { valor_ = v; }
    qint16 mes() const override { return mes_; }
    void setMes(qint16 v) override { mes_ = v; }
    qint16 anio() const override { return anio_; }
    void setAnio(qint16 v) override { anio_ = v; }

private:
    QString tipo_;
    double valor_ = 0;
    qint16 mes_ = 0, anio_ = 0;
};

class WSLstParametroImpl final : public _WSLstParametro {
public:
    WSLstParametroImpl() { ++objetosVivos; }
    ~WSLstParametroImpl() override { --objetosVivos; }
    void Release() override { delete this; }
    QString Tipo() const override { return tipo_; }
    void setTipo(const QString& v) override { tipo_ = v; }
    qint16 MesFin() const override { return mesFin_; }
    void setMesFin(qint16 v) override { mesFin_ = v; }
    qint16 MesIni() const override { return mesIni_; }
    void setMesIni(qint16 v) override { mesIni_ = v; }
    qint16 AnioFin() const override { return anioFin_; }
    void setAnioFin(qint16 v) override { anioFin_ = v; }
    qint16 AnioIni() const override { return anioIni_; }
    void setAnioIni(qint16 v) override { anioIni_ = v; }

    bool TraerPorPeriodo() override { return traer(); }
    bool TraerHasta(qint16& mes, qint16& anio) override {
        mesIni_ = 1;
        anioIni_ = static_cast<qint16>(QDate::currentDate().year());
        mesFin_ = mes;
        anioFin_ = anio;
        return traer();
    }

    _WSParametro* Add(qint16 anio, qint16 mes, double Valor, const QString& Tipo,
                      const QString& sKey) override {
        if (!sKey.isEmpty() && ItemKey(sKey)) return nullptr;
        std::unique_ptr<WSParametroImpl, Soltar> item(new WSParametroImpl);
        item->setAnio(anio);
        item->setMes(mes);
        item->setValor(Valor);
        item->setTipo(Tipo);
        items_.push_back({sKey, std::move(item)});
        return items_.back().item.get();
    }
    _WSParametro* ItemAt(int position) const override {
        return position >= 1 && position <= Count() ? items_[position - 1].item.get() : nullptr;
    }
    _WSParametro* ItemKey(const QString& key) const override {
        const int i = indexOfKey(key);
        return i < 0 ? nullptr : items_[i].item.get();
    }
    int Count() const override { return static_cast<int>(items_.size()); }
    bool RemoveAt(int position) override {
        if (position < 1 || position > Count()) return false;
        items_.erase(items_.begin() + (position - 1));
        return true;
    }
    bool RemoveKey(const QString& key) override {
        const int i = indexOfKey(key);
        if (i < 0) return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    std::vector<_WSParametro*> NewEnum() const override {
        std::vector<_WSParametro*> out;
        for (const Entry& e : items_) out.push_back(e.item.get());
        return out;
    }

private:
    struct Entry {
        QString key;
        std::unique_ptr<WSParametroImpl, Soltar> item;
    };
    int indexOfKey(const QString& key) const {
        if (key.isEmpty()) return -1;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }

    bool traer() {
        asegurarAplicacion();
        if (!clienteSoap) clienteSoap = std::make_unique<platform::soap::SoapClient>();
        if (!clienteSoap->mssoapinit(direccionServicio())) return false;
        const auto result = clienteSoap->call(QStringLiteral("TraerLstParam"),
                                              {int(mesIni_), int(anioIni_), int(mesFin_), int(anioFin_)});
        if (!result) return false;
        // The whole answer is read first: a malformed answer hands nothing on.
        std::vector<Valor> valores;
        if (!leerValores(*result, valores)) return false;
        std::unique_ptr<_ListParametroAnterior, Soltar> lista(static_cast<_ListParametroAnterior*>(
            crearObjeto(CLSID_ListParametroAnterior, IID__ListParametroAnterior)));
        if (!lista) return false;
        for (const Valor& v : valores) {
            // The service delivers UF and IPC only; a value of another kind has no parameter type.
            if (v.tipo == 0) continue;
            std::unique_ptr<_ParametroAnterior, Soltar> p(static_cast<_ParametroAnterior*>(
                crearObjeto(CLSID_ParametroAnterior, IID__ParametroAnterior)));
            if (!p) return false;
            p->setID_TPA(v.tipo);
            p->setPAR_ANIO(v.anio);
            p->setPAR_MES(v.mes);
            p->setPAR_Valor(v.valor);
            p->setPAR_REAL(1);
            p->Actualizar();
            lista->Add(p.get());
        }
        return true;
    }

    QString tipo_;
    qint16 mesFin_ = 0, mesIni_ = 0, anioFin_ = 0, anioIni_ = 0;
    std::vector<Entry> items_;
};

// The class objects live as long as the library; they keep no object alive.
template <class Impl, class Interface>
class Factory final : public ClassFactory {
public:
    explicit Factory(const char* iid) : iid_(iid) {}
    void Release() override {}
    int CreateInstance(const char* iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (guid(iid) != guid(iid_)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(new Impl);
        return S_OK;
    }

private:
    const char* iid_;
};

Factory<WSLstParametroImpl, _WSLstParametro> fabricaLista(IID__WSLstParametro);
Factory<WSParametroImpl, _WSParametro> fabricaParametro(IID__WSParametro);

struct Registro {
    const char* clsid;
    const char* iid;
    const char* progId;
};
const Registro kClases[] = {{CLSID_WSLstParametro, IID__WSLstParametro, "KIVOS.WSLstParametro"},
                            {CLSID_WSParametro, IID__WSParametro, "KIVOS.WSParametro"}};

}  // namespace kivosimpl

}  // namespace kivos

using namespace kivos;
using namespace kivos::kivosimpl;

int DllCanUnloadNow() { return objetosVivos.load() == 0 ? S_OK : S_FALSE; }

int DllGetClassObject(const char* clsid, const char* iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    ClassFactory* f = nullptr;
    if (guid(clsid) == guid(CLSID_WSLstParametro))
        f = &fabricaLista;
    else if (guid(clsid) == guid(CLSID_WSParametro))
        f = &fabricaParametro;
    else
        return CLASS_E_CLASSNOTAVAILABLE;
    if (guid(iid) != guid(IID_IClassFactory)) return E_NOINTERFACE;
    *object = f;
    return S_OK;
}

int DllRegisterServer() {
    const QString file = registryFile();
    const QString path = libraryPath();
    if (path.isEmpty()) return SELFREG_E_CLASS;
    auto put = [&](const char* section, const QString& key, const QString& value) {
        return platform::ini::WritePrivateProfileString(QString::fromUtf8(section), key, value, file);
    };
    bool ok = platform::files::makeFolders(platform::files::windowsFolder());
    for (const Registro& r : kClases) {
        ok = ok && put(r.clsid, QStringLiteral("ProgID"), QString::fromUtf8(r.progId)) &&
             put(r.clsid, QStringLiteral("InprocServer32"), path) &&
             put(r.clsid, QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")) &&
             put(r.clsid, QStringLiteral("TypeLib"), QString::fromUtf8(LIBID_KIVOS)) &&
             put(r.iid, QStringLiteral("TypeLib"), QString::fromUtf8(LIBID_KIVOS));
    }
    ok = ok && put(LIBID_KIVOS, QStringLiteral("Name"), QStringLiteral("KIVOS")) &&
         put(LIBID_KIVOS, QStringLiteral("Version"), QStringLiteral("2.0")) &&
         put(LIBID_KIVOS, QStringLiteral("Path"), path);
    return ok ? S_OK : SELFREG_E_CLASS;
}

int DllUnregisterServer() {
    const QString file = registryFile();
    if (!platform::files::fileExists(file)) return S_OK;
    bool ok = true;
    for (const Registro& r : kClases) {
        ok = platform::ini::WritePrivateProfileString(QString::fromUtf8(r.clsid), QString(), QString(),
                                                      file) &&
             ok;
        ok = platform::ini::WritePrivateProfileString(QString::fromUtf8(r.iid), QString(), QString(), file) &&
             ok;
    }
    ok = platform::ini::WritePrivateProfileString(QString::fromUtf8(LIBID_KIVOS), QString(), QString(),
                                                  file) &&
         ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

void FijaUrlWSParametros(const char* url) {
    std::lock_guard lock(addressMutex);
    direccionFijada = QString::fromUtf8(url ? url : "").trimmed();
}

int CoRegisterClassObject(const char* clsid, ClassFactory* factory) {
    if (!factory) return E_POINTER;
    std::lock_guard lock(registrationsMutex);
    registrations[guid(clsid)] = factory;
    return S_OK;
}

int CoRevokeClassObject(const char* clsid) {
    std::lock_guard lock(registrationsMutex);
    return registrations.erase(guid(clsid)) ? S_OK : E_FAIL;
}
