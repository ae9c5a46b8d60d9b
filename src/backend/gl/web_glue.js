// The browser glue linked into pyramids.js ahead of the game (--pre-js): the player's data folder
// in IndexedDB, sound unlocked by the first gesture, the page's leaving, and the screen's wake
// lock.
//
// Data: /data is an IDBFS mount. It is filled from IndexedDB before main() runs (a run
// dependency holds main back until the copy is done) and copied back after every file the game
// writes or keeps aside (Module.pyramidsPersist, from the files layer's hook). Copies never
// overlap; a change made during one makes one more.
//
// Sound: browsers start an AudioContext suspended until a gesture of the player. OpenAL makes its
// context before any gesture, so every context made on this page is remembered and resumed on
// each touch, click or key until it runs (a phone may suspend it again after a call).
// pyramidsStorage and pyramidsAudioStates let the browser test see both at work.

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pyramids-data');
  FS.syncfs(true, function(error) {
    if (error) console.warn('pyramids: the saved games cannot be read from IndexedDB (' + error + '); starting afresh');
    removeRunDependency('pyramids-data');
  });
});

Module['pyramidsStorage'] = {
  busy: false,
  again: false,
  copies: 0,
  idle: function() { return !this.busy && !this.again; },
};

Module['pyramidsPersist'] = function() {
  var storage = Module['pyramidsStorage'];
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, function(error) {
    if (error) console.warn('pyramids: the saved games cannot be written to IndexedDB (' + error + ')');
    storage.busy = false;
    storage.copies++;
    if (storage.again) {
      storage.again = false;
      Module['pyramidsPersist']();
    }
  });
};

(function() {
  var Native = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
  if (!Native) return;
  var contexts = [];
  var Remembered = function(options) {
    var context = new Native(options);
    contexts.push(context);
    return context;
  };
  Remembered.prototype = Native.prototype;
  window.AudioContext = Remembered;
  if (window.webkitAudioContext) window.webkitAudioContext = Remembered;
  var resume = function() {
    contexts.forEach(function(context) {
      if (context.state !== 'running' && context.state !== 'closed') context.resume();
    });
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
    document.addEventListener(type, resume, true);
  });
  // For the browser test: the state of each context made ("suspended", "running").
  Module['pyramidsAudioStates'] = function() {
    return contexts.map(function(context) { return context.state; });
  };
})();

// Leaving the page (a reload, a closed tab, a phone dropping it) hides the game for good, which
// keeps the game in progress; visibilitychange, which the game hears itself, often comes first.
if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function() {
    if (Module['calledRun']) Module['ccall']('pyramidsPageHidden', null, [], []);
  });
}

(function() {
  var lock = null;
  var wanted = false;
  var request = function() {
    if (!wanted || lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function(sentinel) {
      if (!wanted) return sentinel.release();
      lock = sentinel;
      lock.addEventListener('release', function() { lock = null; });
    }, function() {});
  };
  // The browser drops the lock whenever the page is hidden; it is asked for again on return.
  document.addEventListener('visibilitychange', request);
  Module['pyramidsKeepAwake'] = function(on) {
    wanted = on;
    if (on) request();
    else if (lock) lock.release();
  };
})();
