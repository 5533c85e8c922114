#include "core/RequestDir.h"

Text TScriptedRequestDir::Ask(const Text& title, const Text& start) {
  Asked.push_back({title, start, {}});
  return Next();
}

Text TScriptedRequestDir::AskFile(const Text& title, const Text& filter, const Text& start) {
  Asked.push_back({title, start, filter});
  return Next();
}

bool TScriptedRequestDir::Confirm(const Text& question) {
  Asked.push_back({question, {}, {}});
  if (Confirms.empty()) return false;
  const bool answer = Confirms.front();
  Confirms.pop_front();
  return answer;
}

Text TScriptedRequestDir::Next() {
  if (Answers.empty()) return {};
  Text answer = std::move(Answers.front());
  Answers.pop_front();
  return answer;
}
