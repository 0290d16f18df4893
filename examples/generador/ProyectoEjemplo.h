#pragma once

#include <string>

namespace tavisco::ejemplo {

// Builds the example school (PlanEjemplo) and saves it as the project `salida`: the three shifts
// are entered through the store into a private data folder (IngresoEscuela), each shift's
// timetable is made by the engine, and the folder is saved as the editor saves a project. The
// engine runs its first search variant alone: one search instead of the race between two, so
// the timetable, and the whole file, is the same on every run.
//
// Uses (and restores) TAVISCO_DATA_DIR; the private folder is removed afterwards. Raises
// std::runtime_error when a step fails.
void escribirProyectoEjemplo(const std::string& salida);

} // namespace tavisco::ejemplo
