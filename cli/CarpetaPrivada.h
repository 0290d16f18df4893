#pragma once

#include <string>

namespace tavisco::cli {

// A private temporary data folder for one call of the tool, so the editor's data folder is never
// touched: creates "<tmp>/tavisco-cli.XXXXXX/datos/" (mode 0700), points TAVISCO_DATA_DIR at it
// for the store and the engine, and removes the whole folder when it goes out of scope.
//
// A call that dies without unwinding (SIGKILL, the out-of-memory killer, a crash, a second
// Ctrl+C) cannot remove its folder, which may hold a whole unpacked project. So each folder is
// marked as live: its file "vivo" stays locked (flock) for as long as the call lives, and the
// kernel drops the lock when the process dies, however it dies. `limpiarAbandonadas` removes the
// folders whose lock is free. The lock file appears only once it is locked (it is locked under
// another name and renamed), so a folder being created is never taken for an abandoned one.
class CarpetaPrivada {
public:
    CarpetaPrivada();
    ~CarpetaPrivada();
    CarpetaPrivada(const CarpetaPrivada&) = delete;
    CarpetaPrivada& operator=(const CarpetaPrivada&) = delete;

    // The data folder, ending with "/"; empty when it could not be created.
    const std::string& datos() const { return datos_; }
    // The whole private folder (without a final "/"); empty when it could not be created.
    const std::string& raiz() const { return raiz_; }

    // The folder under which the private folders are made: $TMPDIR, else /tmp.
    static std::string base();

    // Removes from `base` the private folders of calls that have ended: entries named
    // "tavisco-cli." plus six letters or digits that are folders (not links) of the current user
    // and hold a lock file "vivo" that no process holds. Anything else is left alone: other files
    // and folders, other users' folders, folders of living calls, folders without a lock file.
    // Returns how many folders were removed. Never raises.
    static int limpiarAbandonadas(const std::string& base);

private:
    std::string raiz_;
    std::string datos_;
    int vivo_ = -1; // the locked descriptor of "vivo"
};

} // namespace tavisco::cli
