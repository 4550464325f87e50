#pragma once

#include <charconv>

namespace engine {

// std::from_chars and std::to_chars for floating-point numbers, which some
// standard libraries do not have yet (the browser build's libc++): there the
// same grammar (no blanks, no plus sign, no hex prefix, never the locale's
// decimal mark) and the same values; elsewhere the standard functions.
std::from_chars_result decimalFromChars(const char* first, const char* last, double& out);
std::from_chars_result decimalFromChars(const char* first, const char* last, float& out);
// The shortest text that reads back as the same float.
std::to_chars_result decimalToChars(char* first, char* last, float value);

}  // namespace engine
