#include "engine/SumasHojas.h"

#include <QtNumeric>
#include <cmath>
#include <deque>
#include <vector>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "store/GlobalF22.h"

namespace sumas_hojas_detail {

// The sums of the first result row (one group), or none when the IDU has no rows. A table's sums are
// computed once while it is not written (engine::consulta keeps them).
std::vector<double> sumas(const QString& sql, const QVariantList& params, int n) {
    const platform::db::Recordset rs = engine::consulta(sql, params);
    std::vector<double> s(size_t(n), 0.0);
    if (rs.eof()) return s;
    // S1 .. Sn stand side by side in every statement here.
    int primera = -1;
    for (int i = 0; i < rs.fieldCount() && primera < 0; ++i)
        if (rs.fieldName(i).compare(QLatin1String("S1"), Qt::CaseInsensitive) == 0) primera = i;
    if (primera < 0) return s;
    for (int i = 0; i < n; ++i) s[size_t(i)] = engine::numero(rs, primera + i);
    return s;
}

// Sums of a table by IDU and kind, kept with the table's mark (engine::guardado): a pass asks for the
// same sums many times over, and they are read again only after the table was written. A null text
// binds Null, not an empty text: the key tells the two apart.
// The sums handed stay valid until the next call for the same IDU and kind.
// A few IDU and kind pairs are asked for, each many times a pass: they are looked for one by one, equal
// texts of equal nullness, and kept in a deque, where a pair added leaves the others' sums in place.
template <class T>
struct SumasDe {
    QString idu;
    QString tipo;
    engine::Guardado<T> sumas;
};
template <class T>
using SumasPorTipo = std::deque<SumasDe<T>>;
using SumasGuardadas = SumasPorTipo<std::vector<double>>;
template <class T, class F>
const T& guardadas(SumasPorTipo<T>& guardados, int tabla, const QString& idu, const QString& tipo,
                   F calcula) {
    const auto mismo = [](const QString& a, const QString& b) {
        return a.size() == b.size() && a.isNull() == b.isNull() && a == b;
    };
    SumasDe<T>* g = nullptr;
    for (SumasDe<T>& s : guardados)
        if (mismo(s.idu, idu) && mismo(s.tipo, tipo)) {
            g = &s;
            break;
        }
    if (!g) g = &guardados.emplace_back(SumasDe<T>{idu, tipo, {}});
    return engine::guardado(g->sumas, {tabla}, {}, calcula);
}

QString listaSumasC(int desde, int hasta) {
    QString t;
    for (int n = desde; n <= hasta; ++n) t += QStringLiteral(", Sum(EDAXX2018.C%1) AS S%1").arg(n);
    return t;
}

// Beside the 21 sums of EDAXX2018, what tells whether C21's total is the same in any order of its rows:
// how many of its values are below 0 and how many are not whole (Null when the rows hold none). Counted
// as sums, they follow the rows written as the other sums do.
const QString kC21 = QStringLiteral(
    ", Sum(+EDAXX2018.C21 < 0) AS N21, Sum(+EDAXX2018.C21 <> CAST(+EDAXX2018.C21 AS INTEGER)) AS F21");
constexpr size_t kSumas2018 = 21;
constexpr size_t kNegativosC21 = 21, kFraccionesC21 = 22;  // after the sums; NaN for Null
// After them, on a file, the same rows' totals as the companies' grid shows them (TOTALES_CARGA): the
// read that sums the rows hands them over at little more, so the grid's first opening after the pass
// reads only which rows there are. Its first three amounts decide whether a row shows absolute values.
constexpr size_t kFilasGrilla = 23, kTotalesGrilla = 24;  // the rows (NaN: none known), then 21 totals
constexpr int kDecidenGrilla = 3;
QString totalesGrilla() {
    QString t = QStringLiteral(", %1(%2").arg(QLatin1String(platform::db::kTotalesCarga)).arg(kDecidenGrilla);
    for (int n = 1; n <= 21; ++n) t += QStringLiteral(", EDAXX2018.C%1").arg(n);
    return t + QStringLiteral(") AS G");
}
// On a server the rows are summed as before: the function is the file's own.
bool conTotalesGrilla() { return !gConexionF22.isServer(); }

// S1 .. S21, N21 and F21 of the current row, from the field of S1 on, and the grid's totals after them
// when the statement reads them.
std::vector<double> leer2018(const platform::db::Recordset& rs, int primera, bool conGrilla) {
    std::vector<double> v(kTotalesGrilla + kSumas2018, 0.0);
    for (size_t i = 0; i < kSumas2018; ++i) v[i] = engine::numero(rs, primera + int(i));
    for (const size_t i : {kNegativosC21, kFraccionesC21})
        v[i] = rs.fieldIsNull(primera + int(i)) ? qQNaN() : engine::numero(rs, primera + int(i));
    v[kFilasGrilla] = qQNaN();
    if (conGrilla)
        if (const auto t =
                platform::db::leerTotalesCarga(rs.field(primera + int(kFilasGrilla)), int(kSumas2018))) {
            v[kFilasGrilla] = double(t->filas);
            std::copy(t->sumas.begin(), t->sumas.end(), v.begin() + kTotalesGrilla);
        }
    return v;
}

// The 21 column sums of EDAXX2018 of each TIPO1 of an IDU, from one read of the IDU's rows: through the
// table's index, TIPO1 after TIPO1 (as the database compares them), each group's rows in the order the
// sums of that one TIPO1 alone add them.
struct Grupo2018 {
    QVariant tipo1;
    std::vector<double> sumas;
};
using Grupos2018 = std::vector<Grupo2018>;
SumasPorTipo<Grupos2018> gGrupos2018;  // by IDU
SumasGuardadas gSumas2018;             // by IDU, of the IDU's rows when they are of several kinds

int kEdaxx() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDAXX"));
    return clave;
}
int kEdaxx2018() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDAXX2018"));
    return clave;
}

const Grupos2018& grupos2018(const QString& idu) {
    const auto sql = [](bool conGrilla) {
        return QStringLiteral("SELECT EDAXX2018.IDU, EDAXX2018.TIPO1") + listaSumasC(1, 21) + kC21 +
               (conGrilla ? totalesGrilla() : QString()) +
               QStringLiteral(
                   " FROM EDAXX2018 WHERE EDAXX2018.IDU = ?"
                   " GROUP BY EDAXX2018.IDU, EDAXX2018.TIPO1");
    };
    static const QString conGrilla = sql(true), sinGrilla = sql(false);
    return guardadas(gGrupos2018, kEdaxx2018(), idu, QString(), [&] {
        const bool grilla = conTotalesGrilla();
        Grupos2018 g;
        for (platform::db::Recordset rs = engine::consulta(grilla ? conGrilla : sinGrilla, {idu}); !rs.eof();
             rs.moveNext())
            g.push_back({rs.field(1), leer2018(rs, 2, grilla)});
        return g;
    });
}

// Whether two texts are equal as the connection's NOCASE collation compares them, told here when both
// are plain ASCII without a NUL: between such texts it folds the letters A-Z and nothing else, so they
// are equal when of equal length with equal folded characters. None for any other text (letters beyond
// ASCII fold by their Unicode case), which the database compares.
std::optional<bool> igualesSinCaso(const QString& a, const QString& b) {
    const auto simple = [](const QString& t) {
        for (const QChar c : t)
            if (c.unicode() == 0 || c.unicode() > 0x7F) return false;
        return true;
    };
    if (!simple(a) || !simple(b)) return std::nullopt;
    if (a.size() != b.size()) return false;
    const auto baja = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (baja(a[i].unicode()) != baja(b[i].unicode())) return false;
    return true;
}

// Whether a group's TIPO1 is the kind asked for, compared as the database compares the column (its
// collation, without regard to case): the group is then the rows a statement for that kind selects.
// A pass asks this for every group at every look at the kinds' sums: plain texts are compared here, the
// database answers for the rest.
bool mismoTipo1(const QVariant& clave, const QString& tipo) {
    if (clave.isNull()) return false;
    if (clave.typeId() == QMetaType::QString) {
        const QString& texto = *static_cast<const QString*>(clave.constData());
        if (texto == tipo) return true;
        if (const std::optional<bool> iguales = igualesSinCaso(texto, tipo)) return *iguales;
    }
    const platform::db::Recordset rs =
        engine::consulta(QStringLiteral("SELECT ? = ? COLLATE NOCASE"), {clave, tipo});
    return !rs.eof() && rs.fieldNumber(0).value_or(0) == 1;
}

// The IDUs whose sums were asked for one TIPO1: their rows are read once for every kind at once.
QStringList gIdusPorTipo;

// The 21 column sums of EDAXX2018 for an IDU, and for one TIPO1 when tipo is not empty. For an IDU
// asked by kind, the sums of the kinds come from one read of its rows, and so do those of the whole IDU
// when its rows are of a single kind (the same rows added in the same order); otherwise the IDU's rows
// are summed on their own. The sums handed stay valid until the next call for the same IDU.
const std::vector<double>& buscarSumas2018(const QString& idu, const QString& tipo) {
    const auto sql = [](bool conGrilla) {
        return QStringLiteral("SELECT EDAXX2018.IDU") + listaSumasC(1, 21) + kC21 +
               (conGrilla ? totalesGrilla() : QString()) +
               QStringLiteral(" FROM EDAXX2018 WHERE EDAXX2018.IDU = ? GROUP BY EDAXX2018.IDU");
    };
    static const QString porIduConGrilla = sql(true), porIdu = sql(false);
    static const std::vector<double> kCeros = [] {
        std::vector<double> v(kTotalesGrilla + kSumas2018, 0.0);
        v[kNegativosC21] = v[kFraccionesC21] = qQNaN();
        v[kFilasGrilla] = qQNaN();
        return v;
    }();
    if (!tipo.isEmpty()) {
        if (!gIdusPorTipo.contains(idu)) gIdusPorTipo << idu;
        for (const Grupo2018& g : grupos2018(idu))
            if (mismoTipo1(g.tipo1, tipo)) return g.sumas;
        return kCeros;
    }
    if (gIdusPorTipo.contains(idu)) {
        const Grupos2018& grupos = grupos2018(idu);
        if (grupos.empty()) return kCeros;
        if (grupos.size() == 1) return grupos.front().sumas;
    }
    return guardadas(gSumas2018, kEdaxx2018(), idu, QString(), [&] {
        const bool grilla = conTotalesGrilla();
        const platform::db::Recordset rs = engine::consulta(grilla ? porIduConGrilla : porIdu, {idu});
        return rs.eof() ? kCeros : leer2018(rs, 1, grilla);
    });
}

// A pass asks for the same few sums a hundred times while nothing is written: each IDU and kind is
// found again where it was last found while the connection's marks cannot have moved since (the same
// serieMarcas, not 0: the kept sums were neither read again nor dropped) and no IDU was asked by kind
// since (which may change where the sums of a whole IDU are taken from).
struct Encontradas {
    QString idu, tipo;
    quint64 serie = 0;
    qsizetype idusPorTipo = 0;
    const std::vector<double>* sumas = nullptr;
};
std::vector<Encontradas> gEncontradas;

const std::vector<double>& sumas2018(const QString& idu, const QString& tipo) {
    // Equal texts of equal nullness; the same characters (a caller's literal) are equal without a look.
    const auto mismo = [](const QString& a, const QString& b) {
        if (a.size() != b.size() || a.isNull() != b.isNull()) return false;
        return a.constData() == b.constData() || a == b;
    };
    const quint64 serie = engine::serieMarcas();
    // With the caches off the kept sums are read anew and dropped (serieMarcas gives 0 while the
    // connection's number stays): what was found before may be gone.
    if (serie == 0 && !gEncontradas.empty()) gEncontradas.clear();
    Encontradas* previa = nullptr;
    for (Encontradas& e : gEncontradas)
        if (mismo(e.idu, idu) && mismo(e.tipo, tipo)) {
            if (serie != 0 && e.serie == serie && e.idusPorTipo == gIdusPorTipo.size()) return *e.sumas;
            previa = &e;
            break;
        }
    const std::vector<double>& s = buscarSumas2018(idu, tipo);
    const quint64 despues = engine::serieMarcas();
    if (serie != 0 && despues == serie) {
        if (!previa) {
            if (gEncontradas.size() >= 64) gEncontradas.clear();
            previa = &gEncontradas.emplace_back(Encontradas{idu, tipo});
        }
        previa->serie = serie;
        previa->idusPorTipo = gIdusPorTipo.size();
        previa->sumas = &s;
    } else if (previa) {
        previa->serie = 0;
    }
    return s;
}

// The sums of the IDU's rows, all kinds, when they were read since EDAXX2018 was last written (kept
// and standing); nullptr otherwise. Nothing is read.
const std::vector<double>* sumas2018Vigentes(const QString& idu) {
    const auto vigente = [&idu]<class T>(SumasPorTipo<T>& guardados) -> const T* {
        for (SumasDe<T>& s : guardados)
            if (s.idu.size() == idu.size() && s.idu.isNull() == idu.isNull() && s.idu == idu &&
                s.tipo.isNull() && engine::marcasVigentes(s.sumas.marcas, {kEdaxx2018()}))
                return &s.sumas.resultado;
        return nullptr;
    };
    if (const Grupos2018* g = vigente(gGrupos2018); g && g->size() == 1) return &g->front().sumas;
    return vigente(gSumas2018);
}

// The grid's totals of the IDU's rows (of one TIPO1 when tipo is not empty), from the sums read and kept
// while the table stands: a kind's group, or the IDU's groups added (whole amounts add up alike in any
// order) or its own read. Nothing when they are not kept, or a group's amounts were not all whole
// numbers.
std::optional<platform::db::TotalesCarga> totalesGrillaVigentes(const QString& idu, const QString& tipo) {
    const auto mismo = [&idu](const QString& a) {
        return a.size() == idu.size() && a.isNull() == idu.isNull() && a == idu;
    };
    std::optional<platform::db::TotalesCarga> t;
    // Each group's totals are exact; added up they stay exact while their absolute values add up
    // within 9e15.
    std::vector<double> absolutas(kSumas2018, 0.0);
    const auto sumar = [&t, &absolutas](const std::vector<double>& v) {
        if (v.size() < kTotalesGrilla + kSumas2018 || std::isnan(v[kFilasGrilla])) return false;
        if (!t) {
            t.emplace();
            t->sumas.assign(kSumas2018, 0.0);
        }
        t->filas += qint64(v[kFilasGrilla]);
        for (size_t i = 0; i < kSumas2018; ++i) {
            t->sumas[i] += v[kTotalesGrilla + i];
            absolutas[i] += std::fabs(v[kTotalesGrilla + i]);
            if (!(absolutas[i] < 9.0e15)) return false;
        }
        return true;
    };
    for (SumasDe<Grupos2018>& s : gGrupos2018) {
        if (!mismo(s.idu) || !s.tipo.isNull() || !engine::marcasVigentes(s.sumas.marcas, {kEdaxx2018()}))
            continue;
        int iguales = 0;
        for (const Grupo2018& g : s.sumas.resultado) {
            if (!tipo.isEmpty() && !mismoTipo1(g.tipo1, tipo)) continue;
            ++iguales;
            if (!sumar(g.sumas)) return std::nullopt;
        }
        // One kind is one group of the rows (the column's collation groups them as it selects them).
        if (!tipo.isEmpty() && iguales > 1) return std::nullopt;
        if (!t) {
            // No row of the kind: nothing to total.
            t.emplace();
            t->sumas.assign(kSumas2018, 0.0);
        }
        return t;
    }
    if (tipo.isEmpty())
        for (SumasDe<std::vector<double>>& s : gSumas2018)
            if (mismo(s.idu) && s.tipo.isNull() && engine::marcasVigentes(s.sumas.marcas, {kEdaxx2018()}))
                return sumar(s.sumas.resultado) ? t : std::nullopt;
    return std::nullopt;
}

// The eleven amount columns of EDAXX summed for an IDU (and one TIPO), the first TIPO's group.
const QString kColumnasEdaxx = QStringLiteral(
    "Sum(EDAXX.RENTAC) AS S1, Sum(EDAXX.RENTAP) AS S2, "
    "Sum(EDAXX.PORCREDI) AS S3, Sum(EDAXX.MONCREDI) AS S4, Sum(EDAXX.MONCREDISD) AS S5, "
    "Sum(EDAXX.MONIPE) AS S6, Sum(EDAXX.OTRO1) AS S7, Sum(EDAXX.OTRO2) AS S8, Sum(EDAXX.OTRO3) AS S9, "
    "Sum(EDAXX.OTRO4) AS S10, Sum(EDAXX.OTRO5) AS S11 FROM EDAXX WHERE EDAXX.IDU = ?");
const QString kSumasEdaxx = QStringLiteral("SELECT EDAXX.IDU, EDAXX.TIPO, ") + kColumnasEdaxx;
const std::vector<double>& sumasEdaxx(const QString& idu, const QString& tipo) {
    static const QString porIdu = kSumasEdaxx + QStringLiteral(" GROUP BY EDAXX.IDU, EDAXX.TIPO");
    static const QString porTipo =
        kSumasEdaxx + QStringLiteral(" AND EDAXX.TIPO = ? GROUP BY EDAXX.IDU, EDAXX.TIPO");
    static SumasGuardadas guardados;
    return guardadas(guardados, kEdaxx(), idu, tipo, [&] {
        return tipo.isEmpty() ? sumas(porIdu, {idu}, 11) : sumas(porTipo, {idu, tipo}, 11);
    });
}

// The same eleven sums over every row of the IDU, whatever its TIPO: a code that adds up an IDU's rows
// counts each of them, not only those of one kind. No TIPO beside them: the group of the IDU's rows has
// none of its own, and a column that is none of the group's keys would show one row's, at SQLite's pick.
const std::vector<double>& sumasEdaxxTodas(const QString& idu) {
    static const QString sql = QStringLiteral("SELECT EDAXX.IDU, ") + kColumnasEdaxx + QStringLiteral(" GROUP BY EDAXX.IDU");
    static SumasGuardadas guardados;
    return guardadas(guardados, kEdaxx(), idu, QStringLiteral("*"), [&] { return sumas(sql, {idu}, 11); });
}

}  // namespace sumas_hojas_detail

void SumaEDAXXPorIDU(const QString& idu, double& r1, double& r2, double& r3, double& r4) {
    // RENTAC, MONCREDI, MONCREDISD and MONIPE of every row of the IDU, among all its column sums.
    const auto& s = sumas_hojas_detail::sumasEdaxxTodas(idu);
    r1 = s[0];
    r2 = s[3];
    r3 = s[4];
    r4 = s[5];
}

const SumasEdaxx49* SumasEDAXX49() {
    namespace d = sumas_hojas_detail;
    // The rows' own conditions, as each statement over some of them puts them.
    static const QString sql = [] {
        QString t = QStringLiteral(
            "SELECT EDAXX.IDU, EDAXX.TIPO, Sum(EDAXX.RENTAC) AS S1, Sum(EDAXX.MONCREDI) AS S2, "
            "Sum(EDAXX.MONCREDISD) AS S3, Sum(EDAXX.MONIPE) AS S4");
        const char* const kAgricola = "EDAXX.CODIGOF22 = 'AGRIC'";
        const char* const kAgricolaSinRut = "EDAXX.CODIGOF22 = 'AGRIC' AND EDAXX.RUT = 'NO'";
        const char* const kSinRut = "EDAXX.RUT = 'NO'";
        const char* const kNoAgricola = "EDAXX.CODIGOF22 = 'NOAGR'";
        const std::pair<const char*, const char*> partes[] = {
            {kAgricola, "RENTAC"},       {kAgricolaSinRut, "MONCREDISD"},
            {kAgricolaSinRut, "MONIPE"}, {kSinRut, "MONCREDISD"},
            {kSinRut, "MONIPE"},         {kNoAgricola, "RENTAC"},
            {kNoAgricola, "MONCREDI"},   {kNoAgricola, "MONCREDISD"},
        };
        for (const auto& [condicion, columna] : partes)
            t += QStringLiteral(", Sum(CASE WHEN %1 THEN EDAXX.%2 END)")
                     .arg(QLatin1String(condicion), QLatin1String(columna));
        t += QStringLiteral(", Count(*), Sum(CASE WHEN %1 THEN 1 ELSE 0 END), Sum(CASE WHEN %2 THEN 1 ELSE 0 END), "
                            "Sum(CASE WHEN EDAXX.CODIGOF22 IS NULL THEN 1 ELSE 0 END)")
                 .arg(QLatin1String(kAgricola), QLatin1String(kNoAgricola));
        return t + QStringLiteral(" FROM EDAXX WHERE EDAXX.IDU = '49' GROUP BY EDAXX.IDU, EDAXX.TIPO");
    }();
    static engine::Guardado<std::optional<SumasEdaxx49>> guardado;
    const std::optional<SumasEdaxx49>& s =
        engine::guardado(guardado, {d::kEdaxx()}, {}, []() -> std::optional<SumasEdaxx49> {
            const platform::db::Recordset rs = engine::consulta(sql);
            if (rs.rows() > 1) return std::nullopt;
            SumasEdaxx49 r;
            if (rs.eof()) return r;
            int i = 2;
            for (double& x : r.todas) x = engine::numero(rs, i++);
            r.rentaAgricola = engine::numero(rs, i++);
            for (double& x : r.agricolaSinRut) x = engine::numero(rs, i++);
            for (double& x : r.sinRut) x = engine::numero(rs, i++);
            for (double& x : r.noAgricola) x = engine::numero(rs, i++);
            r.filas = engine::numero(rs, i++);
            r.filasAgricolas = engine::numero(rs, i++);
            r.filasNoAgricolas = engine::numero(rs, i++);
            r.filasSinCodigo = engine::numero(rs, i++);
            return r;
        });
    return s ? &*s : nullptr;
}

void SumaEDAXXNoAgricola(double& r1, double& r2, double& r3) {
    namespace d = sumas_hojas_detail;
    if (const SumasEdaxx49* s = SumasEDAXX49()) {
        r1 = s->noAgricola[1];
        r2 = s->noAgricola[2];
        r3 = s->noAgricola[0];
        return;
    }
    const auto s =
        d::sumas(QStringLiteral("SELECT EDAXX.IDU, EDAXX.TIPO, Sum(EDAXX.RENTAC) AS S1, "
                                "Sum(EDAXX.MONCREDI) AS S2, Sum(EDAXX.MONCREDISD) AS S3, "
                                "Sum(EDAXX.MONIPE) AS S4 FROM EDAXX WHERE EDAXX.CODIGOF22 = 'NOAGR' "
                                "AND EDAXX.IDU = '49' GROUP BY EDAXX.IDU, EDAXX.TIPO"),
                 {}, 4);
    r1 = s[1];
    r2 = s[2];
    r3 = s[0];
}

void SumaEDAXXColumnas(const QString& idu, const QString& tipo, double& r1, double& r2, double& r3,
                       double& r4, double& r5, double& r6, double& r7, double& r8, double& r9) {
    namespace d = sumas_hojas_detail;
    (void)r9;
    const auto& v = d::sumasEdaxx(idu, tipo);
    const auto S = [&v](int k) { return v[size_t(k - 1)]; };
    if (idu == u"RD") {
        r1 = S(1) + S(2) + S(3) + S(4);
        r2 = S(6) + S(7) + S(8) + S(9) + S(11);
        const double t = r3 + r1;
        r3 = t;
        r4 = Redondear(t * 0.4, 0);
        r5 = t;
        const double exceso = Redondear(t * 0.4, 0) - t;
        r6 = exceso > 0 ? exceso : 0;
        r7 = 0;
        r8 = 0;
    } else if (idu == u"EX") {
        r1 = S(1);
        r2 = S(2) + S(4) + S(8) + S(9);
        r3 = Redondear((S(5) + S(6)) * 0.65, 0);
        r4 = S(7) + S(10);
        r5 = 0;
        r6 = 0;
        r7 = 0;
        r8 = 0;
    } else {
        r1 = S(1) + S(2) + S(3) + S(4);
        r2 = S(6) + S(7) + S(8) + S(9) + S(11);
        r3 = S(10);
        r4 = S(5) + r1 + S(7);
        r5 = S(5) + r1 + S(11);
        r6 = Redondear((S(8) + S(9)) * 0.65, 0);
        r7 = S(10);
        r8 = S(9) + S(10) + S(11);
    }
}

double TotalPartidasInciso3() {
    const auto s = sumas_hojas_detail::sumas(
        QStringLiteral("SELECT Sum(OTRO1) AS S1, Sum(OTRO2) AS S2, Sum(OTRO3) AS S3, Sum(OTRO4) AS S4, "
                       "Sum(OTRO5) AS S5, Sum(OTRO6) AS S6 FROM EDAXX WHERE IDU = '03' GROUP BY IDU"),
        {}, 6);
    double total = 0;
    for (double x : s) total += x;
    return total;
}

void SumaEDAXX2018PorTipo(const QString& idu, const QString& tipo, std::array<double, 18>& r) {
    const auto& s = sumas_hojas_detail::sumas2018(idu, tipo);
    r[0] = s[0] + s[1] + s[2] + s[3];
    for (int k = 5; k <= 21; ++k) r[size_t(k - 4)] = s[size_t(k - 1)];
}

void SumaEDAXX2018Arreglo(const QString& idu, std::array<double, 21>& a) {
    a.fill(0);
    const auto& s = sumas_hojas_detail::sumas2018(idu, QString());
    for (size_t i = 0; i < a.size(); ++i) a[i] = s[i];
}

std::optional<double> SumaC21SinSigno(const QString& idu) {
    namespace d = sumas_hojas_detail;
    const std::vector<double>* s = d::sumas2018Vigentes(idu);
    if (!s) return std::nullopt;
    const double negativos = (*s)[d::kNegativosC21], fracciones = (*s)[d::kFraccionesC21], total = (*s)[20];
    // Whole amounts of no sign whose total a double holds: every partial sum, in any order, is exact.
    const bool sinSigno = std::isnan(negativos) || negativos == 0;
    const bool enteras = std::isnan(fracciones) || fracciones == 0;
    if (!sinSigno || !enteras || !(total < 9007199254740992.0)) return std::nullopt;
    return total;
}

double TotalEDAXX2018Caso(const QString& idu, const QString& tipo, int selector) {
    const auto& v = sumas_hojas_detail::sumas2018(idu, tipo);
    const auto S = [&v](int k) { return v[size_t(k - 1)]; };
    switch (selector) {
        case 0:
            return S(1) + S(2) + S(3) + S(4);
        case 1:
            return S(7) + S(8) + S(11) + S(12) + S(16) + S(17);
        case 2:
            return S(5) + S(6);
        case 3:
            return S(8) + S(10) + S(12) + S(17);
        case 4:
            return S(7) + S(11) + S(16);
        case 5:
            return S(21);
        case 6:
            return S(15) + S(20);
        case 7:
            return S(12);
        case 8:
            return S(8) + S(10) + S(17);
        case 9:
            return S(11);
        case 10:
            return S(7) + S(9) + S(16);
        case 11:
            return S(13);
        case 12:
            return S(14);
        case 13:
            return S(18);
        case 14:
            return S(19);
        case 15:
            return S(7) + S(9) + S(18);
        case 16:
            return S(10) + S(12) + S(19);
        case 17:
            return S(7) + S(9) + S(16);
        case 18:
            return S(9) + S(10);
        default:
            return 0;
    }
}

std::optional<platform::db::TotalesCarga> TotalesCargaEDAXX2018(const QString& idu, const QString& tipo) {
    return sumas_hojas_detail::totalesGrillaVigentes(idu, tipo);
}
