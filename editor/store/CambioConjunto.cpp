/*
 * Records and replays edits to the working files of a data folder. InstantaneaConjunto::capturar
 * reads every working file into a snapshot. The first CambioConjunto constructor compares two
 * snapshots and keeps, for each file that changed, only the bytes between the longest common
 * prefix and suffix. aplicar later replays those differences forward or backward, but only after
 * checking that every file still matches the side it starts from. Files are rewritten through a
 * temporary file that is renamed over the target.
 */
#include "editor/store/CambioConjunto.h"

#include "editor/store/CarpetaTrabajo.h"
#include "model/LecturaRegistros.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {

namespace {

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Gives nullopt when the file cannot be opened, cannot be stat'ed, is larger than
// InstantaneaConjunto::kTamanoMaximo, or reads short. A missing file and an unreadable one are
// therefore indistinguishable to callers.
std::optional<std::string> leer(const std::string& ruta) {
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> archivo(abrirArchivoComun(ruta, error));
    if (!archivo) {
        return std::nullopt;
    }
    struct stat estado {};
    if (::fstat(::fileno(archivo.get()), &estado) != 0 || estado.st_size < 0 ||
        static_cast<std::uint64_t>(estado.st_size) > InstantaneaConjunto::kTamanoMaximo) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(estado.st_size), '\0');
    const std::size_t leidos = std::fread(bytes.data(), 1, bytes.size(), archivo.get());
    if (leidos != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

// The bytes go to "<ruta>.deshacer" first and replace `ruta` only through rename, so a failed
// write never leaves a half-written target; the temporary file is removed on any failure.
bool escribir(const std::string& ruta, const std::string& bytes) {
    const std::string temporal = ruta + ".deshacer";
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        // A write interrupted by a signal is retried; any other error, or a write of zero bytes,
        // ends the loop and the short count makes the whole call fail.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        escritos += static_cast<std::size_t>(n);
    }
    const bool completo = escritos == bytes.size();
    if (::close(fd) != 0 || !completo || std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        ::unlink(temporal.c_str());
        return false;
    }
    return true;
}

// A null side means the file is absent on that side, and it is treated as empty for the
// comparison.
CambioConjunto::Diferencia diferencia(const std::string& nombre, const std::string* antes,
                                      const std::string* despues) {
    CambioConjunto::Diferencia d;
    d.nombre = nombre;
    d.existiaAntes = antes != nullptr;
    d.existeDespues = despues != nullptr;
    const std::string vacio;
    const std::string& a = antes != nullptr ? *antes : vacio;
    const std::string& b = despues != nullptr ? *despues : vacio;
    d.tamanoAntes = a.size();
    d.tamanoDespues = b.size();
    const std::size_t menor = std::min(a.size(), b.size());
    std::size_t prefijo = 0;
    while (prefijo < menor && a[prefijo] == b[prefijo]) {
        ++prefijo;
    }
    std::size_t sufijo = 0;
    // The suffix is bounded by menor - prefijo so it never overlaps the prefix. For example,
    // "abcXdef" against "abcYYdef" gives prefijo 3 and sufijo 3, so medioAntes is "X" and
    // medioDespues is "YY". For "aa" against "aaa", prefijo is 2, sufijo is 0, and the middles are
    // "" and "a".
    while (sufijo < menor - prefijo && a[a.size() - 1 - sufijo] == b[b.size() - 1 - sufijo]) {
        ++sufijo;
    }
    d.prefijo = prefijo;
    d.medioAntes = a.substr(prefijo, a.size() - prefijo - sufijo);
    d.medioDespues = b.substr(prefijo, b.size() - prefijo - sufijo);
    return d;
}

} // namespace

// Names are collected before any file is read; if the folder cannot be opened, the snapshot holds
// no files.
InstantaneaConjunto InstantaneaConjunto::capturar(const std::string& carpeta) {
    InstantaneaConjunto instantanea;
    std::vector<std::string> nombres;
    if (DIR* dir = ::opendir(carpeta.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            nombres.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& nombre : nombres) {
        if (!CarpetaTrabajo::esArchivoDeTrabajo(nombre)) {
            continue;
        }
        auto bytes = leer(carpeta + nombre);
        if (!bytes) {
            // A folder that happens to end in ".dat" is no file of the working set.
            if (!CarpetaTrabajo::existeDirectorio(carpeta + nombre)) {
                // A working file that exists but cannot be read makes the snapshot incomplete
                // instead of being silently treated as absent.
                instantanea.completa = false;
            }
            continue;
        }
        instantanea.archivos.emplace(nombre, std::move(*bytes));
    }
    return instantanea;
}

CambioConjunto::CambioConjunto(std::string texto, Turno turno, const InstantaneaConjunto& antes,
                               const InstantaneaConjunto& despues, const ListasGrupos& gruposAntes,
                               const ListasGrupos& gruposDespues)
    : texto_(std::move(texto)), turno_(turno), gruposAntes_(gruposAntes),
      gruposDespues_(gruposDespues) {
    auto a = antes.archivos.begin();
    auto b = despues.archivos.begin();
    // The loop walks both name-ordered maps in step. A name found only before becomes a deletion,
    // a name found only after becomes a creation, and a name with equal contents on both sides is
    // left out.
    while (a != antes.archivos.end() || b != despues.archivos.end()) {
        if (b == despues.archivos.end() || (a != antes.archivos.end() && a->first < b->first)) {
            diferencias_.push_back(diferencia(a->first, &a->second, nullptr));
            ++a;
        } else if (a == antes.archivos.end() || b->first < a->first) {
            diferencias_.push_back(diferencia(b->first, nullptr, &b->second));
            ++b;
        } else {
            if (a->second != b->second) {
                diferencias_.push_back(diferencia(a->first, &a->second, &b->second));
            }
            ++a;
            ++b;
        }
    }
}

CambioConjunto::CambioConjunto(std::string texto, Turno turno, const ListasGrupos& gruposAntes,
                               const ListasGrupos& gruposDespues)
    : texto_(std::move(texto)), turno_(turno), gruposAntes_(gruposAntes),
      gruposDespues_(gruposDespues) {}

bool CambioConjunto::toca(const std::string& nombre) const {
    return std::any_of(diferencias_.begin(), diferencias_.end(),
                       [&](const Diferencia& d) { return d.nombre == nombre; });
}

// The first pass reads and checks every file before anything is written, so a file that no longer
// matches the expected side makes the call return false with the folder untouched.
bool CambioConjunto::aplicar(const std::string& carpeta, bool haciaAtras) const {
    // First every file must be as the other side of the edit left it.
    std::vector<std::string> nuevos(diferencias_.size());
    for (std::size_t i = 0; i < diferencias_.size(); ++i) {
        const Diferencia& d = diferencias_[i];
        const bool existe = haciaAtras ? d.existeDespues : d.existiaAntes;
        const std::size_t tamano = haciaAtras ? d.tamanoDespues : d.tamanoAntes;
        const std::string& medioActual = haciaAtras ? d.medioDespues : d.medioAntes;
        const std::string& medioNuevo = haciaAtras ? d.medioAntes : d.medioDespues;
        const auto actual = leer(carpeta + d.nombre);
        // The file must exist exactly when the starting side says it did, and it must have that
        // side's size and middle at `prefijo`. The bytes outside the middle are not compared.
        if (actual.has_value() != existe) {
            return false;
        }
        const std::string contenido = actual.value_or(std::string());
        if (contenido.size() != tamano ||
            contenido.compare(d.prefijo, medioActual.size(), medioActual) != 0) {
            return false;
        }
        // The new content keeps the file's current prefix and suffix and swaps in the other side's
        // middle.
        nuevos[i] = contenido.substr(0, d.prefijo) + medioNuevo +
                    contenido.substr(d.prefijo + medioActual.size());
    }
    for (std::size_t i = 0; i < diferencias_.size(); ++i) {
        const Diferencia& d = diferencias_[i];
        const std::string ruta = carpeta + d.nombre;
        const bool quedara = haciaAtras ? d.existiaAntes : d.existeDespues;
        if (!quedara) {
            // A file that is already gone counts as removed.
            if (::unlink(ruta.c_str()) != 0 && errno != ENOENT) {
                return false;
            }
        } else if (!escribir(ruta, nuevos[i])) {
            return false;
        }
    }
    return true;
}

// Counts the names, both middles, and every group name at two bytes per UTF-16 unit; a group list
// that is empty (nullopt) adds nothing.
std::size_t CambioConjunto::bytes() const {
    std::size_t total = 0;
    for (const Diferencia& d : diferencias_) {
        total += d.nombre.size() + d.medioAntes.size() + d.medioDespues.size();
    }
    const auto grupos = [](const ListasGrupos& listas) {
        std::size_t suma = 0;
        for (const auto& lista : listas) {
            for (const auto& nombre : lista.value_or(std::vector<std::u16string>{})) {
                suma += nombre.size() * sizeof(char16_t);
            }
        }
        return suma;
    };
    return total + grupos(gruposAntes_) + grupos(gruposDespues_);
}

} // namespace tavisco
