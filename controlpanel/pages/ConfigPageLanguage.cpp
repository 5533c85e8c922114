// The page "Language": one item per language file; moving the selection loads the language at once.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/TLanguage.h"

namespace ConfigPages {

namespace {

// A word of the current language, a blank when the file lacks it (a missing word comes back as its key).
Text CreditLine(const char16_t* key) {
  const Text word = TLanguage::getWord(key);
  return word == key ? Text(u" ") : word;
}

}  // namespace

void BuildLanguage(TConfigPage& page) {
  const Text& product = TLog::ProductName;
  const Text lowerFirst = product.empty() ? product : Lower(product.substr(0, 1)) + product.substr(1);
  if (TConfig::LanguageSeek == 1) TConfig::Selected = -1;
  for (int n = 1;; ++n) {
    const Text file = TLanguage::getLanguage(n);
    if (file.empty()) break;
    const Text name = EndsWith(Lower(file), u".ini") ? file.substr(0, file.size() - 4) : file;
    if (page.Add(name) < 0) break;
    page.Help(1, product + u" use language files under languages folder in your " + lowerFirst + u" dir");
    page.Help(3, CreditLine(u"lanugage.credit.2"));
    page.Help(4, CreditLine(u"lanugage.credit.3"));
    page.Help(5, CreditLine(u"lanugage.credit.4"));
    if (TConfig::LanguageSeek == 1) {
      ++TConfig::Selected;
      if (name == TLanguage::Name) TConfig::LanguageSeek = 0;
    }
  }
}

void DoLanguage(const Text& action) {
  if (action == u"Select") {
    Leave(u"Main", u"Language");
    TConfig::Selected = 0;
  }
}

}  // namespace ConfigPages
