#include "source/commandline.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <variant>

#include "platform/output.hpp"

namespace quillmote::commandline {
namespace {

/// Keeps empty pieces, but an empty text has none.
std::vector<std::string> split(std::string_view text, char delimiter) {
  std::vector<std::string> pieces;
  for (const auto piece : std::views::split(text, delimiter))
    pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

std::uint16_t parsePort(std::string_view digits) {
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), port);
  if (error != std::errc() || end != digits.end())
    throw UsageError("the port is not a number from 0 to 65535");
  return port;
}

/// The type of an option's field decides how its value is converted.
struct Option {
  std::string_view word;
  std::variant<std::string*, std::vector<std::string>*, std::optional<platform::SocketAddress>*>
      field;
};

void store(std::string* field, std::string_view value) {
  *field = value;
}

void store(std::vector<std::string>* field, std::string_view value) {
  *field = split(value, ',');
}

void store(std::optional<platform::SocketAddress>* field, std::string_view value) {
  *field = parseServer(value);
}

void scan(Words args, std::initializer_list<Option> options) {
  for (std::size_t pos = 0; pos + 1 < args.size(); ++pos) {
    const Option* option = std::ranges::find(options, args[pos], &Option::word);
    if (option == options.end()) continue;
    std::visit([value = args[++pos]](auto* field) { store(field, value); }, option->field);
  }
}

}  // namespace

std::string mailDaemonSetup(Words args) {
  std::string configFile;
  scan(args, {{"-c", &configFile}});
  return configFile;
}

MailData newMailParse(Words args) {
  MailData data;
  scan(args, {{"-s", &data.subject}, {"-t", &data.to}, {"-c", &data.configFile}});
  return data;
}

RegistrationData registerUser(Words args) {
  RegistrationData data;
  scan(args, {{"-u", &data.username}, {"-p", &data.password}, {"-s", &data.server}});
  return data;
}

MailView newMailView(Words args) {
  MailView view;
  scan(args, {{"-m", &view.paths}, {"-c", &view.configFile}});
  return view;
}

platform::SocketAddress parseServer(std::string_view text) {
  return platform::during("reading the server '" + std::string(text) + "'", [&] {
    const std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() < 2) throw UsageError("expected address:port");
    return platform::SocketAddress(pieces[0], parsePort(pieces[1]));
  });
}

void showHelp() {
  platform::print("quillmote " + std::string(VERSION) + "\n\n");
  platform::print(
      "help\t\t\t\t\t\t\t\t\t\tShows this screen\n"
      "new -t [address, address, ...] -s [subject] -c [config file path]\t\tSend a new mail\n"
      "view -m [mailPath, maiPath, ...] -c [config file path]\t\t\t\tView a mail message\n"
      "register -u [username] -p [password] -s [address:port]\t\t\t\tRegister on the server\n"
      "daemon -c [configFile]\t\t\t\t\t\t\t\tRun a mail fetcher that cycles every 5 seconds\n");
}

}  // namespace quillmote::commandline
