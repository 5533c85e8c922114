#include "core/RequestDir.h"

Text TScriptedRequestDir::Ask(const Text& title, const Text& start) {
  Asked.push_back({title, start, {}});
  return Next();
}

Text TScriptedRequestDir::AskFile(const Text& title, const Text& filter, const Text& start) {
  Asked.push_back({title, start, filter});
  return Next();
}

Text TScriptedRequestDir::Next() {
  if (Answers.empty()) return {};
  Text answer = std::move(Answers.front());
  Answers.pop_front();
  return answer;
}
