// Runs inside driftwalk.js before the game starts: where progress is kept in the browser,
// when it is written out, audio on the first input, and the frame timings the tests read.

// Progress lives in IndexedDB, mounted where the game is told to keep its data.
var driftwalkSaveDir = '/save';
Module['arguments'] = Module['arguments'] || ['play', '--data-dir', driftwalkSaveDir];

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  FS.mkdir(driftwalkSaveDir);
  FS.mount(IDBFS, {}, driftwalkSaveDir);
  // The game reads its saved progress first thing: hold it back until IndexedDB is loaded.
  addRunDependency('driftwalk-save');
  FS.syncfs(true, function (error) {
    if (error) {
      err('driftwalk: cannot read saved progress from IndexedDB: ' + error);
    }
    removeRunDependency('driftwalk-save');
  });
});

// Writes the save folder to IndexedDB; one write at a time, a request during one follows it.
var driftwalkSaving = false;
var driftwalkSaveAgain = false;
function driftwalkSave() {
  if (driftwalkSaving) {
    driftwalkSaveAgain = true;
    return;
  }
  driftwalkSaving = true;
  FS.syncfs(false, function (error) {
    driftwalkSaving = false;
    if (error) {
      err('driftwalk: cannot write progress to IndexedDB: ' + error);
    }
    Module['savedAt'] = performance.now();
    if (driftwalkSaveAgain) {
      driftwalkSaveAgain = false;
      driftwalkSave();
    }
  });
}
Module['save'] = driftwalkSave;

Module['postRun'] = [].concat(Module['postRun'] || []);
Module['postRun'].push(function () {
  Module['saveTimer'] = setInterval(driftwalkSave, 2000);
  // A hidden page gets no frames: the game pauses and saves now, the music is held until
  // the player is back (to the pause window), and the save goes to IndexedDB at once.
  document.addEventListener('visibilitychange', function () {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (document.visibilityState === 'hidden') {
      _driftwalk_page_hidden();
      if (audio && audio.state === 'running') {
        audio.suspend();
      }
      driftwalkSave();
    } else if (audio && audio.state === 'suspended') {
      audio.resume();
    }
  });
  // A closing tab may show no visibility change first: the game saves here as well.
  window.addEventListener('pagehide', function () {
    _driftwalk_page_hidden();
    driftwalkSave();
  });
});

// SDL resumes the audio only on touchstart; a tap that ends, a click or a key counts too.
function driftwalkResumeAudio() {
  var sdl = Module['SDL2'];
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
    sdl.audioContext.resume();
  }
}
['touchend', 'pointerup', 'keydown'].forEach(function (type) {
  document.addEventListener(type, driftwalkResumeAudio, true);
});

// How long the game's frame callback takes, for the browser test and the curious.
Module['frameTimes'] = {count: 0, totalMs: 0, maxMs: 0};
var driftwalkFrameStart = 0;
Module['preMainLoop'] = function () {
  driftwalkFrameStart = performance.now();
};
Module['postMainLoop'] = function () {
  var spent = performance.now() - driftwalkFrameStart;
  // How long a player waits for the game: from navigation to its first frame.
  if (Module['frameTimes'].count === 0 && !Module['firstFrameMs']) {
    Module['firstFrameMs'] = performance.now();
    performance.mark('driftwalk-first-frame');
    if (Module['onFirstFrame']) {
      Module['onFirstFrame']();
    }
  }
  var times = Module['frameTimes'];
  times.count += 1;
  times.totalMs += spent;
  times.maxMs = Math.max(times.maxMs, spent);
};

// Phones drop a page's WebGL context under memory pressure. Kept restorable (the default
// would give it up for good); once it is back, with its extensions asked for again, the
// game makes its GPU state anew and draws on from where it was.
Module['preRun'].push(function () {
  var canvas = Module['canvas'];
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    _driftwalk_context_lost();
  });
  canvas.addEventListener('webglcontextrestored', function () {
    if (GL.currentContext) {
      GL.currentContext.initExtensionsDone = false;
      GL.initExtensions(GL.currentContext);
    }
    if (!_driftwalk_context_restored()) {
      Module['onAbort']('the GPU was lost and could not be set up again');
    }
    Module['contextRestores'] = (Module['contextRestores'] || 0) + 1;
  });
});

// The game as a tester sees it (see driftwalk_probe): time scale, outcome, panels, dots, buttons.
Module['probe'] = function () {
  return JSON.parse(UTF8ToString(_driftwalk_probe()));
};
