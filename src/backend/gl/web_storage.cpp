/*
 * Turns the page's storage reports into a log line and a state on the app's data folder; a report
 * arriving before attachStorage() has set the app is dropped.
 */
#include "backend/gl/web_storage.h"

#include <string>

#include <emscripten/emscripten.h>

#include "platform/app.h"
#include "platform/quoted.h"

namespace gl::web {

namespace {

platform::App* storageApp = nullptr;

}  // namespace

void attachStorage(platform::App& app) { storageApp = &app; }

}  // namespace gl::web

extern "C" EMSCRIPTEN_KEEPALIVE void pyramids_storage_refused(int refused, const char* reason) {
    platform::App* app = gl::web::storageApp;
    if (!app) return;
    if (refused) {
        app->log().write("the browser's storage refused the saved games (" + platform::quoted(reason ? reason : "") +
                         "); they are kept in memory and copied again later");
    } else {
        app->log().write("the browser's storage takes the saved games again");
    }
    // Reached for both outcomes: `refused` 0 passes true, any other value false.
    app->data().reportLastingStore(refused == 0);
}
