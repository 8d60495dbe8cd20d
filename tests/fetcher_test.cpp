#include <fcntl.h>

#include <chrono>
#include <filesystem>

#include "program.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using namespace program;
using support::ScriptedServer;
using support::success;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using Fetcher = program::Test;
namespace fs = std::filesystem;

std::string folders(const std::string& names = "") {
  return success(R"({"folders":[)" + names + "]}");
}

std::string mails(const std::string& ids = "") {
  return success(R"({"mailIDs":[)" + ids + "]}");
}

std::string mail(const std::string& value) {
  return success(R"({"mail":)" + value + "}");
}

std::string listing(const std::string& command, const std::string& path) {
  return R"({"command":")" + command + R"(","request":{"folderName":")" + path + R"("}})";
}

std::string checking(const std::string& name) {
  return info("Checking for local directory for remote directory '" + name + "'...");
}

std::string creating(const std::string& name) {
  return checking(name) + info("Creating local directory for remote directory '" + name + "'...");
}

std::string fetching(const std::string& id) {
  return info("Fetching mail message '" + id + "'...");
}

std::string skipping(const std::string& what) {
  return "\x1B[35m[WARNING] \x1B[39mSkipping " + what + ": not a plain name\n";
}

const std::string starting = info("Starting mail check cycle...");
const std::string completed = info("Mail check cycle completed");

/// A configured server that answers the start-up, finding no folders, and then gives `replies`.
struct Server : ScriptedServer {
  explicit Server(std::vector<std::string> replies, const std::string& mailDirectory = "mail")
      : ScriptedServer(afterStartUp(std::move(replies))) {
    support::writeConfiguration(address().toString(), mailDirectory);
  }

  std::string startUp() const { return loggingIn(address()) + info("Found folders: []"); }

  static std::vector<std::string> afterStartUp(std::vector<std::string> replies) {
    replies.insert(replies.begin(), {success(), folders()});
    return replies;
  }
};

TEST_F(Fetcher, MirrorsDepthFirst) {
  const std::string top = folders(R"("Inbox","Sent")");
  const ScriptedServer server(
      {success(), top, top, mails(R"("7","7")"),
       mail(R"({"subject":"é","recipients":["a","b"],"from":"c","body":"1/2\n"})"),
       folders(R"("Sub")"), mails(R"("8")"), mail("null"), folders(), mails(), folders()});
  support::writeConfiguration(server.address().toString());

  expectEnd(fetchOnce(), interrupted,
            loggingIn(server.address()) + info(R"(Found folders: ["Inbox", "Sent"])") + starting +
                creating("Inbox") + fetching("7") + creating("Sub") + fetching("8") +
                creating("Sent") + completed);
  EXPECT_THAT(server.requests(),
              testing::ElementsAre(
                  R"({"command":"authenticate","request":{"password":"sesame","username":"ann"}})",
                  listing("listFolder", R"(\/)"), listing("listFolder", R"(\/)"),
                  listing("listMail", R"(\/\/Inbox)"),
                  R"({"command":"fetchMail","request":{"folder":"\/\/Inbox","id":"7"}})",
                  listing("listFolder", R"(\/\/Inbox)"), listing("listMail", R"(\/\/Inbox\/Sub)"),
                  R"({"command":"fetchMail","request":{"folder":"\/\/Inbox\/Sub","id":"8"}})",
                  listing("listFolder", R"(\/\/Inbox\/Sub)"), listing("listMail", R"(\/\/Sent)"),
                  listing("listFolder", R"(\/\/Sent)")));
  EXPECT_EQ(filesIn("mail"), (Files{{"Inbox/Sub/8", "null"}, {"Inbox/7", R"({
    "body": "1\/2\n",
    "from": "c",
    "recipients": [
        "a",
        "b"
    ],
    "subject": "é"
})"}}));
  EXPECT_TRUE(fs::is_directory("mail/Sent"));
}

TEST_F(Fetcher, AfterThePauseFetchesOnlyWhatHasNoEntry) {
  const std::string inbox = folders(R"("Inbox")");
  const std::string ids = mails(R"("empty","dangling","deleted")");
  const Server server({inbox, ids, mail("1"), folders(), inbox, ids, mail("2"), support::refusal});
  support::writeFile("mail/Inbox/empty", "");
  fs::create_symlink("nowhere", "mail/Inbox/dangling");

  const auto started = std::chrono::steady_clock::now();
  support::Process fetcher = start({"daemon", "-c", "config.json"});
  fetcher.waitUntilAsleep();
  EXPECT_TRUE(fs::remove("mail/Inbox/deleted"));

  const std::string pass = starting + checking("Inbox") + fetching("deleted");
  expectFailure(outcomeOf(fetcher.wait()), server.startUp() + pass + completed + pass, "not today");
  EXPECT_EQ(filesIn("mail"), (Files{{"Inbox/empty", ""}, {"Inbox/deleted", "2"}}));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(Fetcher, SkipsNamesThatAreNotPlain) {
  const std::string unusable = R"("", ".", "..", "../../out", "a/../../x", "a\u0000b")";
  const Server server(
      {folders(unusable + R"(,"...")"), mails(unusable + R"(,"..a")"), mail("1"), folders()});
  const auto skipped = [](const std::string& kind) {
    std::string lines;
    for (const char* name :
         {R"( "")", R"( ".")", R"( "..")", R"( "../../out")", R"( "a/../../x")", R"( "a\0b")"})
      lines += skipping(kind + name);
    return lines;
  };
  expectEnd(fetchOnce(), interrupted,
            server.startUp() + starting + skipped("folder") + creating("...") + skipped("mail") +
                fetching("..a") + completed);
  EXPECT_EQ(filesIn("mail"), (Files{{".../..a", "1"}}));
}

TEST_F(Fetcher, EscapesNamesOnlyOnATerminal) {
  const Server server({folders(R"("\u001Bc")"), mails(R"("1\n2")"), mail("1"), folders()});
  Terminal terminal;
  fetchOnce(terminal.attachTo(STDOUT_FILENO));
  EXPECT_THAT(terminal.screen(), EndsWith(creating("\\x1Bc") + fetching("1\\x0A2") + completed));
  EXPECT_THAT(server.requests(), testing::Contains(HasSubstr(R"("\/\/\u001Bc","id":"1\n2")")));
  EXPECT_EQ(filesIn("mail"), (Files{{"\033c/1\n2", "1"}}));

  fs::remove_all("mail");
  EXPECT_THAT(fetchOnce().output, EndsWith(creating("\033c") + fetching("1\n2") + completed));
}

TEST_F(Fetcher, CreatesTheMailDirectoryOnlyForAnAcceptedUserAndOnlyOneLevel) {
  const ScriptedServer refusing({support::refusal});
  support::writeConfiguration(refusing.address().toString());
  expectFailure(fetchOnce(), loggingIn(refusing.address()), "not today");

  for (const std::string directory : {"", "mail/deeper"}) {
    const Server server({}, directory);
    expectFailure(fetchOnce(), server.startUp(), "'" + directory + "': No such file or directory");
  }
  const Server server({}, R"(mail\u0000)");
  expectFailure(fetchOnce(), server.startUp(), "NUL byte");
  EXPECT_FALSE(fs::exists("mail"));
}

TEST_F(Fetcher, EndsAtAMailThatCannotBeReadOrStoredAndKeepsTheOthers) {
  const std::string inbox = folders(R"("Inbox")");
  const Server garbling({inbox, mails(R"("1","2","3")"), mail("1"), mail("1e999")});
  expectFailure(fetchOnce(),
                garbling.startUp() + starting + creating("Inbox") + fetching("1") + fetching("2"),
                "too large");

  const Server colliding({inbox, mails(), folders(R"("1")"), mails(R"("2")"), mail("2")});
  expectFailure(fetchOnce(),
                colliding.startUp() + starting + checking("Inbox") + checking("1") + fetching("2"),
                "'mail//Inbox/1/2': Not a directory");
  EXPECT_EQ(filesIn("mail"), (Files{{"Inbox/1", "1"}}));
}

TEST_F(Fetcher, EndsWhenItsOutputCannotBeFlushed) {
  const Server server({folders()});
  expectFailure(fetchOnce([] { support::redirect(STDOUT_FILENO, "/dev/full", O_WRONLY); }), "",
                "'standard output': No space left on device");
  // The connection must not take the place of a closed standard output.
  expectFailure(fetchOnce([] { ::close(STDOUT_FILENO); }), "",
                "'standard output': Bad file descriptor");
}

}  // namespace
