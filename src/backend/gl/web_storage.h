#pragma once
// The browser's store of the player's data folder as the page sees it: web_glue.js copies the
// folder to IndexedDB and reports, through pyramids_storage_refused, when the store refuses a copy
// (quota exhausted, no answer) and when it takes them again. Browser build only.

namespace platform {
class App;
}

namespace gl::web {

// Where the store's reports go, for as long as the page runs: the app's log, and its data folder,
// whose notice over every scene says while progress is not being saved.
void attachStorage(platform::App& app);

}  // namespace gl::web

extern "C" {
// Called by the page: `refused` 1 when a copy of the data folder failed or never finished
// (`reason` says why), 0 once a copy goes through again. Each change of state is one log line.
void pyramids_storage_refused(int refused, const char* reason);
}
