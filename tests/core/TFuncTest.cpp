#include "core/TFunc.h"

#include <gtest/gtest.h>

TEST(StringField, CutsAtEverySeparator) {
  EXPECT_EQ(TFunc::StringField(u"a|b|c", 2, u'|'), u"b");
}
