#include "engine/interface/CanalProgreso.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::motor {

namespace {

std::runtime_error fallo(const std::string& nombre, const char* que, int error) {
    return std::runtime_error("No se pudo " + std::string(que) +
                              " la memoria compartida del progreso \"" + nombre +
                              "\": " + std::strerror(error));
}

bool caracterDeSufijo(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

// Holds flock on the shared descriptor for one copy. A private buffer (descriptor -1) needs none.
class CanalProgreso::CerrojoArchivo {
public:
    CerrojoArchivo(int descriptor, int modo) : descriptor_(descriptor) {
        if (descriptor_ < 0) {
            return;
        }
        while (flock(descriptor_, modo) != 0 && errno == EINTR) {
        }
    }
    ~CerrojoArchivo() {
        if (descriptor_ >= 0) {
            flock(descriptor_, LOCK_UN);
        }
    }
    CerrojoArchivo(const CerrojoArchivo&) = delete;
    CerrojoArchivo& operator=(const CerrojoArchivo&) = delete;

private:
    int descriptor_;
};

std::string CanalProgreso::nombreCompartido(const std::string& sufijo) {
    std::string nombre = "/dllmemfilemap." + std::to_string(geteuid());
    if (sufijo.empty()) {
        return nombre;
    }
    for (const char c : sufijo) {
        if (!caracterDeSufijo(c)) {
            throw std::runtime_error(
                "Sufijo no válido para la memoria compartida del progreso: \"" + sufijo + "\"");
        }
    }
    return nombre + "." + sufijo;
}

std::unique_ptr<CanalProgreso> CanalProgreso::compartido(const std::string& nombre) {
    bool nuevo = true;
    int fd = shm_open(nombre.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        nuevo = false;
        fd = shm_open(nombre.c_str(), O_RDWR | O_CLOEXEC, 0);
    }
    if (fd < 0) {
        throw fallo(nombre, nuevo ? "crear" : "abrir", errno);
    }
    struct stat estado {};
    if (fstat(fd, &estado) != 0) {
        const int error = errno;
        close(fd);
        throw fallo(nombre, "consultar", error);
    }
    // A block of another user could be read or spoiled by that user: never use it.
    if (estado.st_uid != geteuid()) {
        close(fd);
        throw std::runtime_error("La memoria compartida del progreso \"" + nombre +
                                 "\" pertenece a otro usuario.");
    }
    if ((estado.st_mode & 077) != 0) {
        fchmod(fd, 0600);
    }
    // A block that another process has just created may not be sized yet; growing it fills zeros.
    if (estado.st_size < static_cast<off_t>(kBytes) && ftruncate(fd, kBytes) != 0) {
        const int error = errno;
        close(fd);
        throw fallo(nombre, "dimensionar", error);
    }
    void* mapa = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapa == MAP_FAILED) {
        const int error = errno;
        close(fd);
        throw fallo(nombre, "mapear", error);
    }
    // A new block is already all zeros (the empty text): ftruncate fills it so. Clearing it again
    // here could wipe a text that a second process wrote in the meantime.
    // The mapping and the descriptor stay until the process ends.
    return std::unique_ptr<CanalProgreso>(new CanalProgreso(static_cast<char16_t*>(mapa), fd));
}

std::unique_ptr<CanalProgreso> CanalProgreso::local() {
    auto propio = std::make_unique<char16_t[]>(kUnidades);
    char16_t* bloque = propio.get();
    std::unique_ptr<CanalProgreso> canal(new CanalProgreso(bloque, -1));
    canal->propio_ = std::move(propio);
    return canal;
}

CanalProgreso::CanalProgreso(char16_t* bloque, int descriptor)
    : bloque_(bloque), descriptor_(descriptor) {}

// The shared block stays mapped for the life of the process: another thread may still be copying
// out of it while the library is being torn down.
CanalProgreso::~CanalProgreso() = default;

void CanalProgreso::escribir(std::u16string_view texto) {
    const auto cero = texto.find(u'\0');
    if (cero != std::u16string_view::npos) {
        texto = texto.substr(0, cero);
    }
    const std::size_t n = texto.size() < kMaxTexto ? texto.size() : kMaxTexto;
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    CerrojoArchivo cerrojoArchivo(descriptor_, LOCK_EX);
    if (n > 0) {
        std::memcpy(bloque_, texto.data(), n * sizeof(char16_t));
    }
    bloque_[n] = u'\0';
}

void CanalProgreso::escribir(const char16_t* texto) {
    if (texto == nullptr) {
        escribir(std::u16string_view());
        return;
    }
    // Look no further than the capacity: the caller's text need not end within reach.
    std::size_t n = 0;
    while (n < kMaxTexto && texto[n] != u'\0') {
        ++n;
    }
    escribir(std::u16string_view(texto, n));
}

void CanalProgreso::leer(char16_t* destino, std::size_t capacidad) const {
    if (destino == nullptr || capacidad < 1) {
        return;
    }
    const std::size_t limite = capacidad - 1 < kMaxTexto ? capacidad - 1 : kMaxTexto;
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    CerrojoArchivo cerrojoArchivo(descriptor_, LOCK_SH);
    std::size_t n = 0;
    while (n < limite && bloque_[n] != u'\0') {
        destino[n] = bloque_[n];
        ++n;
    }
    destino[n] = u'\0';
}

std::u16string CanalProgreso::leer() const {
    char16_t copia[kUnidades];
    leer(copia, kUnidades);
    return std::u16string(copia);
}

} // namespace tavisco::motor
