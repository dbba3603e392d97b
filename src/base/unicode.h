#pragma once

#include <string>
#include <string_view>
#include <vector>

// Unicode simple case mappings and character properties, from tables generated
// by tools/gen_unicode_tables.py. No locale, no special casing.
namespace unicode {

char32_t toLower(char32_t cp);
char32_t toUpper(char32_t cp);
char32_t fold(char32_t cp);
// Letters, marks, numbers, punctuation, symbols, and the ASCII space.
bool isPrintable(char32_t cp);
bool isSpace(char32_t cp);

// Whole-string forms; bytes that are not valid UTF-8 become U+FFFD.
void appendLower(std::string& out, std::string_view s);
std::string lower(std::string_view s);
// Lower-cases valid UTF-8 where it stands; false (the text partly changed) when
// a character's lower-case form has another length, which appendLower handles.
bool lowerInPlace(char* begin, char* end);
std::string upper(std::string_view s);
// Equal under simple case folding.
bool equalFold(std::string_view a, std::string_view b);
std::string_view trimSpace(std::string_view s);
// Words between runs of white space; none for a blank text.
std::vector<std::string_view> splitSpace(std::string_view s);

}  // namespace unicode
