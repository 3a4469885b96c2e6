/*
 * Carries one command from the installation files to finished device tasks. ReadInstallation
 * supplies the catalogue, layout and texts, OpenDatabase then uses the texts to load the profiles,
 * and Connect builds the device objects and the task table. Page logic posts task codes into a
 * queue, and RunPosted takes the queue and runs the tasks in order. Without a prior Connect the
 * queued codes are dropped without running.
 */
#include "periconf/cli/cli_session.h"

#include <algorithm>
#include <cstdio>

#include "base/log_file.h"
#include "base/plain_sleep.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/task_trail.h"
#include "periconf/cli/cli_folders.h"
#include "periconf/device/shared_library.h"
#include "periconf/product/device_family.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/product.h"
#include "periconf/storage/profiles.h"
#include "periconf/storage/sqlite_failure.h"

// The lookup keeps a reference, so the texts must outlive every copy of it.
TextLookup EnglishTexts(const CliTexts& texts) {
  return [&texts](int number) { return texts.Text(number); };
}

// Starts with an empty layout instead of a null pointer, so the layout can be asked for before the
// file is read.
CliSession::CliSession() : layout_(std::make_shared<DeviceLayout>()), db_(DatabaseKind::kConfiguration) {}

CliSession::~CliSession() = default;

// On failure, problem receives the name of the unreadable file, worded to fit into the caller's
// message.
bool CliSession::ReadInstallation(std::string* problem) {
  const std::wstring install = CliInstallFolder();
  if (!ReadDeviceCatalogue(install + L"config.xml", &catalogue_)) {
    *problem = "the device catalogue config.xml";
    return false;
  }
  const auto mouse = std::find_if(catalogue_.devices.begin(), catalogue_.devices.end(),
                                  [](const CatalogueDevice& d) { return device_family::IsMouse(d.device_type); });
  auto layout = std::make_shared<DeviceLayout>();
  // The end test comes first, because the path on the next line reads through the iterator.
  if (mouse == catalogue_.devices.end() ||
      !ReadDeviceLayout(install + L"layouts/" + mouse->layout_name + L".xml", mouse->device_type, layout.get())) {
    *problem = "the mouse's layout file";
    return false;
  }
  // Replaced only after a complete read, so a failed read leaves the earlier layout in place.
  layout_ = std::move(layout);
  if (!texts_.Read(install + L"language/1033.lan")) {
    *problem = "the English language file language/1033.lan";
    return false;
  }
  return true;
}

bool CliSession::OpenDatabase() {
  data_folder_ = CliDataFolder();
  // The db folder is created before the log and the database are opened.
  if (data_folder_.empty() || !CreateFolders(data_folder_ + L"db")) return false;
  OpenProgramLog(data_folder_);
  if (!db_.OpenForProduct(data_folder_, kDatabaseTitle)) return false;
  ProfileList list;
  int wake_up = 0;
  LoadProfileList(db_, DeviceFamily::kMouse, language::kEnglish, EnglishTexts(texts_), &list, &wake_up);
  // Without a positive current profile there is nothing to work on, so opening counts as failed.
  if (list.currentProfile <= 0) return false;
  selection_.current_profile = list.currentProfile;
  return true;
}

LinkOutcome CliSession::Connect() {
  std::unique_ptr<HidLibrary> library = HidLibrary::Load(HidLibraryPath());
  // Noted before the move below, which leaves the pointer null.
  const bool loaded = library != nullptr;
  manager_ = std::make_unique<HidDeviceManager>(std::move(library));
  for (const CatalogueEntry& entry : catalogue_.entries) manager_->AddCatalogueEntry(entry);
  link_ = std::make_unique<DeviceLink>(*manager_, catalogue_.items, DeviceList(catalogue_),
                                       static_cast<DeviceSelectionHost&>(*this));
  // The context refers to the database, manager, link and selection of this session, so those must
  // exist first and stay alive while tasks run. The layout is fetched through a function, so tasks
  // see the current one.
  context_.reset(new TaskContext{db_, *manager_, *link_, selection_, [this] { return layout_; }, [] {},
                                 [this](int ms) { Pause(ms); }});
  table_ = DeviceTaskTable(*context_);
  if (!loaded) return LinkOutcome::kNoLibrary;

  link_->Rediscover();
  const LinkState state = link_->Snapshot();
  if (state.view == LinkView::kCable || state.view == LinkView::kReceiverLinked) return LinkOutcome::kLinked;
  // Checked before device_present: a refused open with no device record at all points to missing
  // permission, not to a silent mouse.
  if (manager_->refused_opens() > 0 && manager_->records().empty()) return LinkOutcome::kDenied;
  if (state.device_present) return LinkOutcome::kMouseSilent;
  return LinkOutcome::kNoDevice;
}

// Also serves as the progress display: while a label is set, a pause counts as one frame sent, and
// the carriage return rewrites the same line.
void CliSession::Pause(int milliseconds) {
  PlainSleep(milliseconds);
  if (progress_label_.empty()) return;
  std::fprintf(stderr, "\r%s: %d macro frames sent", progress_label_.c_str(), ++progress_frames_);
}

void CliSession::Post(int code) {
  // A code already waiting is not added again and keeps its place: posting 5, 7, 5 runs 5 and then
  // 7.
  if (std::find(posted_.begin(), posted_.end(), code) == posted_.end()) posted_.push_back(code);
}

TaskPosting CliSession::Posting() {
  // The second function reports whether the queue is empty. Both hold this session's pointer and
  // must not outlive it.
  return {[this](int code) { Post(code); }, [this] { return posted_.empty(); }};
}

LightTaskPosting CliSession::LightPosting() {
  return {[this](int code, bool) { Post(code); }, [this] { return posted_.empty(); }};
}

// Runs the queued tasks and returns the first failure. A failed task is logged but does not stop
// the later ones.
TaskResult CliSession::RunPosted() {
  TaskResult first;
  std::vector<int> codes;
  // Emptying the queue first means that codes posted by a running task wait for the next call and
  // cannot disturb this loop.
  codes.swap(posted_);
  for (int code : codes) {
    if (!context_ || !table_[code]) continue;
    // A database failure of an earlier step must not be blamed on this one.
    TakeSqliteFailure();
    TaskResult result = table_[code]();
    if (!result.ok()) ProgramLog().Write(TaskFailureLine(code, link_->state().connection, result));
    KeepFirstFailure(&first, std::move(result));
  }
  // Ends the progress line, which Pause leaves without a line break, so later output starts on a
  // new one.
  if (progress_frames_ > 0) std::fputc('\n', stderr);
  progress_frames_ = 0;
  return first;
}
