/*
 * Answers framed JSON requests from folders and mails held in memory. Each connection has its own
 * thread and Session, which turns one request after another into a reply until no further message
 * comes. `answer` holds the server's mutex for the whole request, so the methods it reaches use
 * the shared users without locking. They refuse by throwing, which `answer` turns into a reply
 * with code 1, and the connection goes on. The LoopbackServer is the last member of MailServer, so
 * its threads are joined before the users and the mutex are destroyed.
 */
#include "tests/support/mailserver.hpp"

#include <filesystem>
#include <stdexcept>

#include "framing/framing.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"

namespace support {
namespace {

using Path = std::filesystem::path;

void require(bool condition, const char* refusal) {
  if (!condition) throw std::runtime_error(refusal);
}

}  // namespace

/// One connection, and the user who has authenticated on it.
class MailServer::Session {
 public:
  explicit Session(MailServer& server) : server(server) {}

  json::Value answer(std::string_view text) {
    const std::scoped_lock lock(server.mutex);
    try {
      json::Value envelope = json::parse(text);
      json::Value request = envelope.take("request");
      return json::object({{"response", carryOut(envelope.stringAt("command"), request)},
                           {"status", json::object({{"code", std::int64_t{0}}})}});
    } catch (const std::exception& refusal) {
      return json::object(
          {{"status", json::object({{"code", std::int64_t{1}}, {"message", refusal.what()}})}});
    }
  }

 private:
  json::Object carryOut(const std::string& command, json::Value& request) {
    const auto text = [&](std::string_view key) { return request.stringAt(key); };
    if (command == "register") return registerUser(text("username"), text("password"));
    if (command == "authenticate") return authenticate(text("username"), text("password"));
    // Only the two commands above work without a user. Past this line `user` is not null, which
    // `folderAt` and `sendMail` rely on.
    require(user, "Not authenticated");
    if (command == "listFolder") return listFolder(text("folderName"));
    if (command == "createFolder") return createFolder(text("folderName"));
    if (command == "deleteFolder") return deleteFolder(text("folderName"));
    if (command == "listMail") return listMail(text("folderName"));
    if (command == "storeMail") return storeMail(text("folder"), request.take("mail"));
    if (command == "fetchMail") return fetchMail(text("folder"), text("id"));
    if (command == "editMail") return editMail(text("message"), request.take("mail"));
    if (command == "sendMail") return sendMail(request.take("mail"));
    throw std::runtime_error("Unknown command");
  }

  json::Object registerUser(const std::string& name, const std::string& password) {
    const Folder root{{{"Drafts", {}}, {"Inbox", {}}, {"Sent", {}}}, {}};
    // `emplace` leaves an existing entry as it is, so a second registration changes neither
    // password nor mails.
    require(server.users.emplace(name, User{password, root}).second, "The name is taken");
    return {};
  }

  json::Object authenticate(const std::string& name, const std::string& password) {
    const auto found = server.users.find(name);
    require(found != server.users.end() && found->second.password == password,
            "Wrong user name or password");
    // Set only after the check, so a failed attempt keeps an earlier login. The pointer stays
    // valid because a std::map does not move its entries and no command removes a user.
    username = name;
    user = &found->second;
    return {};
  }

  json::Object listFolder(const Path& path) {
    json::Array names;
    for (const auto& [name, subfolder] : folderAt(path).subfolders) names.emplace_back(name);
    return json::object({{"folders", std::move(names)}});
  }

  json::Object createFolder(const Path& path) {
    // The parent must exist already: "a/b" looks up "a" and adds "b" there, while "a" alone has an
    // empty parent path, which is the root.
    require(folderAt(path.parent_path()).subfolders.try_emplace(path.filename()).second,
            "The name is taken");
    return {};
  }

  json::Object deleteFolder(const Path& path) {
    // Takes the subfolders and mails inside along with the folder.
    require(folderAt(path.parent_path()).subfolders.erase(path.filename()) == 1, "No such folder");
    return {};
  }

  json::Object listMail(const Path& path) {
    json::Array ids(folderAt(path).mails.size());
    // IDs are positions, not stored values: three mails give "1", "2" and "3". They stay valid
    // because no command removes a single mail and `editMail` replaces one in place.
    for (std::size_t number = 0; json::Value & id : ids) id = std::to_string(++number);
    return json::object({{"mailIDs", std::move(ids)}});
  }

  json::Object storeMail(const Path& path, const json::Value& mail) {
    std::vector<std::string>& mails = folderAt(path).mails;
    mails.push_back(json::toCompactText(mail));
    // The size after the insertion is the new mail's number, so the first mail gets "1".
    return json::object({{"mailID", std::to_string(mails.size())}});
  }

  json::Object fetchMail(const Path& path, const std::string& id) {
    return json::object({{"mail", json::parse(mailAt(path, id))}});
  }

  json::Object editMail(const Path& path, const json::Value& mail) {
    // The message is named by folder and ID together: "Inbox/2" is mail 2 of "Inbox".
    mailAt(path.parent_path(), path.filename()) = json::toCompactText(mail);
    return json::object({{"mailID", path.filename().string()}});
  }

  // Gathers all destinations before storing anything, so one unknown local recipient refuses the
  // mail without leaving a copy anywhere. A recipient listed twice gets two copies, and any "from"
  // in the request is overwritten with the authenticated user's address.
  json::Object sendMail(json::Value mail) {
    const std::string here = '@' + server.address().toString();
    // `operator[]` creates the folder anew if the user has deleted it; so it does for a
    // recipient's Inbox below.
    std::vector<Folder*> destinations{&user->root.subfolders["Sent"]};
    for (const json::Value& recipient : mail.arrayAt("recipients")) {
      const std::string& address = recipient.asString("recipients");
      if (!address.ends_with(here)) continue;
      const auto found = server.users.find(address.substr(0, address.size() - here.size()));
      require(found != server.users.end(), "No such recipient");
      destinations.push_back(&found->second.root.subfolders["Inbox"]);
    }
    (*mail.getIf<json::Object>())["from"] = username + here;
    for (Folder* folder : destinations) folder->mails.push_back(json::toCompactText(mail));
    return {};
  }

  Folder& folderAt(const Path& path) {
    Folder* folder = &user->root;
    // `relative_path` drops a leading slash, so "/Inbox" and "Inbox" are the same folder and an
    // empty path is the root.
    for (const Path& name : path.relative_path()) {
      const auto found = folder->subfolders.find(name);
      require(found != folder->subfolders.end(), "No such folder");
      folder = &found->second;
    }
    return *folder;
  }

  std::string& mailAt(const Path& path, const std::string& id) {
    std::vector<std::string>& mails = folderAt(path).mails;
    // Text that does not begin with a number gives 0, which the check refuses because numbering
    // starts at 1.
    const std::size_t number = std::strtoul(id.c_str(), nullptr, 10);
    require(number >= 1 && number <= mails.size(), "No such mail");
    return mails[number - 1];
  }

  MailServer& server;
  std::string username;
  User* user = nullptr;
};

MailServer::MailServer(const platform::SocketAddress& address)
    : server(
          [this](const platform::Socket& client) {
            Session session(*this);
            for (std::string request; framing::receiveMessage(client, request);)
              framing::sendMessage(client, json::toCompactText(session.answer(request)));
          },
          address) {}

}  // namespace support
