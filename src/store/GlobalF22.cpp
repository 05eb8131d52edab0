#include "store/GlobalF22.h"

#include <sys/stat.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/Guardado.h"

platform::db::Connection gConexionF22;
QString gCadenaConexionF22;
platform::db::Connection gConexionVrd;
QString gCadenaConexionVrd;
double gRegistrosAfectados = 0;

QString gCarpetaBase;
QString gCarpetaDatosF22;
QString gCarpetaFut;
QString gCarpetaVrd;

CatalogoDbfState CatalogoDbf;

QString gVarianteHoja;
QString gTipoAporteAPV;
QString gClaseAporteAPV;
int gMesElegido = 1;
QString gVarianteDbx159;
QString gMontoLineaActual;
short gCodigoReverso = 0;

TablaIgc gTablaIgcAnio;
TablaIgc gTablaIgcPrincipal;
TablaIgc gTablaIgcSecundaria;

int gAnioComercial = 0;
int gPosicionEstadoProducto = 0;
int gUltimoTramoIgc = 0;
double gValorUta = 0;
double gTopeQuinceUta = 0;
double gTasaReajustePago = 0;
double gAvaluoExento = 0;
double gUfCierre = 0;
QString gSaltoLinea;

std::array<double, 14> gFactorActualizacion{};
std::array<double, 14> gIpcMensual{};
std::array<double, 13> gUtmMensual{};
std::array<double, 12> gUfMensual{};
std::array<double, 14> gVariacionIpcMensual{};

std::array<QString, 22> TablaMensajes;

double gRelRentaImponible = 0;
double gRelImpuestoRetenido = 0;
double gRelDiferenciaImpuesto = 0;
double gRelImpuestoActualizado = 0;
double gRelRentaActualizada = 0;
double gRelMayorRetencion = 0;
double gRelImpuestoMayorRetencion = 0;
double gRelRentaImponibleDetalle = 0;
double gRelImpuestoRetenidoDetalle = 0;

namespace store {

QString gCausaMostrada;

double& factorActualizacion(int m) {
    Q_ASSERT(m >= -1 && m <= 12);
    return gFactorActualizacion.at(size_t(m + 1));
}

double& ipcMensual(int k) {
    Q_ASSERT(k >= -1 && k <= 12);
    return gIpcMensual.at(size_t(k + 1));
}

double& utmMensual(int k) {
    Q_ASSERT(k >= 1 && k <= 13);
    return gUtmMensual.at(size_t(k - 1));
}

double& ufMensual(int k) {
    Q_ASSERT(k >= 1 && k <= 12);
    return gUfMensual.at(size_t(k - 1));
}

double& variacionIpcMensual(int k) {
    Q_ASSERT(k >= 0 && k <= 13);
    return gVariacionIpcMensual.at(size_t(k));
}

}  // namespace store

// ---------------------------------------------------------------------------------------------
// The F22 code store

namespace global_f22 {

const QString kProveedor = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

QString digitosAnio() { return gAnioTributarioTxt.mid(2, 2); }

// The cause last shown to the user (store::gCausaMostrada) is cleared when an operation succeeds, and
// when the user action it was shown in has ended: the event loop that dispatched the action (at the level
// it was shown at, or one below) waits for the next event. A message box's own loop runs one level deeper,
// so the action that failed says its cause once, and the next action that fails says it again.
using store::gCausaMostrada;
int gNivelMostrada = 0;

void vigilarFinDeAccion() {
    static QPointer<QAbstractEventDispatcher> vigilado;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d || d == vigilado) return;
    vigilado = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        if (!gCausaMostrada.isEmpty() && QThread::currentThread()->loopLevel() <= gNivelMostrada)
            gCausaMostrada.clear();
    });
}

// Which file a path names now (its device and inode; zero when there is none).
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    bool operator==(const Identidad&) const = default;
};
Identidad identidad(const QString& ruta) {
    struct stat st {};
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}
// The file gConexionF22 opened.
Identidad gArchivoF22;

// A code is found by its number when its key is the plain digits of a whole number below kNumeros (the
// codes of the form), else by its key in small letters.
constexpr qint64 kNumeros = 10000;

// The number text form of a code or value: the general form under the regional settings.
// The codes of the form, 1 to kNumeros - 1, have their digits in lasting room: their text then refers to
// it, and a store allocates and writes none.
struct Digitos {
    char16_t texto[kNumeros][4]{};
    constexpr Digitos() {
        for (int n = 1; n < kNumeros; ++n) {
            int k = 0;
            for (int d = n >= 1000 ? 1000 : n >= 100 ? 100 : n >= 10 ? 10 : 1; d > 0; d /= 10)
                texto[n][k++] = char16_t(u'0' + n / d % 10);
        }
    }
};
constexpr Digitos kDigitos;

QString textoNumero(double x) {
    if (x >= 1 && x < double(kNumeros) && x == double(int(x))) {
        const int n = int(x);
        const qsizetype largo = n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1;
        return QString::fromRawData(reinterpret_cast<const QChar*>(kDigitos.texto[n]), largo);
    }
    return platform::basic::CStr(x);
}

// A stored value: its general form, written out in plain digits where the general form would take an
// exponent ("1E+15", "1E-05"), which the filing file and the amount readers refuse. A value of 15 or
// more integer digits keeps every digit the double holds; a small one keeps 15 significant digits.
QString textoValor(double x) {
    // Most amounts a pass stores are 0, which the general form writes as "0"; the general form of any other
    // whole number within fifteen digits is its plain digits.
    if (x == 0 && !std::signbit(x)) return QStringLiteral("0");
    if (x != 0 && std::fabs(x) < 1e15 && x == std::trunc(x)) return QString::number(qint64(x));
    const QString general = platform::basic::CStr(x);
    if (!general.contains(u'E', Qt::CaseInsensitive) || !std::isfinite(x)) return general;
    if (std::fabs(x) >= 1) return QString::number(x, 'f', 0);
    // d.dddddddddddddde-XX: the 15 significant digits moved behind the decimal separator.
    const QString e = QString::number(std::fabs(x), 'e', 14);
    const qsizetype marca = e.indexOf(u'e');
    const int exponente = e.mid(marca + 1).toInt();
    QString digitos = e.left(marca);
    digitos.remove(u'.');
    QString t = QString(-exponente - 1, u'0') + digitos;
    while (t.endsWith(u'0')) t.chop(1);
    return (x < 0 ? QStringLiteral("-0") : QStringLiteral("0")) + platform::basic::regional().decimalSep + t;
}

const QString kSelectValor = QStringLiteral("select valor from Tablacodigo where Cod = ?");
const QString kSelectFila = QStringLiteral("select valor, tipo from Tablacodigo where Cod = ?");
// The same with the row's location, for the rows the store keeps: a store of what they hold already then
// runs no statement.
const QString kSelectFilaUbicada =
    QStringLiteral("select valor, tipo, linea, formulario, indice from Tablacodigo where Cod = ?");
const QString kUpdate = QStringLiteral(
    "UPDATE Tablacodigo SET valor = ?, tipo = ?, linea = ?, formulario = ?, indice = ? WHERE Cod = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO Tablacodigo (Cod, valor, tipo, linea, formulario, indice) VALUES (?, ?, ?, ?, ?, ?)");

std::optional<double> leerMonto(const QString& texto);

// A code's row as the reads use it: its value and kind, and what they make of them (worked out once).
struct FilaCodigo {
    bool existe = false;  // the code has a row
    QVariant valor;
    int tipo = 0;
    std::optional<QString> texto;  // what TraerCodigo answers
    std::optional<double> mostrado;  // what that text reads as an amount (ValorMonto of it)
    std::optional<double> monto;   // the amount, when the value is a number
    bool noNumerico = false;       // the value is no number (nor empty)
    // The whole number (within fifteen digits, not -0) whose plain digits the value is, when this
    // connection stored it as that number: a store of the same number is then known to write the same
    // text without writing it out.
    std::optional<double> entero;
    // Every row the text cod names holds, besides the value and the kind, this location: known after a
    // write of this connection, and after a read whose rows all agree (a text value, a whole kind, text
    // locations).
    bool ubicacionSabida = false;
    QString cod, linea, formulario, indice;
    // That location is what UbicacionCodigo gives the code's number under this stamp of the page on screen
    // (store::selloUbicaciones; 0: not known): a store of the code under the same stamp names the same
    // location without looking it up.
    quint64 selloUbicacion = 0;
};

// The text of a read row: by its kind, the value formatted, as stored, "0" or "".
QString textoLeido(const FilaCodigo& f) {
    if (!f.existe) return QStringLiteral("0");
    switch (f.tipo) {
        case 0:
            return QStringLiteral("0");
        case 1:
            if (f.valor.isNull()) return QStringLiteral("0");
            return platform::basic::Format(f.valor.toString(), platform::basic::kAmountPattern);
        case 2:
            if (f.valor.isNull()) return QStringLiteral("0");
            return f.valor.toString();
        default:
            return QString();
    }
}

// The amount a stored number text shows as: a whole number within fifteen digits is itself; any other
// goes through its display form, as the amount boxes read it.
double montoDeTexto(const QString& guardado) {
    const std::optional<double> x = platform::basic::readRegionalNumber(guardado);
    if (x && std::isfinite(*x) && std::fabs(*x) < 1e15 && *x == std::trunc(*x)) return *x + 0.0;
    return store::montoTexto(guardado);
}

// Works out the amount of a row (once): 0 without a value; a value that is not a finite number is
// marked, not read as 0.
void calcularMonto(FilaCodigo& f) {
    if (f.monto || f.noNumerico) return;
    if (!f.existe || (f.tipo != 1 && f.tipo != 2) || f.valor.isNull()) {
        f.monto = 0.0;
        return;
    }
    f.monto = store::montoGuardado(f.valor.toString(), &montoDeTexto);
    f.noNumerico = !f.monto;
}

const QString& textoFila(FilaCodigo& f) {
    if (!f.texto) f.texto = textoLeido(f);
    return *f.texto;
}

// What the store keeps of Tablacodigo from gConexionF22, from one transaction (one pass) to the next: a
// code is read from the database once, a store writes its new value through, and any other write to
// the table, a rollback, a commit of another connection or process, a schema change or a closed
// connection drops it all (the connection's kept table mark moves).
// The connection's markSerial when the mark was last found to be the cache's (gTenidos.serie, 0: none):
// while it gives the same number, the mark has not moved. The cache's generation is gTenidos.generacion.
CodigosTenidos gTenidos;
static_assert(std::tuple_size_v<decltype(gTenidos.montos)> == size_t(kNumeros));

struct CacheCodigos {
    quint64 marca = 0;
    std::vector<FilaCodigo> filas;
    // By number: the generation the entry was made in and its row; an entry of an older generation is
    // empty, so that dropping everything costs nothing.
    struct PorNumero {
        quint32 generacion = 0;
        qint32 fila = 0;
    };
    std::vector<PorNumero> porNumero = std::vector<PorNumero>(size_t(kNumeros));
    QHash<QString, qint32> porTexto;
    // Every code of the form was read under the mark (a number not held has no row), or that read was
    // tried and failed (the codes are then read one by one).
    bool completa = false;
    bool cargaIntentada = false;

    void vaciar() {
        filas.clear();
        porTexto.clear();
        completa = cargaIntentada = false;
        // Every entry by number, and every ready amount, is of an older generation now.
        if (++gTenidos.generacion == 0) {
            for (PorNumero& p : porNumero) p = {};
            gTenidos.montos.fill({});
            gTenidos.generacion = 1;
        }
    }
};
CacheCodigos gCodigos;
bool gCachesActivas = true;

// The table's key for its marks, known after the first look (keys are never negative).
int gClaveTablacodigo = -1;
inline int claveTablacodigo() {
    if (gClaveTablacodigo < 0) [[unlikely]]
        gClaveTablacodigo = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    return gClaveTablacodigo;
}

// A key of the cache: the code's number, or its text in small letters (number -1).
struct Clave {
    qint64 numero = -1;
    QString texto;
};

// The key of a code's text: the number when the text is its plain digits; "" texto and -1 for a key
// the cache does not hold (one outside the basic alphabet, which the database's NOCASE might fold
// otherwise).
Clave claveDe(const QString& cod) {
    Clave k;
    const qsizetype n = cod.size();
    if (n > 0 && n <= 4 && (cod[0] != u'0' || n == 1)) {
        qint64 v = 0;
        bool digitos = true;
        for (const QChar c : cod) {
            if (c < u'0' || c > u'9') {
                digitos = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digitos && v < kNumeros) {
            k.numero = v;
            return k;
        }
    }
    for (const QChar c : cod)
        if (c.unicode() >= 0x80) return k;
    k.texto = cod.toLower();
    return k;
}

// The key of a numeric code: its number when it is whole and within the numbers, else its text.
Clave claveDe(double codigo, const QString& texto) {
    if (codigo >= 0 && codigo < double(kNumeros) && codigo == std::trunc(codigo)) return {qint64(codigo), {}};
    return claveDe(texto);
}

bool valida(const Clave& k) { return k.numero >= 0 || !k.texto.isEmpty(); }

// The number of a code of the form (a whole number from 0 to kNumeros - 1), which keys it in the cache;
// -1 for any other code.
inline qint64 numeroDeCodigo(double codigo) {
    if (!(codigo >= 0 && codigo < double(kNumeros))) return -1;
    const qint64 n = qint64(codigo);
    return double(n) == codigo ? n : -1;
}

// Drops what the cache holds, stale under the table's mark marca.
Q_NEVER_INLINE void renovarCache(quint64 marca) {
    gCodigos.vaciar();
    gCodigos.marca = marca;
}

// cacheCodigos once the serial did not tell: the look at the table's mark.
Q_NEVER_INLINE CacheCodigos* mirarCacheCodigos() {
    const quint64 marca = gCachesActivas ? gConexionF22.tableMark(claveTablacodigo()) : 0;
    if (marca != gCodigos.marca) renovarCache(marca);
    gTenidos.serie = marca == 0 ? 0 : gConexionF22.markSerial();
    return marca == 0 ? nullptr : &gCodigos;
}

// The cache while it may serve, emptied when what it held is stale; nullptr when nothing may be kept
// (no connection open, whose mark is 0; caches off). The check of validity a read or a store makes: the
// connection's serial unchanged since the mark was found as kept, else one look at the table's mark.
inline CacheCodigos* cacheCodigos() {
    if (gTenidos.serie != 0 && gTenidos.serie == gConexionF22.markSerial()) [[likely]]
        return &gCodigos;
    return mirarCacheCodigos();
}

inline FilaCodigo* buscarNumero(CacheCodigos& c, qint64 numero) {
    const CacheCodigos::PorNumero& p = c.porNumero[size_t(numero)];
    return p.generacion == gTenidos.generacion ? &c.filas[size_t(p.fila)] : nullptr;
}

FilaCodigo* buscar(CacheCodigos& c, const Clave& k) {
    if (k.numero >= 0) return buscarNumero(c, k.numero);
    const auto found = c.porTexto.constFind(k.texto);
    return found == c.porTexto.cend() ? nullptr : &c.filas[size_t(*found)];
}

FilaCodigo& poner(CacheCodigos& c, const Clave& k, FilaCodigo f) {
    // The amounts ready for the row held before are not this row's.
    if (k.numero >= 0) gTenidos.montos[size_t(k.numero)] = {};
    if (FilaCodigo* hay = buscar(c, k)) {
        *hay = std::move(f);
        return *hay;
    }
    const qint32 fila = qint32(c.filas.size());
    c.filas.push_back(std::move(f));
    if (k.numero >= 0)
        c.porNumero[size_t(k.numero)] = {gTenidos.generacion, fila};
    else
        c.porTexto.insert(k.texto, fila);
    return c.filas.back();
}

// A number whose stored text is its plain digits whatever the regional settings: a whole number within
// fifteen digits, not -0.
inline bool esEntero(double x) {
    return std::fabs(x) < 1e15 && double(qint64(x)) == x && !(x == 0 && std::signbit(x));
}

// Whether two rows of a code hold the same value, kind and location, each of them present (not Null) and
// of the same type.
bool mismosCampos(const std::array<QVariant, 5>& a, const std::array<QVariant, 5>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (b[i].isNull() || b[i].typeId() != a[i].typeId() || b[i] != a[i]) return false;
    return true;
}

// Reads every row of the code table into the cache at once, the first time a code of the form is not
// found held under the cache's mark: a pass or the filing file reads and stores hundreds of codes, and
// one statement for the table costs less than a statement for each of them (on a server, each is a
// round trip). What a code's own read would make of its rows is made of them here: its first row (the
// rows in the order they were written) gives the value and kind, the location when every row agrees.
// A row held already stays: it holds what this connection read or wrote under the same mark. False
// when the table could not be read so (a table without the location columns): the codes are then read
// one by one.
bool cargarCodigos(CacheCodigos& c) {
    if (c.completa || c.cargaIntentada) return c.completa;
    c.cargaIntentada = true;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("select Cod, valor, tipo, linea, formulario, indice from Tablacodigo order by rowid"));
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        return false;
    }
    const auto texto = [](const QVariant& v) { return v.typeId() == QMetaType::QString && !v.isNull(); };
    const auto entero = [](const QVariant& v) {
        return (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) && !v.isNull();
    };
    struct Leida {
        qint64 numero;
        FilaCodigo fila;
        std::array<QVariant, 5> primera;
        bool acuerdan;  // every row so far agrees with the first, and the first holds texts and a whole kind
    };
    std::vector<Leida> leidas;
    std::vector<qint32> porNumero(size_t(kNumeros), -1);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant cod = rs.field(0);
        if (!texto(cod)) continue;
        const Clave k = claveDe(cod.toString());
        if (k.numero < 0 || buscarNumero(c, k.numero)) continue;
        const std::array<QVariant, 5> campos = {rs.field(1), rs.field(2), rs.field(3), rs.field(4), rs.field(5)};
        qint32& i = porNumero[size_t(k.numero)];
        if (i >= 0) {
            Leida& l = leidas[size_t(i)];
            l.acuerdan = l.acuerdan && mismosCampos(l.primera, campos);
            continue;
        }
        i = qint32(leidas.size());
        FilaCodigo f;
        f.existe = true;
        f.valor = campos[0];
        f.tipo = campos[1].isNull() ? 0 : campos[1].toInt();
        const bool ubicable = texto(campos[0]) && entero(campos[1]) && campos[1].toLongLong() == f.tipo &&
                              texto(campos[2]) && texto(campos[3]) && texto(campos[4]);
        leidas.push_back({k.numero, std::move(f), campos, ubicable});
    }
    for (Leida& l : leidas) {
        if (l.acuerdan) {
            l.fila.ubicacionSabida = true;
            l.fila.cod = QString::number(l.numero);
            l.fila.linea = l.primera[2].toString();
            l.fila.formulario = l.primera[3].toString();
            l.fila.indice = l.primera[4].toString();
        }
        poner(c, Clave{l.numero, {}}, std::move(l.fila));
    }
    c.completa = true;
    return true;
}

// Runs the store of one row: the update of an existing row (every row of the code), else an insert. A
// whole number (esEntero) may come as entero with valor null: its text is written out only when needed.
// selloUbicacion is the stamp under which linea, formulario and indice are what UbicacionCodigo gives the
// code's number (0 when they come from elsewhere).
bool escribirFila(const QString& cod, const Clave& clave, QString valor, int tipo, const QString& linea,
                  const QString& formulario, const QString& indice, std::optional<double> entero = {},
                  quint64 selloUbicacion = 0) {
    if (!store::asegurarConexionF22()) return false;
    // The connection's own mark, before the cache is checked: when it moves by the write's end, another
    // connection committed meanwhile.
    quint64 antes = 0;
    CacheCodigos* cache = nullptr;
    FilaCodigo* tenida = nullptr;
    // The row was found as the last look left the marks: they are asked so again after the write.
    bool sabidas = false;
    // On a server outside a transaction (a typed box) the look at other desks' commits is a round trip of
    // its own. When the rows held as the last look left them would be written whatever it says (rows of
    // this very text, holding another value, kind or location), the write goes without it, and the look
    // that goes with the write tells whether another desk committed since the last one: the connection's
    // own mark has moved then and nothing is kept (below). The write itself is the one the look would
    // lead to: every row of the code gets the value, or a row is inserted when none is left.
    if (gConexionF22.isServer() && !gConexionF22.inTransaction() && gCachesActivas && valida(clave)) {
        const quint64 marca = gConexionF22.tableMarkKnown(claveTablacodigo());
        FilaCodigo* f = marca != 0 && marca == gCodigos.marca ? buscar(gCodigos, clave) : nullptr;
        if (f && f->existe && f->ubicacionSabida && f->cod == cod &&
            !(f->tipo == tipo && f->linea == linea && f->formulario == formulario && f->indice == indice &&
              (entero && f->entero ? *f->entero == *entero
                                   : store::esTexto(f->valor, valor.isNull() && entero ? textoValor(*entero) : valor)))) {
            antes = gConexionF22.tableMarkKnown(-1);
            cache = &gCodigos;
            tenida = f;
            sabidas = true;
        }
    }
    if (!tenida) {
        antes = gConexionF22.tableMark(-1);
        cache = cacheCodigos();
        // The row held already, of the very text and kind written: storing it again changes nothing. A
        // code of the form not held is looked for among the whole table's rows (read once under the mark).
        tenida = cache && valida(clave) ? buscar(*cache, clave) : nullptr;
        if (!tenida && cache && clave.numero >= 0 && cargarCodigos(*cache)) tenida = buscar(*cache, clave);
    }
    // The same whole number stored before by this connection is the same text; any other value is
    // compared as text.
    const auto mismoValor = [&] {
        if (entero && tenida->entero) return *tenida->entero == *entero;
        if (valor.isNull() && entero) valor = textoValor(*entero);
        return store::esTexto(tenida->valor, valor);
    };
    const bool igual = tenida && tenida->existe && tenida->tipo == tipo && mismoValor();
    // Every row of the code holds, as this connection wrote or read it under the cache's mark, the very
    // value, kind and location written now: the update would change nothing. The mark moves at any other
    // write of the table, a rollback, a schema change or another connection's commit, and the row is then
    // read and written again. A code kept by its text was written or read under the very text given (the
    // number of a form's code is always written in the same digits).
    if (igual && tenida->ubicacionSabida && tenida->linea == linea && tenida->formulario == formulario &&
        tenida->indice == indice && (clave.numero >= 0 || tenida->cod == cod)) {
        // The text held is that number's, and the location held the page's: the next store of them needs
        // neither text nor look-up.
        if (entero) tenida->entero = entero;
        if (selloUbicacion) tenida->selloUbicacion = selloUbicacion;
        store::reportSuccess();
        return true;
    }
    if (valor.isNull() && entero) valor = textoValor(*entero);
    static store::ValoresRepetidos::Guardados guardados;
    store::ValoresRepetidos valores(guardados);
    valores << valor << tipo << linea << formulario << indice << cod;
    // Rows the cache holds under this very text are there to update: on a server the update need not be
    // waited for (executeAhead), and what it finds otherwise fails the transaction whole. Outside a
    // transaction, on the marks the last look left (a typed box), the store need not be waited for either
    // (storeAhead): the pass that follows sends its own statements behind it and fails whole, undone, when
    // the store failed; anything else reads its answer first; the row is inserted when it was gone.
    const bool hay = tenida && tenida->existe && tenida->ubicacionSabida && tenida->cod == cod;
    const long long n = hay && sabidas ? gConexionF22.storeAhead(kUpdate, valores.lista(), kInsert,
                                                                 {cod, valor, tipo, linea, formulario, indice})
                        : hay      ? gConexionF22.executeAhead(kUpdate, valores.lista(), 1, true)
                                   : gConexionF22.execute(kUpdate, valores.lista());
    const bool ok = n > 0 || (n == 0 && ((hay && sabidas) ||
                                         gConexionF22.execute(kInsert, {cod, valor, tipo, linea, formulario, indice}) == 1));
    if (!ok) {
        store::reportConnectionFailure(gConexionF22);
        return false;
    }
    // The row now holds what was written: the cache keeps it under the mark the write left. A held row of
    // the very text and kind written is that row already, and keeps what the reads made of it. A commit
    // of another connection during the write may have changed any row, this one too: nothing is kept.
    // The table's mark is taken before the connection's own is compared: a commit landing between the two
    // looks then moves the own mark and keeps nothing, where the other order would keep the row under a
    // mark taken after that commit. A row written as the last look left the marks is kept under those
    // marks with this write counted (on a server its write may go without a look: what is kept under them
    // is checked by the next look, or by the check of the transaction that trusts them, before it is used).
    const auto marcaDe = [sabidas](int clave) {
        return sabidas ? gConexionF22.tableMarkKnown(clave) : gConexionF22.tableMark(clave);
    };
    const quint64 marca = cache ? marcaDe(claveTablacodigo()) : 0;
    if (cache && marcaDe(-1) != antes) {
        cache->vaciar();
        cache->marca = 0;
        gTenidos.serie = 0;
    } else if (cache) {
        // The statements wrote no detail group (a new row holds none): the groups read stand.
        store::gruposSiguen(cache->marca, marca);
    }
    if (cache && cache->marca != 0 && valida(clave)) {
        cache->marca = marca;
        gTenidos.serie = 0;
        FilaCodigo* hay = buscar(*cache, clave);
        if (!hay || !hay->existe || hay->tipo != tipo || !store::esTexto(hay->valor, valor)) {
            FilaCodigo f;
            f.existe = true;
            f.valor = valor;
            f.tipo = tipo;
            hay = &poner(*cache, clave, std::move(f));
        }
        hay->entero = entero;
        hay->ubicacionSabida = true;
        hay->selloUbicacion = selloUbicacion;
        hay->cod = cod;
        hay->linea = linea;
        hay->formulario = formulario;
        hay->indice = indice;
    }
    store::reportSuccess();
    // A code without a row reads as 0: its first row holding no amount changes no figure (a page's load
    // writes such rows on a new return, and the result would be marked as waiting for no change).
    bool sinMonto = false;
    if (n == 0) {
        bool esNumero = false;
        const double v = valor.trimmed().toDouble(&esNumero);
        sinMonto = valor.trimmed().isEmpty() || (esNumero && v == 0);
    }
    if (!igual && !sinMonto) store::avisarCambioGuardado();
    return true;
}

// The location of the rows the text cod names as read (rs on their first row), when every row holds the
// same text value, whole kind and text location: a store of these under cod would change nothing.
void ubicacionLeida(platform::db::Recordset rs, const QString& cod, FilaCodigo& f) {
    const auto texto = [](const QVariant& v) { return v.typeId() == QMetaType::QString && !v.isNull(); };
    const auto entero = [](const QVariant& v) {
        return (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) && !v.isNull();
    };
    const QVariant valor = rs.field(0), tipo = rs.field(1);
    const QVariant linea = rs.field(2), formulario = rs.field(3), indice = rs.field(4);
    if (!texto(valor) || !entero(tipo) || tipo.toLongLong() != f.tipo || !texto(linea) || !texto(formulario) ||
        !texto(indice))
        return;
    for (rs.moveNext(); !rs.eof(); rs.moveNext()) {
        const QVariant otros[] = {rs.field(0), rs.field(1), rs.field(2), rs.field(3), rs.field(4)};
        const QVariant* primeros[] = {&valor, &tipo, &linea, &formulario, &indice};
        for (int i = 0; i < 5; ++i)
            if (otros[i].isNull() || otros[i].typeId() != primeros[i]->typeId() || otros[i] != *primeros[i])
                return;
    }
    f.ubicacionSabida = true;
    f.cod = cod;
    f.linea = linea.toString();
    f.formulario = formulario.toString();
    f.indice = indice.toString();
}

// Reads the row of a code into *fila (no row: existe false). False when the read failed (reported).
// With cachear, the row comes from the cache of gConexionF22 when it holds it. *fila stays valid until
// the next read or store of a code.
bool leerFila(platform::db::Connection& con, bool (*abrir)(), const QString& cod, const Clave& clave,
              bool cachear, FilaCodigo*& fila) {
    static FilaCodigo suelta;
    if (!con.isOpen()) {
        // With no taxpayer open there is nothing to read and no value of the user's at stake.
        if (!store::contribuyenteAbierto()) return false;
        if (!abrir()) {
            store::reportConnectionFailure(con);
            return false;
        }
    }
    CacheCodigos* cache = cachear && valida(clave) ? cacheCodigos() : nullptr;
    if (cache) {
        FilaCodigo* f = buscar(*cache, clave);
        // A code of the form not held: the whole table is read, once under the mark; a number it did
        // not find has no row.
        if (!f && clave.numero >= 0 && &con == &gConexionF22 && cargarCodigos(*cache))
            f = buscar(*cache, clave);
        if (!f && clave.numero >= 0 && cache->completa) f = &poner(*cache, clave, FilaCodigo{});
        if (f) {
            store::reportSuccess();
            fila = f;
            return true;
        }
    }
    // A table without the location columns (a file another program made) is read as before: its rows
    // are then written at every store.
    platform::db::Recordset rs;
    if (cache) rs = con.query(kSelectFilaUbicada, {cod});
    if (!rs.isOpen()) rs = con.query(kSelectFila, {cod});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(con);
        return false;
    }
    store::reportSuccess();
    FilaCodigo f;
    if (!rs.eof()) {
        f.existe = true;
        f.valor = rs.field(0);
        const QVariant tipo = rs.field(1);
        f.tipo = tipo.isNull() ? 0 : tipo.toInt();
        if (rs.fieldCount() == 5) ubicacionLeida(rs, cod, f);
    }
    if (cache) {
        fila = &poner(*cache, clave, std::move(f));
    } else {
        suelta = std::move(f);
        fila = &suelta;
    }
    return true;
}

Q_NEVER_INLINE bool leerFilaCodigoDeLaBase(double codigo, FilaCodigo*& fila) {
    const QString cod = textoNumero(codigo);
    return leerFila(gConexionF22, &AbrirBaseF22, cod, claveDe(codigo, cod), true, fila);
}

// The rows a layer in memory keeps (store::CapaEnMemoria), by the code's key: its number, or "t" and its
// text in small letters.
QHash<QString, FilaCodigo> gCapa;
bool gCapaActiva = false;

QString claveCapa(const Clave& k) {
    return k.numero >= 0 ? QString::number(k.numero) : QStringLiteral("t") + k.texto;
}

void capaCodigos(bool activa) {
    gCapa.clear();
    gCapaActiva = activa;
}

// A read watched or layered: the observer is told, and a row the layer keeps is the row read.
Q_NEVER_INLINE FilaCodigo* filaVigilada(double codigo, const Clave& clave) {
    if (store::ObservadorF22* o = store::observadorF22(); o && !std::isnan(codigo)) o->codigoLeido(codigo);
    if (!gCapaActiva || !valida(clave)) return nullptr;
    const auto found = gCapa.find(claveCapa(clave));
    if (found == gCapa.end()) return nullptr;
    store::reportSuccess();
    return &found.value();
}

// A store watched or layered: the observer is told, and the layer keeps it (true: nothing else is done).
Q_NEVER_INLINE bool guardadoVigilado(double codigo, const Clave& clave, int tipo, const QString& valor,
                                     double numero = std::nan("")) {
    if (store::ObservadorF22* o = store::observadorF22(); o && !std::isnan(codigo)) o->codigoGuardado(codigo, numero);
    if (!gCapaActiva || !valida(clave)) return false;
    FilaCodigo f;
    f.existe = true;
    f.tipo = tipo;
    f.valor = valor;
    gCapa.insert(claveCapa(clave), std::move(f));
    store::reportSuccess();
    return true;
}

// Reads the row of a numeric code of gConexionF22, as leerFila does: a code of the form the store holds is
// found by its number, without writing its text.
inline bool leerFilaCodigo(double codigo, FilaCodigo*& fila) {
    if (gVigilado) [[unlikely]] {
        if (FilaCodigo* f = filaVigilada(codigo, claveDe(codigo, textoNumero(codigo)))) {
            fila = f;
            return true;
        }
    }
    if (const qint64 n = numeroDeCodigo(codigo); n >= 0) {
        if (CacheCodigos* c = cacheCodigos()) {
            if (FilaCodigo* f = buscarNumero(*c, n)) {
                store::reportSuccess();
                fila = f;
                return true;
            }
        }
    }
    return leerFilaCodigoDeLaBase(codigo, fila);
}

// What montoCodigo answers for a code whose amount is not worked out yet, or whose read failed (leido
// false).
Q_NEVER_INLINE bool montoPorCalcular(double codigo, bool leido, FilaCodigo* f, double& monto,
                                     QString* motivo) {
    monto = 0;
    if (motivo) motivo->clear();
    if (!leido) return false;
    calcularMonto(*f);
    if (f->noNumerico) {
        if (motivo) {
            *motivo = store::motivoNoNumerico(QStringLiteral("El código %1").arg(textoNumero(codigo)),
                                              f->valor.toString());
        }
        return false;
    }
    monto = *f->monto;
    return true;
}

// The ready amounts of a code whose row f is the one the store holds now under its number, current: the
// next read of its amount finds them inline. Nothing for a row read with the caches off (not held).
MontoTenido* tenidoDe(double codigo, const FilaCodigo* f) {
    const qint64 n = numeroDeCodigo(codigo);
    if (n < 0 || gTenidos.serie == 0 || gTenidos.serie != gConexionF22.markSerial() ||
        buscarNumero(gCodigos, n) != f)
        return nullptr;
    return &gTenidos.montos[size_t(n)];
}

bool montoCodigoLeido(double codigo, double& monto, QString* motivo) {
    FilaCodigo* f = nullptr;
    const bool leido = leerFilaCodigo(codigo, f);
    if (leido && f->monto) {
        monto = *f->monto;
        if (motivo && !motivo->isNull()) motivo->clear();
    } else if (!montoPorCalcular(codigo, leido, f, monto, motivo)) {
        return false;
    }
    if (MontoTenido* t = tenidoDe(codigo, f)) {
        t->monto = monto;
        t->generacionMonto = gTenidos.generacion;
    }
    return true;
}

double montoMostradoLeido(double codigo, bool* ok) {
    FilaCodigo* f = nullptr;
    const bool leido = leerFilaCodigo(codigo, f);
    if (ok) *ok = leido;
    // A failed read answers "0", as TraerCodigo does.
    if (!leido) return 0;
    if (!f->mostrado) [[unlikely]]
        f->mostrado = store::montoTexto(textoFila(*f));
    if (MontoTenido* t = tenidoDe(codigo, f)) {
        t->mostrado = *f->mostrado;
        t->generacionMostrado = gTenidos.generacion;
    }
    return *f->mostrado;
}

QString leer(platform::db::Connection& con, bool (*abrir)(), const QString& cod, const Clave& clave, bool cachear,
             bool* ok) {
    FilaCodigo* f = nullptr;
    const bool leido = leerFila(con, abrir, cod, clave, cachear, f);
    if (ok) *ok = leido;
    return leido ? textoFila(*f) : QStringLiteral("0");
}

// A stored value read as an amount. The regional reading gives 0 for a number beyond a double
// ("1e309"); such a value is no amount either.
std::optional<double> leerMonto(const QString& texto) {
    const std::optional<double> v = platform::basic::readRegionalNumber(texto);
    if (!v || !store::esMonto(*v)) return std::nullopt;
    if (*v != 0) return v;
    static const QRegularExpression kDesborde(QStringLiteral("[1-9][^eE]*[eE]\\+?[0-9]"));
    if (kDesborde.match(texto).hasMatch()) return std::nullopt;
    return v;
}

}  // namespace global_f22

namespace store {

QString rutaBaseF22() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + global_f22::digitosAnio() +
           QStringLiteral("\\FORM2222.mdb");
}

QString rutaBaseVrd() {
    const QString yy = global_f22::digitosAnio();
    return gCarpetaContribuyente + QStringLiteral("VRDN22") + yy + QStringLiteral("\\VRDN20") + yy +
           QStringLiteral(".mdb");
}

bool contribuyenteAbierto() { return !gCarpetaContribuyente.isEmpty(); }

QString textoCodigo(double codigo) { return global_f22::textoNumero(codigo); }

QString textoSinDecimales(double x) {
    if (x == 0 && !std::signbit(x)) return QStringLiteral("0");
    if (x != 0 && std::fabs(x) < 1e15 && x == std::trunc(x)) return QString::number(qint64(x));
    return QString::number(x, 'f', 0);
}

bool existeBaseF22() {
    if (!contribuyenteAbierto()) return false;
    const QString ruta = rutaBaseF22();
    // The connection was opened on this path (AbrirBaseF22's text) and its file is still there under the
    // name it opened: the test AbrirBaseF22 itself makes before keeping the connection.
    const QString& proveedor = global_f22::kProveedor;
    const QString& cadena = gCadenaConexionF22;
    if (gConexionF22.isOpen() && global_f22::gArchivoF22 != global_f22::Identidad{} &&
        cadena.size() == proveedor.size() + ruta.size() + 1 && cadena.startsWith(proveedor) &&
        cadena.endsWith(u';') && QStringView(cadena).sliced(proveedor.size(), ruta.size()) == ruta &&
        global_f22::identidad(gConexionF22.path()) == global_f22::gArchivoF22)
        return true;
    // On the installation's server the return is a schema, not a file: there when the connection
    // AbrirBaseF22 kept is open on it, or when one opens.
    if (!platform::db::esquemaDe(ruta).isEmpty()) {
        if (gConexionF22.isOpen() && gConexionF22.isServer() && cadena == proveedor + ruta + u';') {
            // A schema dropped under the kept connection (by another desk or program) is gone as a file
            // removed is: the connection finds no table of it any more.
            if (!gConexionF22.tables().isEmpty()) return true;
            gConexionF22.clearError();
        }
        platform::db::Connection cn;
        return cn.open(ruta, platform::db::Connection::OpenMode::ReadOnly);
    }
    return platform::files::fileExists(ruta);
}

bool existeBaseF22AlConfiar() {
    if (gConexionF22.isOpen() && gConexionF22.knownMarksHoldTables() && contribuyenteAbierto() &&
        gCadenaConexionF22 == global_f22::kProveedor + rutaBaseF22() + u';')
        return true;
    return existeBaseF22();
}

bool reabrirConexionF22() {
    if (gConexionF22.isOpen()) return true;
    if (!contribuyenteAbierto()) {
        reportFailure(
            QStringLiteral("No hay un contribuyente abierto: la base de datos del F22 no está disponible."));
        return false;
    }
    if (!AbrirBaseF22()) {
        reportConnectionFailure(gConexionF22);
        return false;
    }
    return true;
}

namespace {
unsigned long gFallasInformadas = 0;
}

unsigned long fallasInformadas() {
    // A store sent ahead without waiting (a typed box's, storeAhead) answers here at the latest: the step
    // that compares this count to show the stored figures again sees its failure as its own.
    if (gConexionF22.isOpen() && !gConexionF22.inTransaction() && !gConexionF22.settleAhead())
        reportConnectionFailure(gConexionF22);
    return gFallasInformadas;
}

void reportFailure(const QString& description) {
    // A pass's transaction that found another desk's commit since the marks it trusted fails whole and
    // runs again (RecalculoF22): what fails in it meanwhile is no failure of the user's work.
    if (gConexionF22.isOpen() && gConexionF22.inTransaction() && gConexionF22.knownMarksFailed()) return;
    ++gFallasInformadas;
    if (retenerFalla(description)) return;  // a save running now says it once, at its end
    if (description == store::gCausaMostrada) return;
    store::gCausaMostrada = description;
    global_f22::gNivelMostrada = QThread::currentThread()->loopLevel();
    global_f22::vigilarFinDeAccion();
    platform::MsgBox(description, platform::vbCritical);
}

QString describirFallo(const platform::db::Connection& connection) {
    const QString d = connection.errorDescription();
    if (d.isEmpty()) return QStringLiteral("Error %1 en la base de datos del F22.").arg(connection.errorNumber());
    // The database engine speaks English about the objects it does not find.
    static const QRegularExpression kTabla(QStringLiteral("^no such table: (\\S+)"));
    static const QRegularExpression kColumna(QStringLiteral("^no such column: (\\S+)"));
    if (const auto m = kTabla.match(d); m.hasMatch())
        return QStringLiteral("La tabla %1 no existe en la base de datos del F22.").arg(m.captured(1));
    if (const auto m = kColumna.match(d); m.hasMatch())
        return QStringLiteral("La columna %1 no existe en la base de datos del F22.").arg(m.captured(1));
    return d;
}

void reportConnectionFailure(const platform::db::Connection& connection) {
    reportFailure(describirFallo(connection));
}

std::optional<qint64> enteroComun(QStringView texto, bool* conComa) {
    const char16_t* p = texto.utf16();
    const qsizetype largo = texto.size();
    if (conComa) {
        *conComa = false;
        for (qsizetype i = 0; i < largo; ++i)
            if (p[i] == u',') {
                *conComa = true;
                return std::nullopt;
            }
    }
    if (largo > 64) return std::nullopt;
    // The group separator the regional reading skips between digits, as the amount text writes it and
    // reads it back (platform::basic::amountReadBack takes a whole number then as itself).
    const platform::basic::RegionalSettings& rs = platform::basic::regional();
    char16_t grupo = 0;
    const bool sinGrupo = rs.groupSep.isEmpty();
    if (!sinGrupo) {
        grupo = rs.groupSep.front().unicode();
        if (rs.groupSep.size() != 1 || (grupo >= u'0' && grupo <= u'9') ||
            (rs.decimalSep.size() == 1 && rs.decimalSep.front().unicode() == grupo))
            return std::nullopt;
    }
    const auto blanco = [](char16_t c) { return c == u' ' || c == u'\t'; };
    qsizetype i = 0;
    while (i < largo && blanco(p[i])) ++i;
    const bool negativo = i < largo && p[i] == u'-';
    if (negativo) ++i;
    if (i >= largo || p[i] < u'0' || p[i] > u'9') return std::nullopt;
    qint64 v = 0;
    int cifras = 0;  // digits after the leading zeros
    for (; i < largo; ++i) {
        const char16_t c = p[i];
        if (c >= u'0' && c <= u'9') {
            if (v != 0 || c != u'0') {
                if (++cifras > 15) return std::nullopt;
                v = v * 10 + (c - u'0');
            }
        } else if (c == grupo && !sinGrupo && i + 1 < largo && p[i + 1] >= u'0' && p[i + 1] <= u'9') {
            continue;
        } else {
            break;
        }
    }
    for (qsizetype j = i; j < largo; ++j)
        if (!blanco(p[j])) return std::nullopt;
    return negativo ? -v : v;
}

double montoTexto(const QString& texto) {
    // The common shapes are their whole amount (-0 is 0).
    if (const std::optional<qint64> v = enteroComun(texto)) return double(*v);
    // Text that does not read (blank text included) comes back unchanged from the formatting: 0.
    const auto v = platform::basic::readRegionalNumber(texto);
    return v ? platform::basic::amountReadBack(*v) : 0.0;
}

QString queNoEsMonto(const QString& valor) {
    const std::optional<double> v = platform::basic::readRegionalNumber(valor.trimmed());
    if (v && std::isfinite(*v) && *v != 0) return QStringLiteral("un monto de más de 15 dígitos");
    return QStringLiteral("un valor no numérico");
}

QString motivoNoNumerico(const QString& donde, const QString& valor) {
    return QStringLiteral("%1 contiene %2: %3").arg(donde, queNoEsMonto(valor), valor);
}


bool cachesActivas() { return global_f22::gCachesActivas; }

void setCachesActivas(bool activas) {
    global_f22::gCachesActivas = activas;
    vaciarCacheCodigos();
    vaciarCacheDetalles();
}

void vaciarCacheCodigos() {
    global_f22::gCodigos.vaciar();
    global_f22::gCodigos.marca = 0;
    global_f22::gTenidos.serie = 0;
}

bool esTexto(const QVariant& valor, const QString& texto) {
    return valor.metaType() == QMetaType::fromType<QString>() &&
           *static_cast<const QString*>(valor.constData()) == texto;
}

ValoresRepetidos::ValoresRepetidos(Guardados& guardados)
    : guardados_(guardados.enUso ? nullptr : &guardados), lista_(guardados_ ? guardados.lista : propia_) {
    if (guardados_) guardados_->enUso = true;
}

ValoresRepetidos::~ValoresRepetidos() {
    if (guardados_) guardados_->enUso = false;
}

ValoresRepetidos& ValoresRepetidos::operator<<(const QVariant& valor) {
    const QVariant::Private& d = valor.data_ptr();
    if (!d.is_null && !d.is_shared) {
        switch (d.typeId()) {
            case QMetaType::QString:
                return poner(d.get<QString>());
            case QMetaType::Int:
                return poner(d.get<int>());
            case QMetaType::LongLong:
                return poner(d.get<qlonglong>());
            case QMetaType::Double:
                return poner(d.get<double>());
            default:
                break;
        }
    }
    if (dados_ == lista_.size()) lista_.emplaceBack();
    lista_[dados_++] = valor;
    return *this;
}

const QVariantList& ValoresRepetidos::lista() {
    if (lista_.size() != dados_) lista_.resize(dados_);
    return lista_;
}

bool esMonto(double x) { return std::isfinite(x) && std::fabs(x) < 1e15; }

std::optional<double> leerMonto(const QString& texto) { return global_f22::leerMonto(texto.trimmed()); }

std::optional<double> montoGuardado(const QString& valor, double (*numero)(const QString&)) {
    if (const std::optional<double> x = montoEntero(valor)) return x;
    const QString recortado = valor.trimmed();
    if (recortado.isEmpty()) return 0.0;
    if (!global_f22::leerMonto(recortado)) return std::nullopt;
    return numero(valor);
}

std::optional<double> montoEntero(QStringView texto) {
    const bool negativo = !texto.isEmpty() && texto[0] == u'-';
    const qsizetype desde = negativo ? 1 : 0;
    const qsizetype digitos = texto.size() - desde;
    if (digitos < 1 || digitos > 15) return std::nullopt;
    qint64 v = 0;
    for (qsizetype i = desde; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    // Fifteen digits are exact in a double; "-0" is 0, as the readers make it.
    return double(negativo ? -v : v) + 0.0;
}

void reiniciarGlobalF22() {
    CerrarBaseF22();
    CerrarBaseVrd();
    gRegistrosAfectados = 0;
    gCarpetaBase.clear();
    gCarpetaDatosF22.clear();
    gCarpetaFut.clear();
    gCarpetaVrd.clear();
    gVarianteHoja.clear();
    gTipoAporteAPV.clear();
    gClaseAporteAPV.clear();
    gMesElegido = 1;
    gVarianteDbx159.clear();
    gMontoLineaActual.clear();
    gCodigoReverso = 0;
    gTablaIgcAnio = {};
    gTablaIgcPrincipal = {};
    gTablaIgcSecundaria = {};
    gAnioComercial = 0;
    gPosicionEstadoProducto = 0;
    gUltimoTramoIgc = 0;
    gValorUta = 0;
    gTopeQuinceUta = 0;
    gTasaReajustePago = 0;
    gAvaluoExento = 0;
    gUfCierre = 0;
    gSaltoLinea.clear();
    gFactorActualizacion = {};
    gIpcMensual = {};
    gUtmMensual = {};
    gUfMensual = {};
    gVariacionIpcMensual = {};
    TablaMensajes = {};
    gRelRentaImponible = 0;
    gRelImpuestoRetenido = 0;
    gRelDiferenciaImpuesto = 0;
    gRelImpuestoActualizado = 0;
    gRelRentaActualizada = 0;
    gRelMayorRetencion = 0;
    gRelImpuestoMayorRetencion = 0;
    gRelRentaImponibleDetalle = 0;
    gRelImpuestoRetenidoDetalle = 0;
    store::gCausaMostrada.clear();
    // The read caches: on, and empty (their data marks would drop what they hold anyway).
    setCachesActivas(true);
}

namespace {
std::function<void()>& alGuardarCambio() {
    static std::function<void()> aviso;
    return aviso;
}
}  // namespace

void setAlGuardarCambio(std::function<void()> aviso) { alGuardarCambio() = std::move(aviso); }

void avisarCambioGuardado() {
    if (const auto& aviso = alGuardarCambio()) aviso();
}

QString textoSinExponente(double x) { return global_f22::textoValor(x); }

}  // namespace store

bool AbrirBaseF22() {
    const QString cadena = global_f22::kProveedor + store::rutaBaseF22() + QStringLiteral(";");
    // The open taxpayer's connection is kept from one pass to the next: its prepared statements and the
    // schema it has read serve again, and closing would fold the log into the file every time. It is
    // opened anew for another taxpayer, and when the file at the path is no longer the one it opened.
    if (gConexionF22.isOpen() && cadena == gCadenaConexionF22 &&
        global_f22::gArchivoF22 == global_f22::identidad(gConexionF22.path()))
        return true;
    CerrarBaseF22();
    gCadenaConexionF22 = cadena;
    const bool ok = gConexionF22.open(gCadenaConexionF22);
    if (ok) global_f22::gArchivoF22 = global_f22::identidad(gConexionF22.path());
    return ok;
}

void CerrarBaseF22() {
    global_f22::gArchivoF22 = {};
    if (!gConexionF22.isOpen()) return;
    // A typed box's store sent ahead whose answer no pass read yet: a failure is said before the return
    // closes, never dropped with the connection.
    if (!gConexionF22.inTransaction() && !gConexionF22.settleAhead()) store::reportConnectionFailure(gConexionF22);
    gConexionF22.close();
    gCadenaConexionF22.clear();
}

bool AbrirBaseVrd() {
    if (gConexionVrd.isOpen()) {
        gConexionVrd.close();
        gCadenaConexionVrd.clear();
    }
    gCadenaConexionVrd = global_f22::kProveedor + store::rutaBaseVrd() + QStringLiteral(";");
    return gConexionVrd.open(gCadenaConexionVrd);
}

void CerrarBaseVrd() {
    if (!gConexionVrd.isOpen()) return;
    gConexionVrd.close();
    gCadenaConexionVrd.clear();
}

namespace global_f22 {
// The store of a numeric code that needs its location and texts: see GuardarCodigo.
Q_NEVER_INLINE bool guardarCodigoUbicado(double codigo, qint64 numero, int tipo, double valor) {
    // The location UbicacionCodigo gives a code of the form is known under this stamp.
    const quint64 sello = numero >= 0 ? store::selloUbicaciones(gPaginaF22Actual) : 0;
    const bool entero = esEntero(valor);
    QString linea, indice, formulario = gPaginaF22Actual;
    UbicacionCodigo(codigo, linea, formulario, indice);
    const QString cod = textoNumero(codigo);
    const Clave clave = numero >= 0 ? Clave{numero, {}} : claveDe(cod);
    if (entero)
        return escribirFila(cod, clave, QString(), tipo, linea, formulario, indice, valor + 0.0, sello);
    return escribirFila(cod, clave, textoValor(valor), tipo, linea, formulario, indice, {}, sello);
}
}  // namespace global_f22

namespace global_f22 {
// The whole number this connection stored last in the row it keeps (entero, never -0: a value equal to
// it is that number but for -0), of the same kind, at the location the page gives now (its stamp):
// escribirFila would find every row holding it already and write nothing.
inline bool guardadoYa(const FilaCodigo* f, int tipo, double valor) {
    return f && f->entero && *f->entero == valor && f->existe && f->tipo == tipo && f->ubicacionSabida &&
           !(valor == 0 && std::signbit(valor)) && f->selloUbicacion == store::selloUbicaciones(gPaginaF22Actual);
}

// GuardarCodigo once the serial did not tell that the store's rows are current, or the row was not found
// holding the value.
Q_NEVER_INLINE bool guardarCodigoMirado(double codigo, qint64 numero, int tipo, double valor) {
    // On a server outside a transaction the look is a round trip: a row held, as the last look left it,
    // with another value is written whatever the look says, and the store takes the look with its write.
    const bool escribir = numero >= 0 && gCachesActivas && gConexionF22.isServer() && !gConexionF22.inTransaction() &&
                          gCodigos.marca != 0 && gConexionF22.tableMarkKnown(claveTablacodigo()) == gCodigos.marca &&
                          [&] {
                              const FilaCodigo* f = buscarNumero(gCodigos, numero);
                              return f && f->existe && f->entero && *f->entero != valor;
                          }();
    if (numero >= 0 && !escribir) {
        if (CacheCodigos* c = cacheCodigos()) {
            if (guardadoYa(buscarNumero(*c, numero), tipo, valor)) {
                store::reportSuccess();
                return true;
            }
        }
    }
    return guardarCodigoUbicado(codigo, numero, tipo, valor);
}
}  // namespace global_f22

bool GuardarCodigo(double codigo, int tipo, double valor) {
    using namespace global_f22;
    const qint64 numero = numeroDeCodigo(codigo);
    if (gVigilado) [[unlikely]] {
        const QString cod = textoNumero(codigo);
        if (guardadoVigilado(codigo, claveDe(codigo, cod), tipo, textoValor(valor), valor)) return true;
    }
    // The rows held current by the serial, and the page's locations known by its very text: nothing is
    // called.
    if (numero >= 0 && gTenidos.serie != 0 && gTenidos.serie == gConexionF22.markSerial() &&
        gPaginaF22Actual.constData() == code_locations::gSabida.texto.constData() &&
        gPaginaF22Actual.size() == code_locations::gSabida.texto.size() &&
        guardadoYa(buscarNumero(gCodigos, numero), tipo, valor)) [[likely]] {
        store::reportSuccess();
        return true;
    }
    return guardarCodigoMirado(codigo, numero, tipo, valor);
}

bool GuardarCodigoTexto(const QString& clave, int tipo, const QString& valor) {
    if (global_f22::gVigilado) [[unlikely]] {
        const std::optional<double> codigo = platform::basic::readRegionalNumber(clave);
        if (global_f22::guardadoVigilado(codigo ? *codigo : std::nan(""), global_f22::claveDe(clave), tipo, valor))
            return true;
    }
    QString linea, indice, formulario = gPaginaF22Actual;
    const bool especial = clave == u"TipoCuenta" || clave == u"IA" || clave == u"301";
    if (especial) {
        // The special keys take no location: the refund's bank and account type sit on line 86.
        indice = QStringLiteral("0");
        if (clave != u"IA") linea = QStringLiteral("86");
    } else {
        const std::optional<double> codigo = platform::basic::readRegionalNumber(clave);
        if (!codigo) {
            store::reportFailure(
                QStringLiteral("El código \"%1\" no es un número: su valor no se guardó.").arg(clave));
            return false;
        }
        UbicacionCodigo(*codigo, linea, formulario, indice);
    }
    return global_f22::escribirFila(clave, global_f22::claveDe(clave), valor, tipo, linea, formulario, indice);
}

QString TraerCodigo(double codigo, bool* ok) {
    global_f22::FilaCodigo* f = nullptr;
    const bool leido = global_f22::leerFilaCodigo(codigo, f);
    if (ok) *ok = leido;
    return leido ? global_f22::textoFila(*f) : QStringLiteral("0");
}

QString TraerCodigoTexto(const QString& clave, bool* ok) {
    if (global_f22::gVigilado) [[unlikely]] {
        const std::optional<double> codigo = platform::basic::readRegionalNumber(clave);
        if (global_f22::FilaCodigo* f =
                global_f22::filaVigilada(codigo ? *codigo : std::nan(""), global_f22::claveDe(clave))) {
            if (ok) *ok = true;
            return global_f22::textoFila(*f);
        }
    }
    return global_f22::leer(gConexionF22, &AbrirBaseF22, clave, global_f22::claveDe(clave), true, ok);
}

QString TraerCodigoVrd(double codigo, bool* ok) {
    return global_f22::leer(gConexionVrd, &AbrirBaseVrd, global_f22::textoNumero(codigo), {}, false, ok);
}

platform::db::Recordset TraerCodigosFormulario(const QString& formulario) {
    if (!store::asegurarConexionF22()) return {};
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select * from Tablacodigo where formulario = ?"), {formulario});
    if (!rs.isOpen())
        store::reportConnectionFailure(gConexionF22);
    else
        store::reportSuccess();
    return rs;
}

void AsegurarFilaCodigo(const QString& clave) {
    if (!store::asegurarConexionF22()) return;
    // Read as any code is (the codes held, or the whole table read once).
    global_f22::FilaCodigo* fila = nullptr;
    if (!global_f22::leerFila(gConexionF22, &AbrirBaseF22, clave, global_f22::claveDe(clave), true, fila)) return;
    if (!fila->existe) GuardarCodigo(platform::basic::CDbl(clave), 1, 0);
}

double MinimoDeTres(double a, double b, double c) {
    if (a > b) return c > b ? b : c;
    if (a < b && a < c) return a;
    if (a > c && b > c) return c;
    return a;
}

double MinimoDeDos(double a, double b) { return a > b ? b : a; }

double MaximoDeDos(double a, double b) { return a > b ? a : b; }
