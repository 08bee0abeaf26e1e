#include "platform/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

extern char** environ;

#ifdef __EMSCRIPTEN__
// A browser has no programs to start: the page opens the address in a tab of
// its own, handed over as text, never as script.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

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
#ifdef __EMSCRIPTEN__
  openInNewTab(url.c_str());
  return true;
#else
  reapOpeners();
  // The address is one argument of the opener: no shell ever sees it.
  std::string program = opener_;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::shared().error("could not start " + opener_ + " for " + url);
    return false;
  }
  openers_.push_back(pid);
  return true;
#endif
}

AppServices::~AppServices() { reapOpeners(); }

// An opener that has exited stays a zombie until it is waited for; the game
// never blocks on one, it collects those that are done.
void AppServices::reapOpeners() {
  std::erase_if(openers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void AppServices::requestFullscreen(bool on) {
  fullscreen_ = on;
  if (fullscreenHandler_) fullscreenHandler_(on);
}

void AppServices::quit() {
  quitRequested_ = true;
  Log::shared().info("quit requested");
}

}  // namespace engine
