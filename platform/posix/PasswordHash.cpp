#include "platform/posix/PasswordHash.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  // Length is not secret (it depends only on the scheme); the bytes are.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

std::string HashPassword(std::string_view secret) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // A null prefix picks the library's preferred scheme; null random bytes make
  // it draw the salt from the system's random source.
  if (!::crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt)) return {};
  auto data = std::make_unique<crypt_data>();
  const std::string key(secret);
  const char* hash = ::crypt_r(key.c_str(), salt, data.get());
  if (!hash || hash[0] != '$') return {};
  return hash;
}

bool CheckPasswordHash(std::string_view secret, std::string_view hash) {
  if (!IsPasswordHash(hash)) return false;
  auto data = std::make_unique<crypt_data>();
  const std::string key(secret), setting(hash);
  const char* computed = ::crypt_r(key.c_str(), setting.c_str(), data.get());
  if (!computed || computed[0] != '$') return false;
  return ConstantTimeEqual(computed, hash);
}

bool IsPasswordHash(std::string_view stored) { return !stored.empty() && stored[0] == '$'; }

}  // namespace platform
