#pragma once

#include "model/Asignatura.h"

#include <initializer_list>
#include <string_view>

namespace tavisco::pruebas {

// A live subject record for small hand-built schools: the group key from the group's name, the
// given slots free ("1") and counted in horasDisponibles.
Asignatura materiaPrueba(std::u16string_view nombre, std::u16string_view grupo, int profesor,
                         int numero, int horas, int maxDiaria, int contiguidad,
                         std::initializer_list<int> casillas);

} // namespace tavisco::pruebas
