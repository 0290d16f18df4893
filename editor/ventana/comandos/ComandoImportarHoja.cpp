/*
 * Imports a spreadsheet into the current shift. The whole file is read first, then its rows are
 * checked against the shift's data, and when the shift already holds data the user chooses to
 * replace or to add. Only then is the import applied to the document. A failed read, a failed
 * check, a cancel or an addition with nothing new leaves the project unchanged, and the reason is
 * reported. Success reports how many teachers, groups and subjects were imported.
 */
#include "editor/ventana/comandos/ComandoImportarHoja.h"

#include "hojas/AplicacionImportacion.h"
#include "hojas/ImportacionHoja.h"
#include "hojas/LecturaHoja.h"
#include "model/Codificacion.h"

#include <algorithm>
#include <exception>
#include <string>

namespace tavisco::ventana {

namespace {

constexpr const char* kTitulo = "Importar hoja de cálculo";

// The singular is used only for exactly one, so 0 gives "0 profesores" and 1 gives "1 profesor".
std::string cantidad(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// "3 profesores, 1 grupo y 10 asignaturas"
std::string enumeracion(std::size_t profesores, std::size_t grupos, std::size_t asignaturas) {
    return cantidad(profesores, "profesor", "profesores") + ", " +
           cantidad(grupos, "grupo", "grupos") + " y " +
           cantidad(asignaturas, "asignatura", "asignaturas");
}

struct DatosTurno {
    std::size_t profesores = 0;
    std::size_t grupos = 0;
    std::size_t asignaturas = 0;

    bool vacio() const { return profesores == 0 && grupos == 0 && asignaturas == 0; }
};

// What the current shift holds: live teachers and subjects (freed records aside) and its groups.
DatosTurno datosDelTurno(const DocumentoProyecto& documento) {
    DatosTurno datos;
    datos.profesores = static_cast<std::size_t>(
        std::count_if(documento.profesores().begin(), documento.profesores().end(),
                      [](const Profesor& p) { return p.id != 0; }));
    datos.asignaturas = static_cast<std::size_t>(
        std::count_if(documento.asignaturas().begin(), documento.asignaturas().end(),
                      [](const Asignatura& a) { return a.numero != 0; }));
    datos.grupos = documento.grupos().size();
    return datos;
}

void mostrarRechazo(ui::InterfazUsuario& ui, const hojas::Importacion& importacion,
                    const std::string& aclaracion) {
    const std::size_t errores = importacion.errores.size();
    std::string texto = "No se importó nada: ";
    // Above the cap only the cap is named: with a cap of N and N+1 errors the text says "más de N
    // errores". The details below still list every error the import holds.
    if (errores > hojas::kMaximoErrores) {
        texto += "la hoja tiene más de " + std::to_string(hojas::kMaximoErrores) + " errores";
    } else if (errores == 1) {
        texto += "la hoja tiene un error";
    } else {
        texto += "la hoja tiene " + std::to_string(errores) + " errores";
    }
    texto += ". El proyecto no cambió.\n\n";
    if (!aclaracion.empty()) {
        texto += aclaracion + "\n\n";
    }
    texto += "Corrija la hoja y vuelva a importarla.";
    std::string detalles;
    for (const hojas::ErrorImportacion& e : importacion.errores) {
        detalles += e.texto() + "\n";
    }
    // Drops the newline after the last error so the details do not end in an empty line.
    if (!detalles.empty()) {
        detalles.pop_back();
    }
    ui.mensajeConDetalles(texto, kTitulo, ui::Icono::error, detalles);
}

bool nadaQueAgregar(const hojas::Importacion& importacion) {
    return importacion.profesoresNuevos.empty() && importacion.gruposNuevos.empty() &&
           importacion.asignaturas.empty();
}

} // namespace

bool importarHoja(DocumentoProyecto& documento, ui::InterfazUsuario& ui) {
    ui::DialogoArchivo dialogo;
    dialogo.titulo = kTitulo;
    dialogo.filtro = "Hojas de cálculo|*.xlsx;*.ods;*.csv|Libro de Excel|*.xlsx|Hoja de cálculo "
                     "de OpenDocument|*.ods|Valores separados por comas|*.csv|Todos los "
                     "archivos|*";
    const auto ruta = ui.abrirArchivo(dialogo);
    // Cancelling the open dialog imports nothing and returns false.
    if (!ruta) {
        return false;
    }

    // The whole file is read and checked before the project is touched.
    hojas::TablaHoja tabla;
    try {
        // Any exception from reading the file is shown with its own text, and nothing has been
        // touched yet.
        tabla = hojas::LecturaHoja::leerArchivo(*ruta);
    } catch (const std::exception& e) {
        ui.mensaje(std::string("No se importó nada: ") + e.what() + "\n\nEl proyecto no cambió.",
                   kTitulo, ui::Icono::error, ui::Botones::aceptar);
        return false;
    }

    // The shift's current teachers, subjects and groups are handed to the checks so the rows can
    // be tested against them.
    const Turno turno = documento.turno();
    const std::string nombre = aUtf8(nombreTurno(turno));
    const hojas::TurnoActual actual{documento.profesores(), documento.asignaturas(),
                                    documento.grupos()};
    const DatosTurno previos = datosDelTurno(documento);

    hojas::ModoImportacion modo = hojas::ModoImportacion::agregar;
    hojas::Importacion importacion;
    // An empty shift has nothing to replace, so the rows are checked once in add mode and no
    // question is asked.
    if (previos.vacio()) {
        importacion = hojas::importar(tabla, actual, modo);
        if (!importacion.correcta()) {
            mostrarRechazo(ui, importacion, {});
            return false;
        }
    } else {
        // The rows are checked on their own first: a sheet that fails either way is refused
        // before the user is asked anything.
        importacion = hojas::importar(tabla, actual, hojas::ModoImportacion::reemplazar);
        if (!importacion.correcta()) {
            mostrarRechazo(ui, importacion, {});
            return false;
        }
        const ui::Respuesta respuesta = ui.mensaje(
            "El turno " + nombre + " ya tiene datos: " +
                enumeracion(previos.profesores, previos.grupos, previos.asignaturas) +
                ".\n\n¿Desea reemplazarlos por los de la hoja?\n\n"
                "Sí: se eliminan los profesores, asignaturas y grupos del turno y quedan los de "
                "la hoja.\nNo: los datos de la hoja se agregan a los del turno.\nCancelar: no se "
                "importa nada.",
            kTitulo, ui::Icono::pregunta, ui::Botones::siNoCancelar, true);
        // With "Sí" the replace-mode result already checked above is the one applied, so no second
        // check runs.
        if (respuesta == ui::Respuesta::si) {
            modo = hojas::ModoImportacion::reemplazar;
        } else if (respuesta == ui::Respuesta::no) {
            // "No" needs a fresh check in add mode, because rows that are valid alone can clash
            // with the shift's existing data; the extra sentence in the refusal says so.
            importacion = hojas::importar(tabla, actual, modo);
            if (!importacion.correcta()) {
                mostrarRechazo(ui, importacion,
                               "La hoja es correcta por sí sola: los errores vienen de agregarla a "
                               "los datos del turno " +
                                   nombre + ".");
                return false;
            }
        } else {
            // "Cancelar" or closing the box imports nothing.
            return false;
        }
    }

    if (modo == hojas::ModoImportacion::agregar && nadaQueAgregar(importacion)) {
        // Applying nothing would still discard the shift's timetable.
        ui.mensaje("La hoja no tiene datos nuevos para el turno " + nombre +
                       ": todos sus profesores y grupos ya estaban. El proyecto no cambió.",
                   kTitulo, ui::Icono::informacion, ui::Botones::aceptar);
        return false;
    }

    hojas::ResumenImportacion resumen;
    try {
        resumen = hojas::aplicarImportacion(documento, importacion, modo);
    } catch (const std::exception& e) {
        // The store refused a record the checks accepted (a write failure): what was stored is a
        // step of its own that "Deshacer" takes back.
        ui.mensaje(std::string("La importación no se completó: ") + e.what() +
                       "\n\nPuede deshacer lo importado con \"Edición\" -> \"Deshacer\".",
                   kTitulo, ui::Icono::error, ui::Botones::aceptar);
        // Returns true because part of the import may already be stored, so the shift's data may
        // have changed.
        return true;
    }
    const std::string cuenta = enumeracion(resumen.profesores, resumen.grupos, resumen.asignaturas);
    // The wording follows the mode that was applied, and the counts are those reported by
    // aplicarImportacion.
    ui.mensaje(modo == hojas::ModoImportacion::reemplazar
                   ? "Los datos del turno " + nombre +
                         " se reemplazaron por los de la hoja: " + cuenta + "."
                   : "Se agregaron al turno " + nombre + " " + cuenta + ".",
               kTitulo, ui::Icono::informacion, ui::Botones::aceptar);
    return true;
}

} // namespace tavisco::ventana
