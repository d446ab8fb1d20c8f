#include "platform/ui/utf8.h"

namespace engine {
namespace utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at s[i], or 0 when it is not one.
// Overlong forms and surrogates are refused, as the standard requires.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    std::size_t n = 0;
    unsigned int cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (!isContinuation(at(i + k))) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

}  // namespace

std::size_t length(const std::string& s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequenceLength(s, i);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

std::size_t previousBoundary(const std::string& s, std::size_t offset) {
    offset = snapToBoundary(s, offset);
    if (offset == 0) return 0;
    // Walk back over continuation bytes, but accept the lead byte only if it
    // really starts a sequence that ends at `offset`; otherwise step one byte.
    std::size_t start = offset - 1;
    for (std::size_t back = 0; back < 3 && start > 0 && isContinuation(static_cast<unsigned char>(s[start])); ++back)
        --start;
    std::size_t n = sequenceLength(s, start);
    if (n != 0 && start + n == offset) return start;
    return offset - 1;
}

std::size_t nextBoundary(const std::string& s, std::size_t offset) {
    offset = snapToBoundary(s, offset);
    if (offset >= s.size()) return s.size();
    std::size_t n = sequenceLength(s, offset);
    return offset + (n ? n : 1);
}

std::size_t snapToBoundary(const std::string& s, std::size_t offset) {
    if (offset >= s.size()) return s.size();
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = sequenceLength(s, i);
        std::size_t next = i + (n ? n : 1);
        if (next > offset) return i;
        i = next;
    }
    return s.size();
}

std::string sanitize(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(s, i, n);
        i += n;
    }
    return out;
}

std::string truncate(const std::string& s, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < maxChars; ++count) {
        std::size_t n = sequenceLength(s, i);
        i += n ? n : 1;
    }
    return s.substr(0, i);
}

}  // namespace utf8
}  // namespace engine
