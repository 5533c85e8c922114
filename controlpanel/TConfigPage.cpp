/*
 * Writes a page's items into the panel's static arrays at a moving position; after a refused Add,
 * Help lines are dropped instead of overwriting the previous item.
 */
#include "controlpanel/TConfigPage.h"

#include "controlpanel/TConfig.h"

int TConfigPage::Add(const Text& caption, const Text& kind) {
  if (next_ >= Limit) {
    last_ = -1;
    return -1;
  }
  last_ = next_++;
  TConfig::Captions[last_] = caption;
  TConfig::Kinds[last_] = kind;
  return last_;
}

void TConfigPage::Help(int line, const Text& text) {
  if (last_ < 0 || line < 1 || line > 7) return;
  TConfig::Help[last_][line - 1] = text;
}

void TConfigPage::Blank() {
  if (next_ < Limit) ++next_;
}
