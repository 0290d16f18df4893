#pragma once

#include "editor/store/DocumentoProyecto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::prueba {

// Every test works in a folder of its own under the build tree: the data folder is
// <base>/Brenwolde/Tavisco/ through TAVISCO_DATA_DIR, project files go to <base>.
class PruebaDocumento : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project document over the test's data folder (created on first use).
    DocumentoProyecto& documento();
    // The texts of a result's messages, in order.
    static std::vector<std::string> textos(const Resultado& resultado);

    static std::string leer(const std::string& ruta);
    static void escribir(const std::string& ruta, std::string_view bytes);
    static bool existe(const std::string& ruta);
    // Names in a folder, sorted.
    static std::vector<std::string> nombres(const std::string& carpeta);

    std::string base_;  // ends with "/"
    std::string datos_; // ends with "/"
    std::unique_ptr<DocumentoProyecto> documento_;
};

// Hand-built record bytes, laid out field by field (not through the record structs).
std::string bytesProfesor(std::u16string_view nombre, std::u16string_view apellido,
                          std::int32_t id);
struct DatosAsignatura {
    std::u16string nombre;
    std::u16string grupo;
    std::int32_t profesor = -1;
    std::int32_t numero = 0;
    std::uint64_t claveGrupo = 0;
    std::int32_t horasSemanales = 0;
    std::int32_t maxDiaria = 1;
    std::int32_t contiguidad = 1;
};
std::string bytesAsignatura(const DatosAsignatura& d);
// A free subject record: zeros but profesor -1, maxDiaria 1 and contiguidad 1.
std::string bytesAsignaturaLibre();
// The 472-byte record of earlier versions; `conGrupo` is its 32-bit group flag.
std::string bytesAsignaturaAnterior(const DatosAsignatura& d, std::int32_t conGrupo);

void ponerTexto(std::string& bytes, std::size_t offset, std::u16string_view texto);
void ponerEntero(std::string& bytes, std::size_t offset, std::int32_t valor);
std::int32_t enteroEn(std::string_view bytes, std::size_t offset);

// UTF-8 on disk: "acmañana.dat" and "grupos_mañana.dat".
inline const std::string kProfesoresManana = "acma\xC3\xB1"
                                             "ana.dat";
inline const std::string kGruposManana = "grupos_ma\xC3\xB1"
                                         "ana.dat";

} // namespace tavisco::prueba
