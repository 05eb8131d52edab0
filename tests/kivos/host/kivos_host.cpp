// A host of the component library as a program without Qt's application object would be: it loads
// libKIVOS.so with dlopen, makes its first fetch on a worker thread, then fetches from two threads at
// once, releases everything it was handed, unloads the library and ends. A crash, a hang or a wrong
// answer makes it end with a non-zero status.
//
//   kivos_host <library> <service description address>
//
// The outside record and list classes are stand-ins registered with CoRegisterClassObject; each
// value that reaches a stand-in record's Actualizar is counted.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "kivos/Kivos.h"

namespace {

std::atomic<int> actualizados{0};
std::atomic<int> fallas{0};

void revisar(bool ok, const char* que) {
    if (ok) return;
    ++fallas;
    std::fprintf(stderr, "FALLA: %s\n", que);
}

class Registro final : public kivos::_ParametroAnterior {
public:
    void AddRef() override { ++refs_; }
    void Release() override {
        if (--refs_ == 0) delete this;
    }
    void setID_TPA(int) override {}
    void setPAR_ANIO(int) override {}
    void setPAR_MES(int) override {}
    void setPAR_Valor(double) override {}
    void setPAR_REAL(int) override {}
    bool Actualizar() override {
        ++actualizados;
        return true;
    }

private:
    std::atomic<int> refs_{1};
};

// A list that keeps what it is given, as a real one would: it takes its own reference.
class Lista final : public kivos::_ListParametroAnterior {
public:
    void AddRef() override { ++refs_; }
    void Release() override {
        if (--refs_ == 0) delete this;
    }
    void Add(kivos::_ParametroAnterior* r) override {
        r->AddRef();
        guardados_.push_back(r);
    }

private:
    ~Lista() {
        for (auto* r : guardados_) r->Release();
    }
    std::atomic<int> refs_{1};
    std::vector<kivos::_ParametroAnterior*> guardados_;
};

template <class T, class I>
class Fabrica final : public kivos::ClassFactory {
public:
    void AddRef() override {}
    void Release() override {}
    int CreateInstance(const char*, void** o) override {
        *o = static_cast<I*>(new T);
        return kivos::S_OK;
    }
};
Fabrica<Registro, kivos::_ParametroAnterior> fabricaRegistro;
Fabrica<Lista, kivos::_ListParametroAnterior> fabricaLista;

struct Biblioteca {
    void* lib = nullptr;
    DllCanUnloadNowFn canUnload = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    FijaUrlWSParametrosFn setUrl = nullptr;
    CoRegisterClassObjectFn coRegister = nullptr;
    CoRevokeClassObjectFn coRevoke = nullptr;

    kivos::_WSLstParametro* nuevaLista() const {
        void* f = nullptr;
        if (getClassObject(kivos::CLSID_WSLstParametro, kivos::IID_IClassFactory, &f) != kivos::S_OK)
            return nullptr;
        void* o = nullptr;
        const int hr = static_cast<kivos::ClassFactory*>(f)->CreateInstance(kivos::IID__WSLstParametro, &o);
        static_cast<kivos::ClassFactory*>(f)->Release();
        return hr == kivos::S_OK ? static_cast<kivos::_WSLstParametro*>(o) : nullptr;
    }
};

// One fetch of January to March 2022 on the calling thread; the service answers two values.
bool traer(const Biblioteca& b) {
    kivos::_WSLstParametro* l = b.nuevaLista();
    if (!l) return false;
    qint16 mes = 3, anio = 2022;
    const bool ok = l->TraerHasta(mes, anio);
    l->Release();
    return ok;
}

// The collection's items, each released by the host as it is handed over, and again after removal.
void coleccion(const Biblioteca& b) {
    kivos::_WSLstParametro* l = b.nuevaLista();
    kivos::_WSParametro* a = l->Add(2022, 1, 31212.1, "UF", "");
    kivos::_WSParametro* k = l->Add(2022, 2, 111.6, "IPC", "IPC202202");
    revisar(a && k, "Add");
    kivos::_WSParametro* porPosicion = l->ItemAt(1);
    kivos::_WSParametro* porClave = l->ItemKey("ipc202202");
    revisar(porPosicion == a && porClave == k, "ItemAt / ItemKey");
    std::vector<kivos::_WSParametro*> todos = l->NewEnum();
    revisar(todos.size() == 2, "NewEnum");
    for (auto* p : todos) p->Release();
    porPosicion->Release();
    porClave->Release();
    // The collection's own hold keeps the item alive after the host released its references...
    a->Release();
    kivos::_WSParametro* otraVez = l->ItemAt(1);
    revisar(otraVez && otraVez->mes() == 1, "item after release");
    if (otraVez) otraVez->Release();
    // ...and an item removed from the collection lives on while the host holds it.
    revisar(l->RemoveKey("IPC202202"), "RemoveKey");
    revisar(k->mes() == 2 && k->Tipo() == QStringLiteral("IPC"), "item after removal");
    k->Release();
    l->Release();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: kivos_host <biblioteca> <dirección del servicio>\n");
        return 2;
    }
    const std::string direccion = argv[2];
    Biblioteca b;
    b.lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!b.lib) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    b.canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(b.lib, "DllCanUnloadNow"));
    b.getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(b.lib, "DllGetClassObject"));
    b.setUrl = reinterpret_cast<FijaUrlWSParametrosFn>(dlsym(b.lib, "FijaUrlWSParametros"));
    b.coRegister = reinterpret_cast<CoRegisterClassObjectFn>(dlsym(b.lib, "CoRegisterClassObject"));
    b.coRevoke = reinterpret_cast<CoRevokeClassObjectFn>(dlsym(b.lib, "CoRevokeClassObject"));
    if (!b.canUnload || !b.getClassObject || !b.setUrl || !b.coRegister || !b.coRevoke) return 3;
    b.coRegister(kivos::CLSID_ParametroAnterior, &fabricaRegistro);
    b.coRegister(kivos::CLSID_ListParametroAnterior, &fabricaLista);

    // The first fetch of the process, on a worker thread that then ends.
    std::thread primero([&] {
        b.setUrl(direccion.c_str());
        revisar(traer(b), "first fetch on a worker thread");
    });
    primero.join();
    revisar(actualizados == 2, "values of the first fetch");

    // The address a worker set was its own: another worker without one, and no address set on the
    // main thread, has none (and no Config.ini either).
    std::thread sinDireccion([&] { revisar(!traer(b), "a thread without an address fails"); });
    sinDireccion.join();

    // Set on the main thread it is every thread's default; two threads fetch at once, a third has
    // an address of its own that reaches nothing.
    b.setUrl(direccion.c_str());
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&] {
            for (int vez = 0; vez < 3; ++vez) revisar(traer(b), "fetch from two threads at once");
        });
    hilos.emplace_back([&] {
        b.setUrl("http://127.0.0.1:1/nada.asmx?wsdl");
        revisar(!traer(b), "a thread's own address");
    });
    for (auto& h : hilos) h.join();
    revisar(actualizados == 2 + 2 * 3 * 2, "values of the concurrent fetches");

    std::thread coleccionEnHilo([&] { coleccion(b); });
    coleccionEnHilo.join();
    coleccion(b);

    revisar(b.canUnload() == kivos::S_OK, "every object released");
    b.coRevoke(kivos::CLSID_ParametroAnterior);
    b.coRevoke(kivos::CLSID_ListParametroAnterior);
    revisar(dlclose(b.lib) == 0, "dlclose");
    std::printf("actualizados=%d fallas=%d\n", actualizados.load(), fallas.load());
    return fallas == 0 ? 0 : 1;
}
