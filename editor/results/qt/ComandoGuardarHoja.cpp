/*
 * Saves the shown shift's timetable as a spreadsheet. guardarComoHoja first checks that a
 * timetable is shown, then asks for a path through the save dialog. It picks the format from the
 * path's extension with formatoDe, and asks before writing CSV files into a folder that already
 * holds files. It then builds the workbook with construirLibro and hands it to the CSV, XLSX or
 * ODS writer. The anonymous-namespace helpers serve only this flow: horarios phrases the sheet
 * counts for the closing message, and any std::exception from building or writing becomes an error
 * message instead of propagating.
 */
#include "editor/results/qt/ComandoGuardarHoja.h"

#include "hojas/EscritorCsv.h"
#include "hojas/EscritorOds.h"
#include "hojas/EscritorXlsx.h"
#include "hojas/LibroTurno.h"
#include "model/Codificacion.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace tavisco::results {

namespace {

constexpr const char* kTitulo = "Guardar como hoja de cálculo";

enum class Formato { xlsx, ods, csv };

// The extension is compared after lowercasing, so "Horarios.XLSX" still gives xlsx. Any other
// extension, or none, such as "Horarios" or "Horarios.csv", falls to csv, and the path is then
// used as the CSV folder.
Formato formatoDe(const std::string& ruta) {
    std::string extension = std::filesystem::path(ruta).extension().string();
    // Only ASCII letters are folded; any other byte passes unchanged.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (extension == ".xlsx") {
        return Formato::xlsx;
    }
    if (extension == ".ods") {
        return Formato::ods;
    }
    return Formato::csv;
}

// "los horarios de 3 profesores y 5 grupos"
std::string horarios(const hojas::LibroTurno& libro) {
    // Counts the workbook's sheets of one tipo by scanning libro.hojas.
    const auto cuantas = [&libro](hojas::HojaLibro::Tipo tipo) {
        return static_cast<std::size_t>(
            std::count_if(libro.hojas.begin(), libro.hojas.end(),
                          [tipo](const hojas::HojaLibro& h) { return h.tipo == tipo; }));
    };
    const auto cantidad = [](std::size_t n, const char* singular, const char* plural) {
        // Picks the noun by count: 1 gives "1 profesor", while 0 and 3 give "0 profesores" and "3
        // profesores".
        return std::to_string(n) + " " + (n == 1 ? singular : plural);
    };
    return "los horarios de " +
           cantidad(cuantas(hojas::HojaLibro::Tipo::profesor), "profesor", "profesores") + " y " +
           cantidad(cuantas(hojas::HojaLibro::Tipo::grupo), "grupo", "grupos");
}

// A folder that already holds files: the CSV files of the same names would replace theirs.
bool carpetaConArchivos(const std::string& ruta) {
    std::error_code error;
    // Both calls share one error_code. If is_directory fails it returns false and the rest is
    // skipped. If is_empty fails, the final !error is false. Either way, a folder whose contents
    // cannot be checked counts as having no files, and no question is asked.
    return std::filesystem::is_directory(ruta, error) && !std::filesystem::is_empty(ruta, error) &&
           !error;
}

} // namespace

void guardarComoHoja(const TurnoConsultado& turno, const std::vector<std::u16string>& grupos,
                     ui::InterfazUsuario& ui) {
    // Without a generated timetable, only a notice is shown and the save dialog never opens.
    if (!turno.hayHorario()) {
        ui.noticia("No hay un horario en pantalla que se pueda guardar como hoja de cálculo. "
                   "Elija un turno que tenga horario generado.",
                   kTitulo);
        return;
    }
    ui::DialogoArchivo dialogo;
    dialogo.titulo = kTitulo;
    // Filter entries alternate label and pattern. The last pattern, "*", lets any name through,
    // and formatoDe then maps that name to CSV.
    dialogo.filtro = "Libro de Excel|*.xlsx|Hoja de cálculo de OpenDocument|*.ods|Archivos CSV "
                     "en una carpeta nueva|*";
    dialogo.extension = "xlsx";
    dialogo.nombrePropuesto = "Horarios " + aUtf8(TurnoConsultado::nombreTurnoLargo(turno.turno()));
    const auto ruta = ui.guardarArchivo(dialogo);
    // A cancelled dialog (no value) or an empty path ends the command without any message.
    if (!ruta || ruta->empty()) {
        return;
    }
    const Formato formato = formatoDe(*ruta);
    // Only the CSV choice writes into a folder, so only it needs this question; xlsx and ods paths
    // are not checked here.
    if (formato == Formato::csv && carpetaConArchivos(*ruta)) {
        const ui::Respuesta respuesta =
            ui.mensaje("La carpeta \"" + *ruta +
                           "\" ya existe y tiene archivos. Los archivos CSV que se llamen igual "
                           "que las hojas se reemplazarán; los demás quedan como están.\n\n"
                           "¿Desea guardar en esa carpeta?",
                       kTitulo, ui::Icono::pregunta, ui::Botones::siNo, true);
        // Any answer other than si leaves without writing anything.
        if (respuesta != ui::Respuesta::si) {
            return;
        }
    }

    try {
        // The workbook is built only after the path is settled, so a cancelled dialog costs
        // nothing. The grupos list from the viewer goes in alongside the shift's teachers and
        // subjects.
        const hojas::LibroTurno libro = hojas::construirLibro(
            {turno.turno(), turno.profesores(), turno.asignaturas(), grupos}, &turno);
        std::string hecho;
        if (formato == Formato::csv) {
            // The message counts the files from the writer's returned list, not from the
            // workbook's sheets.
            const auto archivos = hojas::EscritorCsv::escribir(libro, *ruta);
            hecho = "Se guardaron " + std::to_string(archivos.size()) +
                    " archivos CSV en la carpeta \"" + *ruta + "\": \"datos.csv\" y " +
                    horarios(libro) + ".";
        } else {
            if (formato == Formato::xlsx) {
                hojas::EscritorXlsx::escribir(libro, *ruta);
            } else {
                hojas::EscritorOds::escribir(libro, *ruta);
            }
            hecho = "Se guardó la hoja de cálculo \"" + *ruta + "\": la hoja \"Datos\" y " +
                    horarios(libro) + ".";
        }
        // Reached only when the writer returned without throwing.
        ui.mensaje(hecho, kTitulo, ui::Icono::informacion, ui::Botones::aceptar);
    } catch (const std::exception& e) {
        // e.what() supplies the reason after the fixed sentence, and the box is titled "Error"
        // rather than kTitulo.
        ui.mensaje(std::string("No se pudo guardar la hoja de cálculo.\n\n") + e.what(), "Error",
                   ui::Icono::error, ui::Botones::aceptar);
    }
}

} // namespace tavisco::results
