#include "kivos/Kivos.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "platform/soap/Soap.h"

namespace kivos {

namespace kivosimpl {

std::atomic<int> objetosVivos{0};

// --- The library's Qt thread ------------------------------------------------------------------------
// Qt objects belong to the thread that made them, and an application object made on a host's worker
// thread outlives that thread and brings the process down at exit. So every Qt object of the library
// is made, used and destroyed on one thread of its own; host threads hand it work and wait.
class HiloQt {
public:
    HiloQt() = default;
    HiloQt(const HiloQt&) = delete;
    HiloQt& operator=(const HiloQt&) = delete;
    // The process ends (the library, linked to stay loaded, is never unmapped before). Qt's own
    // objects made since the library was loaded are gone by now, so the thread ends without touching
    // its Qt objects: they go with the process.
    ~HiloQt() {
        qRemovePostRoutine(&HiloQt::alCerrarAplicacion);
        {
            std::lock_guard lock(mutex_);
            saliendo_ = true;
        }
        detener();
    }

    // Runs f on the Qt thread (starting it when needed) and answers its result.
    template <class F>
    auto ejecutar(F f) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if (std::this_thread::get_id() == idHilo_.load()) return f();
        std::packaged_task<R()> tarea(std::move(f));
        auto futuro = tarea.get_future();
        {
            std::lock_guard lock(mutex_);
            if (!hilo_.joinable()) iniciar();
            tareas_.emplace_back([&tarea] { tarea(); });
        }
        hayTrabajo_.notify_one();
        return futuro.get();
    }

    // The per-thread SOAP clients; only the Qt thread touches them.
    std::map<std::thread::id, std::unique_ptr<platform::soap::SoapClient>>& clientes() { return clientes_; }

    // Stops the thread after the work queued; it starts again on the next call.
    void detener() {
        std::thread hilo;
        {
            std::lock_guard lock(mutex_);
            if (!hilo_.joinable() || std::this_thread::get_id() == hilo_.get_id()) return;
            parar_ = true;
            hilo = std::move(hilo_);
        }
        hayTrabajo_.notify_one();
        hilo.join();
        std::lock_guard lock(mutex_);
        parar_ = false;
    }

private:
    // The host's application object is being destroyed: the library's Qt objects go first.
    static void alCerrarAplicacion();

    void iniciar() {  // under mutex_
        hilo_ = std::thread([this] { bucle(); });
    }

    void bucle() {
        idHilo_ = std::this_thread::get_id();
        // A host without an application object gets one here, on this thread, for the network layer.
        static int argc = 1;
        static char nombre[] = "KIVOS";
        static char* argv[] = {nombre, nullptr};
        std::unique_ptr<QCoreApplication> propia;
        if (!QCoreApplication::instance())
            propia = std::make_unique<QCoreApplication>(argc, argv);
        else
            qAddPostRoutine(&HiloQt::alCerrarAplicacion);
        for (;;) {
            std::function<void()> tarea;
            {
                std::unique_lock lock(mutex_);
                hayTrabajo_.wait(lock, [this] { return parar_ || !tareas_.empty(); });
                if (tareas_.empty()) break;  // parar_ and nothing left
                tarea = std::move(tareas_.front());
                tareas_.pop_front();
            }
            tarea();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        bool saliendo = false;
        {
            std::lock_guard lock(mutex_);
            saliendo = saliendo_;
        }
        if (saliendo) {
            for (auto& [hilo, cliente] : clientes_) static_cast<void>(cliente.release());
            static_cast<void>(propia.release());
        } else {
            clientes_.clear();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!propia) qRemovePostRoutine(&HiloQt::alCerrarAplicacion);
            propia.reset();
        }
        idHilo_ = std::thread::id();
    }

    std::mutex mutex_;
    std::condition_variable hayTrabajo_;
    std::deque<std::function<void()>> tareas_;
    bool parar_ = false;
    bool saliendo_ = false;
    std::thread hilo_;
    std::atomic<std::thread::id> idHilo_{};
    std::map<std::thread::id, std::unique_ptr<platform::soap::SoapClient>> clientes_;
};

HiloQt hiloQt;

void HiloQt::alCerrarAplicacion() { hiloQt.detener(); }

// --- The service address ----------------------------------------------------------------------------
// One address per apartment (thread); a thread that set none takes the main thread's.
std::mutex addressMutex;
QString direccionPrincipal;             // last set on the process's main thread
thread_local QString direccionDelHilo;  // last set on this thread

bool esHiloPrincipal() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

QString direccionFijada() {
    if (!direccionDelHilo.isEmpty()) return direccionDelHilo;
    std::lock_guard lock(addressMutex);
    return direccionPrincipal;
}

// Config.ini's address (on the Qt thread: files are read through Qt objects).
QString direccionConfig() {
    const QString config = platform::files::installRoot() + QStringLiteral("/CONFIG/Config.ini");
    return platform::ini::GetPrivateProfileString(QStringLiteral("WEBSERVICE"), QStringLiteral("PARAMETROS"),
                                                  QString(), 1024, config)
        .remove(QChar(u'\0'))
        .trimmed();
}

std::mutex registrationsMutex;
std::map<QString, ClassFactory*> registrations;

QString guid(const char* text) { return QString::fromUtf8(text ? text : "").trimmed().toUpper(); }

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
    const QByteArray path = hiloQt.ejecutar([clsid] {
        return QFile::encodeName(platform::ini::GetPrivateProfileString(
            QString::fromUtf8(clsid), QStringLiteral("InprocServer32"), QString(), 1024, registryFile()));
    });
    if (path.isEmpty()) return nullptr;
    // Kept loaded for the rest of the run, as the runtime keeps a server whose objects may be alive.
    void* lib = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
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

// A finite number with a decimal point ("nan" and "inf" are not numbers).
bool leerNumero(const QString& text, double* value) {
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return false;
    *value = d;
    return true;
}

// Reads the values of the answer in order. False at the first malformed value; out then holds the
// values before it, which are handed over all the same.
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
                    // A month or a year is a whole number: "3.5" is malformed, not month 4.
                    if (!leerNumero(field->text(), &d) || std::abs(d) > 32767 || d != std::floor(d))
                        return false;
                    (field->name == u"Anio" ? v.anio : v.mes) = static_cast<int>(d);
                } else if (field->name == u"Valor") {
                    if (!leerNumero(field->text(), &v.valor)) return false;
                }
            }
            out.push_back(v);
        }
    }
    return true;
}

// What a fetch brought back from the service.
struct Lectura {
    bool respondio = false;  // an answer was read
    bool completa = false;   // every value of it was well formed
    std::vector<Valor> valores;
};

// The call and the reading of the answer, on the Qt thread with the client of the calling thread.
Lectura leerServicio(std::thread::id hilo, const QString& direccion, const QVariantList& argumentos) {
    Lectura l;
    auto& cliente = hiloQt.clientes()[hilo];
    if (!cliente) cliente = std::make_unique<platform::soap::SoapClient>();
    if (!cliente->mssoapinit(direccion.isEmpty() ? direccionConfig() : direccion)) return l;
    const auto result = cliente->call(QStringLiteral("TraerLstParam"), argumentos);
    if (!result) return l;
    l.respondio = true;
    l.completa = leerValores(*result, l.valores);
    return l;
}

// Reference counting of the objects the library makes.
template <class Interface>
class Contado : public Interface {
public:
    Contado() { ++objetosVivos; }
    void AddRef() override { ++referencias_; }
    void Release() override {
        if (--referencias_ == 0) delete this;
    }

protected:
    virtual ~Contado() { --objetosVivos; }

private:
    std::atomic<int> referencias_{1};
};

class WSParametroImpl final : public Contado<_WSParametro> {
public:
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

// An item handed to the caller, with the caller's own reference.
_WSParametro* entregar(_WSParametro* item) {
    if (item) item->AddRef();
    return item;
}

class WSLstParametroImpl final : public Contado<_WSLstParametro> {
public:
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
        if (!sKey.isEmpty() && indexOfKey(sKey) >= 0) return nullptr;
        std::unique_ptr<WSParametroImpl, Soltar> item(new WSParametroImpl);
        item->setAnio(anio);
        item->setMes(mes);
        item->setValor(Valor);
        item->setTipo(Tipo);
        items_.push_back({sKey, std::move(item)});
        return entregar(items_.back().item.get());
    }
    _WSParametro* ItemAt(int position) const override {
        return position >= 1 && position <= Count() ? entregar(items_[position - 1].item.get()) : nullptr;
    }
    _WSParametro* ItemKey(const QString& key) const override {
        const int i = indexOfKey(key);
        return i < 0 ? nullptr : entregar(items_[i].item.get());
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
        for (const Entry& e : items_) out.push_back(entregar(e.item.get()));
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
        const QString direccion = direccionFijada();
        const std::thread::id hilo = std::this_thread::get_id();
        const QVariantList argumentos{int(mesIni_), int(anioIni_), int(mesFin_), int(anioFin_)};
        const Lectura lectura = hiloQt.ejecutar([&] { return leerServicio(hilo, direccion, argumentos); });
        if (!lectura.respondio) return false;
        // The values go to the outside component on the caller's thread, in answer order; those read
        // before a malformed value are handed over, and the host decides what to keep.
        std::unique_ptr<_ListParametroAnterior, Soltar> lista(static_cast<_ListParametroAnterior*>(
            crearObjeto(CLSID_ListParametroAnterior, IID__ListParametroAnterior)));
        if (!lista) return false;
        for (const Valor& v : lectura.valores) {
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
        return lectura.completa;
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
    void AddRef() override {}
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

// The registry file edits of DllRegisterServer and DllUnregisterServer (on the Qt thread).
int registrar();
int desregistrar();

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
    return hiloQt.ejecutar([] { return registrar(); });
}

int DllUnregisterServer() {
    return hiloQt.ejecutar([] { return desregistrar(); });
}

namespace kivos::kivosimpl {

int registrar() {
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

int desregistrar() {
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

}  // namespace kivos::kivosimpl

void FijaUrlWSParametros(const char* url) {
    direccionDelHilo = QString::fromUtf8(url ? url : "").trimmed();
    if (!esHiloPrincipal()) return;
    std::lock_guard lock(addressMutex);
    direccionPrincipal = direccionDelHilo;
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
