/* KelmoCut cutting engine: the one exported entry point.
 *
 * The caller hands over the whole plan document as UTF-8 TSV text and receives
 * either the report text or "!" followed by an error key, in its own buffer.
 * Usable from C and C++; the engine keeps nothing between calls.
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

#ifdef __cplusplus
}
#endif

#endif
