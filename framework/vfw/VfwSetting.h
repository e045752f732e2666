// Process-wide settings of the framework core, with their defaults. The main module may change
// any of them before it first uses the service that reads it.
#pragma once

#include <string>

namespace vfw {

struct VfwSetting {
  // Framework version text.
  static inline std::string VER = "1.0";
  // Bitmap clips with pointer handling pixel-test one pointer move in every bitMouseAccuracy + 1.
  static inline int bitMouseAccuracy = 3;
  // A gap between two frames longer than this (either sign, ms) is broadcast as a long gap.
  static inline int minCheatTime = 3000;
  static inline bool traceMode = true;
  // Scale given to every UI component when it is constructed.
  static inline double UIScale = 1;
  // Disk space (bytes) requested whenever a local save is flushed; 0 asks nothing beyond the data.
  static inline int maxLocalSpace = 0;
  // Key string of encrypted text resources; the publisher encrypts with the same setting.
  static inline std::string textCryptoKey = "tobekani";
};

}  // namespace vfw
