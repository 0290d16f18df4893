#include "tests/support/RegistrosPrueba.h"

#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

namespace tavisco::pruebas {

Asignatura materiaPrueba(std::u16string_view nombre, std::u16string_view grupo, int profesor,
                         int numero, int horas, int maxDiaria, int contiguidad,
                         std::initializer_list<int> casillas) {
    Asignatura a = asignaturaEnBlanco();
    copiarTexto(a.nombre, nombre);
    copiarTexto(a.grupo, grupo);
    a.profesor = profesor;
    a.numero = numero;
    a.claveGrupo = claveGrupo(grupo);
    for (int s : casillas) {
        a.disponible[s] = kLibre;
    }
    a.horasDisponibles = static_cast<int>(casillas.size());
    a.horasSemanales = horas;
    a.maxDiaria = maxDiaria;
    a.contiguidad = contiguidad;
    return a;
}

} // namespace tavisco::pruebas
