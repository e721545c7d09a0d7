// Runs one render of paver-render's core off the page's thread, on the
// module the page compiled, then is ended by the page, as it is when the
// render is cancelled: ending the worker ends the core's threads with it,
// and a render without threads never returns to the event loop to hear a
// message.
//
// In:  { folder, module, words, files }: the core's folder ('core/' or
//      'core-threads/'), its compiled WebAssembly.Module, the command line
//      without the program's name, and the files to hand back.
// Out: { kind: 'progress', fraction } as it goes, then
//      { kind: 'done', status, files: { name: ArrayBuffer }, messages }, or
//      { kind: 'failed', message } where the core could not run.
'use strict';

async function Render({ folder, module, words, files }) {
    importScripts(folder + 'paver-render.js');
    const Messages = [];
    const Core = await PaverRender({
        noInitialRun: true,
        print: Line => Messages.push(Line),
        printErr: Line => Messages.push(Line),
        locateFile: Path => folder + Path,
        // The core's own threads load its script from here: a worker has
        // no document to tell them.
        mainScriptUrlOrBlob: new URL(folder + 'paver-render.js', location.href).href,
        instantiateWasm(Imports, Receive) {
            WebAssembly.instantiate(module, Imports).then(Instance => Receive(Instance, module));
            return {};
        },
        onRenderProgress: Fraction => postMessage({ kind: 'progress', fraction: Fraction }),
    });
    const Status = Core.callMain(words);
    const Found = {};
    for (const Name of files)
        if (Core.FS.analyzePath(Name).exists)
            Found[Name] = Core.FS.readFile(Name).buffer;
    postMessage({ kind: 'done', status: Status, files: Found, messages: Messages.join('\n') }, Object.values(Found));
}

onmessage = Event => {
    Render(Event.data).catch(Problem => postMessage({ kind: 'failed', message: String((Problem && Problem.message) || Problem) }));
};
