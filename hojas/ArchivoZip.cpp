/*
 * Opens a zip archive held in memory through libzip and gives back the unpacked bytes of named
 * entries. The constructor wraps the caller's bytes in a buffer source with freep 0, so libzip
 * never frees them and they must stay alive. Once zip_open_from_source succeeds, the archive owns
 * that source, and archivo_ releases both through CerrarZip. leer finds an entry by its exact name
 * and checks its stat for encryption and declared size. It then inflates the entry in 64 KiB
 * blocks, enforcing kMaximoBytesParte again on the bytes actually produced.
 */
#include "hojas/ArchivoZip.h"

#include "hojas/TablaHoja.h"

#include <zip.h>

namespace tavisco::hojas {

// zip_discard closes the archive without writing anything back, and it also frees the source the
// archive was opened from.
void ArchivoZip::CerrarZip::operator()(zip* archivo) const {
    zip_discard(archivo);
}

// Only the first four bytes are compared: a local file header signature, or the
// end-of-central-directory signature that opens an archive with no entries; input shorter than
// four bytes gives false.
bool ArchivoZip::pareceZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

ArchivoZip::ArchivoZip(std::string_view bytes, std::string formato) : formato_(std::move(formato)) {
    // Built once before opening so that both failure paths below throw the same message.
    const std::string danado = "El archivo está dañado o no es un archivo " + formato_ + ".";
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (fuente == nullptr) {
        zip_error_fini(&error);
        throw ErrorHoja(danado);
    }
    zip_t* archivo = zip_open_from_source(fuente, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archivo == nullptr) {
        // A failed zip_open_from_source leaves the source with the caller, so it is freed here;
        // after a success the archive owns it.
        zip_source_free(fuente);
        throw ErrorHoja(danado);
    }
    archivo_.reset(archivo);
}

ArchivoZip::~ArchivoZip() = default;

std::optional<std::string> ArchivoZip::leer(std::string_view nombre) const {
    const std::string buscado(nombre);
    // Flags 0 ask for an exact, case-sensitive match of the full entry name; a negative index
    // means no such entry, which is not an error.
    const zip_int64_t indice = zip_name_locate(archivo_.get(), buscado.c_str(), 0);
    if (indice < 0) {
        return std::nullopt;
    }
    const auto posicion = static_cast<zip_uint64_t>(indice);
    const std::string danado =
        "El archivo " + formato_ + " está dañado: no se puede leer su parte \"" + buscado + "\".";
    zip_stat_t datos;
    zip_stat_init(&datos);
    if (zip_stat_index(archivo_.get(), posicion, 0, &datos) != 0) {
        throw ErrorHoja(danado);
    }
    // The encryption field is only meaningful when the stat marks it valid; any method other than
    // ZIP_EM_NONE is refused before trying to read.
    if ((datos.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && datos.encryption_method != ZIP_EM_NONE) {
        throw ErrorHoja("El archivo está protegido con contraseña. Guárdelo sin contraseña en su "
                        "programa de hojas de cálculo y vuelva a intentarlo.");
    }
    // The bound is shown in whole mebibytes: shifting right by 20 divides by 1048576 and rounds
    // down.
    const std::string grande = "El archivo " + formato_ +
                               " es demasiado grande al descomprimirlo (su "
                               "parte \"" +
                               buscado + "\" pasa de " + std::to_string(kMaximoBytesParte >> 20) +
                               " MB). Tavisco no lo lee.";
    // This rejects an entry whose header already declares too much before any inflating; the loop
    // below still counts the real bytes.
    if ((datos.valid & ZIP_STAT_SIZE) != 0 && datos.size > kMaximoBytesParte) {
        throw ErrorHoja(grande);
    }
    zip_file_t* parte = zip_fopen_index(archivo_.get(), posicion, 0);
    if (parte == nullptr) {
        throw ErrorHoja(danado);
    }
    // The declared size may lie: read in chunks and stop one byte past the bound.
    std::string contenido;
    char bloque[65536];
    bool fallo = false;
    while (true) {
        const zip_int64_t leidos = zip_fread(parte, bloque, sizeof bloque);
        // A negative result from zip_fread is remembered rather than thrown at once, so that
        // zip_fclose still runs before the error is raised.
        if (leidos < 0) {
            fallo = true;
            break;
        }
        if (leidos == 0) {
            break;
        }
        contenido.append(bloque, static_cast<std::size_t>(leidos));
        // The check runs after each append, so contenido can pass the bound by at most one block
        // before the throw.
        if (contenido.size() > kMaximoBytesParte) {
            zip_fclose(parte);
            throw ErrorHoja(grande);
        }
    }
    // A nonzero result from zip_fclose is treated the same as a failed read.
    if (zip_fclose(parte) != 0 || fallo) {
        throw ErrorHoja(danado);
    }
    return contenido;
}

} // namespace tavisco::hojas
