// Runs the editor's test classes under the program's own application object, so an error that
// escapes an event handler behaves as it does in the program.

#include "editor/shell/AplicacionTavisco.h"

#include <QTest>

int ejecutarPruebasVentana(int argc, char** argv);
int ejecutarPruebasShell(int argc, char** argv);
int ejecutarPruebasResumen(int argc, char** argv);
int ejecutarPruebasPaginas(int argc, char** argv);
int ejecutarPruebasSemana(int argc, char** argv);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    tavisco::shell::AplicacionTavisco aplicacion(argc, argv);
    int fallas = 0;
    fallas += ejecutarPruebasVentana(argc, argv);
    fallas += ejecutarPruebasShell(argc, argv);
    fallas += ejecutarPruebasResumen(argc, argv);
    fallas += ejecutarPruebasPaginas(argc, argv);
    fallas += ejecutarPruebasSemana(argc, argv);
    return fallas == 0 ? 0 : 1;
}
