/*
 * Registers Recorder by name, with the methods that scene files and scheduled calls can name, and
 * holds the one timeline all recorders share. Nothing here empties it; linesOf copies matching
 * lines and leaves it unchanged.
 */
#include "Recorder.h"

#include "platform/core/Registration.h"

namespace {
using Reg = engine::Registration<Recorder>;
const Reg registration("Recorder", {},
                       {Reg::method("ping", &Recorder::ping), Reg::method("pong", &Recorder::pong),
                        Reg::method("chainZero", &Recorder::chainZero)});
}  // namespace

std::vector<std::string>& Recorder::timeline() {
  static std::vector<std::string> lines;
  return lines;
}

void Recorder::chainZero() {
  note("chainZero");
  invoke("ping", 0.0f);
}

std::vector<std::string> linesOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : Recorder::timeline()) {
    if (line.starts_with(prefix)) out.push_back(line);
  }
  return out;
}
