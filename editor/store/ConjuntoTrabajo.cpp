/*
 * Reads and writes the working set in the data folder: the index file, the group file of each
 * shift, the timetable result files, and the current shift's records through RegistrosTurno. The
 * group lists sit in three optional slots, one per shift. cargarGrupos fills a slot on first use,
 * and escribirGrupos writes back only the slots that were loaded. reiniciar empties the folder.
 * desempaquetar checks the whole project header before it calls reiniciar, so a rejected file
 * deletes nothing. Errors are raised as exceptions, or returned as Resultado with the user's text.
 */
#include "editor/store/ConjuntoTrabajo.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"
#include "editor/store/HuellaHorario.h"
#include "editor/store/IdentidadesArbol.h"
#include "editor/store/ProyectoEnDisco.h"
#include "editor/store/TextoLineas.h"
#include "model/TextoErrorSistema.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace tavisco {

namespace {

// The editor's own text files (the index, the group lists) are small; a larger one is not its.
constexpr std::uintmax_t kTamanoMaximoTexto = 16u << 20;

std::string leerArchivo(const std::string& ruta) {
    std::error_code error;
    const auto tamano = std::filesystem::file_size(ruta, error);
    // When file_size itself fails the early check is skipped, and the read loop below bounds the
    // size instead.
    if (!error && tamano > kTamanoMaximoTexto) {
        throw Excepcion("El archivo \"" + ruta + "\" es demasiado grande (" +
                        std::to_string(tamano) + " bytes).");
    }
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr) {
        throw Excepcion("Se produjo un error al intentar abrir el archivo:\n" + ruta + "\n" +
                        textoErrorSistema(errno));
    }
    std::string bytes;
    char trozo[65536];
    std::size_t leidos = 0;
    // The loop stops once more than the limit has been appended, so the string can exceed the
    // limit by at most one 65536-byte chunk.
    while ((leidos = std::fread(trozo, 1, sizeof trozo, f)) > 0 &&
           bytes.size() <= kTamanoMaximoTexto) {
        bytes.append(trozo, leidos);
    }
    // Both end of file and a read error end the loop; ferror tells them apart, and only a read
    // error raises.
    const bool fallo = std::ferror(f) != 0;
    std::fclose(f);
    if (fallo) {
        throw Excepcion(mensajeErrorArchivo("No se pudo leer", ruta, EIO));
    }
    return bytes;
}

void escribirArchivo(const std::string& ruta, const std::string& bytes) {
    // The file is created first with mode 0600, so fopen "wb" never creates it with the process's
    // default mode; an existing file is then truncated by fopen.
    CarpetaTrabajo::crearArchivoSiFalta(ruta);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> salida(std::fopen(ruta.c_str(), "wb"),
                                                           &std::fclose);
    // release hands the FILE to fclose here, so the unique_ptr does not close it a second time. A
    // failing fclose counts as a failed write, since buffered bytes may not have reached the file.
    if (!salida || std::fwrite(bytes.data(), 1, bytes.size(), salida.get()) != bytes.size() ||
        std::fclose(salida.release()) != 0) {
        throw Excepcion("Se produjo un error al intentar abrir el archivo:\n" + ruta + "\n" +
                        textoErrorSistema(errno));
    }
}

bool antesEnLista(const std::u16string& a, const std::u16string& b) {
    return ArbolIndice::compararTextos(a, b) < 0;
}

} // namespace

ConjuntoTrabajo::ConjuntoTrabajo(std::string carpeta)
    : carpeta_(std::move(carpeta)), registros_(carpeta_) {}

std::vector<std::u16string>& ConjuntoTrabajo::gruposDelTurno() {
    // The shift is used as index t - 1, so the current shift must be 1, 2 or 3.
    auto& lista = grupos_[registros_.turno() - 1];
    if (!lista) {
        // An unloaded slot becomes an empty list that callers may fill. From then on
        // escribirGrupos writes it, replacing that shift's file.
        lista.emplace();
    }
    return *lista;
}

void ConjuntoTrabajo::abrirTurno(Avisos& avisos) {
    registros_.abrirProfesores();
    for (Aviso& a : registros_.cargarProfesores()) {
        avisos.push_back(std::move(a));
    }
    registros_.abrirAsignaturas();
    for (Aviso& a : registros_.cargarAsignaturas()) {
        avisos.push_back(std::move(a));
    }
}

void ConjuntoTrabajo::escribirIndice(const std::string& bytes) {
    escribirArchivo(ruta(kArchivoIndice), bytes);
}

void ConjuntoTrabajo::escribirIndiceInicial() {
    escribirIndice(ArbolIndice::textoInicial());
}

void ConjuntoTrabajo::cargarIndice() {
    const std::string indice = ruta(kArchivoIndice);
    if (CarpetaTrabajo::existeArchivo(indice)) {
        std::string bytes = leerArchivo(indice);
        // An empty index file is replaced with the current tree's text in the tree's own encoding,
        // and that same text is then read back, so the tree and the file agree.
        if (bytes.empty()) {
            bytes = arbol_.escribir(arbol_.codificacion());
            escribirIndice(bytes);
        }
        arbol_.leer(bytes);
    } else {
        // A missing index is created from the current tree in UTF-8 with a byte-order mark; the
        // tree in memory is not reread in this branch.
        escribirIndice(arbol_.escribir(CodificacionIndice::utf8ConMarca));
    }
    // Keys are given after every load, so each node maps to a record of the current shift or
    // becomes sinRegistro.
    asignarClaves();
    indiceCargado_ = true;
}

void ConjuntoTrabajo::asignarClaves() {
    tavisco::asignarClaves(arbol_, carpeta_, registros_.turno(), registros_.profesores(),
                           registros_.asignaturas());
}

void ConjuntoTrabajo::guardarIndice() {
    escribirIndice(arbol_.escribir(CodificacionIndice::utf8ConMarca));
}

void ConjuntoTrabajo::cargarGrupos() {
    const Turno t = registros_.turno();
    if (!turnoValido(t)) {
        throw Excepcion("guardaGrupos() falló al determinar el Turno.");
    }
    // A list already loaded is kept as it is, including additions not yet saved; the file is not
    // read again.
    if (grupos_[t - 1]) {
        return;
    }
    grupos_[t - 1] = leerGrupos(t);
}

std::vector<std::u16string> ConjuntoTrabajo::leerGrupos(Turno t) const {
    std::vector<std::u16string> lista;
    const std::string archivo = ruta(archivoGrupos(t));
    if (CarpetaTrabajo::existeArchivo(archivo)) {
        lista = TextoLineas::leerLista(leerArchivo(archivo));
        // The group list is sorted: a file written elsewhere in another order is shown sorted.
        std::stable_sort(lista.begin(), lista.end(), antesEnLista);
    }
    return lista;
}

Resultado ConjuntoTrabajo::escribirGrupos() {
    // Only loaded slots are written, so a shift never selected keeps its file untouched. The first
    // write that fails stops the loop, and the later shifts are left unwritten.
    for (Turno t = kPrimerTurno; t <= kUltimoTurno; ++t) {
        if (!grupos_[t - 1]) {
            continue;
        }
        const std::string archivo = ruta(archivoGrupos(t));
        try {
            escribirArchivo(archivo, TextoLineas::escribirLista(*grupos_[t - 1]));
        } catch (const std::exception& e) {
            return Resultado::fallo(Aviso::simple(
                "Ha ocurrido un error al intentar guardar los datos.\n" + std::string(e.what())));
        }
    }
    return Resultado::exito();
}

void ConjuntoTrabajo::descartarResultado(Turno t) {
    const std::string nombre = archivoHorario(t);
    // An empty name skips the removal, but the fingerprint is cleared in either case.
    if (!nombre.empty() && CarpetaTrabajo::existeArchivo(ruta(nombre))) {
        std::remove(ruta(nombre).c_str());
    }
    HuellaHorario::borrar(carpeta_, t);
}

Resultado ConjuntoTrabajo::escribirHorario(Turno t, const std::vector<std::int32_t>& grilla) {
    const std::string destino = ruta(archivoHorario(t));
    // The grid is written to a ".nuevo" file beside the destination, flushed, synced and then
    // renamed over it, so the destination holds either the old grid or the whole new one.
    const std::string temporal = destino + ".nuevo";
    const auto bytes = grilla.size() * sizeof(std::int32_t);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> salida(std::fopen(temporal.c_str(), "wb"),
                                                           &std::fclose);
    // A zero-length grid skips fwrite and produces an empty file.
    const bool escrito =
        salida && (bytes == 0 || std::fwrite(grilla.data(), 1, bytes, salida.get()) == bytes) &&
        std::fflush(salida.get()) == 0 && ::fsync(::fileno(salida.get())) == 0;
    // errno is captured right after the write steps, so the code of the step that failed is
    // reported rather than one left by fclose.
    const int error = errno;
    const bool cerrado = salida && std::fclose(salida.release()) == 0;
    // On any failure the temporary file is unlinked. When the writes themselves succeeded the
    // saved code is 0, and the code left by fclose or rename is reported instead.
    if (!escrito || !cerrado || std::rename(temporal.c_str(), destino.c_str()) != 0) {
        ::unlink(temporal.c_str());
        return Resultado::fallo(Aviso::simple(mensajeErrorArchivo(
            "No se pudo guardar el horario", destino, error != 0 ? error : errno)));
    }
    return Resultado::exito();
}

void ConjuntoTrabajo::reiniciar(Avisos& avisos) {
    // Lists and open files are released before the files are unlinked, so no open handle refers to
    // a removed file.
    registros_.liberarListas();
    registros_.cerrarArchivos();
    if (!CarpetaTrabajo::existeDirectorio(carpeta_)) {
        throw std::runtime_error("No se encontró el directorio de trabajo.\nAsegúrese de tener "
                                 "los permisos necesarios para operar el programa.");
    }
    // The tree goes back to the initial text with the three shift nodes, and its keys are given
    // again.
    arbol_.leer(ArbolIndice::textoInicial());
    asignarClaves();

    // Names are collected first and removed afterwards, so the directory is not changed while
    // readdir walks it.
    std::vector<std::string> nombres;
    // If the folder cannot be opened, no file is removed and no warning is added.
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
        const std::string archivo = ruta(nombre);
        if (::unlink(archivo.c_str()) != 0) {
            avisos.push_back(Aviso::simple("Error al intentar borrar el archivo.\n" + archivo +
                                           "\n" + textoErrorSistema(errno)));
        }
    }
    // Every slot becomes empty, so each shift rereads its group file, which is now gone and yields
    // an empty list.
    grupos_ = {};
}

bool ConjuntoTrabajo::desempaquetar(const std::string& rutaProyecto, bool convertir,
                                    Avisos& avisos) {
    // The file itself is checked first, so its own problems are named with it.
    ProyectoEnDisco::comprobarArchivo(rutaProyecto);
    // The project is read from a copy in the data folder. Any copy left earlier is unlinked first,
    // because copy_file fails when its target exists.
    const std::string imagen = ruta("temp.tav");
    ::unlink(imagen.c_str());
    std::filesystem::copy_file(rutaProyecto, imagen);
    std::ifstream entrada(imagen, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("Error en la lectura de datos.");
    }
    // The whole header is checked before the working set is touched: a damaged or hostile file
    // changes nothing.
    const auto cabecera =
        ArchivoProyecto::leerCabecera(entrada, std::filesystem::file_size(imagen));
    if (!cabecera.formatoActual && !convertir) {
        entrada.close();
        ::unlink(imagen.c_str());
        return false;
    }
    // The data folder is emptied only here, after the header has passed every check.
    reiniciar(avisos);
    if (!cabecera.formatoActual) {
        registros_.fijarFormatosAnteriores();
    }
    // clear resets the stream state left by reading the header before seeking to where the data
    // starts.
    entrada.clear();
    entrada.seekg(static_cast<std::streamoff>(cabecera.inicioDatos));
    ArchivoProyecto::extraer(entrada, cabecera, carpeta_);
    entrada.close();
    if (!cabecera.formatoActual) {
        // For an older project, each shift's subject file is converted, from the last shift to the
        // first, and the warnings of every conversion are gathered.
        for (Turno t = kUltimoTurno; t >= kPrimerTurno; --t) {
            for (Aviso& a : registros_.convertirAsignaturas(t)) {
                avisos.push_back(std::move(a));
            }
        }
    }
    return true;
}

} // namespace tavisco
