// paver-web's interface for a page's script (appended to the module that
// emscripten writes, wasm/paverweb.cpp inside). Load it in a Worker, never
// on the page's own thread:
//
//   importScripts("paver-web.js");
//   const paver = await PaverWeb({ print: line => ..., printErr: line => ... });
//   const status = await paver.render(
//       ["--seed", "7", "--size", "1024x1024", "--material", "/out/paving.glb"],
//       (done, total) => ...);          // progress, as each step of the work ends
//   const glb = paver.FS.readFile("/out/paving.glb");   // a Uint8Array
//   paver.FS.unlink("/out/paving.glb");                  // the memory back
//
// The words are paver-render's own (paver-render --help), so that
// "paver-render" and the words, quoted for a shell, is the command line that
// makes the same files, byte for byte. Files go to the in-memory file
// system; make their folder first (paver.FS.mkdir("/out")). render resolves
// with paver-render's exit status: 0 done, 1 a failure (its message, and
// "seed: N" for a request without --seed, through printErr), 2 bad words;
// --help and --version print through print. One render at a time.
//
// paver.threads tells whether this build renders on threads: the build with
// them needs the page cross-origin isolated (SharedArrayBuffer), and then
// --threads N runs on N; the build without runs on the Worker's thread
// alone, whatever --threads says.
//
// paver.cancel() ends the render under way within a fraction of a second,
// status 1, no file left; only the build with threads can be asked while it
// renders. The build without holds its Worker until the render ends: end
// the Worker (worker.terminate()) to cancel, which takes its files too.
Module["threads"] = typeof PThread != "undefined";
Module["render"] = function (words, onProgress) {
    return new Promise(resolve => {
        Module["paverProgress"] = onProgress || function () {};
        Module["paverEnded"] = resolve;
        const pointers = words.map(word => {
            const size = lengthBytesUTF8(word) + 1;
            const pointer = _malloc(size);
            stringToUTF8(word, pointer, size);
            return pointer;
        });
        const list = _malloc(4 * Math.max(1, pointers.length));
        pointers.forEach((pointer, index) => { HEAP32[(list >> 2) + index] = pointer; });
        try {
            _PaverStart(pointers.length, list);
        } finally {
            // The words are copied before PaverStart returns.
            pointers.forEach(pointer => _free(pointer));
            _free(list);
        }
    });
};
Module["cancel"] = function () {
    _PaverCancel();
};
