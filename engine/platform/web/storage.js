// Runs before main (linked with --pre-js): in a page, mounts the app's data folder on IndexedDB and
// loads it before the program starts, so the player's record is read from what the last visit saved.
// Module.tagfieldSyncStorage copies the folder back after every save (web_storage.cpp).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof indexedDB === 'undefined') {
    // node: the host's files are used as they are, and its environment (XDG_DATA_HOME, HOME) says
    // where they are, as for the desktop build.
    if (typeof process !== 'undefined' && typeof ENV !== 'undefined')
      for (const name in process.env) ENV[name] = process.env[name];
    return;
  }
  const dir = '/home/web_user/.local/share/tagfield';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  Module['tagfieldDataDir'] = dir;
  addRunDependency('tagfield-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('tagfield: saved data could not be loaded: ' + err);
    removeRunDependency('tagfield-storage');
  });
  // One copy at a time; a save during a copy is copied again once it ends.
  let copying = false, again = false;
  Module['tagfieldSyncStorage'] = function sync() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('tagfield: saving to the browser\'s storage failed: ' + err);
      if (again) {
        again = false;
        sync();
      }
    });
  };
});
