#pragma once

// Registers the advertising service's component type, and the engine's
// below it, with the type registry. Later calls do nothing.
void registerMediationTypes();
