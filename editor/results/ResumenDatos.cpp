/*
 * Builds a shift's data summary as CR LF text, gives it a title, and splits and encodes it for
 * saving. texto scans the teachers and, for each counted one, every subject, summing hours into a
 * per-group map, a per-teacher map and a total while tracking the widest name of each list; it
 * then writes the total and the two lists in the maps' key order. lineas splits any text into
 * lines and bytesGuardados joins them again with CR LF as UTF-8, so a text goes through lineas
 * before it is saved.
 */
#include "editor/results/ResumenDatos.h"

#include "editor/results/TurnoConsultado.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

namespace tavisco::results {

namespace {

constexpr std::u16string_view kRaya = u"---------------------------------"; // 33 hyphens
constexpr std::u16string_view kFin = u"\r\n";

// Hours add up in 32 bits as the records hold them; past the int32 range they wrap around
// instead of overflowing (the conversion back to int32 is modular since C++20).
std::int32_t sumar(std::int32_t a, std::int32_t b) {
    // Adding as unsigned makes overflow defined: 2147483647 + 1 gives 0x80000000, which converts
    // back to -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// to_string yields only ASCII digits and a minus sign, so widening each char to char16_t is exact.
std::u16string decimal(std::int32_t valor) {
    const std::string ascii = std::to_string(valor);
    return std::u16string(ascii.begin(), ascii.end());
}

// "<name padded to `ancho`> = <hours in at least 2 characters>\r\n"
void agregarFila(std::u16string& texto, const std::u16string& nombre, std::size_t ancho,
                 std::int32_t horas) {
    texto += nombre;
    // std::min keeps the blank count from wrapping when the name is as long as ancho or longer.
    // Example: ancho 6 and "1A" get 4 blanks.
    texto.append(ancho - std::min(ancho, nombre.size()), u' ');
    texto += u" = ";
    const std::u16string cifras = decimal(horas);
    // Right-aligns to two characters: 7 becomes " 7", while 12 and -3 stay as they are.
    if (cifras.size() < 2) {
        texto += u' ';
    }
    texto += cifras;
    texto += kFin;
}

// A heading is a hyphen line, the text, another hyphen line and a blank line.
void agregarEncabezado(std::u16string& texto, std::u16string_view linea) {
    texto += kRaya;
    texto += kFin;
    texto += linea;
    texto += kFin;
    texto += kRaya;
    texto += kFin;
    texto += kFin;
}

} // namespace

std::u16string ResumenDatos::texto(const std::vector<Profesor>& profesores,
                                   const std::vector<Asignatura>& asignaturas) {
    // std::u16string compares unit by unit as unsigned 16-bit values: the ordinal order.
    std::map<std::u16string, std::int32_t> horasGrupo;
    std::map<std::u16string, std::int32_t> horasProfesor;
    std::int32_t total = 0;
    std::size_t anchoGrupo = 0;
    std::size_t anchoProfesor = 0;

    for (const Profesor& profesor : profesores) {
        // A teacher with id 0 or below is neither listed nor counted, and only subjects matching a
        // counted id add hours.
        if (profesor.id <= 0) {
            continue;
        }
        const std::u16string etiqueta = TurnoConsultado::etiqueta(profesor);
        anchoProfesor = std::max(anchoProfesor, etiqueta.size());
        // A second teacher under the same label starts the count again.
        std::int32_t& suyas = horasProfesor[etiqueta];
        suyas = 0;
        for (const Asignatura& asignatura : asignaturas) {
            // Subjects are scanned once per teacher, so each teacher entry with a given id adds
            // every subject of that id to the groups and the total.
            if (asignatura.profesor != profesor.id) {
                continue;
            }
            const std::int32_t horas = asignatura.horasSemanales;
            suyas = sumar(suyas, horas);
            const std::u16string grupo = textoDe(asignatura.grupo);
            // operator[] starts a group at 0 the first time its name is seen; groups appear only
            // through a counted subject.
            std::int32_t& delGrupo = horasGrupo[grupo];
            delGrupo = sumar(delGrupo, horas);
            total = sumar(total, horas);
            anchoGrupo = std::max(anchoGrupo, grupo.size());
        }
    }

    std::u16string texto;
    texto += kRaya;
    texto += kFin;
    texto += u"HORAS SEMANALES DEL TURNO = ";
    texto += decimal(total);
    texto += kFin;
    texto += kRaya;
    texto += kFin;
    texto += kFin;
    agregarEncabezado(texto, u"HORAS SEMANALES DE LOS GRUPOS");
    // std::map iterates in ascending key order, so the lists come out sorted without a separate
    // sort.
    for (const auto& [grupo, horas] : horasGrupo) {
        agregarFila(texto, grupo, anchoGrupo, horas);
    }
    texto += kFin;
    agregarEncabezado(texto, u"HORAS SEMANALES DE LOS PROFESORES");
    for (const auto& [etiqueta, horas] : horasProfesor) {
        agregarFila(texto, etiqueta, anchoProfesor, horas);
    }
    return texto;
}

std::u16string ResumenDatos::titulo(std::string_view archivoProyecto, Turno turno) {
    std::u16string titulo = u"Resumen de datos ";
    // stem() drops the folder and the last extension; an empty path gives an empty stem, so the
    // title then ends in the blank after "datos".
    titulo += desdeUtf8(std::filesystem::path(archivoProyecto).stem().string());
    if (turnoValido(turno)) {
        titulo += u" - Turno ";
        titulo += nombreTurno(turno);
    }
    return titulo;
}

std::vector<std::u16string> ResumenDatos::lineas(std::u16string_view texto) {
    std::vector<std::u16string> lineas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        // Finds the next CR or LF; the text up to it becomes a line.
        const std::size_t corte = texto.find_first_of(u"\r\n", inicio);
        if (corte == std::u16string_view::npos) {
            lineas.emplace_back(texto.substr(inicio));
            break;
        }
        lineas.emplace_back(texto.substr(inicio, corte - inicio));
        inicio = corte + 1;
        // CR directly followed by LF is one break: "a\r\nb\n" gives "a" and "b", while "a\n\nb"
        // gives "a", "" and "b".
        if (texto[corte] == u'\r' && inicio < texto.size() && texto[inicio] == u'\n') {
            ++inicio;
        }
    }
    return lineas;
}

std::string ResumenDatos::bytesGuardados(const std::vector<std::u16string>& lineas) {
    std::string bytes;
    for (const std::u16string& linea : lineas) {
        // CR LF follows every line, the last one included.
        bytes += aUtf8(linea);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace tavisco::results
