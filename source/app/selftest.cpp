#include "source/app/selftest.hpp"

#include <array>
#include <concepts>

#include "libcorvalent/exceptions.hpp"
#include "platform/output.hpp"
#include "platform/terminal.hpp"
#include "source/arraynotation.hpp"
#include "source/client/send.hpp"

namespace quillmote {
namespace {

using libcorvalent::CorvalentClient;

/// `request` returns the text that goes under the banner of a success.
void runStep(const std::string& name, std::invocable auto request) {
  try {
    platform::printLine("<<< " + name + " OK >>>\n\n" + request());
  } catch (const libcorvalent::CorvalentException& refusal) {
    platform::printLine("<<< " + name + " failed >>>\n\n" + platform::describe(refusal, stdout));
  }
}

json::Value mailTo(std::span<const std::string> recipients, const std::string& subject,
                   const std::string& body) {
  return client::makeMail(json::Array(recipients.begin(), recipients.end()), subject, body);
}

void sendTestMail(CorvalentClient& client, std::span<const std::string> recipients) {
  client.sendMail(mailTo(recipients, "Test subject", "Mail to myself"));
}

}  // namespace

void mainTest(const SelfTestSettings& settings) {
  const auto& [firstServer, secondServer, password] = settings;
  CorvalentClient clientServer1({firstServer, 2222});
  CorvalentClient clientServer2({firstServer, 2223});
  CorvalentClient clientServer3({secondServer, 2222});
  const std::array myself{"orlend@" + firstServer + ":2222"};
  const std::array everyone{myself.front(), "mirelkast@" + firstServer + ":2223",
                            "mirelkast@" + secondServer + ":2222"};

  testRegistration(clientServer2, "mirelkast", password);
  testRegistration(clientServer1, "orlend", password);
  testRegistration(clientServer3, "mirelkast", password);
  testAuthentication(clientServer1, "orlend", password);

  testMailList(clientServer1, "Inbox");
  testMailList(clientServer1, "Drafts");
  testStoreMessage(clientServer1, myself, "Hello dthere", "This is a body", "Drafts");
  testMailList(clientServer1, "Drafts");

  testFolderList(clientServer1, "Drafts");
  testFolderCreate(clientServer1, "Drafts/testFolder");
  testFolderList(clientServer1, "Drafts");

  testMailList(clientServer1, "Sent");
  sendTestMail(clientServer1, myself);
  testMailList(clientServer1, "Sent");

  testMailList(clientServer1, "Sent");
  sendTestMail(clientServer1, everyone);
  testMailList(clientServer1, "Sent");
}

void testRegistration(CorvalentClient& client, const std::string& username,
                      const std::string& password) {
  runStep("Registration", [&] {
    client.registerUser(username, password);
    return "OK";
  });
}

void testAuthentication(CorvalentClient& client, const std::string& username,
                        const std::string& password) {
  runStep("Authentication", [&] {
    client.authenticate(username, password);
    return "OK";
  });
}

void testMailList(CorvalentClient& client, const std::string& folder) {
  runStep("Mail list", [&] { return folder + ": " + arrayNotation(client.listMail(folder)); });
}

void testFolderList(CorvalentClient& client, const std::string& folder) {
  runStep("Folder list", [&] { return "Folders: " + arrayNotation(client.listFolder(folder)); });
}

void testStoreMessage(CorvalentClient& client, std::span<const std::string> recipientsInput,
                      const std::string& subject, const std::string& messageBody,
                      const std::string& folder) {
  runStep("Message store", [&] {
    const std::string mailID =
        client.storeMail(folder, mailTo(recipientsInput, subject, messageBody));
    return "Mail stored as: " + platform::shownOn(stdout, mailID);
  });
}

void testFolderCreate(CorvalentClient& client, const std::string& folderPath) {
  runStep("Folder create", [&] {
    client.createFolder(folderPath);
    return "";
  });
}

}  // namespace quillmote
