#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

namespace {

using V = std::vector<std::string>;

V Fields(const VectorS<DString>& v) {
  V out;
  for (int i = v.Base(); i < v.Base() + v.Numero(); ++i) out.emplace_back(v.Existe(i) ? v[i].c_str() : "<hole>");
  return out;
}

struct EditCase {
  const char* name;
  const char* text;
  std::function<void(DString&)> edit;
  const char* want;
};

void RunEdits(const std::vector<EditCase>& cases) {
  for (const auto& c : cases) {
    DString d(c.text);
    c.edit(d);
    EXPECT_STREQ(d.c_str(), c.want) << c.name << " on \"" << c.text << "\"";
  }
}

TEST(DStringTextEdit, Trimming) {
  RunEdits({
      {"spaces", "  a b  ", [](DString& d) { d.Saca_Espacios_AntesDespues(); }, "a b"},
      {"spaces only", "   ", [](DString& d) { d.Saca_Espacios_AntesDespues(); }, ""},
      {"spaces keep tab", "\ta ", [](DString& d) { d.Saca_Espacios_AntesDespues(); }, "\ta"},
      {"trim", " \t a\tb \t", [](DString& d) { d.Trim(); }, "a\tb"},
      {"trim left", " \t a ", [](DString& d) { d.TrimLeft(); }, "a "},
      {"returns at ends", "\r\n a\r\nb \n\r", [](DString& d) { d.Saca_Returns_AntesDespues(); }, " a\r\nb "},
      {"returns only", "\r\n\n", [](DString& d) { d.Saca_Returns_AntesDespues(); }, ""},
      {"returns to blanks", "a\r\nb\rc\nd", [](DString& d) { d.Saca_Returns(); }, "a b c d"},
      {"duplicate blanks", "a b   c  ", [](DString& d) { d.Saca_Espacios_Duplicados(); }, "a b c "},
  });
  DString none;
  none.Trim();
  EXPECT_EQ(none.c_ptr(), nullptr);  // stays without buffer
  none.Saca_Espacios_AntesDespues();
  EXPECT_NE(none.c_ptr(), nullptr);  // always leaves a buffer
}

TEST(DStringTextEdit, FixReturnsGivesEveryLineFeedItsCarriageReturn) {
  RunEdits({
      {"bare", "a\nb\n", [](DString& d) { EXPECT_EQ(d.Fix_Returns_RN(), 2); }, "a\r\nb\r\n"},
      {"adjacent", "a\n\nb", [](DString& d) { EXPECT_EQ(d.Fix_Returns_RN(), 2); }, "a\r\n\r\nb"},
      // The second of two line feeds after a CR LF is fixed too.
      {"after CRLF", "a\r\n\nb", [](DString& d) { EXPECT_EQ(d.Fix_Returns_RN(), 1); }, "a\r\n\r\nb"},
      {"already", "a\r\nb", [](DString& d) { EXPECT_EQ(d.Fix_Returns_RN(), 0); }, "a\r\nb"},
      {"first byte", "\n", [](DString& d) { d.Fix_Returns_RN(); }, "\r\n"},
  });
}

TEST(DStringTextEdit, Removing) {
  RunEdits({
      {"first char", "abca", [](DString& d) { EXPECT_TRUE(d.Elimina_Caracter('a')); }, "bca"},
      {"absent char", "abc", [](DString& d) { EXPECT_FALSE(d.Elimina_Caracter('x')); }, "abc"},
      {"all chars", "a,b,,c", [](DString& d) { EXPECT_EQ(d.Elimina_Caracter_Todos(','), 3); }, "abc"},
      {"char set", "a,b;c", [](DString& d) { EXPECT_EQ(d.Elimina_Caracteres_Todos(",;"), 2); }, "abc"},
      {"ampersand", "&File&", [](DString& d) { EXPECT_STREQ(d.Elimina_Umpersand(), "File&"); }, "File&"},
      {"phrase", "xabyabz", [](DString& d) { EXPECT_TRUE(d.Elimina_Frase("ab")); }, "xyz"},
      {"middle", "abcdef", [](DString& d) { d.Elimina(1, 2); }, "adef"},
      {"to the end", "abcdef", [](DString& d) { d.Elimina(4, 100); }, "abcd"},
      {"past the end", "abc", [](DString& d) { d.Elimina(5, 1); }, "abc"},
      {"negative count", "abc", [](DString& d) { d.Elimina(1, -3); }, "abc"},
      {"last ascii", "ab", [](DString& d) { d.Elimina_Ultimo(); }, "a"},
      {"last two-byte", "caf\xC3\xA9", [](DString& d) { d.Elimina_Ultimo(); }, "caf"},
      {"last four-byte", "x\xF0\x9F\x98\x80", [](DString& d) { d.Elimina_Ultimo(); }, "x"},
      {"last after accent", "\xC3\xA9x", [](DString& d) { d.Elimina_Ultimo(); }, "\xC3\xA9"},
      {"last of empty", "", [](DString& d) { d.Elimina_Ultimo(); }, ""},
      {"skip firsts", "abcd", [](DString& d) { d.SkipFirsts(2); }, "cd"},
      {"skip all", "abcd", [](DString& d) { d.SkipFirsts(9); }, ""},
      {"skip negative", "abcd", [](DString& d) { d.SkipFirsts(-2); }, "abcd"},
      {"skip lasts", "abcd", [](DString& d) { d.SkipLasts(3); }, "a"},
      {"skip lasts all", "abcd", [](DString& d) { d.SkipLasts(9); }, ""},
      {"skip lasts negative", "abcd", [](DString& d) { d.SkipLasts(-9); }, "abcd"},
      {"skip prefix", "Hello", [](DString& d) { EXPECT_TRUE(d.SkipStartsWith("he", false)); }, "llo"},
      {"no prefix", "Hello", [](DString& d) { EXPECT_FALSE(d.SkipStartsWith("he", true)); }, "Hello"},
      {"skip suffix", "name.txt", [](DString& d) { EXPECT_TRUE(d.SkipEndsWith(".txt")); }, "name"},
      {"cut first", "a.b.c", [](DString& d) { EXPECT_EQ(d.Caracter_Final('.'), 1); }, "a"},
      {"cut last", "a.b.c", [](DString& d) { EXPECT_EQ(d.Caracter_Final_inv('.'), 3); }, "a.b"},
      {"cut absent", "abc", [](DString& d) { EXPECT_EQ(d.Caracter_Final('.'), -1); }, "abc"},
      {"cut at text", "a--b--c", [](DString& d) { EXPECT_EQ(d.Caracteres_Final("--"), 1); }, "a"},
  });
  DString d("abc");
  EXPECT_THROW(d.Elimina(-1, 1), const char*);
  EXPECT_STREQ(d.c_str(), "abc");
  DString none;
  EXPECT_EQ(none.Caracter_Final('x'), -1);
  none.SkipLasts(2);
  none.Elimina_Ultimo();
  EXPECT_EQ(none.c_ptr(), nullptr);
}

TEST(DStringTextEdit, InsertingAndReplacing) {
  RunEdits({
      {"insert middle", "ac", [](DString& d) { d.Inserta("b", 1); }, "abc"},
      {"insert at end", "ab", [](DString& d) { d.Inserta("c", 2); }, "abc"},
      {"insert past end", "ab", [](DString& d) { d.Inserta("c", 3); }, "ab"},
      {"insert negative", "ab", [](DString& d) { d.Inserta("c", -1); }, "ab"},
      {"insert null", "ab", [](DString& d) { d.Inserta(nullptr, 0); }, "ab"},
      {"insert char", "bc", [](DString& d) { d.Inserta('a', 0); }, "abc"},
      {"insert itself", "ab", [](DString& d) { d.Inserta(d.c_str(), 1); }, "aabb"},
      {"substring", "abcdef", [](DString& d) { EXPECT_TRUE(d.SustituyeSubString(1, 4, "XY")); }, "aXYef"},
      {"a by aa", "aaa", [](DString& d) { EXPECT_EQ(d.Sustituye("a", "aa"), 3); }, "aaaaaa"},
      {"by empty", "a-b-c", [](DString& d) { EXPECT_EQ(d.Sustituye("-", ""), 2); }, "abc"},
      {"by null", "a-b", [](DString& d) { EXPECT_EQ(d.Sustituye("-", nullptr), 1); }, "ab"},
      {"all of it", "xx", [](DString& d) { EXPECT_EQ(d.Sustituye("x", ""), 2); }, ""},
      {"empty from", "abc", [](DString& d) { EXPECT_EQ(d.Sustituye("", "x"), 0); }, "abc"},
      {"same", "abc", [](DString& d) { EXPECT_EQ(d.Sustituye("b", "b"), 0); }, "abc"},
      {"whole word", "id xid id_ id", [](DString& d) { EXPECT_EQ(d.Sustituye("id", "ID", true), 2); },
       "ID xid id_ ID"},
      // Whole-word look-up after a replacement sees the inserted text before
      // the next match, as if the text were edited in place.
      {"whole word adjacent", "-a--a-", [](DString& d) { EXPECT_EQ(d.Sustituye("-a-", "b", true), 1); }, "b-a-"},
      {"whole word adjacent sep", "-a--a-", [](DString& d) { EXPECT_EQ(d.Sustituye("-a-", "+", true), 2); }, "++"},
      {"from itself", "abc", [](DString& d) { EXPECT_EQ(d.Sustituye(d.c_str(), "x"), 1); }, "x"},
      {"bytes", "a.b.c", [](DString& d) { EXPECT_EQ(d.Sustituye('.', '/', 2), 1); }, "a.b/c"},
      {"bytes same", "a.b", [](DString& d) { EXPECT_EQ(d.Sustituye('.', '.'), 0); }, "a.b"},
      {"bytes hostile", "a.b", [](DString& d) { EXPECT_EQ(d.Sustituye('.', '/', -4) + d.Sustituye('.', '/', 9), 0); },
       "a.b"},
      {"move to start", "a,b,c,b,", [](DString& d) { EXPECT_TRUE(d.MoveThisToStart("b,")); }, "b,a,c,"},
      {"move to start 2", "x;a;", [](DString& d) { EXPECT_TRUE(d.MoveThisToStart("a;")); }, "a;x;"},
      {"already first", "ab", [](DString& d) { EXPECT_FALSE(d.MoveThisToStart("a")); }, "ab"},
      {"move absent", "ab", [](DString& d) { EXPECT_FALSE(d.MoveThisToStart("z")); }, "ab"},
      {"reverse all", "abcde", [](DString& d) { EXPECT_EQ(d.Reverse(0, -1), 2); }, "edcba"},
      {"reverse part", "abcde", [](DString& d) { EXPECT_EQ(d.Reverse(1, 2), 1); }, "acbde"},
      {"reverse clamped", "abcd", [](DString& d) { EXPECT_EQ(d.Reverse(-3, 99), 2); }, "dcba"},
  });
}

TEST(DStringTextEdit, Substrings) {
  const DString t("abcdef");
  struct Case {
    DString got;
    const char* want;
  } cases[] = {
      {t.SubString(1, 3), "bc"},  {t.SubString(4, 99), "ef"}, {t.SubString(6, 9), ""},  {t.SubString(7, 9), ""},
      {t.SubString(-1, 2), ""},   {t.SubString(3, 2), ""},    {t.SubString(2), "cdef"}, {t.Mid(1, 2), "bc"},
      {t.Mid(4, 99), "ef"},       {t.Mid(-3, 2), ""},         {t.Mid2(1, 3), "bcd"},    {t.Mid2(2, -1), "cdef"},
      {t.Mid2(3, 1), ""},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) EXPECT_STREQ(cases[i].got.c_str(), cases[i].want) << i;
  EXPECT_EQ(DString().SubString(0, 3).c_ptr(), nullptr);
  // Callers guarantee Mid's range; a wrong one is clamped, without overflow.
  EXPECT_STREQ(t.Mid(2, INT32_MAX).c_str(), "cdef");
  EXPECT_STREQ(t.Mid2(4, INT32_MAX).c_str(), "ef");
  EXPECT_STREQ(t.SubString(INT32_MAX, INT32_MAX).c_str(), "");

  EXPECT_STREQ(DString("x(ab)y").SubStringBetween("(", ")").c_str(), "ab");
  EXPECT_STREQ(DString("x(ab").SubStringBetween("(", ")").c_str(), "");
  EXPECT_STREQ(DString("ab)").SubStringBetween("(", ")").c_str(), "");
  // The closing text is looked for after the opening one, also when the
  // opening one contains it.
  EXPECT_STREQ(DString("name=\"value\" x").SubStringBetween("name=\"", "\"").c_str(), "value");
  EXPECT_STREQ(DString("a").SubStringBetween(nullptr, ")").c_str(), "");
}

TEST(DStringTextEdit, GetNextCharFollowsTheCodePageTag) {
  DString utf8("a\xC3\xA9z");
  utf8.Set_codepage(65001);
  EXPECT_STREQ(utf8.GetNextChar(1).c_str(), "\xC3\xA9");
  EXPECT_STREQ(utf8.GetNextChar(0).c_str(), "a");
  EXPECT_STREQ(utf8.GetNextChar(4).c_str(), "");
  EXPECT_STREQ(utf8.GetNextChar(-1).c_str(), "");
  DString ansi("a\xC3\xA9z");
  ansi.Set_codepage(1252);
  EXPECT_STREQ(ansi.GetNextChar(1).c_str(), "\xC3");
  DString cut("\xE2\x82");  // a sequence cut by the end of the text
  cut.Set_codepage(65001);
  EXPECT_STREQ(cut.GetNextChar(0).c_str(), "\xE2\x82");
}

TEST(DStringTextEdit, QuotesAndBrackets) {
  RunEdits({
      {"add quotes", "ab", [](DString& d) { d.Pon_Comillas(); }, "\"ab\""},
      {"add to one byte", "a", [](DString& d) { d.Pon_Comillas(); }, "a"},
      {"already quoted", "'ab", [](DString& d) { d.Pon_Comillas('\''); }, "'ab"},
      {"remove quotes", "  \"a b\" ", [](DString& d) { EXPECT_TRUE(d.Saca_Comillas()); }, "a b"},
      {"one quote", "\"", [](DString& d) { EXPECT_FALSE(d.Saca_Comillas()); }, "\""},
      {"unbalanced", " \"ab ", [](DString& d) { EXPECT_FALSE(d.Saca_Comillas()); }, "\"ab"},
      {"angle brackets", " <a@b> ", [](DString& d) { EXPECT_TRUE(d.Saca_Comillas_MayorMenor()); }, "a@b"},
      {"closing only", "a@b>", [](DString& d) { EXPECT_FALSE(d.Saca_Comillas_MayorMenor()); }, "a@b"},
      {"no angle", "", [](DString& d) { EXPECT_FALSE(d.Saca_Comillas_MayorMenor()); }, ""},
      {"brackets", "[sec]x", [](DString& d) { EXPECT_TRUE(d.Saca_Corchetes()); }, "sec"},
      {"bracket cut", "x]y", [](DString& d) { EXPECT_FALSE(d.Saca_Corchetes()); }, "x"},
      {"bracket first", "]y", [](DString& d) { EXPECT_FALSE(d.Saca_Corchetes()); }, "]y"},
      {"parentheses", "(a(b))", [](DString& d) { EXPECT_TRUE(d.Saca_Parententesis()); }, "a(b)"},
      {"no parenthesis", "ab", [](DString& d) { EXPECT_FALSE(d.Saca_Parententesis()); }, "ab"},
  });
  EXPECT_TRUE(DString("[a]").Es_String_Corchetes());
  EXPECT_FALSE(DString("[]").Es_String_Corchetes());
  EXPECT_FALSE(DString().Es_String_Corchetes());
  DString none;
  EXPECT_FALSE(none.Saca_Corchetes());
  EXPECT_FALSE(none.Saca_Parententesis());
}

TEST(DStringTextEdit, FillingAndPadding) {
  DString d;
  d.rellena('x', 3);
  EXPECT_STREQ(d.c_str(), "xxx");
  d.rellena('x', -2);
  EXPECT_STREQ(d.c_str(), "");

  DString t("123456789012345");  // 15 bytes + terminator fill one block
  EXPECT_EQ(t.Padding('#', 16), 16);
  EXPECT_EQ(t.c_str()[16], 0);
  DString u("1234567890123456");
  EXPECT_EQ(u.Padding('#', 16), 32);
  EXPECT_STREQ(u.c_str(), "1234567890123456");
  EXPECT_EQ(std::string(u.c_str() + 17, 15), std::string(15, '#'));
  EXPECT_EQ(u.c_str()[32], 0);
  DString v("ab");
  EXPECT_EQ(v.Padding('#', 0), 3);  // a block size below 1 counts as 1
  EXPECT_EQ(DString().Padding('#', 8), 8);
  EXPECT_THROW(v.Padding('#', INT32_MAX), std::bad_alloc);  // a block beyond any buffer
  EXPECT_STREQ(v.c_str(), "ab");
}

TEST(DStringTextEdit, CaseAndAccents) {
  RunEdits({
      {"upper", "stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9", [](DString& d) { d.A_Mayusculas(); },
       "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89"},
      {"lower", "\xC3\x89T\xC3\x89 ABC", [](DString& d) { d.A_Minusculas(); }, "\xC3\xA9t\xC3\xA9 abc"},
      {"lower keep first", "ABC", [](DString& d) { d.A_Minusculas(false); }, "Abc"},
      {"proper", "jean-paul de la tour", [](DString& d) { EXPECT_EQ(d.ProperCase(), 20); }, "Jean-Paul De La Tour"},
      {"first letter", "abc", [](DString& d) { d.Primera_Letra_Mayusculas(); }, "Abc"},
      {"first after &", "&file", [](DString& d) { d.Primera_Letra_Mayusculas(); }, "&File"},
      {"simplify", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", [](DString& d) { EXPECT_TRUE(d.SimplificaAcentosEnyesEtc()); },
       "Creme brulee"},
      {"simplify plain", "abc", [](DString& d) { EXPECT_FALSE(d.SimplificaAcentosEnyesEtc()); }, "abc"},
      // Characters, not bytes: é is one plain e, a lone 1252 byte is read as
      // 1252, and a letter without a plain form is one '?'.
      {"ascii only", "Caf\xC3\xA9 \xE9 \xD0\x96", [](DString& d) { d.Elimina_Caracteres_128(); }, "Cafe e ?"},
  });
  DString none;
  none.A_Mayusculas();
  EXPECT_EQ(none.c_ptr(), nullptr);
  DString n("n");
  EXPECT_TRUE(n.ExpandeEnyesStrassenEtc());
  EXPECT_STREQ(n.c_str(), "n\xC3\xB1");
}

TEST(DStringSplit, SeparaEnPalabras) {
  struct Case {
    const char* text;
    int max;
    bool keepEmpty, quotes;
    V want;
  } cases[] = {
      {"a,b,,c", -1, false, false, {"a", "b", "c"}},
      {"a,b,,c", -1, true, false, {"a", "b", "", "c"}},
      {"a,b,c", 2, false, false, {"a", "b,c"}},
      {"a,,b,c", 2, false, false, {"a", "b,c"}},
      {"a,,b", 1, false, false, {"a,,b"}},
      {"x,\"y,z\"", -1, false, true, {"x", "\"y,z\""}},
      {"x,\"y,z\"", -1, false, false, {"x", "\"y", "z\""}},
      {"a,b,", -1, true, false, {"a", "b"}},  // a final separator adds no field
      {",a", -1, true, false, {"", "a"}},
      {",a", -1, false, false, {"a"}},
      {"abc", 0, false, false, {}},
      {"", -1, true, false, {}},
      {"abc", 5, false, false, {"abc"}},
  };
  VectorS<DString> out(10, 10);
  out.Anyade(DString("stale"), -1);
  for (const auto& c : cases) {
    EXPECT_TRUE(DString(c.text).Separa_En_Palabras(",", out, c.max, c.keepEmpty, c.quotes));
    EXPECT_EQ(Fields(out), c.want) << c.text << " max " << c.max;
  }
  CDString view("a;b c");
  view.Separa_En_Palabras("; ", out);
  EXPECT_EQ(Fields(out), (V{"a", "b", "c"}));
  DString("abc").Separa_En_Palabras(nullptr, out);
  EXPECT_EQ(Fields(out), (V{"abc"}));
}

TEST(DStringSplit, SinEspaciosAndYMantiene) {
  VectorS<DString> out(10, 10);
  DString(" a , b ,, \"c, d\" ").Separa_En_Palabras_SinEspacios(",", out, -1);
  EXPECT_EQ(Fields(out), (V{"a", "b", "", "\"c, d\""}));  // empty fields kept
  CDString(" a ,, b").Separa_En_Palabras_SinEspacios(",", out, -1, 0);
  EXPECT_EQ(Fields(out), (V{"a", "b"}));
  DString("1, 2, 3, 4").Separa_En_Palabras_SinEspacios(",", out, 2);
  EXPECT_EQ(Fields(out), (V{"1", "2, 3, 4"}));

  struct Case {
    const char* text;
    int max;
    bool keepEmpty;
    V want;
  } cases[] = {
      {"Hi. You! Ok", -1, false, {"Hi.", " You!", " Ok!"}},
      {"a.b.", -1, false, {"a.", "b."}},
      {".a", -1, false, {"a!"}},
      {".a", -1, true, {".", "a!"}},
      {"a..b", -1, false, {"a.", "b!"}},
      // At the limit the last field takes what follows its own separator.
      {"a.b.c!d", 2, false, {"a.", "b.c!d"}},
      {"abc", 0, false, {}},
  };
  for (const auto& c : cases) {
    DString(c.text).Separa_En_Palabras_Y_Mantiene(".!", out, c.max, c.keepEmpty);
    EXPECT_EQ(Fields(out), c.want) << c.text;
  }
}

TEST(DStringSplit, PartsAndParameters) {
  DString left("old"), right;
  EXPECT_TRUE(DString("a=b").Separa_en_Dos_Por(left, right, '='));
  EXPECT_STREQ(left.c_str(), "a");
  EXPECT_STREQ(right.c_str(), "b");
  EXPECT_FALSE(DString("a=").Separa_en_Dos_Por(left, right, '='));
  EXPECT_FALSE(DString("abc").Separa_en_Dos_Por(left, right, '='));
  EXPECT_TRUE(DString("key=x=y").Separa_Por_Asignacion(left, right));
  EXPECT_STREQ(left.c_str(), "key");
  EXPECT_STREQ(right.c_str(), "x=y");
  DString self("name=value");
  EXPECT_TRUE(self.Separa_Por_Asignacion(self, right));  // the text may be one of the outputs
  EXPECT_STREQ(self.c_str(), "name");
  EXPECT_STREQ(right.c_str(), "value");

  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {"one two", 4}, {"one   two", 6}, {"\"a b\" c", 6}, {" x", 1}, {"one", -1}, {"one   ", -1}, {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(DString(c.text).Obten_Siguiente_Palabra(" "), c.want) << c.text;
  EXPECT_EQ(DString().Obten_Siguiente_Palabra(" "), -1);

  const DString params("a=1 bb=22;c=3");
  EXPECT_STREQ(params.GetParam("bb=").c_str(), "22;c=3");
  EXPECT_STREQ(params.GetParam("bb=", ";").c_str(), "22");
  EXPECT_STREQ(params.GetParam("c=", ";").c_str(), "3");
  EXPECT_STREQ(params.GetParam("zz=").c_str(), "");
  EXPECT_STREQ(params.GetParam(nullptr).c_str(), "");
}

TEST(DStringSplit, Joining) {
  VectorS<DString> v(10, 10);
  v.Anyade(DString(""), -1);
  v.Anyade(DString("a"), -1);
  v.Anyade(DString("b"), -1);
  DString d("old");
  EXPECT_STREQ(d.VectorToString(v, nullptr).c_str(), "a,b");
  v.Anyade(DString(""), -1);
  v.Anyade(DString("c"), 5);  // leaves a hole at 4
  EXPECT_STREQ(d.VectorToString(v, " | ").c_str(), "a | b |  | c");

  DString list;
  list.AddCommaVezer();
  EXPECT_STREQ(list.c_str(), "");
  list << "x";
  list.AddCommaVezer().AddCommaVezer(";");
  EXPECT_STREQ(list.c_str(), "x,;");
  list << TDStringAppendObj(TDStringAppendObj::kVacia, nullptr) << "y"
       << TDStringAppendObj(TDStringAppendObj::kAddComma, "+") << "z" << TDStringAppendObj(7, nullptr);
  EXPECT_STREQ(list.c_str(), "y+z");
}

}  // namespace
