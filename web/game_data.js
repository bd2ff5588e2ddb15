// Runs before main (--pre-js): the game's data is packed at /data, the default font at the path the
// engine expects (both --preload-file); the environment tells the game where its data is.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['TAGFIELD_DATA'] = '/data';
});
