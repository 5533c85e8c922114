/*
 * Saves a record to memory and loads it back: Name, LowerCase and Value travel as three CRLF
 * lines, while Values and Use keep their defaults.
 */
#include "core/TString.h"

#include <gtest/gtest.h>

TEST(TStringRecord, StoresThreeLinesAndNotTheRest) {
  TString record;
  record.Name = u"Street Fighter II";
  record.LowerCase = u"street fighter ii";
  record.Value = u"sf2";
  record.Values = {u"x"};
  record.Use = 3;
  auto out = TStream::FromBytes("");
  record.Save(*out);
  EXPECT_EQ(out->Bytes(), "Street Fighter II\r\nstreet fighter ii\r\nsf2\r\n");
  // A second stream over the same bytes, so reading begins at the start.
  auto in = TStream::FromBytes(out->Bytes());
  TString back;
  EXPECT_EQ(back.Load(*in), 0);
  EXPECT_EQ(back.Name, record.Name);
  EXPECT_EQ(back.LowerCase, record.LowerCase);
  EXPECT_EQ(back.Value, record.Value);
  EXPECT_TRUE(back.Values.empty());
  EXPECT_EQ(back.Use, 0);
}
