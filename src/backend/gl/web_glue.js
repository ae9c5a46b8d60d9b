// The browser glue linked into pyramids.js ahead of the game (--pre-js): the player's data folder
// in IndexedDB, kept by one page at a time, sound unlocked by the first gesture, the page's
// leaving, and the screen's wake lock.
//
// Data: /data is an IDBFS mount. It is filled from IndexedDB before main() runs (a run
// dependency holds main back until the copy is done). One page at a time keeps the data: the one
// holding the Web Lock "pyramids-data", held for the page's life. A page that does not hold it
// (another tab or the installed app has the game open) tells the shell (Module.onDataElsewhere)
// and copies nothing back; "play here" (Module.pyramidsPlayHere) reloads the page to take the lock
// over, so the page that takes it reads the data afresh and the one that loses it stops at once.
//
// Copies back follow every file the game writes or keeps aside (Module.pyramidsPersist, from the
// files layer's hook) and carry only what this page changed: files whose time differs from the one
// the store had from this page, and the removal of files this page had. What another page wrote is
// never touched. Copies never overlap; a change made during one makes one more. A copy that fails,
// or whose answer has not come after `patience` ms (a full store may never answer), is reported to
// the game (pyramids_storage_refused) and tried again after `retryAfter` ms; its changes wait.
//
// Sound: browsers start an AudioContext suspended until a gesture of the player. OpenAL makes its
// context before any gesture, so every context made on this page is remembered and resumed on
// each touch, click or key until it runs (a phone may suspend it again after a call).
// pyramidsStorage and pyramidsAudioStates let the browser test see both at work.

Module['pyramidsStorage'] = {
  held: false,
  busy: false,
  again: false,
  refused: false,
  copies: 0,
  refusals: 0,
  patience: 10000,
  retryAfter: 5000,
  lockPatience: 2000,  // ms a new page waits for the lock the page before it may still hold
  letGo: null,  // lets the data's lock go (set while this page holds it)
  known: {},  // path: the time (ms) of the entry the store holds from this page
  attempt: 0,
  retry: null,
  idle: function() { return !this.busy && !this.again; },
};

(function() {
  var storage = Module['pyramidsStorage'];
  var lockName = 'pyramids-data';
  var takeOver = 'pyramids-play-here';  // sessionStorage: the reloaded page steals the lock

  var elsewhere = function() {
    storage.held = false;
    if (Module['onDataElsewhere']) Module['onDataElsewhere']();
  };

  // Calls `then` once it is known whether this page holds the data. A page reloaded or navigated
  // to anew may start before the page it replaces has let the lock go (a slow phone does this),
  // so the lock is waited for a moment (`lockPatience` ms) before another page is said to hold it.
  var holdData = function(then) {
    if (!navigator.locks) {  // no Web Locks (not a secure context): the page keeps the data alone
      storage.held = true;
      return then();
    }
    var steal = false;
    try {
      steal = sessionStorage.getItem(takeOver) === '1';
      sessionStorage.removeItem(takeOver);
    } catch (e) {}
    var decided = false;
    var decide = function(held) {
      storage.held = held;
      if (decided) return;
      decided = true;
      then();
    };
    var waiting = typeof AbortController === 'function' && !steal ? new AbortController() : null;
    var giveUp = waiting ? setTimeout(function() { waiting.abort(); }, storage.lockPatience) : null;
    var options = steal ? {steal: true} : waiting ? {signal: waiting.signal} : {ifAvailable: true};
    navigator.locks.request(lockName, options, function(lock) {
      clearTimeout(giveUp);
      decide(Boolean(lock));
      if (!lock) return elsewhere();
      // Held until the page is left (pagehide lets it go for the page that follows).
      return new Promise(function(letGo) { storage.letGo = letGo; });
    }).catch(function(error) {
      clearTimeout(giveUp);
      if (decided) return elsewhere();  // another page took the lock over
      if (error && error.name === 'AbortError') {  // another page kept it all the while
        decide(false);
        return elsewhere();
      }
      decide(true);  // the browser refuses locks here: keep the data alone, as without them
    });
  };

  Module['pyramidsPlayHere'] = function() {
    try {
      sessionStorage.setItem(takeOver, '1');
    } catch (e) {}
    location.reload();
  };

  var remember = function(entries) {
    storage.known = {};
    Object.keys(entries).forEach(function(path) { storage.known[path] = entries[path]['timestamp'].getTime(); });
  };

  // Copies this page's changes to IndexedDB; `done(error, times)` with the folder's times as copied.
  var copyChanges = function(done) {
    var mount = FS.lookupPath('/data').node.mount;
    IDBFS.getLocalSet(mount, function(error, local) {
      if (error) return done(error);
      var changed = {};
      var gone = {};
      var times = {};
      Object.keys(local.entries).forEach(function(path) {
        times[path] = local.entries[path]['timestamp'].getTime();
        if (storage.known[path] !== times[path]) changed[path] = local.entries[path];
      });
      Object.keys(storage.known).forEach(function(path) {
        if (!(path in times)) gone[path] = {'timestamp': new Date(storage.known[path])};
      });
      if (!Object.keys(changed).length && !Object.keys(gone).length) return done(null, times);
      IDBFS.getDB(mount.mountpoint, function(error, db) {
        if (error) return done(error);
        try {
          // reconcile() stores each source entry the destination lacks and deletes each destination
          // entry the source lacks: given the two lists alone, exactly this page's changes.
          IDBFS.reconcile({type: 'local', entries: changed}, {type: 'remote', db: db, entries: gone}, function(error) {
            done(error, times);
          });
        } catch (e) {
          done(e);
        }
      });
    });
  };

  var report = function(refused, reason) {
    if (refused === storage.refused) return;
    storage.refused = refused;
    Module.ccall('pyramids_storage_refused', null, ['number', 'string'], [refused ? 1 : 0, reason]);
  };

  var finish = function(attempt, error, times) {
    if (attempt !== storage.attempt || !storage.busy) return;  // the late answer of a copy given up on
    storage.busy = false;
    if (error) {
      ++storage.refusals;
      report(true, String(error && error.message || error));
      clearTimeout(storage.retry);
      storage.retry = setTimeout(Module['pyramidsPersist'], storage.retryAfter);
      return;
    }
    storage.known = times;
    ++storage.copies;
    report(false, '');
    if (storage.again) Module['pyramidsPersist']();
  };

  Module['pyramidsPersist'] = function() {
    if (!storage.held) return;  // another page keeps the data: this one saves nothing
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    storage.again = false;
    var attempt = ++storage.attempt;
    var watchdog = setTimeout(function() {
      finish(attempt, 'IndexedDB gave no answer in ' + storage.patience + ' ms');
    }, storage.patience);
    copyChanges(function(error, times) {
      clearTimeout(watchdog);
      finish(attempt, error, times);
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('pyramids-data');
    holdData(function() {
      FS.syncfs(true, function(error) {
        if (error) console.warn('pyramids: the saved games cannot be read from IndexedDB (' + error + '); starting afresh');
        IDBFS.getLocalSet(FS.lookupPath('/data').node.mount, function(error, local) {
          if (!error) remember(local.entries);
          removeRunDependency('pyramids-data');
        });
      });
    });
  });
})();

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
    // The page that follows (a reload, the next visit) must find the data free at once, not
    // once the browser drops this one from its back-forward cache; the copy begun stays.
    var storage = Module['pyramidsStorage'];
    if (storage.letGo) {
      storage.letGo();
      storage.letGo = null;
    }
  });
  // Back from that cache, the page no longer holds the data and may hold a stale copy of it:
  // it starts again, as a new page does.
  window.addEventListener('pageshow', function(event) {
    if (event.persisted && Module['calledRun']) location.reload();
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
