#pragma once

#include "model/Semana.h"

#include <QString>
#include <QWidget>
#include <array>

namespace tavisco::results {

// The viewer's week grid (`DrawGrid1`): 7 columns x 10 rows, the first row (day names) and the
// first column (hour names) fixed, every cell painted here. Timetable cells show their text on
// white, or on sky blue when the text is not empty and equals the highlighted text. The user
// selects a cell with the mouse or the arrow keys and resizes a column by dragging its right
// edge in the header row. No scroll bars: what does not fit is cut off at the right edge.
class RejillaSemana final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnas = kDias + 1;
    static constexpr int kFilas = kHoras + 1;
    static constexpr int kAltoFila = 30;
    static constexpr int kAnchoPrimera = 44;
    static constexpr int kAnchoPredeterminado = 80;
    static constexpr int kLinea = 1; // grid line after every cell
    static constexpr int kBorde = 1; // the grid's frame

    explicit RejillaSemana(QWidget* padre = nullptr);

    // The text of cell (dia, hora), dia 0..5 and hora 0..8.
    const QString& texto(int dia, int hora) const;
    void fijarTextos(const std::array<QString, kCasillas>& textos);
    void vaciar();

    // The text whose cells are painted sky blue; empty: none.
    void fijarResaltado(const QString& texto);
    const QString& resaltado() const { return resaltado_; }

    // Column widths in pixels. Setting the default width sets every column to it, the first one
    // included, as the grid's default width does.
    int anchoColumna(int columna) const;
    void fijarAnchoColumna(int columna, int ancho);
    void fijarAnchoPredeterminado(int ancho);

    // The selected timetable cell (column 1..6, row 1..9).
    int columnaSeleccionada() const { return columna_; }
    int filaSeleccionada() const { return fila_; }

    // The rectangle of cell (columna, fila) in the widget, without its grid lines.
    QRect rectanguloCelda(int columna, int fila) const;
    // Selects cell (columna, fila) as a click would; fixed cells cannot be selected.
    void seleccionar(int columna, int fila);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A timetable cell was selected (by the user or by `seleccionar`).
    void celdaSeleccionada(int columna, int fila);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    int izquierda(int columna) const;
    // The cell under `punto`; -1 when outside the cells.
    int columnaEn(int x) const;
    int filaEn(int y) const;
    // The column whose right edge is under `punto` in the header row, or -1.
    int bordeEn(const QPoint& punto) const;

    std::array<QString, kCasillas> textos_;
    std::array<int, kColumnas> anchos_;
    QString resaltado_;
    int columna_ = 1;
    int fila_ = 1;
    int columnaArrastrada_ = -1;
};

} // namespace tavisco::results
