// Whole runs on a shift with classes locked by hand (its locks file in the data folder): the
// default run and "Mejorar" keep every locked class where it is, clashing locks end the run naming
// them, a lock that leaves no room says so, and one heuristic variant alone still runs as it
// always has.
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/FijacionesTurno.h"
#include "model/GrillaResultado.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::EstadoMotor;
using motor::ModoCorrida;

const std::vector<std::string> kSinFaltas;

class CorridaFijadas : public testing::Test {
protected:
    void escribir(const banco::Escuela& escuela) {
        profesores_ = escuela.profesores;
        asignaturas_ = escuela.asignaturas;
        banco::escribirEscuela(escuela, carpeta.ruta(), 1);
    }

    void escribirAMano(std::vector<Profesor> profesores, std::vector<Asignatura> asignaturas) {
        profesores_ = std::move(profesores);
        asignaturas_ = std::move(asignaturas);
        escribirRegistros(carpeta.ruta() / archivoProfesores(1), profesores_);
        escribirRegistros(carpeta.ruta() / archivoAsignaturas(1), asignaturas_);
    }

    void fijar(const std::vector<FijacionClase>& clases) {
        FijacionesTurno fijaciones;
        for (const FijacionClase& f : clases) {
            fijaciones.fijar(f.asignatura, f.casilla);
        }
        fijaciones.guardar(carpeta.ruta().string() + "/", 1, profesores_, asignaturas_);
    }

    std::vector<std::int32_t> resultado() const {
        const auto grilla = leerGrilla(carpeta.ruta() / archivoHorario(1));
        return grilla ? *grilla : std::vector<std::int32_t>{};
    }

    // The locked classes that are not where they were locked.
    std::vector<FijacionClase> movidas(const std::vector<std::int32_t>& grilla,
                                       const std::vector<FijacionClase>& fijadas) const {
        const auto claves = listarClaves(asignaturas_);
        std::vector<FijacionClase> fuera;
        for (const FijacionClase& f : fijadas) {
            const auto fila = static_cast<std::size_t>(
                std::lower_bound(claves.begin(), claves.end(),
                                 asignaturas_[static_cast<std::size_t>(f.asignatura)].claveGrupo) -
                claves.begin());
            const std::size_t i = fila * kCasillas + static_cast<std::size_t>(f.casilla);
            if (i >= grilla.size() || grilla[i] != f.asignatura) {
                fuera.push_back(f);
            }
        }
        return fuera;
    }

    // Every `paso`-th class of `grilla`, as locks.
    std::vector<FijacionClase> clasesDe(const std::vector<std::int32_t>& grilla, int paso) const {
        std::vector<FijacionClase> clases;
        int n = 0;
        for (std::size_t i = 0; i < grilla.size(); ++i) {
            if (grilla[i] != kCeldaVacia && n++ % paso == 0) {
                clases.push_back(FijacionClase{grilla[i], static_cast<int>(i % kCasillas)});
            }
        }
        return clases;
    }

    CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/pruebas-corrida-fijadas"};
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
};

// The locks come from a timetable the complete search found alone, which the heuristic would not
// reproduce: the default run and then "Mejorar" must leave every one of them in place.
TEST_F(CorridaFijadas, LaCorridaNormalYLaMejoraDejanLasClasesFijadasEnSuLugar) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::holgada(10, 3)).generar());
    {
        EstadoMotor estado(motor::CanalProgreso::local());
        ASSERT_TRUE(estado.procesar(1, ModoCorrida::soloCompleta()));
    }
    const std::vector<FijacionClase> fijadas = clasesDe(resultado(), 3);
    ASSERT_GT(fijadas.size(), 20u);
    fijar(fijadas);

    EstadoMotor estado(motor::CanalProgreso::local());
    estado.fijarMejora(true, std::chrono::seconds(1));
    ASSERT_TRUE(estado.procesar(1));
    auto grilla = resultado();
    EXPECT_EQ(ValidadorHorario(asignaturas_).revisar(grilla), kSinFaltas);
    EXPECT_EQ(movidas(grilla, fijadas), std::vector<FijacionClase>{});
    EXPECT_TRUE(estado.resumenMejora().hubo);

    estado.mejorar(1);
    grilla = resultado();
    EXPECT_EQ(ValidadorHorario(asignaturas_).revisar(grilla), kSinFaltas);
    EXPECT_EQ(movidas(grilla, fijadas), std::vector<FijacionClase>{});
}

// One group, Monday to Wednesday at 1ª: Matemática's two hours (one a day) can only go on Monday
// and Tuesday, so Lengua, locked on Monday, leaves it no room.
TEST_F(CorridaFijadas, LasFijadasQueChocanOQueNoDejanLugarTerminanSinHorario) {
    std::vector<Asignatura> asignaturas = {
        materiaPrueba(u"Matemática", u"1° A", 1, 1, 2, 1, kIndiferente, {lun(0), mar(0)}),
        materiaPrueba(u"Lengua", u"1° A", 2, 1, 1, 1, kIndiferente, {lun(0), mar(0), mie(0)})};
    escribirAMano({profesorPrueba(u"Ana", u"García", 1), profesorPrueba(u"Luis", u"Pérez", 2)},
                  asignaturas);
    struct Caso {
        const char* nombre;
        std::vector<FijacionClase> fijadas;
        const char* dice;
    };
    const std::vector<Caso> casos = {
        {"two locks of one group at one slot", {{0, lun(0)}, {1, lun(0)}}, "no pueden mantenerse"},
        {"a lock that leaves no room", {{1, lun(0)}}, "sin mover la clase fijada"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(carpeta.ruta() / archivoHorario(1));
        fijar(caso.fijadas);
        EstadoMotor estado(motor::CanalProgreso::local());
        EXPECT_FALSE(estado.procesar(1));
        EXPECT_EQ(estado.canal().leer(), u"done");
        const std::string motivos = estado.explicacion().leer();
        EXPECT_NE(motivos.find(caso.dice), std::string::npos) << motivos;
        EXPECT_EQ(resultado(), std::vector<std::int32_t>{});
    }
    // Without the lock the same shift has its timetable.
    fijar({});
    EstadoMotor estado(motor::CanalProgreso::local());
    EXPECT_TRUE(estado.procesar(1));
}

TEST_F(CorridaFijadas, UnaVarianteSolaNoLeeLasFijadas) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::holgada(8, 11)).generar());
    {
        EstadoMotor estado(motor::CanalProgreso::local());
        ASSERT_TRUE(estado.procesar(1, ModoCorrida::soloCompleta()));
    }
    fijar(clasesDe(resultado(), 2));
    for (const std::uint32_t variante : {0u, 1u}) {
        EstadoMotor estado(motor::CanalProgreso::local());
        ASSERT_TRUE(estado.procesar(1, ModoCorrida::variante(variante)));
        motor::Coordinacion coordinacion;
        motor::Amasadora sola(1, profesores_, asignaturas_, variante, coordinacion);
        ASSERT_TRUE(sola.ordenar());
        EXPECT_EQ(resultado(), sola.grilla()) << "variante " << variante;
    }
}

} // namespace
} // namespace tavisco::pruebas
