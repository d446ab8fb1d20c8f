// UTF-8 helpers: the UI edits text by whole characters, never by bytes, and the
// renderer draws code points.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

/// Number of code points in `s` (each invalid byte counts as one).
std::size_t length(const std::string& s);
/// Byte offset of the character boundary just before `offset` (0 at the start).
std::size_t previousBoundary(const std::string& s, std::size_t offset);
/// Byte offset of the character boundary just after `offset` (s.size() at the end).
std::size_t nextBoundary(const std::string& s, std::size_t offset);
/// `offset` moved back onto a character boundary, limited to s.size().
std::size_t snapToBoundary(const std::string& s, std::size_t offset);
/// Only the well-formed characters of `s`; control characters (below U+0020, U+007F) are dropped too.
std::string sanitize(const std::string& s);
/// The first `maxChars` code points of `s`.
std::string truncate(const std::string& s, std::size_t maxChars);
/// The code points of `s`; each byte that starts no well-formed character becomes U+FFFD.
std::u32string decode(const std::string& s);
/// UTF-8 of one code point; empty for surrogates and values past U+10FFFF.
std::string encode(char32_t codePoint);

}  // namespace utf8
}  // namespace engine
