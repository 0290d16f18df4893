/*
 * Fills blank teacher and subject records with test values and writes raw bytes to files.
 * materiaPrueba derives the group key from the group's name, so records built here line up with
 * listarClaves and the grid rows.
 */
#include "tests/support/RegistrosPrueba.h"

#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

#include <fstream>
#include <stdexcept>

namespace tavisco::pruebas {

Profesor profesorPrueba(std::u16string_view nombre, std::u16string_view apellido, std::int32_t id) {
    // Starting from the blank record leaves every field that is not set here at its blank value.
    Profesor p = profesorEnBlanco();
    copiarTexto(p.nombre, nombre);
    copiarTexto(p.apellido, apellido);
    p.id = id;
    return p;
}

Asignatura materiaPrueba(std::u16string_view nombre, std::u16string_view grupo, int profesor,
                         int numero, int horas, int maxDiaria, int contiguidad,
                         std::initializer_list<int> casillas) {
    Asignatura a = asignaturaEnBlanco();
    copiarTexto(a.nombre, nombre);
    copiarTexto(a.grupo, grupo);
    a.profesor = profesor;
    a.numero = numero;
    a.claveGrupo = claveGrupo(grupo);
    // Each listed slot is marked free. horasDisponibles is the list's length, so a slot listed
    // twice is counted twice.
    for (int s : casillas) {
        a.disponible[s] = kLibre;
    }
    a.horasDisponibles = static_cast<int>(casillas.size());
    a.horasSemanales = horas;
    a.maxDiaria = maxDiaria;
    a.contiguidad = contiguidad;
    return a;
}

void escribirRegistros(const std::filesystem::path& ruta, const void* datos, std::size_t bytes) {
    // trunc replaces any existing file. Closing before the state check means that errors raised
    // during the flush also lead to the throw.
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(static_cast<const char*>(datos), static_cast<std::streamsize>(bytes));
    salida.close();
    if (!salida) {
        throw std::runtime_error("no se pudo escribir " + ruta.string());
    }
}

} // namespace tavisco::pruebas
