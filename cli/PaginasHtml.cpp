#include "cli/PaginasHtml.h"

#include "cli/Subcomando.h"
#include "editor/results/HorariosWeb.h"
#include "editor/results/NombresArchivo.h"
#include "model/Codificacion.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <system_error>
#include <vector>

namespace tavisco::cli {

namespace {

namespace fs = std::filesystem;

bool guardar(const fs::path& ruta, const std::string& bytes) {
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    salida.close();
    if (!salida) {
        std::cerr << "Error: no se pudo escribir la página " << ruta.string() << ".\n";
        return false;
    }
    return true;
}

} // namespace

bool PaginasHtml::prepararCarpeta(const std::string& carpeta) {
    std::error_code error;
    fs::create_directories(carpeta, error);
    if (error || !fs::is_directory(carpeta)) {
        std::cerr << "Error: no se pudo crear la carpeta " << carpeta << ": "
                  << (error ? error.message() : "existe un archivo con ese nombre") << ".\n";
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
    std::vector<std::pair<std::string, std::string>> paginas; // file name, bytes

    const std::vector<std::u16string> lista = turno.etiquetasProfesores();
    // The two pages of everyone keep the names the viewer proposes for them.
    paginas.emplace_back(nombres.unico(u"Horario de los Profesores", ".html"),
                         web.profesores(lista).bytes());
    paginas.emplace_back(nombres.unico(u"Horario de los Grupos", ".html"), web.grupos().bytes());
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
    std::cout << "Páginas web escritas en " << carpeta << " (" << paginas.size() << " archivos)."
              << std::endl;
    return kSalidaExito;
}

} // namespace tavisco::cli
