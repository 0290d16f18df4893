/*
 * Turns each sheet of a LibroTurno into semicolon-separated UTF-8 text and writes one file per
 * sheet into a folder. valor quotes one value, hoja joins the values into lines, and escribir
 * picks each file name through NombresArchivo before passing the bytes to escribirArchivo.
 */
#include "hojas/EscritorCsv.h"

#include "editor/results/NombresArchivo.h"
#include "hojas/ArchivoDestino.h"
#include "hojas/TablaHoja.h"
#include "model/Codificacion.h"
#include "model/TextoErrorSistema.h"

#include <filesystem>
#include <system_error>

namespace tavisco::hojas {

namespace {

// Values without ';', '"', CR or LF are written unchanged. Any other value is wrapped in quotes,
// with each inner quote doubled: a"b;c becomes "a""b;c".
std::string valor(const std::u16string& texto) {
    const std::string utf8 = aUtf8(texto);
    if (utf8.find_first_of(";\"\r\n") == std::string::npos) {
        return utf8;
    }
    std::string citado = "\"";
    for (const char c : utf8) {
        citado += c;
        if (c == '"') {
            citado += '"';
        }
    }
    return citado + "\"";
}

} // namespace

std::string EscritorCsv::hoja(const HojaLibro& hoja) {
    // The UTF-8 byte-order mark comes first.
    std::string bytes = "\xEF\xBB\xBF";
    for (const auto& fila : hoja.filas) {
        // Each row is written with its own length; shorter rows are not padded to the widest.
        for (std::size_t c = 0; c < fila.size(); ++c) {
            if (c > 0) {
                bytes += ';';
            }
            bytes += valor(fila[c]);
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> EscritorCsv::escribir(const LibroTurno& libro,
                                               const std::string& carpeta) {
    std::error_code error;
    std::filesystem::create_directories(carpeta, error);
    // The second check catches a path that exists but is not a folder; the message gives the
    // system cause when there is an error code, and otherwise says a file already has that name.
    if (error || !std::filesystem::is_directory(carpeta)) {
        throw ErrorHoja("No se puede crear la carpeta \"" + carpeta + "\": " +
                        (error ? causaError(error.value())
                               : std::string("ya existe un archivo con ese nombre")) +
                        ".");
    }
    // One NombresArchivo serves the whole loop, so unico is asked about every sheet's name in
    // turn.
    results::NombresArchivo nombres;
    std::vector<std::string> escritos;
    for (const HojaLibro& h : libro.hojas) {
        std::u16string base;
        switch (h.tipo) {
        case HojaLibro::Tipo::datos:
            base = u"datos";
            break;
        case HojaLibro::Tipo::profesor:
            base = u"Profesor - " + h.titulo;
            break;
        case HojaLibro::Tipo::grupo:
            base = u"Grupo - " + h.titulo;
            break;
        }
        const std::string nombre = nombres.unico(base, ".csv");
        escribirArchivo((std::filesystem::path(carpeta) / nombre).string(), hoja(h));
        escritos.push_back(nombre);
    }
    return escritos;
}

} // namespace tavisco::hojas
