// A real HTTP/1.1 server on 127.0.0.1 for the update tests, on a port of
// its own, started by the constructor and stopped by the destructor. Each
// path answers as set: a status and a body, or one of the broken answers a
// real server can give.
#pragma once
#include <winsock2.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpAnswer {
  enum class Kind {
    kWhole,      // the status, then the body
    kStall,      // accepts the request and never answers
    kShortBody,  // announces twice the body's length, sends the body, hangs up
  };
  int status = 200;
  std::string body;
  Kind kind = Kind::kWhole;
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool running() const { return listener_ != INVALID_SOCKET; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::wstring Address(const std::string& path) const;
  // Paths are matched with runs of "/" taken as one; unknown paths get 404.
  void Set(const std::string& path, HttpAnswer answer);
  void SetFile(const std::string& path, const std::string& file);
  // How many requests for `path` have been read so far.
  int Served(const std::string& path);

 private:
  void Accept();
  void Serve(SOCKET client);
  HttpAnswer AnswerFor(const std::string& path);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::mutex lock_;
  std::condition_variable stopping_;
  bool stop_ = false;
  std::map<std::string, HttpAnswer> answers_;
  std::map<std::string, int> served_;
  std::vector<SOCKET> clients_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};
