// Teacher and subject files of arbitrary content, and records with values the editor never
// writes: every run must end with "done", without a crash, a hang or a wrong-sized result.
#include "ApoyoMotor.h"

#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "model/Profesor.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tavisco::motor {
namespace {

using pruebas::bytesDe;
using pruebas::CarpetaDatosPrueba;
using pruebas::kAsignaturas1;
using pruebas::kProfesores1;

// Reporter callback; contexto is the vector of messages handed to establecer.
void anotar(const char* texto, void* contexto) {
    static_cast<std::vector<std::string>*>(contexto)->emplace_back(texto);
}

// Runs shift 1 on the folder's files and checks how the run ended: a timetable, when there is
// one, keeps every rule, and the engine never reports a fault of its own.
void correrYRevisar(const CarpetaDatosPrueba& carpeta, const std::vector<Asignatura>& asignaturas) {
    // A local channel, so these runs never touch a shared block.
    EstadoMotor estado(CanalProgreso::local());
    std::vector<std::string> errores;
    estado.informador().establecer(&anotar, &errores);
    // hallado tells whether a timetable was found; either way the channel must end on "done".
    const bool hallado = estado.procesar(1);
    EXPECT_EQ(estado.canal().leer(), u"done");
    for (const std::string& error : errores) {
        EXPECT_EQ(error.find("Error interno"), std::string::npos) << error;
    }
    // The result file must exist exactly when procesar reports success, and a found timetable must
    // pass every check of ValidadorHorario against the same subjects.
    const auto resultado = pruebas::leerGrilla(carpeta.ruta() / "horario1.dat");
    EXPECT_EQ(resultado.has_value(), hallado);
    if (hallado && resultado) {
        EXPECT_EQ(pruebas::ValidadorHorario(asignaturas).revisar(*resultado),
                  std::vector<std::string>{});
    }
}

TEST(EntradaArbitraria, BytesAlAzarDeCualquierLargo) {
    // A fixed seed makes every run draw the same files, so a failure repeats.
    std::mt19937 azar(20261214);
    for (int vuelta = 0; vuelta < 12; ++vuelta) {
        CarpetaDatosPrueba carpeta;
        // Teacher files of 0 to 999 bytes and subject files of 0 to 4999 bytes, all filled with
        // random bytes.
        std::string profesores(azar() % 1000, '\0');
        std::string asignaturas(azar() % 5000, '\0');
        for (char& c : profesores) {
            c = static_cast<char>(azar());
        }
        for (char& c : asignaturas) {
            c = static_cast<char>(azar());
        }
        carpeta.escribir(kProfesores1, profesores);
        carpeta.escribir(kAsignaturas1, asignaturas);
        // Only whole records are kept and trailing bytes are dropped; memcpy is skipped when there
        // is none, since an empty vector's data() may be null.
        std::vector<Asignatura> leidas(asignaturas.size() / sizeof(Asignatura));
        if (!leidas.empty()) {
            std::memcpy(leidas.data(), asignaturas.data(), leidas.size() * sizeof(Asignatura));
        }
        SCOPED_TRACE("vuelta " + std::to_string(vuelta));
        correrYRevisar(carpeta, leidas);
    }
}

Asignatura asignatura(std::int32_t profesor, std::int32_t numero, const char16_t* grupo,
                      std::int32_t horas, std::int32_t maxDiaria, std::int32_t contiguidad) {
    // Starts from asignaturaEnBlanco so fields not set here keep its values.
    Asignatura a = asignaturaEnBlanco();
    a.profesor = profesor;
    a.numero = numero;
    a.claveGrupo = claveGrupo(grupo);
    // Slot k is open when k % 9 is below 6, so six of every nine slots are open.
    for (int k = 0; k < kCasillas; ++k) {
        a.disponible[k] = k % 9 < 6 ? u'1' : u'\0';
    }
    a.horasDisponibles = 36;
    a.horasSemanales = horas;
    a.maxDiaria = maxDiaria;
    a.contiguidad = contiguidad;
    return a;
}

TEST(EntradaArbitraria, ValoresQueElEditorNuncaEscribe) {
    Profesor p = profesorEnBlanco();
    p.id = 1;
    Profesor q = profesorEnBlanco();
    q.id = -4;
    // Each case carries values the editor never writes: a zero or negative daily maximum,
    // negative, huge and INT_MAX hours, teachers absent from the file, odd numbers and contiguity
    // values, and one subject repeated.
    const std::vector<std::vector<Asignatura>> casos = {
        {asignatura(1, 1, u"A", 3, 0, 1)},
        {asignatura(1, 1, u"A", 3, -5, 2)},
        {asignatura(1, 1, u"A", -7, 2, 0)},
        {asignatura(1, 1, u"A", 1000, 9, 1)},
        {asignatura(1, 1, u"A", 2147483647, 2147483647, 2)},
        {asignatura(99, 1, u"A", 2, 1, 1), asignatura(-1, 2, u"B", 2, 1, 1)},
        {asignatura(1, 500, u"A", 2, 1, 7), asignatura(1, -3, u"A", 2, 1, -1)},
        {asignatura(1, 1, u"A", 2, 1, 1), asignatura(1, 1, u"A", 2, 1, 1)},
    };
    for (std::size_t k = 0; k < casos.size(); ++k) {
        CarpetaDatosPrueba carpeta;
        // Both teachers, one with a negative id, are written for every case.
        carpeta.escribir(kProfesores1, bytesDe(std::vector<Profesor>{p, q}));
        carpeta.escribir(kAsignaturas1, bytesDe(casos[k]));
        SCOPED_TRACE("caso " + std::to_string(k));
        correrYRevisar(carpeta, casos[k]);
    }
}

} // namespace
} // namespace tavisco::motor
