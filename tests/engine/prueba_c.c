/*
 * The engine's public header used from C, linked at load time as the editor links it.
 *
 *   prueba_c            checks the six exports on a fresh load (needs TAVISCO_CANAL set to a
 *                       channel of its own and TAVISCO_DATA_DIR to an empty folder);
 *   prueba_c leer       prints the current progress text in UTF-8 and exits (a second process
 *                       for the tests that share the channel).
 */
#include "brenwolde_tavisco.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

static int fallos = 0;

#define COMPROBAR(condicion)                                                                       \
    do {                                                                                           \
        if (!(condicion)) {                                                                        \
            fprintf(stderr, "%s:%d: falló: %s\n", __FILE__, __LINE__, #condicion);                 \
            ++fallos;                                                                              \
        }                                                                                          \
    } while (0)

static void imprimirUtf8(const uint16_t* texto) {
    for (; *texto != 0; ++texto) {
        const unsigned u = *texto;
        if (u < 0x80) {
            putchar((int)u);
        } else if (u < 0x800) {
            putchar((int)(0xC0 | (u >> 6)));
            putchar((int)(0x80 | (u & 0x3F)));
        } else {
            putchar((int)(0xE0 | (u >> 12)));
            putchar((int)(0x80 | ((u >> 6) & 0x3F)));
            putchar((int)(0x80 | (u & 0x3F)));
        }
    }
}

static int igualAscii(const uint16_t* texto, const char* esperado) {
    size_t i = 0;
    for (; esperado[i] != '\0'; ++i) {
        if (texto[i] != (unsigned char)esperado[i]) {
            return 0;
        }
    }
    return texto[i] == 0;
}

struct Informe {
    char texto[256];
    uint16_t progreso[64];
    int veces;
};

static void informar(const char* texto, void* contexto) {
    struct Informe* informe = (struct Informe*)contexto;
    snprintf(informe->texto, sizeof informe->texto, "%s", texto);
    get_process_info(informe->progreso, 64);
    ++informe->veces;
}

int main(int argc, char** argv) {
    uint16_t texto[2048];
    if (argc > 1 && strcmp(argv[1], "leer") == 0) {
        get_process_info(texto, 2048);
        imprimirUtf8(texto);
        return 0;
    }

    /* A fresh load: empty text, stop flag clear, no explanation. */
    get_process_info(texto, 2048);
    COMPROBAR(texto[0] == 0);
    char explicacion[16] = "xxxxxxxxxxxxxxx";
    COMPROBAR(tavisco_get_explanation(NULL, 0) == 0);
    COMPROBAR(tavisco_get_explanation(explicacion, (int)sizeof explicacion) == 0);
    COMPROBAR(explicacion[0] == '\0');
    COMPROBAR(h_detener() == false);
    COMPROBAR(h_detener() == true);

    /* Copy rules, with an int length as C callers pass it. */
    static const uint16_t hola[] = {'h', 'o', 'l', 'a', 0};
    set_process_info(hola);
    get_process_info(texto, 5);
    COMPROBAR(igualAscii(texto, "hola"));
    get_process_info(texto, 3);
    COMPROBAR(igualAscii(texto, "ho"));
    texto[0] = 'x';
    get_process_info(texto, 1);
    COMPROBAR(texto[0] == 0);
    set_process_info(NULL);
    get_process_info(texto, 2048);
    COMPROBAR(texto[0] == 0);

    /* A build without files reports through the installed reporter, then "done". */
    struct Informe informe;
    memset(&informe, 0, sizeof informe);
    tavisco_set_error_reporter(informar, &informe);
    COMPROBAR(h_procesar(1) == false);
    COMPROBAR(informe.veces == 1);
    COMPROBAR(strcmp(informe.texto, "Fallo al abrir el archivo de profesores") == 0);
    COMPROBAR(igualAscii(informe.progreso, "Buscando una soluci\xf3n..."));
    get_process_info(texto, 2048);
    COMPROBAR(igualAscii(texto, "done"));
    COMPROBAR(tavisco_get_explanation(NULL, 0) == 0);
    COMPROBAR(h_detener() == true);
    COMPROBAR(h_detener() == true);

    /* Improving a shift whose files are missing: the reporter, false, then "done". */
    tavisco_set_improvement(true, 0);
    COMPROBAR(tavisco_improve(1) == false);
    COMPROBAR(informe.veces == 2);
    COMPROBAR(strcmp(informe.texto, "Error al abrir el archivo de las asignaturas.") == 0);
    COMPROBAR(igualAscii(informe.progreso, "Mejorando el horario..."));
    get_process_info(texto, 2048);
    COMPROBAR(igualAscii(texto, "done"));
    COMPROBAR(h_detener() == true);
    tavisco_set_error_reporter(NULL, NULL);

    if (fallos == 0) {
        printf("prueba_c: todo bien\n");
    }
    const char* sufijo = getenv("TAVISCO_CANAL");
    if (sufijo != NULL) {
        char nombre[256];
        snprintf(nombre, sizeof nombre, "/dllmemfilemap.%u.%s", (unsigned)geteuid(), sufijo);
        shm_unlink(nombre);
    }
    return fallos == 0 ? 0 : 1;
}
