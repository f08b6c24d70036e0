/* KelmoCut cutting engine: the exported entry points.
 *
 * The caller hands over the whole plan document as UTF-8 TSV text and receives
 * either the report text or "!" followed by an error key, in its own buffer.
 * Usable from C and C++, from any number of threads at once. cut_calculate
 * keeps nothing between calls. cut_best and cut_lower_bound keep one thing:
 * the search of the last document they were asked about, behind a lock, so
 * that asking for the bound right after the plan of the same document (or
 * the other way round) costs nothing more. The search gives the same answer
 * for the same document, so what is kept never changes an answer.
 */
#ifndef KELMOCUT_CUT_H
#define KELMOCUT_CUT_H

#include <stdint.h>

#if defined(_WIN32) && defined(CUT_BUILDING_DLL)
#define CUT_API __declspec(dllexport)
#elif defined(__GNUC__)
#define CUT_API __attribute__((visibility("default")))
#else
#define CUT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Computes the cutting plan of the docLength bytes at docText (no NUL needed)
 * and copies the result text to outBuffer.
 *
 * Returns the number of bytes written, or 0 when nothing was written: when
 * either pointer is null, or when the result would not fit in outCapacity
 * bytes (a result is never shortened). No terminating NUL is written and the
 * bytes of outBuffer after the result keep their content. */
CUT_API uint64_t cut_calculate(const uint8_t* docText, uint64_t docLength, uint8_t* outBuffer, uint64_t outCapacity);

/* Computes the plan with the fewest bars the engine can find for the
 * docLength bytes at docText and copies the result text to outBuffer.
 *
 * In: the same document as cut_calculate takes, read by the same rules; an
 * invalid document gives the same error result, byte for byte.
 * Out: a report in cut_calculate's format, bars and the pieces on them in the
 * same order (longest first), never with more bars than cut_calculate's plan.
 * The search is bounded by a count of steps, so the same document gives the
 * same bytes on every machine.
 *
 * Returns the number of bytes written, or 0 when nothing was written, exactly
 * as cut_calculate does (null pointer, or a result that does not fit in
 * outCapacity bytes). */
CUT_API uint64_t cut_best(const uint8_t* docText, uint64_t docLength, uint8_t* outBuffer, uint64_t outCapacity);

/* Computes a lower bound on the bars of any plan of the docLength bytes at
 * docText.
 *
 * In: the same document as cut_calculate takes.
 * Out: nothing is written.
 *
 * Returns a number of bars that no plan of the document can go below (a plan
 * with that many bars is the best there is), or 0 when docText is null or
 * the document is invalid. */
CUT_API uint64_t cut_lower_bound(const uint8_t* docText, uint64_t docLength);

#ifdef __cplusplus
}
#endif

#endif
