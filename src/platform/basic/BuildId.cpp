/*
 * Finds the build id by walking the note segments of the executable as mapped in memory, so no
 * file is opened; the first call does the walk and later calls return the stored result.
 */
#include "platform/basic/BuildId.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace platform::basic {

namespace {

// The first object dl_iterate_phdr reports is the executable: its notes are searched for the build id.
int leerPrimero(struct dl_phdr_info* info, size_t, void* data) {
    auto* id = static_cast<QByteArray*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* fin = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= fin) {
            ElfW(Nhdr) nota;
            std::memcpy(&nota, p, sizeof nota);
            const char* nombre = p + sizeof nota;
            // Name and descriptor are each padded to a multiple of four bytes: a size of 5
            // advances 8, 20 stays 20.
            const char* desc = nombre + ((nota.n_namesz + 3) & ~3u);
            const char* siguiente = desc + ((nota.n_descsz + 3) & ~3u);
            if (siguiente > fin) break;
            // The length 4 counts the terminating zero of "GNU", which memcmp compares too.
            if (nota.n_type == NT_GNU_BUILD_ID && nota.n_namesz == 4 && std::memcmp(nombre, "GNU", 4) == 0) {
                *id = QByteArray(desc, int(nota.n_descsz));
                return 1;
            }
            p = siguiente;
        }
    }
    return 1;  // only the executable
}

}  // namespace

const QByteArray& programBuildId() {
    // Initialized once, even with concurrent first callers; the returned reference stays valid
    // until program exit.
    static const QByteArray id = [] {
        QByteArray r;
        dl_iterate_phdr(leerPrimero, &r);
        return r;
    }();
    return id;
}

}  // namespace platform::basic
