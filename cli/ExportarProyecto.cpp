/*
 * Parses the exportar arguments and checks the mix of output options and the PDF destination
 * before the project is opened. With only --html (and --pdf), the project is read through
 * consultarProyecto; when a spreadsheet is asked for, trabajarEnDocumento is used instead, and the
 * workbook is written first, then the pages. The paginas lambda serves both paths: load the shift,
 * write the HTML, then the optional PDF, stopping at the first status that is not kSalidaExito.
 */
#include "cli/ExportarProyecto.h"

#include "cli/Argumentos.h"
#include "cli/DestinoArchivo.h"
#include "cli/EscritorPdf.h"
#include "cli/HojasTurno.h"
#include "cli/LecturaTurno.h"
#include "cli/PaginasHtml.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "editor/store/DocumentoProyecto.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli exportar: " << mensaje << "\n"
              << "Uso: tavisco-cli exportar PROYECTO.tav --turno N (--html CARPETA [--pdf "
                 "ARCHIVO.pdf] | --xlsx ARCHIVO | --ods ARCHIVO | --csv CARPETA)\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

// Takes any arguments; every check is done in ejecutar.
bool ExportarProyecto::acepta(std::span<const std::string>) {
    return true;
}

int ExportarProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 6> kOpciones = {"--turno", "--html", "--pdf",
                                                                  "--xlsx",  "--ods",  "--csv"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const Turno turno = proyectoYTurno->turno;
    const auto html = leidos->opcion("--html");
    const auto pdf = leidos->opcion("--pdf");
    const auto xlsx = leidos->opcion("--xlsx");
    const auto ods = leidos->opcion("--ods");
    const auto csv = leidos->opcion("--csv");
    const bool hojas = xlsx || ods || csv;
    // Refused: no --html and no spreadsheet, an empty --html, or --pdf without --html. With only
    // "--pdf x.pdf", hojas is false and pdf true, so the short message naming --html is chosen;
    // with no output option at all, the longer one naming every choice.
    if ((!html && !hojas) || (html && html->empty()) || (pdf && !html)) {
        return usoIncorrecto(hojas || pdf || html
                                 ? "Falta la carpeta de las páginas web (--html CARPETA)."
                                 : "Falta la carpeta de las páginas web (--html CARPETA) o la hoja "
                                   "de cálculo (--xlsx ARCHIVO, --ods ARCHIVO o --csv CARPETA).");
    }
    if (pdf && pdf->empty()) {
        return usoIncorrecto("Falta el nombre del archivo PDF (--pdf ARCHIVO.pdf).");
    }
    if ((xlsx && xlsx->empty()) || (ods && ods->empty()) || (csv && csv->empty())) {
        return usoIncorrecto("Falta el nombre del archivo o carpeta de la hoja de cálculo.");
    }
    if (pdf && !EscritorPdf::disponible()) {
        // Without the helper, escribir only prints its "falta el programa" message and returns 2;
        // the empty shift is never read, and the project is not opened.
        return EscritorPdf::escribir(results::TurnoConsultado(""), *pdf, u"");
    }
    if (pdf) {
        // Checked before loading, so a PDF that cannot be written is told before any pages are
        // produced.
        if (const auto problema =
                DestinoArchivo::problema(*pdf, "No se puede escribir el PDF en")) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }

    const auto paginas = [&](const std::string& datos) {
        results::TurnoConsultado consultado(datos);
        if (const int estado = LecturaTurno::cargar(datos, turno, consultado);
            estado != kSalidaExito) {
            return estado;
        }
        // One date-time text is used for both the pages and the PDF, so both carry the same time.
        const std::u16string fecha = LecturaTurno::fechaHora();
        if (const int estado = PaginasHtml::escribir(consultado, *html, fecha);
            estado != kSalidaExito) {
            return estado;
        }
        return pdf ? EscritorPdf::escribir(consultado, *pdf, fecha) : kSalidaExito;
    };
    if (!hojas) {
        return consultarProyecto(proyectoYTurno->proyecto, paginas);
    }
    return trabajarEnDocumento(proyectoYTurno->proyecto, std::nullopt, false,
                               [&](DocumentoProyecto& documento, const std::string& datos) {
                                   const int estado = HojasTurno::escribir(documento, datos, turno,
                                                                           xlsx, ods, csv);
                                   // A failed workbook stops here with its status; without --html,
                                   // the workbook alone is the result.
                                   if (estado != kSalidaExito || !html) {
                                       return estado;
                                   }
                                   return paginas(datos);
                               });
}

} // namespace tavisco::cli
