#include "store/CodeLocations.h"

#include <array>
#include <tuple>

namespace code_locations {

// One listed code of a page: its line and box index once the page's loader has run. A line of 0
// marks a code the page lists but no loader fills (its entry stays empty).
struct Entry {
    int code;
    int line;
    int index;
};

struct Page {
    const char16_t* key;       // the page name that reaches these entries
    const char16_t* formText;  // the form text the loader writes
    const Entry* entries;
    int count;
    bool loaded;
};

constexpr Entry kPagina1[] = {
    {1592, 1, 0},   {1024, 1, 1},   {1593, 1, 2},   {1025, 1, 3},   {104, 1, 4},    {1594, 2, 5},
    {1026, 2, 6},   {1595, 2, 7},   {1027, 2, 8},   {105, 2, 9},    {106, 3, 10},   {603, 4, 11},
    {108, 4, 12},   {1781, 4, 42},  {1721, 5, 13},  {1722, 5, 14},  {1596, 5, 15},  {954, 5, 16},
    {955, 5, 17},   {1597, 6, 18},  {1598, 6, 19},  {1599, 6, 20},  {1631, 6, 21},  {1632, 6, 22},
    {110, 7, 23},   {605, 8, 24},   {155, 8, 25},   {1633, 9, 26},  {1105, 9, 27},  {1634, 9, 28},
    {606, 9, 29},   {152, 9, 30},   {1635, 10, 31}, {1031, 10, 32}, {1032, 10, 33}, {1104, 11, 34},
    {1098, 12, 35}, {1030, 12, 36}, {161, 12, 37},  {1774, 13, 38}, {159, 14, 39},  {748, 14, 40},
    {749, 14, 41},  {1028, 0, 0},   {1029, 0, 0},
};

constexpr Entry kPagina2[] = {
    {166, 15, 0}, {907, 15, 1}, {764, 15, 2}, {169, 16, 3},  {158, 17, 4},  {111, 18, 5},  {750, 19, 6},
    {740, 19, 7}, {751, 19, 8}, {822, 20, 9}, {765, 20, 10}, {766, 20, 11}, {170, 21, 12},
};

// The lower-case keys below are filled by their loaders, but no page name of the main window equals
// them in the exact comparison, so stores made on pages 3 to 6 get no location from them.
constexpr Entry kPagina3[] = {
    {157, 22, 0},  {1017, 0, 0},  {1033, 24, 2}, {1034, 25, 3},  {201, 26, 4},  {1035, 27, 5}, {910, 28, 6},
    {1036, 29, 7}, {1101, 30, 8}, {135, 31, 9},  {136, 32, 10},  {176, 33, 11}, {752, 34, 12}, {608, 35, 13},
    {895, 36, 14}, {867, 37, 15}, {609, 38, 16}, {1018, 39, 17}, {162, 40, 18}, {174, 41, 19}, {610, 42, 20},
    {746, 43, 21}, {866, 44, 22}, {607, 45, 23}, {304, 46, 24},
};

constexpr Entry kPagina5[] = {
    {51, 70, 0},   {63, 70, 1},   {71, 70, 2},   {36, 71, 3},   {848, 71, 4},  {849, 71, 5},
    {82, 72, 6},   {83, 73, 7},   {173, 73, 8},  {612, 73, 9},  {198, 74, 10}, {54, 74, 11},
    {611, 74, 12}, {832, 75, 13}, {833, 75, 14}, {834, 75, 15}, {912, 76, 16}, {167, 76, 17},
    {747, 76, 18}, {119, 77, 19}, {116, 77, 20}, {757, 77, 21}, {58, 78, 22},  {870, 78, 23},
    {871, 78, 24}, {181, 79, 25}, {881, 79, 26}, {882, 79, 27}, {900, 80, 28}, {305, 81, 29},
};

constexpr Entry kPagina6[] = {
    {85, 82, 0}, {90, 85, 1}, {86, 83, 2}, {39, 86, 3}, {91, 87, 4}, {92, 88, 6}, {93, 89, 7}, {94, 90, 9},
};

std::array<Page, 5> gPages = {{
    {u"Form22_1", u"form22_1", kPagina1, int(std::size(kPagina1)), false},
    {u"Form22_2", u"form22_2", kPagina2, int(std::size(kPagina2)), false},
    {u"form22_3", u"form22_3", kPagina3, int(std::size(kPagina3)), false},
    {u"form22_5", u"form22_5", kPagina5, int(std::size(kPagina5)), false},
    {u"form22_6", u"form22_6", kPagina6, int(std::size(kPagina6)), false},
}};

quint32 gCargas = 1;

void markLoaded(int page) {
    Page& p = gPages[size_t(page)];
    if (p.loaded) return;
    p.loaded = true;
    ++gCargas;
}

// The position of each code among its page's entries (-1: not listed), by number: a store looks its code up
// without a walk of the list. The first entry of a code listed twice is the one that holds.
constexpr int kCodigos = 2048;
struct Posiciones {
    std::array<std::array<qint8, kCodigos>, std::tuple_size_v<decltype(gPages)>> en{};
    template <size_t N>
    constexpr void listar(size_t pagina, const Entry (&entries)[N]) {
        static_assert(N < 128);
        for (size_t i = N; i-- > 0;) en[pagina][size_t(entries[i].code)] = qint8(i);
    }
    constexpr Posiciones() {
        for (auto& pagina : en) pagina.fill(-1);
        listar(0, kPagina1);
        listar(1, kPagina2);
        listar(2, kPagina3);
        listar(3, kPagina5);
        listar(4, kPagina6);
    }
};
constexpr Posiciones kPosiciones;

PaginaSabida gSabida;

const PaginaSabida& aprenderPagina(const QString& pagina) {
    if (pagina != gSabida.texto) {
        ++gSabida.generacion;
        gSabida.pagina = -1;
        for (size_t p = 0; p < gPages.size(); ++p)
            if (pagina == QStringView(gPages[p].key)) {
                gSabida.pagina = int(p);
                break;
            }
    }
    gSabida.texto = pagina;
    return gSabida;
}

// The text of a line or box number, written once: a store names its code's location every time.
const QString& numberText(int n) {
    static std::array<QString, 128> texts;
    if (n < 0 || n >= int(texts.size())) {
        static QString other;
        other = QString::number(n);
        return other;
    }
    QString& t = texts[size_t(n)];
    if (t.isNull()) t = QString::number(n);
    return t;
}

const QString& formTextOf(size_t page) {
    static std::array<QString, std::tuple_size_v<decltype(gPages)>> texts;
    QString& t = texts[page];
    if (t.isNull()) t = QString::fromUtf16(gPages[page].formText);
    return t;
}

void zeroIfEmpty(QString& s) {
    if (s.isEmpty()) s = QStringLiteral("0");
}

}  // namespace code_locations

void UbicacionCodigo(double codigo, QString& linea, QString& formulario, QString& indice) {
    using namespace code_locations;
    // Only a whole number can match an entry; the listed codes are all below kCodigos.
    if (codigo >= 0 && codigo < kCodigos && codigo == double(int(codigo)) && !formulario.isEmpty()) {
        const int p = paginaSabida(formulario).pagina;
        const int i = p < 0 ? -1 : kPosiciones.en[size_t(p)][size_t(codigo)];
        if (i >= 0) {
            const Page& page = gPages[size_t(p)];
            const Entry& e = page.entries[i];
            if (page.loaded && e.line != 0) {
                linea = numberText(e.line);
                formulario = formTextOf(size_t(p));
                indice = numberText(e.index);
            } else {
                linea.clear();
                formulario.clear();
                indice.clear();
            }
        }
    }
    zeroIfEmpty(linea);
    zeroIfEmpty(formulario);
    zeroIfEmpty(indice);
}

void IniciarCodigosPagina1() { code_locations::markLoaded(0); }
void IniciarCodigosPagina2() { code_locations::markLoaded(1); }
void IniciarCodigosPagina3() { code_locations::markLoaded(2); }
void IniciarCodigosPagina5() { code_locations::markLoaded(3); }
void IniciarCodigosPagina6() { code_locations::markLoaded(4); }
void IniciarCodigosPagina7() {}

namespace store {
void olvidarUbicaciones() {
    for (code_locations::Page& page : code_locations::gPages) page.loaded = false;
    ++code_locations::gCargas;
}
}  // namespace store
