/*
 * Turns one game record into 13 text lines and back. The lines carry no field names, so Load and
 * Save must keep the same order, also for the four parts of the shared line. Reading past the end
 * of the stream gives empty texts and zeros, not an error.
 */
#include "libraries/system/TSystem_Files.h"

#include "core/TFunc.h"

int TSystem_Files::Load(TStream& in) {
  Name = in.ReadLine();
  Title = in.ReadLine();
  Year = in.ReadLine();
  Company = in.ReadLine();
  Comment = in.ReadLine();
  // Picture, flag, digest and video share one line.
  const Text shared = in.ReadLine();
  SnapFile = TFunc::StringField(shared, 1, u'|');
  Various = ParseInt(TFunc::StringField(shared, 2, u'|'));
  MD5 = TFunc::StringField(shared, 3, u'|');
  VideoFile = TFunc::StringField(shared, 4, u'|');
  Number = in.ReadLine();
  use = ParseInt(in.ReadLine());
  Rating = ParseInt(in.ReadLine());
  Value = in.ReadLine();
  Genre = in.ReadLine();
  Played = ParseInt(in.ReadLine());
  Clone = in.ReadLine();
  return 0;
}

int TSystem_Files::Save(TStream& out) const {
  out.WriteLine(Name);
  out.WriteLine(Title);
  out.WriteLine(Year);
  out.WriteLine(Company);
  out.WriteLine(Comment);
  // Empty parts keep their "|", so each part stays in its place: "a.png|0||a.mp4" has no digest.
  out.WriteLine(SnapFile + u"|" + FromInt(Various) + u"|" + MD5 + u"|" + VideoFile);
  out.WriteLine(Number);
  out.WriteLine(FromInt(use));
  out.WriteLine(FromInt(Rating));
  out.WriteLine(Value);
  out.WriteLine(Genre);
  out.WriteLine(FromInt(Played));
  out.WriteLine(Clone);
  return 0;
}
