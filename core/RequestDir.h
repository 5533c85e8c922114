#pragma once
// The operator's folder and file requesters. The drawn ones belong to the front
// end; the file layer only asks through this interface, so tests can script
// answers.

#include <deque>
#include <vector>

#include "platform/Text.h"

class TRequestDir {
 public:
  virtual ~TRequestDir() = default;
  // Asks for a folder, opening at `start`; the folder as the requester gives
  // it, or an empty text when the operator cancels.
  virtual Text Ask(const Text& title, const Text& start) = 0;
  // Asks for a file whose extension is one of `filter` ("mp3;ogg", or named
  // kinds "Executable:exe;Image Files:png,jpg"; empty for any), opening at
  // `start`; the file's path, or an empty text when the operator cancels.
  virtual Text AskFile(const Text& title, const Text& filter, const Text& start) = 0;
  // Asks a yes/no question; true for yes. One that cannot ask answers no.
  virtual bool Confirm(const Text& /*question*/) { return false; }
};

// Gives prepared answers in order and records every question (tests).
class TScriptedRequestDir : public TRequestDir {
 public:
  struct Question {
    Text Title;
    Text Start;
    Text Filter;  // a file question's filter; empty for a folder question
  };

  // The next answers, first in front; once they are used up every question is
  // cancelled.
  std::deque<Text> Answers;
  // The next answers to yes/no questions; once used up every answer is no.
  std::deque<bool> Confirms;
  // Every question asked, in order.
  std::vector<Question> Asked;

  Text Ask(const Text& title, const Text& start) override;
  Text AskFile(const Text& title, const Text& filter, const Text& start) override;
  // Recorded as a question with the text as its title.
  bool Confirm(const Text& question) override;

 private:
  Text Next();
};
