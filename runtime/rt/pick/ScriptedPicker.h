// A picker for tests: it records every request and answers with what the test scripted, either
// queued before the request or given while it is open.
#pragma once

#include <deque>
#include <vector>

#include "rt/pick/PickerProvider.h"

namespace rt {

class ScriptedPicker : public PickerProvider {
 public:
  // Queues the answer to a later request (nothing: the user cancels).
  void queue(PickResult result) { m_queued.push_back(std::move(result)); }
  // Answers the open request; false when none is open.
  bool answer(PickResult result);

  const std::vector<PickRequest>& requests() const { return m_requests; }
  bool isOpen() const { return static_cast<bool>(m_answer); }
  int closed() const { return m_closed; }

  void open(const PickRequest& request, Answer answer) override;
  void close() override;

 private:
  std::vector<PickRequest> m_requests;
  std::deque<PickResult> m_queued;
  Answer m_answer;
  int m_closed = 0;
};

}  // namespace rt
