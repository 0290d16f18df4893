#pragma once

#include <string>
#include <string_view>

namespace tavisco::hojas {

// Writing an exported file without ever leaving half of one: the file is made whole as a
// temporary image in the temporary folder, then put in place atomically by the store's
// ArchivoProyecto::instalar (a copy next to the target, synced, renamed over it). A failure
// leaves the target as it was.
class ArchivoDestino {
public:
    // Creates the temporary image (empty). Raises ErrorHoja when it cannot.
    ArchivoDestino();
    // Removes the image.
    ~ArchivoDestino();
    ArchivoDestino(const ArchivoDestino&) = delete;
    ArchivoDestino& operator=(const ArchivoDestino&) = delete;

    const std::string& imagen() const { return imagen_; }

    // Replaces the image's content by `bytes`. Raises ErrorHoja on failure.
    void escribir(std::string_view bytes) const;
    // Puts the image in place as `destino`. Raises ErrorHoja naming `destino` on failure.
    void instalar(const std::string& destino) const;

private:
    std::string imagen_;
};

// `bytes` written to `destino` through an ArchivoDestino.
void escribirArchivo(const std::string& destino, std::string_view bytes);

} // namespace tavisco::hojas
