#pragma once
// Salted one-way password hashes for the admin password.

#include <string>
#include <string_view>

namespace platform {

// A crypt(3) hash of the secret with a freshly generated salt, ASCII and
// starting with "$"; empty when the system cannot make one.
std::string HashPassword(std::string_view secret);

// True when the secret hashes to `hash`. The comparison takes the same time
// wherever the texts differ.
bool CheckPasswordHash(std::string_view secret, std::string_view hash);

// True when a stored line holds a hash of this kind rather than old data.
bool IsPasswordHash(std::string_view stored);

}  // namespace platform
