#include "cli/ProyectoLegible.h"

#include "model/LecturaRegistros.h"
#include "model/TextoErrorSistema.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace tavisco::cli {

namespace {

// A project starts with its first number at byte 0; blanks before it are still read as the
// store reads them, within this much.
constexpr std::size_t kInicio = 4096;
// The largest first number the store can read.
constexpr long long kValorMaximo = 2147483647;

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<std::string> ProyectoLegible::problema(const std::string& ruta) {
    int error = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(abrirArchivoComun(ruta, error),
                                                                  &std::fclose);
    if (!archivo) {
        if (error == ENOENT) {
            return "No existe el archivo de proyecto \"" + ruta + "\".";
        }
        if (error == EISDIR || error == EINVAL) {
            return "\"" + ruta + "\" no es un archivo de proyecto: " +
                   (error == EISDIR ? "es una carpeta." : "no es un archivo común.");
        }
        return mensajeErrorArchivo("No se puede abrir el archivo de proyecto", ruta, error);
    }
    std::array<char, kInicio> inicio{};
    const std::size_t leidos = std::fread(inicio.data(), 1, inicio.size(), archivo.get());
    if (std::ferror(archivo.get()) != 0) {
        return mensajeErrorArchivo("No se puede leer el archivo de proyecto", ruta, errno);
    }
    if (leidos == 0) {
        return "El archivo de proyecto \"" + ruta + "\" está vacío.";
    }
    // The first word is read as the store reads it (std::stoi): blanks, a sign, digits.
    std::size_t i = 0;
    while (i < leidos && esBlanco(inicio[i])) {
        ++i;
    }
    if (i < leidos && (inicio[i] == '+' || inicio[i] == '-')) {
        ++i;
    }
    std::size_t cifras = 0;
    long long valor = 0;
    while (i + cifras < leidos && inicio[i + cifras] >= '0' && inicio[i + cifras] <= '9') {
        if (valor <= kValorMaximo) {
            valor = valor * 10 + (inicio[i + cifras] - '0');
        }
        ++cifras;
    }
    if (cifras == 0) {
        return "\"" + ruta +
               "\" no es un archivo de proyecto de Tavisco: no empieza con un número (su "
               "contenido es otro o está dañado).";
    }
    if (valor > kValorMaximo) {
        return "El archivo de proyecto \"" + ruta +
               "\" está dañado: su primer número es demasiado grande.";
    }
    return std::nullopt;
}

} // namespace tavisco::cli
