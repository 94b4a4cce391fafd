// The sector scrambler: sizes of the scrambled form, round trips of short
// and long texts, and damaged or truncated input refused with the texts of
// the format, never read past its length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "foundation/system/encripta.h"
#include "foundation/text/dstring.h"

namespace {

// The scrambled bytes, held in a buffer of exactly their size so that the
// sanitizer sees any read beyond.
std::vector<char> Scramble(const std::string& text, int* sectors = nullptr) {
  DString out;
  int length = -1;
  const int n = Encripta(text.c_str(), out, length);
  if (sectors) *sectors = n;
  return std::vector<char>(out.c_str(), out.c_str() + length);
}

struct Restored {
  std::string text;
  std::string thrown;  // empty when nothing was thrown
};

Restored Restore(const std::vector<char>& data) {
  Restored r;
  DString out("kept:");
  try {
    EXPECT_EQ(DesenEncripta(data.data(), int(data.size()), out), 1);
  } catch (const char* e) {
    r.thrown = e;
  }
  r.text = out.c_str();
  r.text.erase(0, 5);
  return r;
}

// A sector built by hand: order code, seven data bytes as given (masked
// already or not, the checksum is over what is written), padding, checksum.
std::vector<char> Sector(uint32_t code, const std::vector<uint8_t>& body, int checksumDelta = 0) {
  std::vector<char> s;
  for (int i = 0; i < 4; ++i) s.push_back(char(code >> (8 * i)));
  for (uint8_t b : body) s.push_back(char(b));
  unsigned sum = 0;
  for (char c : s) sum += uint8_t(c);
  s.push_back(char(sum + unsigned(checksumDelta)));
  return s;
}

TEST(Encripta, SizesOfTheScrambledForm) {
  const struct {
    std::string text;
    int sectors;
  } rows[] = {{"", 1}, {"a", 1}, {"1234567", 1}, {"12345678", 2}, {"12345678901234", 2}, {"123456789012345", 3}};
  for (const auto& r : rows) {
    for (int run = 0; run < 20; ++run) {
      int sectors = 0;
      const std::vector<char> data = Scramble(r.text, &sectors);
      EXPECT_EQ(sectors, r.sectors) << r.text;
      EXPECT_GE(int(data.size()), 1 + 12 * r.sectors) << r.text;
      EXPECT_LE(int(data.size()), 1 + 17 * r.sectors) << r.text;
      EXPECT_GE(uint8_t(data[0]), 128) << r.text;
      EXPECT_LE(uint8_t(data[0]), 252) << r.text;
      const Restored back = Restore(data);
      EXPECT_EQ(back.thrown, "") << r.text;
      EXPECT_EQ(back.text, r.text);
    }
  }
}

TEST(Encripta, EveryRunDiffersAndRestores) {
  const std::string text = "user@example.org:secret";
  const std::vector<char> a = Scramble(text), b = Scramble(text);
  EXPECT_NE(a, b);
  EXPECT_EQ(Restore(a).text, text);
  EXPECT_EQ(Restore(b).text, text);
}

TEST(Encripta, MegabyteRoundTrip) {
  std::mt19937 rng(12345);
  std::string text(1 << 20, ' ');
  for (char& c : text) c = char(1 + rng() % 255);  // no zero: the text is zero-terminated
  int sectors = 0;
  const std::vector<char> data = Scramble(text, &sectors);
  EXPECT_EQ(sectors, ((1 << 20) - 1) / 7 + 1);
  const Restored back = Restore(data);
  EXPECT_EQ(back.thrown, "");
  EXPECT_TRUE(back.text == text);
}

TEST(Encripta, EveryChangedByteAfterTheFirstIsNoticed) {
  const std::string text = "Waypoints 2024";
  const std::vector<char> data = Scramble(text);
  for (size_t i = 0; i < data.size(); ++i) {
    for (int flip : {0x01, 0x10, 0x80, 0xFF}) {
      std::vector<char> damaged = data;
      damaged[i] = char(damaged[i] ^ flip);
      const Restored r = Restore(damaged);
      if (i == 0)
        EXPECT_TRUE(r.thrown.empty() && r.text == text) << "leading byte is not checked";
      else
        EXPECT_TRUE(!r.thrown.empty() || r.text != text) << "byte " << i << " flip " << flip;
    }
  }
}

TEST(Encripta, TruncatedInputThrowsWithoutReadingPastTheEnd) {
  const std::string text = "twelve bytes";
  const std::vector<char> data = Scramble(text);
  for (size_t n = 2; n < data.size(); ++n) {
    const Restored r = Restore(std::vector<char>(data.begin(), data.begin() + long(n)));
    // A cut between two sectors cannot be seen: the text then lacks its end.
    if (r.thrown.empty()) {
      EXPECT_EQ(r.text, text.substr(0, 7)) << n;
    }
  }
  // Only the leading byte: nothing to restore.
  EXPECT_EQ(Restore(std::vector<char>(data.begin(), data.begin() + 1)).thrown, "");
}

// The leading byte, then the parts.
std::vector<char> Input(std::initializer_list<std::vector<char>> parts) {
  std::vector<char> data = {char(200)};
  for (const auto& p : parts) data.insert(data.end(), p.begin(), p.end());
  return data;
}

TEST(Encripta, DamageGivesTheFormatsTexts) {
  const std::vector<uint8_t> seven(7, 0x41 ^ 0xA7);
  // Order 6543210, no padding: the group written back to front.
  const std::vector<char> good = Sector(6543210u, seven);
  const struct {
    const char* name;
    std::vector<char> data;
    const char* thrown;
    const char* appended;
  } rows[] = {
      {"valid", Input({good}), "", "AAAAAAA"},
      {"code cut short", Input({{1, 2, 3}}), "Error en Lee_DWORD", ""},
      {"data cut short", Input({{char(0x6A), char(0xD7), char(0x63), 0, 1, 2}}), "Error en Lee_Carac", ""},
      {"position 9", Input({Sector(6543219u, seven)}), "Error en el vector de permutación", ""},
      {"checksum off by one", Input({Sector(6543210u, seven, 1)}), "Error al desecriptar", "AAAAAAA"},
      {"second sector cut", Input({good, {1}}), "Error en Lee_DWORD", "AAAAAAA"},
      // Digit 7 asks for five padding bytes; only the checksum follows.
      {"padding past the end", Input({Sector(56543210u, seven)}), "Error en Lee_Carac", "AAAAAAA"},
      // Two data bytes to one place, none to place 0: the text ends there.
      {"repeated position", Input({Sector(6543211u, seven)}), "", ""},
      // A code beyond eight digits: the digits above are not read.
      {"ten-digit code", Input({Sector(4006543210u, seven)}), "", "AAAAAAA"},
  };
  for (const auto& row : rows) {
    const Restored r = Restore(row.data);
    EXPECT_EQ(r.thrown, row.thrown) << row.name;
    EXPECT_EQ(r.text, row.appended) << row.name;
  }
}

TEST(Encripta, LeeCaracStaysWithinTheLength) {
  const char data[3] = {'a', char(0xF0), 'c'};
  int position = 1;
  EXPECT_EQ(Lee_Carac(data, position, 3), 0xF0);
  EXPECT_EQ(position, 2);
  for (int at : {3, 4, -1}) {
    position = at;
    try {
      Lee_Carac(data, position, 3);
      ADD_FAILURE() << at;
    } catch (const char* e) {
      EXPECT_STREQ(e, "Error en Lee_Carac");
      EXPECT_EQ(position, at);
    }
  }
}

}  // namespace
