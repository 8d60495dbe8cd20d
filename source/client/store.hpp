#pragma once

// The local mail store: a directory for each folder, and in it a file of pretty JSON for each mail.
// It only grows, and is the only record of what has been fetched.

#include <string>
#include <string_view>
#include <utility>

#include "json/value.hpp"

namespace quillmote::client {

/// Whether a name from the server is one component of a path, and so cannot lead out of the store.
bool isPlainName(std::string_view name);

/// The directory of one folder. Every `mailID` must be a plain name.
class LocalFolder {
 public:
  explicit LocalFolder(std::string path) : path(std::move(path)) {}

  // An entry of any kind counts, whatever it holds.
  bool isPresent() const;
  bool holds(std::string_view mailID) const;

  /// The parent must exist.
  void create() const;

  /// Stores the mail whole or not at all, whatever interrupts it. An entry that is there stays,
  /// with the one exception that platform::publishFile states.
  void add(std::string_view mailID, json::Value mail) const;

 private:
  std::string pathOf(std::string_view mailID) const;

  std::string path;
};

}  // namespace quillmote::client
