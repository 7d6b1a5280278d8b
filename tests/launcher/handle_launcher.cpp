// A Windows test program: starts kat.exe (from its own folder) as a Windows parent would, with one
// standard handle missing, and ends with kat's exit status. Under Wine a missing handle can be
// made only this way: a descriptor closed by a Linux parent becomes one of Wine's own.
//
//   kat_handle_launcher.exe input|output null|invalid
//
// The other standard handles are the launcher's own, passed on.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kStartFailedStatus = 3;

// kat.exe beside this program.
std::string KatPath() {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1) + "kat.exe";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return kUsageStatus;
  const bool input = std::strcmp(argv[1], "input") == 0;
  const HANDLE missing = std::strcmp(argv[2], "null") == 0 ? nullptr : INVALID_HANDLE_VALUE;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input ? missing : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = input ? GetStdHandle(STD_OUTPUT_HANDLE) : missing;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::string command = "\"" + KatPath() + "\"";
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == FALSE) {
    return kStartFailedStatus;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kStartFailedStatus;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
