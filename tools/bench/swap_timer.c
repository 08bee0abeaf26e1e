/* Preloaded into a program (LD_PRELOAD) to time its frames from the outside:
 * the time from each buffer swap to the next, whether the program swaps
 * through GLX or through SDL, one line of milliseconds per frame, appended to
 * the file SWAP_TIMER_LOG names. The first swap writes "first_swap_ns N"
 * instead, N the wall clock's nanoseconds since 1970 (so that the time from
 * the program's start to its first frame shown can be taken outside it).
 *   cc -shared -fPIC -O2 -o swap_timer.so swap_timer.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* logFile(void) {
  static FILE* file;
  static int opened;
  if (!opened) {
    opened = 1;
    const char* path = getenv("SWAP_TIMER_LOG");
    if (path) file = fopen(path, "a");
  }
  return file;
}

static void swapped(void) {
  static struct timespec last;
  static int started;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  FILE* file = logFile();
  if (!started && file) {
    struct timespec wall;
    clock_gettime(CLOCK_REALTIME, &wall);
    fprintf(file, "first_swap_ns %lld\n", (long long)wall.tv_sec * 1000000000LL + wall.tv_nsec);
    fflush(file);
  }
  if (started && file) {
    fprintf(file, "%.3f\n", (double)(now.tv_sec - last.tv_sec) * 1e3 + (double)(now.tv_nsec - last.tv_nsec) / 1e6);
    fflush(file);
  }
  started = 1;
  last = now;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static void (*real)(void*, unsigned long);
  if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
  real(display, drawable);
  swapped();
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  swapped();
}
