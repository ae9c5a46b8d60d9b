#include "backend/gl/web_page.h"

#include <emscripten/emscripten.h>

namespace gl::web {

namespace {

// The page's side of each call lives in web_glue.js and web/index.html; a page without a hook
// (a test harness, another shell) simply does without it.
EM_JS(void, readLocale, (char* out, int size), { stringToUTF8(navigator.language || "", out, size); });
EM_JS(void, persist, (), { Module.pyramidsPersist(); });
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, setWakeLock, (int on), { Module.pyramidsKeepAwake(!!on); });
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

void keepScreenOn(bool on) { setWakeLock(on ? 1 : 0); }

void announceFirstFrame() { callPage("onFirstFrame", ""); }

void announceFailure(const std::string& reason) { callPage("onFailure", reason.c_str()); }

}  // namespace gl::web
