// Runs inside the program's script before the game starts (emcc --pre-js).

// Saved data: a folder backed by the browser's IndexedDB, read in before main() runs. The
// engine keeps its SQLite file there (XDG_DATA_HOME is where it looks) and copies the folder
// back after every write (engine/store/WebSaveSync.cpp). Without IndexedDB (a private window
// in some browsers, storage switched off) the folder is plain memory: the game still plays, the
// engine says once that this run keeps its data in memory only.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var save = (Module['lexidropSave'] = { mounted: false, busy: false, again: false, failed: false, startError: '' });
  ENV['XDG_DATA_HOME'] = '/save';
  FS.mkdir('/save');
  // emscripten's IndexedDB folder stops the whole program when the browser has no IndexedDB.
  var idb = typeof indexedDB !== 'undefined' ? indexedDB : typeof window === 'object' &&
      (window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB || window.msIndexedDB);
  if (!idb) {
    save.startError = 'this browser keeps no IndexedDB for the page';
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    save.startError = 'cannot mount IndexedDB: ' + ((e && e.message) || e);
    return;
  }
  addRunDependency('lexidrop-save');
  FS.syncfs(true, function (err) {
    if (err) save.startError = 'IndexedDB: ' + ((err && err.message) || err);
    else save.mounted = true;
    removeRunDependency('lexidrop-save');
  });
});

// Browsers keep a page's sound off until the player touches, clicks or types: such a gesture
// resumes SDL's audio context, inside the gesture as Safari requires, until it runs.
(function () {
  if (typeof document === 'undefined') return;
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  var stop = function () {
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  };
  var resume = function () {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;  // not opened yet: the next gesture tries again
    if (ctx.state === 'running') return stop();
    ctx.resume().then(function () { if (ctx.state === 'running') stop(); }, function () {});
  };
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
})();
