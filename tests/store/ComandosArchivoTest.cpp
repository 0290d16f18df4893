// The main window's file commands and the deletion command, with the scripted user interface:
// every change path followed by closing, opening or starting a new project asks first, and "No"
// leaves the saved project file as it was; start-up with a project that cannot be opened goes on
// with a usable working set; an older project is converted only when the user agrees.

#include "PruebaDocumento.h"

#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/comandos/ComandoEliminar.h"
#include "editor/ventana/comandos/ComandosArchivo.h"
#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

#include <filesystem>
#include <functional>

namespace tavisco::prueba {
namespace {

using Registro = ui::GuionUsuario::Registro;

const std::string kPreguntaCambios =
    "Ha habido cambios en el conjunto actual;\n¿Desea conservarlos?\n(Pulse \"Sí\" para guardar)";

class ComandosArchivoTest : public PruebaDocumento {
protected:
    ventana::ComandosArchivo& comandos() {
        if (!comandos_) {
            comandos_ = std::make_unique<ventana::ComandosArchivo>(documento(), guion_);
        }
        return *comandos_;
    }
    void TearDown() override {
        comandos_.reset();
        PruebaDocumento::TearDown();
    }

    // "Escuela.tav": teacher 1 (Pérez, Ana) with one subject of 1ºA, opened through "&Abrir...".
    void abrirEscuela() {
        std::filesystem::remove_all(datos_);
        documento();
        escribir(datos_ + kProfesoresManana, bytesProfesor(u"Ana", u"Pérez", 1));
        escribir(datos_ + "mat1.dat",
                 bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1}));
        escribir(datos_ + kGruposManana, "\xEF\xBB\xBF"
                                         "1\xC2\xBA"
                                         "A\r\n");
        escribir(datos_ + "indice.dat", "\xEF\xBB\xBF"
                                        "1 - Turno ma\xC3\xB1"
                                        "ana\r\n\tP\xC3\xA9rez, Ana\r\n\t\tF\xC3\xADsica \xC2\xB7 "
                                        "1\xC2\xBA"
                                        "A\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
        proyecto_ = base_ + "Escuela.tav";
        ASSERT_TRUE(documento().empaquetarProyecto(proyecto_).hecho);
        guion_.elegirArchivo(proyecto_);
        ASSERT_TRUE(comandos().abrir());
        ASSERT_FALSE(documento().modificado());
        guion_.olvidar();
    }

    ui::GuionUsuario guion_;
    std::unique_ptr<ventana::ComandosArchivo> comandos_;
    std::string proyecto_;
};

// Each change path, then "Salir", "&Abrir..." or "Nuevo": the user is asked, and "No" keeps the
// project file exactly as it was saved.
TEST_F(ComandosArchivoTest, CadaCambioSePreguntaYNoDejaElArchivoGuardado) {
    const struct {
        const char* nombre;
        std::function<void(DocumentoProyecto&)> cambiar;
    } cambios[] = {
        {"teacher", [](DocumentoProyecto& d) { d.agregarProfesor(u"Sanz", u"Eva"); }},
        {"subject updated in place",
         [](DocumentoProyecto& d) {
             Asignatura a = d.asignaturas().front();
             a.horasSemanales = 1;
             d.guardarAsignatura(a);
         }},
        {"deletion", [](DocumentoProyecto& d) { d.eliminar(ClaveNodo::deProfesor(1, 1)); }},
        {"group", [](DocumentoProyecto& d) { d.agregarGrupo(u"2ºB"); }},
        {"group of another shift",
         [](DocumentoProyecto& d) {
             d.seleccionarTurno(2);
             d.agregarGrupo(u"3ºC");
             d.seleccionarTurno(1);
         }},
        {"timetable", [](DocumentoProyecto& d) { d.aplicarHorario(1, {}, "Cambiar horario"); }},
    };
    const struct {
        const char* nombre;
        std::function<bool(ventana::ComandosArchivo&)> ejecutar;
        std::string pregunta;
        std::string titulo;
    } ordenes[] = {
        {"Salir", [](ventana::ComandosArchivo& c) { return c.cerrar(); },
         "¿Desea guardar los cambios hechos a Escuela?", "Tavisco"},
        {"Abrir", [](ventana::ComandosArchivo& c) { return c.abrir(); }, kPreguntaCambios, "Abrir"},
        {"Nuevo", [](ventana::ComandosArchivo& c) { return c.nuevo(); }, kPreguntaCambios, "Abrir"},
    };
    for (const auto& cambio : cambios) {
        for (const auto& orden : ordenes) {
            SCOPED_TRACE(std::string(cambio.nombre) + ", " + orden.nombre);
            abrirEscuela();
            const std::string guardado = leer(proyecto_);
            cambio.cambiar(documento());
            ASSERT_TRUE(documento().modificado());
            guion_.responder(ui::Respuesta::no);
            orden.ejecutar(comandos());
            ASSERT_FALSE(guion_.registros().empty());
            EXPECT_EQ(guion_.registros()[0].texto, orden.pregunta);
            EXPECT_EQ(guion_.registros()[0].titulo, orden.titulo);
            EXPECT_EQ(leer(proyecto_), guardado);
            comandos_.reset();
            documento_.reset();
        }
    }
}

TEST_F(ComandosArchivoTest, CerrarConCambios) {
    abrirEscuela();
    documento().agregarGrupo(u"2ºB");
    guion_.responder(ui::Respuesta::cancelar);
    EXPECT_FALSE(comandos().cerrar());
    EXPECT_EQ(guion_.registros()[0].botones, ui::Botones::siNoCancelar);
    EXPECT_TRUE(existe(datos_ + "mat1.dat"));

    // "Sí" saves; then the working files go.
    guion_.responder(ui::Respuesta::si);
    EXPECT_TRUE(comandos().cerrar());
    EXPECT_TRUE(nombres(datos_).empty());
    ASSERT_TRUE(documento().abrirProyecto(proyecto_, false).hecho);
    EXPECT_EQ(documento().grupos(), (std::vector<std::u16string>{u"1ºA", u"2ºB"}));
}

TEST_F(ComandosArchivoTest, SinTituloGuardarPideNombreYCancelarNoCierra) {
    ASSERT_TRUE(comandos().nuevo());
    documento().agregarProfesor(u"Sanz", u"Eva");
    guion_.responder(ui::Respuesta::si);
    EXPECT_FALSE(comandos().cerrar());
    EXPECT_EQ(guion_.registros()[0].texto, "¿Desea guardar los cambios hechos a <Sin título>?");
    EXPECT_EQ(guion_.registros().back().tipo, Registro::Tipo::guardar);
    EXPECT_TRUE(existe(datos_ + kProfesoresManana));

    // "Guardar como..." binds the name and the project counts as saved.
    const std::string ruta = base_ + "Nueva.tav";
    guion_.elegirArchivo(ruta);
    EXPECT_TRUE(comandos().guardar());
    EXPECT_EQ(documento().archivo(), ruta);
    EXPECT_EQ(documento().titulo(), "Tavisco 1.0 - Nueva");
    EXPECT_FALSE(documento().modificado());
    EXPECT_EQ(leer(ruta).substr(0, 5), "64 4 ");
    // Answering "No" and then cancelling the open dialog keeps the unsaved data.
    documento().agregarGrupo(u"1ºA");
    guion_.responder(ui::Respuesta::no);
    EXPECT_FALSE(comandos().abrir());
    EXPECT_TRUE(documento().modificado());
    EXPECT_EQ(documento().grupos(), std::vector<std::u16string>{u"1ºA"});
}

// A project named on the command line that cannot be opened is reported with its name and the
// reason, and the program goes on with a usable, empty working set.
TEST_F(ComandosArchivoTest, ArranqueConUnProyectoQueNoSeAbre) {
    const struct {
        const char* nombre;
        std::string bytes; // empty: the file does not exist
        std::string motivo;
    } casos[] = {
        {"missing", "", "No se pudo abrir el proyecto \"" + base_ + "p.tav\": no existe"},
        {"damaged", "64 1 mat1.dat 480 corto",
         "El archivo de proyecto \"" + base_ + "p.tav\" está incompleto"},
        {"not a project", "hola", "no es un proyecto de Tavisco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::filesystem::remove(base_ + "p.tav");
        if (!c.bytes.empty()) {
            escribir(base_ + "p.tav", c.bytes);
        }
        comandos().arrancar({base_ + "p.tav"});
        ASSERT_EQ(guion_.registros().size(), 1u);
        EXPECT_EQ(guion_.registros()[0].titulo, "Error de Archivo");
        EXPECT_NE(guion_.registros()[0].texto.find(c.motivo), std::string::npos)
            << guion_.registros()[0].texto;
        EXPECT_TRUE(documento().archivo().empty());
        EXPECT_EQ(documento().arbol().raices().size(), 3u);
        EXPECT_TRUE(existe(datos_ + "indice.dat"));
        // The window works: a teacher can be entered.
        EXPECT_TRUE(documento().agregarProfesor(u"Sanz", u"Eva").resultado.hecho);
        guion_.olvidar();
        comandos_.reset();
        documento_.reset();
        std::filesystem::remove_all(datos_);
    }
}

TEST_F(ComandosArchivoTest, ProyectoAnteriorSoloSeConvierteSiElUsuarioQuiere) {
    std::string bytes = "12 ";
    for (int i = 0; i < 12; ++i) {
        bytes += "f" + std::to_string(i) + ".dat 0 ";
    }
    const std::string ruta = base_ + "Viejo.tav";
    escribir(ruta, bytes);
    documento();
    escribir(datos_ + "mat1.dat", "datos sin guardar");
    guion_.responder(ui::Respuesta::no);
    comandos().arrancar({ruta});
    ASSERT_EQ(guion_.registros().size(), 1u);
    EXPECT_EQ(guion_.registros()[0].texto,
              "Este archivo de proyecto fue generado con una versión anterior de Tavisco;\n¿desea "
              "convertirlo al formato de esta versión?\n\nTenga en cuenta que esta conversión es "
              "irreversible.");
    EXPECT_EQ(guion_.registros()[0].titulo, "Archivo de Proyecto");
    EXPECT_EQ(guion_.registros()[0].botones, ui::Botones::siNo);
    // "No": a new, untitled project; the file is as it was.
    EXPECT_TRUE(documento().archivo().empty());
    EXPECT_FALSE(documento().modificado());
    EXPECT_EQ(leer(ruta), bytes);
    EXPECT_FALSE(existe(datos_ + "f0.dat"));
    EXPECT_EQ(leer(datos_ + "mat1.dat"), "");
    EXPECT_EQ(leer(datos_ + "indice.dat"), ArbolIndice::textoInicial());

    guion_.responder(ui::Respuesta::si);
    guion_.elegirArchivo(ruta);
    EXPECT_TRUE(comandos().abrir());
    EXPECT_EQ(documento().archivo(), ruta);
    EXPECT_TRUE(existe(datos_ + "f0.dat"));
}

// "Eliminar" acts on a visible selection only, after the question that fits the node.
TEST_F(ComandosArchivoTest, EliminarPreguntaSegunElNodo) {
    abrirEscuela();
    ventana::eliminarNodo(documento(), guion_, std::nullopt);
    ASSERT_EQ(guion_.registros().size(), 1u);
    EXPECT_EQ(guion_.registros()[0].texto, "Seleccione el ítem que desea borrar");
    EXPECT_EQ(guion_.registros()[0].icono, ui::Icono::informacion);
    EXPECT_FALSE(documento().modificado());

    const struct {
        ClaveNodo nodo;
        std::string titulo;
    } casos[] = {
        {ClaveNodo::deAsignatura(1, 1, u"Física", claveGrupo(u"1ºA")), "Borrar asignatura"},
        {ClaveNodo::deProfesor(1, 1), "Borrar"},
        {ClaveNodo::deTurno(1), "Eliminar los profesores del Turno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        guion_.olvidar();
        guion_.responder(ui::Respuesta::no);
        ventana::eliminarNodo(documento(), guion_, c.nodo);
        ASSERT_EQ(guion_.registros().size(), 1u);
        EXPECT_EQ(guion_.registros()[0].titulo, c.titulo);
        EXPECT_EQ(guion_.registros()[0].botones, ui::Botones::siNo);
        EXPECT_FALSE(documento().modificado());
    }
    guion_.responder(ui::Respuesta::si);
    ventana::eliminarNodo(documento(), guion_, ClaveNodo::deProfesor(1, 1));
    EXPECT_TRUE(documento().modificado());
    EXPECT_EQ(documento().arbol().buscar(ClaveNodo::deProfesor(1, 1)), nullptr);
}

} // namespace
} // namespace tavisco::prueba
