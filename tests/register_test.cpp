#include "program.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using namespace program;
using support::ScriptedServer;
using Register = program::Test;

Args registerAt(const std::string& server) {
  return {"register", "-u", "ann", "-p", "sesame", "-s", server};
}

std::string registering(const ScriptedServer& server) {
  return info("Opening connection to " + server.address().toString()) +
         info("Registering with server...");
}

TEST_F(Register, SendsOneRequestAndReportsSuccess) {
  const ScriptedServer server({support::success()});
  expectEnd(run(registerAt(server.address().toString() + ":ignored")), 0,
            registering(server) + info("Registration succeeded"));
  EXPECT_THAT(server.requests(),
              testing::ElementsAre(
                  R"({"command":"register","request":{"password":"sesame","username":"ann"}})"));
}

TEST_F(Register, ARefusalEndsWithStatusOneAndNoDescription) {
  const ScriptedServer server({support::refusal});
  expectEnd(run(registerAt(server.address().toString())), 1,
            registering(server) + "\x1B[31m[ERROR] \x1B[39mRegistration failed\n");
}

TEST_F(Register, AnyOtherFailureIsDescribed) {
  const ScriptedServer garbled({"sesame?"});
  const std::string address = garbled.address().toString();
  expectFailure(run(registerAt(address)), registering(garbled), address);

  const std::string closed = support::Listener().address().toString();
  expectFailure(run(registerAt(closed)), info("Opening connection to " + closed), closed);
  expectFailure(run(registerAt("localhost:25")), "", "localhost:25");
  expectFailure(run({"register", "-u", "ann", "-p", "sesame"}), "", "the server is missing");
}

}  // namespace
