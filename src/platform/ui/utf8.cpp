/*
 * Counts, steps through, cleans, cuts and converts UTF-8 text by code point, while offsets stay in
 * bytes. Every function that reads a string relies on one strict sequence check, and a byte that
 * fails it is stepped over alone, so the loops still advance on malformed input. Stepping to a
 * neighbouring boundary first snaps the offset by scanning from the start of the string, so its
 * cost grows with the offset.
 */
#include "platform/ui/utf8.h"

namespace engine {
namespace utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at s[i], or 0 when it is not one;
// its code point goes to `codePoint` when given. Overlong forms and surrogates
// are refused, as the standard requires.
std::size_t sequenceLength(const std::string& s, std::size_t i, char32_t* codePoint = nullptr) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        if (codePoint) *codePoint = c;
        return 1;
    }
    // C0 and C1 could only begin overlong forms, and leads above F4 only values past U+10FFFF, so
    // both are refused here.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    // Must come before the loop, which reads up to s[i + n - 1]; a sequence cut off by the end
    // counts as malformed.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (!isContinuation(at(i + k))) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // The lead byte cannot rule these out: E0 80 80 has the right shape but decodes to 0, below
    // 0x800.
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    if (codePoint) *codePoint = cp;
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
    // Three steps are enough, since a four-byte sequence has three continuation bytes.
    for (std::size_t back = 0; back < 3 && start > 0 && isContinuation(static_cast<unsigned char>(s[start])); ++back)
        --start;
    std::size_t n = sequenceLength(s, start);
    // With bytes C3 A9 80 and offset 3, the walk reaches 0, but that sequence ends at 2, so the
    // stray 80 is its own step and the result is 2.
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
        // For E2 82 AC followed by more text, offsets 1 and 2 give 0, because next is 3; offset 3
        // stays 3.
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
        // Drops ASCII control characters, tab and newline included; longer sequences are kept
        // whole.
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

std::u32string decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        std::size_t n = sequenceLength(s, i, &cp);
        // A malformed byte stands for itself; decoding resynchronises on the next one.
        out.push_back(n ? cp : U'\uFFFD');
        i += n ? n : 1;
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        return {};
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace utf8
}  // namespace engine
