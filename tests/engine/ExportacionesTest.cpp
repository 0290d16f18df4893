// The library's exports through the real shared library, loaded with dlopen as any program would.
#include "ApoyoMotor.h"

#include "brenwolde_tavisco.h"
#include "model/Profesor.h"
#include "tests/support/RegistrosPrueba.h"

#include <array>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tavisco::pruebas {
namespace {

// The exports, looked up by name in the library.
struct Biblioteca {
    // Filled by dlsym in Carga::SetUp; a missing export stays nullptr, which
    // EstanTodasYNadaMasDelMotorSeVe checks.
    void* manejador = nullptr;
    bool (*procesar)(unsigned int) = nullptr;
    bool (*detener)() = nullptr;
    void (*leer)(std::uint16_t*, int) = nullptr;
    void (*escribir)(const std::uint16_t*) = nullptr;
    void (*informador)(tavisco_error_reporter, void*) = nullptr;
    int (*explicacion)(char*, int) = nullptr;
    int (*avance)() = nullptr;
    void (*fijarMejora)(bool, unsigned int) = nullptr;
    bool (*mejorar)(unsigned int) = nullptr;
};

// The pid keeps this test program's progress block apart from that of any other program running at
// once.
std::string sufijoCanal() {
    return "exportaciones_" + std::to_string(getpid());
}

// Loads the library once per test program, on a progress channel of this process alone, and
// removes the channel at the end.
class Carga : public testing::Environment {
public:
    // TAVISCO_CANAL is set before dlopen because the library opens its shared block while loading,
    // and a load that cannot get it fails, as SinMemoriaCompartidaLaCargaSeRechaza shows. RTLD_NOW
    // resolves every symbol at load, so a missing one fails here rather than mid-test.
    void SetUp() override {
        setenv("TAVISCO_CANAL", sufijoCanal().c_str(), 1);
        b.manejador = dlopen(TAVISCO_BINARY_DIR "/lib/libbrenwolde.tavisco.so", RTLD_NOW);
        ASSERT_NE(b.manejador, nullptr) << dlerror();
        b.procesar = reinterpret_cast<decltype(b.procesar)>(dlsym(b.manejador, "h_procesar"));
        b.detener = reinterpret_cast<decltype(b.detener)>(dlsym(b.manejador, "h_detener"));
        // The progress text is read through get_process_info and written through set_process_info.
        b.leer = reinterpret_cast<decltype(b.leer)>(dlsym(b.manejador, "get_process_info"));
        b.escribir = reinterpret_cast<decltype(b.escribir)>(dlsym(b.manejador, "set_process_info"));
        b.informador = reinterpret_cast<decltype(b.informador)>(
            dlsym(b.manejador, "tavisco_set_error_reporter"));
        b.explicacion = reinterpret_cast<decltype(b.explicacion)>(
            dlsym(b.manejador, "tavisco_get_explanation"));
        b.avance = reinterpret_cast<decltype(b.avance)>(dlsym(b.manejador, "tavisco_get_progress"));
        b.fijarMejora = reinterpret_cast<decltype(b.fijarMejora)>(
            dlsym(b.manejador, "tavisco_set_improvement"));
        b.mejorar = reinterpret_cast<decltype(b.mejorar)>(dlsym(b.manejador, "tavisco_improve"));
    }
    // Rebuilds the block name by the same rule as nombreCompartido,
    // "/dllmemfilemap.<euid>.<suffix>", and unlinks it so no block outlives the program.
    void TearDown() override {
        const std::string nombre =
            "/dllmemfilemap." + std::to_string(geteuid()) + "." + sufijoCanal();
        shm_unlink(nombre.c_str());
    }
    static Biblioteca b;
};
Biblioteca Carga::b;

// Registering at namespace scope adds the environment before the tests run, so every test finds
// the library loaded; googletest takes ownership of the object.
const testing::Environment* const kCarga = testing::AddGlobalTestEnvironment(new Carga);

const Biblioteca& lib() {
    return Carga::b;
}

// Appends the zero unit that escribir needs to find the end of the text.
std::vector<std::uint16_t> unidades(std::u16string_view texto) {
    std::vector<std::uint16_t> v(texto.begin(), texto.end());
    v.push_back(0);
    return v;
}

// The buffer holds largo plus two units, all 0xAAAA; the text ends at the first zero and the last
// unit must stay untouched. With largo 5 there are seven units: "Busc" and a zero fill units 0 to
// 4 and unit 6 still holds 0xAAAA.
std::u16string leer(int largo = 2048) {
    std::vector<std::uint16_t> destino(static_cast<std::size_t>(largo) + 2, 0xAAAA);
    lib().leer(destino.data(), largo);
    std::u16string texto;
    for (std::size_t k = 0; destino[k] != 0; ++k) {
        texto.push_back(destino[k]);
    }
    EXPECT_EQ(destino[static_cast<std::size_t>(largo) + 1], 0xAAAA) << "wrote past the buffer";
    return texto;
}

TEST(Exportaciones, EstanTodasYNadaMasDelMotorSeVe) {
    EXPECT_NE(lib().procesar, nullptr);
    ASSERT_NE(lib().avance, nullptr);
    // No build has run in this process: no stage, so no known fraction.
    EXPECT_EQ(lib().avance(), -1);
    EXPECT_NE(lib().explicacion, nullptr);
    EXPECT_NE(lib().detener, nullptr);
    EXPECT_NE(lib().leer, nullptr);
    EXPECT_NE(lib().escribir, nullptr);
    EXPECT_NE(lib().informador, nullptr);
    EXPECT_NE(lib().fijarMejora, nullptr);
    EXPECT_NE(lib().mejorar, nullptr);
    // These are internal engine functions by their mangled names; dlsym must not find them, so
    // only the listed exports are visible.
    for (const char* oculto :
         {"_ZN7tavisco5motor13CanalProgreso5localEv", "_ZN7tavisco12carpetaDatosEv",
          "_ZN7tavisco5motor9Amasadora8ordenarEv"}) {
        EXPECT_EQ(dlsym(lib().manejador, oculto), nullptr) << oculto;
    }
}

// The same copy rules as CanalProgresoTest, through the exports: a capacity of 1024 keeps 1023
// units of the 3000-unit text plus the terminator.
TEST(Exportaciones, ReglasDeCopiaDelTexto) {
    lib().escribir(unidades(u"Buscando una solución...").data());
    EXPECT_EQ(leer(1), u"");
    EXPECT_EQ(leer(5), u"Busc");
    EXPECT_EQ(leer(1024), u"Buscando una solución...");
    std::u16string largo;
    for (int k = 0; k < 3000; ++k) {
        largo.push_back(static_cast<char16_t>(u'A' + k % 26));
    }
    lib().escribir(unidades(largo).data());
    EXPECT_EQ(leer(4000), largo.substr(0, 2047));
    EXPECT_EQ(leer(1024), largo.substr(0, 1023));
    lib().escribir(nullptr);
    EXPECT_EQ(leer(), u"");
    std::uint16_t intacto = 0x1234;
    lib().leer(&intacto, 0);
    lib().leer(nullptr, 10);
    EXPECT_EQ(intacto, 0x1234);
}

// Why a build ended without a timetable stays readable until the next build, which clears it.
TEST(Exportaciones, LaExplicacionQuedaTrasUnaCorridaSinHorario) {
    CarpetaDatosPrueba carpeta;
    carpeta.escribir(kProfesores1, bytesDe(profesorPrueba(u"Ana", u"García", 1)));
    // A subject with 5 weekly hours but only slots 0, 1 and 2 open, so the build finds no
    // timetable and leaves an explanation naming the subject.
    carpeta.escribir(kAsignaturas1, bytesDe(materiaPrueba(u"Matemática", u"1º A", 1, 1, 5, 5,
                                                          kIndiferente, {0, 1, 2})));
    EXPECT_FALSE(lib().procesar(1));

    // A null buffer returns the explanation's length without the terminator; a buffer of largo
    // plus one bytes receives all of it and a '\0'.
    const int largo = lib().explicacion(nullptr, 0);
    ASSERT_GT(largo, 0);
    std::string texto(static_cast<std::size_t>(largo) + 1, '#');
    EXPECT_EQ(lib().explicacion(texto.data(), largo + 1), largo);
    EXPECT_EQ(texto.back(), '\0');
    texto.pop_back();
    EXPECT_NE(texto.find("- Matemática, grupo 1º A, García, Ana: tiene 5 horas semanales y solo "
                         "3 horas disponibles.\n"),
              std::string::npos)
        << texto;
    // A 9-byte buffer receives the first 8 bytes and a terminator, while the return value is still
    // the full length, so a caller can tell the text was cut.
    char corto[9];
    EXPECT_EQ(lib().explicacion(corto, sizeof corto), largo);
    EXPECT_STREQ(corto, "No exist");

    // ejemplo points TAVISCO_DATA_DIR at its own folder, so this build reads the example school,
    // finds a timetable and clears the explanation to length 0.
    CarpetaDatosPrueba ejemplo;
    ejemplo.copiarEjemplo();
    EXPECT_TRUE(lib().procesar(1));
    EXPECT_EQ(lib().explicacion(nullptr, 0), 0);
}

// A second process that loads the library sees this one's text, and its load leaves it as is.
TEST(Exportaciones, OtroProcesoVeElTextoYNoLoBorra) {
    lib().escribir(unidades(u"Optimizando... (2/20) año").data());
    // The helper inherits TAVISCO_CANAL, so its load opens this process's block; it prints the
    // text it reads as narrow bytes and must exit with status 0.
    std::FILE* salida = popen(TAVISCO_BINARY_DIR "/bin/prueba_c leer", "r");
    ASSERT_NE(salida, nullptr);
    std::string leido;
    std::array<char, 256> trozo{};
    while (std::fgets(trozo.data(), trozo.size(), salida) != nullptr) {
        leido += trozo.data();
    }
    EXPECT_EQ(pclose(salida), 0);
    EXPECT_EQ(leido, "Optimizando... (2/20) a\xc3\xb1o");
    // Reading again shows the other process's load left the text as it was.
    EXPECT_EQ(leer(), u"Optimizando... (2/20) año");
}

// Without its shared block the library refuses to load: a clear message and the loader's status.
TEST(Exportaciones, SinMemoriaCompartidaLaCargaSeRechaza) {
    // "a/b" fails the suffix check and 300 'x' cannot be created as a shared block; either way the
    // helper must stop at load with status 127 and start its merged output with the loader's
    // message.
    for (const std::string& sufijo : {std::string("a/b"), std::string(300, 'x')}) {
        const std::string orden =
            "TAVISCO_CANAL='" + sufijo + "' " TAVISCO_BINARY_DIR "/bin/prueba_c leer 2>&1";
        std::FILE* salida = popen(orden.c_str(), "r");
        ASSERT_NE(salida, nullptr);
        std::string leido;
        std::array<char, 512> trozo{};
        while (std::fgets(trozo.data(), trozo.size(), salida) != nullptr) {
            leido += trozo.data();
        }
        const int estado = pclose(salida);
        ASSERT_TRUE(WIFEXITED(estado)) << leido;
        EXPECT_EQ(WEXITSTATUS(estado), 127) << leido;
        EXPECT_EQ(leido.rfind("brenwolde.tavisco: no se puede cargar la biblioteca: ", 0), 0u)
            << leido;
    }
}

// What informar records at each report, to see the run's state from inside the callback.
struct Informes {
    std::vector<std::string> textos;
    std::vector<std::u16string> progresoAlInformar;
    std::vector<bool> detenerAlInformar;
    std::thread::id hilo;
};

// Runs inside the library's run: the progress text read here is the run's, and the two detener
// calls give the flag the run cleared and then the flag the first call set.
void informar(const char* texto, void* contexto) {
    auto* informes = static_cast<Informes*>(contexto);
    informes->textos.emplace_back(texto);
    informes->progresoAlInformar.push_back(leer());
    informes->detenerAlInformar.push_back(lib().detener());
    informes->detenerAlInformar.push_back(lib().detener());
    informes->hilo = std::this_thread::get_id();
}

// Sizes are bytes of zeros written to each file, so no case holds a valid record.
struct CasoArchivos {
    const char* nombre;
    int profesores; // bytes of the teacher file; -1: no file
    int asignaturas;
    const char* mensaje; // nullptr: no report
};

class Procesar : public testing::TestWithParam<CasoArchivos> {};

TEST_P(Procesar, InformaLoQueCorrespondeYTerminaEnDone) {
    CarpetaDatosPrueba carpeta;
    const CasoArchivos& caso = GetParam();
    if (caso.profesores >= 0) {
        carpeta.ceros(kProfesores1, static_cast<std::size_t>(caso.profesores));
    }
    if (caso.asignaturas >= 0) {
        carpeta.ceros(kAsignaturas1, static_cast<std::size_t>(caso.asignaturas));
    }
    Informes informes;
    lib().informador(&informar, &informes);
    // Presetting "done" lets the report show the run's own text and the final read show the run
    // restored "done".
    lib().escribir(unidades(u"done").data());
    EXPECT_FALSE(lib().procesar(1));
    // Puts back the default reporter before informes leaves scope, so the library is not left with
    // a pointer to it.
    lib().informador(nullptr, nullptr);
    // Empty, short or zero-filled files give no report but still no timetable; a missing file
    // gives exactly one report, made while "Buscando una solución..." is on the channel.
    if (caso.mensaje == nullptr) {
        EXPECT_TRUE(informes.textos.empty()) << informes.textos.front();
    } else {
        ASSERT_EQ(informes.textos, std::vector<std::string>{caso.mensaje});
        EXPECT_EQ(informes.progresoAlInformar.front(), u"Buscando una solución...");
        EXPECT_EQ(informes.detenerAlInformar, (std::vector<bool>{false, true}));
        EXPECT_EQ(informes.hilo, std::this_thread::get_id());
    }
    EXPECT_EQ(leer(), u"done");
    EXPECT_TRUE(lib().detener());
    EXPECT_TRUE(lib().detener());
}

// Truncados adds 17 and 200 bytes past whole multiples of 124 and 480, the sizes the other cases
// use.
INSTANTIATE_TEST_SUITE_P(
    Casos, Procesar,
    testing::Values(
        CasoArchivos{"SinProfesores", -1, 480, "Fallo al abrir el archivo de profesores"},
        CasoArchivos{"SinAsignaturas", 124, -1, "Error al abrir el archivo de las asignaturas."},
        CasoArchivos{"ProfesoresVacios", 0, 480, nullptr},
        CasoArchivos{"AsignaturasVacias", 124, 0, nullptr},
        CasoArchivos{"Asignaturas479Bytes", 124, 479, nullptr},
        CasoArchivos{"Truncados", 124 * 2 + 17, 480 + 200, nullptr}),
    [](const testing::TestParamInfo<CasoArchivos>& prueba) {
        // The case's name becomes the test's name, so it must be a valid test identifier.
        return std::string(prueba.param.nombre);
    });

// The fresh folder has no teacher file, so the default reporter writes that failure to this
// process's stderr.
TEST(Procesar, ElInformadorPredeterminadoEscribeErrorYElTexto) {
    CarpetaDatosPrueba carpeta;
    lib().informador(nullptr, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lib().procesar(1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Fallo al abrir el archivo de profesores\n");
    EXPECT_EQ(leer(), u"done");
}

TEST(Procesar, UnTurnoFueraDeRangoSeRechazaAntesDeCargar) {
    CarpetaDatosPrueba carpeta;
    // The shift-3 files exist, so the rejections of shifts 0 and 4 come from the range check, not
    // from missing files.
    carpeta.ceros("acnoche.dat", 124);
    carpeta.ceros("mat3.dat", 480);
    Informes informes;
    lib().informador(&informar, &informes);
    EXPECT_FALSE(lib().procesar(0));
    EXPECT_FALSE(lib().procesar(4));
    lib().informador(nullptr, nullptr);
    EXPECT_EQ(informes.textos,
              (std::vector<std::string>{
                  "El turno 0 no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche).",
                  "El turno 4 no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche)."}));
    // The channel still reads "done" after both rejected runs.
    EXPECT_EQ(leer(), u"done");
}

} // namespace
} // namespace tavisco::pruebas
