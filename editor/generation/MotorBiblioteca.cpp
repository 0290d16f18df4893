/*
 * Adapts the generation-engine interface to the C functions of the linked engine library, and most
 * methods forward to a single export. The progress text is passed both ways as zero-terminated
 * arrays of 16-bit units and converted to and from `std::u16string`. The explanation text is read
 * in two calls: one to ask for its length, then one to copy it. The error count comes from the
 * shell's engine report, not from the library.
 */
#include "editor/generation/MotorBiblioteca.h"

#include "editor/shell/ReporteMotor.h"

#include <array>
#include <brenwolde_tavisco.h>
#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::generation {

namespace {

constexpr int kLargoProgreso = 1024;

} // namespace

bool MotorBiblioteca::procesar(Turno turno) {
    return h_procesar(turno);
}

bool MotorBiblioteca::mejorar(Turno turno) {
    return tavisco_improve(turno);
}

void MotorBiblioteca::fijarMejora(bool activa) {
    // 0 keeps the engine's own time budget.
    tavisco_set_improvement(activa, 0);
}

void MotorBiblioteca::detener() {
    h_detener();
}

std::u16string MotorBiblioteca::progreso() {
    // The buffer starts all zeros, so if the library writes nothing the loop below stops at once
    // and the text is empty.
    std::array<std::uint16_t, kLargoProgreso> buffer{};
    get_process_info(buffer.data(), kLargoProgreso);
    std::u16string texto;
    for (const std::uint16_t unidad : buffer) {
        if (unidad == 0) {
            break;
        }
        texto.push_back(static_cast<char16_t>(unidad));
    }
    return texto;
}

std::uint64_t MotorBiblioteca::erroresInformados() {
    return shell::ReporteMotor::cantidadInformes();
}

int MotorBiblioteca::avance() {
    return tavisco_get_progress();
}

std::string MotorBiblioteca::explicacion() {
    // A null buffer with capacity 0 only asks for the length. For example, 12 gives a 13-char
    // buffer, so the copy has room for its terminating 0.
    const int largo = tavisco_get_explanation(nullptr, 0);
    if (largo <= 0) {
        return {};
    }
    std::string texto(static_cast<std::size_t>(largo) + 1, '\0');
    tavisco_get_explanation(texto.data(), largo + 1);
    // What was copied ends at its terminating 0, whatever the text's length is now.
    texto.resize(std::char_traits<char>::length(texto.c_str()));
    return texto;
}

void MotorBiblioteca::fijarProgreso(std::u16string_view texto) {
    std::vector<std::uint16_t> unidades(texto.begin(), texto.end());
    // `set_process_info` takes only a pointer, so the trailing 0 is what marks the end of the
    // text.
    unidades.push_back(0);
    set_process_info(unidades.data());
}

} // namespace tavisco::generation
