#pragma once

#include <QDateTime>
#include <QString>

namespace tavisco::shell {

// The log of escaped errors, "Tavisco_Log.log" in the data folder. Only the last-resort error
// handlers write to it.
class RegistroErrores {
public:
    static constexpr const char* kNombreArchivo = "Tavisco_Log.log";

    // The line for `mensaje` at `momento`: the date and time as the program writes them in
    // Spanish ("14/12/2026 9:05:03"), " - ", the message.
    static QString linea(const QString& mensaje, const QDateTime& momento);

    // Appends the line of `mensaje` at the current time, and a line break, to the log in `carpeta`
    // (empty: the data folder), creating the file when missing. The file is 8-bit: each character
    // becomes the byte of its ISO-8859-1 value ("?" for characters beyond it). When the file
    // cannot be opened or written the entry is lost; logging never raises.
    static void anotar(const QString& mensaje, const QString& carpeta = {});
};

} // namespace tavisco::shell
