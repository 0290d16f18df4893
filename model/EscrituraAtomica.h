#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tavisco {

// Replaces the file at `ruta` with `bytes` so that no reader and no crash ever sees half of it:
// the bytes go to a hidden file beside it (".<name>.nuevo-<pid>-<n>", a name that never ends in
// ".dat", so a project never packs a leftover), are flushed to the disk, and the hidden file is
// renamed over the target. The new file has mode 0600 (or the target's mode when it exists).
// Raises std::runtime_error with the system's reason when any step fails; the target is then as
// it was and the hidden file is removed.
void escribirAtomico(const std::string& ruta, std::span<const std::byte> bytes);

} // namespace tavisco
