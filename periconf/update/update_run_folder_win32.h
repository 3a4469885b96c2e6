// The folder one update run downloads into and starts its program from:
// made new and empty, under a name no other program can guess, below the
// user's own application data, and removed again when the run is over.
#pragma once
#include <string>

class UpdateRunFolder {
 public:
  // Makes "<root>update-<32 hex digits>\"; `root` ends with a separator
  // and is created when missing. Invalid when no new folder could be made.
  explicit UpdateRunFolder(const std::wstring& root);
  // Removes the folder with what it holds. A started program still holds
  // its own file: that and the folder stay until RemoveEndedRuns.
  ~UpdateRunFolder();
  UpdateRunFolder(const UpdateRunFolder&) = delete;
  UpdateRunFolder& operator=(const UpdateRunFolder&) = delete;

  bool IsValid() const { return !path_.empty(); }
  // Ends with a separator; empty when invalid.
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// Removes the run folders earlier runs left below `root`, except what a
// program still running from one of them holds.
void RemoveEndedRuns(const std::wstring& root);
