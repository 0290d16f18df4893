#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tavisco::pruebas {

// A fresh data folder for one test under the build tree, set as TAVISCO_DATA_DIR while the
// object lives and removed afterwards.
class CarpetaDatosPrueba {
public:
    CarpetaDatosPrueba() {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/datos-prueba-XXXXXX";
        if (mkdtemp(plantilla.data()) == nullptr) {
            std::abort();
        }
        ruta_ = plantilla;
        setenv("TAVISCO_DATA_DIR", ruta_.c_str(), 1);
    }
    ~CarpetaDatosPrueba() {
        unsetenv("TAVISCO_DATA_DIR");
        std::error_code error;
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(ruta_, error);
    }
    CarpetaDatosPrueba(const CarpetaDatosPrueba&) = delete;
    CarpetaDatosPrueba& operator=(const CarpetaDatosPrueba&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }

    // Writes `contenido` (or `bytes` zero bytes) to the file `nombre` of the folder.
    void escribir(std::string_view nombre, std::string_view contenido) const {
        std::ofstream(ruta_ / std::string(nombre), std::ios::binary)
            .write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
    }
    void ceros(std::string_view nombre, std::size_t bytes) const {
        escribir(nombre, std::string(bytes, '\0'));
    }
    // Copies the example school's files of shift 1 into the folder.
    void copiarEjemplo() const {
        for (const char* nombre : {"acma\xc3\xb1"
                                   "ana.dat",
                                   "mat1.dat"}) {
            std::filesystem::copy_file(std::filesystem::path(TAVISCO_EJEMPLO) / nombre,
                                       ruta_ / nombre);
        }
    }

private:
    std::filesystem::path ruta_;
};

inline constexpr std::string_view kProfesores1 = "acma\xc3\xb1"
                                                 "ana.dat";
inline constexpr std::string_view kAsignaturas1 = "mat1.dat";

} // namespace tavisco::pruebas
