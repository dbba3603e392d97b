#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <utility>

// The error value every fallible function returns: a message for the user and,
// for Windows system errors, the system's code.
struct Error {
  std::string message;
  uint32_t code = 0;
};

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

inline std::unexpected<Error> fail(std::string message, uint32_t code = 0) {
  return std::unexpected(Error{std::move(message), code});
}
