#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh temporary directory that is the working directory for as long as this object lives.
class Workspace {
 public:
  Workspace();
  Workspace(const Workspace&) = delete;
  ~Workspace();

 private:
  std::filesystem::path previous = std::filesystem::current_path();
  std::string directory = std::filesystem::temp_directory_path() / "quillmote-XXXXXX";
};

/// Creates the missing parent directories too.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// Writes "config.json" with the one account "main", whose user is "ann" with password "sesame".
void writeConfiguration(const std::string& server, const std::string& mailDirectory = "mail");

}  // namespace support
