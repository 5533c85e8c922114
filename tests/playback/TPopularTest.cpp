#include "playback/TPopular.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/MD5.h"

namespace {

std::shared_ptr<TInfo> Song(const std::string& title, int count = 0) {
  auto info = std::make_shared<TInfo>();
  info->Line1 = FromUtf8(title);
  info->Line2 = u"Artist";
  info->Line3 = u"Album";
  info->File = u"/music/" + FromUtf8(title) + u".mp3";
  info->Path = u"/music";
  info->Name = FromUtf8(title);
  info->Count = count;
  return info;
}

class PopularRanking : public ::testing::Test {
 protected:
  void SetUp() override { TPopular::Reset(); }
  void TearDown() override { TPopular::Reset(); }

  // Puts records straight into the ranking, as earlier plays would have left them.
  static void Seed(const std::string& prefix, int records, int count) {
    for (int i = 0; i < records; ++i) {
      auto info = Song(prefix + std::to_string(i), count);
      info->MD5 = MD5Hex(info->Line1 + info->Line2 + info->Line3 + info->File + info->Path + info->Name);
      TPopular::List.push_back(info);
    }
    TPopular::Sort();
  }
  static int CountOf(const std::string& title) {
    for (const auto& record : TPopular::List)
      if (record->Line1 == FromUtf8(title)) return record->Count;
    return -100;  // not in the ranking
  }
  static int Records(const std::string& prefix) {
    int n = 0;
    for (const auto& record : TPopular::List) n += StartsWith(record->Line1, FromUtf8(prefix));
    return n;
  }
};

TEST_F(PopularRanking, RecordsWithTheSameSixLinesCountAsOneSong) {
  const auto first = Song("Same");
  const auto copy = Song("Same");  // the same song queued again from the same page
  TPopular::Add(first);
  TPopular::Add(copy);
  ASSERT_EQ(TPopular::GetList().size(), 1u);
  EXPECT_EQ(TPopular::List[0], first);
  EXPECT_EQ(first->Count, 1);
  EXPECT_EQ(copy->MD5, first->MD5);
  EXPECT_EQ(first->MD5, MD5Hex(u"SameArtistAlbum/music/Same.mp3/musicSame"));

  // Any one of the six lines makes another song.
  auto other = Song("Same");
  other->Path = u"/elsewhere";
  TPopular::Add(other);
  EXPECT_EQ(TPopular::List.size(), 2u);
}

TEST_F(PopularRanking, MostPlayedStandAtTheEnd) {
  const auto a = Song("A"), b = Song("B"), c = Song("C");
  for (const auto& play : {a, b, b, c, c, c, a, b, b, b, b, b, b, b, b, b})  // a 2, b 11, c 3 plays
    TPopular::Add(play);
  ASSERT_EQ(TPopular::List.size(), 3u);
  EXPECT_EQ(TPopular::List[0], a);
  EXPECT_EQ(TPopular::List[1], c);
  EXPECT_EQ(TPopular::List[2], b);
  EXPECT_EQ(b->Count, 10);  // "010" sorts after "002" and "003"
}

TEST_F(PopularRanking, EveryEleventhPlayFadesALargeRanking) {
  Seed("once", 50, 0);
  Seed("twice", 50, 1);
  Seed("often", 48, 5);
  Seed("stale", 2, -1);  // records that came back with a negative count
  ASSERT_EQ(TPopular::List.size(), 150u);

  for (int play = 1; play <= 10; ++play) TPopular::Add(Song("new"));
  EXPECT_EQ(TPopular::List.size(), 151u);
  EXPECT_EQ(CountOf("new"), 9);
  EXPECT_EQ(CountOf("once0"), 0);
  EXPECT_EQ(TPopular::Calls, 10);

  TPopular::Add(Song("new"));  // the 11th
  EXPECT_EQ(TPopular::Calls, 0);
  EXPECT_EQ(Records("once"), 0);
  EXPECT_EQ(Records("stale"), 0);
  EXPECT_EQ(Records("twice"), 50);
  EXPECT_EQ(Records("often"), 48);
  EXPECT_EQ(CountOf("twice7"), 0);
  EXPECT_EQ(CountOf("often3"), 4);
  EXPECT_EQ(CountOf("new"), 9);  // lowered, then this play counted
  EXPECT_EQ(TPopular::List.size(), 99u);
}

TEST_F(PopularRanking, SmallRankingDoesNotFade) {
  Seed("once", 100, 0);
  for (int play = 0; play < 11; ++play) TPopular::Add(Song("once" + std::to_string(play)));
  EXPECT_EQ(TPopular::List.size(), 100u);
  EXPECT_EQ(TPopular::Calls, 0);
  EXPECT_EQ(CountOf("once3"), 1);
  EXPECT_EQ(CountOf("once50"), 0);
}

TEST_F(PopularRanking, FadedOutSongPlayedAgainStartsAfresh) {
  Seed("filler", 101, 3);
  const auto gone = Song("gone");
  TPopular::Add(gone);
  for (int play = 0; play < 10; ++play) TPopular::Add(Song("filler0"));  // the 11th call fades "gone" out
  ASSERT_EQ(CountOf("gone"), -100);
  EXPECT_EQ(gone->Count, -1);  // the record lives on in the history and the library

  TPopular::Add(gone);
  EXPECT_EQ(CountOf("gone"), 0);
  EXPECT_EQ(TPopular::List.front(), gone);
}

}  // namespace
