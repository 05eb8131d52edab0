/*
 * Opens, selects and closes xBase tables and their index files by number. InicializarCatalogoDbf
 * loads the names from kCatalogo into CatalogoDbf, and from then on abrirTabla and abrirIndice
 * turn a number into a path and record the engine's handle there, with -1 for closed. The public
 * functions are thin wrappers that pass the folder to use, and one set of handles is shared by the
 * three folders. Whatever closes areas in bulk must also reset those handles, which is why the
 * closing functions pair the two. The end of the module holds the shutdown sequence used when an
 * index cannot be opened.
 */
#include "store/modTraBd.h"

#include <cstdlib>
#include <initializer_list>

#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/CopiaTablasVaciasF22.h"

// Only the tax-planning opens write here; the other two folders report through message boxes.
ErrorTablaVrd gErrorTablaVrd;

namespace mod_tra_bd {

using namespace platform::xbase;

// The number fixes the owning table: it is 35 x table + 100 + position, with position 1 to 35. For
// table 14, 35 x 14 + 100 = 590, so 591 and 592 are its first and second index. A number outside
// its table's range would be opened with another table.
struct IndiceCatalogo {
    int numero;
    const char* nombre;
};
// One row of the catalogue. The order of rows has no effect, because each name is stored under its
// own number. The list in indices refers to an array that lives as long as kCatalogo, so a copy of
// a row does not own its indexes.
struct TablaCatalogo {
    int numero;
    const char* nombre;
    std::initializer_list<IndiceCatalogo> indices;
};

// The catalogue: table number, DBF base name and its indexes. The letter case of the names is kept as
// listed; names that differ only in case reach one file.
const TablaCatalogo kCatalogo[] = {
    // The FUT register's tables; only the FUT side opens them.
    {4, "FutSocio", {{241, "FutSocio_01"}}},
    {5, "FutRetPr", {{276, "FutRetPr_01"}}},
    {6, "FutGasto", {{311, "FutGasto_01"}}},
    {52, "FutReinv", {{1922, "FutReinv_02"}}},
    {55, "FutDivid", {{2026, "FutDivid_01"}}},
    {56, "FutDivAc", {{2061, "FutDivAc_01"}}},
    {57, "FutAccio", {{2096, "FutAccio_01"}}},
    {58, "FutAcc57", {{2131, "FutAcc57_01"}}},
    {12, "Form22", {}},
    {13, "eda99", {{556, "eda99_01"}}},
    {14, "eda00", {{591, "eda00_01"}, {592, "eda00_02"}}},
    {15, "eda01", {{626, "eda01_01"}}},
    {16, "eda02", {{661, "eda02_01"}}},
    {17, "eda03", {{696, "eda03_01"}}},
    {18, "eda04", {{731, "eda04_01"}}},
    {19, "eda05", {{766, "eda05_01"}}},
    {20, "eda06", {{801, "eda06_01"}}},
    {21, "eda07", {{836, "eda07_01"}, {837, "eda07_02"}}},
    {22, "eda08", {{871, "eda08_01"}}},
    {23, "eda09", {{906, "eda09_01"}, {907, "eda09_02"}}},
    {24, "eda11", {{941, "eda11_01"}, {942, "eda11_02"}, {943, "eda11_03"}}},
    {25, "eda14", {{976, "eda14_01"}}},
    {26, "eda15", {{1011, "eda15_01"}, {1012, "eda15_02"}}},
    {28, "eda25", {{1081, "eda25_01"}}},
    {29, "eda27", {{1116, "eda27_01"}}},
    {30, "form22", {}},
    {31, "form22b", {}},
    {32, "eda99", {{1221, "eda99_01"}}},
    {33, "eda00", {{1256, "eda00_01"}, {1257, "eda00_02"}}},
    {34, "eda01", {{1291, "eda01_01"}}},
    {35, "eda02", {{1326, "eda02_01"}}},
    {36, "eda03", {{1361, "eda03_01"}}},
    {37, "eda04", {{1396, "eda04_01"}}},
    {38, "eda05", {{1431, "eda05_01"}}},
    {39, "eda06", {{1466, "eda06_01"}}},
    {40, "eda07", {{1501, "eda07_01"}, {1502, "eda07_02"}}},
    {41, "eda08", {{1536, "eda08_01"}}},
    {42, "eda09", {{1571, "eda09_01"}, {1572, "eda09_02"}}},
    {43, "eda11", {{1606, "eda11_01"}, {1607, "eda11_02"}, {1608, "eda11_03"}}},
    {44, "eda14", {{1641, "eda14_01"}}},
    {45, "eda15", {{1676, "eda15_01"}}},
    {46, "eda16", {{1711, "eda16_01"}}},
    {47, "eda25", {{1746, "eda25_01"}}},
    {48, "eda27", {{1781, "eda27_01"}}},
    {49, "eda35", {{1816, "eda35_01"}}},
    {59, "eda12", {{2166, "eda12_01"}}},
    {60, "eda34", {{2201, "eda34_01"}}},
    {61, "eda26", {{2236, "eda26_01"}}},
    {62, "eda13", {{2271, "eda13_01"}}},
    {63, "eda12", {{2306, "eda12_01"}}},
    {64, "eda34", {{2341, "eda34_01"}}},
    {65, "eda26", {{2376, "eda26_01"}}},
    {66, "eda13", {{2411, "eda13_01"}}},
    {67, "eda35", {{2446, "eda35_01"}}},
    {68, "eda31", {}},
    {70, "RetEfeDD", {{2551, "RetDD_01"}, {2552, "RetDD_02"}}},
    {71, "Toitot", {{2586, "Toito_01"}}},
    {73, "form22D", {}},
    {74, "DividGbl", {{2691, "DivGl_01"}, {2692, "DivGl_02"}, {2693, "DivGl_03"}}},
    {75, "form22D", {}},
    {76, "form22E", {}},
    {77, "eda17", {{2796, "eda17_01"}}},
    {78, "eda18", {{2831, "eda18_01"}}},
    {79, "eda19", {{2866, "eda19_01"}, {2867, "eda19_02"}}},
    {80, "eda20", {{2901, "eda20_01"}, {2902, "eda20_02"}}},
    {81, "eda21", {{2936, "eda21_01"}}},
    {82, "eda22", {{2971, "eda22_01"}}},
    {83, "eda23", {{3006, "eda23_01"}}},
    {84, "eda24", {{3041, "eda24_01"}}},
    {85, "eda28", {{3076, "eda28_01"}}},
    {86, "eda29", {{3111, "eda29_01"}}},
    {87, "eda30", {{3146, "eda30_01"}}},
    {88, "eda31", {}},
    {89, "eda32", {{3216, "eda32_01"}}},
    {90, "eda33", {{3251, "eda33_01"}}},
    {91, "eda36", {{3286, "eda36_01"}}},
    {92, "eda37", {{3321, "eda37_01"}}},
    {93, "eda38", {}},
    {94, "eda39", {{3391, "eda39_01"}}},
    {95, "eda40", {{3426, "eda40_01"}}},
    {96, "eda41", {{3461, "eda41_01"}}},
    {97, "F22REAL", {}},
    {98, "F22BREAL", {}},
    {99, "E00REAL", {}},
    {100, "E15REAL", {}},
    {101, "FORM22P", {}},
    {102, "FORM22BP", {}},
    {103, "EDA00P", {}},
    {104, "EDA15P", {}},
    {108, "RetirTmp", {}},
    {109, "F2514", {}},
    {110, "CreSoTmp", {}},
    {113, "form22c", {}},
    {114, "form22cAUX", {}},
    {115, "DEPRE632", {}},
    {116, "C136", {}},
    {117, "ITEM_647", {}},
    {118, "form22F", {}},
    {119, "F14ter", {}},
    {120, "UtilExen", {}},
    {121, "form22G", {}},
    {122, "DONA2011", {}},
    {123, "TRACONTA", {}},
    {124, "form22H", {}},
    {125, "form22I", {}},
    {126, "form22J", {}},
    {127, "form22K2", {}},
    {128, "form22L", {}},
    {129, "eda42", {{4616, "eda42_01"}}},
    {130, "eda43", {{4651, "eda43_01"}}},
    {131, "FORM22N", {}},
    {132, "eda44", {{4721, "eda44_01"}}},
    {133, "eda45", {{4756, "eda45_01"}}},
    {134, "eda46", {{4791, "eda46_01"}}},
    {135, "eda99aux", {}},
    {136, "form22GAUX", {}},
    {137, "eda47", {{4896, "eda47_01"}}},
    {138, "eda03aux", {}},
    {139, "eda01aux", {}},
    {140, "CREDEXTER", {}},
    {141, "Det", {}},
    {142, "eda48", {{5071, "eda48_01"}}},
    {143, "eda49", {{5106, "eda49_01"}}},
    {144, "eda50", {}},
    {145, "eda51", {}},
    {146, "eda52", {}},
    {147, "eda53", {}},
    {148, "eda54", {}},
    {149, "eda55", {}},
    {150, "eda56", {}},
    {151, "eda57", {}},
    {152, "consul", {}},
    {153, "eda58", {}},
    {154, "FORM22O", {}},
    {155, "FORM22P", {}},
    {156, "EDA59", {}},
    {157, "eda60", {}},
    {158, "eda99B", {{5631, "eda99B_01"}}},
    {159, "eda03B", {{5666, "eda03B_01"}}},
    {160, "EnajAfec", {}},
    {161, "EDA61", {}},
    {162, "EDA62", {}},
    {163, "FORM22Q", {}},
    {164, "EDA63", {}},
    {165, "eda64", {{5876, "eda64_01"}}},
    {166, "eda65", {}},
    {167, "R57bis", {}},
    {111, "", {{3986, "CerTm_01"}}},
    {112, "", {{4021, "L09Tm_01"}}},
};

// The three folders the catalogue numbers serve.
enum class Carpeta { F22, Fut, Vrd };

// Returns the global itself, so each open uses the folder in force at that moment. A table already
// open keeps the file of the folder it was opened from. The return after the switch is reached
// only by a value outside the enumeration.
const QString& prefijo(Carpeta c) {
    switch (c) {
        case Carpeta::F22:
            return gCarpetaDatosF22;
        case Carpeta::Fut:
            return gCarpetaFut;
        case Carpeta::Vrd:
            return gCarpetaVrd;
    }
    return gCarpetaDatosF22;
}

// The accessors below index the arrays without a check, so a number coming from a caller has to
// pass this test or indiceValido first.
bool tablaValida(int n) { return n >= 0 && n <= kUltimaTablaDbf; }
bool indiceValido(int k) { return k >= kPrimerIndiceDbf && k <= kUltimoIndiceDbf; }
int& areaTabla(int n) { return CatalogoDbf.AreaTabla[size_t(n)]; }
// Index numbers do not start at 0, so the first one is subtracted to reach the array slot.
int& areaIndice(int k) { return CatalogoDbf.AreaIndice[size_t(k - kPrimerIndiceDbf)]; }
QString& nombreIndice(int k) { return CatalogoDbf.NombreIndice[size_t(k - kPrimerIndiceDbf)]; }

void mensaje(const QString& texto) { platform::MsgBox(texto, platform::vbOKOnly); }

// The error a tax-planning open leaves for its caller instead of a message.
void errorVrd(const QString& descripcion) {
    gErrorTablaVrd.numero = -1;
    gErrorTablaVrd.descripcion = descripcion;
}

// Empty means the default end, which is leaving the process.
store::EndProgramHook endHook;

// Opens index k on the current table. False when the program was ended (an index file that exists
// but cannot be opened), so that the table's open stops there.
bool abrirIndice(Carpeta c, int k) {
    // A bad number is announced but gives true: only a program end must stop the table's open.
    if (!indiceValido(k)) {
        mensaje(QStringLiteral("Indice sin nombre ") + QString::number(k));
        return true;
    }
    // The index already has a handle, so it just becomes the controlling order of the current
    // table. The caller must have selected the table it belongs to.
    if (areaIndice(k) != -1) {
        sx_SetOrder(areaIndice(k));
        return true;
    }
    if (nombreIndice(k).isEmpty()) mensaje(QStringLiteral("Indice sin nombre ") + QString::number(k));
    const QString path = prefijo(c) + nombreIndice(k) + QStringLiteral(".idx");
    if (platform::files::fileExists(path)) {
        const int handle = sx_IndexOpen(path);
        if (handle < 1) {
            mensaje(QStringLiteral("Error abriendo '") + path + QStringLiteral("'"));
            areaIndice(k) = -1;
            // terminarPrograma closes every table and resets every handle, and with a hook
            // installed it returns here. The false result then keeps abrirTabla from going on with
            // an area that no longer exists.
            store::terminarPrograma(QStringLiteral("Error abriendo '") + path + QStringLiteral("'"));
            return false;
        }
        areaIndice(k) = handle;
    } else {
        // A missing index file is reported and the table stays usable without it; the handle
        // remains -1, so a later call looks for the file again.
        mensaje(QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado"));
    }
    return true;
}

void abrirTabla(Carpeta c, int n) {
    // Cleared at every tax-planning open, so an error left by an earlier table is not read as this
    // one's.
    if (c == Carpeta::Vrd) gErrorTablaVrd = {};
    if (!tablaValida(n)) {
        if (c == Carpeta::Vrd)
            errorVrd(QStringLiteral("Base ") + QString::number(n) + QStringLiteral(" sin nombre"));
        else
            mensaje(QStringLiteral("Base ") + QString::number(n) + QStringLiteral(" sin nombre "));
        return;
    }
    // The test looks at the number alone, not at the folder. While table 21 is open from one
    // folder, asking for it from another selects the one already open, so it has to be closed
    // before the same number is opened elsewhere.
    if (areaTabla(n) != -1) {
        // Already open: only made current; order and position stay as they are.
        sx_Select(areaTabla(n));
        return;
    }
    const QString& nombre = CatalogoDbf.NombreTabla[size_t(n)];
    if (nombre.isEmpty()) {
        if (c == Carpeta::Vrd)
            errorVrd(QStringLiteral("Base ") + QString::number(n) + QStringLiteral(" sin nombre"));
        else
            mensaje(QStringLiteral("Base ") + QString::number(n) + QStringLiteral(" sin nombre "));
        return;
    }
    const QString path = prefijo(c) + nombre + QStringLiteral(".dbf");
    if (!platform::files::fileExists(path)) {
        switch (c) {
            case Carpeta::F22:
                // The taxpayer's folder lacks the table: the missing blank files are copied in (never
                // over an existing table) and the file is looked for again; still missing, nothing more.
                CopiaTablasVaciasF22();
                // The handle is still -1 at this point, which is the only sign the caller gets
                // that the table is missing.
                if (!platform::files::fileExists(path)) return;
                break;
            case Carpeta::Fut:
                mensaje(QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado"));
                return;
            case Carpeta::Vrd:
                errorVrd(QStringLiteral("Archivo '") + path + QStringLiteral("' no encontrado"));
                return;
        }
    }
    // The alias is built from the number, ALIAS21 for table 21, so two numbers that share a file
    // name still get different aliases.
    const int area = sx_Use(path, QStringLiteral("ALIAS") + QString::number(n), OpenExclusive, 2);
    if (area < 1) {
        // A failed open is recorded as closed, so that a later open tries again and a close never acts
        // on an area that is not open.
        areaTabla(n) = -1;
        switch (c) {
            case Carpeta::F22:
                mensaje(QStringLiteral("Error abriendo '") + path +
                        QStringLiteral("'. La base de datos puede estar siendo ocupada por otro Programa o "
                                       "Usuario."));
                break;
            case Carpeta::Fut:
                mensaje(QStringLiteral("Error abriendo '") + path + QStringLiteral("'"));
                break;
            case Carpeta::Vrd:
                errorVrd(QStringLiteral("Error abriendo '") + path + QStringLiteral("'"));
                break;
        }
        return;
    }
    // Recorded before the indexes are opened, so that a program end raised by abrirIndice finds
    // the table in the catalogue and resets it with the rest.
    areaTabla(n) = area;
    bool conIndices = false;
    // Walks the 35 possible positions and skips those without a name. For table 24 the numbers run
    // from 941 to 975, and 941, 942 and 943 are named.
    for (int i = 1; i <= 35; ++i) {
        const int k = 35 * n + 100 + i;
        if (nombreIndice(k).isEmpty()) continue;
        conIndices = true;
        if (!abrirIndice(c, k)) return;
    }
    sx_SetDeleted(-1);
    // Opening indexes can leave one of them in control. Order 0 goes back to the physical order,
    // so GoTop and the Eof test below look at the table itself.
    sx_SetOrder(0);
    sx_GoTop();
    // Every fresh open of a non-empty indexed table removes its deleted records.
    if (sx_Eof() == 0 && conIndices) {
        // Packing needs the exclusive open made above. It renumbers the records, so the indexes
        // are rebuilt right after it.
        sx_Pack();
        sx_Reindex();
    }
}

// An invalid number or a closed table is passed over in silence. For the tax-planning folder,
// closing an open table also clears gErrorTablaVrd, because the selection goes through abrirTabla;
// read the error before closing.
void cerrarTabla(Carpeta c, int n) {
    if (!tablaValida(n) || areaTabla(n) < 0) return;
    abrirTabla(c, n);  // only selects the open table
    sx_Close();
    areaTabla(n) = -1;
    // The index files go with their table's area, so their 35 handles are forgotten too. Otherwise
    // the next open would take abrirIndice's shortcut and select an order on a dead handle.
    for (int i = 1; i <= 35; ++i) areaIndice(35 * n + 100 + i) = -1;
}

// Touches the catalogue only. The engine's areas must be closed by the caller, or their handles
// are lost while the files stay open.
void olvidarAreas() {
    for (int n = 0; n <= kUltimaTablaDbf; ++n) areaTabla(n) = -1;
    for (int k = kPrimerIndiceDbf; k <= kUltimoIndiceDbf; ++k) areaIndice(k) = -1;
}

}  // namespace mod_tra_bd

void InicializarCatalogoDbf() {
    using namespace mod_tra_bd;
    // Closed first, because the loop below discards the handles.
    platform::xbase::sx_CloseAll();
    for (int n = 0; n <= kUltimaTablaDbf; ++n) {
        areaTabla(n) = -1;
        CatalogoDbf.NombreTabla[size_t(n)].clear();
    }
    // The path keeps its two parent steps unresolved: for a program in C:\a\b\c it is
    // C:\a\b\c\..\..\, which names C:\a.
    gCarpetaBase = platform::files::programFolder() + QStringLiteral("\\..\\");
    for (int k = kPrimerIndiceDbf; k <= kUltimoIndiceDbf; ++k) {
        areaIndice(k) = -1;
        nombreIndice(k).clear();
    }
    // Numbers missing from kCatalogo keep the empty name cleared above, and opening one gives the
    // "sin nombre" error. Numbers 111 and 112 are listed with an index name but an empty table
    // name, so they end the same way.
    for (const auto& t : kCatalogo) {
        CatalogoDbf.NombreTabla[size_t(t.numero)] = QString::fromLatin1(t.nombre);
        for (const auto& i : t.indices) nombreIndice(i.numero) = QString::fromLatin1(i.nombre);
    }
}

void AbrirTablaF22Dbf(int n) { mod_tra_bd::abrirTabla(mod_tra_bd::Carpeta::F22, n); }
void AbrirTablaFutDbf(int n) { mod_tra_bd::abrirTabla(mod_tra_bd::Carpeta::Fut, n); }
void AbrirTablaVrdDbf(int n) { mod_tra_bd::abrirTabla(mod_tra_bd::Carpeta::Vrd, n); }
void AbrirIndiceF22Dbf(int k) { mod_tra_bd::abrirIndice(mod_tra_bd::Carpeta::F22, k); }
void AbrirIndiceFutDbf(int k) { mod_tra_bd::abrirIndice(mod_tra_bd::Carpeta::Fut, k); }
void AbrirIndiceVrdDbf(int k) { mod_tra_bd::abrirIndice(mod_tra_bd::Carpeta::Vrd, k); }
void CerrarTablaF22Dbf(int n) { mod_tra_bd::cerrarTabla(mod_tra_bd::Carpeta::F22, n); }
void CerrarTablaFutDbf(int n) { mod_tra_bd::cerrarTabla(mod_tra_bd::Carpeta::Fut, n); }
void CerrarTablaVrdDbf(int n) { mod_tra_bd::cerrarTabla(mod_tra_bd::Carpeta::Vrd, n); }

void CerrarTablasXBase() {
    using namespace mod_tra_bd;
    // Closing every area closes the tables and their indexes; the catalogue only needs to forget them.
    sx_CloseAll();
    olvidarAreas();
    sx_CloseAll();
}

void CerrarTablasXBaseSalvoBloqueo() {
    using namespace mod_tra_bd;
    // The lock table's alias does not follow the ALIAS plus number pattern of the catalogue's
    // tables. Forgetting every handle afterwards therefore leaves the lock alone.
    closeAllExcept(sx_WorkArea(QLatin1String(kAliasBloqueoContribuyente)));
    olvidarAreas();
}

double SumaMonFinalEda06() {
    store::asegurarConexionF22();
    auto rs = gConexionF22.query(QStringLiteral("Select Sum(MONFINAL)as SUma from EDA06 where IDU = '06' "));
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return 0;
    }
    store::reportSuccess();
    if (rs.eof()) return 0;
    // A SUM over no rows still returns one row, holding NULL, so the end-of-rows test is not
    // enough and the value is checked as well.
    const QVariant v = rs.field(QStringLiteral("suma"));
    return v.isNull() || !v.isValid() ? 0 : v.toDouble();
}

namespace store {

void setEndProgramHook(EndProgramHook hook) { mod_tra_bd::endHook = std::move(hook); }

// The connections are closed before the hook is called, so a hook must not count on an open table
// or database. When the hook returns, so does this function, and its callers must be ready to go
// on.
void terminarPrograma(const QString& reason) {
    // The close sequence of the main window: nothing stays open behind the end.
    CerrarTablasXBase();
    CerrarBaseF22();
    CerrarBaseVrd();
    if (mod_tra_bd::endHook) {
        mod_tra_bd::endHook(reason);
        return;
    }
    std::exit(EXIT_FAILURE);
}

// The tables are closed while the catalogue still holds their handles; emptying it first would
// lose them.
void reiniciarTablasXBase() {
    CerrarTablasXBase();
    CatalogoDbf = {};
    gErrorTablaVrd = {};
    setEndProgramHook({});
}

}  // namespace store
