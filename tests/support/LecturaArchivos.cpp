/*
 * Reads a whole file into a byte string, then copies as many whole values of T as fit into a
 * vector. The three public readers are that template instantiated for teachers, subjects and grid
 * entries. Only leerGrilla passes on the flag that reports leftover bytes.
 */
#include "tests/support/LecturaArchivos.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace tavisco::pruebas {

namespace {

std::optional<std::string> leerBytes(const std::filesystem::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        return std::nullopt;
    }
    // The stream iterators read every byte, whitespace included, because the stream is binary and
    // unformatted.
    return std::string(std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>());
}

template <typename T>
std::optional<std::vector<T>> leerComo(const std::filesystem::path& ruta, bool* sobrante) {
    const auto bytes = leerBytes(ruta);
    if (!bytes) {
        return std::nullopt;
    }
    // Integer division drops a trailing partial value. For example, 10 bytes read as int32 give 2
    // values, and sobrante becomes true.
    std::vector<T> valores(bytes->size() / sizeof(T));
    // memcpy is skipped on an empty vector, whose data() may be null.
    if (!valores.empty()) {
        std::memcpy(valores.data(), bytes->data(), valores.size() * sizeof(T));
    }
    if (sobrante != nullptr) {
        *sobrante = bytes->size() % sizeof(T) != 0;
    }
    return valores;
}

} // namespace

std::optional<std::vector<Profesor>> leerProfesores(const std::filesystem::path& ruta) {
    // nullptr: for teachers and subjects, a trailing partial record is dropped without notice.
    return leerComo<Profesor>(ruta, nullptr);
}

std::optional<std::vector<Asignatura>> leerAsignaturas(const std::filesystem::path& ruta) {
    return leerComo<Asignatura>(ruta, nullptr);
}

std::optional<std::vector<std::int32_t>> leerGrilla(const std::filesystem::path& ruta,
                                                    bool* sobrante) {
    return leerComo<std::int32_t>(ruta, sobrante);
}

} // namespace tavisco::pruebas
