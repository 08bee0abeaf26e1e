#include "platform/render/MeshRenderer.h"

#include "platform/core/Registration.h"

namespace engine {

template <>
struct EnumNames<MeshShape> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"box", "cylinder", "sphere", "capsule", "plane", "wheel"};
    return n;
  }
};

namespace {
using Reg = Registration<MeshRenderer>;
}  // namespace

void MeshRenderer::registerType() {
  Reg("MeshRenderer", {Reg::field("mesh", &MeshRenderer::mesh),
                                        Reg::field("materials", &MeshRenderer::materials)});
}


void MeshRenderer::setMaterial(Material* m) {
  if (materials.empty()) {
    materials.push_back(m);
  } else {
    materials.front() = m;
  }
}

}  // namespace engine
