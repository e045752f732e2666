// Flushing files to the disk on worker threads, for writers of many files (a download pass): a
// file's flush starts as soon as the file is complete and runs while the writer goes on, and
// several flushes in flight share the file system's journal commits, where one after another each
// would wait for its own. The writer waits only where durability is needed, on the ticket.
#pragma once

#include <filesystem>
#include <future>

namespace rt {

// The outcome of one flush: 0 once it is done, or the errno of the failure.
using SyncTicket = std::shared_future<int>;

// Starts flushing the bytes and size of the regular file at `path` to the disk.
SyncTicket syncFileInBackground(const std::filesystem::path& path);
// Starts flushing the entries of `folder` (renames into it) to the disk; a file system that cannot
// sync folders gives 0.
SyncTicket syncDirectoryInBackground(const std::filesystem::path& folder);

}  // namespace rt
