#include "source/client/store.hpp"

#include "json/writer.hpp"
#include "platform/file.hpp"
#include "platform/publish.hpp"

namespace quillmote::client {

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool LocalFolder::isPresent() const {
  return platform::isPresent(path);
}

bool LocalFolder::holds(std::string_view mailID) const {
  return platform::isPresent(pathOf(mailID));
}

void LocalFolder::create() const {
  platform::makeDirectory(path);
}

void LocalFolder::add(std::string_view mailID, json::Value mail) const {
  const std::string text = json::toPrettyText(mail);
  mail = {};  // Freed now, so that only one form is held while the disk is busy.
  platform::publishFile(pathOf(mailID), text);
}

std::string LocalFolder::pathOf(std::string_view mailID) const {
  std::string file;
  file.reserve(path.size() + 1 + mailID.size());
  file.append(path).append("/").append(mailID);
  return file;
}

}  // namespace quillmote::client
