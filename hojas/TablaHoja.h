#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavisco::hojas {

// What every reader gives: the first sheet of a spreadsheet (or a CSV file) as rows of text cells.
// Rows without any cell text are left out; each row keeps the line number the user sees in his
// spreadsheet program (the row number of a sheet, the line where a CSV record starts), so an
// error can point at it.

struct Celda {
    std::u16string texto;
    // A formula cell saved without its computed value: there is nothing to read in it.
    bool formulaSinValor = false;

    bool vacia() const { return texto.empty() && !formulaSinValor; }
};

struct FilaHoja {
    std::size_t linea = 0;     // 1-based
    std::vector<Celda> celdas; // column 0 first; trailing empty cells may be missing
};

struct TablaHoja {
    std::vector<FilaHoja> filas;
};

// Bounds that keep a hostile or mistaken file from taking the program's memory or time. A
// school's data are a few thousand rows at most.
inline constexpr std::size_t kMaximoFilas = 10000;            // rows with content
inline constexpr std::size_t kMaximoColumnas = 256;           // columns with content
inline constexpr std::size_t kMaximoBytesArchivo = 64u << 20; // a file as read from disk
// One part of a zip, unpacked. A valid sheet of kMaximoFilas rows is a few megabytes; the XML
// DOM of a part takes about five times its size (bench/: tavisco-bench-hojas).
inline constexpr std::size_t kMaximoBytesParte = 32u << 20;

// A file that cannot be read as a table. The text is Spanish, UTF-8, and says what is wrong.
class ErrorHoja : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The refusals the readers share: more rows than kMaximoFilas below the header, and a row with
// content past kMaximoColumnas.
[[noreturn]] void rechazarFilas();
[[noreturn]] void rechazarColumnas(std::size_t linea);

} // namespace tavisco::hojas
