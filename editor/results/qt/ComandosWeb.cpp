/*
 * Implements the viewer's save-as-web-page commands. Each public command first checks with
 * hayProfesores that the teacher list has text. It then builds the page with HorariosWeb from the
 * shift and the clock's current text, and asks for a path through pedirArchivo. guardarYAbrir
 * writes the page's bytes and, only when writing and closing both succeeded, opens the file
 * through abrirEnNavegador. The opener is a replaceable function-local static; while it is empty,
 * QDesktopServices opens the file.
 */
#include "editor/results/qt/ComandosWeb.h"

#include "editor/results/HorariosWeb.h"
#include "model/Codificacion.h"
#include "model/FechaHora.h"

#include <QDesktopServices>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavisco::results {

namespace {

ComandosWeb::Abridor& abridor() {
    static ComandosWeb::Abridor instalado;
    return instalado;
}

// A replacement opener takes precedence. Otherwise the UTF-8 path becomes a local-file URL, so the
// desktop chooses the handler.
void abrirEnNavegador(const std::string& ruta) {
    if (abridor()) {
        abridor()(ruta);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ruta)));
}

// Deleter for the unique_ptr below; guardarYAbrir releases the pointer and closes it itself so it
// can check fclose's result.
struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

void ComandosWeb::reemplazarAbridor(Abridor nuevo) {
    abridor() = std::move(nuevo);
}

std::u16string ComandosWeb::fechaHoraLocal() {
    return desdeUtf8(fechaHoraActual());
}

ComandosWeb::ComandosWeb(const TurnoConsultado& turno, ui::InterfazUsuario& ui, Reloj reloj)
    : turno_(turno), ui_(ui), reloj_(reloj ? std::move(reloj) : Reloj(&fechaHoraLocal)) {}

bool ComandosWeb::hayProfesores(std::u16string_view textoProfesores, const char* titulo,
                                const char* texto) {
    // Only emptiness is checked; any text counts as a loaded list.
    if (!textoProfesores.empty()) {
        return true;
    }
    ui_.noticia(texto, titulo);
    return false;
}

std::optional<std::string> ComandosWeb::pedirArchivo(const std::u16string& propuesto) {
    ui::DialogoArchivo dialogo;
    dialogo.filtro = "Página Web|*.html";
    dialogo.extension = "html";
    dialogo.nombrePropuesto = aUtf8(propuesto);
    // Returns no value when the user cancels, and callers then do nothing.
    return ui_.guardarArchivo(dialogo);
}

void ComandosWeb::guardarYAbrir(const PaginaHorario& pagina, const std::string& ruta) {
    const std::string bytes = pagina.bytes();
    // errno is cleared first so that a value left by earlier calls is not reported as this
    // failure.
    errno = 0;
    std::unique_ptr<std::FILE, CerrarArchivo> archivo(std::fopen(ruta.c_str(), "wb"));
    // A failed open counts as failure, and so does a short write, one with fewer items written
    // than the page's size.
    bool escrito = archivo != nullptr &&
                   std::fwrite(bytes.data(), 1, bytes.size(), archivo.get()) == bytes.size();
    // errno is captured right after fwrite, before fclose can change it.
    const int error = errno;
    if (archivo) {
        // fclose flushes buffered data, so its failure also marks the file as not written. release
        // stops the deleter from closing the file a second time.
        escrito = std::fclose(archivo.release()) == 0 && escrito;
    }
    if (!escrito) {
        // Opening what is there would show an old or half-written page as if it were this one.
        ui_.mensaje("No se pudo guardar la página web en " + ruta +
                        (error != 0 ? std::string(":\n") + std::strerror(error) : std::string(".")),
                    "Error", ui::Icono::error, ui::Botones::aceptar);
        return;
    }
    abrirEnNavegador(ruta);
}

void ComandosWeb::esteProfesor(std::u16string_view textoProfesores) {
    if (!hayProfesores(textoProfesores, "Horario del profesor",
                       "Debe seleccionar el profesor del que se desee guardar su horario de "
                       "clase.")) {
        return;
    }
    const auto pagina = HorariosWeb(turno_, reloj_()).profesor(textoProfesores);
    // When profesor yields nothing, the command ends without a dialog.
    if (!pagina) {
        return;
    }
    if (const auto ruta = pedirArchivo(pagina->nombrePropuesto)) {
        guardarYAbrir(*pagina, *ruta);
    }
}

void ComandosWeb::todosLosProfesores(std::u16string_view textoProfesores,
                                     std::span<const std::u16string> listaProfesores) {
    if (!hayProfesores(textoProfesores, "Horario de los profesores",
                       "No hay profesores en este turno de los que se pueda guardar los horarios "
                       "de clase.")) {
        return;
    }
    if (const auto ruta = pedirArchivo(u"Horario de los Profesores.html")) {
        // The page is built after the path is chosen, so reloj_ is read once the dialog has
        // closed.
        guardarYAbrir(HorariosWeb(turno_, reloj_()).profesores(listaProfesores), *ruta);
    }
}

void ComandosWeb::esteGrupo(std::u16string_view textoProfesores, std::u16string_view textoGrupos) {
    if (!hayProfesores(textoProfesores, "Horario del grupo",
                       "No hay un grupo seleccionado del que se pueda guardar su horario.")) {
        return;
    }
    // grupo returns a page directly, so once the teacher list has text a dialog is always offered;
    // the group list's text is not checked here.
    const PaginaHorario pagina = HorariosWeb(turno_, reloj_()).grupo(textoGrupos);
    if (const auto ruta = pedirArchivo(pagina.nombrePropuesto)) {
        guardarYAbrir(pagina, *ruta);
    }
}

void ComandosWeb::todosLosGrupos(std::u16string_view textoProfesores) {
    if (!hayProfesores(textoProfesores, "Horario de los grupos",
                       "No hay grupos en este turno de los que se pueda guardar los horarios de "
                       "clase.")) {
        return;
    }
    if (const auto ruta = pedirArchivo(u"Horario de los Grupos.html")) {
        guardarYAbrir(HorariosWeb(turno_, reloj_()).grupos(), *ruta);
    }
}

} // namespace tavisco::results
