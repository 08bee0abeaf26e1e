#pragma once

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The game started as its own process, as a player starts it, and the
// screenshot it wrote read back.
namespace window_test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

inline Picture load(const std::string& path) {
  Picture p;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3), free);
  if (data) p.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * p.height * 3);
  return p;
}

// Fraction of the pixels of a region that pass a test.
template <class F>
inline double share(const Picture& p, int x0, int y0, int x1, int y1, F&& test) {
  long hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x, ++all) {
      const unsigned char* c = p.at(x, y);
      if (test(c[0], c[1], c[2])) ++hits;
    }
  }
  return all ? static_cast<double>(hits) / all : 0.0;
}

// Distinct colours (16 levels a channel) on a grid of every 4th pixel: a
// blank or one-colour picture has a handful.
inline std::size_t distinctColours(const Picture& p) {
  std::map<int, int> colours;
  for (int y = 0; y < p.height; y += 4) {
    for (int x = 0; x < p.width; x += 4) {
      const unsigned char* c = p.at(x, y);
      ++colours[(c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16)];
    }
  }
  return colours.size();
}

// The exit code of the game run with `args`; -1 when it did not exit.
inline int runGame(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    static std::string exe = PARKING_EXE;
    argv.push_back(exe.data());
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace window_test
