// Runs the viewer's and generation's test classes under the program's own application object.

#include "editor/shell/AplicacionTavisco.h"

#include <QTest>

int ejecutarPruebasConsulta(int argc, char** argv);
int ejecutarPruebasGeneracion(int argc, char** argv);
int ejecutarPruebasRejilla(int argc, char** argv);
int ejecutarPruebasAjuste(int argc, char** argv);
int ejecutarPruebasMejora(int argc, char** argv);

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is built, so it is set first. The
    // offscreen platform lets widgets be shown and grabbed with no display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    tavisco::shell::AplicacionTavisco aplicacion(argc, argv);
    int fallas = 0;
    fallas += ejecutarPruebasConsulta(argc, argv);
    fallas += ejecutarPruebasGeneracion(argc, argv);
    fallas += ejecutarPruebasRejilla(argc, argv);
    fallas += ejecutarPruebasAjuste(argc, argv);
    fallas += ejecutarPruebasMejora(argc, argv);
    // The runners' results are summed, so any failing class makes the exit status 1.
    return fallas == 0 ? 0 : 1;
}
