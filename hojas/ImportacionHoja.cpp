/*
 * Turns a table already split into rows and cells into an Importacion, checking every row against
 * the shift and against the rows accepted before it. An Importador is built from the shift: in
 * agregar mode it copies the shift's groups, teachers and subjects into lookup tables, and in
 * reemplazar mode it starts empty. ejecutar then finds and checks the header, which fills
 * cabecera_, and only after that reads the data rows, since titles and error columns come from it.
 * Each row goes from leerFila (cells to Campos) to leerDatos (field checks, registration,
 * duplicate, cap and global checks), and accepted rows are appended to the same tables later rows
 * are checked against. Errors pile up to a limit, and any error empties the three result lists.
 */
#include "hojas/ImportacionHoja.h"

#include "editor/entry/analisis/AnalisisCasillas.h"
#include "editor/entry/analisis/GruposTurno.h"
#include "hojas/HorasDisponibles.h"
#include "hojas/TextoPlano.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/Factibilidad.h"
#include "model/Mayusculas.h"
#include "model/TextoFijo.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace tavisco::hojas {

// The "Línea N" prefix appears only when linea > 0, and the column part only when columna is
// non-empty. Example: {5, "Grupo", "falta el grupo."} gives "Línea 5, columna «Grupo»: falta el
// grupo.", while linea 0 gives the reason alone.
std::string ErrorImportacion::texto() const {
    std::string texto;
    if (linea > 0) {
        texto = "Línea " + std::to_string(linea);
        if (!columna.empty()) {
            texto += ", columna «" + aUtf8(columna) + "»";
        }
        texto += ": ";
    }
    return texto + motivo;
}

namespace {

// Index type shared by kPlegadas, Cabecera::posicion and Campos::texto, so all three must keep
// this order; kCantidadColumnas is the count of the nine columns.
enum Columna : std::size_t {
    cProfesor,
    cApellido,
    cNombre,
    cAsignatura,
    cGrupo,
    cHoras,
    cMaximo,
    cSeguidas,
    cDisponibles,
    kCantidadColumnas
};

// Folded header titles in Columna order; columnaDe casts the matching index back to Columna, so an
// entry out of place would map a title to the wrong column.
constexpr std::array<std::u16string_view, kCantidadColumnas> kPlegadas = {
    u"profesor",        u"apellido",       u"nombre",         u"asignatura",       u"grupo",
    u"horas semanales", u"maximo por dia", u"horas seguidas", u"horas disponibles"};

// Human-readable list of the columns, quoted in the messages for a missing or unknown header.
constexpr std::u16string_view kListaColumnas =
    u"Profesor (o Apellido y Nombre), Asignatura, Grupo, Horas semanales, Máximo por día, "
    u"Horas seguidas y Horas disponibles";

constexpr int kCapacidadNombre = kCapacidadTexto - 1; // 29 characters fit in a record
constexpr std::int32_t kMaximoSemanales = 99;         // two digits on the subject page

// Quotes user text in guillemets after converting it to UTF-8, as every message in this file does.
std::string citado(std::u16string_view texto) {
    return "«" + aUtf8(texto) + "»";
}

// The header row as found: its line, the cell index of each known column (empty when absent) and
// every trimmed title, blanks included, so titulos[k] lines up with cell k of each row.
struct Cabecera {
    std::size_t linea = 0;
    std::array<std::optional<std::size_t>, kCantidadColumnas> posicion{};
    std::vector<std::u16string> titulos; // as written, by column position
};

// The fields of one row, trimmed; formula cells without a value are reported before.
struct Campos {
    // Indexed by Columna; columns absent from the header or with blank cells stay empty, so
    // leerDatos treats "missing" and "blank" alike.
    std::array<std::u16string, kCantidadColumnas> texto;

    const std::u16string& operator[](Columna c) const { return texto[c]; }
};

// Holds all state for one import; importar builds a new one for each call and calls ejecutar once,
// which moves the result out.
class Importador {
public:
    // In reemplazar mode every table stays empty, so the shift's data are ignored: each teacher
    // and group read is new, and ids start at 1.
    Importador(const TurnoActual& turno, ModoImportacion modo) {
        if (modo == ModoImportacion::reemplazar) {
            return;
        }
        for (const std::u16string& g : turno.grupos) {
            // emplace keeps the first spelling seen for each capitalised key, so the list's own
            // spelling wins over a subject's.
            grupos_.emplace(mayusculas(g), g);
        }
        for (const Profesor& p : turno.profesores) {
            // Teachers with id 0 are left out; the ids kept go into idsUsados_ so new teachers
            // never reuse them.
            if (p.id != 0) {
                profesores_.push_back({{textoDe(p.apellido), textoDe(p.nombre)}, p.id, 0});
                idsUsados_.insert(p.id);
            }
        }
        for (const Asignatura& a : turno.asignaturas) {
            // Subjects with numero 0 or claveGrupo 0 take no part in the counts, the slot analysis
            // or the duplicate check.
            if (a.numero == 0 || a.claveGrupo == 0) {
                continue;
            }
            // A group used by a subject but missing from the list keeps the subject's spelling.
            const std::u16string grupo = textoDe(a.grupo);
            grupos_.emplace(mayusculas(grupo), grupo);
            // Counts the shift's subjects per teacher, so the per-teacher cap covers the shift and
            // the file together.
            for (auto& p : profesores_) {
                if (p.id == a.profesor) {
                    ++p.asignaturas;
                }
            }
            agregarALista(a, 0);
        }
        for (const std::u16string& g : turno.grupos) {
            gruposConocidos_.insert(mayusculas(g));
        }
    }

    Importacion ejecutar(const TablaHoja& tabla) {
        std::size_t inicio = 0;
        // The header is the first row naming any known column; rows above it are skipped as
        // titles.
        while (inicio < tabla.filas.size() && !esCabecera(tabla.filas[inicio])) {
            ++inicio;
        }
        if (tabla.filas.empty()) {
            error(0, {}, "La hoja está vacía: no tiene ni la cabecera ni filas de datos.");
            return std::move(resultado_);
        }
        // No row named a known column; the error points at the first row's line.
        if (inicio == tabla.filas.size()) {
            error(tabla.filas.front().linea, {},
                  "No se encontró la cabecera: una fila que nombre las columnas " +
                      aUtf8(kListaColumnas) + ".");
            return std::move(resultado_);
        }
        // Rows are read only after a header without errors, because leerFila depends on cabecera_.
        if (!comprobarCabecera(tabla.filas[inicio])) {
            return std::move(resultado_);
        }
        bool conDatos = false;
        // Stops as soon as the error list is full, leaving the remaining rows unread.
        for (std::size_t i = inicio + 1; i < tabla.filas.size() && !lleno_; ++i) {
            // leerFila is on the left of || so it runs for every row even after conDatos is true.
            conDatos = leerFila(tabla.filas[i]) || conDatos;
        }
        // Reported only when there is no other error, since a row with text counts as data even
        // when it is refused.
        if (!conDatos && resultado_.errores.empty()) {
            error(cabecera_.linea, {}, "La hoja tiene la cabecera pero ninguna fila de datos.");
        }
        // All or nothing: with any error, only the errors are returned.
        if (!resultado_.correcta()) {
            resultado_.profesoresNuevos.clear();
            resultado_.gruposNuevos.clear();
            resultado_.asignaturas.clear();
        }
        return std::move(resultado_);
    }

private:
    // A teacher from the shift or from the rows: the names as first stored, the id and the number
    // of subjects counted against the cap.
    struct ProfesorConocido {
        ProfesorImportado nombres;
        std::int32_t id = 0;
        int asignaturas = 0;
    };
    // A subject name already held under a teacher and group key, with the line that added it.
    struct Existente {
        std::u16string nombre;
        std::size_t linea; // 0: already in the shift
    };

    // ---- errors ----

    void error(std::size_t linea, std::u16string columna, std::string motivo) {
        // Once the list is full, every later error is dropped.
        if (lleno_) {
            return;
        }
        // At kMaximoErrores entries, one final line-less entry is added (201 with the header's
        // 200), and lleno_ stops both this method and the row loop.
        if (resultado_.errores.size() == kMaximoErrores) {
            resultado_.errores.push_back({0,
                                          {},
                                          "Hay más errores; corrija los anteriores y vuelva a "
                                          "importar el archivo."});
            lleno_ = true;
            return;
        }
        resultado_.errores.push_back({linea, std::move(columna), std::move(motivo)});
    }
    // Names the column by its header title as written in the file, not by the folded form.
    void errorEn(std::size_t linea, Columna columna, std::string motivo) {
        error(linea, titulo(columna), std::move(motivo));
    }
    // Empty for a column absent from the header, e.g. cApellido when the file uses «Profesor»; the
    // error then carries no column.
    std::u16string titulo(Columna columna) const {
        const auto& posicion = cabecera_.posicion[columna];
        return posicion ? cabecera_.titulos[*posicion] : std::u16string();
    }

    // ---- header ----

    static std::optional<Columna> columnaDe(std::u16string_view titulo) {
        // Folds the title and compares it with each of the nine folded names in turn.
        const std::u16string plegado = plegar(titulo);
        for (std::size_t c = 0; c < kCantidadColumnas; ++c) {
            if (plegado == kPlegadas[c]) {
                return static_cast<Columna>(c);
            }
        }
        return std::nullopt;
    }

    // One recognised title is enough; unknown titles in the same row are reported afterwards by
    // comprobarCabecera.
    static bool esCabecera(const FilaHoja& fila) {
        for (const Celda& celda : fila.celdas) {
            if (columnaDe(celda.texto)) {
                return true;
            }
        }
        return false;
    }

    bool comprobarCabecera(const FilaHoja& fila) {
        cabecera_.linea = fila.linea;
        for (const Celda& celda : fila.celdas) {
            // Every cell gets an entry, empty ones too, so positions match the cell indices of the
            // data rows.
            cabecera_.titulos.emplace_back(recortar(celda.texto));
        }
        for (std::size_t k = 0; k < fila.celdas.size(); ++k) {
            const std::u16string& t = cabecera_.titulos[k];
            if (t.empty()) {
                continue;
            }
            const auto columna = columnaDe(t);
            if (!columna) {
                error(fila.linea, t,
                      "columna desconocida. Las columnas son " + aUtf8(kListaColumnas) + ".");
            } else if (cabecera_.posicion[*columna]) {
                error(fila.linea, t, "la columna aparece dos veces en la cabecera.");
            } else {
                cabecera_.posicion[*columna] = k;
            }
        }
        const auto& p = cabecera_.posicion;
        // Both forms together are ambiguous. When neither form is complete, the message names the
        // half that is missing, e.g. only «Apellido» gives "falta la columna «Nombre»".
        if (p[cProfesor] && (p[cApellido] || p[cNombre])) {
            error(fila.linea, {},
                  "la cabecera tiene «Profesor» y también «Apellido» o «Nombre»: use «Profesor» "
                  "(\"Apellido, Nombre\") o las dos columnas «Apellido» y «Nombre».");
        } else if (!p[cProfesor] && !(p[cApellido] && p[cNombre])) {
            error(fila.linea, {},
                  p[cApellido] || p[cNombre]
                      ? std::string("falta la columna «") + (p[cApellido] ? "Nombre" : "Apellido") +
                            "» (o use una sola columna «Profesor» con \"Apellido, Nombre\")."
                      : std::string("falta la columna «Profesor» (o las columnas «Apellido» y "
                                    "«Nombre»)."));
        }
        // «Horas seguidas» and «Horas disponibles» are not required; when missing, their fields
        // stay empty and take their defaults.
        static constexpr std::array<std::pair<Columna, const char*>, 4> kObligatorias = {
            {{cAsignatura, "Asignatura"},
             {cGrupo, "Grupo"},
             {cHoras, "Horas semanales"},
             {cMaximo, "Máximo por día"}}};
        for (const auto& [columna, nombre] : kObligatorias) {
            if (!p[columna]) {
                error(fila.linea, {}, std::string("falta la columna «") + nombre + "».");
            }
        }
        // True only when this header produced no error, since no error can exist before it.
        return resultado_.correcta();
    }

    // ---- rows ----

    // False for a row without data.
    bool leerFila(const FilaHoja& fila) {
        Campos campos;
        bool conTexto = false;
        bool legible = true;
        for (std::size_t k = 0; k < fila.celdas.size(); ++k) {
            const Celda& celda = fila.celdas[k];
            const std::u16string_view texto = recortar(celda.texto);
            // A blank cell is skipped unless it holds a formula without a value; that one counts
            // as text so that it gets reported.
            if (texto.empty() && !celda.formulaSinValor) {
                continue;
            }
            conTexto = true;
            // A value beyond the last title or under a blank title makes the row unreadable, but
            // the loop goes on so the row's other problems are reported too.
            const bool conTitulo = k < cabecera_.titulos.size() && !cabecera_.titulos[k].empty();
            if (!conTitulo) {
                error(fila.linea, {},
                      "hay un valor (" + citado(texto.substr(0, 40)) + ") en la columna " +
                          std::to_string(k + 1) +
                          ", que no tiene nombre en la cabecera. Si es parte de otro valor, "
                          "escríbalo entre comillas o en una sola celda.");
                legible = false;
                continue;
            }
            const auto columna = columnaDe(cabecera_.titulos[k]);
            if (!columna) {
                continue;
            }
            // Each valueless formula is reported under its own column and also keeps the row from
            // being read.
            if (celda.formulaSinValor) {
                errorEn(
                    fila.linea, *columna,
                    "la celda tiene una fórmula guardada sin su valor. Ábrala en su programa de "
                    "hojas de cálculo, guárdela de nuevo y vuelva a importar.");
                legible = false;
                continue;
            }
            campos.texto[*columna] = std::u16string(texto);
        }
        // A fully blank row returns false and does not count as data.
        if (!conTexto) {
            return false;
        }
        // The fields are checked only when every cell with text could be placed.
        if (legible) {
            leerDatos(fila.linea, campos);
        }
        return true;
    }

    // A name checked against what a record and the tree can hold.
    bool nombreValido(std::size_t linea, Columna columna, const std::u16string& texto,
                      const char* falta) {
        if (texto.empty()) {
            errorEn(linea, columna, falta);
            return false;
        }
        // Counts UTF-16 units, so a character outside the Basic Multilingual Plane uses two of the
        // 29.
        if (texto.size() > static_cast<std::size_t>(kCapacidadNombre)) {
            errorEn(linea, columna,
                    citado(texto) + " tiene " + std::to_string(texto.size()) +
                        " caracteres; caben " + std::to_string(kCapacidadNombre) + ".");
            return false;
        }
        for (const char16_t c : texto) {
            // Rejects C0 controls (below 0x20, which includes tab and line breaks) and DEL plus
            // the C1 range 0x7F–0x9F.
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                errorEn(linea, columna,
                        citado(texto) + " lleva un salto de línea, un tabulador u otro carácter de "
                                        "control; escríbalo en una sola línea.");
                return false;
            }
        }
        // The «º» and «·» rules apply only to subject names, not to teachers or groups.
        if (columna == cAsignatura && texto.find(u'º') != std::u16string::npos) {
            errorEn(linea, columna,
                    citado(texto) + " lleva «º», que el nombre de una asignatura no admite.");
            return false;
        }
        if (columna == cAsignatura && texto.find(u'·') != std::u16string::npos) {
            errorEn(linea, columna,
                    citado(texto) +
                        " lleva «·», que separa en el árbol la asignatura de su grupo.");
            return false;
        }
        return true;
    }

    // Two forms. With «Profesor» the text is split at its first comma: "García López, Ana" gives
    // apellido "García López" and nombre "Ana", and "A, B, C" gives nombre "B, C". Otherwise the
    // two columns are taken as they are. Errors from either half of the one-column form are
    // reported under «Profesor».
    std::optional<ProfesorImportado> leerProfesor(std::size_t linea, const Campos& campos) {
        ProfesorImportado profesor;
        Columna columnaApellido = cApellido;
        Columna columnaNombre = cNombre;
        if (cabecera_.posicion[cProfesor]) {
            const std::u16string& texto = campos[cProfesor];
            columnaApellido = columnaNombre = cProfesor;
            if (texto.empty()) {
                errorEn(linea, cProfesor, "falta el profesor (\"Apellido, Nombre\").");
                return std::nullopt;
            }
            const auto coma = texto.find(u',');
            if (coma == std::u16string::npos) {
                errorEn(linea, cProfesor,
                        citado(texto) + " no tiene la forma \"Apellido, Nombre\" (falta la coma).");
                return std::nullopt;
            }
            profesor.apellido =
                std::u16string(recortar(std::u16string_view(texto).substr(0, coma)));
            profesor.nombre = std::u16string(recortar(std::u16string_view(texto).substr(coma + 1)));
        } else {
            profesor.apellido = campos[cApellido];
            profesor.nombre = campos[cNombre];
        }
        // Both checks run before either result is tested, so a row missing both surname and name
        // gets both errors.
        const bool apellido = nombreValido(linea, columnaApellido, profesor.apellido,
                                           "falta el apellido del profesor.");
        const bool nombre =
            nombreValido(linea, columnaNombre, profesor.nombre, "falta el nombre del profesor.");
        if (!apellido || !nombre) {
            return std::nullopt;
        }
        // In the one-column form the split is at the first comma, so this can only trigger with
        // the «Apellido» column.
        if (profesor.apellido.find(u',') != std::u16string::npos) {
            errorEn(linea, columnaApellido,
                    "el apellido " + citado(profesor.apellido) +
                        " lleva una coma; el editor separa el apellido del nombre por la primera "
                        "coma.");
            return std::nullopt;
        }
        return profesor;
    }

    // Accepts ASCII digits only, with no sign or inner spaces. Example: "007" gives 7; "0" fails
    // the minimum; "150" with maximo 99 gives the excesivo message.
    std::optional<std::int32_t> leerNumero(std::size_t linea, Columna columna,
                                           const std::u16string& texto, std::int32_t maximo,
                                           const char* falta, const std::string& excesivo) {
        if (texto.empty()) {
            errorEn(linea, columna, falta);
            return std::nullopt;
        }
        std::int64_t valor = 0;
        for (const char16_t c : texto) {
            if (c < u'0' || c > u'9') {
                errorEn(linea, columna, citado(texto) + " no es un número entero.");
                return std::nullopt;
            }
            // Clamping at 1000000 at each step keeps very long digit strings from overflowing,
            // while staying above any maximo passed here.
            valor = std::min<std::int64_t>(valor * 10 + (c - u'0'), 1000000);
        }
        if (valor < 1) {
            errorEn(linea, columna, "debe ser 1 o más (dice " + citado(texto) + ").");
            return std::nullopt;
        }
        if (valor > maximo) {
            errorEn(linea, columna, excesivo + " (dice " + citado(texto) + ").");
            return std::nullopt;
        }
        return static_cast<std::int32_t>(valor);
    }

    std::optional<std::int32_t> leerContiguidad(std::size_t linea, const std::u16string& texto) {
        const std::u16string plegado = plegar(texto);
        // An empty cell means «Indiferente».
        if (plegado.empty() || plegado == u"indiferente") {
            return kIndiferente;
        }
        if (plegado == u"deseable") {
            return kDeseable;
        }
        if (plegado == u"imperativa") {
            return kImperativa;
        }
        errorEn(linea, cSeguidas,
                citado(texto) + " no es «Indiferente», «Deseable» ni «Imperativa».");
        return std::nullopt;
    }

    // The list's spelling of a group, or the name as written for a new one (then remembered).
    std::u16string grupoConocido(const std::u16string& grupo) {
        // emplace does not overwrite, so the first spelling wins: after "3A", a row writing "3a"
        // is also stored as "3A".
        return grupos_.emplace(mayusculas(grupo), grupo).first->second;
    }

    void registrarGrupo(const std::u16string& grupo) {
        const std::u16string clave = mayusculas(grupo);
        // Only the first time a capitalised name is seen is the group reported as new, with its
        // kept spelling.
        if (gruposConocidos_.insert(clave).second) {
            resultado_.gruposNuevos.push_back(grupoConocido(grupo));
        }
    }

    ProfesorConocido& registrarProfesor(const ProfesorImportado& profesor) {
        // A teacher matches when both surname and name compare equal through igualesPorNombre; a
        // match adds nothing.
        for (ProfesorConocido& p : profesores_) {
            if (igualesPorNombre(p.nombres.apellido, profesor.apellido) &&
                igualesPorNombre(p.nombres.nombre, profesor.nombre)) {
                return p;
            }
        }
        // Takes the smallest free id from siguienteId_ upward. With shift ids {1,2,4}, the first
        // new teacher gets 3 and the next gets 5.
        while (idsUsados_.contains(siguienteId_)) {
            ++siguienteId_;
        }
        idsUsados_.insert(siguienteId_);
        resultado_.profesoresNuevos.push_back(profesor);
        profesores_.push_back({profesor, siguienteId_, 0});
        // The reference points into profesores_ and is valid only until the next push_back on it.
        return profesores_.back();
    }

    void leerDatos(std::size_t linea, const Campos& campos) {
        // A row with no subject field and exactly one of teacher or group only registers that
        // teacher or group. A row with both but no subject takes the full path and fails on the
        // missing fields.
        const bool sinAsignatura = campos[cAsignatura].empty() && campos[cHoras].empty() &&
                                   campos[cMaximo].empty() && campos[cSeguidas].empty() &&
                                   campos[cDisponibles].empty();
        const bool conProfesor =
            !campos[cProfesor].empty() || !campos[cApellido].empty() || !campos[cNombre].empty();
        const bool conGrupo = !campos[cGrupo].empty();
        if (sinAsignatura && conProfesor != conGrupo) {
            // A teacher or a group alone.
            if (conProfesor) {
                if (const auto profesor = leerProfesor(linea, campos)) {
                    registrarProfesor(*profesor);
                }
            } else if (nombreValido(linea, cGrupo, campos[cGrupo], "falta el grupo.")) {
                registrarGrupo(campos[cGrupo]);
            }
            return;
        }

        // Every field is read before any result is checked, so all of a row's problems are
        // reported together.
        const auto profesor = leerProfesor(linea, campos);
        const bool nombre = nombreValido(linea, cAsignatura, campos[cAsignatura],
                                         "falta el nombre de la asignatura.");
        const bool grupo = nombreValido(linea, cGrupo, campos[cGrupo], "falta el grupo.");
        const auto horas = leerNumero(linea, cHoras, campos[cHoras], kMaximoSemanales,
                                      "faltan las horas semanales.",
                                      "no pueden ser más de " + std::to_string(kMaximoSemanales));
        const auto maximo = leerNumero(linea, cMaximo, campos[cMaximo], kHorasDia,
                                       "falta el máximo de horas por día.",
                                       "no puede ser mayor que " + std::to_string(kHorasDia) +
                                           ", la cantidad de horas de clase de un día");
        const auto contiguidad = leerContiguidad(linea, campos[cSeguidas]);
        std::optional<HorasDisponibles::Casillas> casillas;
        // An empty «Horas disponibles» marks every slot of the week.
        if (campos[cDisponibles].empty()) {
            casillas.emplace();
            casillas->fill(true);
        } else {
            std::string motivo;
            casillas = HorasDisponibles::leer(campos[cDisponibles], motivo);
            if (!casillas) {
                errorEn(linea, cDisponibles, motivo + ".");
            }
        }
        // Each failure has already been reported by its reader.
        if (!profesor || !nombre || !grupo || !horas || !maximo || !contiguidad || !casillas) {
            return;
        }

        AsignaturaImportada importada;
        importada.linea = linea;
        // The stored group uses the list's spelling, and claveGrupo is computed from that same
        // spelling.
        importada.grupo = grupoConocido(campos[cGrupo]);
        Asignatura& a = importada.registro;
        copiarTexto(a.nombre, campos[cAsignatura]);
        copiarTexto(a.grupo, importada.grupo);
        a.claveGrupo = claveGrupo(importada.grupo);
        a.horasSemanales = *horas;
        a.maxDiaria = *maximo;
        a.contiguidad = *contiguidad;
        int marcadas = 0;
        // Only marked slots are set to kLibre; the count becomes horasDisponibles.
        for (int s = 0; s < kCasillas; ++s) {
            if ((*casillas)[static_cast<std::size_t>(s)]) {
                a.disponible[s] = kLibre;
                ++marcadas;
            }
        }
        a.horasDisponibles = marcadas;
        if (marcadas == 0) {
            errorEn(linea, cDisponibles, "no indica ninguna hora disponible.");
            return;
        }
        // Example: 5 weekly hours with 4 marked slots gives "indica 4 horas disponibles, menos que
        // las 5 horas semanales".
        if (marcadas < *horas) {
            errorEn(linea, cDisponibles,
                    "indica " + std::to_string(marcadas) + " horas disponibles, menos que las " +
                        std::to_string(*horas) +
                        " horas semanales. Indique más horas disponibles.");
            return;
        }
        if (!esFactible(a)) {
            error(linea, {},
                  "las horas disponibles alcanzan, pero el máximo por día junto con las horas "
                  "seguidas no permiten ordenar la asignatura.");
            return;
        }

        // The teacher and the group are known from here on, even if the subject is refused.
        ProfesorConocido& conocido = registrarProfesor(*profesor);
        // A teacher already known keeps its stored names, not this row's spelling.
        importada.profesor = conocido.nombres;
        registrarGrupo(importada.grupo);
        a.profesor = conocido.id;

        const auto clave = std::make_pair(a.profesor, a.claveGrupo);
        // Duplicates are found by teacher id, group key and subject name, among the shift's
        // subjects (linea 0) and the rows accepted before this one.
        for (const Existente& e : identidades_[clave]) {
            if (igualesPorNombre(e.nombre, campos[cAsignatura])) {
                errorEn(linea, cAsignatura,
                        "el profesor ya tiene la asignatura " + citado(e.nombre) + " en el grupo " +
                            citado(importada.grupo) +
                            (e.linea == 0 ? std::string(" en este turno.")
                                          : " (línea " + std::to_string(e.linea) + ")."));
                return;
            }
        }
        // Refuses a subject once the teacher already holds kCasillas subjects, counting the
        // shift's and the accepted rows'.
        if (conocido.asignaturas >= kCasillas) {
            error(linea, {},
                  "el profesor " +
                      citado(conocido.nombres.apellido + u", " + conocido.nombres.nombre) +
                      " tendría más de " + std::to_string(kCasillas) +
                      " asignaturas, las que caben en la semana.");
            return;
        }
        if (const std::string motivo = analisisGlobal(a, conocido); !motivo.empty()) {
            error(linea, {}, motivo);
            return;
        }
        // Only accepted rows are counted and indexed, so refused rows never affect later checks.
        ++conocido.asignaturas;
        agregarALista(a, linea);
        resultado_.asignaturas.push_back(std::move(importada));
    }

    // "Aplicar"'s global analysis: with the subject added, some slot must stay possible for its
    // group and its teacher. Only the subjects of that group and that teacher take part.
    std::string analisisGlobal(const Asignatura& a, const ProfesorConocido& profesor) const {
        std::vector<Asignatura> relevantes;
        std::set<std::size_t> indices;
        // The std::set merges the group's and the teacher's indices, so a subject in both takes
        // part once, in lista_ order, with the new subject appended last.
        if (const auto g = porGrupo_.find(a.claveGrupo); g != porGrupo_.end()) {
            indices.insert(g->second.begin(), g->second.end());
        }
        if (const auto p = porProfesor_.find(a.profesor); p != porProfesor_.end()) {
            indices.insert(p->second.begin(), p->second.end());
        }
        relevantes.reserve(indices.size() + 1);
        for (const std::size_t i : indices) {
            relevantes.push_back(lista_[i]);
        }
        relevantes.push_back(a);
        const analisis::AnalisisCasillas analisis(relevantes, a.claveGrupo, a.profesor);
        bool grupoPosible = false;
        // Succeeds at the first slot passing both revisarGrupo and revisarProfesor. If no slot
        // passes revisarGrupo the group is blamed; otherwise the teacher is.
        for (int c = 0; c < kCasillas; ++c) {
            if (analisis.revisarGrupo(c)) {
                grupoPosible = true;
                if (analisis.revisarProfesor(c)) {
                    return {};
                }
            }
        }
        const std::string razon =
            grupoPosible ? "las asignaturas del profesor " +
                               citado(profesor.nombres.apellido + u", " + profesor.nombres.nombre) +
                               " no caben juntas en sus horas disponibles"
                         : "las asignaturas del grupo " + citado(textoDe(a.grupo)) +
                               " no caben juntas en sus horas disponibles";
        return "Aunque los datos individuales no son incompatibles, un análisis global indica que "
               "no será posible organizar esta asignatura: " +
               razon + ".";
    }

    // Appends to lista_ and indexes it by group key and, for nonzero keys, by teacher.
    // identidades_ records the name with its line (0 for the shift's subjects).
    void agregarALista(const Asignatura& a, std::size_t linea) {
        const std::size_t indice = lista_.size();
        lista_.push_back(a);
        porGrupo_[a.claveGrupo].push_back(indice);
        if (a.claveGrupo != 0) {
            porProfesor_[a.profesor].push_back(indice);
        }
        identidades_[{a.profesor, a.claveGrupo}].push_back({textoDe(a.nombre), linea});
    }

    // The upper bound for «Máximo por día», named in its error message as the hours of a day.
    static constexpr std::int32_t kHorasDia = tavisco::kHoras;

    Importacion resultado_;
    Cabecera cabecera_;
    // Set once the error list is full; error() then drops everything and ejecutar stops reading
    // rows.
    bool lleno_ = false;
    std::vector<ProfesorConocido> profesores_;
    std::set<std::int32_t> idsUsados_;
    // The lowest id not yet ruled out; registrarProfesor advances it past ids in use.
    std::int32_t siguienteId_ = 1;
    std::map<std::u16string, std::u16string> grupos_; // capitals -> the spelling kept
    std::set<std::u16string> gruposConocidos_;        // capitals of the list's groups
    std::vector<Asignatura> lista_;                   // the shift's subjects and the rows taken
    // Group key to indices in lista_ of that group's subjects.
    std::map<std::uint64_t, std::vector<std::size_t>> porGrupo_;
    // Teacher id to indices in lista_ of that teacher's subjects.
    std::map<std::int32_t, std::vector<std::size_t>> porProfesor_;
    // (teacher id, group key) to the subject names held there, used for the duplicate check.
    std::map<std::pair<std::int32_t, std::uint64_t>, std::vector<Existente>> identidades_;
};

} // namespace

// A new Importador for each call, so no state carries over between imports.
Importacion importar(const TablaHoja& tabla, const TurnoActual& turno, ModoImportacion modo) {
    return Importador(turno, modo).ejecutar(tabla);
}

} // namespace tavisco::hojas
