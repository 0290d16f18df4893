#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli exportar PROYECTO.tav --turno N (--html CARPETA [--pdf ARCHIVO.pdf] | --xlsx F |
// --ods F | --csv CARPETA)`: opens the project in a private data folder and writes the web pages
// of shift N into CARPETA (created when missing) and, with --pdf, its printed pages as one PDF;
// with --xlsx, --ods or --csv (any of them, also together with --html) the shift's workbook
// (HojasTurno). The project is not changed. Exit status: 0 written, 1 the shift has no timetable
// for the pages, 2 bad usage, unreadable project or a file that cannot be written.
class ExportarProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
