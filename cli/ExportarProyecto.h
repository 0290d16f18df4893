#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli exportar PROYECTO.tav --turno N --html CARPETA [--pdf ARCHIVO.pdf]`: opens the
// project in a private data folder and writes the web pages of shift N into CARPETA (created when
// missing) and, with --pdf, its printed pages as one PDF. The project is not changed. Exit
// status: 0 written, 1 the shift has no timetable, 2 bad usage, unreadable project or a page that
// cannot be written.
class ExportarProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
