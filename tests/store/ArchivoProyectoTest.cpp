/*
 * Exercises packing and unpacking between a single ".tav" file and the data folder of loose files.
 * As these cases build it, the format is a text header (the marker 64, a file count N, then N
 * name/size pairs, each item followed by a space) and then the files' bytes in entry order. Each
 * test drives documento() to examine, open, unpack or pack a project, then checks both the result
 * and what is on disk. Damaged input must fail with exactly one message and leave the data folder,
 * the destination and the current project name untouched.
 */
#include "PruebaDocumento.h"

#include "editor/store/ArchivoProyecto.h"
#include "model/ClaveGrupo.h"

#include <filesystem>
#include <sys/stat.h>

namespace tavisco::prueba {
namespace {

// Two teacher records of 124 bytes each make up the 248 bytes the example header declares for the
// teacher file.
const std::string kProfesores248 =
    bytesProfesor(u"Ana", u"Pérez", 1) + bytesProfesor(u"Luis", u"Gil", 2);
// One subject record; 480 is the size the example header declares for "mat1.dat".
const std::string kAsignatura480 =
    bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 3, 2, 1});

// The example project: marker, N = 2, two entries (the teacher file's name in ISO-8859-1), the
// two files.
std::string ejemplo763() {
    // The header is 35 bytes: "64 " is 3, "2 " is 2, the 12-byte teacher name plus a space is 13,
    // "248 " is 4, "mat1.dat " is 9 and "480 " is 4. Adding 248 + 480 data bytes gives 763.
    return std::string("64 2 acma\xF1"
                       "ana.dat 248 mat1.dat 480 ") +
           kProfesores248 + kAsignatura480;
}

class ArchivoProyectoTest : public PruebaDocumento {
protected:
    // What examining the project says, when it fails.
    std::string examenFallido(const std::string& ruta) {
        const auto examen = documento().examinarProyecto(ruta);
        // An empty string means examining produced no warning.
        return examen.resultado.avisos.empty() ? std::string()
                                               : examen.resultado.avisos.front().texto;
    }
    // Writes the bytes to a file directly under base_, outside the data folder, and returns its
    // path.
    std::string proyecto(const std::string& nombre, std::string_view bytes) {
        const std::string ruta = base_ + nombre;
        escribir(ruta, bytes);
        return ruta;
    }
};

TEST_F(ArchivoProyectoTest, ElEjemploDe763Bytes) {
    const std::string bytes = ejemplo763();
    ASSERT_EQ(bytes.size(), 763u);
    const std::string ruta = proyecto("Escuela.tav", bytes);
    const Resultado r = documento().abrirProyecto(ruta, false);
    EXPECT_TRUE(r.hecho);
    EXPECT_TRUE(r.avisos.empty());
    EXPECT_EQ(leer(datos_ + kProfesoresManana), kProfesores248);
    EXPECT_EQ(leer(datos_ + "mat1.dat"), kAsignatura480);
    EXPECT_FALSE(existe(datos_ + "temp.tav"));
    EXPECT_EQ(documento().profesores().size(), 2u);
    EXPECT_EQ(documento().asignaturas().size(), 1u);
    EXPECT_EQ(documento().archivo(), ruta);
    // A freshly opened project counts as unmodified, and its title uses the file name without the
    // extension.
    EXPECT_FALSE(documento().modificado());
    EXPECT_EQ(documento().titulo(), "Tavisco 1.0 - Escuela");
    // Opening wrote the index the project lacked.
    EXPECT_TRUE(existe(datos_ + "indice.dat"));
}

// Unpacking and then repacking must reproduce the input byte for byte, so entry order, name
// encoding and size text all have to round-trip. Packing leaves the data folder's files where they
// are.
TEST_F(ArchivoProyectoTest, DesempaquetarYEmpaquetarDevuelveLosMismosBytes) {
    const std::string ruta = proyecto("Escuela.tav", ejemplo763());
    documento().desempaquetarProyecto(ruta);
    EXPECT_EQ(nombres(datos_), (std::vector<std::string>{kProfesoresManana, "mat1.dat"}));
    const std::string salida = base_ + "Salida.tav";
    ASSERT_TRUE(documento().empaquetarProyecto(salida).hecho);
    EXPECT_EQ(leer(salida), ejemplo763());
    EXPECT_EQ(nombres(datos_), (std::vector<std::string>{kProfesoresManana, "mat1.dat"}));
}

TEST_F(ArchivoProyectoTest, ProyectoVacioDe5Bytes) {
    documento();
    const std::string salida = base_ + "Vacio.tav";
    ASSERT_TRUE(documento().empaquetarProyecto(salida).hecho);
    // With no ".dat" file in the data folder, the packed project is just the marker and a zero
    // count: 5 bytes.
    EXPECT_EQ(leer(salida), "64 0 ");
    escribir(datos_ + "x.dat", "x");
    // Unpacking first clears the existing ".dat" files, so "x.dat" goes even though the project
    // lists nothing.
    documento().desempaquetarProyecto(salida);
    EXPECT_TRUE(nombres(datos_).empty());
}

TEST_F(ArchivoProyectoTest, EntradasOrdenadasPorSusBytesDeOchoBits) {
    documento();
    for (const std::string& nombre :
         {std::string("zeta.dat"), std::string("mat1.dat"), kGruposManana, kProfesoresManana,
          std::string("Alfa.dat"), std::string("actarde.dat"), std::string("indice.dat"),
          std::string("nota.txt"), std::string("acnoche.dat")}) {
        escribir(datos_ + nombre, nombre.substr(0, 2));
    }
    const std::string salida = base_ + "Orden.tav";
    ASSERT_TRUE(documento().empaquetarProyecto(salida).hecho);
    // "nota.txt" is skipped because only ".dat" files are packed, and "indice.dat" is packed like
    // the others. Entries are ordered by the bytes of their in-project names. "Alfa.dat" comes
    // first because 'A' sorts below every lowercase letter, and "acma..." precedes "acnoche.dat"
    // because 'm' < 'n'. Each file holds the first two characters of its name, so the data section
    // is those pairs in entry order.
    EXPECT_EQ(leer(salida), "64 8 Alfa.dat 2 acma\xF1"
                            "ana.dat 2 acnoche.dat 2 actarde.dat 2 grupos_ma\xF1"
                            "ana.dat 2 indice.dat 2 mat1.dat 2 zeta.dat 2 "
                            "Alacacacgrinmaze");
}

TEST_F(ArchivoProyectoTest, UnTempTavOlvidadoNoImpideGuardar) {
    documento();
    escribir(datos_ + "temp.tav", "resto de una ejecución anterior");
    escribir(datos_ + "mat1.dat", "m");
    const std::string salida = base_ + "P.tav";
    ASSERT_TRUE(documento().empaquetarProyecto(salida).hecho);
    // A leftover "temp.tav" in the data folder is neither packed nor an obstacle, and packing
    // removes it.
    EXPECT_EQ(leer(salida), "64 1 mat1.dat 1 m");
    EXPECT_FALSE(existe(datos_ + "temp.tav"));
}

// An older project is converted only when the caller says so (the file commands ask first);
// without leave nothing changes.
TEST_F(ArchivoProyectoTest, ProyectoAnteriorSeConvierteSoloConPermiso) {
    // The group key is 0 in these older-format records. After conversion it must equal the key
    // computed from the group name.
    const DatosAsignatura a{u"Física", u"1ºA", 1, 1, 0, 3, 2, 2};
    const DatosAsignatura b{u"Química", u"2ºB", 1, 2, 0, 1, 1, 1};
    const std::string anteriores = bytesAsignaturaAnterior(a, 1) + bytesAsignaturaAnterior(b, 1);
    // There is no leading marker, so the header starts with the count, and examining flags the
    // project as older. 944 = 2 × 472 bytes of older subject records.
    const std::string bytes = std::string("2 acma\xF1"
                                          "ana.dat 124 mat1.dat 944 ") +
                              bytesProfesor(u"Ana", u"Pérez", 1) + anteriores;
    const std::string ruta = proyecto("Viejo.tav", bytes);
    documento();
    escribir(datos_ + "propio.dat", "sin tocar");
    const auto examen = documento().examinarProyecto(ruta);
    EXPECT_TRUE(examen.resultado.hecho);
    EXPECT_TRUE(examen.anterior);
    // Without leave, opening fails with no warning. The data folder is neither cleared nor
    // unpacked, so only "propio.dat" remains.
    const Resultado sinPermiso = documento().abrirProyecto(ruta, false);
    EXPECT_FALSE(sinPermiso.hecho);
    EXPECT_TRUE(sinPermiso.avisos.empty());
    EXPECT_EQ(nombres(datos_), std::vector<std::string>{"propio.dat"});

    const Resultado r = documento().abrirProyecto(ruta, true);
    ASSERT_TRUE(r.hecho);
    EXPECT_TRUE(r.avisos.empty());
    const std::string convertido = leer(datos_ + "mat1.dat");
    // Each older 472-byte record grows to 480, so the two records give 960.
    EXPECT_EQ(convertido.size(), 960u);
    // The 340 bytes at offset 132 of the older second record reappear unchanged at offset 136 of
    // the converted one, so conversion adds 4 bytes ahead of that span.
    EXPECT_EQ(convertido.substr(480 + 136, 340), anteriores.substr(472 + 132, 340));
    ASSERT_EQ(documento().asignaturas().size(), 2u);
    EXPECT_EQ(documento().asignaturas()[1].claveGrupo, claveGrupo(u"2ºB"));
    EXPECT_EQ(leer(ruta), bytes); // the project file itself is not touched until saved

    // Saved again, it is a current-format project.
    const std::string salida = base_ + "Nuevo.tav";
    ASSERT_TRUE(documento().empaquetarProyecto(salida).hecho);
    EXPECT_EQ(leer(salida).substr(0, 5), "64 5 ");
}

TEST_F(ArchivoProyectoTest, ArchivosDanadosOMaliciosos) {
    struct Caso {
        std::string bytes;
        std::string mensaje;
    };
    const std::string ruta = base_ + "Malo.tav";
    const std::string generico = "Ha ocurrido un error al intentar abrir el archivo de datos.\n"
                                 "El archivo \"" +
                                 ruta +
                                 "\" no es un proyecto de Tavisco: su encabezado no empieza con "
                                 "un número válido (";
    // Every message names the file.
    const std::string proyectoMalo = "El archivo de proyecto \"" + ruta + "\" ";
    // Builds the message for data that ends before the named entry's bytes are complete.
    const auto lectura = [&](const char* archivo) {
        return proyectoMalo + "está incompleto: termina antes del final de los datos de \"" +
               archivo + "\".";
    };
    const std::string nombre = proyectoMalo + "contiene un nombre de archivo no válido: ";
    // The marker and the count go through std::stoi, so empty, non-numeric or oversized numbers
    // carry its exception text inside the generic message. A count above 1024 is rejected before
    // the room check. 1000 passes that limit but fails because the header cannot hold 1000
    // entries. Also rejected: escaping, absolute, backslash or dot names, a bare extension,
    // "temp.tav", NUL (shown as '?'), duplicates, overlong names, non-integer sizes and data that
    // ends early.
    const Caso casos[] = {
        {"", generico + "invalid stoi argument)."},
        {"abc 1 x.dat 0 ", generico + "invalid stoi argument)."},
        {"99999999999 ", generico + "stoi argument out of range)."},
        {"64 99999999999 ", generico + "stoi argument out of range)."},
        {"64 " + std::string(5000, '9') + " ", generico + "stoi argument out of range)."},
        {"64 x ", generico + "invalid stoi argument)."},
        {"64 -1 ", proyectoMalo + "está dañado: el número de archivos (-1) no es válido."},
        {"64 2000000000 a.dat 1 ", proyectoMalo + "declara demasiados archivos "
                                                  "(2000000000); el máximo es 1024."},
        {"64 1000 a.dat 1 ", proyectoMalo + "está dañado: declara 1000 archivos y no "
                                            "tiene lugar para tantos."},
        {"64 1 ", proyectoMalo + "está dañado: declara 1 archivos y no tiene lugar para "
                                 "tantos."},
        {"64 2 a.dat 1" + std::string(20, ' '),
         proyectoMalo + "está incompleto: faltan entradas de archivos en su encabezado."},
        {"64 1 ../x.dat 1 x", nombre + "\"../x.dat\"."},
        {"64 1 /tmp/x.dat 1 x", nombre + "\"/tmp/x.dat\"."},
        {"64 1 a\\b.dat 1 x", nombre + "\"a\\b.dat\"."},
        {"64 1 . 0 ", nombre + "\".\"."},
        {"64 1 .. 0 ", nombre + "\"..\"."},
        {"64 1 .dat 0 ", nombre + "\".dat\"."},
        {"64 1 temp.tav 0 ", nombre + "\"temp.tav\"."},
        {std::string("64 1 a\0.dat 0 ", 14), nombre + "\"a?.dat\"."},
        {"64 1 " + std::string(300, 'n') + ".dat 0 ",
         proyectoMalo + "contiene un nombre de archivo demasiado largo."},
        {"64 2 x.dat 1 x.dat 1 ab", proyectoMalo + "contiene dos veces el archivo \"x.dat\"."},
        {"64 1 x.dat -5 ",
         proyectoMalo + "está dañado: el tamaño del archivo \"x.dat\" no es válido."},
        {"64 1 x.dat 5e3 ",
         proyectoMalo + "está dañado: el tamaño del archivo \"x.dat\" no es válido."},
        {"64 1 x.dat 99999999999999999999 ",
         proyectoMalo + "está dañado: el tamaño del archivo \"x.dat\" no es válido."},
        {"64 1 x.dat ",
         proyectoMalo + "está dañado: el tamaño del archivo \"x.dat\" no es válido."},
        {"64 1 x.dat 10 abc", lectura("x.dat")},
        {"64 2 a.dat 2 b.dat 900000000000000000 ab", lectura("b.dat")},
        {"64 2 a.dat 3 b.dat 3 abcde", lectura("b.dat")},
    };
    for (const auto& c : casos) {
        // Only the first 60 bytes are traced, since one case is over 5000 bytes long.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        proyecto("Malo.tav", c.bytes);
        documento();
        escribir(datos_ + "propio.dat", "sin tocar");
        // Conversion is allowed so these cases fail because of damage, not because an older format
        // was refused.
        const Resultado r = documento().abrirProyecto(ruta, true);
        EXPECT_FALSE(r.hecho);
        ASSERT_EQ(r.avisos.size(), 1u);
        EXPECT_EQ(r.avisos[0].texto,
                  "Error al intentar abrir el archivo de proyecto.\n\n" + c.mensaje);
        EXPECT_EQ(r.avisos[0].titulo, "Error de Archivo");
        // Examining must fail with exactly the text that opening reports.
        EXPECT_EQ(examenFallido(ruta), r.avisos[0].texto);
        // Nothing was reset, unpacked or written outside the data folder.
        EXPECT_EQ(leer(datos_ + "propio.dat"), "sin tocar");
        // The escaping cases name "x.dat"; it must appear neither in the base folder nor in the
        // data folder.
        EXPECT_FALSE(existe(base_ + "x.dat"));
        EXPECT_FALSE(existe(datos_ + "x.dat"));
        EXPECT_TRUE(documento().archivo().empty());
    }
}

// A project that is missing, a folder or unreadable is named with the reason, in Spanish.
TEST_F(ArchivoProyectoTest, ProyectoQueNoSePuedeAbrir) {
    documento();
    // A folder carrying a project's name must fail as a folder, not as a missing file.
    std::filesystem::create_directories(base_ + "carpeta.tav");
    const struct {
        std::string ruta;
        std::string causa;
    } casos[] = {{base_ + "no-existe.tav", "no existe el archivo o la carpeta"},
                 {base_ + "carpeta.tav", "es una carpeta, no un archivo"}};
    for (const auto& c : casos) {
        const Resultado r = documento().abrirProyecto(c.ruta, true);
        EXPECT_FALSE(r.hecho);
        EXPECT_EQ(textos(r), std::vector<std::string>{
                                 "Error al intentar abrir el archivo de proyecto.\n\nNo se pudo "
                                 "abrir el proyecto \"" +
                                 c.ruta + "\": " + c.causa + "."});
    }
}

TEST_F(ArchivoProyectoTest, GuardadoInterrumpidoDejaElProyectoAnterior) {
    const std::string destino = proyecto("Escuela.tav", ejemplo763());
    for (const std::string etapa : {"bloque", "copia"}) {
        SCOPED_TRACE(etapa);
        documento();
        escribir(datos_ + "mat1.dat", std::string(200000, 'n'));
        // Packing passes each stage name to the callback as it reaches that stage. Throwing at the
        // chosen stage simulates a power cut.
        documento().fijarInterrupcion([&](std::string_view e) {
            if (e == etapa) {
                throw std::runtime_error("corte de luz");
            }
        });
        EXPECT_FALSE(documento().empaquetarProyecto(destino).hecho);
        EXPECT_EQ(leer(destino), ejemplo763());
        // The destination keeps its old bytes, and no temporary file is left beside it or in the
        // data folder.
        EXPECT_EQ(nombres(base_), (std::vector<std::string>{"Brenwolde", "Escuela.tav"}));
        EXPECT_FALSE(existe(datos_ + "temp.tav"));

        documento().fijarInterrupcion({});
        ASSERT_TRUE(documento().empaquetarProyecto(destino).hecho);
        // The header "64 1 mat1.dat 200000 " is 3 + 2 + 9 + 7 = 21 bytes, so only mat1.dat was
        // packed.
        EXPECT_EQ(leer(destino).size(), 200000u + 21);
        // Restores the example so the next stage starts from the same destination.
        escribir(destino, ejemplo763());
    }
}

TEST_F(ArchivoProyectoTest, ElProyectoReemplazadoConservaSusPermisos) {
    documento();
    const std::string destino = proyecto("Escuela.tav", "viejo");
    // Replacing an existing project keeps its mode bits, here 0640.
    std::filesystem::permissions(destino, std::filesystem::perms(0640));
    ASSERT_TRUE(documento().empaquetarProyecto(destino).hecho);
    EXPECT_EQ(leer(destino), "64 0 ");
    EXPECT_EQ(std::filesystem::status(destino).permissions(), std::filesystem::perms(0640));

    const std::string nuevo = base_ + "Nuevo.tav";
    // A new file follows the process umask. It is set to 022 here and restored right after so
    // other tests are unaffected.
    const mode_t mascara = ::umask(022);
    ASSERT_TRUE(documento().empaquetarProyecto(nuevo).hecho);
    ::umask(mascara);
    EXPECT_EQ(std::filesystem::status(nuevo).permissions(), std::filesystem::perms(0644));
}

TEST_F(ArchivoProyectoTest, GuardarEnUnaCarpetaQueNoExiste) {
    documento();
    const std::string destino = base_ + "no/existe.tav";
    const Resultado r = documento().empaquetarProyecto(destino);
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(textos(r), (std::vector<std::string>{"No se pudo guardar el proyecto \"" + destino +
                                                   "\": no existe el archivo o la carpeta."}));
    // An empty destination path also fails.
    EXPECT_FALSE(documento().empaquetarProyecto("").hecho);
}

TEST(NombresDeProyecto, OchoBitsDentroUtf8Fuera) {
    // The UTF-8 name on disk becomes an 8-bit name inside the project, and back again.
    EXPECT_EQ(ArchivoProyecto::nombreEnProyecto(kProfesoresManana), "acma\xF1"
                                                                    "ana.dat");
    EXPECT_EQ(ArchivoProyecto::nombreEnDisco("acma\xF1"
                                             "ana.dat"),
              kProfesoresManana);
    // A three-byte UTF-8 character with no 8-bit form becomes a single '?'.
    EXPECT_EQ(ArchivoProyecto::nombreEnProyecto("\xE2\x82\xAC.dat"), "?.dat");
}

} // namespace
} // namespace tavisco::prueba
