#include "cli/ExportarProyecto.h"

#include "cli/Argumentos.h"
#include "cli/DestinoArchivo.h"
#include "cli/EscritorPdf.h"
#include "cli/LecturaTurno.h"
#include "cli/PaginasHtml.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli exportar: " << mensaje << "\n"
              << "Uso: tavisco-cli exportar PROYECTO.tav --turno N --html CARPETA [--pdf "
                 "ARCHIVO.pdf]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

bool ExportarProyecto::acepta(std::span<const std::string>) {
    return true;
}

int ExportarProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 3> kOpciones = {"--turno", "--html", "--pdf"};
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
    if (!html || html->empty()) {
        return usoIncorrecto("Falta la carpeta de las páginas web (--html CARPETA).");
    }
    const auto pdf = leidos->opcion("--pdf");
    if (pdf && pdf->empty()) {
        return usoIncorrecto("Falta el nombre del archivo PDF (--pdf ARCHIVO.pdf).");
    }
    if (pdf && !EscritorPdf::disponible()) {
        return EscritorPdf::escribir(results::TurnoConsultado(""), *pdf, u"");
    }
    if (pdf) {
        if (const auto problema =
                DestinoArchivo::problema(*pdf, "No se puede escribir el PDF en")) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }

    return consultarProyecto(proyectoYTurno->proyecto, [&](const std::string& datos) {
        results::TurnoConsultado consultado(datos);
        if (const int estado = LecturaTurno::cargar(datos, turno, consultado);
            estado != kSalidaExito) {
            return estado;
        }
        const std::u16string fecha = LecturaTurno::fechaHora();
        if (const int estado = PaginasHtml::escribir(consultado, *html, fecha);
            estado != kSalidaExito) {
            return estado;
        }
        return pdf ? EscritorPdf::escribir(consultado, *pdf, fecha) : kSalidaExito;
    });
}

} // namespace tavisco::cli
