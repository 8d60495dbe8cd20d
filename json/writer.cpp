#include "json/writer.hpp"

#include <cmath>
#include <concepts>
#include <utility>

#include "json/escapes.hpp"
#include "platform/memory.hpp"
#include "platform/numbers.hpp"

namespace json {
namespace {

enum class Form { COMPACT, PRETTY };

class Writer {
 public:
  explicit Writer(Form form) : form(form) {}

  std::string textOf(const Value& value) && {
    write(value);
    return std::move(text);
  }

 private:
  void write(const Value& value) {
    value.visit([this](const auto& alternative) { this->write(alternative); });
  }

  void write(std::nullptr_t) { text += "null"; }
  void write(bool truth) { text += truth ? "true" : "false"; }
  void write(std::integral auto number) { text += std::to_string(number); }

  void write(double number) {
    if (!std::isfinite(number)) throw WriteError("cannot write a number that is not finite");
    text += platform::formatDouble(number);
  }

  void write(const std::string& bytes) {
    // With room for escapes, since growing later would copy a large body.
    platform::reserve(text, text.size() + 2 * bytes.size());
    text += '"';
    for (std::string_view rest = bytes;;) {
      const std::size_t run = plainRunLength(rest);
      text.append(rest.data(), run);
      if (run == rest.size()) break;
      writeEscape(rest[run]);
      rest.remove_prefix(run + 1);
    }
    text += '"';
  }

  void writeEscape(char byte) {
    text += '\\';
    for (std::size_t index = 0; index < escapedBytes.size(); ++index)
      if (escapedBytes[index] == byte) return text.push_back(escapeLetters[index]);
    text += 'u';
    text += platform::hexadecimal(static_cast<unsigned char>(byte), 4);
  }

  void write(const Object::value_type& member) {
    write(member.first);
    text += form == Form::PRETTY ? ": " : ":";
    write(member.second);
  }

  void write(const Array& elements) { writeList('[', elements, ']'); }
  void write(const Object& members) { writeList('{', members, '}'); }

  void writeList(char opening, const auto& items, char closing) {
    text += opening;
    ++level;
    for (bool first = true; const auto& item : items) {
      if (!std::exchange(first, false)) text += ',';
      startLine();
      write(item);
    }
    --level;
    if (!items.empty()) startLine();
    text += closing;
  }

  void startLine() {
    if (form == Form::PRETTY) text.append("\n").append(4 * level, ' ');
  }

  Form form;
  std::size_t level = 0;
  std::string text;
};

}  // namespace

std::string toCompactText(const Value& value) {
  return Writer(Form::COMPACT).textOf(value);
}

std::string toPrettyText(const Value& value) {
  return Writer(Form::PRETTY).textOf(value);
}

}  // namespace json
