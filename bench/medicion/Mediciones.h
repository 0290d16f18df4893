#pragma once

#include <cstdint>
#include <string>

namespace tavisco::banco {

// The measurements a child process of tavisco-bench makes on the school in `carpeta` (shift 1).
// Each prints its figures on stdout, one "clave=valor" a line, and returns the exit status.

// One h_procesar through the engine library (the heuristic's race and the complete search, as the
// editor runs them, without the improvement that follows): "segundos", "resultado" (0/1), "faltas"
// (hard-rule violations of the result file), "errores" (errors the run reported), "texto" (the last
// progress text before "done"), "huella" (a hash of the result grid, to tell whose timetable it
// is), "motivos" (the length of tavisco_get_explanation's text).
int medirProcesar(const std::string& carpeta);

// One run with only a part of the engine, as `tavisco-cli generar --solo-heuristica` or
// `--solo-completa` runs it: "segundos", "resultado", "faltas", "huella".
int medirParte(const std::string& carpeta, bool completa);

// The complete search object alone, with its own figures: "segundos", "veredicto" (horario,
// imposible, indeciso), "decidir", "mejora", "explicar" (seconds), "variables", "clausulas",
// "partidas_antes", "partidas_despues" ("Deseable" subjects with a split day), "faltas", and
// for a school without timetable "motivos", "mayor" (largest set named), "minimos" and "correcto"
// (1 when every reason names only subjects of the file "culpables.txt" in the folder, one record
// index a line).
int medirCompleta(const std::string& carpeta);

// One search object alone, as `tavisco-cli generar --variante` runs it: "segundos",
// "resultado", "nivel" and "arranques" (starts tried) when the search reports them, "faltas",
// "huella".
int medirVariante(const std::string& carpeta, std::uint32_t variante);

// Starts h_procesar, waits `esperaMs`, calls h_detener and times how long the progress text takes
// to read "done" ("detener_ms") and h_procesar to return ("retorno_ms"). "antes=1" when the build
// had already ended.
int medirDetencion(const std::string& carpeta, int esperaMs);

} // namespace tavisco::banco
