// The right-to-left half of TLanguage: reversing, digit replacement and the
// shaping of Arabic letters by their neighbours.

#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "platform/Stream.h"

namespace {

constexpr char16_t kDropped = u'\u1F42';

// A column of the codes file: up to four hexadecimal digits from `pos` (from
// 0), ending at the first other character; 0 without digits.
char16_t HexColumn(const Text& line, size_t pos) {
  unsigned value = 0;
  for (size_t i = pos; i < pos + 4 && i < line.size(); ++i) {
    const int digit = HexDigitValue(line[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<char16_t>(value);
}

}  // namespace

bool TLanguage::IsArabicLetter(char16_t c) { return ArabicBase.find(c) != Text::npos; }

void TLanguage::LoadArabicCodes() {
  Text* const tables[] = {&ArabicBase, &ArabicIsolated, &ArabicFinal, &ArabicMedial, &ArabicInitial};
  const char16_t* const files[] = {u"Arabic.ArabicOriginal.txt", u"Arabic.ArabicIsolated.txt",
                                   u"Arabic.ArabicFinal.txt", u"Arabic.ArabicMedial.txt",
                                   u"Arabic.ArabicInitial.txt"};
  Text listings[5];
  for (Text* table : tables) table->clear();

  if (const auto in = TStream::OpenRead(Folder() + u"Arabic.codes.txt")) {
    for (int number = 1; !in->Eof(); ++number) {
      const Text line = in->ReadLine();
      const char16_t base = HexColumn(line, 0);
      char16_t forms[5] = {base, HexColumn(line, 5), HexColumn(line, 10), HexColumn(line, 15), HexColumn(line, 20)};
      // A line may leave out the final and medial forms: the letter itself
      // stands in for them.
      if (forms[2] == 0) forms[2] = base;
      if (forms[3] == 0) forms[3] = base;
      for (int t = 0; t < 5; ++t) {
        tables[t]->push_back(forms[t]);
        listings[t] += FromInt(number) + u" = " + Text(1, forms[t]) + u"\r";
      }
    }
  }
  for (int t = 0; t < 5; ++t) {
    if (const auto out = TStream::OpenWrite(u"utf8::" + Folder() + files[t])) {
      out->WriteText(listings[t]);
      out->Close();
    }
  }
}

Text TLanguage::Reverse(TextView text) { return RightAlign == 1 ? TFunc::Reverse(text) : Text(text); }

Text TLanguage::Render(TextView text, int& found, bool checkOnly) {
  Text plain;
  plain.reserve(text.size());
  for (char16_t c : text)
    if (c != kDropped) plain.push_back(c);
  if (Name != u"Arabic" || RightAlign != 1) return plain;

  found = 0;
  Text shaped;
  shaped.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    const char16_t c = plain[i];
    const size_t index = ArabicBase.find(c);
    if (index == Text::npos) {
      shaped.push_back(c);
      continue;
    }
    found = 1;
    if (checkOnly) return {};
    // Visual order: the letter before is the one that follows in reading.
    const bool before = i > 0 && IsArabicLetter(plain[i - 1]);
    const bool after = i + 1 < plain.size() && IsArabicLetter(plain[i + 1]);
    const Text& forms = before ? (after ? ArabicMedial : ArabicInitial) : (after ? ArabicFinal : ArabicIsolated);
    shaped.push_back(forms[index]);
  }
  if (checkOnly) return {};
  if (found == 0 && ForceShaping != 1) return TFunc::Reverse(plain + u" ");
  ForceShaping = 0;
  return shaped;
}

Text TLanguage::ReverseWord(TextView text) {
  if (RightAlign != 1 || Name != u"Arabic") return Text(text);
  for (char16_t c : text)
    if (IsArabicLetter(c)) return Text(text);
  return TFunc::Reverse(text);
}

Text TLanguage::ReverseNumber(TextView text) {
  Text result(text);
  if (RightAlign != 1 || NativeDigits.empty()) return result;
  const TextView western = u"1234567890";
  // A digit without a native counterpart (a short "language.numbers") stays.
  for (size_t k = 0; k < western.size() && k < NativeDigits.size(); ++k)
    result = Replace(result, western.substr(k, 1), TextView(&NativeDigits[k], 1));
  return result;
}

Text TLanguage::TimeSwap(TextView label, TextView value, bool noColon) {
  Text shown(value);
  int found = 0;
  if (RightAlign == 1) {
    Render(label, found, true);
    if (found == 1) shown = ReverseNumber(TFunc::Reverse(shown));
  }
  return Text(label) + (noColon ? Text() : Colon) + u" " + shown;
}
