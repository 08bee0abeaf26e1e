/*
 * Creates a uniquely named folder under the system's temporary path, throwing if that fails, and
 * deletes it on destruction, where errors are ignored.
 */
#include "tests/common/ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace test_support {

ScratchFolder::ScratchFolder(const std::string& label) {
  std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real name only after
  // this call.
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // A test may have made a folder in it read-only; the clean-up must still work.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Rights are added before the iterator steps into the folder, since listing it needs them.
    if (it->is_directory(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
