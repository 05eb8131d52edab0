// The two record tables of the upload file against the printed tables kept in tests/support.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "filing/RegistrosUpload.h"

namespace {

using filing::FilaRegistro;
using filing::TipoRegistro;

// Splits a row at its bars and trims the cells. A row begins and ends with a bar, so the split
// yields an outer piece on both sides, and these are dropped: "| 5 | 10 11 |" gives "5" and "10
// 11".
QStringList celdas(const QString& linea) {
    QStringList c = linea.split(u'|');
    c.removeFirst();
    c.removeLast();
    for (QString& s : c) s = s.trimmed();
    return c;
}

// Reads "5-8" as 5, 6, 7, 8. Without a dash the first and last parts are the same, so "5" gives
// just 5.
QList<int> rango(const QString& texto) {
    QList<int> lugares;
    const QStringList partes = texto.split(u'-');
    const int desde = partes.first().toInt(), hasta = partes.last().toInt();
    for (int s = desde; s <= hasta; ++s) lugares.append(s);
    return lugares;
}

// slot -> code of a printed table: rows "| n | c c c ... |" (ten lugares from n, "-" skips one) or
// "| a-b | c c ... |" (the n-th code fills the n-th slot of the range).
std::map<int, int> leeTabla(const QString& archivo) {
    QFile f(QStringLiteral(QNF22_SOURCE_DIR "/tests/support/") + archivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
    std::map<int, int> tabla;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Keeps table rows and skips prose, rulers and the heading row, which is recognized by the
        // word "Slot".
        if (!linea.startsWith(QStringLiteral("| ")) || linea.contains(QStringLiteral("Slot"))) continue;
        const QStringList c = celdas(linea);
        const QStringList codigos =
            c[1].split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
        QList<int> lugares = rango(c[0]);
        // Turns a single starting slot into as many consecutive ones as there are codes. For "| 10
        // | 100 - 102 |" the slots are 10, 11 and 12; the dash counts as a place here and is
        // skipped below, so 102 stays on 12.
        if (lugares.size() == 1 && codigos.size() > 1)  // a row of consecutive lugares from its first
            for (int i = 1; i < codigos.size(); ++i) lugares.append(lugares.first() + i);
        EXPECT_EQ(lugares.size(), codigos.size()) << linea.toStdString();
        // Stops at the shorter list, since the check above reports a mismatch without ending the
        // function.
        for (int i = 0; i < std::min(lugares.size(), codigos.size()); ++i) {
            if (codigos[i] == u'-') continue;
            EXPECT_FALSE(tabla.count(lugares[i]))
                << "slot " << lugares[i] << " twice in " << archivo.toStdString();
            tabla[lugares[i]] = codigos[i].toInt();
        }
    }
    return tabla;
}

// Turns program rows into the same slot-to-code form as the printed tables. A map would silently
// keep one row per slot, so repeated slots are reported before the assignment.
std::map<int, int> comoMapa(std::span<const FilaRegistro> filas, bool conIdentidad) {
    std::map<int, int> m;
    for (const FilaRegistro& f : filas) {
        if (!conIdentidad && f.tipo == TipoRegistro::kIdentidad) continue;
        EXPECT_FALSE(m.count(f.slot)) << "slot " << f.slot << " twice";
        m[f.slot] = f.codigo;
    }
    return m;
}

TEST(RecordTables, MatchThePrintedTablesSlotBySlot) {
    const std::map<int, int> impreso1 = leeTabla(QStringLiteral("TablasUploadBloque1.txt"));
    const std::map<int, int> impreso2 = leeTabla(QStringLiteral("TablasUploadBloque2.txt"));
    const auto bloque1 = filing::TablaBloque1();
    const auto bloque2 = filing::TablaBloque2();
    ASSERT_EQ(bloque1.size(), 318u);
    ASSERT_EQ(bloque2.size(), 720u);
    EXPECT_EQ(impreso1.size(), 318u);
    // Four fewer than the program's 720 rows: the identification records are not in the printed
    // table, and comoMapa leaves them out below with false.
    EXPECT_EQ(impreso2.size(), 716u);
    EXPECT_EQ(comoMapa(bloque1, true), impreso1);
    EXPECT_EQ(comoMapa(bloque2, false), impreso2);

    // The identification records, and the two codes rounded before they are written.
    std::map<int, int> identidad;
    std::set<int> redondeados;
    for (const FilaRegistro& f : bloque2) {
        if (f.tipo == TipoRegistro::kIdentidad) identidad[f.slot] = f.codigo;
        if (f.tipo == TipoRegistro::kRedondeado) redondeados.insert(f.codigo);
    }
    EXPECT_EQ(identidad, (std::map<int, int>{{273, 14}, {277, 650}, {278, 3}, {279, 903}}));
    EXPECT_EQ(redondeados, (std::set<int>{872, 896}));
    // Rounding and identification belong to the second table; every row of the first must be a
    // plain number.
    for (const FilaRegistro& f : bloque1) EXPECT_EQ(f.tipo, TipoRegistro::kNumerico) << f.slot;
}

TEST(RecordTables, SharedSlotsAgreeAndNoSlotIsOutsideTheWrittenRanges) {
    const std::map<int, int> m1 = comoMapa(filing::TablaBloque1(), true);
    const std::map<int, int> m2 = comoMapa(filing::TablaBloque2(), true);
    int compartidos = 0;
    std::set<int> codigos;
    for (const auto& [slot, codigo] : m1) {
        if (m2.count(slot)) {
            ++compartidos;
            // Where both tables fill a slot they must agree on its code, or the record would
            // depend on which one wrote last.
            EXPECT_EQ(m2.at(slot), codigo) << "slot " << slot;
        }
    }
    EXPECT_EQ(compartidos, 42);
    for (const auto* m : {&m1, &m2})
        for (const auto& [slot, codigo] : *m) {
            EXPECT_TRUE(slot >= 0 && slot <= 1040) << slot;
            // Slots 191 to 203 and 264 to 272 are passed over when the lines are assembled, so a
            // row placed there would be lost from the file.
            EXPECT_FALSE(slot >= 191 && slot <= 203) << slot;
            EXPECT_FALSE(slot >= 264 && slot <= 272) << slot;
            if (!(slot >= 273 && slot <= 279)) codigos.insert(codigo);
        }
    // The tables cover 318 + 720 - 42 = 996 different slots. Without the four identification slots
    // 992 remain, and the same number of codes means one for each.
    EXPECT_EQ(codigos.size(), 992u);
    // Each code has one slot: a code in two lugares would be written twice.
    std::map<int, int> slotDeCodigo;
    for (const auto* m : {&m1, &m2})
        for (const auto& [slot, codigo] : *m) {
            if (slot >= 273 && slot <= 279) continue;
            // emplace keeps the first slot seen for a code. Meeting the code again is fine when
            // the slot is the same, as with the 42 shared slots, and fails when it differs.
            const auto [it, nuevo] = slotDeCodigo.emplace(codigo, slot);
            EXPECT_TRUE(nuevo || it->second == slot) << "code " << codigo;
        }
}

}  // namespace
