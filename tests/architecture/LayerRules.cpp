/*
 * Reads the #include lines of the project's source files as plain text and reports those that
 * break the order of the layers. gameLayers holds the order and the library headers closed to each
 * layer; sourceFiles and includesOf supply the files and their includes to both public checks. One
 * check compares the layers of the two files, the other gathers which folder includes which and
 * looks for pairs that include each other. Nothing is preprocessed, so an include inside an
 * inactive #if counts as well.
 */
#include "LayerRules.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

const std::vector<Layer>& gameLayers() {
  static const std::vector<Layer> layers = {
      {"platform", "platform", {"SDL", "GL/", "GLES3/", "epoxy/", "imgui", "backends/"}},
      {"sdk", "sdk", {"SDL", "GL/", "GLES3/", "epoxy/", "imgui", "backends/", "btBulletDynamicsCommon", "Bullet"}},
      {"mediation", "mediation", {"SDL", "GL/", "GLES3/", "epoxy/", "imgui", "backends/", "btBulletDynamicsCommon", "Bullet"}},
      {"game", "Assets/Scripts", {"SDL", "GL/", "GLES3/", "epoxy/", "imgui", "backends/", "btBulletDynamicsCommon", "Bullet", "sqlite3"}},
      // The runtime reaches GL only through runtime/gl/Gl.h, which picks the
      // desktop's or the browser's headers.
      {"runtime", "runtime", {"GL/", "GLES3/", "epoxy/"}},
  };
  return layers;
}

namespace {

// The layer a project path belongs to, as an index into gameLayers(); -1 for none.
int layerOf(const std::string& path) {
  const auto& layers = gameLayers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // rfind from position 0 tests whether the path begins with the root. The added slash keeps a
    // folder such as "runtime_old" out of the runtime layer.
    if (path.rfind(layers[i].root + "/", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

struct Include {
  int line;
  bool system;
  std::string target;
};

std::vector<Include> includesOf(const fs::path& file) {
  // Group 1 is the opening sign, which tells <...> from "...", and group 2 the name between the
  // signs. The ^ leaves out lines where anything but space comes before the #, such as an include
  // commented out with //.
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, m, pattern)) found.push_back({line, m[1] == "<", m[2]});
  }
  return found;
}

// Every layer source file, relative to the project root.
std::vector<std::string> sourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const Layer& layer : gameLayers()) {
    // A layer without a folder is skipped, so a small test tree need not hold them all.
    if (!fs::is_directory(root / layer.root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer.root)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  return files;
}

}  // namespace

std::vector<LayerBreach> findLayerBreaches(const fs::path& root) {
  std::vector<LayerBreach> breaches;
  const auto& layers = gameLayers();
  for (const std::string& file : sourceFiles(root)) {
    // sourceFiles lists only what lies under a layer's root, so this is an index into layers and
    // not -1.
    const int own = layerOf(file);
    for (const Include& inc : includesOf(root / file)) {
      if (inc.system) {
        // Folder runtime/gl is where the GL headers may be included, so the bans on library
        // headers do not apply there.
        if (file.rfind("runtime/gl/", 0) == 0) continue;
        for (const std::string& prefix : layers[own].forbiddenSystemHeaders) {
          if (inc.target.rfind(prefix, 0) == 0)
            breaches.push_back({file, inc.line, inc.target, layers[own].name + " may not use " + prefix});
        }
        continue;
      }
      // A higher index is a higher layer: platform (0) including sdk (1) is a breach, the reverse
      // is not. A target in no layer is -1; it is reported when its name has a slash, while a bare
      // name such as "LayerRules.h" passes as a file next to this one.
      const int target = layerOf(inc.target);
      if (target > own)
        breaches.push_back({file, inc.line, inc.target,
                            layers[own].name + " may not include " + layers[target].name + ", a layer above it"});
      else if (target < 0 && inc.target.find('/') != std::string::npos)
        breaches.push_back({file, inc.line, inc.target, "includes a file outside the layers"});
    }
  }
  return breaches;
}

// Considers direct pairs only: three folders that include each other in a ring are not reported.
std::vector<std::string> findMutualFolders(const fs::path& root) {
  std::map<std::string, std::set<std::string>> folderIncludes;
  for (const std::string& file : sourceFiles(root)) {
    const std::string folder = fs::path(file).parent_path().generic_string();
    for (const Include& inc : includesOf(root / file)) {
      // Library headers and names outside the layers, bare file names among them, give no folder
      // to compare.
      if (inc.system || layerOf(inc.target) < 0) continue;
      const std::string targetFolder = fs::path(inc.target).parent_path().generic_string();
      if (targetFolder != folder) folderIncludes[folder].insert(targetFolder);
    }
  }
  std::vector<std::string> pairs;
  for (const auto& [folder, targets] : folderIncludes) {
    for (const std::string& target : targets) {
      // find adds no entry to the map being walked, as operator[] would. Each pair is met from
      // both sides, and folder < target lets only one through: "platform/core <-> platform/store",
      // not the reverse.
      auto back = folderIncludes.find(target);
      if (folder < target && back != folderIncludes.end() && back->second.count(folder))
        pairs.push_back(folder + " <-> " + target);
    }
  }
  return pairs;
}
