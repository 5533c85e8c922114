#pragma once
// The folder and file requesters drawn in the main window, a kiosk having no desktop: a list of the
// shown folder's sub-folders (and, for a file, its files of the wanted kinds), walked with the panel's
// keys. Up and Down move; Select enters a folder or chooses a file; the first row "[Use this folder]" of a
// folder question chooses the folder shown; Parent goes up and at the root cancels; Hide cancels. Modal
// like the text entry: the rest of the system keeps running while it is open. A yes/no question shows the
// rows "Yes" and "No", "No" selected; Parent and Hide answer no.

#include <vector>

#include "core/RequestDir.h"
#include "platform/Text.h"

class TRequester : public TRequestDir {
 public:
  // One row of the list.
  struct Row {
    Text Caption;     // what the row shows
    Text Path;        // the folder or file it stands for
    int isDir = 0;    // 1 for a folder
    int isUse = 0;    // 1 for the "[Use this folder]" row
  };

  static inline int Active = 0;         // 1 while a requester is open
  static inline Text Title;             // the question shown in the title plate
  static inline Text Folder;            // the folder shown, without a trailing "/" (the root is "/")
  static inline Text Filter;            // the wanted kinds of file as asked (see TRequestDir); empty for any
  static constexpr int kQuestion = 2;
  static inline int Files = 0;          // 1 for a file question, 0 for a folder question, 2 for yes/no
  static inline std::vector<Row> Rows;  // the rows of the folder shown
  static inline int Selected = 0;       // index of the selected row
  static inline int Result = 0;         // 0 open, 1 chosen, 2 cancelled
  static inline Text Chosen;            // the folder or file chosen

  Text Ask(const Text& title, const Text& start) override;
  Text AskFile(const Text& title, const Text& filter, const Text& start) override;
  bool Confirm(const Text& question) override;

  // Lists the folder into the rows, selecting the first. Returns 0.
  static int Show(const Text& folder);
  // One pass of the requester's input: a key word ("Up", "Down", "Select", "Parent", "Hide") or empty
  // to read the bound controls. 1 when the requester ends.
  static int Run(const Text& key);
  // Draws the requester over the frame. Returns 0.
  static int Paint();
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // The modal loop of one question; the answer, empty when cancelled.
  static Text Modal(const Text& title, const Text& filter, const Text& start, int files);
};
