/*
 * Moves the QN-FUT registers (xbase tables) into the Certificates database as rows for dividends,
 * shareholdings, reinvestments, withdrawals and expenses. Each transfer takes the destination from
 * destino(), opens a TransaccionCert, deletes the certificate types it is about to rebuild, walks
 * a master table with its detail tables and commits as its last step, so an exception leaves
 * before the commit. The xbase calls work on one current table, so after writing a row or visiting
 * a detail table the code calls abrir() again before it skips or reads on. Amounts pass through
 * monto(), which raises on unreadable fields.
 */
#include "transfer/certificates/modTraFut.h"

#include <array>
#include <cmath>
#include <utility>

#include <QVariant>

#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/ApiCEREsquema.h"
#include "transfer/certificates/ApiCERFilas.h"
#include "transfer/certificates/ApiCERNumeracion.h"
#include "transfer/certificates/modTraCertF22.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

QString gTipoContribFut;
// The expense items by code. It must be filled before partners' expenses are transferred:
// PosicionItemFut searches it, and the position found is then used as a 1-based index into this
// same vector.
std::vector<ItemFut> gItemsFut;

namespace modtrafut_detail {

namespace xb = platform::xbase;
using platform::connections::ConexionDatos;
using platform::connections::RegistrosEditables;

// The three public transfers call this before they open a transaction or delete anything, so a
// missing connection stops them with nothing changed. The caller gets a reference to what
// gConexionCert holds and does not own it.
ConexionDatos& destino() {
    if (!gConexionCert) throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    return *gConexionCert;
}

int tablaLeida = 0;  // the catalogue number of the table the reads below are on, for their messages

// Opens a register table with the order of one of its index slots. A table the catalogue cannot open
// raises: reading on would walk whatever work area happened to be current.
void abrir(int tabla, int indice) {
    // Set before the opening and on every reopening, so that monto() names the right file after
    // the code has moved between a master and a detail table.
    tablaLeida = tabla;
    AbrirTablaFutDbf(tabla);
    if (CatalogoDbf.AreaTabla[size_t(tabla)] < 1)
        throw platform::basic::RuntimeError(
            3044, QStringLiteral("No se pudo abrir la tabla de QN-FUT ") + CatalogoDbf.NombreTabla[size_t(tabla)]);
    AbrirIndiceFutDbf(indice);
}

QString texto(const char* campo) { return xb::sx_GetString(QString::fromLatin1(campo)); }
QString recortado(const char* campo) { return texto(campo).trimmed(); }
// A numeric field of the current record through the transfers' amount check: blank is 0, and a field
// that holds no number (letters, the asterisks of an overflow, a lone sign) stops the transfer naming
// the file, the record and the field, rather than taking the amount for 0 or for the number it begins
// with.
double monto(const char* campo) {
    return montoDbf(texto(campo), QStringLiteral("El campo %1 del registro %2 de %3.dbf de QN-FUT")
                                      .arg(QLatin1String(campo))
                                      .arg(xb::sx_RecNo())
                                      .arg(CatalogoDbf.NombreTabla[size_t(tablaLeida)]));
}
// Blank fields add 0, but one unreadable field among those listed raises and no sum is returned.
double suma(std::initializer_list<const char*> campos) {
    double s = 0;
    for (const char* c : campos) s += monto(c);
    return s;
}
double R(double x) { return Redondear(x, 0); }

// Adds one row to a table of the destination database with the columns given.
void grabarFila(const QString& tabla, std::initializer_list<std::pair<const char*, QVariant>> columnas) {
    RegistrosEditables rs = apicerfilas_detail::filaNueva(tabla);
    for (const auto& [c, v] : columnas) rs.setField(QString::fromLatin1(c), v);
    rs.update();
    rs.close();
}

// ---- Dividends, shareholdings and reinvestments ---------------------------------------------------

struct FilaDividendo {
    // One record serves three inserts, and each takes its own subset: DIV_GLOBAL the number,
    // series and date, DIV_DETALLE the person and the amounts, ART_57 the share register and the
    // three figures declared last.
    QString NroDivid, Serie, Fecha, Rut, RegAcc;
    double M_Total = 0, M_Afecto = 0, M_Exento = 0, M_NoRenta = 0, Credito_1a = 0, Credito_1a_A = 0,
           Credito_1a_E = 0, Incremento_A = 0, Incremento_E = 0, Credito_21 = 0;
    double CantAcc = 0, MonInver = 0, Accional31 = 0;
};

void agregaFilaDivGlobal(const FilaDividendo& f) {
    grabarFila(QStringLiteral("DIV_GLOBAL"),
               {{"NumDiv", f.NroDivid.trimmed()}, {"SerieDiv", f.Serie.trimmed()}, {"Fecha", f.Fecha.trimmed()}});
}

void agregaFilaDivDetalle(const FilaDividendo& f) {
    grabarFila(QStringLiteral("DIV_DETALLE"),
               {{"NumDiv", f.NroDivid.trimmed()}, {"SerieDiv", f.Serie.trimmed()}, {"RUT", f.Rut.trimmed()},
                {"M_Total", f.M_Total}, {"M_Afecto", f.M_Afecto}, {"M_Exento", f.M_Exento}, {"M_NoRenta", f.M_NoRenta},
                {"Credito_1a", f.Credito_1a}, {"Credito_1a_A", f.Credito_1a_A}, {"Credito_1a_E", f.Credito_1a_E},
                {"Incremento_A", f.Incremento_A}, {"Incremento_E", f.Incremento_E}, {"Credito_21", f.Credito_21}});
}

void agregaFilaArt57(const FilaDividendo& f) {
    grabarFila(QStringLiteral("ART_57"), {{"RUT", f.Rut.trimmed()}, {"RegAcc", ajustarAncho(f.RegAcc, 10)},
                                          {"CantAcc", f.CantAcc}, {"MonInver", f.MonInver}, {"Accional31", f.Accional31}});
}

struct FilaReinversion {
    // Filled by adding up a whole group of register records, so the amounts have to start at 0 and
    // a fresh object is needed for each group.
    QString Rut, Fecha, Fecha_A;
    int Mes = 12;
    double Acciones = 0, Precio = 0, Precio_A = 0, Precio_E = 0, Precio_NR = 0, Exceso = 0, Incremento = 0,
           Credito_1a = 0, Credito_1a_A = 0, Credito_1a_E = 0, Incremento_A = 0, Incremento_E = 0, Credito_21 = 0;
};

void agregaFilaF1822(const FilaReinversion& f) {
    grabarFila(QStringLiteral("F1822"),
               {{"RUT", f.Rut.trimmed()}, {"Mes", f.Mes}, {"Fecha", f.Fecha.trimmed()}, {"Fecha_A", f.Fecha_A.trimmed()},
                {"DESTINO_R", QStringLiteral(" ")}, {"Acciones", f.Acciones}, {"Precio", f.Precio},
                {"Precio_A", f.Precio_A}, {"Precio_E", f.Precio_E}, {"Precio_NR", f.Precio_NR}, {"Exceso", f.Exceso},
                {"Credito_1a_A", f.Credito_1a_A}, {"Credito_1a_E", f.Credito_1a_E}, {"Credito_1a", f.Credito_1a},
                {"Incremento", f.Incremento}, {"Incremento_A", f.Incremento_A}, {"Incremento_E", f.Incremento_E},
                {"Credito_21", f.Credito_21}});
}

// A part takes what it can bear (tope) from what is left (resto), at most all of it.
void tomar(double tope, double& resto, double& parte) {
    parte = tope < resto ? tope : resto;
    resto -= parte;
}

// Takes from the remaining increment and credit what a part (affected or exempt) can bear.
void repartir(double precio, double& I, double& C, double& incremento, double& credito) {
    if (precio <= 0) return;
    tomar(R(precio * 0.315789), I, incremento);
    tomar(R((incremento + precio) * 0.24), C, credito);
}

// ---- Partners' withdrawals and expenses -----------------------------------------------------------

struct RetiroMes {
    // Amounts of one withdrawal record. M_TOTAL has two uses: while the record is read it holds
    // the register's total as a target for ajustarAbsorcion, and agregaFilaRetiro then replaces it
    // with the sum of the four categories.
    double M_TOTAL = 0, M_AFECTO = 0, CREDITO_1a_A = 0, INCREMENTO_A = 0, M_EXENTO = 0, CREDITO_1a_E = 0,
           INCREMENTO_E = 0, M_NORENTA = 0, M_EXCESO = 0, CREDITO_21 = 0;
    int DIARET = 0;
};

// The lists for amount, credit and increment name the same seven sources in the same order,
// differing in the prefix. A source added to one belongs in the other two as well. Tables 70 and 5
// are both read through these lists, so both must have the fields.
constexpr std::initializer_list<const char*> kAfecto = {"MonAbFutHA", "MonAbFutHP", "MonAbFutAP", "MonAbFutAA",
                                                         "MonAbRLIC",  "MonAbDevo",  "MonAbUtiD"};
constexpr std::initializer_list<const char*> kCredito = {"C1aAbFutHA", "C1aAbFutHP", "C1aAbFutAP", "C1aAbFutAA",
                                                          "C1aAbRLIC",  "C1aAbDevo",  "C1aAbUtiD"};
constexpr std::initializer_list<const char*> kIncremento = {"I1aAbFutHA", "I1aAbFutHP", "I1aAbFutAP", "I1aAbFutAA",
                                                             "I1aAbRLIC",  "I1aAbDevo",  "I1aAbUtiD"};
constexpr std::initializer_list<const char*> kArt21 = {"C2130Absor", "C2115Absor", "C2140Absor",
                                                        "C2140AbUti", "C2130AbUti", "C2115AbUti"};

// The total is rebuilt from the categories, so the stored row adds up whatever M_TOTAL held
// before; the caller's record is changed too. When the categories sum to 0 no row is written.
void agregaFilaRetiro(const QString& rut, int mes, RetiroMes& e) {
    e.M_TOTAL = e.M_EXENTO + e.M_AFECTO + e.M_NORENTA + e.M_EXCESO;
    if (e.M_TOTAL == 0) return;
    grabarFila(QStringLiteral("Retiros"),
               {{"RUT", rut.trimmed()}, {"MES", mes}, {"DIARET", e.DIARET}, {"M_TOTAL", e.M_TOTAL},
                {"M_AFECTO", e.M_AFECTO}, {"M_EXENTO", e.M_EXENTO}, {"M_NORENTA", e.M_NORENTA},
                {"M_EXCESO", e.M_EXCESO}, {"CREDITO_1a", e.CREDITO_1a_E + e.CREDITO_1a_A},
                {"CREDITO_1a_A", e.CREDITO_1a_A}, {"CREDITO_1a_E", e.CREDITO_1a_E}, {"INCREMENTO_A", e.INCREMENTO_A},
                {"INCREMENTO_E", e.INCREMENTO_E}, {"CREDITO_21", e.CREDITO_21}, {"REINVERSION", 0.0}});
}

// Brings the categories of an effective withdrawal back to the register's historical total.
void ajustarAbsorcion(RetiroMes& e) {
    const double t = e.M_EXENTO + e.M_AFECTO + e.M_NORENTA + e.M_EXCESO;
    if (e.M_TOTAL > t) {
        // The register's total is larger, so the whole difference goes to the first category that
        // already has an amount, in the order affected, exempt, non-income; with none of them
        // positive it becomes excess. Example: total 1000 against 600 + 300 + 0 + 90 = 990 raises
        // the affected amount to 610.
        const double d = e.M_TOTAL - t;
        for (double* c : {&e.M_AFECTO, &e.M_EXENTO, &e.M_NORENTA}) {
            if (*c > 0) {
                *c += d;
                return;
            }
        }
        e.M_EXCESO += d;
    } else if (e.M_TOTAL < t) {
        // The categories exceed the total, so the surplus is taken off excess first, then
        // affected, exempt and non-income, none of them going below 0. Example: total 1000 against
        // excess 20, affected 700 and exempt 310, a surplus of 30: excess drops to 0 and the
        // remaining 10 brings affected down to 690.
        double d = t - e.M_TOTAL;
        for (double* c : {&e.M_EXCESO, &e.M_AFECTO, &e.M_EXENTO, &e.M_NORENTA}) {
            if (d <= 0) break;
            if (*c <= 0) continue;
            if (*c >= d) {
                *c -= d;
                d = 0;
            } else {
                d -= *c;
                *c = 0;
            }
        }
    }
}

// CREDITO_21 is left as it is; just the first-category credits and their increments are cleared.
void sinCreditos(RetiroMes& e) { e.CREDITO_1a_A = e.INCREMENTO_A = e.CREDITO_1a_E = e.INCREMENTO_E = 0; }

void traspasaRetirosSocio(const QString& numSocio, const QString& rut, bool sinDL600, double retPresun) {
    // Slots 0 to 12 are filled from table 70 and slots 13 and 14 from table 5. Each matching
    // record writes its own row at once, so two records of the same month give two rows rather
    // than a sum.
    std::array<RetiroMes, 15> meses{};
    abrir(70, 2551);
    if (xb::sx_Seek(numSocio.trimmed()) != 0) {
        while (xb::sx_Eof() == 0 && recortado("NumSocio") == numSocio.trimmed()) {
            const int m = recortado("Mes").toInt();
            // Keeps the index inside the array; records with another month number are passed over.
            if (m >= 0 && m <= 12) {
                RetiroMes& e = meses[size_t(m)];
                // Converts an amount of month m and rounds it to whole units; the month is passed
                // zero-based, so March (3) goes in as 2. MontoHis below is not converted, which is
                // why the converted categories may miss it and need ajustarAbsorcion.
                const auto D = [m](double x) { return R(DeflactaMontoMes(x, m - 1)); };
                e.DIARET = m == 0 ? 31 : recortado("Dia").toInt();
                e.M_TOTAL = monto("MontoHis");
                e.M_AFECTO = D(suma(kAfecto));
                // A gap of exactly one unit is treated as rounding and the converted amount wins.
                // Example: MontoHis 1000, affected 999 and excess 1 give a total of 999; the
                // excess is then dropped below, and the categories match the total with no
                // adjustment.
                if (std::fabs(e.M_AFECTO - e.M_TOTAL) == 1) e.M_TOTAL = e.M_AFECTO;
                e.CREDITO_1a_A = D(suma(kCredito));
                e.INCREMENTO_A = D(suma(kIncremento));
                e.M_EXENTO = D(monto("MonAbExenA"));
                e.CREDITO_1a_E = D(monto("C1aABExenA"));
                e.INCREMENTO_E = D(monto("I1aABExenA"));
                e.M_NORENTA = D(monto("MonAbNoReA"));
                e.M_EXCESO = D(monto("MontoNoAbs"));
                if (std::fabs(e.M_EXCESO) == 1) e.M_EXCESO = 0;
                // Must come after the one-unit corrections above and before the row is stored,
                // since agregaFilaRetiro takes its total from the adjusted categories.
                ajustarAbsorcion(e);
                e.CREDITO_21 = D(suma(kArt21));
                if (!sinDL600) sinCreditos(e);
                agregaFilaRetiro(rut, m, e);
                // Makes the register current again for the skip below. The loop relies on this
                // reopening to keep the record position.
                abrir(70, 2551);
            }
            xb::sx_Skip(1);
        }
    }
    // Second pass, for the records numbered 13 and 14 in table 5. Their amounts are stored without
    // conversion or rounding, and they do not go through ajustarAbsorcion.
    abrir(5, 276);
    if (xb::sx_Seek(numSocio.trimmed()) != 0) {
        while (xb::sx_Eof() == 0 && recortado("NumeSocio") == numSocio.trimmed()) {
            const int m = recortado("Mes").toInt();
            if (m == 13 || m == 14) {
                RetiroMes& e = meses[size_t(m)];
                e.DIARET = 31;
                // For 13 the amount comes from the partner's own record (retPresun), while its
                // credits and increment still come from this register; for 14 all of them come
                // from the register.
                e.M_TOTAL = e.M_AFECTO = m == 13 ? retPresun : suma(kAfecto);
                e.CREDITO_1a_A = suma(kCredito);
                e.INCREMENTO_A = suma(kIncremento);
                // For 14 the field keeps its initial 0.
                if (m == 13) e.CREDITO_21 = suma(kArt21);
                if (!sinDL600) sinCreditos(e);
                agregaFilaRetiro(rut, m, e);
                abrir(5, 276);
            }
            xb::sx_Skip(1);
        }
    }
}

struct FilaGasto {
    QString Rut, Tipo, Concepto, RutEmp;
    int Mes = 0;
    double MonHistorico = 0, Credito_1a_Con = 0, Credito_1a_Sin = 0, Incremento = 0;
};

void agregaFilaGasto(const FilaGasto& g) {
    grabarFila(QStringLiteral("Gastos"),
               {{"RUT", ajustarAncho(g.Rut, 12)}, {"MES", g.Mes}, {"TIPO", g.Tipo}, {"Concepto", g.Concepto},
                {"MonHistorico", g.MonHistorico}, {"Credito_1a_Con", g.Credito_1a_Con},
                {"Credito_1a_Sin", g.Credito_1a_Sin}, {"Incremento", g.Incremento}, {"Ruty", ajustarAncho(g.RutEmp, 12)}});
}

void traspasaGastosSocio(const QString& numSocio, const QString& rut, const QString& tipoSocio, bool sinDL600) {
    abrir(6, 311);
    // Reused for all the partner's records: the loop sets every field but Rut again on each pass,
    // so nothing carries over from the previous expense.
    FilaGasto g;
    g.Rut = rut;
    bool otras = false;
    const bool sociedad = tipoSocio.trimmed() == QLatin1String("SA") || tipoSocio.trimmed() == QLatin1String("AE");
    if (xb::sx_Seek(numSocio.trimmed()) != 0) {
        while (xb::sx_Eof() == 0 && recortado("NumeSocio") == numSocio.trimmed()) {
            // Fitted to three characters because PosicionItemFut compares the code exactly,
            // without trimming.
            const QString item = ajustarAncho(texto("Item"), 3);
            QString desc;
            // The two taxes carry their own concept: their description is never looked up, so the
            // items table need not hold them.
            const bool impuestoPropio = item.trimmed() == QLatin1String("007") || item.trimmed() == QLatin1String("008");
            if (item.trimmed().toInt() != 0 && !impuestoPropio) {
                // PosicionItemFut gives 0 for an unknown code, after its message; the range check
                // turns that, or a position beyond the list, into an error that ends the transfer
                // instead of an invalid access.
                const int pos = PosicionItemFut(item);
                if (pos < 1 || size_t(pos) > gItemsFut.size())
                    throw platform::basic::RuntimeError(9, QStringLiteral("Subíndice fuera del intervalo"));
                desc = gItemsFut[size_t(pos - 1)].descripcion;
            }
            const int m = recortado("Mes").toInt();
            g.Mes = m;
            const auto D = [m](double x) { return R(DeflactaMontoMes(x, m - 1)); };
            if (item.trimmed() == QLatin1String("007")) {
                g.Tipo = QStringLiteral("1");
                g.Concepto = QStringLiteral("Impto.de 1era.Cat.");
            } else if (item.trimmed() == QLatin1String("008")) {
                g.Tipo = QStringLiteral("2");
                g.Concepto = QStringLiteral("Impto. Territorial");
            } else {
                g.Tipo = QStringLiteral("3");
                // Item 000 takes its free text from the record and the others the description from
                // the list. Either is cut to 25 characters.
                g.Concepto = (item.trimmed() == QLatin1String("000") ? texto("Glosa") : desc).left(25);
            }
            g.MonHistorico = D(monto("MontoBruto"));
            if (sinDL600) {
                g.Credito_1a_Con = D(monto("CredConDev"));
                g.Credito_1a_Sin = D(monto("CredSinDev"));
                g.Incremento = D(monto("Inc_ConDev"));
            } else {
                g.Credito_1a_Con = g.Credito_1a_Sin = g.Incremento = 0;
            }
            // The increment may not exceed the credit of the first kind: with an increment of 120
            // and a credit of 100, 100 is stored.
            if (g.Incremento > g.Credito_1a_Con) g.Incremento = g.Credito_1a_Con;
            const QString tipo = recortado("Tipo");
            if (tipo == QLatin1String("PAG") || tipo == QLatin1String("APP")) {
                // A fixed text in place of a RUT; its 12 characters exactly fill the width that
                // agregaFilaGasto gives the column.
                g.RutEmp = QStringLiteral("esta empresa");
            } else {
                g.RutEmp = texto("Rut_Emp");
                otras = true;
            }
            const bool impuesto = g.Tipo == QLatin1String("1") || g.Tipo == QLatin1String("2");
            // Partners of type SA or AE get no rows for the two taxes, though their other expenses
            // are stored. Zero amounts are left out for everybody.
            if (g.MonHistorico != 0 && !(sociedad && impuesto)) agregaFilaGasto(g);
            abrir(6, 311);
            xb::sx_Skip(1);
        }
    }
    QString descripcion = QStringLiteral("0 - Acepta otras empresas; 1 - No Acepta otras empresas");
    // Stores 0 as soon as one of the partner's records had a type other than PAG or APP, even if
    // that record produced no row, and 1 otherwise.
    GrabarParametroCert(destino(), QStringLiteral("OTRAS_EMPRESAS"), otras ? QStringLiteral("0") : QStringLiteral("1"),
                        descripcion);
}

}  // namespace modtrafut_detail

// Details other than 3 and 6 do nothing here; the partners' transfer has its own entry,
// TraspasaSociosFut.
void TraspasaDetalleFut(QString&, int detalle) {
    if (detalle == 3) TraspasaReinversionesFut();
    else if (detalle == 6) TraspasaDividendosFut();
}

void TraspasaDividendosFut() {
    using namespace modtrafut_detail;
    ConexionDatos& cn = destino();
    TransaccionCert t(cn);
    // What the wizard named for the detail (transfer/LimpiezaTraspaso.h).
    if (borraDividendosGlobales(3, 6)) BorrarDividendosGlobales(cn);
    for (int tipo : tiposCertificadosQueBorra(3, 6)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    // The registers give day and month without a year, so dates take the year before the tax year:
    // 2024 gives 2023.
    const QString anio = QString::number(gAnioTributario - 1);
    abrir(55, 2026);
    for (xb::sx_GoTop(); xb::sx_Eof() == 0; xb::sx_Skip(1)) {
        FilaDividendo f;
        const QString numItem = recortado("NUMITEM");
        f.NroDivid = recortado("NroDivid");
        f.Serie = recortado("Serie");
        f.Fecha = recortado("Dia") + QLatin1Char('/') + recortado("Mes") + QLatin1Char('/') + anio;
        const int m = recortado("Mes").toInt();
        // Skipping is possible here because table 55 is still the current one, so the loop's own
        // skip moves the right table. The same holds for the check of MonTotDiv in the detail
        // loop.
        if (monto("MonHist") <= 0) continue;
        agregaFilaDivGlobal(f);
        abrir(56, 2061);
        // Unlike the withdrawals, these amounts are converted but not rounded. M_Total is stored
        // as read.
        const auto D = [m](double x) { return DeflactaMontoMes(x, m - 1); };
        if (xb::sx_Seek(numItem) != 0) {
            for (; xb::sx_Eof() == 0 && recortado("NumItemDiv") == numItem; xb::sx_Skip(1)) {
                f.Rut = recortado("cRut");
                const QString nombre = recortado("cNombre");
                f.M_Total = monto("MonTotDiv");
                if (f.M_Total <= 0) continue;
                // The amount not absorbed is counted as affected, since DIV_DETALLE gets no column
                // of its own for it.
                f.M_Afecto = D(monto("MontoNoAbs") + monto("MonBruAfec"));
                f.M_Exento = D(monto("MonBruExen"));
                f.M_NoRenta = D(monto("MonBruNoRe"));
                f.Incremento_A = D(monto("MonI1aAfec"));
                f.Incremento_E = D(monto("MonI1aExen"));
                f.Credito_1a_A = D(monto("MonC1aAfec"));
                f.Credito_1a_E = D(monto("MonC1aExen"));
                f.Credito_1a = f.Credito_1a_E + f.Credito_1a_A;
                f.Credito_21 = D(suma({"MonC21B40", "MonC21B30", "MonC21B15"}));
                GrabarClienteCert(cn, 5, ajustarAncho(f.Rut, 12), nombre, QString());
                CrearNumeracionDividendos(cn, ajustarAncho(f.Rut, 12));
                agregaFilaDivDetalle(f);
                abrir(56, 2061);
            }
        }
        // Back to the master table, at the dividend being processed, before the loop skips to the
        // next one.
        abrir(55, 2026);
    }
    // Second part: shareholders in table 57 with their share registers in table 58, linked by
    // NUMITEM.
    abrir(57, 2096);
    for (xb::sx_GoTop(); xb::sx_Eof() == 0; xb::sx_Skip(1)) {
        FilaDividendo f;
        const QString numItem = recortado("NUMITEM");
        f.Rut = ajustarAncho(FormatearRut(recortado("Rut"), false), 12);
        const QString nombre = recortado("NOMBRES");
        bool hallado = false;
        abrir(58, 2131);
        if (xb::sx_Seek(numItem) != 0) {
            for (; xb::sx_Eof() == 0 && recortado("NumItemAcc") == numItem; xb::sx_Skip(1)) {
                f.RegAcc = recortado("NroReg");
                f.Accional31 = monto("NroAcc3112");
                f.CantAcc = monto("NroAcc2907");
                f.MonInver = monto("MontoInv57");
                // One positive figure is normally enough for a row; registers with all three at 0
                // are left out.
                if (f.CantAcc + f.Accional31 + f.MonInver > 0) {
                    agregaFilaArt57(f);
                    hallado = true;
                    abrir(58, 2131);
                }
            }
        }
        // Client and numbering are written once per shareholder, however many ART_57 rows there
        // were, and not at all when no row was stored.
        if (hallado) {
            GrabarClienteCert(cn, 6, f.Rut, nombre, QString());
            CrearNumeracionDividendos(cn, f.Rut);
        }
        abrir(57, 2096);
    }
    for (int n : {56, 55, 57, 58}) ReabrirTablaFutDbf(n);
    t.commit();
}

void TraspasaReinversionesFut() {
    using namespace modtrafut_detail;
    ConexionDatos& cn = destino();
    // Checked before the transaction and the deletion, so an outdated database keeps its existing
    // certificates. The message is both shown and left in gDescErrorTraspaso.
    if (!ExisteTablaCert(cn, QStringLiteral("F1822_CERT"))) {
        gDescErrorTraspaso = QStringLiteral(
            "Se debe actualizar datos antes de realizar traspasos de Reinversiones. Ingrese a QN-Certificados con el "
            "contribuyente seleccionado.");
        platform::MsgBox(gDescErrorTraspaso, platform::vbInformation);
        return;
    }
    TransaccionCert t(cn);
    for (int tipo : tiposCertificadosQueBorra(3, 3)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    abrir(52, 1922);
    long numero = 0;
    const QString si = QStringLiteral("SI");
    // Starts at the first SI record and stops at the first other type, which relies on the index
    // keeping the SI records together. Records of one group must also be adjacent, as a change of
    // key closes the group.
    bool hay = xb::sx_Seek(si) != 0;
    while (hay && xb::sx_Eof() == 0 && recortado("cTipo") == si) {
        FilaReinversion f;
        f.Rut = texto("cRut_I");
        f.Fecha_A = QStringLiteral("01/") + texto("cMes_Ori") + QLatin1Char('/') + texto("cAnio_Ori");
        f.Fecha = QStringLiteral("01/") + texto("cMes_Abs") + QLatin1Char('/') + texto("cAnio_Abs");
        // The key is copied before the inner loop moves the record. The first record always
        // matches its own key, so each group consumes at least one record and the outer loop
        // advances.
        const QString rutClave = texto("cRut_I"), mesOri = texto("cMes_Ori"), mesAbs = texto("cMes_Abs");
        const int anioOri = recortado("cAnio_Ori").toInt(), anioAbs = recortado("cAnio_Abs").toInt();
        double I = 0, C = 0;
        const auto mismoGrupo = [&] {
            return recortado("cTipo") == si && texto("cRut_I").trimmed() == rutClave.trimmed() &&
                   texto("cMes_Ori") == mesOri && texto("cMes_Abs") == mesAbs &&
                   recortado("cAnio_Ori").toInt() == anioOri && recortado("cAnio_Abs").toInt() == anioAbs;
        };
        while (xb::sx_Eof() == 0 && mismoGrupo()) {
            f.Mes = mesAbs.trimmed().toInt();
            f.Acciones += monto("nNroAccion");
            // Each record is rounded before it is added, so the total matches the sum of the
            // rounded records: 10.4 and 10.4 give 20, not 21.
            f.Precio_A += R(monto("nMonAfecto"));
            f.Precio_E += R(monto("nMonExento"));
            f.Precio_NR += R(monto("nMonNoRent"));
            f.Exceso += R(monto("nMonExceso"));
            I += R(monto("nMonInc1a"));
            C += R(monto("nMonCre1a"));
            f.Credito_21 += R(monto("nMonCre21"));
            xb::sx_Skip(1);
        }
        // The affected part draws on the increment and credit first, and the exempt part gets what
        // is left; swapping the two calls would change both splits.
        repartir(f.Precio_A, I, C, f.Incremento_A, f.Credito_1a_A);
        repartir(f.Precio_E, I, C, f.Incremento_E, f.Credito_1a_E);
        f.Precio = f.Precio_E + f.Precio_A + f.Precio_NR + f.Exceso;
        f.Credito_1a = f.Credito_1a_E + f.Credito_1a_A;
        f.Incremento = f.Incremento_E + f.Incremento_A;
        f.Rut = f.Rut.trimmed();
        // A group without RUT or without a positive price uses up no certificate number.
        if (!f.Rut.isEmpty() && f.Precio > 0) {
            ++numero;
            const QString rut = ajustarAncho(f.Rut, 12);
            GrabarClienteCert(cn, 14, rut, QStringLiteral("Nombre Inversionista"), QString());
            // A copy is passed so that the running counter keeps its value whatever the call does
            // with its argument.
            long n = numero;
            if (GrabarNumeroCertificado(cn, rut, n, 14)) agregaFilaF1822(f);
            abrir(52, 1922);
        }
    }
    ReabrirTablaFutDbf(52);
    t.commit();
}

void TraspasaSociosFut(QString&) {
    using namespace modtrafut_detail;
    ConexionDatos& cn = destino();
    TransaccionCert t(cn);
    for (int tipo : tiposCertificadosQueBorra(3, 1)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    abrir(4, 241);
    for (xb::sx_GoTop(); xb::sx_Eof() == 0; xb::sx_Skip(1)) {
        const QString numSocio = texto("NumeSocio");
        const QString nombre = recortado("NombSocio");
        const QString tipo = recortado("TipoSocio");
        const QString rutSocio = recortado("Rut");
        const QString rut = ajustarAncho(rutSocio.isEmpty() ? QString() : FormatearRut(rutSocio, false), 12);
        // True unless the partner's DL600 field says SI. When false, the partner's withdrawals and
        // expenses are stored with first-category credits and increments at 0.
        const bool sinDL600 = recortado("DL600") != QLatin1String("SI");
        const double retPresun = monto("MRetPresun");
        // These sums just decide whether the partner gets a certificate of each kind; the amounts
        // stored are read later from the detail registers. They are computed before the check of
        // RUT, name and type, so an unreadable amount stops the transfer even for a partner who
        // would be skipped.
        const double retiros = suma({"MRetEfeMes", "MRetEfeM00", "MRetPresun", "MRentaPres"});
        const double gastos = suma({"MonGReTot", "MonAppTot", "MonParTot"});
        if (rut.trimmed().isEmpty() || nombre.isEmpty() || tipo.isEmpty()) continue;
        if (retiros != 0) {
            GrabarClienteCert(cn, 4, rut, nombre, tipo);
            long cero = 0;
            // The detail rows are written only when the certificate's number was recorded; a false
            // result skips this partner's withdrawals and the loop goes on.
            if (GrabarNumeroCertificado(cn, rut, cero, 4)) traspasaRetirosSocio(numSocio, rut, sinDL600, retPresun);
        }
        if (gastos != 0) {
            GrabarClienteCert(cn, 3, rut, nombre, tipo);
            long cero = 0;
            if (GrabarNumeroCertificado(cn, rut, cero, 3)) traspasaGastosSocio(numSocio, rut, tipo, sinDL600);
        }
        // The two detail routines leave other tables current, so the partners' table is reopened
        // before the loop skips.
        abrir(4, 241);
    }
    t.commit();
}

// Returns the position stored with the first item whose code matches exactly. An unknown code
// shows a message and gives 0, and so does a stored position that is not a number, without the
// message; callers must treat 0 as not found.
int PosicionItemFut(const QString& item) {
    for (const ItemFut& i : gItemsFut)
        if (i.codigo == item) return i.posicion.trimmed().toInt();
    platform::MsgBox(QStringLiteral("No se encuentra el el IdItem correspondiente"), platform::vbOKOnly);
    return 0;
}

bool ObtenerSumatoFut(const QString&, const QString&) { return false; }

}  // namespace transfer
