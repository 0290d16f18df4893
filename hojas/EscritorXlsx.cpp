/*
 * Writes a LibroTurno as an XLSX file through libxlsxwriter. The workbook is created at the
 * temporary path given by ArchivoDestino. It is moved onto destino by instalar only after
 * workbook_close has reported success. escribirHoja adds one worksheet per sheet, in the book's
 * order, with its column widths, cells, print setup and frozen panes.
 */
#include "hojas/EscritorXlsx.h"

#include "hojas/ArchivoDestino.h"
#include "hojas/TablaHoja.h"
#include "model/Codificacion.h"

#include <xlsxwriter.h>

#include <memory>

namespace tavisco::hojas {

namespace {

// Closes the workbook if an exception leaves the scope early; workbook_close also frees it.
struct CerrarLibro {
    void operator()(lxw_workbook* libro) const { workbook_close(libro); }
};

// Control characters other than tab and line feed cannot stand in a cell's XML.
std::string textoCelda(const std::u16string& texto) {
    // Example: "a\rb" becomes "a b", while tabs and line feeds are kept.
    std::u16string limpio = texto;
    for (char16_t& c : limpio) {
        if (c < 0x20 && c != u'\t' && c != u'\n') {
            c = u' ';
        }
    }
    return aUtf8(limpio);
}

void escribirHoja(lxw_workbook* libro, lxw_format* negrita, const HojaLibro& hoja) {
    const std::string nombre = aUtf8(hoja.nombre);
    lxw_worksheet* hojaXlsx = workbook_add_worksheet(libro, nombre.c_str());
    // A null worksheet is reported with the sheet's name, since nothing can be written to that
    // sheet.
    if (hojaXlsx == nullptr) {
        throw ErrorHoja("No se puede crear la hoja \"" + nombre + "\" del libro XLSX.");
    }
    const std::vector<double> anchos = hoja.anchos();
    for (std::size_t c = 0; c < anchos.size(); ++c) {
        const auto columna = static_cast<lxw_col_t>(c);
        // Each column gets its width from anchos, with no format of its own.
        worksheet_set_column(hojaXlsx, columna, columna, anchos[c], nullptr);
    }
    for (std::size_t f = 0; f < hoja.filas.size(); ++f) {
        for (std::size_t c = 0; c < hoja.filas[f].size(); ++c) {
            const std::u16string& texto = hoja.filas[f][c];
            if (texto.empty()) {
                continue;
            }
            const auto fila = static_cast<lxw_row_t>(f);
            const auto columna = static_cast<lxw_col_t>(c);
            lxw_format* formato = hoja.esNegrita(f, c) ? negrita : nullptr;
            lxw_error error = LXW_NO_ERROR;
            if (hoja.esNumero(f, c)) {
                // Numeric cells are parsed from their UTF-8 text with std::stod, which throws if
                // the text does not start with a number.
                error = worksheet_write_number(hojaXlsx, fila, columna, std::stod(aUtf8(texto)),
                                               formato);
            } else {
                error = worksheet_write_string(hojaXlsx, fila, columna, textoCelda(texto).c_str(),
                                               formato);
            }
            if (error != LXW_NO_ERROR) {
                throw ErrorHoja("No se puede escribir una celda de la hoja \"" + nombre +
                                "\": " + lxw_strerror(error));
            }
        }
    }
    // Printed, a sheet goes across one landscape page, a week on one page.
    worksheet_set_landscape(hojaXlsx);
    // Zero pages tall lets the data sheet run to as many pages as it needs; a timetable is fitted
    // to a single page.
    worksheet_fit_to_pages(hojaXlsx, 1, hoja.tipo == HojaLibro::Tipo::datos ? 0 : 1);
    // Panes are frozen only when the sheet has fixed rows or columns.
    if (hoja.filasFijas > 0 || hoja.columnasFijas > 0) {
        worksheet_freeze_panes(hojaXlsx, static_cast<lxw_row_t>(hoja.filasFijas),
                               static_cast<lxw_col_t>(hoja.columnasFijas));
    }
}

} // namespace

void EscritorXlsx::escribir(const LibroTurno& libro, const std::string& destino) {
    const ArchivoDestino archivo;
    {
        lxw_workbook_options opciones{};
        opciones.constant_memory = LXW_FALSE;
        std::unique_ptr<lxw_workbook, CerrarLibro> xlsx(
            workbook_new_opt(archivo.imagen().c_str(), &opciones));
        if (!xlsx) {
            throw ErrorHoja("No se puede crear el libro XLSX.");
        }
        lxw_format* negrita = workbook_add_format(xlsx.get());
        format_set_bold(negrita);
        for (const HojaLibro& hoja : libro.hojas) {
            escribirHoja(xlsx.get(), negrita, hoja);
        }
        // The pointer is released first so that the deleter does not close the workbook a second
        // time; only this call reports whether the file was written.
        const lxw_error error = workbook_close(xlsx.release());
        if (error != LXW_NO_ERROR) {
            throw ErrorHoja(std::string("No se puede escribir el libro XLSX: ") +
                            lxw_strerror(error));
        }
    }
    // Runs after the inner scope, once the workbook is closed and its file complete.
    archivo.instalar(destino);
}

} // namespace tavisco::hojas
