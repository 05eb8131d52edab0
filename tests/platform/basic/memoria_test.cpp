#include "platform/basic/Memoria.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace memoria_test {

using namespace platform::basic;

// The flags of the mapping of this process that holds [inicio, fin), from /proc/self/smaps; empty when
// no one mapping holds it.
QString banderasDe(const void* inicio, const void* fin) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const auto a = reinterpret_cast<std::uintptr_t>(inicio), b = reinterpret_cast<std::uintptr_t>(fin);
    bool dentro = false;
    // A file of /proc has no size: it is read to its end in one go.
    const QStringList lineas = QString::fromLatin1(smaps.readAll()).split(u'\n');
    for (const QString& crudo : lineas) {
        const QString linea = crudo.trimmed();
        const qsizetype guion = linea.indexOf(u'-');
        const qsizetype blanco = linea.indexOf(u' ');
        bool okDesde = false, okHasta = false;
        if (guion > 0 && blanco > guion) {
            const auto desde = linea.left(guion).toULongLong(&okDesde, 16);
            const auto hasta = linea.mid(guion + 1, blanco - guion - 1).toULongLong(&okHasta, 16);
            if (okDesde && okHasta) {
                dentro = desde <= a && b <= hasta;
                continue;
            }
        }
        if (dentro && linea.startsWith(QLatin1String("VmFlags:"))) return linea.mid(8).trimmed();
    }
    return {};
}

// A record set of the sizes a pass reads at ten thousand rows per table comes from the heap and goes
// back to it: the next one writes into pages the process already has. With the library's defaults each
// was a mapping of its own, given back to the system when freed.
TEST(MemoriaDelProceso, ARecordSetFreedStaysWithTheProcessForTheNext) {
    ASSERT_TRUE(ajustarMemoriaDelProceso().conservada);
    struct Case {
        const char* que;
        std::size_t bytes;
    } cases[] = {
        {"a few hundred rows", std::size_t(256) << 10},
        {"a table of many rows", std::size_t(4) << 20},
        {"every column of ten thousand rows", std::size_t(24) << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.que);
        const struct mallinfo2 antes = mallinfo2();
        auto* p = static_cast<char*>(std::malloc(c.bytes));
        ASSERT_NE(p, nullptr);
        std::memset(p, 1, c.bytes);
        const struct mallinfo2 tomado = mallinfo2();
        EXPECT_EQ(tomado.hblks, antes.hblks) << "taken from a mapping of its own";
        std::free(p);
        const struct mallinfo2 despues = mallinfo2();
        EXPECT_EQ(despues.arena, tomado.arena) << "given back to the system";
        EXPECT_GE(despues.fordblks, c.bytes);
    }
}

// The reserve is taken once, at the heap's top, and advised for huge pages as a whole; a second call
// neither takes another nor moves it.
TEST(MemoriaDelProceso, TheReserveIsAdvisedForHugePagesOnce) {
    const MemoriaDelProceso m = ajustarMemoriaDelProceso();
    if (!m.paginasGrandes) GTEST_SKIP() << "the system takes no advice for huge pages";
    const auto inicio = reinterpret_cast<std::uintptr_t>(m.inicio);
    const auto fin = reinterpret_cast<std::uintptr_t>(m.fin);
    constexpr std::uintptr_t dosMegas = std::uintptr_t(2) << 20;
    EXPECT_EQ(inicio % dosMegas, 0u);
    EXPECT_EQ(fin % dosMegas, 0u);
    // Both ends may lose part of a huge page to the alignment.
    EXPECT_GE(fin - inicio, kReservaDelHeap - 2 * dosMegas);
    EXPECT_LE(fin - inicio, kReservaDelHeap);
    EXPECT_TRUE(banderasDe(m.inicio, m.fin).split(u' ').contains(QStringLiteral("hg")))
        << banderasDe(m.inicio, m.fin).toStdString();

    const void* tope = sbrk(0);
    const MemoriaDelProceso otra = ajustarMemoriaDelProceso();
    EXPECT_EQ(otra.inicio, m.inicio);
    EXPECT_EQ(otra.fin, m.fin);
    EXPECT_EQ(sbrk(0), tope);
}

}  // namespace memoria_test
