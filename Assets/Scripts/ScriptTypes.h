#pragma once

// Registers every component type of the game, and of the layers below it,
// with the type registry. Executables call it once before the first scene
// is read; later calls do nothing.
void registerScriptTypes();
