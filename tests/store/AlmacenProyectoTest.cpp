/*
 * Drives the project store end to end against files in a data folder. A fixture writes a small
 * school's teacher, subject, result, group and index files, then starts the store. Each test
 * selects nodes, deletes, closes, saves or opens, while guion_ supplies scripted answers and
 * records each message and dialog shown. The tests then check the recorded texts and buttons, the
 * store's in-memory lists and tree, and the files read back byte by byte. Deletions are expected
 * to blank records in place and remove the result file.
 */
#include "PruebaAlmacen.h"

#include "editor/store/Errores.h"
#include "model/ClaveGrupo.h"

namespace tavisco::prueba {
namespace {

using Registro = ui::GuionUsuario::Registro;

class AlmacenProyectoTest : public PruebaAlmacen {
protected:
    // A shift 1 with teacher 1 (Pérez, Ana) giving two subjects and teacher 2 (Gil, Luis) one,
    // a result file and a group file, loaded as at start-up.
    void cargarEscuela() {
        // The files are written between creating the store and arrancar, so start-up reads this
        // school.
        almacen();
        escribir(datos_ + kProfesoresManana,
                 bytesProfesor(u"Ana", u"Pérez", 1) + bytesProfesor(u"Luis", u"Gil", 2));
        escribir(datos_ + "mat1.dat",
                 bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1}) +
                     bytesAsignatura({u"Dibujo", u"1ºA", 2, 1, claveGrupo(u"1ºA"), 2, 2, 1}) +
                     bytesAsignatura({u"Química", u"1ºA", 1, 2, claveGrupo(u"1ºA"), 2, 2, 1}));
        // A result file is present only so the tests can see deletions remove it.
        escribir(datos_ + "horario1.dat", std::string(216, '\xFF'));
        escribir(datos_ + kGruposManana, "\xEF\xBB\xBF"
                                         "1\xC2\xBA"
                                         "A\r\n");
        escribir(datos_ + "indice.dat",
                 "\xEF\xBB\xBF"
                 "1 - Turno ma\xC3\xB1"
                 "ana\r\n\tGil, Luis\r\n\t\tDibujo \xC2\xB7 1\xC2\xBA"
                 "A\r\n\tP\xC3\xA9rez, Ana\r\n\t\tF\xC3\xADsica \xC2\xB7 1\xC2\xBA"
                 "A\r\n\t\tQu\xC3\xADmica \xC2\xB7 1\xC2\xBA"
                 "A\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
        almacen().arrancar({});
    }
    // Returns the first node in tree order whose text matches, or nullptr, which the deletion
    // tests use to see a node is gone.
    const NodoIndice* nodo(std::u16string_view texto) {
        for (const NodoIndice* n : almacen().arbol().enOrden()) {
            if (n->texto() == texto) {
                return n;
            }
        }
        return nullptr;
    }
};

TEST_F(AlmacenProyectoTest, ArranqueCargaTurnoIndiceYGrupos) {
    cargarEscuela();
    EXPECT_EQ(almacen().registros().profesores().size(), 2u);
    EXPECT_EQ(almacen().registros().asignaturas().size(), 3u);
    // Three shift nodes, two teacher nodes and three subject nodes make 8.
    EXPECT_EQ(almacen().arbol().enOrden().size(), 8u);
    EXPECT_EQ(almacen().grupos(), (std::vector<std::u16string>{u"1ºA"}));
    EXPECT_EQ(almacen().titulo(), "Tavisco 1.0");
}

TEST_F(AlmacenProyectoTest, EliminarSinSeleccion) {
    cargarEscuela();
    almacen().eliminarSeleccion();
    ASSERT_EQ(guion_.registros().size(), 1u);
    EXPECT_EQ(guion_.registros()[0].texto, "Seleccione el ítem que desea borrar");
    EXPECT_EQ(guion_.registros()[0].titulo, "Borrar");
    EXPECT_EQ(guion_.registros()[0].icono, ui::Icono::informacion);
}

TEST_F(AlmacenProyectoTest, EliminarProfesorConSusAsignaturas) {
    cargarEscuela();
    almacen().seleccionar(nodo(u"Pérez, Ana"));
    almacen().registros().fijarProfesorActual(1);
    // The first "No" must change nothing: the project stays saved and the teacher node remains.
    guion_.responder(ui::Respuesta::no);
    almacen().eliminarSeleccion();
    EXPECT_TRUE(almacen().guardado());
    EXPECT_NE(nodo(u"Pérez, Ana"), nullptr);

    guion_.responder(ui::Respuesta::si);
    almacen().eliminarSeleccion();
    EXPECT_FALSE(almacen().guardado());
    EXPECT_EQ(nodo(u"Pérez, Ana"), nullptr);
    EXPECT_EQ(guion_.registros()[1].titulo, "Borrar");
    EXPECT_EQ(guion_.registros()[1].botones, ui::Botones::siNo);
    // The file keeps three 480-byte records: the deleted teacher's two subjects, the first and
    // third, become blank records. The integer at offset 120 of the second record still reads 2,
    // the teacher of the subject that stays.
    const std::string asignaturas = leer(datos_ + "mat1.dat");
    ASSERT_EQ(asignaturas.size(), 3u * 480);
    EXPECT_EQ(asignaturas.substr(0, 480), bytesAsignaturaLibre());
    EXPECT_EQ(enteroEn(asignaturas, 480 + 120), 2);
    EXPECT_EQ(asignaturas.substr(960, 480), bytesAsignaturaLibre());
    // The deleted teacher's 124-byte record is zeroed in place rather than removed.
    EXPECT_EQ(leer(datos_ + kProfesoresManana).substr(0, 124), std::string(124, '\0'));
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
    EXPECT_EQ(leer(datos_ + "indice.dat"), "\xEF\xBB\xBF"
                                           "1 - Turno ma\xC3\xB1"
                                           "ana\r\n\tGil, Luis\r\n\t\tDibujo \xC2\xB7 1\xC2\xBA"
                                           "A\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
}

TEST_F(AlmacenProyectoTest, EliminarAsignatura) {
    cargarEscuela();
    almacen().seleccionar(nodo(ArbolIndice::textoAsignatura(u"Química", u"1ºA")));
    almacen().registros().fijarProfesorActual(1);
    almacen().registros().fijarAsignaturaActual(2);
    guion_.responder(ui::Respuesta::si);
    almacen().eliminarSeleccion();
    EXPECT_EQ(guion_.registros()[0].texto,
              "Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?");
    EXPECT_EQ(guion_.registros()[0].titulo, "Borrar asignatura");
    // Only the third 480-byte record is blanked, and the store still lists three subjects, so the
    // slot is emptied rather than dropped.
    EXPECT_EQ(leer(datos_ + "mat1.dat").substr(960), bytesAsignaturaLibre());
    EXPECT_EQ(almacen().registros().asignaturas().size(), 3u);
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
}

// Deleting shift 1 empties its teacher and subject files and removes its result file, but keeps
// its group file. The other shift's one-record file is untouched, and the tree falls back to its
// three shift nodes.
TEST_F(AlmacenProyectoTest, EliminarTurnoDejaArchivosVaciosYLosGrupos) {
    cargarEscuela();
    escribir(datos_ + "actarde.dat", bytesProfesor(u"Eva", u"Díaz", 1));
    almacen().seleccionar(almacen().arbol().nodoTurno(1));
    guion_.responder(ui::Respuesta::si);
    almacen().eliminarSeleccion();
    EXPECT_EQ(guion_.registros()[0].titulo, "Eliminar los profesores del Turno");
    EXPECT_EQ(leer(datos_ + kProfesoresManana), "");
    EXPECT_EQ(leer(datos_ + "mat1.dat"), "");
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
    EXPECT_TRUE(existe(datos_ + kGruposManana));
    EXPECT_EQ(leer(datos_ + "actarde.dat").size(), 124u);
    EXPECT_EQ(almacen().arbol().enOrden().size(), 3u);
    EXPECT_TRUE(almacen().registros().profesores().empty());
}

TEST_F(AlmacenProyectoTest, CerrarPreguntaPorLosCambios) {
    cargarEscuela();
    almacen().marcarCambios();
    guion_.responder(ui::Respuesta::cancelar);
    EXPECT_FALSE(almacen().cerrar());
    EXPECT_EQ(guion_.registros()[0].texto, "¿Desea guardar los cambios hechos a <Sin título>?");
    EXPECT_EQ(guion_.registros()[0].titulo, "Tavisco");
    EXPECT_EQ(guion_.registros()[0].botones, ui::Botones::siNoCancelar);
    EXPECT_TRUE(existe(datos_ + "mat1.dat"));

    // "Sí" on an untitled project shows the save dialog; cancelling it keeps the window open.
    guion_.responder(ui::Respuesta::si);
    EXPECT_FALSE(almacen().cerrar());
    EXPECT_EQ(guion_.registros().back().tipo, Registro::Tipo::guardar);
    EXPECT_TRUE(existe(datos_ + "mat1.dat"));

    guion_.responder(ui::Respuesta::no);
    // "No" closes without saving, and the data folder is then left empty.
    EXPECT_TRUE(almacen().cerrar());
    EXPECT_TRUE(nombres(datos_).empty());
}

TEST_F(AlmacenProyectoTest, GuardarComoYVolverAAbrir) {
    cargarEscuela();
    almacen().grupos().push_back(u"2ºB");
    almacen().marcarCambios();
    const std::string ruta = base_ + "Escuela.tav";
    guion_.elegirArchivo(ruta);
    EXPECT_TRUE(almacen().guardar());
    EXPECT_TRUE(almacen().guardado());
    EXPECT_EQ(almacen().archivoProyecto(), ruta);
    EXPECT_EQ(almacen().titulo(), "Tavisco 1.0 - Escuela");
    EXPECT_EQ(almacen().grupos(), (std::vector<std::u16string>{u"1ºA", u"2ºB"}));
    // Saving must not leave the temporary project file behind.
    EXPECT_FALSE(existe(datos_ + "temp.tav"));
    const std::string guardado = leer(ruta);
    EXPECT_EQ(guardado.substr(0, 5), "64 5 ");

    // "Nuevo" with changes asks first; "No" discards them.
    almacen().marcarCambios();
    guion_.responder(ui::Respuesta::no);
    almacen().nuevoProyecto();
    EXPECT_EQ(guion_.registros().back().texto,
              "Ha habido cambios en el conjunto actual;\n¿Desea conservarlos?\n(Pulse \"Sí\" para "
              "guardar)");
    EXPECT_TRUE(almacen().archivoProyecto().empty());
    EXPECT_EQ(leer(datos_ + "indice.dat"), ArbolIndice::textoInicial());
    EXPECT_TRUE(almacen().registros().profesores().empty());

    guion_.elegirArchivo(ruta);
    // Reopening restores both teachers and leaves the saved project file byte for byte as it was.
    EXPECT_TRUE(almacen().abrirProyecto());
    EXPECT_EQ(almacen().registros().profesores().size(), 2u);
    EXPECT_EQ(leer(ruta), guardado);
}

TEST_F(AlmacenProyectoTest, AbrirUnProyectoDanadoMuestraElError) {
    cargarEscuela();
    const std::string ruta = base_ + "Malo.tav";
    escribir(ruta, "64 1 x.dat 10 abc");
    guion_.elegirArchivo(ruta);
    EXPECT_FALSE(almacen().abrirProyecto());
    // The error is the second recorded entry, after the file choice. The failed open keeps the
    // project that was loaded, still with two teachers.
    ASSERT_EQ(guion_.registros().size(), 2u);
    EXPECT_EQ(guion_.registros()[1].texto, "Error al intentar abrir el archivo de proyecto.\n\n"
                                           "ifstream::read - Error en generación de archivos "
                                           "*.dat auxiliares");
    EXPECT_EQ(guion_.registros()[1].titulo, "Error de Archivo");
    EXPECT_EQ(almacen().registros().profesores().size(), 2u);
}

} // namespace
} // namespace tavisco::prueba
