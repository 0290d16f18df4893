#include "engine/run/EscritorHorario.h"

#include "engine/run/ComprobacionHorario.h"
#include "model/CarpetaDatos.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavisco::motor {

void escribirHorario(Turno turno, const std::vector<std::int32_t>& grilla,
                     std::span<const Profesor> profesores,
                     std::span<const Asignatura> asignaturas) {
    ComprobacionHorario(profesores, asignaturas).exigir(grilla);
    const std::string nombre = archivoHorario(turno);
    const std::string ruta = carpetaDatos() + nombre;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> archivo(
        nombre.empty() ? nullptr : std::fopen(ruta.c_str(), "wb"), &std::fclose);
    if (!archivo) {
        throw std::runtime_error("Fallo al abrir el archivo de Horarios");
    }
    if (!grilla.empty() &&
        std::fwrite(grilla.data(), grilla.size() * sizeof(std::int32_t), 1, archivo.get()) != 1) {
        throw std::runtime_error("Error al escribir el archivo de horarios");
    }
    if (std::fclose(archivo.release()) != 0) {
        throw std::runtime_error("Error al escribir el archivo de horarios");
    }
}

} // namespace tavisco::motor
