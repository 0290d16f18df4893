#pragma once

#include "model/Semana.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

namespace tavisco::results {

// The viewer's week grid (`DrawGrid1`): 7 columns x 10 rows, the first row (day names) and the
// first column (hour names) fixed, every cell painted here. Timetable cells show their text on
// white, or on sky blue when the text is not empty and equals the highlighted text. The user
// selects a cell with the mouse or the arrow keys and resizes a column by dragging its right
// edge in the header row. No scroll bars: what does not fit is cut off at the right edge.
//
// Adjusting by hand (on screen only; printing and the web pages draw their own tables): the
// viewer marks each cell as a target of the picked class (legal hours on light green, each
// illegal hour with its reason as a tooltip) and marks locked classes with a corner. With moving
// allowed, a class is dragged with the mouse onto another cell, or carried with the keyboard
// (Espacio or Intro takes it, the arrows choose the hour, Espacio or Intro drops it, Escape gives
// up); either way `claseSoltada` says from where to where, and the viewer decides.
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

    // What a timetable cell is for the class picked to be moved.
    enum class Destino : std::uint8_t {
        ninguno, // nothing picked
        origen,  // the picked class's own cell
        legal,   // the class can go there
        ilegal,  // it cannot; the cell's reason says why
    };
    // Marks the cells of the week (slot dia * 9 + hora) and the reason shown over each one.
    void fijarDestinos(const std::array<Destino, kCasillas>& destinos,
                       const std::array<QString, kCasillas>& motivos);
    void limpiarDestinos();
    Destino destino(int casilla) const { return destinos_[static_cast<std::size_t>(casilla)]; }
    const QString& motivo(int casilla) const { return motivos_[static_cast<std::size_t>(casilla)]; }
    // The cells whose class is locked in place.
    void fijarFijadas(const std::array<bool, kCasillas>& fijadas);
    bool fijada(int casilla) const { return fijadas_[static_cast<std::size_t>(casilla)]; }
    // Whether classes may be dragged or carried (a loaded timetable that can be adjusted).
    void permitirMover(bool permitir);
    bool llevando() const { return llevada_ >= 0; }
    // The slot of the cell at `punto`, or -1 outside the timetable cells.
    int casillaEn(const QPoint& punto) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A timetable cell was selected (by the user or by `seleccionar`).
    void celdaSeleccionada(int columna, int fila);
    // The class of slot `desde` was dropped on slot `hasta` (dragged or carried).
    void claseSoltada(int desde, int hasta);
    // The keyboard took the class of `casilla` / gave it up with Escape.
    void claseTomada(int casilla);
    void movimientoCancelado();

protected:
    bool event(QEvent* evento) override;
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
    // The top edge of row `fila` (kFilas: the bottom edge of the last row).
    int arribaFila(int fila) const;
    // The column whose right edge is under `punto` in the header row, or -1.
    int bordeEn(const QPoint& punto) const;

    void terminarArrastre();
    void tomarOSoltar();
    void pintarMarcas(QPainter& pintor, const QRect& celda, int casilla);

    std::array<QString, kCasillas> textos_;
    std::array<Destino, kCasillas> destinos_{};
    std::array<QString, kCasillas> motivos_;
    std::array<bool, kCasillas> fijadas_{};
    bool moverPermitido_ = false;
    int presionada_ = -1; // the slot a press on a class started at
    QPoint puntoPresion_;
    bool arrastrando_ = false;
    int bajoCursor_ = -1; // the slot under the dragged class
    int llevada_ = -1;    // the slot of the class carried with the keyboard
    std::array<int, kColumnas> anchos_;
    QString resaltado_;
    int columna_ = 1;
    int fila_ = 1;
    int columnaArrastrada_ = -1;
};

} // namespace tavisco::results
