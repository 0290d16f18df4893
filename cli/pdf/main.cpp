// tavisco-cli-pdf: the printed pages of a shift as a PDF file, for `tavisco-cli exportar --pdf`.
// A program of its own so that tavisco-cli loads Qt only when a PDF is asked for; a fault of the
// toolkit cannot take the tool's cleanup with it either.
//
//   tavisco-cli-pdf CARPETA_DE_DATOS TURNO ARCHIVO.pdf FECHA
//
// CARPETA_DE_DATOS holds the shift's files (the tool's private copy of a project, ending with
// "/"), FECHA the date line of the pages in UTF-8. Exit status and messages as tavisco-cli's:
// 0 written, 1 the shift has no timetable, 2 anything else.
#include "cli/LecturaTurno.h"
#include "cli/Subcomando.h"
#include "cli/pdf/PdfTurno.h"
#include "model/Codificacion.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace tavisco::cli;
    if (argc != 5) {
        std::cerr << "Uso: tavisco-cli-pdf CARPETA_DE_DATOS TURNO ARCHIVO.pdf FECHA\n"
                     "(lo usa tavisco-cli exportar --pdf)\n";
        return kSalidaUsoIncorrecto;
    }
    const std::string datos = argv[1];
    const auto turno = LecturaTurno::turno(argv[2]);
    if (!turno) {
        std::cerr << "El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche).\n";
        return kSalidaUsoIncorrecto;
    }
    tavisco::results::TurnoConsultado consultado(datos);
    if (const int estado = LecturaTurno::cargar(datos, *turno, consultado);
        estado != kSalidaExito) {
        return estado;
    }
    return PdfTurno::escribir(consultado, argv[3], tavisco::desdeUtf8(argv[4]));
}
