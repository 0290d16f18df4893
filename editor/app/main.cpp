/*
 * Hands the command line to the shell's startup and returns its exit status.
 */
#include "editor/shell/Arranque.h"

int main(int argc, char** argv) {
    return tavisco::shell::Arranque::ejecutar(argc, argv);
}
