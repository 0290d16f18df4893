#pragma once

#include "editor/store/ArbolIndice.h"
#include "editor/store/Aviso.h"
#include "editor/store/CambioConjunto.h"
#include "editor/store/RegistrosTurno.h"
#include "model/Turno.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The working set in the data folder as the project document keeps it: the current shift's
// records, the index tree with the keys of its nodes and the group lists of the three shifts, and
// the steps that read and write them. No notifications and no history here (the document adds
// both); the steps raise on failure with the texts the document turns into messages.
class ConjuntoTrabajo {
public:
    explicit ConjuntoTrabajo(std::string carpeta);

    const std::string& carpeta() const { return carpeta_; }
    std::string ruta(std::string_view nombre) const { return carpeta_ + std::string(nombre); }
    RegistrosTurno& registros() { return registros_; }
    const RegistrosTurno& registros() const { return registros_; }
    ArbolIndice& arbol() { return arbol_; }
    const ArbolIndice& arbol() const { return arbol_; }
    bool indiceCargado() const { return indiceCargado_; }
    ListasGrupos& grupos() { return grupos_; }
    const ListasGrupos& grupos() const { return grupos_; }
    // The current shift's group list (an empty one when it was never loaded).
    std::vector<std::u16string>& gruposDelTurno();

    // Opens the current shift's teacher and subject files (created empty when missing) and loads
    // both lists; the messages of a file that cannot be read whole go to `avisos`.
    void abrirTurno(Avisos& avisos);
    // Loads the tree from "indice.dat" (a 0-byte file is first written from the current tree, a
    // missing one created from it) and gives its nodes their keys.
    void cargarIndice();
    // Writes the tree to "indice.dat" in UTF-8 with byte-order mark / the 52 bytes of a new
    // project.
    void guardarIndice();
    void escribirIndiceInicial();
    // Gives the nodes of the tree their keys again (after the records changed underneath).
    void asignarClaves();
    // Loads the current shift's group list from its file unless it is loaded already.
    void cargarGrupos();
    // The group list of `turno` (a valid shift) as its file holds it, sorted; empty when there is
    // no file. Raises as reading the file does.
    std::vector<std::u16string> leerGrupos(Turno turno) const;
    // Writes every loaded group list to its file.
    Resultado escribirGrupos();
    // Removes the timetable of `turno` and its fingerprint.
    void descartarResultado(Turno turno);
    // Replaces the result file of `turno` atomically with `grilla`.
    Resultado escribirHorario(Turno turno, const std::vector<std::int32_t>& grilla);
    // Empties the data folder of its ".dat" files, frees the lists and puts the three shift nodes
    // in the tree; the group lists are forgotten. Raises std::runtime_error "No se encontró el
    // directorio de trabajo..." when the folder is missing; a file that cannot be removed is
    // reported in `avisos` and the reset goes on.
    void reiniciar(Avisos& avisos);
    // Unpacks the project `ruta` into the data folder after checking all of it: empties the
    // folder, extracts, converts an older project's subject files. False (and nothing touched)
    // for an older project without `convertir`. Raises as ArchivoProyecto does.
    bool desempaquetar(const std::string& ruta, bool convertir, Avisos& avisos);

private:
    void escribirIndice(const std::string& bytes);

    std::string carpeta_;
    RegistrosTurno registros_;
    ArbolIndice arbol_;
    bool indiceCargado_ = false;
    ListasGrupos grupos_;
};

} // namespace tavisco
