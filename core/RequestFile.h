#pragma once
// The operator's file requester and yes/no question. The libraries only ask through these interfaces, so
// tests can script the answers. Without one of them installed here the question goes to the file layer's
// requester (TFiles::Requester, the drawn one in the running program); without that either every question is
// cancelled (no file, answer no).

#include <deque>
#include <memory>
#include <vector>

#include "platform/Text.h"

class TRequestFile {
 public:
  virtual ~TRequestFile() = default;
  // Asks for a file, opening at `start`; `filter` lists the kinds offered as "Name:ext,ext;Name:ext". The
  // chosen path, or an empty text when the operator cancels.
  virtual Text Ask(const Text& title, const Text& filter, const Text& start) = 0;

  // The requester in use; none hands the question to the file layer's requester.
  static inline std::shared_ptr<TRequestFile> Current;
  // Asks the requester in use; empty when cancelled or when nobody can ask.
  static Text Request(const Text& title, const Text& filter, const Text& start);
};

class TRequestConfirm {
 public:
  virtual ~TRequestConfirm() = default;
  // True when the operator answers the question with yes.
  virtual bool Ask(const Text& question) = 0;

  // The question in use; none hands it to the file layer's requester.
  static inline std::shared_ptr<TRequestConfirm> Current;
  // True when the question in use is answered yes; no when nobody can ask.
  static bool Confirm(const Text& question);
};

// Gives prepared answers in order and records every question (tests).
class TScriptedRequestFile : public TRequestFile {
 public:
  struct Question {
    Text Title;
    Text Filter;
    Text Start;
  };
  std::deque<Text> Answers;  // once used up, every question is cancelled
  std::vector<Question> Asked;

  Text Ask(const Text& title, const Text& filter, const Text& start) override;
};

class TScriptedRequestConfirm : public TRequestConfirm {
 public:
  std::deque<bool> Answers;  // once used up, every answer is no
  std::vector<Text> Asked;

  bool Ask(const Text& question) override;
};
