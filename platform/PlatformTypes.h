#pragma once

namespace engine {

// Registers every component type of the engine with the type registry, so
// that scene files, button bindings and invoke-by-name can find them.
// Executables call it (or a higher layer's function, which calls it) once
// before the first scene is read; later calls do nothing.
void registerPlatformTypes();

}  // namespace engine
