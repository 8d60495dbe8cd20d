#include "libcorvalent/client.hpp"

#include <utility>

#include "framing/framing.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "libcorvalent/exceptions.hpp"

namespace libcorvalent {
namespace {

constexpr std::size_t maxReplyDepth = 128;

void checkStatus(const json::Value& reply) {
  const json::Value& status = reply.objectAt("status");
  if (const std::int64_t code = status.integerAt("code"); code != 0)
    throw CorvalentException(status.stringAt("message"), code);
}

void noResult(json::Value& /*reply*/) {}

}  // namespace

/// One exchange. Returns what `readResult` takes from a reply that reports success.
auto CorvalentClient::request(const std::string& command, json::Object requestBlock,
                              auto readResult) {
  return platform::during("asking " + connection.peer().toString() + " to " + command, [&] {
    send(command, std::move(requestBlock));
    json::Value reply = receive();
    checkStatus(reply);
    return readResult(reply);
  });
}

void CorvalentClient::send(std::string_view command, json::Object requestBlock) {
  const std::string text = json::toCompactText(
      json::object({{"command", command}, {"request", std::move(requestBlock)}}));
  if (text.size() > framing::maxPayloadLength)
    throw platform::Error("the request is too large for a frame");
  // If this fails the receive decides: a server may have answered before it hung up.
  framing::sendMessage(connection, text);
}

json::Value CorvalentClient::receive() {
  std::string receivedBytes;
  if (!framing::receiveMessage(connection, receivedBytes))
    throw json::NotAnObjectError("the connection was closed before the reply had arrived");
  return json::parse(receivedBytes, maxReplyDepth);
}

void CorvalentClient::authenticate(std::string_view username, std::string_view password) {
  request("authenticate", json::object({{"username", username}, {"password", password}}), noResult);
}

void CorvalentClient::registerUser(std::string_view username, std::string_view password) {
  request("register", json::object({{"username", username}, {"password", password}}), noResult);
}

std::vector<std::string> CorvalentClient::listFolder(std::string_view folderPath) {
  return request("listFolder", json::object({{"folderName", folderPath}}),
                 [](json::Value& reply) { return reply.take("response").takeStrings("folders"); });
}

void CorvalentClient::createFolder(std::string_view folderPath) {
  request("createFolder", json::object({{"folderName", folderPath}}), noResult);
}

void CorvalentClient::deleteFolder(std::string_view folderPath) {
  request("deleteFolder", json::object({{"folderName", folderPath}}), noResult);
}

void CorvalentClient::sendMail(json::Value messageBlock) {
  request("sendMail", json::object({{"mail", std::move(messageBlock)}}), noResult);
}

std::string CorvalentClient::storeMail(std::string_view folderPath, json::Value messageBlock) {
  return request("storeMail",
                 json::object({{"folder", folderPath}, {"mail", std::move(messageBlock)}}),
                 [](json::Value& reply) { return reply.take("response").takeString("mailID"); });
}

std::vector<std::string> CorvalentClient::listMail(std::string_view folderPath) {
  return request("listMail", json::object({{"folderName", folderPath}}),
                 [](json::Value& reply) { return reply.take("response").takeStrings("mailIDs"); });
}

json::Value CorvalentClient::fetchMail(std::string_view folderPath, std::string_view mailID) {
  return request("fetchMail", json::object({{"folder", folderPath}, {"id", mailID}}),
                 [](json::Value& reply) { return reply.take("response").take("mail"); });
}

std::string CorvalentClient::editMail(std::string_view mailPath, json::Value messageBlock) {
  return request("editMail",
                 json::object({{"message", mailPath}, {"mail", std::move(messageBlock)}}),
                 [](json::Value& reply) {
                   try {
                     return reply.take("response").takeString("mailID");
                   } catch (const platform::Error&) {
                     return std::string();
                   }
                 });
}

}  // namespace libcorvalent
