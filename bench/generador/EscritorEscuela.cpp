/*
 * Writes each record vector as one raw byte block to its shift's file, teachers first, then
 * subjects.
 */
#include "bench/generador/EscritorEscuela.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tavisco::banco {

namespace {

template <typename Registro>
void escribirRegistros(const std::filesystem::path& ruta, const std::vector<Registro>& registros) {
    std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
    if (archivo) {
        archivo.write(reinterpret_cast<const char*>(registros.data()),
                      static_cast<std::streamsize>(registros.size() * sizeof(Registro)));
        archivo.close();
    }
    // Checked after the write and close, so a failed open, a short write or a failed close all
    // raise the same error.
    if (!archivo) {
        throw std::runtime_error("no se pudo escribir " + ruta.string());
    }
}

} // namespace

void escribirEscuela(const Escuela& escuela, const std::filesystem::path& carpeta, Turno turno) {
    // Missing parent folders are created too; an existing folder is left as it is.
    std::filesystem::create_directories(carpeta);
    escribirRegistros(carpeta / archivoProfesores(turno), escuela.profesores);
    escribirRegistros(carpeta / archivoAsignaturas(turno), escuela.asignaturas);
}

} // namespace tavisco::banco
