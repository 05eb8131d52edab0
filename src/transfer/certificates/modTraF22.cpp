#include "transfer/certificates/modTraF22.h"

#include <initializer_list>
#include <vector>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/zor/DetallesZor.h"

namespace transfer {
namespace {

using platform::basic::RuntimeError;
namespace xb = platform::xbase;

[[noreturn]] void elevarF22() {
    const int n = gConexionF22.errorNumber();
    throw RuntimeError(n != 0 ? n : -1, gConexionF22.errorDescription());
}

void asegurarAbierta() {
    if (!gConexionF22.isOpen() && !AbrirBaseF22()) elevarF22();
}

// A direct delete: the statement runs at once.
void borrar(const QString& sql, const QVariantList& valores) {
    asegurarAbierta();
    if (gConexionF22.execute(sql, valores) < 0) elevarF22();
}

// A conditional delete: the DELETE runs only when the SELECT finds a row.
void borrarSiHay(const QString& select, const QString& del, const QVariantList& valores) {
    asegurarAbierta();
    const platform::db::Recordset rs = gConexionF22.query(select, valores);
    if (!rs.isOpen()) elevarF22();
    if (!rs.eof() && gConexionF22.execute(del, valores) < 0) elevarF22();
}

void borrarEdaxx(const char* idu) {
    borrar(QStringLiteral("DELETE from EDAXX WHERE IDU = ?"), {QString::fromLatin1(idu)});
}
void borrarEdaxx2018(const char* idu) {
    borrar(QStringLiteral("DELETE from EDAXX2018 WHERE IDU = ?"), {QString::fromLatin1(idu)});
}

// ---- DBF deletions ---------------------------------------------------------------------------------

// Catalogue numbers and index numbers of the tables cleared here.
enum : int {
    kEda00 = 33, kEda01 = 34, kEda02 = 35, kEda03 = 36, kEda04 = 37, kEda05 = 38, kEda06 = 39, kEda07 = 40,
    kEda25 = 47, kEda12 = 63, kEda34 = 64, kEda26 = 65, kEda13 = 66,
};
enum : int {
    kIdxEda00Tipo = 1256, kIdxEda00Item = 1257, kIdxEda01 = 1291, kIdxEda02 = 1326, kIdxEda03 = 1361,
    kIdxEda04 = 1396, kIdxEda05 = 1431, kIdxEda06 = 1466, kIdxEda07 = 1502, kIdxEda25 = 1746,
    kIdxEda12 = 2306, kIdxEda34 = 2341, kIdxEda26 = 2376, kIdxEda13 = 2411,
};

// A table of the F22 folder opened on an index, closed when the object goes; abierta() is false when
// the catalogue could not open it (it has said why), and nothing is then touched.
class TablaDbf {
public:
    TablaDbf(int tabla, int indice) : tabla_(tabla) {
        AbrirTablaF22Dbf(tabla_);
        abierta_ = CatalogoDbf.AreaTabla[size_t(tabla_)] > 0;
        if (!abierta_) return;
        AbrirIndiceF22Dbf(indice);
        indice_ = indice;
        xb::sx_SetDeleted(1);
    }
    ~TablaDbf() { ReabrirTablaF22Dbf(tabla_); }
    TablaDbf(const TablaDbf&) = delete;
    TablaDbf& operator=(const TablaDbf&) = delete;
    bool abierta() const { return abierta_; }
    // Makes the table current again with its order (after another table was worked on).
    void seleccionar() const {
        AbrirTablaF22Dbf(tabla_);
        AbrirIndiceF22Dbf(indice_);
    }

private:
    int tabla_;
    int indice_ = 0;
    bool abierta_ = false;
};

QString campo(const char* nombre) { return xb::sx_GetString(QString::fromLatin1(nombre)); }

// Seek and run: from the first record with the key, delete while the record matches.
template <class Coincide>
void borrarCorrida(int tabla, int indice, const QString& clave, Coincide coincide) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    xb::sx_Seek(clave);
    while (xb::sx_Eof() == 0 && coincide()) {
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// Scan: every record whose trimmed field equals the trimmed kind.
void borrarRecorrido(int tabla, int indice, const char* nombreCampo, const QString& tipo) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    while (xb::sx_Eof() == 0) {
        if (campo(nombreCampo).trimmed() == tipo.trimmed()) xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

void borrarTodo(int tabla, int indice) {
    TablaDbf t(tabla, indice);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    while (xb::sx_Eof() == 0) {
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// One eda00 record: by kind alone, or by kind and item number.
void borrarEda00Item(const QString& tipoDado, const QString& itemDado) {
    const QString tipo = tipoDado.trimmed(), item = itemDado.trimmed();
    if (tipo.isEmpty()) return;
    TablaDbf t(kEda00, item.isEmpty() ? kIdxEda00Tipo : kIdxEda00Item);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    if (xb::sx_Seek(item.isEmpty() ? tipo : tipo + item) != 0 && xb::sx_Eof() == 0) xb::sx_Delete();
}

void borrarEda02Items(const QString& tipo, const QString& item) {
    borrarCorrida(kEda02, kIdxEda02, tipo + item,
                  [&] { return campo("TipoItem") == tipo && campo("NumItem") == item; });
}

void borrarEda25Item(const QString& item) {
    const QString clave = item.trimmed();
    borrarCorrida(kEda25, kIdxEda25, clave, [&] { return campo("NumEmp") == clave; });
}

void borrarEda03Tipo(const QString& tipo) {
    borrarCorrida(kEda03, kIdxEda03, tipo, [&] { return campo("TipoItem") == tipo; });
}

// eda04 and eda06 compare the trimmed Idu; eda05 and eda07 the Idu as read.
void borrarPorIdu(int tabla, int indice, const QString& idu) {
    const QString clave = idu.trimmed();
    const bool recortado = tabla == kEda04 || tabla == kEda06;
    borrarCorrida(tabla, indice, clave, [&] {
        const QString v = campo("Idu");
        return (recortado ? v.trimmed() : v) == clave;
    });
}

// The fee items of eda01 with what hangs on each.
void borrarEda01Honorarios() {
    const QString emp1 = QStringLiteral("EMP1");
    TablaDbf t(kEda01, kIdxEda01);
    if (!t.abierta()) return;
    xb::sx_GoTop();
    xb::sx_Seek(emp1);
    while (xb::sx_Eof() == 0 && campo("TipoItem") == emp1) {
        const QString item = campo("NumItem").trimmed();
        borrarEda00Item(QStringLiteral("REAFEC"), item);
        borrarEda00Item(QStringLiteral("RETEXE"), item);
        borrarEda25Item(item);
        borrarEda02Items(emp1, item);
        t.seleccionar();
        xb::sx_Delete();
        xb::sx_Skip(1);
    }
}

// ---- Codes and detail values -----------------------------------------------------------------------

// While a detail value is stored for the clearing: the store's own error box is kept back, and its
// text becomes the description of the error the caller handles (one message, not two).
class ErrorRetenido : public platform::ForwardingServices {
public:
    ErrorRetenido() : ForwardingServices(platform::services()) { platform::setServices(this); }
    ~ErrorRetenido() override { platform::setServices(&next()); }
    int msgBox(const QString& prompt, int style, const QString& title) override {
        (void)style;
        (void)title;
        if (texto.isEmpty()) texto = prompt;
        return platform::vbOK;
    }
    QString texto;
};

void guardarDetalleCero(const QString& nombre, double grupo, const QString& valor = QStringLiteral("0")) {
    GuardarDetalleTraspaso(nombre, grupo, valor);
}

}  // namespace

// ---- Certificates product --------------------------------------------------------------------------

void BorraEdaxx2018Idu01() { borrarEdaxx2018("01"); }
void BorraEdaxx2018Idu02() { borrarEdaxx2018("02"); }
void BorraEdaxxIdu03() { borrarEdaxx("03"); }
void BorraEdaxxIdu04() { borrarEdaxx("04"); }
void BorraEdaxxIdu06() { borrarEdaxx("06"); }
void BorraEdaxxIdu66() { borrarEdaxx("66"); }
void BorraEdaxxIdu07() { borrarEdaxx("07"); }

void BorraEda99Tipo(const QString& tipo) {
    borrarSiHay(QStringLiteral("Select * from EDA99 where Tratmpre = ? order by NUMITEM asc"),
                QStringLiteral("DELETE from EDA99 WHERE Tratmpre = ?"), {tipo});
}

void BorraEda00Tipo(const QString& tipo) {
    borrarSiHay(QStringLiteral("select * from EDA00 where TiValMes = ?"),
                QStringLiteral("DELETE from EDA00 WHERE TiValMes = ?"), {tipo});
}

void BorraEda00PorIdu(const QString& idu) {
    const QString k = idu.trimmed();
    std::vector<const char*> tipos;
    if (k == QLatin1String("05")) tipos = {"AGRI05", "NOAG05", "CONSIM"};
    else if (k == QLatin1String("06")) tipos = {"GASACT", "APVOLU", "APVOBL"};
    else if (k == QLatin1String("17")) tipos = {"REAPCV", "APCVOL"};
    for (const char* t : tipos) BorraEda00Tipo(QString::fromLatin1(t));
}

void BorraHonorariosF22() {
    // The steps of the one table the wizard names too; each is tried whatever the ones before it did.
    for (const PasoLimpieza& p : pasosHonorariosF22()) {
        try {
            p.borrar();
        } catch (const RuntimeError&) {
        }
    }
}

void BorraFilasHonorariosF22() {
    borrarSiHay(QStringLiteral("select * from EDA11 where TIPOITEM = ?"),
                QStringLiteral("DELETE from EDA11 WHERE TIPOITEM = ?"), {QStringLiteral("EMP5")});
}

void BorraFilasSueldosF22() {
    borrarSiHay(QStringLiteral("select * from EDA15 where TIPOITEM = ?"),
                QStringLiteral("DELETE from EDA15 WHERE TIPOITEM = ?"), {QStringLiteral("EMP7")});
}

void BorraSueldosF22() {
    BorraEda99Tipo(QStringLiteral("EMP7"));
    BorraFilasSueldosF22();
}

void BorraDetalleRetencion(int detalle) {
    static const char* const kClaves[] = {"DETL75L5RERA", "DETL75L1RERA", "DETL75L3REGR", "DETL75L1RERB",
                                          "DETL75L1DIRA"};
    if (detalle < 28 || detalle > 32) return;
    guardarDetalleCero(QString::fromLatin1(kClaves[detalle - 28]), 18);
}

// ---- Meridal product -------------------------------------------------------------------------------

void BorraEdaxx2018Codigo36() {
    borrarSiHay(QStringLiteral("select * from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                QStringLiteral("delete from  EDAXX2018 where CODIGOF22 = ? and IDU = ?"),
                {QStringLiteral("36"), QStringLiteral("74")});
}

void BorraEdaxx2018Codigo1791(int detalle) {
    // Box 24's rows hold both codes: detail 37 writes the columns of code 1791 (C2, C3), detail 38
    // those of code 1792 (C4, C5). Each clears its own columns only; the other code's amounts, typed
    // or transferred, stay.
    asegurarAbierta();
    const QString sql =
        detalle == 38 ? QStringLiteral("update EDAXX2018 set C4 = 0, C5 = 0 where CODIGOF22 = ? and IDU = ?")
                      : QStringLiteral("update EDAXX2018 set C2 = 0, C3 = 0 where CODIGOF22 = ? and IDU = ?");
    if (gConexionF22.execute(sql, {QStringLiteral("1791"), QStringLiteral("24")}) < 0) elevarF22();
}

// ---- Tax-planning product --------------------------------------------------------------------------

void BorraVrdEmp1() {
    BorraEda99Tipo(QStringLiteral("EMP1"));
    borrarEda01Honorarios();
}

void BorraVrdEmp2() {
    BorraEda99Tipo(QStringLiteral("EMP2"));
    borrarEda03Tipo(QStringLiteral("EMP2"));
}

void BorraVrdIdu04() {
    const QString idu = QStringLiteral("04");
    borrarPorIdu(kEda04, kIdxEda04, idu);
    borrarPorIdu(kEda07, kIdxEda07, idu);
    borrarPorIdu(kEda05, kIdxEda05, idu);
    BorraEda00PorIdu(idu);
    borrarPorIdu(kEda06, kIdxEda06, idu);
}

void BorraVrdIdu05() {
    const QString idu = QStringLiteral("05");
    borrarPorIdu(kEda04, kIdxEda04, idu);
    borrarPorIdu(kEda06, kIdxEda06, idu);
    borrarPorIdu(kEda07, kIdxEda07, idu);
    BorraEda00PorIdu(idu);
    BorraEda00Tipo(QStringLiteral("CONSIM"));
}

void BorraVrdLinea07() {
    borrarRecorrido(kEda12, kIdxEda12, "TIPOITEM", QStringLiteral("FOMU"));
    borrarRecorrido(kEda34, kIdxEda34, "TIPOITEM", QStringLiteral("FOMU"));
    borrarTodo(kEda26, kIdxEda26);
    borrarRecorrido(kEda12, kIdxEda12, "TIPOITEM", QStringLiteral("CAMO"));
    for (const char* t : {"GLOB", "AMBO", "IUNI"}) borrarRecorrido(kEda13, kIdxEda13, "TIPOITEM", QString::fromLatin1(t));
    BorraEda99Tipo(QStringLiteral("Li07"));
    borrarEda03Tipo(QStringLiteral("Li07"));
}

// ---- ZOR product -----------------------------------------------------------------------------------

void BorraDetalleZorF22(int detalle) {
    // The places the detail's transfer can store, from the one table of the ZOR details: a code
    // that a reset left alone would keep an earlier transfer's value when the export omits it.
    try {
        for (const zor::ObjetivoZor& o : zor::limpiezaZor(detalle)) {
            switch (o.tipo) {
                case zor::ObjetivoZor::Codigo: GuardarCodigo(o.codigo, 1, 0); break;
                case zor::ObjetivoZor::Texto: GuardarCodigoTexto(QString::number(o.codigo), 2, QStringLiteral("0")); break;
                case zor::ObjetivoZor::Detalle: {
                    const double grupo =
                        o.grupo != 0 ? o.grupo : TraerIdDetalleCodigo(QString::number(o.codigoGrupo));
                    // A code without a group holds no named value: there is nothing to put back.
                    if (grupo != 0)
                        guardarDetalleCero(QString::fromUtf16(o.nombre), grupo, QString::fromUtf16(o.valor));
                    break;
                }
            }
        }
    } catch (const RuntimeError& e) {
        platform::MsgBox(QStringLiteral("Error al borrar para traspaso para F22 ") + e.description() +
                         QLatin1Char(' ') + QString::number(e.number()));
    }
}

void GuardarDetalleTraspaso(const QString& nombre, double grupo, const QString& valor) {
    QString retenido;
    bool ok;
    {
        ErrorRetenido r;
        ok = GuardarDetalle(nombre, grupo, valor, 1);
        retenido = r.texto;
    }
    if (!ok)
        throw RuntimeError(-1, retenido.isEmpty() ? QStringLiteral("No se pudo guardar el detalle ") + nombre : retenido);
}

}  // namespace transfer
