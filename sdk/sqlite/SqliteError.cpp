/*
 * Recognises an unusable database file from the stored SQLite result code.
 */
#include "sdk/sqlite/SqliteError.h"

#include <sqlite3.h>

namespace engine {

bool SqliteError::damagedFile() const {
  // Extended result codes keep their primary code in the low byte.
  const int primary = resultCode_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace engine
