#include "backend/gl/web_page.h"

#include <emscripten/emscripten.h>

#include "text/localization.h"

namespace gl::web {

namespace {

// The page's side of each call lives in web_glue.js and web/index.html; a page without a hook
// (a test harness, another shell) simply does without it.
EM_JS(void, readLocale, (char* out, int size), { stringToUTF8(navigator.language || "", out, size); });
EM_JS(void, persist, (), { Module.pyramidsPersist(); });
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, setWakeLock, (int on), { Module.pyramidsKeepAwake(!!on); });
// Written under a temporary name and renamed, so the game never reads half a file. A page no
// service worker controls when it asks (the first visit: the worker is registered only after the
// first frame) fetches past it, so the page itself lays the file into the build's cache once the
// worker has installed it, and the next visit, offline or not, finds it there; a controlled page's
// worker keeps what it fetches on its own.
EM_JS(void, fetchInto, (const char* url, const char* path), {
    var source = UTF8ToString(url);
    var target = UTF8ToString(path);
    var workers = typeof caches !== 'undefined' && navigator.serviceWorker;
    var uncontrolled = workers && !workers.controller;
    fetch(source).then(function(response) {
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
    }).then(function(body) {
        FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
        FS.writeFile(target + '.part', new Uint8Array(body));
        FS.rename(target + '.part', target);
        if (!uncontrolled) return;
        // ready: a worker is active, so its build's cache is filled and there to put into.
        workers.ready.then(function() { return caches.keys(); }).then(function(names) {
            return Promise.all(names.filter(function(name) { return name.indexOf('pyramids-') === 0; }).map(function(name) {
                return caches.open(name).then(function(cache) { return cache.put(source, new Response(body.slice(0))); });
            }));
        }).catch(function(error) { console.warn('pyramids: ' + source + ' cannot be kept for offline (' + error + ')'); });
    }).catch(function(error) { console.warn('pyramids: ' + source + ' could not be fetched (' + error + ')'); });
});
EM_JS(void, callPage, (const char* hook, const char* text), {
    var f = Module[UTF8ToString(hook)];
    if (f) f(UTF8ToString(text));
});

}  // namespace

std::string pageLocale() {
    char tag[64] = {};
    readLocale(tag, sizeof tag);
    return tag;
}

void persistFiles() { persist(); }

void openLink(const std::string& url) { openInNewTab(url.c_str()); }

void fetchFile(const std::string& url, const std::string& path) { fetchInto(url.c_str(), path.c_str()); }

void keepScreenOn(bool on) { setWakeLock(on ? 1 : 0); }

void announceFirstFrame() { callPage("onFirstFrame", ""); }

void announceFailure(const std::string& reason) { callPage("onFailure", reason.c_str()); }

}  // namespace gl::web

extern "C" {

// The text of a localisation key in the game's language, for the page's own messages.
EMSCRIPTEN_KEEPALIVE const char* pyramids_text(const char* key) {
    static std::string text;
    text = Velmora::Localization::GetString(key ? key : "");
    return text.c_str();
}

}  // extern "C"
