#include "rt/ext/ChannelSdkSimulator.h"

#include "rt/core/Error.h"

namespace rt {

namespace {

class Provider : public ExtensionProvider {
 public:
  Provider(std::shared_ptr<ChannelSdkSimulator::State> state, StatusSender send)
      : m_state(std::move(state)), m_send(std::move(send)) {
    m_state->latest = m_send;
  }

  Value call(std::string_view function, Args args) override {
    m_state->calls.push_back({std::string(function), std::vector<Value>(args.begin(), args.end())});
    const auto& s = m_state->script;
    if (function == "login")
      answer(s.loginCode, s.loginLevel);
    else if (function == "logout")
      answer(s.logoutCode, s.logoutLevel);
    else if (function == "endGame")
      answer(s.exitCode, s.exitLevel);
    else if (function != "init" && function != "setRoleData")
      throw ArgumentError("The channel SDK has no function \"" + std::string(function) + "\"");
    return Value();
  }
  void dispose() override {
    m_send = nullptr;
    m_state->latest = nullptr;
  }

 private:
  void answer(const std::string& code, const std::string& level) {
    if (!level.empty() && m_send) m_send(code, level);
  }
  std::shared_ptr<ChannelSdkSimulator::State> m_state;
  StatusSender m_send;
};

}  // namespace

void ChannelSdkSimulator::State::send(const std::string& code, const std::string& level) const {
  if (latest) latest(code, level);
}

std::shared_ptr<ChannelSdkSimulator::State> ChannelSdkSimulator::install(
    const std::string& extensionId) {
  auto state = std::make_shared<State>();
  ExtensionRegistry::install(extensionId,
                             [state](const std::string&, ExtensionProvider::StatusSender send) {
                               return std::make_unique<Provider>(state, std::move(send));
                             });
  return state;
}

}  // namespace rt
