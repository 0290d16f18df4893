#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Semana.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::pruebas {

// Slots by day and hour, 0-based: lun(0) is Monday 1ª, mar(0) Tuesday 1ª.
constexpr int lun(int h) {
    return casilla(0, h);
}
constexpr int mar(int h) {
    return casilla(1, h);
}
constexpr int mie(int h) {
    return casilla(2, h);
}
constexpr int jue(int h) {
    return casilla(3, h);
}
constexpr int vie(int h) {
    return casilla(4, h);
}
constexpr int sab(int h) {
    return casilla(5, h);
}

// A live teacher record.
Profesor profesorPrueba(std::u16string_view nombre, std::u16string_view apellido, std::int32_t id);

// A live subject record for small hand-built schools: the group key from the group's name, the
// given slots free ("1") and counted in horasDisponibles.
Asignatura materiaPrueba(std::u16string_view nombre, std::u16string_view grupo, int profesor,
                         int numero, int horas, int maxDiaria, int contiguidad,
                         std::initializer_list<int> casillas);

// The bytes of records or grid entries as they lie in memory, which is how the files hold them.
template <typename Registro>
std::string bytesDe(const std::vector<Registro>& registros) {
    std::string bytes(registros.size() * sizeof(Registro), '\0');
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), registros.data(), bytes.size());
    }
    return bytes;
}
template <typename Registro>
std::string bytesDe(const Registro& registro) {
    return bytesDe(std::vector<Registro>{registro});
}

// Writes `bytes` bytes from `datos` to `ruta`, replacing the file; throws when it cannot.
void escribirRegistros(const std::filesystem::path& ruta, const void* datos, std::size_t bytes);
template <typename Registro>
void escribirRegistros(const std::filesystem::path& ruta, const std::vector<Registro>& registros) {
    escribirRegistros(ruta, registros.data(), registros.size() * sizeof(Registro));
}

} // namespace tavisco::pruebas
