// The library database file: its 13-line common header, the factory that reads it and creates the
// right kind, and the save of a whole file.

#include <string>

#include "core/Log.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/TLibrary.h"
#include "platform/posix/Files.h"

namespace {

// Header line 1 ends with the version as three digits; the text before them does not count.
constexpr size_t kVersionDigits = 3;

// The version on header line 1; false when the line is too short to hold one.
bool VersionOf(const Text& line, int& version) {
  if (line.size() < kVersionDigits) return false;
  version = ParseInt(TextView(line).substr(line.size() - kVersionDigits));
  return true;
}

Text VersionText(int version) {
  Text digits = FromInt(version);
  while (digits.size() < kVersionDigits) digits.insert(digits.begin(), u'0');
  return digits;
}

std::shared_ptr<TLibrary> Refuse(const Text& why) {
  WriteLog(why);
  WriteLog(u"------");
  return nullptr;
}

}  // namespace

std::shared_ptr<TLibrary> TLibrary::Load(const Text& path) {
  WriteLog(u"------");
  WriteLog(u"Library.Load() Invoke");
  std::unique_ptr<TStream> stream = TStream::OpenRead(u"utf8::" + path);
  if (!stream) stream = TStream::OpenRead(path);
  if (!stream) return Refuse(path + u" could not been open");

  if (!VersionOf(stream->ReadLine(), LibraryFileVersion))
    return Refuse(path + u" holds no file version on its first line");
  // Files before version 8 are 8-bit text.
  if (LibraryFileVersion < 8) {
    stream->SetEncoding(TextEncoding::Latin1);
    stream->Seek(0);
    if (!VersionOf(stream->ReadLine(), LibraryFileVersion))
      return Refuse(path + u" holds no file version on its first line");
  }

  const Text kind = stream->ReadLine();
  std::shared_ptr<TLibrary> library = MakeKind(kind);
  if (!library) return Refuse(path + u" names no known library kind: " + kind);

  library->Name = stream->ReadLine();
  library->Description = stream->ReadLine();
  library->Path = stream->ReadLine();
  WriteLog(library->Name);
  WriteLog(library->Path);
  if (TFiles::FileCheck(library->Path) == 0) WriteLog(u"Warning: " + library->Path + u" does not exist");

  // The genre type is read again by the kinds that use it, from their own block.
  stream->ReadLine();
  for (int& colour : library->Colors) colour = ParseInt(stream->ReadLine());

  // Each optional line is present exactly when the version is above its threshold.
  if (LibraryFileVersion > 4) library->LibHide = ParseInt(stream->ReadLine());
  if (LibraryFileVersion > 6) {
    const Text radio = stream->ReadLine();
    library->LibRadio = ParseInt(Trim(TFunc::StringField(radio, 1, u'|')));
    library->LibraryNr = ParseInt(Trim(TFunc::StringField(radio, 2, u'|')));
  }
  if (LibraryFileVersion > 9) library->GenreRadio = stream->ReadLine();

  WriteLog(u"Main Library settings is read");
  library->Loader(*stream);
  stream.reset();
  WriteLog(u"Library.Load() End");
  WriteLog(u"------");
  return library;
}

int TLibrary::Saver(TStream& stream) {
  WriteLog(u"Save main library settings");
  stream.WriteLine(TLog::ProductName + u" " + VersionText(FileVersion));
  stream.WriteLine(Trim(Format));
  stream.WriteLine(Trim(Name));
  stream.WriteLine(Trim(Description));
  stream.WriteLine(Trim(Path));
  stream.WriteLine(Trim(GenreType));
  for (const int colour : Colors) stream.WriteLine(FromInt(colour));
  stream.WriteLine(FromInt(LibHide));
  stream.WriteLine(FromInt(LibRadio) + u"|" + FromInt(LibraryNr));
  stream.WriteLine(GenreRadio);
  return 0;
}

int TLibrary::SaveFile(const Text& path) {
  // The previous file is copied, not moved: the new one replaces it atomically, so a failed save leaves
  // it in place and the library still loads at the next start.
  const Text current = platform::ResolveCase(path);
  std::string previous;
  if (platform::KindOf(current) == platform::FileKind::File && platform::ReadWholeFile(current, previous) &&
      !platform::SaveFileAtomic(current + u".bak", previous))
    WriteLog(u"Library backup NOT written: " + current + u".bak");

  std::unique_ptr<TStream> stream = TStream::OpenWrite(u"utf8::" + path);
  if (!stream) {
    WriteLog(u"Library did NOT saved: " + path + u" cannot be written");
    return 0;
  }
  Save(*stream);
  if (!stream->Close()) {
    WriteLog(u"Library did NOT saved: " + path + u" cannot be written");
    return 0;
  }
  WriteLog(u"Library saved OK: " + path);
  return 1;
}
