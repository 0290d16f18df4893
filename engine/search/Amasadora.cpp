#include "engine/search/Amasadora.h"

#include "model/CarpetaDatos.h"
#include "model/GrillaResultado.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tavisco::motor {

Amasadora::Amasadora(Turno turno, const std::vector<Profesor>& profesores,
                     const std::vector<Asignatura>& asignaturas, std::uint32_t variante,
                     Coordinacion& coordinacion)
    : profesores_(profesores), asignaturas_(asignaturas), variante_(variante), turno_(turno),
      coordinacion_(coordinacion) {
    if (profesores_.empty() || asignaturas_.empty()) {
        throw std::runtime_error("Nada que ordenar.");
    }
}

bool Amasadora::ordenar() {
    // Frame of the search: it follows the stop and finished protocol and finds nothing.
    grilla_.assign(listarClaves(asignaturas_).size() * kCasillas, kCeldaVacia);
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        coordinacion_.terminado = true;
    }
    coordinacion_.senal.notify_one();
    return false;
}

void Amasadora::guardarResultado() {
    const std::string nombre = archivoHorario(turno_);
    const std::string ruta = carpetaDatos() + nombre;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(
        nombre.empty() ? nullptr : std::fopen(ruta.c_str(), "wb"), &std::fclose);
    if (!archivo) {
        throw std::runtime_error("Fallo al abrir el archivo de Horarios");
    }
    if (!grilla_.empty() &&
        std::fwrite(grilla_.data(), grilla_.size() * sizeof(std::int32_t), 1, archivo.get()) != 1) {
        throw std::runtime_error("Error al escribir el archivo de horarios");
    }
    if (std::fclose(archivo.release()) != 0) {
        throw std::runtime_error("Error al escribir el archivo de horarios");
    }
}

} // namespace tavisco::motor
