#pragma once

#include <QIcon>
#include <QPixmap>

namespace tavisco::ui {

// The editor's pictures, drawn in code so they are crisp at any size and need no image files.

// The program's icon: a weekly timetable sheet with a few coloured classes.
QPixmap imagenPrograma(int lado);
QIcon iconoPrograma();

// Tree images by level: a shift (clock), a teacher (person), a subject (book).
QIcon iconoTurno();
QIcon iconoProfesor();
QIcon iconoAsignatura();

// Tool-button and menu images.
QIcon iconoNuevoProfesor();
QIcon iconoNuevaAsignatura();
QIcon iconoEliminar();

// The notice dialog's picture (a speech bubble with an exclamation mark), 64 x 64.
QPixmap imagenNoticia();

// The about box's artwork, 111 x 231: the program's sheet above the maker's name.
QPixmap imagenAcerca();

} // namespace tavisco::ui
