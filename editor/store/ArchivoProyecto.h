#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The project file (".tav"): a packed copy of every ".dat" file of the data folder.
//
//   "64 "                       marker of the current format (older files start with N)
//   N " "                       number of packed files
//   N x (name " " size " ")     names in ISO-8859-1 (ñ = 0xF1), ascending byte by byte
//   N data blocks               the bytes of each file, in the order of the entries
//
// Names on disk are UTF-8; inside the project they are 8-bit, so project files written on Windows
// open here unchanged and ours open there. A file's name is kept only when it is a bare ".dat"
// name: not empty, not "." or "..", no "/", "\\", control character or blank, so unpacking never
// writes outside the data folder.
//
// Saving is atomic: the image is packed in the data folder ("temp.tav"), copied next to the
// target under a hidden name (".<target>.parcial-<pid>-<number>"), flushed and synced, and renamed
// over the target. A failed or interrupted save leaves the previous project file as it was, and
// no partial copy: the save removes its own on failure (and on a terminating signal, see
// GuardiaSenales), and the next save of a target removes the copies that dead processes left.

struct EntradaProyecto {
    std::string nombre;      // 8-bit name as in the project file
    std::string nombreDisco; // UTF-8 name in the data folder
    std::uint64_t tamano = 0;
};

struct CabeceraProyecto {
    int primerToken = 0; // 64 for the current format, else N of an older project
    bool formatoActual = true;
    std::vector<EntradaProyecto> entradas; // ascending by `nombre`, byte by byte
    std::uint64_t inicioDatos = 0;         // offset of the first data block
};

class ArchivoProyecto {
public:
    // Most files one project holds. The editor's own are 13; the bound keeps a hostile header from
    // making the open create (and the next save pack) an unbounded number of files.
    static constexpr int kMaximoArchivos = 1024;

    // Called at fixed points of a save ("bloque" after each packed file, "copia" once the copy
    // next to the target is half written). Throwing from it abandons the save as a failure: tests
    // interrupt saves with it, and tavisco-cli stops a save when it is asked to end.
    using Interrupcion = std::function<void(std::string_view etapa)>;

    // Name conversions. nombreEnProyecto narrows each character to one byte (above U+00FF: '?').
    // nombreEnDisco raises std::runtime_error "El archivo de proyecto contiene un nombre de
    // archivo no válido: \"<name>\"." for a name that is not a bare ".dat" name (see above).
    static std::string nombreEnProyecto(std::string_view nombreDisco);
    static std::string nombreEnDisco(std::string_view nombre);

    // The ".dat" regular files of `carpeta` (not its subfolders), ascending by 8-bit name. Raises
    // std::runtime_error when there are more than kMaximoArchivos.
    static std::vector<EntradaProyecto> listar(const std::string& carpeta);
    // The size of a valid project file holding `entradas`.
    static std::uint64_t tamanoValido(const std::vector<EntradaProyecto>& entradas);

    // Packs `entradas` (files of `carpeta`) into `imagen`, replacing it, flushed and synced.
    // Raises std::runtime_error with the texts of a failed save, each followed by the file and the
    // reason: "Se ha producido un error al guardar el archivo de datos.\nVerifique que tiene los
    // permisos necesarios." (output cannot be opened), name + " - Se ha producido un error al
    // generar el archivo de datos.\n" (a file cannot be read whole), "Se ha producido un error al
    // generar el archivo de datos.\n" (output write fails), "Error al guardar el archivo de
    // datos.\nVerifique que tiene los permisos necesarios." (the image has not the size it must
    // have). `imagen` is removed on failure.
    static void empaquetar(const std::string& carpeta, const std::vector<EntradaProyecto>& entradas,
                           const std::string& imagen, const Interrupcion& interrupcion = {});

    // Replaces `destino` by a copy of `imagen` atomically (copy next to it, fsync, rename, fsync
    // of the folder). First removes the partial copies of `destino` left by processes that died
    // (never one of a living process, never another file). On failure `destino` is untouched, the
    // partial copy removed, and a std::system_error carries the error.
    static void instalar(const std::string& imagen, const std::string& destino,
                         const Interrupcion& interrupcion = {});

    // Reads and checks the header of a project of `tamanoArchivo` bytes, without allocating
    // anything by the declared numbers. Raises std::invalid_argument "invalid stoi argument" /
    // std::out_of_range "stoi argument out of range" for a first token (or N) that is not an int,
    // and std::runtime_error with a Spanish text for the rest: a name that is not a bare ".dat"
    // name, a name given twice, a size that is not a number of 0 or more, more entries than the
    // file can hold or than kMaximoArchivos, an unfinished header, and "El archivo de proyecto
    // está incompleto: ..." (naming the packed file) when the declared sizes need more bytes than
    // follow the header.
    static CabeceraProyecto leerCabecera(std::istream& entrada, std::uint64_t tamanoArchivo);

    // Writes the data blocks that follow the header (the stream stands at `inicioDatos`) into
    // `carpeta`, each file created or truncated, copied in bounded chunks. Raises
    // std::runtime_error "El archivo de proyecto está incompleto: ..." when the data end early,
    // and a message naming the working file and the reason when one cannot be created or
    // written.
    static void extraer(std::istream& entrada, const CabeceraProyecto& cabecera,
                        const std::string& carpeta);
};

} // namespace tavisco
