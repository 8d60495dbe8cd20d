#pragma once

// A test of running mail servers. No command reaches it.

#include <span>
#include <string>

#include "libcorvalent/client.hpp"

namespace quillmote {

struct SelfTestSettings {
  std::string firstServer;   ///< A numeric address with servers on the ports 2222 and 2223.
  std::string secondServer;  ///< A numeric address with a server on port 2222.
  std::string password;      ///< For every user that the test registers.
};

/// Runs the steps below and sends two mails. It goes on after a refused step; a refused send, or
/// any other failure, raises.
void mainTest(const SelfTestSettings& settings);

// Each step makes one request, and prints a banner with its result or with the server's refusal.

void testRegistration(libcorvalent::CorvalentClient& client, const std::string& username,
                      const std::string& password);
void testAuthentication(libcorvalent::CorvalentClient& client, const std::string& username,
                        const std::string& password);
void testMailList(libcorvalent::CorvalentClient& client, const std::string& folder);
void testFolderList(libcorvalent::CorvalentClient& client, const std::string& folder);
void testStoreMessage(libcorvalent::CorvalentClient& client,
                      std::span<const std::string> recipientsInput, const std::string& subject,
                      const std::string& messageBody, const std::string& folder);
void testFolderCreate(libcorvalent::CorvalentClient& client, const std::string& folderPath);

}  // namespace quillmote
