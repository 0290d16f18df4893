/*
 * Runs the convert and generate subcommands with argument vectors and checks their exit codes and
 * the bytes of the files they write. A project file as built here is a header made of a leading
 * number, the entry count and name/size pairs, followed by the blocks in that order. The older
 * form seen in one test has no leading number. escuela() supplies a minimal current project. The
 * last test forks a child to check that a terminating signal during the work leaves no output and
 * no temporary files.
 */
#include "PruebaDocumento.h"

#include "cli/ConvertirProyecto.h"
#include "cli/GenerarProyecto.h"
#include "cli/ProyectoPrivado.h"
#include "cli/SenalTerminacion.h"
#include "model/ClaveGrupo.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace tavisco::prueba {
namespace {

class SubcomandosProyectoTest : public PruebaDocumento {
protected:
    static int convertir(const std::vector<std::string>& argumentos) {
        return cli::ConvertirProyecto::ejecutar(argumentos);
    }
    static int generar(const std::vector<std::string>& argumentos) {
        return cli::GenerarProyecto::ejecutar(argumentos);
    }
    // A school of one teacher who gives one group two hours on Monday.
    static std::string escuela() {
        const std::string profesores = bytesProfesor(u"Ana", u"Pérez", 1);
        const std::string asignaturas =
            bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1});
        // In the project header ñ is the single byte F1, while kProfesoresManana uses the two-byte
        // UTF-8 form. The literal is split so that the hex escape does not swallow the following
        // "a", which is a hex digit.
        return "64 2 acma\xF1"
               "ana.dat 124 mat1.dat 480 " +
               profesores + asignaturas;
    }
};

// Converting a current project rewrites it byte for byte and leaves the input untouched.
TEST_F(SubcomandosProyectoTest, ConvertirDevuelveElMismoProyecto) {
    const std::string entrada = base_ + "Escuela.tav";
    const std::string salida = base_ + "Copia.tav";
    escribir(entrada, escuela());
    EXPECT_EQ(convertir({entrada, salida}), 0);
    EXPECT_EQ(leer(salida), escuela());
    EXPECT_EQ(leer(entrada), escuela());
}

TEST_F(SubcomandosProyectoTest, ConvertirUnProyectoAnteriorSinPreguntar) {
    const std::string anterior = bytesAsignaturaAnterior({u"Física", u"1ºA", 1, 1, 0, 2, 2, 1}, 1) +
                                 bytesAsignaturaAnterior({u"Química", u"1ºA", 1, 2, 0, 2, 2, 1}, 1);
    const std::string entrada = base_ + "Viejo.tav";
    escribir(entrada, "1 mat2.dat 944 " + anterior);
    const std::string salida = base_ + "Nuevo.tav";
    EXPECT_EQ(convertir({entrada, salida}), 0);
    const std::string nuevo = leer(salida);
    // mat1.dat and mat3.dat are made empty by the conversion of their shifts.
    const std::string cabecera = "64 3 mat1.dat 0 mat2.dat 960 mat3.dat 0 ";
    ASSERT_EQ(nuevo.size(), cabecera.size() + 960);
    EXPECT_EQ(nuevo.substr(0, cabecera.size()), cabecera);
    // This checks the second record's tail: old offset 472 + 132 lands at 480 + 136 in the
    // converted mat2.dat block.
    EXPECT_EQ(nuevo.substr(cabecera.size() + 480 + 136, 340), anterior.substr(472 + 132, 340));
}

// Each failing call returns 2: an entry name with "..", a missing input, a missing output
// argument, or generate without --turno, with shift 4, or on the bad project. No call writes the
// output, and none writes the file the ".." name points at.
TEST_F(SubcomandosProyectoTest, ErroresDeUso) {
    const std::string malo = base_ + "Malo.tav";
    escribir(malo, "64 1 ../fuera.dat 1 x");
    const std::string salida = base_ + "Salida.tav";
    EXPECT_EQ(convertir({malo, salida}), 2);
    EXPECT_EQ(convertir({base_ + "NoExiste.tav", salida}), 2);
    EXPECT_EQ(convertir({malo}), 2);
    EXPECT_EQ(generar({malo, "--turno", "1"}), 2);
    EXPECT_EQ(generar({malo, "--turno", "4"}), 2);
    EXPECT_EQ(generar({malo}), 2);
    EXPECT_FALSE(existe(salida));
    EXPECT_FALSE(existe(base_ + "fuera.dat"));
}

TEST_F(SubcomandosProyectoTest, GenerarGuardaElProyectoConSuHorario) {
    const std::string entrada = base_ + "Escuela.tav";
    escribir(entrada, escuela());
    const std::string salida = base_ + "ConHorario.tav";
    ASSERT_EQ(generar({entrada, "--turno", "1", "--salida", salida}), 0);
    EXPECT_EQ(leer(entrada), escuela());
    const std::string proyecto = leer(salida);
    // The timetable comes with the fingerprint of the data it was made from, as the editor's.
    const std::string cabecera = "64 4 acma\xF1"
                                 "ana.dat 124 horario1.dat 216 huella_horario1.dat 40 mat1.dat "
                                 "480 ";
    // The 216-byte timetable holds 54 four-byte slots, and the 40-byte fingerprint block begins
    // with "TVHUELLA".
    ASSERT_EQ(proyecto.size(), cabecera.size() + 124 + 216 + 40 + 480);
    ASSERT_EQ(proyecto.substr(0, cabecera.size()), cabecera);
    // The two hours sit on Monday (the only available slots are Monday's first four).
    const std::string horario = proyecto.substr(cabecera.size() + 124, 216);
    int colocadas = 0;
    for (std::size_t casilla = 0; casilla < 54; ++casilla) {
        const std::int32_t valor = enteroEn(horario, casilla * 4);
        // A slot holding 0 counts as a placed hour; every other slot must be -1.
        if (valor == 0) {
            ++colocadas;
            EXPECT_LT(casilla, 4u);
        } else {
            EXPECT_EQ(valor, -1);
        }
    }
    EXPECT_EQ(colocadas, 2);
    EXPECT_EQ(proyecto.substr(cabecera.size() + 124 + 216, 8), "TVHUELLA");
    // The tool pointed TAVISCO_DATA_DIR at its own folder; the test's is its own.
    ::setenv("TAVISCO_DATA_DIR", datos_.c_str(), 1);
    ASSERT_TRUE(documento().abrirProyecto(salida, false).hecho);
    // Reopening the output shows the stored fingerprint matching the data, so the timetable reads
    // as current.
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::vigente);

    // Without --salida the project itself gets the result.
    ASSERT_EQ(generar({entrada, "--turno", "1"}), 0);
    EXPECT_EQ(leer(entrada).substr(0, cabecera.size()), cabecera);
}

// The child points TMPDIR at an empty folder, installs the signal handling, and has the work
// function send itself SIGTERM before returning 0.
TEST_F(SubcomandosProyectoTest, UnaSenalAntesDeGuardarNoGuardaNada) {
    const std::string entrada = base_ + "Escuela.tav";
    escribir(entrada, escuela());
    const std::string salida = base_ + "Salida.tav";
    const std::string temporal = base_ + "tmp";
    std::filesystem::create_directory(temporal);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::setenv("TMPDIR", temporal.c_str(), 1);
        cli::SenalTerminacion::instalar();
        // The work is done when the signal comes: the tool must still not save.
        ::_exit(cli::trabajarEnProyecto(entrada, salida, [](const std::string&) {
            ::kill(::getpid(), SIGTERM);
            return 0;
        }));
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado)) << "estado " << estado;
    // The child exits normally with 128 + SIGTERM (143 on Linux) instead of dying from the signal.
    // No output is written, no temporary file stays behind, and the input is unchanged.
    EXPECT_EQ(WEXITSTATUS(estado), 128 + SIGTERM);
    EXPECT_FALSE(existe(salida));
    EXPECT_TRUE(std::filesystem::is_empty(temporal));
    EXPECT_EQ(leer(entrada), escuela());
}

} // namespace
} // namespace tavisco::prueba
