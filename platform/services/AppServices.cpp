#include "platform/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

extern char** environ;

namespace engine {

bool AppServices::isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
  const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  return scheme && printable && url.size() > 8;
}

bool AppServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    Log::shared().error("refused to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  openedUrls_.push_back(url);
  Log::shared().info("open url " + url);
  if (!launchUrls_) return true;
  // The address is one argument of the opener: no shell ever sees it.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::shared().error("could not start xdg-open for " + url);
    return false;
  }
  return true;
}

void AppServices::quit() {
  quitRequested_ = true;
  Log::shared().info("quit requested");
}

}  // namespace engine
