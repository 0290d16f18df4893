// What the editor's import asks of the checks when the shift already has data. The editor checks
// the sheet on its own first (hojas::importar in replace mode), so that a sheet that fails either
// way is refused before the user is asked whether to replace or add; after "No" it checks again
// in add mode. The alternative asks first and checks once, in the mode chosen. The cost of the
// editor's order is the extra check on the "No" path: this program times both on generated
// schools (the densest profile), the sheet holding the subjects of half the groups and the shift
// the other half, processor time, best of 5.
//
//   tavisco-bench-importacion
#include "bench/generador/GeneradorEscuela.h"
#include "bench/generador/PerfilEscuela.h"
#include "hojas/ImportacionHoja.h"
#include "hojas/LibroTurno.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tavisco;

double mejorDe5(const std::function<void()>& trabajo) {
    double mejor = 1e9;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        const std::clock_t inicio = std::clock();
        trabajo();
        mejor = std::min(mejor, static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC);
    }
    return mejor;
}

} // namespace

int main() {
    std::printf("%8s %8s %8s %12s %12s %14s %14s\n", "grupos", "filas", "en turno", "reemplazar",
                "agregar", "editor \"No\"", "alternativa");
    for (const int grupos : {14, 60, 250, 1000}) {
        const banco::Escuela escuela =
            banco::GeneradorEscuela(banco::PerfilEscuela::densa(grupos, 7)).generar();
        // The first half of the groups stays in the shift, the second half comes in the sheet.
        const std::size_t mitad = escuela.grupos.size() / 2;
        const std::set<std::u16string> enTurno(escuela.grupos.begin(),
                                               escuela.grupos.begin() + static_cast<long>(mitad));
        const std::vector<std::u16string> gruposTurno(enTurno.begin(), enTurno.end());
        std::vector<Asignatura> asignaturasTurno;
        for (const Asignatura& a : escuela.asignaturas) {
            if (a.numero == 0 || enTurno.contains(textoDe(a.grupo))) {
                asignaturasTurno.push_back(a);
            }
        }
        const std::vector<std::u16string> todos = escuela.grupos;
        const hojas::HojaLibro datos =
            hojas::hojaDatos({1, escuela.profesores, escuela.asignaturas, todos});
        hojas::TablaHoja tabla;
        for (std::size_t f = 0; f < datos.filas.size(); ++f) {
            const auto& fila = datos.filas[f];
            if (f > 0 && (fila.size() < 3 || enTurno.contains(fila[2]))) {
                continue;
            }
            hojas::FilaHoja leida;
            leida.linea = tabla.filas.size() + 1;
            for (const std::u16string& t : fila) {
                leida.celdas.push_back({t, false});
            }
            tabla.filas.push_back(std::move(leida));
        }
        const hojas::TurnoActual turno{escuela.profesores, asignaturasTurno, gruposTurno};

        std::size_t errores = 0;
        const auto chequeo = [&](hojas::ModoImportacion modo) {
            return mejorDe5([&] { errores += hojas::importar(tabla, turno, modo).errores.size(); });
        };
        const double reemplazar = chequeo(hojas::ModoImportacion::reemplazar);
        const double agregar = chequeo(hojas::ModoImportacion::agregar);
        std::printf("%8d %8zu %8zu %12.4f %12.4f %14.4f %14.4f%s\n", grupos, tabla.filas.size() - 1,
                    asignaturasTurno.size(), reemplazar, agregar, reemplazar + agregar, agregar,
                    errores == 0 ? "" : "  (con errores)");
    }
    return 0;
}
