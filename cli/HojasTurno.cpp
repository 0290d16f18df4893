/*
 * Writes one shift's workbook for `exportar`. It selects the shift in the project document, then
 * loads that shift's timetable through a TurnoConsultado opened on the same data folder. It builds
 * the workbook from the document's teachers, subjects and groups, adding the timetable only when
 * the load is complete. It then hands the workbook to each requested writer in turn: xlsx, then
 * ods, then csv.
 */
#include "cli/HojasTurno.h"

#include "cli/Subcomando.h"
#include "editor/results/TurnoConsultado.h"
#include "editor/store/DocumentoProyecto.h"
#include "hojas/EscritorCsv.h"
#include "hojas/EscritorOds.h"
#include "hojas/EscritorXlsx.h"
#include "hojas/LibroTurno.h"
#include "hojas/TablaHoja.h"
#include "model/Codificacion.h"

#include <iostream>

namespace tavisco::cli {

int HojasTurno::escribir(DocumentoProyecto& documento, const std::string& datos, Turno turno,
                         const std::optional<std::string>& xlsx,
                         const std::optional<std::string>& ods,
                         const std::optional<std::string>& csv) {
    // Selection warnings are printed before the result is checked, so a failed selection still
    // shows why. A failed selection returns 2 before any timetable is read.
    const Resultado elegido = documento.seleccionarTurno(turno);
    for (const Aviso& a : elegido.avisos) {
        std::cerr << a.texto << "\n";
    }
    if (!elegido) {
        return kSalidaUsoIncorrecto;
    }
    results::TurnoConsultado consultado(datos);
    // Of the four load outcomes, fallida and cancelada stop with status 2, and sinHorario still
    // yields the "Datos" sheet. Only completa lets the timetable reach construirLibro.
    const auto carga = consultado.cargar(turno);
    if (!consultado.mensaje().empty()) {
        std::cerr << consultado.mensaje() << "\n";
    }
    if (carga == results::TurnoConsultado::Carga::fallida ||
        carga == results::TurnoConsultado::Carga::cancelada) {
        return kSalidaUsoIncorrecto;
    }
    const bool conHorario = carga == results::TurnoConsultado::Carga::completa;
    // A null view builds the workbook without the per-teacher and per-group sheets.
    const hojas::LibroTurno libro = hojas::construirLibro(
        {turno, documento.profesores(), documento.asignaturas(), documento.grupos()},
        conHorario ? &consultado : nullptr);
    if (!conHorario) {
        std::cerr << "El turno " << turno << " (" << aUtf8(nombreTurno(turno))
                  << ") del proyecto no tiene horario: se escribe solo la hoja \"Datos\".\n";
    }
    // The formats are tried in order. An ErrorHoja from one writer skips the formats after it, and
    // files already written by earlier writers are not removed here.
    try {
        if (xlsx) {
            hojas::EscritorXlsx::escribir(libro, *xlsx);
            std::cout << "Hoja de cálculo escrita en " << *xlsx << " (" << libro.hojas.size()
                      << " hojas).\n";
        }
        if (ods) {
            hojas::EscritorOds::escribir(libro, *ods);
            std::cout << "Hoja de cálculo escrita en " << *ods << " (" << libro.hojas.size()
                      << " hojas).\n";
        }
        if (csv) {
            // The CSV writer returns the files it made, and only their count is reported.
            const auto archivos = hojas::EscritorCsv::escribir(libro, *csv);
            std::cout << archivos.size() << " archivos CSV escritos en " << *csv << ".\n";
        }
    } catch (const hojas::ErrorHoja& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }
    return kSalidaExito;
}

} // namespace tavisco::cli
