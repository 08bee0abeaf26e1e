#include "runtime/web/BrowserAudio.h"

#include <emscripten.h>

namespace engine {

namespace {
// SDL keeps its audio context in Module.SDL2 once a device is open.
EM_JS(void, resumeSuspendedContext, (), {
  const sdl = Module['SDL2'];
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
});
}  // namespace

void BrowserAudio::resumeAfterGesture() { resumeSuspendedContext(); }

}  // namespace engine
