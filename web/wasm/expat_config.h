/* expat's configuration in the WebAssembly modules (web/wasm/CMakeLists.txt),
 * for what lib/src/stems/lift.cpp uses: no namespaces; parameter entities
 * and the external DTD never read, as the native reader sets them. */
#pragma once
#define BYTEORDER 1234
#include <stddef.h>
#define HAVE_ARC4RANDOM_BUF 1
void arc4random_buf(void* buffer, size_t size); /* web/expat_support.c */
#define HAVE_MEMMOVE 1
#define XML_CONTEXT_BYTES 1024
/* upstream's smaller build of its tokenizer: a few kilobytes less */
#define XML_MIN_SIZE 1
#define XML_DTD 1
#define XML_GE 1
/* expat's debugging output, asked for by environment variables, which the
 * page's module has none of: left out, with the printing it would need. */
#include <stdio.h>
#include <stdlib.h>
#define getenv(name) ((char*)0)
#define fprintf(...) 0
