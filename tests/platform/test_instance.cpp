// The single-instance layer: the request format and its reader, the
// runtime folder's checks, and a server and client talking over the socket.
// Each test gets a runtime folder of its own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/instance.h"
#include "tests/scoped_env.h"
#include "tests/temp_folder.h"

using platform::InstanceParse;
using platform::InstanceRequest;

namespace {

std::vector<uint8_t> Encode(const InstanceRequest& r) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(platform::EncodeInstanceRequest(r, out, error)) << error;
  return out;
}

InstanceParse Parse(const std::vector<uint8_t>& b, InstanceRequest& out, size_t& used) {
  std::string error;
  return platform::ParseInstanceRequest(b.data(), b.size(), out, used, error);
}

// A request written field by field, to make the malformed ones.
std::vector<uint8_t> Raw(const char* magic, uint32_t kind, uint32_t count, const std::vector<std::string>& paths,
                         uint32_t forcedLength = 0) {
  std::vector<uint8_t> b;
  platform::ByteWriter w(b);
  w.Bytes(magic, 4).U32(kind).U32(count);
  for (const std::string& p : paths) w.U32(forcedLength ? forcedLength : uint32_t(p.size())).Bytes(p.data(), p.size());
  return b;
}

TEST(InstanceFormat, RoundTripKeepsEveryByteAndEveryPrefixAsksForMore) {
  InstanceRequest r;
  r.paths = {"/home/u/a;b.trk", "/home/u/\xC3\xB1" "and\xC3\xBA.wpt", "vudurivoru://x/y.trk?token=abc", "/x y/z"};
  const std::vector<uint8_t> b = Encode(r);
  InstanceRequest got;
  size_t used = 0;
  ASSERT_EQ(Parse(b, got, used), InstanceParse::kComplete);
  EXPECT_EQ(used, b.size());
  EXPECT_EQ(got.kind, uint32_t(platform::kInstanceOpen));
  EXPECT_EQ(got.paths, r.paths);
  for (size_t n = 0; n < b.size(); ++n) {
    std::vector<uint8_t> prefix(b.begin(), b.begin() + n);
    EXPECT_EQ(Parse(prefix, got, used), InstanceParse::kIncomplete) << n;
  }
}

TEST(InstanceFormat, MalformedRequestsAreRefused) {
  const std::string big(platform::kInstanceMaxPathBytes + 1, 'a');
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong magic", Raw("VNI2", 1, 1, {"/a"})},
      {"unknown kind", Raw("VNI1", 3, 0, {})},
      {"show with a path", Raw("VNI1", 2, 1, {"/a"})},
      {"too many paths", Raw("VNI1", 1, platform::kInstanceMaxPaths + 1, {})},
      {"empty path", Raw("VNI1", 1, 1, {""})},
      {"path too long", Raw("VNI1", 1, 1, {"/a"}, platform::kInstanceMaxPathBytes + 1)},
      {"NUL in a path", Raw("VNI1", 1, 1, {std::string("/a\0b", 4)})},
  };
  for (const Case& c : cases) {
    InstanceRequest got;
    size_t used = 0;
    std::string error;
    EXPECT_EQ(platform::ParseInstanceRequest(c.bytes.data(), c.bytes.size(), got, used, error),
              InstanceParse::kMalformed)
        << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // Encoding refuses the same paths before anything is sent.
  InstanceRequest r;
  r.paths = {std::string("/a\0b", 4)};
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(platform::EncodeInstanceRequest(r, out, error));
  r.paths = {big};
  EXPECT_FALSE(platform::EncodeInstanceRequest(r, out, error));
}

TEST(InstanceFormat, AReaderNeverHoldsMoreThanTheRequestLimit) {
  // Counts and lengths each within their limits, together far above it.
  const std::string path(platform::kInstanceMaxPathBytes, 'p');
  std::vector<std::string> paths(platform::kInstanceMaxRequestBytes / path.size() + 1, path);
  InstanceRequest r;
  r.paths = paths;
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(platform::EncodeInstanceRequest(r, out, error));
  std::vector<uint8_t> b = Raw("VNI1", 1, uint32_t(paths.size()), paths);
  b.resize(platform::kInstanceMaxRequestBytes);
  InstanceRequest got;
  size_t used = 0;
  EXPECT_EQ(Parse(b, got, used), InstanceParse::kMalformed);
}

// ---- Folder, lock, server and client ----

class Instance : public ::testing::Test {
 protected:
  TempFolder tmp;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().c_str()};
  std::string Folder() const { return tmp / "vornalis"; }

  std::mutex mutex;
  std::vector<InstanceRequest> received;
  std::atomic<int32_t> answer{platform::kInstanceTaken};

  platform::InstanceServer::Handler Recorder() {
    return [this](const InstanceRequest& r) {
      std::lock_guard<std::mutex> g(mutex);
      received.push_back(r);
      return answer.load();
    };
  }
  size_t Received() {
    std::lock_guard<std::mutex> g(mutex);
    return received.size();
  }
  void StartServer(platform::InstanceServer& server) {
    std::string error;
    ASSERT_TRUE(server.Start(Recorder(), error)) << error;
  }
  // A connection of our own that sends raw bytes; the answer, or
  // kInstanceNotReached when the server closed without one.
  int32_t SendRaw(const std::vector<uint8_t>& bytes, bool closeWrite = true) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = Folder() + "/instance.sock";
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd);
      return platform::kInstanceNotReached;
    }
    if (!bytes.empty()) send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (closeWrite) shutdown(fd, SHUT_WR);
    uint8_t b[4];
    size_t got = 0;
    while (got < 4) {
      ssize_t n = recv(fd, b + got, 4 - got, 0);
      if (n <= 0) break;
      got += size_t(n);
    }
    close(fd);
    return got == 4 ? int32_t(platform::LoadLE32(b)) : platform::kInstanceNotReached;
  }
};

TEST_F(Instance, FolderIsMadePrivateAndRefusedWhenOthersCouldUseIt) {
  std::string folder, error;
  ASSERT_TRUE(platform::InstanceFolder(folder, error)) << error;
  EXPECT_EQ(folder, Folder());
  struct stat st;
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  struct Case {
    const char* name;
    void (*spoil)(const std::string& folder, const std::string& tmp);
  } cases[] = {
      {"open to others", [](const std::string& f, const std::string&) { chmod(f.c_str(), 0755); }},
      {"open to the group", [](const std::string& f, const std::string&) { chmod(f.c_str(), 0710); }},
      {"a link to a private folder",
       [](const std::string& f, const std::string& t) {
         std::filesystem::remove_all(f);
         mkdir((t + "/elsewhere").c_str(), 0700);
         symlink((t + "/elsewhere").c_str(), f.c_str());
       }},
      {"a file", [](const std::string& f, const std::string&) {
         std::filesystem::remove_all(f);
         FILE* x = fopen(f.c_str(), "w");
         if (x) fclose(x);
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Folder());
    ASSERT_TRUE(platform::InstanceFolder(folder, error)) << error;
    c.spoil(Folder(), tmp.path());
    error.clear();
    EXPECT_FALSE(platform::InstanceFolder(folder, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    // Nothing is served from a refused folder.
    platform::InstanceServer server;
    EXPECT_FALSE(server.Start(Recorder(), error)) << c.name;
  }
}

TEST_F(Instance, FolderOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
  std::string folder, error;
  ASSERT_TRUE(platform::InstanceFolder(folder, error)) << error;
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(platform::InstanceFolder(folder, error));
  EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST_F(Instance, WithoutAnAbsoluteRuntimeFolderAPrivateOneUnderTmpServes) {
  const std::string expected = "/tmp/vornalis-" + std::to_string(geteuid());
  for (const char* value : {static_cast<const char*>(nullptr), "relative/run"}) {
    ScopedEnv env("XDG_RUNTIME_DIR", value);
    std::string folder, error;
    ASSERT_TRUE(platform::InstanceFolder(folder, error)) << error;
    EXPECT_EQ(folder, expected);
  }
}

TEST_F(Instance, HandOverReachesTheHandlerInOrderAndStopFreesTheInstance) {
  EXPECT_FALSE(platform::InstanceRunning());
  platform::InstanceServer server;
  StartServer(server);
  EXPECT_TRUE(platform::InstanceRunning());

  platform::InstanceClient client;
  std::string error;
  EXPECT_TRUE(client.Init(error)) << error;
  const std::vector<std::string> paths = {"/w/a.trk", "/w/b;c.wpt"};
  EXPECT_EQ(client.OpenFiles(paths, error), platform::kInstanceTaken) << error;
  EXPECT_EQ(client.Show(error), platform::kInstanceTaken) << error;
  ASSERT_EQ(Received(), 2u);
  EXPECT_EQ(received[0].kind, uint32_t(platform::kInstanceOpen));
  EXPECT_EQ(received[0].paths, paths);
  EXPECT_EQ(received[1].kind, uint32_t(platform::kInstanceShow));

  // The handler's answer is what the client gets.
  answer = 5;
  EXPECT_EQ(client.OpenFiles(paths, error), 5);

  server.Stop();
  EXPECT_FALSE(platform::InstanceRunning());
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/instance.sock"));
  EXPECT_EQ(client.OpenFiles(paths, error), platform::kInstanceNotReached);
  EXPECT_FALSE(error.empty());
}

TEST_F(Instance, OnlyOneServerHoldsTheInstance) {
  platform::InstanceServer first, second;
  StartServer(first);
  std::string error;
  bool held = false;
  EXPECT_FALSE(second.Start(Recorder(), error, &held));
  EXPECT_TRUE(held);
  // The refused one took nothing down with it.
  platform::InstanceClient client;
  EXPECT_EQ(client.OpenFiles({"/a"}, error), platform::kInstanceTaken) << error;
  first.Stop();
  EXPECT_TRUE(second.Start(Recorder(), error, &held)) << error;
}

TEST_F(Instance, SocketLeftByADeadInstanceIsReplaced) {
  std::string folder, error;
  ASSERT_TRUE(platform::InstanceFolder(folder, error));
  // Bound and never listened on: what a killed instance leaves.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, (folder + "/instance.sock").c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  close(fd);
  platform::InstanceClient client;
  EXPECT_EQ(client.OpenFiles({"/a"}, error), platform::kInstanceNotReached);

  platform::InstanceServer server;
  StartServer(server);
  EXPECT_EQ(client.OpenFiles({"/a"}, error), platform::kInstanceTaken) << error;
}

TEST_F(Instance, PeerOfAnotherUserIsDroppedUnanswered) {
  platform::InstanceServer server;
  server.SetPeerUidForTest(geteuid() + 1);
  StartServer(server);
  platform::InstanceClient client;
  std::string error;
  EXPECT_EQ(client.OpenFiles({"/a"}, error), platform::kInstanceNotReached);
  EXPECT_EQ(Received(), 0u);
}

TEST_F(Instance, BadOrSilentPeersNeitherReachTheHandlerNorStopTheServer) {
  platform::InstanceServer server;
  server.SetReadTimeoutMs(300);
  StartServer(server);
  EXPECT_EQ(SendRaw(Raw("XXXX", 1, 0, {})), platform::kInstanceMalformed);
  InstanceRequest r;
  r.paths = {"/a"};
  std::vector<uint8_t> trailing = Encode(r);
  trailing.push_back(0);
  EXPECT_EQ(SendRaw(trailing), platform::kInstanceMalformed);
  // Half a request, then silence with the connection open: dropped at the
  // read timeout, not waited for.
  std::vector<uint8_t> half = Encode(r);
  half.resize(half.size() / 2);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendRaw(half, false), platform::kInstanceNotReached);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Received(), 0u);

  platform::InstanceClient client;
  std::string error;
  EXPECT_EQ(client.OpenFiles({"/b"}, error), platform::kInstanceTaken) << error;
  EXPECT_EQ(Received(), 1u);
}

TEST_F(Instance, FolderDeeperThanASocketAddressStillServes) {
  const std::string deep = tmp.path() + "/" + std::string(60, 'd') + "/" + std::string(60, 'e');
  std::filesystem::create_directories(deep);
  ScopedEnv env("XDG_RUNTIME_DIR", deep.c_str());
  ASSERT_GT(deep.size() + sizeof "/vornalis/instance.sock", sizeof(sockaddr_un{}.sun_path));
  platform::InstanceServer server;
  StartServer(server);
  platform::InstanceClient client;
  std::string error;
  EXPECT_EQ(client.OpenFiles({"/a"}, error), platform::kInstanceTaken) << error;
  EXPECT_TRUE(std::filesystem::exists(deep + "/vornalis/instance.sock"));
}

}  // namespace
