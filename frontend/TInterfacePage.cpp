// The two page builders: the current library page and the front page.
#include "frontend/TInterface.h"

int TInterface::BuildList() { return 0; }

int TInterface::BuildFrontPage() { return 0; }

void TInterface::Build(const Text& page) {
  if (BuildHook) {
    BuildHook(page);
  } else if (page == u"frontpage") {
    BuildFrontPage();
  } else {
    BuildList();
  }
}
