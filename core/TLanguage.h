#pragma once
// Every visible word comes from a language file in the program's "language"
// folder: key/value lines whose encoding is named by a BOM. The same file sets
// the language's properties (right-to-left writing, colon and question texts,
// native digits, words stored reversed). Right-to-left languages get their
// texts reversed into visual order by the drawing layer; the language named
// "Arabic" also has its letters shaped by their neighbours, with the letter
// forms taken from "Arabic.codes.txt".

#include <memory>

#include "core/TVar.h"

class TLanguage {
 public:
  TLanguage() = delete;

  // The name that stands for the built-in English words: no file is read.
  static inline const Text BuiltInName = u"incbin::English.ini";

  // Words of every language loaded so far (a later file overrides); the
  // language list under "language.1", "language.2", ...; missing keys asked
  // for, with empty texts. None until Init.
  static inline std::unique_ptr<TVar> Words;
  // The language's file name without folder and extension.
  static inline Text Name;
  // 1 while the language is written right to left.
  static inline int RightAlign = 0;
  // Put after a label before its value.
  static inline Text Colon = u":";
  // Ends a question.
  static inline Text Question = u"?";
  // Joins parts of a composed line.
  static inline Text Separator = u"::";
  // 0: the text entry shifts letters by itself; no language turns it on.
  static inline int AutoShift = 0;
  // 1 while the file's words are stored reversed (from the key
  // "language.reserve" on), for files written in visual order.
  static inline int ReversedWords = 0;
  // Ten characters standing for "1234567890" in that order; empty for none.
  static inline Text NativeDigits;
  // Set by the text entry so that its next shaped text is shaped even without
  // an Arabic letter; cleared by that shaping.
  static inline int ForceShaping = 0;

  // Arabic letter tables, one character per line of "Arabic.codes.txt": a
  // letter's position in ArabicBase is its index in the four form tables.
  static inline Text ArabicBase;
  static inline Text ArabicIsolated;
  static inline Text ArabicFinal;
  static inline Text ArabicMedial;
  static inline Text ArabicInitial;

  // Start-up: a fresh word store, the English words, then the language list
  // (every "*.ini" of the folder, sorted).
  static void Init();
  // Loads a language file from the language folder over the current words.
  // 1 when the file was read; 0 when it cannot be opened or for BuiltInName,
  // leaving words and properties as they were (Name is set either way).
  static int setLanguage(const Text& fileName);
  // The word of a dotted key (any case). A missing key falls back to the key
  // cut before its first blank, then to that cut key itself. The integer is
  // not used.
  static Text getWord(TextView key, int unused = 0);
  // The file name of language n of the list (from 1); empty past the end.
  static Text getLanguage(int n);

  // The text reversed while the language is right-to-left.
  static Text Reverse(TextView text);
  // Shapes a text given in visual order for drawing. Languages other than
  // "Arabic" or not right-to-left only lose U+1F42, and `found` is left alone.
  // Otherwise `found` tells whether an Arabic letter occurs; with checkOnly
  // that is all, and the result is empty. A text without Arabic letters comes
  // back reversed behind a blank (unless ForceShaping), so that it reads in
  // its own order once the drawing layer reverses the line.
  static Text Render(TextView text, int& found, bool checkOnly = false);
  // A name or title for a composed right-to-left Arabic line: reversed when it
  // holds no Arabic letter, so it reads left to right after the line's
  // reversal.
  static Text ReverseWord(TextView text);
  // Western digits replaced by the native digits while right-to-left.
  static Text ReverseNumber(TextView text);
  // Label, colon (unless noColon), blank, value. A right-to-left label with
  // an Arabic letter gets the value reversed and in native digits.
  static Text TimeSwap(TextView label, TextView value, bool noColon = false);

  // The language folder below the program folder, with a trailing "/".
  static Text Folder();
  // Forgets every word, property and letter table (tests).
  static void Reset();

 private:
  static void ResetProperties();
  // False for a damaged line: one without "=" (not a comment, not too short to count) or one holding a
  // control character.
  static bool ReadWordLine(const Text& line);
  // Rebuilds the letter tables from "Arabic.codes.txt" and writes the five
  // table files beside it, so that an operator can check the table.
  static void LoadArabicCodes();
  static bool IsArabicLetter(char16_t c);
  static TVar& Store();
};
