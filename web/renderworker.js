// Runs one render of paver-web, paver-render's core for a page
// (wasm/paverweb.js), off the page's thread, on the module the page
// compiled, then is ended by the page, as it is when the render is
// cancelled: ending the worker ends the core's threads and frees its memory
// at once, and the core without threads never returns to the event loop to
// hear a message while it renders.
//
// In:  { folder, module, words, files }: the core's folder ('core/' or
//      'core-threads/'), its compiled WebAssembly.Module, paver-render's
//      words without the program's name, and the files to hand back, named
//      as the words name them.
// Out: { kind: 'progress', fraction } as it goes, then
//      { kind: 'done', status, files: { name: ArrayBuffer }, messages }, or
//      { kind: 'failed', message } where the core could not run.
'use strict';

// The in-memory folder the words' files are written in.
const Folder = '/out';

async function Render({ folder, module, words, files }) {
    importScripts(folder + 'paver-web.js');
    const Messages = [];
    const Core = await PaverWeb({
        print: Line => Messages.push(Line),
        printErr: Line => Messages.push(Line),
        locateFile: Path => folder + Path,
        // The core's own threads load its script from here: a worker has
        // no document to tell them.
        mainScriptUrlOrBlob: new URL(folder + 'paver-web.js', location.href).href,
        instantiateWasm(Imports, Receive) {
            WebAssembly.instantiate(module, Imports).then(Instance => Receive(Instance, module));
            return {};
        },
    });
    Core.FS.mkdir(Folder);
    Core.FS.chdir(Folder);
    const Status = await Core.render(words, (Done, Total) => postMessage({ kind: 'progress', fraction: Total > 0 ? Done / Total : 0 }));
    const Found = {};
    for (const Name of files)
        if (Core.FS.analyzePath(Name).exists)
            Found[Name] = Core.FS.readFile(Name).buffer;
    postMessage({ kind: 'done', status: Status, files: Found, messages: Messages.join('\n') }, Object.values(Found));
}

onmessage = Event => {
    Render(Event.data).catch(Problem => postMessage({ kind: 'failed', message: String((Problem && Problem.message) || Problem) }));
};
