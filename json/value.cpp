/*
 * Implements checked access to JSON values and their destruction without recursion. The lookups by
 * key share two helpers: one finds the member, the other checks its kind, and both raise errors
 * that name the key. The taking variants pass the same checks and then move the content out,
 * leaving the key in its object. The destructor walks the tree by moving values between two
 * variables.
 */
#include "json/value.hpp"

#include <array>
#include <iterator>

namespace json {
namespace {

std::string cannotRead(std::string_view key, const std::string& reason) {
  return "cannot read \"" + std::string(key) + "\": " + reason;
}

// These two serve a const and a mutable Value alike.

template <class Kind, class Failure = WrongTypeError>
auto& as(auto& value, std::string_view key, const char* expected) {
  if (auto* alternative = value.template getIf<Kind>()) return *alternative;
  throw Failure(cannotRead(key, std::string("expected ") + expected + ", found " + value.kind()));
}

auto& memberOf(auto& value, std::string_view key) {
  auto& members = as<Object, NotAnObjectError>(value, key, "an object that holds it");
  const auto member = members.find(key);
  if (member == members.end()) throw MissingKeyError(cannotRead(key, "the key is missing"));
  return member->second;
}

}  // namespace

// Inlined, this draws false warnings from g++ 12.
Value& Value::operator=(Value&& other) noexcept = default;

// Takes the tree apart from its last leaf backwards. The way back up needs no memory of its own:
// while we are inside a child, the place that it left in its parent holds the grandparent.
Value::~Value() {
  // Ends every nested destructor call at once, since the loop below destroys only values without
  // children.
  if (!lastChild()) return;
  Value parent;
  // `*this` is the current node and `parent` the one above it. For `[[1]]` it goes down to `[1]`
  // while `parent` is the outer array with null in the child's place, drops the 1, moves back up
  // and drops the emptied place.
  while (lastChild() || parent.lastChild()) {
    Value* child = lastChild();
    if (!child) {  // Up.
      *this = std::move(parent);
      parent = std::move(*lastChild());
      dropLastChild();
    } else if (child->lastChild()) {  // Down.
      Value inner = std::exchange(*child, std::move(parent));
      parent = std::exchange(*this, std::move(inner));
    } else {
      dropLastChild();
    }
  }
}

// In an object this is the member with the greatest key, the same one that dropLastChild erases.
Value* Value::lastChild() noexcept {
  if (auto* elements = getIf<Array>(); elements && !elements->empty()) return &elements->back();
  if (auto* members = getIf<Object>(); members && !members->empty())
    return &members->rbegin()->second;
  return nullptr;
}

void Value::dropLastChild() noexcept {
  if (auto* elements = getIf<Array>()) elements->pop_back();
  if (auto* members = getIf<Object>()) members->erase(std::prev(members->end()));
}

// The names follow the order of the variant's alternatives, as its index selects them; a new
// alternative needs its name at the same position.
const char* Value::kind() const {
  static constexpr std::array<const char*, std::variant_size_v<decltype(data)>> names{
      "null",
      "a boolean",
      "an integer",
      "an integer of 2^63 or more",
      "a floating-point number",
      "a string",
      "an array",
      "an object"};
  return names[data.index()];
}

const Value& Value::objectAt(std::string_view key) const {
  const Value& member = memberOf(*this, key);
  as<Object, NotAnObjectError>(member, key, "an object");
  return member;
}

const Array& Value::arrayAt(std::string_view key) const {
  return as<Array>(memberOf(*this, key), key, "an array");
}

const std::string& Value::stringAt(std::string_view key) const {
  return memberOf(*this, key).asString(key);
}

// Refuses an unsigned value of 2^63 or more, and a double such as 1.0.
std::int64_t Value::integerAt(std::string_view key) const {
  return as<std::int64_t>(memberOf(*this, key), key, "an integer");
}

Value Value::take(std::string_view key) {
  return std::move(memberOf(*this, key));
}

std::string Value::takeString(std::string_view key) {
  return std::move(as<std::string>(memberOf(*this, key), key, "a string"));
}

// An element that is no string raises an error, by which time the strings before it have already
// been moved out.
std::vector<std::string> Value::takeStrings(std::string_view key) {
  Array& elements = as<Array>(memberOf(*this, key), key, "an array");
  std::vector<std::string> strings;
  strings.reserve(elements.size());
  for (Value& element : elements)
    strings.push_back(std::move(as<std::string>(element, key, "a string")));
  return strings;
}

const std::string& Value::asString(std::string_view key) const {
  return as<std::string>(*this, key, "a string");
}

}  // namespace json
