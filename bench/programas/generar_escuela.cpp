// tavisco-generar-escuela: writes a generated school into a data folder, to reproduce a
// benchmark or a test case by hand.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "model/Turno.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr const char* kAyuda =
    "Uso: tavisco-generar-escuela --grupos N --salida CARPETA [opciones]\n"
    "Escribe en CARPETA los archivos de profesores y asignaturas de una escuela generada.\n"
    "  --grupos N        cantidad de grupos (1..1000)\n"
    "  --salida CARPETA  carpeta de datos (se crea si falta)\n"
    "  --semilla S       semilla (por omisión 1): la misma semilla da la misma escuela\n"
    "  --perfil P        densa (25 a 40 horas por grupo, por omisión), ligera (unas 14 horas\n"
    "                    por grupo) , holgada (grupos con horas de sobra)\n"
    "                    o apretada (grupos llenos y profesores muy cargados)\n"
    "  --turno T         1, 2 o 3 (por omisión 1)\n"
    "  --dias D          días de la semana (1..6; por omisión los del perfil)\n"
    "  --horas H         horas por día (1..9; por omisión las del perfil)\n"
    "  --libres N        registros de asignatura libres intercalados (por omisión 0)\n";

// Reads all of `texto` as a T. It fails when from_chars fails, when the number overflows T, or
// when characters are left over, so "12x" and "" are rejected rather than read as 12.
template <typename T>
bool leerNumero(std::string_view texto, T& valor) {
    const auto* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Every usage error prints its message and then the help on stderr, and returns 2, which main
// returns as the exit status.
int errorDeUso(const std::string& mensaje) {
    std::fprintf(stderr, "%s\n%s", mensaje.c_str(), kAyuda);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int grupos = 0;
    std::uint64_t semilla = 1;
    std::string perfil = "densa";
    std::string salida;
    tavisco::Turno turno = 1;
    // -1 means "not given": the profile's own days and hours stay unless --dias or --horas replace
    // them, and those options only accept values of 1 or more.
    int dias = -1;
    int horas = -1;
    int libres = 0;
    // Arguments go in pairs. Every option but --help takes the next argument as its value, so
    // "--grupos --help" tries to read "--help" as a number and fails.
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--help" || opcion == "-h") {
            std::fputs(kAyuda, stdout);
            return 0;
        }
        // An option that comes last, with no value after it, is a usage error.
        if (i + 1 >= argc) {
            return errorDeUso("Falta el valor de " + std::string(opcion) + ".");
        }
        const std::string_view valor = argv[++i];
        bool bien = true;
        if (opcion == "--grupos") {
            bien = leerNumero(valor, grupos);
        } else if (opcion == "--semilla") {
            bien = leerNumero(valor, semilla);
        } else if (opcion == "--perfil") {
            perfil = valor;
        } else if (opcion == "--salida") {
            salida = valor;
        } else if (opcion == "--turno") {
            // The shift is parsed as the numeric Turno type first, and only then checked with
            // turnoValido.
            bien = leerNumero(valor, turno) && tavisco::turnoValido(turno);
        } else if (opcion == "--dias") {
            bien = leerNumero(valor, dias) && dias >= 1;
        } else if (opcion == "--horas") {
            bien = leerNumero(valor, horas) && horas >= 1;
        } else if (opcion == "--libres") {
            bien = leerNumero(valor, libres);
        } else {
            return errorDeUso("Opción desconocida: " + std::string(opcion));
        }
        if (!bien) {
            return errorDeUso("Valor no válido para " + std::string(opcion) + ": " +
                              std::string(valor));
        }
    }
    // grupos stays 0 when --grupos was never given, so this one check catches both a missing
    // option and a value below 1.
    if (grupos < 1 || salida.empty()) {
        return errorDeUso("Faltan --grupos o --salida.");
    }

    tavisco::banco::PerfilEscuela p;
    // porNombre fills `p` for the named profile with the group count and seed, and returns false
    // for an unknown name.
    if (!tavisco::banco::PerfilEscuela::porNombre(perfil, grupos, semilla, p)) {
        return errorDeUso("Perfil desconocido: " + perfil);
    }
    if (dias >= 0) {
        p.dias = dias;
    }
    if (horas >= 0) {
        p.horasPorDia = horas;
    }
    // Unlike days and hours, the free records always replace the profile's value, which defaults
    // to 0.
    p.registrosLibres = libres;
    try {
        // Both generation and writing may throw. The error is reported and the program exits with
        // 2, the same code as a usage error.
        const tavisco::banco::Escuela escuela = tavisco::banco::GeneradorEscuela(p).generar();
        tavisco::banco::escribirEscuela(escuela, salida, turno);
        // The summary is printed only after the folder was written without error.
        std::printf("%d grupos, %zu profesores, %zu asignaturas, %d horas semanales; "
                    "semana de %d días y %d horas. Escrito en %s\n",
                    grupos, escuela.profesores.size(), escuela.asignaturas.size(),
                    escuela.horasTotales(), escuela.dias, escuela.horasPorDia, salida.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    return 0;
}
