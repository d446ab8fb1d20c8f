/*
 * Pins down how the UTF-8 helpers treat byte strings, well formed or not. Offsets are counted in
 * bytes, while length and truncate count characters. Malformed input is tolerated rather than
 * rejected: sanitize drops it, and decode puts a replacement character in its place.
 */
#include <gtest/gtest.h>

#include "platform/ui/utf8.h"

using namespace engine;

TEST(Utf8, LengthCountsCharactersNotBytes) {
    // A stray byte such as \xff counts as one character. Its literal is split before "b" because a
    // hex escape would otherwise take the b as another digit.
    struct Case {
        std::string s;
        std::size_t chars;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"ã", 1}, {"Embarcação", 10}, {"€", 1}, {"🚢", 1}, {"a\xff" "b", 3},
    };
    for (auto& c : cases) EXPECT_EQ(utf8::length(c.s), c.chars) << c.s;
}

TEST(Utf8, BoundariesStepOverWholeCharacters) {
    std::string s = "aã€🚢";  // 1 + 2 + 3 + 4 bytes
    EXPECT_EQ(utf8::nextBoundary(s, 0), 1u);
    EXPECT_EQ(utf8::nextBoundary(s, 1), 3u);
    EXPECT_EQ(utf8::nextBoundary(s, 3), 6u);
    EXPECT_EQ(utf8::nextBoundary(s, 6), 10u);
    // Stepping past either end stays put, so a caret at offset 10 or 0 needs no check of its own.
    EXPECT_EQ(utf8::nextBoundary(s, 10), 10u);
    EXPECT_EQ(utf8::previousBoundary(s, 10), 6u);
    EXPECT_EQ(utf8::previousBoundary(s, 6), 3u);
    EXPECT_EQ(utf8::previousBoundary(s, 3), 1u);
    EXPECT_EQ(utf8::previousBoundary(s, 1), 0u);
    EXPECT_EQ(utf8::previousBoundary(s, 0), 0u);
    // An offset inside a character snaps to its start.
    EXPECT_EQ(utf8::snapToBoundary(s, 2), 1u);
    // Byte 8 is inside the four-byte character that starts at 6; an offset past the end, such as
    // 99, becomes the length.
    EXPECT_EQ(utf8::snapToBoundary(s, 8), 6u);
    EXPECT_EQ(utf8::snapToBoundary(s, 99), 10u);
}

TEST(Utf8, SanitizeKeepsWellFormedTextOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"São Paulo", "São Paulo"},
        {"a\nb\tc\r", "abc"},             // control characters never reach a one-line field
        {"x\xc3", "x"},                   // truncated sequence
        {"\xc0\xaf", ""},                 // overlong '/'
        {"\xed\xa0\x80z", "z"},           // surrogate
        {"\xf4\x90\x80\x80", ""},         // beyond U+10FFFF
        {"ok\x7f", "ok"},
    };
    for (auto& c : cases) EXPECT_EQ(utf8::sanitize(c.in), c.out) << c.in;
}

TEST(Utf8, TruncateCutsAtCharacterBoundaries) {
    // The limit is in characters: two of them keep four bytes here.
    EXPECT_EQ(utf8::truncate("ãéí", 2), "ãé");
    EXPECT_EQ(utf8::truncate("ab", 5), "ab");
    EXPECT_EQ(utf8::truncate("ab", 0), "");
}

TEST(Utf8, DecodeGivesCodePointsAndMarksMalformedBytes) {
    // Each malformed byte gives its own U+FFFD, so a four-byte sequence beyond the Unicode range
    // gives four marks, not one. The label what is printed on failure since raw bytes may not be
    // readable.
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"ascii", "Barco", U"Barco"},
        {"accents", "Embarcação à venda", U"Embarcação à venda"},
        {"three bytes", "R$ 5 → Parintins", U"R$ 5 → Parintins"},
        {"four bytes", "\xF0\x9F\x9A\xA2", U"\U0001F6A2"},
        {"lone continuation", "a\x80" "b", U"a\uFFFDb"},
        {"cut sequence", "a\xC3", U"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::decode(c.in), c.out) << c.what;
}

TEST(Utf8, EncodeOneCodePoint) {
    EXPECT_EQ(utf8::encode(U'a'), "a");
    EXPECT_EQ(utf8::encode(U'ã'), "\xC3\xA3");
    EXPECT_EQ(utf8::encode(U'€'), "\xE2\x82\xAC");
    EXPECT_EQ(utf8::encode(U'\U0001F6A2'), "\xF0\x9F\x9A\xA2");
    // Surrogates and values above U+10FFFF have no UTF-8 form, so the result is empty.
    EXPECT_EQ(utf8::encode(0xD800), "");
    EXPECT_EQ(utf8::encode(0x110000), "");
}
