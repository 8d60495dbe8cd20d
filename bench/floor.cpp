// The least that a job can cost: quillmote's round trips, lstat calls and synced writes, with no
// JSON and no output. It knows the server's names beforehand, and trusts it.
//
//   floor PORT                  sends standard input, which is a finished request
//   floor PORT FOLDERS MAILS    mirrors the folders 1 to FOLDERS, each with the mails 1 to MAILS

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct alignas(4096) {
  std::uint32_t length;
  std::array<char, 1 << 28> payload;
} frame;

int connection;

void check(bool succeeded, const char* step) {
  if (succeeded) return;
  std::perror(step);
  std::exit(EXIT_FAILURE);
}

/// Sends the frame, and puts the reply in its place.
void exchange() {
  const ssize_t size = ssize_t{sizeof frame.length} + frame.length;
  check(::send(connection, &frame, static_cast<std::size_t>(size), 0) == size, "send");
  check(::recv(connection, &frame.length, sizeof frame.length, MSG_WAITALL) > 0, "recv");
  check(::recv(connection, frame.payload.data(), frame.length, MSG_WAITALL) == frame.length,
        "recv");
  check(std::string_view(frame.payload.data(), frame.length).ends_with(":0}}"), "refused");
}

void request(const char* format, int folder = 0, int mail = 0) {
  frame.length =
      static_cast<std::uint32_t>(std::sprintf(frame.payload.data(), format, folder, mail));
  exchange();
}

bool isPresent(const char* path) {
  struct stat status {};
  return ::lstat(path, &status) == 0;
}

void store(const char* directory, const char* path) {
  const int file = ::open(directory, O_TMPFILE | O_WRONLY, 0666);
  check(::write(file, frame.payload.data(), frame.length) == frame.length, "write");
  check(::fdatasync(file) == 0, "fdatasync");
  std::array<char, 32> handle{};
  std::sprintf(handle.data(), "/proc/self/fd/%d", file);
  check(::linkat(AT_FDCWD, handle.data(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0, "linkat");
  ::close(file);
}

void mirrorFolder(int folder, int mails) {
  std::array<char, 32> directory{};
  std::array<char, 64> path{};
  std::sprintf(directory.data(), "mail//%d", folder);
  char* name = path.data() + std::sprintf(path.data(), "%s/", directory.data());
  if (!isPresent(directory.data())) ::mkdir(directory.data(), 0777);

  request(R"({"command":"listMail","request":{"folderName":"\/\/%d"}})", folder);
  for (int mail = 1; mail <= mails; ++mail) {
    *std::to_chars(name, path.end(), mail).ptr = '\0';
    if (isPresent(path.data())) continue;
    request(R"({"command":"fetchMail","request":{"folder":"\/\/%d","id":"%d"}})", folder, mail);
    store(directory.data(), path.data());
  }
  request(R"({"command":"listFolder","request":{"folderName":"\/\/%d"}})", folder);
}

void mirror(int folders, int mails) {
  const char* listRoot = R"({"command":"listFolder","request":{"folderName":"\/"}})";
  request(listRoot);
  if (!isPresent("mail")) ::mkdir("mail", 0777);
  request(listRoot);
  for (int folder = 1; folder <= folders; ++folder) mirrorFolder(folder, mails);
}

void sendInput() {
  const ssize_t size = ::read(STDIN_FILENO, frame.payload.data(), frame.payload.size());
  frame.length = static_cast<std::uint32_t>(size);
  exchange();
}

}  // namespace

int main(int argc, char** argv) {
  check(argc == 2 || argc == 4, "usage");
  // Like quillmote, it has huge pages for a large mail and does not pay for one with a small mail.
  constexpr std::size_t smallMail = 65536;
  ::madvise(reinterpret_cast<char*>(&frame) + smallMail, sizeof frame - smallMail, MADV_HUGEPAGE);

  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
  connection = ::socket(AF_INET, SOCK_STREAM, 0);
  check(::connect(connection, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0,
        "connect");
  request(R"({"command":"authenticate","request":{"password":"sesame","username":"ann"}})");

  if (argc == 2)
    sendInput();
  else
    mirror(std::atoi(argv[2]), std::atoi(argv[3]));
}
