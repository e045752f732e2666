/*
 * Records each request and answers it at once from the queue, or holds it until answer() or
 * close().
 */
#include "rt/pick/ScriptedPicker.h"

#include <utility>

namespace rt {

void ScriptedPicker::open(const PickRequest& request, Answer answer) {
  m_requests.push_back(request);
  m_answer = std::move(answer);
  if (m_queued.empty()) return;
  PickResult result = std::move(m_queued.front());
  m_queued.pop_front();
  this->answer(std::move(result));
}

bool ScriptedPicker::answer(PickResult result) {
  if (!m_answer) return false;
  // Cleared before the call, so the handler may open the next request.
  Answer answer = std::exchange(m_answer, nullptr);
  answer(std::move(result));
  return true;
}

void ScriptedPicker::close() {
  if (m_answer) ++m_closed;
  m_answer = nullptr;
}

}  // namespace rt
