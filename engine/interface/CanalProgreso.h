#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace tavisco::motor {

// The progress text shared with the editor: one NUL-terminated UTF-16 text in a 4096-byte block
// (2048 units, so at most 2047 characters). The block is either a POSIX shared memory object,
// which every process of the user that loads the library sees, or a private buffer of this
// process with the same size and rules (the command-line tool uses one, so that its runs never
// disturb an editor that polls the shared one).
//
// Lock: a mutex of this process plus, for the shared block, an advisory lock (flock) on the
// shared memory descriptor, both held only while a text is copied in or out. The block's layout
// leaves no room for a lock of its own; flock gives cross-process exclusion, and the kernel drops
// it when its holder dies. Readers never see a mix of two texts.
class CanalProgreso {
public:
    static constexpr std::size_t kUnidades = 2048;
    static constexpr std::size_t kMaxTexto = kUnidades - 1;
    static constexpr std::size_t kBytes = kUnidades * sizeof(char16_t);

    // Creates the shared block `nombre` (a POSIX shm name, "/..."), mode 0600, or opens it when it
    // exists. A block created here starts empty; an existing one keeps its text. Raises
    // std::runtime_error with a Spanish message when the block cannot be created, opened, sized or
    // mapped, or when it belongs to another user.
    static std::unique_ptr<CanalProgreso> compartido(const std::string& nombre);

    // A private buffer of this process, empty.
    static std::unique_ptr<CanalProgreso> local();

    // "/dllmemfilemap." followed by the user id; with `sufijo` not empty, "." and the suffix are
    // appended (tests keep their channels apart that way). The suffix may hold only ASCII letters,
    // digits, '-' and '_'; any other suffix raises std::runtime_error.
    static std::string nombreCompartido(const std::string& sufijo);

    ~CanalProgreso();
    CanalProgreso(const CanalProgreso&) = delete;
    CanalProgreso& operator=(const CanalProgreso&) = delete;

    // Replaces the text with `texto` up to its first 0 unit, cut to 2047 units.
    void escribir(std::u16string_view texto);
    // Same, from a NUL-terminated text; null means the empty text.
    void escribir(const char16_t* texto);

    // Copies the text into `destino` (`capacidad` units): at most capacidad - 1 units, and never
    // more than 2047 even if the block was left without a terminator, then a 0. Nothing happens
    // when `destino` is null or `capacidad` is below 1.
    void leer(char16_t* destino, std::size_t capacidad) const;
    std::u16string leer() const;

private:
    CanalProgreso(char16_t* bloque, int descriptor);

    class CerrojoArchivo;

    char16_t* bloque_;
    int descriptor_; // -1 for a private buffer
    std::unique_ptr<char16_t[]> propio_;
    mutable std::mutex cerrojo_;
};

} // namespace tavisco::motor
