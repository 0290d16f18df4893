/*
 * Reads a test school from a text file of semicolon-separated lines into teachers and subjects. A
 * "profesor" line has four fields (id, first name, surname); an "asignatura" line has nine, the
 * last a space-separated list of usable slots. Blank lines and lines starting with '#' are
 * skipped, and any other line throws.
 */
#include "tests/complete/EscuelaTexto.h"

#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tavisco::pruebas {

namespace {

// Empty fields between separators are kept, but a trailing ';' adds none: "a;b;" gives two fields,
// so a subject line ending in an empty slot list has eight fields and is rejected.
std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> partes;
    std::istringstream entrada(linea);
    std::string parte;
    while (std::getline(entrada, parte, ';')) {
        partes.push_back(parte);
    }
    return partes;
}

} // namespace

// Non-numeric id, hour or slot fields make std::stoi throw out of here.
EscuelaTexto leerEscuelaTexto(const std::filesystem::path& ruta) {
    std::ifstream archivo(ruta);
    if (!archivo) {
        throw std::runtime_error("no se puede abrir " + ruta.string());
    }
    EscuelaTexto escuela;
    std::string linea;
    while (std::getline(archivo, linea)) {
        if (linea.empty() || linea.front() == '#') {
            continue;
        }
        const std::vector<std::string> c = campos(linea);
        if (c.size() == 4 && c[0] == "profesor") {
            Profesor p = profesorEnBlanco();
            p.id = std::stoi(c[1]);
            copiarTexto(p.nombre, desdeUtf8(c[2]));
            copiarTexto(p.apellido, desdeUtf8(c[3]));
            escuela.profesores.push_back(p);
        } else if (c.size() == 9 && c[0] == "asignatura") {
            Asignatura a = asignaturaEnBlanco();
            copiarTexto(a.nombre, desdeUtf8(c[1]));
            copiarTexto(a.grupo, desdeUtf8(c[2]));
            a.claveGrupo = claveGrupo(desdeUtf8(c[2]));
            a.profesor = std::stoi(c[3]);
            a.numero = std::stoi(c[4]);
            a.horasSemanales = std::stoi(c[5]);
            a.maxDiaria = std::stoi(c[6]);
            a.contiguidad = std::stoi(c[7]);
            std::istringstream casillas(c[8]);
            // Each listed slot is marked free and counted in horasDisponibles, so a slot listed
            // twice is counted twice.
            for (int s; casillas >> s;) {
                a.disponible[s] = kLibre;
                ++a.horasDisponibles;
            }
            escuela.asignaturas.push_back(a);
        } else {
            throw std::runtime_error("línea mal formada en " + ruta.string() + ": " + linea);
        }
    }
    return escuela;
}

} // namespace tavisco::pruebas
