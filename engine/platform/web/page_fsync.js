// In a page, fsync copies nothing anywhere by itself: with Asyncify emscripten's fd_sync would wait for
// a copy of the whole mount to IndexedDB, which cannot wait inside an event callback. A write is made
// durable by the copy after every WriteFileAtomically instead (web_storage.cpp), so fsync only says yes.
mergeInto(LibraryManager.library, {
  fd_sync: function (fd) {
    return 0;
  },
});
