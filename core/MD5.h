#pragma once
// The identity digest of entries, counts and settings pages.

#include "platform/Text.h"

// MD5 (RFC 1321) as 32 lower-case hex digits. The message has one byte
// position per code unit: unit i is ORed at its full 16-bit width into
// little-endian word i / 4 at bit 8 * (i % 4), so text below U+0100 hashes as
// its Latin-1 bytes and a wider unit also sets bits of the next position in
// its word. Stored cache names depend on this exact rule.
Text MD5Hex(TextView text);
