// Settings fixed when the program is built (see launcher/CMakeLists.txt); command-line options of
// the launcher may override them for a run.
#pragma once

namespace kelloader::center {

// The update server's address: scheme, host and port, ending in "/".
constexpr const char* UPDATE_SERVER_ADDRESS = KEL_UPDATE_SERVER_ADDRESS;
// Content files downloaded at once (1: one after another).
constexpr int PARALLEL_DOWNLOADS = 4;

}  // namespace kelloader::center
