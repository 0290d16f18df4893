/*
 * Writes a file through a temporary image. The constructor creates an empty unique file with
 * mkstemp in the temporary folder, escribir fills it, instalar hands it to
 * ArchivoProyecto::instalar for the target, and the destructor unlinks it. escribirArchivo runs
 * these steps in order, and every failure becomes an ErrorHoja.
 */
#include "hojas/ArchivoDestino.h"

#include "editor/store/ArchivoProyecto.h"
#include "hojas/TablaHoja.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tavisco::hojas {

ArchivoDestino::ArchivoDestino() {
    std::error_code error;
    std::string plantilla = std::filesystem::temp_directory_path(error).string();
    // Falls back to /tmp when the system's temporary folder cannot be found.
    if (error || plantilla.empty()) {
        plantilla = "/tmp";
    }
    plantilla += "/tavisco-hoja.XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        throw ErrorHoja("No se puede crear un archivo temporal: " + causaError(errno) + ".");
    }
    ::close(fd);
    imagen_ = plantilla;
}

ArchivoDestino::~ArchivoDestino() {
    ::unlink(imagen_.c_str());
}

void ArchivoDestino::escribir(std::string_view bytes) const {
    std::FILE* f = std::fopen(imagen_.c_str(), "wb");
    if (f == nullptr) {
        throw ErrorHoja("No se puede escribir un archivo temporal: " + causaError(errno) + ".");
    }
    const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // errno is saved before fclose can change it, so the message names the write's error.
    const int error = errno;
    if (std::fclose(f) != 0 || !escrito) {
        throw ErrorHoja("No se puede escribir un archivo temporal: " + causaError(error) + ".");
    }
}

void ArchivoDestino::instalar(const std::string& destino) const {
    try {
        ArchivoProyecto::instalar(imagen_, destino);
    } catch (const std::system_error& e) {
        throw ErrorHoja("No se puede escribir \"" + destino +
                        "\": " + causaError(e.code().value()) + ".");
    } catch (const std::exception& e) {
        throw ErrorHoja("No se puede escribir \"" + destino + "\": " + e.what());
    }
}

void escribirArchivo(const std::string& destino, std::string_view bytes) {
    const ArchivoDestino archivo;
    archivo.escribir(bytes);
    archivo.instalar(destino);
}

} // namespace tavisco::hojas
