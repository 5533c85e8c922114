#include "core/RequestDir.h"

Text TScriptedRequestDir::Ask(const Text& title, const Text& start) {
  Asked.push_back({title, start});
  if (Answers.empty()) return {};
  Text answer = std::move(Answers.front());
  Answers.pop_front();
  return answer;
}
