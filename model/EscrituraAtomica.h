#pragma once

#include <string>
#include <string_view>

namespace tavisco {

// Replaces the file `ruta` by `bytes` so that a reader, a crash or a full disk never leaves half
// of it: the bytes go to a hidden file beside it (".<name>.nuevo-<pid>-<n>", which no project
// packs), are synced, and that file is renamed over `ruta`; then the folder is synced. A replaced
// file keeps its permissions.
//
// Raises std::runtime_error with a Spanish message that names the file and the cause; `ruta` then
// keeps its old content and the hidden file is gone.
void reemplazarArchivo(const std::string& ruta, std::string_view bytes);

} // namespace tavisco
