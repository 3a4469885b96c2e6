// The key filter client with no driver, and with a stand-in device (a plain
// file) whose control requests are recorded instead of reaching a driver.
#include "periconf/device/key_filter_client_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace {

// Holds a copy of the input bytes, so a test can check them after the client and its buffer are
// gone.
struct Request {
  HANDLE device;
  DWORD code;
  std::vector<BYTE> input;
  bool has_output;
  bool overlapped;
};

std::vector<Request> requests;
BOOL result = FALSE;

// Matches the signature of DeviceIoControl, so the client can take either one. The answer comes
// from `result`, which a test sets before the client closes.
BOOL WINAPI RecordRequest(HANDLE device, DWORD code, LPVOID input, DWORD input_size, LPVOID output,
                          DWORD output_size, LPDWORD, LPOVERLAPPED overlapped) {
  const BYTE* bytes = static_cast<const BYTE*>(input);
  requests.push_back({device, code, std::vector<BYTE>(bytes, bytes + input_size), output != nullptr || output_size != 0,
                      overlapped != nullptr});
  // Win32 callers read the reason for a failure from the last error, so a refusal has to leave
  // one.
  if (!result) SetLastError(ERROR_INVALID_FUNCTION);
  return result;
}

std::wstring StandIn(const char* name) {
  const std::string path = testpaths::TempFolder(name) + "\\vhidflt";
  // The handle is closed at once, because share mode 0 would keep the client from opening the
  // file.
  HANDLE created = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(created);
  return std::wstring(path.begin(), path.end());
}

TEST(KeyFilterClientTest, WithoutTheDriverNothingIsSent) {
  requests.clear();
  {
    // The inner scope runs the destructor before the check below, which therefore covers closing
    // too.
    KeyFilterClient client(L"\\\\.\\periconf-no-such-filter", RecordRequest);
    client.OpenKeyFilter();
    EXPECT_FALSE(client.IsOpen());
  }
  EXPECT_TRUE(requests.empty());
  KeyFilterClient real_name;  // the driver's own name: absent here as well
  real_name.OpenKeyFilter();
  EXPECT_FALSE(real_name.IsOpen());
}

TEST(KeyFilterClientTest, ClosingEmptiesTheKeyTableOnceThenClosesTheDevice) {
  for (BOOL answer : {TRUE, FALSE}) {
    SCOPED_TRACE(answer ? "driver accepts" : "driver refuses");
    requests.clear();
    result = answer;
    // Made anew on each pass, since the pass ends by deleting it.
    const std::wstring path = StandIn("key-filter");
    {
      KeyFilterClient client(path, RecordRequest);
      client.OpenKeyFilter();
      client.OpenKeyFilter();  // re-opening closes the earlier handles without a request
      ASSERT_TRUE(client.IsOpen());
      EXPECT_TRUE(requests.empty());
      EXPECT_FALSE(DeleteFileW(path.c_str())) << "the device is held open";
    }
    // Opened twice, yet there is one request, sent by the destructor. The refusing pass expects
    // the same, so a refusal brings no retry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, kKeyTableRequest);
    EXPECT_EQ(requests[0].input, std::vector<BYTE>(kKeyTableSize, 0));
    EXPECT_FALSE(requests[0].has_output);
    EXPECT_TRUE(requests[0].overlapped);
    EXPECT_TRUE(DeleteFileW(path.c_str())) << "every handle is closed";
  }
}

TEST(KeyFilterClientTest, ADeviceThatRejectsTheRequestDoesNotHoldUpClosing) {
  const std::wstring path = StandIn("key-filter-real-request");
  {
    // A plain file does not know the key table request, so the real call fails. The scope must
    // still end, with the file free to delete.
    KeyFilterClient client(path);  // the platform's own DeviceIoControl
    client.OpenKeyFilter();
    ASSERT_TRUE(client.IsOpen());
  }
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

}  // namespace
