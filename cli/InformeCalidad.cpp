/*
 * Formats the quality figures as fixed-width UTF-8 text for a terminal. Cells are padded by
 * display width as TablaTexto::ancho measures it rather than by bytes. mejora and cifras print one
 * textoCifra line per objective. turno adds a group table and a teacher table, each in the order
 * the TurnoConsultado lists them, with rows those lists never reach appended at the end.
 */
#include "cli/InformeCalidad.h"

#include "cli/TablaTexto.h"
#include "editor/results/TurnoConsultado.h"
#include "model/Codificacion.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace tavisco::cli {

namespace {

// `texto` filled with blanks to `ancho` terminal cells (on the left when `derecha`).
std::string columna(const std::u16string& texto, int ancho, bool derecha = false) {
    // A text already as wide as `ancho` or wider gets no padding and is not cut, so it pushes the
    // rest of its row to the right.
    const int relleno = std::max(0, ancho - TablaTexto::ancho(texto));
    const std::string blancos(static_cast<std::size_t>(relleno), ' ');
    return derecha ? blancos + aUtf8(texto) : aUtf8(texto) + blancos;
}

std::u16string numero(long long n) {
    return desdeUtf8(std::to_string(n));
}

// Each day becomes a space plus a 3-cell right-aligned number. A day the group's mask marks false
// prints "-", and a null mask (teachers) shows every day. With hours {4,0,…} and day two masked
// off, the line starts "   4   -".
std::string dias(const std::array<int, kDias>& horas, const std::array<bool, kDias>* delGrupo) {
    std::string linea;
    for (int d = 0; d < kDias; ++d) {
        const bool cuenta = delGrupo == nullptr || (*delGrupo)[static_cast<std::size_t>(d)];
        linea += " " + columna(cuenta ? numero(horas[static_cast<std::size_t>(d)]) : u"-", 3, true);
    }
    return linea;
}

// The short day names use the same space-plus-3-cells layout as dias, so each name sits over its
// column.
std::string cabeceraDias() {
    std::string linea;
    for (const std::u16string_view d : kNombresDiasCortos) {
        linea += " " + columna(std::u16string(d), 3, true);
    }
    return linea;
}

} // namespace

const char* const InformeCalidad::kDefiniciones =
    "Cifras de calidad de un horario (menos es mejor; un horario es mejor que otro\n"
    "si tiene menos de la primera cifra, o la misma y menos de la siguiente, etc.):\n"
    "  a) Horas libres de los grupos: en cada día con clases de un grupo, cada hora\n"
    "     sin clase entre su primera y su última clase, y cada hora sin clase antes\n"
    "     de la primera en la que alguna asignatura del grupo está disponible.\n"
    "  b) Desequilibrio de los días de los grupos: un grupo con H horas semanales y\n"
    "     D días (aquellos en que alguna de sus asignaturas está disponible) está\n"
    "     equilibrado si cada día tiene entre H/D redondeado hacia abajo y H/D\n"
    "     redondeado hacia arriba horas (la diferencia entre el día más cargado y el\n"
    "     menos cargado es 1 como mucho); se suman las horas que cada día tiene de\n"
    "     más o de menos.\n"
    "  c) Huecos de los profesores: en cada día de un profesor, cada hora sin clase\n"
    "     entre su primera y su última clase, en cualquier grupo.\n"
    "  d) Días partidos de asignaturas «Deseable»: cada día en que las horas de una\n"
    "     asignatura de contigüidad «Deseable» no forman un solo bloque.\n";

// Only objectives 0 and 1 can be marked "(no puede bajar más)". The mark appears when the summary
// proves them optimal and the value after is above zero, since a zero needs no mark.
std::string InformeCalidad::mejora(const motor::ResumenMejora& resumen) {
    std::string texto = "Calidad del horario (antes → después de la mejora):\n";
    for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
        texto += "  " + textoCifra(j, resumen.antes[j], resumen.despues[j]);
        const bool optima =
            (j == 0 && resumen.horasLibresOptimas) || (j == 1 && resumen.desequilibrioOptimo);
        if (optima && resumen.despues[j] > 0) {
            texto += " (no puede bajar más)";
        }
        texto += "\n";
    }
    return texto;
}

// The same value is passed as both before and after, so textoCifra prints the figure without a
// change.
std::string InformeCalidad::cifras(const CifrasCalidad& cifras) {
    std::string texto = "Calidad del horario:\n";
    for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
        texto += "  " + textoCifra(j, cifras[j], cifras[j]) + "\n";
    }
    return texto;
}

std::string InformeCalidad::turno(const results::TurnoConsultado& turno,
                                  const CalidadHorario& calidad) {
    std::ostringstream salida;
    salida << "Calidad del horario del turno " << turno.turno() << " ("
           << aUtf8(nombreTurno(turno.turno())) << "):\n";
    for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
        salida << "  " << textoCifra(j, calidad.total[j], calidad.total[j]) << "\n";
    }

    // Groups in the viewer's order; a row the list does not reach (a name met twice) at the end.
    std::vector<std::pair<std::u16string, std::size_t>> grupos;
    // listada keeps a duplicate group name from printing the same row twice. Rows that are out of
    // range of calidad.grupos are skipped.
    std::vector<bool> listada(calidad.grupos.size(), false);
    for (const std::u16string& nombre : turno.nombresGrupos()) {
        const auto fila = turno.filaDeGrupo(nombre);
        if (fila && *fila < calidad.grupos.size() && !listada[*fila]) {
            listada[*fila] = true;
            grupos.emplace_back(nombre, *fila);
        }
    }
    // Rows that no listed name reached are still printed, named by nombreDeFila.
    for (std::size_t g = 0; g < calidad.grupos.size(); ++g) {
        if (!listada[g]) {
            grupos.emplace_back(turno.nombreDeFila(g), g);
        }
    }
    // The column is as wide as its widest entry, header included, so the header and every row line
    // up.
    int ancho = TablaTexto::ancho(u"Grupo");
    for (const auto& [nombre, fila] : grupos) {
        ancho = std::max(ancho, TablaTexto::ancho(nombre));
    }
    salida << "\n"
           << columna(u"Grupo", ancho) << "  Horas libres  Desequilibrio" << cabeceraDias() << "\n";
    for (const auto& [nombre, fila] : grupos) {
        const CalidadGrupo& g = calidad.grupos[fila];
        // Widths 12 and 13 are the lengths of the headers "Horas libres" and "Desequilibrio", so
        // the numbers end under them.
        salida << columna(nombre, ancho) << "  " << columna(numero(g.horasLibres), 12, true) << "  "
               << columna(numero(g.desequilibrio), 13, true) << dias(g.horasPorDia, &g.diasDelGrupo)
               << "\n";
    }

    // Teachers as the viewer lists them; those with classes and no record of their own last.
    std::map<std::int32_t, const CalidadProfesor*> porId;
    for (const CalidadProfesor& p : calidad.profesores) {
        // emplace keeps the first record for a repeated teacher id. The map also orders the
        // leftover teachers by ascending id.
        porId.emplace(p.profesor, &p);
    }
    std::vector<std::pair<std::u16string, const CalidadProfesor*>> profesores;
    for (const std::u16string& etiqueta : turno.etiquetasProfesores()) {
        const Profesor* p = turno.profesorPorEtiqueta(etiqueta);
        if (p == nullptr) {
            continue;
        }
        const auto it = porId.find(p->id);
        if (it != porId.end() && it->second != nullptr) {
            profesores.emplace_back(etiqueta, it->second);
            // Nulling the entry marks the teacher as printed, so a teacher reached by two labels
            // appears once. The final loop then picks only teachers never reached.
            it->second = nullptr;
        }
    }
    for (const auto& [id, p] : porId) {
        if (p != nullptr) {
            profesores.emplace_back(u"(profesor " + numero(id) + u")", p);
        }
    }
    ancho = TablaTexto::ancho(u"Profesor");
    for (const auto& [nombre, p] : profesores) {
        ancho = std::max(ancho, TablaTexto::ancho(nombre));
    }
    salida << "\n" << columna(u"Profesor", ancho) << "  Huecos" << cabeceraDias() << "\n";
    for (const auto& [nombre, p] : profesores) {
        // Width 6 matches the header "Huecos". Teachers pass no mask, so every day shows its
        // hours.
        salida << columna(nombre, ancho) << "  " << columna(numero(p->huecos), 6, true)
               << dias(p->horasPorDia, nullptr) << "\n";
    }
    return salida.str();
}

} // namespace tavisco::cli
