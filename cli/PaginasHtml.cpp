/*
 * Writes the web pages of a loaded shift into one folder. prepararCarpeta makes the folder;
 * escribir builds every page in memory with HorariosWeb and gets each one a unique file name from
 * NombresArchivo; guardar then writes the files in turn. Errors go to stderr and end with the
 * bad-usage status.
 */
#include "cli/PaginasHtml.h"

#include "cli/Subcomando.h"
#include "editor/results/HorariosWeb.h"
#include "editor/results/NombresArchivo.h"
#include "model/Codificacion.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <vector>

namespace tavisco::cli {

namespace {

namespace fs = std::filesystem;

// errno is cleared first, so a failure that sets no errno is reported as EIO. fclose runs even
// after a short fwrite, and a failed close also counts as a failed write.
bool guardar(const fs::path& ruta, const std::string& bytes) {
    errno = 0;
    std::FILE* salida = std::fopen(ruta.c_str(), "wb");
    bool escrita = salida != nullptr;
    if (salida != nullptr) {
        escrita = std::fwrite(bytes.data(), 1, bytes.size(), salida) == bytes.size();
        escrita = std::fclose(salida) == 0 && escrita;
    }
    if (!escrita) {
        std::cerr << "Error: "
                  << mensajeErrorArchivo("No se pudo escribir la página", ruta.string(),
                                         errno != 0 ? errno : EIO)
                  << "\n";
        return false;
    }
    return true;
}

} // namespace

bool PaginasHtml::prepararCarpeta(const std::string& carpeta) {
    std::error_code error;
    // A path that exists but is not a folder is refused without trying to create anything. The
    // error from these checks is cleared, so a failed stat is not reported as a failed create.
    const bool otroArchivo = fs::exists(carpeta, error) && !fs::is_directory(carpeta, error);
    error.clear();
    if (!otroArchivo) {
        fs::create_directories(carpeta, error);
    }
    // The last is_directory check also catches a create that reports no error yet leaves no folder
    // at the path.
    if (otroArchivo || error || !fs::is_directory(carpeta)) {
        std::cerr << "Error: "
                  << (error ? mensajeErrorArchivo("No se pudo crear la carpeta de las páginas",
                                                  carpeta, error.value())
                            : "No se pudo crear la carpeta de las páginas \"" + carpeta +
                                  "\": ya existe un archivo con ese nombre.")
                  << "\n";
        return false;
    }
    return true;
}

int PaginasHtml::escribir(const results::TurnoConsultado& turno, const std::string& carpeta,
                          const std::u16string& fechaHora) {
    if (!prepararCarpeta(carpeta)) {
        return kSalidaUsoIncorrecto;
    }
    const results::HorariosWeb web(turno, fechaHora);
    results::NombresArchivo nombres;
    // All pages are built before any file is written. A write failure stops at that file and
    // leaves the pages already written in place.
    std::vector<std::pair<std::string, std::string>> paginas; // file name, bytes

    const std::vector<std::u16string> lista = turno.etiquetasProfesores();
    // The two pages of everyone keep the names the viewer proposes for them.
    paginas.emplace_back(nombres.unico(u"Horario de los Profesores", ".html"),
                         web.profesores(lista).bytes());
    paginas.emplace_back(nombres.unico(u"Horario de los Grupos", ".html"), web.grupos().bytes());
    // Keeps a repeated label from producing a second page; teachers for whom profesor() returns
    // nothing get no page at all.
    std::set<std::u16string> vistos;
    for (const std::u16string& etiqueta : lista) {
        const auto pagina = web.profesor(etiqueta);
        if (pagina && vistos.insert(etiqueta).second) {
            const Profesor* p = turno.profesorPorEtiqueta(etiqueta);
            paginas.emplace_back(
                nombres.unico(u"Profesor - " + results::TurnoConsultado::nombreCompleto(*p),
                              ".html"),
                pagina->bytes());
        }
    }
    for (std::size_t fila = 0; fila < turno.claves().size(); ++fila) {
        if (turno.filaConClases(fila)) {
            paginas.emplace_back(nombres.unico(u"Grupo - " + turno.nombreDeFila(fila), ".html"),
                                 web.grupoDeFila(fila).bytes());
        }
    }
    for (const auto& [nombre, bytes] : paginas) {
        if (!guardar(fs::path(carpeta) / nombre, bytes)) {
            return kSalidaUsoIncorrecto;
        }
    }
    // The count includes the two overview pages. For example, three teachers with pages and two
    // groups with classes give 7 files. std::endl flushes the line.
    std::cout << "Páginas web escritas en " << carpeta << " (" << paginas.size() << " archivos)."
              << std::endl;
    return kSalidaExito;
}

} // namespace tavisco::cli
