// The component library loaded as a host process loads it: dlopen, the entry points by name, the
// classes through their factories; each fetched value must reach a stand-in of the outside record
// and list classes. The library makes its calls on a thread of its own while this thread waits, so
// the fake service runs on a thread of its own too.
#include "kivos/Kivos.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QThread>

#include "platform/ini/Ini.h"
#include "platform/soap/Soap.h"
#include "support/FakeSoapServer.h"
#include "support/TestEnv.h"

#ifndef KIVOS_LIBRARY_PATH
// The build may define the path itself; otherwise the library is taken from the binary directory.
#define KIVOS_LIBRARY_PATH QNF22_BINARY_DIR "/libKIVOS.so"
#endif
#ifndef KIVOS_HOST_PATH
#define KIVOS_HOST_PATH QNF22_BINARY_DIR "/kivos_host"
#endif

using testsupport::FakeSoapServer;

namespace {

// The fake service on a thread of its own, reached through en(), which runs a function there.
class ServidorEnHilo {
public:
    // The thread must be running and contexto_ moved to it before the first en(), which blocks
    // until that thread's event loop has run the function. The server is created inside en() so
    // that it belongs to that thread.
    ServidorEnHilo() {
        thread_.start();
        contexto_.moveToThread(&thread_);
        en([this] {
            server_ = std::make_unique<FakeSoapServer>();
            server_->addOperation("TraerLstParam", {"MesIni", "AnioIni", "MesFin", "AnioFin"});
            listening_ = server_->listen();
        });
    }
    // The server is destroyed on the thread it lives on, while the event loop still runs. After
    // quit() nothing would take the queued call and en() would wait forever; wait() is needed
    // because a QThread must not be destroyed while running.
    ~ServidorEnHilo() {
        en([this] { server_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    template <class F>
    void en(F f) {
        // Returns only when f has finished, so callers can capture locals by reference and read
        // the results without a lock. Calling it from the server's own thread would deadlock.
        QMetaObject::invokeMethod(&contexto_, f, Qt::BlockingQueuedConnection);
    }
    bool listening() const { return listening_; }
    QString wsdlUrl() {
        QString url;
        en([&] { url = server_->wsdlUrl(); });
        return url;
    }
    // Takes just the content of the result element, such as "<Items>...</Items>". setRawAnswer
    // replaces the whole answer, envelope included, which the malformed cases need.
    void setResult(const QByteArray& inner) {
        en([&] { server_->setResult("TraerLstParam", inner); });
    }
    void setRawAnswer(const QByteArray& bytes) {
        en([&] { server_->setRawAnswer("TraerLstParam", bytes); });
    }
    // The arguments of the last request.
    QStringList lastArgs() {
        // The body is copied on the server's thread and parsed on the caller's. Only the texts are
        // kept, in element order, so tests compare the arguments by position; with no request or
        // an unreadable body the list is empty.
        QByteArray body;
        en([&] { body = server_->requests().empty() ? QByteArray() : server_->requests().back().body; });
        const auto env = platform::soap::parseXml(body);
        QStringList args;
        if (env)
            for (const auto* a : env->child(u"Body")->child(u"TraerLstParam")->elements()) args << a->text();
        return args;
    }

private:
    QThread thread_;
    // Carries no data; the thread it belongs to decides where en() runs its functions.
    QObject contexto_;
    std::unique_ptr<FakeSoapServer> server_;
    bool listening_ = false;
};

// What the stand-in outside component saw.
struct Handed {
    // -1 tells a setter that was not called from a 0 that was handed over, which matters because 0
    // is an expected type.
    int tipo = -1, anio = -1, mes = -1, real = -1;
    double valor = -1;
    bool actualizado = false;
};
std::vector<Handed> actualizados;  // each record at its Actualizar
std::vector<Handed> enLista;       // each record as appended to a list
int listasCreadas = 0, listasSoltadas = 0;

// Keeps no count: AddRef does nothing and the first Release deletes. That holds only while one
// owner releases once, which is why StandInList copies the data instead of keeping the pointer.
class StandInRecord final : public kivos::_ParametroAnterior {
public:
    void AddRef() override {}
    void Release() override { delete this; }
    void setID_TPA(int v) override { h.tipo = v; }
    void setPAR_ANIO(int v) override { h.anio = v; }
    void setPAR_MES(int v) override { h.mes = v; }
    void setPAR_Valor(double v) override { h.valor = v; }
    void setPAR_REAL(int v) override { h.real = v; }
    bool Actualizar() override {
        // Set before the copy is taken, so a record appended to a list afterwards shows that it
        // had already been updated.
        h.actualizado = true;
        actualizados.push_back(h);
        return false;  // the library relies on no result
    }
    Handed h;
};

class StandInList final : public kivos::_ListParametroAnterior {
public:
    StandInList() { ++listasCreadas; }
    void AddRef() override {}
    void Release() override {
        ++listasSoltadas;
        delete this;
    }
    // The cast down is valid because the records come from recordFactory, which makes nothing but
    // StandInRecord.
    void Add(kivos::_ParametroAnterior* record) override {
        enLista.push_back(static_cast<StandInRecord*>(record)->h);
    }
};

// The new object is converted to its interface before it becomes a void*, because the receiver
// casts the void* back to that interface; going from T* straight to void* would skip the base
// conversion. The factories are globals, so AddRef and Release have nothing to manage.
template <class T>
class StandInFactory final : public kivos::ClassFactory {
public:
    void AddRef() override {}
    void Release() override {}
    int CreateInstance(const char*, void** object) override {
        *object = static_cast<void*>(
            static_cast<typename std::conditional_t<
                std::is_same_v<T, StandInRecord>, kivos::_ParametroAnterior, kivos::_ListParametroAnterior>*>(
                new T));
        return kivos::S_OK;
    }
};
StandInFactory<StandInRecord> recordFactory;
StandInFactory<StandInList> listFactory;

class KivosTest : public ::testing::Test {
protected:
    // RTLD_NOW resolves the library's symbols at load, so one that is missing fails here and not
    // in the middle of a test. The entry points have C names and are looked up one by one; a null
    // one stops the test before it can be called.
    void SetUp() override {
        lib = dlopen(KIVOS_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(lib, "DllCanUnloadNow"));
        getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(lib, "DllGetClassObject"));
        registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(lib, "DllRegisterServer"));
        unregisterServer = reinterpret_cast<DllRegisterServerFn>(dlsym(lib, "DllUnregisterServer"));
        setUrl = reinterpret_cast<FijaUrlWSParametrosFn>(dlsym(lib, "FijaUrlWSParametros"));
        coRegister = reinterpret_cast<CoRegisterClassObjectFn>(dlsym(lib, "CoRegisterClassObject"));
        coRevoke = reinterpret_cast<CoRevokeClassObjectFn>(dlsym(lib, "CoRevokeClassObject"));
        ASSERT_TRUE(canUnload && getClassObject && registerServer && unregisterServer && setUrl &&
                    coRegister && coRevoke);
        ASSERT_TRUE(server.listening());
        actualizados.clear();
        enLista.clear();
        listasCreadas = listasSoltadas = 0;
    }
    void TearDown() override {
        // Every test starts from the library's defaults: no address, no registrations.
        if (setUrl) setUrl(nullptr);
        // TearDown also runs after a failed SetUp, when the entry points may still be null. A
        // revoke with nothing registered returns an error code, which is ignored here.
        if (coRevoke) {
            coRevoke(kivos::CLSID_ParametroAnterior);
            coRevoke(kivos::CLSID_ListParametroAnterior);
        }
    }

    // Asks for the class's factory, has it make the object and releases the factory, as the object
    // does not need it any more. Null if either step fails; otherwise the caller owns one
    // reference and must Release it, or the unload test would keep answering S_FALSE.
    template <class I>
    I* create(const char* clsid, const char* iid) {
        void* f = nullptr;
        if (getClassObject(clsid, kivos::IID_IClassFactory, &f) != kivos::S_OK) return nullptr;
        void* o = nullptr;
        const int hr = static_cast<kivos::ClassFactory*>(f)->CreateInstance(iid, &o);
        static_cast<kivos::ClassFactory*>(f)->Release();
        return hr == kivos::S_OK ? static_cast<I*>(o) : nullptr;
    }
    kivos::_WSLstParametro* newList() {
        return create<kivos::_WSLstParametro>(kivos::CLSID_WSLstParametro, kivos::IID__WSLstParametro);
    }
    void registerStandIns() {
        ASSERT_EQ(coRegister(kivos::CLSID_ParametroAnterior, &recordFactory), kivos::S_OK);
        ASSERT_EQ(coRegister(kivos::CLSID_ListParametroAnterior, &listFactory), kivos::S_OK);
    }
    // One value of the service's answer. The number goes in as text so that a test can pass one
    // that is malformed, such as "31.212,1". Tipo has two children, Id and then Nombre, and line
    // breaks between some elements put white space text into the answer.
    static QByteArray valor(const char* tipo, int anio, int mes, const char* v) {
        return QByteArray("<Parametro><Anio>") + QByteArray::number(anio) + "</Anio><Mes>" +
               QByteArray::number(mes) + "</Mes>\r\n  <Tipo><Id>9</Id>\r\n  <Nombre>" + tipo +
               "</Nombre></Tipo><Valor>" + v + "</Valor></Parametro>\r\n";
    }

    testsupport::TestEnv env;  // es_CL: decimal comma on this machine
    // Declared after env, so it starts once the test environment is in place and is stopped before
    // that is taken down.
    ServidorEnHilo server;
    void* lib = nullptr;
    DllCanUnloadNowFn canUnload = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllRegisterServerFn registerServer = nullptr, unregisterServer = nullptr;
    FijaUrlWSParametrosFn setUrl = nullptr;
    CoRegisterClassObjectFn coRegister = nullptr;
    CoRevokeClassObjectFn coRevoke = nullptr;
};

// Class lookup, refused interfaces and the live object count behind DllCanUnloadNow.
TEST_F(KivosTest, ClassObjectsByClassIdAndUnloadTest) {
    void* f = nullptr;
    EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000000}", kivos::IID_IClassFactory, &f),
              kivos::CLASS_E_CLASSNOTAVAILABLE);
    // The class exists, but the entry point gives out factories only; asking it directly for the
    // object's interface is refused.
    EXPECT_EQ(getClassObject(kivos::CLSID_WSParametro, kivos::IID__WSParametro, &f), kivos::E_NOINTERFACE);
    ASSERT_EQ(getClassObject("{f3a9c2b5-9c76-4cdf-bdc2-dbc054493ad4}", kivos::IID_IClassFactory, &f),
              kivos::S_OK);
    // This factory makes another class than the list, so the list's interface is refused.
    void* o = nullptr;
    EXPECT_EQ(static_cast<kivos::ClassFactory*>(f)->CreateInstance(kivos::IID__WSLstParametro, &o),
              kivos::E_NOINTERFACE);

    // Neither the factory obtained above nor the refused CreateInstance counts as a live object.
    EXPECT_EQ(canUnload(), kivos::S_OK);
    auto* list = newList();
    auto* single = create<kivos::_WSParametro>(kivos::CLSID_WSParametro, kivos::IID__WSParametro);
    ASSERT_TRUE(list && single);
    // The count covers both classes: with the list and the single value alive it answers S_FALSE,
    // still S_FALSE after the first Release, and S_OK only after the second.
    EXPECT_EQ(canUnload(), kivos::S_FALSE);
    list->Release();
    EXPECT_EQ(canUnload(), kivos::S_FALSE);
    single->Release();
    EXPECT_EQ(canUnload(), kivos::S_OK);
}

TEST_F(KivosTest, RegisterAndUnregisterEditTheRegistryFile) {
    // The file that stands in for the system registry, in the environment's Windows folder. The
    // foreign section written first must survive both registering and unregistering.
    const QString file = env.windir() + "/ComponentRegistry.ini";
    ASSERT_TRUE(
        platform::ini::WritePrivateProfileString("{OTRO}", "InprocServer32", "/usr/lib/otro.so", file));
    ASSERT_EQ(registerServer(), kivos::S_OK);
    // Both sides are made canonical, so a path stored with another spelling, for example through a
    // symbolic link, still compares equal.
    const QString path = QDir(KIVOS_LIBRARY_PATH).canonicalPath();
    for (const char* clsid : {kivos::CLSID_WSLstParametro, kivos::CLSID_WSParametro}) {
        EXPECT_EQ(QDir(platform::ini::GetPrivateProfileString(clsid, "InprocServer32", "", 1024, file))
                      .canonicalPath(),
                  path);
        EXPECT_EQ(platform::ini::GetPrivateProfileString(clsid, "TypeLib", "", 100, file),
                  kivos::LIBID_KIVOS);
    }
    EXPECT_EQ(platform::ini::GetPrivateProfileString(kivos::LIBID_KIVOS, "Version", "", 100, file), "2.0");
    ASSERT_EQ(unregisterServer(), kivos::S_OK);
    // The sections of both classes and of the type library are gone, not just emptied.
    const QStringList sections = platform::ini::sectionNames(file);
    EXPECT_EQ(sections, QStringList({"{OTRO}"}));
}

TEST_F(KivosTest, FetchHandsEachValueToTheOutsideRecordAndList) {
    registerStandIns();
    // Four values and a neighbour of Items to be passed over. The last value is named P, not
    // Parametro, and has neither month nor type, yet it is handed over as well.
    server.setResult("\r\n  <Items>\r\n" + valor("UF", 2022, 1, "31212.1") + valor("IPC", 2022, 1, "111.62") +
                     valor("UTM", 2022, 1, "54442") + "<P><Anio>2022</Anio><Valor>7</Valor></P>" +
                     "  </Items>\r\n  <Otro><x>1</x></Otro>\r\n");
    setUrl(server.wsdlUrl().toUtf8().constData());
    auto* list = newList();
    ASSERT_NE(list, nullptr);
    list->setMesIni(1);
    list->setAnioIni(2022);
    list->setMesFin(2);
    list->setAnioFin(2022);
    EXPECT_TRUE(list->TraerPorPeriodo());
    list->Release();

    // Four positional arguments, no "ALL".
    EXPECT_EQ(server.lastArgs(), QStringList({"1", "2022", "2", "2022"}));

    // Every value in answer order, read with its decimal point whatever the regional setting; a kind
    // other than UF and IPC, or none, goes over with type 0 and the host decides.
    ASSERT_EQ(actualizados.size(), 4u);
    // The kind decides the type: UF gives 1, IPC gives 3, and UTM or a missing Tipo gives 0.
    EXPECT_EQ(actualizados[0].tipo, 1);
    EXPECT_EQ(actualizados[0].anio, 2022);
    EXPECT_EQ(actualizados[0].mes, 1);
    EXPECT_DOUBLE_EQ(actualizados[0].valor, 31212.1);
    EXPECT_EQ(actualizados[0].real, 1);
    EXPECT_EQ(actualizados[1].tipo, 3);
    EXPECT_DOUBLE_EQ(actualizados[1].valor, 111.62);
    EXPECT_EQ(actualizados[2].tipo, 0);
    EXPECT_DOUBLE_EQ(actualizados[2].valor, 54442);
    EXPECT_EQ(actualizados[3].tipo, 0);
    EXPECT_DOUBLE_EQ(actualizados[3].valor, 7);
    ASSERT_EQ(enLista.size(), 4u);
    // The copies in the list carry the mark set by Actualizar, so each of these records was
    // updated before it was appended.
    EXPECT_TRUE(enLista[0].actualizado && enLista[3].actualizado);
    // One list serves the whole fetch, and the library gives it back when done.
    EXPECT_EQ(listasCreadas, 1);
    EXPECT_EQ(listasSoltadas, 1);
    EXPECT_EQ(canUnload(), kivos::S_OK);
}

// The start comes from the clock, not from the year passed in: up to 3/2022 the request is 1,
// current year, 3, 2022, even when that start lies after the end.
TEST_F(KivosTest, TraerHastaStartsInJanuaryOfTheCurrentYear) {
    registerStandIns();
    // An empty result is a successful fetch of no values, not a failure.
    server.setResult("");
    setUrl(server.wsdlUrl().toUtf8().constData());
    auto* list = newList();
    qint16 mes = 3, anio = 2022;
    EXPECT_TRUE(list->TraerHasta(mes, anio));
    EXPECT_EQ(list->MesIni(), 1);
    EXPECT_EQ(list->AnioIni(), QDate::currentDate().year());
    list->Release();
    EXPECT_EQ(server.lastArgs(),
              QStringList({"1", QString::number(QDate::currentDate().year()), "3", "2022"}));
    EXPECT_TRUE(actualizados.empty());
}

TEST_F(KivosTest, AddressComesFromConfigIniUnlessSet) {
    registerStandIns();
    server.setResult("<Items>" + valor("UF", 2021, 12, "30991.74") + "</Items>");
    // The same object serves all five fetches, so the address has to be worked out at each fetch
    // and not once at creation.
    auto* list = newList();
    qint16 mes = 12, anio = 2021;
    // No key: the service is not reachable.
    EXPECT_FALSE(list->TraerHasta(mes, anio));
    ASSERT_TRUE(QDir().mkpath(env.root() + "/CONFIG"));
    // Written while the library is already loaded and in use; the next fetch must find it.
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("WEBSERVICE", "PARAMETROS", server.wsdlUrl(),
                                                         env.root() + "/CONFIG/Config.ini"));
    EXPECT_TRUE(list->TraerHasta(mes, anio));
    EXPECT_EQ(actualizados.size(), 1u);
    // The setter overrides the configuration; an empty text gives it back.
    setUrl("http://127.0.0.1:1/nada.asmx?wsdl");
    // An address that was set wins even when it reaches nothing; there is no falling back to the
    // configured one. The count below therefore goes from 1 to 2, not 3.
    EXPECT_FALSE(list->TraerHasta(mes, anio));
    setUrl(nullptr);
    EXPECT_TRUE(list->TraerHasta(mes, anio));
    EXPECT_EQ(actualizados.size(), 2u);
    list->Release();
}

// A malformed value ends the fetch with False; what came before it has been handed over, in order.
// An answer that cannot be read at all (too deep, too large, without the structure of an answer)
// hands nothing over, and the library and its host go on.
TEST_F(KivosTest, FailuresKeepWhatCameBefore) {
    setUrl(server.wsdlUrl().toUtf8().constData());
    server.setResult("<Items>" + valor("UF", 2022, 1, "31212.1") + "</Items>");
    auto* list = newList();
    // The service answers a good value, so this first failure is due only to the outside classes
    // not being registered yet.
    qint16 mes = 1, anio = 2022;
    // Outside component not available.
    EXPECT_FALSE(list->TraerHasta(mes, anio));
    registerStandIns();
    // The good value that leads most of the cases; its 1.5 is how the loop recognises what was
    // handed over.
    const QByteArray bueno = valor("UF", 2022, 1, "1.5");
    // Builds the complete answer by hand, since the cases go through setRawAnswer, which adds no
    // envelope.
    auto envuelto = [](const QByteArray& inner) {
        return FakeSoapServer::envelope(
            "<TraerLstParamResponse xmlns=\"http://tempuri.org/\"><TraerLstParamResult>" + inner +
            "</TraerLstParamResult></TraerLstParamResponse>");
    };
    // The counts show where a fetch stops. A bad field is met while going through the values, so
    // the good one before it has been handed over: 1. An answer that is too deep, too large or not
    // a response is refused before any value is taken, so 0 even with a good value in front. The
    // nan and inf rows are there because usual text to number conversions accept those words. The
    // 9 MB row rounds its repeat count up, so it does exceed that size.
    struct Case {
        const char* what;
        QByteArray answer;
        size_t handed;  // values that reach the outside record
    } cases[] = {
        {"Tipo with one child",
         envuelto("<Items>" + bueno + "<P><Tipo><Nombre>UF</Nombre></Tipo></P></Items>"), 1},
        {"value not a number", envuelto("<Items>" + bueno + valor("UF", 2022, 2, "31.212,1") + "</Items>"),
         1},
        {"month not a number", envuelto("<Items>" + bueno + "<P><Mes>enero</Mes></P></Items>"), 1},
        {"month not whole",
         envuelto("<Items>" + bueno + valor("UF", 2022, 0, "31.5").replace("<Mes>0</Mes>", "<Mes>3.5</Mes>") +
                  "</Items>"),
         1},
        {"year not whole",
         envuelto("<Items>" + bueno +
                  valor("UF", 2022, 3, "31.5").replace("<Anio>2022</Anio>", "<Anio>2021.5</Anio>") +
                  "</Items>"),
         1},
        {"value nan", envuelto("<Items>" + bueno + valor("UF", 2022, 2, "nan") + "</Items>"), 1},
        {"value inf", envuelto("<Items>" + valor("UF", 2022, 2, "inf") + "</Items>"), 0},
        {"value -inf", envuelto("<Items>" + valor("IPC", 2022, 2, "-inf") + "</Items>"), 0},
        {"year nan", envuelto("<Items><P><Anio>NaN</Anio></P></Items>"), 0},
        {"value inside 100,000 levels",
         envuelto("<Items>" + bueno + "<P><Valor>" + FakeSoapServer::nested(100000, "2") +
                  "</Valor></P></Items>"),
         0},
        {"a million levels in a skipped element",
         envuelto("<Items>" + bueno + "</Items>" + FakeSoapServer::nested(1000000, "", "o")), 0},
        {"9 MB", envuelto("<Items>" + bueno.repeated(9 * 1024 * 1024 / bueno.size() + 1) + "</Items>"), 0},
        {"not XML", "<soap:Envelope", 0},
        {"an HTML page", "<html><body><Items>" + bueno + "</Items></body></html>", 0},
        {"a body without a response", FakeSoapServer::envelope(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts from zero, while the list object is the same throughout and must stay
        // usable after every failure.
        actualizados.clear();
        server.setRawAnswer(c.answer);
        EXPECT_FALSE(list->TraerHasta(mes, anio));
        // Ends the test on a wrong count, so the element read below exists.
        ASSERT_EQ(actualizados.size(), c.handed);
        if (c.handed) {
            EXPECT_DOUBLE_EQ(actualizados[0].valor, 1.5);
        }
    }
    // Still working.
    actualizados.clear();
    // Goes back from raw answers to a normal one, on the list that has just been through all the
    // failures.
    server.setResult("<Items>" + bueno + "</Items>");
    EXPECT_TRUE(list->TraerHasta(mes, anio));
    EXPECT_EQ(actualizados.size(), 1u);
    EXPECT_EQ(coRevoke(kivos::CLSID_ParametroAnterior), kivos::S_OK);
    // The registration is gone after the first revoke, so a second one has nothing to remove.
    EXPECT_EQ(coRevoke(kivos::CLSID_ParametroAnterior), kivos::E_FAIL);
    list->Release();
}

// Each item handed out carries a reference of its own: a host that releases what it was given
// leaves the collection sound, and the library can be unloaded once everything is released.
TEST_F(KivosTest, CollectionWithoutFetch) {
    auto* list = newList();
    // Add returns the new item with a reference for the caller, apart from the collection's own;
    // both a and k must be released by the test.
    auto* a = list->Add(2022, 1, 31212.1, "UF", "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anio(), 2022);
    EXPECT_EQ(a->mes(), 1);
    EXPECT_EQ(a->Tipo(), "UF");
    auto* k = list->Add(2022, 2, 111.6, "IPC", "IPC202202");
    ASSERT_NE(k, nullptr);
    // Keys are compared without regard to case, so "ipc202202" clashes with "IPC202202". The
    // result is null and the count stays at 2.
    EXPECT_EQ(list->Add(2022, 3, 1, "IPC", "ipc202202"), nullptr);  // duplicate key
    EXPECT_EQ(list->Count(), 2);
    // Positions start at 1: ItemAt(1) is the first item added, and with two items ItemAt(3) is
    // null.
    auto* first = list->ItemAt(1);
    EXPECT_EQ(first, a);
    auto* byKey = list->ItemKey("IPC202202");
    EXPECT_EQ(byKey->mes(), 2);
    EXPECT_EQ(list->ItemAt(3), nullptr);
    // Every pointer in the returned vector has its own reference and must be released one by one.
    auto all = list->NewEnum();
    EXPECT_EQ(all.size(), 2u);
    for (auto* p : all) p->Release();
    first->Release();
    byKey->Release();
    // Gives up the test's last reference to the first item; from here on only the collection keeps
    // it alive.
    a->Release();
    auto* again = list->ItemAt(1);
    EXPECT_EQ(again->mes(), 1);  // the collection's hold
    again->Release();
    EXPECT_TRUE(list->RemoveKey("IPC202202"));
    EXPECT_EQ(k->Tipo(), "IPC");  // the caller's hold outlives the removal
    // With the keyed item removed one is left, so position 2 no longer exists and position 1 does.
    EXPECT_FALSE(list->RemoveAt(2));
    EXPECT_TRUE(list->RemoveAt(1));
    EXPECT_EQ(list->Count(), 0);
    list->Release();
    EXPECT_EQ(canUnload(), kivos::S_FALSE);  // k is still held
    // The last live object: k outlasted its removal and even the collection itself.
    k->Release();
    EXPECT_EQ(canUnload(), kivos::S_OK);
}

// A host without Qt's application object: first fetch on a worker thread, two threads at once,
// everything released, the library unloaded, a clean exit (a crash or hang fails the test).
TEST_F(KivosTest, HostProgramOnAnyThread) {
    // Two values per fetch. The host makes one successful fetch on its first thread and three on
    // each of two more, 7 in all, which gives the 14 expected at the end; its fetches without a
    // working address add nothing.
    server.setResult("<Items>" + valor("UF", 2022, 1, "31212.1") + valor("IPC", 2022, 1, "111.62") +
                     "</Items>");
    QProcess host;
    // The host writes its failed checks to the error channel; merged, they appear in the text
    // shown when an expectation here fails.
    host.setProcessChannelMode(QProcess::MergedChannels);
    // This thread now blocks until the host ends. The host can still be answered because the
    // service has a thread of its own.
    host.start(QStringLiteral(KIVOS_HOST_PATH), {QStringLiteral(KIVOS_LIBRARY_PATH), server.wsdlUrl()});
    ASSERT_TRUE(host.waitForStarted(10000));
    // A host that hangs becomes a failure after two minutes, and QProcess kills it when it is
    // destroyed.
    ASSERT_TRUE(host.waitForFinished(120000)) << host.readAll().toStdString();
    const QByteArray output = host.readAll();
    // Tells a crash from a host that ended by itself with a non-zero status, which the next check
    // covers.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << output.toStdString();
    // Printed after the library has been unloaded, so finding it also shows that the host got that
    // far.
    EXPECT_TRUE(output.contains("actualizados=14 fallas=0")) << output.toStdString();
}

}  // namespace
