/*
 * Answers HTTP requests on the loopback address with replies that a test has set beforehand,
 * including broken ones. One thread accepts connections and gives each a thread of its own, which
 * reads the request, looks up the reply by path, sends it and closes the socket. Answers, counts,
 * open sockets and the stop flag are shared between these threads under one lock. Destruction
 * first wakes whatever is waiting and then joins the threads, the accepting one before the others.
 */
#include "tests/update/local_http_server_win32.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Turns runs of slashes into one, so /software//version and /software/version are the same key.
// Paths are stored and looked up through it alike, so a doubled slash from joining a base and a
// name still finds its answer.
std::string Collapsed(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

// send may take only part of the data, so it is repeated from where it stopped. It gives up
// silently once the client has gone.
void SendAll(SOCKET socket, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const int n = send(socket, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// The request's path, or empty when no whole request head came.
std::string ReadRequestPath(SOCKET client) {
  std::string head;
  char buffer[1024];
  // A request head can arrive in several pieces, so the blank line that ends it is searched for in
  // all that has come so far.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    const int n = recv(client, buffer, sizeof(buffer), 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream line(head.substr(0, head.find("\r\n")));
  std::string method, path;
  line >> method >> path;
  // Other methods give an empty path, for which Serve sends nothing and just closes.
  return method == "GET" ? path : std::string();
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname below reads back which it was.
  address.sin_port = 0;
  int size = sizeof(address);
  if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener != INVALID_SOCKET) closesocket(listener);
    return;
  }
  // Both members are set before the thread starts, since Accept reads listener_ at once.
  listener_ = listener;
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
  if (listener_ == INVALID_SOCKET) {
    WSACleanup();
    return;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
    // Ends the waits of accept and recv.
    closesocket(listener_);
    for (SOCKET client : clients_) shutdown(client, SD_BOTH);
  }
  stopping_.notify_all();
  // The accepting thread is joined first because it alone adds to threads_; after that the list no
  // longer changes and can be walked without the lock. The lock must be free by now, as each Serve
  // takes it to finish.
  acceptor_.join();
  for (std::thread& t : threads_) t.join();
  WSACleanup();
}

std::wstring LocalHttpServer::Address(const std::string& path) const {
  const std::string text = "http://127.0.0.1:" + std::to_string(port_) + path;
  return std::wstring(text.begin(), text.end());
}

void LocalHttpServer::Set(const std::string& path, HttpAnswer answer) {
  std::lock_guard<std::mutex> hold(lock_);
  answers_[Collapsed(path)] = std::move(answer);
}

void LocalHttpServer::SetFile(const std::string& path, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Set(path, HttpAnswer{200, bytes.str()});
}

int LocalHttpServer::Served(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock_);
  return served_[Collapsed(path)];
}

HttpAnswer LocalHttpServer::AnswerFor(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock_);
  // Requests are counted even when no answer is set and they get a 404. The answer is returned as
  // a copy, so it can be sent without holding the lock.
  ++served_[Collapsed(path)];
  auto found = answers_.find(Collapsed(path));
  return found != answers_.end() ? found->second : HttpAnswer{404, "not found"};
}

void LocalHttpServer::Accept() {
  for (;;) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    std::lock_guard<std::mutex> hold(lock_);
    // A connection may come in just as the server stops. It is closed here, because the destructor
    // has already gone through clients_ and would not end its wait.
    if (client == INVALID_SOCKET || stop_) {
      if (client != INVALID_SOCKET) closesocket(client);
      return;
    }
    clients_.push_back(client);
    threads_.emplace_back([this, client] { Serve(client); });
  }
}

void LocalHttpServer::Serve(SOCKET client) {
  const std::string path = ReadRequestPath(client);
  const HttpAnswer answer = AnswerFor(path);
  if (!path.empty() && answer.kind == HttpAnswer::Kind::kStall) {
    std::unique_lock<std::mutex> hold(lock_);
    // Keeps the connection open without sending a byte until the server is destroyed, so the
    // client has only its own time limit to end the wait.
    stopping_.wait(hold, [this] { return stop_; });
  } else if (!path.empty()) {
    // A short body states twice its length: "half" is sent with Content-Length 8, and the
    // connection ends after 4 bytes.
    const std::size_t length = answer.body.size() * (answer.kind == HttpAnswer::Kind::kShortBody ? 2 : 1);
    SendAll(client, "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nContent-Length: " +
                        std::to_string(length) + "\r\nConnection: close\r\n\r\n" + answer.body);
  }
  shutdown(client, SD_SEND);
  std::lock_guard<std::mutex> hold(lock_);
  // Closed under the lock, so the destructor never shuts a reused socket.
  closesocket(client);
  clients_.erase(std::find(clients_.begin(), clients_.end(), client));
}
