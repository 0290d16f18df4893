/*
 * Serves fixed name tables for generated schools and builds group names from an index. The spans
 * point into constexpr arrays with static storage, so the views stay valid for the whole run.
 */
#include "bench/generador/NombresEscuela.h"

#include <array>

namespace tavisco::banco {

namespace {

constexpr std::array<std::u16string_view, 18> kMaterias = {
    u"Matemática",       u"Lengua y Literatura",
    u"Inglés",           u"Historia",
    u"Geografía",        u"Biología",
    u"Física",           u"Química",
    u"Educación Física", u"Música",
    u"Plástica",         u"Tecnología",
    u"Informática",      u"Filosofía",
    u"Francés",          u"Economía",
    u"Ciudadanía",       u"Latín"};

constexpr std::array<std::u16string_view, 32> kNombresPila = {
    u"Ana",    u"Carlos",   u"María", u"José",    u"Lucía",   u"Javier", u"Carmen",   u"Miguel",
    u"Laura",  u"Antonio",  u"Elena", u"Pablo",   u"Marta",   u"Diego",  u"Sofía",    u"Andrés",
    u"Isabel", u"Fernando", u"Paula", u"Raúl",    u"Beatriz", u"Jorge",  u"Cristina", u"Alberto",
    u"Silvia", u"Tomás",    u"Nuria", u"Ignacio", u"Rocío",   u"Manuel", u"Pilar",    u"Óscar"};

constexpr std::array<std::u16string_view, 40> kApellidos = {
    u"García", u"Fernández", u"González", u"Rodríguez", u"López",  u"Martínez",  u"Sánchez",
    u"Pérez",  u"Gómez",     u"Martín",   u"Jiménez",   u"Ruiz",   u"Hernández", u"Díaz",
    u"Moreno", u"Muñoz",     u"Álvarez",  u"Romero",    u"Alonso", u"Gutiérrez", u"Navarro",
    u"Torres", u"Domínguez", u"Vázquez",  u"Ramos",     u"Gil",    u"Ramírez",   u"Serrano",
    u"Blanco", u"Molina",    u"Morales",  u"Suárez",    u"Ortega", u"Delgado",   u"Castro",
    u"Ortiz",  u"Rubio",     u"Marín",    u"Sanz",      u"Núñez"};

} // namespace

std::span<const std::u16string_view> nombresMaterias() {
    return kMaterias;
}

std::span<const std::u16string_view> nombresPila() {
    return kNombresPila;
}

std::span<const std::u16string_view> apellidos() {
    return kApellidos;
}

// The index gives the course as n % 6 and the division as n / 6. For example, n = 7 is course 2
// and division 1, which gives "2º B". n = 156 is division 26, which gives the letter 'A' and then
// the digit '1', so "1º A1".
std::u16string nombreGrupo(int n) {
    constexpr int kCursos = 6;
    std::u16string nombre;
    nombre += static_cast<char16_t>(u'1' + n % kCursos);
    nombre += u"º ";
    const int division = n / kCursos;
    nombre += static_cast<char16_t>(u'A' + division % 26);
    // Past 26 divisions the letters start again, so a digit telling the round is appended:
    // division 27 gives "B1".
    if (division >= 26) {
        nombre += static_cast<char16_t>(u'0' + division / 26);
    }
    return nombre;
}

} // namespace tavisco::banco
