#include "program.hpp"

namespace {

using namespace program;

const std::string auth = R"("auth": {"username": "ann", "password": "sesame"})";
const std::string good = "{" + auth + R"(, "server": "not parsed", "mailDirectory": "", "x": 1})";

class Configurator : public program::Test {
 protected:
  static Outcome load(const std::string& text) {
    support::writeFile("config.json", text);
    support::writeFile("mail", R"({"from": "f", "subject": "s", "body": "b"})");
    return run({"view", "-m", "mail", "-c", "config.json"});
  }
};

TEST_F(Configurator, AnnouncesTheActiveAccountsInOrderAndIgnoresTheRest) {
  expectEnd(load(R"({"accounts": {"a": )" + good + R"(, "b": )" + good +
                 R"(, "idle": 7, "active": ["b", "a", "b"]}} and more)"),
            0,
            info("Activated account 'b'") + info("Activated account 'a'") +
                info("Activated account 'b'") + "From: f\nSubject: s\n\nb\n");
}

TEST_F(Configurator, NamesTheFileThatCannotBeRead) {
  expectFailure(run({"view"}), "", "configuration: cannot open '': No such file or directory");
  expectFailure(run({"view", "-c", "/"}), "", "cannot read '/': Is a directory");
}

TEST_F(Configurator, NamesTheFaultOfADocument) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "the file is empty"},
      {R"({"password": sesame})", "line 1, column 14"},
      {"[]", R"(cannot read "accounts")"},
      {R"({"accounts": []})", R"(cannot read "accounts")"},
      {R"({"accounts": {"active": "a"}})", R"(cannot read "active")"},
      {R"({"accounts": {"active": []}})", R"("active" names no account)"},
  };
  for (const auto& [text, fault] : cases) expectFailure(load(text), "", "'config.json': " + fault);
}

TEST_F(Configurator, NamesTheFirstFaultOfAnAccountAfterAnnouncingThoseBeforeIt) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"7]", "active"},
      {R"("b"])", "b"},
      {R"("b"], "b": "sesame")", "b"},
      {R"("b"], "b": {"auth": "sesame"})", "auth"},
      {R"("b"], "b": {"auth": {"username": 7}})", "username"},
      {R"("b"], "b": {"auth": {"username": "", "password": ["sesame"]}})", "password"},
      {R"("b"], "b": {)" + auth + "}", "server"},
      {R"("b"], "b": {"server": "", )" + auth + "}", "mailDirectory"},
  };
  const std::string start = R"({"accounts": {"a": )" + good + R"(, "active": ["a", )";
  for (const auto& [rest, key] : cases)
    expectFailure(load(start + rest + "}}"), info("Activated account 'a'"), "read \"" + key + '"');
}

}  // namespace
