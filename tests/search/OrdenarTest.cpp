// Whole searches: both variants on small generated schools checked against the hard rules, a
// school that cannot be timetabled, a stop request during a pass.
#include "EscuelaPrueba.h"

#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace tavisco::motor {
namespace {

using prueba::Escuela;
using prueba::materia;

// The result file the search writes into the data folder.
std::string archivoResultado(const std::string& carpeta) {
    return carpeta + "horario1.dat";
}

// Three seeds times two variants on a 4-group slack school; each pair gets its own folder so
// result files cannot mix.
TEST(Ordenar, AmbasVariantesDanHorariosValidos) {
    for (const std::uint32_t semilla : {1U, 2U, 3U}) {
        const Escuela escuela = prueba::generarEscuela(4, 5, 7, semilla);
        for (const std::uint32_t variante : {0U, 1U}) {
            const std::string carpeta = prueba::carpetaPrueba("ordenar-" + std::to_string(semilla) +
                                                              "-" + std::to_string(variante));
            Coordinacion coordinacion;
            Amasadora a(1, escuela.profesores, escuela.asignaturas, variante, coordinacion);
            ASSERT_TRUE(a.ordenar()) << "semilla " << semilla << " variante " << variante;
            // After a success, the coordination shows the run finished, the stop state set and the
            // result claimed.
            EXPECT_TRUE(coordinacion.terminado);
            EXPECT_TRUE(coordinacion.detenido());
            EXPECT_TRUE(coordinacion.reclamo.load());
            EXPECT_EQ(prueba::faltasReglas(escuela.asignaturas, a.grilla()),
                      std::vector<std::string>{});
            const std::size_t filas = listarClaves(escuela.asignaturas).size();
            // Each group row is written as 54 cells of 4 bytes, so 4 rows give 864 bytes.
            EXPECT_EQ(std::filesystem::file_size(archivoResultado(carpeta)), filas * 54 * 4);
            if (variante == 0) {
                // Variant 0 may end with any one of three progress texts; variant 1 always ends
                // with the same one.
                const std::u16string& texto = a.progreso();
                EXPECT_TRUE(texto == u"Se ha determinado: 1 ordenación. Continúa... " ||
                            texto.starts_with(u"Optimizando... (") ||
                            texto.starts_with(u"Se ha determinado 1 ordenación. (1/"));
            } else {
                EXPECT_EQ(a.progreso(), u"Procesando la información...");
            }
        }
    }
}

Escuela imposible() {
    Escuela escuela;
    escuela.profesores.push_back(prueba::profesor(1));
    escuela.profesores.push_back(prueba::profesor(2));
    // 4 hours in one block of at most 2 a day, but only one day with two hours in a row.
    escuela.asignaturas.push_back(materia(1, 1, u"A", 4, 2, kImperativa, {0, 1, 3}));
    // The second subject is in the same group under another teacher. The first subject alone makes
    // the school impossible.
    escuela.asignaturas.push_back(materia(2, 1, u"A", 2, 1, kIndiferente, {9, 18, 27}));
    return escuela;
}

// For an impossible school, ordenar returns false, the result stays unclaimed, the level ends at 3
// and no result file is written.
TEST(Ordenar, EscuelaSinHorario) {
    const std::string carpeta = prueba::carpetaPrueba("imposible");
    const Escuela escuela = imposible();
    Coordinacion coordinacion;
    Amasadora a(1, escuela.profesores, escuela.asignaturas, 0, coordinacion);
    EXPECT_FALSE(a.ordenar());
    EXPECT_TRUE(coordinacion.terminado);
    EXPECT_FALSE(coordinacion.reclamo.load());
    EXPECT_EQ(a.nivel(), 3);
    EXPECT_FALSE(std::filesystem::exists(archivoResultado(carpeta)));
}

// With numero and claveGrupo zeroed, no record forms a group row, so the search makes no starts
// and leaves an empty grid.
TEST(Ordenar, SinGruposNoHayArranques) {
    const std::string carpeta = prueba::carpetaPrueba("sin-grupos");
    Escuela escuela = imposible();
    for (Asignatura& a : escuela.asignaturas) {
        a.numero = 0;
        a.claveGrupo = 0;
    }
    Coordinacion coordinacion;
    Amasadora a(1, escuela.profesores, escuela.asignaturas, 0, coordinacion);
    EXPECT_FALSE(a.ordenar());
    EXPECT_EQ(a.arranques(), 0U);
    EXPECT_TRUE(a.grilla().empty());
}

// The search runs on its own thread. After 300 ms the test reads terminado under the lock and then
// sets the stop flag. The search must then return false, still mark itself finished, show at least
// one start and write no file.
TEST(Ordenar, ParadaDuranteUnaPasada) {
    const std::string carpeta = prueba::carpetaPrueba("parada");
    // A school that fails only in its last group row, where one teacher needs 6 hours in 5
    // slots: every start sweeps nearly the whole grid before it fails, down to level 4.
    Escuela escuela = prueba::generarEscuela(12, 5, 7, 7);
    std::uint64_t mayor = 0;
    for (const Asignatura& a : escuela.asignaturas) {
        mayor = std::max(mayor, a.claveGrupo);
    }
    std::u16string ultimo;
    // Looks for the first three-unit name starting with 'Z' whose key exceeds every existing key,
    // so the added group becomes the last row.
    for (char16_t n = u'a'; n <= u'z' && claveGrupo(ultimo) <= mayor; ++n) {
        for (char16_t m = u'a'; m <= u'z' && claveGrupo(ultimo) <= mayor; ++m) {
            ultimo = std::u16string{u'Z', n, m};
        }
    }
    ASSERT_GT(claveGrupo(ultimo), mayor);
    // Both subjects belong to teacher 99 and share the same five slots, so together they need 6 of
    // them.
    escuela.asignaturas.push_back(materia(99, 1, ultimo, 3, 3, kIndiferente, {0, 1, 2, 3, 4}));
    escuela.asignaturas.push_back(materia(99, 2, ultimo, 3, 3, kIndiferente, {0, 1, 2, 3, 4}));
    Coordinacion coordinacion;
    Amasadora a(1, escuela.profesores, escuela.asignaturas, 0, coordinacion);
    bool resultado = true;
    // resultado starts as true, so the check below only passes if ordenar really returned false.
    std::thread hilo([&] { resultado = a.ordenar(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion.cerrojo);
        EXPECT_FALSE(coordinacion.terminado) << "the search should still be running";
    }
    coordinacion.detener.exchange(true);
    hilo.join();
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(coordinacion.terminado);
    EXPECT_GT(a.arranques(), 0U);
    EXPECT_FALSE(std::filesystem::exists(archivoResultado(carpeta)));
}

// Records no editor writes: negative or huge hours, maxDiaria 0 or negative, odd units in
// disponible, teachers that match nobody, keys without numero. The search must end, without a
// fault, and whatever it commits must still be a grid of the group rows.
TEST(Ordenar, RegistrosSinSentidoNoRompenNada) {
    // A fixed xorshift seed means the same 40 schools of odd records are built on every run.
    std::uint64_t estado = 0x9E3779B97F4A7C15ULL;
    auto azar = [&estado](int n) {
        estado ^= estado << 13;
        estado ^= estado >> 7;
        estado ^= estado << 17;
        return static_cast<std::int32_t>(estado % static_cast<std::uint64_t>(n));
    };
    const std::int32_t horas[] = {-5, 0, 1, 2, 3, 60, 2147483647};
    const std::int32_t maximos[] = {-3, 0, 1, 2, 9, 100};
    const char16_t unidades[] = {0, u'1', u'1', u'2', u'x'};
    for (int vuelta = 0; vuelta < 40; ++vuelta) {
        const std::string carpeta = prueba::carpetaPrueba("sinsentido");
        std::vector<Asignatura> asignaturas;
        // Each school has 1 to 8 records: teacher -1 to 2, numero 0 to 2, key 0 to 2, contiguity
        // -1 to 3, and hours and maxima drawn from the extreme tables above.
        const int cantidad = 1 + azar(8);
        for (int n = 0; n < cantidad; ++n) {
            Asignatura a = asignaturaEnBlanco();
            a.profesor = azar(4) - 1;
            a.numero = azar(3);
            a.claveGrupo = static_cast<std::uint64_t>(azar(3));
            for (int s = 0; s < kCasillas; ++s) {
                a.disponible[s] = unidades[azar(5)];
            }
            a.horasDisponibles = horas[azar(7)];
            a.horasSemanales = horas[azar(7)];
            a.maxDiaria = maximos[azar(6)];
            a.contiguidad = azar(5) - 1;
            // One weight between -100 and 99 is placed at a random index from 0 to 53.
            a.pesos[azar(54)] = azar(200) - 100;
            asignaturas.push_back(a);
        }
        for (const std::uint32_t variante : {0U, 1U}) {
            Coordinacion coordinacion;
            Amasadora a(1, {prueba::profesor(1)}, asignaturas, variante, coordinacion);
            a.ordenar();
            EXPECT_TRUE(coordinacion.terminado);
            // Whatever the outcome, the grid keeps one row per key that listarClaves finds, and
            // every cell is either empty or a valid index.
            EXPECT_EQ(a.grilla().size(), listarClaves(asignaturas).size() * kCasillas);
            for (const std::int32_t v : a.grilla()) {
                EXPECT_TRUE(v == kCeldaVacia || (v >= 0 && v < cantidad));
            }
        }
    }
}

// Setting the claim before the search makes ordenar return false, though it still finishes and
// writes no file.
TEST(Ordenar, LaOtraInstanciaYaReclamo) {
    const std::string carpeta = prueba::carpetaPrueba("reclamada");
    const Escuela escuela = prueba::generarEscuela(3, 5, 7, 1);
    Coordinacion coordinacion;
    coordinacion.reclamo.exchange(true);
    Amasadora a(1, escuela.profesores, escuela.asignaturas, 1, coordinacion);
    EXPECT_FALSE(a.ordenar());
    EXPECT_TRUE(coordinacion.terminado);
    EXPECT_FALSE(std::filesystem::exists(archivoResultado(carpeta)));
}

TEST(Ordenar, ListaVaciaNoSeConstruye) {
    Coordinacion coordinacion;
    const Escuela escuela = imposible();
    // An empty teacher list or an empty subject list throws at construction.
    EXPECT_THROW(Amasadora(1, {}, escuela.asignaturas, 0, coordinacion), std::runtime_error);
    EXPECT_THROW(Amasadora(1, escuela.profesores, {}, 0, coordinacion), std::runtime_error);
}

// The folder is created first, then the environment is pointed at a path that does not exist, so
// writing the result fails. ordenar throws, but must still mark the run finished and leave the
// lock free.
TEST(Ordenar, ErrorAlEscribirTambienTermina) {
    prueba::carpetaPrueba("error");
    setenv("TAVISCO_DATA_DIR", "/nonexistent-tavisco-folder/", 1);
    const Escuela escuela = prueba::generarEscuela(3, 5, 7, 1);
    Coordinacion coordinacion;
    Amasadora a(1, escuela.profesores, escuela.asignaturas, 0, coordinacion);
    EXPECT_THROW(a.ordenar(), std::runtime_error);
    EXPECT_TRUE(coordinacion.terminado);
    EXPECT_TRUE(coordinacion.cerrojo.try_lock());
    coordinacion.cerrojo.unlock();
}

} // namespace
} // namespace tavisco::motor
