// No run writes a timetable that breaks a hard rule: a "2" stored in a subject's availability is
// no hour the search placed, a free record is never placed, and every grid is checked against the
// records before it is written.
#include "ApoyoMotor.h"

#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/ComprobacionHorario.h"
#include "engine/run/EscritorHorario.h"
#include "model/GrillaResultado.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavisco::motor {
namespace {

using pruebas::CarpetaDatosPrueba;
using pruebas::lun;
using pruebas::mar;
using pruebas::materiaPrueba;
using pruebas::mie;
using pruebas::profesorPrueba;

// Labels a mode for SCOPED_TRACE, so a failure names the mode that produced it.
struct ModoNombrado {
    const char* nombre;
    ModoCorrida modo;
};

// Every mode the damaged-file test tries; each one must write a timetable that passes the
// validator.
const ModoNombrado kModos[] = {
    {"normal", ModoCorrida::normal()},
    {"solo heurística", ModoCorrida::soloHeuristica()},
    {"solo completa", ModoCorrida::soloCompleta()},
    {"variante 0", ModoCorrida::variante(0)},
    {"variante 1", ModoCorrida::variante(1)},
};

// Damaged subject files no editor writes: a subject of 3 hours, at most 1 or 2 a day, free on
// Monday 1ª-3ª, Tuesday 1ª and Wednesday 1ª, with a "2" stored on Monday; and a free record
// (numero 0) of the same group that still holds hours.
struct CasoDanado {
    const char* nombre;
    // Edits the good subject list in place before it is written to disk.
    void (*danar)(std::vector<Asignatura>&);
};

// For each damage and each mode, a fresh folder holds one teacher and the damaged subject file.
// The run must succeed without reports, and the written grid must pass ValidadorHorario against
// the damaged records, so neither stored kUbicada marks nor the free record's hours can end up in
// the result.
TEST(ArchivoDanado, CadaModoDaUnHorarioValido) {
    const CasoDanado casos[] = {
        {"máximo 1, un \"2\" el lunes",
         [](std::vector<Asignatura>& a) { a[0].disponible[lun(5)] = kUbicada; }},
        {"máximo 2, dos \"2\" el lunes",
         [](std::vector<Asignatura>& a) {
             // With maxDiaria 2, the two stored Monday marks would already fill the day if they
             // were taken as placed hours.
             a[0].maxDiaria = 2;
             a[0].disponible[lun(4)] = kUbicada;
             a[0].disponible[lun(6)] = kUbicada;
         }},
        {"un registro libre con horas",
         [](std::vector<Asignatura>& a) {
             // Numero 0 makes this a free record of group 1° A, yet it holds 2 hours and six
             // available slots.
             a.push_back(materiaPrueba(u"Francés", u"1° A", 1, 0, 2, 1, kIndiferente,
                                       {lun(0), lun(1), mar(0), mar(1), mie(0), mie(1)}));
         }},
    };
    for (const CasoDanado& caso : casos) {
        std::vector<Asignatura> asignaturas = {
            materiaPrueba(u"Inglés", u"1° A", 1, 1, 3, 1, kIndiferente,
                          {lun(0), lun(1), lun(2), mar(0), mie(0)})};
        // The damage is applied before the mode loop, so every mode reads the same bytes.
        caso.danar(asignaturas);
        for (const ModoNombrado& m : kModos) {
            SCOPED_TRACE(std::string(caso.nombre) + ", " + m.nombre);
            // A new folder for each mode keeps an earlier run's horario1.dat from being read as
            // this run's result.
            CarpetaDatosPrueba carpeta;
            pruebas::escribirRegistros(carpeta.ruta() / std::string(pruebas::kProfesores1),
                                       std::vector<Profesor>{profesorPrueba(u"Ana", u"Pérez", 1)});
            pruebas::escribirRegistros(carpeta.ruta() / std::string(pruebas::kAsignaturas1),
                                       asignaturas);
            EstadoMotor estado(CanalProgreso::local());
            std::vector<std::string> errores;
            estado.informador().establecer(
                [](const char* texto, void* contexto) {
                    static_cast<std::vector<std::string>*>(contexto)->emplace_back(texto);
                },
                &errores);
            // ASSERT returns from the whole test on the first mode that finds no timetable,
            // because there would be no grid to read.
            ASSERT_TRUE(estado.procesar(1, m.modo));
            EXPECT_TRUE(errores.empty());
            const auto grilla = pruebas::leerGrilla(carpeta.ruta() / "horario1.dat");
            ASSERT_TRUE(grilla.has_value());
            EXPECT_EQ(pruebas::ValidadorHorario(asignaturas).revisar(*grilla),
                      std::vector<std::string>{});
        }
    }
}

// A school of two groups that share a teacher, and a grid that keeps every rule.
struct Escuela {
    // Ana teaches Inglés in 1° A and Historia in 2° B, so those two subjects must never share a
    // slot. Física is Luis's two-hour kImperativa subject with daily maximum 2. Record 3 is the
    // blank record the free-record case places.
    std::vector<Profesor> profesores = {profesorPrueba(u"Ana", u"Pérez", 1),
                                        profesorPrueba(u"Luis", u"Gómez", 2)};
    std::vector<Asignatura> asignaturas = {
        materiaPrueba(u"Inglés", u"1° A", 1, 1, 2, 1, kIndiferente, {lun(0), mar(0), mar(1)}),
        materiaPrueba(u"Historia", u"2° B", 1, 2, 1, 1, kIndiferente, {lun(0), lun(1)}),
        materiaPrueba(u"Física", u"2° B", 2, 1, 2, 2, kImperativa, {mie(0), mie(1), mie(2)}),
        asignaturaEnBlanco(),
    };
    std::size_t a = 0; // rows by key order
    std::size_t b = 1;
    std::vector<std::int32_t> grilla;

    Escuela() {
        // If 1° A's key does not sort first, a and b swap, so a always addresses 1° A's row and b
        // always addresses 2° B's.
        const auto claves = listarClaves(asignaturas);
        if (claves[0] != asignaturas[0].claveGrupo) {
            std::swap(a, b);
        }
        // Each row holds kCasillas slots, all starting empty. A cell holds an index into
        // asignaturas.
        grilla.assign(claves.size() * kCasillas, kCeldaVacia);
        // A valid week: Inglés on Monday 1ª and Tuesday 2ª (one a day, 2 hours), Historia on
        // Monday 2ª, and Física on Wednesday 1ª–2ª as one block. Ana's Monday 1ª and 2ª fall in
        // different groups, so there is no clash.
        poner(a, lun(0), 0);
        poner(a, mar(1), 0);
        poner(b, lun(1), 1);
        poner(b, mie(0), 2);
        poner(b, mie(1), 2);
    }
    void poner(std::size_t fila, int s, std::int32_t v) {
        // The cell index is row × kCasillas + slot.
        grilla[fila * kCasillas + static_cast<std::size_t>(s)] = v;
    }
};

struct CasoFalta {
    // Each estropear breaks one rule of a fresh Escuela, and the fault text must contain dice.
    const char* nombre;
    void (*estropear)(Escuela&);
    const char* dice; // part of the sentence, which names the subject
};

TEST(ComprobacionHorario, CadaReglaRotaSeNombra) {
    // One extra cell gives 109 against 2 × 54 = 108. Value 9 is past the four records. Historia at
    // 1° A's Monday 2ª is another group's subject.
    const CasoFalta casos[] = {
        {"celda de más", [](Escuela& e) { e.grilla.push_back(kCeldaVacia); },
         "la grilla tiene 109 celdas y con 2 grupos debe tener 108"},
        {"índice fuera del archivo", [](Escuela& e) { e.poner(e.a, mar(5), 9); },
         "el valor 9, que no es una asignatura"},
        {"otro grupo", [](Escuela& e) { e.poner(e.a, lun(1), 1); },
         "\"Historia\" del grupo \"2° B\" (Pérez, Ana, registro 1) está el Lunes 2ª en el "
         "horario del grupo \"1° A\""},
        {"hora no disponible",
         [](Escuela& e) {
             // Moving Inglés from Tuesday 2ª to Wednesday 5ª keeps its hour count, so only the
             // availability rule breaks.
             e.poner(e.a, mar(1), kCeldaVacia);
             e.poner(e.a, mie(4), 0);
         },
         "\"Inglés\" del grupo \"1° A\" (Pérez, Ana, registro 0) está el Miércoles 5ª, una hora "
         "que no tiene disponible"},
        {"profesor en dos grupos",
         [](Escuela& e) {
             // Historia moves to Monday 1ª, where Ana already teaches Inglés in 1° A.
             e.poner(e.b, lun(1), kCeldaVacia);
             e.poner(e.b, lun(0), 1);
         },
         "tienen el mismo profesor y están las dos el Lunes 1ª"},
        {"máximo diario",
         [](Escuela& e) {
             // Inglés moves to Tuesday 1ª beside Tuesday 2ª: 2 hours that day against a daily
             // maximum of 1, while the total stays 2.
             e.poner(e.a, lun(0), kCeldaVacia);
             e.poner(e.a, mar(0), 0);
         },
         "\"Inglés\" del grupo \"1° A\" (Pérez, Ana, registro 0) tiene 2 horas el Martes y su "
         "máximo diario es 1"},
        {"bloque partido",
         [](Escuela& e) {
             // Física becomes Wednesday 1ª and 3ª: the right count and daily maximum, but with a
             // gap between them.
             e.poner(e.b, mie(1), kCeldaVacia);
             e.poner(e.b, mie(2), 2);
         },
         "las horas del Miércoles de la asignatura \"Física\" del grupo \"2° B\" (Gómez, Luis, "
         "registro 2) no son consecutivas"},
        {"horas de menos", [](Escuela& e) { e.poner(e.a, mar(1), kCeldaVacia); },
         "\"Inglés\" del grupo \"1° A\" (Pérez, Ana, registro 0) tiene 1 horas en el horario y "
         "debe tener 2"},
        {"un registro libre",
         [](Escuela& e) {
             // The blank record gets 1° A's key and availability on Wednesday 8ª, so the only
             // thing wrong is that it is a free record.
             e.asignaturas[3].claveGrupo = e.asignaturas[0].claveGrupo;
             e.asignaturas[3].disponible[mie(7)] = kLibre;
             e.poner(e.a, mie(7), 3);
         },
         "el registro 3, que es un registro libre y no una asignatura"},
        {"horas de más", [](Escuela& e) { e.poner(e.b, mie(2), 2); },
         "\"Física\" del grupo \"2° B\" (Gómez, Luis, registro 2) tiene 3 horas en el horario y "
         "debe tener 2"},
    };
    {
        const Escuela e;
        // std::nullopt means the check found no broken rule.
        EXPECT_EQ(ComprobacionHorario(e.profesores, e.asignaturas).falta(e.grilla), std::nullopt);
    }
    for (const CasoFalta& caso : casos) {
        Escuela e;
        caso.estropear(e);
        const auto falta = ComprobacionHorario(e.profesores, e.asignaturas).falta(e.grilla);
        ASSERT_TRUE(falta.has_value()) << caso.nombre;
        EXPECT_NE(falta->find(caso.dice), std::string::npos) << caso.nombre << ": " << *falta;
    }
}

// escribirHorario must check the grid before touching the file. A grid missing one Inglés hour
// throws runtime_error with the fixed prefix and the subject's name, and horario1.dat keeps its
// old bytes. A valid grid then replaces the file and reads back equal.
TEST(ComprobacionHorario, UnaGrillaRotaNoTocaElArchivoDeResultado) {
    CarpetaDatosPrueba carpeta;
    carpeta.escribir("horario1.dat", "anterior");
    Escuela e;
    e.poner(e.a, mar(1), kCeldaVacia);
    try {
        escribirHorario(1, e.grilla, e.profesores, e.asignaturas);
        FAIL() << "a broken grid was written";
    } catch (const std::runtime_error& error) {
        // rfind(prefix, 0) == 0 holds only when the message starts with the prefix.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Error interno del motor: el horario calculado "
                             "no cumple las reglas y no se guardó; ",
                             0),
                  0u)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("\"Inglés\""), std::string::npos);
    }
    std::ifstream anterior(carpeta.ruta() / "horario1.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(anterior), {}), "anterior");

    Escuela buena;
    escribirHorario(1, buena.grilla, buena.profesores, buena.asignaturas);
    EXPECT_EQ(pruebas::leerGrilla(carpeta.ruta() / "horario1.dat"), buena.grilla);
}

} // namespace
} // namespace tavisco::motor
