/*
 * Checks the checksum TFunc::CRCFile gives for small files written to a temporary folder, with
 * several read buffer sizes, and its result for a missing file.
 */
#include "core/TFunc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace {

class CRCFileTest : public TempFolderTest {
 protected:
  Text PathOf(const std::string& name) { return FromUtf8((folder_ / name).string()); }
};

}  // namespace

// The register is returned without the final inversion: the bitwise NOT of the
// usual CRC-32 (check value 0xCBF43926 for "123456789").
TEST_F(CRCFileTest, GivesTheUninvertedCrc32OfTheFileBytes) {
  // 20 rounds of 256 values make 5120 bytes, so even the 4096-byte buffer needs a second read.
  std::string everyByte;
  for (int round = 0; round < 20; ++round)
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t crc;
  } cases[] = {
      {"check.bin", "123456789", 0x340BC6D9u},
      {"empty.bin", "", 0xFFFFFFFFu},
      {"a.bin", "a", 0x174841BCu},
      {"all.bin", everyByte, 0x98FDDD34u},
  };
  for (const auto& c : cases) {
    WriteFile(c.name, c.bytes);
    for (int bufferSize : {1, 7, 4096})
      EXPECT_EQ(TFunc::CRCFile(PathOf(c.name), bufferSize), c.crc) << c.name << " buffer " << bufferSize;
  }
}

TEST_F(CRCFileTest, GivesZeroWhenTheFileCannotBeOpened) {
  // An empty file gives 0xFFFFFFFF, so 0 here tells a failed open from a file without content.
  EXPECT_EQ(TFunc::CRCFile(PathOf("missing.bin"), 4096), 0u);
}
