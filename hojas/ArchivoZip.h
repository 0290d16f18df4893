#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace tavisco::hojas {

// A zip archive read from memory (the container of XLSX and ODS files), with the bounds that keep
// a damaged or hostile file harmless: a part is read only up to kMaximoBytesParte unpacked bytes
// whatever its header declares (a zip bomb is refused), an encrypted part is refused as
// password-protected, and a failed checksum or inflate is reported as a damaged file.
//
// `formato` ("XLSX", "ODS") only goes into the messages. The bytes must outlive the object.
class ArchivoZip {
public:
    // Raises ErrorHoja when the bytes are not a zip archive.
    ArchivoZip(std::string_view bytes, std::string formato);
    ~ArchivoZip();
    ArchivoZip(const ArchivoZip&) = delete;
    ArchivoZip& operator=(const ArchivoZip&) = delete;

    // The unpacked bytes of the part `nombre`, or nothing when the archive has no such part.
    // Raises ErrorHoja for a part that is encrypted, damaged or larger than the bound.
    std::optional<std::string> leer(std::string_view nombre) const;

    // True when the bytes start as a zip archive does ("PK\3\4", or the empty archive's "PK\5\6").
    static bool pareceZip(std::string_view bytes);

private:
    struct CerrarZip {
        void operator()(zip* archivo) const;
    };
    std::unique_ptr<zip, CerrarZip> archivo_;
    std::string formato_;
};

} // namespace tavisco::hojas
