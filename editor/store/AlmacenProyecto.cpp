/*
 * Keeps a project's working set as files in the working folder and moves it in and out of a .tav
 * project file. The working set is the index tree, the group lists and, through RegistrosTurno,
 * the teacher and subject records of each turno. Opening unpacks the file into that folder and
 * loads the turno's lists, then the index, then the groups. Saving writes the groups and packs the
 * folder back into the file. guardado_ tells whether there are unsaved changes, and every command
 * that would lose them asks the user first.
 */
#include "editor/store/AlmacenProyecto.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"
#include "editor/store/GuardiaSenales.h"
#include "editor/store/TextoLineas.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

// Two levels make the version macros expand before # turns them into text. With major 1 and minor
// 0, TAVISCO_VERSION_TEXTO gives "1" "." "0", which joins into "1.0".
#define TAVISCO_TEXTO(x) #x
#define TAVISCO_VERSION_TEXTO(a, b) TAVISCO_TEXTO(a) "." TAVISCO_TEXTO(b)

namespace tavisco {

namespace {

constexpr const char* kVersion =
    TAVISCO_VERSION_TEXTO(TAVISCO_VERSION_MAJOR, TAVISCO_VERSION_MINOR);

const std::string kPreguntaCambios =
    "Ha habido cambios en el conjunto actual;\n¿Desea conservarlos?\n(Pulse \"Sí\" para guardar)";
const std::string kPreguntaConvertir =
    "Este archivo de proyecto fue generado con una versión anterior de Tavisco;\n¿desea "
    "convertirlo al formato de esta versión?\n\nTenga en cuenta que esta conversión es "
    "irreversible.";
const std::string kAbrirGenerico = "Ha ocurrido un error al intentar abrir el archivo de datos.\n";

// Open and save dialogs both show only *.tav files and add "tav" when the name has no extension.
ui::DialogoArchivo dialogoProyecto(std::string titulo) {
    return {std::move(titulo), "Archivo de Tavisco|*.tav", "tav", {}};
}

// Reads the whole file as raw bytes. A file that cannot be opened raises an Excepcion carrying the
// path and the system's text for errno.
std::string leerArchivo(const std::string& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    if (!entrada) {
        throw Excepcion("Se produjo un error al intentar abrir el archivo:\n" + ruta + "\n" +
                        CarpetaTrabajo::textoErrorSistema(errno));
    }
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

// fopen with "wb" empties an existing file. A failed open, a short write and a failed close all
// raise. Closing through release() keeps the deleter from closing the stream a second time.
void escribirArchivo(const std::string& ruta, const std::string& bytes) {
    CarpetaTrabajo::crearArchivoSiFalta(ruta);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> salida(std::fopen(ruta.c_str(), "wb"),
                                                           &std::fclose);
    if (!salida || std::fwrite(bytes.data(), 1, bytes.size(), salida.get()) != bytes.size() ||
        std::fclose(salida.release()) != 0) {
        throw Excepcion("Se produjo un error al intentar abrir el archivo:\n" + ruta + "\n" +
                        CarpetaTrabajo::textoErrorSistema(errno));
    }
}

// Gives the bare name without folder or extension, so "/datos/Horario.tav" gives "Horario".
std::string nombreSinCarpeta(const std::string& ruta) {
    return std::filesystem::path(ruta).stem().string();
}

} // namespace

// carpeta_ comes from CarpetaTrabajo::asegurar, and every path below is built by appending a file
// name to it.
AlmacenProyecto::AlmacenProyecto(ui::InterfazUsuario& ui, EventosVentana eventos)
    : ui_(ui), eventos_(std::move(eventos)), carpeta_(CarpetaTrabajo::asegurar()),
      titulo_(std::string("Tavisco ") + kVersion) {
    // The window's close callback is wrapped so that cierrePedido_ is set before it runs.
    // registros_ is built after the wrap, so the events it is handed already hold the wrapped
    // close.
    auto cerrarVentana = std::move(eventos_.cerrarVentana);
    eventos_.cerrarVentana = [this, cerrarVentana = std::move(cerrarVentana)] {
        cierrePedido_ = true;
        if (cerrarVentana) {
            cerrarVentana();
        }
    };
    registros_ = std::make_unique<RegistrosTurno>(ui_, carpeta_, eventos_);
}

AlmacenProyecto::~AlmacenProyecto() = default;

std::string AlmacenProyecto::rutaIndice() const {
    return carpeta_ + std::string(kArchivoIndice);
}

std::string AlmacenProyecto::rutaTemporal() const {
    return carpeta_ + "temp.tav";
}

// Reading and writing both come through here. An invalid turno raises before any path is built.
std::string AlmacenProyecto::rutaGrupos() const {
    if (!turnoValido(turnoActual())) {
        throw Excepcion("guardaGrupos() falló al determinar el Turno.");
    }
    return carpeta_ + archivoGrupos(turnoActual());
}

// Each notice is sent only when its callback is set.
void AlmacenProyecto::avisarArbol() {
    if (eventos_.arbolCambiado) {
        eventos_.arbolCambiado();
    }
}

void AlmacenProyecto::avisarGrupos() {
    if (eventos_.gruposCambiados) {
        eventos_.gruposCambiados();
    }
}

// ---- data folder and index ----

void AlmacenProyecto::reiniciarConjunto() {
    // The lists are released and the files closed before the folder's working files are deleted
    // below.
    registros_->liberarListas();
    registros_->cerrarArchivos();
    if (!CarpetaTrabajo::existeDirectorio(carpeta_)) {
        throw std::runtime_error("No se encontró el directorio de trabajo.\nAsegúrese de tener "
                                 "los permisos necesarios para operar el programa.");
    }
    seleccion_ = nullptr;
    // The tree goes back to its initial text; seleccion_ is cleared first because it pointed into
    // the old tree.
    arbol_.leer(ArbolIndice::textoInicial());
    avisarArbol();

    // All names are read before any is deleted, so the directory stream is never read while its
    // entries are removed. A file that cannot be deleted is reported, and the loop goes on.
    std::vector<std::string> nombres;
    if (DIR* dir = ::opendir(carpeta_.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            nombres.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& nombre : nombres) {
        if (!CarpetaTrabajo::esArchivoDeTrabajo(nombre)) {
            continue;
        }
        const std::string ruta = carpeta_ + nombre;
        if (::unlink(ruta.c_str()) != 0) {
            ui_.mostrar("Error al intentar borrar el archivo.\n" + ruta + "\n" +
                        CarpetaTrabajo::textoErrorSistema(errno));
        }
    }

    archivoProyecto_.clear();
    guardado_ = true;
    registros_->fijarProfesorActual(0);
    registros_->fijarAsignaturaActual(-1);
    if (eventos_.limpiarCampos) {
        eventos_.limpiarCampos();
    }
}

void AlmacenProyecto::escribirArchivoIndice(const std::string& bytes) {
    escribirArchivo(rutaIndice(), bytes);
}

void AlmacenProyecto::escribirIndiceInicial() {
    escribirArchivoIndice(ArbolIndice::textoInicial());
}

// An existing index is read. An empty index file is rewritten from the current tree in that tree's
// own encoding. A missing index is created from the current tree in UTF-8 with a byte-order mark.
// indiceCargado_ lets seleccionarTurno load the index only once.
void AlmacenProyecto::cargarIndice() {
    const std::string ruta = rutaIndice();
    if (CarpetaTrabajo::existeArchivo(ruta)) {
        std::string bytes = leerArchivo(ruta);
        if (bytes.empty()) {
            bytes = arbol_.escribir(arbol_.codificacion());
            escribirArchivoIndice(bytes);
        }
        seleccion_ = nullptr;
        arbol_.leer(bytes);
    } else {
        escribirArchivoIndice(arbol_.escribir(CodificacionIndice::utf8ConMarca));
    }
    indiceCargado_ = true;
    avisarArbol();
}

void AlmacenProyecto::guardarIndice() {
    escribirArchivoIndice(arbol_.escribir(CodificacionIndice::utf8ConMarca));
}

// ---- tree and groups ----

void AlmacenProyecto::eliminarSeleccion() {
    // The level of the selected node chooses what is removed: 1 is a teacher with all their
    // subjects, 2 or more is one subject, and anything lower is every teacher of the turno. Each
    // case asks first, with "No" as the default.
    const NodoIndice* nodo = seleccion_;
    if (nodo == nullptr) {
        ui_.mensaje("Seleccione el ítem que desea borrar", "Borrar", ui::Icono::informacion,
                    ui::Botones::aceptar);
        return;
    }
    RegistrosTurno& r = *registros_;
    const int nivel = nodo->nivel();
    if (nivel == 1) {
        if (ui_.mensaje("¿Desea eliminar al profesor seleccionado, junto con todas sus "
                        "asignaturas?\n\nPara eliminarlo pulse \"Sí\"",
                        "Borrar", ui::Icono::pregunta, ui::Botones::siNo,
                        true) != ui::Respuesta::si) {
            return;
        }
        // The node is unlinked only after seleccion_ stops pointing at it.
        seleccion_ = nullptr;
        arbol_.eliminar(nodo);
        avisarArbol();
        // Subjects are matched against the current teacher id from the records. The first one that
        // cannot be blanked ends the command with a message, before the index is saved.
        const std::int32_t id = r.profesorActual();
        for (std::size_t i = 0; i < r.asignaturas().size(); ++i) {
            const Asignatura& a = r.asignaturas()[i];
            if (a.profesor != id) {
                continue;
            }
            const std::string nombre = aUtf8(textoDe(a.nombre));
            if (!r.blanquearAsignatura(static_cast<int>(i))) {
                ui_.mensaje("Ha ocurrido un error que impide eliminar la asignatura " + nombre,
                            "Eliminar asignatura", ui::Icono::error, ui::Botones::aceptar);
                return;
            }
        }
        const int posicion = r.posicionProfesor(id);
        if (r.profesores().empty() || posicion < 0) {
            ui_.mensaje("El profesor que desea eliminar, no se encuentra en el archivo de datos, o "
                        "ha ocurrido un error durante su lectura. Se recomienda que salga de la "
                        "aplicación, y que vuelva a intentarlo, asegurándose que tenga los "
                        "permisos de usuario correspondientes.",
                        "No encontrado", ui::Icono::advertencia, ui::Botones::aceptar);
            return;
        }
        r.blanquearProfesor(posicion);
    } else if (nivel >= 2) {
        if (ui_.mensaje("Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?",
                        "Borrar asignatura", ui::Icono::pregunta, ui::Botones::siNo,
                        true) != ui::Respuesta::si) {
            return;
        }
        seleccion_ = nullptr;
        arbol_.eliminar(nodo);
        avisarArbol();
        const int i = r.asignaturaActual();
        if (i >= 0 && static_cast<std::size_t>(i) < r.asignaturas().size() &&
            r.asignaturas()[static_cast<std::size_t>(i)].profesor == r.profesorActual() &&
            !r.blanquearAsignatura(i)) {
            ui_.mensaje("Ha ocurrido un error que impide eliminar las asignaturas correspondientes "
                        "a este profesor.\nSi este error se repitiera, deberá eliminar al profesor "
                        "y cargar todas sus asignaturas nuevamente.",
                        "Eliminar asignatura", ui::Icono::error, ui::Botones::aceptar);
            return;
        }
    } else {
        if (ui_.mensaje("Esta operación eliminará los datos de todos los profesores del turno "
                        "seleccionado.\n\n¿Desea continuar?",
                        "Eliminar los profesores del Turno", ui::Icono::pregunta, ui::Botones::siNo,
                        true) != ui::Respuesta::si) {
            return;
        }
        arbol_.eliminarHijos(nodo);
        avisarArbol();
        r.vaciarTurno();
    }
    // All three cases end the same way: the index is saved, the set is marked changed, the
    // generated result is discarded and both lists are reloaded from their files.
    guardarIndice();
    marcarCambios();
    r.descartarResultado();
    r.cargarProfesores();
    r.cargarAsignaturas();
}

void AlmacenProyecto::cargarGrupos() {
    // The list is emptied and announced first, so a turno without a groups file shows an empty
    // list.
    grupos_.clear();
    avisarGrupos();
    const std::string ruta = rutaGrupos();
    if (CarpetaTrabajo::existeArchivo(ruta)) {
        grupos_ = TextoLineas::leerLista(leerArchivo(ruta));
        // The group list box is sorted: a file written elsewhere in another order is shown
        // sorted all the same.
        std::stable_sort(grupos_.begin(), grupos_.end(), [](const auto& a, const auto& b) {
            return ArbolIndice::compararTextos(a, b) < 0;
        });
        avisarGrupos();
    }
}

void AlmacenProyecto::guardarGrupos() {
    escribirArchivo(rutaGrupos(), TextoLineas::escribirLista(grupos_));
}

// ---- project file ----

bool AlmacenProyecto::escribirProyecto(const std::string& ruta) {
    // An empty path saves nothing. A missing working folder gets a message and still counts as
    // done.
    if (ruta.empty()) {
        return false;
    }
    if (!CarpetaTrabajo::existeDirectorio(carpeta_)) {
        ui_.mostrar("No hay datos generados por la aplicación.");
        return true;
    }
    // "temp.tav" never outlives the save, whatever happens to it; nor do the partial files when a
    // terminating signal ends the process half way.
    const GuardiaSenales guardia;
    const std::string imagen = rutaTemporal();
    // Declared after the guard, so it is destroyed first, and the image is deleted while signals
    // are still held. The deletion runs on every exit: success, a caught error or an exception.
    struct BorrarImagen {
        const std::string& ruta;
        ~BorrarImagen() { ::unlink(ruta.c_str()); }
    } borrarImagen{imagen};
    try {
        // archivoProyecto_ changes only after both packing and installation have succeeded.
        const auto entradas = ArchivoProyecto::listar(carpeta_);
        ArchivoProyecto::empaquetar(carpeta_, entradas, imagen, interrupcion_);
        ArchivoProyecto::instalar(imagen, ruta, interrupcion_);
        archivoProyecto_ = ruta;
        return true;
    } catch (const std::filesystem::filesystem_error& e) {
        ui_.mostrar(std::string("Ha ocurrido un error al intentar guardar los datos.\n") +
                    e.what());
    } catch (const std::system_error& e) {
        // Only the move into place raises these: the project file keeps its old content.
        ui_.mostrar(CarpetaTrabajo::textoErrorSistema(e.code().value()));
    } catch (const std::runtime_error& e) {
        ui_.mostrar(e.what());
    } catch (...) {
        ui_.mostrar(CarpetaTrabajo::textoErrorSistema(errno));
    }
    return false;
}

void AlmacenProyecto::abrirYCargarTurno() {
    registros_->abrirProfesores();
    registros_->cargarProfesores();
    registros_->abrirAsignaturas();
    registros_->cargarAsignaturas();
}

bool AlmacenProyecto::desempaquetar(const std::string& ruta, bool convertirSinPreguntar) {
    // copy_file raises when the destination exists, so a leftover image is deleted first.
    const std::string imagen = rutaTemporal();
    ::unlink(imagen.c_str());
    std::filesystem::copy_file(ruta, imagen);
    std::ifstream entrada(imagen, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("Error en la lectura de datos.");
    }
    // The whole header is checked before the working set is touched: a damaged or hostile file
    // changes nothing.
    const auto cabecera =
        ArchivoProyecto::leerCabecera(entrada, std::filesystem::file_size(imagen));
    if (!cabecera.formatoActual) {
        // Old formats are selected before asking. A refusal restores the current ones, deletes the
        // image and starts a new project, which may itself ask to save.
        registros_->fijarFormatosAnteriores();
        if (!convertirSinPreguntar &&
            ui_.mensaje(kPreguntaConvertir, "Archivo de Proyecto", ui::Icono::pregunta,
                        ui::Botones::siNo) != ui::Respuesta::si) {
            entrada.close();
            ::unlink(imagen.c_str());
            registros_->fijarFormatosActuales();
            nuevoProyecto();
            return false;
        }
    }
    reiniciarConjunto();
    // Reading the header may have left failure flags set; they are cleared so the seek takes
    // effect.
    entrada.clear();
    entrada.seekg(static_cast<std::streamoff>(cabecera.inicioDatos));
    ArchivoProyecto::extraer(entrada, cabecera, carpeta_);
    entrada.close();
    if (!cabecera.formatoActual) {
        // Each turno's subjects are converted, from the last turno down to the first. The image
        // stays, and each caller deletes it.
        for (Turno turno = kUltimoTurno; turno >= kPrimerTurno; --turno) {
            registros_->convertirAsignaturas(turno);
        }
    }
    return true;
}

template <typename Accion>
void AlmacenProyecto::comoAbrir(Accion accion) {
    try {
        accion();
    } catch (const std::filesystem::filesystem_error& e) {
        throw Excepcion(kAbrirGenerico + CarpetaTrabajo::textoErrorSistema(e.code().value()));
    } catch (const std::runtime_error& e) {
        throw Excepcion(e.what());
    } catch (const ErrorTexto& e) {
        throw Excepcion("Se produjo un error al intentar abrir el archivo.\n" + e.texto());
    } catch (const Excepcion& e) {
        throw Excepcion(kAbrirGenerico + e.mensaje());
    } catch (const std::logic_error& e) {
        // The conversion errors of the header's numbers name what is wrong better than the last
        // system error would.
        throw Excepcion(kAbrirGenerico + e.what());
    } catch (...) {
        throw Excepcion(kAbrirGenerico + CarpetaTrabajo::textoErrorSistema(errno));
    }
}

void AlmacenProyecto::abrirProyectoPorNombre(const std::string& ruta, bool convertirSinPreguntar) {
    // After a refused conversion nothing else happens. Otherwise the lists are loaded, then the
    // index, then the groups, and the caption becomes, for example, "Tavisco 1.0 - Horario".
    comoAbrir([&] {
        if (!desempaquetar(ruta, convertirSinPreguntar)) {
            return;
        }
        archivoProyecto_ = ruta;
        guardado_ = true;
        abrirYCargarTurno();
        cargarIndice();
        cargarGrupos();
        ::unlink(rutaTemporal().c_str());
        titulo_ = std::string("Tavisco ") + kVersion + " - " + nombreSinCarpeta(ruta);
        if (eventos_.titulo) {
            eventos_.titulo(titulo_);
        }
    });
}

// Converts without asking. It neither loads the lists nor changes the project path or the caption.
void AlmacenProyecto::desempaquetarProyecto(const std::string& ruta) {
    comoAbrir([&] {
        desempaquetar(ruta, true);
        ::unlink(rutaTemporal().c_str());
    });
}

// ---- the window's commands ----

void AlmacenProyecto::arrancar(const std::vector<std::string>& argumentos) {
    try {
        // Exactly one argument is taken as a project to open; any other count opens none. The
        // lists are loaded in either case.
        if (argumentos.size() == 1) {
            abrirProyectoPorNombre(argumentos.front());
        }
        abrirYCargarTurno();
        cargarIndice();
        cargarGrupos();
    } catch (const std::runtime_error& e) {
        ui_.mensaje(e.what(), "Acceso a archivos", ui::Icono::error, ui::Botones::aceptar);
        throw;
    }
}

// The index is shared by all turnos and loaded once; the groups file belongs to each turno and is
// loaded every time.
void AlmacenProyecto::seleccionarTurno(Turno turno) {
    registros_->fijarTurno(turno);
    abrirYCargarTurno();
    if (!indiceCargado_) {
        cargarIndice();
    }
    cargarGrupos();
}

// "No" returns true, meaning go on without saving. "Sí" returns whether the save succeeded.
bool AlmacenProyecto::preguntarGuardar() {
    if (ui_.mensaje(kPreguntaCambios, "Abrir", ui::Icono::pregunta, ui::Botones::siNo) ==
        ui::Respuesta::si) {
        return guardar();
    }
    return true;
}

void AlmacenProyecto::nuevoProyecto() {
    if (!guardado_ && !preguntarGuardar()) {
        return;
    }
    // The folder is emptied before anything can fail. On an error the initial index is not
    // written.
    reiniciarConjunto();
    try {
        registros_->fijarTurno(kPrimerTurno);
        abrirYCargarTurno();
        cargarGrupos();
    } catch (const std::filesystem::filesystem_error& e) {
        ui_.mostrar(
            std::string("Ha ocurrido un error al intentar crear un nuevo conjunto de datos.\n") +
            e.what());
        return;
    } catch (const std::runtime_error& e) {
        ui_.mostrar(e.what());
        return;
    }
    escribirIndiceInicial();
    cargarIndice();
}

bool AlmacenProyecto::abrirProyecto() {
    // The first turno is selected before anything is asked, so the opened project starts on it.
    registros_->fijarTurno(kPrimerTurno);
    if (!guardado_) {
        if (ui_.mensaje(kPreguntaCambios, "Abrir", ui::Icono::pregunta, ui::Botones::siNo) ==
            ui::Respuesta::si) {
            if (!guardar()) {
                return false;
            }
            guardado_ = true;
        }
    }
    // Cancelling the dialog opens nothing and returns false.
    const auto ruta = ui_.abrirArchivo(dialogoProyecto("Abrir un archivo de Tavisco"));
    if (!ruta) {
        return false;
    }
    try {
        abrirProyectoPorNombre(*ruta);
        abrirYCargarTurno();
    } catch (const Excepcion& e) {
        ui_.mensaje("Error al intentar abrir el archivo de proyecto.\n\n" + e.mensaje(),
                    "Error de Archivo", ui::Icono::error, ui::Botones::aceptar);
        return false;
    } catch (...) {
        ui_.mensaje("Error al intentar abrir el archivo de proyecto.", "Error de Archivo",
                    ui::Icono::error, ui::Botones::aceptar);
        return false;
    }
    return true;
}

bool AlmacenProyecto::guardar() {
    // Nothing is written while there are no unsaved changes.
    if (guardado_) {
        return true;
    }
    // Groups are written into the folder first, so the packed file carries them.
    guardarGrupos();
    if (!archivoProyecto_.empty()) {
        guardado_ = escribirProyecto(archivoProyecto_);
        return guardado_;
    }
    return guardarComo();
}

bool AlmacenProyecto::guardarComo() {
    auto dialogo = dialogoProyecto({});
    // The current project path is offered as the proposed name; cancelling keeps guardado_ as it
    // was.
    dialogo.nombrePropuesto = archivoProyecto_;
    const auto ruta = ui_.guardarArchivo(dialogo);
    if (!ruta) {
        return guardado_;
    }
    archivoProyecto_ = *ruta;
    guardarGrupos();
    guardado_ = escribirProyecto(*ruta);
    if (guardado_) {
        // A successful save reopens the saved file, which reloads the set and gives the window its
        // caption.
        try {
            abrirProyectoPorNombre(*ruta);
        } catch (const Excepcion& e) {
            ui_.mensaje("Error al intentar abrir el archivo de proyecto.\n\n" + e.mensaje(),
                        "Error de Archivo", ui::Icono::error, ui::Botones::aceptar);
        }
    }
    return guardado_;
}

bool AlmacenProyecto::cerrar() {
    // Cancel, or a failed save, keeps the window open; "No" discards the changes.
    if (!guardado_) {
        const std::string nombre = archivoProyecto_.empty() ? std::string("<Sin título>")
                                                            : nombreSinCarpeta(archivoProyecto_);
        const auto respuesta =
            ui_.mensaje("¿Desea guardar los cambios hechos a " + nombre + "?", "Tavisco",
                        ui::Icono::pregunta, ui::Botones::siNoCancelar);
        if (respuesta == ui::Respuesta::cancelar) {
            return false;
        }
        if (respuesta == ui::Respuesta::si && !guardar()) {
            return false;
        }
    }
    registros_->liberarListas();
    registros_->cerrarArchivos();
    try {
        // Emptying the folder deletes the working files, so nothing from this set is left for the
        // next start.
        reiniciarConjunto();
    } catch (const std::runtime_error&) {
        // The data folder is gone: there is nothing left to empty, and the window closes anyway.
    }
    return true;
}

} // namespace tavisco
