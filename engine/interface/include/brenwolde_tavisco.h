/*
 * brenwolde_tavisco.h - the public interface of the timetable engine, libbrenwolde.tavisco.so.
 *
 * The engine builds the weekly timetable of one shift ("turno": 1 Mañana, 2 Tarde, 3 Noche) from
 * the shift's teacher and subject files in the data folder and writes the shift's result file
 * there. Its whole outside surface is the functions below, plus one block of shared memory
 * that carries the progress text.
 *
 * Progress channel. When the library is loaded it creates, or opens when another process already
 * did, the POSIX shared memory object "/dllmemfilemap.<uid>" (<uid>: the numeric user id; mode
 * 0600, 4096 bytes). The block holds one NUL-terminated UTF-16 text, at most 2047 units. A block
 * created by this load starts empty; an existing block keeps the text another process left. If
 * the block cannot be created, opened or mapped (or belongs to another user), the library prints
 * the reason on stderr and ends the process with status 127, as the dynamic loader does for a
 * library it cannot load: an ELF constructor has no way to make dlopen() fail. When the
 * environment variable TAVISCO_CANAL is set and not empty, "." and its value are appended to the
 * name, so that test programs running side by side keep their texts apart; the value may hold only
 * ASCII letters, digits, '-' and '_' (any other value refuses the load the same way).
 *
 * Locking. Every read and write of the text holds, only for the copy, a lock of this process and
 * an advisory lock on the shared memory descriptor (flock), so that no reader, in this or any
 * other process, ever sees a mix of two texts. The kernel drops the advisory lock of a process
 * that dies, so a crashed writer never blocks the others.
 *
 * Texts are UTF-16 code units in native (little-endian) order. None of these functions raises a
 * C++ exception or fails outward.
 */
#ifndef BRENWOLDE_TAVISCO_H
#define BRENWOLDE_TAVISCO_H

#include <stdbool.h>
#include <stdint.h>

#if defined(__GNUC__)
#define TAVISCO_API __attribute__((visibility("default")))
#else
#define TAVISCO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Builds the timetable of shift `turno` (1, 2 or 3) and returns when the build has ended
 * (seconds to minutes): call it from a worker thread, never from a user-interface thread.
 *
 * Two searches run side by side: the heuristic (two variants racing, as always) and a complete
 * search that decides whether any timetable exists. The heuristic's timetable wins whenever it
 * comes first; the complete search's one is written when the heuristic has ended without one, or
 * when the heuristic is still running half a second after the complete search found its
 * timetable. A proof that no timetable exists ends the build at once. The complete search gives
 * up after 5 minutes (or when it would need more than 512 MiB of memory): the build then ends
 * without a timetable. The result file is written once, and only with a timetable; a stop or a
 * limit leaves it untouched. Then the timetable is improved (tavisco_set_improvement below) and
 * the result file replaced, atomically, only by a better one. h_detener brings "done" at once,
 * without waiting for the complete search to free its memory; h_procesar returns when it has.
 *
 * Returns true when a timetable was found and written to the shift's result file ("horario1.dat",
 * "horario2.dat" or "horario3.dat" in the data folder); false otherwise: no timetable exists, the
 * complete search reached its limit, the build was stopped with h_detener, a teacher or subject
 * file is empty, or an error occurred. After false, tavisco_get_explanation says why when it is
 * known.
 * Errors (a file that cannot be opened or read, a result file that cannot be written, a `turno`
 * outside 1..3) go to the error reporter (tavisco_set_error_reporter) on the calling thread, and
 * the build waits until the reporter returns.
 *
 * The progress text reads "Buscando una solución..." right after the call starts, then the
 * search's own texts, and "done" once the build has ended (after the reporter returned, if an
 * error was reported); it keeps reading "done" until the next call.
 *
 * At most one build runs per process: a call made while another one is in progress waits until
 * that one has ended, then runs.
 */
TAVISCO_API bool h_procesar(unsigned int turno);

/*
 * Asks a running build to stop; the searches end at their next check and h_procesar returns
 * false (unless a timetable was already being written). During the improvement of a timetable
 * already written (and during tavisco_improve) the best timetable found so far is kept, and
 * h_procesar returns true. Never blocks; callable from any thread.
 *
 * Returns the value the stop flag had before the call: false when a build was running and had
 * not been asked to stop yet; true between builds (and for a second request).
 */
TAVISCO_API bool h_detener(void);

/*
 * Copies the current progress text into `buffer`: at most `length` - 1 units (and never more
 * than the text's 2047), followed by a terminating 0. `buffer` is owned by the caller and holds
 * `length` units. With `length` 1 the caller gets the empty text. A null `buffer` or a `length`
 * below 1 does nothing. Callable from any thread at any time, also while h_procesar runs.
 */
TAVISCO_API void get_process_info(uint16_t* buffer, int length);

/*
 * Replaces the progress text with the NUL-terminated `text`, cut to its first 2047 units. The
 * text is copied; the caller keeps ownership of `text`. A null `text` sets the empty text.
 * Callable from any thread at any time.
 */
TAVISCO_API void set_process_info(const uint16_t* text);

/*
 * Copies into `buffer` why the last build ended without a timetable: a Spanish text for the head
 * of studies (UTF-8, lines ended by "\n"), either the reasons why no timetable exists (subjects,
 * groups or teachers with more hours than slots, and small sets of subjects that cannot be
 * timetabled together, each named by subject, group, teacher "Apellido, Nombre" and hours), the
 * limit the search reached, or why the shift gave the search nothing to place (a teacher or
 * subject file that is empty or shorter than one record, named with its path, or no subject with
 * hours; no error is reported for these). At most `length` - 1 bytes are copied, never cutting a
 * character, and a terminating 0 follows. `buffer` is owned by the caller and holds `length` bytes;
 * a null `buffer` or a `length` below 1 copies nothing.
 *
 * Returns the length in bytes of the whole text, without the terminating 0: call it once with
 * (NULL, 0) to learn the size, then with a buffer of that size + 1. The text is empty (0) while a
 * build is in progress, after a build that found a timetable, was stopped or reported an error,
 * and before the first build.
 *
 * The text is complete when the progress text reads "done" and when h_procesar has returned; it
 * stays until the next h_procesar starts. Callable from any thread at any time and cheap (it only
 * copies): an editor calls it on its user-interface thread right after learning that h_procesar
 * returned false, and shows the text as the details of its "no timetable" message.
 */
TAVISCO_API int tavisco_get_explanation(char* buffer, int length);

/*
 * How far the current stage of the build has got, in thousandths: 0..1000, or -1 when the stage
 * has no known length (and between builds until a stage says otherwise). The progress text names
 * the stage; this number lets a caller show a determinate bar beside it. Callable from any thread
 * at any time; it only reads one number. Reset to -1 when h_procesar starts.
 */
TAVISCO_API int tavisco_get_progress(void);

/*
 * The improvement of h_procesar's builds. After a search has written its timetable, the build
 * improves it before "done": it lowers, in this order, the groups' idle hours, the unbalanced
 * days of the groups, the teachers' gaps and the split days of "Deseable" subjects (tavisco-cli
 * --help defines each), and replaces the result file atomically, only with a better timetable.
 * The progress text then reads "Mejorando el horario..." followed by one line per figure
 * ("Horas libres de los grupos: 40 → 3"). The improvement ends when it has proven that the first
 * two figures cannot go lower and the gaps stop falling, at its time budget, or at h_detener (the
 * best timetable found so far is then kept, and h_procesar still returns true).
 *
 * Turns it on (`enabled` true, the setting when the library is loaded) or off, and sets its time
 * budget in milliseconds (`budget_ms`; 0 keeps the current one, 10000 when the library is loaded;
 * other values are held between 100 and 600000). Takes effect for the next h_procesar. Callable
 * from any thread at any time.
 */
TAVISCO_API void tavisco_set_improvement(bool enabled, unsigned int budget_ms);

/*
 * Improves the timetable already in the result file of shift `turno` (1, 2 or 3), as the
 * improvement of a build does, with the budget set by tavisco_set_improvement (whether it is on
 * or off). Returns when it has ended; call it from a worker thread. The progress text reads
 * "Mejorando el horario...", the figures as they fall, and "done" at the end; h_detener stops it
 * and keeps the best timetable found so far.
 *
 * Returns true when a better timetable was written to the result file; false when none was
 * found, the shift has no timetable, the timetable in the file does not match the shift's current
 * subjects (tavisco_get_explanation then says so), or an error was reported (a subject file that
 * cannot be read, a result file that cannot be written; the file keeps the timetable it had).
 * Calls are serialised with h_procesar.
 */
TAVISCO_API bool tavisco_improve(unsigned int turno);

/*
 * The function a build calls to report an error: `utf8_text` is the Spanish message (UTF-8,
 * valid only during the call), `ctx` the pointer given with it. It runs on the thread that called
 * h_procesar, and the build waits until it returns; an editor shows a modal message box with the
 * caption "Error" and returns when the user closes it.
 */
typedef void (*tavisco_error_reporter)(const char* utf8_text, void* ctx);

/*
 * Installs `reporter` (with its `ctx`) for every later report. A null `reporter` restores the
 * default one, which prints "Error: <text>" and a line break on stderr. Callable from any thread;
 * a report already under way finishes with the reporter it started with.
 */
TAVISCO_API void tavisco_set_error_reporter(tavisco_error_reporter reporter, void* ctx);

#ifdef __cplusplus
}
#endif

#endif /* BRENWOLDE_TAVISCO_H */
