// Stores mails while the kernel fails chosen calls, or kills the fetcher.

#include "source/client/store.hpp"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <array>
#include <filesystem>
#include <future>

#include "program.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using namespace program;
using support::success;
namespace fs = std::filesystem;

/// From now on the system call fails with `error`: always, or if its third argument has `flags`.
/// Of two rules for one call, the later holds.
void failCall(std::uint32_t call, std::uint32_t error, std::uint32_t flags = 0) {
  // Any other call number jumps 4 ahead, to the entry that allows it. Otherwise the masked third
  // argument must equal `flags` in full: O_TMPFILE includes the O_DIRECTORY bit, so a plain open
  // of a directory still passes. With `flags` 0 the masked value is 0, which matches whatever the
  // argument was.
  std::array<sock_filter, 7> filter{{
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_STMT(BPF_ALU | BPF_AND | BPF_K, flags),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, flags, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  }};
  const sock_fprog rules{filter.size(), filter.data()};
  // An unprivileged process may install a filter only after giving up new privileges. Filters
  // cannot be removed and survive fork and exec, so this belongs in a child process or a
  // short-lived thread.
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &rules) != 0)
    std::abort();
}

void limitFileSize() {
  const rlimit noCore{0, 0};
  // Below the 100,002 bytes of `largeMail`, so its write stops partway and SIGXFSZ kills the
  // process unless it is ignored.
  const rlimit size{50'000, 50'000};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::setrlimit(RLIMIT_FSIZE, &size);
}

// The order counts: `imitate` compares with >=, so from WITHOUT_UNNAMED_FILES on each value adds a
// failure to those of the value before, while WITHOUT_PROC stands alone. The names printed below
// follow the same order.
enum class System { COMPLETE, WITHOUT_PROC, WITHOUT_UNNAMED_FILES, WITH_LINKS_ONLY, WITHOUT_LINKS };

std::ostream& operator<<(std::ostream& out, System system) {
  constexpr std::array names{"Complete", "WithoutProc", "WithoutUnnamedFiles", "WithLinksOnly",
                             "WithoutLinks"};
  return out << names.at(static_cast<std::size_t>(system));
}

void imitate(System system) {
  if (system == System::WITHOUT_PROC) failCall(SYS_linkat, ENOENT);
  if (system >= System::WITHOUT_UNNAMED_FILES) failCall(SYS_openat, EOPNOTSUPP, O_TMPFILE);
  if (system >= System::WITH_LINKS_ONLY) failCall(SYS_renameat2, EINVAL);
  if (system == System::WITHOUT_LINKS) failCall(SYS_link, EIO);
}

// 255 bytes is the usual limit for a file name on Linux, so a temporary name made by lengthening
// the ID would be refused.
const std::string longestID(255, 'i');
const std::string largeMail = '"' + std::string(100'000, 'x') + '"';

/// The server's Inbox holds the one mail above.
class Store : public program::Test, public testing::WithParamInterface<System> {
 protected:
  // The path is absolute because the fetcher changes to /proc before it starts.
  Store() { support::writeConfiguration(server.address().toString(), fs::absolute("mail")); }

  /// The fetcher works from another file system than the store's, where it can create nothing.
  static Outcome fetchWith(void (*fault)()) {
    return fetchOnce([fault, system = GetParam()] {
      if (::chdir("/proc") != 0) std::abort();
      fault();
      // Comes last so that its rules win over those of `fault`: where both fail linkat,
      // WITHOUT_PROC still gives ENOENT, not ENOSPC.
      imitate(system);
    });
  }

  static void expectNothingStored(const Outcome& outcome, const std::string& reason) {
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, testing::HasSubstr(longestID + "': " + reason));
    EXPECT_TRUE(fs::is_empty("mail/Inbox"));
  }

  const std::string file = "mail/Inbox/" + longestID;

 private:
  // Declared before `server`, whose initializer reads it.
  const std::string inbox = success(R"({"folders":["Inbox"]})");
  support::ScriptedServer server{
      {success(), inbox, inbox, success(R"({"mailIDs":[")" + longestID + R"("]})"),
       success(R"({"mail":)" + largeMail + "}"), success(R"({"folders":[]})")}};
};

TEST_P(Store, LeavesTheMailAndNothingElseWithTheModesOfTheUmask) {
  // The mask 0001 leaves a file's 0666 whole and turns a directory's 0777 into 0776, so a mail
  // left with a private 0600 would be noticed.
  EXPECT_EQ(fetchWith([] { ::umask(0001); }).status, interrupted);
  EXPECT_TRUE(filesIn("mail/Inbox") == (Files{{longestID, largeMail}}));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms{0666});
  EXPECT_EQ(fs::status("mail/Inbox").permissions() & fs::perms::all, fs::perms{0776});
}

TEST_P(Store, AFailedWriteSyncOrNamingLeavesNothing) {
  expectNothingStored(fetchWith([] {
                        // With the signal ignored, the write returns EFBIG instead of killing the
                        // process.
                        std::signal(SIGXFSZ, SIG_IGN);
                        limitFileSize();
                      }),
                      "File too large");
  expectNothingStored(fetchWith([] { failCall(SYS_fdatasync, EIO); }), "Input/output error");
  expectNothingStored(fetchWith([] {
                        // Which call is the last resort depends on the system, so all four fail.
                        // Under WITHOUT_LINKS the later rule makes link give EIO, but rename still
                        // gives the expected ENOSPC.
                        failCall(SYS_linkat, ENOSPC);
                        failCall(SYS_renameat2, ENOSPC);
                        failCall(SYS_link, ENOSPC);
                        failCall(SYS_rename, ENOSPC);
                      }),
                      "No space left on device");
}

TEST_P(Store, AMailIsFetchedAgainAfterDeathInsideItsWrite) {
  EXPECT_EQ(fetchWith(limitFileSize).status, 128 + SIGXFSZ);
  EXPECT_FALSE(fs::exists(file));
  // An unnamed file vanishes with its process, while a named temporary file stays behind half
  // written.
  EXPECT_EQ(fs::is_empty("mail/Inbox"), GetParam() < System::WITHOUT_UNNAMED_FILES);

  EXPECT_EQ(fetchWith([] {}).status, interrupted);
  // Looks at the mail alone, as the leftover of the killed run may still lie beside it.
  EXPECT_TRUE(filesIn("mail/Inbox")[longestID] == largeMail);
}

TEST_P(Store, AnEntryThatGotThereFirstStaysAndIsNoFailure) {
  const Files first{{"Inbox/file", "first"}, {"Inbox/directory/file", "first"}};
  for (const auto& [path, bytes] : first) support::writeFile("mail/" + path, bytes);

  // A thread of its own, as the imitation cannot be undone.
  std::async(std::launch::async, [] {
    imitate(GetParam());
    const quillmote::client::LocalFolder folder("mail/Inbox");
    folder.create();
    folder.add("file", "second");
    folder.add("directory", "second");
  }).get();
  EXPECT_EQ(filesIn("mail"), first);
}

INSTANTIATE_TEST_SUITE_P(, Store,
                         testing::Values(System::COMPLETE, System::WITHOUT_PROC,
                                         System::WITHOUT_UNNAMED_FILES, System::WITH_LINKS_ONLY,
                                         System::WITHOUT_LINKS));

}  // namespace
