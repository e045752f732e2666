/*
 * Turns requests to a native extension into calls by name and its status events back into
 * callbacks. Each request stores its callback in a slot of its kind and then calls through
 * context(), which demands that init() has run. onStatus() picks the slot by the status level,
 * empties it and calls what it held; exit and user-change levels are dispatched as events instead.
 * Each status is traced first, with the log-in token masked.
 */
#include "ane/meizusdk/MeizuSdk.h"

#include <vector>

#include "ane/meizusdk/MeizuEvent.h"
#include "ane/meizusdk/MeizuEventStatus.h"
#include "ane/meizusdk/MeizuFunctions.h"
#include "rt/codec/Json.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/ext/StatusEvent.h"

namespace ane::meizusdk {

namespace {

// Empty pieces are kept: "1||x" gives "1", "" and "x". An empty code still gives one empty piece,
// so callers may read pieces[0] without a check.
std::vector<std::string> splitAtBars(const std::string& code) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t bar; (bar = code.find('|', start)) != std::string::npos; start = bar + 1)
    pieces.push_back(code.substr(start, bar - start));
  pieces.push_back(code.substr(start));
  return pieces;
}

// The first four characters of a token and an ellipsis; shorter tokens show nothing of themselves.
std::string maskToken(const std::string& token) {
  if (token.empty()) return token;
  // Eight bytes or fewer give the ellipsis alone: "abcdefgh" becomes "…", while "abcdefghi"
  // becomes "abcd…".
  return (token.size() > 8 ? token.substr(0, 4) : std::string()) + "…";
}

}  // namespace

rt::Ref<MeizuSdk> MeizuSdk::getIns() {
  static rt::Ref<MeizuSdk> instance = rt::make<MeizuSdk>();
  return instance;
}

// The slot is empty before the callback runs, so a repeated status of the same kind finds nothing
// to call.
rt::Fn MeizuSdk::take(rt::Fn& slot) {
  return std::exchange(slot, rt::Fn());
}

rt::ExtensionContext& MeizuSdk::context() {
  if (!m_context)
    throw rt::IllegalOperationError("MeizuSdk: init must come before any other request");
  return *m_context;
}

void MeizuSdk::init(const std::string& appId, const std::string& appKey,
                    const std::string& appSecret, rt::Fn onComplete) {
  m_onInitComplete = std::move(onComplete);
  // A new context replaces the earlier one, which is disposed so that it sends nothing more.
  if (m_context) m_context->dispose();
  m_context = rt::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
  // The listener goes on before the init call, so that a status sent during that call is heard
  // too.
  m_context->addEventListener(rt::StatusEvent::STATUS, rt::Fn(this, &MeizuSdk::onStatus));
  m_context->callWith(MeizuFunctions::INIT, appId, appKey, appSecret);
  // Completion means only that the init call has returned; no status is awaited.
  if (rt::Fn done = take(m_onInitComplete)) done();
}

void MeizuSdk::login(rt::Fn onComplete) {
  // Stored before the call, so an answer that arrives while the call is still running finds it. A
  // second login before the answer replaces the first callback.
  m_onLoginComplete = std::move(onComplete);
  context().call(MeizuFunctions::LOGIN);
}

void MeizuSdk::logout(rt::Fn onComplete) {
  m_onLogoutComplete = std::move(onComplete);
  context().call(MeizuFunctions::LOGOUT);
}

void MeizuSdk::meizuExitGame(rt::Fn onComplete) {
  m_onSdkExitGameComplete = std::move(onComplete);
  context().call(MeizuFunctions::END_GAME);
}

void MeizuSdk::meizuSetRoleData(int status, const std::string& masterCreateTime,
                                const std::string& masterId, const std::string& masterName,
                                const std::string& level, const std::string& zhiye,
                                const std::string& gonghui, const std::string& channel,
                                const std::string& channelName) {
  auto role = rt::PlainObject::of({{"roleId", masterId},
                                   {"roleName", masterName},
                                   {"roleCTime", masterCreateTime},
                                   {"roleLevel", level},
                                   {"roleZoneId", channel},
                                   {"roleZoneName", channelName}});
  // The role travels twice, as single arguments and as JSON. The creation time is only in the
  // JSON, zhiye and gonghui only among the arguments, whose order is part of the contract with the
  // extension.
  context().callWith(MeizuFunctions::SET_ROLE_DATA, masterId, masterName, level, zhiye, gonghui,
                     channel, channelName, rt::encodeJson(rt::Value(role)), status);
}

std::string MeizuSdk::statusTraceLine(const std::string& level, const std::string& code) {
  std::string shown = code;
  if (level == MeizuEventStatus::LOGIN_COMPLETE) {
    std::vector<std::string> pieces = splitAtBars(code);
    // With fewer than three pieces there is no token to mask and the code is shown as it came.
    // "1|42|abcdefghij" is traced as "[MeizuSdk: loginComplete]1|42|abcd…".
    if (pieces.size() >= 3) {
      pieces[2] = maskToken(pieces[2]);
      shown.clear();
      for (size_t i = 0; i < pieces.size(); ++i) shown += (i ? "|" : "") + pieces[i];
    }
  }
  return "[MeizuSdk: " + level + "]" + shown;
}

void MeizuSdk::onStatus(rt::StatusEvent& event) {
  const std::string& level = event.level();
  const std::string& code = event.code();
  rt::trace(statusTraceLine(level, code));
  if (level == MeizuEventStatus::LOGIN_COMPLETE) {
    onLoginStatus(code);
  } else if (level == MeizuEventStatus::LOGOUT_COMPLETE) {
    if (rt::Fn done = take(m_onLogoutComplete)) done();
  } else if (level == MeizuEventStatus::EXIT_GAME_SUCCESS) {
    if (rt::Fn done = take(m_onSdkExitGameComplete)) done(code);
  } else if (level == MeizuEvent::EXIT || level == MeizuEvent::USER_CHANGE) {
    // The level doubles as the event type, so MeizuEvent's constants must equal the extension's
    // level strings. Levels that match no branch are only traced.
    dispatchEvent(rt::make<MeizuEvent>(level));
  }
}

void MeizuSdk::onLoginStatus(const std::string& code) {
  rt::Fn done = take(m_onLoginComplete);
  if (!done) return;
  std::vector<std::string> pieces = splitAtBars(code);
  rt::Value userId = pieces.size() > 1 ? rt::Value(pieces[1]) : rt::Value();
  rt::Value token = pieces.size() > 2 ? rt::Value(pieces[2]) : rt::Value();
  // Success needs both the leading "1" and a token piece: "1|42|tok" gives (true, "42", "tok"),
  // "1|42" gives (false, "42", empty) and "0" gives false with two empty values.
  bool success = pieces[0] == "1" && pieces.size() > 2;
  done(success, userId, token);
}

namespace {
const rt::ClassRegistration registration = rt::describe<MeizuSdk>().base<rt::EventDispatcher>();
const rt::ClassRegistration eventRegistration =
    rt::describe<MeizuEvent>().base<rt::Event>().noFactory().field("data", &MeizuEvent::data);
}  // namespace

}  // namespace ane::meizusdk
