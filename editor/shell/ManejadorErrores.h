#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <QString>
#include <exception>

namespace tavisco::shell {

// The last-resort handling of an error that reached the program's entry point: shows it in a
// message box without owner, appends it to the log and gives the exit code. The program ends
// afterwards.
//
//   thrown                                   box text                              caption
//   C string, QString, ErrorTexto            the text itself                       "Excepción"
//   Excepcion, any std::exception            "Ocurrió un error y la aplicación     "Error"
//                                            se cerrará.\n\n" + its message
//   anything else                            "Excepción. Sale."                    "Tavisco"
//
// The log line carries the bare text or message. Every escaped error ends the program with exit
// code 1: it did not finish its work, and a caller must be able to tell.
class ManejadorErrores {
public:
    static int informar(std::exception_ptr error, ui::InterfazUsuario& ui,
                        const QString& carpetaRegistro = {});
};

} // namespace tavisco::shell
