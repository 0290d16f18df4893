#pragma once

#include <map>
#include <string>

namespace tavisco::banco {

// The "clave=valor" lines a measuring child prints, by key.
using Claves = std::map<std::string, std::string>;

Claves leerClaves(const std::string& salida);

// The value of `clave` as a number; `siFalta` when the key is missing or empty.
double numero(const Claves& c, const std::string& clave, double siFalta = -1);

// The value of `clave`; empty when missing.
std::string cadena(const Claves& c, const std::string& clave);

// The modes in which the benchmark programs run as their own measuring children
// ("--medir-procesar CARPETA", ...): runs the one named by argv and returns its exit status, or
// -1 when argv names none.
int ejecutarModoHijo(int argc, char** argv);

} // namespace tavisco::banco
