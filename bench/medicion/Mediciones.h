#pragma once

#include <cstdint>
#include <string>

namespace tavisco::banco {

// The measurements a child process of tavisco-bench makes on the school in `carpeta` (shift 1).
// Each prints its figures on stdout, one "clave=valor" a line, and returns the exit status.

// One h_procesar through the engine library: "segundos", "resultado" (0/1), "faltas" (hard-rule
// violations of the result file), "errores" (errors the run reported), "texto" (the last progress
// text before "done").
int medirProcesar(const std::string& carpeta);

// One search object alone, as `tavisco-cli generar --variante` runs it: "segundos",
// "resultado", "nivel" and "arranques" (starts tried) when the search reports them, "faltas".
int medirVariante(const std::string& carpeta, std::uint32_t variante);

// Starts h_procesar, waits `esperaMs`, calls h_detener and times how long the progress text takes
// to read "done" ("detener_ms") and h_procesar to return ("retorno_ms"). "antes=1" when the build
// had already ended.
int medirDetencion(const std::string& carpeta, int esperaMs);

} // namespace tavisco::banco
