/*
 * Measures a school for the memory messages, estimates how much memory the complete search needs,
 * and works out how much the process may take. TamanoEscuela::de and estimar both walk a chosen
 * set of subject positions. disponible reads Linux's /proc and /sys files and the address-space
 * rlimit, and keeps the smallest figure it can read. limitePredeterminado halves that figure and
 * raises it to a floor. Nothing is cached, so every call reads the files again.
 */
#include "engine/complete/MemoriaCompleta.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <unordered_set>

namespace tavisco::motor {

TamanoEscuela TamanoEscuela::de(const Planteo& planteo, std::span<const std::int32_t> materias) {
    TamanoEscuela t;
    // Sets are used because several subjects share a group row or a teacher and each must be
    // counted once; hours and subjects are plain sums.
    std::unordered_set<std::int32_t> filas;
    std::unordered_set<std::int32_t> docentes;
    auto contar = [&](const MateriaPlanteo& m) {
        filas.insert(m.fila);
        docentes.insert(m.docente);
        t.horas += m.horas;
        ++t.asignaturas;
    };
    // An empty span stands for every subject of the planteo, so the whole school is measured.
    if (materias.empty()) {
        for (const MateriaPlanteo& m : planteo.materias()) {
            contar(m);
        }
    } else {
        for (const std::int32_t m : materias) {
            // Each value must be a valid position in planteo.materias(); it is used as an index
            // without a check.
            contar(planteo.materias()[static_cast<std::size_t>(m)]);
        }
    }
    t.grupos = static_cast<std::int64_t>(filas.size());
    t.profesores = static_cast<std::int64_t>(docentes.size());
    return t;
}

// Unlike TamanoEscuela::de, an empty span counts no subjects here and gives kBase alone. Example:
// 100 subjects with 30 usable slots each make 3000 slots, so the estimate is 16 MiB + 3000 × 2560
// bytes = 24,457,216 bytes.
std::size_t MemoriaCompleta::estimar(const Planteo& planteo,
                                     std::span<const std::int32_t> materias) {
    std::size_t casillas = 0;
    for (const std::int32_t m : materias) {
        casillas += static_cast<std::size_t>(
            tamano(planteo.materias()[static_cast<std::size_t>(m)].usables));
    }
    return kBase + casillas * kPorCasilla;
}

namespace {

// The first number in the file at `ruta`; nullopt when it cannot be read (or says "max").
std::optional<unsigned long long> numeroEn(const std::string& ruta) {
    // A file that does not open, or whose first token is not a number (such as "max"), gives
    // nullopt because fscanf then matches nothing.
    std::FILE* archivo = std::fopen(ruta.c_str(), "r");
    if (archivo == nullptr) {
        return std::nullopt;
    }
    unsigned long long n = 0;
    const bool leido = std::fscanf(archivo, "%llu", &n) == 1;
    std::fclose(archivo);
    return leido ? std::optional<unsigned long long>(n) : std::nullopt;
}

// "MemAvailable" of /proc/meminfo, in bytes.
std::optional<std::size_t> disponibleEnElSistema() {
    std::FILE* archivo = std::fopen("/proc/meminfo", "r");
    if (archivo == nullptr) {
        return std::nullopt;
    }
    char linea[256];
    std::optional<std::size_t> bytes;
    while (std::fgets(linea, sizeof linea, archivo) != nullptr) {
        unsigned long long kib = 0;
        // Only the MemAvailable line matches the pattern; the kernel reports it in KiB, so it is
        // scaled to bytes.
        if (std::sscanf(linea, "MemAvailable: %llu kB", &kib) == 1) {
            bytes = static_cast<std::size_t>(kib) * 1024;
            break;
        }
    }
    std::fclose(archivo);
    return bytes;
}

// What the process's memory control group still allows (cgroup v2 or v1); nullopt without a
// limit. A container's limit is often far below the machine's free memory.
std::optional<std::size_t> disponibleEnElGrupo() {
    std::FILE* archivo = std::fopen("/proc/self/cgroup", "r");
    if (archivo == nullptr) {
        return std::nullopt;
    }
    std::string v2;
    std::string v1;
    char linea[4096];
    // A v2 line has the form "0::path". A v1 memory line has ":memory:" before its path, and the 8
    // skipped characters are the length of ":memory:".
    while (std::fgets(linea, sizeof linea, archivo) != nullptr) {
        std::string l(linea);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) {
            l.pop_back();
        }
        if (l.rfind("0::", 0) == 0) {
            v2 = l.substr(3);
        } else if (const auto p = l.find(":memory:"); p != std::string::npos) {
            v1 = l.substr(p + 8);
        }
    }
    std::fclose(archivo);
    std::optional<unsigned long long> limite;
    std::optional<unsigned long long> uso;
    if (!v1.empty()) {
        limite = numeroEn("/sys/fs/cgroup/memory" + v1 + "/memory.limit_in_bytes");
        uso = numeroEn("/sys/fs/cgroup/memory" + v1 + "/memory.usage_in_bytes");
    }
    // The v1 files are tried first; the v2 files are read only when no v1 limit could be read.
    if (!limite && !v2.empty()) {
        limite = numeroEn("/sys/fs/cgroup" + v2 + "/memory.max");
        uso = numeroEn("/sys/fs/cgroup" + v2 + "/memory.current");
    }
    // v1 reports "no limit" as a huge page-aligned number.
    if (!limite || !uso || *limite >= (1ULL << 60)) {
        return std::nullopt;
    }
    // What is left is the limit minus current usage, clamped to 0 when usage already reaches the
    // limit.
    return static_cast<std::size_t>(*limite > *uso ? *limite - *uso : 0);
}

// What the address-space limit (ulimit -v) still allows; nullopt without one.
std::optional<std::size_t> disponibleBajoElLimite() {
    rlimit limite{};
    // The first field of /proc/self/statm is the process's total virtual size in pages, the same
    // measure RLIMIT_AS bounds.
    if (getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    std::FILE* archivo = std::fopen("/proc/self/statm", "r");
    if (archivo == nullptr) {
        return std::nullopt;
    }
    unsigned long paginas = 0;
    const bool leido = std::fscanf(archivo, "%lu", &paginas) == 1;
    std::fclose(archivo);
    if (!leido) {
        return std::nullopt;
    }
    const auto usado =
        static_cast<std::size_t>(paginas) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto maximo = static_cast<std::size_t>(limite.rlim_cur);
    return maximo > usado ? maximo - usado : 0;
}

} // namespace

// It starts from the system figure, or 0 when that is unreadable. Each other known figure replaces
// a 0 or lowers the result to the smaller value. Example: 8 GiB available in the system, 2 GiB
// left in the group and no ulimit give 2 GiB.
std::size_t MemoriaCompleta::disponible() {
    std::size_t bytes = disponibleEnElSistema().value_or(0);
    for (const auto otro : {disponibleEnElGrupo(), disponibleBajoElLimite()}) {
        if (otro) {
            bytes = bytes == 0 ? *otro : std::min(bytes, *otro);
        }
    }
    return bytes;
}

// When nothing can be read, disponible() is 0, so the result is kMinimo (256 MiB). With 6 GiB
// available it is 3 GiB.
std::size_t MemoriaCompleta::limitePredeterminado() {
    return std::max(disponible() / 2, kMinimo);
}

} // namespace tavisco::motor
