// Runs before main (linked with --pre-js). The program's memory only grows, so its size at any moment
// is the peak so far: the page's tests read it through Module.tagfieldMemoryBytes, and under node
// TAGFIELD_MEMORY_REPORT=1 prints it on stderr at exit (scripts/web_bench.sh).
Module['tagfieldMemoryBytes'] = function () { return HEAP8.length; };
if (typeof process !== 'undefined' && process.env && process.env.TAGFIELD_MEMORY_REPORT) {
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    // Before the runtime's own exit work, which closes the host's standard streams under node.
    __ATEXIT__.push(function () {
      process.stderr.write('wasm memory peak: ' + HEAP8.length + ' bytes\n');
    });
  });
}
