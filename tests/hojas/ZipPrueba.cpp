/*
 * Builds zip archives in memory with libzip so the reader tests can make XLSX and ODS files by
 * hand. zipDe writes each part into an in-memory buffer source and reads the finished archive
 * back, encrypting each entry when given a key. partesXlsx supplies a minimal workbook whose sheet
 * and shared strings sit under names a reader can find only through the workbook's relationships.
 * leerArchivo returns a file's raw bytes.
 */
#include "tests/hojas/ZipPrueba.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace tavisco::pruebas {

std::string zipDe(const std::vector<std::pair<std::string, std::string>>& partes,
                  const char* clave) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer: zip_open_from_source writes the archive into it, and ZIP_TRUNCATE
    // starts that archive with no entries.
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close frees the source along with the archive. The extra reference keeps the buffer
    // alive so the archive's bytes can still be read afterwards; zip_source_free at the end drops
    // that reference.
    zip_source_keep(destino);
    zip_t* archivo = zip_open_from_source(destino, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (archivo == nullptr) {
        throw std::runtime_error("zip_open_from_source");
    }
    for (const auto& [nombre, bytes] : partes) {
        // With freep 0 libzip neither copies nor frees these bytes. It reads them at zip_close, so
        // `partes` must outlive this call, which it does as the caller's argument.
        zip_source_t* parte = zip_source_buffer(archivo, bytes.data(), bytes.size(), 0);
        const zip_int64_t indice = zip_file_add(archivo, nombre.c_str(), parte, 0);
        if (indice < 0) {
            throw std::runtime_error("zip_file_add");
        }
        // Encryption is set per entry, by the index zip_file_add returned, so with a key every
        // part in the list is encrypted.
        if (clave != nullptr && zip_file_set_encryption(archivo, static_cast<zip_uint64_t>(indice),
                                                        ZIP_EM_AES_256, clave) != 0) {
            throw std::runtime_error("zip_file_set_encryption");
        }
    }
    if (zip_close(archivo) != 0) {
        throw std::runtime_error("zip_close");
    }
    // Only after zip_close does the buffer hold the whole archive. Its stat size tells how many
    // bytes to read back in one go.
    zip_stat_t datos;
    zip_source_stat(destino, &datos);
    zip_source_open(destino);
    std::string bytes(static_cast<std::size_t>(datos.size), '\0');
    zip_source_read(destino, bytes.data(), datos.size);
    zip_source_close(destino);
    zip_source_free(destino);
    return bytes;
}

std::vector<std::pair<std::string, std::string>> partesXlsx(const std::string& hoja,
                                                            const std::string& cadenas) {
    // The sheet's relationship id rId7 resolves relative to xl/, giving xl/worksheets/datos.xml.
    // The shared-strings relationship is always declared, even when its part is left out.
    std::vector<std::pair<std::string, std::string>> partes = {
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Hoja1" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
         R"(relationships/worksheet" Target="worksheets/datos.xml"/>)"
         R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
         R"(relationships/sharedStrings" Target="textos.xml"/></Relationships>)"},
        {"xl/worksheets/datos.xml", hoja},
    };
    if (!cadenas.empty()) {
        partes.emplace_back("xl/textos.xml", cadenas);
    }
    return partes;
}

std::string leerArchivo(const std::string& ruta) {
    // Binary mode keeps the bytes unchanged. The iterator pair then reads up to end of file.
    std::ifstream entrada(ruta, std::ios::binary);
    if (!entrada) {
        throw std::runtime_error("no se puede leer " + ruta);
    }
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

} // namespace tavisco::pruebas
