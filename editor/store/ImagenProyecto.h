#pragma once

#include "editor/store/ArchivoProyecto.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavisco {

// A project file held in memory: its header read and checked by the same reader an open uses
// (ArchivoProyecto::leerCabecera), and where the bytes of each packed file lie in the image.
// Nothing is unpacked or written: a project can be looked into without a data folder (tests,
// fuzzing, tools). The image must outlive the object, whose spans point into it.
class ImagenProyecto {
public:
    struct Archivo {
        EntradaProyecto entrada;
        std::span<const char> bytes;
    };

    // Raises what ArchivoProyecto::leerCabecera raises for the same bytes (the declared sizes
    // needing more bytes than follow the header included). An older-version image is read as
    // well; its subject files keep their 472-byte records.
    explicit ImagenProyecto(std::span<const char> imagen);

    const CabeceraProyecto& cabecera() const { return cabecera_; }
    // Every packed file, ascending by its 8-bit name: the order in which the blocks follow the
    // header and in which an open unpacks them.
    const std::vector<Archivo>& archivos() const { return archivos_; }
    // The bytes of the file with that name in the data folder (UTF-8, "acmañana.dat"), if packed.
    std::optional<std::span<const char>> archivo(std::string_view nombreDisco) const;

private:
    CabeceraProyecto cabecera_;
    std::vector<Archivo> archivos_;
};

} // namespace tavisco
