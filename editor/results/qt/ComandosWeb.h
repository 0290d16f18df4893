#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavisco::results {

struct PaginaHorario;

// The viewer's "Archivo" -> "Guardar horario de..." commands: "Este profesor", "Todos los
// profesores", "Este grupo" and "Todos los grupos". Each asks for a file name with the save
// dialog ("Página Web", *.html), writes the page and opens it in the user's browser.
//
// All four first check the text of the viewer's teacher list: without one (nothing loaded) they
// show their notice and stop. A page that cannot be written is reported and not opened.
class ComandosWeb {
public:
    // Opens a saved page (a path, UTF-8) with the desktop's handler for web pages.
    using Abridor = std::function<void(const std::string& ruta)>;
    // The date and time the pages show.
    using Reloj = std::function<std::u16string()>;

    // Tests replace the opening of pages so no browser starts; an empty function puts back
    // QDesktopServices::openUrl.
    static void reemplazarAbridor(Abridor abridor);

    // `reloj` empty: the current date and time in Spanish (fechaHoraLocal).
    ComandosWeb(const TurnoConsultado& turno, ui::InterfazUsuario& ui, Reloj reloj = {});

    // `textoProfesores`: the text of the teacher list; `listaProfesores`: its items in order;
    // `textoGrupos`: the text of the group list.
    void esteProfesor(std::u16string_view textoProfesores);
    void todosLosProfesores(std::u16string_view textoProfesores,
                            std::span<const std::u16string> listaProfesores);
    void esteGrupo(std::u16string_view textoProfesores, std::u16string_view textoGrupos);
    void todosLosGrupos(std::u16string_view textoProfesores);

    // The date and time in Spanish, whatever the machine's locale.
    static std::u16string fechaHoraLocal();

private:
    bool hayProfesores(std::u16string_view textoProfesores, const char* titulo, const char* texto);
    std::optional<std::string> pedirArchivo(const std::u16string& propuesto);
    void guardarYAbrir(const PaginaHorario& pagina, const std::string& ruta);

    const TurnoConsultado& turno_;
    ui::InterfazUsuario& ui_;
    Reloj reloj_;
};

} // namespace tavisco::results
