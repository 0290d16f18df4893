/*
 * Checks the working-folder helpers. asegurar creates the maker folder and the data folder under
 * base_ with owner-only 0700 access and returns the data path. crearArchivoSiFalta creates empty
 * files without touching existing ones, and system error texts come out in Spanish. Resetting the
 * document through cerrar or nuevo deletes the data folder's ".dat" files and reports any it
 * cannot remove.
 */
#include "PruebaDocumento.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace tavisco::prueba {
namespace {

using CarpetaTrabajoTest = PruebaDocumento;

// If stat fails, the zeroed struct yields 0, so a missing folder fails the comparison instead of
// reading garbage.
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
    // A plain file in the maker folder's place makes creation fail. The message names that folder
    // with a trailing slash.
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

    // The parent folder is missing, so the message ends with the system text for ENOENT.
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
    // An unknown error number still produces a non-empty text.
    EXPECT_FALSE(CarpetaTrabajo::textoErrorSistema(123456).empty());
}

// Closing the window empties the working set: every ".dat" file and nothing else.
TEST_F(CarpetaTrabajoTest, ReinicioBorraSoloLosPuntoDat) {
    documento();
    for (const std::string& nombre :
         {std::string("foo.dat"), kProfesoresManana, std::string("mat1.dat"),
          std::string("indice.dat"), std::string("temp.tav"), std::string("notes.txt"),
          std::string("X.DAT")}) {
        escribir(datos_ + nombre, "x");
    }
    const Resultado r = documento().cerrar();
    // The ".dat" match is case-sensitive: "X.DAT" survives along with "temp.tav" and "notes.txt",
    // while "indice.dat" is removed too. The tree still has its three shift roots afterwards.
    EXPECT_EQ(nombres(datos_), (std::vector<std::string>{"X.DAT", "notes.txt", "temp.tav"}));
    EXPECT_FALSE(documento().modificado());
    EXPECT_TRUE(documento().archivo().empty());
    ASSERT_EQ(documento().arbol().raices().size(), 3u);
    EXPECT_EQ(documento().arbol().raices()[0]->texto(), u"1 - Turno mañana");
    EXPECT_TRUE(r.avisos.empty());
}

TEST_F(CarpetaTrabajoTest, ReinicioSinCarpetaDeDatos) {
    documento();
    std::filesystem::remove_all(datos_);
    // Without the data folder the reset cannot run, and nuevo returns this as its only message.
    const Resultado r = documento().nuevo();
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(textos(r), std::vector<std::string>{"No se encontró el directorio de trabajo.\n"
                                                  "Asegúrese de tener los permisos necesarios "
                                                  "para operar el programa."});
}

TEST_F(CarpetaTrabajoTest, ReinicioAvisaElArchivoQueNoPuedeBorrarYSigue) {
    documento();
    // A non-empty folder named like a ".dat" file cannot be deleted. The reset warns once and
    // still deletes "otro.dat".
    std::filesystem::create_directories(datos_ + "carpeta.dat/dentro");
    escribir(datos_ + "otro.dat", "x");
    const Resultado r = documento().cerrar();
    EXPECT_FALSE(existe(datos_ + "otro.dat"));
    ASSERT_EQ(r.avisos.size(), 1u);
    // rfind starting at 0 returns 0 only when the text begins with that prefix, the folder's path.
    EXPECT_EQ(r.avisos[0].texto.rfind(
                  "Error al intentar borrar el archivo.\n" + datos_ + "carpeta.dat\n", 0),
              0u);
}

} // namespace
} // namespace tavisco::prueba
