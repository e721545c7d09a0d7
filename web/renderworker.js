// Runs paver-render's core off the page's thread: one render at a time,
// each on a new instance of the core (a program's run leaves its state
// behind), from the one compiled module. The page ends a render it cancels
// by ending this worker, which ends the core's threads with it: a render
// without threads never returns to the event loop to hear a message.
//
// In:  { words: [...], files: [...] }, the command line without the
//      program's name and the files to hand back.
// Out: { kind: 'progress', fraction }, then
//      { kind: 'done', status, files: { name: ArrayBuffer }, messages }, or
//      { kind: 'failed', message } where the core could not start.
'use strict';

const Threaded = self.crossOriginIsolated === true;
const CoreFolder = Threaded ? 'core-threads/' : 'core/';
importScripts(CoreFolder + 'paver-render.js');

let Compiled;

async function NewCore(Print) {
    if (!Compiled)
        Compiled = WebAssembly.compileStreaming(fetch(CoreFolder + 'paver-render.wasm'));
    const Module = await Compiled;
    return PaverRender({
        noInitialRun: true,
        print: Print,
        printErr: Print,
        locateFile: Path => CoreFolder + Path,
        instantiateWasm(Imports, Receive) {
            WebAssembly.instantiate(Module, Imports).then(Instance => Receive(Instance, Module));
            return {};
        },
        onRenderProgress: Fraction => postMessage({ kind: 'progress', fraction: Fraction }),
    });
}

async function Render({ words, files }) {
    const Messages = [];
    const Core = await NewCore(Line => Messages.push(Line));
    const Status = Core.callMain(words);
    const Found = {};
    const Transfer = [];
    for (const Name of files) {
        if (!Core.FS.analyzePath(Name).exists)
            continue;
        const Bytes = Core.FS.readFile(Name);
        Found[Name] = Bytes.buffer;
        Transfer.push(Bytes.buffer);
    }
    postMessage({ kind: 'done', status: Status, files: Found, messages: Messages.join('\n') }, Transfer);
}

onmessage = Event => {
    Render(Event.data).catch(Problem => postMessage({ kind: 'failed', message: String(Problem && Problem.message || Problem) }));
};
