#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"
#include "tests/support/RegistrosPrueba.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tavisco::pruebas {

// A school whose timetable has one answer: every subject may go only in the slots it must take.
// Teachers Ana Pérez (1) and Luis Gómez (2); groups "2° A" and "2° B", whose keys sort in the
// other order than their names, so "2° B" is row 0 but listed second.
//   Matemática 2° A (Ana): Monday and Tuesday 1st hour
//   Matemática 2° B (Ana): Monday 2nd hour
//   Historia 2° B (Luis):  Monday 1st hour
struct EscuelaUnica {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
    EscuelaUnica();
    // Writes the shift's teacher and subject files into the data folder `carpeta`.
    void escribir(const std::string& carpeta, Turno turno) const;
};

// The 54 cell texts of the viewer's grid, slot order.
using Celdas = std::array<QString, 54>;

// The week the viewer shows for each teacher and for each group, read by choosing every item of
// its lists; and its caption and lists.
struct VistaConsulta {
    QString titulo;
    QStringList profesores;
    QStringList grupos;
    std::vector<Celdas> semanasProfesores;
    std::vector<Celdas> semanasGrupos;
    QString avisoDesactualizado; // the viewer's warning that the timetable predates the data
};
VistaConsulta leerConsulta(QWidget& consulta);

// Cells with a text, as "day,hour=text" in slot order: short, readable test expectations.
QStringList ocupadas(const Celdas& celdas);

} // namespace tavisco::pruebas
