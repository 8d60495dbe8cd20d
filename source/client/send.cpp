#include "source/client/send.hpp"

#include <utility>

#include "diagnostics/diagnostics.hpp"
#include "json/reader.hpp"
#include "platform/file.hpp"
#include "source/arraynotation.hpp"
#include "source/client/connect.hpp"

namespace quillmote::client {
namespace {

using enum diagnostics::DebugType;

/// An address that is not UTF-8, or holds a character such as BEL, does not survive the way through
/// array notation, so no mail goes to it.
json::Value recipientsOf(std::span<const std::string> addresses) {
  const std::string notation = arrayNotation(addresses);
  return platform::during("reading the recipients " + notation,
                          [&] { return json::parse(notation); });
}

}  // namespace

std::string composeMail() {
  constexpr std::size_t pieceSize = 30;
  return platform::readStandardInput(pieceSize);
}

json::Value makeMail(json::Value recipients, std::string_view subject, std::string bodyText) {
  return json::object(
      {{"recipients", std::move(recipients)}, {"subject", subject}, {"body", std::move(bodyText)}});
}

void sendMail(const std::string& configFile, std::string_view subject,
              std::span<const std::string> addresses, std::string bodyText,
              std::uint64_t accountIndex) {
  libcorvalent::CorvalentClient client = logIn(configurator::loadAccount(configFile, accountIndex));
  json::Value mail = makeMail(recipientsOf(addresses), subject, std::move(bodyText));
  taggedPrintln("Sending mail...", INFO);
  client.sendMail(std::move(mail));
  taggedPrintln("Mail sent!", INFO);
}

}  // namespace quillmote::client
