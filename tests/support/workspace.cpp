/*
 * Gives a test a temporary working directory and fills it with files. mkdtemp replaces the X's of
 * `directory` in place, so the member then holds the real name.
 */
#include "tests/support/workspace.hpp"

#include <cstdlib>
#include <fstream>

#include "platform/error.hpp"

namespace support {

namespace fs = std::filesystem;

Workspace::Workspace() {
  if (!::mkdtemp(directory.data())) platform::throwErrno("create", directory);
  fs::current_path(directory);
}

Workspace::~Workspace() {
  std::error_code ignored;
  // Leaves the directory before removing it; errors are dropped because a destructor must not
  // throw.
  fs::current_path(previous, ignored);
  fs::remove_all(directory, ignored);
}

void writeFile(const fs::path& path, std::string_view bytes) {
  // Made absolute first, since a bare name such as "letter" has no parent path to create.
  fs::create_directories(fs::absolute(path).parent_path());
  if (!(std::ofstream(path) << bytes << std::flush)) platform::throwErrno("write", path.native());
}

void writeConfiguration(const std::string& server, const std::string& mailDirectory) {
  writeFile("config.json", R"({"accounts": {"active": ["main"], "main": {)"
                           R"("auth": {"username": "ann", "password": "sesame"}, "server": ")" +
                               server + R"(", "mailDirectory": ")" + mailDirectory + R"("}}})");
}

}  // namespace support
