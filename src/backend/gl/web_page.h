#pragma once
// The page around the game in a browser: its language, the player's data folder kept in
// IndexedDB, links, the screen's wake lock and the page's own messages. The JavaScript half is
// web_glue.js (linked into pyramids.js) and the shell web/index.html. Browser build only.
#include <string>

namespace gl::web {

// The player's data folder: an IDBFS mount that web_glue.js fills from IndexedDB before main().
inline constexpr const char* dataDirectory = "/data";

// The page's language tag, navigator.language ("pt-BR"); empty when the browser gives none.
std::string pageLocale();
// Copies the data folder to IndexedDB; copies never overlap, a change during one makes one more.
void persistFiles();
// Opens a link in a new tab.
void openLink(const std::string& url);
// Keeps the screen awake (a wake lock, where the browser has one) or lets it sleep again.
void keepScreenOn(bool on);
// Fetches `url` (beside the page) into the file `path` of the game's file system, whole or not at
// all; nothing happens when it fails (offline and never cached, or not on the server).
void fetchFile(const std::string& url, const std::string& path);
// Tells the page that the first picture is on the canvas, so the loading indicator goes.
void announceFirstFrame();
// Tells the page that the game cannot run (no WebGL2), in a line the page shows.
void announceFailure(const std::string& reason);

}  // namespace gl::web

extern "C" {
// The text of a localisation key in the game's language ("Unknown string" when the table lacks
// it), for the page's own messages; valid until the next call.
const char* pyramids_text(const char* key);
}
