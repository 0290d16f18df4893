/*
 * Tests the index tree of shift, teacher and subject lines, each level indented by one more tab.
 * The tree is read from and written to text in CP-1252 or in UTF-8 with a byte-order mark.
 * Siblings are kept in a folded alphabetical order. Plain tests build ArbolIndice directly; the
 * IndiceTest ones go through the document fixture and check indice.dat and how each node is
 * matched to a stored teacher or subject record.
 */
#include "PruebaDocumento.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"

#include <ostream>

#include "editor/store/ArbolIndice.h"

namespace tavisco {
// Readable keys in a failure message.
void PrintTo(const ClaveNodo& c, std::ostream* os) {
    *os << "{tipo " << static_cast<int>(c.tipo) << ", turno " << c.turno << ", nivel " << c.nivel
        << ", profesor " << c.profesor << ", \"" << aUtf8(c.asignatura) << "\", " << c.claveGrupo
        << ", \"" << aUtf8(c.ruta) << "\"}";
}
} // namespace tavisco

namespace tavisco::prueba {
namespace {

// Flattens the tree in order into (level, text) pairs, so a whole tree can be compared in one
// expectation.
std::vector<std::pair<int, std::u16string>> contenido(const ArbolIndice& arbol) {
    std::vector<std::pair<int, std::u16string>> salida;
    for (const NodoIndice* n : arbol.enOrden()) {
        salida.emplace_back(n->nivel(), n->texto());
    }
    return salida;
}

TEST(ArbolIndice, TextoInicialSonLos52BytesEnCp1252) {
    const std::string esperado = "1 - Turno ma\xF1"
                                 "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n";
    EXPECT_EQ(ArbolIndice::textoInicial(), esperado);
    EXPECT_EQ(esperado.size(), 52u);
    // A default-built tree writes the same 52 bytes, so it already holds the three shift nodes.
    ArbolIndice arbol;
    EXPECT_EQ(arbol.escribir(CodificacionIndice::cp1252), esperado);
}

TEST(ArbolIndice, LeeTresNivelesConMarcaUtf8) {
    const std::string texto = "\xEF\xBB\xBF"
                              "1 - Turno ma\xC3\xB1"
                              "ana\r\n\tP\xC3\xA9rez, Ana\r\n\t\tF\xC3\xADsica \xC2\xB7 1\xC2\xBA"
                              "A\r\n2 - Turno tarde\r\n3 - Turno noche\r\n";
    ArbolIndice arbol;
    arbol.leer(texto);
    EXPECT_EQ(arbol.codificacion(), CodificacionIndice::utf8ConMarca);
    const auto nodos = arbol.enOrden();
    ASSERT_EQ(nodos.size(), 5u);
    EXPECT_EQ(nodos[1]->texto(), u"Pérez, Ana");
    EXPECT_EQ(nodos[2]->texto(), ArbolIndice::textoAsignatura(u"Física", u"1ºA"));
    // The images follow the node kinds: the three shifts share one value, and the teacher and
    // subject each get their own.
    const int imagenes[] = {11, 3, 1, 11, 11};
    for (std::size_t i = 0; i < nodos.size(); ++i) {
        EXPECT_EQ(nodos[i]->imagen(), imagenes[i]) << i;
    }
    // Written back in the same encoding it is the same text.
    EXPECT_EQ(arbol.escribir(CodificacionIndice::utf8ConMarca), texto);
}

TEST(ArbolIndice, SinMarcaEsCp1252) {
    ArbolIndice arbol;
    arbol.leer("1 - Turno ma\xF1"
               "ana\r\n\tO\x92Neil, Jos\xE9\r\n\t\tQu\xEDmica \xB7 2\xBA"
               "B\r\n");
    EXPECT_EQ(arbol.codificacion(), CodificacionIndice::cp1252);
    EXPECT_EQ(contenido(arbol),
              (std::vector<std::pair<int, std::u16string>>{
                  {0, u"1 - Turno mañana"}, {1, u"O\u2019Neil, José"}, {2, u"Química · 2ºB"}}));
}

// The first line's tabs are ignored, giving level 0. A jump of four tabs after it lands one level
// down. A bare CR ends a line. Empty lines and a tab-only line make no node. The chain of ever
// deeper lines is cut at level 8.
TEST(ArbolIndice, LineasRarasDanUnArbolAcotado) {
    ArbolIndice arbol;
    // A first line with tabs, a jump of three levels, LF and CR endings, empty lines, and a chain
    // deeper than the tree allows.
    std::string texto = "\t\tA\n\n\t\t\t\tB\rC\r\n\t\t\t\r\n";
    for (int i = 1; i <= 20; ++i) {
        texto += std::string(static_cast<std::size_t>(i), '\t') + "x\r\n";
    }
    arbol.leer(texto);
    const auto nodos = contenido(arbol);
    ASSERT_GE(nodos.size(), 3u);
    EXPECT_EQ(nodos[0], (std::pair<int, std::u16string>{0, u"A"}));
    EXPECT_EQ(nodos[1], (std::pair<int, std::u16string>{1, u"B"}));
    EXPECT_EQ(nodos[2], (std::pair<int, std::u16string>{0, u"C"}));
    int hondo = 0;
    for (const auto& nodo : nodos) {
        hondo = std::max(hondo, nodo.first);
    }
    EXPECT_EQ(hondo, 8);
}

// compararTextos folds case and accents first and, when the folded texts are equal, orders by code
// units. That is why "Nuñez" comes before "Núñez" and "Perez" before "perez", while ñ sorts as its
// own letter after n.
TEST(ArbolIndice, OrdenDeHermanos) {
    struct Caso {
        std::u16string_view a, b;
    };
    // a sorts before b.
    const Caso casos[] = {
        {u"Álvarez, Ana", u"Benítez, Ana"}, // accents fold to their letter
        {u"alvarez", u"Benitez"},           // case folds
        {u"Nube", u"Ñandú"},                // ñ after n
        {u"Ñandú", u"Oso"},
        {u"perez", u"Pérez"},   // equal when folded: by units
        {u"Perez", u"perez"},   // equal when folded: by units
        {u"Ana", u"Ana María"}, // a prefix first
        {u"1 - Turno", u"A"},   // digits before letters
        {u"A B", u"AB"},        // blank before letters
        {u"2 - Turno tarde", u"3 - Turno noche"},
    };
    for (const auto& c : casos) {
        EXPECT_LT(ArbolIndice::compararTextos(c.a, c.b), 0);
        EXPECT_GT(ArbolIndice::compararTextos(c.b, c.a), 0);
    }
    EXPECT_EQ(ArbolIndice::compararTextos(u"Gómez", u"Gómez"), 0);

    ArbolIndice arbol;
    NodoIndice* turno = arbol.nodoTurno(1);
    // agregar inserts each child in sorted order whatever the order of the calls, and posicion is
    // zero-based.
    for (const auto* texto : {u"Zapata, Luis", u"álvarez, Eva", u"Nuñez, Ana", u"Núñez, Ana"}) {
        arbol.agregar(turno, texto);
    }
    std::vector<std::u16string> orden;
    for (const auto& n : turno->hijos()) {
        orden.push_back(n->texto());
    }
    EXPECT_EQ(orden, (std::vector<std::u16string>{u"álvarez, Eva", u"Nuñez, Ana", u"Núñez, Ana",
                                                  u"Zapata, Luis"}));
    EXPECT_EQ(turno->hijos()[2]->posicion(), 2);

    // A file in another order is read into the same sorted tree.
    arbol.leer("3 - Turno noche\r\n\tZapata, Luis\r\n\tGil, Eva\r\n\t\tY\r\n\t\tB\r\n"
               "1 - Turno ma\xF1"
               "ana\r\n");
    EXPECT_EQ(contenido(arbol),
              (std::vector<std::pair<int, std::u16string>>{{0, u"1 - Turno mañana"},
                                                           {0, u"3 - Turno noche"},
                                                           {1, u"Gil, Eva"},
                                                           {2, u"B"},
                                                           {2, u"Y"},
                                                           {1, u"Zapata, Luis"}}));
}

using IndiceTest = PruebaDocumento;

// A zero-byte index file is rewritten from the default tree in CP-1252, the same text textoInicial
// gives.
TEST_F(IndiceTest, IndiceDeCeroBytesSeReescribeDesdeElArbol) {
    documento();
    escribir(datos_ + "indice.dat", "");
    ASSERT_TRUE(documento().iniciar().hecho);
    EXPECT_EQ(leer(datos_ + "indice.dat"), ArbolIndice::textoInicial());
    EXPECT_EQ(documento().arbol().raices().size(), 3u);
}

TEST_F(IndiceTest, IndiceQueFaltaSeCreaEnUtf8ConMarca) {
    ASSERT_TRUE(documento().iniciar().hecho);
    EXPECT_EQ(leer(datos_ + "indice.dat"), "\xEF\xBB\xBF"
                                           "1 - Turno ma\xC3\xB1"
                                           "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
}

// A new document writes the index in CP-1252, but the first change rewrites it in UTF-8 with a
// byte-order mark.
TEST_F(IndiceTest, NuevoEscribeCp1252YCadaCambioUtf8ConMarca) {
    ASSERT_TRUE(documento().nuevo().hecho);
    EXPECT_EQ(leer(datos_ + "indice.dat"), ArbolIndice::textoInicial());
    ASSERT_TRUE(documento().agregarProfesor(u"Díaz", u"Eva").resultado.hecho);
    EXPECT_EQ(leer(datos_ + "indice.dat"), "\xEF\xBB\xBF"
                                           "1 - Turno ma\xC3\xB1"
                                           "ana\r\n\tD\xC3\xAD"
                                           "az, Eva\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
}

// Each node stands for a record by the record's identity, found once when the index is read:
// a teacher by its id, a subject by teacher, name and group key; the shift by its position. A
// node that matches no record, or a record an earlier node took, stands for nothing.
TEST_F(IndiceTest, CadaNodoConoceSuRegistro) {
    documento();
    escribir(datos_ + kProfesoresManana,
             bytesProfesor(u"Ana", u"Pérez, de la", 1) + bytesProfesor(u"Luis", u"Gil", 2));
    escribir(datos_ + "mat1.dat",
             bytesAsignatura({u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1}) +
                 bytesAsignatura({u"Dibujo", u"1ºA", 2, 1, claveGrupo(u"1ºA"), 2, 2, 1}));
    escribir(datos_ + "actarde.dat", bytesProfesor(u"Eva", u"Sanz", 4));
    escribir(datos_ + "indice.dat",
             "\xEF\xBB\xBF"
             "1 - Turno ma\xC3\xB1"
             "ana\r\n\tGil, Luis\r\n\t\tDibujo \xC2\xB7 1\xC2\xBA"
             "A\r\n\t\tQu\xC3\xADmica \xC2\xB7 1\xC2\xBA"
             "A\r\n\tP\xC3\xA9rez, de la, Ana\r\n\t\tF\xC3\xADsica \xC2\xB7 1\xC2\xBA"
             "A\r\n\tNadie, Nadie\r\n2 - Turno tarde\r\n\tSanz, Eva\r\n3 - Turno noche\r\n");
    // The teacher and subject files hold only two subjects, so the index's third subject and its
    // unknown teacher cannot be matched. The afternoon shift's teacher comes from its own file.
    ASSERT_TRUE(documento().iniciar().hecho);
    std::vector<ClaveNodo> claves;
    for (const NodoIndice* n : documento().arbol().enOrden()) {
        claves.push_back(n->clave());
    }
    // Key expected for an unmatched node: its shift, its level, the matched teacher above it or -1
    // when there is none, and the node texts from the shift down joined by tabs.
    const auto sinRegistro = [](Turno turno, int nivel, std::int32_t profesor,
                                std::u16string ruta) {
        ClaveNodo c;
        c.tipo = ClaveNodo::Tipo::sinRegistro;
        c.turno = turno;
        c.nivel = nivel;
        c.profesor = profesor;
        c.ruta = std::move(ruta);
        return c;
    };
    EXPECT_EQ(claves,
              (std::vector<ClaveNodo>{
                  ClaveNodo::deTurno(1), ClaveNodo::deProfesor(1, 2),
                  ClaveNodo::deAsignatura(1, 2, u"Dibujo", claveGrupo(u"1ºA")),
                  sinRegistro(1, 2, 2, u"1 - Turno mañana\tGil, Luis\tQuímica · 1ºA"),
                  sinRegistro(1, 1, -1, u"1 - Turno mañana\tNadie, Nadie"),
                  // A surname holding ", " is no trouble: the node is matched whole.
                  ClaveNodo::deProfesor(1, 1),
                  ClaveNodo::deAsignatura(1, 1, u"Física", claveGrupo(u"1ºA")),
                  ClaveNodo::deTurno(2), ClaveNodo::deProfesor(2, 4), ClaveNodo::deTurno(3)}));
}

} // namespace
} // namespace tavisco::prueba
