/* What expat needs of libc in the WebAssembly build beyond what the
 * module's libc gives without files. */
#include <stddef.h>
#include <stdlib.h>
#include <unistd.h>

void arc4random_buf(void* buffer, size_t size);
_Noreturn void __assert_fail(const char* expression, const char* file, int line,
                             const char* function);

/* The salt of its hash tables, once a parser: libc here has no getrandom,
 * and getentropy is answered by the API's imports from
 * crypto.getRandomValues. */
void arc4random_buf(void* buffer, size_t size) {
  unsigned char* at = buffer;
  while (size > 0) {
    const size_t part = size < 256 ? size : 256; /* getentropy's most at once */
    if (getentropy(at, part) != 0) abort();
    at += part;
    size -= part;
  }
}

/* Its assertions stay on, as in Debian's build; one that fails stops the
 * module as running out of memory does (the API starts a fresh one), with
 * nothing printed: the module has no stderr, and printing would bring in
 * libc's whole formatted output. */
_Noreturn void __assert_fail(const char* expression, const char* file, int line,
                             const char* function) {
  (void)expression;
  (void)file;
  (void)line;
  (void)function;
  abort();
}
