#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error.hpp"

namespace json {

// The errors name keys and kinds, never a value: it may be a password.
struct NotAnObjectError : platform::Error {
  using Error::Error;
};
struct MissingKeyError : platform::Error {
  using Error::Error;
};
struct WrongTypeError : platform::Error {
  using Error::Error;
};

class Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value, std::less<>>;

/// A JSON document. Strings are bytes, never checked as UTF-8; an integer is unsigned only from
/// 2^63 up. A value may be a whole mail, so it moves and cannot be copied.
class Value {
 public:
  Value() = default;  ///< null
  Value(bool truth) : data(truth) {}
  Value(std::int64_t number) : data(number) {}
  Value(std::uint64_t number) : data(number) {}
  Value(double number) : data(number) {}
  Value(std::string text) : data(std::move(text)) {}
  Value(std::string_view text) : data(std::string(text)) {}
  Value(const char* text) : data(std::string(text)) {}
  Value(Array elements) : data(std::move(elements)) {}
  Value(Object members) : data(std::move(members)) {}

  Value(Value&&) noexcept = default;
  Value& operator=(Value&& other) noexcept;
  /// Neither recurses, however deep the nesting, nor allocates: memory may have run out.
  ~Value();

  template <class Kind>
  Kind* getIf() {
    return std::get_if<Kind>(&data);
  }
  template <class Kind>
  const Kind* getIf() const {
    return std::get_if<Kind>(&data);
  }
  void visit(auto visitor) const { std::visit(visitor, data); }

  /// For a message, as in "an array".
  const char* kind() const;

  // The member `key`. These raise NotAnObjectError if this is no object, MissingKeyError if it has
  // no such member, and WrongTypeError (from `objectAt`, NotAnObjectError) for another kind.
  const Value& objectAt(std::string_view key) const;
  const Array& arrayAt(std::string_view key) const;
  const std::string& stringAt(std::string_view key) const;
  std::int64_t integerAt(std::string_view key) const;

  // The same for large members, which are moved out.
  Value take(std::string_view key);
  std::string takeString(std::string_view key);
  std::vector<std::string> takeStrings(std::string_view key);

  /// This value as a string. A WrongTypeError names `key`, under which the caller found it.
  const std::string& asString(std::string_view key) const;

 private:
  /// Null unless this is an array or an object with something in it.
  Value* lastChild() noexcept;
  /// There must be one.
  void dropLastChild() noexcept;

  std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array,
               Object>
      data;
};

/// As in `object({{"mail", std::move(mail)}})`. An initializer_list could only be copied from.
template <std::size_t Size>
Object object(std::pair<std::string, Value> (&&members)[Size]) {  // NOLINT(*-avoid-c-arrays)
  return {std::make_move_iterator(members), std::make_move_iterator(members + Size)};
}

}  // namespace json
