#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <filesystem>
#include <vector>

namespace tavisco::pruebas {

// A small school written as text (tests/data/complete): one record a line, fields separated by
// ';', lines starting with '#' ignored.
//   profesor;id;nombre;apellido
//   asignatura;nombre;grupo;profesor;numero;horasSemanales;maxDiaria;contiguidad;casillas
// where casillas lists the free slots (dia * 9 + hora) separated by blanks. Subjects keep their
// order (their indexes in the subject file). Raises std::runtime_error on a malformed line.
struct EscuelaTexto {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
};

EscuelaTexto leerEscuelaTexto(const std::filesystem::path& ruta);

} // namespace tavisco::pruebas
