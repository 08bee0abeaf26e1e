/*
 * Mounts an IndexedDB-backed folder and copies it in and out with asynchronous syncs. The
 * JavaScript callbacks change flags on the page, which the C++ methods poll, while written_ stays
 * on the C++ side. One syncing flag covers loading and saving, so two copies never overlap.
 */
#include "runtime/web/PersistentFolder.h"

#include <emscripten.h>

namespace engine {

namespace {

// The state of the copies lives with the page (Module.parkingStorage), as
// their callbacks come from the browser's event loop.
EM_JS(void, mountAndLoad, (const char* folder), {
  const path = UTF8ToString(folder);
  const storage = {loaded: false, syncing: true};
  Module['parkingStorage'] = storage;
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    if (error) console.error('the saved game cannot be read from IndexedDB: ' + error);
    else console.log('persistent storage loaded from IndexedDB');
    storage.loaded = true;
    storage.syncing = false;
  });
});

EM_JS(int, isLoaded, (), { return Module['parkingStorage'].loaded ? 1 : 0; });

EM_JS(int, isSyncing, (), { return Module['parkingStorage'].syncing ? 1 : 0; });

// 0 when a copy is under way already.
EM_JS(int, startSaving, (), {
  const storage = Module['parkingStorage'];
  if (storage.syncing) return 0;
  storage.syncing = true;
  FS.syncfs(false, function(error) {
    if (error) console.error('the game cannot be saved to IndexedDB: ' + error);
    else console.debug('persistent storage flushed to IndexedDB');
    storage.syncing = false;
  });
  return 1;
});

}  // namespace

PersistentFolder::PersistentFolder(std::string path) : path_(std::move(path)) { mountAndLoad(path_.c_str()); }

bool PersistentFolder::loaded() const { return isLoaded() != 0; }

void PersistentFolder::flushIfWritten() {
  // written_ is cleared when the copy starts, not when it ends, so a write during the copy sets it
  // again and leads to another copy.
  if (written_ && loaded() && startSaving() != 0) written_ = false;
}

// Both tests are needed: written_ is already false while the copy is still running.
bool PersistentFolder::flushed() const { return !written_ && isSyncing() == 0; }

}  // namespace engine
