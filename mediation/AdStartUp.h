#pragma once

// How one start-up attempt of the advertising service ended.
enum class AdStartUp {
  Offline,      // no internet: nothing was requested; the service tries again later
  Initialised,  // the mediation SDK is up and every ad format has been requested
};
