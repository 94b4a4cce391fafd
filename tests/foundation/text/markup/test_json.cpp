#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/text/markup/json.h"
#include "foundation/text/stringerr.h"

namespace {

std::string Unformatted(const CJSON& j) {
  DString s;
  EXPECT_TRUE(j.PrintUnformatted(s));
  return s.c_str();
}

TEST(Json, PrinterGoldenExample) {
  CJSON root;
  root.type = CJSON::eObject;
  root.AddNumberToObject("a", 1);
  const int two[] = {1, 2};
  root.AddItemToObject("b", CJSON::CreateIntArray(two, 2));
  CJSON* c = CJSON::CreateObject();
  c->AddStringToObject("d", "x");
  root.AddItemToObject("c", c);
  DString out;
  ASSERT_TRUE(root.Print(out));
  EXPECT_STREQ(out.c_str(),
               "{\n"
               "\t\"a\":\t1,\n"
               "\t\"b\":\t[1, 2],\n"
               "\t\"c\":\t{\n"
               "\t\t\"d\":\t\"x\"\n"
               "\t}\n"
               "}\n");
  EXPECT_EQ(Unformatted(root), "{\"a\":1,\"b\":[1,2],\"c\":{\"d\":\"x\"}}");

  CJSON empty;
  empty.type = CJSON::eObject;
  EXPECT_EQ(Unformatted(empty), "{}");
  ASSERT_TRUE(empty.Print(out));
  EXPECT_STREQ(out.c_str(), "{\n}\n");
}

TEST(Json, MalformedInputsGiveThePosition) {
  struct Case {
    const char* text;
    int position;
  };
  const Case cases[] = {
      {"", 0},
      {"   ", 3},
      {"[1,]", 3},
      {"{\"a\" 1}", 5},
      {"{\"a\":1,}", 7},
      {".5", 0},
      {"[1 2]", 3},
      {"{1:2}", 1},
      {"[\"abc", 5},
      {"\"a\nb\"", 2},
      {"[-]", 2},
      {"[1.]", 3},
      {"[1e]", 3},
      {"\"\\u12G4\"", 3},
      {"nul", 0},
      {"{\"a\":tru}", 5},
      {"[[[", 3},
  };
  for (const auto& c : cases) {
    CJSON j;
    TStringErr_i err;
    int pos = -1;
    EXPECT_FALSE(j.ParseEx(DString(c.text), err, &pos)) << c.text;
    EXPECT_EQ(pos, c.position) << c.text;
    EXPECT_FALSE(err.IsEmpty()) << c.text;
    CJSON k;
    EXPECT_FALSE(k.Parse(DString(c.text))) << c.text;
  }
}

TEST(Json, NestingIsBounded) {
  std::string deep(CJSON::kMaxProfundidad + 1, '[');
  CJSON j;
  EXPECT_FALSE(j.Parse(DString(deep.c_str())));
  std::string ok(CJSON::kMaxProfundidad, '[');
  ok += std::string(CJSON::kMaxProfundidad, ']');
  CJSON k;
  EXPECT_TRUE(k.Parse(DString(ok.c_str())));
}

TEST(Json, ParsesValues) {
  CJSON o;
  ASSERT_TRUE(o.Parse(DString(" {\"A\":1, \"s\":\"t\\\"q\\\\\\/\\n\", \"f\":false, \"t\":true, \"n\":null,"
                              " \"x\":-12.5e1, \"big\":5000000000} trailing")));
  EXPECT_EQ(o.GetObjectValueInt("a"), 1);  // names match ignoring case
  EXPECT_STREQ(o.GetObjectValueString("S"), "t\"q\\/\n");
  EXPECT_EQ(o.GetObjectValueString("missing"), nullptr);
  EXPECT_EQ(o.GetObjectValueInt("missing"), 0);
  EXPECT_FALSE(o.GetObjectValueTrue("f"));
  EXPECT_TRUE(o.GetObjectValueTrue("t"));
  EXPECT_EQ(o.GetObjectItem("n")->GetType(), CJSON::eNull);
  EXPECT_EQ(o.GetObjectValueDouble("x"), -125.0);
  EXPECT_EQ(o.GetObjectValueInt64("big"), 5000000000LL);
  EXPECT_EQ(o.GetObjectValueInt("big"), INT32_MAX);  // saturated, never undefined
  EXPECT_EQ(o.lastChild, o.GetObjectItem("big"));

  CJSON t;
  ASSERT_TRUE(t.Parse(DString("  true  ")));
  EXPECT_EQ(t.GetValueInt(), 1);
  CJSON* made = CJSON::CreateTrue();
  EXPECT_EQ(made->GetValueInt(), 0);
  delete made;

  CJSON d;
  ASSERT_TRUE(d.Parse(DString("0.1")));
  EXPECT_EQ(d.valueDouble, 0.1);  // correctly rounded
  CJSON huge;
  ASSERT_TRUE(huge.Parse(DString("-1e999")));
  EXPECT_EQ(huge.valueInt64, INT64_MIN);
  CJSON lead;
  ASSERT_TRUE(lead.Parse(DString("0123")));  // "0", the rest left unread
  EXPECT_EQ(lead.valueInt, 0);
  CJSON empty;
  EXPECT_TRUE(empty.Parse(DString("{} more")));
}

TEST(Json, UnicodeEscapes) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  const Case cases[] = {
      {"\"\\u00e9\"", "\xC3\xA9"},
      {"\"\\u20AC\"", "\xE2\x82\xAC"},
      {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
      {"\"a\\ud83dz\"", "a\xEF\xBF\xBDz"},         // a lone half is the replacement character
      {"\"\\ude00\"", "\xEF\xBF\xBD"},
      {"\"ab\\u0000cd\"", "ab"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    CJSON j;
    ASSERT_TRUE(j.Parse(DString(c.text))) << c.text;
    EXPECT_STREQ(j.GetValueString(), c.bytes) << c.text;
  }
}

TEST(Json, PrintsNumbers) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {3, "3"}, {-7, "-7"}, {3.5, "3.5000000"}, {1e10, "10000000000"}, {1.5e10, "15000000000"},
      {1e-7, "1.000000e-07"}, {0, "0"},
      {1700000000.125, "1700000000.125"},  // "%e" would lose the fraction
      {2.5e-7, "2.500000e-07"},
  };
  for (const auto& c : cases) {
    CJSON* n = CJSON::CreateNumber(c.v);
    EXPECT_EQ(Unformatted(*n), c.text) << c.v;
    delete n;
  }
}

TEST(Json, PrintsStrings) {
  CJSON* s = CJSON::CreateString("\n\x01\"\\\t");
  EXPECT_EQ(Unformatted(*s), "\"\\n\\u0001\\\"\\\\\\t\"");
  delete s;
  CJSON* e = CJSON::CreateString("");
  EXPECT_EQ(Unformatted(*e), "\"\"");
  delete e;
  // Parsing what was printed gives the same text back.
  CJSON* r = CJSON::CreateString("a\x01" "b\xC3\xA9");
  DString printed;
  r->PrintUnformatted(printed);
  CJSON back;
  ASSERT_TRUE(back.Parse(printed));
  EXPECT_STREQ(back.GetValueString(), "a\x01" "b\xC3\xA9");
  delete r;
}

TEST(Json, ArrayEditing) {
  CJSON a;
  ASSERT_TRUE(a.Parse(DString("[1,2,3]")));
  EXPECT_TRUE(a.AddItemToArray(CJSON::CreateNumber(4), false));
  EXPECT_EQ(Unformatted(a), "[1,2,3,4]");
  EXPECT_TRUE(a.AddItemToArray(CJSON::CreateNumber(0), true));
  EXPECT_EQ(Unformatted(a), "[0,1,2,3,4]");
  EXPECT_TRUE(a.DeleteItemFromArray(4));
  EXPECT_EQ(a.lastChild->valueInt, 3);  // the previous one becomes the last
  EXPECT_TRUE(a.DeleteItemFromArray(1));
  EXPECT_EQ(Unformatted(a), "[0,2,3]");
  EXPECT_FALSE(a.DeleteItemFromArray(7));
  EXPECT_EQ(a.GetArraySize(), 3);
  EXPECT_EQ(a.GetArrayItem(5), nullptr);
  CJSON stranger;
  EXPECT_FALSE(a.DeleteItemFromArray(&stranger));  // not a child of a

  CJSON* e = CJSON::CreateArray();
  EXPECT_TRUE(e->InsertItemToArray(0, CJSON::CreateString("x")));
  EXPECT_EQ(Unformatted(*e), "[\"x\"]");
  delete e;

  CJSON b;
  ASSERT_TRUE(b.Parse(DString("[\"a\",\"b\"]")));
  EXPECT_TRUE(b.InsertItemToArray(0, CJSON::CreateString("x")));
  EXPECT_EQ(Unformatted(b), "[\"a\",\"x\",\"b\"]");
  CJSON c;
  ASSERT_TRUE(c.Parse(DString("[\"a\",\"b\"]")));
  EXPECT_TRUE(c.InsertItemToArray(1, CJSON::CreateString("x")));
  EXPECT_TRUE(c.AddItemToArray(CJSON::CreateString("y")));
  EXPECT_EQ(Unformatted(c), "[\"a\",\"b\",\"x\",\"y\"]");
}

TEST(Json, KindChecks) {
  CJSON o;
  ASSERT_TRUE(o.Parse(DString("{\"a\":1,\"b\":2}")));
  EXPECT_EQ(o.GetArraySize(), 0);
  EXPECT_EQ(o.GetArrayItem(0), nullptr);
  EXPECT_TRUE(o.DeleteItemFromObject("A"));
  EXPECT_EQ(Unformatted(o), "{\"b\":2}");
  EXPECT_FALSE(o.DeleteItemFromObject("zz"));

  CJSON* n = CJSON::CreateNumber(1);
  CJSON* item = CJSON::CreateNull();
  EXPECT_FALSE(n->AddItemToArray(item));
  EXPECT_FALSE(n->AddItemToObject("x", item));
  EXPECT_FALSE(n->AddNumberToObject("x", 2));
  EXPECT_EQ(n->GetObjectItem("x"), nullptr);
  delete item;
  delete n;

  const char* strs[] = {"p", "q"};
  CJSON* sa = CJSON::CreateStringArray(strs, 2);
  EXPECT_EQ(Unformatted(*sa), "[\"p\",\"q\"]");
  EXPECT_STREQ(sa->lastChild->GetValueString(), "q");
  delete sa;
}

TEST(Json, LongChainsAndDeepTreesAreFreedWithoutRecursion) {
  std::string big = "[";
  for (int i = 0; i < 200000; ++i) big += i ? ",0" : "0";
  big += "]";
  auto* j = new CJSON;
  ASSERT_TRUE(j->Parse(DString(big.c_str())));
  EXPECT_EQ(j->GetArraySize(), 200000);
  delete j;

  // A deep tree built in code (no parser bound applies).
  CJSON* root = CJSON::CreateArray();
  CJSON* at = root;
  for (int i = 0; i < 100000; ++i) {
    CJSON* inner = CJSON::CreateArray();
    at->AddItemToArray(inner);
    at = inner;
  }
  delete root;
}

// Numbers read to the same double strtod gives for their text (sign of zero
// included), whether short or long, with or without an exponent; a number
// ends where JSON's grammar ends it.
TEST(Json, NumbersReadExactly) {
  const char* cases[] = {"0.1", "-0", "0", "123456789012345", "-999999999999999", "1234567890123456",
                         "9007199254740993", "0.000000000000001", "3.14159265358979", "-12.50", "2.5e-3",
                         "1.7976931348623157e308", "4.9e-324", "41.123456", "100000000000000000000000"};
  for (const char* c : cases) {
    CJSON j;
    ASSERT_TRUE(j.Parse(DString(c))) << c;
    const double want = std::strtod(c, nullptr);
    EXPECT_EQ(std::memcmp(&j.valueDouble, &want, sizeof want), 0) << c << " " << j.valueDouble;
  }
  for (const char* c : {"0x1F", "012", "7 8"}) {
    CJSON j;
    ASSERT_TRUE(j.Parse(DString(c))) << c;
    EXPECT_EQ(j.valueDouble, c[0] == '7' ? 7.0 : 0.0) << c;
  }
  CJSON big;
  ASSERT_TRUE(big.Parse(DString("[1e400, -1e400]")));
  EXPECT_EQ(big.child->valueDouble, DBL_MAX);
  EXPECT_EQ(big.child->next->valueDouble, -DBL_MAX);
}

// Strings of every escape decode whole, however long; a broken string
// stores nothing.
TEST(Json, StringEscapesDecodeWhole) {
  std::string in = "[\"", want;
  for (int k = 0; k < 300; ++k) {
    in += "ab\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\\ud800x";
    want += "ab\"\\/\n\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBDx";
  }
  in += "\", \"a\\u0000b\", \"\"]";
  CJSON j;
  ASSERT_TRUE(j.Parse(DString(in.c_str())));
  EXPECT_EQ(std::string(j.child->valueString.c_str()), want);
  EXPECT_STREQ(j.child->next->valueString.c_str(), "a");
  EXPECT_STREQ(j.child->next->next->valueString.c_str(), "");

  CJSON bad;
  EXPECT_FALSE(bad.Parse(DString("[\"abc\\q\\u12")));
  ASSERT_NE(bad.child, nullptr);
  EXPECT_STREQ(bad.child->valueString.c_str(), "");
}

}  // namespace

// A parsed tree's nodes and texts share storage; each must still be freed
// on its own terms (the sanitizer build finds any misuse).
TEST(JsonStorage, NodesTakenOutOfAParsedTreeOutliveIt) {
  std::string text = "[";
  for (int i = 0; i < 5000; ++i) text += std::string(i ? "," : "") + "{\"n\":\"v" + std::to_string(i) + "\",\"x\":1}";
  text += "]";
  CJSON* kept = nullptr;
  {
    CJSON root;
    ASSERT_TRUE(root.Parse(DString(text.c_str())));
    // Unlinked by hand from the middle of the array, then the rest goes.
    kept = root.GetArrayItem(2500);
    ASSERT_NE(kept, nullptr);
    kept->prev->next = kept->next;
    kept->next->prev = kept->prev;
    kept->next = kept->prev = nullptr;
    root.GetArrayItem(0)->GetObjectItem("n")->valueString = std::string(300, 'y').c_str();
    ASSERT_TRUE(root.GetArrayItem(1)->AddStringToObject("added", "z"));
    ASSERT_TRUE(root.DeleteItemFromArray(3));
  }
  EXPECT_STREQ(kept->GetObjectValueString("n"), "v2500");
  kept->GetObjectItem("n")->valueString << " and more text than the buffer held";
  EXPECT_STREQ(kept->GetObjectValueString("n"), "v2500 and more text than the buffer held");
  std::thread t([kept] { delete kept; });
  t.join();
}
