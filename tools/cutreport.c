/* cutreport: prints the engine's result text for a plan document.
 *
 *   cutreport [FILE.tsv]     (standard input when no file is named)
 *
 * A small C client of the engine's C interface: the report goes to standard
 * output unchanged; an error result ("!key") goes to standard error and the
 * exit code is 1. */
#include <stdio.h>
#include <stdlib.h>

#include "cut.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

enum { maxDocument = 2 * 1024 * 1024, answerCapacity = 512 * 1024 };

int main(int argc, char** argv) {
    FILE* input = stdin;
    if (argc > 2) {
        fputs("usage: cutreport [FILE.tsv]\n", stderr);
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc == 2) {
        input = fopen(argv[1], "rb");
        if (input == NULL) {
            perror(argv[1]);
            return 1;
        }
    }
    /* One byte more than the limit tells an oversized document apart. */
    unsigned char* document = malloc(maxDocument + 1);
    unsigned char* answer = malloc(answerCapacity);
    if (document == NULL || answer == NULL) return 1;
    size_t length = fread(document, 1, maxDocument + 1, input);
    if (input != stdin) fclose(input);
    if (length > maxDocument) {
        fputs("document larger than 2 MiB\n", stderr);
        return 1;
    }
    uint64_t written = cut_calculate(document, length, answer, answerCapacity);
    int status = 0;
    if (written == 0 || answer[0] == '!') {
        fwrite(answer, 1, (size_t)written, stderr);
        fputc('\n', stderr);
        status = 1;
    } else {
        fwrite(answer, 1, (size_t)written, stdout);
    }
    free(document);
    free(answer);
    return status;
}
