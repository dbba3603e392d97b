/*
 * Tests json::read, which parses bytes into sink objects, and JsonWriter, which builds JSON text.
 * readRecord wires each Record member to a typed sink and gathers the sinks in a FieldsSink keyed
 * by member name. The tests cover key matching, nulls, invalid UTF-8, error messages, nesting
 * depth, escapes and number syntax, then the writer's escaping and layout.
 */
#include <gtest/gtest.h>

#include "base/json_reader.h"
#include "base/json_writer.h"

namespace {

struct Record {
  std::string name;
  bool on = false;
  std::vector<std::string> list;
};

// The sinks hold pointers into r and live only for this call, so r must outlive it.
Status readRecord(std::string_view bytes, Record& r) {
  json::StringSink name(&r.name);
  json::BoolSink on(&r.on);
  json::StringListSink list(&r.list);
  json::FieldsSink fields("a record", {{"name", &name}, {"on", &on}, {"list", &list}});
  return json::read(bytes, fields);
}

}  // namespace

TEST(JsonReader, LenientWhereTheFormatAllows) {
  Record r;
  // Three keys differing only in case all reach "name". The unknown member "other" is skipped with
  // all its nested content, "on":null is ignored before "ON":true sets it, and a null inside the
  // list becomes an empty string.
  ASSERT_TRUE(readRecord(R"({"NAME":"a","name":"b","Name":"c","other":{"deep":[1,{"x":null}]},"on":null,
                             "ON":true,"list":["x",null,"y"]})",
                         r));
  EXPECT_EQ(r.name, "c");  // the later key wins, whatever its case
  EXPECT_TRUE(r.on);
  EXPECT_EQ(r.list, (std::vector<std::string>{"x", "", "y"}));

  // A null member, or a whole document that is null, leaves the target values unchanged.
  Record untouched{"keep", true, {"k"}};
  ASSERT_TRUE(readRecord(R"({"name":null,"on":null,"list":null})", untouched));
  EXPECT_EQ(untouched.name, "keep");
  EXPECT_EQ(untouched.list, std::vector<std::string>{"k"});
  ASSERT_TRUE(readRecord("null", untouched));
}

TEST(JsonReader, AnExactKeyWinsOverAFoldedOne) {
  std::string lower, upper;
  json::StringSink a(&lower), b(&upper);
  json::FieldsSink fields("x", {{"k", &a}, {"K", &b}});
  // With both "k" and "K" registered, each key goes to its exact match rather than to the last
  // case-folded one.
  ASSERT_TRUE(json::read(R"({"K":"1","k":"2"})", fields));
  EXPECT_EQ(lower, "2");
  EXPECT_EQ(upper, "1");
}

TEST(JsonReader, InvalidUtf8InsideStringsReadsAsReplacement) {
  Record r;
  // \xff gives one U+FFFD, and the cut sequence \xE2\x82 gives one per byte, so three replacements
  // in all.
  ASSERT_TRUE(readRecord("{\"name\":\"a\xff\xE2\x82z\"}", r));
  EXPECT_EQ(r.name, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(JsonReader, RejectsBadDocumentsWithAMessage) {
  const char* bad[] = {
      "",
      "{",
      R"({"name":"a",})",                   // trailing comma
      R"({"name":"a"} x)",                  // something after the value
      "{\"name\":\"a\"} // note",           // comments
      "\xEF\xBB\xBF{}",                     // byte-order mark
      R"({"name":5})",                      // wrong kinds
      R"({"on":"yes"})",
      R"({"list":"x"})",
      R"({"list":[1]})",
      R"([])",
      "{\"name\":\"a\xff\" x}",             // invalid byte outside a string
  };
  for (const char* doc : bad) {
    Record r;
    const Status s = readRecord(doc, r);
    ASSERT_FALSE(s.has_value()) << doc;
    EXPECT_FALSE(s.error().message.empty());
  }
  Record r;
  // The message names the path to the value and both the found and expected kinds.
  EXPECT_EQ(readRecord(R"({"list":[1]})", r).error().message,
            "value of the wrong kind at .list[0]: a number where a string is expected");
}

TEST(JsonReader, ASyntaxErrorAfterAWrongKindIsTheOneReported) {
  Record r;
  // `{"name":5,` is 10 bytes, so column 11 is the end of input. The earlier wrong kind at 5 does
  // not mask the syntax error.
  const Status s = readRecord(R"({"name":5,)", r);
  ASSERT_FALSE(s.has_value());
  EXPECT_NE(s.error().message.find("invalid JSON at line 1, column 11"), std::string::npos) << s.error().message;
}

TEST(JsonReader, NestingIsBoundedWithoutRecursion) {
  Record r;
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // 9000 levels stay under the 10000 limit even though the value is skipped. The unclosed
  // 100000-level document fails on depth before reaching its end.
  EXPECT_TRUE(readRecord("{\"x\":" + nested(9000) + "}", r));  // inside an ignored member
  for (const std::string& doc : {"{\"x\":" + nested(100000) + "}", "{\"x\":" + std::string(100000, '[')}) {
    const Status s = readRecord(doc, r);
    ASSERT_FALSE(s.has_value());
    EXPECT_NE(s.error().message.find("nesting deeper than 10000 levels"), std::string::npos) << s.error().message;
  }
}

TEST(JsonReader, EscapesAndNumbers) {
  Record r;
  ASSERT_TRUE(readRecord(R"({"name":"\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00\ud800x","x":[-0.5e+10,0,12.25E-3]})", r));
  EXPECT_EQ(r.name, "\"\\/\b\f\n\r\té\xF0\x9F\x98\x80\xEF\xBF\xBDx");  // a lone surrogate reads as U+FFFD
  // Leading zeros, a dot without digits on either side, a bare minus, an empty exponent, unknown
  // escapes, a bad hex digit, a raw tab inside a string, cut literals and single quotes are all
  // refused.
  for (const char* bad : {R"({"x":01})", R"({"x":1.})", R"({"x":-})", R"({"x":.5})", R"({"x":1e})", R"({"name":"\x"})",
                          R"({"name":"\u12g4"})", "{\"name\":\"a\tb\"}", R"({"x":tru})", R"({"x":nul)", "{'x':1}"})
    EXPECT_FALSE(readRecord(bad, r).has_value()) << bad;
}

TEST(JsonWriter, EscapesAndLayouts) {
  JsonWriter compact;
  compact.beginObject().key("a<b").string("x>y&z\"\\\n\x01\xE2\x80\xA8\xE2\x80\xA9 é").key("n").beginArray().endArray();
  compact.key("o").beginObject().endObject().key("d").number(16.54).key("w").number(21).endObject();
  EXPECT_EQ(compact.text(),
            R"({"a\u003cb":"x\u003ey\u0026z\"\\\n\u0001\u2028\u2029 é","n":[],"o":{},"d":16.54,"w":21})");

  // With an indent string, each member goes on its own line and a key is followed by ": ". There
  // is no final newline.
  JsonWriter indented("  ");
  indented.beginObject().key("k").string("v").key("b").boolean(false).endObject();
  EXPECT_EQ(indented.text(), "{\n  \"k\": \"v\",\n  \"b\": false\n}");
}
