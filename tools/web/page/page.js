// Loads the game (parking.js, which reads Module) into the canvas, shows the
// download's progress, and copies each line the game prints to the console
// and to #log, whose text tests read. The game reads the page address's
// query itself, so no arguments are passed here.
'use strict';

(function () {
  const status = document.getElementById('status');
  const log = document.getElementById('log');
  const canvas = document.getElementById('canvas');
  // #log keeps the latest lines only, so a long session does not grow the page without end.
  const logLimit = 5000;

  function keep(line) {
    log.appendChild(document.createTextNode(line + '\n'));
    while (log.childNodes.length > logLimit) log.removeChild(log.firstChild);
  }

  function show(text) {
    status.textContent = text;
    status.hidden = text === '';
  }

  function stopped(text) {
    show('The game stopped: ' + text);
    keep('page: the game stopped: ' + text);
  }

  // Emscripten reports the data file's download as "... (loaded/total)".
  function progress(text) {
    const parts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (parts && Number(parts[2]) > 0) show('Loading… ' + Math.floor(100 * Number(parts[1]) / Number(parts[2])) + '%');
    else if (text) show('Loading…');
  }

  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    stopped('the browser took the graphics context away; reload the page.');
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    print(line) { console.log(line); keep(line); },
    printErr(line) { console.error(line); keep(line); },
    setStatus: progress,
    monitorRunDependencies(left) { if (left > 0) show('Loading…'); },
    onRuntimeInitialized() { show(''); },
    onAbort(what) { stopped(String(what)); },
  };

  window.addEventListener('error', (event) => stopped(event.message));
})();
