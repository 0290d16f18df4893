/*
 * Counts, per file name, how many times a file in one folder was closed after writing or moved
 * into it, using a non-blocking inotify watch on that folder. The constructor starts the watch and
 * escrituras drains the pending events into running counts before it answers. The destructor
 * closes the descriptor.
 */
#include "tests/endtoend/VigiaEscrituras.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace tavisco::pruebas {

namespace {

void leerEventos(int descriptor, std::map<std::string, int>& cuentas) {
    // Aligned for inotify_event so the kernel's records fit; 8192 bytes hold many events per read.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        // On the non-blocking descriptor, read returns -1 once no events are queued, which ends
        // the drain.
        const ssize_t leidos = read(descriptor, buffer, sizeof buffer);
        if (leidos <= 0) {
            return;
        }
        for (ssize_t i = 0; i < leidos;) {
            inotify_event evento;
            // Each record is a header followed by evento.len bytes of null-padded name, so i
            // advances by both. The header is copied out rather than read in place.
            std::memcpy(&evento, buffer + i, sizeof evento);
            // Only events that carry a name count; with a folder watch, events on the folder
            // itself have len 0.
            if (evento.len > 0 && (evento.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0) {
                ++cuentas[std::string(buffer + i + sizeof evento)];
            }
            i += static_cast<ssize_t>(sizeof evento + evento.len);
        }
    }
}

} // namespace

VigiaEscrituras::VigiaEscrituras(const std::filesystem::path& carpeta)
    : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Throws if inotify cannot start or the folder cannot be watched, so a test never runs with a
    // watcher that counts nothing.
    if (descriptor_ < 0 ||
        inotify_add_watch(descriptor_, carpeta.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        throw std::runtime_error("no se pudo vigilar " + carpeta.string());
    }
}

VigiaEscrituras::~VigiaEscrituras() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

int VigiaEscrituras::escrituras(const std::string& nombre) {
    leerEventos(descriptor_, cuentas_);
    // A name never seen yields 0, since operator[] inserts a zero count.
    return cuentas_[nombre];
}

} // namespace tavisco::pruebas
