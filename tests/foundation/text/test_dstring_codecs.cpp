#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/clipboardtext.h"
#include "foundation/text/dstring.h"

namespace {

std::string S(const DString& s) { return s.c_str(); }

TEST(DStringUrl, PercentEncodingVariants) {
  struct {
    const char* in;
    bool gen, sub;
    const char* out;
  } cases[] = {
      {"http://h/p?a=1&b=2", false, false, "http://h/p?a=1&b=2"},
      {"http://h/p?a=1&b=2", true, true, "http%3A//h/p%3Fa%3D1%26b%3D2"},
      {"a b\"<>%", false, false, "a%20b%22%3C%3E%25"},
      {"x@y[1]#!", true, false, "x%40y%5B1%5D%23!"},
      {"x@y!*", false, true, "x@y%21%2A"},
      {"caf\xC3\xA9 ~._-", false, false, "caf\xC3\xA9%20~._-"},  // UTF-8 bytes pass
      {"", true, true, ""},
  };
  for (const auto& c : cases) {
    DString s(c.in);
    s.Codifica_String_url(c.gen, c.sub);
    EXPECT_EQ(S(s), c.out) << c.in << " " << c.gen << c.sub;
  }

  DString u("caf\xC3\xA9 a+b");
  u.URLEncode();
  EXPECT_EQ(S(u), "caf%C3%A9%20a+b");
  DString also("a+b&c");
  also.URLEncode("+&");
  EXPECT_EQ(S(also), "a%2Bb%26c");
}

TEST(DStringUrl, Decoding) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a+b%41", "a bA"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%2f", "%zz/"},
      {"x%00y", "xy"},  // a decoded zero byte adds nothing
      {"caf%C3%A9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    DString s(c.in);
    s.URLDecode();
    EXPECT_EQ(S(s), c.out) << c.in;
  }
  DString enc("%4a");
  EXPECT_TRUE(enc.IsUrlEncodedCharAt(0));
  EXPECT_FALSE(enc.IsUrlEncodedCharAt(1));
  EXPECT_FALSE(DString("%4").IsUrlEncodedCharAt(0));

  // Whatever an encoder writes, the decoder reads back.
  const std::string all = [] {
    std::string t;
    for (int b = 1; b < 256; ++b) t += static_cast<char>(b);
    return t;
  }();
  DString round(all.c_str());
  round.Codifica_String_url(true, true);
  round.URLDecode();
  EXPECT_EQ(S(round), all);
}

TEST(DStringUrl, ParametersAndBody) {
  const DString url("http://h/x?lat=41.5&lon=2.1&name=A");
  EXPECT_EQ(S(url.GetUrlParam("lat=")), "41.5");
  EXPECT_EQ(S(url.GetUrlParam("name=")), "A");
  EXPECT_EQ(S(url.GetUrlParam("alt=")), "");
  EXPECT_EQ(S(url.GetUrlParam(nullptr)), "");

  DString page("<HTML><BODY>\r\n  hello\n</BODY></HTML>");
  EXPECT_TRUE(page.Select_Body_url());
  EXPECT_EQ(S(page), "  hello");
  DString lower("<body>x</body>");
  EXPECT_FALSE(lower.Select_Body_url());
  EXPECT_EQ(S(lower), "<body>x</body>");
  DString reversed("</BODY>x<BODY>");
  EXPECT_FALSE(reversed.Select_Body_url());
}

TEST(DStringCommas, EscapeAndBack) {
  DString s("a,b\r\nc%d");
  s.CodificaComasRet();
  EXPECT_EQ(S(s), "a%2Cb%0D%0Ac%25d");
  s.DescodificaComasRet();
  EXPECT_EQ(S(s), "a,b\r\nc%d");

  struct {
    const char* in;
    const char* out;
  } decodes[] = {
      {"no escapes", "no escapes"},
      {"ab%4", "ab4"},    // "%" among the last two bytes is dropped
      {"ab%", "ab"},
      {"%41%00z", "Az"},  // a zero byte adds nothing
  };
  for (const auto& d : decodes) {
    DString t(d.in);
    t.DescodificaComasRet();
    EXPECT_EQ(S(t), d.out) << d.in;
  }
}

TEST(DStringHex, EncodeAndDecode) {
  DString s("\x01\xAB");
  s.PasaHex();
  EXPECT_EQ(S(s), "01AB");
  int n = 0;
  EXPECT_TRUE(s.SacaHex(n));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(S(s), "\x01\xAB");

  DString zeros("00FF00");
  EXPECT_TRUE(zeros.SacaHex(n));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(static_cast<unsigned char>(zeros.c_str()[1]), 0xFF);

  DString odd("ABC");
  n = 7;
  EXPECT_FALSE(odd.SacaHex(n));
  EXPECT_EQ(S(odd), "ABC");
  EXPECT_EQ(n, 7);

  // With an explicit count, zero bytes are encoded too.
  DString bytes;
  bytes.memcpy("a\0b", 3);
  bytes.PasaHex(3);
  EXPECT_EQ(S(bytes), "610062");
  // A count beyond the buffer stops at the buffer.
  DString small("ab");
  small.PasaHex(1000000);
  EXPECT_EQ(S(small).substr(0, 4), "6162");

  const DString text("hi!");
  EXPECT_EQ(S(text.PasaHexL()), "686921");
  EXPECT_EQ(S(text.PasaHexL(2)), "6869");
  EXPECT_EQ(S(text), "hi!");
  EXPECT_EQ(S(DString().PasaHexL()), "");

  char buf[4] = {1, 2, 3, 4};
  Dsetmem(buf, 3, 'x');
  EXPECT_EQ(std::string(buf, 4), std::string("xxx\x04"));
  DZeroMemory(buf, 2);
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], 'x');
  Dsetmem(nullptr, 5, 'x');
}

// ------------------------------------------------------------ clipboard

struct FakeClipboard {
  bool opens = true;
  bool throws = false;
  int opened = 0, closed = 0;
  const char16_t* text = nullptr;
  std::vector<const char16_t*> files;
  std::u16string put;
};
FakeClipboard g_clip;

const TClipboardHook kFakeHook = {
    [] {
      if (g_clip.throws) throw 1;
      ++g_clip.opened;
      return g_clip.opens;
    },
    [] { ++g_clip.closed; },
    [] { return g_clip.text; },
    [] { return static_cast<int>(g_clip.files.size()); },
    [](int i) { return g_clip.files[static_cast<size_t>(i)]; },
    [](const char16_t* t) { g_clip.put = t; },
};

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    g_clip = FakeClipboard();
    previous_ = SetClipboardHook(&kFakeHook);
  }
  void TearDown() override { SetClipboardHook(previous_); }
  const TClipboardHook* previous_ = nullptr;
};

TEST_F(Clipboard, ReadsTextOrTheOnlyFile) {
  DString out("old");
  g_clip.text = u"caf\u00E9";
  Clipboard_GetTextBuf(out);
  EXPECT_EQ(S(out), "caf\xC3\xA9");
  EXPECT_EQ(g_clip.closed, 1);

  g_clip.text = nullptr;
  g_clip.files = {u"/home/u/a long folder/track.gpx"};
  Clipboard_GetTextBuf(out);
  EXPECT_EQ(S(out), "/home/u/a long folder/track.gpx");

  out = "old";
  g_clip.files = {u"/a", u"/b"};
  Clipboard_GetTextBuf(out);
  EXPECT_EQ(S(out), "old") << "two files give nothing";
  g_clip.files.clear();
  Clipboard_GetTextBuf(out);
  EXPECT_EQ(S(out), "old");
  EXPECT_EQ(g_clip.closed, 4);
}

TEST_F(Clipboard, FailuresLeaveTheTargetAlone) {
  DString out("old");
  g_clip.text = u"new";
  g_clip.opens = false;
  Clipboard_GetTextBuf(out);
  g_clip.opens = true;
  g_clip.throws = true;
  Clipboard_GetTextBuf(out);
  EXPECT_EQ(S(out), "old");
  EXPECT_EQ(g_clip.closed, 0);

  SetClipboardHook(nullptr);
  g_clip = FakeClipboard();
  Clipboard_GetTextBuf(out);
  Clipboard_SetTextBuf(DString("x"));
  EXPECT_EQ(S(out), "old");
  EXPECT_EQ(g_clip.opened, 0);
  EXPECT_TRUE(g_clip.put.empty());
}

TEST_F(Clipboard, PutsText) {
  Clipboard_SetTextBuf(DString("\xE2\x82\xAC 5"));
  EXPECT_EQ(g_clip.put, u"\u20AC 5");
  Clipboard_SetTextBuf(DString());
  EXPECT_EQ(g_clip.put, u"");
}

}  // namespace
