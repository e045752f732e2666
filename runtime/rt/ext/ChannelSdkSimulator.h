// A simulated channel SDK extension for this platform, where the phone SDK does not exist. It
// records every call with its arguments and answers log-in, log-out and exit with the statuses
// and codes of its script; it can send "exit" and "userChange" on request. Tests and the demo
// configure it through the shared state that install() returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Value.h"
#include "rt/ext/ExtensionProvider.h"

namespace rt {

class ChannelSdkSimulator {
 public:
  struct Call {
    std::string function;
    std::vector<Value> args;
  };
  // What the simulator answers; an empty level sends no status for that request.
  struct Script {
    std::string loginLevel = "loginComplete";
    std::string loginCode = "1|10001|sim-token-0001";
    std::string logoutLevel = "logoutComplete";
    std::string logoutCode = "";
    std::string exitLevel = "exitGameSuccess";
    std::string exitCode = "0";
  };
  struct State {
    Script script;
    std::vector<Call> calls;
    // Sends a status to the latest context, as the SDK does on its own (for "exit", "userChange").
    void send(const std::string& code, const std::string& level) const;
    ExtensionProvider::StatusSender latest;
  };

  // Installs the simulator under `extensionId`; every context shares the returned state.
  static std::shared_ptr<State> install(const std::string& extensionId);
};

}  // namespace rt
