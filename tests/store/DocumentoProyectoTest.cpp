// The project document: every change path counts as a change and is one undoable step, deletion by
// the records' identity, the group lists of the three shifts, its notifications, and whether a
// timetable predates the data it was made from. Files are hand-built; the document is driven
// through its public operations only.

#include "PruebaDocumento.h"

#include "editor/store/CarpetaTrabajo.h"
#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

#include <filesystem>
#include <functional>
#include <map>

namespace tavisco::prueba {
namespace {

class DocumentoProyectoTest : public PruebaDocumento {
protected:
    // A shift 1 with teacher 1 (Pérez, Ana) giving two subjects and teacher 2 (Gil, Luis) one,
    // a timetable and a group file, saved as "Escuela.tav" and opened from it.
    void abrirEscuela() {
        documento();
        escribir(datos_ + kProfesoresManana,
                 bytesProfesor(u"Ana", u"Pérez", 1) + bytesProfesor(u"Luis", u"Gil", 2));
        escribir(datos_ + "mat1.dat",
                 bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1}) +
                     bytesAsignatura({u"Dibujo", u"1ºA", 2, 1, claveGrupo(u"1ºA"), 2, 2, 1}) +
                     bytesAsignatura({u"Química", u"1ºA", 1, 2, claveGrupo(u"1ºA"), 2, 2, 1}));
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
        ASSERT_TRUE(HuellaHorario::escribir(datos_, 1));
        proyecto_ = base_ + "Escuela.tav";
        ASSERT_TRUE(documento().empaquetarProyecto(proyecto_).hecho);
        const Resultado abierto = documento().abrirProyecto(proyecto_, false);
        ASSERT_TRUE(abierto.hecho);
        ASSERT_TRUE(abierto.avisos.empty());
        ASSERT_FALSE(documento().modificado());
    }

    // The working set as it is: name -> bytes.
    std::map<std::string, std::string> conjunto() const {
        std::map<std::string, std::string> archivos;
        for (const std::string& n : nombres(datos_)) {
            if (CarpetaTrabajo::esArchivoDeTrabajo(n)) {
                archivos[n] = leer(datos_ + n);
            }
        }
        return archivos;
    }

    static Asignatura asignatura(std::int32_t profesor, std::u16string_view nombre,
                                 std::u16string_view grupo, int horas) {
        Asignatura a = asignaturaEnBlanco();
        copiarTexto(a.nombre, nombre);
        copiarTexto(a.grupo, grupo);
        a.profesor = profesor;
        a.claveGrupo = claveGrupo(grupo);
        a.horasSemanales = horas;
        a.maxDiaria = 2;
        for (int s = 0; s < 6; ++s) {
            a.disponible[s] = u'1';
        }
        a.horasDisponibles = 6;
        return a;
    }

    std::string proyecto_;
};

TEST_F(DocumentoProyectoTest, AbrirCargaTurnoArbolYGrupos) {
    abrirEscuela();
    EXPECT_EQ(documento().profesores().size(), 2u);
    EXPECT_EQ(documento().asignaturas().size(), 3u);
    EXPECT_EQ(documento().arbol().enOrden().size(), 8u);
    EXPECT_EQ(documento().grupos(), (std::vector<std::u16string>{u"1ºA"}));
    EXPECT_EQ(documento().titulo(), "Tavisco 1.0 - Escuela");
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::vigente);
}

// Every change path marks the working set as changed and is one step: undoing it gives back the
// files as they were saved, redoing it the files as the change left them.
TEST_F(DocumentoProyectoTest, CadaCambioCuentaYSeDeshace) {
    const ClaveNodo fisica = ClaveNodo::deAsignatura(1, 1, u"Física", claveGrupo(u"1ºA"));
    const struct {
        const char* nombre;
        std::function<bool(DocumentoProyecto&)> cambiar;
        const char* paso;
    } casos[] = {
        {"teacher added",
         [](DocumentoProyecto& d) { return d.agregarProfesor(u"Sanz", u"Eva").resultado.hecho; },
         "Añadir profesor"},
        {"new subject",
         [](DocumentoProyecto& d) {
             return d.guardarAsignatura(asignatura(2, u"Historia", u"1ºA", 2)).nueva;
         },
         "Guardar asignatura"},
        // Updating a stored subject keeps the timetable, and is a change all the same.
        {"subject updated in place",
         [](DocumentoProyecto& d) {
             const auto g = d.guardarAsignatura(asignatura(1, u"física", u"1ºA", 3));
             return g.resultado.hecho && !g.nueva;
         },
         "Guardar asignatura"},
        {"teacher deleted",
         [](DocumentoProyecto& d) { return d.eliminar(ClaveNodo::deProfesor(1, 1)).hecho; },
         "Eliminar profesor"},
        {"subject deleted", [&](DocumentoProyecto& d) { return d.eliminar(fisica).hecho; },
         "Eliminar asignatura"},
        {"shift emptied",
         [](DocumentoProyecto& d) { return d.eliminar(ClaveNodo::deTurno(1)).hecho; },
         "Eliminar los profesores del turno"},
        {"group added", [](DocumentoProyecto& d) { return d.agregarGrupo(u"2ºB").resultado.hecho; },
         "Añadir grupo"},
        {"timetable changed",
         [](DocumentoProyecto& d) {
             std::vector<std::int32_t> grilla(54, -1);
             grilla[0] = 0;
             return d.aplicarHorario(1, grilla, "Mover clase").hecho;
         },
         "Mover clase"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        abrirEscuela();
        const auto guardado = conjunto();
        const auto grupos = documento().grupos();
        ASSERT_TRUE(caso.cambiar(documento()));
        EXPECT_TRUE(documento().modificado());
        EXPECT_EQ(documento().textoDeshacer(), std::optional<std::string>(caso.paso));
        const auto cambiado = conjunto();
        const auto gruposCambiados = documento().grupos();
        EXPECT_TRUE(cambiado != guardado || gruposCambiados != grupos);

        const Resultado deshecho = documento().deshacer();
        EXPECT_TRUE(deshecho.hecho);
        EXPECT_TRUE(deshecho.avisos.empty());
        EXPECT_EQ(conjunto(), guardado);
        EXPECT_EQ(documento().grupos(), grupos);
        EXPECT_FALSE(documento().modificado());
        EXPECT_EQ(documento().textoRehacer(), std::optional<std::string>(caso.paso));

        ASSERT_TRUE(documento().rehacer().hecho);
        EXPECT_EQ(conjunto(), cambiado);
        EXPECT_EQ(documento().grupos(), gruposCambiados);
        EXPECT_TRUE(documento().modificado());
        documento_.reset();
    }
}

TEST_F(DocumentoProyectoTest, GuardarDejaElConjuntoSinCambiosYDeshacerLoCambiaOtraVez) {
    abrirEscuela();
    ASSERT_TRUE(documento().agregarProfesor(u"Sanz", u"Eva").resultado.hecho);
    ASSERT_TRUE(documento().guardar().hecho);
    EXPECT_FALSE(documento().modificado());
    const std::string guardado = leer(proyecto_);
    ASSERT_TRUE(documento().deshacer().hecho);
    EXPECT_TRUE(documento().modificado());
    ASSERT_TRUE(documento().rehacer().hecho);
    EXPECT_FALSE(documento().modificado());
    EXPECT_EQ(leer(proyecto_), guardado);
}

TEST_F(DocumentoProyectoTest, EliminarProfesorConSusAsignaturas) {
    abrirEscuela();
    ASSERT_TRUE(documento().eliminar(ClaveNodo::deProfesor(1, 1)).hecho);
    EXPECT_EQ(documento().arbol().buscar(ClaveNodo::deProfesor(1, 1)), nullptr);
    const std::string asignaturas = leer(datos_ + "mat1.dat");
    ASSERT_EQ(asignaturas.size(), 3u * 480);
    EXPECT_EQ(asignaturas.substr(0, 480), bytesAsignaturaLibre());
    EXPECT_EQ(enteroEn(asignaturas, 480 + 120), 2);
    EXPECT_EQ(asignaturas.substr(960, 480), bytesAsignaturaLibre());
    EXPECT_EQ(leer(datos_ + kProfesoresManana).substr(0, 124), std::string(124, '\0'));
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
    EXPECT_FALSE(existe(datos_ + "huella_horario1.dat"));
    EXPECT_EQ(leer(datos_ + "indice.dat"), "\xEF\xBB\xBF"
                                           "1 - Turno ma\xC3\xB1"
                                           "ana\r\n\tGil, Luis\r\n\t\tDibujo \xC2\xB7 1\xC2\xBA"
                                           "A\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
}

TEST_F(DocumentoProyectoTest, EliminarAsignaturaPorSuIdentidad) {
    abrirEscuela();
    const ClaveNodo quimica = ClaveNodo::deAsignatura(1, 1, u"Química", claveGrupo(u"1ºA"));
    EXPECT_EQ(documento().posicionAsignatura(quimica), 2);
    ASSERT_TRUE(documento().eliminar(quimica).hecho);
    EXPECT_EQ(leer(datos_ + "mat1.dat").substr(960), bytesAsignaturaLibre());
    EXPECT_EQ(documento().asignaturas().size(), 3u);
    EXPECT_EQ(documento().posicionAsignatura(quimica), -1);
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
}

TEST_F(DocumentoProyectoTest, EliminarTurnoDejaArchivosVaciosYLosGrupos) {
    abrirEscuela();
    escribir(datos_ + "actarde.dat", bytesProfesor(u"Eva", u"Díaz", 1));
    ASSERT_TRUE(documento().eliminar(ClaveNodo::deTurno(1)).hecho);
    EXPECT_EQ(leer(datos_ + kProfesoresManana), "");
    EXPECT_EQ(leer(datos_ + "mat1.dat"), "");
    EXPECT_FALSE(existe(datos_ + "horario1.dat"));
    EXPECT_TRUE(existe(datos_ + kGruposManana));
    EXPECT_EQ(leer(datos_ + "actarde.dat").size(), 124u);
    EXPECT_EQ(documento().arbol().enOrden().size(), 3u);
    EXPECT_TRUE(documento().profesores().empty());
}

// A shift's group list is kept when another shift is selected, and every loaded list is written
// when the project is saved: nothing typed on "Grupos" is lost by a switch.
TEST_F(DocumentoProyectoTest, LosGruposSobrevivenAlCambioDeTurno) {
    abrirEscuela();
    EXPECT_EQ(documento().agregarGrupo(u"2ºB").listado, u"2ºB");
    ASSERT_TRUE(documento().seleccionarTurno(2).hecho);
    EXPECT_TRUE(documento().grupos().empty());
    documento().agregarGrupo(u"Ñandú");
    ASSERT_TRUE(documento().seleccionarTurno(1).hecho);
    EXPECT_EQ(documento().grupos(), (std::vector<std::u16string>{u"1ºA", u"2ºB"}));
    EXPECT_TRUE(documento().modificado());

    ASSERT_TRUE(documento().guardar().hecho);
    EXPECT_EQ(leer(datos_ + kGruposManana), "\xEF\xBB\xBF"
                                            "1\xC2\xBA"
                                            "A\r\n2\xC2\xBA"
                                            "B\r\n");
    EXPECT_EQ(leer(datos_ + "grupos_tarde.dat"), "\xEF\xBB\xBF\xC3\x91"
                                                 "and\xC3\xBA\r\n");
}

TEST_F(DocumentoProyectoTest, ReglasDeLaListaDeGrupos) {
    abrirEscuela();
    // A name the list holds (case ignored) is not added twice, yet counts as a change.
    const auto repetido = documento().agregarGrupo(u"1ºa");
    EXPECT_EQ(repetido.listado, u"1ºA");
    EXPECT_EQ(documento().grupos(), (std::vector<std::u16string>{u"1ºA"}));
    EXPECT_TRUE(documento().modificado());
    // A group that subjects use stays.
    EXPECT_FALSE(documento().eliminarGrupo(u"1ºA").hecho);
    EXPECT_EQ(documento().grupos().size(), 1u);
    // Without a mark a group file is Windows-1252, and it is shown sorted.
    escribir(datos_ + "grupos_tarde.dat", "Caf\xE9\r\n2\xBA"
                                          "B\r\nazul");
    ASSERT_TRUE(documento().seleccionarTurno(2).hecho);
    EXPECT_EQ(documento().grupos(), (std::vector<std::u16string>{u"2ºB", u"azul", u"Café"}));
}

// Observers hear once per operation, and what changed.
TEST_F(DocumentoProyectoTest, LasNotificacionesDicenQueCambio) {
    abrirEscuela();
    std::vector<std::uint32_t> oidos;
    const int numero =
        documento().observar([&](const CambiosDocumento& c) { oidos.push_back(c.cambios); });
    using C = CambiosDocumento;
    documento().agregarProfesor(u"Sanz", u"Eva");
    documento().agregarGrupo(u"2ºB");
    documento().seleccionarTurno(3);
    documento().guardar();
    documento().dejarDeObservar(numero);
    documento().deshacer();
    ASSERT_EQ(oidos.size(), 4u);
    EXPECT_EQ(oidos[0], C::profesores | C::asignaturas | C::arbol | C::horario | C::modificado |
                            C::historial);
    EXPECT_EQ(oidos[1], C::grupos | C::historial);
    EXPECT_EQ(oidos[2] & (C::turno | C::grupos | C::profesores | C::asignaturas),
              C::turno | C::grupos | C::profesores | C::asignaturas);
    EXPECT_EQ(oidos[3], C::modificado);
}

// The timetable says when the data changed after it was made, also after saving and opening
// again; a new subject discards it; a fingerprint that cannot vouch for it says nothing.
TEST_F(DocumentoProyectoTest, ElHorarioSabeSiEsAnteriorALosDatos) {
    abrirEscuela();
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::vigente);
    ASSERT_FALSE(documento().guardarAsignatura(asignatura(1, u"Física", u"1ºA", 3)).nueva);
    EXPECT_TRUE(existe(datos_ + "horario1.dat"));
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::anterior);
    ASSERT_TRUE(documento().guardar().hecho);
    documento_.reset();
    ASSERT_TRUE(documento().abrirProyecto(proyecto_, false).hecho);
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::anterior);
    EXPECT_FALSE(documento().textoDeshacer().has_value()); // a project opens with no history

    const struct {
        const char* nombre;
        std::string bytes;
    } danadas[] = {{"empty", ""},
                   {"short", "TVHUELLA"},
                   {"other marker", std::string("XXHUELLA") + std::string(32, '\0')},
                   {"another timetable's", std::string("TVHUELLA\x01") + std::string(31, '\0')}};
    const std::string buena = leer(datos_ + "huella_horario1.dat");
    for (const auto& d : danadas) {
        SCOPED_TRACE(d.nombre);
        escribir(datos_ + "huella_horario1.dat", d.bytes);
        EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::desconocido);
    }
    escribir(datos_ + "huella_horario1.dat", buena);
    ASSERT_TRUE(documento().guardarAsignatura(asignatura(2, u"Historia", u"1ºA", 2)).nueva);
    EXPECT_FALSE(existe(datos_ + "huella_horario1.dat"));
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::desconocido);
}

// A run counts as a change from its start; the timetable it stores is one step, with its
// fingerprint.
TEST_F(DocumentoProyectoTest, GenerarEsUnPasoConSuHuella) {
    abrirEscuela();
    documento().empezarGeneracion(1);
    EXPECT_TRUE(documento().modificado());
    std::string nuevo(216, '\xFF');
    nuevo[0] = 0;
    escribir(datos_ + "horario1.dat", nuevo); // as the engine writes it
    ASSERT_TRUE(documento().terminarGeneracion(true).hecho);
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::vigente);
    EXPECT_EQ(documento().textoDeshacer(), std::optional<std::string>("Generar horario"));
    ASSERT_TRUE(documento().deshacer().hecho);
    EXPECT_EQ(leer(datos_ + "horario1.dat"), std::string(216, '\xFF'));
    EXPECT_EQ(documento().estadoHorario(1), HuellaHorario::Estado::vigente);
}

// A file changed behind the document's back is never overwritten by an undo.
TEST_F(DocumentoProyectoTest, DeshacerNoPisaArchivosCambiadosPorOtros) {
    abrirEscuela();
    ASSERT_TRUE(documento().agregarProfesor(u"Sanz", u"Eva").resultado.hecho);
    escribir(datos_ + kProfesoresManana, "otro");
    const Resultado r = documento().deshacer();
    EXPECT_FALSE(r.hecho);
    ASSERT_FALSE(r.avisos.empty());
    EXPECT_EQ(r.avisos[0].texto.rfind("No se pudo deshacer \"Añadir profesor\"", 0), 0u);
    EXPECT_EQ(leer(datos_ + kProfesoresManana), "otro");
    EXPECT_FALSE(documento().textoDeshacer().has_value());
    EXPECT_TRUE(documento().modificado());
}

} // namespace
} // namespace tavisco::prueba
