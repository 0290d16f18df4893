// Feeds arbitrary bytes to the project-file reader, from memory: the header check and the
// location of every packed file (ImagenProyecto, the open's own header reader), then the reader of
// each file an open loads: the index, the group lists, the teacher and subject records (the older
// layout converted), and the data summary built from them. The same bytes also go to the index
// reader directly. Any input must end in a clean error or a result, never a crash, a hang or an
// allocation by a declared size. Nothing touches the disk.
#include "editor/results/ResumenDatos.h"
#include "editor/store/ArbolIndice.h"
#include "editor/store/ImagenProyecto.h"
#include "editor/store/TextoLineas.h"
#include "model/AsignaturaAnterior.h"
#include "model/LecturaRegistros.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

namespace {

using namespace tavisco;

std::span<const unsigned char> sinSigno(std::span<const char> bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

void leerIndice(std::string_view bytes) {
    ArbolIndice arbol;
    arbol.leer(bytes);
    (void)arbol.escribir(CodificacionIndice::utf8ConMarca);
}

// What an open does with the files of one shift, and the summary of it.
void leerTurno(const ImagenProyecto& imagen, std::string_view profesores,
               std::string_view materias) {
    std::vector<Profesor> docentes;
    std::vector<Asignatura> asignaturas;
    if (const auto bytes = imagen.archivo(profesores)) {
        docentes = registrosDesdeBytes<Profesor>(sinSigno(*bytes)).registros;
    }
    if (const auto bytes = imagen.archivo(materias)) {
        if (imagen.cabecera().formatoActual) {
            asignaturas = registrosDesdeBytes<Asignatura>(sinSigno(*bytes)).registros;
        } else {
            for (const AsignaturaAnterior& a :
                 registrosDesdeBytes<AsignaturaAnterior>(sinSigno(*bytes)).registros) {
                asignaturas.push_back(convertirAsignatura(a));
            }
        }
    }
    (void)results::ResumenDatos::texto(docentes, asignaturas);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(datos), tamano);
    try {
        const ImagenProyecto imagen(bytes);
        for (const auto& archivo : imagen.archivos()) {
            const std::string_view contenido(archivo.bytes.data(), archivo.bytes.size());
            if (archivo.entrada.nombreDisco == "indice.dat") {
                leerIndice(contenido);
            } else if (archivo.entrada.nombreDisco.starts_with("grupos_")) {
                (void)TextoLineas::leerLista(contenido);
            }
        }
        leerTurno(imagen,
                  "acma\xc3\xb1"
                  "ana.dat",
                  "mat1.dat");
        leerTurno(imagen, "actarde.dat", "mat2.dat");
        leerTurno(imagen, "acnoche.dat", "mat3.dat");
    } catch (const std::exception&) {
    }
    return 0;
}
