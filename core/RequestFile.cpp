/*
 * Sends each question to the requester installed in Current, else to the file layer's, and holds
 * the scripted versions, which record a question before looking for its answer.
 */
#include "core/RequestFile.h"

#include "core/TFiles.h"

Text TRequestFile::Request(const Text& title, const Text& filter, const Text& start) {
  return Current ? Current->Ask(title, filter, start) : TFiles::Request_File(title, filter, start);
}

bool TRequestConfirm::Confirm(const Text& question) {
  if (Current) return Current->Ask(question);
  // The pointer is tested first, so with no requester at all the answer is no.
  return TFiles::Requester && TFiles::Requester->Confirm(question);
}

Text TScriptedRequestFile::Ask(const Text& title, const Text& filter, const Text& start) {
  Asked.push_back({title, filter, start});
  if (Answers.empty()) return {};
  Text answer = std::move(Answers.front());
  Answers.pop_front();
  return answer;
}

bool TScriptedRequestConfirm::Ask(const Text& question) {
  Asked.push_back(question);
  if (Answers.empty()) return false;
  const bool answer = Answers.front();
  Answers.pop_front();
  return answer;
}
