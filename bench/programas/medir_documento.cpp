// tavisco-bench-documento: what the project document's bookkeeping costs on a large school, and
// the alternatives it was measured against.
//
//   1. The fingerprint of a timetable's data (HuellaHorario): FNV-1a 64 over bytes, as stored,
//      against FNV-1a 64 over 8-byte words and zlib's CRC-32, on the shift's teacher, subject and
//      result files.
//   2. One undoable step (CambioConjunto): the time to capture the working set before and after an
//      edit and keep their difference, and the memory a step keeps as a difference of the changed
//      bytes against keeping the whole changed files.
//
// Uso: tavisco-bench-documento [--grupos N] [--pasos P]

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/CambioConjunto.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/store/HuellaHorario.h"
#include "model/Turno.h"

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace tavisco;
using Reloj = std::chrono::steady_clock;

// Converts a steady_clock interval to fractional milliseconds. Every time this program prints
// passes through here.
double milisegundos(Reloj::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string leer(const std::string& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// This is the word-wise alternative to the byte-wise fingerprint. It XORs a whole 8-byte word into
// the state before each multiply by the FNV prime, then folds any tail byte by byte. memcpy reads
// each word in the machine's byte order, so the value differs from byte-wise FNV-1a on the same
// input. Example: a 19-byte input folds words at offsets 0 and 8, then the 3 bytes at 16, 17 and
// 18.
std::uint64_t fnvPalabras(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    // i + 8 <= size keeps every word read inside the string. Whatever is left over falls to the
    // byte loop below.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t palabra = 0;
        std::memcpy(&palabra, bytes.data() + i, 8);
        h = (h ^ palabra) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i) {
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    }
    return h;
}

// Returns milliseconds per MiB. It times `veces` calls of f on the same data, averages them, and
// divides by the data's size in MiB. Example: 3 MiB hashed 200 times in 600 ms gives 3 ms per call
// and 1 ms/MiB.
template <typename Funcion>
double medirPorMb(const std::string& datos, int veces, Funcion f) {
    // Each result is added into a volatile sink, so the hashing calls cannot be dropped as unused.
    volatile std::uint64_t sumidero = 0;
    const auto inicio = Reloj::now();
    for (int i = 0; i < veces; ++i) {
        sumidero = sumidero + f(datos);
    }
    const double ms = milisegundos(Reloj::now() - inicio) / veces;
    return ms / (static_cast<double>(datos.size()) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv) {
    int grupos = 250;
    int pasos = 40;
    // Options are read in flag/value pairs. A trailing flag without a value is ignored, as is any
    // unknown flag together with its value. atoi turns a non-numeric value into 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--grupos") == 0) {
            grupos = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--pasos") == 0) {
            pasos = std::atoi(argv[i + 1]);
        }
    }
    std::string raiz =
        (std::filesystem::temp_directory_path() / "tavisco-bench-doc.XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX of the buffer in place, so raiz becomes the real
    // directory name.
    if (::mkdtemp(raiz.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    // The trailing slash matters because file names are appended to this string directly. The same
    // string, slash included, goes into TAVISCO_DATA_DIR before any project object is made.
    const std::string datos = raiz + "/datos/";
    ::setenv("TAVISCO_DATA_DIR", datos.c_str(), 1);
    std::filesystem::create_directories(datos);
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::densa(grupos, 1100)).generar();
    banco::escribirEscuela(escuela, datos, 1);
    // A result file of the size the engine writes for this school: one row of 54 per group.
    {
        // The result file has grupos rows of 54 * 4 bytes each. Example: 250 groups give 250 * 216
        // = 54000 bytes.
        std::ofstream horario(datos + archivoHorario(1), std::ios::binary);
        const std::string fila(54 * 4, '\xFF');
        for (int g = 0; g < grupos; ++g) {
            horario << fila;
        }
    }

    // 1. Fingerprints.
    const std::string profesores = leer(datos + archivoProfesores(1));
    const std::string asignaturas = leer(datos + archivoAsignaturas(1));
    const std::string horario = leer(datos + archivoHorario(1));
    // The three files are joined into one buffer, so each method fingerprints the whole set at
    // once.
    const std::string todo = profesores + asignaturas + horario;
    std::printf("Escuela densa de %d grupos: profesores %zu B, asignaturas %zu B, horario %zu B\n",
                grupos, profesores.size(), asignaturas.size(), horario.size());
    constexpr int kVeces = 200;
    const double fnv =
        medirPorMb(todo, kVeces, [](const std::string& b) { return HuellaHorario::huella(b); });
    const double palabras = medirPorMb(todo, kVeces, fnvPalabras);
    const double crc = medirPorMb(todo, kVeces, [](const std::string& b) {
        return static_cast<std::uint64_t>(
            ::crc32(0L, reinterpret_cast<const Bytef*>(b.data()), static_cast<uInt>(b.size())));
    });
    // Multiplying each ms/MiB figure by the set's size in MiB turns it back into ms for one
    // fingerprint of all three files.
    const double mb = static_cast<double>(todo.size()) / (1024.0 * 1024.0);
    std::printf("\nHuella de los tres archivos (%.2f MiB), por huella:\n", mb);
    std::printf("  %-28s %8.3f ms  (64 bits)\n", "FNV-1a 64 por byte (elegida)", fnv * mb);
    std::printf("  %-28s %8.3f ms  (64 bits, depende del largo de palabra)\n",
                "FNV-1a 64 por palabra", palabras * mb);
    std::printf("  %-28s %8.3f ms  (32 bits)\n", "CRC-32 de zlib", crc * mb);
    // Writing the on-disk fingerprint and then checking it are timed as one unit, averaged over 20
    // rounds.
    const auto inicioEstado = Reloj::now();
    for (int i = 0; i < 20; ++i) {
        HuellaHorario::escribir(datos, 1);
        (void)HuellaHorario::estado(datos, 1);
    }
    std::printf("  escribir + comprobar la huella en disco: %.3f ms\n",
                milisegundos(Reloj::now() - inicioEstado) / 20);

    // 2. Undoable steps: a teacher added, as the teachers' page does, `pasos` times.
    DocumentoProyecto documento;
    // The document is started once, before the first agregarProfesor.
    documento.iniciar();
    std::size_t diferencias = 0;
    std::size_t completos = 0;
    double capturas = 0;
    double edicion = 0;
    // Each round captures the set, adds a teacher, and captures again. Only the first capture
    // (t0..t1) and agregarProfesor (t1..t2) are timed. The second capture and the CambioConjunto
    // are built outside both intervals.
    for (int p = 0; p < pasos; ++p) {
        const auto t0 = Reloj::now();
        const InstantaneaConjunto antes = InstantaneaConjunto::capturar(datos);
        const auto t1 = Reloj::now();
        std::u16string apellido = u"Prueba";
        // The two letters make each surname distinct: p = 27 gives 'A' + 1 and 'a' + 1, so
        // "PruebaBb".
        apellido += static_cast<char16_t>(u'A' + p % 26);
        apellido += static_cast<char16_t>(u'a' + p / 26);
        const auto alta = documento.agregarProfesor(apellido, u"Ana");
        const auto t2 = Reloj::now();
        const InstantaneaConjunto despues = InstantaneaConjunto::capturar(datos);
        const CambioConjunto cambio("paso", 1, antes, despues, {}, {});
        if (!alta.resultado.hecho) {
            std::fprintf(stderr, "el profesor %d no se agregó\n", p);
            return 1;
        }
        capturas += milisegundos(t1 - t0);
        edicion += milisegundos(t2 - t1);
        // bytes() is what the step keeps as a difference. completos sums, for each changed file,
        // its name plus its full size before and after: the cost of keeping whole files instead.
        diferencias += cambio.bytes();
        for (const auto& d : cambio.diferencias()) {
            completos += d.nombre.size() + d.tamanoAntes + d.tamanoDespues;
        }
    }
    std::printf("\nPaso que se puede deshacer (añadir un profesor), promedio de %d:\n", pasos);
    std::printf("  edición completa (dos capturas, diferencia, índice): %.3f ms\n",
                edicion / pasos);
    std::printf("  una captura del conjunto de trabajo:                 %.3f ms\n",
                capturas / pasos);
    std::printf("  memoria por paso, diferencia (elegida):  %10.0f B\n",
                static_cast<double>(diferencias) / pasos);
    std::printf("  memoria por paso, archivos completos:    %10.0f B\n",
                static_cast<double>(completos) / pasos);

    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code error;
    std::filesystem::remove_all(raiz, error);
    return 0;
}
