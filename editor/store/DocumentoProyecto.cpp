/*
 * Holds the open project as one document: the working set in the data folder, the project file's
 * path, the undo stack and the observers. Every public operation opens a Lote. Lotes nest, and
 * only the outermost one sends the change bits that the steps gathered through avisar. Edits run
 * through editarConjunto, which captures the data files and group lists before and after and
 * pushes the difference onto the stack. deshacer and rehacer apply a difference back and reload
 * the shift it belongs to. Opening, saving and packing go through ProyectoEnDisco, and failures
 * become Aviso messages inside a Resultado.
 */
#include "editor/store/DocumentoProyecto.h"

#include "editor/entry/analisis/GruposTurno.h"
#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/ProyectoEnDisco.h"
#include "model/Codificacion.h"
#include "model/EscrituraAtomica.h"
#include "model/Factibilidad.h"
#include "model/TextoErrorSistema.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

// Two levels are needed so the version macros are expanded before being turned into text; major 1
// and minor 4 give "1.4".
#define TAVISCO_TEXTO(x) #x
#define TAVISCO_VERSION_TEXTO(a, b) TAVISCO_TEXTO(a) "." TAVISCO_TEXTO(b)

namespace tavisco {

namespace {

constexpr const char* kVersion =
    TAVISCO_VERSION_TEXTO(TAVISCO_VERSION_MAJOR, TAVISCO_VERSION_MINOR);

Aviso errorDeAcceso(const std::exception& e) {
    return Aviso::caja(e.what(), "Acceso a archivos", Aviso::Icono::error);
}

bool antesEnLista(const std::u16string& a, const std::u16string& b) {
    return ArbolIndice::compararTextos(a, b) < 0;
}

} // namespace

// Gathers the notifications of one operation (and of the operations it runs) into one, sent when
// the outermost operation ends; adds "modificado" when the flag changed meanwhile.
class DocumentoProyecto::Lote {
public:
    // The flag and both undo texts are taken as they stand when the operation starts, for the
    // destructor to compare.
    explicit Lote(DocumentoProyecto& documento)
        : documento_(documento), modificadoAntes_(documento.modificado()),
          deshacerAntes_(documento.textoDeshacer()), rehacerAntes_(documento.textoRehacer()) {
        ++documento_.profundidadLote_;
    }
    // The destructor adds the "modificado" and "historial" bits when their values differ from the
    // start. A nested Lote only adds bits, and the outermost one sends them.
    ~Lote() {
        if (documento_.modificado() != modificadoAntes_) {
            documento_.avisar(CambiosDocumento::modificado);
        }
        if (documento_.textoDeshacer() != deshacerAntes_ ||
            documento_.textoRehacer() != rehacerAntes_) {
            documento_.avisar(CambiosDocumento::historial);
        }
        if (--documento_.profundidadLote_ == 0) {
            documento_.notificar();
        }
    }
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

private:
    DocumentoProyecto& documento_;
    bool modificadoAntes_;
    std::optional<std::string> deshacerAntes_;
    std::optional<std::string> rehacerAntes_;
};

DocumentoProyecto::DocumentoProyecto() : conjunto_(CarpetaTrabajo::asegurar()) {}

DocumentoProyecto::~DocumentoProyecto() = default;

// ---- observers ----

int DocumentoProyecto::observar(Observador observador) {
    // The counter only grows, so a number is never handed out twice; erasing a number no longer
    // present does nothing.
    const int numero = siguienteObservador_++;
    observadores_.emplace(numero, std::move(observador));
    return numero;
}

void DocumentoProyecto::dejarDeObservar(int numero) {
    observadores_.erase(numero);
}

void DocumentoProyecto::avisar(std::uint32_t cambios) {
    pendientes_ |= cambios;
}

void DocumentoProyecto::notificar() {
    if (pendientes_ == 0) {
        return;
    }
    const CambiosDocumento cambios{pendientes_};
    // Pending bits are cleared before any observer runs, so an operation an observer starts
    // gathers a fresh set and sends it through its own Lote.
    pendientes_ = 0;
    // An observer may stop observing, or start an operation, while it is told.
    const auto copia = observadores_;
    // The loop walks a copy, so an observer that stops observing does not break it. Observers
    // removed during the loop are skipped by the count check.
    for (const auto& [numero, observador] : copia) {
        if (observadores_.count(numero) != 0) {
            observador(cambios);
        }
    }
}

// ---- state ----

const std::vector<std::u16string>& DocumentoProyecto::grupos() const {
    // When the shift is invalid or its list is not loaded, the static empty list is returned, so
    // the reference always stays valid.
    static const std::vector<std::u16string> kNinguno;
    const Turno t = turno();
    return turnoValido(t) && conjunto_.grupos()[t - 1] ? *conjunto_.grupos()[t - 1] : kNinguno;
}

std::vector<std::u16string> DocumentoProyecto::gruposDe(Turno t) const {
    if (!turnoValido(t)) {
        return {};
    }
    if (const auto& cargada = conjunto_.grupos()[t - 1]) {
        return *cargada;
    }
    // A list not loaded is read from its file without being stored in the slot; a read error gives
    // an empty list.
    try {
        return conjunto_.leerGrupos(t);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::u16string>& DocumentoProyecto::gruposActuales() {
    return conjunto_.gruposDelTurno();
}

std::string DocumentoProyecto::nombre() const {
    // Only the file name without its extension is kept: "/a/Horario.tav" gives "Horario".
    return archivo_.empty() ? std::string() : std::filesystem::path(archivo_).stem().string();
}

std::string DocumentoProyecto::titulo() const {
    std::string texto = std::string("Tavisco ") + kVersion;
    if (!archivo_.empty()) {
        texto += " - " + nombre();
    }
    return texto;
}

const Profesor* DocumentoProyecto::profesor(std::int32_t id) const {
    for (const Profesor& p : profesores()) {
        // Id 0 never matches, so a subject whose teacher id is 0 has no teacher.
        if (p.id == id && id != 0) {
            return &p;
        }
    }
    return nullptr;
}

int DocumentoProyecto::posicionAsignatura(const ClaveNodo& clave) const {
    // Only subject keys of the current shift can match, because only that shift's records are
    // loaded.
    if (clave.tipo != ClaveNodo::Tipo::asignatura || clave.turno != turno()) {
        return -1;
    }
    const auto& lista = asignaturas();
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Asignatura& a = lista[i];
        // Records with number 0 are skipped; eliminar blanks records instead of removing them.
        if (a.numero != 0 && a.profesor == clave.profesor && a.claveGrupo == clave.claveGrupo &&
            textoDe(a.nombre) == clave.asignatura) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HuellaHorario::Estado DocumentoProyecto::estadoHorario(Turno t) const {
    return HuellaHorario::estado(carpeta(), t);
}

// ---- steps: the working set's, with what they change ----

void DocumentoProyecto::abrirYCargarTurno(Avisos& avisos) {
    conjunto_.abrirTurno(avisos);
    avisar(CambiosDocumento::profesores | CambiosDocumento::asignaturas);
}

void DocumentoProyecto::cargarIndice() {
    conjunto_.cargarIndice();
    avisar(CambiosDocumento::arbol);
}

void DocumentoProyecto::cargarGrupos() {
    // Whether the slot was loaded is checked before loading, so the "grupos" bit is added only
    // when the list was actually read now.
    const bool cargada = turnoValido(turno()) && conjunto_.grupos()[turno() - 1].has_value();
    conjunto_.cargarGrupos();
    if (!cargada) {
        avisar(CambiosDocumento::grupos);
    }
}

void DocumentoProyecto::descartarResultado(Turno t) {
    conjunto_.descartarResultado(t);
    avisar(CambiosDocumento::horario);
}

// Drops the project path, the history, the flag for changes made outside the stack and any pending
// generation, and announces every kind of change.
void DocumentoProyecto::olvidarProyecto() {
    archivo_.clear();
    pila_.vaciar();
    cambiosSueltos_ = false;
    antesDeGenerar_.reset();
    avisar(CambiosDocumento::kTodo);
}

void DocumentoProyecto::reiniciarConjunto(Avisos& avisos) {
    conjunto_.reiniciar(avisos);
    olvidarProyecto();
}

// ---- the working set ----

Resultado DocumentoProyecto::iniciar() {
    const Lote lote(*this);
    Resultado r;
    try {
        abrirYCargarTurno(r.avisos);
        cargarIndice();
        cargarGrupos();
    } catch (const std::exception& e) {
        r.hecho = false;
        r.avisos.push_back(errorDeAcceso(e));
    }
    // Everything is announced even after a failure, so the views show whatever state was reached.
    avisar(CambiosDocumento::kTodo);
    return r;
}

Resultado DocumentoProyecto::nuevo() {
    const Lote lote(*this);
    Resultado r;
    try {
        // When the reset fails, nothing else is attempted and the exception's text is the message.
        reiniciarConjunto(r.avisos);
    } catch (const std::exception& e) {
        r.hecho = false;
        r.avisos.push_back(Aviso::simple(e.what()));
        return r;
    }
    try {
        // A new project starts on the first shift. The initial index is written before
        // cargarIndice, so it reads those bytes instead of writing the current tree.
        conjunto_.registros().fijarTurno(kPrimerTurno);
        abrirYCargarTurno(r.avisos);
        cargarGrupos();
        conjunto_.escribirIndiceInicial();
        cargarIndice();
    } catch (const std::filesystem::filesystem_error& e) {
        r.hecho = false;
        r.avisos.push_back(Aviso::simple(
            "Ha ocurrido un error al intentar crear un nuevo conjunto de datos.\n" +
            mensajeErrorArchivo("No se pudo crear", e.path1().string(), e.code().value())));
    } catch (const std::exception& e) {
        r.hecho = false;
        r.avisos.push_back(Aviso::simple(e.what()));
    }
    return r;
}

DocumentoProyecto::Examen
DocumentoProyecto::examinarProyecto(const std::string& rutaProyecto) const {
    Examen examen;
    try {
        const auto cabecera = ProyectoEnDisco::leerCabecera(rutaProyecto);
        // Only the header is read; "anterior" is true for a project in an older format.
        examen.anterior = !cabecera.formatoActual;
    } catch (...) {
        examen.resultado = Resultado::fallo(
            ProyectoEnDisco::falloApertura(rutaProyecto, std::current_exception()));
    }
    return examen;
}

Resultado DocumentoProyecto::abrirProyecto(const std::string& rutaProyecto, bool convertir) {
    const Lote lote(*this);
    Resultado r;
    try {
        // False means an older project opened without "convertir": the working set is untouched
        // and no message is added.
        if (!conjunto_.desempaquetar(rutaProyecto, convertir, r.avisos)) {
            r.hecho = false;
            return r;
        }
        // olvidarProyecto clears the path, so the new path is set after it.
        olvidarProyecto();
        archivo_ = rutaProyecto;
        abrirYCargarTurno(r.avisos);
        cargarIndice();
        cargarGrupos();
        ::unlink(conjunto_.ruta("temp.tav").c_str());
        // The history is emptied again after the loads, so the opened project starts with nothing
        // to undo and is not marked modified.
        pila_.vaciar();
        cambiosSueltos_ = false;
    } catch (...) {
        r.hecho = false;
        r.avisos.push_back(ProyectoEnDisco::falloApertura(rutaProyecto, std::current_exception()));
    }
    avisar(CambiosDocumento::kTodo);
    return r;
}

Resultado DocumentoProyecto::escribirProyecto(const std::string& destino) {
    if (destino.empty()) {
        // An empty destination fails without a message.
        return Resultado::fallo({});
    }
    if (!CarpetaTrabajo::existeDirectorio(carpeta())) {
        // A missing data folder counts as done, with a notice for the user.
        return {true, {Aviso::simple("No hay datos generados por la aplicación.")}};
    }
    return ProyectoEnDisco::empaquetar(carpeta(), conjunto_.ruta("temp.tav"), destino,
                                       interrupcion_);
}

Resultado DocumentoProyecto::guardar() {
    const Lote lote(*this);
    if (archivo_.empty()) {
        return Resultado::fallo({});
    }
    // The group lists are written to their files first, so the package includes them; a failure
    // here leaves the project file unwritten.
    Resultado r = conjunto_.escribirGrupos();
    if (!r) {
        return r;
    }
    r = escribirProyecto(archivo_);
    if (r) {
        // The stack is marked clean only after a successful write, so the document stays modified
        // when saving fails.
        pila_.marcarLimpio();
        cambiosSueltos_ = false;
    }
    return r;
}

Resultado DocumentoProyecto::guardarComo(const std::string& rutaProyecto) {
    const Lote lote(*this);
    // The path is replaced before saving and kept even when the save fails, so the title already
    // shows the new name.
    archivo_ = rutaProyecto;
    avisar(CambiosDocumento::proyecto);
    return guardar();
}

Resultado DocumentoProyecto::cerrar() {
    const Lote lote(*this);
    Resultado r;
    try {
        // Any other exception from the reset propagates to the caller.
        reiniciarConjunto(r.avisos);
    } catch (const std::runtime_error&) {
        // The data folder is gone: there is nothing left to empty.
    }
    return r;
}

Resultado DocumentoProyecto::desempaquetarProyecto(const std::string& rutaProyecto) {
    const Lote lote(*this);
    Resultado r;
    try {
        // The project is always converted, and no path is set, so the unpacked data remains an
        // unnamed project.
        if (conjunto_.desempaquetar(rutaProyecto, true, r.avisos)) {
            olvidarProyecto();
        }
        ::unlink(conjunto_.ruta("temp.tav").c_str());
    } catch (...) {
        r.hecho = false;
        r.avisos.push_back(ProyectoEnDisco::falloApertura(rutaProyecto, std::current_exception()));
    }
    return r;
}

Resultado DocumentoProyecto::empaquetarProyecto(const std::string& rutaProyecto) {
    return escribirProyecto(rutaProyecto);
}

// ---- shift ----

Resultado DocumentoProyecto::seleccionarTurno(Turno t) {
    const Lote lote(*this);
    if (!turnoValido(t)) {
        return Resultado::fallo({});
    }
    Resultado r;
    // The "turno" bit is added only when the shift really changes, yet the shift's files are
    // reopened in either case.
    if (t != turno()) {
        avisar(CambiosDocumento::turno);
    }
    conjunto_.registros().fijarTurno(t);
    try {
        abrirYCargarTurno(r.avisos);
        // The index is loaded only the first time; later shift changes keep the loaded tree.
        if (!conjunto_.indiceCargado()) {
            cargarIndice();
        }
        cargarGrupos();
    } catch (const std::exception& e) {
        r.hecho = false;
        r.avisos.push_back(errorDeAcceso(e));
    }
    avisar(CambiosDocumento::grupos);
    return r;
}

// ---- edits ----

Resultado DocumentoProyecto::editar(std::string texto,
                                    const std::function<Resultado(ConjuntoTrabajo&)>& edicion) {
    const Lote lote(*this);
    // The edit gets the working set itself and is recorded like any other edit.
    Resultado r = editarConjunto(std::move(texto), [&] { return edicion(conjunto_); });
    // What the edit did to the lists and the tree is not known here: everything is read again.
    try {
        abrirYCargarTurno(r.avisos);
        conjunto_.asignarClaves();
    } catch (const std::exception& e) {
        r.avisos.push_back(errorDeAcceso(e));
    }
    // These bits are announced even when the reload failed.
    avisar(CambiosDocumento::arbol | CambiosDocumento::grupos | CambiosDocumento::horario);
    return r;
}

Resultado DocumentoProyecto::editarConjunto(std::string texto,
                                            const std::function<Resultado()>& edicion) {
    const Lote lote(*this);
    // The capture comes before the edit, so whatever the edit writes, even partially, lands in the
    // difference.
    const InstantaneaConjunto antes = InstantaneaConjunto::capturar(carpeta());
    const ListasGrupos gruposAntes = conjunto_.grupos();
    Resultado r;
    try {
        r = edicion();
    } catch (const std::exception& e) {
        r.hecho = false;
        r.avisos.push_back(Aviso::simple(e.what()));
    }
    const InstantaneaConjunto despues = InstantaneaConjunto::capturar(carpeta());
    auto cambio = std::make_unique<CambioConjunto>(std::move(texto), turno(), antes, despues,
                                                   gruposAntes, conjunto_.grupos());
    // An edit that changed no file and no group list leaves the stack as it was.
    if (!cambio->vacio()) {
        if (antes.completa && despues.completa) {
            pila_.empujar(std::move(cambio));
        } else {
            // A file too large or unreadable to keep: this edit cannot be undone, and the edits
            // before it can no longer be undone over it.
            pila_.vaciar();
            // This flag makes the document count as modified while the stack has nothing to undo.
            cambiosSueltos_ = true;
        }
    }
    return r;
}

DocumentoProyecto::AltaProfesor
DocumentoProyecto::agregarProfesor(std::u16string_view apellido,
                                   std::u16string_view nombreProfesor) {
    AltaProfesor alta;
    alta.resultado = editarConjunto("Añadir profesor", [&] {
        Resultado r;
        auto agregado = conjunto_.registros().agregarProfesor(apellido, nombreProfesor);
        r.sumar(std::move(agregado.avisos));
        // When the record was not added, nothing further happens; the capture afterwards still
        // records whatever the attempt wrote.
        if (agregado.estado != RegistrosTurno::Alta::Estado::agregado) {
            r.hecho = false;
            return r;
        }
        r.sumar(conjunto_.registros().cargarProfesores());
        r.sumar(conjunto_.registros().cargarAsignaturas());
        avisar(CambiosDocumento::profesores | CambiosDocumento::asignaturas);
        // The shift's node is the root whose text starts with the shift's digit.
        const char16_t digito = static_cast<char16_t>(u'0' + turno());
        // For shift 2, the node sought is the first root whose text starts with '2'.
        NodoIndice* nodoTurno = nullptr;
        for (const auto& raiz : conjunto_.arbol().raices()) {
            if (!raiz->texto().empty() && raiz->texto().front() == digito) {
                nodoTurno = raiz.get();
                break;
            }
        }
        if (nodoTurno == nullptr) {
            r.avisos.push_back(Aviso::noticia("Indique el turno donde desea añadir este profesor.",
                                              "Nuevo Profesor"));
        } else {
            const ClaveNodo clave = ClaveNodo::deProfesor(turno(), agregado.id);
            conjunto_.arbol().fijarClave(
                conjunto_.arbol().agregar(nodoTurno,
                                          ArbolIndice::textoProfesor(apellido, nombreProfesor)),
                clave);
            alta.nodo = clave;
            avisar(CambiosDocumento::arbol);
        }
        // The index is saved and the shift's timetable discarded in both branches, since the
        // teacher list changed either way.
        conjunto_.guardarIndice();
        descartarResultado(turno());
        return r;
    });
    return alta;
}

DocumentoProyecto::GuardadoAsignatura
DocumentoProyecto::guardarAsignatura(const Asignatura& asignatura) {
    GuardadoAsignatura guardado;
    guardado.resultado = editarConjunto("Guardar asignatura", [&] {
        Resultado r;
        auto escrito = conjunto_.registros().guardarAsignatura(asignatura);
        r.sumar(std::move(escrito.avisos));
        r.sumar(conjunto_.registros().cargarProfesores());
        r.sumar(conjunto_.registros().cargarAsignaturas());
        avisar(CambiosDocumento::profesores | CambiosDocumento::asignaturas);
        // The lists are reloaded before the state is checked, so the views match the files even
        // when the subject was rejected.
        if (escrito.estado == RegistrosTurno::Guardado::Estado::rechazada) {
            r.hecho = false;
            return r;
        }
        // An updated record keeps its node, so the index and the timetable are left as they are.
        if (escrito.estado == RegistrosTurno::Guardado::Estado::actualizada) {
            return r;
        }
        guardado.nueva = true;
        NodoIndice* nodoProfesor =
            conjunto_.arbol().buscar(ClaveNodo::deProfesor(turno(), asignatura.profesor));
        const std::u16string texto =
            ArbolIndice::textoAsignatura(textoDe(asignatura.nombre), textoDe(asignatura.grupo));
        // Without the teacher's node, or when the teacher already has a node with this text, no
        // node is added and the timetable is kept.
        if (nodoProfesor == nullptr || conjunto_.arbol().buscar(nodoProfesor, texto) != nullptr) {
            return r;
        }
        const ClaveNodo clave = ClaveNodo::deAsignatura(
            turno(), asignatura.profesor, textoDe(asignatura.nombre), asignatura.claveGrupo);
        conjunto_.arbol().fijarClave(conjunto_.arbol().agregar(nodoProfesor, texto), clave);
        guardado.nodo = clave;
        avisar(CambiosDocumento::arbol);
        conjunto_.guardarIndice();
        descartarResultado(turno());
        return r;
    });
    return guardado;
}

Resultado DocumentoProyecto::eliminar(const ClaveNodo& clave) {
    const Lote lote(*this);
    // Deleting another shift's node first switches to that shift, because only the current shift's
    // records are loaded; a failed switch stops here.
    if (clave.nivel == 0 && turnoValido(clave.turno) && clave.turno != turno()) {
        Resultado cambio = seleccionarTurno(clave.turno);
        if (!cambio) {
            return cambio;
        }
    }
    const char* texto = clave.nivel == 0   ? "Eliminar los profesores del turno"
                        : clave.nivel == 1 ? "Eliminar profesor"
                                           : "Eliminar asignatura";
    return editarConjunto(texto, [&] {
        Resultado r;
        NodoIndice* nodo = conjunto_.arbol().buscar(clave);
        const auto noEncontrado = [&r] {
            r.avisos.push_back(
                Aviso::caja("El profesor que desea eliminar, no se encuentra en el archivo de "
                            "datos, o ha ocurrido un error durante su lectura. Se recomienda que "
                            "salga de la aplicación, y que vuelva a intentarlo, asegurándose que "
                            "tenga los permisos de usuario correspondientes.",
                            "No encontrado", Aviso::Icono::advertencia));
        };
        // For a shift node, its children leave the tree. The records are emptied only for a valid
        // shift, since a root past the third has shift 0.
        if (clave.nivel == 0) {
            if (nodo != nullptr) {
                conjunto_.arbol().eliminarHijos(nodo);
            }
            if (turnoValido(clave.turno)) {
                conjunto_.registros().vaciarTurno();
            }
        } else if (clave.tipo == ClaveNodo::Tipo::profesor) {
            // The teacher's subjects are blanked one by one; the first failure stops the loop, and
            // the teacher record is still blanked after it.
            conjunto_.arbol().eliminar(nodo);
            const auto& lista = conjunto_.registros().asignaturas();
            for (std::size_t i = 0; i < lista.size(); ++i) {
                if (lista[i].profesor != clave.profesor) {
                    continue;
                }
                const std::string nombreAsignatura = aUtf8(textoDe(lista[i].nombre));
                if (!conjunto_.registros().blanquearAsignatura(static_cast<int>(i), r.avisos)) {
                    r.avisos.push_back(
                        Aviso::caja("Ha ocurrido un error que impide eliminar la asignatura " +
                                        nombreAsignatura,
                                    "Eliminar asignatura", Aviso::Icono::error));
                    break;
                }
            }
            const auto& profesores = conjunto_.registros().profesores();
            const auto encontrado =
                std::find_if(profesores.begin(), profesores.end(),
                             [&](const Profesor& p) { return p.id == clave.profesor; });
            // The tree node is already gone even when the teacher's record is not found.
            if (encontrado == profesores.end()) {
                noEncontrado();
            } else {
                conjunto_.registros().blanquearProfesor(
                    static_cast<int>(encontrado - profesores.begin()));
            }
        } else if (clave.tipo == ClaveNodo::Tipo::asignatura) {
            conjunto_.arbol().eliminar(nodo);
            const int posicion = posicionAsignatura(clave);
            if (posicion >= 0 && !conjunto_.registros().blanquearAsignatura(posicion, r.avisos)) {
                r.avisos.push_back(Aviso::caja(
                    "Ha ocurrido un error que impide eliminar las asignaturas correspondientes a "
                    "este profesor.\nSi este error se repitiera, deberá eliminar al profesor y "
                    "cargar todas sus asignaturas nuevamente.",
                    "Eliminar asignatura", Aviso::Icono::error));
            }
        } else {
            // A sinRegistro node only leaves the tree. At level 1 the user is also told the
            // teacher was not found.
            conjunto_.arbol().eliminar(nodo);
            if (clave.nivel == 1) {
                noEncontrado();
            }
        }
        // Every branch saves the index, discards the shift's timetable and reloads both lists.
        avisar(CambiosDocumento::arbol);
        conjunto_.guardarIndice();
        descartarResultado(turno());
        r.sumar(conjunto_.registros().cargarProfesores());
        r.sumar(conjunto_.registros().cargarAsignaturas());
        avisar(CambiosDocumento::profesores | CambiosDocumento::asignaturas);
        return r;
    });
}

DocumentoProyecto::AltaGrupo DocumentoProyecto::agregarGrupo(std::u16string_view nombreGrupo) {
    const Lote lote(*this);
    AltaGrupo alta;
    // An empty name fails without a message and leaves the list unchanged.
    if (nombreGrupo.empty()) {
        alta.resultado.hecho = false;
        return alta;
    }
    auto& lista = gruposActuales();
    // The check uses mismoNombreGrupo rather than plain equality, so a name that function treats
    // as the same is reported as existing and not added.
    const auto existente = std::find_if(lista.begin(), lista.end(), [&](const auto& g) {
        return analisis::mismoNombreGrupo(g, nombreGrupo);
    });
    if (existente != lista.end()) {
        // The list is as it was, yet the user meant to change it: it counts as a change.
        alta.listado = *existente;
        // The existing entry is returned in "listado", so the caller can show the name as the list
        // holds it.
        cambiosSueltos_ = true;
        return alta;
    }
    // All three slots are copied before the insertion, since the change keeps the whole
    // ListasGrupos on both sides.
    const ListasGrupos antes = conjunto_.grupos();
    const std::u16string nuevo(nombreGrupo);
    // upper_bound keeps the list sorted by compararTextos and places the new name after any name
    // that compares equal.
    lista.insert(std::upper_bound(lista.begin(), lista.end(), nuevo, antesEnLista), nuevo);
    alta.listado = nuevo;
    // Only the group list changed and no file was written, so the change holds no file
    // differences.
    pila_.empujar(
        std::make_unique<CambioConjunto>("Añadir grupo", turno(), antes, conjunto_.grupos()));
    avisar(CambiosDocumento::grupos);
    return alta;
}

Resultado DocumentoProyecto::eliminarGrupo(std::u16string_view nombreGrupo) {
    const Lote lote(*this);
    auto& lista = gruposActuales();
    // Removal needs an exact match. A group still used by a subject of the shift is refused
    // without a message.
    const auto existente = std::find(lista.begin(), lista.end(), nombreGrupo);
    if (existente == lista.end() || analisis::grupoEnUso(asignaturas(), nombreGrupo)) {
        return Resultado::fallo({});
    }
    const ListasGrupos antes = conjunto_.grupos();
    lista.erase(existente);
    pila_.empujar(
        std::make_unique<CambioConjunto>("Eliminar grupo", turno(), antes, conjunto_.grupos()));
    avisar(CambiosDocumento::grupos);
    return Resultado::exito();
}

// ---- generation ----

void DocumentoProyecto::empezarGeneracion(Turno t) {
    const Lote lote(*this);
    // The capture is taken when generation starts. The flag is set now, so the document counts as
    // modified even if generation never ends.
    antesDeGenerar_ = InstantaneaConjunto::capturar(carpeta());
    turnoGenerado_ = t;
    cambiosSueltos_ = true;
}

Resultado DocumentoProyecto::terminarGeneracion(bool conHorario, std::string texto) {
    const Lote lote(*this);
    // Without a matching start there is nothing to record.
    if (!antesDeGenerar_) {
        return Resultado::exito();
    }
    const InstantaneaConjunto antes = std::move(*antesDeGenerar_);
    antesDeGenerar_.reset();
    // A generation that produced no timetable adds no history entry, and the flag set at the start
    // stays.
    if (!conHorario) {
        return Resultado::exito();
    }
    // The fingerprint is written before the capture, so undoing the generation also removes it.
    HuellaHorario::escribir(carpeta(), turnoGenerado_);
    const InstantaneaConjunto despues = InstantaneaConjunto::capturar(carpeta());
    auto cambio = std::make_unique<CambioConjunto>(std::move(texto), turnoGenerado_, antes, despues,
                                                   conjunto_.grupos(), conjunto_.grupos());
    if (!cambio->vacio()) {
        if (antes.completa && despues.completa) {
            pila_.empujar(std::move(cambio));
        } else {
            // The flag was already set by empezarGeneracion, so emptying the stack is enough here.
            pila_.vaciar();
        }
    }
    avisar(CambiosDocumento::horario);
    return Resultado::exito();
}

Resultado DocumentoProyecto::aplicarHorario(Turno t, const std::vector<std::int32_t>& grilla,
                                            std::string texto) {
    if (!turnoValido(t)) {
        return Resultado::fallo({});
    }
    return editarConjunto(std::move(texto), [&] {
        Resultado r = conjunto_.escribirHorario(t, grilla);
        if (r) {
            // The fingerprint is updated only when the grid was written; both happen inside the
            // edit, so both are undone together.
            HuellaHorario::actualizarResultado(carpeta(), t);
            avisar(CambiosDocumento::horario);
        }
        return r;
    });
}

// ---- the shift's week ----

SemanaEscolar DocumentoProyecto::semana(SemanaEscolar::Lectura* lectura) const {
    // The reading state starts as "falta", and it is handed back only when the caller asks for it.
    SemanaEscolar::Lectura leida = SemanaEscolar::Lectura::falta;
    const SemanaEscolar s = SemanaEscolar::leer(carpeta(), turno(), leida);
    if (lectura != nullptr) {
        *lectura = leida;
    }
    return s;
}

std::vector<std::size_t> DocumentoProyecto::asignaturasFueraDe(const SemanaEscolar& s) const {
    std::vector<std::size_t> fuera;
    const auto& lista = asignaturas();
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Asignatura& a = lista[i];
        if (a.numero == 0) {
            continue;
        }
        for (int c = 0; c < kCasillas; ++c) {
            // A subject is outside when any free cell of it falls outside the school week; the
            // break lists each subject once.
            if (a.disponible[c] == kLibre && !s.escolar(c)) {
                fuera.push_back(i);
                break;
            }
        }
    }
    return fuera;
}

Resultado DocumentoProyecto::cambiarSemana(const SemanaEscolar& s) {
    if (s.vacia()) {
        return Resultado::fallo(Aviso::caja("La semana escolar debe tener al menos una hora.",
                                            "Semana escolar", Aviso::Icono::advertencia));
    }
    const auto& lista = asignaturas();
    // If any subject would lack hours, the whole change is refused and nothing is written.
    const std::vector<std::size_t> noCaben = s.queNoCaben(lista);
    if (!noCaben.empty()) {
        std::string texto = "Con esta semana, estas asignaturas del turno " +
                            aUtf8(nombreTurno(turno())) +
                            " no tendrían horas suficientes, así que la semana no se cambió:";
        for (const std::size_t i : noCaben) {
            // The trimmed copy serves only the message: its capacity is summed over every day to
            // tell how many hours the week leaves.
            Asignatura recortada = lista[i];
            s.recortar(recortada);
            int caben = 0;
            for (int d = 0; d < kDias; ++d) {
                caben += capacidadDia(recortada.disponible, d, recortada.maxDiaria,
                                      recortada.contiguidad);
            }
            const Profesor* p = profesor(recortada.profesor);
            texto += "\n- " + aUtf8(textoDe(recortada.nombre)) + ", grupo " +
                     aUtf8(textoDe(recortada.grupo)) +
                     (p != nullptr ? " (" +
                                         aUtf8(ArbolIndice::textoProfesor(textoDe(p->apellido),
                                                                          textoDe(p->nombre))) +
                                         ")"
                                   : std::string()) +
                     ": " + std::to_string(recortada.horasSemanales) +
                     " horas semanales, la semana le deja lugar para " + std::to_string(caben) +
                     ".";
        }
        texto += "\nAmplíe la semana o cambie primero esas asignaturas.";
        return Resultado::fallo(
            Aviso::caja(std::move(texto), "Semana escolar", Aviso::Icono::advertencia));
    }
    // The Lote starts only after both checks, so a refused week sends no notification.
    const Lote lote(*this);
    // The subject file is rewritten only when some subject has free cells outside the new week.
    const bool recortar = !asignaturasFueraDe(s).empty();
    Resultado r = editarConjunto("Cambiar la semana escolar", [&] {
        if (recortar) {
            std::vector<Asignatura> nuevas = lista;
            for (Asignatura& a : nuevas) {
                if (a.numero != 0) {
                    s.recortar(a);
                }
            }
            // The record files are closed before the subject file is replaced.
            conjunto_.registros().cerrarArchivos();
            escribirAtomico(conjunto_.registros().rutaAsignaturas(),
                            std::as_bytes(std::span(nuevas)));
        }
        s.escribir(carpeta(), turno());
        return Resultado::exito();
    });
    // After trimming, the lists are reloaded from the rewritten file.
    if (recortar) {
        try {
            abrirYCargarTurno(r.avisos);
        } catch (const std::exception& e) {
            r.avisos.push_back(errorDeAcceso(e));
        }
    }
    avisar(CambiosDocumento::semana);
    return r;
}

// ---- history ----

std::optional<std::string> DocumentoProyecto::textoDeshacer() const {
    const CambioConjunto* c = pila_.aDeshacer();
    return c != nullptr ? std::optional<std::string>(c->texto()) : std::nullopt;
}

std::optional<std::string> DocumentoProyecto::textoRehacer() const {
    const CambioConjunto* c = pila_.aRehacer();
    return c != nullptr ? std::optional<std::string>(c->texto()) : std::nullopt;
}

Resultado DocumentoProyecto::deshacer() {
    return aplicarCambio(true);
}

Resultado DocumentoProyecto::rehacer() {
    return aplicarCambio(false);
}

Resultado DocumentoProyecto::aplicarCambio(bool haciaAtras) {
    const Lote lote(*this);
    const CambioConjunto* cambio = haciaAtras ? pila_.aDeshacer() : pila_.aRehacer();
    if (cambio == nullptr) {
        return Resultado::fallo({});
    }
    const std::string texto = cambio->texto();
    const Turno turnoCambio = cambio->turno();
    const bool tocaArchivos = !cambio->diferencias().empty();
    Resultado r;
    // The record files are closed before aplicar replaces them.
    conjunto_.registros().cerrarArchivos();
    if (cambio->aplicar(carpeta(), haciaAtras)) {
        if (cambio->tocaGrupos()) {
            // The group lists are restored only when the change touched them, so lists loaded
            // since then are kept.
            conjunto_.grupos() = cambio->grupos(haciaAtras);
        }
        if (haciaAtras) {
            pila_.retroceder();
        } else {
            pila_.avanzar();
        }
    } else {
        r = Resultado::fallo(Aviso::caja(
            std::string("No se pudo ") + (haciaAtras ? "deshacer" : "rehacer") + " \"" + texto +
                "\": los archivos de trabajo cambiaron fuera de Tavisco o no se "
                "pudieron escribir. Lo que se hizo hasta ahora ya no se puede "
                "deshacer.",
            haciaAtras ? "Deshacer" : "Rehacer", Aviso::Icono::advertencia));
        // After a failed apply the files no longer match the stack, so every entry is dropped and
        // the document counts as modified.
        pila_.vaciar();
        cambiosSueltos_ = true;
    }
    // The step is shown on its own shift.
    if (turnoValido(turnoCambio) && turnoCambio != turno()) {
        // Switching to the change's shift lets the reload below show the files the change touched.
        conjunto_.registros().fijarTurno(turnoCambio);
        avisar(CambiosDocumento::turno);
    }
    try {
        abrirYCargarTurno(r.avisos);
        // The index is reread when the change touched files, since "indice.dat" may be among them.
        if (tocaArchivos || !conjunto_.indiceCargado()) {
            cargarIndice();
        }
        cargarGrupos();
    } catch (const std::exception& e) {
        r.avisos.push_back(errorDeAcceso(e));
    }
    // Everything but "proyecto" is announced, since undo and redo leave the project file and title
    // as they were.
    avisar(CambiosDocumento::kTodo & ~CambiosDocumento::proyecto);
    return r;
}

} // namespace tavisco
