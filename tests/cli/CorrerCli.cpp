/*
 * Runs the built tavisco-cli through the shell and reports what it printed and its exit status,
 * and checks a project's saved timetable for broken hard rules. correrCli uses entreComillas so
 * that each argument reaches the tool as one word. faltasDelHorario unpacks the project in memory,
 * reads one shift's subjects and grid, and hands them to ValidadorHorario.
 */
#include "tests/cli/CorrerCli.h"

#include "editor/store/ImagenProyecto.h"
#include "model/LecturaRegistros.h"
#include "tests/support/ValidadorHorario.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace tavisco::pruebas {

// Each embedded quote becomes '\'', which closes the quoting, adds an escaped quote and reopens
// it: it's becomes 'it'\''s'.
std::string entreComillas(const std::string& argumento) {
    std::string citado = "'";
    for (const char c : argumento) {
        citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return citado + "'";
}

SalidaCli correrCli(const std::vector<std::string>& argumentos, const std::string& entorno) {
    // `entorno` goes in unquoted, so the shell reads "COLUMNS=80" as a variable assignment for the
    // command.
    std::string orden = entorno.empty() ? std::string() : entorno + " ";
    orden += entreComillas(TAVISCO_BINARY_DIR "/bin/tavisco-cli");
    for (const std::string& a : argumentos) {
        orden += " " + entreComillas(a);
    }
    // Merges stderr into the pipe, so `texto` holds both streams.
    orden += " 2>&1";
    SalidaCli salida;
    std::FILE* tubo = popen(orden.c_str(), "r");
    // If popen fails, the result has an empty text and code -1.
    if (tubo == nullptr) {
        return salida;
    }
    char trozo[512];
    while (std::fgets(trozo, sizeof trozo, tubo) != nullptr) {
        salida.texto += trozo;
    }
    const int estado = pclose(tubo);
    // A run ended by a signal also gives -1.
    salida.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return salida;
}

std::vector<std::string> faltasDelHorario(const std::string& proyecto, int turno) {
    std::ifstream entrada(proyecto, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(entrada), {});
    try {
        const ImagenProyecto imagen(bytes);
        const auto materias = imagen.archivo("mat" + std::to_string(turno) + ".dat");
        const auto horario = imagen.archivo("horario" + std::to_string(turno) + ".dat");
        // The grid is read as 32-bit integers, so its size must be a multiple of 4 bytes.
        if (!materias || !horario || horario->size() % sizeof(std::int32_t) != 0) {
            return {"el proyecto no tiene el horario del turno " + std::to_string(turno)};
        }
        std::vector<std::int32_t> grilla(horario->size() / sizeof(std::int32_t));
        // Skips memcpy on an empty grid, whose data() may be null.
        if (!grilla.empty()) {
            std::memcpy(grilla.data(), horario->data(), horario->size());
        }
        const auto asignaturas = registrosDesdeBytes<Asignatura>(
            {reinterpret_cast<const unsigned char*>(materias->data()), materias->size()});
        return ValidadorHorario(asignaturas.registros).revisar(grilla);
    } catch (const std::exception& e) {
        return {std::string("no se pudo leer el proyecto: ") + e.what()};
    }
}

} // namespace tavisco::pruebas
