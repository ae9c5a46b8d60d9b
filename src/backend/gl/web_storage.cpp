#include "backend/gl/web_storage.h"

#include <string>

#include <emscripten/emscripten.h>

#include "platform/log.h"
#include "platform/quoted.h"

namespace gl::web {

namespace {

platform::Log* storageLog = nullptr;

}  // namespace

void attachStorage(platform::Log& log) { storageLog = &log; }

}  // namespace gl::web

extern "C" EMSCRIPTEN_KEEPALIVE void pyramids_storage_refused(int refused, const char* reason) {
    if (!gl::web::storageLog) return;
    if (refused) {
        gl::web::storageLog->write("the browser's storage refused the saved games (" + platform::quoted(reason ? reason : "") +
                                   "); they are kept in memory and copied again later");
    } else {
        gl::web::storageLog->write("the browser's storage takes the saved games again");
    }
}
