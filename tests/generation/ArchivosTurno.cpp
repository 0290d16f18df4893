/*
 * Builds the test fixtures for the generation tests. EscuelaUnica assembles a small school and
 * writes its teacher and subject files for a shift. leerConsulta reads every week a results viewer
 * can show by stepping through its tabs and combo boxes, and ocupadas condenses one week into
 * short strings for comparisons.
 */
#include "ArchivosTurno.h"

#include "editor/results/qt/TFConsulta.h"
#include "model/Semana.h"

#include <QComboBox>
#include <QTabWidget>

namespace tavisco::pruebas {

// casilla(day, hour) gives each slot. Matemática 2° A has 2 hours and 2 slots, and the other two
// subjects have 1 hour and 1 slot each.
EscuelaUnica::EscuelaUnica()
    : profesores{profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2)},
      asignaturas{
          materiaPrueba(u"Matemática", u"2° A", 1, 1, 2, 1, 0, {casilla(0, 0), casilla(1, 0)}),
          materiaPrueba(u"Matemática", u"2° B", 1, 2, 1, 1, 0, {casilla(0, 1)}),
          materiaPrueba(u"Historia", u"2° B", 2, 1, 1, 1, 0, {casilla(0, 0)})} {}

void EscuelaUnica::escribir(const std::string& carpeta, Turno turno) const {
    // The path is carpeta followed directly by the shift's file name; no separator is added here.
    escribirRegistros(carpeta + archivoProfesores(turno), profesores);
    escribirRegistros(carpeta + archivoAsignaturas(turno), asignaturas);
}

namespace {

// Copies each day and hour cell of the teacher or group now selected into its slot index.
Celdas celdas(const results::TFConsulta& consulta) {
    Celdas c;
    for (int dia = 0; dia < kDias; ++dia) {
        for (int hora = 0; hora < kHoras; ++hora) {
            c[static_cast<std::size_t>(casilla(dia, hora))] = consulta.textoCelda(dia, hora);
        }
    }
    return c;
}

} // namespace

VistaConsulta leerConsulta(QWidget& ventana) {
    // A dynamic_cast to a reference throws std::bad_cast if the widget is not a TFConsulta.
    auto& consulta = dynamic_cast<results::TFConsulta&>(ventana);
    VistaConsulta vista;
    vista.titulo = consulta.windowTitle();
    vista.profesores = consulta.profesores();
    vista.grupos = consulta.grupos();
    vista.avisoDesactualizado = consulta.avisoDesactualizado();
    // Selecting a combo item changes the grid the viewer shows, so each index is chosen before its
    // cells are read. Page 0 walks ComboBox1 for teachers, and page 1 walks ComboBox2 for groups.
    auto* paginas = consulta.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* combo1 = consulta.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* combo2 = consulta.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    paginas->setCurrentIndex(0);
    for (int i = 0; i < combo1->count(); ++i) {
        combo1->setCurrentIndex(i);
        vista.semanasProfesores.push_back(celdas(consulta));
    }
    paginas->setCurrentIndex(1);
    for (int i = 0; i < combo2->count(); ++i) {
        combo2->setCurrentIndex(i);
        vista.semanasGrupos.push_back(celdas(consulta));
    }
    // Leaves the viewer back on its first page.
    paginas->setCurrentIndex(0);
    return vista;
}

QStringList ocupadas(const Celdas& celdas) {
    QStringList lista;
    for (int s = 0; s < kCasillas; ++s) {
        if (!celdas[static_cast<std::size_t>(s)].isEmpty()) {
            // s / kHoras is the day and s % kHoras the hour, matching casilla's slot order.
            lista << QStringLiteral("%1,%2=%3")
                         .arg(s / kHoras)
                         .arg(s % kHoras)
                         .arg(celdas[static_cast<std::size_t>(s)]);
        }
    }
    return lista;
}

} // namespace tavisco::pruebas
