#pragma once
// The component library KIVOS: the older build of the parameters web-service client classes
// (WSLstParametro, WSParametro) as an in-process component server of its own (libKIVOS.so). Its
// entry points are exported C functions under the names the component runtime looks for; objects are
// reached through the abstract interfaces below and given back with Release(). Class, interface and
// type-library ids are the texts of their GUIDs in braces. Nothing in QNF2222 loads this library.
//
// Each fetched value goes to an outside component that this library does not build (an older
// parameter record and a list of records); the library creates them by class id through the
// process-local class registrations (CoRegisterClassObject) or, failing that, through the component
// registry file ComponentRegistry.ini in the Windows folder ($QNF22_WINDIR), whose section of the
// class id names the shared library (key InprocServer32) exporting DllGetClassObject.
//
// Threads. A host may call from any of its threads, several at once. The library's own Qt objects
// (the network layer, its application object when the host has none) live on one thread of the
// library, started on the first call that needs it and ended cleanly when the process exits, or
// earlier when the host's own application object goes away (it starts again on the next call).
// Calls that need it wait their turn there. The outside component is called on the thread that
// called the fetch. Once loaded, the library stays loaded (dlclose does not unmap it), as the
// component runtime keeps a server loaded.
//
// Who owns what (the component runtime's rules):
// - An object made by a factory comes with one reference, which its creator gives back with Release().
// - Every object handed out by a method (Add, ItemAt, ItemKey, each element of NewEnum) comes with a
//   reference of its own, which the receiver gives back with Release(); the collection keeps its own
//   hold, so the item stays valid in the collection whatever the receiver does. AddRef() takes one
//   more reference.
// - An object the library receives (a record handed to a list's Add) is lent for the call: whoever
//   keeps it takes a reference of its own with AddRef().
// - Class factories live as long as the library; their AddRef and Release do nothing.
#include <QString>
#include <vector>

#define KIVOS_EXPORT __attribute__((visibility("default")))

namespace kivos {

// Result codes of the entry points (the component runtime's values).
enum : int {
    S_OK = 0,
    S_FALSE = 1,
    E_NOINTERFACE = static_cast<int>(0x80004002u),
    E_POINTER = static_cast<int>(0x80004003u),
    E_FAIL = static_cast<int>(0x80004005u),
    CLASS_E_CLASSNOTAVAILABLE = static_cast<int>(0x80040111u),
    SELFREG_E_CLASS = static_cast<int>(0x80040201u),
};

inline constexpr const char* LIBID_KIVOS = "{D90D6B90-7A12-46FB-94C4-1BB83132459D}";
inline constexpr const char* CLSID_WSLstParametro = "{A7C204B9-2883-4E6F-B111-6ACFE79E5858}";
inline constexpr const char* IID__WSLstParametro = "{A41969D8-28FB-460D-9E12-B69796E999FB}";
inline constexpr const char* CLSID_WSParametro = "{F3A9C2B5-9C76-4CDF-BDC2-DBC054493AD4}";
inline constexpr const char* IID__WSParametro = "{533DABCA-A42F-47B4-8277-A6B831AD1D3D}";
// The outside component's older parameter record and its list.
inline constexpr const char* CLSID_ParametroAnterior = "{ADB95C8B-1306-4415-9A5B-13FD5E250138}";
inline constexpr const char* IID__ParametroAnterior = "{AA805A7D-F1D4-47B9-92E4-3722F412716C}";
inline constexpr const char* CLSID_ListParametroAnterior = "{691C4CC1-A8A0-4335-823F-160ED605DD63}";
inline constexpr const char* IID__ListParametroAnterior = "{8904B4B1-9667-436B-ADA6-3118A6936409}";
// The class-object interface of every factory.
inline constexpr const char* IID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";

class KIVOS_EXPORT Unknown {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    virtual ~Unknown() = default;
};

class KIVOS_EXPORT ClassFactory : public Unknown {
public:
    // A new object of the factory's class under the interface iid, in *object; S_OK or an error code.
    virtual int CreateInstance(const char* iid, void** object) = 0;
};

class KIVOS_EXPORT _WSParametro : public Unknown {
public:
    virtual QString Tipo() const = 0;
    virtual void setTipo(const QString& v) = 0;
    virtual double Valor() const = 0;
    virtual void setValor(double v) = 0;
    virtual qint16 mes() const = 0;
    virtual void setMes(qint16 v) = 0;
    virtual qint16 anio() const = 0;
    virtual void setAnio(qint16 v) = 0;
};

class KIVOS_EXPORT _WSLstParametro : public Unknown {
public:
    virtual QString Tipo() const = 0;
    virtual void setTipo(const QString& v) = 0;
    virtual qint16 MesFin() const = 0;
    virtual void setMesFin(qint16 v) = 0;
    virtual qint16 MesIni() const = 0;
    virtual void setMesIni(qint16 v) = 0;
    virtual qint16 AnioFin() const = 0;
    virtual void setAnioFin(qint16 v) = 0;
    virtual qint16 AnioIni() const = 0;
    virtual void setAnioIni(qint16 v) = 0;
    // TraerLstParam(MesIni, AnioIni, MesFin, AnioFin); each value to the outside record, in answer
    // order: type 1 for UF, 3 for IPC, 0 for any other kind or no kind. True when every value was
    // handed over. A value that is malformed (a Tipo with fewer than two child nodes, a year, month
    // or value that is not a finite number) ends the fetch with false; the values before it have
    // been handed over. An answer that cannot be read (refused, too large, too deep, not SOAP)
    // hands nothing over.
    virtual bool TraerPorPeriodo() = 0;
    // January of the current calendar year to mes/anio.
    virtual bool TraerHasta(qint16& mes, qint16& anio) = 0;
    // Collection: each item returned carries a reference the caller gives back with Release() (see
    // above); nullptr on a duplicate key or a missing item. Positions count from 1; keys match
    // without regard to case.
    virtual _WSParametro* Add(qint16 anio, qint16 mes, double Valor, const QString& Tipo,
                              const QString& sKey) = 0;
    virtual _WSParametro* ItemAt(int position) const = 0;
    virtual _WSParametro* ItemKey(const QString& key) const = 0;
    virtual int Count() const = 0;
    virtual bool RemoveAt(int position) = 0;
    virtual bool RemoveKey(const QString& key) = 0;
    virtual std::vector<_WSParametro*> NewEnum() const = 0;
};

// What the library calls on the outside component; no result of these is relied on.
class KIVOS_EXPORT _ParametroAnterior : public Unknown {
public:
    virtual void setID_TPA(int v) = 0;
    virtual void setPAR_ANIO(int v) = 0;
    virtual void setPAR_MES(int v) = 0;
    virtual void setPAR_Valor(double v) = 0;
    virtual void setPAR_REAL(int v) = 0;
    virtual bool Actualizar() = 0;
};

class KIVOS_EXPORT _ListParametroAnterior : public Unknown {
public:
    virtual void Add(_ParametroAnterior* record) = 0;  // lent: a list that keeps it calls AddRef
};

}  // namespace kivos

// The entry points, as dlsym finds them.
extern "C" {
// S_OK when no object of the library is alive (it may be unloaded), S_FALSE otherwise.
KIVOS_EXPORT int DllCanUnloadNow();
// The class factory of clsid (iid IID_IClassFactory) in *object.
KIVOS_EXPORT int DllGetClassObject(const char* clsid, const char* iid, void** object);
// Add / remove the library's entries in ComponentRegistry.ini of the Windows folder.
KIVOS_EXPORT int DllRegisterServer();
KIVOS_EXPORT int DllUnregisterServer();
// The service description address (UTF-8) of the fetches made on the calling thread. A thread that
// has set none uses the one last set on the process's main thread; without that either, every fetch
// reads Config.ini [WEBSERVICE] PARAMETROS of the installation root again. Null or empty unsets.
KIVOS_EXPORT void FijaUrlWSParametros(const char* url);
// The process-local class registrations of the component runtime (not owned: the caller keeps the
// factory alive until it revokes it).
KIVOS_EXPORT int CoRegisterClassObject(const char* clsid, kivos::ClassFactory* factory);
KIVOS_EXPORT int CoRevokeClassObject(const char* clsid);
}

// Signatures for dlsym.
using DllCanUnloadNowFn = int (*)();
using DllGetClassObjectFn = int (*)(const char*, const char*, void**);
using DllRegisterServerFn = int (*)();
using FijaUrlWSParametrosFn = void (*)(const char*);
using CoRegisterClassObjectFn = int (*)(const char*, kivos::ClassFactory*);
using CoRevokeClassObjectFn = int (*)(const char*);
