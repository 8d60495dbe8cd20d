#include "libcorvalent/client.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "json/reader.hpp"
#include "json/writer.hpp"
#include "libcorvalent/exceptions.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using libcorvalent::CorvalentClient;
using libcorvalent::CorvalentException;
using support::ScriptedServer;
using support::success;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Operation = void (*)(CorvalentClient&);

const std::string bareSuccess = R"({"status":{"code":0}})";

void authenticate(CorvalentClient& client) {
  client.authenticate("user", "password");
}

/// Each of `replies` must make `operation` raise exactly `Expected`.
template <class Expected>
void expectFailure(Operation operation, const std::vector<std::string>& replies) {
  const ScriptedServer server(replies);
  CorvalentClient client(server.address());
  for (const std::string& reply : replies) EXPECT_THROW(operation(client), Expected) << reply;
  EXPECT_EQ(server.requests().size(), replies.size());
}

TEST(Client, SendsEachRequestAndReturnsItsResult) {
  const ScriptedServer server(
      {bareSuccess, bareSuccess, success(R"({"folders":["b","","b"]})"), bareSuccess, bareSuccess,
       success("7"), success(R"({"mailID":"9"})"), success(R"({"mailIDs":[]})"),
       success(R"({"mail":[null],"more":1})"), success(R"({"mailID":"10"})"),
       success(R"({"mailID":10})"), bareSuccess},
      ScriptedServer::Delivery::TRICKLED);
  CorvalentClient client(server.address());

  client.authenticate("a/\"\x01\xFF", "");
  client.registerUser(" u ", "p");
  EXPECT_THAT(client.listFolder("/"), ElementsAre("b", "", "b"));
  client.createFolder("Drafts/testFolder");
  client.deleteFolder("");
  client.sendMail(json::object({{"z", 1.5}, {"a", true}}));
  EXPECT_EQ(client.storeMail("//Inbox", {}), "9");
  EXPECT_THAT(client.listMail("/"), ElementsAre());
  EXPECT_EQ(json::toCompactText(client.fetchMail("/", "7")), "[null]");
  EXPECT_EQ(client.editMail("a/9", "text"), "10");

  EXPECT_THAT(
      server.requests(),
      ElementsAre(R"({"command":"authenticate","request":{"password":"","username":"a\/\"\u0001)"
                  "\xFF\"}}",
                  R"({"command":"register","request":{"password":"p","username":" u "}})",
                  R"({"command":"listFolder","request":{"folderName":"\/"}})",
                  R"({"command":"createFolder","request":{"folderName":"Drafts\/testFolder"}})",
                  R"({"command":"deleteFolder","request":{"folderName":""}})",
                  R"({"command":"sendMail","request":{"mail":{"a":true,"z":1.5}}})",
                  R"({"command":"storeMail","request":{"folder":"\/\/Inbox","mail":null}})",
                  R"({"command":"listMail","request":{"folderName":"\/"}})",
                  R"({"command":"fetchMail","request":{"folder":"\/","id":"7"}})",
                  R"({"command":"editMail","request":{"mail":"text","message":"a\/9"}})"));

  EXPECT_EQ(client.editMail("", {}), "");
  EXPECT_EQ(client.editMail("", {}), "");
}

TEST(Client, RaisesARefusalAndCanGoOn) {
  const ScriptedServer server(
      {R"({"status":{"code":-9223372036854775808,"message":"x"},"response":{"folders":[]}})",
       R"({"status":{"code":1,"code":-0}} {"status":{"code":1}})"});
  CorvalentClient client(server.address());
  try {
    client.listFolder("/");
    FAIL();
  } catch (const CorvalentException& refusal) {
    EXPECT_EQ(refusal.message, "x");
    EXPECT_STREQ(refusal.what(), "x");
    EXPECT_EQ(refusal.statusCode, INT64_MIN);
  }
  authenticate(client);
}

TEST(Client, TellsTheFaultsOfAStatusApart) {
  expectFailure<json::SyntaxError>(authenticate, {"<html>", R"({"status":)"});
  expectFailure<json::NotAnObjectError>(authenticate, {"", "[]", R"({"status":0})"});
  expectFailure<json::MissingKeyError>(authenticate,
                                       {"{}", R"({"status":{}})", R"({"status":{"code":3}})"});
  expectFailure<json::WrongTypeError>(
      authenticate,
      {R"({"status":{"code":"0"}})", R"({"status":{"code":0.0}})", R"({"status":{"code":0e0}})",
       R"({"status":{"code":false}})", R"({"status":{"code":9223372036854775808,"message":"x"}})",
       R"({"status":{"code":3,"message":null}})"});
}

TEST(Client, TellsTheFaultsOfAResultApart) {
  const Operation listFolder = [](CorvalentClient& client) { client.listFolder("/"); };
  const Operation listMail = [](CorvalentClient& client) { client.listMail("/"); };
  const Operation storeMail = [](CorvalentClient& client) { client.storeMail("/", {}); };
  const Operation fetchMail = [](CorvalentClient& client) { client.fetchMail("/", "1"); };
  for (const Operation operation : {listFolder, listMail, storeMail, fetchMail}) {
    expectFailure<json::MissingKeyError>(operation, {bareSuccess, success("{}")});
    expectFailure<json::NotAnObjectError>(operation, {success("[]")});
  }
  expectFailure<json::WrongTypeError>(listFolder, {success(R"({"folders":["Inbox",7]})")});
  expectFailure<json::WrongTypeError>(listMail, {success(R"({"mailIDs":null})")});
  expectFailure<json::WrongTypeError>(storeMail, {success(R"({"mailID":5})")});
}

TEST(Client, AReplyMayNest128LevelsDeep) {
  const auto nested = [](std::size_t depth) {
    return success(std::string(depth - 1, '[') + std::string(depth - 1, ']'));
  };
  const ScriptedServer server({nested(128), nested(129)});
  CorvalentClient client(server.address());
  authenticate(client);
  EXPECT_THROW(authenticate(client), json::SyntaxError);
}

TEST(Client, SaysWhenTheConnectionWasClosedBeforeTheWholeReply) {
  const std::string whole = support::frame(bareSuccess);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const ScriptedServer server({whole.substr(0, cut)}, ScriptedServer::Delivery::RAW);
    CorvalentClient client(server.address());
    EXPECT_THAT([&] { authenticate(client); },
                ThrowsMessage<json::NotAnObjectError>(HasSubstr("connection was closed")));
  }
}

TEST(Client, SendsNothingOfAMailThatCannotBeWritten) {
  const ScriptedServer server({bareSuccess});
  CorvalentClient client(server.address());
  EXPECT_THROW(client.sendMail(std::nan("")), json::WriteError);
  client.sendMail({});
  EXPECT_THAT(server.requests(), ElementsAre(R"({"command":"sendMail","request":{"mail":null}})"));
}

TEST(Client, ARefusedConnectionNamesTheAddress) {
  const platform::SocketAddress closed = support::Listener().address();
  EXPECT_THAT([&] { CorvalentClient{closed}; },
              ThrowsMessage<platform::SystemError>(
                  HasSubstr("'" + closed.toString() + "': Connection refused")));
}

}  // namespace
