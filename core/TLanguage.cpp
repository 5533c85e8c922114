/*
 * Keeps the visible words in one store and lays each language file over it, so a key absent from
 * the newest file keeps its earlier text. Init builds the store and the language list; setLanguage
 * resets the properties and hands each line to ReadWordLine, which separates property keys from
 * words; getWord reads the result. The switch to reversed words acts on the lines after it, so
 * line order in a file matters.
 */
#include "core/TLanguage.h"

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TextFileReader.h"

namespace {

// The file name without folder and extension.
Text BaseName(const Text& fileName) {
  const size_t slash = fileName.find_last_of(u"/\\");
  Text name = slash == Text::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != Text::npos) name.erase(dot);
  return name;
}

}  // namespace

Text TLanguage::Folder() { return ProgramDir() + u"/language/"; }

TVar& TLanguage::Store() {
  // Words asked for before Init still work; they fall back to their keys.
  if (!Words) Words = std::make_unique<TVar>();
  return *Words;
}

void TLanguage::Init() {
  Words = std::make_unique<TVar>();
  setLanguage(u"English.ini");
  int count = 0;
  for (const Text& name : TFiles::Load_Dir(ProgramDir() + u"/language", 0)) {
    // The number advances only for matching names, so the list has no gaps and getLanguage can be
    // called from 1 until it returns an empty text.
    if (EndsWith(name, u".ini")) Words->SetStr(u"language." + FromInt(++count), name);
  }
}

void TLanguage::ResetProperties() {
  RightAlign = 0;
  ReversedWords = 0;
  Question = u"?";
  Colon = u":";
  Separator = u"::";
  AutoShift = 0;
  NativeDigits.clear();
}

bool TLanguage::ReadWordLine(const Text& line) {
  if (line.size() < 3 || line[0] == u';') return true;
  const size_t at = line.find(u'=');
  if (at == Text::npos) return false;
  // No file of words holds a control character: the line is kept as it reads but reported as damage.
  const bool damaged = HasControlCharacter(line);
  // "Menu.Play Now=Go" is stored as "menu.play_now" with the value "Go"; the value keeps its case
  // and blanks.
  const Text key = Lower(Replace(line.substr(0, at), u" ", u"_"));
  const Text value = line.substr(at + 1);
  if (key == u"language.right_align") {
    if (value == u"1") RightAlign = 1;
    if (value == u"0") RightAlign = 0;
  } else if (key == u"language.colon") {
    Colon = value;
  } else if (key == u"language.question") {
    Question = Trim(value);
  } else if (key == u"language.autoshift") {
    AutoShift = 0;
  } else if (key == u"language.reserve") {
    ReversedWords = 1;
  } else if (key == u"language.numbers") {
    NativeDigits = value;
  } else if (ReversedWords == 1 && key.find(u"options.keys") == Text::npos && key.find(u"language") == Text::npos) {
    Words->SetStr(key, Reverse(value));
  } else {
    Words->SetStr(key, value);
  }
  return !damaged;
}

int TLanguage::setLanguage(const Text& fileName) {
  std::shared_ptr<TStream> in;
  if (fileName == BuiltInName) {
    Name = u"English";
  } else {
    in = TextFileReader::CreateStream(Folder() + fileName, true);
    Name = BaseName(fileName);
  }
  if (Name == u"Arabic") LoadArabicCodes();
  if (!in) {
    if (fileName != BuiltInName) WriteLog(u"Language file " + Folder() + fileName + u" could not be read");
    return 0;
  }

  // Words is null if Init has not run; the direct uses below need the store this call creates.
  Store();
  // Must come before the lines are read: a file that leaves out a property then gets the default,
  // not the previous language's setting.
  ResetProperties();
  for (const char16_t* credit : {u"lanugage.credit.2", u"lanugage.credit.3", u"lanugage.credit.4"})
    Words->SetStr(credit, u" ");
  int damaged = 0;
  while (!in->Eof()) damaged += ReadWordLine(in->ReadLine()) ? 0 : 1;
  TextFileReader::Reset();
  if (damaged > 0)
    WriteLog(u"Language file " + Folder() + fileName + u": " + FromInt(damaged) +
             u" damaged lines (no \"=\", or control characters)");
  return 1;
}

Text TLanguage::getWord(TextView key, int) {
  TVar& words = Store();
  Text word = words.GetStr(key, u"");
  if (!word.empty()) return word;
  // "menu.play now" is retried as "menu.play", and that shorter key is what the caller gets if it
  // has no word either.
  Text cut(key);
  const size_t blank = cut.find(u' ');
  if (blank != Text::npos) {
    cut = Trim(cut.substr(0, blank));
    word = words.GetStr(cut, u"");
    if (!word.empty()) return word;
  }
  return cut;
}

Text TLanguage::getLanguage(int n) {
  return Store().GetStr(u"language." + FromInt(n), u"");
}

void TLanguage::Reset() {
  Words.reset();
  Name.clear();
  ResetProperties();
  ForceShaping = 0;
  ArabicBase.clear();
  ArabicIsolated.clear();
  ArabicFinal.clear();
  ArabicMedial.clear();
  ArabicInitial.clear();
  TextFileReader::Reset();
}
