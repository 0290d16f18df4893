#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace tavisco {

// Replaces the file at `ruta` with `bytes` so that no reader and no crash ever sees half of it:
// the bytes go to a hidden file beside it (".<name>.nuevo-<pid>-<n>", a name that never ends in
// ".dat", so a project never packs a leftover), are flushed to the disk, and the hidden file is
// renamed over the target. The new file has mode 0600 (or the target's mode when it exists).
// Raises std::runtime_error with the system's reason when any step fails; the target is then as
// it was and the hidden file is removed.
void escribirAtomico(const std::string& ruta, std::span<const std::byte> bytes);

// What escribirAtomico raises: the Spanish message, and whether the file could not be made (the
// hidden file not created, or not renamed over the target) or its bytes not written.
class ErrorEscrituraAtomica : public std::runtime_error {
public:
    ErrorEscrituraAtomica(const std::string& mensaje, bool alAbrir, int error)
        : std::runtime_error(mensaje), alAbrir_(alAbrir), error_(error) {}
    bool alAbrir() const { return alAbrir_; }
    int error() const { return error_; }

private:
    bool alAbrir_;
    int error_;
};

} // namespace tavisco
