#include "PruebaAlmacen.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace tavisco::prueba {
namespace {

using CarpetaTrabajoTest = PruebaAlmacen;

mode_t permisos(const std::string& ruta) {
    struct stat estado {};
    ::stat(ruta.c_str(), &estado);
    return estado.st_mode & 0777;
}

TEST_F(CarpetaTrabajoTest, AsegurarCreaFabricanteYDatosSoloParaElUsuario) {
    EXPECT_EQ(CarpetaTrabajo::asegurar(), datos_);
    EXPECT_EQ(permisos(base_ + "Brenwolde"), 0700u);
    EXPECT_EQ(permisos(datos_), 0700u);
    // A second call finds both and changes nothing.
    EXPECT_EQ(CarpetaTrabajo::asegurar(), datos_);
}

TEST_F(CarpetaTrabajoTest, AsegurarFallaConElMensajeDelFabricante) {
    escribir(base_ + "Brenwolde", "no soy una carpeta");
    try {
        CarpetaTrabajo::asegurar();
        FAIL() << "no error";
    } catch (const ErrorTexto& e) {
        EXPECT_EQ(e.texto(), "No es posible crear el directorio de datos\n" + base_ +
                                 "Brenwolde/\nVerifique que tiene los permisos necesarios.");
    }
}

TEST_F(CarpetaTrabajoTest, CrearArchivoSiFaltaNoTocaElExistente) {
    CarpetaTrabajo::asegurar();
    escribir(datos_ + "a.dat", "abc");
    CarpetaTrabajo::crearArchivoSiFalta(datos_ + "a.dat");
    EXPECT_EQ(leer(datos_ + "a.dat"), "abc");
    CarpetaTrabajo::crearArchivoSiFalta(datos_ + "b.dat");
    EXPECT_TRUE(existe(datos_ + "b.dat"));
    EXPECT_EQ(leer(datos_ + "b.dat"), "");

    const std::string imposible = datos_ + "falta/c.dat";
    try {
        CarpetaTrabajo::crearArchivoSiFalta(imposible);
        FAIL() << "no error";
    } catch (const Excepcion& e) {
        EXPECT_EQ(e.mensaje(), "Se produjo un error al intentar abrir el archivo:\n" + imposible +
                                   "\n" + CarpetaTrabajo::textoErrorSistema(ENOENT));
    }
}

TEST_F(CarpetaTrabajoTest, TextoDeErrorDelSistema) {
    EXPECT_EQ(CarpetaTrabajo::textoErrorSistema(ENOENT), "No existe el archivo o la carpeta");
    EXPECT_FALSE(CarpetaTrabajo::textoErrorSistema(123456).empty());
}

TEST_F(CarpetaTrabajoTest, ReinicioBorraSoloLosPuntoDat) {
    almacen();
    for (const std::string& nombre :
         {std::string("foo.dat"), kProfesoresManana, std::string("mat1.dat"),
          std::string("indice.dat"), std::string("temp.tav"), std::string("notes.txt"),
          std::string("X.DAT")}) {
        escribir(datos_ + nombre, "x");
    }
    almacen().marcarCambios();
    almacen().reiniciarConjunto();
    EXPECT_EQ(nombres(datos_), (std::vector<std::string>{"X.DAT", "notes.txt", "temp.tav"}));
    EXPECT_TRUE(almacen().guardado());
    EXPECT_TRUE(almacen().archivoProyecto().empty());
    ASSERT_EQ(almacen().arbol().raices().size(), 3u);
    EXPECT_EQ(almacen().arbol().raices()[0]->texto(), u"1 - Turno mañana");
    EXPECT_TRUE(guion_.textos().empty());
}

TEST_F(CarpetaTrabajoTest, ReinicioSinCarpetaDeDatos) {
    almacen();
    std::filesystem::remove_all(datos_);
    try {
        almacen().reiniciarConjunto();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No se encontró el directorio de trabajo.\nAsegúrese de tener los "
                               "permisos necesarios para operar el programa.");
    }
}

TEST_F(CarpetaTrabajoTest, ReinicioAvisaElArchivoQueNoPuedeBorrarYSigue) {
    almacen();
    std::filesystem::create_directories(datos_ + "carpeta.dat/dentro");
    escribir(datos_ + "otro.dat", "x");
    almacen().reiniciarConjunto();
    EXPECT_FALSE(existe(datos_ + "otro.dat"));
    ASSERT_EQ(guion_.textos().size(), 1u);
    EXPECT_EQ(guion_.textos()[0].rfind(
                  "Error al intentar borrar el archivo.\n" + datos_ + "carpeta.dat\n", 0),
              0u);
}

} // namespace
} // namespace tavisco::prueba
