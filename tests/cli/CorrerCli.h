#pragma once

#include <string>
#include <vector>

namespace tavisco::pruebas {

// tavisco-cli run as a user runs it, through the shell: its exit status and what it printed on
// stdout and stderr together.
struct SalidaCli {
    int codigo = -1; // -1 when it did not end by itself
    std::string texto;
};

// Runs the tool of the build tree with `argumentos`, each quoted for the shell. `entorno` is put
// before the command as it is ("COLUMNS=80").
SalidaCli correrCli(const std::vector<std::string>& argumentos, const std::string& entorno = {});

// `argumento` in single quotes for the shell.
std::string entreComillas(const std::string& argumento);

// The hard rules the timetable of shift `turno` inside the project file `proyecto` breaks, read
// from memory (ValidadorHorario); one line saying so when the project or its timetable cannot be
// read.
std::vector<std::string> faltasDelHorario(const std::string& proyecto, int turno);

} // namespace tavisco::pruebas
