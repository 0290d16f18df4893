/*
 * Sets up each test in a fresh folder named after its suite and test, and publishes the data
 * folder through TAVISCO_DATA_DIR before any document exists. documento() builds the document on
 * first call, and TearDown destroys it before removing the variable. The folder is deleted only
 * when the test passed. The free functions build record bytes by hand from little-endian 32-bit
 * integers and UTF-16 texts written at fixed offsets: a 124-byte teacher record, a 480-byte
 * subject record and the 472-byte older subject record.
 */
#include "PruebaDocumento.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavisco::prueba {

namespace fs = std::filesystem;

// remove_all clears whatever an earlier run of the same test left behind. datos_ is only named
// here, not created; a test that needs it creates it itself.
void PruebaDocumento::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base_ = std::string(TAVISCO_BINARY_DIR) + "/prueba-almacen/" + info->test_suite_name() + "." +
            info->name() + "/";
    fs::remove_all(base_);
    fs::create_directories(base_);
    datos_ = base_ + "Brenwolde/Tavisco/";
    ::setenv("TAVISCO_DATA_DIR", datos_.c_str(), 1);
}

// On failure the whole folder, data folder included, is left in place.
void PruebaDocumento::TearDown() {
    documento_.reset();
    ::unsetenv("TAVISCO_DATA_DIR");
    if (!HasFailure()) {
        fs::remove_all(base_);
    }
}

// Because the document is built lazily, it is created after SetUp has set TAVISCO_DATA_DIR, and
// after anything a subclass wrote in its own SetUp before its first call.
DocumentoProyecto& PruebaDocumento::documento() {
    if (!documento_) {
        documento_ = std::make_unique<DocumentoProyecto>();
    }
    return *documento_;
}

std::vector<std::string> PruebaDocumento::textos(const Resultado& resultado) {
    std::vector<std::string> salida;
    for (const Aviso& a : resultado.avisos) {
        salida.push_back(a.texto);
    }
    return salida;
}

std::string PruebaDocumento::leer(const std::string& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

void PruebaDocumento::escribir(const std::string& ruta, std::string_view bytes) {
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool PruebaDocumento::existe(const std::string& ruta) {
    return fs::exists(ruta);
}

// The names are sorted so that comparisons do not depend on directory order. The
// directory_iterator constructor throws if the folder does not exist.
std::vector<std::string> PruebaDocumento::nombres(const std::string& carpeta) {
    std::vector<std::string> salida;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        salida.push_back(e.path().filename().string());
    }
    std::sort(salida.begin(), salida.end());
    return salida;
}

// Writes each UTF-16 unit low byte first; for example u'ñ' (0x00F1) becomes F1 00. No terminator
// is written, so bytes past the text keep their value. The caller must make sure offset + 2 * size
// fits, because operator[] is unchecked.
void ponerTexto(std::string& bytes, std::size_t offset, std::u16string_view texto) {
    for (std::size_t i = 0; i < texto.size(); ++i) {
        bytes[offset + 2 * i] = static_cast<char>(texto[i] & 0xFF);
        bytes[offset + 2 * i + 1] = static_cast<char>(texto[i] >> 8);
    }
}

// Stores the value in two's complement, least significant byte first; for example -1 becomes FF FF
// FF FF.
void ponerEntero(std::string& bytes, std::size_t offset, std::int32_t valor) {
    const auto u = static_cast<std::uint32_t>(valor);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
}

// Inverse of ponerEntero. The cast to unsigned char keeps bytes of 0x80 and above from
// sign-extending into the higher bits.
std::int32_t enteroEn(std::string_view bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<std::uint32_t>(
                 static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]))
             << (8 * i);
    }
    return static_cast<std::int32_t>(u);
}

// Layout: nombre at 0 and apellido at 60 (30 UTF-16 units each), then the id at 120, in 124 bytes.
std::string bytesProfesor(std::u16string_view nombre, std::u16string_view apellido,
                          std::int32_t id) {
    std::string b(124, '\0');
    ponerTexto(b, 0, nombre);
    ponerTexto(b, 60, apellido);
    ponerEntero(b, 120, id);
    return b;
}

namespace {

// Writes the 64-bit key as two little-endian words, the low word first, over 8 bytes.
void ponerClave(std::string& b, std::size_t offset, std::uint64_t clave) {
    ponerEntero(b, offset, static_cast<std::int32_t>(clave & 0xFFFFFFFFu));
    ponerEntero(b, offset + 4, static_cast<std::int32_t>(clave >> 32));
}

} // namespace

// Layout: nombre at 0, grupo at 60, profesor at 120, numero at 124, the 8-byte key at 128, and one
// UTF-16 '1' per available slot from 136 on. The slot count goes at 244, followed by hours at 248,
// maxDiaria at 252 and contiguidad at 256. All other bytes are zero. For example, horasSemanales 2
// marks slots 0 to 3 and stores 4 at 244. The count is capped at 54.
std::string bytesAsignatura(const DatosAsignatura& d) {
    std::string b(480, '\0');
    ponerTexto(b, 0, d.nombre);
    ponerTexto(b, 60, d.grupo);
    ponerEntero(b, 120, d.profesor);
    ponerEntero(b, 124, d.numero);
    ponerClave(b, 128, d.claveGrupo);
    for (int s = 0; s < d.horasSemanales + 2 && s < 54; ++s) {
        ponerTexto(b, 136 + 2 * static_cast<std::size_t>(s), u"1");
    }
    ponerEntero(b, 244, std::min(d.horasSemanales + 2, 54));
    ponerEntero(b, 248, d.horasSemanales);
    ponerEntero(b, 252, d.maxDiaria);
    ponerEntero(b, 256, d.contiguidad);
    return b;
}

std::string bytesAsignaturaLibre() {
    std::string b(480, '\0');
    ponerEntero(b, 120, -1);
    ponerEntero(b, 252, 1);
    ponerEntero(b, 256, 1);
    return b;
}

// Same fields as the 480-byte record, except that a 4-byte flag at 128 stands where the 8-byte key
// goes, so every later field sits 4 bytes earlier. The 54 integers from 256 to 471 hold s+100, so
// a conversion can be checked to carry them over.
std::string bytesAsignaturaAnterior(const DatosAsignatura& d, std::int32_t conGrupo) {
    std::string b(472, '\0');
    ponerTexto(b, 0, d.nombre);
    ponerTexto(b, 60, d.grupo);
    ponerEntero(b, 120, d.profesor);
    ponerEntero(b, 124, d.numero);
    ponerEntero(b, 128, conGrupo);
    for (int s = 0; s < d.horasSemanales + 2 && s < 54; ++s) {
        ponerTexto(b, 132 + 2 * static_cast<std::size_t>(s), u"1");
    }
    ponerEntero(b, 240, std::min(d.horasSemanales + 2, 54));
    ponerEntero(b, 244, d.horasSemanales);
    ponerEntero(b, 248, d.maxDiaria);
    ponerEntero(b, 252, d.contiguidad);
    for (int s = 0; s < 54; ++s) {
        ponerEntero(b, 256 + 4 * static_cast<std::size_t>(s), s + 100);
    }
    return b;
}

} // namespace tavisco::prueba
